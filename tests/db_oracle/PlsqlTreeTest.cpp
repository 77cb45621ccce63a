// PL/SQL blocks, stored units, packages and triggers with the answers the
// server documents: the DBMS_OUTPUT lines a block writes or the error it
// raises, the user_errors rows of a unit that does not compile, and stored
// functions of other schemas called from SQL.
#include "OracleFixture.h"

#include "db/OraError.h"
#include "db/plsql/PlsqlProgram.h"
#include "db/tree/OracleTree.h"

#include <atomic>
#include <thread>

using namespace oradb;

namespace {

// The blocks run in the session the fixture opens, against its sample tables emp and dept. Blocks
// compares what a block writes or raises; the tests go to Run, Check or ErrorText when they need
// rows, dictionary entries or the full message.
class PlsqlTest : public OracleTest {
protected:
  struct Block {
    const char* text;
    const char* output;  // lines joined by "|", or "ORA-nnnnn"
  };
  // Runs the blocks in order in one session, so a block sees the tables, uncommitted rows and
  // package variables that earlier ones left. Many blocks therefore end in ROLLBACK, and some rely
  // on the block before them. A mismatch does not stop the loop; the block's text is added to the
  // failure so that the case can be found.
  void Blocks(const std::vector<Block>& blocks) {
    for (const Block& b : blocks) EXPECT_EQ(Output(QString::fromUtf8(b.text)), QString::fromUtf8(b.output)) << b.text;
  }
};

// In the labelled loops, i = 1 writes 12 and 13 because j = 1 is skipped. At i = 2 the skip comes
// first again, and EXIT outer then ends both loops at j = 2, before anything is written. The range
// 3 .. 1 runs no iteration; counting down needs REVERSE with the lower bound first. The WHILE loop
// adds 1 + 2 + 3 + 4 = 10.
TEST_F(PlsqlTest, BlocksDeclarationsAndControlFlow) {
  Blocks({
      {"DECLARE x NUMBER := 10; c CONSTANT VARCHAR2(5) := 'abc';\nBEGIN\n  DECLARE x NUMBER := 20;\n  BEGIN\n"
       "    dbms_output.put_line('inner ' || x);\n  END;\n  dbms_output.put_line('outer ' || x || ' ' || c);\nEND;",
       "inner 20|outer 10 abc"},
      {"DECLARE v emp.ename%TYPE; w v%TYPE;\nBEGIN\n  SELECT ename INTO v FROM emp WHERE empno = 7839;\n  w := LOWER(v);\n"
       "  dbms_output.put_line(v || ' ' || w);\nEND;",
       "KING king"},
      {"DECLARE n NUMBER := 15;\nBEGIN\n  IF n < 10 THEN dbms_output.put_line('small');\n  ELSIF n < 20 THEN dbms_output.put_line('medium');\n"
       "  ELSE dbms_output.put_line('large');\n  END IF;\nEND;",
       "medium"},
      {"DECLARE i NUMBER := 0;\nBEGIN\n  LOOP\n    i := i + 1;\n    EXIT WHEN i >= 3;\n  END LOOP;\n  dbms_output.put_line(i);\nEND;", "3"},
      {"DECLARE i NUMBER := 1; s NUMBER := 0;\nBEGIN\n  WHILE i <= 4 LOOP\n    s := s + i;\n    i := i + 1;\n  END LOOP;\n"
       "  dbms_output.put_line(s);\nEND;",
       "10"},
      {"BEGIN\n  FOR i IN REVERSE 1 .. 3 LOOP\n    dbms_output.put(i);\n  END LOOP;\n  dbms_output.new_line;\n"
       "  FOR i IN 3 .. 1 LOOP\n    dbms_output.put_line('never');\n  END LOOP;\nEND;",
       "321"},
      {"BEGIN\n  <<outer>>\n  FOR i IN 1 .. 3 LOOP\n    FOR j IN 1 .. 3 LOOP\n      CONTINUE WHEN j = 1;\n"
       "      EXIT outer WHEN i = 2;\n      dbms_output.put_line(i || j);\n    END LOOP;\n  END LOOP outer;\nEND;",
       "12|13"},
      {"DECLARE grade CHAR(1) := 'B';\nBEGIN\n  CASE grade\n    WHEN 'A' THEN dbms_output.put_line('excellent');\n"
       "    WHEN 'B' THEN dbms_output.put_line('good');\n    ELSE dbms_output.put_line('other');\n  END CASE;\n"
       "  CASE WHEN grade > 'A' THEN dbms_output.put_line('not top'); END CASE;\nEND;",
       "good|not top"},
      {"DECLARE b BOOLEAN := FALSE; n NUMBER;\nBEGIN\n  b := 3 > 2;\n  IF b AND n IS NULL THEN dbms_output.put_line('true'); END IF;\n"
       "  b := NOT b;\n  IF NOT b THEN dbms_output.put_line('negated'); END IF;\nEND;",
       "true|negated"},
      {"BEGIN\n  NULL;\nEND;", ""},
  });
}

// An assignment converts to the declared type: NUMBER(5,2) rounds 3.14159 to 3.14 and INTEGER
// rounds 2.6 to 3. NUMBER(2) ends at 99, so 100 raises ORA-06502 as the block runs. Writing to a
// constant is found while compiling and gives ORA-06550 instead.
TEST_F(PlsqlTest, VariablesHoldValuesOfTheirTypes) {
  Blocks({
      {"DECLARE n NUMBER(5,2) := 3.14159; i INTEGER := 2.6;\nBEGIN\n  dbms_output.put_line(n || ' ' || i);\n  n := 'x';\n"
       "EXCEPTION\n  WHEN VALUE_ERROR THEN dbms_output.put_line('not a number');\nEND;",
       "3.14 3|not a number"},
      {"DECLARE n NUMBER(2);\nBEGIN\n  n := 100;\nEND;", "ORA-06502"},
      {"DECLARE n NUMBER := '42';\nBEGIN\n  dbms_output.put_line(n + 1);\nEND;", "43"},
      // Numbers and dates are written as TO_CHAR writes them.
      {"DECLARE h NUMBER := 1 / 4; d DATE := DATE '2024-03-05';\nBEGIN\n  dbms_output.put_line(h);\n  dbms_output.put_line(0.5);\n"
       "  dbms_output.put_line(d);\nEND;",
       ".25|.5|05-MAR-24"},
      {"DECLARE c CONSTANT NUMBER := 1;\nBEGIN\n  c := 2;\nEND;", "ORA-06550"},
      {"DECLARE n NUMBER NOT NULL := 1;\nBEGIN\n  n := NULL;\nEND;", "ORA-06502"},
  });
}

// A CHAR variable holds its value blank-padded and compares padded only with
// other CHAR values (and literals); beside a VARCHAR2 value it compares as it
// is, in PL/SQL conditions and in the SQL a unit runs.
TEST_F(PlsqlTest, CharVariablesComparePaddedOnlyWithCharValues) {
  // The column c stores 'ab' padded to five characters, while v keeps two. In the procedure, a is
  // a CHAR and b a VARCHAR2, so its comparison is made without padding.
  Exec({"CREATE TABLE t_chr (c CHAR(5), v VARCHAR2(5))", "INSERT INTO t_chr VALUES ('ab', 'ab')",
        "CREATE PROCEDURE same (a CHAR, b VARCHAR2) IS BEGIN\n"
        "  IF a = b THEN dbms_output.put_line('same'); ELSE dbms_output.put_line('differ'); END IF;\nEND;"});
  // c = d holds although the lengths are 5 and 3, since both are CHAR and the shorter one is
  // padded. In SQL the column c matches the CHAR variable but not the VARCHAR2 one, which gives 1
  // and 0. The CHAR(4) passed to same arrives as 'ab' with two blanks, so it differs from 'ab' and
  // equals the argument that has the blanks written out. CHAR without a length holds one
  // character.
  Blocks({
      {"DECLARE c CHAR(5) := 'ab'; v VARCHAR2(5) := 'ab'; d CHAR(3) := 'ab'; e CHAR := 'x';\nBEGIN\n"
       "  IF c = v THEN dbms_output.put_line('c=v'); ELSE dbms_output.put_line('c<>v'); END IF;\n"
       "  IF c = d THEN dbms_output.put_line('c=d'); END IF;\n"
       "  IF c = 'ab' THEN dbms_output.put_line('c=lit'); END IF;\n"
       "  IF v = 'ab' THEN dbms_output.put_line('v=lit'); END IF;\n"
       "  IF RTRIM(c) = v THEN dbms_output.put_line('trimmed'); END IF;\n"
       "  dbms_output.put_line('[' || c || '] ' || LENGTH(c) || ' ' || LENGTH(e));\nEND;",
       "c<>v|c=d|c=lit|v=lit|trimmed|[ab   ] 5 1"},
      {"DECLARE pc CHAR(5) := 'ab'; pv VARCHAR2(5) := 'ab'; n NUMBER; m NUMBER;\nBEGIN\n"
       "  SELECT COUNT(*) INTO n FROM t_chr WHERE c = pc;\n"
       "  SELECT COUNT(*) INTO m FROM t_chr WHERE c = pv;\n"
       "  dbms_output.put_line(n || ' ' || m);\nEND;",
       "1 0"},
      {"DECLARE c CHAR(4) := 'ab';\nBEGIN\n  same(c, 'ab');\n  same(c, 'ab  ');\nEND;", "differ|same"},
      {"DECLARE c CHAR(2);\nBEGIN\n  c := 'abc';\nEND;", "ORA-06502"},
  });
}

// A text grown by || in a loop keeps the language's rules: NULL adds nothing,
// a number is written as TO_CHAR writes it, a bounded variable that would
// overflow keeps its value, and || binds no tighter than +.
TEST_F(PlsqlTest, TextsGrownByConcatenation) {
  // 'ab' and 'cde' fill v to its five characters exactly. Adding 'f' would make six, so
  // VALUE_ERROR is raised and the handler still finds abcde. The loop writes 1, 2 and 3 with their
  // commas, the NULL adds nothing, and 0.5 is written as .5 without the leading zero. A text that
  // is NULL stays NULL when NULL is added to it.
  Blocks({
      {"DECLARE c CLOB; v VARCHAR2(5) := 'ab'; n NUMBER := 0.5;\nBEGIN\n"
       "  FOR i IN 1 .. 3 LOOP\n    c := c || i || ',';\n  END LOOP;\n"
       "  c := c || NULL;\n  c := c || n;\n  v := v || 'cde';\n"
       "  dbms_output.put_line(c || ' ' || v);\n  v := v || 'f';\n"
       "EXCEPTION\n  WHEN VALUE_ERROR THEN dbms_output.put_line('full ' || v);\nEND;",
       "1,2,3,.5 abcde|full abcde"},
      {"DECLARE s VARCHAR2(10);\nBEGIN\n  s := s || NULL;\n  IF s IS NULL THEN dbms_output.put_line('null'); END IF;\n"
       "  s := s || 1 + 2;\n  dbms_output.put_line(s);\nEND;",
       "null|3"},
  });
}

// Covers implicit and declared cursors, the implicit SQL cursor, and EXECUTE IMMEDIATE with its
// binds. The blocks that change emp roll back, because later cases read the same salaries.
TEST_F(PlsqlTest, QueriesCursorsAndDynamicSql) {
  // The failed FETCH that ends the loop does not count, so c%ROWCOUNT is still 2 at the total. In
  // the dynamic block, USING goes by position: m is the OUT bind and n = 20 the input, which gives
  // 40. The next block counts the 3 employees of department 30 and inserts that number into the
  // table it has just created, so the table name can be known only at run time.
  Blocks({
      {"BEGIN\n  FOR r IN (SELECT ename, sal FROM emp WHERE deptno = 10 ORDER BY ename) LOOP\n"
       "    dbms_output.put_line(r.ename || ' ' || r.sal);\n  END LOOP;\nEND;",
       "CLARK 2450|KING 5000"},
      {"DECLARE\n  CURSOR c (p_dept NUMBER) IS SELECT ename FROM emp WHERE deptno = p_dept ORDER BY ename;\n  v emp.ename%TYPE;\n"
       "BEGIN\n  OPEN c(10);\n  LOOP\n    FETCH c INTO v;\n    EXIT WHEN c%NOTFOUND;\n    dbms_output.put_line(c%ROWCOUNT || ' ' || v);\n"
       "  END LOOP;\n  dbms_output.put_line('total ' || c%ROWCOUNT);\n  CLOSE c;\n"
       "  IF NOT c%ISOPEN THEN dbms_output.put_line('closed'); END IF;\nEND;",
       "1 CLARK|2 KING|total 2|closed"},
      {"DECLARE\n  CURSOR c IS SELECT deptno, dname FROM dept WHERE deptno < 30 ORDER BY deptno;\n  r c%ROWTYPE;\nBEGIN\n"
       "  FOR d IN c LOOP\n    dbms_output.put_line(d.dname);\n  END LOOP;\n  OPEN c;\n  FETCH c INTO r;\n"
       "  dbms_output.put_line(r.deptno || ' ' || r.dname);\n  CLOSE c;\nEND;",
       "ACCOUNTING|RESEARCH|10 ACCOUNTING"},
      {"DECLARE CURSOR c IS SELECT 1 FROM dual;\nBEGIN\n  OPEN c;\n  OPEN c;\nEND;", "ORA-06511"},
      {"DECLARE CURSOR c IS SELECT 1 FROM dual; n NUMBER;\nBEGIN\n  FETCH c INTO n;\nEND;", "ORA-01001"},
      {"DECLARE v NUMBER;\nBEGIN\n  SELECT sal INTO v FROM emp WHERE empno = 1;\nEXCEPTION\n"
       "  WHEN NO_DATA_FOUND THEN dbms_output.put_line('none ' || SQLCODE);\nEND;",
       "none 100"},
      {"DECLARE v NUMBER;\nBEGIN\n  SELECT sal INTO v FROM emp WHERE deptno = 10;\nEXCEPTION\n"
       "  WHEN TOO_MANY_ROWS THEN dbms_output.put_line('many');\nEND;",
       "many"},
      {"DECLARE v NUMBER;\nBEGIN\n  SELECT sal INTO v FROM emp WHERE deptno = 10;\nEND;", "ORA-01422"},
      {"BEGIN\n  UPDATE emp SET sal = sal + 1 WHERE deptno = 20;\n  dbms_output.put_line(SQL%ROWCOUNT);\n"
       "  DELETE FROM emp WHERE empno = 1;\n  IF SQL%NOTFOUND THEN dbms_output.put_line('nothing deleted'); END IF;\n  ROLLBACK;\nEND;",
       "3|nothing deleted"},
      {"DECLARE n NUMBER := 20; m NUMBER;\nBEGIN\n"
       "  EXECUTE IMMEDIATE 'BEGIN :out := :x * 2; END;' USING OUT m, n;\n  dbms_output.put_line(m);\nEND;",
       "40"},
      {"DECLARE n NUMBER; t VARCHAR2(30) := 'emp';\nBEGIN\n"
       "  EXECUTE IMMEDIATE 'SELECT COUNT(*) FROM ' || t || ' WHERE deptno = :d' INTO n USING 30;\n  dbms_output.put_line(n);\n"
       "  EXECUTE IMMEDIATE 'CREATE TABLE t_dyn (n NUMBER)';\n  EXECUTE IMMEDIATE 'INSERT INTO t_dyn VALUES (:1)' USING n;\n"
       "  dbms_output.put_line(SQL%ROWCOUNT);\nEND;",
       "3|1"},
  });
  // Reads back the row the last dynamic INSERT made: n held the count 3 when it was bound.
  Check({{"SELECT n FROM t_dyn", "3"}});
  // Variables named like a table's columns, aliases or tables stay names where SQL takes only names.
  Blocks({{"DECLARE total NUMBER; ename VARCHAR2(10) := 'NEWBIE'; emp NUMBER := 1;\nBEGIN\n"
           "  SELECT SUM(sal) total INTO total FROM emp WHERE deptno = 10;\n  dbms_output.put_line(total);\n"
           "  INSERT INTO emp (empno, ename) VALUES (9999, ename);\n  UPDATE emp SET ename = LOWER(ename), sal = emp WHERE empno = 9999;\n"
           "  SELECT COUNT(*) INTO total FROM emp WHERE empno = 9999 AND sal = 1;\n  dbms_output.put_line(total);\n  ROLLBACK;\nEND;",
           "7450|1"}});
  // The sequence starts at 100 so that the first generated id is known. These objects are made
  // here because v_name takes its type from t_ids when the block below is compiled.
  Exec({"CREATE TABLE t_ids (id NUMBER PRIMARY KEY, name VARCHAR2(10))", "CREATE SEQUENCE t_ids_seq START WITH 100"});
  // The second block needs the row that the first one inserted and left in place: it deletes id
  // 100 and gets the name first back. The salary it returns is the value after the update, 5000 +
  // 1.
  Blocks({{"DECLARE v_id NUMBER; v_name t_ids.name%TYPE;\nBEGIN\n"
           "  INSERT INTO t_ids VALUES (t_ids_seq.NEXTVAL, 'first') RETURNING id, name INTO v_id, v_name;\n"
           "  dbms_output.put_line(v_id || ' ' || v_name);\nEND;",
           "100 first"},
          // RETURN is another word for RETURNING.
          {"DECLARE v NUMBER; w VARCHAR2(10);\nBEGIN\n  UPDATE emp SET sal = sal + 1 WHERE empno = 7839 RETURN sal INTO v;\n"
           "  DELETE FROM t_ids WHERE id = 100 RETURN name INTO w;\n  dbms_output.put_line(v || ' ' || w);\n  ROLLBACK;\nEND;",
           "5001 first"}});
}

// Each way of raising is paired with how it is caught: by name, through a code tied with
// EXCEPTION_INIT, by OTHERS, or not at all. An exception declared by the block has SQLCODE 1
// inside a handler but leaves the block as ORA-06510 when nobody handles it.
TEST_F(PlsqlTest, ExceptionsAndTheirCodes) {
  // A RAISE without a name passes on the error being handled, so the outer block sees 100, the
  // code of NO_DATA_FOUND. Department 10 is in the sample, so inserting it again gives error -1,
  // which dup is tied to. A CASE statement without ELSE raises ORA-06592 when no branch fits, and
  // raise_application_error refuses a code outside its range of -20999 to -20000 with ORA-21000.
  Blocks({
      {"DECLARE e EXCEPTION;\nBEGIN\n  RAISE e;\nEXCEPTION\n  WHEN e THEN dbms_output.put_line(SQLCODE || ' ' || SQLERRM);\nEND;",
       "1 User-Defined Exception"},
      {"BEGIN\n  raise_application_error(-20005, 'bad value');\nEXCEPTION\n  WHEN OTHERS THEN dbms_output.put_line(SQLCODE || ': ' || SQLERRM);\nEND;",
       "-20005: ORA-20005: bad value"},
      {"DECLARE n NUMBER := 0;\nBEGIN\n  n := 1 / n;\nEXCEPTION\n  WHEN ZERO_DIVIDE THEN dbms_output.put_line('zero ' || SQLCODE);\nEND;",
       "zero -1476"},
      {"DECLARE dup EXCEPTION;\n  PRAGMA EXCEPTION_INIT(dup, -1);\nBEGIN\n  INSERT INTO dept VALUES (10, 'X', 'Y');\nEXCEPTION\n"
       "  WHEN dup THEN dbms_output.put_line('duplicate');\nEND;",
       "duplicate"},
      {"DECLARE s VARCHAR2(3);\nBEGIN\n  s := 'abcd';\nEXCEPTION\n  WHEN VALUE_ERROR THEN dbms_output.put_line('too long');\nEND;",
       "too long"},
      {"BEGIN\n  BEGIN\n    RAISE NO_DATA_FOUND;\n  EXCEPTION\n    WHEN NO_DATA_FOUND THEN\n      dbms_output.put_line('inner');\n"
       "      RAISE;\n  END;\nEXCEPTION\n  WHEN OTHERS THEN dbms_output.put_line('outer ' || SQLCODE);\nEND;",
       "inner|outer 100"},
      // A handler's own error goes to the enclosing block, not to a sibling handler.
      {"BEGIN\n  BEGIN\n    RAISE TOO_MANY_ROWS;\n  EXCEPTION\n    WHEN TOO_MANY_ROWS THEN RAISE ZERO_DIVIDE;\n"
       "    WHEN ZERO_DIVIDE THEN dbms_output.put_line('sibling');\n  END;\nEXCEPTION\n"
       "  WHEN ZERO_DIVIDE THEN dbms_output.put_line('enclosing');\nEND;",
       "enclosing"},
      {"DECLARE e EXCEPTION;\nBEGIN\n  RAISE e;\nEND;", "ORA-06510"},
      {"DECLARE x NUMBER := 4;\nBEGIN\n  CASE x WHEN 1 THEN NULL; END CASE;\nEND;", "ORA-06592"},
      {"BEGIN\n  raise_application_error(-1, 'x');\nEND;", "ORA-21000"},
      {"BEGIN\n  RAISE PROGRAM_ERROR;\nEND;", "ORA-06501"},
  });
}

// The units are created first, then called from blocks and at last from SQL. The order of the
// blocks is part of the test, since the package counter keeps its variables from one call to the
// next.
TEST_F(PlsqlTest, StoredProceduresFunctionsAndPackages) {
  // In raise_sal the parameter with a default stands before the OUT parameter, so a call that
  // omits the percentage has to name p_new. The package body's closing BEGIN part sets total to
  // 1000 on first use, over the 0 of the specification. calls is declared in the body and can be
  // seen from outside only through current_total.
  Exec({"CREATE OR REPLACE PROCEDURE raise_sal (p_empno IN NUMBER, p_pct IN NUMBER DEFAULT 10, p_new OUT NUMBER) IS\n"
        "BEGIN\n  UPDATE emp SET sal = sal * (1 + p_pct / 100) WHERE empno = p_empno;\n"
        "  SELECT sal INTO p_new FROM emp WHERE empno = p_empno;\nEND;",
        "CREATE OR REPLACE PROCEDURE swap (a IN OUT NUMBER, b IN OUT NUMBER) IS\n  t NUMBER := a;\nBEGIN\n  a := b;\n  b := t;\nEND;",
        "CREATE OR REPLACE FUNCTION bonus (p_sal NUMBER) RETURN NUMBER IS\nBEGIN\n  IF p_sal > 3000 THEN\n    RETURN p_sal * 0.1;\n"
        "  END IF;\n  RETURN 100;\nEND;",
        "CREATE OR REPLACE PACKAGE counter AS\n  step CONSTANT NUMBER := 5;\n  total NUMBER := 0;\n  PROCEDURE add (n NUMBER);\n"
        "  FUNCTION current_total RETURN NUMBER;\nEND counter;",
        "CREATE OR REPLACE PACKAGE BODY counter AS\n  calls NUMBER := 0;\n  PROCEDURE add (n NUMBER) IS\n  BEGIN\n"
        "    calls := calls + 1;\n    total := total + n * step;\n  END;\n  FUNCTION current_total RETURN NUMBER IS\n  BEGIN\n"
        "    RETURN total + calls;\n  END;\nBEGIN\n  total := 1000;\nEND counter;",
        "CREATE PACKAGE counter_items AS\n  CURSOR c IS SELECT 7 FROM dual;\n  too_many EXCEPTION;\nEND;"});
  // COUNTER is listed twice, once for the specification and once for its body. COUNTER_ITEMS has
  // no body, as it declares no subprogram that needs one.
  Check({{"SELECT object_name, status FROM user_objects WHERE object_type IN ('PROCEDURE', 'FUNCTION', 'PACKAGE', 'PACKAGE BODY')"
          " ORDER BY object_name, object_type",
          "BONUS|VALID;COUNTER|VALID;COUNTER|VALID;COUNTER_ITEMS|VALID;RAISE_SAL|VALID;SWAP|VALID"}});
  // raise_sal takes 800 to 880 with the default 10 percent and then to 1320 with 50; the rollback
  // restores it. The counter starts at 1000, add(2) brings 2 * 5 and add(3) brings 3 * 5, so total
  // is 1025, and current_total adds the 2 calls to make 1027. raise_sal(7369) lacks its OUT
  // argument, and swap(1, 2) passes literals where variables must be written back, so neither
  // compiles.
  Blocks({
      {"DECLARE s NUMBER;\nBEGIN\n  raise_sal(7369, p_new => s);\n  dbms_output.put_line(s);\n  raise_sal(7369, 50, s);\n"
       "  dbms_output.put_line(s);\n  ROLLBACK;\nEND;",
       "880|1320"},
      {"DECLARE x NUMBER := 1; y NUMBER := 2;\nBEGIN\n  swap(x, y);\n  dbms_output.put_line(x || ',' || y);\nEND;", "2,1"},
      {"BEGIN\n  dbms_output.put_line(bonus(5000) || ' ' || bonus(800));\nEND;", "500 100"},
      {"BEGIN\n  counter.add(2);\n  counter.add(3);\n  dbms_output.put_line(counter.total || ' ' || counter.step);\nEND;", "1025 5"},
      // Package state lives as long as the session.
      {"BEGIN\n  dbms_output.put_line(counter.current_total);\nEND;", "1027"},
      {"BEGIN\n  raise_sal(7369);\nEND;", "ORA-06550"},
      {"BEGIN\n  swap(1, 2);\nEND;", "ORA-06550"},
      {"BEGIN\n  counter.step := 1;\nEND;", "ORA-06550"},
      // A package's cursors and exceptions are named through the package.
      {"DECLARE n NUMBER;\nBEGIN\n  OPEN counter_items.c;\n  FETCH counter_items.c INTO n;\n  CLOSE counter_items.c;\n"
       "  RAISE counter_items.too_many;\nEXCEPTION\n  WHEN counter_items.too_many THEN dbms_output.put_line('raised ' || n);\nEND;",
       "raised 7"},
  });
  // SQL reads the same package state as the blocks before it, hence 1027 again: current_total
  // changes nothing itself. The salary of 7839 is above 3000, so bonus gives a tenth of 5000.
  Check({{"SELECT bonus(sal) FROM emp WHERE empno = 7839", "500"},
         {"SELECT counter.current_total() FROM dual", "1027"},
         {"SELECT counter.current_total() + 1 FROM dual", "1028"},
         {"SELECT scott.counter.current_total() FROM dual", "1027"}});
}

// add changes the variable of the enclosing block, not a copy: total goes from 1 to 6, and
// twice(6) makes 12. Had add worked on its own total, the result would be 2.
TEST_F(PlsqlTest, LocalSubprogramsSeeTheirBlock) {
  Blocks({
      {"DECLARE\n  total NUMBER := 1;\n  PROCEDURE add (a IN NUMBER) IS\n  BEGIN\n    total := total + a;\n  END;\n"
       "  FUNCTION twice (x NUMBER) RETURN NUMBER IS\n  BEGIN\n    RETURN x * 2;\n  END;\nBEGIN\n  add(5);\n  total := twice(total);\n"
       "  dbms_output.put_line(total);\nEND;",
       "12"},
  });
}

// A construct the engine does not run has to fail with a message that says so, and a mistake in
// the block must keep the server's own PLS- text. Code alone would not tell the two apart, so the
// message is searched.
TEST_F(PlsqlTest, WhatTheEngineDoesNotRunIsRefusedClearly) {
  struct Case {
    const char* block;
    const char* text;
  };
  const Case cases[] = {
      {"BEGIN GOTO done; <<done>> NULL; END;", "not supported by the embedded engine"},
      {"DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN NULL; END;", "not supported by the embedded engine"},
      {"BEGIN dbms_lock.sleep(1); END;", "not supported by the embedded engine"},
      {"DECLARE TYPE t_list IS TABLE OF NUMBER; l t_list; BEGIN EXECUTE IMMEDIATE 'SELECT sal FROM emp' BULK COLLECT INTO l; END;",
       "not supported by the embedded engine"},
      {"BEGIN x := ; END;", "PLS-00103"},
      {"BEGIN undeclared_proc; END;", "PLS-00201: identifier 'UNDECLARED_PROC' must be declared"},
  };
  // The text is a part of the message, not the whole of it. The message that came back is added to
  // a failure, since the expected part says little about what went wrong.
  for (const Case& c : cases) {
    const QString text = ErrorText(QString::fromUtf8(c.block));
    EXPECT_TRUE(text.contains(QLatin1String(c.text))) << c.block << " -> " << text.toStdString();
  }
  // A block naming what is not declared does not run at all.
  Exec({"CREATE TABLE t_none (n NUMBER)"});
  // The INSERT stands before the faulty assignment on purpose. If names were resolved as
  // statements run, the row would be written before the error came up.
  EXPECT_EQ(Run(QStringLiteral("BEGIN INSERT INTO t_none VALUES (1); missing := 2; END;")), QStringLiteral("ORA-06550"));
  // Zero rows show that the compile error came before the first statement, not that the insert was
  // made and lost.
  Check({{"SELECT COUNT(*) FROM t_none", "0"}});
}

// PL/SQL's reserved words name no variable, constant, exception, cursor,
// parameter, type or subprogram: the server's grammar reads them as the words
// they are (PLS-00103). Quoted they are names, and so are keywords PL/SQL does
// not reserve.
TEST_F(PlsqlTest, ReservedWordsAreNoNamesOfDeclarations) {
  // symbol is the word as the message quotes it: in capitals, although the block writes it in
  // small letters.
  struct Case {
    const char* block;
    const char* symbol;
  };
  // Each block puts a reserved word in a different place where a name is declared: variable,
  // constant, exception, cursor, procedure, function parameter, cursor parameter, record type and
  // subtype. A check missing in one of these places fails just its own row.
  const Case refused[] = {
      {"DECLARE\n  select NUMBER;\nBEGIN\n  NULL;\nEND;", "SELECT"},
      {"DECLARE\n  size CONSTANT NUMBER := 1;\nBEGIN\n  NULL;\nEND;", "SIZE"},
      {"DECLARE\n  mode EXCEPTION;\nBEGIN\n  NULL;\nEND;", "MODE"},
      {"DECLARE\n  CURSOR table IS SELECT 1 FROM dual;\nBEGIN\n  NULL;\nEND;", "TABLE"},
      {"DECLARE\n  PROCEDURE view IS BEGIN NULL; END;\nBEGIN\n  NULL;\nEND;", "VIEW"},
      {"DECLARE\n  FUNCTION f (type NUMBER) RETURN NUMBER IS BEGIN RETURN 1; END;\nBEGIN\n  NULL;\nEND;", "TYPE"},
      {"DECLARE\n  CURSOR c (share NUMBER) IS SELECT 1 FROM dual;\nBEGIN\n  NULL;\nEND;", "SHARE"},
      {"DECLARE\n  TYPE sql IS RECORD (a NUMBER);\nBEGIN\n  NULL;\nEND;", "SQL"},
      {"DECLARE\n  SUBTYPE public IS NUMBER;\nBEGIN\n  NULL;\nEND;", "PUBLIC"},
  };
  for (const Case& c : refused) {
    const QString text = ErrorText(QString::fromUtf8(c.block));
    // The comparison ends at the word when, because the list of expected symbols that follows is
    // not part of this test.
    EXPECT_TRUE(
        text.contains(QStringLiteral("PLS-00103: Encountered the symbol \"%1\" when").arg(QLatin1String(c.symbol))))
        << c.block << " -> " << text.toStdString();
  }
  // A stored unit with one does not compile, and its error is where the word stands.
  EXPECT_EQ(Run(QStringLiteral("CREATE PROCEDURE p_res (cursor NUMBER) IS\nBEGIN\n  NULL;\nEND;")),
            QStringLiteral("ORA-24344"));
  // The position counts from the word PROCEDURE, not from CREATE: PROCEDURE and its blank take 10
  // characters, p_res and its blank 6, and the bracket 1, so cursor starts at 18. The message
  // continues on further lines with what was expected, and section keeps just the first line.
  EXPECT_EQ(
      Run(QStringLiteral("SELECT line, position, text FROM user_errors WHERE name = 'P_RES'")).section(u'\n', 0, 0),
      QStringLiteral("1|18|PLS-00103: Encountered the symbol \"CURSOR\" when expecting one of the following:"));
  // A package with a reserved word as a function name fails in the same way. Both units remain in
  // the dictionary as INVALID objects and are not discarded.
  Check({{"CREATE PACKAGE pk_res AS\n  FUNCTION begin RETURN NUMBER;\nEND;", "ORA-24344"},
         {"SELECT status FROM user_objects WHERE object_name IN ('P_RES', 'PK_RES')", "INVALID;INVALID"}});
  // The counterpart of the refusals above: quoting makes SELECT and TYPE usable as names, and
  // name, text, result and amount need no quotes. The blocks also use each name after declaring
  // it, so accepting the declaration alone would not be enough.
  Blocks({
      {"DECLARE\n  \"SELECT\" NUMBER := 1;\nBEGIN\n  dbms_output.put_line(\"SELECT\" + 1);\nEND;", "2"},
      {"DECLARE\n  name VARCHAR2(5) := 'n';\n  text CONSTANT NUMBER := 2;\nBEGIN\n  dbms_output.put_line(text || name);\nEND;",
       "2n"},
      {"DECLARE\n  CURSOR result IS SELECT 3 FROM dual;\n  \"TYPE\" NUMBER;\nBEGIN\n  OPEN result;\n  FETCH result INTO \"TYPE\";\n"
       "  CLOSE result;\n  dbms_output.put_line(\"TYPE\");\nEND;",
       "3"},
      {"DECLARE\n  FUNCTION twice (amount NUMBER) RETURN NUMBER IS BEGIN RETURN amount * 2; END;\nBEGIN\n"
       "  dbms_output.put_line(twice(4));\nEND;",
       "8"},
  });
}

// Creating a faulty unit gives ORA-24344, yet the unit is stored, with its errors in user_errors
// and the status INVALID. The test goes through faulty units first, then through units that must
// compile, and ends with a trigger that does not.
TEST_F(PlsqlTest, CompileErrorsAreUserErrorsRows) {
  struct Case {
    const char* unit;
    const char* name;
    const char* errors;  // "line|position|text" rows joined by ";"
  };
  const Case cases[] = {
      {"CREATE PROCEDURE p_syntax IS\nBEGIN\n  x := 1\nEND;", "P_SYNTAX",
       "4|1|PLS-00103: Encountered the symbol \"END\" when expecting one of the following:"},
      {"CREATE PROCEDURE p_read IS\n  n NUMBER;\nBEGIN\n  n := m + 1;\nEND;", "P_READ", "4|8|PLS-00201: identifier 'M' must be declared"},
      {"CREATE PROCEDURE p_call IS\nBEGIN\n  IF 1 = 1 THEN\n    not_there(1);\n  END IF;\nEND;", "P_CALL",
       "4|5|PLS-00201: identifier 'NOT_THERE' must be declared"},
      {"CREATE FUNCTION f_raise RETURN NUMBER IS\nBEGIN\n  RAISE oops;\nEND;", "F_RAISE", "3|9|PLS-00201: identifier 'OOPS' must be declared"},
      // An inner block's names are gone after its END.
      {"CREATE PROCEDURE p_scope IS\nBEGIN\n  DECLARE\n    inner_v NUMBER;\n  BEGIN\n    inner_v := 1;\n  END;\n  inner_v := 2;\nEND;",
       "P_SCOPE", "8|3|PLS-00201: identifier 'INNER_V' must be declared"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(QString::fromUtf8(c.unit)), QStringLiteral("ORA-24344")) << c.unit;
    // The name is bound in capitals because that is how the dictionary keeps a name written
    // without quotes.
    std::vector<OraBind> b{{QStringLiteral("N"), QString::fromUtf8(c.name), ptInput}};
    // The first line of each text (a syntax error's list of what was expected follows).
    EXPECT_EQ(Run(QStringLiteral("SELECT line, position, text FROM user_errors WHERE name = :n ORDER BY sequence"), b).section(u'\n', 0, 0),
              QString::fromUtf8(c.errors))
        << c.unit;
    // An INVALID status also shows that the unit exists; had the failed CREATE left nothing
    // behind, the query would find no row.
    b = {{QStringLiteral("N"), QString::fromUtf8(c.name), ptInput}};
    EXPECT_EQ(Run(QStringLiteral("SELECT status FROM user_objects WHERE object_name = :n"), b), QStringLiteral("INVALID")) << c.unit;
  }
  // Names from every scope the unit has are declared.
  Exec({"CREATE PACKAGE cfg AS\n  limit_n NUMBER := 3;\nEND;",
        "CREATE OR REPLACE PROCEDURE p_fine (p IN NUMBER, q OUT NUMBER) IS\n  CURSOR c IS SELECT empno FROM emp;\n  v NUMBER := p;\n"
        "  e EXCEPTION;\nBEGIN\n  FOR i IN 1 .. cfg.limit_n LOOP\n    v := v + i;\n  END LOOP;\n  FOR r IN c LOOP\n    v := v + r.empno;\n"
        "  END LOOP;\n  FOR r IN (SELECT sal FROM emp) LOOP\n    v := v + NVL(r.sal, 0);\n  END LOOP;\n  q := v;\n"
        "  IF v < 0 THEN RAISE e; END IF;\n  dbms_output.put_line(TO_CHAR(SYSDATE, 'YYYY') || USER || q'[it's]' || N'x');\nEXCEPTION\n"
        "  WHEN e OR NO_DATA_FOUND THEN q := SQLCODE;\nEND;"});
  // P_FINE must compile without a false report of an undeclared name. It reads its parameters, a
  // local variable, a loop index, records of a declared and of an implicit cursor, its own and a
  // predefined exception, built-in functions and the variable of package cfg, which is why cfg is
  // created before it.
  Check({{"SELECT status FROM user_objects WHERE object_name = 'P_FINE'", "VALID"}});
  // Types are stored as units too and compile when the grammar reads them.
  Exec({"CREATE TYPE point_t AS OBJECT (x NUMBER, y NUMBER, MEMBER FUNCTION norm RETURN NUMBER);",
        "CREATE TYPE BODY point_t AS\n  MEMBER FUNCTION norm RETURN NUMBER IS\n  BEGIN\n    RETURN x + y;\n  END;\nEND;",
        "CREATE TYPE num_list AS TABLE OF NUMBER;"});
  Check({{"SELECT object_name, object_type, status FROM user_objects WHERE object_type LIKE 'TYPE%' ORDER BY 1, 2",
          "NUM_LIST|TYPE|VALID;POINT_T|TYPE|VALID;POINT_T|TYPE BODY|VALID"},
         {"CREATE TRIGGER emp_bad BEFORE INSERT ON emp FOR EACH ROW\nBEGIN\n  :NEW.sal := missing_v;\nEND;", "ORA-24344"},
         {"SELECT line, position, text FROM user_errors WHERE name = 'EMP_BAD'", "3|15|PLS-00201: identifier 'MISSING_V' must be declared"},
         // A trigger that does not compile does not let the statement through.
         {"INSERT INTO emp (empno, ename) VALUES (2, 'X')", "ORA-04098"}});
}

// Row triggers are exercised in their three uses: changing :NEW before the row is stored, writing
// to another table, and refusing the statement with an error of their own.
TEST_F(PlsqlTest, TriggerBodiesRunAsBlocks) {
  // emp_biu caps the salary at 5000 and writes one history row for the department it finds under
  // :NEW.deptno. dept_bd has a WHEN condition, so its body runs for department 40 and for no other
  // row.
  Exec({"CREATE TABLE t_hist (what VARCHAR2(60))",
        "CREATE OR REPLACE TRIGGER emp_biu BEFORE INSERT OR UPDATE ON emp FOR EACH ROW\nDECLARE\n  v_max NUMBER := 5000;\nBEGIN\n"
        "  IF :NEW.sal > v_max THEN\n    :NEW.sal := v_max;\n  END IF;\n"
        "  FOR r IN (SELECT dname FROM dept WHERE deptno = :NEW.deptno) LOOP\n"
        "    INSERT INTO t_hist VALUES (:NEW.ename || ' in ' || r.dname);\n  END LOOP;\nEND;",
        "CREATE TRIGGER dept_bd BEFORE DELETE ON dept FOR EACH ROW WHEN (OLD.deptno = 40)\nBEGIN\n"
        "  raise_application_error(-20040, 'department 40 stays');\nEND;"});
  // The salary 99999 is stored as 5000, while 100 is below the cap and stays. The INSERT and the
  // UPDATE each fire emp_biu once, which makes two equal history rows; the UPDATE does not set
  // deptno, so :NEW still holds 10. The refused DELETE leaves all 4 departments.
  Check({{"INSERT INTO emp (empno, ename, sal, deptno) VALUES (1, 'NEW', 99999, 10)", ""},
         {"SELECT sal FROM emp WHERE empno = 1", "5000"},
         {"UPDATE emp SET sal = 100 WHERE empno = 1", ""},
         {"SELECT sal FROM emp WHERE empno = 1", "100"},
         {"SELECT what FROM t_hist ORDER BY what", "NEW in ACCOUNTING;NEW in ACCOUNTING"},
         {"DELETE FROM dept WHERE deptno = 40", "ORA-20040"},
         {"SELECT COUNT(*) FROM dept", "4"}});
}

// The owner calls the functions with and without the schema's name; then a second user calls them
// before and after a grant. The last query passes a text with a quote, a bracket and two dashes:
// it is 5 characters long, so twice gives 10. If the value were pasted into a statement, the quote
// would end the text early.
TEST_F(PlsqlTest, OtherSchemasFunctionsFromSql) {
  Exec({"CREATE OR REPLACE FUNCTION plus_one (n NUMBER) RETURN NUMBER IS\nBEGIN\n  RETURN n + 1;\nEND;",
        "CREATE OR REPLACE PACKAGE util AS\n  FUNCTION twice (n NUMBER) RETURN NUMBER;\n  PROCEDURE nothing;\nEND;",
        "CREATE OR REPLACE PACKAGE BODY util AS\n  FUNCTION twice (n NUMBER) RETURN NUMBER IS\n  BEGIN\n    RETURN n * 2;\n  END;\n"
        "  PROCEDURE nothing IS\n  BEGIN\n    NULL;\n  END;\nEND;"});
  // util.nothing is a procedure and has no value, so SQL reports it like a name that does not
  // exist.
  Check({{"SELECT plus_one(1), scott.plus_one(2), util.twice(3), scott.util.twice(4) FROM dual", "2|3|6|8"},
         {"SELECT util.nothing() FROM dual", "ORA-00904"},
         {"SELECT util.missing(1) FROM dual", "ORA-00904"}});
  // A second session under another user, open at the same time as the fixture's own. It stays open
  // across the grants below, so they must take effect without a new logon.
  auto clerk = Connect(QStringLiteral("CLERK1"));
  // Runs a query in the clerk's session and gives the first column of the first row as text, an
  // empty text when there is no row, or the error as ORA- and its code. With this one return type,
  // a value and a refusal are compared in the same way. An exception of another type is not caught
  // and fails the test.
  auto query = [&](const QString& sql) {
    std::vector<OraBind> none;
    try {
      auto c = clerk->Connection().Execute(sql, none, {});
      std::vector<std::vector<QVariant>> rows;
      c->Fetch(1, rows);
      return rows.empty() ? QString() : rows[0][0].toString();
    } catch (const EOraError& e) {
      // The code is padded with zeros to five digits: 904 becomes ORA-00904.
      return QStringLiteral("ORA-%1").arg(e.ErrorCode(), 5, 10, QLatin1Char('0'));
    }
  };
  // Without EXECUTE the function is as unknown as a missing one.
  EXPECT_EQ(query(QStringLiteral("SELECT scott.plus_one(1) FROM dual")), QStringLiteral("ORA-00904"));
  EXPECT_EQ(query(QStringLiteral("SELECT scott.util.twice(1) FROM dual")), QStringLiteral("ORA-00904"));
  // The owner's session gives the rights. For the package the grant names util as a whole, as a
  // single function in it cannot be granted.
  Exec({"GRANT EXECUTE ON plus_one TO clerk1", "GRANT EXECUTE ON util TO clerk1"});
  // The same function that was unknown to the clerk before the grant now answers, with 41 + 1.
  EXPECT_EQ(query(QStringLiteral("SELECT scott.plus_one(41) FROM dual")), QStringLiteral("42"));
  EXPECT_EQ(query(QStringLiteral("SELECT scott.util.twice(21) FROM dual")), QStringLiteral("42"));
  // Values reach the function as bind values, never as text of the statement.
  EXPECT_EQ(query(QStringLiteral("SELECT scott.util.twice(LENGTH('a'')--')) FROM dual")), QStringLiteral("10"));
}

// Sessions on several threads parse PL/SQL units and SQL with the one grammar at once.
TEST(PlsqlCompileThreads, UnitsAndPlansAreParsedSafelyTogether) {
  // Shared by the threads, so it has to be atomic. The threads only count their successes; the one
  // expectation is made after they have ended.
  std::atomic<int> parsed{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &parsed] {
      for (int i = 0; i < 20; ++i) {
        // Thread t uses the numbers from t * 100 to t * 100 + 19, so no two rounds share one. A
        // unit that picked up the text of another thread would carry a foreign number.
        const QString n = QString::number(t * 100 + i);
        const auto unit = plsql::CompileUnit(QStringLiteral("DECLARE\n  x NUMBER;\nBEGIN\n  x := ") + n + QStringLiteral(";\nEND;"), false);
        const auto plan = PlanFromTree(QStringLiteral("SELECT k, SUM(v) FROM a WHERE v > %1 GROUP BY ROLLUP(k)").arg(n));
        const bool unitOk = unit->errors.empty() && unit->unit && unit->unit->block && unit->unit->block->body->size() == 1 &&
                            unit->unit->block->body->front().expr.text == n && unit->unit->block->body->front().at.line == 4;
        if (unitOk && plan && plan->query.contains(n)) ++parsed;
      }
    });
  // All threads must end before parsed is read, and before it goes out of scope, as they hold a
  // reference to it.
  for (std::thread& th : threads) th.join();
  // 4 threads with 20 rounds each make 80; one failed parse, of a unit or of a plan, leaves the
  // count short.
  EXPECT_EQ(parsed.load(), 80);
}

