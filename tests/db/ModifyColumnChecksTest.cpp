// A CHECK written on a column by ALTER TABLE ... MODIFY: worked out as one
// ADD CONSTRAINT adds (the server's functions, literals and NULLs in it), the
// rows there validated against it, the dictionary showing it as written, and
// a refused change leaving the table's constraints and rows as they were.
#include "DbTestSupport.h"

#include "db/OraError.h"

#include <QRegularExpression>

using namespace oradb;

namespace {

class ModifyColumnChecksTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
    for (const char* sql : {"CREATE TABLE mc (id NUMBER CONSTRAINT mc_pk PRIMARY KEY, c NUMBER CONSTRAINT mc_c_nn NOT NULL,"
                            " v VARCHAR2(5), d DATE)",
                            "INSERT INTO mc VALUES (1, 5, 'A', DATE '2001-02-03')", "INSERT INTO mc VALUES (2, 20, 'B', NULL)"})
      s->ExecSQL(QString::fromUtf8(sql));
  }

  // "" when the statement runs, else its whole error message.
  QString error(const QString& sql) { return ErrorOf(*s, sql); }
  // The table's constraints as the dictionary lists them: "NAME:TYPE:SEARCH_CONDITION".
  QStringList constraints() {
    return QueryRows(*s, QStringLiteral("SELECT constraint_name || ':' || constraint_type || ':' || search_condition FROM user_constraints"
                                        " WHERE table_name = 'MC' AND constraint_name NOT LIKE 'SYS%' ORDER BY constraint_name"));
  }
  QStringList rows() { return QueryRows(*s, QStringLiteral("SELECT id || ':' || c || ':' || v || ':' || d FROM mc ORDER BY id")); }

  std::unique_ptr<TOraSession> s;
};

// Each CHECK reads as the server reads it: a statement the server takes, and
// a row it then refuses, as the dictionary shows it.
TEST_F(ModifyColumnChecksTest, TheCheckAnswersAsTheServers) {
  struct Case {
    const char* modify;
    const char* refusedRow;  // breaks the CHECK
    const char* takenRow;    // keeps it
    const char* shown;       // USER_CONSTRAINTS' line for it
  };
  const std::vector<Case> cases = {
      {"ALTER TABLE mc MODIFY (v CONSTRAINT ck_v CHECK (v <> 'C'))", "INSERT INTO mc VALUES (3, 1, 'C', NULL)",
       "INSERT INTO mc VALUES (3, 1, 'B', NULL)", "CK_V:C:v <> 'C'"},
      // A NULL joined to a text is that text, as '' is NULL.
      {"ALTER TABLE mc MODIFY v CONSTRAINT ck_j CHECK (v || 'x' <> 'x')", "INSERT INTO mc VALUES (4, 1, '', NULL)",
       "INSERT INTO mc VALUES (4, 1, 'A', NULL)", "CK_J:C:v || 'x' <> 'x'"},
      {"ALTER TABLE mc MODIFY (d CONSTRAINT ck_d CHECK (d >= DATE '2000-01-01'))", "INSERT INTO mc VALUES (5, 1, 'A', DATE '1999-12-31')",
       "INSERT INTO mc VALUES (5, 1, 'A', DATE '2000-01-01')", "CK_D:C:d >= DATE '2000-01-01'"},
      // beside a new default, which the rows then take
      {"ALTER TABLE mc MODIFY (c DEFAULT 10 CONSTRAINT ck_c CHECK (c BETWEEN 1 AND 100))", "INSERT INTO mc VALUES (6, 101, 'A', NULL)",
       "INSERT INTO mc (id) VALUES (6)", "CK_C:C:c BETWEEN 1 AND 100"},
  };
  for (const Case& c : cases) {
    const QString name = QString::fromUtf8(c.shown).section(u':', 0, 0);
    EXPECT_EQ(error(QString::fromUtf8(c.modify)), QString()) << c.modify;
    EXPECT_EQ(error(QString::fromUtf8(c.refusedRow)), QStringLiteral("ORA-02290: check constraint (SCOTT.%1) violated").arg(name)) << c.modify;
    EXPECT_EQ(error(QString::fromUtf8(c.takenRow)), QString()) << c.modify;
    EXPECT_TRUE(constraints().contains(QString::fromUtf8(c.shown))) << c.modify << " " << constraints().join(u'|').toStdString();
    EXPECT_EQ(error(QStringLiteral("ALTER TABLE mc DROP CONSTRAINT ") + name), QString()) << c.modify;
  }
}

