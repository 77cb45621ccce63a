// What the PL/SQL interpreter reads of collections beyond the multiset
// conditions on tables of numbers: CAST(MULTISET(query) AS t) (SQL's, not a
// PL/SQL value), MEMBER OF and the multiset operators over tables of objects, and the
// collection forms over PL/SQL collections inside the unit's SQL statements,
// with the server's NULLs, duplicates and refusals.
#include "PlsqlCollectionCases.h"

using namespace oradb;

namespace {

class PlsqlCollectionFormsTest : public PlsqlCollectionCases {
protected:
  void SetUp() override {
    OracleTest::SetUp();
    Exec({"CREATE TYPE num_tab AS TABLE OF NUMBER;", "CREATE TYPE str_tab AS TABLE OF VARCHAR2(10);",
          "CREATE TYPE num_arr AS VARRAY(2) OF NUMBER;", "CREATE TYPE pt AS OBJECT (x NUMBER, label VARCHAR2(10));",
          "CREATE TYPE pt_tab AS TABLE OF pt;", "CREATE TYPE holder AS OBJECT (a num_arr);", "CREATE TYPE holder_tab AS TABLE OF holder;", "CREATE TABLE vals (n NUMBER, s VARCHAR2(10));",
          "INSERT INTO vals VALUES (1, 'a');", "INSERT INTO vals VALUES (2, NULL);", "INSERT INTO vals VALUES (2, 'b');",
          "INSERT INTO vals VALUES (NULL, 'c');",
          "CREATE FUNCTION total (p num_tab) RETURN NUMBER IS\n  s NUMBER := 0;\nBEGIN\n"
          "  FOR i IN 1 .. p.COUNT LOOP\n    s := s + NVL(p(i), 0);\n  END LOOP;\n  RETURN s;\nEND;"});
  }

};

constexpr const char* kVars = "  t num_tab;\n  u str_tab;\n  n NUMBER;";

// As on the server, MULTISET's query is SQL: a PL/SQL expression holding one is PLS-00405 wherever
// it stands, and SELECT CAST(MULTISET(query) AS t) INTO c FROM dual makes the collection.
TEST_F(PlsqlCollectionFormsTest, CastMultiset) {
  Cases({
      {kVars, "t := CAST(MULTISET(SELECT n FROM vals) AS num_tab);", "PLS-00405"},
      {kVars, "s(CAST(MULTISET(SELECT n FROM vals) AS num_tab));", "PLS-00405"},
      {kVars, "IF CARDINALITY(CAST(MULTISET(SELECT n FROM vals) AS num_tab)) > 0 THEN\n  NULL;\nEND IF;", "PLS-00405"},
      {"  FUNCTION g RETURN num_tab IS\n  BEGIN\n    RETURN CAST(MULTISET(SELECT n FROM vals) AS num_tab);\n  END;", "s(g);",
       "PLS-00405"},
      // The query's NULLs and duplicates kept, in its order; no row is an empty table, not NULL.
      {kVars,
       "SELECT CAST(MULTISET(SELECT n FROM vals ORDER BY n NULLS LAST) AS num_tab) INTO t FROM dual;\ns(t);\n"
       "SELECT CAST(MULTISET(SELECT n FROM vals WHERE 1 = 0) AS num_tab) INTO t FROM dual;\ns(t);\nb(t IS NULL);\n"
       "dbms_output.put_line(total(t MULTISET UNION num_tab(4)));",
       "(1 2 2 -)|()|F|4"},
      // An object table from the query's columns, one a attribute.
      {"  o pt_tab;",
       "SELECT CAST(MULTISET(SELECT n, s FROM vals WHERE n IS NOT NULL ORDER BY n, s) AS pt_tab) INTO o FROM dual;\n"
       "dbms_output.put_line(o.COUNT || o(1).label || o(2).label || NVL(o(3).label, '-'));",
       "3ab-"},
      {kVars, "SELECT CAST(MULTISET(SELECT n, s FROM vals) AS num_tab) INTO t FROM dual;", "ORA-00913"},
  });
}

constexpr const char* kObjects =
    "  o pt_tab := pt_tab(pt(1, 'a'), pt(2, NULL), pt(1, 'a'));\n  e pt_tab := pt_tab();\n  z pt_tab;\n  p pt;\n"
    "  q pt := pt(1, 'a');";

TEST_F(PlsqlCollectionFormsTest, ObjectsCompareAttributeByAttribute) {
  Cases({
      // Equal when every attribute is; a NULL attribute leaves an element undecided, so NULL unless another matches.
      {kObjects,
       "b(q MEMBER OF o); b(pt(1, 'b') MEMBER OF o); b(pt(2, 'x') MEMBER OF o); b(pt(2, 'x') NOT MEMBER OF o);\n"
       "b(pt(3, NULL) MEMBER OF o); b(p MEMBER OF o); b(q MEMBER OF e); b(q MEMBER OF z); b(pt(1, 'a') NOT MEMBER OF o);",
       "T|F|N|N|F|N|N|N|F"},
      // The multiset operators and conditions over objects: duplicates counted, NULL attributes equal to each other.
      {kObjects,
       "b(pt_tab(q, q) SUBMULTISET OF o); b(pt_tab(q, q, q) SUBMULTISET OF o); b(o IS A SET);\n"
       "dbms_output.put_line(CARDINALITY(o MULTISET INTERSECT pt_tab(pt(2, NULL), q)) || CARDINALITY(SET(o)) ||\n"
       "  CARDINALITY(o MULTISET EXCEPT DISTINCT pt_tab(q)));",
       "T|F|F|221"},
      // The server compares no VARRAY attributes.
      {"  h holder_tab := holder_tab(holder(num_arr(1)));", "b(holder(num_arr(1)) MEMBER OF h);", "ORA-22901"},
      // The element must be an object of the table's type.
      {kObjects, "b(1 MEMBER OF o);", "PLS-00306"},
      {kObjects, "b(num_tab(1) MEMBER OF o);", "PLS-00306"},
  });
}

TEST_F(PlsqlCollectionFormsTest, FormsOverCollectionsInSqlStatements) {
  Cases({
      // CARDINALITY, MEMBER OF and TABLE over PL/SQL collections, the tables made by the operators included.
      {"  v num_tab := num_tab(1, 2, 2, NULL);\n  w num_tab := num_tab(2, 3);\n  z num_tab;\n  n NUMBER;\n  m NUMBER;",
       "SELECT CARDINALITY(v), CARDINALITY(z) INTO n, m FROM dual;\ndbms_output.put_line(n || '/' || NVL(TO_CHAR(m), '-'));\n"
       "SELECT CARDINALITY(v MULTISET INTERSECT w) INTO n FROM dual;\ndbms_output.put_line(n);\n"
       "SELECT COUNT(*) INTO n FROM TABLE(v MULTISET UNION DISTINCT w);\ndbms_output.put_line(n);\n"
       "SELECT COUNT(*) INTO n FROM vals WHERE vals.n MEMBER OF w;\ndbms_output.put_line(n);\n"
       "SELECT SUM(COLUMN_VALUE) INTO n FROM TABLE(SET(v));\ndbms_output.put_line(n);",
       "4/-|1|4|2|3"},
      // The conditions over PL/SQL collections alone, with the NULLs of PL/SQL's.
      {"  v num_tab := num_tab(1, NULL, 1);\n  w num_tab := num_tab(1, 2);\n  e num_tab := num_tab();\n  z num_tab;\n  n NUMBER;",
       "SELECT COUNT(CASE WHEN v IS EMPTY THEN 1 END) + 10 * COUNT(CASE WHEN e IS EMPTY THEN 1 END) +\n"
       "  100 * COUNT(CASE WHEN z IS NOT EMPTY THEN 1 END) INTO n FROM dual;\ndbms_output.put_line(n);\n"
       "SELECT COUNT(*) INTO n FROM vals WHERE v IS NOT A SET AND w IS A SET AND e IS A SET;\ndbms_output.put_line(n);\n"
       "SELECT COUNT(*) INTO n FROM vals WHERE w SUBMULTISET OF w AND e SUBMULTISET OF z AND NOT w NOT SUBMULTISET w;\n"
       "dbms_output.put_line(n);\n"
       "SELECT COUNT(*) INTO n FROM vals WHERE v SUBMULTISET OF w OR v IS EMPTY OR z IS A SET;\ndbms_output.put_line(n);",
       "10|4|4|0"},
      {"  v num_tab := num_tab(1);\n  n NUMBER;\n  a num_arr := num_arr(1);", "SELECT COUNT(*) INTO n FROM dual WHERE a IS EMPTY;", "PLS-00306"},
      // What the engine's SQL cannot test is refused, never answered wrong.
      {"  v num_tab := num_tab(1);\n  w num_tab := num_tab(2);\n  n NUMBER;",
       "SELECT COUNT(*) INTO n FROM dual WHERE 1 MEMBER OF v MULTISET UNION w;", "PLS-00999"},
      {"  v num_tab := num_tab(1);\n  n NUMBER;", "SELECT COUNT(*) INTO n FROM vals WHERE num_tab(vals.n) SUBMULTISET OF v;", "PLS-00999"},
      {"  v pt_tab := pt_tab(pt(1, 'a'));\n  n NUMBER;", "SELECT COUNT(*) INTO n FROM dual WHERE pt(1, 'a') MEMBER OF v;", "PLS-00999"},
  });
}

}  // namespace
