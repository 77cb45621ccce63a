// Triggers, stored functions in SQL, compilation errors and the letter case
// of stored texts, with the server's behaviour.
#include "OracleFixture.h"

#include "db/OraError.h"

namespace {

// Creates triggers, functions, procedures, packages and views, then runs SQL that makes them act
// or reads the dictionary views that describe them. Set-up statements mostly go through Exec; the
// checks that follow are lists of statements with the text expected back. Cases in a list run in
// order on the same session, so counts and log rows build up from one to the next.
TEST_F(OracleTest, RowTriggersFireWithNewAndOld) {
  // The trigger emp_bi can still change the row because it runs BEFORE the insert. In a WHEN
  // clause NEW and OLD stand without the colon that the body needs.
  Exec({"CREATE TABLE t_audit (what VARCHAR2(40))",
        "CREATE OR REPLACE TRIGGER emp_bi BEFORE INSERT ON emp FOR EACH ROW\n"
        "BEGIN\n  :NEW.ename := UPPER(:NEW.ename);\n  IF :NEW.sal IS NULL THEN\n    :NEW.sal := 1000;\n  END IF;\nEND;",
        "CREATE TRIGGER emp_au AFTER UPDATE OF sal ON emp FOR EACH ROW WHEN (NEW.sal > OLD.sal)\n"
        "BEGIN\n  INSERT INTO t_audit VALUES (:OLD.ename || ' ' || :OLD.sal || '->' || :NEW.sal);\nEND;",
        "CREATE TRIGGER emp_ad AFTER DELETE ON emp FOR EACH ROW\n"
        "BEGIN\n  INSERT INTO t_audit VALUES ('gone ' || :OLD.empno);\nEND;"});
  // The insert gives no salary, so emp_bi stores NEW ONE with 1000. Raising department 10 by 10
  // logs three rows; lowering KING by 10 logs nothing, as the WHEN condition is false. Deleting
  // employee 1 logs 'gone 1', and with emp_ad disabled the next delete leaves the count of 'gone'
  // rows at 1.
  Check({{"INSERT INTO emp (empno, ename, deptno) VALUES (1, 'new one', 10)", ""},
         {"SELECT ename, sal FROM emp WHERE empno = 1", "NEW ONE|1000"},
         {"UPDATE emp SET sal = sal + 10 WHERE deptno = 10", ""},
         {"UPDATE emp SET sal = sal - 10 WHERE empno = 7839", ""},
         {"SELECT what FROM t_audit ORDER BY what", "CLARK 2450->2460;KING 5000->5010;NEW ONE 1000->1010"},
         {"DELETE FROM emp WHERE empno = 1", ""},
         {"SELECT COUNT(*) FROM t_audit WHERE what = 'gone 1'", "1"},
         {"ALTER TRIGGER emp_ad DISABLE", ""},
         {"DELETE FROM emp WHERE empno = 7369", ""},
         {"SELECT COUNT(*) FROM t_audit WHERE what LIKE 'gone%'", "1"}});
}

TEST_F(OracleTest, StatementTriggersFireOncePerStatement) {
  // Without FOR EACH ROW, emp_su runs once for a statement however many rows it changes. The row
  // trigger dept_bi rejects numbers above 90 by raising an error of its own.
  Exec({"CREATE TABLE t_log (n NUMBER)",
        "CREATE TRIGGER emp_su AFTER UPDATE ON emp\nBEGIN\n  INSERT INTO t_log VALUES (1);\nEND;",
        "CREATE TRIGGER dept_bi BEFORE INSERT ON dept FOR EACH ROW\n"
        "BEGIN\n  IF :NEW.deptno > 90 THEN\n    RAISE_APPLICATION_ERROR(-20001, 'department number too high');\n  END IF;\nEND;"});
  // Department 30 has several employees and department 99 has none, yet either update adds one log
  // row, giving 2. Number 95 is refused with the code the trigger raises, number 50 is stored, and
  // the 4 departments become 5.
  Check({{"UPDATE emp SET comm = 0 WHERE deptno = 30", ""},
         {"UPDATE emp SET comm = 1 WHERE deptno = 99", ""},
         {"SELECT COUNT(*) FROM t_log", "2"},
         {"INSERT INTO dept VALUES (95, 'X', 'Y')", "ORA-20001"},
         {"INSERT INTO dept VALUES (50, 'X', 'Y')", ""},
         {"SELECT COUNT(*) FROM dept", "5"}});
}

TEST_F(OracleTest, StoredFunctionsAreCallableFromSql) {
  Exec({"CREATE OR REPLACE FUNCTION double_it (x NUMBER) RETURN NUMBER IS\nBEGIN\n  RETURN x * 2;\nEND;",
        "CREATE FUNCTION dept_name (p_deptno IN NUMBER) RETURN VARCHAR2 IS\n  v VARCHAR2(14);\n"
        "BEGIN\n  SELECT dname INTO v FROM dept WHERE deptno = p_deptno;\n  RETURN v;\nEND;"});
  // Asked first through ErrorText, so that a failing call shows its full message and not just the
  // code.
  EXPECT_EQ(ErrorText(QStringLiteral("SELECT double_it(sal) FROM emp WHERE empno = 7839")), QString());
  // The calls stand in a select list, in a WHERE clause and behind a schema name. A doubled salary
  // above 6000 means a salary above 3000, which one employee has.
  Check({{"SELECT double_it(sal) FROM emp WHERE empno = 7839", "10000"},
         {"SELECT ename, dept_name(deptno) FROM emp WHERE empno = 7788", "SCOTT|RESEARCH"},
         {"SELECT COUNT(*) FROM emp WHERE double_it(sal) > 6000", "1"},
         {"SELECT scott.double_it(2) FROM dual", "4"}});
}

// USER_ARGUMENTS shows each stored subprogram's arguments as the units are now:
// a function's result at position 0, a procedure without arguments as one
// row without a name, overloads of a package numbered.
TEST_F(OracleTest, UserArgumentsShowTheStoredUnitsArguments) {
  // The units cover a default value, a %TYPE argument, the three passing modes, PL/SQL-only types,
  // a unit without arguments and an overloaded package procedure.
  Exec({"CREATE FUNCTION add3(a NUMBER, b IN VARCHAR2 DEFAULT 'x', c emp.sal%TYPE) RETURN NUMBER IS BEGIN RETURN a; END;",
        "CREATE PROCEDURE nothing IS BEGIN NULL; END;",
        "CREATE PROCEDURE give(n OUT NUMBER, d IN OUT DATE, f BOOLEAN, i PLS_INTEGER) IS BEGIN n := 1; END;",
        "CREATE PACKAGE pk IS PROCEDURE p(x NUMBER); PROCEDURE p(x VARCHAR2); FUNCTION get RETURN DATE; END;"});
  // In ADD3 the result takes sequence 1 at position 0, so argument A is position 1 but sequence 2;
  // in the procedure GIVE the two numbers agree. emp.sal%TYPE appears as the NUMBER it resolves
  // to. GET is not overloaded, so its overload is NULL. Dropping NOTHING removes its row, and
  // replacing GIVE leaves the single argument of the new text.
  Check({{"SELECT object_name, argument_name, position, sequence, data_type, defaulted, in_out FROM user_arguments"
          " WHERE package_name IS NULL ORDER BY object_name, sequence",
          "ADD3|NULL|0|1|NUMBER|N|OUT;ADD3|A|1|2|NUMBER|N|IN;ADD3|B|2|3|VARCHAR2|Y|IN;ADD3|C|3|4|NUMBER|N|IN;"
          "GIVE|N|1|1|NUMBER|N|OUT;GIVE|D|2|2|DATE|N|IN/OUT;GIVE|F|3|3|PL/SQL BOOLEAN|N|IN;GIVE|I|4|4|PL/SQL PLS INTEGER|N|IN;"
          "NOTHING|NULL|1|0|NULL|N|IN"},
         {"SELECT object_name, overload, subprogram_id, argument_name, data_type FROM user_arguments"
          " WHERE package_name = 'PK' ORDER BY subprogram_id, sequence",
          "P|1|1|X|NUMBER;P|2|2|X|VARCHAR2;GET|NULL|3|NULL|DATE"},
         {"DROP PROCEDURE nothing", ""},
         {"SELECT COUNT(*) FROM user_arguments WHERE object_name = 'NOTHING'", "0"},
         {"CREATE OR REPLACE PROCEDURE give(n NUMBER) IS BEGIN NULL; END;", ""},
         {"SELECT argument_name || ' ' || in_out FROM user_arguments WHERE object_name = 'GIVE'", "N IN"}});
}

// DICTIONARY (and DICT) lists the dictionary views with what each describes.
TEST_F(OracleTest, DictionaryListsTheDictionaryViews) {
  // The last query looks for a name in DICTIONARY that DICT lacks, so 0 means that DICT lists at
  // least the same views.
  Check({{"SELECT comments FROM dictionary WHERE table_name = 'USER_TABLES'", "Description of the user's own relational tables"},
         {"SELECT COUNT(*) FROM dict WHERE table_name IN ('ALL_TAB_COLUMNS', 'USER_ARGUMENTS', 'DICTIONARY', 'DBA_USERS')", "4"},
         {"SELECT COUNT(*) FROM dictionary WHERE comments IS NULL", "0"},
         {"SELECT COUNT(*) FROM dictionary d WHERE NOT EXISTS (SELECT 1 FROM dict x WHERE x.table_name = d.table_name)", "0"}});
}

TEST_F(OracleTest, UndeclaredNamesLeaveTheUnitInvalid) {
  // ORA-24344 reports a compilation error, but the unit is stored all the same, which is what lets
  // the next queries find it.
  EXPECT_EQ(Run(QStringLiteral("CREATE PROCEDURE p_bad IS\nBEGIN\n  undeclared_var := 1;\nEND;")), QStringLiteral("ORA-24344"));
  Check({{"SELECT status FROM user_objects WHERE object_name = 'P_BAD'", "INVALID"},
         {"SELECT line, text FROM user_errors WHERE name = 'P_BAD'",
          "3|PLS-00201: identifier 'UNDECLARED_VAR' must be declared"},
         {"CREATE OR REPLACE PROCEDURE p_bad IS\n  undeclared_var NUMBER;\nBEGIN\n  undeclared_var := 1;\nEND;", ""},
         {"SELECT status FROM user_objects WHERE object_name = 'P_BAD'", "VALID"},
         {"SELECT COUNT(*) FROM user_errors WHERE name = 'P_BAD'", "0"}});
}

TEST_F(OracleTest, StoredTextsKeepTheirLetterCase) {
  // One check is written on its column and the other at table level. "Name" is in mixed case so
  // that folding the text to upper case would show.
  Exec({"CREATE TABLE t_chk (sal NUMBER CONSTRAINT sal_pos CHECK (sal > 0), Name VARCHAR2(10), CONSTRAINT name_chk CHECK (Name <> 'x'))",
        "CREATE VIEW v_rich AS SELECT ename FROM emp WHERE sal > 2900"});
  // The texts come back as typed, while the objects are looked up by upper-case names. The refused
  // -1 shows that the check sal > 0 is also enforced, not just stored.
  Check({{"SELECT search_condition FROM user_constraints WHERE constraint_name = 'SAL_POS'", "sal > 0"},
         {"SELECT search_condition FROM user_constraints WHERE constraint_name = 'NAME_CHK'", "Name <> 'x'"},
         {"SELECT text FROM user_views WHERE view_name = 'V_RICH'", "SELECT ename FROM emp WHERE sal > 2900"},
         {"INSERT INTO t_chk (sal) VALUES (-1)", "ORA-02290"}});
}

}  // namespace
