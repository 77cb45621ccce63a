// Long runs of AND and of OR, as tools generate them: answered as written at
// lengths far beyond what a left-deep tree of them could hold, in every place
// a condition stands, with AND binding tighter than OR, NOT and NULL as the
// server reads them; deep nesting is still refused.
#include "DbTestSupport.h"

#include "db/SqlTranslator.h"
#include "db/tree/StatementOutline.h"

#include <QStringList>

#include <algorithm>
#include <functional>

using namespace oradb;

namespace logic_runs {

// The arms arm(1) .. arm(n) joined by op.
QString Joined(const char* op, int n, const std::function<QString(int)>& arm) {
  QStringList arms;
  for (int i = 1; i <= n; ++i) arms << arm(i);
  return arms.join(QStringLiteral(" %1 ").arg(QLatin1String(op)));
}

QString IdIs(int i) { return QStringLiteral("id = %1").arg(i); }

struct LogicRunCase {
  const char* what;
  std::function<QString(int)> sql;  // the statement with runs of n arms
  const char* expected;             // its rows ("a|b;c|d", NULL as "NULL") or "ORA-nnnnn"
};

// Table t holds ids 1 .. 10 and a row whose id is NULL.
std::vector<LogicRunCase> LogicCases() {
  return {
      {"OR of equalities", [](int n) { return "SELECT COUNT(*) FROM t WHERE " + Joined("OR", n, [](int i) { return IdIs(i % 10 + 1); }); }, "10"},
      {"OR with the match last",
       [](int n) { return "SELECT id FROM t WHERE " + Joined("OR", n, [n](int i) { return i == n ? IdIs(7) : IdIs(100 + i); }); }, "7"},
      {"AND of ranges",
       [](int n) { return "SELECT COUNT(*) FROM t WHERE " + Joined("AND", n, [](int i) { return QStringLiteral("id > %1").arg(i % 3); }); },
       "8"},
      // BETWEEN's own AND is no operator of the run.
      {"AND of BETWEENs",
       [](int n) { return "SELECT COUNT(*) FROM t WHERE " + Joined("AND", n, [](int i) { return QStringLiteral("id BETWEEN %1 AND 9").arg(i % 4); }); },
       "7"},
      // Each arm "id = i AND 1 = 0" is false: AND binds tighter, only the plain arms count.
      {"AND within OR",
       [](int n) { return "SELECT COUNT(*) FROM t WHERE " + Joined("OR", n, [](int i) { return i % 2 ? IdIs(i % 20) + " AND 1 = 0" : IdIs(i % 20); }); },
       "5"},
      {"OR within AND in brackets",
       [](int n) { return "SELECT COUNT(*) FROM t WHERE " + Joined("AND", n, [](int i) { return QStringLiteral("(id = %1 OR id > 5)").arg(i % 2 + 2); }); },
       "5"},
      {"NOT before each arm",
       [](int n) { return "SELECT COUNT(*) FROM t WHERE " + Joined("AND", n, [](int i) { return "NOT " + IdIs(i % 10 + 2); }); }, "1"},
      // Unknown OR false is unknown: NOT of it keeps no row; unknown OR true is true.
      {"NULL arms",
       [](int n) { return "SELECT COUNT(*) FROM t WHERE NOT (" + Joined("OR", n, [](int i) { return i == 2 ? QStringLiteral("NULL = 1") : IdIs(1000 + i); }) + ")"; },
       "0"},
      // The row whose id is NULL has every arm unknown, and NOT of unknown keeps no row either.
      {"a NULL id",
       [](int n) { return "SELECT COUNT(*) FROM t WHERE NOT (" + Joined("OR", n, [](int i) { return QStringLiteral("id <> %1").arg(i); }) + ")"; },
       "0"},
      {"in CASE",
       [](int n) { return "SELECT SUM(CASE WHEN " + Joined("OR", n, [](int i) { return IdIs(i % 3 + 1); }) + " THEN 1 ELSE 0 END) FROM t"; }, "3"},
      {"in HAVING and a subquery",
       [](int n) { return "SELECT COUNT(*) FROM t WHERE id IN (SELECT id FROM t GROUP BY id HAVING " + Joined("OR", n, [](int i) { return QStringLiteral("MAX(id) = %1").arg(i % 4); }) + ")"; },
       "3"},
      {"two runs in one statement",
       [](int n) { return "SELECT COUNT(*) FROM t WHERE (" + Joined("OR", n, IdIs) + ") AND (" + Joined("AND", n, [](int) { return QStringLiteral("id < 4"); }) + ")"; },
       "3"},
      {"in an UPDATE",
       [](int n) { return "UPDATE t SET id = id WHERE " + Joined("OR", n, [](int i) { return IdIs(i % 2 + 4); }); }, ""},
  };
}

class LogicRunsTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
    ASSERT_EQ(run("CREATE TABLE t (id NUMBER)"), "");
    ASSERT_EQ(run("INSERT INTO t SELECT LEVEL FROM dual CONNECT BY LEVEL <= 10"), "");
    ASSERT_EQ(run("INSERT INTO t VALUES (NULL)"), "");
  }

  QString run(const QString& sql) { return ConnectionResult(*s, sql); }

  std::unique_ptr<TOraSession> s;
};

