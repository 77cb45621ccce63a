// Stored views of every shape read as their query does: each query below is
// run alone and then through a view made of it, and both give the same rows
// (hierarchies, WITH, analytic functions, PIVOT, ROWNUM, (+) joins, set
// operations and queries in brackets among them). A view also reads as a
// row source of another view and of a join, and a view over a database link
// is refused as the server refuses the link.
#include "DbTestSupport.h"

#include "db/OraError.h"
#include "db/OraServer.h"

#include <QStringList>

#include <vector>

using namespace oradb;

namespace {

class StoredViewsTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    EnsureUser(QStringLiteral("ADAMS"));
    s = Connect();
    for (const char* sql : {"CREATE TABLE emp (empno NUMBER PRIMARY KEY, ename VARCHAR2(10), mgr NUMBER, deptno NUMBER, sal NUMBER)",
                            "INSERT INTO emp VALUES (1, 'KING', NULL, 10, 5000)",
                            "INSERT INTO emp VALUES (2, 'JONES', 1, 20, 2975)",
                            "INSERT INTO emp VALUES (3, 'BLAKE', 1, 30, 2850)",
                            "INSERT INTO emp VALUES (4, 'SCOTT', 2, 20, 3000)",
                            "INSERT INTO emp VALUES (5, 'ADAMS', 4, 20, 1100)",
                            "INSERT INTO emp VALUES (6, 'ALLEN', 3, 30, 1600)",
                            "CREATE TABLE dept (deptno NUMBER, dname VARCHAR2(10))",
                            "INSERT INTO dept VALUES (10, 'ACCOUNTING')",
                            "INSERT INTO dept VALUES (20, 'RESEARCH')",
                            "INSERT INTO dept VALUES (40, 'OPERATIONS')",
                            "COMMIT"})
      ASSERT_EQ(run(QString::fromLatin1(sql)), QString()) << sql;
  }

  // Every row as its fields joined by "|", rows joined by "/"; or the error's code.
  QString result(const QString& sql) { return RowsOrCode(*s, sql); }

  // Runs a statement; its error's code, or empty.
  QString run(const QString& sql) { return ErrorCodeOf(*s, sql); }

  QString status(const char* view) {
    return result(QStringLiteral("SELECT status FROM user_objects WHERE object_name = '%1'").arg(QLatin1String(view)));
  }

  std::unique_ptr<TOraSession> s;
};

// The query alone, then a view of it read whole: the same rows in the same
// order where the query orders them, the view VALID and its text as written.
TEST_F(StoredViewsTest, AViewGivesTheRowsOfItsQuery) {
  const std::vector<const char*> queries = {
      // hierarchies
      "SELECT LEVEL lv, ename FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr ORDER SIBLINGS BY ename",
      "SELECT SYS_CONNECT_BY_PATH(ename, '/') p FROM emp START WITH empno = 1 CONNECT BY PRIOR empno = mgr ORDER BY 1",
      "SELECT CONNECT_BY_ROOT ename r, ename FROM emp WHERE LEVEL > 1 START WITH mgr = 1 CONNECT BY PRIOR empno = mgr ORDER BY 2",
      "SELECT ename, CONNECT_BY_ISLEAF leaf FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr ORDER BY 1",
      "SELECT LEVEL n FROM dual CONNECT BY LEVEL <= 4",
      "SELECT e.ename, LEVEL lv FROM emp e START WITH e.empno = 2 CONNECT BY e.mgr = PRIOR e.empno ORDER BY 2, 1",
      // WITH, analytic functions, grouping
      "WITH d AS (SELECT deptno, COUNT(*) c FROM emp GROUP BY deptno) SELECT deptno, c FROM d ORDER BY deptno",
      "SELECT ename, RANK() OVER (PARTITION BY deptno ORDER BY sal DESC) rk FROM emp ORDER BY ename",
      "SELECT deptno, SUM(sal) s FROM emp GROUP BY deptno HAVING SUM(sal) > 4000 ORDER BY 1",
      // ROWNUM, row limits
      "SELECT ename FROM (SELECT ename FROM emp ORDER BY sal DESC) WHERE ROWNUM <= 2",
      "SELECT ROWNUM rn, ename FROM (SELECT ename FROM emp ORDER BY ename) WHERE ROWNUM < 3",
      "SELECT ename FROM emp ORDER BY sal FETCH FIRST 2 ROWS ONLY",
      // joins
      "SELECT d.dname, e.ename FROM dept d, emp e WHERE d.deptno = e.deptno(+) ORDER BY 1, 2",
      "SELECT d.dname, COUNT(e.empno) c FROM dept d LEFT JOIN emp e ON e.deptno = d.deptno GROUP BY d.dname ORDER BY 1",
      // PIVOT
      "SELECT * FROM (SELECT deptno, sal FROM emp) PIVOT (SUM(sal) FOR deptno IN (10 AS a, 20 AS b, 30 AS c))",
      // brackets and set operations at the top
      "(SELECT ename FROM emp WHERE deptno = 10)",
      "((SELECT ename FROM emp WHERE deptno = 30))",
      "(SELECT deptno FROM emp) UNION (SELECT deptno FROM dept)",
      "(SELECT deptno FROM emp MINUS SELECT deptno FROM dept)",
      "SELECT deptno FROM emp INTERSECT SELECT deptno FROM dept",
      "(SELECT ename FROM emp WHERE deptno = 20) ORDER BY 1",
      "(SELECT LEVEL n FROM dual CONNECT BY LEVEL <= 2) UNION ALL SELECT 9 FROM dual",
  };
  for (const char* text : queries) {
    const QString query = QString::fromLatin1(text);
    const QString rows = result(query);
    EXPECT_FALSE(rows.startsWith(QLatin1String("ORA-"))) << text << ": " << rows.toStdString();
    EXPECT_EQ(run("CREATE OR REPLACE VIEW v AS " + query), QString()) << text;
    EXPECT_EQ(status("V"), "VALID") << text;
    EXPECT_EQ(result(QStringLiteral("SELECT * FROM v")), rows) << text;
    EXPECT_EQ(result("SELECT text FROM user_views WHERE view_name = 'V'"), query) << text;
  }
}

