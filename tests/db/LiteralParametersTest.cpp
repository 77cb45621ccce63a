// Texts that differ only in literal values share one translation and one
// prepared statement: the literals the engine takes out, and the answers
// (rows, their types, errors and where they point) the same as the text
// as written gives.
#include "DbTestSupport.h"

#include "db/LiteralParameters.h"
#include "db/OraError.h"

#include <QRegularExpression>

using namespace oradb;

namespace {

TEST(LiteralParametersTest, TakesOutOnlyLiteralsWhoseMeaningAParameterKeeps) {
  struct Case {
    const char* sql;
    const char* text;  // nullptr: the statement keeps its literals
  } cases[] = {
      {"INSERT INTO t VALUES (1, 'a', -2.5, 'it''s')", "INSERT INTO t VALUES (:ORA$LITI1, :ORA$LITS2, :ORA$LITD3, :ORA$LITS4)"},
      {"SELECT name FROM t WHERE id = 42", "SELECT name FROM t WHERE id = :ORA$LITI1"},
      {"SELECT 1, 'x' FROM t WHERE a IN (1, -2) ORDER BY 1", "SELECT 1, 'x' FROM t WHERE a IN (:ORA$LITI1, :ORA$LITI2) ORDER BY 1"},
      {"UPDATE t SET a = 5 WHERE b = 'x'", "UPDATE t SET a = :ORA$LITI1 WHERE b = 'x'"},
      {"SELECT a FROM t WHERE DATE '2020-01-01' < d AND n = 3", "SELECT a FROM t WHERE DATE '2020-01-01' < d AND n = :ORA$LITI1"},
      {"SELECT a FROM t WHERE n = (SELECT MAX(m) FROM u WHERE k = 7)", "SELECT a FROM t WHERE n = (SELECT MAX(m) FROM u WHERE k = :ORA$LITI1)"},
      {"SELECT a FROM t WHERE SUBSTR(a, 1, 5) = 'row 1'", "SELECT a FROM t WHERE SUBSTR(a, :ORA$LITI1, :ORA$LITI2) = 'row 1'"},
      {"SELECT COUNT(*) FROM t GROUP BY 1 HAVING COUNT(*) > 2", "SELECT COUNT(*) FROM t GROUP BY 1 HAVING COUNT(*) > :ORA$LITI1"},
      {"SELECT a FROM t WHERE d = '01-JAN-81'", nullptr},  // a text that may be read as a date
      {"SELECT a FROM t WHERE x = 1 + y", nullptr},
      {"SELECT LEVEL FROM dual CONNECT BY LEVEL <= 5", nullptr},
      {"SELECT a FROM t WHERE ROWNUM <= 5", nullptr},
      {"SELECT CAST(a AS VARCHAR2(10)) FROM t WHERE b = 1", nullptr},
      {"INSERT INTO t VALUES ('')", nullptr},
      {"INSERT INTO t VALUES (N'x')", nullptr},
      {"INSERT INTO t VALUES (1.5f)", nullptr},
      {"INSERT INTO t VALUES (1e3)", nullptr},
      {"SELECT a FROM t WHERE id = 1234567890123456789", nullptr},
      {"SELECT a FROM t WHERE id = 0.1234567890123456", nullptr},
      {"SELECT a FROM t WHERE b = :ORA$LITI1 AND c = 1", nullptr},
      {"SELECT a FROM t WHERE b = 'unfinished AND c = 1", nullptr},
      {"CREATE TABLE t (a NUMBER(10) DEFAULT 1)", nullptr},
      {"BEGIN x := 1; END;", nullptr},
  };
  for (const Case& c : cases) {
    const auto form = TakeOutLiterals(QString::fromLatin1(c.sql));
    if (!c.text) {
      // The form's text is read only when there is one, as the message is also built from an
      // optional that may be empty.
      EXPECT_FALSE(form.has_value()) << c.sql << " became " << (form ? form->text.toStdString() : std::string());
      continue;
    }
    // ASSERT rather than EXPECT, because the next check dereferences the optional and must not run
    // on an empty one.
    ASSERT_TRUE(form.has_value()) << c.sql;
    EXPECT_EQ(form->text, QString::fromLatin1(c.text)) << c.sql;
  }
  // The first row's statement again, now for the values taken out with its text. Their order is
  // that of the placeholders, so values[0] belongs to the parameter numbered 1.
  const auto form = TakeOutLiterals(QStringLiteral("INSERT INTO t VALUES (1, 'a', -2.5, 'it''s')"));
  ASSERT_TRUE(form.has_value());
  // The size has to hold before the indexed reads below, which have no bounds check of their own.
  ASSERT_EQ(form->values.size(), 4u);
  EXPECT_EQ(form->values[0].value, QVariant(qlonglong(1)));
  EXPECT_EQ(form->values[1].value, QVariant(QStringLiteral("a")));
  // The minus sign belongs to the value and is not left in the text: VALUES has :ORA$LITD3 there,
  // not a minus before it.
  EXPECT_EQ(form->values[2].value, QVariant(-2.5));
  // The value is the text's content, with the outer quotes gone and the doubled quote made single.
  EXPECT_EQ(form->values[3].value, QVariant(QStringLiteral("it's")));
  // Offsets after a taken literal point where they were in the text as written.
  const QString sql = QStringLiteral("SELECT a FROM t WHERE id = 12345 AND bad = 1");
  const auto lookup = TakeOutLiterals(sql);
  ASSERT_TRUE(lookup.has_value());
  // 12345 stands at offset 27 and has 5 characters, its placeholder has 10. So "bad" is at 42 in
  // the literal-free text and must map back to 37, while the placeholder's own start maps 27 to
  // 27.
  EXPECT_EQ(lookup->SourceOffset(int(lookup->text.indexOf(QLatin1String("bad")))), sql.indexOf(QLatin1String("bad")));
  EXPECT_EQ(lookup->SourceOffset(int(lookup->text.indexOf(QLatin1String(":ORA$LITI1")))), sql.indexOf(QLatin1String("12345")));
}

// The session trusts a literal-free text only where its translation, with
// the literals written back, is the translation of the text as written.
TEST(LiteralParametersTest, TrustsOnlyATranslationThatReadNoLiteral) {
  // The rows cover the accepted side; the refused one is built by hand after the loop. The second
  // row mixes a taken literal with the statement's own bind :k, so the comparison must keep the
  // two kinds of parameter apart.
  struct Case {
    const char* sql;
    bool alike;
  } cases[] = {
      {"INSERT INTO t VALUES (1, 'a', -2.5)", true},
      {"SELECT name FROM t WHERE id = 42 AND k = :k", true},
      {"SELECT name FROM t WHERE id IN (1, 2) AND SUBSTR(name, 1, 3) = 'abc'", true},
      {"SELECT DECODE(a, 1, 'x', 'y') FROM t WHERE b = 2", true},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromLatin1(c.sql);
    const auto form = TakeOutLiterals(sql);
    ASSERT_TRUE(form.has_value()) << c.sql;
    // Both texts go through the same translator, one with its literals and one with placeholders,
    // so a difference left after the literals are written back comes from how a literal was read.
    const oradb::Translation asWritten = oradb::TranslateSql(sql), literalFree = oradb::TranslateSql(form->text);
    EXPECT_EQ(SameTranslation(sql, asWritten, *form, literalFree), c.alike)
        << c.sql << ": " << asWritten.sql.toStdString() << " / " << literalFree.sql.toStdString();
  }
  // A translation that differs where a literal stood is not trusted.
  const QString sql = QStringLiteral("SELECT name FROM t WHERE id = 42");
  auto form = TakeOutLiterals(sql);
  ASSERT_TRUE(form.has_value());
  oradb::Translation other = oradb::TranslateSql(form->text);
  // Adding to the text right after the parameter imitates a translation that treated the value
  // differently. Only the literal-free side is changed, so the comparison has to notice it.
  other.sql.replace(QLatin1String("?1"), QLatin1String("?1 + 0"));
  EXPECT_FALSE(SameTranslation(sql, oradb::TranslateSql(sql), *form, other));
}

// Keeps two tables of the same shape in one session and turns each answer into a string, so that a
// query's rows, a write's count and an error can all be compared by plain equality.
class LiteralStatementsTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
    // The parent table comes first because both child tables reference it. Its single row makes up
    // = 1 acceptable and up = 2 a missing parent, which gives the statements below one success and
    // one key error.
    run(QStringLiteral("CREATE TABLE lit_parent (id NUMBER PRIMARY KEY)"));
    run(QStringLiteral("INSERT INTO lit_parent VALUES (1)"));
    // The two names have the same length, which keeps error offsets equal between the tables. The
    // foreign key is named after its table, so its name differs only in that part.
    for (const char* t : {"lit_a", "lit_b"})
      run(QStringLiteral("CREATE TABLE %1 (id NUMBER(10) PRIMARY KEY, name VARCHAR2(20), amount NUMBER(12,2), hired DATE, code CHAR(3),"
                         " up NUMBER CONSTRAINT %1_up REFERENCES lit_parent)")
              .arg(QLatin1String(t)));
  }

  // The rows with each value's type, or the error's code and offset.
  QString run(const QString& sql) {
    // No binds are handed over, so the values used come from the statement's text alone.
    std::vector<OraBind> none;
    try {
      auto cursor = s->Connection().Execute(sql, none, {});
      std::vector<std::vector<QVariant>> out;
      // The loop has no body because Fetch itself puts the rows into `out`. A statement that is no
      // query skips it and leaves `out` empty.
      if (cursor->IsQuery())
        while (cursor->Fetch(0, out)) {
        }
      QStringList rows;
      for (const auto& row : out) {
        QStringList values;
        // The type name goes in beside the value, so a whole number returned as a double is a
        // difference even where both print as 1. A null is written without its type.
        for (const QVariant& v : row) values << (v.isNull() ? QStringLiteral("NULL") : QStringLiteral("%1:%2").arg(v.typeName(), v.toString()));
        rows << values.join(u',');
      }
      return QStringLiteral("%1 rows; ").arg(cursor->RowsProcessed()) + rows.join(u';');
    } catch (const EOraError& e) {
      // The offset is part of the answer, so an error found in the literal-free text but not
      // mapped back to the written one would show up here.
      return QStringLiteral("at %1: %2").arg(e.ErrorOffset()).arg(e.Message());
    }
  }

  std::unique_ptr<TOraSession> s;
};

