// A fourth round of everyday statements with the answers the server
// documents: three-valued logic, aggregates over NULLs and empty sets, LIKE
// with escapes and CHAR columns, number and date format models, CAST, the
// texts of constraint errors, constraints added to tables that break them,
// savepoints and read-only transactions, identity columns and temporary
// tables, the dictionary's description of everyday columns, and DML whose
// subqueries find nothing.
#include "OracleFixture.h"

namespace {

// A condition that is UNKNOWN selects nothing, and NOT UNKNOWN is UNKNOWN too.
TEST_F(OracleTest, FourthThreeValuedLogic) {
  // Each pair is a statement and its expected result: columns are joined by "|", rows by ";", a
  // NULL is written NULL, and an empty string stands for no rows or a statement that just
  // succeeds. An "ORA-" entry expects that error. One emp row has no mgr, so NOT IN over all of
  // mgr compares with a NULL and is never TRUE, giving 0. With that NULL filtered out, the four
  // employees nobody reports to appear, as they do with NOT EXISTS, which only asks whether a row
  // was found.
  Check({{"SELECT COUNT(*) FROM emp WHERE deptno NOT IN (10, NULL)", "0"},
         {"SELECT COUNT(*) FROM emp WHERE empno NOT IN (SELECT mgr FROM emp)", "0"},
         {"SELECT COUNT(*) FROM emp WHERE empno NOT IN (SELECT mgr FROM emp WHERE mgr IS NOT NULL)", "4"},
         {"SELECT COUNT(*) FROM emp e WHERE NOT EXISTS (SELECT 1 FROM emp m WHERE m.mgr = e.empno)", "4"},
         {"SELECT COUNT(*) FROM emp WHERE empno IN (SELECT mgr FROM emp)", "4"},
         {"SELECT COUNT(*) FROM emp WHERE sal NOT IN (SELECT sal FROM emp WHERE deptno = 40)", "8"},
         {"SELECT COUNT(*) FROM emp WHERE sal > ALL (SELECT sal FROM emp WHERE deptno = 40)", "8"},
         {"SELECT COUNT(*) FROM emp WHERE sal = ANY (SELECT sal FROM emp WHERE deptno = 40)", "0"},
         {"SELECT COUNT(*) FROM emp WHERE empno >= ALL (SELECT mgr FROM emp)", "0"},
         {"SELECT COUNT(*) FROM emp WHERE empno >= ALL (SELECT mgr FROM emp WHERE mgr IS NOT NULL)", "1"},
         {"SELECT COUNT(*) FROM dual WHERE NULL = NULL", "0"},
         {"SELECT COUNT(*) FROM dual WHERE NOT (NULL = NULL)", "0"},
         {"SELECT COUNT(*) FROM dual WHERE NULL IS NULL", "1"},
         {"SELECT COUNT(*) FROM emp WHERE comm <> 300", "1"},
         {"SELECT COUNT(*) FROM emp WHERE NOT (comm > 400)", "1"},
         {"SELECT COUNT(*) FROM emp WHERE comm > 400 OR comm <= 400", "2"},
         {"SELECT COUNT(*) FROM emp WHERE comm IN (300, NULL)", "1"},
         {"SELECT COUNT(*) FROM emp WHERE comm BETWEEN NULL AND 1000", "0"},
         // TRUE OR UNKNOWN is TRUE, FALSE AND UNKNOWN is FALSE
         {"SELECT COUNT(*) FROM emp WHERE 1 = 1 OR comm = NULL", "8"},
         {"SELECT COUNT(*) FROM emp WHERE NOT (1 = 0 AND comm = NULL)", "8"},
         {"SELECT COUNT(*) FROM emp WHERE NOT (1 = 1 AND comm = NULL)", "0"},
         // a simple CASE compares with =, so NULL never matches; DECODE matches NULL to NULL
         {"SELECT CASE NULL WHEN NULL THEN 'a' ELSE 'b' END, DECODE(NULL, 1, 'a', NULL, 'b') FROM dual", "b|b"},
         {"SELECT CASE WHEN NULL = NULL THEN 'eq' WHEN NOT (NULL = NULL) THEN 'ne' ELSE 'neither' END FROM dual", "neither"},
         {"SELECT DECODE(comm, NULL, 'none', 'some') FROM emp WHERE empno IN (7839, 7499) ORDER BY empno", "some;none"},
         {"SELECT NVL(NULL, NULL), NVL2(NULL, 1, NULL), COALESCE(NULL, NULL), NULLIF(1, NULL) FROM dual",
          "NULL|NULL|NULL|1"},
         {"SELECT GREATEST(1, NULL), LEAST('a', NULL), NULL || NULL FROM dual", "NULL|NULL|NULL"},
         {"SELECT NVL(comm, -1) + 1, NVL2(comm, comm * 2, 0) FROM emp WHERE empno IN (7839, 7521) ORDER BY empno",
          "501|1000;0|0"}});
}

// The expectations rest on the fixture's eight emp rows, of which only two have a comm, 300 and
// 500, both in department 30. The average there is 800 / 2 = 400; dividing by the department's
// three rows would give about 266.67.
TEST_F(OracleTest, FourthAggregatesOverNulls) {
  // Concatenation drops a NULL instead of passing it on, so job || comm is the bare job for six
  // rows: CLERK, MANAGER, ANALYST and PRESIDENT, plus SALESMAN300 and SALESMAN500, make 6 distinct
  // texts. COUNT('') is 0 because the empty string is NULL. Over no rows, COUNT gives 0 and the
  // other aggregates NULL, but with GROUP BY there is no group and so no row at all, which is why
  // MAX(sal) with GROUP BY expects an empty text.
  Check({{"SELECT COUNT(*), COUNT(comm), COUNT(mgr), COUNT(DISTINCT mgr), COUNT(DISTINCT comm) FROM emp", "8|2|7|4|2"},
         {"SELECT SUM(comm), AVG(comm), MIN(comm), MAX(comm), COUNT(comm) FROM emp WHERE deptno = 10",
          "NULL|NULL|NULL|NULL|0"},
         {"SELECT COUNT(*), COUNT(comm), SUM(sal), MAX(ename) FROM emp WHERE 1 = 0", "0|0|NULL|NULL"},
         // AVG divides by the rows that have a value
         {"SELECT AVG(comm), SUM(comm) / COUNT(*) FROM emp WHERE deptno = 20", "NULL|NULL"},
         {"SELECT AVG(comm), SUM(comm) / COUNT(comm) FROM emp WHERE deptno = 30", "400|400"},
         {"SELECT AVG(x) FROM (SELECT 1 x FROM dual UNION ALL SELECT 2 FROM dual)", "1.5"},
         {"SELECT MIN(ename), MAX(ename), MIN(hiredate), MAX(hiredate) FROM emp",
          "ALLEN|WARD|1980-12-17 00:00:00|1987-04-19 00:00:00"},
         // NULL is one group; it sorts last ascending
         {"SELECT comm, COUNT(*) FROM emp GROUP BY comm ORDER BY comm", "300|1;500|1;NULL|6"},
         {"SELECT mgr, COUNT(*) FROM emp GROUP BY mgr ORDER BY mgr NULLS FIRST", "NULL|1;7566|1;7698|2;7788|1;7839|3"},
         {"SELECT COUNT(DISTINCT job || deptno), COUNT(DISTINCT job || comm) FROM emp", "7|6"},
         {"SELECT deptno, SUM(comm) FROM emp GROUP BY deptno ORDER BY 1", "10|NULL;20|NULL;30|800"},
         {"SELECT COUNT(*) FROM emp GROUP BY deptno HAVING SUM(comm) IS NULL ORDER BY 1", "2;3"},
         // without GROUP BY an aggregate gives one row, even over nothing; HAVING may remove it
         {"SELECT SUM(sal) FROM emp HAVING COUNT(*) > 100", ""},
         {"SELECT COUNT(*) FROM emp WHERE 1 = 0 HAVING COUNT(*) = 0", "0"},
         {"SELECT MAX(sal) FROM emp WHERE 1 = 0 GROUP BY deptno", ""},
         {"SELECT NVL(MAX(sal), 0) FROM emp WHERE deptno = 40", "0"},
         {"SELECT COUNT(NULL), COUNT(1), COUNT('') FROM emp", "0|8|0"},
         {"SELECT SUM(DISTINCT sal), COUNT(DISTINCT sal) FROM emp WHERE deptno = 30", "5700|3"}});
}

// Adds a small table of awkward strings to the common fixture for the LIKE test. Its v column
// holds a real percent sign, a real underscore and a real backslash, each in one row, so a pattern
// that wrongly treats an escaped character as a wildcard picks up further rows and fails.
class OracleLikeTest : public OracleTest {
protected:
  void SetUp() override {
    // GoogleTest calls only the most derived SetUp, so the base one has to be called here, and
    // before the statements that create the table.
    OracleTest::SetUp();
    // Column c is CHAR(6), so 'a_b' is stored as 'a_b' with three blanks after it, and 'ab' with
    // four. The fourth row has a NULL there and so can't match any condition on c. The doubled
    // backslash is C++ escaping: the stored value is the three characters a, backslash, b.
    Exec({"CREATE TABLE t_like (v VARCHAR2(20), c CHAR(6))", "INSERT INTO t_like VALUES ('100%', 'a_b')",
          "INSERT INTO t_like VALUES ('100 percent', 'axb')", "INSERT INTO t_like VALUES ('50_50', 'ab')",
          "INSERT INTO t_like VALUES ('a\\b', NULL)"});
  }
};

// Two layers of escaping meet here. C++ halves the backslashes first, so the pattern written with
// four of them reaches the server with two, and under ESCAPE these mean one literal backslash.
TEST_F(OracleLikeTest, FourthLikeAndCharColumns) {
  // An escape text must be a single character, hence ORA-01425 for 'ab'. It must also be followed
  // by a wildcard or by itself, hence ORA-01424 when the percent sign that ends '100%' is the
  // escape. LIKE counts the padding, so 'a_b' finds nothing while 'a_b%' finds both 'a_b' and
  // 'axb'; the = operator pads the shorter side, so 'ab' and 'ab    ' are equal to it. Some
  // queries append '|' to make trailing blanks visible, which is why "||" appears in the results.
  Check({{"SELECT v FROM t_like WHERE v LIKE '100\\%' ESCAPE '\\'", "100%"},
         {"SELECT v FROM t_like WHERE v LIKE '%!%%' ESCAPE '!'", "100%"},
         {"SELECT v FROM t_like WHERE v LIKE '%\\_%' ESCAPE '\\'", "50_50"},
         {"SELECT COUNT(*) FROM t_like WHERE v LIKE '%_%'", "4"},
         {"SELECT v FROM t_like WHERE v LIKE '%\\\\%' ESCAPE '\\'", "a\\b"},
         {"SELECT COUNT(*) FROM t_like WHERE v LIKE 'A%'", "0"},
         {"SELECT COUNT(*) FROM t_like WHERE v LIKE NULL OR v NOT LIKE NULL", "0"},
         {"SELECT COUNT(*) FROM t_like WHERE v NOT LIKE '1%'", "2"},
         {"SELECT COUNT(*) FROM t_like WHERE v LIKE 'x' ESCAPE 'ab'", "ORA-01425"},
         {"SELECT COUNT(*) FROM t_like WHERE v LIKE '100%' ESCAPE '%'", "ORA-01424"},
         // a CHAR value keeps its blanks for LIKE and for the string functions
         {"SELECT COUNT(*) FROM t_like WHERE c LIKE 'a_b'", "0"},
         {"SELECT COUNT(*) FROM t_like WHERE c LIKE 'a_b%'", "2"},
         {"SELECT COUNT(*) FROM t_like WHERE c LIKE 'a_b   '", "2"},
         {"SELECT LENGTH(c), UPPER(c) || '|', SUBSTR(c, 3) || '|', REPLACE(c, ' ', '.'), LENGTH(TRIM(c)) FROM t_like"
          " WHERE v = '100%'", "6|A_B   ||b   ||a_b...|3"},
         {"SELECT CONCAT(c, 'x'), INSTR(c, ' '), LPAD(c, 8, '*') FROM t_like WHERE v = '50_50'", "ab    x|3|**ab    "},
         {"SELECT COUNT(*) FROM t_like WHERE c = 'ab' AND c <> 'ab    '", "0"},
         {"SELECT 'x' || 1.5 || 'y', 'n' || 0.5, 'n' || -0.5, 1 || 2 FROM dual", "x1.5y|n.5|n-.5|12"},
         {"SELECT 'd' || DATE '2020-03-05', CONCAT(DATE '2020-03-05', '!') FROM dual", "d05-MAR-20|05-MAR-20!"}});
}

// Without FM, a number format keeps one position in front for the sign, blank for a positive
// number. The leading blanks in the expected texts are therefore part of the result and must not
// be trimmed.
TEST_F(OracleTest, FourthNumberFormatModels) {
  // A value that doesn't fit fills the whole width with #, and the fit is judged after rounding:
  // 99.96 under '99.9' becomes 100.0, needs three integer digits, and gives five # signs, four for
  // the model and one for the sign. FM removes blanks and the zeros of trailing 9s but keeps the
  // decimal point, so 123 under 'FM999.99' is "123." while 'FM999.00' keeps both zeros.
  Check({{"SELECT TO_CHAR(1234.5, '9G999D99'), TO_CHAR(0.5, '9.99'), TO_CHAR(0.5, '0.99'), TO_CHAR(0, '999')"
          " FROM dual", " 1,234.50|  .50| 0.50|   0"},
         {"SELECT TO_CHAR(123456, '9999'), TO_CHAR(10, '9'), TO_CHAR(-5, '9'), TO_CHAR(99.96, '99.9') FROM dual",
          "#####|##|-5|#####"},
         {"SELECT TO_CHAR(123, 'FM999.99'), TO_CHAR(123, 'FM999.00'), TO_CHAR(123.456, 'FM999.999') FROM dual",
          "123.|123.00|123.456"},
         {"SELECT TO_CHAR(1234567, 'FM9.99EEEE'), TO_CHAR(0, 'FM9.9EEEE') FROM dual", "1.23E+06|0.0E+00"},
         {"SELECT TO_CHAR(12345, '$99,999'), TO_CHAR(-12345, '$99,999'), TO_CHAR(-12345, 'FM$99,999') FROM dual",
          " $12,345|-$12,345|-$12,345"},
         {"SELECT TO_CHAR(-0.5), TO_CHAR(0.5), TO_CHAR(100), TO_CHAR(-1e-5), TO_CHAR(1.10) FROM dual",
          "-.5|.5|100|-.00001|1.1"},
         {"SELECT TO_CHAR(7, 'FM00'), TO_CHAR(7, '00'), TO_CHAR(-7, 'FM00') FROM dual", "07| 07|-07"},
         {"SELECT TO_CHAR(1, 'FMTH') FROM dual", "ORA-01481"},
         {"SELECT TO_CHAR(1234.567, 'FM9,999.99') || '|' || TO_CHAR(1234.567, '9999') FROM dual", "1,234.57| 1235"}});
}

// The two-digit year expectations depend on the clock. YY gives 2050 during the years 2000 to
// 2099, and RR sends 50 to 1950 and 49 to 2049 only while the current year ends in 00 to 49.
TEST_F(OracleTest, FourthDateFormatModels) {
  // The case of the model sets the case of the output, and day and month names are padded to the
  // longest one, nine characters, unless fm is given. DDD for 5 March 2020 is 31 + 29 + 5 = 65,
  // SSSSS for 10:00:05 is 10 * 3600 + 5 = 36005, and WW turns to 2 on 8 January because week 1 is
  // the first seven days. A part missing from the input falls back to the first day or to
  // midnight. The error cases lie just outside a range, such as day 366 of 2019 or second 86400,
  // whose highest legal value is 86399.
  Check({{"SELECT TO_CHAR(DATE '2020-03-05', 'DY'), TO_CHAR(DATE '2020-03-05', 'Dy'), TO_CHAR(DATE '2020-03-05', 'dy')"
          " FROM dual", "THU|Thu|thu"},
         {"SELECT TO_CHAR(DATE '2020-03-05', 'Day') || '|', TO_CHAR(DATE '2020-03-05', 'MONTH') || '|',"
          " TO_CHAR(DATE '2020-03-05', 'fmMONTH') || '|' FROM dual", "Thursday ||MARCH    ||MARCH|"},
         {"SELECT TO_CHAR(DATE '2020-03-05', 'DDD'), TO_CHAR(DATE '2020-01-08', 'WW'), TO_CHAR(DATE '2020-01-08', 'W'),"
          " TO_CHAR(DATE '2020-03-05', 'Q') FROM dual", "065|02|2|1"},
         {"SELECT TO_CHAR(TO_DATE('2020-03-05 10:00:05', 'YYYY-MM-DD HH24:MI:SS'), 'SSSSS'),"
          " TO_CHAR(DATE '2020-03-05', 'SSSSS') FROM dual", "36005|00000"},
         {"SELECT TO_CHAR(TO_DATE('2020-03-05 14:05', 'YYYY-MM-DD HH24:MI'), '\"at\" HH12:MI AM'),"
          " TO_CHAR(DATE '2020-03-05', 'HH'), TO_CHAR(DATE '2020-03-05', 'HH:MI pm') FROM dual",
          "at 02:05 PM|12|12:00 am"},
         // RR takes the century nearest the current year; YY the current one
         {"SELECT TO_CHAR(TO_DATE('01-01-50', 'DD-MM-RR'), 'YYYY'), TO_CHAR(TO_DATE('01-01-49', 'DD-MM-RR'), 'YYYY'),"
          " TO_CHAR(TO_DATE('01-01-50', 'DD-MM-YY'), 'YYYY'), TO_CHAR(TO_DATE('01-01-1950', 'DD-MM-RR'), 'YYYY')"
          " FROM dual", "1950|2049|2050|1950"},
         {"SELECT TO_CHAR(DATE '1950-06-01', 'RR RRRR YY') FROM dual", "50 1950 50"},
         {"SELECT TO_DATE('2020-03-05 36005', 'YYYY-MM-DD SSSSS'), TO_DATE('2020-065', 'YYYY-DDD'),"
          " TO_DATE('2020-03', 'YYYY-MM') FROM dual", "2020-03-05 10:00:05|2020-03-05 00:00:00|2020-03-01 00:00:00"},
         {"SELECT TO_DATE('2020-03-05 12:00 PM', 'YYYY-MM-DD HH:MI AM'), TO_DATE('2020-03-05 12:30 AM',"
          " 'YYYY-MM-DD HH:MI AM') FROM dual", "2020-03-05 12:00:00|2020-03-05 00:30:00"},
         {"SELECT TO_DATE('2020-02-30', 'YYYY-MM-DD') FROM dual", "ORA-01839"},
         {"SELECT TO_DATE('0', 'HH12') FROM dual", "ORA-01849"},
         {"SELECT TO_DATE('61', 'MI') FROM dual", "ORA-01851"},
         {"SELECT TO_DATE('60', 'SS') FROM dual", "ORA-01852"},
         {"SELECT TO_DATE('2020-366', 'YYYY-DDD') FROM dual", "2020-12-31 00:00:00"},
         {"SELECT TO_DATE('2019-366', 'YYYY-DDD') FROM dual", "ORA-01848"},
         {"SELECT TO_DATE('2020-000', 'YYYY-DDD') FROM dual", "ORA-01848"},
         {"SELECT TO_DATE('2020-03-05 86400', 'YYYY-MM-DD SSSSS') FROM dual", "ORA-01853"}});
}

// Casts between dates and strings without a format go through the session's default date format,
// here DD-MON-RR. A DATE column that is selected directly is shown in the longer form with a time,
// so both forms occur in one row.
TEST_F(OracleTest, FourthCastsAndTimestamps) {
  // Casting to a narrower NUMBER rounds decimals silently, 12.345 to 12.3, but refuses integer
  // digits that don't fit, as 1234 in NUMBER(3). Adding a plain number to a timestamp counts in
  // days, so 0.5 is twelve hours. Subtracting two timestamps gives an interval, and EXTRACT reads
  // one field of it: two days and one hour has DAY 2, not a fraction. FF2 cuts .123 to 12, while
  // FF6 fills it up to 123000.
  Check({{"SELECT CAST(' 12 ' AS NUMBER), CAST('1e2' AS NUMBER), CAST(12.345 AS NUMBER(4,1)), CAST(1.5 AS INTEGER)"
          " FROM dual", "12|100|12.3|2"},
         {"SELECT CAST('12a' AS NUMBER) FROM dual", "ORA-01722"},
         {"SELECT CAST(1234 AS NUMBER(3)) FROM dual", "ORA-01438"},
         {"SELECT CAST(DATE '2020-03-05' AS VARCHAR2(20)), CAST('05-MAR-20' AS DATE), CAST(0.5 AS VARCHAR2(10))"
          " FROM dual", "05-MAR-20|2020-03-05 00:00:00|.5"},
         {"SELECT CAST(123 AS CHAR(5)) || '|', LENGTH(CAST('ab' AS CHAR(4))) FROM dual", "123  ||4"},
         {"SELECT TO_CHAR(TIMESTAMP '2020-01-01 10:00:00' + 0.5, 'YYYY-MM-DD HH24:MI') FROM dual", "2020-01-01 22:00"},
         {"SELECT EXTRACT(MINUTE FROM (TIMESTAMP '2020-01-01 10:00:00' - TIMESTAMP '2020-01-01 09:30:00')),"
          " EXTRACT(DAY FROM (TIMESTAMP '2020-01-03 10:00:00' - TIMESTAMP '2020-01-01 09:00:00')) FROM dual", "30|2"},
         {"SELECT TO_CHAR(TIMESTAMP '2020-01-01 10:00:00' + INTERVAL '90' MINUTE, 'HH24:MI') FROM dual", "11:30"},
         {"SELECT TO_CHAR(TO_TIMESTAMP('05-03-2020 10:20:30.123', 'DD-MM-YYYY HH24:MI:SS.FF'), 'FF6 FF2') FROM dual",
          "123000 12"}});
}

// The texts of the errors name what was violated, as the server does.
TEST_F(OracleTest, FourthConstraintErrorTexts) {
  // The constraints are named so that their names can be predicted in the messages; the NOT NULL
  // has none, and its message names the column instead. The row inserted here is the one that the
  // duplicate cases collide with and the UPDATE cases change.
  Exec({"CREATE TABLE t_c (id NUMBER CONSTRAINT t_c_pk PRIMARY KEY, code VARCHAR2(5) CONSTRAINT t_c_uk UNIQUE,"
        " qty NUMBER CONSTRAINT t_c_qty CHECK (qty > 0), name VARCHAR2(10) NOT NULL)",
        "INSERT INTO t_c VALUES (1, 'A', 5, 'one')"});
  // Whole messages are compared here, not just error codes, so the cases have their own table and
  // loop instead of a call to Check. They run in order against the same table, and each refused
  // one breaks a single rule, which leaves no doubt about which constraint has to be named.
  const struct {
    const char* sql;
    // An empty text means that the statement must succeed.
    const char* message;
  } cases[] = {
      {"INSERT INTO t_c VALUES (1, 'B', 5, 'x')", "ORA-00001: unique constraint (SCOTT.T_C_PK) violated"},
      {"INSERT INTO t_c VALUES (2, 'A', 5, 'x')", "ORA-00001: unique constraint (SCOTT.T_C_UK) violated"},
      {"INSERT INTO t_c VALUES (2, 'B', 0, 'x')", "ORA-02290: check constraint (SCOTT.T_C_QTY) violated"},
      {"INSERT INTO t_c VALUES (2, 'B', 5, NULL)", "ORA-01400: cannot insert NULL into (\"SCOTT\".\"T_C\".\"NAME\")"},
      {"INSERT INTO t_c (id, code) VALUES (2, 'B')", "ORA-01400: cannot insert NULL into (\"SCOTT\".\"T_C\".\"NAME\")"},
      {"INSERT INTO t_c VALUES (NULL, 'B', 5, 'x')", "ORA-01400: cannot insert NULL into (\"SCOTT\".\"T_C\".\"ID\")"},
      {"UPDATE t_c SET name = NULL", "ORA-01407: cannot update (\"SCOTT\".\"T_C\".\"NAME\") to NULL"},
      {"UPDATE t_c SET qty = -qty", "ORA-02290: check constraint (SCOTT.T_C_QTY) violated"},
      // a NULL passes a check: the condition is not FALSE
      {"INSERT INTO t_c VALUES (3, NULL, NULL, 'three')", ""},
      {"INSERT INTO t_c VALUES (4, NULL, NULL, 'four')", ""}};
  // Streaming the statement into the assertion names the case that failed. EXPECT_EQ lets the loop
  // go on, so one run reports all the wrong messages.
  for (const auto& c : cases) EXPECT_EQ(ErrorText(QString::fromUtf8(c.sql)), QString::fromUtf8(c.message)) << c.sql;
  // The count is the first row plus the two accepted inserts, which shows that the refused
  // statements left nothing behind. It also shows that two NULL codes don't collide under the
  // unique constraint.
  EXPECT_EQ(Run(QStringLiteral("SELECT COUNT(*) FROM t_c")), QStringLiteral("3"));
}

// A constraint added to a table whose rows break it is refused and not kept.
TEST_F(OracleTest, FourthConstraintsAddedToExistingRows) {
  // Each row is there to break something: id is 1 twice and NULL once, code 'x' is repeated and
  // 'y' fails the check on 'x', and pid 99 has no department. The values of n, 1.5 and 2, would
  // fit NUMBER(2,1).
  Exec({"CREATE TABLE t_a (id NUMBER, code VARCHAR2(5), pid NUMBER, n NUMBER(5,2))",
        "INSERT INTO t_a VALUES (1, 'x', 10, 1.5)", "INSERT INTO t_a VALUES (1, 'x', 99, NULL)",
        "INSERT INTO t_a VALUES (NULL, 'y', NULL, 2)", "COMMIT"});
  // The order matters. The refused constraints come first, while the bad rows are there; then the
  // dictionary must list only T_A_CHK, which a NULL id doesn't violate, and no index. Inserting
  // another duplicate with pid 99 shows that nothing refused is still enforced. The DELETE then
  // leaves only (1, 'x', 10, 1.5), so the same foreign key, NOT NULL and a primary key on id are
  // accepted. Precision can't be reduced while the column holds values, even ones that would fit,
  // but a string column may shrink to its longest value.
  Check({{"ALTER TABLE t_a ADD CONSTRAINT t_a_chk CHECK (id > 0)", ""},
         {"ALTER TABLE t_a ADD CONSTRAINT t_a_chk2 CHECK (code = 'x')", "ORA-02293"},
         {"ALTER TABLE t_a ADD CONSTRAINT t_a_uk UNIQUE (code)", "ORA-02299"},
         {"ALTER TABLE t_a ADD CONSTRAINT t_a_pk PRIMARY KEY (code)", "ORA-02437"},
         {"ALTER TABLE t_a ADD CONSTRAINT t_a_fk FOREIGN KEY (pid) REFERENCES dept", "ORA-02298"},
         {"ALTER TABLE t_a MODIFY (id NOT NULL)", "ORA-02296"},
         {"ALTER TABLE t_a MODIFY (n NUMBER(2,1))", "ORA-01440"},
         {"ALTER TABLE t_a MODIFY (code VARCHAR2(1))", ""},
         {"SELECT constraint_name FROM user_constraints WHERE table_name = 'T_A' ORDER BY 1", "T_A_CHK"},
         {"SELECT COUNT(*) FROM user_indexes WHERE table_name = 'T_A'", "0"},
         {"INSERT INTO t_a VALUES (1, 'x', 99, NULL)", ""},
         {"DELETE FROM t_a WHERE pid = 99 OR id IS NULL", ""},
         {"ALTER TABLE t_a ADD CONSTRAINT t_a_fk FOREIGN KEY (pid) REFERENCES dept", ""},
         {"ALTER TABLE t_a MODIFY (id NOT NULL)", ""},
         {"ALTER TABLE t_a ADD CONSTRAINT t_a_pk PRIMARY KEY (id)", ""},
         {"SELECT constraint_name, constraint_type FROM user_constraints WHERE table_name = 'T_A'"
          " AND constraint_type IN ('P', 'R') ORDER BY 1", "T_A_FK|R;T_A_PK|P"},
         {"SELECT table_name, constraint_type FROM user_constraints WHERE constraint_name ="
          " (SELECT r_constraint_name FROM user_constraints WHERE constraint_name = 'T_A_FK')", "DEPT|P"},
         {"INSERT INTO t_a VALUES (2, 'z', 50, 1)", "ORA-02291"}});
  // The one remaining row has n = 1.5, which fails n > 5. ErrorText is used because the name in
  // the message matters here: it comes back in upper case with its schema.
  EXPECT_EQ(ErrorText(QStringLiteral("ALTER TABLE t_a ADD CONSTRAINT t_a_chk3 CHECK (n > 5)")),
            QStringLiteral("ORA-02293: cannot validate (SCOTT.T_A_CHK3) - check constraint violated"));
}

// Dropping a parent table is refused while a foreign key points at it. CASCADE CONSTRAINTS removes
// that key along with the table but leaves the child table and its rows alone.
TEST_F(OracleTest, FourthDroppingAReferencedTable) {
  // The child row refers to parent 1, so the key is in real use when the drop is tried.
  Exec({"CREATE TABLE t_par (id NUMBER CONSTRAINT t_par_pk PRIMARY KEY)",
        "CREATE TABLE t_kid (id NUMBER, pid NUMBER CONSTRAINT t_kid_fk REFERENCES t_par)", "INSERT INTO t_par VALUES (1)",
        "INSERT INTO t_kid VALUES (1, 1)"});
  // The refused DROP must leave the key as it was, so the dictionary is read between the two
  // attempts. After the cascade, a child with pid 42 is accepted although no parent exists, and
  // the count of 2 shows that the earlier child row survived.
  Check({{"DROP TABLE t_par", "ORA-02449"},
         {"SELECT r_constraint_name, delete_rule, status FROM user_constraints WHERE constraint_name = 'T_KID_FK'",
          "T_PAR_PK|NO ACTION|ENABLED"},
         {"DROP TABLE t_par CASCADE CONSTRAINTS", ""},
         {"SELECT COUNT(*) FROM user_constraints WHERE table_name = 'T_KID'", "0"},
         {"INSERT INTO t_kid VALUES (2, 42)", ""},
         {"SELECT COUNT(*) FROM t_kid", "2"}});
}

// The statements form one running transaction until the COMMIT, so moving or removing one changes
// what the later ones see.
TEST_F(OracleTest, FourthSavepoints) {
  // Savepoint a is set twice, before department 50 and again after it. ROLLBACK TO a goes back to
  // the second, which undoes only department 60; going back to the first would remove 50 as well
  // and leave the next query empty. The count of 5 is the fixture's four departments plus 50.
  Check({{"ROLLBACK TO SAVEPOINT nowhere", "ORA-01086"},
         {"SAVEPOINT a", ""},
         {"INSERT INTO dept VALUES (50, 'ONE', 'X')", ""},
         {"SAVEPOINT a", ""},
         {"INSERT INTO dept VALUES (60, 'TWO', 'X')", ""},
         // a savepoint's name moves to the newest one of that name
         {"ROLLBACK TO a", ""},
         {"SELECT deptno FROM dept WHERE loc = 'X'", "50"},
         {"COMMIT", ""},
         // a commit forgets the transaction's savepoints
         {"ROLLBACK TO a", "ORA-01086"},
         {"SELECT COUNT(*) FROM dept", "5"},
         // the server would keep the transaction read-only (ORA-01456 for a write)
         {"SET TRANSACTION READ ONLY", "ORA-03001"},
         {"SET TRANSACTION ISOLATION LEVEL SERIALIZABLE", "ORA-03001"}});
  // The name b is set nowhere in this test, so the result doesn't depend on the steps above. The
  // message shows it in upper case, as unquoted names are folded.
  EXPECT_EQ(ErrorText(QStringLiteral("ROLLBACK TO b")),
            QStringLiteral("ORA-01086: savepoint 'B' never established in this session or is invalid"));
}

// DDL commits the transaction before it runs, even when it then fails.
TEST_F(OracleTest, FourthDdlCommits) {
  // Each ROLLBACK would remove the department just inserted if the CREATE TABLE before it had not
  // committed. The second CREATE fails because the first one made t_ddl, so the two halves have to
  // stay in this order.
  Check({{"INSERT INTO dept VALUES (50, 'KEPT', 'X')", ""},
         {"CREATE TABLE t_ddl (x NUMBER)", ""},
         {"ROLLBACK", ""},
         {"SELECT dname FROM dept WHERE deptno = 50", "KEPT"},
         {"INSERT INTO dept VALUES (60, 'KEPT TOO', 'X')", ""},
         {"CREATE TABLE t_ddl (x NUMBER)", "ORA-00955"},
         {"ROLLBACK", ""},
         {"SELECT dname FROM dept WHERE deptno = 60", "KEPT TOO"}});
}

// Identity columns are made with their system sequences (GeneratedValuesTest);
// one added to a table numbers the rows there. Temporary tables are made
// (TemporaryTablesTest), and so are deferred constraints, checked at COMMIT
// (DeferredConstraintsTest).
TEST_F(OracleTest, FourthIdentityTemporaryAndDefaultColumns) {
  // The new identity column gives the four existing departments the numbers 1 to 4 and brings DEPT
  // to four columns. In t_sd, the two inserts that leave id out draw 100 and 101 from the
  // sequence, while the explicit NULL is stored as it is and shown as "-", because a plain DEFAULT
  // applies only to a column that is left out.
  Check({{"CREATE TABLE t_ida (id NUMBER GENERATED ALWAYS AS IDENTITY, v VARCHAR2(5))", ""},
         {"CREATE TABLE t_idd (id NUMBER GENERATED BY DEFAULT ON NULL AS IDENTITY (START WITH 10), v CHAR(1))", ""},
         {"ALTER TABLE dept ADD (id2 NUMBER GENERATED ALWAYS AS IDENTITY)", ""},
         {"SELECT deptno, id2 FROM dept ORDER BY deptno", "10|1;20|2;30|3;40|4"},
         {"CREATE GLOBAL TEMPORARY TABLE t_gtd (x NUMBER) ON COMMIT DELETE ROWS", ""},
         {"CREATE GLOBAL TEMPORARY TABLE t_gtp (x NUMBER) ON COMMIT PRESERVE ROWS", ""},
         // the server checks a deferred constraint at COMMIT, so a transaction may break it for a while
         {"CREATE TABLE t_dfr (a NUMBER CONSTRAINT t_dfr_uk UNIQUE DEFERRABLE INITIALLY DEFERRED)", ""},
         {"ALTER TABLE dept ADD CONSTRAINT dept_loc_uk UNIQUE (loc) DEFERRABLE INITIALLY DEFERRED", ""},
         {"SET CONSTRAINTS ALL DEFERRED", ""},
         {"SELECT \"DEFERRABLE\" || ' ' || deferred FROM user_constraints WHERE constraint_name = 'DEPT_LOC_UK'", "DEFERRABLE DEFERRED"},
         {"SELECT COUNT(*) FROM user_objects WHERE object_name IN ('T_IDA', 'T_IDD', 'T_GTD', 'T_GTP', 'T_DFR')", "5"},
         {"SELECT COUNT(*) FROM user_tab_columns WHERE table_name = 'DEPT'", "4"},
         {"CREATE SEQUENCE s_def START WITH 100", ""},
         {"CREATE TABLE t_sd (id NUMBER DEFAULT s_def.NEXTVAL, v CHAR(1))", ""},
         {"INSERT INTO t_sd (v) VALUES ('a')", ""},
         {"INSERT INTO t_sd (v) VALUES ('b')", ""},
         {"INSERT INTO t_sd VALUES (NULL, 'c')", ""},
         {"SELECT NVL(TO_CHAR(id), '-') || v FROM t_sd ORDER BY v", "100a;101b;-c"}});
}

// Checks how declared types are reported: INTEGER, for example, comes back as NUMBER with no
// precision and a scale of 0, whereas NUMBER(5) has a precision of 5 and a scale of 0.
TEST_F(OracleTest, FourthDictionaryColumns) {
  // The columns differ in one respect each: precision and scale given or left out, lengths counted
  // in characters or bytes, CHAR without a length, and two timestamp precisions. Both queries
  // below name them by letter, so a new column belongs at the end, where it doesn't shift the
  // column_id values.
  Exec({"CREATE TABLE t_dict (a NUMBER, b NUMBER(5), c NUMBER(7,2) NOT NULL, d VARCHAR2(20 CHAR), e CHAR,"
        " f DATE, g TIMESTAMP(6), h CLOB, i VARCHAR2(10 BYTE), j INTEGER, k TIMESTAMP(3))"});
  // Column D is left out of the first query, so the ids jump from 3 to 5. The byte length of
  // VARCHAR2(20 CHAR) depends on the database character set; the second query reads its length in
  // characters instead. There char_used tells C from B, and a CHAR without a length is one byte.
  Check({{"SELECT column_id || ' ' || column_name || ' ' || data_type || ' ' || data_length || ' '"
          " || NVL(TO_CHAR(data_precision), '-') || ' ' || NVL(TO_CHAR(data_scale), '-') || ' ' || nullable"
          " FROM user_tab_columns WHERE table_name = 'T_DICT' AND column_name <> 'D' ORDER BY column_id",
          "1 A NUMBER 22 - - Y;2 B NUMBER 22 5 0 Y;3 C NUMBER 22 7 2 N;5 E CHAR 1 - - Y;6 F DATE 7 - - Y;"
          "7 G TIMESTAMP(6) 11 - 6 Y;8 H CLOB 4000 - - Y;9 I VARCHAR2 10 - - Y;10 J NUMBER 22 - 0 Y;"
          "11 K TIMESTAMP(3) 11 - 3 Y"},
         {"SELECT data_type, char_length, char_used FROM user_tab_columns WHERE table_name = 'T_DICT'"
          " AND column_name IN ('D', 'E', 'I') ORDER BY column_name", "VARCHAR2|20|C;CHAR|1|B;VARCHAR2|10|B"}});
}

// The composite key is declared as (b, a), the reverse of the column order in the table. A
// dictionary that listed key columns in table order would give A the position 1 and fail.
TEST_F(OracleTest, FourthDictionaryConstraintsAndObjects) {
  // The foreign key names no columns of t_p2, so it refers to that table's primary key and pairs b
  // with b and a with a. Both views have to be created after their tables, and only v_c2 reads the
  // table that is dropped later.
  Exec({"CREATE TABLE t_p2 (a NUMBER, b NUMBER, CONSTRAINT t_p2_pk PRIMARY KEY (b, a))",
        "CREATE TABLE t_c2 (x NUMBER CONSTRAINT t_c2_x CHECK (x <> 0), a NUMBER, b NUMBER,"
        " CONSTRAINT t_c2_fk FOREIGN KEY (b, a) REFERENCES t_p2 ON DELETE CASCADE)",
        "CREATE INDEX t_c2_ix ON t_c2 (a)", "CREATE VIEW v_c2 AS SELECT x FROM t_c2",
        "CREATE VIEW v_p2 AS SELECT a, b FROM t_p2 WHERE a + 1 > 0"});
  // A check constraint has no column position, shown as "-", and no delete rule. A primary key
  // brings an index of its own name, but a foreign key brings none, so T_C2_IX and T_P2_PK are the
  // only two. Dropping t_c2 has to come after the queries that describe it; it takes its index
  // along and leaves v_c2 in place but invalid.
  Check({{"SELECT constraint_name, constraint_type, r_constraint_name, delete_rule FROM user_constraints"
          " WHERE table_name IN ('T_P2', 'T_C2') ORDER BY 1",
          "T_C2_FK|R|T_P2_PK|CASCADE;T_C2_X|C|NULL|NULL;T_P2_PK|P|NULL|NULL"},
         {"SELECT constraint_name, column_name, NVL(TO_CHAR(position), '-') FROM user_cons_columns"
          " WHERE table_name IN ('T_P2', 'T_C2') ORDER BY 1, 3",
          "T_C2_FK|B|1;T_C2_FK|A|2;T_C2_X|X|-;T_P2_PK|B|1;T_P2_PK|A|2"},
         {"SELECT index_name, uniqueness FROM user_indexes WHERE table_name IN ('T_P2', 'T_C2') ORDER BY 1",
          "T_C2_IX|NONUNIQUE;T_P2_PK|UNIQUE"},
         {"SELECT column_name, column_position FROM user_ind_columns WHERE index_name = 'T_P2_PK' ORDER BY 2",
          "B|1;A|2"},
         {"SELECT status FROM user_objects WHERE object_name = 'V_C2'", "VALID"},
         // a view's columns, whatever its query computes
         {"SELECT column_name || ' ' || data_type FROM user_tab_columns WHERE table_name = 'V_P2' ORDER BY column_id",
          "A NUMBER;B NUMBER"},
         {"DROP TABLE t_c2", ""},
         {"SELECT status FROM user_objects WHERE object_name = 'V_C2'", "INVALID"},
         {"SELECT * FROM v_c2", "ORA-04063"},
         {"SELECT COUNT(*) FROM user_indexes WHERE index_name = 'T_C2_IX'", "0"}});
}

// A view keeps the name of its table: it has errors while the table is
// dropped, and reads the table again once one of that name is back.
TEST_F(OracleTest, FourthViewsOfDroppedTables) {
  // The single row tells the two ways back apart: after the flashback the view returns it, and
  // after a fresh CREATE TABLE it returns nothing.
  Exec({"CREATE TABLE t_vx (a NUMBER)", "INSERT INTO t_vx VALUES (1)", "CREATE VIEW v_vx AS SELECT a FROM t_vx"});
  // The first DROP keeps the table recoverable, so FLASHBACK restores it with its row. PURGE gives
  // that up, and the view stays broken until a new t_vx is created. In between, dept is renamed
  // and renamed back, so the fixture's table has its usual name again for what follows.
  Check({{"DROP TABLE t_vx", ""},
         {"SELECT status FROM user_objects WHERE object_name = 'V_VX'", "INVALID"},
         {"SELECT * FROM v_vx", "ORA-04063"},
         {"FLASHBACK TABLE t_vx TO BEFORE DROP", ""},
         {"SELECT status FROM user_objects WHERE object_name = 'V_VX'", "VALID"},
         {"SELECT * FROM v_vx", "1"},
         {"DROP TABLE t_vx PURGE", ""},
         {"SELECT * FROM v_vx", "ORA-04063"},
         // other tables are still created, dropped and renamed beside the broken view
         {"CREATE TABLE t_vy (b NUMBER)", ""},
         {"DROP TABLE t_vy", ""},
         {"ALTER TABLE dept RENAME TO dept_r", ""},
         {"ALTER TABLE dept_r RENAME TO dept", ""},
         {"CREATE TABLE t_vx (a NUMBER)", ""},
         {"SELECT status FROM user_objects WHERE object_name = 'V_VX'", "VALID"},
         {"SELECT COUNT(*) FROM v_vx", "0"}});
  // Only the absence of an error is checked here, not the row that the second branch returns. The
  // statement puts the restored view inside a larger query, where its columns have to be resolved
  // again.
  EXPECT_EQ(ErrorText(QStringLiteral("SELECT * FROM v_vx WHERE 1 = 0 UNION ALL SELECT 1 FROM dual")), QString());
}

// The last_number column shows where the sequence will go on from, not the value handed out last.
TEST_F(OracleTest, FourthSequenceLastNumber) {
  // Without a cache it is the next value: 10 before any use, then 15 once 10 has been drawn. The
  // cached sequence is read before its first NEXTVAL, so it still shows its start value of 1.
  // Drawing from it first would move last_number past the cached block.
  Check({{"CREATE SEQUENCE s_ln START WITH 10 INCREMENT BY 5 NOCACHE", ""},
         {"SELECT last_number, cache_size FROM user_sequences WHERE sequence_name = 'S_LN'", "10|0"},
         {"SELECT s_ln.NEXTVAL FROM dual", "10"},
         {"SELECT last_number FROM user_sequences WHERE sequence_name = 'S_LN'", "15"},
         {"CREATE SEQUENCE s_lc START WITH 1 CACHE 20", ""},
         {"SELECT min_value, increment_by, cycle_flag, order_flag, cache_size, last_number FROM user_sequences"
          " WHERE sequence_name = 'S_LC'", "1|1|N|N|20|1"}});
}

// The statements build on one another: WARD (7521) copies the pay of ALLEN (7499) after ALLEN's
// commission has become NULL, and the final name lists reflect all the changes before them.
TEST_F(OracleTest, FourthDmlWithSubqueries) {
  // Department 30 has three employees, so using it as a scalar subquery fails with ORA-01427 even
  // where NVL surrounds it. In the correlated update, CLARK and KING both get 5000 and 2450,
  // because the subquery sees the salaries as they were when the statement began; seeing CLARK's
  // new 5000 would make KING's minimum 5000. The last DELETE removes those whose manager has the
  // job MANAGER: ALLEN and WARD under BLAKE, and SCOTT under JONES. SMITH stays, as his manager is
  // SCOTT.
  Check({{"CREATE TABLE t_ord (n NUMBER, name VARCHAR2(10))", ""},
         {"INSERT INTO t_ord SELECT empno, ename FROM emp WHERE deptno = 10 ORDER BY ename", ""},
         {"INSERT INTO t_ord (name, n) SELECT dname, deptno FROM dept WHERE deptno = 40", ""},
         {"SELECT n, name FROM t_ord ORDER BY n", "40|OPERATIONS;7782|CLARK;7839|KING"},
         {"INSERT INTO t_ord (n) SELECT empno, ename FROM emp", "ORA-00913"},
         // a scalar subquery that finds no row gives NULL
         {"UPDATE emp SET comm = (SELECT comm FROM emp WHERE empno = 0) WHERE empno = 7499", ""},
         {"SELECT NVL(TO_CHAR(comm), 'null') FROM emp WHERE empno = 7499", "null"},
         {"UPDATE emp SET comm = (SELECT comm FROM emp WHERE deptno = 30)", "ORA-01427"},
         {"UPDATE emp SET (comm, sal) = (SELECT comm, sal FROM emp WHERE deptno = 30)", "ORA-01427"},
         {"INSERT INTO dept VALUES ((SELECT deptno FROM emp), 'X', 'Y')", "ORA-01427"},
         {"SELECT NVL((SELECT comm FROM emp WHERE deptno = 30), 0) FROM dual", "ORA-01427"},
         {"UPDATE emp SET (sal, comm) = (SELECT sal, comm FROM emp WHERE empno = 7499) WHERE empno = 7521", ""},
         {"SELECT sal, NVL(TO_CHAR(comm), '-') FROM emp WHERE empno = 7521", "1600|-"},
         {"UPDATE emp SET (sal, comm) = (SELECT sal, comm FROM emp WHERE empno = 0) WHERE empno = 7521", ""},
         {"SELECT NVL(sal, -1), NVL(comm, -1) FROM emp WHERE empno = 7521", "-1|-1"},
         {"UPDATE emp e SET (sal, comm) = (SELECT MAX(sal), MIN(sal) FROM emp WHERE deptno = e.deptno)"
          " WHERE e.deptno = 10", ""},
         {"SELECT ename, sal, comm FROM emp WHERE deptno = 10 ORDER BY 1", "CLARK|5000|2450;KING|5000|2450"},
         {"UPDATE dept d SET loc = (SELECT MIN(e.ename) FROM emp e WHERE e.deptno = d.deptno)", ""},
         {"SELECT deptno, NVL(loc, '-') FROM dept ORDER BY 1", "10|CLARK;20|JONES;30|ALLEN;40|-"},
         {"DELETE FROM dept d WHERE NOT EXISTS (SELECT 1 FROM emp e WHERE e.deptno = d.deptno)", ""},
         {"SELECT COUNT(*) FROM dept", "3"},
         {"DELETE FROM emp e WHERE EXISTS (SELECT 1 FROM emp m WHERE m.empno = e.mgr AND m.job = 'MANAGER')", ""},
         {"SELECT ename FROM emp ORDER BY 1", "BLAKE;CLARK;JONES;KING;SMITH"}});
}

// Covers the points where date rounding turns and where DATE and TIMESTAMP values meet in one
// comparison.
TEST_F(OracleTest, FourthDateArithmeticAndRounding) {
  // Dates count in days, so 1 / 24 is one hour. ROUND goes up from 1 July for a year and from the
  // 16th for a month; the day before each goes down. TRUNC by 'IW' goes back to Monday, from
  // Thursday 5 March to 2 March. The two rows of t_when differ by half a second, so comparing with
  // midnight finds one of them and the self-join one ordered pair; a comparison that dropped
  // fractions would find two and none.
  Check({{"SELECT DATE '2020-03-01' - 1, DATE '2020-01-01' + 1 / 24, DATE '2020-01-01' + 1.5 FROM dual",
          "2020-02-29 00:00:00|2020-01-01 01:00:00|2020-01-02 12:00:00"},
         {"SELECT LAST_DAY(DATE '2020-02-15') - DATE '2020-02-01', DATE '2021-01-01' - DATE '2020-01-01' FROM dual", "28|366"},
         {"SELECT ROUND(DATE '2020-07-01', 'YEAR'), ROUND(DATE '2020-06-30', 'YEAR'), ROUND(DATE '2020-03-16', 'MONTH'),"
          " ROUND(DATE '2020-03-15', 'MONTH') FROM dual",
          "2021-01-01 00:00:00|2020-01-01 00:00:00|2020-04-01 00:00:00|2020-03-01 00:00:00"},
         {"SELECT TRUNC(DATE '2020-03-05', 'Q'), TRUNC(DATE '2020-03-05', 'IW'), TRUNC(DATE '2020-03-05', 'YYYY'),"
          " TRUNC(TO_DATE('2020-03-05 13:45', 'YYYY-MM-DD HH24:MI'), 'HH') FROM dual",
          "2020-01-01 00:00:00|2020-03-02 00:00:00|2020-01-01 00:00:00|2020-03-05 13:00:00"},
         // the last days of two months are whole months apart
         {"SELECT MONTHS_BETWEEN(DATE '2020-03-31', DATE '2020-02-29'), MONTHS_BETWEEN(DATE '2020-01-01', DATE '2020-03-01'),"
          " ADD_MONTHS(DATE '2020-02-29', 12) FROM dual", "1|-2|2021-02-28 00:00:00"},
         {"SELECT TO_CHAR(hiredate, 'YYYY') y, COUNT(*) FROM emp GROUP BY TO_CHAR(hiredate, 'YYYY') ORDER BY 1",
          "1980|1;1981|6;1987|1"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate BETWEEN DATE '1981-01-01' AND DATE '1981-12-31'", "6"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate >= TIMESTAMP '1981-11-17 00:00:00'", "2"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate BETWEEN TIMESTAMP '1981-11-17 00:00:00' AND SYSTIMESTAMP", "2"},
         {"CREATE TABLE t_when (ts TIMESTAMP)", ""},
         {"INSERT INTO t_when VALUES (DATE '2020-01-02')", ""},
         {"INSERT INTO t_when VALUES (TIMESTAMP '2020-01-02 00:00:00.5')", ""},
         {"SELECT COUNT(*) FROM t_when WHERE ts = TIMESTAMP '2020-01-02 00:00:00'", "1"},
         {"SELECT COUNT(*) FROM t_when WHERE ts <= DATE '2020-01-02'", "1"},
         {"SELECT COUNT(*) FROM t_when a, t_when b WHERE a.ts < b.ts", "1"},
         {"SELECT DATE '2020-01-01' + DATE '2020-01-02' FROM dual", "ORA-00975"}});
}

// Numbers are decimal, so 0.1 + 0.2 has to print as exactly .3 and 1 - 0.9 as .1. Arithmetic in
// binary doubles would leave a tiny remainder in both.
TEST_F(OracleTest, FourthNumbersAndConversions) {
  // A number is turned into text without trailing zeros, so LENGTH(123.40) measures "123.4" and
  // gives 5. Strings compare by character code, where 'B' (66) comes before 'a' (97), so 'a' < 'B'
  // is false. DISTINCT, UNION, MINUS and INTERSECT treat two NULLs as the same value, unlike the =
  // operator: the six NULL commissions become one row, and MINUS removes it.
  Check({{"SELECT 10 / 4, 10 / 5, -10 / 4, MOD(10, 3.5), 0.1 + 0.2, 1 - 0.9, CEIL(1.0000001) FROM dual",
          "2.5|2|-2.5|3|.3|.1|2"},
         {"SELECT AVG(sal), SUM(sal), COUNT(*) FROM emp", "2490.625|19925|8"},
         {"SELECT TO_NUMBER(' 12 '), TO_NUMBER('+5'), TO_NUMBER('.5'), TO_NUMBER('5.'), TO_NUMBER(''), TO_NUMBER('-0')"
          " FROM dual", "12|5|.5|5|NULL|0"},
         {"SELECT TO_NUMBER('1,000') FROM dual", "ORA-01722"},
         {"SELECT '5' + 3, '5' || 3, 3 || '', LENGTH(123.40), '1e1' * 1 FROM dual", "8|53|3|5|10"},
         {"SELECT DECODE(1, '1', 'a', 'b'), DECODE('1', 1, 'a', 'b'), NVL(NULL, 0) + 1 FROM dual", "a|a|1"},
         {"SELECT CASE WHEN 'a' < 'B' THEN 'y' ELSE 'n' END, CASE WHEN 'abc' < 'abd' THEN 'y' END FROM dual", "n|y"},
         {"SELECT INSTR('abc', 'c', 1, 0) FROM dual", "ORA-01428"},
         {"SELECT REPLACE('abc', NULL, 'x'), TRIM(BOTH 'x' FROM 'xxaxx'), TRIM(LEADING '0' FROM '00120'),"
          " LTRIM('xxyabc', 'xy'), RTRIM('abcxx', 'x') FROM dual", "abc|a|120|abc|abc"},
         {"SELECT DISTINCT comm FROM emp ORDER BY 1", "300;500;NULL"},
         {"SELECT COUNT(*) FROM (SELECT DISTINCT comm FROM emp)", "3"},
         {"SELECT COUNT(*) FROM (SELECT NULL FROM dual UNION SELECT NULL FROM dual)", "1"},
         {"SELECT comm FROM emp MINUS SELECT NULL FROM dual ORDER BY 1", "300;500"},
         {"SELECT comm FROM emp INTERSECT SELECT NULL FROM dual", "NULL"}});
}

// The server's errors for column, table and sequence definitions it refuses.
TEST_F(OracleTest, FourthDefinitionErrors) {
  // The refused tables share the name t_bad, so the later count of 0 covers them all, and one that
  // slipped through would make the next fail with ORA-00955 instead of its own error. The accepted
  // t_ok sits on the limits themselves: precision 38, scale -84, lengths 4000 and 2000, nine
  // fractional digits. An index is refused when its exact column list is already indexed, as ename
  // and empno are, but (job, ename) and (ename, job) are different lists, so both are allowed.
  Check({{"CREATE TABLE t_bad (a NUMBER(39))", "ORA-01727"},
         {"CREATE TABLE t_bad (a NUMBER(5, 130))", "ORA-01728"},
         {"CREATE TABLE t_bad (a VARCHAR2(4001))", "ORA-00910"},
         {"CREATE TABLE t_bad (a CHAR(2001))", "ORA-00910"},
         {"CREATE TABLE t_bad (a VARCHAR2)", "ORA-00906"},
         {"CREATE TABLE t_bad (a NUMBER(0))", "ORA-01727"},
         {"CREATE TABLE t_bad (a VARCHAR2(0))", "ORA-01723"},
         {"CREATE TABLE t_bad (a FLOAT(127))", "ORA-01724"},
         {"CREATE TABLE t_bad (a TIMESTAMP(10))", "ORA-30088"},
         {"CREATE TABLE t_ok (a NUMBER(38, -84), c VARCHAR2(4000 CHAR), d CHAR(2000), e TIMESTAMP(9))", ""},
         {"CREATE TABLE t_bad (a NUMBER, CONSTRAINT pk_x PRIMARY KEY (nosuch))", "ORA-00904"},
         {"CREATE TABLE t_bad (a NUMBER PRIMARY KEY, b NUMBER PRIMARY KEY)", "ORA-02260"},
         {"INSERT INTO dept (deptno, deptno) VALUES (1, 2)", "ORA-00957"},
         {"INSERT INTO dept (deptno) VALUES (1, 2)", "ORA-00913"},
         {"SELECT COUNT(*) FROM user_tables WHERE table_name = 'T_BAD'", "0"},
         {"CREATE INDEX ix_f1 ON emp (ename)", ""},
         {"CREATE INDEX ix_f1 ON emp (job)", "ORA-00955"},
         {"CREATE INDEX ix_f2 ON emp (ename)", "ORA-01408"},
         {"CREATE SEQUENCE s_bad INCREMENT BY 0", "ORA-04002"},
         {"CREATE SEQUENCE s_bad START WITH 0 MINVALUE 1", "ORA-04006"},
         {"CREATE SEQUENCE s_bad MINVALUE 10 MAXVALUE 5", "ORA-04004"},
         {"CREATE INDEX ix_f3 ON emp (empno)", "ORA-01408"},
         {"CREATE INDEX ix_f3 ON emp (job, ename)", ""},
         {"CREATE INDEX ix_f4 ON emp (ename, job)", ""},
         // the server changes the sequence's later values (ORA-02283 for START WITH)
         {"CREATE SEQUENCE s_ok", ""},
         {"ALTER SEQUENCE s_ok INCREMENT BY 5", ""},
         {"ALTER SEQUENCE s_ok START WITH 5", "ORA-02283"}});
}

// Compares the three ways a column can get its default: by being left out, by the keyword DEFAULT
// in an INSERT, and by DEFAULT in an UPDATE.
TEST_F(OracleTest, FourthDefaultsInDml) {
  // Row 2 leaves status out and gives qty a NULL, so it reads "NEW" and "-". Row 3 starts as 'OLD'
  // with quantity 1 and is reset by the UPDATE. Row 5 lists its columns in reverse, so DEFAULT has
  // to be taken from the named column, qty, and not from the first one in the table. Row 4 is
  // added after the listing and is the only one with both columns NULL, since row 2 has a status.
  Check({{"CREATE TABLE t_dflt (id NUMBER, status VARCHAR2(8) DEFAULT 'NEW', qty NUMBER DEFAULT 1)", ""},
         {"INSERT INTO t_dflt VALUES (1, DEFAULT, DEFAULT)", ""},
         {"INSERT INTO t_dflt (id, qty) VALUES (2, NULL)", ""},
         {"INSERT INTO t_dflt (id, status) VALUES (3, 'OLD')", ""},
         {"INSERT INTO t_dflt (qty, id) VALUES (DEFAULT, 5)", ""},
         {"CREATE TABLE t_dflt2 (s VARCHAR2(3) DEFAULT 'x')", ""},
         {"INSERT INTO t_dflt2 VALUES (DEFAULT)", ""},
         {"SELECT s FROM t_dflt2", "x"},
         // the server sets the column's default
         {"UPDATE t_dflt SET status = DEFAULT, qty = DEFAULT WHERE id = 3", ""},
         {"SELECT id, status, NVL(TO_CHAR(qty), '-') FROM t_dflt ORDER BY id", "1|NEW|1;2|NEW|-;3|NEW|1;5|NEW|1"},
         // an explicit NULL is a value: the default is only for a column left out
         {"INSERT INTO t_dflt VALUES (4, NULL, NULL)", ""},
         {"SELECT COUNT(*) FROM t_dflt WHERE status IS NULL AND qty IS NULL", "1"}});
}

// Joins, row-value comparisons and WITH queries over the fixture's eight employees and four
// departments; changing those rows changes most of these counts.
TEST_F(OracleTest, FourthJoinsAndSubqueries) {
  // COUNT(e.empno) skips the NULLs that an outer join fills in, so department 40 shows 0 where
  // COUNT(*) would show 1. The join to managers gives 7 because the one employee without a mgr
  // matches nobody. Being above ANY of 1000 and 3000 means above the smaller, which excludes only
  // the salary of 800; being below ALL of 1000 and 2000 also means below the smaller, which leaves
  // only that one. The recursive query stops once n reaches 5, and 1 + 2 + 3 + 4 + 5 = 15.
  Check({{"SELECT e.ename, d.dname FROM emp e JOIN dept d ON e.deptno = d.deptno AND d.loc = 'DALLAS' ORDER BY 1",
          "JONES|RESEARCH;SCOTT|RESEARCH;SMITH|RESEARCH"},
         // a condition on the outer-joined table in ON keeps the unmatched rows, in WHERE it removes them
         {"SELECT d.deptno, COUNT(e.empno) FROM dept d LEFT JOIN emp e ON e.deptno = d.deptno AND e.sal > 2000"
          " GROUP BY d.deptno ORDER BY 1", "10|2;20|2;30|1;40|0"},
         {"SELECT d.deptno, COUNT(e.empno) FROM dept d LEFT JOIN emp e ON e.deptno = d.deptno WHERE e.sal > 2000"
          " GROUP BY d.deptno ORDER BY 1", "10|2;20|2;30|1"},
         {"SELECT COUNT(*) FROM emp e, emp m WHERE e.mgr = m.empno", "7"},
         {"SELECT COUNT(*) FROM emp CROSS JOIN dept", "32"},
         {"SELECT d.dname, (SELECT COUNT(*) FROM emp e WHERE e.deptno = d.deptno) FROM dept d ORDER BY 1",
          "ACCOUNTING|2;OPERATIONS|0;RESEARCH|3;SALES|3"},
         {"SELECT ename FROM emp WHERE (deptno, job) IN (SELECT deptno, job FROM emp WHERE ename = 'JONES')", "JONES"},
         {"SELECT ename FROM emp WHERE (deptno, sal) = (SELECT deptno, MAX(sal) FROM emp WHERE deptno = 20 GROUP BY deptno)",
          "SCOTT"},
         {"SELECT COUNT(*) FROM emp WHERE sal > ANY (1000, 3000)", "7"},
         {"SELECT COUNT(*) FROM emp WHERE sal < ALL (1000, 2000)", "1"},
         {"WITH d AS (SELECT deptno FROM dept WHERE deptno < 30) SELECT COUNT(*) FROM d a, d b", "4"},
         {"WITH r (n) AS (SELECT 1 FROM dual UNION ALL SELECT n + 1 FROM r WHERE n < 5) SELECT SUM(n) FROM r", "15"}});
}

// The string results show again that an empty text is NULL: LPAD to length 0 gives NULL, while a
// NULL inside a concatenation just disappears.
TEST_F(OracleTest, FourthMoreFunctions) {
  // TRANSLATE deletes a character that has no counterpart, so 'b' goes and "xc" remains. ROUND
  // moves halves away from zero, -0.5 to -1, while TRUNC and CEIL give 0 without a minus sign.
  // MONTHS_BETWEEN counts spare days in thirty-firsts: one month and one day is 1 + 1/31, or
  // 1.0323. NEXT_DAY is strictly later, so from a Thursday it gives the Thursday a week on. ISO
  // weeks can belong to the previous year: 3 January 2021 is in week 53 of 2020. SYSDATE keeps one
  // value within a statement, so the difference is exactly 0.
  Check({{"SELECT INITCAP('o''neil mcdonald'), LENGTH(TRIM('  x  ')), INSTR('Mississippi', 'ss', 1, 2),"
          " INSTR('Mississippi', 'i', -1) FROM dual", "O'Neil Mcdonald|1|6|11"},
         {"SELECT LPAD('x', 0), RPAD('abc', 2), TRANSLATE('abc', 'ab', 'x'), 'a' || NULL || 1 FROM dual", "NULL|ab|xc|a1"},
         {"SELECT REGEXP_REPLACE('abc123', '[0-9]'), REGEXP_SUBSTR('a1b2', '\\d', 1, 2), REGEXP_COUNT('banana', 'an')"
          " FROM dual", "abc|2|2"},
         {"SELECT TRUNC(-0.5), ROUND(-0.5), CEIL(-0.5), POWER(2, 10), POWER(10, -2), SQRT(16), ROUND(EXP(1), 5) FROM dual",
          "0|-1|0|1024|.01|4|2.71828"},
         {"SELECT ROUND(123.456), TRUNC(123.456), ROUND(MONTHS_BETWEEN(DATE '2020-03-16', DATE '2020-02-15'), 4),"
          " MONTHS_BETWEEN(DATE '2020-03-15', DATE '2020-02-15') FROM dual", "123|123|1.0323|1"},
         {"SELECT TO_CHAR(DATE '2020-03-05', 'DAY', 'NLS_DATE_LANGUAGE = AMERICAN'),"
          " TO_CHAR(DATE '2020-03-05', 'fmDD \"of\" Month') FROM dual", "THURSDAY |5 of March"},
         {"SELECT TO_DATE('05-MAR-2020'), TO_DATE('05-mar-20', 'DD-MON-RR'), LAST_DAY(DATE '2024-02-10'),"
          " NEXT_DAY(DATE '2020-03-05', 'THURSDAY') FROM dual",
          "2020-03-05 00:00:00|2020-03-05 00:00:00|2024-02-29 00:00:00|2020-03-12 00:00:00"},
         {"SELECT TO_CHAR(DATE '2020-01-01', 'IW'), TO_CHAR(DATE '2021-01-03', 'IW IYYY'), TO_CHAR(DATE '2020-12-31', 'IW')"
          " FROM dual", "01|53 2020|53"},
         {"SELECT EXTRACT(MONTH FROM hiredate), EXTRACT(YEAR FROM hiredate) FROM emp WHERE empno = 7839", "11|1981"},
         {"SELECT SYSDATE - SYSDATE, COUNT(*) FROM dual WHERE TRUNC(SYSDATE) <= SYSDATE", "0|1"}});
}

}  // namespace
