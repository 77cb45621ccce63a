// The clauses the engine writes otherwise, placed by the statement's parse:
// NULLS ordering of every ORDER BY key, FOR UPDATE, RETURNING ... INTO, GROUP
// BY (), and CONNECT_BY_ROOT and SYS_CONNECT_BY_PATH of a hierarchy, with the
// answers the server gives at their edges.
#include "OracleFixture.h"

namespace {

// The server sorts NULLs as the largest values; a key with NULLS FIRST or LAST
// keeps what is written. DEPTNO 30 holds BLAKE (no COMM), ALLEN (300), WARD (500).
TEST_F(OracleTest, ClausesNullsOrderingOfEveryKey) {
  Check({{"SELECT ename FROM emp WHERE deptno = 30 ORDER BY comm DESC", "BLAKE;WARD;ALLEN"},
         // an expression, a position, an alias
         {"SELECT ename FROM emp WHERE deptno = 30 ORDER BY comm + 0", "ALLEN;WARD;BLAKE"},
         {"SELECT ename, comm FROM emp WHERE deptno = 30 ORDER BY 2 DESC", "BLAKE|NULL;WARD|500;ALLEN|300"},
         {"SELECT ename, comm c FROM emp WHERE deptno = 30 ORDER BY c", "ALLEN|300;WARD|500;BLAKE|NULL"},
         {"SELECT ename, NVL2(comm, comm, NULL) AS c FROM emp WHERE deptno = 30 ORDER BY c DESC NULLS LAST",
          "WARD|500;ALLEN|300;BLAKE|NULL"},
         // several keys, one with its ordering written
         {"SELECT ename FROM emp WHERE deptno IN (10, 30) ORDER BY comm NULLS FIRST, mgr DESC, ename",
          "KING;BLAKE;CLARK;ALLEN;WARD"},
         {"SELECT ename FROM emp WHERE deptno IN (10, 30) ORDER BY comm DESC NULLS LAST, mgr, ename DESC",
          "WARD;ALLEN;CLARK;BLAKE;KING"},
         // in a query within another, and of a set operation
         {"SELECT ename FROM (SELECT ename, comm FROM emp WHERE deptno = 30 ORDER BY comm DESC) WHERE ROWNUM <= 1", "BLAKE"},
         {"SELECT ename FROM emp WHERE empno = (SELECT MIN(empno) KEEP (DENSE_RANK LAST ORDER BY comm) FROM emp WHERE deptno = 30)",
          "BLAKE"},
         {"SELECT comm FROM emp WHERE deptno = 30 UNION SELECT comm FROM emp WHERE deptno = 10 ORDER BY 1 DESC", "NULL;500;300"},
         {"SELECT ename n, comm c FROM emp WHERE deptno = 30 UNION ALL SELECT dname, NULL FROM dept WHERE deptno = 40"
          " ORDER BY c DESC, n",
          "BLAKE|NULL;OPERATIONS|NULL;WARD|500;ALLEN|300"},
         // a window's keys
         {"SELECT ename, ROW_NUMBER() OVER (ORDER BY comm DESC, ename) FROM emp WHERE deptno = 30 ORDER BY 2",
          "BLAKE|1;WARD|2;ALLEN|3"}});
}

// FOR UPDATE [OF ...] [NOWAIT | WAIT n | SKIP LOCKED] goes; the rows come as
// the rest of the query says.
TEST_F(OracleTest, ClausesForUpdateOfSeveralColumns) {
  Check({{"SELECT ename FROM emp WHERE deptno = 10 ORDER BY ename FOR UPDATE OF sal, comm WAIT 5", "CLARK;KING"},
         {"SELECT e.ename FROM emp e WHERE e.deptno = 10 ORDER BY 1 DESC FOR UPDATE OF e.sal NOWAIT", "KING;CLARK"},
         {"SELECT COUNT(*) FROM emp WHERE deptno = 30 FOR UPDATE SKIP LOCKED", "3"},
         {"SELECT ename FROM emp WHERE empno IN (SELECT empno FROM emp WHERE sal > 2900) ORDER BY ename FOR UPDATE",
          "JONES;KING;SCOTT"}});
}

// RETURNING several values INTO binds: each bind gets its value; anything but
// a bind after INTO is refused.
TEST_F(OracleTest, ClausesReturningSeveralValuesIntoBinds) {
  std::vector<oradb::OraBind> binds{{QStringLiteral("N"), QVariant(), oradb::ptOutput},
                                    {QStringLiteral("S"), QVariant(), oradb::ptOutput},
                                    {QStringLiteral("J"), QVariant(), oradb::ptOutput}};
  EXPECT_EQ(Run(QStringLiteral("UPDATE emp SET sal = sal * 2 WHERE empno = 7369 RETURNING ename, sal + 1, LOWER(job)"
                               " INTO :n, :s, :j"),
                binds),
            QString());
  EXPECT_EQ(binds[0].value.toString(), QStringLiteral("SMITH"));
  EXPECT_EQ(binds[1].value.toString(), QStringLiteral("1601"));
  EXPECT_EQ(binds[2].value.toString(), QStringLiteral("clerk"));
  std::vector<oradb::OraBind> more{{QStringLiteral("A"), QVariant(), oradb::ptOutput},
                                   {QStringLiteral("B"), QVariant(), oradb::ptOutput}};
  EXPECT_EQ(Run(QStringLiteral("INSERT INTO dept (deptno, dname, loc) VALUES (50, 'IT', 'PARIS') RETURNING deptno, dname || '/' || loc"
                               " INTO :a, :b"),
                more),
            QString());
  EXPECT_EQ(more[0].value.toString(), QStringLiteral("50"));
  EXPECT_EQ(more[1].value.toString(), QStringLiteral("IT/PARIS"));
  // Without INTO, or without its targets, RETURNING is refused and nothing changes.
  Check({{"DELETE FROM emp WHERE empno = 7369 RETURNING ename INTO ename", "ORA-00900"},
         {"DELETE FROM emp e WHERE e.empno = 7369 RETURNING e.empno", "ORA-00925"},
         {"UPDATE emp e SET e.sal = 0 WHERE e.empno = 7369 RETURNING e.sal, e.ename", "ORA-00925"},
         {"INSERT INTO dept (deptno) VALUES (60) RETURNING deptno INTO", "ORA-00936"},
         {"SELECT COUNT(*) FROM emp WHERE empno = 7369 AND sal > 0", "1"},
         {"SELECT COUNT(*) FROM dept WHERE deptno = 60", "0"}});
}

// GROUP BY () of a block at any depth: one group with an aggregate, refused without one.
TEST_F(OracleTest, ClausesEmptyGroupingAtAnyDepth) {
  Check({{"SELECT (SELECT COUNT(*) FROM emp WHERE deptno = d.deptno GROUP BY ()) FROM dept d ORDER BY d.deptno", "2;3;3;0"},
         {"SELECT n FROM (SELECT SUM(sal) n FROM emp WHERE 1 = 0 GROUP BY ()) ", "NULL"},
         {"SELECT COUNT(*) FROM emp GROUP BY () UNION ALL SELECT COUNT(*) FROM dept GROUP BY ()", "8;4"},
         {"SELECT ename FROM emp GROUP BY ()", "ORA-00979"}});
}

// CONNECT_BY_ROOT of any expression, and SYS_CONNECT_BY_PATH of an expression
// with a separator that holds a quote or a comma.
TEST_F(OracleTest, ClausesHierarchicalOperatorsOfExpressions) {
  Check({{"SELECT ename, CONNECT_BY_ROOT (ename || '-' || job) FROM emp WHERE LEVEL = 3 START WITH mgr = 7839"
          " CONNECT BY PRIOR empno = mgr",
          "SMITH|JONES-MANAGER"},
         {"SELECT CONNECT_BY_ROOT sal + 1, CONNECT_BY_ROOT LOWER(ename) FROM emp WHERE empno = 7369 START WITH mgr = 7839"
          " CONNECT BY PRIOR empno = mgr",
          "2976|jones"},
         {"SELECT SYS_CONNECT_BY_PATH(LOWER(ename) || ':' || LEVEL, ''', ') FROM emp WHERE empno = 7788"
          " START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr",
          "', king:1', jones:2', scott:3"},
         {"SELECT ename, SYS_CONNECT_BY_PATH(empno, '/'), CONNECT_BY_ROOT ename FROM emp WHERE mgr = 7698"
          " START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr ORDER BY ename",
          "ALLEN|/7839/7698/7499|KING;WARD|/7839/7698/7521|KING"},
         {"SELECT SYS_CONNECT_BY_PATH(ename) FROM emp CONNECT BY PRIOR empno = mgr", "ORA-00909"}});
}

}  // namespace
