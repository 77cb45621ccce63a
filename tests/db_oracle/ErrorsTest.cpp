// What the server refuses, it refuses here with the same error.
#include "OracleFixture.h"

namespace {

TEST_F(OracleTest, RefusedStatementsGiveTheServersError) {
  Check({{"SELECT ename FROM emp WHERE sal = (SELECT sal FROM emp)", "ORA-01427"},
         {"SELECT ename FROM emp WHERE sal = (SELECT sal FROM emp WHERE empno = 7839)", "KING"},
         {"SELECT deptno, COUNT(*) FROM emp", "ORA-00937"},
         {"SELECT deptno, job, COUNT(*) FROM emp GROUP BY deptno", "ORA-00979"},
         {"SELECT deptno, COUNT(*) FROM emp GROUP BY deptno HAVING COUNT(*) > 2 ORDER BY deptno", "20|3;30|3"},
         {"SELECT job, MAX(sal) FROM emp GROUP BY job ORDER BY ename", "ORA-00979"},
         {"INSERT INTO dept VALUES (50, 'X', 'Y', 'Z')", "ORA-00913"},
         {"INSERT INTO dept VALUES (50, 'X')", "ORA-00947"},
         {"INSERT INTO dept (deptno, dname) VALUES (50)", "ORA-00947"},
         {"INSERT INTO dept (deptno) VALUES (50, 'X')", "ORA-00913"},
         {"SELECT ename FORM emp", "ORA-00923"},
         {"SELECT ename, FROM emp", "ORA-00936"},
         {"SELECT COUNT(*) FROM dept", "4"}});
}

TEST_F(OracleTest, CommitAndRollbackWithoutTransactionSucceed) {
  Check({{"COMMIT", ""}, {"ROLLBACK", ""}, {"COMMIT WORK", ""}, {"ROLLBACK WORK", ""}});
}

TEST_F(OracleTest, RownumCountsRowsBeforeAggregationAndOrdering) {
  Check({{"SELECT COUNT(*) FROM emp WHERE ROWNUM <= 3", "3"},
         {"SELECT COUNT(*) FROM emp WHERE deptno = 30 AND ROWNUM <= 2", "2"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM < 3", "2"},
         {"SELECT COUNT(*) FROM emp e WHERE ROWNUM <= 3 AND e.sal > 1000", "3"},
         {"SELECT SUM(sal) FROM (SELECT sal FROM emp ORDER BY sal DESC) WHERE ROWNUM <= 2", "8000"},
         {"SELECT ename FROM (SELECT ename FROM emp ORDER BY sal DESC) WHERE ROWNUM <= 2", "KING;SCOTT"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM = 1", "1"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM = 2", "0"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM > 1", "0"},
         {"SELECT COUNT(DISTINCT deptno) FROM emp WHERE ROWNUM <= 100", "3"}});
}

}  // namespace
