// Long chains of operators, as generated SQL writes them: answered as their
// nested form would answer them (by hand here) at any length the engine takes,
// refused with ORA-03001 beyond it, never a crash; their text nests no deeper
// with their length.
#include "DbTestSupport.h"

#include "db/OraError.h"
#include "db/SqlLimits.h"
#include "db/SqlTranslator.h"

#include <QDate>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <functional>

using namespace oradb;

namespace {

// n terms: first, then step(i) for the terms i = 1 .. n - 1.
QString Terms(const QString& first, int n, const std::function<QString(int)>& step) {
  QString s = first;
  for (int i = 1; i < n; ++i) s += step(i);
  return s;
}

struct ChainCase {
  const char* what;
  int opsPerTerm;  // operators each term after the first adds to the expression's height
  int levels;      // the levels the statement stands the chain in (its own text one)
  std::function<QString(int)> sql;       // the statement of n terms
  std::function<QString(int)> expected;  // its answer at n terms ("" for no rows, "ORA-nnnnn")
};

QString Num(long long n) { return QString::number(n); }

const QString kEvenOdd[] = {QStringLiteral("1"), QStringLiteral("2")};  // a product of an even, an odd count of factors

std::vector<ChainCase> Cases() {
  return {
      {"+", 1, 1, [](int n) { return "SELECT " + Terms("1", n, [](int) { return QStringLiteral("+1"); }) + " FROM dual"; },
       [](int n) { return Num(n); }},
      {"-", 1, 1, [](int n) { return "SELECT " + Terms(Num(n), n, [](int) { return QStringLiteral("-1"); }) + " FROM dual"; },
       [](int) { return QStringLiteral("1"); }},
      // Exact decimals: 2 and 0.5 by turns.
      {"*", 1, 1, [](int n) { return "SELECT " + Terms("1", n, [](int i) { return i % 2 ? QStringLiteral("*2") : QStringLiteral("*0.5"); }) + " FROM dual"; },
       [](int n) { return kEvenOdd[(n - 1) % 2]; }},
      {"/", 1, 1, [](int n) { return "SELECT " + Terms("1", n, [](int i) { return i % 2 ? QStringLiteral("/0.5") : QStringLiteral("/2"); }) + " FROM dual"; },
       [](int n) { return kEvenOdd[(n - 1) % 2]; }},
      // 0 || 1 is '01', less 1 is 0, joined with 1 again '01' ...
      {"|| and -", 1, 1, [](int n) { return "SELECT " + Terms("0", n, [](int i) { return i % 2 ? QStringLiteral("||1") : QStringLiteral("-1"); }) + " FROM dual"; },
       [](int n) { return (n - 1) % 2 ? QStringLiteral("01") : QStringLiteral("0"); }},
      // Runs of || between the arithmetic: each run's texts join as written.
      {"runs of || and -", 1, 1,
       [](int n) { return "SELECT " + Terms("1", n, [](int i) { return i % 3 ? QStringLiteral("||'0'") : QStringLiteral("-99"); }) + " FROM dual"; },
       [](int n) { return QStringList{"1", "10", "100"}[(n - 1) % 3]; }},
      // * binds tighter and a bracket is a chain of its own: each term adds 2 * 3 and takes 6 away.
      {"mixed precedence with brackets", 2, 1,
       [](int n) { return "SELECT " + Terms("7", n, [](int i) { return i % 2 ? QStringLiteral("+2*3") : QStringLiteral("-(8-2)"); }) + " FROM dual"; },
       [](int n) { return Num(7 + 6 * ((n - 1) % 2)); }},
      {"a date plus numbers", 1, 1,
       [](int n) {
         const QString day = QDate(2000, 1, 1).addDays(n / 2 * 2 - (n - 1) / 2).toString(QStringLiteral("yyyy-MM-dd"));
         return "SELECT COUNT(*) FROM dual WHERE " + Terms("DATE '2000-01-01'", n, [](int i) { return i % 2 ? QStringLiteral("+2") : QStringLiteral("-1"); }) +
                " = DATE '" + day + "'";
       },
       [](int) { return QStringLiteral("1"); }},
      {"dates apart, then numbers", 1, 1,
       [](int n) { return "SELECT " + Terms("DATE '2000-03-01'", n, [](int i) { return i == 1 ? QStringLiteral("-DATE '2000-02-01'") : QStringLiteral("+1"); }) + " FROM dual"; },
       [](int n) { return Num(29 + n - 2); }},
      // NULL makes the sum NULL from where it stands on; || takes it as the empty text.
      {"NULL in a sum", 1, 1,
       [](int n) { return "SELECT COUNT(*) FROM dual WHERE " + Terms("1", n, [n](int i) { return i == n / 2 ? QStringLiteral("+NULL") : QStringLiteral("+1"); }) + " IS NULL"; },
       [](int) { return QStringLiteral("1"); }},
      {"NULL joined", 1, 1,
       [](int n) { return "SELECT " + Terms("1", n, [](int i) { return i % 2 ? QStringLiteral("||NULL") : QStringLiteral("+1"); }) + " FROM dual"; },
       [](int n) { return Num(1 + (n - 1) / 2); }},
      {"a division by zero in the middle", 1, 1,
       [](int n) { return "SELECT " + Terms("1", n, [n](int i) { return i == n / 2 ? QStringLiteral("/0") : QStringLiteral("*1"); }) + " FROM dual"; },
       [](int) { return QStringLiteral("ORA-01476"); }},
      {"a text that is no number in the middle", 1, 1,
       [](int n) { return "SELECT " + Terms("1", n, [n](int i) { return i == n / 2 ? QStringLiteral("+'x'") : QStringLiteral("+1"); }) + " FROM dual"; },
       [](int) { return QStringLiteral("ORA-01722"); }},
      {"in a WHERE", 1, 1,
       [](int n) { return "SELECT COUNT(*) FROM dual WHERE " + Terms("1", n, [](int) { return QStringLiteral("+1"); }) + " = " + Num(n); },
       [](int) { return QStringLiteral("1"); }},
      {"in a view", 1, 1,
       [](int n) {
         return "CREATE OR REPLACE VIEW chain_v AS SELECT " + Terms("0", n, [](int i) { return i % 2 ? QStringLiteral("+3") : QStringLiteral("-1"); }) +
                " x FROM one_row";
       },
       [](int) { return QString(); }},
      {"in PL/SQL", 1, 2,
       [](int n) {
         return "BEGIN IF " + Terms("1", n, [](int) { return QStringLiteral("+1"); }) + " <> " + Num(n) +
                " THEN RAISE_APPLICATION_ERROR(-20001, 'wrong'); END IF; END;";
       },
       [](int) { return QString(); }},
  };
}

class OperatorChainsTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
    Run("CREATE TABLE one_row (n NUMBER)");
    Run("INSERT INTO one_row VALUES (1)");
  }

  // The rows of a statement ("a|b;c|d"), or "ORA-nnnnn" when it fails.
  QString Run(const QString& sql) { return ConnectionResult(*s, sql); }

  std::unique_ptr<TOraSession> s;
};

