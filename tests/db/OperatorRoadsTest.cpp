// The operators || + - * / by the outline's chains and by the tokens alone
// (a text the grammar does not read): the same engine text, the same error
// at the same offset, the same answers wherever the expression stands, long
// chains included. || + and - bind alike, from the left; * and / tighter.
#include "DbTestSupport.h"

#include "db/OraError.h"
#include "db/SqlTokens.h"
#include "db/SqlTranslator.h"
#include "db/translate/Expressions.h"
#include "db/translate/Normalize.h"
#include "db/translate/OperatorCalls.h"
#include "db/tree/StatementOutline.h"

#include "OutlineRoadsText.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

using namespace oradb;
using namespace oradb::translate;

namespace {

// The operator and expression passes over a statement, by its outline or by
// the tokens alone: the tokens they give, or the error.
std::string Pass(const QString& sql, bool byOutline) {
  TranslateState state(sql, TranslateOptions{});
  try {
    Toks v = Normalize(state, SignificantTokens(sql), nullptr);
    state.Outline(true);
    if (byOutline && !state.WholeOutline(v)) return "(not whole)";
    if (byOutline) v = OperatorCalls(state, v);
    std::string s;
    for (const OTok& t : RewriteExpressions(state, v, byOutline ? state.WholeOutline(v) : nullptr)) s += t.text.toStdString();
    return s;
  } catch (const EOraError& e) {
    return roads_test::ErrorText(e);
  }
}

QString Chain(const QString& first, int n, const QString& step) {
  QString s = first;
  for (int i = 1; i < n; ++i) s += step;
  return s;
}

TEST(OperatorRoads, BothRoadsWriteTheSameCalls) {
  struct Case {
    QString sql;
    const char* text;  // a part of the text both roads write, or the error
  };
  const std::vector<Case> cases = {
      {"SELECT 'a' || 1 + 2 FROM dual", "ORA_ADD(ORA_CONCAT_AS('TX','a',1),2)"},
      {"SELECT 1 + 2 || 'x' FROM dual", "ORA_CONCAT_AS('XT',ORA_ADD(1,2),'x')"},
      {"SELECT 2 * 3 || 4 FROM dual", "ORA_CONCAT(ORA_MUL(2,3),4)"},
      {"SELECT a - b * c / d + e FROM t", "ORA_ADD(ORA_SUB(a,ORA_DIV(ORA_MUL(b,c),d)),e)"},
      {"SELECT -a + b || c || d - 1 FROM t WHERE a || b - 1 > 0", "ORA_SUB(ORA_CONCAT(ORA_ADD(-a,b),c,d),1)"},
      {"SELECT (a + b) * c FROM t", "ORA_MUL((ORA_ADD(a,b)),c)"},
      // Long chains are flat on either road.
      {"SELECT " + Chain("a", 40, " + a") + " FROM t", "ORA_CHAIN('" },
      {"SELECT " + Chain("a", 40, " * 2") + " FROM t", "ORA_CHAIN('*" },
      {"SELECT " + Chain("a", 40, " || 'x' - 1") + " FROM t", "ORA_CHAIN('|X" },
      // Texts the grammar refuses: the token road's errors.
      {"SELECT 1 + FROM dual", "ORA-936 at 9"},
      {"SELECT a || FROM t", "ORA-936 at 9"},
      {"SELECT 2 * / 3 FROM dual", "ORA-936 at 9"},
  };
  for (const Case& c : cases) {
    const std::string byOutline = Pass(c.sql, true), byTokens = Pass(c.sql, false);
    // A text the grammar refuses has the token road only.
    if (byOutline != "(not whole)") EXPECT_EQ(byOutline, byTokens) << c.sql.toStdString();
    EXPECT_NE(QString::fromStdString(byTokens).toUpper().indexOf(QString::fromLatin1(c.text).toUpper()), -1)
        << c.sql.toStdString() << "\n" << byTokens;
  }
}

class OperatorRoadAnswers : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
  }

  // The rows of a statement ("a|b;c|d"), or "ORA-nnnnn" when it fails.
  QString Run(const QString& sql) { return ConnectionResult(*s, sql); }

  // The value of expression e where it stands in a statement of the given
  // kind, or the error.
  QString Value(const QString& e, const char* where) {
    const QString w = QString::fromLatin1(where);
    Run("DROP TABLE op_t");
    Run("DROP VIEW op_v");
    if (w == u"SELECT") return Run("SELECT " + e + " FROM dual");
    if (w == u"WHERE") return Run("SELECT 'y' FROM dual WHERE TO_CHAR(" + e + ") IS NOT NULL");
    if (w == u"view") {
      const QString made = Run("CREATE VIEW op_v AS SELECT " + e + " x FROM dual");
      return made.isEmpty() ? Run("SELECT x FROM op_v") : made;
    }
    if (w == u"PL/SQL") {
      const QString ran = Run("CREATE TABLE op_t (x VARCHAR2(4000))");
      if (!ran.isEmpty()) return ran;
      // The block first, then the rows it wrote (two statements, in this order).
      const QString block = Run("DECLARE v VARCHAR2(4000); BEGIN v := " + e + "; INSERT INTO op_t VALUES (v); END;");
      return block + Run("SELECT x FROM op_t");
    }
    QString made;
    if (w == u"virtual column") made = Run("CREATE TABLE op_t (n NUMBER, x AS (" + e + "))");
    if (w == u"DEFAULT") made = Run("CREATE TABLE op_t (n NUMBER, x VARCHAR2(4000) DEFAULT " + e + ")");
    if (w == u"CHECK") made = Run("CREATE TABLE op_t (n NUMBER, CHECK (" + e + " IS NOT NULL))");
    if (!made.isEmpty()) return made;
    const QString put = Run("INSERT INTO op_t (n) VALUES (1)");
    return !put.isEmpty() ? put : w == u"CHECK" ? QStringLiteral("y") : Run("SELECT x FROM op_t");
  }

  std::unique_ptr<TOraSession> s;
};

// Every place an expression stands gives its value or its error.
TEST_F(OperatorRoadAnswers, TheSameValueWhereverTheExpressionStands) {
  struct Case {
    QString e;
    const char* value;  // the SELECT's answer; WHERE and CHECK answer "y"
  };
  const std::vector<Case> cases = {
      {"'a' || 1 + 2", "ORA-01722"},
      {"1 + 2 || 'x'", "3x"},
      {"2 * 3 || 4", "64"},
      {"10 - 2 || 5 - 1", "84"},
      {"1 || 2 * 3", "16"},
      {"'a' || 1 + 2 || 'b'", "ORA-01722"},
      {Chain("1", 60, " + 1"), "60"},
      {Chain("1", 60, " || 0 - 9"), "1"},
      {Chain("2", 60, " * 1"), "2"},
  };
  for (const char* where : {"SELECT", "WHERE", "view", "PL/SQL", "virtual column", "DEFAULT", "CHECK"}) {
    const bool yes = QLatin1String(where) == u"WHERE" || QLatin1String(where) == u"CHECK";
    for (const Case& c : cases) {
      QString want = QString::fromLatin1(c.value);
      // PL/SQL raises its own error for a character that is no number.
      if (QLatin1String(where) == u"PL/SQL" && want == u"ORA-01722") want = QStringLiteral("ORA-06502");
      EXPECT_EQ(Value(c.e, where), yes && !want.startsWith(u"ORA-") ? QStringLiteral("y") : want) << where << ": " << c.e.toStdString();
    }
  }
}

}  // namespace
