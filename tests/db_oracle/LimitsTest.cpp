// What the engine does with texts and runs that would exhaust it: unfinished
// statements get the server's syntax errors, nesting beyond the engine's bound
// is refused before any reader recurses, recursion through triggers and
// hierarchies ends as on the server.
#include "OracleFixture.h"

#include "db/SqlLimits.h"

namespace {

QString Repeat(const char* piece, int n) { return QString::fromUtf8(piece).repeated(n); }

// A text nested n levels deep: open repeated n times around middle, then close.
QString Nested(const char* open, const char* middle, const char* close, int n) {
  return Repeat(open, n) + QString::fromUtf8(middle) + Repeat(close, n);
}

struct NestingCase {
  const char* what;
  const char* before;  // text before the nest
  const char* open;
  const char* middle;
  const char* close;
  const char* after;
  const char* expected;  // the answer
};

const NestingCase KNesting[] = {
    {"parentheses", "SELECT ", "(", "1", ")", " FROM dual", "1"},
    {"function calls", "SELECT ", "UPPER(", "'a'", ")", " FROM dual", "A"},
    {"subqueries", "SELECT ", "(SELECT ", "1", " FROM dual)", " FROM dual", "1"},
    {"CASE", "SELECT ", "CASE WHEN 1 = 1 THEN ", "2", " END", " FROM dual", "2"},
    {"outer-join conditions", "SELECT COUNT(*) FROM emp e, dept d WHERE ", "(", "e.deptno(+) = d.deptno", ")", "", "9"},
};

// A chain of operators: before, first, then step repeated, then after; every
// step leaves the value as it was, so any length has the same answer.
struct ChainCase {
  const char* what;
  const char* before;
  const char* step;
  const char* after;
  int opsPerStep;    // operators of one step that nest a call each (a run of || counts one)
  bool flat;         // the engine answers long chains of it (one call per run)
  const char* expected;
};

const ChainCase KChains[] = {
    {"+ and -", "SELECT 7", "+1-1", " FROM dual", 2, false, "7"},
    {"* and /", "SELECT 7", "*2/2", " FROM dual", 2, false, "7"},
    {"||", "SELECT SUBSTR('x'", "||'y'", ", 1, 1) FROM dual", 0, true, "x"},
    {"mixed", "SELECT 7", "+2*3-6", " FROM dual", 3, false, "7"},
    {"|| and -", "SELECT LENGTH(0", "||1-1", ") FROM dual", 2, false, "1"},
    {"in a WHERE", "SELECT COUNT(*) FROM dual WHERE 7", "+1-1", " = 7", 2, false, "1"},
    {"in a view", "CREATE OR REPLACE VIEW chain_v AS SELECT 7", "-1+1", " x FROM dual", 2, false, ""},
    {"in PL/SQL", "DECLARE n NUMBER; BEGIN n := 7", "*3/3", "; END;", 2, false, ""},
    {"|| in PL/SQL", "DECLARE s VARCHAR2(10); BEGIN s := SUBSTR('x'", "||'y'", ", 1, 1); END;", 0, true, ""},
};

}  // namespace

TEST_F(OracleTest, UnfinishedStatementsGetSyntaxErrors) {
  Check({{"SELECT COUNT(*) FROM emp GROUP BY", "ORA-00936"},
         {"SELECT ename FROM emp CONNECT BY PRIOR empno = mgr ORDER SIBLINGS", "ORA-00924"},
         {"SELECT ename FROM emp WHERE", "ORA-00936"},
         {"SELECT ename FROM emp CONNECT BY", "ORA-00936"},
         {"SELECT ename FROM emp START WITH CONNECT BY PRIOR empno = mgr", "ORA-00936"},
         {"SELECT ename FROM emp CONNECT BY NOCYCLE", "ORA-00936"}});
}

TEST_F(OracleTest, NestingBeyondTheBoundIsRefusedBeforeItIsRead) {
  for (const NestingCase& c : KNesting) {
    auto text = [&](int n) { return QString::fromUtf8(c.before) + Nested(c.open, c.middle, c.close, n) + QString::fromUtf8(c.after); };
    EXPECT_EQ(Run(text(4)), QString::fromUtf8(c.expected)) << c.what;
    // Deeper texts get the answer, or the refusal where SQLite's own parser
    // cannot take the engine's text; never a crash.
    const QString deep = Run(text(oradb::kMaxNesting - 1));
    EXPECT_TRUE(deep == QString::fromUtf8(c.expected) || deep == "ORA-03001") << c.what << ": " << deep.toStdString();
    EXPECT_EQ(Run(text(oradb::kMaxNesting + 1)), "ORA-03001") << c.what;
    EXPECT_EQ(Run(text(10000)), "ORA-03001") << c.what;
  }
  // PL/SQL reads its expressions by the same rule.
  EXPECT_EQ(Run("DECLARE n NUMBER; BEGIN n := " + Nested("(", "1", ")", 10000) + "; END;"), "ORA-03001");
}

