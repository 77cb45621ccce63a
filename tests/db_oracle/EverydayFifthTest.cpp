// A fifth round of everyday statements a developer runs in a SQL tool, with
// the answers the server gives: character values compared with dates,
// numbers computed to a NUMBER's digits, and statements the server refuses.
#include "OracleFixture.h"

namespace {

// A text compared with a DATE is read in the session's date format
// (DD-MON-RR here); a text that is no date there is an error, never a
// comparison of texts.
TEST_F(OracleTest, FifthTextComparedWithDate) {
  Check({{"SELECT COUNT(*) FROM emp WHERE hiredate > '01-JAN-82'", "1"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate > '01-JAN-1982'", "1"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate NOT BETWEEN '01-JAN-81' AND '31-DEC-81'", "2"},
         {"SELECT COUNT(*) FROM emp WHERE '17-NOV-81' IN (hiredate, hiredate + 1)", "1"},
         {"SELECT COUNT(*) FROM emp WHERE TRUNC(hiredate, 'YYYY') = '01-JAN-81'", "6"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate = TO_CHAR(hiredate)", "8"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate > '01-01-1982'", "ORA-01843"},
         {"SELECT COUNT(*) FROM emp WHERE '01-01-1982' < hiredate", "ORA-01843"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate > 'garbage'", "ORA-01858"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate BETWEEN '01-01-1981' AND '01-01-1982'", "ORA-01843"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate IN ('17-NOV-81', '01-01-1982')", "ORA-01843"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate IN ('17-NOV-81', 'x')", "ORA-01858"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate = '31-FEB-81'", "ORA-01839"},
         {"SELECT TO_DATE('0000-01-01', 'YYYY-MM-DD') FROM dual", "ORA-01841"},
         {"SELECT TO_DATE('0000-02-30', 'YYYY-MM-DD') FROM dual", "ORA-01841"}});
}

// Roots, powers, logarithms, trigonometry, MONTHS_BETWEEN, date differences
// and the spread of a group keep a NUMBER's digits, not a double's fifteen.
TEST_F(OracleTest, FifthNumbersToTheirDigits) {
  Check({{"SELECT SQRT(2), SQRT(2) * SQRT(2), SQRT(0.25), SQRT(sal) FROM emp WHERE empno = 7369",
          "1.41421356237309504880168872420969807857|2|.5|28.28427124746190097603377448419396157139"},
         {"SELECT POWER(2, 0.5), POWER(10, 0.5), POWER(2, 100), POWER(-2, 3), POWER(1.1, 2), POWER(0, 0) FROM dual",
          "1.41421356237309504880168872420969807857|3.16227766016837933199889354443271853372|"
          "1267650600228229401496703205376|-8|1.21|1"},
         {"SELECT EXP(1), LN(EXP(2)), LOG(10, 1000), LOG(2, 8), EXP(-400) FROM dual",
          "2.71828182845904523536028747135266249776|2|3|3|0"},
         {"SELECT SIN(0), COS(0), ACOS(-1), TANH(500), ATAN2(1, 0) * 2 FROM dual",
          "0|1|3.1415926535897932384626433832795028842|1|3.1415926535897932384626433832795028842"},
         {"SELECT CEIL(1234567890123456789.5), FLOOR(-1234567890123456789.5), CEIL(-0.5), FLOOR(0.5), CEIL('2.1') FROM dual",
          "1234567890123456790|-1234567890123456790|0|0|3"},
         // REMAINDER rounds the quotient to the even neighbour at a tie
         {"SELECT REMAINDER(7, 3), REMAINDER(8, 3), REMAINDER(7.5, 3), REMAINDER(4.5, 3), REMAINDER(-7, 2) FROM dual",
          "1|-1|1.5|-1.5|1"},
         {"SELECT MONTHS_BETWEEN(DATE '2024-03-15', DATE '2024-02-14'), MONTHS_BETWEEN(DATE '2024-03-31', DATE '2024-02-29') FROM dual",
          "1.03225806451612903225806451612903225806|1"},
         {"SELECT MONTHS_BETWEEN(TO_DATE('2024-03-15 12:00', 'YYYY-MM-DD HH24:MI'), DATE '2024-03-14') FROM dual",
          ".0483870967741935483870967741935483870968"},
         {"SELECT TO_DATE('2024-01-01 08:00', 'YYYY-MM-DD HH24:MI') - DATE '2024-01-01' FROM dual",
          ".3333333333333333333333333333333333333333"},
         {"SELECT (TO_DATE('2024-01-01 08:00', 'YYYY-MM-DD HH24:MI') - DATE '2024-01-01') * 24 FROM dual", "8"},
         {"SELECT STDDEV(sal), VARIANCE(sal), MEDIAN(sal) FROM emp",
          "1315.426159897566102397815379376704162051|1730345.98214285714285714285714285714286|2650"},
         {"SELECT deptno, MEDIAN(sal), VARIANCE(sal), STDDEV(comm) FROM emp GROUP BY deptno ORDER BY 1",
          "10|3725|3251250|NULL;20|2975|1595208.33333333333333333333333333333333|NULL;30|1600|707500|"
          "141.421356237309504880168872420969807857"},
         {"SELECT MEDIAN(x) FROM (SELECT 1.1 x FROM dual UNION ALL SELECT 2.2 FROM dual UNION ALL SELECT 3 FROM dual"
          " UNION ALL SELECT 12345678901234567890.5 FROM dual)", "2.6"},
         {"SELECT STDDEV(sal), VARIANCE(sal) FROM emp WHERE empno = 7839", "0|0"},
         // as analytic functions over a window
         {"SELECT ename, MEDIAN(sal) OVER (PARTITION BY deptno), VARIANCE(sal) OVER (ORDER BY empno ROWS 1 PRECEDING)"
          " FROM emp WHERE deptno = 30 ORDER BY empno", "ALLEN|1600|0;WARD|1600|61250;BLAKE|1600|1280000"}});
}

// Values outside a function's domain are refused as the server refuses them.
TEST_F(OracleTest, FifthNumberDomainErrors) {
  Check({{"SELECT SQRT(-1) FROM dual", "ORA-01428"},
         {"SELECT POWER(-8, 1/3) FROM dual", "ORA-01428"},
         {"SELECT LN(0) FROM dual", "ORA-01428"},
         {"SELECT LOG(1, 5) FROM dual", "ORA-01428"},
         {"SELECT ASIN(2) FROM dual", "ORA-01428"},
         {"SELECT EXP(300) FROM dual", "ORA-01426"},
         {"SELECT REMAINDER(1, 0) FROM dual", "ORA-01476"},
         {"SELECT SQRT('x') FROM dual", "ORA-01722"}});
}

// ORDER BY belongs after a set operation's last branch only.
TEST_F(OracleTest, FifthOrderByOfSetOperations) {
  Check({{"SELECT ename FROM emp WHERE deptno = 10 ORDER BY ename UNION SELECT dname FROM dept", "ORA-00933"},
         {"SELECT job FROM emp ORDER BY 1 MINUS SELECT job FROM emp WHERE deptno = 10", "ORA-00933"},
         {"SELECT ename FROM emp WHERE deptno = 10 UNION SELECT dname FROM dept WHERE deptno = 10 ORDER BY 1",
          "ACCOUNTING;CLARK;KING"},
         {"SELECT * FROM (SELECT ename FROM emp ORDER BY ename) WHERE ROWNUM < 3"
          " UNION SELECT dname FROM dept WHERE deptno = 10", "ACCOUNTING;ALLEN;BLAKE"}});
}

// Interval literals added to dates, their fields checked as the server checks them.
TEST_F(OracleTest, FifthIntervalLiteralsAddedToDates) {
  Check({{"SELECT DATE '2024-01-01' + INTERVAL '1-2' YEAR TO MONTH, DATE '2024-01-01' - INTERVAL '-1-6' YEAR TO MONTH,"
          " DATE '2024-01-01' + INTERVAL '10' YEAR FROM dual",
          "2025-03-01 00:00:00|2025-07-01 00:00:00|2034-01-01 00:00:00"},
         {"SELECT hiredate + INTERVAL '1-2' YEAR TO MONTH FROM emp WHERE empno = 7839", "1983-01-17 00:00:00"},
         {"SELECT DATE '2024-01-01' + INTERVAL '1 12:30:15' DAY TO SECOND, DATE '2024-01-01' + INTERVAL '2:30' HOUR TO MINUTE,"
          " DATE '2024-01-01' + INTERVAL '1 06' DAY TO HOUR, DATE '2024-01-01' + INTERVAL '10:30' MINUTE TO SECOND FROM dual",
          "2024-01-02 12:30:15|2024-01-01 02:30:00|2024-01-02 06:00:00|2024-01-01 00:10:30"},
         {"SELECT DATE '2024-01-01' + INTERVAL '100' DAY(3), DATE '2024-01-01' + INTERVAL '-1' DAY FROM dual",
          "2024-04-10 00:00:00|2023-12-31 00:00:00"},
         {"SELECT DATE '2024-01-01' + INTERVAL '100' DAY FROM dual", "ORA-01873"},
         {"SELECT DATE '2024-01-01' + INTERVAL '120' MONTH FROM dual", "ORA-01873"},
         {"SELECT DATE '2024-01-01' + INTERVAL '1-12' YEAR TO MONTH FROM dual", "ORA-01843"},
         {"SELECT DATE '2024-01-01' + INTERVAL '1 24:00:00' DAY TO SECOND FROM dual", "ORA-01850"},
         {"SELECT DATE '2024-01-01' + INTERVAL '0 10:60' DAY TO MINUTE FROM dual", "ORA-01851"},
         {"SELECT DATE '2024-01-01' + INTERVAL '1.5' DAY FROM dual", "ORA-01867"},
         {"SELECT DATE '2024-01-01' + INTERVAL 'x' DAY FROM dual", "ORA-01867"},
         {"SELECT DATE '2024-01-01' + INTERVAL '1 10' DAY TO MINUTE FROM dual", "ORA-01867"}});
}

// LEVEL as an argument between other arguments of a call is a value, not a select item.
TEST_F(OracleTest, FifthLevelBetweenArguments) {
  Check({{"SELECT LEVEL, LPAD('*', LEVEL, '*') FROM dual CONNECT BY LEVEL <= 3", "1|*;2|**;3|***"},
         {"SELECT ename, RPAD('-', LEVEL, '-') FROM emp START WITH ename = 'JONES' CONNECT BY PRIOR empno = mgr",
          "JONES|-;SCOTT|--;SMITH|---"},
         {"SELECT GREATEST(1, LEVEL, 2) FROM dual CONNECT BY LEVEL <= 3", "2;2;3"}});
}

// A column a statement names that its table has not is ORA-00904 with the name.
TEST_F(OracleTest, FifthUnknownColumnsNamed) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"INSERT INTO emp (empno, nosuch) VALUES (9997, 'A')", "ORA-00904: \"NOSUCH\": invalid identifier"},
      {"INSERT INTO emp (nosuch) SELECT 1 FROM dual", "ORA-00904: \"NOSUCH\": invalid identifier"},
      {"UPDATE emp SET nosuch = 1", "ORA-00904: \"NOSUCH\": invalid identifier"},
      {"SELECT e.nosuch FROM emp e", "ORA-00904: \"E\".\"NOSUCH\": invalid identifier"}};
  for (const auto& [sql, message] : cases) EXPECT_EQ(ErrorText(QString::fromUtf8(sql)), QString::fromUtf8(message)) << sql;
}