// A hierarchy's view with a column list, read through another view, in a
// join and in a subquery.
TEST_F(StoredViewsTest, AHierarchysViewReadsAsARowSource) {
  ASSERT_EQ(run("CREATE VIEW tree (lv, name, boss) AS SELECT LEVEL, ename, mgr FROM emp START WITH mgr IS NULL "
                "CONNECT BY PRIOR empno = mgr"),
            QString());
  EXPECT_EQ(status("TREE"), "VALID");
  EXPECT_EQ(result("SELECT lv || name FROM tree ORDER BY 1"), "1KING/2BLAKE/2JONES/3ALLEN/3SCOTT/4ADAMS");
  ASSERT_EQ(run("CREATE VIEW deep AS SELECT name FROM tree WHERE lv >= 3"), QString());
  EXPECT_EQ(status("DEEP"), "VALID");
  EXPECT_EQ(result("SELECT name FROM deep ORDER BY 1"), "ADAMS/ALLEN/SCOTT");
  EXPECT_EQ(result("SELECT t.name || ':' || e.ename FROM tree t JOIN emp e ON e.empno = t.boss WHERE t.lv = 4"), "ADAMS:SCOTT");
  EXPECT_EQ(result("SELECT COUNT(*) FROM tree a, deep b WHERE a.name = b.name"), "3");
  EXPECT_EQ(result("SELECT name FROM tree WHERE lv = (SELECT MAX(lv) FROM tree)"), "ADAMS");
}

// Another user reads a view by its own grant: the hierarchy's walk inside a
// granted view reads as the view does, and neither a view made over a granted
// one nor a WITH query named as the walk's reaches the owner's rows.
TEST_F(StoredViewsTest, AnotherUserReadsAViewByItsGrant) {
  for (const char* sql : {"CREATE VIEW tree AS SELECT LEVEL lv, ename name FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr",
                          "CREATE VIEW deep AS SELECT name FROM tree WHERE lv >= 3",
                          "CREATE VIEW names AS SELECT empno, ename FROM emp", "CREATE VIEW few AS SELECT ename FROM names WHERE empno < 3",
                          "GRANT SELECT ON tree TO adams", "GRANT SELECT ON names TO adams"})
    ASSERT_EQ(run(QString::fromLatin1(sql)), QString()) << sql;
  s = Connect(QStringLiteral("ADAMS"));
  const struct {
    const char* query;
    const char* rows;
  } cases[] = {
      {"SELECT name FROM scott.tree WHERE lv = 2 ORDER BY 1", "BLAKE/JONES"},
      {"SELECT COUNT(*) FROM scott.tree t JOIN scott.names n ON n.ename = t.name", "6"},
      {"SELECT COUNT(*) FROM scott.deep", "ORA-942"},
      {"SELECT COUNT(*) FROM scott.few", "ORA-942"},
      {"SELECT COUNT(*) FROM scott.emp", "ORA-942"},
      {"WITH h$ AS (SELECT * FROM scott.emp) SELECT COUNT(*) FROM h$", "ORA-942"},
  };
  for (const auto& c : cases) EXPECT_EQ(result(c.query), QString::fromLatin1(c.rows)) << c.query;
}

// A view over a table of a database link: the link the engine knows leads to
// no server it can reach, and a link it does not know is none; neither is made
// into a view that answers.
TEST_F(StoredViewsTest, AViewOverADatabaseLinkIsRefused) {
  ASSERT_EQ(run("CREATE DATABASE LINK far CONNECT TO scott IDENTIFIED BY tiger USING 'FAR'"), QString());
  const struct {
    const char* sql;
    const char* error;
  } cases[] = {
      {"SELECT * FROM emp@far", "ORA-12154"},
      {"SELECT * FROM emp@nowhere", "ORA-2019"},
      {"CREATE VIEW lv AS SELECT ename FROM emp@far", "ORA-12154"},
      {"CREATE VIEW lv AS SELECT e.ename FROM emp e, dept@nowhere d WHERE e.deptno = d.deptno", "ORA-2019"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.sql[0] == 'S' ? result(c.sql) : run(c.sql), QString::fromLatin1(c.error)) << c.sql;
  EXPECT_EQ(result("SELECT * FROM lv"), "ORA-942");
}

// A trigger made in the session fires for the very next statement, a PL/SQL
// block's or a plain write's.
TEST_F(StoredViewsTest, ANewTriggerFiresAtOnce) {
  ASSERT_EQ(run("CREATE TABLE log_t (what VARCHAR2(20))"), QString());
  ASSERT_EQ(run("CREATE TRIGGER dept_ins AFTER INSERT ON dept FOR EACH ROW BEGIN INSERT INTO log_t VALUES (:NEW.dname); END;"),
            QString());
  ASSERT_EQ(run("BEGIN INSERT INTO dept VALUES (50, 'SALES'); END;"), QString());
  ASSERT_EQ(run("CREATE OR REPLACE TRIGGER dept_ins AFTER INSERT ON dept FOR EACH ROW BEGIN INSERT INTO log_t VALUES "
                "(LOWER(:NEW.dname)); END;"),
            QString());
  ASSERT_EQ(run("INSERT INTO dept VALUES (60, 'PLANT')"), QString());
  EXPECT_EQ(result("SELECT what FROM log_t ORDER BY 1"), "SALES/plant");
}

}  // namespace
