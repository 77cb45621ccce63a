// Column types hold what the server holds: lengths, scales, blank padding,
// and dates compared and shown through the session's date format.
#include "OracleFixture.h"

namespace {

// Each test runs its statements in order against one session and compares each answer with the
// text beside it: columns joined by "|", an error code, or nothing for a statement that succeeds
// without rows. Later entries read what earlier ones stored, so their order matters. Where the
// wording of an error counts too, a separate check compares the full message.
TEST_F(OracleTest, CharacterLengthsAreEnforced) {
  Exec({"CREATE TABLE t_len (v VARCHAR2(14), c CHAR(3), n NVARCHAR2(2))"});
  // Fourteen letters fill v exactly and twenty-five do not fit. The last SELECT must find that one
  // row unchanged, which shows that the refused inserts and the refused UPDATE to fifteen letters
  // left nothing behind.
  Check({{"INSERT INTO t_len (v) VALUES ('abcdefghijklmnopqrstuvwxy')", "ORA-12899"},
         {"INSERT INTO t_len (v) VALUES ('abcdefghijklmn')", ""},
         {"INSERT INTO t_len (c) VALUES ('abcd')", "ORA-12899"},
         {"INSERT INTO t_len (n) VALUES ('abc')", "ORA-12899"},
         {"UPDATE t_len SET v = v || 'x'", "ORA-12899"},
         {"INSERT INTO t_len (v) SELECT dname || dname FROM dept WHERE deptno = 10", "ORA-12899"},
         {"SELECT v FROM t_len", "abcdefghijklmn"}});
  EXPECT_EQ(ErrorText(QStringLiteral("INSERT INTO t_len (v) VALUES ('abcdefghijklmnopqrstuvwxy')")),
            QStringLiteral("ORA-12899: value too large for column \"SCOTT\".\"T_LEN\".\"V\" (actual: 25, maximum: 14)"));
}

TEST_F(OracleTest, CharIsBlankPaddedAndComparedPadded) {
  Exec({"CREATE TABLE t_chr (c CHAR(5))", "INSERT INTO t_chr VALUES ('ab')"});
  // The stored 'ab' carries three blanks, yet it equals the literal both with and without them,
  // because the shorter side is padded for the comparison.
  Check({{"SELECT LENGTH(c), c || '|' FROM t_chr", "5|ab   |"},
         {"SELECT COUNT(*) FROM t_chr WHERE c = 'ab'", "1"},
         {"SELECT COUNT(*) FROM t_chr WHERE c = 'ab   '", "1"},
         {"UPDATE t_chr SET c = 'xy' WHERE c = 'ab'", ""},
         {"SELECT c || '|' FROM t_chr", "xy   |"}});
}

TEST_F(OracleTest, NumbersAreRoundedToTheirScale) {
  Exec({"CREATE TABLE t_num (a NUMBER(5,2), b NUMBER(3), c NUMBER(4,-2), d NUMBER)"});
  // Rounding comes before the precision check, and halves go away from zero: 12.5 becomes 13, -0.5
  // becomes -1, and scale -2 turns 1249 into 1200. So 999.994 fits NUMBER(5,2) as 999.99, while
  // 999.995 becomes 1000.00 and is refused. Three inserts succeed, hence the final count.
  Check({{"INSERT INTO t_num (a, b, c, d) VALUES (1.234, 12.5, 1249, 1.23456789)", ""},
         {"SELECT a, b, c, d FROM t_num", "1.23|13|1200|1.23456789"},
         {"UPDATE t_num SET a = 1.235, b = -0.5", ""},
         {"SELECT a, b FROM t_num", "1.24|-1"},
         {"INSERT INTO t_num (a) VALUES (1000)", "ORA-01438"},
         {"INSERT INTO t_num (a) VALUES (999.994)", ""},
         {"INSERT INTO t_num (a) VALUES (999.995)", "ORA-01438"},
         {"INSERT INTO t_num (b) VALUES (999.4)", ""},
         {"INSERT INTO t_num (b) VALUES ('1000')", "ORA-01438"},
         {"INSERT INTO t_num (b) VALUES ('abc')", "ORA-01722"},
         {"SELECT COUNT(*) FROM t_num", "3"}});
  EXPECT_EQ(ErrorText(QStringLiteral("INSERT INTO t_num (a) VALUES (1000)")),
            QStringLiteral("ORA-01438: value larger than specified precision allowed for this column"));
}

TEST_F(OracleTest, DivisionByZeroIsAnError) {
  // A NULL divisor gives NULL, not an error. Quotients keep their fraction and chains run left to
  // right: 10/4*2 is 2.5*2, so 5, where integer division would give 4.
  Check({{"SELECT 1/0 FROM dual", "ORA-01476"},
         {"SELECT sal / (comm - comm) FROM emp WHERE empno = 7499", "ORA-01476"},
         {"SELECT sal / comm FROM emp WHERE empno = 7839", "NULL"},
         {"SELECT 7/2, 6/3, -7/2 FROM dual", "3.5|2|-3.5"},
         {"SELECT 10/4*2, 2*10/4, 100/10/5 FROM dual", "5|5|2"},
         {"SELECT e.sal/e.comm FROM emp e WHERE e.empno = 7521", "2.5"}});
  EXPECT_EQ(ErrorText(QStringLiteral("SELECT 1/0 FROM dual")), QStringLiteral("ORA-01476: divisor is equal to zero"));
}

TEST_F(OracleTest, DatesFollowTheSessionDateFormat) {
  // The ALTER SESSION splits the list: date literals before it are read as day-month-year, those
  // after it as year-month-day. The comparison of ename with 'S' must stay a plain string
  // comparison.
  Check({{"SELECT COUNT(*) FROM emp WHERE hiredate > '01-JAN-82'", "1"},
         {"SELECT ename FROM emp WHERE hiredate = '17-NOV-81'", "KING"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate BETWEEN '01-JAN-81' AND '31-MAR-81'", "2"},
         {"SELECT COUNT(*) FROM emp WHERE '01-JAN-82' < hiredate", "1"},
         {"SELECT 'x' || hiredate FROM emp WHERE empno = 7839", "x17-NOV-81"},
         {"SELECT hiredate || '' FROM emp WHERE empno = 7839", "17-NOV-81"},
         {"SELECT COUNT(*) FROM emp WHERE ename > 'S'", "3"},
         {"ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD'", ""},
         {"SELECT ename FROM emp WHERE hiredate = '1981-11-17'", "KING"},
         {"SELECT 'x' || hiredate FROM emp WHERE empno = 7839", "x1981-11-17"}});
}

}  // namespace
