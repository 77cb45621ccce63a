// Nested tables as multisets in PL/SQL expressions (MEMBER OF, IS EMPTY,
// IS A SET, SUBMULTISET, CARDINALITY, SET and the MULTISET operators): what a
// block writes with DBMS_OUTPUT, with NULL elements, duplicates, empty and
// atomically null tables, and the operands the server refuses.
#include "PlsqlCollectionCases.h"

using namespace oradb;

namespace {

class PlsqlMultisetTest : public PlsqlCollectionCases {
protected:
  void SetUp() override {
    OracleTest::SetUp();
    Exec({"CREATE TYPE num_tab AS TABLE OF NUMBER;", "CREATE TYPE str_tab AS TABLE OF VARCHAR2(10);",
          "CREATE TYPE name_arr AS VARRAY(5) OF VARCHAR2(10);", "CREATE TYPE pt AS OBJECT (x NUMBER, label VARCHAR2(10));",
          "CREATE TYPE pt_tab AS TABLE OF pt;",
          "CREATE FUNCTION total (p num_tab) RETURN NUMBER IS\n  s NUMBER := 0;\nBEGIN\n"
          "  FOR i IN 1 .. p.COUNT LOOP\n    s := s + NVL(p(i), 0);\n  END LOOP;\n  RETURN s;\nEND;"});
  }

};

constexpr const char* kTables =
    "  l num_tab := num_tab(1, 2, NULL, 2);\n  e num_tab := num_tab();\n  z num_tab;\n  x NUMBER;\n"
    "  a num_tab := num_tab(1, 2, 2, NULL);\n  c num_tab := num_tab(2, 3, NULL, NULL);\n  r num_tab;";

TEST_F(PlsqlMultisetTest, Conditions) {
  Cases({
      // MEMBER OF answers as IN over the elements: NULL for a NULL operand, an empty or a NULL table.
      {kTables,
       "b(2 MEMBER OF l); b(3 MEMBER OF l); b(3 NOT MEMBER OF l); b(x MEMBER OF l); b(1 MEMBER l);\n"
       "b(1 MEMBER OF e); b(1 NOT MEMBER OF e); b(1 MEMBER OF z); b(2 NOT MEMBER OF num_tab(3, 4));",
       "T|N|N|N|T|N|N|N|T"},
      {kTables, "IF 2 MEMBER OF l AND NOT 5 MEMBER OF num_tab(5) THEN\n  dbms_output.put_line('no');\nELSE\n  dbms_output.put_line('yes');\nEND IF;",
       "yes"},
      {kTables, "b(e IS EMPTY); b(l IS EMPTY); b(z IS EMPTY); b(z IS NOT EMPTY); b(l IS NOT EMPTY);", "T|F|N|N|T"},
      // Duplicates, NULLs among them, make no set; an empty table is one.
      {kTables,
       "b(l IS A SET); b(num_tab(1, NULL) IS A SET); b(num_tab(NULL, NULL) IS A SET); b(e IS A SET); b(z IS A SET);\n"
       "b(l IS NOT A SET);",
       "F|T|F|T|N|T"},
      // A NULL element makes the answer NULL when some values of it would make one a submultiset.
      {kTables,
       "b(num_tab(2, 2) SUBMULTISET OF l); b(num_tab(2, 2, 2) SUBMULTISET l); b(num_tab(5) SUBMULTISET OF num_tab(1, 2));\n"
       "b(e SUBMULTISET OF z); b(l SUBMULTISET OF z); b(z SUBMULTISET OF l); b(num_tab(1, NULL) SUBMULTISET OF num_tab(1, 3));\n"
       "b(num_tab(1, 2) NOT SUBMULTISET OF num_tab(2, 1)); b(num_tab(1, NULL) SUBMULTISET OF num_tab(1));",
       "T|N|F|T|N|N|N|F|F"},
      {kTables,
       "l.DELETE(1);\ndbms_output.put_line(CARDINALITY(l) || '/' || NVL(TO_CHAR(CARDINALITY(z)), '-') || '/' || CARDINALITY(e));\n"
       "dbms_output.put_line(CASE WHEN l IS EMPTY THEN 'empty' ELSE 'some' END);",
       "3/-/0|some"},
      {kTables, "dbms_output.put_line(z.COUNT);", "ORA-06531"},
  });
}

TEST_F(PlsqlMultisetTest, Operators) {
  Cases({
      // ALL is the default; NULL elements count as equal; a NULL operand makes a NULL table.
      {kTables,
       "s(a MULTISET UNION c); s(a MULTISET UNION DISTINCT c); s(a MULTISET INTERSECT c); s(a MULTISET INTERSECT DISTINCT c);\n"
       "s(a MULTISET EXCEPT ALL c); s(a MULTISET EXCEPT DISTINCT c); s(a MULTISET UNION ALL z); s(SET(a)); s(SET(z)); s(SET(e));",
       "(1 2 2 - 2 3 - -)|(1 2 - 3)|(2 -)|(2 -)|(1 2)|(1)|null|(1 2 -)|null|()"},
      // Left to right, tighter than the conditions; as values of assignments, arguments and conditions
      // (the NULL left in a may be the 1 looked for).
      {kTables,
       "r := a MULTISET EXCEPT num_tab(1) MULTISET UNION num_tab(9);\ns(r);\n"
       "dbms_output.put_line(CARDINALITY(a MULTISET UNION c) || ' ' || total(a MULTISET UNION c));\n"
       "b((a MULTISET INTERSECT num_tab(7)) IS EMPTY); b(9 MEMBER OF a MULTISET UNION num_tab(9));\n"
       "b(num_tab(1) SUBMULTISET OF a MULTISET EXCEPT num_tab(1));\nb((a MULTISET UNION z) IS NULL); b(SET(a) IS NOT NULL);",
       "(2 2 - 9)|8 10|T|T|N|T|T"},
      // Numbers compare by value; texts and objects (attribute by attribute) too.
      {"  n num_tab := num_tab(1, 1.0, 2.50);\n  t str_tab := str_tab('a', 'b', 'a');\n"
       "  o pt_tab := pt_tab(pt(1, 'a'), pt(2, 'b'), pt(1, 'a'));",
       "s(n MULTISET INTERSECT num_tab(2.5, 1));\nt := t MULTISET EXCEPT DISTINCT str_tab('b');\n"
       "dbms_output.put_line(t.COUNT || t(1));\nb(o IS A SET);\no := SET(o);\ndbms_output.put_line(o.COUNT || o(2).label);",
       "(1 2.5)|1a|F|2b"},
      // A table in brackets is the table; a call in brackets stays a value of its own.
      {"  a num_tab := num_tab(1);\n  FUNCTION g(n NUMBER) RETURN NUMBER IS\n  BEGIN\n    RETURN (n * 2);\n  END;\n"
       "  FUNCTION h(n NUMBER) RETURN NUMBER IS\n  BEGIN\n    RETURN (g(n));\n  END;",
       "dbms_output.put_line(h(2));\nb((a) IS NOT EMPTY);\nb(((a)) IS EMPTY);", "4|T|F"},
      {"  TYPE nt IS TABLE OF NUMBER;\n  p nt := nt(1, 2);\n  q nt := nt(2);\n  r nt;",
       "r := p MULTISET EXCEPT q;\ndbms_output.put_line(r.COUNT || r(1));", "11"},
  });
}

// As on the server, the operators take nested tables of one type only.
TEST_F(PlsqlMultisetTest, OperandsRefused) {
  Cases({
      {"  v name_arr := name_arr('a');", "b('a' MEMBER OF v);", "PLS-00306"},
      {"  v name_arr := name_arr('a');", "b(v IS EMPTY);", "PLS-00306"},
      {"  v name_arr := name_arr('a');", "dbms_output.put_line(CARDINALITY(v));", "PLS-00306"},
      {"  TYPE aa IS TABLE OF NUMBER INDEX BY PLS_INTEGER;\n  y aa;", "b(y IS A SET);", "PLS-00306"},
      {"  v name_arr := name_arr('a');\n  t str_tab := str_tab('a');", "t := t MULTISET UNION v;", "PLS-00306"},
      {"  n NUMBER := 1;", "b(n SUBMULTISET OF num_tab(1));", "PLS-00306"},
      {"  t str_tab := str_tab('a');\n  n num_tab := num_tab(1);", "b(t SUBMULTISET OF n);", "PLS-00306"},
      {"  t str_tab := str_tab('a');\n  n num_tab := num_tab(1);", "t := n MULTISET UNION n;", "PLS-00382"},
  });
}

}  // namespace
