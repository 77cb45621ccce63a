// Everyday statements around table aliases in row changes, ROWNUM, IN lists,
// DECODE and the columns of views, WITH queries and subqueries, with the
// answers the server gives. Each table holds one kind of behaviour.
#include "OracleFixture.h"

namespace {

// A table alias in UPDATE and DELETE names the target row in the SET list,
// the WHERE clause and the subqueries correlated with it.
TEST_F(OracleTest, EverydayAliasedUpdates) {
  // The statements run in order on the same rows, so each SELECT checks the change before it and a
  // moved entry alters later answers. An empty answer marks a change that succeeds. The department
  // 30 total shows how: its three rows gain 100 each, which takes 5700 to 6000. Quoted "E" works
  // like a bare e because unquoted names fold to upper case. A refused UPDATE must leave the rows
  // alone, which is why the salary of 7839 is still 7 after ORA-00942.
  Check({{"UPDATE emp e SET e.sal = (SELECT MAX(x.sal) FROM emp x WHERE x.deptno = e.deptno) WHERE e.empno = 7369", ""},
         {"SELECT sal FROM emp WHERE empno = 7369", "3000"},
         {"UPDATE emp e SET e.comm = (SELECT COUNT(*) FROM emp m WHERE m.mgr = e.empno) WHERE e.job = 'MANAGER'", ""},
         {"SELECT ename, comm FROM emp WHERE job = 'MANAGER' ORDER BY ename", "BLAKE|2;CLARK|0;JONES|1"},
         {"UPDATE emp e SET (sal, comm) = (SELECT d.deptno * 100, NULL FROM dept d WHERE d.deptno = e.deptno)"
          " WHERE e.deptno = 10", ""},
         {"SELECT SUM(sal), COUNT(comm) FROM emp WHERE deptno = 10", "2000|0"},
         {"UPDATE emp e SET e.sal = e.sal + 100"
          " WHERE EXISTS (SELECT 1 FROM dept d WHERE d.deptno = e.deptno AND d.loc = 'CHICAGO')", ""},
         {"SELECT SUM(sal) FROM emp WHERE deptno = 30", "6000"},
         {"UPDATE emp AS e SET e.sal = 1", "ORA-00971"},
         {"UPDATE emp \"E\" SET \"E\".sal = 7 WHERE \"E\".empno = 7839", ""},
         {"UPDATE scott_is_not_here.emp e SET e.sal = 1", "ORA-00942"},
         {"SELECT sal FROM emp WHERE empno = 7839", "7"},
         // With an alias the table's own name no longer qualifies its columns.
         {"UPDATE emp e SET emp.sal = 1 WHERE e.empno = 7839", "ORA-00904"},
         {"UPDATE emp e SET e.sal = 1 WHERE emp.empno = 7839", "ORA-00904"},
         {"UPDATE emp e SET x.sal = 1", "ORA-00904"},
         {"UPDATE emp SET emp.sal = 8 WHERE emp.empno = 7839", ""},
         {"SELECT sal FROM emp WHERE empno = 7839", "8"},
         {"UPDATE emp e SET e.sal = 1, e.sal = 2", "ORA-00957"}});
}

// RETURNING reads the changed row through the alias as the rest of the statement does.
TEST_F(OracleTest, EverydayAliasedReturning) {
  // The two statements return opposite sides of a change. UPDATE gives the value after the SET, so
  // a salary of 5000 comes back as 5001, while DELETE gives the value the row held before it went.
  for (const auto& [sql, value] :
       {std::pair{"UPDATE emp e SET e.sal = e.sal + 1 WHERE e.ename = 'KING' RETURNING e.sal INTO :x", "5001"},
        std::pair{"DELETE FROM emp e WHERE e.ename = 'SMITH' RETURNING e.empno INTO :x", "7369"}}) {
    // The bind is named without its colon and in upper case, though the statement writes :x. It
    // starts as an empty QVariant, so a statement that returned nothing into it would fail the
    // value check below.
    std::vector<oradb::OraBind> binds{{QStringLiteral("X"), QVariant(), oradb::ptOutput}};
    // An empty result means the statement ran without an error code; the returned value arrives
    // through the bind and not through this result.
    EXPECT_EQ(Run(QString::fromLatin1(sql), binds), QString()) << sql;
    // The value is compared as text, so a number must come back in its plain form: 5001 passes and
    // 5001.0 would not.
    EXPECT_EQ(binds[0].value.toString(), QString::fromLatin1(value)) << sql;
  }
}

// DELETE is checked by the rows that survive, each statement working on what the previous one
// left. The keyword FROM is optional, and both spellings must accept an alias.
TEST_F(OracleTest, EverydayAliasedDeletes) {
  // The first DELETE compares each salary with its own department's average: department 30
  // averages 5700 / 3 = 1900, so only BLAKE stays there. KING goes next, then the two rows above
  // 2900, which leaves BLAKE alone. The refused DELETE must not remove him, because the last
  // statement keeps just the departments that still have an employee, and that is SALES only
  // through him.
  Check({{"DELETE FROM emp e WHERE e.sal < (SELECT AVG(x.sal) FROM emp x WHERE x.deptno = e.deptno)", ""},
         {"SELECT ename FROM emp ORDER BY ename", "BLAKE;JONES;KING;SCOTT"},
         {"DELETE emp e WHERE e.ename = 'KING'", ""},
         {"DELETE FROM emp x WHERE x.empno IN (SELECT e.empno FROM emp e WHERE e.deptno = x.deptno AND e.sal > 2900)", ""},
         {"SELECT ename FROM emp", "BLAKE"},
         {"DELETE FROM emp e WHERE emp.empno = 7698", "ORA-00904"},
         {"DELETE FROM dept d WHERE NOT EXISTS (SELECT 1 FROM emp e WHERE e.deptno = d.deptno)", ""},
         {"SELECT dname FROM dept", "SALES"}});
}

// ROWNUM numbers the rows as the block's FROM and WHERE yield them, before
// ORDER BY sorts them: a limit and the numbers shown come from the unsorted rows.
TEST_F(OracleTest, EverydayRownumBeforeOrdering) {
  // The answers depend on the stored order of emp, which begins KING, JONES, BLAKE. Sorting first
  // would make the opening query return ALLEN, BLAKE, CLARK. A row takes a number only once the
  // other conditions accept it: with sal BETWEEN 1000 AND 3000, KING is passed over and JONES and
  // BLAKE become rows 1 and 2. DISTINCT also works after the limit, so two rows give departments
  // 10 and 20. ROWNUM beside GROUP BY is refused unless the grouping sits in an inner query.
  Check({{"SELECT ename FROM emp WHERE ROWNUM <= 3 ORDER BY ename", "BLAKE;JONES;KING"},
         {"SELECT ename FROM emp WHERE 3 >= ROWNUM ORDER BY 1", "BLAKE;JONES;KING"},
         {"SELECT ename FROM emp WHERE ROWNUM <= 1 + 2 ORDER BY ename DESC", "KING;JONES;BLAKE"},
         {"SELECT ename FROM emp WHERE deptno = 20 AND ROWNUM < 3 ORDER BY sal DESC", "SCOTT;JONES"},
         {"SELECT ename FROM emp WHERE ROWNUM <= 2 AND sal > 2000 ORDER BY ename", "JONES;KING"},
         {"SELECT ename FROM emp WHERE ROWNUM = 1 ORDER BY ename DESC", "KING"},
         {"SELECT ename FROM emp WHERE ROWNUM <= 0", ""},
         {"SELECT ROWNUM, ename FROM emp WHERE deptno = 10 ORDER BY ename", "2|CLARK;1|KING"},
         {"SELECT ROWNUM rn, ename FROM emp WHERE deptno = 30 ORDER BY ename DESC", "3|WARD;1|BLAKE;2|ALLEN"},
         {"SELECT ename, ROWNUM FROM emp WHERE ROWNUM <= 2 ORDER BY ename", "JONES|2;KING|1"},
         {"SELECT ROWNUM, ename FROM emp WHERE ROWNUM <= 3 ORDER BY ename", "3|BLAKE;2|JONES;1|KING"},
         {"SELECT ROWNUM FROM emp WHERE ROWNUM <= 3 ORDER BY ROWNUM DESC", "3;2;1"},
         {"SELECT DISTINCT deptno FROM emp WHERE ROWNUM <= 2 ORDER BY deptno", "10;20"},
         {"SELECT ROWNUM, ename FROM (SELECT ename FROM emp WHERE deptno = 20 ORDER BY ename DESC)",
          "1|SMITH;2|SCOTT;3|JONES"},
         {"SELECT ROWNUM, deptno, COUNT(*) FROM emp GROUP BY deptno", "ORA-00979"},
         {"SELECT ROWNUM, d, c FROM (SELECT deptno d, COUNT(*) c FROM emp GROUP BY deptno ORDER BY c DESC, d)",
          "1|20|3;2|30|3;3|10|2"},
         // Only the top-level AND chain matters: an OR inside parentheses, a
         // subquery or BETWEEN's AND leave the limit where it is.
         {"SELECT ename FROM emp WHERE (deptno = 10 OR deptno = 20) AND ROWNUM <= 2 ORDER BY ename", "JONES;KING"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM <= 2 AND ename IN (SELECT ename FROM emp WHERE job = 'MANAGER' OR job = 'CLERK')",
          "2"},
         {"SELECT ename FROM emp WHERE ROWNUM <= 2 AND sal BETWEEN 1000 AND 3000 ORDER BY ename", "BLAKE;JONES"}});
}

// Each operand of a set operation numbers its own rows; the limit is not the whole result's.
TEST_F(OracleTest, EverydayRownumInSetOperations) {
  // A limit on the whole result would cut the first answer short: two employees plus one
  // department make three rows. In the UNION count, department 10 gives KING and CLARK and the
  // limited operand gives KING and JONES; the shared KING is counted once, hence 3. MINUS likewise
  // removes KING after the limit has picked two rows, and no third row moves up to replace him.
  Check({{"SELECT ename FROM emp WHERE ROWNUM <= 2 UNION ALL SELECT dname FROM dept WHERE ROWNUM <= 1",
          "KING;JONES;ACCOUNTING"},
         {"SELECT ename FROM emp WHERE ROWNUM <= 2 MINUS SELECT 'KING' FROM dual", "JONES"},
         {"SELECT COUNT(*) FROM (SELECT ename FROM emp WHERE deptno = 10 UNION SELECT ename FROM emp WHERE ROWNUM <= 2)", "3"},
         {"SELECT e.ename FROM emp e, dept d WHERE e.deptno = d.deptno AND ROWNUM <= 1 UNION SELECT 'X' FROM dual ORDER BY 1",
          "KING;X"}});
}

// The bounds ROWNUM is compared with: fractions, values below one, BETWEEN, binds.
TEST_F(OracleTest, EverydayRownumBounds) {
  // COUNT(*) yields a row even when nothing matches, so "0" tells an empty selection from a
  // missing answer. Both < 2.5 and <= 2.5 admit rows 1 and 2, so a fraction can't simply be cut
  // off before a strict comparison: < 2 would admit one row. BETWEEN 2 AND 5 finds nothing because
  // the first candidate is number 1; once it is rejected, the next candidate is number 1 again. A
  // negative bound must mean no rows, not no limit.
  Check({{"SELECT COUNT(*) FROM emp WHERE ROWNUM <= -1", "0"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM < 0", "0"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM <= 2.5", "2"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM < 2.5", "2"},
         {"SELECT COUNT(*) FROM emp WHERE 2.5 > ROWNUM", "2"},
         {"SELECT ename FROM emp WHERE ROWNUM BETWEEN 1 AND 2 ORDER BY ename", "JONES;KING"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM BETWEEN 2 AND 5", "0"},
         {"SELECT COUNT(*) FROM emp WHERE deptno = 30 AND ROWNUM BETWEEN 0 AND 2", "2"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM BETWEEN 1 AND 0", "0"}});
  // The limit is unknown until the bind arrives, so zero and negative values have to be handled
  // with the value at hand, giving the same answers as the literals above.
  for (const auto& [n, rows] : {std::pair{"0", "0"}, std::pair{"3", "3"}, std::pair{"-2", "0"}}) {
    // The number is bound as character data, so the comparison with ROWNUM also has to treat the
    // text "3" as a number.
    std::vector<oradb::OraBind> binds{{QStringLiteral("N"), QString::fromLatin1(n), oradb::ptInput}};
    // The bound value is added to the message because the three rounds share one statement and
    // could not be told apart otherwise.
    EXPECT_EQ(Run(QStringLiteral("SELECT COUNT(*) FROM emp WHERE ROWNUM <= :n"), binds), QString::fromLatin1(rows)) << n;
  }
}

// A row change numbers the rows its WHERE lets through as a query does.
TEST_F(OracleTest, EverydayRownumInRowChanges) {
  // The stored order decides which rows change. The first UPDATE reaches KING and CLARK before any
  // clerk outside department 10, and the first DELETE takes JONES, the earliest row of departments
  // 20 and 30. The next one removes BLAKE and ALLEN and leaves WARD. The inserts therefore see
  // five employees: the plain limit copies KING and CLARK, while the sorted inner query supplies
  // SMITH, the lowest paid. A limit lost in CREATE TABLE AS would copy five rows instead of 3.
  Check({{"UPDATE emp e SET e.comm = 7 WHERE (e.deptno = 10 OR e.job = 'CLERK') AND ROWNUM <= 2", ""},
         {"SELECT ename FROM emp WHERE comm = 7 ORDER BY ename", "CLARK;KING"},
         {"DELETE FROM emp WHERE (deptno = 20 OR deptno = 30) AND ROWNUM <= 1", ""},
         {"SELECT ename FROM emp WHERE deptno = 20 ORDER BY ename", "SCOTT;SMITH"},
         {"DELETE emp d WHERE d.deptno = 30 AND ROWNUM < 3", ""},
         {"SELECT ename FROM emp WHERE deptno = 30", "WARD"},
         {"CREATE TABLE t_top (n VARCHAR2(10))", ""},
         {"INSERT INTO t_top SELECT ename FROM emp WHERE ROWNUM <= 2 ORDER BY ename", ""},
         {"INSERT INTO t_top (n) SELECT * FROM (SELECT ename FROM emp ORDER BY sal) WHERE ROWNUM <= 1", ""},
         {"SELECT n FROM t_top ORDER BY 1", "CLARK;KING;SMITH"},
         {"CREATE TABLE t_copy AS SELECT * FROM emp WHERE ROWNUM <= 3", ""},
         {"SELECT COUNT(*) FROM t_copy", "3"}});
}

// The top-n idiom: the inner query sorts, the outer one numbers the sorted rows.
TEST_F(OracleTest, EverydayRownumTopN) {
  // Merging the inner query into the outer one would break these, since the limit would then apply
  // before the sort: the first query would give KING, JONES, BLAKE instead of KING, SCOTT, JONES.
  // An outer ORDER BY only rearranges the rows already chosen, so the two lowest paid stay SMITH
  // and WARD whichever way they are listed.
  Check({{"SELECT * FROM (SELECT ename, sal FROM emp ORDER BY sal DESC, ename) WHERE ROWNUM <= 3",
          "KING|5000;SCOTT|3000;JONES|2975"},
         {"SELECT ename FROM (SELECT ename FROM emp WHERE deptno = 30 ORDER BY hiredate) WHERE ROWNUM < 3", "ALLEN;WARD"},
         {"SELECT ename FROM (SELECT * FROM emp ORDER BY sal) WHERE ROWNUM <= 2 ORDER BY ename", "SMITH;WARD"},
         {"SELECT ename FROM (SELECT * FROM (SELECT * FROM emp ORDER BY sal) WHERE ROWNUM <= 2) ORDER BY ename DESC",
          "WARD;SMITH"},
         {"SELECT e.ename FROM (SELECT ename, sal FROM emp ORDER BY sal DESC) e WHERE ROWNUM <= 1", "KING"},
         {"SELECT ename FROM emp WHERE sal = (SELECT sal FROM (SELECT sal FROM emp ORDER BY sal) WHERE ROWNUM = 1)", "SMITH"},
         {"SELECT COUNT(*) FROM (SELECT * FROM emp ORDER BY ename) WHERE ROWNUM <= 5", "5"}});
}

// A CHAR value in an IN list compares as in "=": blank-padded with literals
// and other CHAR values, without padding with VARCHAR2 values and binds.
TEST_F(OracleTest, EverydayCharInLists) {
  // The column c holds 'A' and 'B' padded to three characters, while v keeps 'A' and 'B ' as
  // written. A list can therefore need both rules at once: in c IN (v, 'X') the literal is padded
  // but v is not, so even 'A' misses. RTRIM(c) is no longer CHAR, so it equals v in the first row
  // only, where v has no trailing blank. Subqueries follow the type of the column they select,
  // which is why b.c matches both rows and v none.
  Check({{"CREATE TABLE t_in (c CHAR(3), v VARCHAR2(5))", ""},
         {"INSERT INTO t_in VALUES ('A', 'A')", ""},
         {"INSERT INTO t_in VALUES ('B', 'B ')", ""},
         {"SELECT COUNT(*) FROM t_in WHERE c IN ('A', 'B')", "2"},
         {"SELECT COUNT(*) FROM t_in WHERE c IN ('A ', 'B  ')", "2"},
         {"SELECT COUNT(*) FROM t_in WHERE c NOT IN ('A')", "1"},
         {"SELECT COUNT(*) FROM t_in WHERE c IN (v, 'X')", "0"},
         {"SELECT COUNT(*) FROM t_in WHERE c NOT IN (v)", "2"},
         {"SELECT COUNT(*) FROM t_in WHERE v IN ('A', 'B')", "1"},
         {"SELECT COUNT(*) FROM t_in WHERE v IN (c, 'B ')", "1"},
         {"SELECT COUNT(*) FROM t_in WHERE RTRIM(c) IN (v)", "1"},
         {"SELECT COUNT(*) FROM t_in a WHERE a.c IN (SELECT b.c FROM t_in b)", "2"},
         {"SELECT COUNT(*) FROM t_in WHERE c IN (SELECT v FROM t_in)", "0"},
         {"SELECT COUNT(*) FROM t_in WHERE c NOT IN (SELECT v FROM t_in)", "2"},
         {"SELECT COUNT(*) FROM t_in WHERE v IN (SELECT c FROM t_in)", "0"},
         {"SELECT COUNT(*) FROM t_in WHERE RTRIM(c) IN (SELECT RTRIM(v) FROM t_in)", "2"}});
  // One statement with the text for its two binds and the count expected, also as text.
  struct BindCase {
    const char* sql;
    const char* a;
    // Supplied in every case, even for the last statement, which does not mention :b.
    const char* b;
    const char* rows;
  };
  // Binds must match the stored padding exactly. 'A' and 'B' find nothing, and 'A  ' finds one
  // row. In the NOT IN case 'B  ' excludes the second row while the unpadded 'A' fails to exclude
  // the first, leaving 1. The last case mixes both rules: the bind 'A' misses, but the literal 'B'
  // is padded and matches.
  for (const BindCase& c : {BindCase{"SELECT COUNT(*) FROM t_in WHERE c IN (:a, :b)", "A", "B", "0"},
                            BindCase{"SELECT COUNT(*) FROM t_in WHERE c IN (:a, :b)", "A  ", "x", "1"},
                            BindCase{"SELECT COUNT(*) FROM t_in WHERE c NOT IN (:a, :b)", "A", "B  ", "1"},
                            BindCase{"SELECT COUNT(*) FROM t_in WHERE c IN (:a, 'B')", "A", "x", "1"}}) {
    std::vector<oradb::OraBind> binds{{QStringLiteral("A"), QString::fromLatin1(c.a), oradb::ptInput},
                                      {QStringLiteral("B"), QString::fromLatin1(c.b), oradb::ptInput}};
    // The bind values belong in the message because two cases use the same SQL text.
    EXPECT_EQ(Run(QString::fromLatin1(c.sql), binds), QString::fromLatin1(c.rows)) << c.sql << " a=" << c.a << " b=" << c.b;
  }
}

// The same wherever the IN stands: in a CASE branch, in a subquery's
// condition, after a condition whose number the session binds.
TEST_F(OracleTest, EverydayCharInListsWhereverTheyStand) {
  // The expected counts need the padding rule applied to each list element separately. In the
  // CASE, the first row matches through the literal 'A' only, and the second fails since 'B  '
  // differs from 'B '. LENGTH(v) > 1 leaves just the second row, which the literal 'B' then
  // excludes, giving 0. Concatenation keeps the blanks of c, so c || 'x' is 'A  x' and equals the
  // literal but not v || 'x'.
  Check({{"CREATE TABLE t_in (c CHAR(3), v VARCHAR2(5))", ""},
         {"INSERT INTO t_in VALUES ('A', 'A')", ""},
         {"INSERT INTO t_in VALUES ('B', 'B ')", ""},
         {"SELECT COUNT(*) FROM t_in WHERE CASE WHEN c IN (v, 'A') THEN 1 ELSE 0 END = 1", "1"},
         {"SELECT COUNT(*) FROM t_in a WHERE EXISTS (SELECT 1 FROM t_in b WHERE b.c IN (a.v, 'B') AND b.v = a.v)", "1"},
         {"SELECT COUNT(*) FROM t_in WHERE LENGTH(v) > 0 AND c NOT IN (v, 'B')", "1"},
         {"SELECT COUNT(*) FROM t_in WHERE LENGTH(v) > 1 AND c NOT IN (v, 'B')", "0"},
         {"SELECT COUNT(*) FROM t_in WHERE LENGTH(v) > 0 AND c || 'x' IN (v || 'x', 'A  x')", "1"}});
}

// DECODE compares its expression and search values in the type of the first
// search value.
TEST_F(OracleTest, EverydayDecodeSearchTypes) {
  // With '10.0' as first search value, department 10 becomes the text '10' and does not match;
  // with a number first, '20.0' is converted and equals 20. Later search values are converted only
  // when reached: 'ten' does no harm to employee 7839, whose department 10 matches first, but
  // raises ORA-01722 for 7566 in department 20. The date case compares text, so it relies on the
  // session's date format. A leading NULL does not match a salary of 800, and the search goes on.
  Check({{"SELECT DECODE(deptno, '10', 'x', 'y') FROM emp WHERE empno = 7839", "x"},
         {"SELECT DECODE(deptno, 10, 'x', '20', 'y', 'z') FROM emp WHERE empno = 7566", "y"},
         {"SELECT DECODE(deptno, 10, 'x', '20.0', 'y', 'z') FROM emp WHERE empno = 7566", "y"},
         {"SELECT DECODE(deptno, '10.0', 'x', 'y') FROM emp WHERE empno = 7839", "y"},
         {"SELECT DECODE('10', 10, 'x', 'y') FROM dual", "x"},
         {"SELECT DECODE('10.0', 10, 'x', 'y') FROM dual", "x"},
         {"SELECT DECODE(10, '10.0', 'x', 'y') FROM dual", "y"},
         {"SELECT DECODE(ename, 10, 'x', 'y') FROM emp WHERE empno = 7839", "ORA-01722"},
         {"SELECT DECODE(deptno, 10, 'x', 'ten', 'y', 'z') FROM emp WHERE empno = 7839", "x"},
         {"SELECT DECODE(deptno, 10, 'x', 'ten', 'y', 'z') FROM emp WHERE empno = 7566", "ORA-01722"},
         {"SELECT DECODE(hiredate, '17-NOV-81', 'y', 'n') FROM emp WHERE empno = 7839", "y"},
         {"SELECT DECODE(hiredate, 5, 'y', 'n') FROM emp", "ORA-00932"},
         {"SELECT COUNT(*) FROM emp WHERE DECODE(job, 'CLERK', 1, 0) = 1", "1"},
         {"SELECT DECODE(sal, NULL, 'none', 800, 'low', 'other') FROM emp WHERE empno = 7369", "low"},
         {"SELECT SUM(DECODE(deptno, '30', 1, 0)) FROM emp", "3"},
         // Character values compare without padding in DECODE, unlike "=" and CASE.
         {"CREATE TABLE t_d (c CHAR(3), v VARCHAR2(5))", ""},
         {"INSERT INTO t_d VALUES ('A', 'A ')", ""},
         {"SELECT DECODE(c, 'A', 'y', 'n'), DECODE(c, 'A  ', 'y', 'n'), DECODE(v, 'A', 'y', 'n') FROM t_d", "n|y|n"},
         {"SELECT DECODE(c, v, 'y', 'n'), CASE c WHEN 'A' THEN 'y' ELSE 'n' END FROM t_d", "n|y"}});
}

// The columns of views, WITH queries and single-row subqueries carry the type
// of the query they come from, so conversions and refusals follow them too.
TEST_F(OracleTest, EverydayDerivedColumnTypes) {
  // Several counts reveal which type was used. KING's doubled salary of 10000 exceeds 9000 as a
  // number, but as text '10000' sorts before '9000'. Likewise s > '2999' gives 2, whereas a text
  // comparison would also let in '800'. NVL converts its second argument to the type of the first
  // even when that is not null, hence the conversion errors. CASE and COALESCE do not convert
  // between text and numbers and refuse the mix with ORA-00932.
  Check({{"CREATE VIEW v_emp AS SELECT empno, ename, hiredate, sal * 2 AS dbl, TO_CHAR(deptno) AS dept_text FROM emp", ""},
         {"SELECT NVL(hiredate, 'x') FROM v_emp WHERE empno = 7839", "ORA-01858"},
         {"SELECT COUNT(*) FROM v_emp WHERE hiredate > 5", "ORA-00932"},
         {"SELECT COUNT(*) FROM v_emp WHERE dbl > '9000'", "1"},
         {"SELECT COUNT(*) FROM v_emp WHERE dbl = 'many'", "ORA-01722"},
         {"SELECT NVL(dbl, 'none') FROM v_emp WHERE empno = 7839", "ORA-01722"},
         {"SELECT COUNT(*) FROM v_emp WHERE dept_text = 10", "2"},
         {"SELECT CASE WHEN empno > 0 THEN dbl ELSE 'x' END FROM v_emp", "ORA-00932"},
         {"SELECT DECODE(dbl, 10000, 'top', 'rest') FROM v_emp WHERE empno = 7839", "top"},
         {"WITH w AS (SELECT hiredate h, sal s FROM emp) SELECT COUNT(*) FROM w WHERE h > 5", "ORA-00932"},
         {"WITH w AS (SELECT hiredate h, sal s FROM emp) SELECT COUNT(*) FROM w WHERE s > '2999'", "2"},
         {"WITH w (h, s) AS (SELECT hiredate, sal FROM emp) SELECT NVL(s, 'x') FROM w", "ORA-01722"},
         {"WITH w AS (SELECT ename FROM emp) SELECT COUNT(*) FROM w WHERE ename = 10", "ORA-01722"},
         {"SELECT COUNT(*) FROM (SELECT hiredate h FROM emp) WHERE h > 5", "ORA-00932"},
         {"SELECT COUNT(*) FROM (SELECT sal * 1 s FROM emp) q WHERE q.s > '2999'", "2"},
         {"SELECT NVL((SELECT MAX(hiredate) FROM emp), 'x') FROM dual", "ORA-01858"},
         {"SELECT COUNT(*) FROM emp WHERE (SELECT MAX(sal) FROM emp) = 'big'", "ORA-01722"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate > (SELECT MAX(sal) FROM emp)", "ORA-00932"},
         {"SELECT COALESCE((SELECT MAX(ename) FROM emp), 0) FROM dual", "ORA-00932"}});
}

// Views and WITH queries over everyday statements: ROWNUM inside them, their
// columns' types in comparisons, aliases and IN lists around them.
TEST_F(OracleTest, EverydayViewsAndWithQueries) {
  // The queries that only read come before the row changes, since those alter emp for everything
  // after them. The codes of v_dec split the eight employees into 2, 3 and 3, so 'A' and 'S'
  // together give 5. In v_cv the column stays CHAR(4), so 'ab' matches by padding, while cx
  // contains the two blanks before its x. The UPDATE renames the job of four managers, and the
  // DELETE then removes the three remaining clerks and salesmen, leaving 5.
  Check({{"CREATE VIEW v_top AS SELECT * FROM (SELECT ename, sal FROM emp ORDER BY sal DESC) WHERE ROWNUM <= 3", ""},
         {"SELECT ename FROM v_top ORDER BY ename", "JONES;KING;SCOTT"},
         {"SELECT COUNT(*) FROM v_top WHERE sal > '2999'", "2"},
         {"WITH t AS (SELECT ename, sal FROM emp ORDER BY sal DESC) SELECT ename FROM t WHERE ROWNUM <= 2", "KING;SCOTT"},
         {"WITH d AS (SELECT deptno, COUNT(*) c FROM emp GROUP BY deptno)"
          " SELECT dname, c FROM dept JOIN d USING (deptno) ORDER BY c DESC, dname", "RESEARCH|3;SALES|3;ACCOUNTING|2"},
         {"CREATE VIEW v_dec AS SELECT ename, DECODE(deptno, 10, 'A', 20, 'R', 'S') code FROM emp", ""},
         {"SELECT COUNT(*) FROM v_dec WHERE code = 'R'", "3"},
         {"SELECT COUNT(*) FROM v_dec WHERE code IN ('A', 'S')", "5"},
         {"CREATE TABLE t_cv (c CHAR(4))", ""},
         {"INSERT INTO t_cv VALUES ('ab')", ""},
         {"CREATE VIEW v_cv AS SELECT c, c || 'x' cx FROM t_cv", ""},
         {"SELECT COUNT(*) FROM v_cv WHERE c = 'ab' AND c IN ('ab', 'x')", "1"},
         {"SELECT COUNT(*) FROM (SELECT c FROM t_cv) WHERE c = 'ab'", "1"},
         {"SELECT COUNT(*) FROM v_cv WHERE cx = 'ab  x'", "1"},
         {"UPDATE emp e SET e.job = 'LEAD' WHERE e.empno IN (SELECT m.mgr FROM emp m WHERE m.deptno = e.deptno)", ""},
         {"SELECT COUNT(*) FROM emp WHERE job = 'LEAD'", "4"},
         {"DELETE FROM emp e WHERE e.job IN ('CLERK', 'SALESMAN')", ""},
         {"SELECT COUNT(*) FROM emp", "5"}});
}

}  // namespace
