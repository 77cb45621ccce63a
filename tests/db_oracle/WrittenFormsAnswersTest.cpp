// The forms the translation writes as the engine's own calls and clauses:
// the rank shares as exact quotients, interval values added to and taken
// from dates, the NULLS ordering of keys an earlier rewrite moved (a ROWNUM
// limit's ordered row source) and of a window's key that is a query.
#include "OracleFixture.h"

namespace {

// PERCENT_RANK and CUME_DIST over NULLs and ties: NULLs sort last ascending,
// first descending, tied rows share their rank, a partition of one row is 0.
TEST_F(OracleTest, RankSharesOverNullsAndTies) {
  Exec({"CREATE TABLE shares (g NUMBER, v NUMBER)", "INSERT INTO shares VALUES (1, 10)", "INSERT INTO shares VALUES (1, 20)",
        "INSERT INTO shares VALUES (1, 20)", "INSERT INTO shares VALUES (1, NULL)", "INSERT INTO shares VALUES (1, NULL)",
        "INSERT INTO shares VALUES (2, 5)"});
  Check({{"SELECT g, NVL(TO_CHAR(v), '-'), PERCENT_RANK() OVER (PARTITION BY g ORDER BY v), CUME_DIST() OVER (PARTITION BY g ORDER BY v)"
          " FROM shares ORDER BY g, v",
          "1|10|0|.2;1|20|.25|.6;1|20|.25|.6;1|-|.75|1;1|-|.75|1;2|5|0|1"},
         {"SELECT g, NVL(TO_CHAR(v), '-'), PERCENT_RANK() OVER (PARTITION BY g ORDER BY v DESC),"
          " CUME_DIST() OVER (PARTITION BY g ORDER BY v DESC) FROM shares ORDER BY g, v",
          "1|10|1|1;1|20|.5|.8;1|20|.5|.8;1|-|0|.4;1|-|0|.4;2|5|0|1"},
         {"SELECT g, NVL(TO_CHAR(v), '-'), PERCENT_RANK() OVER (PARTITION BY g ORDER BY v NULLS FIRST),"
          " CUME_DIST() OVER (PARTITION BY g ORDER BY v NULLS FIRST) FROM shares ORDER BY g, v",
          "1|10|.5|.6;1|20|.75|1;1|20|.75|1;1|-|0|.4;1|-|0|.4;2|5|0|1"},
         {"SELECT PERCENT_RANK() OVER (ORDER BY v), CUME_DIST() OVER (ORDER BY v) FROM shares WHERE g = 1 AND v IS NULL", "0|1;0|1"},
         {"SELECT ename, PERCENT_RANK() OVER (ORDER BY sal), CUME_DIST() OVER (ORDER BY sal) FROM emp WHERE deptno = 30 ORDER BY ename",
          "ALLEN|.5|.6666666666666666666666666666666666666667;BLAKE|1|1;WARD|0|.3333333333333333333333333333333333333333"}});
}

// Intervals of days to seconds and of years and months added to and taken
// from dates and timestamps, beside numbers of days, in short chains and in
// long ones.
TEST_F(OracleTest, DatesPlusAndMinusIntervalsAndNumbers) {
  Check({{"SELECT TO_CHAR(DATE '2024-01-31' + INTERVAL '1' DAY, 'YYYY-MM-DD HH24:MI:SS') FROM dual",
          "2024-02-01 00:00:00"},
         {"SELECT TO_CHAR(DATE '2024-03-01' - INTERVAL '1 12:30:15' DAY TO SECOND, 'YYYY-MM-DD HH24:MI:SS') FROM dual",
          "2024-02-28 11:29:45"},
         {"SELECT TO_CHAR(TIMESTAMP '2024-01-01 00:00:00' + INTERVAL '90' MINUTE, 'YYYY-MM-DD HH24:MI:SS') FROM dual",
          "2024-01-01 01:30:00"},
         {"SELECT TO_CHAR(DATE '2024-01-01' + INTERVAL '-2' HOUR, 'YYYY-MM-DD HH24:MI:SS') FROM dual",
          "2023-12-31 22:00:00"},
         {"SELECT TO_CHAR(DATE '2024-01-15' + INTERVAL '1-2' YEAR TO MONTH, 'YYYY-MM-DD HH24:MI:SS') FROM dual",
          "2025-03-15 00:00:00"},
         {"SELECT TO_CHAR(DATE '2024-01-01' + 1.5 - INTERVAL '6' HOUR, 'YYYY-MM-DD HH24:MI:SS') FROM dual",
          "2024-01-02 06:00:00"},
         {"SELECT TO_CHAR(DATE '2024-01-01' + INTERVAL '1' DAY + INTERVAL '1' HOUR + INTERVAL '1' MINUTE + INTERVAL '1' SECOND + 1, 'YYYY-MM-DD HH24:MI:SS') FROM dual",
          "2024-01-03 01:01:01"},
         {"SELECT (DATE '2024-01-01' + INTERVAL '36' HOUR) - DATE '2024-01-01' FROM dual", "1.5"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate + INTERVAL '30' DAY < DATE '1981-03-01'", "1"}});
}

// ROWNUM over an ordered row source takes the first rows in that order, the
// NULLs where the keys put them, when the block around orders or groups.
TEST_F(OracleTest, RownumOverOrderedRowSourcesPlacesNulls) {
  Check({{"SELECT ename FROM (SELECT ename, comm FROM emp WHERE deptno = 30 ORDER BY comm DESC) WHERE ROWNUM <= 2 ORDER BY ename",
          "BLAKE;WARD"},
         {"SELECT ename FROM (SELECT ename, comm FROM emp WHERE deptno = 30 ORDER BY comm DESC NULLS LAST) WHERE ROWNUM <= 2"
          " ORDER BY ename",
          "ALLEN;WARD"},
         {"SELECT ename FROM (SELECT ename, comm FROM emp WHERE deptno = 30 ORDER BY comm, ename DESC) WHERE ROWNUM < 3 ORDER BY ename",
          "ALLEN;WARD"},
         {"SELECT ename FROM (SELECT ename, comm FROM emp WHERE deptno = 30 ORDER BY comm NULLS FIRST) WHERE ROWNUM <= 2 ORDER BY 1",
          "ALLEN;BLAKE"},
         {"SELECT COUNT(comm), SUM(sal) FROM (SELECT comm, sal FROM emp ORDER BY comm DESC) WHERE ROWNUM <= 6", "0|17075"},
         {"SELECT COUNT(comm), SUM(sal) FROM (SELECT comm, sal FROM emp ORDER BY comm) WHERE ROWNUM <= 2", "2|2850"}});
}

// A window's sort key that is a query sorts its NULLs as any key does.
TEST_F(OracleTest, WindowKeysThatAreQueriesPlaceNulls) {
  Check({{"SELECT ename, ROW_NUMBER() OVER (ORDER BY (SELECT e.comm FROM dual) DESC) FROM emp e WHERE deptno = 30 ORDER BY 2",
          "BLAKE|1;WARD|2;ALLEN|3"},
         {"SELECT ename, ROW_NUMBER() OVER (ORDER BY (SELECT e.comm FROM dual)) FROM emp e WHERE deptno = 30 ORDER BY 2",
          "ALLEN|1;WARD|2;BLAKE|3"},
         {"SELECT ename, RANK() OVER (ORDER BY (SELECT e.comm FROM dual) NULLS FIRST) FROM emp e WHERE deptno = 30 ORDER BY 1",
          "ALLEN|2;BLAKE|1;WARD|3"}});
}

// So do the keys of KEEP and WITHIN GROUP that are queries.
TEST_F(OracleTest, GroupKeysThatAreQueriesPlaceNulls) {
  Check({{"SELECT MAX(ename) KEEP (DENSE_RANK FIRST ORDER BY (SELECT e.comm FROM dual)) FROM emp e WHERE deptno = 30", "ALLEN"},
         {"SELECT MAX(ename) KEEP (DENSE_RANK LAST ORDER BY (SELECT e.comm FROM dual) NULLS FIRST) FROM emp e WHERE deptno = 30",
          "WARD"},
         {"SELECT MIN(ename) KEEP (DENSE_RANK FIRST ORDER BY (SELECT e.comm FROM dual) DESC) FROM emp e WHERE deptno = 30", "BLAKE"},
         {"SELECT PERCENTILE_DISC(0) WITHIN GROUP (ORDER BY (SELECT e.comm FROM dual) DESC) FROM emp e WHERE deptno = 30", "500"},
         {"SELECT LISTAGG(ename, ',') WITHIN GROUP (ORDER BY (SELECT e.comm FROM dual) DESC) FROM emp e WHERE deptno = 30",
          "BLAKE,WARD,ALLEN"}});
}

}  // namespace