// Row limits take a count's whole part, and none for a negative count; forms
// the server does not read (AS before a table's alias, an empty IN list) are refused, and so
// are PL/SQL subprograms declared in a query, which the engine does not run.
TEST_F(OracleTest, FifthRowLimitsAndRefusedForms) {
  Check({{"SELECT ename FROM emp FETCH FIRST -1 ROWS ONLY", ""},
         {"SELECT ename FROM emp ORDER BY ename FETCH FIRST 2.9 ROWS ONLY", "ALLEN;BLAKE"},
         {"SELECT ename FROM emp ORDER BY ename OFFSET 6.5 ROWS", "SMITH;WARD"},
         {"SELECT ename FROM emp ORDER BY ename OFFSET -3 ROWS FETCH NEXT 1 ROW ONLY", "ALLEN"},
         {"SELECT * FROM emp AS e", "ORA-00933"},
         {"SELECT e.ename FROM emp e, dept AS d", "ORA-00933"},
         {"SELECT x.a FROM (SELECT 1 a FROM dual) AS x", "ORA-00933"},
         {"SELECT e.ename FROM emp e JOIN dept AS d ON d.deptno = e.deptno", "ORA-00905"},
         {"SELECT * FROM emp WHERE ename IN ()", "ORA-00936"},
         {"WITH FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END; SELECT f FROM dual", "ORA-03001"},
         {"SELECT * FROM (with procedure p is begin null; end; SELECT 1 FROM dual)", "ORA-03001"},
         {"SELECT EXTRACT(YEAR FROM hiredate), TRIM(LEADING '0' FROM '007') FROM emp WHERE empno = 7839", "1981|7"}});
}