TEST_F(LogicRunsTest, LongRunsAnswerAsWritten) {
  for (const LogicRunCase& c : LogicCases())
    for (const int n : {12, 1200}) EXPECT_EQ(run(c.sql(n)), QString::fromLatin1(c.expected)) << c.what << " at " << n << " arms";
  // Generated lists of this length are common; the run stays as high as a short one.
  EXPECT_EQ(run(LogicCases().front().sql(6000)), "10");
}

// Where else a condition is kept: a view's query, a CHECK constraint, a
// trigger's WHEN and PL/SQL's IF.
TEST_F(LogicRunsTest, StoredConditionsTakeLongRuns) {
  const int n = 1200;
  ASSERT_EQ(run("CREATE VIEW low_v AS SELECT id FROM t WHERE " + Joined("OR", n, [](int i) { return IdIs(i % 3 + 1); })), "");
  EXPECT_EQ(run("SELECT COUNT(*) FROM low_v"), "3");

  ASSERT_EQ(run("CREATE TABLE c (code NUMBER CHECK (" + Joined("OR", n, [](int i) { return QStringLiteral("code = %1").arg(i * 2); }) + "))"), "");
  EXPECT_EQ(run(QStringLiteral("INSERT INTO c VALUES (%1)").arg(2 * n)), "");
  EXPECT_EQ(run("INSERT INTO c VALUES (3)"), "ORA-02290");

  ASSERT_EQ(run("CREATE TABLE seen (id NUMBER)"), "");
  ASSERT_EQ(run("CREATE TRIGGER t_ai AFTER INSERT ON t FOR EACH ROW WHEN (" + Joined("OR", n, [](int i) { return QStringLiteral("new.id = %1").arg(i * 10); }) +
                ") BEGIN INSERT INTO seen VALUES (:new.id); END;"),
            "");
  ASSERT_EQ(run("INSERT INTO t VALUES (20)"), "");
  ASSERT_EQ(run("INSERT INTO t VALUES (21)"), "");
  EXPECT_EQ(run("SELECT id FROM seen"), "20");

  const QString block = "DECLARE k NUMBER := 7; BEGIN IF " + Joined("OR", n, [](int i) { return QStringLiteral("k = %1").arg(i + 100); }) +
                        " THEN RAISE_APPLICATION_ERROR(-20001, 'wrong'); END IF; IF " +
                        Joined("AND", n, [](int i) { return QStringLiteral("k < %1").arg(i + 7); }) + " THEN RAISE_APPLICATION_ERROR(-20002, 'right'); END IF; END;";
  EXPECT_EQ(run(block), "ORA-20002");
}

// Brackets nested deeper than the bound are still refused, around a long run too.
TEST_F(LogicRunsTest, DeepNestingIsStillRefused) {
  const QString open = QStringLiteral("(").repeated(300), close = QStringLiteral(")").repeated(300);
  EXPECT_EQ(run("SELECT COUNT(*) FROM t WHERE " + open + Joined("OR", 1500, IdIs) + close), "ORA-03001");
  EXPECT_EQ(run("SELECT COUNT(*) FROM t WHERE " + open.left(20) + Joined("OR", 1500, IdIs) + close.left(20)), "10");
}

// The engine's text of a long run nests a few levels, however long the run.
TEST(LogicRunTexts, ALongRunNestsLogarithmically) {
  for (const int n : {100, 5000}) {
    const QString sql = TranslateSql("SELECT 1 FROM t WHERE " + Joined("OR", n, IdIs)).sql;
    int depth = 0, deepest = 0;
    for (QChar c : sql) deepest = std::max(deepest, depth += c == u'(' ? 1 : c == u')' ? -1 : 0);
    EXPECT_LE(deepest, 6) << n;
  }
}

// The parse of a condition of tens of thousands of ANDs is read without a
// frame per operator: its WHERE's terms are the arms, in order.
TEST(LogicRunTexts, TheOutlineReadsALongAndRunAsItsTerms) {
  const int n = 65535;
  const QString sql = "SELECT 1 FROM t WHERE " + Joined("AND", n, [](int i) { return QStringLiteral("id > %1").arg(i); });
  const std::optional<StatementOutline> o = OutlineFromTree(sql);
  ASSERT_TRUE(o.has_value());
  ASSERT_FALSE(o->queries.empty());
  const std::vector<StatementOutline::Query::Term>& terms = o->queries.front().terms;
  ASSERT_EQ(int(terms.size()), n);
  for (const int k : {0, n / 2, n - 1})
    EXPECT_EQ(sql.mid(terms[size_t(k)].span.first, terms[size_t(k)].span.second - terms[size_t(k)].span.first), QStringLiteral("id > %1").arg(k + 1));
}

}  // namespace logic_runs
