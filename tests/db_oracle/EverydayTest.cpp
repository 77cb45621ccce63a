// Everyday statements a new user types against EMP/DEPT, with the answers the
// server gives. Each table holds one kind of behaviour where a database that is
// not Oracle answers differently without saying so.
#include "OracleFixture.h"

namespace {

// A DATE carries a time of day and its arithmetic runs in days: adding 1.5 to midnight of 1
// January gives noon on the 2nd, and one date minus another gives a plain NUMBER. For KING, 17
// November is day 321 of 1981, so subtracting 1 January leaves 320.
TEST_F(OracleTest, EverydayDates) {
  // Each pair is a statement and its expected outcome: columns are joined by |, rows by ;, NULL is
  // spelled out, and a refused statement yields its ORA code. The two-digit years depend on the
  // current date: RR maps 49 to 2049 and 50 to 1950 while the clock is in the first half of a
  // century, and YY takes the current century, so 81 reads as 2081. The last pair truncates both
  // SYSDATE values, so it gives 1 at whatever hour the test runs.
  Check({{"SELECT TO_CHAR(hiredate, 'DD-MON-YYYY') FROM emp WHERE empno = 7839", "17-NOV-1981"},
         {"SELECT hiredate + 1 FROM emp WHERE empno = 7839", "1981-11-18 00:00:00"},
         {"SELECT hiredate - DATE '1981-01-01' FROM emp WHERE empno = 7839", "320"},
         {"SELECT DATE '2020-03-01' - 1 FROM dual", "2020-02-29 00:00:00"},
         {"SELECT TO_CHAR(DATE '2020-01-01' + 1.5, 'YYYY-MM-DD HH24:MI') FROM dual", "2020-01-02 12:00"},
         {"SELECT (DATE '2020-01-02' - DATE '2020-01-01') * 24 FROM dual", "24"},
         {"SELECT TO_CHAR(DATE '2020-03-01' - INTERVAL '1' DAY, 'YYYY-MM-DD') FROM dual", "2020-02-29"},
         {"SELECT MAX(hiredate), MIN(hiredate) FROM emp", "1987-04-19 00:00:00|1980-12-17 00:00:00"},
         {"SELECT TO_DATE('01-JAN-81') FROM dual", "1981-01-01 00:00:00"},
         {"SELECT TO_CHAR(TO_DATE('15-MAR-49', 'DD-MON-RR'), 'YYYY'), TO_CHAR(TO_DATE('15-MAR-50', 'DD-MON-RR'), 'YYYY')"
          " FROM dual", "2049|1950"},
         {"SELECT TO_CHAR(TO_DATE('15-MAR-81', 'DD-MON-YY'), 'YYYY') FROM dual", "2081"},
         {"SELECT ename FROM emp WHERE EXTRACT(MONTH FROM hiredate) = 2 ORDER BY ename", "ALLEN;WARD"},
         {"SELECT COUNT(*) FROM emp WHERE TO_CHAR(hiredate, 'YYYY') = '1981'", "6"},
         {"SELECT COUNT(*) FROM emp WHERE TO_CHAR(hiredate, 'MON') = 'FEB'", "2"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate >= TO_DATE('01/01/1981', 'MM/DD/YYYY')"
          " AND hiredate < TO_DATE('01/01/1982', 'MM/DD/YYYY')", "6"},
         {"SELECT ename FROM emp WHERE hiredate > ADD_MONTHS(DATE '1987-04-19', -1)", "SCOTT"},
         {"SELECT TRUNC(SYSDATE) - TRUNC(SYSDATE - 1) FROM dual", "1"}});
}

// A string beside a DATE reads through the session's date format wherever the
// two meet, not only when the column stands alone.
TEST_F(OracleTest, EverydayDateLiteralsInExpressions) {
  // The first count tells date order from text order: KING's hire date plus one is 18 November
  // 1981, which is before 1 January 1982 but sorts after '01-JAN-82' as text, so only SCOTT may
  // count. In the strict comparison with '20-FEB-81', ALLEN is equal and SMITH earlier, which
  // leaves 6 of 8. The last two pairs mark the limit: next to a number the text is read as a
  // number, so it fails with ORA-01722 by itself, while beside a DATE the clash of types is what
  // gets reported.
  Check({{"SELECT COUNT(*) FROM emp WHERE hiredate + 1 > '01-JAN-82'", "1"},
         {"SELECT COUNT(*) FROM emp WHERE TRUNC(hiredate) = DATE '1981-02-20'", "1"},
         {"SELECT COUNT(*) FROM emp WHERE TRUNC(hiredate) = '20-FEB-81'", "1"},
         {"SELECT COUNT(*) FROM emp WHERE TRUNC(hiredate, 'YYYY') = '01-JAN-81'", "6"},
         {"SELECT COUNT(*) FROM emp WHERE '20-FEB-81' < TRUNC(hiredate)", "6"},
         {"SELECT COUNT(*) FROM emp WHERE ADD_MONTHS(hiredate, 12) < '01-JAN-82'", "1"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate IN ('17-NOV-81', '02-APR-81')", "2"},
         {"SELECT COUNT(*) FROM emp WHERE NVL(hiredate, SYSDATE) < '01-JAN-81'", "1"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate - 1 BETWEEN '01-JAN-81' AND '31-DEC-81'", "6"},
         {"SELECT COUNT(*) FROM emp e WHERE e.hiredate NOT BETWEEN '01-JAN-81' AND '31-DEC-81'", "2"},
         {"SELECT COUNT(*) FROM emp WHERE LAST_DAY(hiredate) = '28-FEB-81'", "2"},
         {"SELECT COUNT(*) FROM emp WHERE CASE WHEN hiredate < '01-JAN-81' THEN 1 ELSE 0 END = 1", "1"},
         {"SELECT ename FROM emp WHERE hiredate = (SELECT MAX(hiredate) FROM emp)", "SCOTT"},
         {"SELECT '01-DEC-80' + 30 FROM dual", "ORA-01722"},
         // The text plus a number is a NUMBER, which a DATE is not compared with.
         {"SELECT COUNT(*) FROM emp WHERE hiredate > '01-DEC-80' + 30", "ORA-00932"}});
}

// A comparison with NULL is neither true nor false, and WHERE keeps a row only when its condition
// is true. That is why negating a condition does not bring the NULL rows back: NOT (comm > 0)
// still finds none of the six employees without a commission.
TEST_F(OracleTest, EverydayNullSemantics) {
  // KING has no manager, so the list of mgr values holds a NULL and NOT IN can't become true for a
  // single row; with that NULL filtered out, the four employees who manage nobody remain.
  // Aggregates skip NULLs, so AVG(comm) is 800 / 2 = 400 and not 800 / 8. DECODE and UNION treat
  // two NULLs as the same, but a simple CASE does not. BLAKE's NULL commission sorts last
  // ascending and first descending unless NULLS FIRST or LAST says otherwise.
  Check({{"SELECT COUNT(*) FROM emp WHERE comm = NULL", "0"},
         {"SELECT COUNT(*) FROM emp WHERE comm IS NULL", "6"},
         {"SELECT COUNT(*) FROM emp WHERE comm NOT IN (300, NULL)", "0"},
         {"SELECT COUNT(*) FROM emp WHERE empno NOT IN (SELECT mgr FROM emp)", "0"},
         {"SELECT COUNT(*) FROM emp WHERE empno NOT IN (SELECT mgr FROM emp WHERE mgr IS NOT NULL)", "4"},
         {"SELECT COUNT(*) FROM emp WHERE ename IN ('KING', NULL)", "1"},
         {"SELECT sal + comm, NVL(comm, 0) + sal FROM emp WHERE empno = 7839", "NULL|5000"},
         {"SELECT SUM(comm), AVG(comm), COUNT(comm), MAX(comm), COUNT(DISTINCT comm) FROM emp", "800|400|2|500|2"},
         {"SELECT COUNT(*) FROM emp WHERE NOT (comm > 0)", "0"},
         {"SELECT DECODE(comm, NULL, 'none', 'some') FROM emp WHERE empno = 7839", "none"},
         {"SELECT CASE NULL WHEN NULL THEN 'y' ELSE 'n' END FROM dual", "n"},
         {"SELECT MIN(comm), COUNT(*), SUM(sal) FROM emp WHERE 1 = 0", "NULL|0|NULL"},
         {"SELECT COUNT(*) FROM (SELECT NULL a FROM dual UNION SELECT NULL FROM dual)", "1"},
         {"SELECT ename FROM emp WHERE deptno = 30 ORDER BY comm", "ALLEN;WARD;BLAKE"},
         {"SELECT ename FROM emp WHERE deptno = 30 ORDER BY comm DESC", "BLAKE;WARD;ALLEN"},
         {"SELECT ename FROM emp WHERE deptno = 30 ORDER BY comm NULLS FIRST", "BLAKE;ALLEN;WARD"},
         {"SELECT ename FROM emp WHERE deptno = 30 ORDER BY comm DESC NULLS LAST", "WARD;ALLEN;BLAKE"}});
}

// '' is NULL everywhere, and so is every string function's empty result.
TEST_F(OracleTest, EverydayEmptyStringIsNull) {
  // NVL makes the NULL results visible, since a bare empty text could be mistaken for one.
  // TRANSLATE keeps an 'x' in its third argument because an empty one would be NULL and make the
  // whole result NULL whatever the input. The t_empty statements build on each other: both inserts
  // leave v and c NULL, the updates set v to 'a' and append nothing to it, so the counts are
  // 2|2|0. The CHAR column stays NULL too and is not padded to three blanks.
  Check({{"SELECT COUNT(*) FROM dual WHERE '' IS NULL", "1"},
         {"SELECT COUNT(*) FROM dual WHERE '' = ''", "0"},
         {"SELECT NVL('', 'x'), LENGTH(''), 'a' || '' || 'b' FROM dual", "x|NULL|ab"},
         {"SELECT NVL(TRIM('   '), 'x'), NVL(SUBSTR('abc', 4), 'x'), NVL(REPLACE('aa', 'a'), 'x') FROM dual", "x|x|x"},
         {"SELECT NVL(LTRIM('xx', 'x'), 'y'), NVL(RTRIM('  '), 'y'), NVL(LPAD('a', 0), 'y') FROM dual", "y|y|y"},
         {"SELECT NVL(REGEXP_REPLACE('123', '[0-9]'), 'y'), NVL(TRANSLATE('ab', 'xab', 'x'), 'y') FROM dual", "y|y"},
         {"SELECT COUNT(*) FROM emp WHERE ename LIKE ''", "0"},
         {"CREATE TABLE t_empty (v VARCHAR2(10), c CHAR(3))", ""},
         {"INSERT INTO t_empty VALUES ('', '')", ""},
         {"INSERT INTO t_empty VALUES (SUBSTR('abc', 9), TRIM(' '))", ""},
         {"UPDATE t_empty SET v = 'a'", ""},
         {"UPDATE t_empty SET v = v || ''", ""},
         {"SELECT COUNT(*), COUNT(v), COUNT(c) FROM t_empty", "2|2|0"},
         {"UPDATE t_empty SET v = ''", ""},
         {"SELECT COUNT(*) FROM t_empty WHERE v IS NULL", "2"}});
}

// Text matching is case-sensitive, and the stored names are upper case. So 's%' finds nobody, 'S%'
// finds SCOTT and SMITH, and NOT LIKE '%a%' keeps all eight rows although several names contain an
// A.
TEST_F(OracleTest, EverydayStringFunctions) {
  // A negative start makes INSTR search backwards, yet the position it returns still counts from
  // the front: the last 'b' of 'abcabc' is at 5. SUBSTR gives NULL when its start lies before the
  // text, as -5 does for three characters, or when its length is 0. Numbers joined to text lose
  // the zero before the point, so 0.5 becomes '.5'. In the RPAD answer the first | comes from the
  // SQL and the second separates columns. KING's missing commission adds nothing, but the blank
  // before it stays.
  Check({{"SELECT COUNT(*) FROM emp WHERE ename LIKE 's%'", "0"},
         {"SELECT COUNT(*) FROM emp WHERE ename LIKE 'S%'", "2"},
         {"SELECT COUNT(*) FROM emp WHERE ename NOT LIKE '%a%'", "8"},
         {"SELECT ename FROM emp WHERE ename LIKE '_A%' ORDER BY 1", "WARD"},
         {"SELECT COUNT(*) FROM emp WHERE ename = 'king'", "0"},
         {"SELECT COUNT(*) FROM dual WHERE 'a_b' LIKE 'a\\_b' ESCAPE '\\'", "1"},
         {"SELECT COUNT(*) FROM dual WHERE 'axb' LIKE 'a\\_b' ESCAPE '\\'", "0"},
         {"SELECT 'abc' || 1 || 2.5, 'x' || 0.5, 'x' || -0.5, 1 || '' FROM dual", "abc12.5|x.5|x-.5|1"},
         {"SELECT LPAD('abc', 2), RPAD('abc', 5) || '|', REPLACE('abc', 'b', NULL) FROM dual", "ab|abc  ||ac"},
         {"SELECT INSTR('abcabc', 'b', -1), INSTR('hello', 'z'), SUBSTR('abc', 2, 0), SUBSTR('abc', -5) FROM dual",
          "5|0|NULL|NULL"},
         {"SELECT TRIM('x' FROM 'xxaxx'), CONCAT(NULL, NULL), LOWER(NULL), UPPER('mIx') FROM dual", "a|NULL|NULL|MIX"},
         {"SELECT INITCAP('o''neil mc-donald') FROM dual", "O'Neil Mc-Donald"},
         {"SELECT LENGTH('hello '), LENGTH(RTRIM('hi  ')), LENGTH(TO_CHAR(sal)) FROM emp WHERE empno = 7839", "6|2|4"},
         {"SELECT ename || ' earns ' || sal FROM emp WHERE empno = 7499", "ALLEN earns 1600"},
         {"SELECT ename || ' ' || comm FROM emp WHERE empno = 7839", "KING "}});
}

// NUMBER is decimal, so these answers break if a value passes through binary floating point: 0.1 +
// 0.2 must equal 0.3 exactly, and 1.005 rounded to two places must give 1.01, although the nearest
// double lies just below 1.005.
TEST_F(OracleTest, EverydayNumbers) {
  // ROUND moves halves away from zero, so -5.5 becomes -6 and 1250 to the hundreds becomes 1300,
  // and CAST to INTEGER rounds as well instead of cutting. Text beside a number is compared as a
  // number: as text, '800' would sort above '2000' and the count would be 6, not 5. A TO_CHAR
  // format keeps one place for the sign, so '999' prints four characters: -5 comes out as two
  // blanks and -5, and 12345, which does not fit, as four # signs.
  Check({{"SELECT TRUNC(5.999), ROUND(5.5), ROUND(-5.5), CEIL(-0.5) FROM dual", "5|6|-6|0"},
         {"SELECT ROUND(2.675, 2), ROUND(1.005, 2), ROUND(1250, -2), ROUND(-1250, -2) FROM dual", "2.68|1.01|1300|-1300"},
         {"SELECT 0.1 + 0.2, 10 / 4, POWER(2, -1), 5000 * 1.1 FROM dual", ".3|2.5|.5|5500"},
         {"SELECT CASE WHEN 0.1 + 0.2 = 0.3 THEN 'y' ELSE 'n' END FROM dual", "y"},
         {"SELECT sal * 1.1 FROM emp WHERE empno = 7499", "1760"},
         {"SELECT AVG(sal), ROUND(AVG(sal), 2) FROM emp", "2490.625|2490.63"},
         {"SELECT '10' + 5, '10' || 5, '3' * '4' FROM dual", "15|105|12"},
         {"SELECT COUNT(*) FROM emp WHERE empno = '7839'", "1"},
         {"SELECT COUNT(*) FROM emp WHERE sal > '2000'", "5"},
         {"SELECT ename FROM emp WHERE empno = 7839.0", "KING"},
         {"SELECT CAST(3.7 AS INTEGER), CAST(-3.5 AS INTEGER), CAST('123' AS NUMBER) + 1 FROM dual", "4|-4|124"},
         {"SELECT CAST(2.345 AS NUMBER(5,2)) FROM dual", "2.35"},
         {"SELECT TO_CHAR(0.5), TO_CHAR(-0.5), TO_CHAR(sal) FROM emp WHERE empno = 7521", ".5|-.5|1250"},
         {"SELECT TO_CHAR(1234.5, '9,999.99'), TO_CHAR(1234.5, 'FM9,999.99'), TO_CHAR(-5, '999') FROM dual",
          " 1,234.50|1,234.5|  -5"},
         {"SELECT TO_CHAR(0.5, '0.00'), TO_CHAR(12345, '999'), TO_CHAR(7, '000'), TO_CHAR(1234, '$9,999') FROM dual",
          " 0.50|####| 007| $1,234"},
         {"SELECT TO_NUMBER('1,234', '9,999'), TO_NUMBER(' 42 ') FROM dual", "1234|42"},
         {"SELECT 'a' + 1 FROM dual", "ORA-01722"}});
}

// A select item, HAVING or ORDER BY may use grouped expressions, aggregates and constants. Other
// columns are refused: ORA-00979 when the query has a GROUP BY, ORA-00937 when an aggregate alone
// turns it into one group.
TEST_F(OracleTest, EverydayGrouping) {
  // Grouping by a column also allows expressions built on it, such as UPPER(job), and a scalar
  // subquery correlated on it. Window functions run on the finished groups: departments 20 and 30
  // tie at three rows, deptno breaks the tie, and 10 ranks third. Constants such as 'n' and
  // SYSDATE need no GROUP BY. The last pair mixes an aggregate with the grouped column: department
  // 20 gives 6775 / 3 + 20, rounded to 2278.33.
  Check({{"SELECT deptno, COUNT(*), SUM(sal) FROM emp GROUP BY deptno ORDER BY deptno", "10|2|7450;20|3|6775;30|3|5700"},
         {"SELECT job, COUNT(*) FROM emp GROUP BY job HAVING COUNT(*) > 1 ORDER BY job", "MANAGER|3;SALESMAN|2"},
         {"SELECT COUNT(*) FROM emp GROUP BY deptno HAVING MAX(sal) > 3000", "2"},
         {"SELECT UPPER(job), COUNT(*) FROM emp GROUP BY job ORDER BY 1",
          "ANALYST|1;CLERK|1;MANAGER|3;PRESIDENT|1;SALESMAN|2"},
         {"SELECT deptno + 0, COUNT(*) FROM emp GROUP BY deptno + 0 ORDER BY 1", "10|2;20|3;30|3"},
         {"SELECT COUNT(*) FROM emp HAVING COUNT(*) > 5", "8"},
         {"SELECT deptno FROM emp GROUP BY deptno ORDER BY AVG(sal) DESC", "10;20;30"},
         {"SELECT COUNT(*) FROM (SELECT DISTINCT job FROM emp)", "5"},
         {"SELECT CASE WHEN sal > 2000 THEN 'high' ELSE 'low' END, COUNT(*) FROM emp"
          " GROUP BY CASE WHEN sal > 2000 THEN 'high' ELSE 'low' END ORDER BY 1", "high|5;low|3"},
         {"SELECT TO_CHAR(hiredate, 'YYYY') y, COUNT(*) FROM emp GROUP BY TO_CHAR(hiredate, 'YYYY') ORDER BY y",
          "1980|1;1981|6;1987|1"},
         {"SELECT deptno, COUNT(*) total FROM emp GROUP BY deptno ORDER BY total DESC, deptno", "20|3;30|3;10|2"},
         {"SELECT EXTRACT(YEAR FROM hiredate), COUNT(*) FROM emp GROUP BY EXTRACT(YEAR FROM hiredate) ORDER BY 1",
          "1980|1;1981|6;1987|1"},
         {"SELECT CAST(deptno AS VARCHAR2(5)) || 'x', TRIM(LEADING '1' FROM deptno), COUNT(*) FROM emp GROUP BY deptno"
          " ORDER BY 1", "10x|0|2;20x|20|3;30x|30|3"},
         {"SELECT e.deptno, MAX(e.sal) - MIN(e.sal) diff FROM emp e GROUP BY e.deptno ORDER BY diff DESC", "10|2550;20|2200;30|1600"},
         {"SELECT d.dname, COUNT(*) FROM emp e JOIN dept d ON d.deptno = e.deptno GROUP BY d.dname HAVING COUNT(*) > 2"
          " ORDER BY 1", "RESEARCH|3;SALES|3"},
         {"SELECT deptno, RANK() OVER (ORDER BY COUNT(*) DESC, deptno) FROM emp GROUP BY deptno ORDER BY 2", "20|1;30|2;10|3"},
         {"SELECT 'n', SYSDATE - SYSDATE, COUNT(*) FROM emp", "n|0|8"},
         {"SELECT CASE WHEN COUNT(*) > 2 THEN 'many' ELSE 'few' END FROM emp GROUP BY deptno ORDER BY 1", "few;many;many"},
         {"SELECT deptno, (SELECT dname FROM dept d WHERE d.deptno = e.deptno) FROM emp e GROUP BY deptno ORDER BY 1",
          "10|ACCOUNTING;20|RESEARCH;30|SALES"},
         {"SELECT deptno, COUNT(*) FROM emp GROUP BY deptno ORDER BY deptno FETCH FIRST 2 ROWS ONLY", "10|2;20|3"},
         {"SELECT deptno, sal + 1 FROM emp GROUP BY deptno", "ORA-00979"},
         {"SELECT deptno, UPPER(ename) FROM emp GROUP BY deptno", "ORA-00979"},
         {"SELECT deptno, COUNT(*) FROM emp GROUP BY deptno HAVING sal > 1000", "ORA-00979"},
         {"SELECT deptno FROM emp GROUP BY deptno ORDER BY sal", "ORA-00979"},
         {"SELECT deptno FROM emp GROUP BY deptno ORDER BY sal + 1", "ORA-00979"},
         {"SELECT SUM(sal) + empno FROM emp", "ORA-00937"},
         {"SELECT COUNT(*), UPPER(ename) FROM emp", "ORA-00937"},
         {"SELECT deptno, ROUND(SUM(sal) / COUNT(*) + deptno, 2) FROM emp GROUP BY deptno ORDER BY 1", "10|3735;20|2278.33;30|1930"}});
}

// Department 40 has no employees, which is what separates the join kinds: inner joins give 8 rows,
// while outer joins that keep dept give 9. The full join gives 9 as well, because each employee
// has a matching department.
TEST_F(OracleTest, EverydayJoinsAndSets) {
  // The (+) on e.sal makes the salary test part of the join instead of a filter on its result.
  // Department 30 has nobody above 2900, yet it stays with a NULL name; without that mark, 30 and
  // 40 would both disappear. NATURAL JOIN matches on each column name the two tables share, so
  // giving emp and dept another common name would change its count. UNION, MINUS and INTERSECT
  // remove duplicates, so the three managers count as one job.
  Check({{"SELECT d.dname, COUNT(e.empno) FROM dept d, emp e WHERE d.deptno = e.deptno(+) GROUP BY d.dname ORDER BY 1",
          "ACCOUNTING|2;OPERATIONS|0;RESEARCH|3;SALES|3"},
         {"SELECT d.deptno, e.ename FROM dept d, emp e WHERE e.deptno(+) = d.deptno AND e.sal(+) > 2900 ORDER BY 1, 2",
          "10|KING;20|JONES;20|SCOTT;30|NULL;40|NULL"},
         {"SELECT e.ename, m.ename FROM emp e, emp m WHERE e.mgr = m.empno(+) AND e.empno = 7839", "KING|NULL"},
         {"SELECT COUNT(*) FROM dept d LEFT JOIN emp e ON e.deptno = d.deptno", "9"},
         {"SELECT d.deptno FROM dept d LEFT JOIN emp e ON e.deptno = d.deptno WHERE e.empno IS NULL", "40"},
         {"SELECT COUNT(*) FROM emp e RIGHT OUTER JOIN dept d ON e.deptno = d.deptno", "9"},
         {"SELECT COUNT(*) FROM emp e FULL OUTER JOIN dept d ON e.deptno = d.deptno", "9"},
         {"SELECT COUNT(*) FROM emp JOIN dept USING (deptno) WHERE deptno = 10", "2"},
         {"SELECT COUNT(*) FROM emp NATURAL JOIN dept", "8"},
         {"SELECT ename FROM emp WHERE deptno IN (SELECT deptno FROM dept WHERE loc = 'DALLAS') ORDER BY 1",
          "JONES;SCOTT;SMITH"},
         {"SELECT dname FROM dept d WHERE NOT EXISTS (SELECT 1 FROM emp e WHERE e.deptno = d.deptno)", "OPERATIONS"},
         {"SELECT job FROM emp WHERE deptno = 10 UNION SELECT job FROM emp WHERE deptno = 20 ORDER BY 1",
          "ANALYST;CLERK;MANAGER;PRESIDENT"},
         {"SELECT job FROM emp MINUS SELECT job FROM emp WHERE deptno = 30 ORDER BY 1", "ANALYST;CLERK;PRESIDENT"},
         {"SELECT COUNT(*) FROM (SELECT job FROM emp INTERSECT SELECT job FROM emp WHERE deptno = 30)", "2"},
         {"WITH x AS (SELECT deptno, SUM(sal) s FROM emp GROUP BY deptno) SELECT MAX(s) FROM x", "7450"},
         {"SELECT (SELECT dname FROM dept d WHERE d.deptno = e.deptno) FROM emp e WHERE empno = 7839", "ACCOUNTING"}});
}

// CONNECT BY builds the tree first and WHERE filters rows afterwards, without cutting off what
// lies below them. That is why filtering on SMITH alone still yields the full path from KING and
// the right CONNECT_BY_ROOT.
TEST_F(OracleTest, EverydayHierarchies) {
  // The indent is 2 * (LEVEL - 1) blanks: none for KING at level 1, since LPAD to length 0 is NULL
  // and adds nothing, and six for SMITH at level 4. ORDER SIBLINGS BY sorts only among children of
  // one parent, so the tree order survives. The leaves are ALLEN, WARD, CLARK and SMITH. The side
  // on which PRIOR stands sets the direction: the last query starts at SMITH and climbs to KING.
  Check({{"SELECT LPAD(' ', 2 * (LEVEL - 1)) || ename FROM emp START WITH mgr IS NULL"
          " CONNECT BY PRIOR empno = mgr ORDER SIBLINGS BY ename",
          "KING;  BLAKE;    ALLEN;    WARD;  CLARK;  JONES;    SCOTT;      SMITH"},
         {"SELECT SYS_CONNECT_BY_PATH(ename, '/') FROM emp WHERE empno = 7369 START WITH mgr IS NULL"
          " CONNECT BY PRIOR empno = mgr", "/KING/JONES/SCOTT/SMITH"},
         {"SELECT LEVEL FROM dual CONNECT BY LEVEL <= 3", "1;2;3"},
         {"SELECT COUNT(*) FROM emp WHERE CONNECT_BY_ISLEAF = 1 START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr", "4"},
         {"SELECT ename, CONNECT_BY_ROOT ename FROM emp WHERE empno = 7369 START WITH mgr = 7839"
          " CONNECT BY PRIOR empno = mgr", "SMITH|JONES"},
         {"SELECT ename FROM emp START WITH empno = 7369 CONNECT BY empno = PRIOR mgr", "SMITH;SCOTT;JONES;KING"}});
}

// Window functions see the rows that WHERE has left and are computed before the final ORDER BY. To
// filter on a row number, the query therefore has to compute it in an inner block and test it
// outside, as the rn <= 2 case does.
TEST_F(OracleTest, EverydayAnalytics) {
  // An ORDER BY inside OVER turns SUM into a running total: CLARK shows 2450 and KING 7450, while
  // PARTITION BY alone gives both 7450. DENSE_RANK leaves no gaps, so department 30 gets 2 where
  // RANK would give 3 after two tied rows. NTILE(2) over three rows puts the extra row in the
  // first bucket. LEAD's third argument replaces the NULL that would follow the last row.
  Check({{"SELECT ename, RANK() OVER (ORDER BY sal DESC) FROM emp WHERE deptno = 20 ORDER BY 2", "SCOTT|1;JONES|2;SMITH|3"},
         {"SELECT ename, ROW_NUMBER() OVER (PARTITION BY deptno ORDER BY sal DESC) rn FROM emp ORDER BY deptno, rn",
          "KING|1;CLARK|2;SCOTT|1;JONES|2;SMITH|3;BLAKE|1;ALLEN|2;WARD|3"},
         {"SELECT ename, SUM(sal) OVER (PARTITION BY deptno) FROM emp WHERE deptno = 10 ORDER BY 1", "CLARK|7450;KING|7450"},
         {"SELECT ename, SUM(sal) OVER (ORDER BY empno) FROM emp WHERE deptno = 10 ORDER BY empno", "CLARK|2450;KING|7450"},
         {"SELECT ename, LAG(sal) OVER (ORDER BY sal), LEAD(sal, 1, 0) OVER (ORDER BY sal) FROM emp WHERE deptno = 10"
          " ORDER BY sal", "CLARK|NULL|5000;KING|2450|0"},
         {"SELECT ename, ROUND(RATIO_TO_REPORT(sal) OVER (), 2) FROM emp WHERE deptno = 10 ORDER BY 1",
          "CLARK|.33;KING|.67"},
         {"SELECT ename, FIRST_VALUE(ename) OVER (PARTITION BY deptno ORDER BY sal DESC) FROM emp WHERE deptno = 30"
          " ORDER BY 1", "ALLEN|BLAKE;BLAKE|BLAKE;WARD|BLAKE"},
         {"SELECT ename, rn FROM (SELECT ename, ROW_NUMBER() OVER (ORDER BY sal DESC) rn FROM emp) WHERE rn <= 2"
          " ORDER BY rn", "KING|1;SCOTT|2"},
         {"SELECT ename, DENSE_RANK() OVER (ORDER BY deptno) FROM emp WHERE deptno IN (10, 30) ORDER BY 2, 1",
          "CLARK|1;KING|1;ALLEN|2;BLAKE|2;WARD|2"},
         {"SELECT ename, NTILE(2) OVER (ORDER BY sal) FROM emp WHERE deptno = 30 ORDER BY sal", "WARD|1;ALLEN|1;BLAKE|2"},
         {"SELECT ename, COUNT(*) OVER () FROM emp WHERE deptno = 10 ORDER BY 1", "CLARK|2;KING|2"}});
}

// DECODE, NVL, NVL2 and CASE with results of one kind.
TEST_F(OracleTest, EverydayConditionalTypes) {
  // The second pair does mix a number with 'x', but neither DECODE fails: the first picks its
  // number and leaves 'x' unconverted, and the second takes text as its type from 'x' and turns
  // the default 2 into text. A CASE without ELSE gives NULL, as for ALLEN in department 30, who
  // comes first because 7499 sorts before 7839.
  Check({{"SELECT DECODE(deptno, 10, 'A', 20, 'B', 'C') FROM emp WHERE empno = 7499", "C"},
         {"SELECT DECODE(1, 1, 2, 'x'), DECODE(2, 1, 'x', 2), DECODE(NULL, NULL, 'y', 'n') FROM dual", "2|2|y"},
         {"SELECT NVL(comm, 0), COALESCE(comm, sal), NVL2(comm, 'has', 'none') FROM emp WHERE empno = 7839",
          "0|5000|none"},
         {"SELECT NVL2(comm, 'has', 'none') FROM emp WHERE empno = 7499", "has"},
         {"SELECT NVL(TO_CHAR(comm), 'none') FROM emp WHERE empno = 7839", "none"},
         {"SELECT CASE deptno WHEN 10 THEN 'ten' WHEN 20 THEN 'twenty' END FROM emp WHERE empno IN (7839, 7499)"
          " ORDER BY empno", "NULL;ten"}});
}

// A CHAR column is blank-padded and compares padded with a literal.
TEST_F(OracleTest, EverydayCharPadding) {
  // The stored c is 'ab' plus three blanks, so its length is 5. Equality with the literal ignores
  // that padding, but LIKE does not: the pattern 'ab' must cover all five characters and fails,
  // while 'ab%' matches. RTRIM removes the blanks, which is what lets c equal the VARCHAR2 column
  // v.
  Check({{"CREATE TABLE t_pad (c CHAR(5), v VARCHAR2(5))", ""},
         {"INSERT INTO t_pad VALUES ('ab', 'ab')", ""},
         {"SELECT LENGTH(c), LENGTH(v), c || '|' FROM t_pad", "5|2|ab   |"},
         {"SELECT COUNT(*) FROM t_pad WHERE c = 'ab'", "1"},
         {"SELECT COUNT(*) FROM t_pad WHERE RTRIM(c) = v", "1"},
         {"SELECT COUNT(*) FROM t_pad WHERE c LIKE 'ab'", "0"},
         {"SELECT COUNT(*) FROM t_pad WHERE c LIKE 'ab%'", "1"},
         {"SELECT CAST('a' AS CHAR(3)) || '|' FROM dual", "a  |"}});
}

// Name elements are padded to a fixed width and numbers keep their leading zeros until fm switches
// both off. The letter case of the element decides the case of the output: MON gives MAR and Mon
// gives Mar.
TEST_F(OracleTest, EverydayDateFormats) {
  // Day and Month fill nine characters, so 'Thursday' gets one blank before the comma, and 'March'
  // gets four plus the blank of the format itself. 5 March 2020 is day 31 + 29 + 5 = 65, printed
  // as 065. WW counts weeks from 1 January and IW from Monday; Sunday 5 January falls in week 1
  // either way. The two failures differ: 31 February has a valid month but too large a day, while
  // month 13 is no month at all.
  Check({{"SELECT TO_CHAR(DATE '2020-03-05', 'Day, DD Month YYYY') FROM dual", "Thursday , 05 March     2020"},
         {"SELECT TO_CHAR(DATE '2020-03-05', 'fmDay, DD Month YYYY') FROM dual", "Thursday, 5 March 2020"},
         {"SELECT TO_CHAR(DATE '2020-03-05', 'DY MON DDD'), TO_CHAR(DATE '2020-03-05', 'Mon') FROM dual", "THU MAR 065|Mar"},
         {"SELECT TO_CHAR(TO_DATE('2020-01-31 14:05:09', 'YYYY-MM-DD HH24:MI:SS'), 'HH:MI:SS AM') FROM dual", "02:05:09 PM"},
         {"SELECT TO_CHAR(DATE '2020-01-05', 'WW IW'), TO_CHAR(DATE '2020-03-05', 'Q \"quarter\"') FROM dual",
          "01 01|1 quarter"},
         {"SELECT TO_CHAR(DATE '2020-03-05', 'DDTH'), TO_CHAR(DATE '2020-03-05', 'fmDdth Month') FROM dual", "05TH|5th March"},
         {"SELECT TO_CHAR(DATE '2020-03-05', 'J') FROM dual", "2458914"},
         {"SELECT TO_CHAR(TIMESTAMP '2020-03-05 13:14:15.123', 'HH24:MI:SS.FF3') FROM dual", "13:14:15.123"},
         {"SELECT TO_CHAR(TO_DATE('2020-02-29', 'YYYY-MM-DD') + 1, 'DD.MM.YYYY') FROM dual", "01.03.2020"},
         {"SELECT TO_DATE('5/3/2020', 'DD/MM/YYYY'), TO_DATE('20200305', 'YYYYMMDD') FROM dual",
          "2020-03-05 00:00:00|2020-03-05 00:00:00"},
         {"SELECT TO_DATE('31-02-2020', 'DD-MM-YYYY') FROM dual", "ORA-01839"},
         {"SELECT TO_DATE('2020-13-01', 'YYYY-MM-DD') FROM dual", "ORA-01843"}});
}

// The pairs share one sequence, so each expected number depends on how many values the earlier
// statements drew. A NEXTVAL added or removed in the middle shifts the answers after it.
TEST_F(OracleTest, EverydaySequences) {
  // CURRVAL fails until the session has drawn a value. A row draws once however often it names
  // NEXTVAL, and CURRVAL in that row shows the same number. After 10, the two rows of department
  // 10 take 15 and 20, the double reference takes 25 twice, the next query 30 and the insert 35.
  // s_small starts at 1 and does not cycle, so its third draw exceeds MAXVALUE 2 and fails.
  Check({{"CREATE SEQUENCE s_every START WITH 10 INCREMENT BY 5", ""},
         {"SELECT s_every.CURRVAL FROM dual", "ORA-08002"},
         {"SELECT s_every.NEXTVAL FROM dual", "10"},
         {"SELECT s_every.CURRVAL FROM dual", "10"},
         {"SELECT s_every.NEXTVAL FROM emp WHERE deptno = 10", "15;20"},
         {"SELECT s_every.NEXTVAL, s_every.NEXTVAL FROM dual", "25|25"},
         {"SELECT s_every.NEXTVAL, s_every.CURRVAL FROM dual", "30|30"},
         {"INSERT INTO dept VALUES (s_every.NEXTVAL, 'X', 'Y')", ""},
         {"SELECT deptno FROM dept WHERE dname = 'X'", "35"},
         {"CREATE SEQUENCE s_small MAXVALUE 2", ""},
         {"SELECT s_small.NEXTVAL FROM dual", "1"},
         {"SELECT s_small.NEXTVAL FROM dual", "2"},
         {"SELECT s_small.NEXTVAL FROM dual", "ORA-08004"}});
}

// ROWNUM is given to rows as they pass WHERE, before any sorting in the same block, so the first
// rows in name order need the ORDER BY in an inner query. A lower bound needs the number under an
// alias from an inner block, because a direct ROWNUM > 2 would reject the first row again and
// again and never advance.
TEST_F(OracleTest, EverydayRownum) {
  // The UPDATE and DELETE take whichever rows come first, which SQL leaves open, so the checks
  // after them only count rows and name none. No commission is 0 beforehand, so exactly the two
  // updated rows match, and department 20 drops from three rows to two.
  Check({{"SELECT ROWNUM, ename FROM (SELECT ename FROM emp ORDER BY ename) WHERE ROWNUM <= 3",
          "1|ALLEN;2|BLAKE;3|CLARK"},
         {"SELECT ename, rn FROM (SELECT a.*, ROWNUM rn FROM (SELECT ename FROM emp ORDER BY ename) a WHERE ROWNUM <= 4)"
          " WHERE rn > 2", "CLARK|3;JONES|4"},
         {"SELECT ROWNUM FROM emp WHERE ROWNUM <= 3", "1;2;3"},
         {"SELECT ROWNUM * 10 FROM emp WHERE ROWNUM < 3", "10;20"},
         {"SELECT COUNT(*) FROM (SELECT ROWNUM r FROM emp) WHERE r > 5", "3"},
         {"UPDATE emp SET comm = 0 WHERE ROWNUM <= 2", ""},
         {"SELECT COUNT(*) FROM emp WHERE comm = 0", "2"},
         {"DELETE FROM emp WHERE ROWNUM <= 1 AND deptno = 20", ""},
         {"SELECT COUNT(*) FROM emp WHERE deptno = 20", "2"}});
}

// A DATE or a number used where text is expected (character functions, LIKE,
// DECODE's search values, GREATEST's later arguments) converts as on the server.
TEST_F(OracleTest, EverydayImplicitConversions) {
  // Dates become text through the session's format, so KING's is the nine characters 17-NOV-81.
  // Numbers become text without a zero before the point: 0.5 has length 2, and the point in -.25
  // is at position 2. GREATEST and LEAST follow their first argument, so the literal beside
  // hiredate is read as a date. Division keeps its fraction, so 5 / 2 * 2 is 5 and not 4. Doubling
  // the salary puts four employees above 5000; CLARK's 4900 just misses.
  Check({{"SELECT COUNT(*) FROM emp WHERE hiredate LIKE '%NOV%'", "1"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate NOT LIKE '%-81'", "2"},
         {"SELECT SUBSTR(hiredate, 4, 3), LENGTH(hiredate), UPPER(hiredate), TO_CHAR(hiredate) FROM emp WHERE empno = 7839",
          "NOV|9|17-NOV-81|17-NOV-81"},
         {"SELECT COUNT(*) FROM emp WHERE TO_CHAR(hiredate) = '17-NOV-81'", "1"},
         {"SELECT LENGTH(0.5), SUBSTR(1234.5, 5), INSTR(-0.25, '.') FROM dual", "2|.5|2"},
         {"SELECT DECODE(hiredate, '17-NOV-81', 'y', 'n') FROM emp WHERE empno = 7839", "y"},
         {"SELECT GREATEST(hiredate, '01-JAN-85'), LEAST(hiredate, '01-JAN-85') FROM emp WHERE empno = 7839",
          "1985-01-01 00:00:00|1981-11-17 00:00:00"},
         {"SELECT MONTHS_BETWEEN('01-FEB-20', '01-JAN-20'), ADD_MONTHS('31-JAN-20', 1), LAST_DAY('15-FEB-20') FROM dual",
          "1|2020-02-29 00:00:00|2020-02-29 00:00:00"},
         {"SELECT TO_CHAR(DATE '2020-03-05', 'YYYY-MM-DD\"T\"HH24:MI:SS') FROM dual", "2020-03-05T00:00:00"},
         {"SELECT 1.1 * 3, CASE WHEN 1.1 * 3 = 3.3 THEN 'y' ELSE 'n' END, ROUND(sal * 1.15) FROM emp WHERE empno = 7839",
          "3.3|y|5750"},
         {"SELECT COUNT(*) FROM emp WHERE sal * 1.1 = 1760", "1"},
         {"SELECT sal * 0.1, 5 / 2 * 2, 2 * 3 FROM emp WHERE empno = 7521", "125|5|6"},
         {"SELECT hiredate * 2 FROM emp WHERE empno = 7839", "ORA-00932"},
         {"SELECT COUNT(*), COUNT(e.empno) FROM emp e WHERE e.sal * 2 > 5000", "4|4"}});
}

// These queries combine features that other tests here check one at a time, such as a date literal
// in a grouped query, a correlated average, and format masks applied to function results.
TEST_F(OracleTest, EverydayQueries) {
  // The correlated average is taken per department: 3725 for 10, about 2258 for 20 and 1900 for
  // 30, which leaves KING, JONES and SCOTT, and BLAKE. TRUNC to 'DAY' goes back to the first day
  // of the week, which depends on the session's territory; the expected 1 March 2020 is a Sunday.
  // A SUM over no rows is NULL, so the query for department 40 needs NVL to show 0. FLOOR(-0.5) is
  // -1 but TRUNC(-0.5) is 0, and a zero prints without a minus sign.
  Check({{"SELECT deptno, COUNT(*) FROM emp WHERE hiredate > '01-JAN-81' GROUP BY deptno ORDER BY 1", "10|2;20|2;30|3"},
         {"SELECT ename FROM emp e WHERE sal > (SELECT AVG(sal) FROM emp WHERE deptno = e.deptno) ORDER BY 1",
          "BLAKE;JONES;KING;SCOTT"},
         {"SELECT TO_CHAR(hiredate, 'fmMonth DD, YYYY') FROM emp WHERE empno = 7839", "November 17, 1981"},
         {"SELECT TO_CHAR(sal, '$99,999.00') FROM emp WHERE empno = 7839", "  $5,000.00"},
         {"SELECT ADD_MONTHS(LAST_DAY(DATE '2020-01-15'), 1) FROM dual", "2020-02-29 00:00:00"},
         {"SELECT MOD(11.5, 3), FLOOR(-0.5), TRUNC(-0.5), 0 * -1, ROUND(0.5), ROUND(-0.5), ROUND(1.45, 1) FROM dual",
          "2.5|-1|0|0|1|-1|1.5"},
         {"SELECT TO_NUMBER('-12.50'), TO_CHAR(1/4), TO_CHAR(1e10) FROM dual", "-12.5|.25|10000000000"},
         {"SELECT NVL(SUM(sal), 0), SUM(sal) FROM emp WHERE deptno = 40", "0|NULL"},
         {"SELECT TO_CHAR(123.456, '999.9'), TO_CHAR(-0.5, '0.9') FROM dual", " 123.5|-0.5"},
         {"SELECT TO_DATE('2020-03-05T10:11:12', 'YYYY-MM-DD\"T\"HH24:MI:SS') FROM dual", "2020-03-05 10:11:12"},
         {"SELECT TO_CHAR(TO_DATE('12:30 AM', 'HH:MI AM'), 'HH24:MI') FROM dual", "00:30"},
         {"SELECT TO_CHAR(TRUNC(DATE '2020-03-05', 'DAY'), 'YYYY-MM-DD') FROM dual", "2020-03-01"},
         {"SELECT CASE WHEN hiredate > '01-JAN-82' THEN 'new' ELSE 'old' END FROM emp WHERE empno = 7788", "new"},
         {"SELECT hiredate FROM emp WHERE empno = 7839 AND '17-NOV-81' = hiredate", "1981-11-17 00:00:00"},
         {"SELECT ename FROM emp WHERE sal = '5000'", "KING"},
         {"SELECT COUNT(*) FROM emp WHERE ename IN (SELECT ename FROM emp WHERE ROWNUM = 1)", "1"},
         {"SELECT ename, sal FROM (SELECT ename, sal FROM emp ORDER BY sal DESC) WHERE ROWNUM = 1", "KING|5000"},
         {"SELECT ROUND(sal / 3, 2) FROM emp WHERE empno = 7839", "1666.67"}});
}

// Forms the engine does not run are refused with "unimplemented feature",
// never answered differently from the server.
TEST_F(OracleTest, EverydayFormsRefusedClearly) {
  // ORA-03001 marks a limit of the engine, so a form that gains support needs its real answer
  // here; MAX(COUNT(*)) by department, for instance, would be 3 from groups of 2, 3 and 3. The
  // last three pairs are of another kind: aggregates and window functions are not allowed in
  // WHERE, and an unknown function name is an invalid identifier, so those codes stay whatever the
  // engine learns.
  Check({{"SELECT MAX(COUNT(*)) FROM emp GROUP BY deptno", "ORA-03001"},
         {"SELECT AVG(SUM(sal)) FROM emp GROUP BY deptno", "ORA-03001"},
         {"SELECT ROWNUM FROM dual CONNECT BY ROWNUM <= 3", "ORA-03001"},
         {"SELECT MEDIAN(sal) KEEP (DENSE_RANK FIRST ORDER BY hiredate) FROM emp", "ORA-03001"},
         {"SELECT MAX(ROWNUM) FROM emp", "ORA-03001"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM <= 3 OR ename = 'KING'", "ORA-03001"},
         {"SELECT TIMESTAMP '2024-01-01 00:00:00' + INTERVAL '1.5' SECOND FROM dual", "ORA-03001"},
         {"SELECT INTERVAL '1' DAY FROM dual", "ORA-03001"},
         {"SELECT COUNT(*) FROM emp WHERE COUNT(*) > 1", "ORA-00934"},
         {"SELECT COUNT(*) FROM emp WHERE ROW_NUMBER() OVER (ORDER BY empno) = 1", "ORA-30483"},
         {"SELECT no_such_function(1) FROM dual", "ORA-00904"}});
}

// NVL, NVL2 and DECODE convert their other results to the first one's type
// (a text that is no number or date fails); COALESCE and CASE take results of
// one type only; a number compared with a text reads the text as a number.
TEST_F(OracleTest, EverydayMixedResultTypes) {
  // ORA-00932 rejects types that can't go together, whatever the rows hold, while ORA-01722 comes
  // from a text that fails to convert. NVL converts its second argument even when it isn't used,
  // so 'none' fails for ALLEN, whose commission is 300. DECODE converts only the result it picks:
  // KING in department 10 gets 1, and ALLEN falls to 'x' and fails. With a NULL first result,
  // salaries compare as text, and '800' beats '5000' because 8 sorts after 5.
  Check({{"SELECT NVL(comm, 'none') FROM emp WHERE empno = 7839", "ORA-01722"},
         {"SELECT NVL(comm, 'none') FROM emp WHERE empno = 7499", "ORA-01722"},
         {"SELECT NVL(comm, '0') + 1, NVL(ename, 0), NVL(TO_CHAR(comm), 'none') FROM emp WHERE empno = 7839", "1|KING|none"},
         {"SELECT NVL(hiredate, 'x') FROM emp WHERE empno = 7839", "ORA-01858"},
         {"SELECT NVL(hiredate, '01-JAN-81') FROM emp WHERE empno = 7839", "1981-11-17 00:00:00"},
         {"SELECT NVL(CAST(NULL AS DATE), '01-JAN-81') FROM dual", "1981-01-01 00:00:00"},
         {"SELECT NVL(comm, hiredate) FROM emp", "ORA-00932"},
         {"SELECT NVL2(comm, sal, 'none') FROM emp WHERE empno = 7839", "ORA-01722"},
         {"SELECT COALESCE(1, 'a') FROM dual", "ORA-00932"},
         {"SELECT COALESCE(comm, 'none') FROM emp", "ORA-00932"},
         {"SELECT COALESCE(comm, NULL, sal, 0) FROM emp WHERE empno = 7839", "5000"},
         {"SELECT CASE WHEN 1 = 1 THEN 1 ELSE 'a' END FROM dual", "ORA-00932"},
         {"SELECT CASE deptno WHEN 10 THEN ename ELSE 0 END FROM emp", "ORA-00932"},
         {"SELECT CASE deptno WHEN '10' THEN 1 END FROM emp", "ORA-00932"},
         {"SELECT CASE WHEN comm > 0 THEN hiredate ELSE 'never' END FROM emp", "ORA-00932"},
         {"SELECT CASE WHEN comm IS NULL THEN NULL ELSE comm END FROM emp WHERE empno = 7499", "300"},
         {"SELECT DECODE(deptno, 10, 1, 'x') FROM emp WHERE empno = 7839", "1"},
         {"SELECT DECODE(deptno, 10, 1, 'x') FROM emp WHERE empno = 7499", "ORA-01722"},
         {"SELECT DECODE(deptno, 10, hiredate, 0) FROM emp", "ORA-00932"},
         // a NULL first result makes the others text: the largest is compared as text
         {"SELECT MAX(DECODE(deptno, 99, NULL, sal)) FROM emp", "800"},
         {"SELECT COUNT(*) FROM emp WHERE comm = 'none'", "ORA-01722"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate > 5", "ORA-00932"},
         {"SELECT COUNT(*) FROM emp WHERE TO_CHAR(hiredate, 'YYYY') = 1981", "6"},
         {"SELECT COUNT(*) FROM emp WHERE ename = 10", "ORA-01722"}});
}

// CHAR values compare blank-padded only with CHAR values and literals; beside
// a VARCHAR2 value or a bind the trailing blanks count.
TEST_F(OracleTest, EverydayCharAgainstVarchar) {
  // The single row holds c as 'ab' with three blanks, v as bare 'ab' and w with three blanks typed
  // in. So c equals w but not v, and it is greater than v because it continues after the same
  // start. RTRIM returns VARCHAR2, so comparing c with its own trimmed value fails, while UPPER
  // keeps the CHAR type and still matches the shorter literal. Two literals are padded as well,
  // which makes 'ab ' equal 'ab'.
  Check({{"CREATE TABLE t_cmp (c CHAR(5), v VARCHAR2(5), w VARCHAR2(8))", ""},
         {"INSERT INTO t_cmp VALUES ('ab', 'ab', 'ab   ')", ""},
         {"SELECT COUNT(*) FROM t_cmp WHERE c = v", "0"},
         {"SELECT COUNT(*) FROM t_cmp WHERE v = c", "0"},
         {"SELECT COUNT(*) FROM t_cmp WHERE c = w", "1"},
         {"SELECT COUNT(*) FROM t_cmp WHERE c > v", "1"},
         {"SELECT COUNT(*) FROM t_cmp WHERE c = 'ab' AND 'ab' = c AND c = 'ab   '", "1"},
         {"SELECT COUNT(*) FROM t_cmp WHERE c = RTRIM(c)", "0"},
         {"SELECT COUNT(*) FROM t_cmp WHERE RTRIM(c) = v", "1"},
         {"SELECT COUNT(*) FROM t_cmp WHERE c = v || '   '", "1"},
         {"SELECT COUNT(*) FROM t_cmp WHERE UPPER(c) = 'AB'", "1"},
         {"SELECT COUNT(*) FROM dual WHERE 'ab ' = 'ab'", "1"},
         {"SELECT COUNT(*) FROM t_cmp a JOIN t_cmp b ON a.c = b.v", "0"},
         {"SELECT COUNT(*) FROM t_cmp a, t_cmp b WHERE a.c = b.c", "1"}});
  // The same text that matches as a literal fails as a bind: 'ab' must find no row, and only the
  // value padded to the full five characters finds the one stored.
  for (const auto& [value, rows] : {std::pair{"ab", "0"}, std::pair{"ab   ", "1"}}) {
    // The bind is named B without a colon while the statement writes :b, since bind names ignore
    // case. The list is rebuilt for each value, so nothing carries over from the round before.
    std::vector<oradb::OraBind> binds{{QStringLiteral("B"), QString::fromLatin1(value), oradb::ptInput}};
    // The failure message includes the value, because both rounds run the same statement and would
    // otherwise look alike.
    EXPECT_EQ(Run(QStringLiteral("SELECT COUNT(*) FROM t_cmp WHERE c = :b"), binds), QString::fromLatin1(rows)) << value;
  }
}

// The one statement here that changes data comes near the end, since it renames SMITH and the
// queries above it expect the original name. Pairs that read employee names belong before it.
TEST_F(OracleTest, EverydayMoreStatements) {
  // MOD takes the sign of its first argument and returns that argument when the divisor is 0.
  // REMAINDER rounds the quotient to the nearest integer instead: 7 / 4 is 1.75, so 7 - 4 * 2 =
  // -1. The second 'l' of 'hello' is at 4 searching forwards and at 3 searching backwards. ROUND
  // on a date goes to the next midnight from noon on, so 13:00 becomes 6 March. The job column is
  // not CHAR, so 'CLERK ' with its trailing blank matches nobody.
  Check({{"SELECT 10 / 0 FROM dual", "ORA-01476"},
         {"SELECT MOD(10, 0), MOD(-7, 3), REMAINDER(7, 4) FROM dual", "10|-1|-1"},
         {"SELECT INSTR('hello', 'l', 1, 2), INSTR('hello', 'l', -1, 2) FROM dual", "4|3"},
         {"SELECT TRUNC(123.456, 1), TRUNC(-1.5), TRUNC(1234, -2), SIGN(-5), ABS(-5) FROM dual", "123.4|-1|1200|-1|5"},
         {"SELECT LPAD(sal, 8, '*'), INITCAP(ename), REPLACE(ename, 'S'), SUBSTR(ename, -3) FROM emp WHERE empno = 7369",
          "*****800|Smith|MITH|ITH"},
         {"SELECT ename FROM emp WHERE ename BETWEEN 'A' AND 'C' ORDER BY 1", "ALLEN;BLAKE"},
         {"SELECT CHR(65) || 'x', ASCII('A'), 'It''s' FROM dual", "Ax|65|It's"},
         {"SELECT NULL + 1, LENGTH(NULL) FROM dual", "NULL|NULL"},
         {"SELECT COUNT(DISTINCT deptno), COUNT(DISTINCT job) FROM emp", "3|5"},
         {"SELECT deptno, LISTAGG(ename, ',') WITHIN GROUP (ORDER BY ename) FROM emp GROUP BY deptno ORDER BY deptno",
          "10|CLARK,KING;20|JONES,SCOTT,SMITH;30|ALLEN,BLAKE,WARD"},
         {"SELECT TO_NUMBER('1,234.5', '9,999.9') FROM dual", "1234.5"},
         {"SELECT job, MAX(sal) FROM emp GROUP BY job HAVING COUNT(*) > 1 ORDER BY job", "MANAGER|2975;SALESMAN|1600"},
         {"SELECT ename, RANK() OVER (ORDER BY sal DESC) FROM emp WHERE deptno = 20 ORDER BY 2", "SCOTT|1;JONES|2;SMITH|3"},
         {"SELECT e.ename, m.ename FROM emp e LEFT JOIN emp m ON e.mgr = m.empno WHERE e.deptno = 10 ORDER BY 1",
          "CLARK|KING;KING|NULL"},
         {"SELECT ename FROM emp WHERE comm IS NOT NULL AND comm <> 0 ORDER BY 1", "ALLEN;WARD"},
         {"SELECT TO_CHAR(1234567.891, '9G999G999D99') FROM dual", " 1,234,567.89"},
         {"SELECT ROUND(TO_DATE('2020-03-05 13:00', 'YYYY-MM-DD HH24:MI')), NEXT_DAY(DATE '2020-03-05', 'MONDAY') FROM dual",
          "2020-03-06 00:00:00|2020-03-09 00:00:00"},
         {"SELECT NVL2(mgr, 'emp', 'boss'), TO_CHAR(hiredate, 'DD/MM/YYYY HH24:MI') FROM emp WHERE empno = 7839",
          "boss|17/11/1981 00:00"},
         {"SELECT EXTRACT(YEAR FROM DATE '2020-03-05'), EXTRACT(DAY FROM DATE '2020-03-05') FROM dual", "2020|5"},
         {"SELECT COUNT(*) FROM emp WHERE deptno IN (10, 20) AND sal BETWEEN 1000 AND 3000", "3"},
         {"SELECT COUNT(*) FROM emp WHERE job = 'CLERK '", "0"},
         {"SELECT COUNT(*) FROM emp e WHERE e.deptno = (SELECT deptno FROM dept WHERE dname = 'SALES')", "3"},
         {"UPDATE emp SET ename = ename || 'X' WHERE job = 'CLERK'", ""},
         {"SELECT ename FROM emp WHERE job = 'CLERK'", "SMITHX"}});
}

}  // namespace