// Each operator of a chain nests a call of the engine around the ones before
// it: a chain too long for the engine is refused before any reader recurses
// into it, however long it is; a shorter one is answered.
TEST_F(OracleTest, OperatorChainsBeyondTheBoundAreRefusedBeforeTheyAreRead) {
  for (const ChainCase& c : KChains) {
    auto text = [&](int steps) { return QString::fromUtf8(c.before) + Repeat(c.step, steps) + QString::fromUtf8(c.after); };
    const QString answer = QString::fromUtf8(c.expected);
    EXPECT_EQ(Run(text(10)), answer) << c.what;
    const int bound = c.opsPerStep > 0 ? oradb::kMaxExpressionHeight / c.opsPerStep : oradb::kMaxConcatRun;
    // Far longer than SQLite takes nested calls, still below the bound: the
    // answer, or the refusal where SQLite cannot take the engine's text.
    const QString near = Run(text(c.flat ? 3000 : 100));
    if (c.flat)
      EXPECT_EQ(near, answer) << c.what;
    else
      EXPECT_TRUE(near == answer || near == "ORA-03001") << c.what << ": " << near.toStdString();
    EXPECT_EQ(Run(text(bound + 1)), "ORA-03001") << c.what;
    EXPECT_EQ(Run(text(100000)), "ORA-03001") << c.what;
  }
  // Many short chains side by side are no long one.
  EXPECT_EQ(Run("SELECT " + Repeat("1+1+1, ", 600) + "1 FROM dual").count(u'|'), 600);
  EXPECT_EQ(Run("SELECT COUNT(*) FROM dual WHERE 1 = 1" + Repeat(" AND 1+1 = 2", 400)), "1");
}

TEST_F(OracleTest, TriggerChainsEndAtFiftyLevels) {
  Exec({"CREATE TABLE chain (n NUMBER)",
        "CREATE TRIGGER chain_ai AFTER INSERT ON chain FOR EACH ROW BEGIN INSERT INTO chain VALUES (:NEW.n + 1); END;"});
  EXPECT_EQ(Run("INSERT INTO chain VALUES (1)"), "ORA-00036");
  EXPECT_EQ(Run("SELECT COUNT(*) FROM chain"), "0");
  // A chain that stops by itself before the bound runs to its end.
  Exec({"CREATE OR REPLACE TRIGGER chain_ai AFTER INSERT ON chain FOR EACH ROW WHEN (NEW.n < 8)"
        " BEGIN INSERT INTO chain VALUES (:NEW.n + 1); END;"});
  EXPECT_EQ(Run("INSERT INTO chain VALUES (1)"), "");
  EXPECT_EQ(Run("SELECT COUNT(*), MAX(n) FROM chain"), "8|8");
}

TEST_F(OracleTest, HierarchiesThatNeverStopEndAsOnTheServer) {
  Check({{"SELECT LEVEL FROM dual CONNECT BY LEVEL", "ORA-00920"},
         {"SELECT COUNT(*) FROM dual CONNECT BY LEVEL <= 1000", "1000"},
         {"SELECT LEVEL FROM dual CONNECT BY 1", "ORA-00920"},
         {"SELECT COUNT(*) FROM (SELECT LEVEL FROM dual CONNECT BY 1 = 1) WHERE ROWNUM <= 5", "5"}});
}

// A walk that never stops runs out of the memory the server gives it (ORA-30009);
// the engine's bound stands for that memory, set low here to reach it quickly.
TEST_F(OracleTest, AHierarchyBeyondItsMemoryEndsWithTheServersError) {
  struct Restore {
    long long saved = oradb::HierarchyLevelLimit();
    ~Restore() { oradb::SetHierarchyLevelLimit(saved); }
  } restore;
  oradb::SetHierarchyLevelLimit(500);
  Exec({"CREATE TABLE walk (id NUMBER, up NUMBER)", "INSERT INTO walk SELECT LEVEL, LEVEL - 1 FROM dual CONNECT BY LEVEL <= 400"});
  Check({{"SELECT COUNT(*) FROM dual CONNECT BY LEVEL > 0", "ORA-30009"},
         {"SELECT COUNT(*) FROM dual CONNECT BY 1 = 1", "ORA-30009"},
         {"SELECT COUNT(*) FROM dual CONNECT BY LEVEL <= 499", "499"},
         {"SELECT MAX(LEVEL) FROM walk START WITH id = 1 CONNECT BY PRIOR id = up", "400"},
         {"SELECT COUNT(*) FROM (SELECT LEVEL FROM dual CONNECT BY 1 = 1) WHERE ROWNUM <= 5", "5"}});
  oradb::SetHierarchyLevelLimit(300);
  Check({{"SELECT MAX(LEVEL) FROM walk START WITH id = 1 CONNECT BY PRIOR id = up", "ORA-30009"}});
}
