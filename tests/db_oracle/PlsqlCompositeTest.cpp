// Records, collections, BULK COLLECT, FORALL and cursor variables in PL/SQL
// blocks and stored units: the DBMS_OUTPUT lines a block writes, or the error
// it raises, as the server answers.
#include "OracleFixture.h"

using namespace oradb;

namespace {

// Runs PL/SQL blocks against the fixture's emp and dept tables and compares the lines they write,
// joined by "|", or the error code they end in. A test that needs its own tables, types or
// packages creates them with Exec before CheckBlocks runs its block and answer pairs. Blocks in
// one list can share a table, so later answers and the closing Check on that table depend on the
// rows earlier blocks left and on their order. The class adds nothing to OracleTest except the
// suite's name.
class PlsqlCompositeTest : public OracleTest {};

// Covers the ways a record gets its type (%ROWTYPE of a table or cursor, or a declared RECORD) and
// its values: field by field, from another record, or by SELECT INTO and FETCH. The ORA-06550
// cases are refused when the block is compiled, while 'abc' in a VARCHAR2(2) field fails only when
// the assignment runs.
TEST_F(PlsqlCompositeTest, Records) {
  // The table must exist before the blocks run, because one of them declares its record as
  // t_rec%ROWTYPE.
  Exec({"CREATE TABLE t_rec (id NUMBER, name VARCHAR2(10))"});
  // In the t_rec block, n takes SQL%ROWCOUNT right after the UPDATE, since the later SELECT INTO
  // sets it again. Setting r to NULL clears its fields, so the printed "1 uno" can only come from
  // the table. In the t_pt block, q := p copies the record with its defaults, so q.x := 10 leaves
  // p.x at 1.
  CheckBlocks({
      {"DECLARE r emp%ROWTYPE;\nBEGIN\n  SELECT * INTO r FROM emp WHERE empno = 7839;\n"
       "  dbms_output.put_line(r.ename || ' ' || r.sal || ' ' || r.deptno);\nEND;",
       "KING 5000 10"},
      {"DECLARE\n  TYPE t_pt IS RECORD (x NUMBER := 1, y NUMBER, name VARCHAR2(5) := 'p');\n  p t_pt;\n  q t_pt;\nBEGIN\n"
       "  p.y := 2;\n  q := p;\n  q.x := 10;\n  dbms_output.put_line(p.x || ',' || p.y || ',' || p.name || ' ' || q.x || ',' || q.y);\nEND;",
       "1,2,p 10,2"},
      // SELECT INTO a record fills its fields by position, whatever the columns are called.
      {"DECLARE\n  TYPE t_e IS RECORD (nm emp.ename%TYPE, pay NUMBER);\n  e t_e;\nBEGIN\n"
       "  SELECT ename, sal INTO e FROM emp WHERE empno = 7566;\n  dbms_output.put_line(e.nm || ' earns ' || e.pay);\nEND;",
       "JONES earns 2975"},
      {"DECLARE\n  CURSOR c IS SELECT dname, loc FROM dept ORDER BY deptno;\n  r c%ROWTYPE;\nBEGIN\n  OPEN c;\n  FETCH c INTO r;\n"
       "  CLOSE c;\n  dbms_output.put_line(r.dname || '@' || r.loc);\nEND;",
       "ACCOUNTING@NEW YORK"},
      {"DECLARE r t_rec%ROWTYPE; n NUMBER;\nBEGIN\n  r.id := 1;\n  r.name := 'one';\n  INSERT INTO t_rec VALUES r;\n  r.name := 'uno';\n"
       "  UPDATE t_rec SET ROW = r WHERE id = r.id;\n  n := SQL%ROWCOUNT;\n  r := NULL;\n  SELECT * INTO r FROM t_rec WHERE id = 1;\n"
       "  dbms_output.put_line(r.id || ' ' || r.name || ' ' || n);\nEND;",
       "1 uno 1"},
      {"DECLARE TYPE t IS RECORD (s VARCHAR2(2)); r t;\nBEGIN\n  r.s := 'abc';\nEND;", "ORA-06502"},
      {"DECLARE r dept%ROWTYPE;\nBEGIN\n  r.nothing := 1;\nEND;", "ORA-06550"},
      {"DECLARE TYPE t IS RECORD (a NUMBER NOT NULL); r t;\nBEGIN\n  NULL;\nEND;", "ORA-06550"},
      {"DECLARE TYPE t IS RECORD (a NUMBER, b NUMBER); r t;\nBEGIN\n  SELECT 1, 2, 3 INTO r FROM dual;\nEND;", "ORA-06550"},
      // Records of two types are not assigned to each other.
      {"DECLARE TYPE t1 IS RECORD (a NUMBER); TYPE t2 IS RECORD (a NUMBER, b NUMBER); r1 t1; r2 t2;\nBEGIN\n  r2 := r1;\nEND;",
       "ORA-06550"},
  });
  // Confirms from outside PL/SQL that SET ROW replaced the inserted row instead of adding one: a
  // single row, now 'uno'. Here "|" parts the columns of a row, not lines of output.
  Check({{"SELECT id, name FROM t_rec", "1|uno"}});
}

// Passes records across call boundaries, as a function's result and as a parameter, with the type
// taken from a package or declared in the block itself.
TEST_F(PlsqlCompositeTest, RecordsInPackagesAndFunctions) {
  // The record type stands in the package heading so that calling blocks can declare variables of
  // it. The function top relies on one employee alone having the highest salary; a tie would make
  // its SELECT INTO raise TOO_MANY_ROWS.
  Exec({"CREATE PACKAGE pk_rec AS\n  TYPE t_emp IS RECORD (name VARCHAR2(10), sal NUMBER);\n  FUNCTION top RETURN t_emp;\n"
        "  PROCEDURE show (e t_emp);\nEND;",
        "CREATE PACKAGE BODY pk_rec AS\n  FUNCTION top RETURN t_emp IS\n    r t_emp;\n  BEGIN\n"
        "    SELECT ename, sal INTO r FROM emp WHERE sal = (SELECT MAX(sal) FROM emp);\n    RETURN r;\n  END;\n"
        "  PROCEDURE show (e t_emp) IS\n  BEGIN\n    dbms_output.put_line(e.name || ' ' || e.sal);\n  END;\nEND;"});
  // The caller's e is its own copy of what top returned: adding 1 to e.sal changes the second line
  // to 5001 and leaves emp alone. In the second block make(7) sets a to 7 and b to 'n7', which
  // print together as 7n7.
  CheckBlocks({
      {"DECLARE e pk_rec.t_emp;\nBEGIN\n  e := pk_rec.top;\n  pk_rec.show(e);\n  e.sal := e.sal + 1;\n  pk_rec.show(e);\nEND;",
       "KING 5000|KING 5001"},
      {"DECLARE\n  TYPE t IS RECORD (a NUMBER, b VARCHAR2(3));\n  x t;\n  FUNCTION make (n NUMBER) RETURN t IS r t;\n  BEGIN\n"
       "    r.a := n;\n    r.b := 'n' || n;\n    RETURN r;\n  END;\nBEGIN\n  x := make(7);\n  dbms_output.put_line(x.a || x.b);\nEND;",
       "7n7"},
  });
}

// Associative arrays need no constructor and no EXTEND: assigning to a key creates its element,
// and the keys may be negative, sparse or strings.
TEST_F(PlsqlCompositeTest, AssociativeArrays) {
  // The walk from FIRST through NEXT follows key order, not the order of assignment: keys 3, 1, -2
  // come out as m, a, c, and NEXT gives NULL past the last key, which ends the loop. With key 1
  // deleted, NEXT(-2) is 3 and PRIOR(3) is -2. In a(1) := a(2) the failed read leaves no element
  // behind, so COUNT is still 0.
  CheckBlocks({
      {"DECLARE\n  TYPE t IS TABLE OF VARCHAR2(10) INDEX BY PLS_INTEGER;\n  a t;\n  i PLS_INTEGER;\nBEGIN\n"
       "  a(3) := 'c';\n  a(1) := 'a';\n  a(-2) := 'm';\n  dbms_output.put_line(a.COUNT || ' ' || a.FIRST || ' ' || a.LAST);\n"
       "  i := a.FIRST;\n  WHILE i IS NOT NULL LOOP\n    dbms_output.put(a(i) || ' ');\n    i := a.NEXT(i);\n  END LOOP;\n"
       "  dbms_output.new_line;\n  a.DELETE(1);\n  dbms_output.put_line(a.COUNT || ' ' || a.NEXT(-2) || ' ' || a.PRIOR(3));\n"
       "  a.DELETE;\n  dbms_output.put_line(a.COUNT || '[' || a.FIRST || ']');\nEND;",
       "3 -2 3|m a c |2 3 -2|0[]"},
      {"DECLARE\n  TYPE t IS TABLE OF NUMBER INDEX BY VARCHAR2(20);\n  pop t;\n  k VARCHAR2(20);\nBEGIN\n"
       "  pop('Oslo') := 700;\n  pop('Bergen') := 285;\n  pop('Alta') := 20;\n  k := pop.FIRST;\n  WHILE k IS NOT NULL LOOP\n"
       "    dbms_output.put_line(k || '=' || pop(k));\n    k := pop.NEXT(k);\n  END LOOP;\n"
       "  IF pop.EXISTS('Oslo') AND NOT pop.EXISTS('Rome') THEN dbms_output.put_line('ok'); END IF;\nEND;",
       "Alta=20|Bergen=285|Oslo=700|ok"},
      // A key that is not there is NO_DATA_FOUND.
      {"DECLARE TYPE t IS TABLE OF NUMBER INDEX BY PLS_INTEGER; a t;\nBEGIN\n  dbms_output.put_line(a(5));\nEND;", "ORA-01403"},
      {"DECLARE TYPE t IS TABLE OF NUMBER INDEX BY PLS_INTEGER; a t;\nBEGIN\n  a(1) := a(2);\nEXCEPTION\n"
       "  WHEN NO_DATA_FOUND THEN dbms_output.put_line('none ' || a.COUNT);\nEND;",
       "none 0"},
      {"DECLARE TYPE t IS TABLE OF NUMBER INDEX BY PLS_INTEGER; a t; k NUMBER;\nBEGIN\n  a(k) := 1;\nEND;", "ORA-06502"},
      {"DECLARE TYPE t IS TABLE OF NUMBER INDEX BY PLS_INTEGER; a t;\nBEGIN\n  a.EXTEND;\nEND;", "ORA-06550"},
      {"DECLARE\n  TYPE t IS TABLE OF dept%ROWTYPE INDEX BY PLS_INTEGER;\n  d t;\nBEGIN\n  d(1).deptno := 50;\n  d(1).dname := 'LAB';\n"
       "  dbms_output.put_line(d(1).deptno || d(1).dname || d.COUNT);\nEND;",
       "50LAB1"},
  });
}

// Nested tables and varrays, unlike associative arrays, must be constructed before use and grown
// with EXTEND before a new subscript is assigned.
TEST_F(PlsqlCompositeTest, NestedTablesAndVarrays) {
  // In the first block EXTEND(2, 1) appends two copies of element 1, so n(6) is 10. DELETE(2)
  // leaves a gap: COUNT drops to 5 while LAST stays 6. TRIM(2) then removes slots 5 and 6, leaving
  // 1, 3 and 4. The error codes differ by cause: ORA-06531 for a collection never constructed,
  // ORA-06533 for a subscript or trim beyond the current size, ORA-06532 for a subscript below 1
  // or past a varray's limit, and ORA-01403 for a deleted element.
  CheckBlocks({
      {"DECLARE\n  TYPE t IS TABLE OF NUMBER;\n  n t := t(10, 20, 30);\nBEGIN\n  n.EXTEND;\n  n(4) := 40;\n  n.EXTEND(2, 1);\n"
       "  dbms_output.put_line(n.COUNT || ' ' || n(6));\n  n.DELETE(2);\n"
       "  dbms_output.put_line(n.COUNT || ' ' || n.FIRST || ' ' || n.NEXT(1) || ' ' || n.LAST);\n  n.TRIM(2);\n"
       "  dbms_output.put_line(n.COUNT || ' ' || n.LAST);\n  IF n.LIMIT IS NULL THEN dbms_output.put_line('no limit'); END IF;\nEND;",
       "6 10|5 1 3 6|3 4|no limit"},
      {"DECLARE TYPE t IS TABLE OF NUMBER; n t;\nBEGIN\n  IF n IS NULL AND NOT n.EXISTS(1) THEN dbms_output.put_line('null'); END IF;\n"
       "  n := t();\n  IF n IS NOT NULL THEN dbms_output.put_line(n.COUNT); END IF;\nEND;",
       "null|0"},
      {"DECLARE TYPE t IS TABLE OF NUMBER; n t;\nBEGIN\n  n.EXTEND;\nEND;", "ORA-06531"},
      {"DECLARE TYPE t IS TABLE OF NUMBER; n t;\nBEGIN\n  n(1) := 1;\nEND;", "ORA-06531"},
      {"DECLARE TYPE t IS TABLE OF NUMBER; n t;\nBEGIN\n  dbms_output.put_line(n.COUNT);\nEND;", "ORA-06531"},
      {"DECLARE TYPE t IS TABLE OF NUMBER; n t := t(1);\nBEGIN\n  n(2) := 5;\nEND;", "ORA-06533"},
      {"DECLARE TYPE t IS TABLE OF NUMBER; n t := t(1);\nBEGIN\n  n(0) := 5;\nEND;", "ORA-06532"},
      {"DECLARE TYPE t IS TABLE OF NUMBER; n t := t(1, 2);\nBEGIN\n  n.TRIM(3);\nEND;", "ORA-06533"},
      {"DECLARE TYPE t IS TABLE OF NUMBER; n t := t(1, 2);\nBEGIN\n  n.DELETE(1);\n  dbms_output.put_line(n(1));\nEND;", "ORA-01403"},
      {"DECLARE\n  TYPE v IS VARRAY(3) OF VARCHAR2(5);\n  a v := v('x', 'y');\nBEGIN\n  a.EXTEND;\n  a(3) := 'z';\n"
       "  dbms_output.put_line(a.COUNT || ' ' || a.LIMIT || ' ' || a(1) || a(2) || a(3));\nEND;",
       "3 3 xyz"},
      {"DECLARE TYPE v IS VARRAY(2) OF NUMBER; a v := v(1, 2);\nBEGIN\n  a.EXTEND;\nEND;", "ORA-06532"},
      {"DECLARE TYPE v IS VARRAY(2) OF NUMBER; a v;\nBEGIN\n  a := v(1, 2, 3);\nEND;", "ORA-06532"},
      {"DECLARE TYPE v IS VARRAY(2) OF NUMBER; a v := v(1, 2);\nBEGIN\n  a(3) := 1;\nEND;", "ORA-06532"},
      // Collections are values: a copy changes apart from its source.
      {"DECLARE TYPE t IS TABLE OF NUMBER; a t := t(1, 2); b t;\nBEGIN\n  b := a;\n  b(1) := 9;\n  a.EXTEND;\n"
       "  dbms_output.put_line(a(1) || ' ' || b(1) || ' ' || a.COUNT || ' ' || b.COUNT);\nEND;",
       "1 9 3 2"},
      {"DECLARE TYPE t1 IS TABLE OF NUMBER; TYPE t2 IS TABLE OF NUMBER; a t1 := t1(1); b t2;\nBEGIN\n  b := a;\nEND;", "ORA-06550"},
      {"DECLARE TYPE t IS TABLE OF VARCHAR2(2); n t;\nBEGIN\n  n := t('abc');\nEND;", "ORA-06502"},
  });
}

// Collections of a package's type travel both ways between a block and stored code, as an IN
// parameter and as an OUT parameter.
TEST_F(PlsqlCompositeTest, CollectionsInStoredUnits) {
  // An OUT parameter starts as NULL, so fill must assign t_nums() before its first EXTEND, or it
  // would raise ORA-06531. Each EXTEND adds one slot, and l(l.LAST) writes to it. The loop in
  // total reads every subscript from 1 to COUNT, so it needs a table without gaps.
  Exec({"CREATE PACKAGE pk_list AS\n  TYPE t_nums IS TABLE OF NUMBER;\n  FUNCTION total (l t_nums) RETURN NUMBER;\n"
        "  PROCEDURE fill (n PLS_INTEGER, l OUT t_nums);\nEND;",
        "CREATE PACKAGE BODY pk_list AS\n  FUNCTION total (l t_nums) RETURN NUMBER IS\n    s NUMBER := 0;\n  BEGIN\n"
        "    FOR i IN 1 .. l.COUNT LOOP\n      s := s + l(i);\n    END LOOP;\n    RETURN s;\n  END;\n"
        "  PROCEDURE fill (n PLS_INTEGER, l OUT t_nums) IS\n  BEGIN\n    l := t_nums();\n    FOR i IN 1 .. n LOOP\n"
        "      l.EXTEND;\n      l(l.LAST) := i * i;\n    END LOOP;\n  END;\nEND;"});
  // fill(4, l) stores the squares 1, 4, 9 and 16, which total adds up to 30. The second block
  // builds its list with the package type's constructor instead: 5 + 6 is 11.
  CheckBlocks({
      {"DECLARE l pk_list.t_nums;\nBEGIN\n  pk_list.fill(4, l);\n  dbms_output.put_line(l.COUNT || ' ' || pk_list.total(l));\nEND;",
       "4 30"},
      {"DECLARE l pk_list.t_nums := pk_list.t_nums(5, 6);\nBEGIN\n  dbms_output.put_line(pk_list.total(l));\nEND;", "11"},
  });
}

// BULK COLLECT replaces the target's contents. A query without rows gives an empty collection,
// where a plain SELECT INTO would raise NO_DATA_FOUND.
TEST_F(PlsqlCompositeTest, BulkCollect) {
  // The LIMIT 3 loop reads eight employees in batches of 3, 3 and 2. %NOTFOUND turns true on the
  // short batch, so EXIT has to follow the output, or the last two rows would be lost. A varray
  // target cannot grow past its limit, hence ORA-06532, and a scalar target is refused at compile
  // time.
  CheckBlocks({
      {"DECLARE\n  TYPE t_names IS TABLE OF emp.ename%TYPE;\n  names t_names;\n  TYPE t_sals IS TABLE OF NUMBER INDEX BY PLS_INTEGER;\n"
       "  sals t_sals;\nBEGIN\n  SELECT ename, sal BULK COLLECT INTO names, sals FROM emp WHERE deptno = 10 ORDER BY sal DESC;\n"
       "  dbms_output.put_line(names.COUNT || ' ' || SQL%ROWCOUNT || ' ' || names(1) || ' ' || sals(2));\nEND;",
       "2 2 KING 2450"},
      {"DECLARE\n  TYPE t IS TABLE OF dept%ROWTYPE;\n  d t;\nBEGIN\n  SELECT * BULK COLLECT INTO d FROM dept ORDER BY deptno;\n"
       "  dbms_output.put_line(d.COUNT || ' ' || d(4).dname);\n  SELECT * BULK COLLECT INTO d FROM dept WHERE 1 = 0;\n"
       "  dbms_output.put_line(d.COUNT);\nEND;",
       "4 OPERATIONS|0"},
      {"DECLARE\n  CURSOR c IS SELECT empno FROM emp ORDER BY empno;\n  TYPE t IS TABLE OF NUMBER;\n  ids t;\nBEGIN\n  OPEN c;\n"
       "  LOOP\n    FETCH c BULK COLLECT INTO ids LIMIT 3;\n    dbms_output.put_line(ids.COUNT || ' ' || c%ROWCOUNT);\n"
       "    EXIT WHEN c%NOTFOUND;\n  END LOOP;\n  CLOSE c;\nEND;",
       "3 3|3 6|2 8"},
      {"DECLARE TYPE v IS VARRAY(2) OF NUMBER; a v;\nBEGIN\n  SELECT sal BULK COLLECT INTO a FROM emp;\nEND;", "ORA-06532"},
      {"DECLARE n NUMBER;\nBEGIN\n  SELECT sal BULK COLLECT INTO n FROM emp;\nEND;", "ORA-06550"},
  });
}

// FORALL runs one DML statement for each subscript taken from a range, from INDICES OF a
// collection or from the elements of another one (VALUES OF).
TEST_F(PlsqlCompositeTest, Forall) {
  // Both blocks write to this table, and the second adds to what the first leaves.
  Exec({"CREATE TABLE t_fa (n NUMBER)"});
  // SQL%ROWCOUNT is the sum over the passes and SQL%BULK_ROWCOUNT(i) the count of one pass. The
  // update turns 1, 2, 3, 4 into 10, 20, 30, 40, one row a pass. After DELETE(2), INDICES OF skips
  // the gap, which a plain range could not, and deletes 10, 30 and 40. In the second block pick
  // holds subscripts of v: 3 and 1 select the values 7 and 5.
  CheckBlocks({
      {"DECLARE TYPE t IS TABLE OF NUMBER; v t := t(1, 2, 3, 4);\nBEGIN\n"
       "  FORALL i IN 1 .. v.COUNT INSERT INTO t_fa VALUES (v(i));\n  dbms_output.put_line(SQL%ROWCOUNT);\n"
       "  FORALL i IN v.FIRST .. v.LAST UPDATE t_fa SET n = n * 10 WHERE n <= v(i) AND n < 10;\n"
       "  dbms_output.put_line(SQL%ROWCOUNT || ' ' || SQL%BULK_ROWCOUNT(1) || ' ' || SQL%BULK_ROWCOUNT(4));\n"
       "  v.DELETE(2);\n  FORALL i IN INDICES OF v DELETE FROM t_fa WHERE n = v(i) * 10;\n  dbms_output.put_line(SQL%ROWCOUNT);\nEND;",
       "4|4 1 1|3"},
      {"DECLARE\n  TYPE t IS TABLE OF NUMBER;\n  v t := t(5, 6, 7);\n  TYPE t_idx IS TABLE OF PLS_INTEGER INDEX BY PLS_INTEGER;\n"
       "  pick t_idx;\nBEGIN\n  pick(1) := 3;\n  pick(2) := 1;\n"
       "  FORALL i IN VALUES OF pick EXECUTE IMMEDIATE 'INSERT INTO t_fa VALUES (:1)' USING v(i);\n"
       "  dbms_output.put_line(SQL%ROWCOUNT);\nEND;",
       "2"},
  });
  // 20 survives because element 2 of v was deleted before the last FORALL of the first block; 5
  // and 7 come from the second.
  Check({{"SELECT n FROM t_fa ORDER BY n", "5;7;20"}});
}

// SAVE EXCEPTIONS: the passes that fail are noted, the others keep their rows,
// and ORA-24381 is raised once all have run.
TEST_F(PlsqlCompositeTest, ForallSaveExceptions) {
  // Each constraint supplies one kind of failure: NULL breaks NOT NULL (1400), 'dddd' is too long
  // for s (12899), and a repeated n breaks the primary key (1).
  Exec({"CREATE TABLE t_se (n NUMBER PRIMARY KEY, s VARCHAR2(3) NOT NULL)"});
  // In the first block passes 2 and 4 fail and three rows stay; the closing "10" is two counts
  // side by side, 1 for pass 1 and 0 for pass 2. ERROR_CODE has no minus sign, while SQLCODE does.
  // The second block's value 1 fails only because the first block already stored n = 1, and it is
  // reported as pass 1 although its key is 10. The fourth block repeats 1 on purpose as well, so
  // the order of these blocks matters.
  CheckBlocks({
      {"DECLARE\n  TYPE t IS TABLE OF VARCHAR2(10);\n  v t := t('a', NULL, 'c', 'dddd', 'e');\n  bulk_errors EXCEPTION;\n"
       "  PRAGMA EXCEPTION_INIT(bulk_errors, -24381);\nBEGIN\n"
       "  FORALL i IN 1 .. v.COUNT SAVE EXCEPTIONS INSERT INTO t_se VALUES (i, v(i));\n"
       "EXCEPTION\n  WHEN bulk_errors THEN\n"
       "    dbms_output.put_line(SQL%ROWCOUNT || ' ' || SQL%BULK_EXCEPTIONS.COUNT);\n"
       "    FOR j IN 1 .. SQL%BULK_EXCEPTIONS.COUNT LOOP\n"
       "      dbms_output.put_line(SQL%BULK_EXCEPTIONS(j).ERROR_INDEX || ':' || SQL%BULK_EXCEPTIONS(j).ERROR_CODE);\n"
       "    END LOOP;\n    dbms_output.put_line(SQL%BULK_ROWCOUNT(1) || SQL%BULK_ROWCOUNT(2));\nEND;",
       "3 2|2:1400|4:12899|10"},
      // The pass number, not the index: INDICES OF a sparse table.
      {"DECLARE\n  TYPE t IS TABLE OF NUMBER INDEX BY PLS_INTEGER;\n  v t;\nBEGIN\n  v(10) := 1;\n  v(20) := 6;\n  v(30) := 7;\n"
       "  FORALL i IN INDICES OF v SAVE EXCEPTIONS INSERT INTO t_se VALUES (v(i), 'x');\n"
       "EXCEPTION\n  WHEN OTHERS THEN\n    dbms_output.put_line(SQLCODE || ' ' || SQL%BULK_EXCEPTIONS.COUNT || ' '"
       " || SQL%BULK_EXCEPTIONS(1).ERROR_INDEX || ' ' || SQL%BULK_EXCEPTIONS(1).ERROR_CODE);\nEND;",
       "-24381 1 1 1"},
      // No pass fails: no error, nothing noted.
      {"DECLARE TYPE t IS TABLE OF NUMBER; v t := t(8, 9);\nBEGIN\n"
       "  FORALL i IN 1 .. 2 SAVE EXCEPTIONS INSERT INTO t_se VALUES (v(i), 'y');\n"
       "  dbms_output.put_line(SQL%ROWCOUNT || ' ' || SQL%BULK_EXCEPTIONS.COUNT);\nEND;",
       "2 0"},
      // Without SAVE EXCEPTIONS the first failure ends the statement; the passes before it keep their rows.
      {"DECLARE TYPE t IS TABLE OF NUMBER; v t := t(11, 1, 12);\nBEGIN\n"
       "  FORALL i IN 1 .. 3 INSERT INTO t_se VALUES (v(i), 'z');\nEXCEPTION\n  WHEN DUP_VAL_ON_INDEX THEN\n"
       "    dbms_output.put_line('dup ' || SQL%ROWCOUNT);\nEND;",
       "dup 1"},
      {"BEGIN\n  dbms_output.put_line(SQL%BULK_EXCEPTIONS(1).ERROR_CODE);\nEND;", "ORA-01403"},
  });
  // The gaps show what failed: 2 and 4 were rejected in the first block, and 12 is absent because
  // the duplicate 1 ended that FORALL before its pass ran.
  Check({{"SELECT n || s FROM t_se ORDER BY n", "1a;3c;5e;6x;7x;8y;9y;11z"}});
}

// Cursor variables are opened for static queries or for text, passed out of a procedure and
// fetched row by row or in bulk.
TEST_F(PlsqlCompositeTest, CursorVariables) {
  // The procedure opens the cursor and leaves it open: the caller that receives p_rc fetches from
  // it and closes it.
  Exec({"CREATE PROCEDURE emps_of (p_dept NUMBER, p_rc OUT SYS_REFCURSOR) IS\nBEGIN\n"
        "  OPEN p_rc FOR SELECT ename FROM emp WHERE deptno = p_dept ORDER BY ename;\nEND;"});
  // In the first block EXIT comes before the output because a FETCH that finds nothing leaves n as
  // it was, and KING would print twice. %ROWCOUNT is read before CLOSE, since a closed cursor
  // raises ORA-01001. In the second block rc is opened again without a CLOSE, which drops the
  // earlier query: SALES is the first department above 20, OPERATIONS the first in descending
  // order. The last case opens rc for a variable that is still NULL, hence ORA-06535.
  CheckBlocks({
      {"DECLARE rc SYS_REFCURSOR; n VARCHAR2(10);\nBEGIN\n  OPEN rc FOR SELECT ename FROM emp WHERE deptno = 10 ORDER BY ename;\n"
       "  LOOP\n    FETCH rc INTO n;\n    EXIT WHEN rc%NOTFOUND;\n    dbms_output.put_line(n);\n  END LOOP;\n"
       "  dbms_output.put_line(rc%ROWCOUNT);\n  CLOSE rc;\n  IF NOT rc%ISOPEN THEN dbms_output.put_line('closed'); END IF;\nEND;",
       "CLARK|KING|2|closed"},
      {"DECLARE TYPE t_rc IS REF CURSOR; rc t_rc; d dept%ROWTYPE;\nBEGIN\n"
       "  OPEN rc FOR 'SELECT * FROM dept WHERE deptno > :lo ORDER BY deptno' USING 20;\n  FETCH rc INTO d;\n"
       "  dbms_output.put_line(d.dname);\n  OPEN rc FOR SELECT * FROM dept ORDER BY deptno DESC;\n  FETCH rc INTO d;\n"
       "  dbms_output.put_line(d.dname);\n  CLOSE rc;\nEND;",
       "SALES|OPERATIONS"},
      {"DECLARE rc SYS_REFCURSOR; n VARCHAR2(10);\nBEGIN\n  emps_of(10, rc);\n  FETCH rc INTO n;\n  dbms_output.put_line(n);\n  CLOSE rc;\nEND;",
       "CLARK"},
      {"DECLARE rc SYS_REFCURSOR; TYPE t IS TABLE OF NUMBER; l t;\nBEGIN\n"
       "  OPEN rc FOR SELECT sal FROM emp WHERE deptno = 20;\n  FETCH rc BULK COLLECT INTO l;\n"
       "  dbms_output.put_line(l.COUNT || ' ' || rc%ROWCOUNT);\nEND;",
       "3 3"},
      {"DECLARE TYPE t_rc IS REF CURSOR RETURN dept%ROWTYPE; rc t_rc; TYPE t IS TABLE OF dept%ROWTYPE; l t;\nBEGIN\n"
       "  OPEN rc FOR SELECT * FROM dept ORDER BY deptno;\n  FETCH rc BULK COLLECT INTO l;\n"
       "  dbms_output.put_line(l.COUNT || ' ' || l(1).loc);\nEND;",
       "4 NEW YORK"},
      // A cursor type with RETURN takes only queries of its row's shape, and no dynamic text.
      {"DECLARE TYPE t_rc IS REF CURSOR RETURN dept%ROWTYPE; rc t_rc;\nBEGIN\n  OPEN rc FOR SELECT sal FROM emp;\nEND;", "ORA-06550"},
      {"DECLARE TYPE t_rc IS REF CURSOR RETURN dept%ROWTYPE; rc t_rc;\nBEGIN\n  OPEN rc FOR 'SELECT * FROM dept';\nEND;", "ORA-06550"},
      {"DECLARE rc SYS_REFCURSOR; n NUMBER;\nBEGIN\n  FETCH rc INTO n;\nEND;", "ORA-01001"},
      {"DECLARE rc SYS_REFCURSOR; q VARCHAR2(10);\nBEGIN\n  OPEN rc FOR q;\nEND;", "ORA-06535"},
  });
}

// What the engine does not run yet is refused clearly, never answered wrong.
TEST_F(PlsqlCompositeTest, WhatIsRefusedSaysSo) {
  // pt comes before pt_tab, which is built on it. The second block needs none of these types, as
  // it declares its own table type.
  Exec({"CREATE TYPE num_tab AS TABLE OF NUMBER;", "CREATE TYPE pt AS OBJECT (x NUMBER);", "CREATE TYPE pt_tab AS TABLE OF pt;"});
  // The three forms are a collection built inside the statement on the left of SUBMULTISET OF,
  // MEMBER OF applied to the result of a MULTISET UNION, and MEMBER OF over a table of objects.
  // PlsqlCollectionFormsTest checks similar statements by their code, PLS-00999.
  const char* blocks[] = {
      "DECLARE l num_tab := num_tab(1); n NUMBER;\nBEGIN\n  SELECT COUNT(*) INTO n FROM dual WHERE num_tab(1) SUBMULTISET OF l;\nEND;",
      "DECLARE TYPE t IS TABLE OF NUMBER; l t := t(1); n NUMBER;\nBEGIN\n  SELECT COUNT(*) INTO n FROM dual WHERE 1 MEMBER OF l MULTISET UNION l;\nEND;",
      "DECLARE l pt_tab := pt_tab(pt(1)); n NUMBER;\nBEGIN\n  SELECT COUNT(*) INTO n FROM dual WHERE pt(1) MEMBER OF l;\nEND;",
  };
  for (const char* b : blocks) {
    // The error text is fetched once and kept, so a failing check prints the same text it tested.
    const QString text = ErrorText(QString::fromUtf8(b));
    // Matching the wording, not just any error, keeps a syntax or type error from passing as a
    // refusal. If the engine's message changes, this text must change with it. EXPECT lets the
    // loop go on to the remaining blocks after a failure.
    EXPECT_TRUE(text.contains(QLatin1String("not supported by the embedded engine"))) << b << " -> " << text.toStdString();
  }
}

}  // namespace
