// IGNORE NULLS and RESPECT NULLS wherever the server takes them (after a
// call's first argument, further arguments following, or after its
// parenthesis): the server's answers on the EMP/DEPT
// sample (by EMPNO in departments 20 and 30: SMITH, ALLEN 300, WARD 500,
// JONES, BLAKE, SCOTT; only ALLEN and WARD have a commission).
#include "OracleFixture.h"

namespace {

TEST_F(OracleTest, NullsWordsBeforeFurtherArguments) {
  Check({{"SELECT ename, LAG(comm IGNORE NULLS, 2) OVER (ORDER BY empno), LAG(comm IGNORE NULLS, 1, 0) OVER (ORDER BY empno)"
          " FROM emp WHERE deptno IN (20, 30) ORDER BY empno",
          "SMITH|NULL|0;ALLEN|NULL|0;WARD|NULL|300;JONES|300|500;BLAKE|300|500;SCOTT|300|500"},
         {"SELECT ename, LEAD(comm RESPECT NULLS, 1, 0) OVER (ORDER BY empno) FROM emp WHERE deptno = 30 ORDER BY empno",
          "ALLEN|500;WARD|NULL;BLAKE|0"},
         {"SELECT ename, LEAD(comm IGNORE NULLS, 1) OVER (PARTITION BY deptno ORDER BY empno) FROM emp WHERE deptno = 30"
          " ORDER BY empno",
          "ALLEN|500;WARD|NULL;BLAKE|NULL"},
         {"SELECT LAG(comm IGNORE NULLS, 1, 0, 2) OVER (ORDER BY empno) FROM emp", "ORA-00909"},
         {"SELECT LAG(comm IGNORE NULLS, 2) FROM emp", "ORA-30484"}});
}

TEST_F(OracleTest, NullsWordsAfterTheParenthesis) {
  Check({{"SELECT ename, LAST_VALUE(comm) RESPECT NULLS OVER (ORDER BY empno ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED"
          " FOLLOWING), LAST_VALUE(comm) IGNORE NULLS OVER (ORDER BY empno ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED"
          " FOLLOWING) FROM emp WHERE deptno = 30 ORDER BY empno",
          "ALLEN|NULL|500;WARD|NULL|500;BLAKE|NULL|500"},
         {"SELECT ename, NTH_VALUE(comm, 2) IGNORE NULLS OVER (ORDER BY empno), NTH_VALUE(comm, 2) RESPECT NULLS OVER"
          " (ORDER BY empno) FROM emp WHERE deptno IN (20, 30) ORDER BY empno",
          "SMITH|NULL|NULL;ALLEN|NULL|300;WARD|500|300;JONES|500|300;BLAKE|500|300;SCOTT|500|300"},
         {"SELECT NTH_VALUE(comm) IGNORE NULLS OVER (ORDER BY empno) FROM emp", "ORA-00909"}});
}

}  // namespace
