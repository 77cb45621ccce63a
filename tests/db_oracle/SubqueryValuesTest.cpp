// Subqueries that stand for one value and comparisons with ANY / SOME / ALL,
// placed by the parse wherever they stand: the answers the server gives,
// where a reading of the words around them went wrong (a subquery after a
// call, in a CASE branch, an argument of any function; a subquery's item
// with an alias).
#include "OracleFixture.h"

namespace {

TEST_F(OracleTest, ScalarSubqueriesGiveOneRowWhereverTheyStand) {
  Check({// a select item, alone and after another
         {"SELECT (SELECT dname FROM dept d WHERE d.deptno = e.deptno), ename FROM emp e WHERE empno = 7839", "ACCOUNTING|KING"},
         {"SELECT ename, (SELECT dname FROM dept d WHERE d.deptno = e.deptno) FROM emp e WHERE empno = 7839", "KING|ACCOUNTING"},
         {"SELECT (SELECT ename FROM emp) FROM dual", "ORA-01427"},
         {"SELECT 1, (SELECT ename FROM emp) FROM dual", "ORA-01427"},
         // in WHERE, on either side, after a call
         {"SELECT ename FROM emp WHERE sal = (SELECT MAX(sal) FROM emp)", "KING"},
         {"SELECT ename FROM emp WHERE (SELECT MAX(sal) FROM emp) = sal", "KING"},
         {"SELECT ename FROM emp WHERE TRUNC(sal) = (SELECT sal FROM emp WHERE deptno = 10)", "ORA-01427"},
         {"SELECT ename FROM emp WHERE TRUNC(sal) = (SELECT sal FROM emp WHERE empno = 7839)", "KING"},
         {"SELECT COUNT(*) FROM emp WHERE (SELECT ename FROM emp WHERE 1 = 0) IS NULL", "8"},
         // nested
         {"SELECT (SELECT (SELECT MAX(sal) FROM emp) FROM dual) FROM dual", "5000"},
         {"SELECT (SELECT (SELECT sal FROM emp) FROM dual) FROM dual", "ORA-01427"},
         {"SELECT (SELECT 1 + (SELECT COUNT(*) FROM emp) FROM dual) FROM dual", "9"},
         // inside CASE and as arguments of functions
         {"SELECT CASE WHEN 1 = 1 THEN (SELECT ename FROM emp WHERE empno = 7839) END FROM dual", "KING"},
         {"SELECT CASE WHEN 1 = 1 THEN (SELECT ename FROM emp) END FROM dual", "ORA-01427"},
         {"SELECT CASE (SELECT deptno FROM emp) WHEN 10 THEN 'x' END FROM dual", "ORA-01427"},
         {"SELECT NVL((SELECT comm FROM emp WHERE empno = 7839), 0) FROM dual", "0"},
         {"SELECT LENGTH((SELECT ename FROM emp)) FROM dual", "ORA-01427"},
         {"SELECT INSTR((SELECT ename FROM emp WHERE empno = 7839), 'N') FROM dual", "3"},
         {"SELECT INSTR((SELECT ename FROM emp), 'N') FROM dual", "ORA-01427"},
         // queries that stand for rows stay as they are
         {"SELECT COUNT(*) FROM emp WHERE deptno IN (SELECT deptno FROM dept)", "8"},
         {"SELECT COUNT(*) FROM emp e WHERE EXISTS (SELECT 1 FROM dept d WHERE d.deptno = e.deptno)", "8"},
         {"SELECT COUNT(*) FROM (SELECT ename FROM emp)", "8"},
         {"SELECT COUNT(*) FROM emp WHERE (deptno, job) = (SELECT deptno, job FROM emp WHERE empno = 7839)", "1"}});
}

TEST_F(OracleTest, ScalarSubqueriesInWrites) {
  Exec({"CREATE TABLE sv (a NUMBER, b VARCHAR2(10))"});
  Check({{"INSERT INTO sv VALUES ((SELECT MAX(sal) FROM emp), (SELECT ename FROM emp WHERE empno = 7839))", ""},
         {"SELECT a, b FROM sv", "5000|KING"},
         {"INSERT INTO sv VALUES ((SELECT sal FROM emp), 'x')", "ORA-01427"},
         {"UPDATE sv SET a = (SELECT MIN(sal) FROM emp)", ""},
         {"UPDATE sv SET b = (SELECT ename FROM emp)", "ORA-01427"},
         {"SELECT a, b FROM sv", "800|KING"}});
}

TEST_F(OracleTest, QuantifiedComparisonsOverListsAndQueries) {
  Check({{"SELECT COUNT(*) FROM emp WHERE sal = ANY (800, 5000)", "2"},
         {"SELECT COUNT(*) FROM emp WHERE sal = SOME (800)", "1"},
         {"SELECT ename FROM emp WHERE sal > ALL (SELECT sal FROM emp WHERE deptno = 30) ORDER BY ename", "JONES;KING;SCOTT"},
         {"SELECT COUNT(*) FROM emp e WHERE e.sal + 0 >= ALL (SELECT sal FROM emp)", "1"},
         {"SELECT COUNT(*) FROM emp WHERE sal > ALL (SELECT sal FROM emp WHERE 1 = 0)", "8"},
         {"SELECT COUNT(*) FROM emp WHERE sal = ANY (SELECT sal FROM emp WHERE 1 = 0)", "0"},
         // the subquery's one item named whatever alias it has
         {"SELECT COUNT(*) FROM emp WHERE sal > ALL (SELECT sal s FROM emp WHERE deptno = 30)", "3"},
         {"SELECT COUNT(*) FROM emp WHERE sal > ALL (SELECT sal AS s FROM emp WHERE deptno = 30)", "3"},
         {"SELECT COUNT(*) FROM emp WHERE sal > ALL (SELECT sal, comm FROM emp)", "ORA-00913"},
         // nested, and over a list holding a subquery
         {"SELECT COUNT(*) FROM emp WHERE sal = ANY (SELECT sal FROM emp WHERE deptno = ANY (10, 20))", "5"},
         {"SELECT COUNT(*) FROM emp WHERE sal = ANY ((SELECT MAX(sal) FROM emp), 800)", "2"},
         // a list that only looks empty, or holds only NULL
         {"SELECT COUNT(*) FROM emp WHERE sal = ANY ()", "ORA-00936"},
         {"SELECT COUNT(*) FROM emp WHERE sal = ANY (NULL)", "0"},
         {"SELECT COUNT(*) FROM emp WHERE sal = ANY ((800))", "1"},
         // NOT IN and <> ALL agree, NULLs included
         {"SELECT COUNT(*) FROM emp WHERE comm NOT IN (300, NULL)", "0"},
         {"SELECT COUNT(*) FROM emp WHERE comm <> ALL (300, NULL)", "0"},
         {"SELECT COUNT(*) FROM emp WHERE empno NOT IN (SELECT mgr FROM emp)", "0"},
         {"SELECT COUNT(*) FROM emp WHERE empno <> ALL (SELECT mgr FROM emp)", "0"},
         {"SELECT COUNT(*) FROM emp WHERE empno <> ALL (SELECT mgr FROM emp WHERE mgr IS NOT NULL)", "4"},
         {"SELECT COUNT(*) FROM emp WHERE empno NOT IN (SELECT mgr FROM emp WHERE mgr IS NOT NULL)", "4"}});
}

}  // namespace