// A name in SQL inside PL/SQL is a column of the statement's tables before it
// is a variable; qualified by the block's label or the procedure's name it is
// the variable. The sample has 8 employees in 4 departments.
TEST_F(PlsqlTest, NamesInSqlAreColumnsBeforeVariables) {
  // The parameter empno and the local sal have the names of columns on purpose. In the UPDATE the
  // bare sal and empno are the columns, and the two names qualified by raise_one are the variable
  // 100 and the argument.
  Exec({"CREATE PROCEDURE raise_one(empno NUMBER) IS\n  sal NUMBER := 100;\nBEGIN\n"
        "  UPDATE emp SET sal = sal + raise_one.sal WHERE empno = raise_one.empno;\n  dbms_output.put_line(SQL%ROWCOUNT);\nEND;"});
  // The blocks that change emp roll back, except the call of raise_one at the end, whose result is
  // read after the list. Every expected value is chosen so that the wrong reading gives another:
  // with loc as the variable, which holds DALLAS, the subquery's condition would be true for every
  // employee and count each department that has any, not 1. In the alias case, e is the table
  // inside the query and the record outside it, hence 2 rows and then 2975.
  Blocks({
      // The classic pitfall: the column compared with itself, true on every row.
      {"DECLARE empno NUMBER := 7839; n NUMBER;\nBEGIN\n  SELECT COUNT(*) INTO n FROM emp WHERE empno = empno;\n"
       "  dbms_output.put_line(n);\nEND;",
       "8"},
      {"DECLARE empno NUMBER := 7839;\nBEGIN\n  DELETE FROM emp WHERE empno = empno;\n  dbms_output.put_line(SQL%ROWCOUNT);\n"
       "  ROLLBACK;\nEND;",
       "8"},
      // A name no table of the statement has is the variable.
      {"DECLARE v_no NUMBER := 7839; n NUMBER;\nBEGIN\n  SELECT COUNT(*) INTO n FROM emp WHERE empno = v_no;\n"
       "  dbms_output.put_line(n);\nEND;",
       "1"},
      {"DECLARE ename VARCHAR2(10) := 'nobody'; v VARCHAR2(10);\nBEGIN\n  SELECT ename INTO v FROM emp WHERE empno = 7839;\n"
       "  dbms_output.put_line(v);\nEND;",
       "KING"},
      // Qualified by the block's label: the variable.
      {"<<blk>>\nDECLARE empno NUMBER := 7839; n NUMBER;\nBEGIN\n  SELECT COUNT(*) INTO n FROM emp WHERE empno = blk.empno;\n"
       "  dbms_output.put_line(n);\nEND;",
       "1"},
      // The inner query's table first: emp.deptno compared with itself, so
      // EXISTS holds for every department (the variable would find none).
      {"DECLARE deptno NUMBER := 99; n NUMBER;\nBEGIN\n"
       "  SELECT COUNT(*) INTO n FROM dept d WHERE EXISTS (SELECT 1 FROM emp e WHERE e.deptno = deptno);\n"
       "  dbms_output.put_line(n);\nEND;",
       "4"},
      // An enclosing query block's table is in scope in a subquery too.
      {"DECLARE loc VARCHAR2(13) := 'DALLAS'; n NUMBER;\nBEGIN\n"
       "  SELECT COUNT(*) INTO n FROM dept d WHERE d.deptno IN (SELECT e.deptno FROM emp e WHERE loc = 'DALLAS');\n"
       "  dbms_output.put_line(n);\nEND;",
       "1"},
      // ORDER BY names a select item by its alias first (the variable would order by a constant).
      {"DECLARE annual NUMBER := 0; CURSOR c IS SELECT ename, sal * 12 AS annual FROM emp WHERE deptno = 10 ORDER BY annual;\n"
       "BEGIN\n  FOR r IN c LOOP\n    dbms_output.put_line(r.ename);\n  END LOOP;\nEND;",
       "CLARK|KING"},
      // The UPDATE's target: SET sal = sal + 1 reads the column.
      {"DECLARE sal NUMBER := 1; v NUMBER;\nBEGIN\n  UPDATE emp SET sal = sal + 1 WHERE empno = 7839;\n"
       "  SELECT sal INTO v FROM emp WHERE empno = 7839;\n  dbms_output.put_line(v);\n  ROLLBACK;\nEND;",
       "5001"},
      // MERGE: its target and source are in scope.
      {"DECLARE sal NUMBER := 1; v NUMBER;\nBEGIN\n  MERGE INTO emp e USING (SELECT 7839 AS no FROM dual) s ON (e.empno = s.no)\n"
       "  WHEN MATCHED THEN UPDATE SET e.sal = sal + 1;\n  SELECT sal INTO v FROM emp WHERE empno = 7839;\n"
       "  dbms_output.put_line(v);\n  ROLLBACK;\nEND;",
       "5001"},
      // A table alias qualifies its column before a record of that name does.
      {"DECLARE CURSOR c IS SELECT empno, sal FROM emp WHERE empno = 7566; e c%ROWTYPE; v NUMBER;\nBEGIN\n"
       "  OPEN c;\n  FETCH c INTO e;\n  CLOSE c;\n  SELECT COUNT(*) INTO v FROM emp e WHERE e.sal > 2975;\n"
       "  dbms_output.put_line(v || ' ' || e.sal);\nEND;",
       "2 2975"},
      // VALUES has no table in scope: the variable.
      {"DECLARE empno NUMBER := 9001; v NUMBER;\nBEGIN\n  INSERT INTO emp (empno, ename) VALUES (empno, 'NEW');\n"
       "  SELECT empno INTO v FROM emp WHERE ename = 'NEW';\n  dbms_output.put_line(v);\n  ROLLBACK;\nEND;",
       "9001"},
      // Qualified by the procedure's name: its parameter and its local variable.
      {"BEGIN\n  raise_one(7839);\nEND;", "1"},
  });
  // 7566 comes first and is unchanged at 2975, while 7839 has 5000 + 100. If the WHERE clause had
  // compared the column with itself, both would have been raised.
  EXPECT_EQ(Run(QStringLiteral("SELECT sal FROM emp WHERE empno IN (7839, 7566) ORDER BY empno")), QStringLiteral("2975;5100"));
}