// Each statement runs on one table as written and on the other with its
// literals kept (a text naming the literal parameters keeps them): the
// answers are the same, whichever value comes first for a literal-free text.
TEST_F(LiteralStatementsTest, AnswersAsTheTextWithItsLiterals) {
  // The order matters, as each statement sees what the earlier ones left. The second insert of id
  // 1 needs the first to collide with, and 7.5 rounds to 8 in a NUMBER(10), which is the row the
  // statements with id = 8 look for. The SELECTs for id 2 and id 8 differ only in a taken literal,
  // so the second can meet what the first prepared.
  const char* statements[] = {
      "INSERT INTO %1 VALUES (1, 'one', 1.5, DATE '1981-01-01', 'A')",
      "INSERT INTO %1 VALUES (2, '2', -2, '01-FEB-81', 'B')",
      "INSERT INTO %1 VALUES (3, 'three', '3.25', 'garbage', 'C')",
      "INSERT INTO %1 VALUES (3, 'three', '3.25', '03-MAR-81', 'CC')",
      "INSERT INTO %1 VALUES (4, 'a name too long for the column', 4, NULL, 'D')",
      "INSERT INTO %1 VALUES (5, '', 123456789012.5, NULL, 'E')",
      "INSERT INTO %1 VALUES (1, 'again', 0, NULL, 'F')",
      "INSERT INTO %1 (id, name) VALUES (6, 'it''s')",
      "INSERT INTO %1 (id, name) VALUES (7.5, '007')",
      "INSERT INTO %1 (id, name) VALUES ('9', 9)",
      "INSERT INTO %1 (id, up) VALUES (10, 1)",
      "INSERT INTO %1 (id, up) VALUES (11, 2)",
      "UPDATE %1 SET amount = 10 WHERE id = 2",
      "UPDATE %1 SET amount = -0.5 WHERE id IN (3, 6)",
      "UPDATE %1 SET amount = 1.005 WHERE id = 8",
      "SELECT id, name, amount, hired, code FROM %1 WHERE id = 2",
      "SELECT id, name, amount, hired, code FROM %1 WHERE id = 8",
      "SELECT id, name FROM %1 WHERE id >= 2 ORDER BY 2",
      "SELECT id, name FROM %1 WHERE id >= 2 ORDER BY 1",
      "SELECT COUNT(*), SUM(amount) FROM %1 WHERE amount > 1",
      "SELECT COUNT(*), SUM(amount) FROM %1 WHERE amount > 1.5",
      "SELECT name FROM %1 WHERE SUBSTR(name, 1, 2) = 'th'",
      "SELECT name FROM %1 WHERE SUBSTR(name, 2, 1) = 'h'",
      "SELECT id FROM %1 WHERE NVL(amount, 0) > 5",
      "SELECT id FROM %1 WHERE NVL(amount, 100) > 5",
      "SELECT id, 1, 'x' FROM %1 WHERE id = 1",
      "SELECT code, COUNT(*) FROM %1 GROUP BY code HAVING COUNT(*) > 0 ORDER BY 1",
      "SELECT id FROM %1 WHERE id = 1 AND bad = 2",
      "SELECT id FROM %1 WHERE hired > '01-JAN-81' AND id < 100",
      "SELECT id FROM %1 WHERE id < 100 AND hired BETWEEN '01-JAN-81' AND '31-MAR-81' ORDER BY id",
      "SELECT id FROM %1 WHERE id > 0 AND hired IN ('01-FEB-81', '03-MAR-81') ORDER BY id",
      "SELECT id FROM %1 WHERE id > 0 AND name LIKE 'th%' ESCAPE '!' ORDER BY id",
      "SELECT id FROM %1 WHERE id > 0 AND name LIKE 'th!%' ESCAPE '!!'",
      "DELETE FROM %1 WHERE id = 6",
      "SELECT * FROM %1 ORDER BY id",
  };
  for (const char* text : statements) {
    const QString sql = QString::fromLatin1(text);
    const QString asWritten = run(sql.arg(QLatin1String("lit_a")));
    // The marker is appended as a comment at the end, so it changes neither the statement's
    // meaning nor the offset of anything before it.
    QString kept = run(sql.arg(QLatin1String("lit_b")) + QStringLiteral(" /* ORA$LIT */"));
    // Messages name tables and constraints in upper case, so this turns LIT_B_UP into LIT_A_UP
    // before the comparison.
    kept.replace(QLatin1String("LIT_B"), QLatin1String("LIT_A"));
    // The keys' own names differ between the tables.
    static const QRegularExpression keyName(QStringLiteral("SYS_C\\d+"));
    // The primary keys have no name of their own, so the error for the repeated id 1 carries a
    // generated one. Cutting its digits leaves SYS_C on both sides; `asWritten` is const and is
    // therefore copied first.
    EXPECT_EQ(QString(asWritten).replace(keyName, QStringLiteral("SYS_C")), kept.replace(keyName, QStringLiteral("SYS_C"))) << text;
  }
}

}  // namespace