// INTEGER, INT and SMALLINT columns are NUMBER(38): a fraction written into them is rounded.
TEST_F(OracleTest, FifthIntegerColumnsRound) {
  Exec({"CREATE TABLE counts (id INTEGER PRIMARY KEY, i INT, s SMALLINT)"});
  Check({{"INSERT INTO counts VALUES (1, 2.5, -2.5)", ""},
         {"INSERT INTO counts VALUES (2.4, 1e20, 0.4)", ""},
         {"INSERT INTO counts VALUES (3, 1e38, 1)", "ORA-01438"},
         {"INSERT INTO counts VALUES (4, 'x', 1)", "ORA-01722"},
         {"SELECT * FROM counts ORDER BY id", "1|3|-3;2|100000000000000000000|0"},
         {"UPDATE counts SET i = i / 3 WHERE id = 1", ""},
         {"SELECT i FROM counts WHERE id = 1", "1"}});
}

// A name that reads a column a subquery names twice is ambiguous.
TEST_F(OracleTest, FifthColumnNamedTwiceInASubquery) {
  Check({{"SELECT a FROM (SELECT 1 a, 2 a FROM dual)", "ORA-00918"},
         {"SELECT x.a FROM (SELECT 1 a, 2 a FROM dual) x", "ORA-00918"},
         {"WITH w AS (SELECT e.deptno, d.deptno FROM emp e JOIN dept d ON d.deptno = e.deptno) SELECT deptno FROM w",
          "ORA-00918"},
         {"SELECT b FROM (SELECT 1 a, 2 a, 3 b FROM dual)", "3"},
         {"SELECT COUNT(*) FROM (SELECT e.deptno, d.deptno FROM emp e JOIN dept d ON d.deptno = e.deptno)", "8"},
         {"SELECT ename FROM (SELECT e.*, d.dname FROM emp e, dept d WHERE e.deptno = d.deptno) WHERE dname = 'SALES'"
          " ORDER BY 1", "ALLEN;BLAKE;WARD"}});
}

