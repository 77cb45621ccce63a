// A sixth round of everyday statements: reporting forms (ordered-set
// aggregates, KEEP, IGNORE NULLS, the grand-total group), SET TRANSACTION,
// ISO years and centuries in dates, and conditions where the server wants a
// value.
#include "OracleFixture.h"

namespace {

// A select item is a value: a condition there is refused, in any query
// block; CASE, a subquery's WHERE and PL/SQL's booleans keep theirs. A
// PL/SQL expression holds no query.
TEST_F(OracleTest, SixthConditionsAreNoSelectItems) {
  Exec({"CREATE TABLE flags (n NUMBER)"});
  Check({{"SELECT 1 > 0 FROM dual", "ORA-00923"},
         {"SELECT ename IS NULL FROM emp", "ORA-00923"},
         {"SELECT ename, sal BETWEEN 1000 AND 2000 FROM emp", "ORA-00923"},
         {"SELECT deptno IN (10, 20) FROM emp", "ORA-00923"},
         {"SELECT * FROM (SELECT ename LIKE 'K%' FROM emp)", "ORA-00923"},
         {"SELECT UPPER('a'), LOWER('B') AND CONCAT('a', 'b') FROM dual", "ORA-00923"},
         {"SELECT ename OR job FROM emp", "ORA-00923"},
         {"SELECT COUNT(CASE WHEN sal > 1000 AND sal < 3000 THEN 1 END), MAX(sal) KEEP (DENSE_RANK FIRST ORDER BY empno) FROM emp",
          "5|800"},
         {"SELECT REGEXP_LIKE(ename, '^K') FROM emp", "ORA-00904"},
         {"SELECT CASE WHEN sal > 3000 THEN 'high' ELSE 'low' END, CASE WHEN REGEXP_LIKE(ename, '^K') THEN 1 END FROM emp"
          " WHERE empno = 7839", "high|1"},
         {"SELECT COUNT(CASE WHEN sal >= 2850 THEN 1 END), (SELECT COUNT(*) FROM emp WHERE sal > 2000) FROM emp", "4|5"},
         {"DECLARE b BOOLEAN := 5 > 3; c BOOLEAN; BEGIN c := 'a' IS NULL; IF b AND NOT c THEN INSERT INTO flags VALUES (1); END IF; END;",
          ""},
         {"SELECT COUNT(*) FROM flags", "1"},
         // a query inside a PL/SQL expression does not compile (SELECT ... INTO does)
         {"DECLARE n NUMBER; BEGIN n := (SELECT COUNT(*) FROM emp); END;", "ORA-06550"},
         {"BEGIN IF EXISTS (SELECT 1 FROM emp) THEN INSERT INTO flags VALUES (2); END IF; END;", "ORA-06550"},
         {"DECLARE n NUMBER; BEGIN SELECT COUNT(*) INTO n FROM emp; INSERT INTO flags VALUES (n); END;", ""},
         {"SELECT SUM(n) FROM flags", "9"},
         // ORDER BY has no place in the subquery of IN (a row source's may order)
         {"SELECT ename FROM emp WHERE deptno IN (SELECT deptno FROM dept ORDER BY deptno)", "ORA-00907"},
         {"SELECT ename FROM emp WHERE deptno IN (SELECT deptno FROM (SELECT deptno FROM dept ORDER BY 1) WHERE ROWNUM = 1)"
          " ORDER BY ename", "CLARK;KING"},
         {"SELECT ename FROM emp WHERE sal IN (SELECT sal FROM emp ORDER BY sal DESC FETCH FIRST 2 ROWS ONLY) ORDER BY 1",
          "KING;SCOTT"}});
}

// PERCENTILE_CONT interpolates between the rows around its fraction,
// PERCENTILE_DISC takes the first value whose share reaches it; both as
// aggregates and over a partition.
TEST_F(OracleTest, SixthPercentiles) {
  Check({{"SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY sal), PERCENTILE_DISC(0.5) WITHIN GROUP (ORDER BY sal) FROM emp",
          "2650|2450"},
         {"SELECT deptno, PERCENTILE_CONT(0.25) WITHIN GROUP (ORDER BY sal DESC) FROM emp GROUP BY deptno ORDER BY 1",
          "10|4362.5;20|2987.5;30|2225"},
         {"SELECT PERCENTILE_CONT(0) WITHIN GROUP (ORDER BY comm), PERCENTILE_DISC(1) WITHIN GROUP (ORDER BY comm) FROM emp",
          "300|500"},
         {"SELECT ename, PERCENTILE_DISC(0.5) WITHIN GROUP (ORDER BY sal) OVER (PARTITION BY deptno) FROM emp WHERE deptno = 30"
          " ORDER BY ename", "ALLEN|1600;BLAKE|1600;WARD|1600"},
         // the rank's share of its partition as an exact quotient
         {"SELECT ename, CUME_DIST() OVER (PARTITION BY deptno ORDER BY sal), PERCENT_RANK() OVER (ORDER BY sal) FROM emp"
          " WHERE deptno IN (10, 20) ORDER BY sal",
          "SMITH|.3333333333333333333333333333333333333333|0;CLARK|.5|.25;JONES|.6666666666666666666666666666666666666667|.5;"
          "SCOTT|1|.75;KING|1|1"},
         {"SELECT ename, LISTAGG(ename, ',') WITHIN GROUP (ORDER BY ename) OVER (PARTITION BY deptno) FROM emp WHERE deptno = 10"
          " ORDER BY ename", "CLARK|CLARK,KING;KING|CLARK,KING"},
         {"SELECT PERCENTILE_CONT(1.5) WITHIN GROUP (ORDER BY sal) FROM emp", "ORA-30493"},
         {"SELECT deptno, PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY sal) FROM emp", "ORA-00937"},
         {"SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY sal) OVER (ORDER BY empno) FROM emp", "ORA-30487"}});
}

// An aggregate's KEEP (DENSE_RANK FIRST | LAST ORDER BY ...) reads the rows
// of the first or last rank only, NULLs ranked last ascending unless told.
TEST_F(OracleTest, SixthKeepFirstAndLast) {
  Check({{"SELECT MAX(ename) KEEP (DENSE_RANK FIRST ORDER BY hiredate), MIN(ename) KEEP (DENSE_RANK LAST ORDER BY hiredate) FROM emp",
          "SMITH|SCOTT"},
         {"SELECT deptno, MIN(sal) KEEP (DENSE_RANK FIRST ORDER BY hiredate), MAX(sal) KEEP (DENSE_RANK LAST ORDER BY hiredate)"
          " FROM emp GROUP BY deptno ORDER BY deptno", "10|2450|5000;20|800|3000;30|1600|2850"},
         {"SELECT SUM(sal) KEEP (DENSE_RANK FIRST ORDER BY comm), COUNT(*) KEEP (DENSE_RANK LAST ORDER BY comm) FROM emp", "1600|6"},
         {"SELECT AVG(sal) KEEP (DENSE_RANK LAST ORDER BY comm NULLS FIRST) FROM emp", "1250"},
         {"SELECT MAX(ename) KEEP (DENSE_RANK FIRST ORDER BY deptno DESC, sal) FROM emp", "WARD"},
         {"SELECT ename, MAX(sal) KEEP (DENSE_RANK FIRST ORDER BY hiredate) OVER (PARTITION BY deptno) FROM emp WHERE deptno = 10"
          " ORDER BY ename", "CLARK|2450;KING|2450"},
         {"SELECT deptno, MAX(sal) KEEP (DENSE_RANK FIRST ORDER BY hiredate) FROM emp", "ORA-00937"}});
}

// IGNORE NULLS (inside the call or after it) skips the NULLs of the window;
// LAG and LEAD count their offset in values, their default where none is left.
TEST_F(OracleTest, SixthIgnoreNulls) {
  Check({{"SELECT ename, LAG(comm IGNORE NULLS) OVER (ORDER BY empno), LEAD(comm, 1, 0) IGNORE NULLS OVER (ORDER BY empno)"
          " FROM emp WHERE deptno IN (20, 30) ORDER BY empno",
          "SMITH|NULL|300;ALLEN|NULL|500;WARD|300|0;JONES|500|0;BLAKE|500|0;SCOTT|500|0"},
         {"SELECT ename, FIRST_VALUE(comm IGNORE NULLS) OVER (ORDER BY empno), LAST_VALUE(comm) IGNORE NULLS OVER (ORDER BY empno"
          " ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) FROM emp WHERE deptno IN (20, 30) ORDER BY empno",
          "SMITH|NULL|500;ALLEN|300|500;WARD|300|500;JONES|300|500;BLAKE|300|500;SCOTT|300|500"},
         {"SELECT ename, LAG(comm, 2) IGNORE NULLS OVER (PARTITION BY deptno ORDER BY empno) FROM emp WHERE deptno = 30 ORDER BY empno",
          "ALLEN|NULL;WARD|NULL;BLAKE|300"},
         {"SELECT ename, LAG(comm) RESPECT NULLS OVER (ORDER BY empno) FROM emp WHERE deptno = 30 ORDER BY empno",
          "ALLEN|NULL;WARD|300;BLAKE|500"},
         {"SELECT deptno, LAG(SUM(sal)) IGNORE NULLS OVER (ORDER BY deptno) FROM emp GROUP BY deptno ORDER BY 1",
          "10|NULL;20|7450;30|6775"}});
}

// GROUP BY () is one group of all rows: one row even when none qualifies.
TEST_F(OracleTest, SixthGrandTotalGroup) {
  Check({{"SELECT COUNT(*), SUM(sal) FROM emp GROUP BY ()", "8|19925"},
         {"SELECT COUNT(*) FROM emp WHERE 1 = 0 GROUP BY ()", "0"},
         {"SELECT MAX(sal) FROM emp GROUP BY () HAVING COUNT(*) > 5", "5000"},
         {"SELECT deptno, COUNT(*) FROM emp GROUP BY ()", "ORA-00979"}});
}

// SET TRANSACTION of the default kind starts a transaction; it must come
// first in it. What the engine cannot keep is refused, not ignored.
TEST_F(OracleTest, SixthSetTransaction) {
  Check({{"SET TRANSACTION READ WRITE", ""},
         {"SET TRANSACTION NAME 'again'", "ORA-01453"},
         {"UPDATE emp SET sal = sal WHERE empno = 7839", ""},
         {"COMMIT", ""},
         {"SET TRANSACTION ISOLATION LEVEL READ COMMITTED NAME 'nightly load'", ""},
         {"ROLLBACK", ""},
         {"UPDATE emp SET sal = sal WHERE empno = 7839", ""},
         {"SET TRANSACTION READ WRITE", "ORA-01453"},
         {"ROLLBACK", ""},
         {"SET TRANSACTION READ ONLY", "ORA-03001"},
         {"SET TRANSACTION ISOLATION LEVEL SERIALIZABLE", "ORA-03001"},
         {"SET TRANSACTION", "ORA-00905"},
         // a default that stands in for NULL takes an inserted NULL's place
         {"CREATE TABLE t_don (id NUMBER, v VARCHAR2(5) DEFAULT ON NULL 'x')", ""},
         {"INSERT INTO t_don VALUES (1, NULL)", ""},
         {"SELECT v FROM t_don", "x"}});
}

// ISO years go with ISO weeks; centuries start in their year 1 and round
// up from their year 51. ISO elements read no dates.
TEST_F(OracleTest, SixthIsoYearsAndCenturies) {
  Check({{"SELECT TO_CHAR(DATE '2021-01-03', 'IYYY-IW'), TO_CHAR(DATE '2021-01-03', 'IYY IY I'), TO_CHAR(DATE '2024-12-30', 'IYYY IW YYYY')"
          " FROM dual", "2020-53|020 20 0|2025 01 2024"},
         {"SELECT TO_CHAR(DATE '2000-06-01', 'CC SCC'), TO_CHAR(DATE '2001-01-01', 'CC') FROM dual", "20 20|21"},
         {"SELECT TRUNC(DATE '2024-05-17', 'CC'), TRUNC(DATE '2000-12-31', 'SCC'), ROUND(DATE '2050-12-31', 'CC'),"
          " ROUND(DATE '2051-01-01', 'CC') FROM dual",
          "2001-01-01 00:00:00|1901-01-01 00:00:00|2001-01-01 00:00:00|2101-01-01 00:00:00"},
         {"SELECT TRUNC(DATE '2021-01-03', 'IYYY') FROM dual", "2019-12-30 00:00:00"},
         {"SELECT TO_DATE('2021', 'IYYY') FROM dual", "ORA-01820"}});
}

}  // namespace