TEST_F(OperatorChainsTest, LongChainsAreAnsweredAsTheirNestedFormOrRefused) {
  for (const ChainCase& c : Cases()) {
    for (const int n : {10, 35, 100, 1000}) {
      // The bound counts each operator where it stands, those of * and of a bracket too.
      const bool within = c.levels + (n - 1) * c.opsPerTerm <= kMaxExpressionHeight;
      EXPECT_EQ(Run(c.sql(n)), within ? c.expected(n) : QStringLiteral("ORA-03001")) << c.what << " at " << n << " terms";
    }
    EXPECT_EQ(Run(c.sql(20000)), "ORA-03001") << c.what;
  }
  // A view answers the chain it holds.
  const std::vector<ChainCase> cases = Cases();
  const auto view = std::find_if(cases.begin(), cases.end(), [](const ChainCase& c) { return QLatin1String(c.what) == u"in a view"; });
  ASSERT_EQ(Run(view->sql(999)), "");
  EXPECT_EQ(Run("SELECT x FROM chain_v"), "998");
}

// Each term a row's column: the chain is computed per row, a NULL row stays NULL.
TEST_F(OperatorChainsTest, ChainsOverColumnsAnswerPerRow) {
  ASSERT_EQ(Run("CREATE TABLE chain_t (a NUMBER, d DATE, s VARCHAR2(10))"), "");
  ASSERT_EQ(Run("INSERT INTO chain_t VALUES (1, DATE '2001-02-03', 'x')"), "");
  ASSERT_EQ(Run("INSERT INTO chain_t VALUES (NULL, NULL, NULL)"), "");
  const QString sum = Terms("a", 200, [](int i) { return i % 2 ? QStringLiteral("+a") : QStringLiteral("-a"); });
  const QString days = Terms("d", 200, [](int i) { return i % 2 ? QStringLiteral("+a") : QStringLiteral("-a"); });
  // 1 || 1 is '11', less 10 * 1 is 1 again; NULL || NULL stays NULL.
  const QString text = Terms("a", 200, [](int i) { return i % 2 ? QStringLiteral("||a") : QStringLiteral("-10*a"); });
  EXPECT_EQ(Run("SELECT " + sum + ", TO_CHAR(" + days + ", 'YYYY-MM-DD'), NVL(TO_CHAR(" + text + "), '-') FROM chain_t ORDER BY a NULLS LAST"),
            "2|2001-02-04|11;NULL|NULL|-");
}

// The engine's text of a long chain: one call per hundred operators, each
// inside the next, so the nesting grows by one per hundred, not per operator.
TEST(OperatorChainTexts, ALongChainNestsOneCallPerHundredOperators) {
  for (const int n : {6, 250, 999}) {
    const QString sql = TranslateSql("SELECT " + Terms("a", n, [](int i) { return i % 2 ? QStringLiteral(" + a") : QStringLiteral(" || 'x' || a"); }) + " FROM t").sql;
    int depth = 0, deepest = 0;
    for (QChar c : sql) deepest = std::max(deepest, depth += c == u'(' ? 1 : c == u')' ? -1 : 0);
    const int calls = int(sql.count(QStringLiteral("ORA_CHAIN")));
    EXPECT_EQ(calls, (n - 1 + 99) / 100) << n;
    // The chain's calls, one run of || inside them: never more than that nests.
    EXPECT_LE(deepest, calls + 2) << n;
  }
  // SQLite takes the arguments of the largest call.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  EXPECT_GE(sqlite3_limit(db, SQLITE_LIMIT_FUNCTION_ARG, -1), 102);
  sqlite3_close(db);
}

}  // namespace
