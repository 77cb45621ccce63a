// A CHECK's condition in the dictionary is the text the user wrote between
// its parentheses (trimmed, comments kept), whichever statement made it, and
// stays so when the table is made again; a NOT NULL shows as the server
// writes it, with the column's quoted name.
#include "DbTestSupport.h"

using namespace oradb;

namespace {

class CheckConditionTextTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
  }

  // SEARCH_CONDITION, and SEARCH_CONDITION_VC when it differs.
  QString condition(const QString& name) {
    return QueryRows(*s, QStringLiteral("SELECT search_condition || CASE WHEN search_condition_vc = search_condition THEN NULL"
                                        " ELSE ' / ' || search_condition_vc END FROM user_constraints WHERE constraint_name = '%1'")
                             .arg(name))
        .join(u'/');
  }
  void run(const QString& sql) { ASSERT_EQ(ErrorOf(*s, sql), QString()) << sql.toStdString(); }

  std::unique_ptr<TOraSession> s;
};

// Each spelling through each statement that makes a CHECK.
TEST_F(CheckConditionTextTest, TheConditionIsShownAsWritten) {
  const std::vector<const char*> spellings = {
      "c IN (1,2,3)",
      "NVL(c, 0) >= 0",
      "MOD(c,2) = 0",
      "DECODE(c, 1, 'one', 'other') <> 'none'",
      "c > 0 /* positive */",
      "/* small */ c<10",
      "c BETWEEN 1\n    AND 10",
      "c * 2 <> 7 AND TO_CHAR(c) NOT LIKE '%5' -- no fives\n",
      "(c > 0)",
      "\"C\" IS NOT NULL",
      "c <> 5 OR c IS NULL AND 'a*b%' IS NOT NULL",
      "c > 0 OR DATE '2000-01-01' < TIMESTAMP '2001-02-03 04:05:06'",
  };
  struct Road {
    const char* name;
    std::vector<const char*> statements;  // %1: the constraints, one for each spelling
    const char* separator;
    const char* state;  // written after each constraint
  };
  const std::vector<Road> roads = {
      {"inline", {"CREATE TABLE ck (id NUMBER, c NUMBER %1)"}, " ", ""},
      {"out of line", {"CREATE TABLE ck (id NUMBER, c NUMBER, %1)"}, ", ", ""},
      {"deferrable", {"CREATE TABLE ck (id NUMBER, c NUMBER, %1)"}, ", ", " DEFERRABLE INITIALLY DEFERRED"},
      {"made again", {"CREATE TABLE ck (id NUMBER, c NUMBER %1)", "ALTER TABLE ck ADD (z NUMBER)"}, " ", ""},
      {"added column", {"CREATE TABLE ck (id NUMBER)", "ALTER TABLE ck ADD (c NUMBER %1)"}, " ", ""},
      {"added constraints", {"CREATE TABLE ck (id NUMBER, c NUMBER)", "ALTER TABLE ck ADD (%1)"}, ", ", ""},
      {"added constraint", {"CREATE TABLE ck (id NUMBER, c NUMBER)", "ALTER TABLE ck ADD %1"}, "", ""},
      {"modified column", {"CREATE TABLE ck (id NUMBER, c NUMBER)", "ALTER TABLE ck MODIFY (c %1)"}, " ", ""},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    QStringList constraints;
    for (size_t k = 0; k < spellings.size(); ++k)
      constraints << QStringLiteral("CONSTRAINT ck_%1 CHECK (  %2  )%3").arg(k).arg(QString::fromUtf8(spellings[k]), QLatin1String(road.state));
    // One statement for each when the road takes one at a time.
    const QStringList texts = *road.separator ? QStringList{constraints.join(QLatin1String(road.separator))} : constraints;
    for (const char* sql : road.statements) {
      if (!QString::fromUtf8(sql).contains(u"%1")) run(QString::fromUtf8(sql));
      else
        for (const QString& text : texts) run(QString::fromUtf8(sql).arg(text));
    }
    for (size_t k = 0; k < spellings.size(); ++k)
      EXPECT_EQ(condition(QStringLiteral("CK_%1").arg(k)), QString::fromUtf8(spellings[k]).trimmed()) << spellings[k];
    run(QStringLiteral("DROP TABLE ck PURGE"));
  }
}

