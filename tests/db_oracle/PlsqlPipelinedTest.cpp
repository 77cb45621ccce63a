// Pipelined table functions: the rows a query reads from TABLE(f(...)) are
// those the function piped (numbers, texts of a VARRAY type, objects), and
// PIPE ROW or a call outside a query are refused as the server refuses them.
#include "OracleFixture.h"

using namespace oradb;

namespace {

// Both tests share the schema that SetUp builds: functions that pipe numbers, texts and objects,
// one that pipes nothing, and one whose RETURN carries a value. The first test reads them through
// TABLE(...) in plain SQL, the second from inside PL/SQL blocks.
class PlsqlPipelinedTest : public OracleTest {
protected:
  void SetUp() override {
    OracleTest::SetUp();
    // Order matters here: pt comes before pt_tab, and the types before the functions that return
    // them. upto(n) pipes a NULL after its n numbers, so it gives n + 1 rows; names pipes the same
    // text twice and ends without a RETURN; points ends with a row whose x is 0. The expected
    // counts below rest on these extra rows.
    Exec({"CREATE TYPE num_tab AS TABLE OF NUMBER;", "CREATE TYPE name_arr AS VARRAY(10) OF VARCHAR2(10);",
          "CREATE TYPE pt AS OBJECT (x NUMBER, label VARCHAR2(10));", "CREATE TYPE pt_tab AS TABLE OF pt;",
          "CREATE FUNCTION upto (n NUMBER) RETURN num_tab PIPELINED IS\nBEGIN\n  FOR i IN 1 .. n LOOP\n    PIPE ROW(i * 10);\n"
          "  END LOOP;\n  PIPE ROW(NULL);\n  RETURN;\nEND;",
          "CREATE FUNCTION names (p VARCHAR2) RETURN name_arr PIPELINED IS\nBEGIN\n  PIPE ROW(p || '1');\n  PIPE ROW(p || '1');\nEND;",
          "CREATE FUNCTION points (n NUMBER) RETURN pt_tab PIPELINED IS\n  p pt;\nBEGIN\n  FOR i IN 1 .. n LOOP\n"
          "    p := pt(i, 'p' || i);\n    PIPE ROW(p);\n  END LOOP;\n  PIPE ROW(pt(0, 'zero'));\n  RETURN;\nEND;",
          "CREATE FUNCTION depts RETURN pt_tab PIPELINED IS\nBEGIN\n"
          "  FOR r IN (SELECT deptno, dname FROM dept ORDER BY deptno) LOOP\n    PIPE ROW(pt(r.deptno, r.dname));\n  END LOOP;\n"
          "  RETURN;\nEND;",
          "CREATE FUNCTION nothing RETURN num_tab PIPELINED IS\nBEGIN\n  RETURN;\nEND;",
          "CREATE FUNCTION valued RETURN num_tab PIPELINED IS\nBEGIN\n  RETURN num_tab(1);\nEND;"});
  }
};

// upto(4) pipes 10, 20, 30, 40 and NULL: COUNT(*) is 5, while SUM skips the NULL and gives 100.
// For the same reason upto(0) still has one row. points pipes its zero row last, so ORDER BY x
// must bring it to the front.
TEST_F(PlsqlPipelinedTest, QueriesReadThePipedRows) {
  Check({
      {"SELECT column_value FROM TABLE(upto(3))", "10;20;30;NULL"},
      {"SELECT COUNT(*), SUM(column_value) FROM TABLE(upto(4))", "5|100"},
      {"SELECT column_value, COUNT(*) FROM TABLE(names('a')) GROUP BY column_value", "a1|2"},
      {"SELECT x, label FROM TABLE(points(2)) ORDER BY x", "0|zero;1|p1;2|p2"},
      {"SELECT e.ename FROM emp e JOIN TABLE(depts()) d ON e.deptno = d.x WHERE d.label = 'ACCOUNTING' ORDER BY 1", "CLARK;KING"},
      {"SELECT COUNT(*) FROM TABLE(nothing)", "0"},
      {"SELECT COUNT(*) FROM TABLE(upto(0))", "1"},
  });
  // With n = 2 the function pipes 10, 20 and NULL. The filter drops 10, and NULL > 10 is not true,
  // so 20 is the one row left.
  std::vector<OraBind> binds{{QStringLiteral("N"), QVariant(2), ptInput}};
  EXPECT_EQ(Run(QStringLiteral("SELECT column_value FROM TABLE(upto(:n)) WHERE column_value > 10"), binds), "20");
}

// valued is refused when a query reads it, not where SetUp creates it, so its case needs the
// SELECT around the call.
TEST_F(PlsqlPipelinedTest, InPlsqlOnlyThroughAQuery) {
  struct Case {
    const char* block;
    const char* expected;  // the lines joined by "|", or the error's PLS-nnnnn
  };
  const Case cases[] = {
      {"DECLARE n NUMBER := 2;\nBEGIN\n  FOR r IN (SELECT column_value v FROM TABLE(upto(n))) LOOP\n"
       "    dbms_output.put_line(NVL(TO_CHAR(r.v), '-'));\n  END LOOP;\nEND;",
       "10|20|-"},
      {"DECLARE l name_arr;\nBEGIN\n  SELECT label BULK COLLECT INTO l FROM TABLE(points(3)) WHERE x > 1 ORDER BY x DESC;\n"
       "  dbms_output.put_line(l.COUNT || l(1));\nEND;",
       "2p3"},
      {"DECLARE l num_tab;\nBEGIN\n  l := upto(2);\nEND;", "PLS-00653"},
      {"BEGIN\n  PIPE ROW(1);\nEND;", "PLS-00629"},
      {"DECLARE n NUMBER;\nBEGIN\n  SELECT COUNT(*) INTO n FROM TABLE(valued);\nEND;", "PLS-00633"},
  };
  for (const Case& c : cases) {
    const QString block = QString::fromUtf8(c.block), expected = QString::fromUtf8(c.expected);
    // The expected text itself picks the check: one that starts with PLS- is looked for anywhere
    // in the block's error message, and anything else must equal the whole output. A block meant
    // to write a line beginning with PLS- could not be tested in this table.
    if (expected.startsWith(QLatin1String("PLS-")))
      EXPECT_TRUE(ErrorText(block).contains(expected)) << c.block << " -> " << ErrorText(block).toStdString();
    else
      EXPECT_EQ(Output(block), expected) << c.block;
  }
  // A stored function that is not pipelined does not compile with PIPE ROW in it.
  Check({
      {"CREATE FUNCTION piper RETURN num_tab IS\nBEGIN\n  PIPE ROW(1);\n  RETURN NULL;\nEND;", "ORA-24344"},
      {"SELECT text FROM user_errors WHERE name = 'PIPER'", "PLS-00629: PIPE statement cannot be used in non-pipelined functions"},
  });
}

}  // namespace