// An error a block does not handle undoes all the block did (the call is one
// statement); the transaction's earlier work stays. Handled errors keep the
// work, and work a COMMIT inside the block made stays committed.
TEST_F(PlsqlTest, UnhandledErrorUndoesTheBlocksWorkOnly) {
  // add_dept inserts its row before it decides to fail. The cases can thus tell whether the work
  // of a called procedure is undone or kept along with that of its caller.
  Exec({"CREATE PROCEDURE add_dept(n NUMBER) IS\nBEGIN\n  INSERT INTO dept VALUES (n, 'PROC', 'X');\n"
        "  IF n = 90 THEN RAISE_APPLICATION_ERROR(-20001, 'refused'); END IF;\nEND;"});
  // Besides the rows that remain, a case records whether a transaction is still open, because rows
  // alone cannot show whether the earlier work was kept pending or committed.
  struct Case {
    bool earlierWork;  // dept 50 inserted before the block, in the same transaction
    const char* block;
    const char* error;  // "" when the block succeeds
    const char* depts;  // departments from 50 on after the block
    bool open;          // a transaction is open after the block
  };
  // Without earlier work, a failed block leaves no open transaction, as nothing is left to commit.
  // With it, department 50 stays and the transaction remains open. In the handled case that calls
  // add_dept(90), both 60 and 90 stay: the exception passes from the procedure to the block's
  // handler, and being handled there it undoes nothing. In the COMMIT case, 50 is kept with 60,
  // since the commit covers the whole transaction, and 70 is undone.
  const std::vector<Case> cases = {
      {true, "BEGIN\n  INSERT INTO dept VALUES (60, 'BLOCK', 'X');\n  UPDATE emp SET sal = 0;\n  RAISE_APPLICATION_ERROR(-20001, 'stop');\nEND;",
       "ORA-20001", "50", true},
      {false, "BEGIN\n  INSERT INTO dept VALUES (60, 'BLOCK', 'X');\n  UPDATE emp SET sal = 0;\n  INSERT INTO dept VALUES (60, 'AGAIN', 'X');\nEND;",
       "ORA-00001", "", false},
      {true, "BEGIN\n  INSERT INTO dept VALUES (60, 'BLOCK', 'X');\n  add_dept(90);\nEND;", "ORA-20001", "50", true},
      // Handled: the work before the error stays, the called procedure's too.
      {true, "BEGIN\n  INSERT INTO dept VALUES (60, 'BLOCK', 'X');\n  BEGIN\n    INSERT INTO dept VALUES (60, 'AGAIN', 'X');\n"
             "  EXCEPTION\n    WHEN DUP_VAL_ON_INDEX THEN NULL;\n  END;\nEND;",
       "", "50|60", true},
      {false, "BEGIN\n  INSERT INTO dept VALUES (60, 'BLOCK', 'X');\n  add_dept(90);\nEXCEPTION\n  WHEN OTHERS THEN NULL;\nEND;", "",
       "60|90", true},
      // COMMIT inside: what it committed stays, the work after it is undone.
      {true, "BEGIN\n  INSERT INTO dept VALUES (60, 'BLOCK', 'X');\n  COMMIT;\n  INSERT INTO dept VALUES (70, 'AFTER', 'X');\n"
             "  RAISE_APPLICATION_ERROR(-20001, 'stop');\nEND;",
       "ORA-20001", "50|60", false},
  };
  const QString depts = QStringLiteral("SELECT deptno FROM dept WHERE deptno >= 50 ORDER BY deptno");
  for (const Case& c : cases) {
    if (c.earlierWork) Exec({"INSERT INTO dept VALUES (50, 'EARLIER', 'X')"});
    const QString r = Run(QString::fromUtf8(c.block));
    // The first nine characters are the error code, such as ORA-20001; a block that succeeds gives
    // an empty text, which matches the empty expectation.
    EXPECT_EQ(r.left(9), QString::fromUtf8(c.error)) << c.block;
    // Run separates rows by semicolons, while the table of cases writes them with bars.
    EXPECT_EQ(Run(depts).replace(u';', u'|'), QString::fromUtf8(c.depts)) << c.block;
    // This is asked before the cleanup below, whose ROLLBACK and COMMIT would end the transaction
    // in question.
    EXPECT_EQ(s->Connection().InTransaction(), c.open) << c.block;
    // Two of the failing blocks set every salary to 0 before their error, so a single zero left
    // here means that the UPDATE was not undone with the insert.
    EXPECT_EQ(Run(QStringLiteral("SELECT COUNT(*) FROM emp WHERE sal = 0")), QStringLiteral("0")) << c.block;
    // ROLLBACK drops what is pending, but the case with a COMMIT has stored its departments for
    // good. They are deleted and the deletion is committed, so that the next case starts with no
    // department from 50 on and no open transaction.
    Exec({"ROLLBACK", "DELETE FROM dept WHERE deptno >= 50", "COMMIT"});
  }
}

