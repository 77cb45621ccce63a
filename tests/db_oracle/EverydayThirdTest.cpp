// A third round of everyday statements with the answers the server
// documents: analytic functions, hierarchies, the empty string, sequences,
// views with CHECK OPTION and READ ONLY, foreign key actions, ordering rules,
// string, number and date edge cases.
#include "OracleFixture.h"

namespace {

// Ties and window bounds drive these answers. The three MANAGER rows share RANK 3, so the next job
// gets RANK 6 but DENSE_RANK 4. NTILE(3) over eight rows hands the extra rows to the first
// buckets, giving sizes 3, 3 and 2. PERCENT_RANK is (rank - 1) / (rows - 1), so MANAGER gets 2 / 7
// = .2857, while CUME_DIST counts rows up to the last peer: 5 / 8 = .625.
TEST_F(OracleTest, ThirdAnalytics) {
  // Each pair holds a statement and its expected answer: bars part columns, semicolons part rows,
  // and NULL spells a null. In the RANGE case the offset is a salary distance, not a row count:
  // ALLEN at 1600 reaches down to 1100 and takes in WARD's 1250 for 2850, while BLAKE at 2850
  // reaches only to 2350 and sums nothing but his own salary, which is also 2850. The salaries of
  // a department must stay distinct for the ORDER BY sal answers to keep a fixed row order.
  Check({{"SELECT ename, RANK() OVER (ORDER BY job), DENSE_RANK() OVER (ORDER BY job) FROM emp ORDER BY job, ename",
          "SCOTT|1|1;SMITH|2|2;BLAKE|3|3;CLARK|3|3;JONES|3|3;KING|6|4;ALLEN|7|5;WARD|7|5"},
         {"SELECT ename, LAG(ename, 2, 'none') OVER (ORDER BY sal), LEAD(sal, 2) OVER (ORDER BY sal) FROM emp"
          " WHERE deptno = 20 ORDER BY sal", "SMITH|none|3000;JONES|none|NULL;SCOTT|SMITH|NULL"},
         // the default window ends at the current row (and its peers)
         {"SELECT ename, LAST_VALUE(ename) OVER (ORDER BY sal) FROM emp WHERE deptno = 30 ORDER BY sal",
          "WARD|WARD;ALLEN|ALLEN;BLAKE|BLAKE"},
         {"SELECT ename, LAST_VALUE(ename) OVER (ORDER BY sal ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)"
          " FROM emp WHERE deptno = 30 ORDER BY sal", "WARD|BLAKE;ALLEN|BLAKE;BLAKE|BLAKE"},
         {"SELECT ename, FIRST_VALUE(ename) OVER (ORDER BY sal ROWS BETWEEN 1 PRECEDING AND 1 FOLLOWING) FROM emp"
          " WHERE deptno = 20 ORDER BY sal", "SMITH|SMITH;JONES|SMITH;SCOTT|JONES"},
         {"SELECT ename, SUM(sal) OVER (ORDER BY sal RANGE BETWEEN 500 PRECEDING AND CURRENT ROW) FROM emp"
          " WHERE deptno = 30 ORDER BY sal", "WARD|1250;ALLEN|2850;BLAKE|2850"},
         // ties share the running total of their last peer
         {"SELECT ename, SUM(sal) OVER (ORDER BY deptno) FROM emp ORDER BY deptno, ename",
          "CLARK|7450;KING|7450;JONES|14225;SCOTT|14225;SMITH|14225;ALLEN|19925;BLAKE|19925;WARD|19925"},
         {"SELECT ename, ROUND(RATIO_TO_REPORT(sal) OVER (PARTITION BY deptno), 4) FROM emp WHERE deptno = 20 ORDER BY 1",
          "JONES|.4391;SCOTT|.4428;SMITH|.1181"},
         {"SELECT ename, NTILE(3) OVER (ORDER BY sal) FROM emp ORDER BY sal",
          "SMITH|1;WARD|1;ALLEN|1;CLARK|2;BLAKE|2;JONES|2;SCOTT|3;KING|3"},
         {"SELECT DISTINCT job, ROUND(PERCENT_RANK() OVER (ORDER BY job), 4), CUME_DIST() OVER (ORDER BY job) FROM emp"
          " ORDER BY job", "ANALYST|0|.125;CLERK|.1429|.25;MANAGER|.2857|.625;PRESIDENT|.7143|.75;SALESMAN|.8571|1"},
         {"SELECT ename FROM (SELECT ename, sal, MAX(sal) OVER (PARTITION BY deptno) m FROM emp) WHERE sal = m ORDER BY 1",
          "BLAKE;KING;SCOTT"},
         // NULLs sort last ascending and first descending in a window too
         {"SELECT ename, ROW_NUMBER() OVER (ORDER BY comm) FROM emp WHERE deptno = 30 ORDER BY 2", "ALLEN|1;WARD|2;BLAKE|3"},
         {"SELECT ename, ROW_NUMBER() OVER (ORDER BY comm DESC) FROM emp WHERE deptno = 30 ORDER BY 2",
          "BLAKE|1;WARD|2;ALLEN|3"},
         {"SELECT ename, RANK() OVER (ORDER BY comm NULLS FIRST) FROM emp WHERE deptno = 30 ORDER BY 2", "BLAKE|1;ALLEN|2;WARD|3"},
         {"SELECT ename, COUNT(comm) OVER (), AVG(comm) OVER () FROM emp WHERE deptno = 30 ORDER BY 1",
          "ALLEN|2|400;BLAKE|2|400;WARD|2|400"}});
}

// A small tree with a loop for the CONNECT BY checks.
class OracleTreeTest : public OracleTest {
protected:
  // Only tests declared on this class get the extra table; those on OracleTest run without it.
  void SetUp() override {
    // The override replaces the base method, so the base set-up has to be called by hand, and
    // before the first statement is run.
    OracleTest::SetUp();
    // Each row names its parent so that the walk goes 1, 2, 3 and back to 1. No row has a null
    // parent, so a query must pick its own starting id.
    Exec({"CREATE TABLE t_loop (id NUMBER, parent NUMBER)", "INSERT INTO t_loop VALUES (1, 3)",
          "INSERT INTO t_loop VALUES (2, 1)", "INSERT INTO t_loop VALUES (3, 2)"});
  }
};

// The emp queries follow manager links downwards from the START WITH rows, with PRIOR marking the
// parent's side of the condition. The t_loop queries repeat one walk with and without NOCYCLE, to
// tell a refused loop from one that is cut short.
TEST_F(OracleTreeTest, ThirdHierarchies) {
  // Dropping MANAGER rows in WHERE still leaves SCOTT and SMITH, who are reached through JONES,
  // whereas LEVEL <= 2 in CONNECT BY never gets to them. SIBLINGS sorts only children of one
  // parent, so JONES comes with his whole branch before CLARK. With NOCYCLE, id 3 is flagged as
  // the cycle row because its child, id 1, is already its ancestor; asking for that flag without
  // NOCYCLE is an error of its own. The month list adds to 31 January each time, so March gets day
  // 31 although February stopped at 29.
  Check({{"SELECT ename, LEVEL FROM emp START WITH ename = 'JONES' CONNECT BY PRIOR empno = mgr", "JONES|1;SCOTT|2;SMITH|3"},
         {"SELECT SYS_CONNECT_BY_PATH(ename, '>') FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr"
          " ORDER SIBLINGS BY ename DESC",
          ">KING;>KING>JONES;>KING>JONES>SCOTT;>KING>JONES>SCOTT>SMITH;>KING>CLARK;>KING>BLAKE;>KING>BLAKE>WARD;"
          ">KING>BLAKE>ALLEN"},
         {"SELECT ename, CONNECT_BY_ROOT ename FROM emp WHERE LEVEL = 2 START WITH job = 'MANAGER'"
          " CONNECT BY PRIOR empno = mgr ORDER BY 1", "ALLEN|BLAKE;SCOTT|JONES;WARD|BLAKE"},
         {"SELECT ename FROM emp WHERE CONNECT_BY_ISLEAF = 1 START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr ORDER BY 1",
          "ALLEN;CLARK;SMITH;WARD"},
         {"SELECT ename FROM emp START WITH empno = (SELECT MAX(empno) FROM emp WHERE job = 'ANALYST')"
          " CONNECT BY PRIOR empno = mgr", "SCOTT;SMITH"},
         {"SELECT ename FROM emp START WITH empno IN (SELECT empno FROM emp WHERE ename = 'BLAKE')"
          " CONNECT BY PRIOR empno = mgr ORDER BY 1", "ALLEN;BLAKE;WARD"},
         // WHERE filters the rows after the walk; a condition in CONNECT BY stops it
         {"SELECT ename FROM emp WHERE job <> 'MANAGER' START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr ORDER BY 1",
          "ALLEN;KING;SCOTT;SMITH;WARD"},
         {"SELECT ename FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr AND LEVEL <= 2 ORDER BY 1",
          "BLAKE;CLARK;JONES;KING"},
         {"SELECT COUNT(*) FROM emp START WITH ename = 'BLAKE' CONNECT BY PRIOR empno = mgr", "3"},
         {"SELECT SUM(LEVEL) FROM dual CONNECT BY LEVEL <= 10", "55"},
         {"SELECT ADD_MONTHS(DATE '2020-01-31', LEVEL - 1) FROM dual CONNECT BY LEVEL <= 3",
          "2020-01-31 00:00:00;2020-02-29 00:00:00;2020-03-31 00:00:00"},
         {"SELECT id FROM t_loop START WITH id = 1 CONNECT BY PRIOR id = parent", "ORA-01436"},
         {"SELECT id, LEVEL FROM t_loop START WITH id = 1 CONNECT BY NOCYCLE PRIOR id = parent", "1|1;2|2;3|3"},
         {"SELECT id, CONNECT_BY_ISCYCLE FROM t_loop START WITH id = 1 CONNECT BY NOCYCLE PRIOR id = parent", "1|0;2|0;3|1"},
         {"SELECT id, CONNECT_BY_ISCYCLE FROM t_loop START WITH id = 1 CONNECT BY PRIOR id = parent", "ORA-30930"},
         // a form the server answers and the engine refuses (the server: BLAKE|KING;...)
         {"SELECT ename, PRIOR ename FROM emp WHERE LEVEL = 2 START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr",
          "ORA-03001"}});
}

// '' is NULL in every place a user writes it.
TEST_F(OracleTest, ThirdEmptyStrings) {
  // A comparison with '' is unknown, not false: the CASE falls through to ELSE, and NOT IN ('',
  // 'CLERK') keeps no row, while IN still finds the one clerk. DECODE differs, as it matches NULL
  // with NULL. Concatenation skips a null operand, so TRIM('') || 'x' gives x. The dept insert
  // must come before the count that looks for its two nulls. TRIM of blanks leaves nothing, so a
  // NOT NULL column refuses it just like a literal ''.
  Check({{"SELECT NVL2('', 'a', 'b'), COALESCE('', 'x'), LENGTH(''), '' || '' FROM dual", "b|x|NULL|NULL"},
         {"SELECT CASE WHEN '' = '' THEN 'eq' WHEN '' <> '' THEN 'ne' ELSE 'unknown' END FROM dual", "unknown"},
         {"SELECT DECODE('', NULL, 'null', 'not'), NVL(UPPER(''), 'u'), NVL(CONCAT('', ''), 'c') FROM dual", "null|u|c"},
         {"SELECT CONCAT('a', ''), REPLACE('abc', 'b', ''), LPAD('', 3, 'x'), COALESCE(NULL, '', 'z') FROM dual",
          "a|ac|NULL|z"},
         {"SELECT COUNT(*) FROM emp WHERE job IN ('', 'CLERK')", "1"},
         {"SELECT COUNT(*) FROM emp WHERE job NOT IN ('', 'CLERK')", "0"},
         {"SELECT TRIM('') || 'x', RTRIM('  ') || 'y' FROM dual", "x|y"},
         {"INSERT INTO dept VALUES (50, '', NULL)", ""},
         {"SELECT COUNT(*) FROM dept WHERE dname IS NULL AND loc IS NULL", "1"},
         {"CREATE TABLE t_nn (v VARCHAR2(5) NOT NULL)", ""},
         {"INSERT INTO t_nn VALUES ('')", "ORA-01400"},
         {"INSERT INTO t_nn VALUES (TRIM('   '))", "ORA-01400"}});
}

// The statements depend on their order, since each NEXTVAL moves the sequence on and CURRVAL
// reports the last value this session drew. Adding or removing a NEXTVAL on s_third shifts the
// numbers expected further down.
TEST_F(OracleTest, ThirdSequences) {
  // The two department 10 rows draw 100 and 101. The UPDATE then gets 102, which also shows that
  // the statements refused with ORA-02287 in between used up no value. NOCACHE is what lets
  // s_cycle wrap after only three values; with the default cache the same limits are refused, as
  // s_cycle2 shows. The first s_down fails and so leaves the name free for the second, which hands
  // out 2 and 1 and then stops with ORA-08004, as it has no CYCLE.
  Check({{"CREATE SEQUENCE s_third START WITH 100", ""},
         {"CREATE TABLE t_seq (id NUMBER, name VARCHAR2(10))", ""},
         {"INSERT INTO t_seq SELECT s_third.NEXTVAL, ename FROM emp WHERE deptno = 10", ""},
         {"SELECT COUNT(DISTINCT id), MIN(id), MAX(id) FROM t_seq", "2|100|101"},
         {"SELECT s_third.CURRVAL FROM dual", "101"},
         {"CREATE SEQUENCE s_cycle START WITH 1 MAXVALUE 3 CYCLE NOCACHE", ""},
         {"SELECT s_cycle.NEXTVAL FROM dual CONNECT BY LEVEL <= 4", "1;2;3;1"},
         // a cycle must hold more values than the cache
         {"CREATE SEQUENCE s_cycle2 MAXVALUE 3 CYCLE", "ORA-04013"},
         // a descending sequence's MAXVALUE is -1 unless given
         {"CREATE SEQUENCE s_down START WITH 2 INCREMENT BY -1 MINVALUE 1", "ORA-04004"},
         {"CREATE SEQUENCE s_down START WITH 2 INCREMENT BY -1 MINVALUE 1 MAXVALUE 2", ""},
         {"SELECT s_down.NEXTVAL FROM dual", "2"},
         {"SELECT s_down.NEXTVAL FROM dual", "1"},
         {"SELECT s_down.NEXTVAL FROM dual", "ORA-08004"},
         // where a sequence value has no single row to belong to
         {"SELECT * FROM (SELECT s_third.NEXTVAL FROM dual)", "ORA-02287"},
         {"SELECT 1 FROM dual WHERE s_third.NEXTVAL > 0", "ORA-02287"},
         {"SELECT DISTINCT s_third.NEXTVAL FROM dual", "ORA-02287"},
         {"SELECT s_third.NEXTVAL FROM emp ORDER BY 1", "ORA-02287"},
         {"SELECT s_third.NEXTVAL FROM dual UNION SELECT 1 FROM dual", "ORA-02287"},
         {"DELETE FROM t_seq WHERE id = s_third.CURRVAL", "ORA-02287"},
         {"UPDATE t_seq SET id = s_third.NEXTVAL WHERE name = 'KING'", ""},
         {"SELECT COUNT(*) FROM t_seq WHERE id = 102", "1"},
         {"SELECT s_third.CURRVAL FROM dual", "102"}});
}

// The engine writes through no view: a write that the server would check
// against the view's CHECK OPTION is refused clearly and changes nothing, one
// into a READ ONLY view is refused as the server does; the views read as they should.
TEST_F(OracleTest, ThirdViewOptions) {
  // The counts after the refused writes prove that nothing changed. v_d20 still has 3 rows after
  // the attempted delete. For v_ro, the count of 4 would be 0 if the UPDATE had set loc to X, and
  // 5 if the row with loc b had gone in. The two kinds of view are told apart by their codes,
  // ORA-03001 and ORA-42399. The last query spells V_RO in capitals because unquoted names are
  // stored that way, and it expects the stored text without the READ ONLY clause.
  Check({{"CREATE VIEW v_d20 AS SELECT empno, ename, deptno FROM emp WHERE deptno = 20 WITH CHECK OPTION", ""},
         {"INSERT INTO v_d20 VALUES (9001, 'NEW', 30)", "ORA-03001"},
         {"UPDATE v_d20 SET deptno = 10 WHERE empno = 7369", "ORA-03001"},
         {"DELETE FROM v_d20", "ORA-03001"},
         {"SELECT COUNT(*) FROM v_d20", "3"},
         {"CREATE VIEW v_ro AS SELECT * FROM dept WITH READ ONLY", ""},
         {"CREATE VIEW v_named AS SELECT * FROM dept WHERE deptno > 10 WITH CHECK OPTION CONSTRAINT ck_named", ""},
         {"DELETE FROM v_ro", "ORA-42399"},
         {"UPDATE v_ro SET loc = 'X'", "ORA-42399"},
         {"INSERT INTO v_ro VALUES (60, 'a', 'b')", "ORA-42399"},
         {"SELECT COUNT(*) FROM v_ro WHERE loc <> 'X'", "4"},
         {"SELECT COUNT(*) FROM v_named", "3"},
         {"SELECT text FROM user_views WHERE view_name = 'V_RO'", "SELECT * FROM dept"}});
}

// Three child tables hang on one parent, differing only in their delete rule, so that one DELETE
// on the parent shows the rules side by side. The parent table must be created first, and as
// REFERENCES names no column, the keys point at its primary key.
TEST_F(OracleTest, ThirdForeignKeyActions) {
  // Parent 2 cannot go because row 30 in t_plain has no delete rule, and that failure must also
  // undo any cascade: row 11 has to survive. Deleting parent 1 succeeds, removes row 10 and clears
  // the key of row 20. The final count of 1 in t_cas therefore covers both outcomes. ON DELETE
  // rules do not help an UPDATE of a parent key, which is refused while children exist. A null key
  // needs no parent, so row 31 is accepted.
  Check({{"CREATE TABLE t_par (id NUMBER PRIMARY KEY)", ""},
         {"CREATE TABLE t_cas (id NUMBER, pid NUMBER REFERENCES t_par ON DELETE CASCADE)", ""},
         {"CREATE TABLE t_setn (id NUMBER, pid NUMBER REFERENCES t_par ON DELETE SET NULL)", ""},
         {"CREATE TABLE t_plain (id NUMBER, pid NUMBER REFERENCES t_par)", ""},
         {"INSERT INTO t_par VALUES (1)", ""},
         {"INSERT INTO t_par VALUES (2)", ""},
         {"INSERT INTO t_cas VALUES (10, 1)", ""},
         {"INSERT INTO t_cas VALUES (11, 2)", ""},
         {"INSERT INTO t_setn VALUES (20, 1)", ""},
         {"INSERT INTO t_plain VALUES (30, 2)", ""},
         {"INSERT INTO t_plain VALUES (31, NULL)", ""},
         {"INSERT INTO t_plain VALUES (32, 3)", "ORA-02291"},
         {"UPDATE t_plain SET pid = 9 WHERE id = 30", "ORA-02291"},
         {"DELETE FROM t_par WHERE id = 2", "ORA-02292"},
         {"UPDATE t_par SET id = 5 WHERE id = 2", "ORA-02292"},
         {"DELETE FROM t_par WHERE id = 1", ""},
         {"SELECT COUNT(*) FROM t_cas", "1"},
         {"SELECT id, NVL(TO_CHAR(pid), 'null') FROM t_setn", "20|null"},
         {"SELECT COUNT(*) FROM t_par", "1"}});
}

// Which ORDER BY and GROUP BY forms the server takes, and how it orders NULLs.
TEST_F(OracleTest, ThirdOrderingAndGrouping) {
  // DISTINCT job cannot be sorted by ename, because one job may stand for several names. Positions
  // count from 1, so both 0 and 2 are out of range for a single column. HAVING without GROUP BY
  // treats the table as one group, and the empty answer there means no row at all, not a row
  // holding NULL. GROUP BY 1 groups by a constant: COUNT(*) alone gives one group of 8, while job
  // beside it is not a grouped column. ROWNUM = 1 picks ALLEN only because the inner query has
  // already sorted by comm.
  Check({{"SELECT DISTINCT job FROM emp ORDER BY ename", "ORA-01791"},
         {"SELECT DISTINCT job FROM emp WHERE deptno = 10 ORDER BY job DESC", "PRESIDENT;MANAGER"},
         {"SELECT ename FROM emp ORDER BY 2", "ORA-01785"},
         {"SELECT ename FROM emp ORDER BY 0", "ORA-01785"},
         {"SELECT SUBSTR(job, 1, 3), COUNT(*) FROM emp GROUP BY SUBSTR(job, 1, 3) ORDER BY 1",
          "ANA|1;CLE|1;MAN|3;PRE|1;SAL|2"},
         {"SELECT MAX(sal) FROM emp HAVING MAX(sal) > 9000", ""},
         {"SELECT MAX(sal) FROM emp HAVING MAX(sal) > 4000", "5000"},
         // GROUP BY takes expressions, not positions or select aliases
         {"SELECT job, COUNT(*) FROM emp GROUP BY 1", "ORA-00979"},
         {"SELECT COUNT(*) FROM emp GROUP BY 1", "8"},
         {"SELECT job j, COUNT(*) FROM emp GROUP BY j", "ORA-00904"},
         {"SELECT ename x FROM emp WHERE x = 'KING'", "ORA-00904"},
         // set operations order by the first branch's names or by position
         {"SELECT ename FROM emp WHERE deptno = 10 UNION SELECT dname FROM dept WHERE deptno = 10 ORDER BY ename",
          "ACCOUNTING;CLARK;KING"},
         {"SELECT ename FROM emp WHERE deptno = 10 UNION SELECT dname FROM dept WHERE deptno = 10 ORDER BY 1 DESC",
          "KING;CLARK;ACCOUNTING"},
         {"SELECT ename n FROM emp WHERE deptno = 10 UNION ALL SELECT dname FROM dept WHERE deptno = 10 ORDER BY n",
          "ACCOUNTING;CLARK;KING"},
         {"SELECT ename FROM emp WHERE deptno = 10 UNION SELECT dname FROM dept WHERE deptno = 10 ORDER BY 2", "ORA-01785"},
         {"SELECT ename FROM emp WHERE deptno = 10 UNION SELECT dname FROM dept WHERE deptno = 10 ORDER BY dname",
          "ORA-00904"},
         {"SELECT comm FROM emp WHERE deptno = 30 UNION ALL SELECT NULL FROM dual ORDER BY 1", "300;500;NULL;NULL"},
         {"SELECT comm FROM emp WHERE deptno = 30 UNION ALL SELECT NULL FROM dual ORDER BY 1 DESC", "NULL;NULL;500;300"},
         {"SELECT ename FROM (SELECT ename FROM emp WHERE deptno = 30 ORDER BY comm) WHERE ROWNUM = 1", "ALLEN"},
         {"SELECT ename FROM emp WHERE deptno = 30 ORDER BY comm DESC FETCH FIRST 1 ROWS ONLY", "BLAKE"},
         {"SELECT deptno, MIN(comm) FROM emp GROUP BY deptno ORDER BY MIN(comm), deptno", "30|300;10|NULL;20|NULL"}});
}

// The umlauts and the euro sign take several bytes in UTF-8, so these cases fail if a function
// counts bytes where it should count characters. Only LENGTHB counts bytes: the euro sign has
// length 1 and byte length 3.
TEST_F(OracleTest, ThirdStringEdges) {
  // A negative start makes INSTR search backwards: in aäbäc, -1 finds the ä at 4, and -3 starts at
  // the b and finds the one at 2, but the result is still counted from the front. LPAD to a
  // shorter length keeps the left part, so abcdef becomes abc. TRANSLATE deletes characters with
  // no partner in the target list: a turns into x, b and c vanish, and d stays. INITCAP takes a
  // digit as part of the word, so 3rd keeps its small r.
  Check({{"SELECT SUBSTR('äöü€x', -2), LENGTH('€'), LENGTHB('€'), SUBSTR('äöü', 2, 1) FROM dual", "€x|1|3|ö"},
         {"SELECT INSTR('aäbäc', 'ä', 1, 2), INSTR('aäbäc', 'ä', -1), INSTR('aäbäc', 'ä', -3), INSTR('aäbäc', 'ä', -1, 2)"
          " FROM dual", "4|4|2|2"},
         {"SELECT LPAD('äb', 1), RPAD('ab', 4, 'ü'), LPAD('abcdef', 3), RPAD('€', 3, '-') FROM dual", "ä|abüü|abc|€--"},
         {"SELECT TRANSLATE('abcd', 'abc', 'x'), TRANSLATE('äbc', 'ä', 'a'), REPLACE('a€b€', '€', 'EUR') FROM dual",
          "xd|abc|aEURbEUR"},
         {"SELECT INITCAP('hello WORLD-foo bar_baz 3rd'), INITCAP('äpfel öl') FROM dual", "Hello World-Foo Bar_Baz 3rd|Äpfel Öl"},
         {"SELECT SUBSTR('abc', 1, NULL), SUBSTR('abc', NULL), INSTR(NULL, 'a'), LPAD('a', NULL) FROM dual",
          "NULL|NULL|NULL|NULL"},
         {"SELECT UPPER(NULL) || 'x', LOWER('ÄÖÜ€'), LENGTH(TRIM(' ä ')) FROM dual", "x|äöü€|1"}});
}

// Division remainders, rounding of halves and number formats are the places where a plain C++
// operation could give another answer than SQL does.
TEST_F(OracleTest, ThirdNumberEdges) {
  // ROUND moves halves away from zero, so -2.5 becomes -3. MOD keeps the sign of the dividend,
  // while REMAINDER subtracts the nearest multiple and takes the even one on a tie: 7 / 2 = 3.5
  // goes to 4, giving 7 - 8 = -1, and 5 / 2 = 2.5 goes to 2, giving 5 - 4 = 1. A trailing minus is
  // read only under a format with MI. G and D stand for the session's separators, so the last case
  // relies on a session that does not use a comma as its decimal sign.
  Check({{"SELECT ROUND(1234.5678, -2), TRUNC(-1234.5678, -2), ROUND(-2.5), ROUND(2.5), ROUND(0.05, 1), TRUNC(0.999, 2)"
          " FROM dual", "1200|-1200|-3|3|.1|.99"},
         {"SELECT MOD(7.5, -2), MOD(-7, 3), REMAINDER(-7, 3), REMAINDER(7.5, 2), REMAINDER(7, 2), REMAINDER(5, 2) FROM dual",
          "1.5|-1|-1|-.5|-1|1"},
         {"SELECT REMAINDER(5, 0) FROM dual", "ORA-01476"},
         {"SELECT POWER(2, 10), POWER(2.5, 2), SIGN(-0.0001), FLOOR(-2.5), CEIL(-0.1) FROM dual", "1024|6.25|-1|-3|0"},
         {"SELECT POWER(-2, 0.5) FROM dual", "ORA-01428"},
         {"SELECT TO_NUMBER('12,345.67', '99,999.99'), TO_NUMBER('1e2'), TO_NUMBER('12-', '99MI'), TO_NUMBER('<12>', '99PR')"
          " FROM dual", "12345.67|100|-12|-12"},
         {"SELECT TO_NUMBER('abc') FROM dual", "ORA-01722"},
         {"SELECT TO_NUMBER('12-') FROM dual", "ORA-01722"},
         {"SELECT TO_NUMBER('1.234,5', '9G999D9') FROM dual", "ORA-01722"}});
}

// Month arithmetic depends on month ends and leap years, so most of these dates lie around
// February 2020, which has 29 days.
TEST_F(OracleTest, ThirdDateEdges) {
  // ADD_MONTHS maps a month's last day to the last day of the target month, which is why 28
  // February 2021 becomes 31 March. MONTHS_BETWEEN is whole when both dates are month ends;
  // otherwise the day difference counts in 31sts: 1 + (15 - 20) / 31 = .8387. IW goes back to
  // Monday, so Thursday the 5th and Sunday the 8th both give 2 March. Rounding to a quarter turns
  // up on the 16th of its second month. The bad inputs expect different codes for a day out of
  // range, an unknown month, a non-digit and a mismatched separator.
  Check({{"SELECT ADD_MONTHS(DATE '2020-02-29', 12), ADD_MONTHS(DATE '2021-02-28', 1), ADD_MONTHS(DATE '2020-04-30', 1)"
          " FROM dual", "2021-02-28 00:00:00|2021-03-31 00:00:00|2020-05-31 00:00:00"},
         {"SELECT MONTHS_BETWEEN(DATE '2020-03-31', DATE '2020-02-29'), ROUND(MONTHS_BETWEEN(DATE '2020-03-15',"
          " DATE '2020-02-20'), 4), MONTHS_BETWEEN(DATE '2020-01-01', DATE '2020-03-01') FROM dual", "1|.8387|-2"},
         {"SELECT DATE '2020-03-01' - DATE '2020-02-28', TO_DATE('2020-01-01 18:00', 'YYYY-MM-DD HH24:MI') - DATE '2020-01-01'"
          " FROM dual", "2|.75"},
         {"SELECT TRUNC(DATE '2020-03-05', 'IW'), TRUNC(DATE '2020-03-08', 'IW'), TRUNC(DATE '2020-05-17', 'Q'),"
          " TRUNC(DATE '2020-05-17', 'YEAR') FROM dual",
          "2020-03-02 00:00:00|2020-03-02 00:00:00|2020-04-01 00:00:00|2020-01-01 00:00:00"},
         {"SELECT ROUND(DATE '2020-07-01', 'YEAR'), ROUND(DATE '2020-06-30', 'YEAR'), ROUND(DATE '2020-05-16', 'Q'),"
          " ROUND(DATE '2020-05-15', 'Q') FROM dual",
          "2021-01-01 00:00:00|2020-01-01 00:00:00|2020-07-01 00:00:00|2020-04-01 00:00:00"},
         {"SELECT TO_CHAR(TRUNC(TO_DATE('2020-03-05 13:45:10', 'YYYY-MM-DD HH24:MI:SS'), 'HH24'), 'HH24:MI:SS') FROM dual",
          "13:00:00"},
         {"SELECT TO_DATE('32-01-2020', 'DD-MM-YYYY') FROM dual", "ORA-01847"},
         {"SELECT TO_DATE('05-XYZ-2020', 'DD-MON-YYYY') FROM dual", "ORA-01843"},
         {"SELECT TO_DATE('ab-01-2020', 'DD-MM-YYYY') FROM dual", "ORA-01858"},
         {"SELECT TO_DATE('2020-03-05T10:00', 'YYYY-MM-DD HH24:MI') FROM dual", "ORA-01861"}});
}

// Intervals compare and sort by their lengths, with intervals of their kind only.
TEST_F(OracleTest, ThirdIntervalsCompareByLength) {
  // Comparing 9 with 10 days catches an ordering by text, and the negative values catch one that
  // ignores the sign. In the BETWEEN case the bounds are -24 and 1000 hours, so salaries from 1976
  // to 3000 pass: CLARK, BLAKE, JONES and SCOTT. The smallest day interval is SMITH's 800 - 2000 =
  // -1200, and the largest month interval is 30 - 20 = 10 months, shown as zero years and ten
  // months.
  Check({{"SELECT CASE WHEN NUMTODSINTERVAL(9, 'DAY') < NUMTODSINTERVAL(10, 'DAY') THEN 'y' ELSE 'n' END,"
          " CASE WHEN NUMTODSINTERVAL(-1, 'DAY') < NUMTODSINTERVAL(1, 'SECOND') THEN 'y' ELSE 'n' END,"
          " CASE WHEN NUMTOYMINTERVAL(13, 'MONTH') > NUMTOYMINTERVAL(1, 'YEAR') THEN 'y' ELSE 'n' END FROM dual", "y|y|y"},
         {"SELECT COUNT(*) FROM emp WHERE NUMTODSINTERVAL(sal - 2000, 'HOUR') BETWEEN NUMTODSINTERVAL(-1, 'DAY')"
          " AND NUMTODSINTERVAL(1000, 'HOUR')", "4"},
         {"SELECT ename FROM emp WHERE deptno = 20 ORDER BY NUMTODSINTERVAL(sal - 2000, 'DAY')", "SMITH;JONES;SCOTT"},
         {"SELECT ename, NUMTODSINTERVAL(sal - 2000, 'DAY') d FROM emp WHERE deptno = 20 ORDER BY d DESC",
          "SCOTT|+000001000 00:00:00.000000000;JONES|+000000975 00:00:00.000000000;SMITH|-000001200 00:00:00.000000000"},
         {"SELECT MIN(NUMTODSINTERVAL(sal - 2000, 'DAY')), MAX(NUMTOYMINTERVAL(deptno - 20, 'MONTH')) FROM emp",
          "-000001200 00:00:00.000000000|+000000000-10"},
         {"SELECT GREATEST(NUMTODSINTERVAL(-1, 'DAY'), NUMTODSINTERVAL(1, 'SECOND')) FROM dual",
          "+000000000 00:00:01.000000000"},
         // a DATE minus a DATE is a number of days, no interval
         {"SELECT COUNT(*) FROM emp WHERE SYSDATE - hiredate > NUMTODSINTERVAL(1, 'DAY')", "ORA-00932"},
         {"SELECT COUNT(*) FROM dual WHERE NUMTODSINTERVAL(1, 'DAY') > NUMTOYMINTERVAL(1, 'MONTH')", "ORA-00932"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate + NUMTODSINTERVAL(1, 'DAY') > DATE '1987-04-19'", "1"},
         {"SELECT NUMTODSINTERVAL(1, 'DAY') FROM dual ORDER BY 1", "ORA-03001"}});
}

// EXTRACT takes the fields its source has: a DATE has no time fields.
TEST_F(OracleTest, ThirdExtractFromDates) {
  // What counts is the type, not the value: SYSDATE carries a time of day but is still a DATE, so
  // its seconds are refused. Casting a DATE to TIMESTAMP makes the hour available, and it is 0
  // here because the hire date is stored at midnight.
  Check({{"SELECT EXTRACT(HOUR FROM hiredate) FROM emp", "ORA-30076"},
         {"SELECT EXTRACT(MINUTE FROM DATE '2020-01-01') FROM dual", "ORA-30076"},
         {"SELECT EXTRACT(SECOND FROM SYSDATE) FROM dual", "ORA-30076"},
         {"SELECT EXTRACT(HOUR FROM TIMESTAMP '2020-01-01 10:11:12'), EXTRACT(MONTH FROM hiredate),"
          " EXTRACT(HOUR FROM CAST(hiredate AS TIMESTAMP)) FROM emp WHERE empno = 7839", "10|11|0"}});
}

// A character value is shown as a text, even one that reads like a date.
TEST_F(OracleTest, ThirdTextsStayTexts) {
  // In each query the first column is text in the form of a date and the second is a real DATE.
  // The text comes from a direct conversion, through a subquery and as a literal, so the type must
  // survive each of these ways.
  for (const char* sql : {"SELECT TO_CHAR(hiredate, 'YYYY-MM-DD HH24:MI:SS'), hiredate FROM emp WHERE empno = 7839",
                          "SELECT x, hiredate FROM (SELECT TO_CHAR(hiredate, 'YYYY-MM-DD HH24:MI:SS') x, hiredate FROM emp)"
                          " WHERE ROWNUM = 1",
                          "SELECT '2020-01-01 00:00:00', DATE '2020-01-01' FROM dual"}) {
    // The statements have no bind variables, so the list stays empty.
    std::vector<oradb::OraBind> binds;
    // The query goes straight to the connection instead of through Check, since the expected
    // answers there are text, where a date and a string of the same shape look alike. The cursor
    // still holds the typed values.
    auto cursor = s->Connection().Execute(QString::fromUtf8(sql), binds, {});
    // Each row is a list of variants, whose type ids are what this test compares.
    std::vector<std::vector<QVariant>> rows;
    // The loop has no body because Fetch itself fills rows, up to 10 at a time, until it reports
    // the end. The checks below rely on rows still holding the fetched row after that last call.
    while (cursor->Fetch(10, rows)) {
    }
    // This must be an ASSERT, because indexing rows[0] in an empty result would be undefined
    // behaviour. A failure leaves the whole test, so later statements are not tried; the streamed
    // SQL tells which one failed.
    ASSERT_EQ(rows.size(), 1u) << sql;
    // A value turned into a date because of its looks would arrive as a QDateTime and fail here.
    EXPECT_EQ(rows[0][0].typeId(), QMetaType::QString) << sql;
    // The opposite check: a real DATE must not be handed over as text, or the line above could
    // pass simply because everything is a string.
    EXPECT_EQ(rows[0][1].typeId(), QMetaType::QDateTime) << sql;
  }
}

// DUMP shows the server's bytes of a value of each common type.
TEST_F(OracleTest, ThirdDump) {
  // Numbers are stored in base 100 with an exponent byte first and 1 added to each digit: 123 is 1
  // and 23, hence 194,2,24. Negative numbers store 101 minus the digit and end in 102, so -123.45
  // gives 100,78,56,102 after its exponent. A stored DATE has 100 added to century and year and 1
  // to the time fields, while a DATE literal has another type and layout: 228 + 7 * 256 = 2020.
  // Adding 1000 to the format also prints the character set. A start and length limit the bytes
  // listed, but Len stays that of the whole value.
  Check({{"SELECT DUMP('abc'), DUMP(ename), DUMP(NULL) FROM emp WHERE empno = 7839",
          "Typ=96 Len=3: 97,98,99|Typ=1 Len=4: 75,73,78,71|NULL"},
         {"SELECT DUMP(0), DUMP(1), DUMP(123), DUMP(5000), DUMP(0.5), DUMP(1e-5) FROM dual",
          "Typ=2 Len=1: 128|Typ=2 Len=2: 193,2|Typ=2 Len=3: 194,2,24|Typ=2 Len=2: 194,51|Typ=2 Len=2: 192,51|"
          "Typ=2 Len=2: 190,11"},
         {"SELECT DUMP(-1), DUMP(-123.45), DUMP(-5000), DUMP(sal) FROM emp WHERE empno = 7521",
          "Typ=2 Len=3: 62,100,102|Typ=2 Len=5: 61,100,78,56,102|Typ=2 Len=3: 61,51,102|Typ=2 Len=3: 194,13,51"},
         {"SELECT DUMP(hiredate), DUMP(DATE '2020-03-05') FROM emp WHERE empno = 7839",
          "Typ=12 Len=7: 119,181,11,17,1,1,1|Typ=13 Len=8: 228,7,3,5,0,0,0,0"},
         {"SELECT DUMP('abc', 16), DUMP('abc', 8), DUMP('abc', 17), DUMP('abc', 1016), DUMP('abcdef', 10, 2, 3),"
          " DUMP('abcdef', 10, -2) FROM dual",
          "Typ=96 Len=3: 61,62,63|Typ=96 Len=3: 141,142,143|Typ=96 Len=3: a,b,c|"
          "Typ=96 Len=3 CharacterSet=AL32UTF8: 61,62,63|Typ=96 Len=6: 98,99,100|Typ=96 Len=6: 101,102"},
         {"SELECT DUMP(TO_CHAR(1)), DUMP(UPPER('a')), DUMP('é', 16), DUMP(CHR(1) || 'é', 17) FROM dual",
          "Typ=1 Len=1: 49|Typ=96 Len=1: 65|Typ=96 Len=2: c3,a9|Typ=1 Len=3: ^A,c3,a9"},
         {"SELECT DUMP(1, 9) FROM dual", "ORA-03001"},
         {"SELECT DUMP(SYSTIMESTAMP) FROM dual", "ORA-03001"},
         {"SELECT DUMP(x) FROM (SELECT hiredate x FROM emp)", "ORA-03001"}});
}

// A foreign-key error names the key the statement broke when the columns it
// writes and the rows there tell which one.
TEST_F(OracleTest, ThirdForeignKeyNames) {
  // The single row in t_two uses parent 1 through fk_a and parent 2 through fk_b. t_other stays
  // empty, so its key to t_p1 can never be the one that blocks a delete. The parent tables and
  // rows have to come before the rows that refer to them.
  Exec({"CREATE TABLE t_p1 (id NUMBER PRIMARY KEY)", "CREATE TABLE t_p2 (id NUMBER PRIMARY KEY)",
        "CREATE TABLE t_two (a NUMBER CONSTRAINT fk_a REFERENCES t_p1, b NUMBER CONSTRAINT fk_b REFERENCES t_p2)",
        "CREATE TABLE t_other (p NUMBER CONSTRAINT fk_other REFERENCES t_p1)",
        "INSERT INTO t_p1 VALUES (1)", "INSERT INTO t_p2 VALUES (1)", "INSERT INTO t_p2 VALUES (2)",
        "INSERT INTO t_two VALUES (1, 2)"});
  // Every case is expected to fail, so they all see the same rows and do not depend on each other.
  // For the values 1 and 99, a finds its parent in t_p1 and only b can be at fault. The second
  // case lists the columns in reverse, so the 7 belongs to a, and pairing values by table order
  // would name the wrong key. The UPDATE writes only b, which rules out fk_a.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"INSERT INTO t_two VALUES (1, 99)", "ORA-02291: integrity constraint (SCOTT.FK_B) violated - parent key not found"},
      {"INSERT INTO t_two (b, a) VALUES (1, 7)", "ORA-02291: integrity constraint (SCOTT.FK_A) violated - parent key not found"},
      {"UPDATE t_two SET b = 5", "ORA-02291: integrity constraint (SCOTT.FK_B) violated - parent key not found"},
      // both keys point at t_p1's row, but only FK_A has a child row
      {"DELETE FROM t_p1", "ORA-02292: integrity constraint (SCOTT.FK_A) violated - child record found"},
      {"UPDATE t_p2 SET id = 3 WHERE id = 2", "ORA-02292: integrity constraint (SCOTT.FK_B) violated - child record found"},
      // two keys either of which can have failed: no name is guessed
      {"INSERT INTO t_two SELECT 5, 6 FROM dual", "ORA-02291: integrity constraint violated - parent key not found"}};
  // The whole message is compared, since the constraint name is the point here and a check of the
  // ORA code alone would not notice a wrong one.
  for (const auto& [sql, text] : cases) EXPECT_EQ(ErrorText(QString::fromUtf8(sql)), QString::fromUtf8(text)) << sql;
}


// MEDIAN of eight salaries averages the middle two, (2450 + 2850) / 2 = 2650, and for comm it
// skips nulls: (300 + 500) / 2 = 400. NTH_VALUE needs the full window so that every row sees the
// same value and DISTINCT leaves one row. NEXT_DAY is strictly later, so a Thursday gives the
// Thursday after it. In the CAST case the last bar is data joined to the blank-padded CHAR(3), not
// a column separator. The doubled backslash is C++ escaping; the SQL contains a single one.
TEST_F(OracleTest, ThirdMoreQueries) {
  // DISTINCT inside an analytic function (the server: 10|2;20|3;30|2) is refused, not misread
  Check({{"SELECT DISTINCT deptno, COUNT(DISTINCT job) OVER (PARTITION BY deptno) FROM emp ORDER BY 1", "ORA-03001"},
         {"SELECT DISTINCT NTH_VALUE(sal, 2) OVER (ORDER BY sal ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)"
          " FROM emp", "1250"},
         {"SELECT MEDIAN(sal), MEDIAN(comm) FROM emp", "2650|400"},
         // a RANGE offset over DATE keys counts days
         {"SELECT ename, COUNT(*) OVER (ORDER BY hiredate RANGE BETWEEN 30 PRECEDING AND CURRENT ROW) FROM emp"
          " WHERE deptno = 30 ORDER BY hiredate", "ALLEN|1;WARD|2;BLAKE|1"},
         // IGNORE NULLS skips the window's NULLs
         {"SELECT ename, LAG(comm IGNORE NULLS) OVER (ORDER BY empno) FROM emp WHERE deptno = 30", "ALLEN|NULL;WARD|300;BLAKE|500"},
         {"SELECT ename, FIRST_VALUE(comm) IGNORE NULLS OVER (ORDER BY empno) FROM emp",
          "SMITH|NULL;ALLEN|300;WARD|300;JONES|300;BLAKE|300;CLARK|300;SCOTT|300;KING|300"},
         {"SELECT deptno, COUNT(*) FROM emp GROUP BY deptno HAVING deptno > 10 ORDER BY 1", "20|3;30|3"},
         {"SELECT job, COUNT(*) FROM emp WHERE 1 = 2 GROUP BY job", ""},
         {"SELECT * FROM (SELECT ename FROM emp ORDER BY ename) WHERE ROWNUM <= 2 ORDER BY ename DESC", "BLAKE;ALLEN"},
         {"SELECT ename FROM emp ORDER BY LENGTH(ename), ename", "KING;WARD;ALLEN;BLAKE;CLARK;JONES;SCOTT;SMITH"},
         {"SELECT sal * 2 dbl FROM emp WHERE deptno = 10 ORDER BY dbl DESC", "10000;4900"},
         {"SELECT ename FROM emp WHERE deptno = 10 ORDER BY sal", "CLARK;KING"},
         {"SELECT ename FROM emp e ORDER BY e.sal DESC FETCH FIRST 1 ROWS ONLY", "KING"},
         {"SELECT COUNT(*) FROM emp WHERE sal BETWEEN 3000 AND 2000", "0"},
         {"SELECT LTRIM('xxyxa', 'xy'), RTRIM('abcxx', 'x'), TRIM(BOTH 'x' FROM 'xaxx'), TRIM(LEADING '0' FROM '00120')"
          " FROM dual", "a|abc|a|120"},
         {"SELECT INSTR('abc', 'c', 10), SUBSTR('abc', 2, 100), REPLACE('abc', NULL), NVL(REPLACE(NULL, 'a', 'b'), 'n')"
          " FROM dual", "0|bc|abc|n"},
         {"SELECT TO_CHAR(123.40), LENGTH(TO_CHAR(123.40)), REGEXP_REPLACE('a1b2', '\\d', ''),"
          " NVL(REGEXP_SUBSTR('abc', '[[:digit:]]'), 'none') FROM dual", "123.4|5|ab|none"},
         {"SELECT NEXT_DAY(DATE '2020-03-05', 'THURSDAY'), ROUND(TO_DATE('2020-03-05 12:00', 'YYYY-MM-DD HH24:MI'), 'DD')"
          " FROM dual", "2020-03-12 00:00:00|2020-03-06 00:00:00"},
         {"SELECT TO_DATE('05.03.2020') FROM dual", "ORA-01843"},
         // CAST converts through the session's formats, as the server's implicit conversions do
         {"SELECT CAST(hiredate AS VARCHAR2(20)), CAST(sal AS VARCHAR2(10)), CAST(0.5 AS CHAR(3)) || '|' FROM emp"
          " WHERE empno = 7521", "22-FEB-81|1250|.5 |"},
         {"SELECT CAST('17-NOV-81' AS DATE) FROM dual", "1981-11-17 00:00:00"},
         {"SELECT CAST('2020-01-01' AS DATE) FROM dual", "ORA-01861"},
         // PIVOT XML is refused (plain PIVOT runs: PivotTest)
         {"SELECT * FROM (SELECT deptno, job, sal FROM emp) PIVOT XML (SUM(sal) FOR deptno IN (ANY))", "ORA-03001"}});
}

}  // namespace
