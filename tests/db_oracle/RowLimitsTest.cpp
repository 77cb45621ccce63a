// Row limits read from the statement's parse: FETCH FIRST and OFFSET with any
// count (an expression, a bind, a query), PERCENT and WITH TIES, ROWNUM in
// nested queries, beside ORDER BY and in row changes; PRIOR bound as tightly as
// a sign in CONNECT BY; cursor attributes in the SQL of a PL/SQL block. The
// answers are the server's on the EMP/DEPT sample (salaries ascending: SMITH,
// WARD, ALLEN, CLARK, BLAKE, JONES, SCOTT, KING; the first rows stored: KING,
// JONES, BLAKE).
#include "OracleFixture.h"

#include <algorithm>

using namespace oradb;

namespace {

TEST_F(OracleTest, FetchAndOffsetTakeAnyCount) {
  Check({{"SELECT ename FROM emp ORDER BY sal DESC FETCH FIRST 1 + 1 ROWS ONLY", "KING;SCOTT"},
         {"SELECT ename FROM emp ORDER BY sal DESC FETCH FIRST (SELECT COUNT(*) FROM dept WHERE deptno < 30) ROWS ONLY",
          "KING;SCOTT"},
         {"SELECT ename FROM emp ORDER BY sal OFFSET 2 * 3 ROWS", "SCOTT;KING"},
         {"SELECT ename FROM emp ORDER BY sal DESC OFFSET LENGTH('ab') ROWS FETCH NEXT ABS(-2) ROWS ONLY", "JONES;BLAKE"},
         {"SELECT ename FROM emp ORDER BY sal DESC OFFSET (1) ROW FETCH NEXT ROW ONLY", "SCOTT"},
         {"SELECT ename FROM emp ORDER BY sal FETCH FIRST 10 * 3 PERCENT ROWS ONLY", "SMITH;WARD;ALLEN"},
         {"SELECT job FROM emp ORDER BY job FETCH FIRST 1 + 2 ROWS WITH TIES", "ANALYST;CLERK;MANAGER;MANAGER;MANAGER"},
         {"SELECT job FROM emp ORDER BY job OFFSET 2 - 1 ROWS FETCH NEXT 2 ROWS WITH TIES", "CLERK;MANAGER;MANAGER;MANAGER"},
         {"SELECT COUNT(*) FROM (SELECT ename FROM emp ORDER BY ename FETCH FIRST 2 + 2 ROWS ONLY)", "4"},
         {"SELECT ename FROM emp WHERE sal IN (SELECT sal FROM emp ORDER BY sal FETCH FIRST 4 / 2 ROWS ONLY) ORDER BY 1", "SMITH;WARD"},
         {"SELECT ename FROM emp UNION SELECT dname FROM dept ORDER BY 1 FETCH FIRST 1 + 1 ROWS ONLY", "ACCOUNTING;ALLEN"},
         {"WITH s AS (SELECT ename, sal FROM emp ORDER BY sal DESC FETCH FIRST 3 ROWS ONLY) SELECT ename FROM s ORDER BY 1",
          "JONES;KING;SCOTT"},
         // the counts read as the server reads them: a fraction's whole part, nothing for a negative count
         {"SELECT ename FROM emp ORDER BY sal DESC FETCH FIRST 5 / 2 ROWS ONLY", "KING;SCOTT"},
         {"SELECT ename FROM emp ORDER BY sal FETCH FIRST 1 - 3 ROWS ONLY", ""},
         // what the embedded database does not run
         {"SELECT ename FROM emp UNION SELECT dname FROM dept ORDER BY 1 FETCH FIRST 10 + 10 PERCENT ROWS ONLY", "ORA-03001"},
         {"SELECT ename FROM emp ORDER BY sal OFFSET 1 ROWS FETCH NEXT 2 * 5 PERCENT ROWS ONLY", "WARD"},
         {"SELECT DISTINCT job FROM emp ORDER BY job FETCH FIRST 2 ROWS WITH TIES", "ORA-03001"}});
  for (const auto& [n, rows] : {std::pair{"2", "KING;SCOTT"}, std::pair{"0", ""}, std::pair{"1.7", "KING"}}) {
    std::vector<OraBind> binds{{QStringLiteral("N"), QString::fromLatin1(n), ptInput}};
    EXPECT_EQ(Run(QStringLiteral("SELECT ename FROM emp ORDER BY sal DESC FETCH FIRST :n ROWS ONLY"), binds), QString::fromLatin1(rows)) << n;
  }
  std::vector<OraBind> binds{{QStringLiteral("SKIP"), QStringLiteral("1"), ptInput}, {QStringLiteral("N"), QStringLiteral("1"), ptInput}};
  EXPECT_EQ(Run(QStringLiteral("SELECT ename FROM emp ORDER BY sal DESC OFFSET :skip ROWS FETCH NEXT :n + 1 ROWS ONLY"), binds),
            QStringLiteral("SCOTT;JONES"));
}

// FETCH's count ends in ROW or ROWS and then ONLY or WITH TIES; the server
// refuses the clause without them (and OFFSET alone needs neither).
TEST_F(OracleTest, FetchWithoutOnlyOrTiesIsRefused) {
  Check({{"SELECT ename FROM emp ORDER BY sal DESC FETCH FIRST 2 ROWS", "ORA-00905"},
         {"SELECT ename FROM emp ORDER BY sal DESC FETCH FIRST 25 PERCENT", "ORA-00905"},
         {"SELECT ename FROM emp ORDER BY sal DESC FETCH FIRST 25 PERCENT ROWS", "ORA-00905"},
         {"SELECT ename FROM emp ORDER BY sal DESC OFFSET 1 ROWS FETCH NEXT 2 ROWS", "ORA-00905"},
         {"SELECT COUNT(*) FROM (SELECT ename FROM emp ORDER BY ename FETCH FIRST 2 ROWS)", "ORA-00905"},
         {"SELECT COUNT(*) FROM (SELECT ename FROM emp ORDER BY sal OFFSET 6 ROWS)", "2"},
         {"SELECT ename FROM emp ORDER BY sal DESC FETCH FIRST 25 PERCENT ROWS ONLY", "KING;SCOTT"}});
}

// A share of the rows is of all the block's rows, rounded up, whatever OFFSET
// skips; WITH TIES takes the rows tied with the last one taken, its keys read
// as the block reads them (a position, an alias). A NULL count takes no rows.
TEST_F(OracleTest, FetchPercentAndTiesAsTheServerCounts) {
  Check({{"SELECT ename FROM emp ORDER BY sal FETCH FIRST 0 PERCENT ROWS ONLY", ""},
         {"SELECT COUNT(*) FROM (SELECT ename FROM emp ORDER BY sal FETCH FIRST 150 PERCENT ROWS ONLY)", "8"},
         {"SELECT ename FROM emp ORDER BY sal FETCH FIRST 12.5 PERCENT ROWS ONLY", "SMITH"},
         {"SELECT ename FROM emp ORDER BY sal FETCH FIRST 12.6 PERCENT ROWS ONLY", "SMITH;WARD"},
         {"SELECT ename FROM emp ORDER BY sal FETCH FIRST -5 PERCENT ROWS ONLY", ""},
         {"SELECT ename FROM emp ORDER BY sal FETCH FIRST (NULL) PERCENT ROWS ONLY", ""},
         {"SELECT ename FROM emp ORDER BY sal FETCH FIRST (NULL) ROWS ONLY", ""},
         {"SELECT job FROM emp ORDER BY job FETCH FIRST (NULL) ROWS WITH TIES", ""},
         {"SELECT ename FROM emp ORDER BY sal OFFSET (NULL) ROWS FETCH NEXT 2 ROWS ONLY", ""},
         {"SELECT ename FROM emp ORDER BY sal OFFSET (NULL) ROWS", ""},
         {"SELECT ename FROM emp ORDER BY sal OFFSET 1 ROWS FETCH NEXT 25 PERCENT ROWS ONLY", "WARD;ALLEN"},
         {"SELECT ename FROM emp ORDER BY sal OFFSET 7 ROWS FETCH NEXT 50 PERCENT ROWS ONLY", "KING"},
         {"SELECT job FROM emp ORDER BY job FETCH FIRST 25 PERCENT ROWS WITH TIES", "ANALYST;CLERK"},
         {"SELECT job FROM emp ORDER BY job FETCH FIRST 30 PERCENT ROWS WITH TIES", "ANALYST;CLERK;MANAGER;MANAGER;MANAGER"},
         {"SELECT job FROM emp ORDER BY job OFFSET 1 ROWS FETCH NEXT 25 PERCENT ROWS WITH TIES", "CLERK;MANAGER;MANAGER;MANAGER"},
         {"SELECT job FROM emp ORDER BY 1 FETCH FIRST 3 ROWS WITH TIES", "ANALYST;CLERK;MANAGER;MANAGER;MANAGER"},
         {"SELECT ename, job FROM emp ORDER BY 2 DESC, 1 FETCH FIRST 2 ROWS WITH TIES", "ALLEN|SALESMAN;WARD|SALESMAN"},
         {"SELECT sal * 2 AS s FROM emp ORDER BY s DESC FETCH FIRST 25 PERCENT ROWS ONLY", "10000;6000"},
         {"SELECT deptno d FROM emp ORDER BY d NULLS LAST FETCH FIRST 1 ROWS WITH TIES", "10;10"},
         // in queries within others
         {"SELECT COUNT(*) FROM (SELECT ename FROM emp ORDER BY sal FETCH FIRST 50 PERCENT ROWS ONLY)", "4"},
         {"SELECT ename FROM emp WHERE sal IN (SELECT sal FROM emp ORDER BY sal DESC FETCH FIRST 25 PERCENT ROWS ONLY) ORDER BY 1",
          "KING;SCOTT"},
         {"SELECT dname, (SELECT COUNT(*) FROM (SELECT job FROM emp ORDER BY job FETCH FIRST 3 ROWS WITH TIES)) FROM dept WHERE deptno = 10",
          "ACCOUNTING|5"},
         {"SELECT * FROM dept ORDER BY 1 DESC FETCH FIRST 50 PERCENT ROWS ONLY", "40|OPERATIONS|BOSTON;30|SALES|CHICAGO"},
         // a share of a DISTINCT query's rows, and of a grouped one's
         {"SELECT DISTINCT job FROM emp ORDER BY job FETCH FIRST 40 PERCENT ROWS ONLY", "ANALYST;CLERK"},
         {"SELECT DISTINCT deptno FROM emp WHERE sal > 1000 ORDER BY 1 DESC OFFSET 1 ROW FETCH NEXT 50 PERCENT ROWS ONLY", "20;10"},
         {"SELECT job, COUNT(*) FROM emp GROUP BY job ORDER BY job FETCH FIRST 20 PERCENT ROWS ONLY", "ANALYST|1"},
         // what the embedded database does not run: ties by a position past a *
         {"SELECT * FROM dept ORDER BY 1 FETCH FIRST 2 ROWS WITH TIES", "ORA-03001"}});
}

// A NULL count written bare reads as (NULL) does: no rows taken, and none
// left after a NULL OFFSET; the same in any order and when run again.
TEST_F(OracleTest, BareNullCountReadsAsParenthesised) {
  const std::vector<OraCase> bare{
      {"SELECT ename FROM emp ORDER BY empno FETCH FIRST NULL ROWS ONLY", ""},
      {"SELECT ename FROM emp ORDER BY empno OFFSET NULL ROWS", ""},
      {"SELECT job FROM emp ORDER BY job FETCH NEXT NULL ROWS WITH TIES", ""},
      {"SELECT ename FROM emp ORDER BY sal FETCH FIRST NULL PERCENT ROWS ONLY", ""},
      {"SELECT job FROM emp ORDER BY job FETCH FIRST NULL PERCENT ROWS WITH TIES", ""},
      {"SELECT ename FROM emp ORDER BY sal OFFSET NULL ROWS FETCH NEXT 2 ROWS ONLY", ""},
      {"SELECT ename FROM emp ORDER BY sal OFFSET 1 ROW FETCH NEXT NULL ROW ONLY", ""},
      {"select ename from emp order by empno fetch first null rows only", ""},
      {"SELECT COUNT(*) FROM (SELECT ename FROM emp ORDER BY sal FETCH FIRST NULL ROWS ONLY)", "0"},
      {"SELECT dname FROM dept WHERE deptno IN (SELECT deptno FROM emp ORDER BY sal OFFSET NULL ROWS)", ""},
      {"SELECT ename FROM emp UNION SELECT dname FROM dept ORDER BY 1 FETCH FIRST NULL ROWS ONLY", ""},
      {"SELECT ename FROM emp WHERE comm IS NULL ORDER BY sal FETCH FIRST NULL ROWS ONLY", ""},
      {"SELECT NVL(comm, 0) FROM emp ORDER BY sal DESC OFFSET 7 ROWS FETCH NEXT NVL(NULL, 1) ROWS ONLY", "0"}};
  // The same statement with each bare NULL count in parentheses.
  auto parenthesised = [](const char* sql) {
    QString t = QString::fromLatin1(sql);
    for (const char* w : {"FIRST", "NEXT", "OFFSET", "first", "next", "offset"}) {
      const QString k = QString::fromLatin1(w);
      t.replace(k + QStringLiteral(" NULL "), k + QStringLiteral(" (NULL) "));
      t.replace(k + QStringLiteral(" null "), k + QStringLiteral(" (null) "));
    }
    return t;
  };
  for (int round = 0; round < 2; ++round) {
    std::vector<OraCase> order = bare;
    if (round == 1) std::reverse(order.begin(), order.end());
    for (const OraCase& c : order) {
      const QString plain = Run(QString::fromLatin1(c.sql));
      EXPECT_EQ(plain, QString::fromLatin1(c.expected)) << c.sql << " round " << round;
      EXPECT_EQ(Run(parenthesised(c.sql)), plain) << c.sql << " round " << round;
    }
  }
  // beside the same statements with a number for the count, before and after them
  Check({{"SELECT ename FROM emp ORDER BY empno FETCH FIRST 2 ROWS ONLY", "SMITH;ALLEN"},
         {"SELECT ename FROM emp ORDER BY empno FETCH FIRST NULL ROWS ONLY", ""},
         {"SELECT ename FROM emp ORDER BY empno FETCH FIRST 1 ROWS ONLY", "SMITH"},
         {"SELECT ename FROM emp ORDER BY empno OFFSET 7 ROWS", "KING"},
         {"SELECT ename FROM emp ORDER BY empno OFFSET NULL ROWS", ""},
         {"SELECT ename FROM emp ORDER BY empno OFFSET 7 ROWS", "KING"},
         // in a view and in the SQL of a block
         {"CREATE VIEW no_rows AS SELECT ename FROM emp ORDER BY sal FETCH FIRST NULL ROWS ONLY", ""},
         {"SELECT COUNT(*) FROM no_rows", "0"}});
  for (const char* count : {"NULL", "(NULL)"})
    EXPECT_EQ(Output(QStringLiteral("DECLARE n NUMBER := 0; BEGIN FOR r IN (SELECT ename FROM emp ORDER BY sal OFFSET %1 ROWS) "
                                    "LOOP n := n + 1; END LOOP; DBMS_OUTPUT.PUT_LINE(n); END;")
                         .arg(QLatin1String(count))),
              QStringLiteral("0"))
        << count;
}

// ROWNUM numbers the rows as FROM yields them, before the aggregates of the
// select list (wherever they stand in an item), before the block's OFFSET
// and FETCH, and over a join the combinations of its tables' rows, outer
// joins' missing rows included.
TEST_F(OracleTest, RownumBeforeAggregatesAndOverJoins) {
  Check({{"SELECT MIN(sal) FROM emp WHERE ROWNUM <= 3", "2850"},
         {"SELECT ROUND(AVG(sal)) FROM emp WHERE ROWNUM <= 2", "3988"},
         {"SELECT NVL(MIN(comm), -1) FROM emp WHERE ROWNUM < 3", "-1"},
         {"SELECT COUNT(*) OVER () FROM emp WHERE ROWNUM <= 2", "2;2"},
         {"SELECT ename, (SELECT MAX(sal) FROM emp) FROM emp WHERE ROWNUM <= 2", "KING|5000;JONES|5000"},
         {"SELECT deptno, COUNT(*) FROM emp WHERE ROWNUM <= 4 GROUP BY deptno ORDER BY deptno", "10|2;20|1;30|1"},
         {"SELECT ename FROM emp WHERE ROWNUM <= 3 OFFSET 1 ROWS", "JONES;BLAKE"},
         {"SELECT ename FROM emp WHERE ROWNUM <= 4 ORDER BY sal FETCH FIRST 2 ROWS ONLY", "CLARK;BLAKE"},
         {"SELECT COUNT(*), MIN(d.dname) FROM emp e JOIN dept d ON e.deptno = d.deptno WHERE d.deptno = 20 AND ROWNUM <= 2",
          "2|RESEARCH"},
         {"SELECT COUNT(*) FROM emp e, dept d WHERE e.deptno = d.deptno AND ROWNUM <= 5", "5"},
         {"SELECT COUNT(*) FROM emp NATURAL JOIN dept WHERE ROWNUM <= 3", "3"},
         {"SELECT e.ename FROM emp e JOIN dept d ON e.deptno = d.deptno WHERE d.loc = 'DALLAS' AND ROWNUM <= 2 ORDER BY e.ename",
          "JONES;SCOTT"},
         {"SELECT COUNT(*) FROM dept d LEFT JOIN emp e ON e.deptno = d.deptno AND e.sal > 4000 WHERE ROWNUM <= 3", "3"},
         {"SELECT COUNT(*), COUNT(e.empno) FROM dept d LEFT JOIN emp e ON e.deptno = d.deptno AND e.sal > 4000 WHERE ROWNUM <= 9",
          "4|1"},
         {"SELECT COUNT(*) FROM dept d, emp e WHERE e.deptno(+) = d.deptno AND e.sal(+) > 4000 AND ROWNUM <= 3", "3"},
         // what the embedded database does not run: a query among the joined row sources
         {"SELECT COUNT(*) FROM (SELECT * FROM emp) e JOIN dept d ON e.deptno = d.deptno WHERE ROWNUM <= 3", "ORA-03001"}});
}

// Top-n queries over an ordered subquery, and ROWNUM in several terms of one
// condition: the rows run out at the first number a term refuses.
TEST_F(OracleTest, RownumOverOrderedQueriesAndInCompoundConditions) {
  Check({{"SELECT ename FROM (SELECT ename FROM emp ORDER BY sal DESC) WHERE ROWNUM <= 3", "KING;SCOTT;JONES"},
         {"SELECT * FROM (SELECT ename, sal FROM emp ORDER BY sal) WHERE ROWNUM < 3", "SMITH|800;WARD|1250"},
         {"SELECT ename FROM (SELECT a.*, ROWNUM rn FROM (SELECT ename FROM emp ORDER BY sal DESC) a WHERE ROWNUM <= 4) WHERE rn > 2",
          "JONES;BLAKE"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM <= 5 AND ROWNUM < 3", "2"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM > 0 AND ROWNUM <= 3", "3"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM > 1 AND ROWNUM <= 3", "0"},
         {"SELECT ename FROM emp WHERE ROWNUM = 1 AND ROWNUM <= 5", "KING"},
         {"SELECT ename FROM emp WHERE sal > 1000 AND ROWNUM <= 3 AND deptno <> 10", "JONES;BLAKE;SCOTT"},
         {"SELECT MAX(sal) FROM emp WHERE ROWNUM <= 2 AND deptno <> 10 AND ROWNUM < 9", "2975"},
         // the bounds read as the server reads them: a fraction, NULL
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM <= 2.5", "2"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM < 2.5", "2"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM <= NULL", "0"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM BETWEEN 1 AND NULL", "0"}});
  std::vector<OraBind> binds{{QStringLiteral("N"), QVariant(), ptInput}};
  for (const char* sql : {"SELECT ename FROM emp WHERE ROWNUM <= :n", "SELECT ename FROM emp ORDER BY sal FETCH FIRST :n ROWS ONLY",
                          "SELECT ename FROM emp ORDER BY sal FETCH FIRST :n PERCENT ROWS ONLY",
                          "SELECT ename FROM emp ORDER BY sal OFFSET :n ROWS"})
    EXPECT_EQ(Run(QString::fromLatin1(sql), binds), QString()) << sql;
}

// A row limit in the query of a row change, and beside ROWNUM.
TEST_F(OracleTest, RowLimitsInRowChanges) {
  Check({{"CREATE TABLE t_lim (n VARCHAR2(10))", ""},
         {"INSERT INTO t_lim SELECT ename FROM emp ORDER BY sal DESC FETCH FIRST 1 + 1 ROWS ONLY", ""},
         {"INSERT INTO t_lim (n) SELECT ename FROM emp ORDER BY sal OFFSET 7 ROWS", ""},
         {"SELECT n FROM t_lim ORDER BY 1", "KING;KING;SCOTT"},
         {"DELETE FROM t_lim WHERE n IN (SELECT ename FROM emp ORDER BY sal DESC FETCH FIRST ROW ONLY)", ""},
         {"SELECT n FROM t_lim", "SCOTT"},
         {"UPDATE emp SET comm = 9 WHERE empno IN (SELECT empno FROM emp ORDER BY sal OFFSET 1 ROW FETCH NEXT 2 ROWS ONLY)", ""},
         {"SELECT ename FROM emp WHERE comm = 9 ORDER BY 1", "ALLEN;WARD"},
         {"SELECT ename FROM (SELECT ename FROM emp WHERE ROWNUM <= 3) ORDER BY ename FETCH FIRST 2 ROWS ONLY", "BLAKE;JONES"}});
}

// ROWNUM compared with any bound, on either side, in blocks at any depth.
TEST_F(OracleTest, RownumBoundsFromTheParse) {
  Check({{"SELECT ename FROM (SELECT ename FROM emp WHERE ROWNUM <= 1 + 1) ORDER BY ename", "JONES;KING"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM <= (SELECT COUNT(*) FROM dept)", "4"},
         {"SELECT COUNT(*) FROM emp WHERE 1 + 1 >= ROWNUM", "2"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM BETWEEN 1 AND 1 + 1", "2"},
         {"SELECT ename FROM emp WHERE ROWNUM < 4 ORDER BY sal", "BLAKE;JONES;KING"},
         {"SELECT x.ename FROM emp x WHERE ROWNUM <= 2 ORDER BY x.ename", "JONES;KING"},
         {"SELECT e.ename FROM (SELECT * FROM emp ORDER BY sal) e WHERE ROWNUM <= 2 ORDER BY 1 DESC", "WARD;SMITH"},
         {"SELECT COUNT(*) FROM (SELECT * FROM emp ORDER BY sal) WHERE ROWNUM <= 3 AND sal > 1000", "3"},
         {"SELECT ename FROM emp WHERE deptno IN (SELECT deptno FROM dept WHERE ROWNUM = 1) ORDER BY 1", "CLARK;KING"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM <= 2 OR sal > 0", "ORA-03001"},
         {"UPDATE emp SET comm = 1 WHERE ROWNUM <= 1 + 1", ""},
         {"SELECT COUNT(*) FROM emp WHERE comm = 1", "2"},
         {"DELETE FROM emp WHERE 1 >= ROWNUM", ""},
         {"SELECT COUNT(*) FROM emp", "7"}});
}

// PRIOR binds as a sign does: to the operand right after it, on either side
// of the comparison, with NOCYCLE, and in each term of an AND.
TEST_F(OracleTest, PriorBindsAsASign) {
  Check({{"SELECT ename FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno + 0 = mgr ORDER BY 1",
          "ALLEN;BLAKE;CLARK;JONES;KING;SCOTT;SMITH;WARD"},
         {"SELECT ename FROM emp START WITH ename = 'JONES' CONNECT BY NOCYCLE mgr = PRIOR empno ORDER BY 1", "JONES;SCOTT;SMITH"},
         {"SELECT ename, LEVEL FROM emp START WITH ename = 'BLAKE' CONNECT BY PRIOR empno = mgr AND PRIOR sal > sal + 1500 ORDER BY 1",
          "BLAKE|1;WARD|2"}});
}

// The attributes of the last row change read inside the SQL of a block.
TEST_F(OracleTest, CursorAttributesInTheSqlOfABlock) {
  Check({{"CREATE TABLE t_log (n NUMBER, f VARCHAR2(5))", ""},
         {"BEGIN\n  UPDATE emp SET comm = 0 WHERE deptno = 10;\n  INSERT INTO t_log VALUES (SQL%ROWCOUNT, 'a');\n"
          "  UPDATE t_log SET n = n + SQL%ROWCOUNT * 10 WHERE f = 'a';\nEND;",
          ""},
         {"SELECT n FROM t_log", "12"}});
}

}  // namespace