// An error in a trigger undoes its triggering statement, the trigger's own
// writes included, and keeps the transaction's earlier work.
TEST_F(PlsqlTest, TriggerErrorUndoesItsStatementOnly) {
  // dept_bi writes its log row before it checks the number, so a refused insert has already logged
  // something that must vanish. emp_au has no FOR EACH ROW and fires once for each UPDATE
  // statement, after the rows are changed. Department 50 is inserted last, with the trigger in
  // place, and is therefore logged.
  Exec({"CREATE TABLE dept_log (deptno NUMBER)",
        "CREATE TRIGGER dept_bi BEFORE INSERT ON dept FOR EACH ROW\nBEGIN\n  INSERT INTO dept_log VALUES (:NEW.deptno);\n"
        "  IF :NEW.deptno = 99 THEN RAISE_APPLICATION_ERROR(-20002, 'no 99'); END IF;\nEND;",
        "CREATE TRIGGER emp_au AFTER UPDATE ON emp\nBEGIN\n  INSERT INTO dept_log VALUES (-1);\n"
        "  RAISE_APPLICATION_ERROR(-20003, 'frozen');\nEND;",
        "INSERT INTO dept VALUES (50, 'EARLIER', 'X')"});
  // The second INSERT makes 59 from department 10 and 99 from department 50, in this order: 59 and
  // its log row are already written when 99 is refused, and both must go. Both updates fail after
  // the salaries were changed, for one row and for all. What remains is department 50 with its log
  // row, no -1 in the log, and the unchanged salary total.
  Check({
      {"INSERT INTO dept VALUES (99, 'NO', 'X')", "ORA-20002"},
      {"INSERT INTO dept SELECT deptno + 49, dname, loc FROM dept WHERE deptno IN (10, 50) ORDER BY deptno", "ORA-20002"},
      {"UPDATE emp SET sal = sal + 1 WHERE empno = 7839", "ORA-20003"},
      {"UPDATE emp SET sal = sal + 1", "ORA-20003"},
      {"SELECT deptno FROM dept WHERE deptno >= 50", "50"},
      {"SELECT deptno FROM dept_log", "50"},
      {"SELECT SUM(sal) FROM emp", "19925"},
  });
}

}  // namespace
