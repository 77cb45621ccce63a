// Splitting a script into statements with their lines.
#include "db/OraParams.h"
#include "db/OraScript.h"

#include <gtest/gtest.h>

using namespace oradb;

namespace {

// Lines count from 0 and endLine is the statement's last line itself, not the one after it.
struct Expected {
  QString sql;
  int startLine, endLine;
};

void expectSplit(const QString& text, const std::vector<Expected>& expected) {
  const auto got = SplitScript(text);
  // Stops here on a different count, since the loop indexes both lists by the same i.
  ASSERT_EQ(got.size(), expected.size()) << text.toStdString();
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].SQL, expected[i].sql) << i;
    EXPECT_EQ(got[i].StartLine, expected[i].startLine) << i;
    EXPECT_EQ(got[i].EndLine, expected[i].endLine) << i;
  }
}

TEST(ScriptSplit, SemicolonsOutsideStringsAndComments) {
  expectSplit(QStringLiteral("-- setup\nINSERT INTO t VALUES ('a;b');\n\nUPDATE t\n   SET x = 1 /* ; */\n WHERE y = 2;\nDELETE t"),
              {{QStringLiteral("INSERT INTO t VALUES ('a;b')"), 1, 1},
               {QStringLiteral("UPDATE t\n   SET x = 1 /* ; */\n WHERE y = 2"), 3, 5},
               {QStringLiteral("DELETE t"), 6, 6}});
}

// A slash ends a statement when it stands alone on its line, so the one in 1 / 2 does not split.
// The unit keeps the semicolon of its END.
TEST(ScriptSplit, PlsqlUnitsEndAtASlashLine) {
  expectSplit(QStringLiteral("CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  NULL;\nEND;\n/\nSELECT 1 / 2 FROM dual\n/\nBEGIN p; END;\n/"),
              {{QStringLiteral("CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  NULL;\nEND;"), 0, 3},
               {QStringLiteral("SELECT 1 / 2 FROM dual"), 5, 5},
               {QStringLiteral("BEGIN p; END;"), 7, 7}});
}

TEST(ScriptSplit, EmptyStatementsAndTrailingBlanksVanish) {
  expectSplit(QStringLiteral(";;\n  SELECT 1 FROM dual ;  \n\n"), {{QStringLiteral("SELECT 1 FROM dual"), 1, 1}});
}

// The binds a text asks for: each name once, in order of appearance; none in
// literals or comments, and none in a stored unit's body (:NEW and :OLD of a
// trigger are its own names).
TEST(ScriptSplit, BindNamesOfATextOrScript) {
  struct Case {
    const char* text;
    QStringList names;
  };
  // Names are compared in upper case: :dept and :DEPT give one DEPT. In the trigger script :NEW is
  // passed over, while :a and :b of the later statements count.
  const Case cases[] = {
      {"SELECT * FROM emp WHERE deptno = :dept AND job = :Job OR deptno = :DEPT", {"DEPT", "JOB"}},
      {"INSERT INTO t VALUES (:1, ':2', q'[:3]', /* :4 */ :5) -- :6", {"1", "5"}},
      {"BEGIN :out := f(x => :in); END;", {"OUT", "IN"}},
      {"CREATE TRIGGER trg BEFORE INSERT ON t FOR EACH ROW\nBEGIN :NEW.id := 1; END;\n/\nUPDATE t SET a = :a;\nDELETE t WHERE b = :b", {"A", "B"}},
      {"SELECT 1 FROM dual", {}},
  };
  for (const Case& c : cases) {
    TOraParams params;
    params.UpdateFromSql(QString::fromUtf8(c.text));
    QStringList got;
    for (int i = 0; i < params.Count(); ++i) got << params.Items(i)->Name();
    EXPECT_EQ(got, c.names) << c.text;
  }
}

}  // namespace
