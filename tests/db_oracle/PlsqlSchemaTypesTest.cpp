// Types of the schema (CREATE TYPE ... AS TABLE OF, AS VARRAY, AS OBJECT) in
// PL/SQL and in the dictionary, and collections in SQL (TABLE(c), MEMBER OF,
// CARDINALITY, CAST(MULTISET(...))): the DBMS_OUTPUT lines a block writes,
// the rows a query gives, or the error, as the server answers.
#include "OracleFixture.h"

using namespace oradb;

namespace {

// The types and subprograms made in SetUp are used by the tests as variables and parameters, as
// row sources in SQL, and as rows of the dictionary views. A type added to SetUp also changes the
// full listings that DictionaryAndDrop expects.
class PlsqlSchemaTypesTest : public OracleTest {
protected:
  void SetUp() override {
    OracleTest::SetUp();
    // pt must exist before pt_tab, and each collection type before the subprogram that names it.
    // squares and fill start from an empty constructor and call EXTEND before each assignment,
    // since a collection element must exist before it is written. name_arr holds three elements,
    // which the limit tests count on.
    Exec({"CREATE TYPE num_tab AS TABLE OF NUMBER;",
          "CREATE OR REPLACE TYPE name_arr AS VARRAY(3) OF VARCHAR2(10);",
          "CREATE TYPE pt AS OBJECT (x NUMBER, label VARCHAR2(10));",
          "CREATE TYPE pt_tab AS TABLE OF pt;",
          "CREATE FUNCTION squares (n NUMBER) RETURN num_tab IS\n  l num_tab := num_tab();\nBEGIN\n"
          "  FOR i IN 1 .. n LOOP\n    l.EXTEND;\n    l(i) := i * i;\n  END LOOP;\n  RETURN l;\nEND;",
          "CREATE FUNCTION total (p num_tab) RETURN NUMBER IS\n  s NUMBER := 0;\nBEGIN\n"
          "  FOR i IN 1 .. p.COUNT LOOP\n    s := s + p(i);\n  END LOOP;\n  RETURN s;\nEND;",
          "CREATE PROCEDURE fill (n NUMBER, l OUT name_arr) IS\nBEGIN\n  l := name_arr();\n"
          "  FOR i IN 1 .. n LOOP\n    l.EXTEND;\n    l(i) := 'n' || i;\n  END LOOP;\nEND;"});
  }
};

// An atomically null object can be read but not written: p.x gives NULL on a null p, while
// assigning p.x raises ORA-06530. squares(3) holds 1, 4 and 9, so l(3) is 9 and total gives 14.
// The output n1n23 is n1, n2 and then the limit 3, not a third element.
TEST_F(PlsqlSchemaTypesTest, CollectionsAndObjectsInBlocks) {
  CheckBlocks({
      {"DECLARE l num_tab := num_tab(1, 2, 3);\nBEGIN\n  l.EXTEND;\n  l(4) := 10;\n  dbms_output.put_line(l.COUNT || ' ' || l(4));\nEND;",
       "4 10"},
      {"DECLARE a name_arr := name_arr('a', 'b', 'c');\nBEGIN\n  a.EXTEND;\nEND;", "ORA-06532"},
      {"DECLARE a name_arr;\nBEGIN\n  a.EXTEND;\nEND;", "ORA-06531"},
      {"DECLARE l num_tab := num_tab(1);\nBEGIN\n  dbms_output.put_line(l(2));\nEND;", "ORA-06533"},
      {"DECLARE p pt;\nBEGIN\n  IF p IS NULL THEN dbms_output.put_line('null ' || NVL(TO_CHAR(p.x), '-')); END IF;\n"
       "  p := pt(1, 'one');\n  p.x := p.x + 1;\n  dbms_output.put_line(p.x || p.label);\nEND;",
       "null -|2one"},
      {"DECLARE p pt;\nBEGIN\n  p.x := 1;\nEND;", "ORA-06530"},
      {"DECLARE p pt := pt(1);\nBEGIN\n  NULL;\nEND;", "ORA-06550"},
      {"DECLARE l pt_tab := pt_tab(pt(1, 'a'), pt(2, 'b'));\nBEGIN\n  l(1).label := 'z';\n"
       "  dbms_output.put_line(l(1).label || l(2).label || l.COUNT);\nEND;",
       "zb2"},
      // Parameters and results of stored subprograms.
      {"DECLARE l num_tab;\nBEGIN\n  l := squares(3);\n  dbms_output.put_line(l(3) || ' ' || total(l));\nEND;", "9 14"},
      {"DECLARE a name_arr;\nBEGIN\n  fill(2, a);\n  dbms_output.put_line(a(1) || a(2) || a.LIMIT);\nEND;", "n1n23"},
      {"DECLARE l num_tab;\nBEGIN\n  SELECT sal BULK COLLECT INTO l FROM emp WHERE deptno = 10 ORDER BY sal;\n"
       "  dbms_output.put_line(l.COUNT || ' ' || l(1) || ' ' || l(2));\nEND;",
       "2 2450 5000"},
      {"DECLARE l pt_tab;\nBEGIN\n  SELECT empno, ename BULK COLLECT INTO l FROM emp;\nEND;", "ORA-00932"},
  });
}

// A null collection gives no rows in TABLE(e), just as an empty one does. In the IN case, 7 + 3
// and 17 + 3 make departments 10 and 20, with 2 and 3 employees, hence 5. MEMBER OF an empty or
// null table is never true, nor is NOT MEMBER OF an empty one, so the three conditions joined by
// OR count 0. Casting all the employees' names to name_arr passes its limit of 3 and gives
// ORA-06532.
TEST_F(PlsqlSchemaTypesTest, CollectionsInSql) {
  CheckBlocks({
      {"DECLARE l num_tab := num_tab(3, 1, 2); n NUMBER;\nBEGIN\n  SELECT SUM(column_value) INTO n FROM TABLE(l);\n"
       "  dbms_output.put_line(n);\nEND;",
       "6"},
      {"BEGIN\n  FOR r IN (SELECT column_value v FROM TABLE(squares(3)) ORDER BY 1 DESC) LOOP\n"
       "    dbms_output.put_line(r.v);\n  END LOOP;\nEND;",
       "9|4|1"},
      {"DECLARE l pt_tab := pt_tab(pt(1, 'a'), pt(2, 'b')); s VARCHAR2(10);\nBEGIN\n"
       "  SELECT label INTO s FROM TABLE(l) WHERE x = 2;\n  dbms_output.put_line(s);\nEND;",
       "b"},
      {"DECLARE l num_tab := num_tab(); e num_tab; n NUMBER;\nBEGIN\n  SELECT COUNT(*) INTO n FROM TABLE(l);\n"
       "  dbms_output.put_line(n);\n  SELECT COUNT(*) INTO n FROM TABLE(e);\n  dbms_output.put_line(n);\nEND;",
       "0|0"},
      {"DECLARE TYPE t IS TABLE OF NUMBER; l t := t(7, 17); n NUMBER;\nBEGIN\n"
       "  SELECT COUNT(*) INTO n FROM emp WHERE deptno IN (SELECT column_value + 3 FROM TABLE(l));\n  dbms_output.put_line(n);\nEND;",
       "5"},
      {"DECLARE l num_tab := num_tab(1, 2, 3); e num_tab := num_tab(); z num_tab; n NUMBER;\nBEGIN\n"
       "  SELECT COUNT(*) INTO n FROM dual WHERE 2 MEMBER OF l;\n  dbms_output.put_line(n);\n"
       "  SELECT COUNT(*) INTO n FROM emp WHERE deptno / 10 NOT MEMBER OF l;\n  dbms_output.put_line(n);\n"
       "  SELECT COUNT(*) INTO n FROM dual WHERE 5 MEMBER OF e OR 5 NOT MEMBER OF e OR 5 MEMBER OF z;\n  dbms_output.put_line(n);\n"
       "  l.DELETE(1);\n  dbms_output.put_line(CARDINALITY(l) || ' ' || NVL(TO_CHAR(CARDINALITY(z)), '-'));\nEND;",
       "1|0|0|2 -"},
      {"DECLARE l num_tab;\nBEGIN\n  SELECT CAST(MULTISET(SELECT empno FROM emp WHERE deptno = 10 ORDER BY empno) AS num_tab) INTO l FROM dual;\n"
       "  dbms_output.put_line(l.COUNT || ' ' || l(1));\nEND;",
       "2 7782"},
      {"DECLARE l pt_tab;\nBEGIN\n  SELECT CAST(MULTISET(SELECT deptno, dname FROM dept WHERE deptno < 30 ORDER BY 1) AS pt_tab) INTO l FROM dual;\n"
       "  dbms_output.put_line(l(2).x || l(2).label);\nEND;",
       "20RESEARCH"},
      {"DECLARE n NUMBER := 1; c NUMBER;\nBEGIN\n  SELECT COUNT(*) INTO c FROM TABLE(n);\nEND;", "ORA-22905"},
      {"DECLARE l num_tab;\nBEGIN\n  SELECT CAST(MULTISET(SELECT 1 FROM dual) AS no_such_type) INTO l FROM dual;\nEND;", "ORA-00902"},
      {"DECLARE l num_tab;\nBEGIN\n  SELECT CAST(MULTISET(SELECT 1, 2 FROM dual) AS num_tab) INTO l FROM dual;\nEND;", "ORA-00913"},
      {"DECLARE a name_arr;\nBEGIN\n  SELECT CAST(MULTISET(SELECT ename FROM emp) AS name_arr) INTO a FROM dual;\nEND;", "ORA-06532"},
  });
}

// A query of SQL reads the collection a stored function or a constructor gives.
TEST_F(PlsqlSchemaTypesTest, TableOfAFunctionInAQuery) {
  // squares(4) gives 1, 4, 9 and 16; the filter drops the 1 and the descending order leaves 16, 9,
  // 4.
  std::vector<OraBind> binds{{QStringLiteral("N"), QVariant(4), ptInput}};
  EXPECT_EQ(Run(QStringLiteral("SELECT column_value FROM TABLE(squares(:n)) WHERE column_value > 1 ORDER BY 1 DESC"), binds), "16;9;4");
  // In the join, squares(3) plus one is 2, 5 and 10, and department 10 is the one that exists
  // among them, so its two employees come back. total returns a number, so TABLE around it is
  // refused with ORA-22905, unlike an unknown function, which is ORA-00904.
  Check({
      {"SELECT COUNT(*), SUM(column_value) FROM TABLE(num_tab(5, 6, 7))", "3|18"},
      {"SELECT e.ename FROM emp e JOIN TABLE(squares(3)) s ON e.deptno = s.column_value + 1 ORDER BY 1", "CLARK;KING"},
      {"SELECT label FROM TABLE(pt_tab(pt(1, 'a'), pt(2, 'b'))) WHERE x = 1", "a"},
      {"SELECT COUNT(*) FROM TABLE(no_such_function(1))", "ORA-00904"},
      {"SELECT COUNT(*) FROM TABLE(total(num_tab(1)))", "ORA-22905"},
  });
}

// The statements build on each other and cannot be reordered. pt is refused by DROP and by REPLACE
// while pt_tab uses it as its element type; once pt_tab is gone, the same DROP succeeds,
// user_type_attrs is empty because pt was the one object type, and another DROP finds nothing.
// num_tab can be replaced although the functions squares and total name it.
TEST_F(PlsqlSchemaTypesTest, DictionaryAndDrop) {
  Check({
      {"SELECT type_name, typecode, attributes, methods FROM user_types ORDER BY type_name",
       "NAME_ARR|COLLECTION|0|0;NUM_TAB|COLLECTION|0|0;PT|OBJECT|2|0;PT_TAB|COLLECTION|0|0"},
      {"SELECT type_name, coll_type, upper_bound, elem_type_owner, elem_type_name, length FROM user_coll_types ORDER BY 1",
       "NAME_ARR|VARYING ARRAY|3|NULL|VARCHAR2|10;NUM_TAB|TABLE|NULL|NULL|NUMBER|NULL;PT_TAB|TABLE|NULL|SCOTT|PT|NULL"},
      {"SELECT attr_name, attr_type_name, length, attr_no FROM all_type_attrs WHERE owner = 'SCOTT' AND type_name = 'PT' ORDER BY attr_no",
       "X|NUMBER|NULL|1;LABEL|VARCHAR2|10|2"},
      {"SELECT object_type, status FROM user_objects WHERE object_name = 'PT'", "TYPE|VALID"},
      // A type others depend on is neither dropped nor replaced; FORCE drops it.
      {"DROP TYPE pt", "ORA-02303"},
      {"CREATE OR REPLACE TYPE pt AS OBJECT (x NUMBER)", "ORA-02303"},
      {"CREATE OR REPLACE TYPE num_tab AS TABLE OF NUMBER(5)", ""},
      {"SELECT precision, scale FROM user_coll_types WHERE type_name = 'NUM_TAB'", "5|0"},
      {"DROP TYPE pt_tab", ""},
      {"DROP TYPE pt", ""},
      {"SELECT COUNT(*) FROM user_type_attrs", "0"},
      {"DROP TYPE pt", "ORA-04043"},
      {"CREATE TYPE pt2 AS OBJECT (x NUMBER)", ""},
      {"CREATE TYPE pt2_tab AS TABLE OF pt2", ""},
      {"DROP TYPE pt2 FORCE", ""},
      // What the engine does not run is refused, and a type naming what does not exist does not compile.
      {"CREATE TYPE shape AS OBJECT (x NUMBER, MEMBER FUNCTION area RETURN NUMBER)", ""},
      {"DECLARE s shape;\nBEGIN\n  NULL;\nEND;", "ORA-06550"},
      {"CREATE TYPE bad_tab AS TABLE OF no_such_type", "ORA-24344"},
      {"SELECT text FROM user_errors WHERE name = 'BAD_TAB'", "PLS-00201: identifier 'NO_SUCH_TYPE' must be declared"},
      {"SELECT status FROM user_objects WHERE object_name = 'BAD_TAB'", "INVALID"},
  });
}

// A collection's element is a built-in type by its first word, BFILE among
// them; any other single name is a type of the schema.
TEST_F(PlsqlSchemaTypesTest, ElementTypesBuiltinOrOfTheSchema) {
  // The owner column tells the two kinds apart: it is NULL for a built-in type and SCOTT for a
  // type of the schema. INTEGER is listed as NUMBER, and a length such as the one in RAW(8) is not
  // part of the type name.
  const struct {
    const char* element;
    const char* row;  // elem_type_owner|elem_type_name
  } cases[] = {
      {"BFILE", "NULL|BFILE"},
      {"BLOB", "NULL|BLOB"},
      {"CLOB", "NULL|CLOB"},
      {"NCLOB", "NULL|NCLOB"},
      {"DATE", "NULL|DATE"},
      {"RAW(8)", "NULL|RAW"},
      {"NVARCHAR2(5)", "NULL|NVARCHAR2"},
      {"CHAR(2)", "NULL|CHAR"},
      {"BINARY_DOUBLE", "NULL|BINARY_DOUBLE"},
      {"INTEGER", "NULL|NUMBER"},
      {"pt", "SCOTT|PT"},
  };
  for (const auto& c : cases) {
    // Each round replaces the same elem_tab, which works because no other type is built on it. An
    // empty result means that the statement raised no error.
    EXPECT_EQ(Run(QStringLiteral("CREATE OR REPLACE TYPE elem_tab AS TABLE OF %1").arg(QString::fromUtf8(c.element))), QString())
        << c.element;
    EXPECT_EQ(Run(QStringLiteral("SELECT elem_type_owner, elem_type_name FROM user_coll_types WHERE type_name = 'ELEM_TAB'")),
              QString::fromUtf8(c.row))
        << c.element;
    // The dictionary row alone would not prove that the element type was resolved: a type over an
    // unknown name is also created, but as INVALID.
    EXPECT_EQ(Run(QStringLiteral("SELECT status FROM user_objects WHERE object_name = 'ELEM_TAB'")), QStringLiteral("VALID")) << c.element;
  }
}

}  // namespace
