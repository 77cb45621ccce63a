// PL/SQL answers as the server gives them: what declarations bound (a
// column's %TYPE and %ROWTYPE, the subtypes with a range), where a
// declaration's error goes, which overload a call means, how dynamic SQL
// binds its placeholders, what SQL may not call, package bodies that cannot
// run, and WHERE CURRENT OF.
#include "OracleFixture.h"

namespace {

TEST_F(OracleTest, DeclarationsBoundTheirValues) {
  CheckBlocks({
      {"DECLARE v emp.ename%TYPE := 'ABCDEFGHIJKL'; BEGIN NULL; END;", "ORA-06502"},
      {"DECLARE v scott.dept.dname%TYPE; BEGIN v := RPAD('x', 15, 'x'); END;", "ORA-06502"},
      {"DECLARE v emp.sal%TYPE; BEGIN v := 12345.678; dbms_output.put_line(v); END;", "12345.68"},
      {"DECLARE v emp.sal%TYPE; BEGIN v := 123456; END;", "ORA-06502"},
      {"DECLARE r emp%ROWTYPE; BEGIN r.job := 'VICE PRESIDENT'; END;", "ORA-06502"},
      {"DECLARE r dept%ROWTYPE; BEGIN SELECT * INTO r FROM dept WHERE deptno = 10; r.loc := 'PARIS'; dbms_output.put_line(r.loc); END;", "PARIS"},
      {"DECLARE v emp.hiredate%TYPE; BEGIN SELECT hiredate INTO v FROM emp WHERE empno = 7839; dbms_output.put_line(TO_CHAR(v, 'YYYY')); END;", "1981"},
      {"DECLARE s VARCHAR2( 3 ); BEGIN s := 'abcd'; END;", "ORA-06502"},
      {"DECLARE n POSITIVE := 1; BEGIN n := 0; END;", "ORA-06502"},
      {"DECLARE n NATURAL := 0; BEGIN n := n - 1; END;", "ORA-06502"},
      {"DECLARE n SIGNTYPE := 1; BEGIN n := -1; dbms_output.put_line(n); END;", "-1"},
      {"DECLARE n SIGNTYPE := 1; BEGIN n := 2; END;", "ORA-06502"},
      {"DECLARE n NATURALN; BEGIN NULL; END;", "ORA-06550"},
      {"DECLARE n POSITIVEN := 5; BEGIN dbms_output.put_line(n); END;", "5"},
  });
}

// A declaration's error leaves its block: the block's own handlers are not asked.
TEST_F(OracleTest, DeclarationErrorsLeaveTheirBlock) {
  CheckBlocks({
      {"DECLARE n NUMBER(1) := 10; BEGIN NULL; EXCEPTION WHEN OTHERS THEN dbms_output.put_line('inner'); END;", "ORA-06502"},
      {"BEGIN DECLARE n NUMBER(1) := 10; BEGIN NULL; EXCEPTION WHEN OTHERS THEN dbms_output.put_line('inner'); END;"
       " EXCEPTION WHEN VALUE_ERROR THEN dbms_output.put_line('outer'); END;",
       "outer"},
      {"DECLARE n NUMBER(1); BEGIN n := 10; EXCEPTION WHEN VALUE_ERROR THEN dbms_output.put_line('body'); END;", "body"},
  });
}

TEST_F(OracleTest, OverloadsAreChosenByTheArguments) {
  Exec({"CREATE PACKAGE ov IS PROCEDURE p(x NUMBER); PROCEDURE p(x VARCHAR2); PROCEDURE p(x NUMBER, y NUMBER);"
        " FUNCTION f(x NUMBER) RETURN VARCHAR2; FUNCTION f(x DATE) RETURN VARCHAR2; END;",
        "CREATE PACKAGE BODY ov IS PROCEDURE p(x NUMBER) IS BEGIN dbms_output.put_line('num'); END;"
        " PROCEDURE p(x VARCHAR2) IS BEGIN dbms_output.put_line('chr'); END;"
        " PROCEDURE p(x NUMBER, y NUMBER) IS BEGIN dbms_output.put_line('two'); END;"
        " FUNCTION f(x NUMBER) RETURN VARCHAR2 IS BEGIN RETURN 'fnum'; END;"
        " FUNCTION f(x DATE) RETURN VARCHAR2 IS BEGIN RETURN 'fdate'; END; END;"});
  CheckBlocks({
      {"BEGIN ov.p(1); ov.p('a'); ov.p(1, 2); ov.p(y => 2, x => 1); END;", "num|chr|two|two"},
      {"DECLARE n NUMBER := 5; s VARCHAR2(5) := 'x'; BEGIN ov.p(n); ov.p(s); ov.p(-3); ov.p('a' || n); END;", "num|chr|num|chr"},
      {"BEGIN dbms_output.put_line(ov.f(1) || ' ' || ov.f(SYSDATE) || ' ' || ov.f(DATE '2024-01-01')); END;", "fnum fdate fdate"},
      {"DECLARE PROCEDURE q(b BOOLEAN) IS BEGIN dbms_output.put_line('bool'); END;"
       " PROCEDURE q(n NUMBER) IS BEGIN dbms_output.put_line('number'); END; BEGIN q(TRUE); q(7); END;",
       "bool|number"},
      {"BEGIN ov.p(NULL); END;", "ORA-06550"},
      {"BEGIN ov.p(1, 2, 3); END;", "ORA-06550"},
  });
  EXPECT_TRUE(ErrorText("BEGIN ov.p(NULL); END;").contains(QStringLiteral("PLS-00307: too many declarations of 'P' match this call")));
  // SQL hands values: a number's tells its overload; a date's (whose value may come as text) is refused, not guessed.
  Check({{"SELECT ov.f(1) FROM dual", "fnum"}, {"SELECT ov.f(hiredate) FROM emp WHERE empno = 7839", "ORA-06553"}});
}

TEST_F(OracleTest, DynamicSqlBindsEachPlaceholder) {
  CheckBlocks({
      {"DECLARE n NUMBER; BEGIN EXECUTE IMMEDIATE 'SELECT :a + :a FROM dual' INTO n USING 1, 2; dbms_output.put_line(n); END;", "3"},
      {"DECLARE n NUMBER; BEGIN EXECUTE IMMEDIATE 'SELECT :a + :a FROM dual' INTO n USING 1; END;", "ORA-01008"},
      {"DECLARE n NUMBER := 1; BEGIN EXECUTE IMMEDIATE 'BEGIN :x := :x + 1; END;' USING IN OUT n; dbms_output.put_line(n); END;", "2"},
      {"BEGIN EXECUTE IMMEDIATE 'UPDATE emp SET sal = :s WHERE empno = :e OR mgr = :e' USING 1, 7839, 7566; dbms_output.put_line(SQL%ROWCOUNT); END;",
       "2"},
  });
}

// SQL calls functions with values alone: one with an OUT parameter is refused.
TEST_F(OracleTest, SqlCallsNoFunctionWithOutArguments) {
  Exec({"CREATE FUNCTION outf(x OUT NUMBER) RETURN NUMBER IS BEGIN x := 1; RETURN 1; END;"});
  EXPECT_EQ(ErrorText("SELECT outf(1) FROM dual"), QStringLiteral("ORA-06572: Function OUTF has out arguments"));
}

// A package whose heading compiles is called; its body's faults show when it runs.
TEST_F(OracleTest, PackageBodiesThatCannotRun) {
  Exec({"CREATE PACKAGE nob IS PROCEDURE p; FUNCTION f RETURN NUMBER; c CONSTANT NUMBER := 3; END;",
        "CREATE PACKAGE bad IS PROCEDURE p; END;"});
  EXPECT_EQ(Run("CREATE PACKAGE BODY bad IS PROCEDURE p IS BEGIN zz := 1; END; END;"), "ORA-24344");
  CheckBlocks({{"BEGIN nob.p; END;", "ORA-04067"},
               {"BEGIN dbms_output.put_line(nob.c); END;", "3"},
               {"BEGIN bad.p; END;", "ORA-04063"}});
  EXPECT_EQ(ErrorText("BEGIN bad.p; END;"), QStringLiteral("ORA-04063: package body \"SCOTT.BAD\" has errors"));
  Check({{"SELECT nob.f FROM dual", "ORA-04067"}});
}


// WHERE CURRENT OF writes the row a FOR UPDATE cursor is on.
TEST_F(OracleTest, WhereCurrentOfWritesTheCursorsRow) {
  CheckBlocks({
      {"DECLARE CURSOR c IS SELECT empno, sal FROM emp WHERE deptno = 10 FOR UPDATE; BEGIN"
       " FOR r IN c LOOP UPDATE emp SET sal = r.sal + 1 WHERE CURRENT OF c; END LOOP; END;",
       ""},
      {"DECLARE CURSOR c IS SELECT ename FROM emp WHERE deptno = 20 ORDER BY ename FOR UPDATE OF sal; n VARCHAR2(10); BEGIN"
       " OPEN c; FETCH c INTO n; FETCH c INTO n; DELETE FROM emp WHERE CURRENT OF c; dbms_output.put_line(n || SQL%ROWCOUNT); CLOSE c; END;",
       "SCOTT1"},
      {"DECLARE CURSOR c IS SELECT ename FROM emp; BEGIN FOR r IN c LOOP UPDATE emp SET sal = 0 WHERE CURRENT OF c; END LOOP; END;", "ORA-06550"},
  });
  Check({{"SELECT sal FROM emp WHERE deptno = 10 ORDER BY empno", "2451;5001"},
         {"SELECT ename FROM emp WHERE deptno = 20 ORDER BY ename", "JONES;SMITH"},
         {"SELECT COUNT(*) FROM emp WHERE sal = 0", "0"}});
}

}  // namespace