// A view's or a new table's columns are named by its query: an expression
// needs an alias and no two columns share a name.
TEST_F(OracleTest, FifthQueryColumnsNamed) {
  Check({{"CREATE VIEW v_pay AS SELECT ename, sal * 12 FROM emp", "ORA-00998"},
         {"CREATE VIEW v_pay AS SELECT ename, NVL(comm, 0) FROM emp", "ORA-00998"},
         {"CREATE VIEW v_pay AS SELECT CASE WHEN sal > 1 THEN 1 END FROM emp", "ORA-00998"},
         {"CREATE VIEW v_pay AS SELECT ename, ename FROM emp", "ORA-00957"},
         {"CREATE VIEW v_pay AS SELECT e.deptno, d.deptno FROM emp e, dept d", "ORA-00957"},
         {"CREATE TABLE pay AS SELECT ename, sal * 2 FROM emp", "ORA-00998"},
         {"CREATE VIEW v_pay AS SELECT ename, sal * 12 annual, (sal + 1) AS s1, CASE WHEN sal > 1 THEN 1 END c,"
          " 'x' \"Lit\", e.deptno FROM emp e", ""},
         {"CREATE VIEW v_named (a, b) AS SELECT ename, sal * 2 FROM emp", ""},
         {"CREATE VIEW v_all AS SELECT e.*, d.dname FROM emp e, dept d WHERE e.deptno = d.deptno", ""},
         {"CREATE TABLE pay AS SELECT ename, sal * 2 dbl FROM emp", ""},
         {"SELECT COUNT(*) FROM pay", "8"},
         {"SELECT annual, \"Lit\" FROM v_pay WHERE ename = 'KING'", "60000|x"}});
}

}  // namespace