// The shown text makes the same constraint again (as the program's DDL of a table writes it).
TEST_F(CheckConditionTextTest, TheShownTextMakesTheSameConstraint) {
  run(QStringLiteral("CREATE TABLE ck (c NUMBER CONSTRAINT ck_c CHECK (DECODE(c, 1, 'one') IS NOT NULL /* ones */))"));
  const QString shown = condition(QStringLiteral("CK_C"));
  run(QStringLiteral("CREATE TABLE ck2 (c NUMBER CONSTRAINT ck2_c CHECK (%1))").arg(shown));
  EXPECT_EQ(condition(QStringLiteral("CK2_C")), shown);
  EXPECT_EQ(ErrorCodeOf(*s, QStringLiteral("INSERT INTO ck2 VALUES (2)")), QStringLiteral("ORA-2290"));
  EXPECT_EQ(ErrorOf(*s, QStringLiteral("INSERT INTO ck2 VALUES (1)")), QString());
}

// A row breaking an unnamed CHECK names the constraint the dictionary lists.
TEST_F(CheckConditionTextTest, ABrokenUnnamedCheckIsNamed) {
  run(QStringLiteral("CREATE TABLE ck (c NUMBER CHECK (NVL(c, 1) > 0 /* kept */))"));
  const QString name = QueryRows(*s, QStringLiteral("SELECT constraint_name FROM user_constraints WHERE table_name = 'CK'")).join(u'/');
  EXPECT_EQ(ErrorOf(*s, QStringLiteral("INSERT INTO ck VALUES (-1)")), QStringLiteral("ORA-02290: check constraint (SCOTT.%1) violated").arg(name));
}

// A renamed column is named anew in the conditions that read it, which hold as before.
TEST_F(CheckConditionTextTest, ARenamedColumnIsRenamedInTheCondition) {
  run(QStringLiteral("CREATE TABLE ck (c NUMBER CONSTRAINT ck_c CHECK (c > 0 AND c < 10 AND 'c' <> 'd'), d NUMBER CONSTRAINT ck_d CHECK (d > 0))"));
  run(QStringLiteral("ALTER TABLE ck RENAME COLUMN c TO amount"));
  EXPECT_EQ(condition(QStringLiteral("CK_C")), QStringLiteral("\"AMOUNT\" > 0 AND \"AMOUNT\" < 10 AND 'c' <> 'd'"));
  EXPECT_EQ(condition(QStringLiteral("CK_D")), QStringLiteral("d > 0"));
  EXPECT_EQ(ErrorCodeOf(*s, QStringLiteral("INSERT INTO ck VALUES (10, 1)")), QStringLiteral("ORA-2290"));
  EXPECT_EQ(ErrorOf(*s, QStringLiteral("INSERT INTO ck VALUES (9, 1)")), QString());
}

// A NOT NULL made by each statement.
TEST_F(CheckConditionTextTest, ANotNullShowsTheQuotedColumn) {
  const std::vector<std::vector<const char*>> roads = {
      {"CREATE TABLE ck (id NUMBER, \"c\" NUMBER CONSTRAINT ck_n NOT NULL)"},
      {"CREATE TABLE ck (id NUMBER)", "ALTER TABLE ck ADD (\"c\" NUMBER CONSTRAINT ck_n NOT NULL)"},
      {"CREATE TABLE ck (id NUMBER, \"c\" NUMBER)", "ALTER TABLE ck MODIFY (\"c\" CONSTRAINT ck_n NOT NULL)"},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.back());
    for (const char* sql : road) run(QString::fromUtf8(sql));
    EXPECT_EQ(condition(QStringLiteral("CK_N")), QStringLiteral("\"c\" IS NOT NULL"));
    run(QStringLiteral("DROP TABLE ck PURGE"));
  }
}

}  // namespace
