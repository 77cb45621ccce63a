// Everyday single-row and aggregate built-ins with the server's answers.
#include "OracleFixture.h"

namespace {

// Positions count from 1. In 'abc123' the digits fill 4 to 6, so REGEXP_INSTR gives 4, and 7 when
// its last argument asks for the position after the match. Without a match REGEXP_SUBSTR gives
// NULL but REGEXP_INSTR gives 0. An occurrence of 2 makes REGEXP_REPLACE change the second digit
// alone, while leaving it out changes them all. Backslashes are doubled for C++ and reach the SQL
// single.
TEST_F(OracleTest, RegularExpressionFunctions) {
  Check({{"SELECT COUNT(*) FROM emp WHERE REGEXP_LIKE(ename, '^S')", "2"},
         {"SELECT COUNT(*) FROM emp WHERE REGEXP_LIKE(ename, '^s', 'i')", "2"},
         {"SELECT COUNT(*) FROM emp WHERE NOT REGEXP_LIKE(ename, 'A')", "4"},
         {"SELECT REGEXP_SUBSTR('abc123def456', '[0-9]+') FROM dual", "123"},
         {"SELECT REGEXP_SUBSTR('abc123def456', '[0-9]+', 1, 2) FROM dual", "456"},
         {"SELECT REGEXP_SUBSTR('abc', '[0-9]+') FROM dual", "NULL"},
         {"SELECT REGEXP_SUBSTR('key=value', '(\\w+)=(\\w+)', 1, 1, NULL, 2) FROM dual", "value"},
         {"SELECT REGEXP_REPLACE('a1b2c3', '[0-9]', '') FROM dual", "abc"},
         {"SELECT REGEXP_REPLACE('a1b2c3', '[0-9]', '#', 1, 2) FROM dual", "a1b#c3"},
         {"SELECT REGEXP_REPLACE('John Smith', '(\\w+) (\\w+)', '\\2, \\1') FROM dual", "Smith, John"},
         {"SELECT REGEXP_INSTR('abc123', '[0-9]') FROM dual", "4"},
         {"SELECT REGEXP_INSTR('abc123', '[0-9]+', 1, 1, 1) FROM dual", "7"},
         {"SELECT REGEXP_INSTR('abc', 'z') FROM dual", "0"},
         {"SELECT REGEXP_COUNT('banana', 'a') FROM dual", "3"}});
}

// SUBSTR has the most edge cases: a start of 0 counts as 1, a negative start counts from the end,
// and a start outside the string gives NULL, while a length past the end is cut short. Fractions
// are dropped, so (1.9, 2.9) reads as (1, 2) and gives 'he'. The accented letter counts as one
// character, not as its bytes. TRANSLATE turns a into x and removes b, which has no partner, so
// 'abcabc' becomes 'xcxc'. INSTR with -1 searches backwards but still reports the position from
// the front.
TEST_F(OracleTest, CharacterFunctions) {
  Check({{"SELECT CHR(65), ASCII('A'), ASCII('abc') FROM dual", "A|65|97"},
         {"SELECT REPLACE('banana', 'a'), REPLACE('banana', 'a', 'o'), REPLACE(NULL, 'a') FROM dual", "bnn|bonono|NULL"},
         {"SELECT TRANSLATE('abcabc', 'ab', 'x') FROM dual", "xcxc"},
         {"SELECT INSTR('hello', 'l', 1, 2), INSTR('hello', 'l', -1) FROM dual", "4|4"},
         {"SELECT SUBSTR('hello', -3), SUBSTR('hello', 2, 2), SUBSTR('hello', 0, 2) FROM dual", "llo|el|he"},
         {"SELECT SUBSTR('hello', 6), SUBSTR('hello', -6), SUBSTR('hello', 4, 9), SUBSTR('hello', 2, 0), SUBSTR('hello', 5, 1)"
          " FROM dual", "NULL|NULL|lo|NULL|o"},
         {"SELECT SUBSTR('h\u00e9llo', 2, 2), SUBSTR('hello', 1.9, 2.9), SUBSTR(12345, 2, 3), SUBSTR('hello', '2', '2') FROM dual",
          "\u00e9l|he|234|el"},
         {"SELECT LTRIM('xxhixx', 'x'), RTRIM('xxhixx', 'x'), TRIM('  hi  ') || '|' FROM dual", "hixx|xxhi|hi|"},
         {"SELECT TRIM(LEADING '0' FROM '00120'), TRIM(TRAILING '0' FROM '00120'), TRIM(BOTH 'x' FROM 'xhix') FROM dual", "120|0012|hi"},
         {"SELECT INITCAP('hello wORLD'), UPPER('a'), LOWER('B'), CONCAT('a', 'b') FROM dual", "Hello World|A|b|ab"},
         {"SELECT LPAD('7', 3, '0'), RPAD('ab', 4, '*'), LENGTH('') FROM dual", "007|ab**|NULL"},
         {"SELECT NULLIF(1, 1), NULLIF(1, 2), COALESCE(NULL, NULL, 3), NVL2(NULL, 'a', 'b') FROM dual", "NULL|1|3|b"},
         {"SELECT GREATEST(3, 7, 5), LEAST('b', 'a', 'c'), GREATEST(1, NULL) FROM dual", "7|a|NULL"},
         {"SELECT SOUNDEX('Robert') FROM dual", "R163"}});
}

// MOD takes the sign of its first operand and returns that operand when the divisor is 0.
// REMAINDER measures from the nearest multiple instead: 11 is closest to 12, hence -1 where MOD
// would give 3. ROUND moves halves away from zero and TRUNC cuts towards it, so -2.5 becomes -3
// but -2.7 becomes -2. One failed TO_NUMBER fails the whole query, so the good conversion is also
// run by itself.
TEST_F(OracleTest, NumericFunctions) {
  Check({{"SELECT MOD(10, 3), MOD(-7, 3), MOD(7, 0) FROM dual", "1|-1|7"},
         {"SELECT ROUND(15.75, 1), ROUND(-2.5), ROUND(2.5), ROUND(1234, -2) FROM dual", "15.8|-3|3|1200"},
         {"SELECT TRUNC(15.79, 1), TRUNC(-2.7), TRUNC(1299, -2) FROM dual", "15.7|-2|1200"},
         {"SELECT CEIL(1.2), FLOOR(-1.2), SIGN(-5), ABS(-3) FROM dual", "2|-2|-1|3"},
         {"SELECT POWER(2, 10), SQRT(16), REMAINDER(11, 4) FROM dual", "1024|4|-1"},
         {"SELECT TO_NUMBER('12.5') + 1, TO_NUMBER('abc') FROM dual", "ORA-01722"},
         {"SELECT TO_NUMBER('12.5') + 1 FROM dual", "13.5"},
         {"SELECT BITAND(12, 10) FROM dual", "8"}});
}

// MONTHS_BETWEEN is whole when both days match or both end their month; otherwise the spare days
// count as 31sts, so 1 February to 15 March is 1 + 14/31 = 1.4516. NEXT_DAY is strictly later:
// from Monday 6 January it gives the 13th. ROUND to a month goes up from the 16th, which is why
// the 15th and the 17th are both tried, and ROUND to a day goes up at noon.
TEST_F(OracleTest, DateFunctions) {
  Check({{"SELECT MONTHS_BETWEEN(DATE '2020-03-31', DATE '2020-02-29') FROM dual", "1"},
         {"SELECT ROUND(MONTHS_BETWEEN(DATE '2020-03-15', DATE '2020-02-01'), 4) FROM dual", "1.4516"},
         {"SELECT MONTHS_BETWEEN(DATE '2020-01-15', DATE '2020-03-15') FROM dual", "-2"},
         {"SELECT TO_CHAR(NEXT_DAY(DATE '2020-01-01', 'MONDAY'), 'YYYY-MM-DD') FROM dual", "2020-01-06"},
         {"SELECT TO_CHAR(NEXT_DAY(DATE '2020-01-06', 'MON'), 'YYYY-MM-DD') FROM dual", "2020-01-13"},
         {"SELECT TO_CHAR(LAST_DAY(DATE '2020-02-10'), 'YYYY-MM-DD') FROM dual", "2020-02-29"},
         {"SELECT TO_CHAR(ADD_MONTHS(DATE '2020-01-31', 1), 'YYYY-MM-DD') FROM dual", "2020-02-29"},
         {"SELECT EXTRACT(YEAR FROM DATE '2020-02-10'), EXTRACT(MONTH FROM DATE '2020-02-10'),"
          " EXTRACT(DAY FROM DATE '2020-02-10') FROM dual", "2020|2|10"},
         {"SELECT EXTRACT(YEAR FROM hiredate) FROM emp WHERE empno = 7788", "1987"},
         {"SELECT EXTRACT(HOUR FROM TIMESTAMP '2020-02-10 13:45:00') FROM dual", "13"},
         {"SELECT TO_CHAR(TRUNC(DATE '2020-05-17', 'MM'), 'YYYY-MM-DD'), TO_CHAR(TRUNC(DATE '2020-05-17', 'YYYY'), 'YYYY-MM-DD'),"
          " TO_CHAR(TRUNC(DATE '2020-05-17', 'Q'), 'YYYY-MM-DD') FROM dual", "2020-05-01|2020-01-01|2020-04-01"},
         {"SELECT TO_CHAR(TRUNC(TIMESTAMP '2020-05-17 13:45:10'), 'YYYY-MM-DD HH24:MI:SS'),"
          " TO_CHAR(TRUNC(TIMESTAMP '2020-05-17 13:45:10', 'HH24'), 'HH24:MI') FROM dual", "2020-05-17 00:00:00|13:00"},
         {"SELECT TO_CHAR(TRUNC(DATE '2020-05-14', 'IW'), 'YYYY-MM-DD') FROM dual", "2020-05-11"},
         {"SELECT TO_CHAR(ROUND(DATE '2020-05-17', 'MM'), 'YYYY-MM-DD'), TO_CHAR(ROUND(DATE '2020-05-15', 'MM'), 'YYYY-MM-DD'),"
          " TO_CHAR(ROUND(DATE '2020-07-01', 'YYYY'), 'YYYY-MM-DD') FROM dual", "2020-06-01|2020-05-01|2021-01-01"},
         {"SELECT TO_CHAR(ROUND(TIMESTAMP '2020-05-17 12:00:00'), 'YYYY-MM-DD') FROM dual", "2020-05-18"}});
}

// Aggregates skip NULLs: AVG(comm) divides by the 2 rows that have a commission, not by all 8.
// Department 10 has two rows, so its MEDIAN is the mean of their salaries. LISTAGG follows its own
// ORDER BY, whatever order the groups come in. An unknown USERENV parameter is an error rather
// than NULL.
TEST_F(OracleTest, AggregatesAndSessionContext) {
  Check({{"SELECT LISTAGG(ename, ',') WITHIN GROUP (ORDER BY ename) FROM emp WHERE deptno = 10", "CLARK,KING"},
         {"SELECT deptno, LISTAGG(ename, '/') WITHIN GROUP (ORDER BY sal DESC) FROM emp GROUP BY deptno ORDER BY deptno",
          "10|KING/CLARK;20|SCOTT/JONES/SMITH;30|BLAKE/ALLEN/WARD"},
         {"SELECT LISTAGG(ename) WITHIN GROUP (ORDER BY ename) FROM emp WHERE deptno = 10", "CLARKKING"},
         {"SELECT SYS_CONTEXT('USERENV', 'SESSION_USER'), SYS_CONTEXT('userenv', 'current_schema') FROM dual", "SCOTT|SCOTT"},
         {"SELECT SYS_CONTEXT('USERENV', 'NLS_DATE_FORMAT') FROM dual", "DD-MON-RR"},
         {"SELECT SYS_CONTEXT('USERENV', 'NO_SUCH_PARAMETER') FROM dual", "ORA-02003"},
         {"SELECT MEDIAN(sal), STDDEV(sal) - STDDEV(sal) FROM emp WHERE deptno = 10", "3725|0"},
         {"SELECT COUNT(comm), AVG(comm) FROM emp", "2|400"}});
}

}  // namespace
