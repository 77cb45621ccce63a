// An UPDATE or DELETE that writes through a query: the engine writes into
// tables only and refuses the statement at the target, leaving every row as
// it was, whatever the query or the SET and WHERE around it hold.
#include "OracleFixture.h"

#include <gtest/gtest.h>

TEST_F(OracleTest, WritesThroughAQueryAreRefusedAtTheTarget) {
  const std::pair<const char*, const char*> cases[] = {
      {"UPDATE (SELECT sal FROM emp WHERE deptno = 10) SET sal = sal + 1 RETURNING sal INTO :x", "ORA-00933 at 7"},
      {"UPDATE (SELECT e.sal, d.dname FROM emp e JOIN dept d ON d.deptno = e.deptno) v SET v.sal = 1 WHERE v.dname = 'X'",
       "ORA-00933 at 7"},
      {"UPDATE (SELECT sal, hiredate FROM emp WHERE ROWNUM <= 2) x SET y.sal = 'abc' WHERE hiredate > '01-JAN-81'", "ORA-00933 at 7"},
      {"UPDATE (SELECT sal, LEVEL l FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr) SET sal = DEFAULT", "ORA-00933 at 7"},
      {"UPDATE (SELECT * FROM emp) SET (sal, comm) = (SELECT 1, 2 FROM dual) WHERE sal > ANY (1, 2)", "ORA-00933 at 7"},
      {"DELETE FROM (SELECT e.sal FROM emp e, dept d WHERE e.deptno = d.deptno(+)) WHERE sal IN (SELECT sal FROM emp)", "ORA-00933 at 12"},
      {"DELETE (SELECT sal FROM emp ORDER BY sal FETCH FIRST 2 ROWS ONLY) x WHERE x.sal > 1500", "ORA-00933 at 7"},
  };
  for (const auto& [sql, error] : cases) EXPECT_EQ(ErrorAt(sql).toStdString(), error) << sql;
  EXPECT_EQ(Run(QStringLiteral("SELECT COUNT(*), SUM(sal), SUM(comm) FROM emp")), QStringLiteral("8|19925|800"));
}