// Rows there that break a CHECK, a name taken, or a state the engine does not
// take refuse the whole MODIFY: the failing CHECK is named, and the table's
// constraints and rows are as they were.
TEST_F(ModifyColumnChecksTest, ARefusedCheckChangesNothing) {
  struct Case {
    const char* modify;
    const char* error;  // the message's start, or a pattern when it begins with ^
  };
  const std::vector<Case> cases = {
      {"ALTER TABLE mc MODIFY (c CONSTRAINT ck_big CHECK (c > 10))", "ORA-02293: cannot validate (SCOTT.CK_BIG) - check constraint violated"},
      // the second of two fails: it is the one named, and the first goes too
      {"ALTER TABLE mc MODIFY (c CONSTRAINT ck_pos CHECK (c > 0), v CONSTRAINT ck_z CHECK (v = 'Z'))",
       "ORA-02293: cannot validate (SCOTT.CK_Z) - check constraint violated"},
      {"ALTER TABLE mc MODIFY (v CHECK (v IN ('A')))", "^ORA-02293: cannot validate \\(SCOTT\\.SYS_C\\d+\\) - check constraint violated"},
      // a NULL date is no break; an early one is
      {"ALTER TABLE mc MODIFY d CONSTRAINT ck_late CHECK (d > DATE '2005-01-01')", "ORA-02293: cannot validate (SCOTT.CK_LATE)"},
      {"ALTER TABLE mc MODIFY (c CONSTRAINT mc_pk CHECK (c > 0))", "ORA-02264: name already used by an existing constraint"},
      {"ALTER TABLE mc MODIFY (v CONSTRAINT mc_c_nn CHECK (v IS NOT NULL))", "ORA-02264: name already used by an existing constraint"},
      {"ALTER TABLE mc MODIFY (c CONSTRAINT ck_a CHECK (c > 0), v CONSTRAINT ck_a CHECK (v > 'A'))",
       "ORA-02264: name already used by an existing constraint"},
      {"ALTER TABLE mc MODIFY (c CONSTRAINT ck_def CHECK (c > 0) DEFERRABLE)", "ORA-03001: unimplemented feature"},
      {"ALTER TABLE mc MODIFY (c CHECK (c > 0) INITIALLY DEFERRED)", "ORA-03001: unimplemented feature"},
  };
  const QString count = QStringLiteral("SELECT COUNT(*) FROM user_constraints WHERE table_name = 'MC'");
  const QStringList before = constraints(), rowsBefore = rows(), countBefore = QueryRows(*s, count);
  for (const Case& c : cases) {
    const QString message = error(QString::fromUtf8(c.modify));
    if (c.error[0] == '^') {
      EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.error)).match(message).hasMatch()) << c.modify << " " << message.toStdString();
    } else {
      EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.error))) << c.modify << " " << message.toStdString();
    }
    EXPECT_EQ(constraints(), before) << c.modify;
    EXPECT_EQ(QueryRows(*s, count), countBefore) << c.modify;
    EXPECT_EQ(rows(), rowsBefore) << c.modify;
  }
  // The table still takes what it took.
  EXPECT_EQ(error(QStringLiteral("INSERT INTO mc VALUES (3, 1, 'Q', DATE '1990-01-01')")), QString());
}

}  // namespace
