// INSERT and UPDATE as the grammar reads them: the target and its alias, the
// column list, each VALUES item and SET item keep the checks of the values
// they store, whatever words the values are written with, and the server's
// errors for what it refuses in their shape.
#include "OracleFixture.h"

namespace {

class WritesTest : public OracleTest {
protected:
  void SetUp() override {
    OracleTest::SetUp();
    Exec({"CREATE TABLE w (a VARCHAR2(3), log VARCHAR2(10), return NUMBER(2), n NUMBER(5, 1))",
          "INSERT INTO w VALUES ('x', 'abcdef', 5, 1)"});
  }
};

// A SET item's value that is a column named like a clause word (LOG, RETURN)
// is still the value stored, and checked against its column.
TEST_F(WritesTest, SetValuesNamedLikeClauseWordsAreChecked) {
  Check({{"UPDATE w SET a = log", "ORA-12899"},
         {"UPDATE w SET a = return", ""},
         {"SELECT a FROM w", "5"},
         {"UPDATE w SET return = return * 100", "ORA-01438"},
         {"UPDATE w x SET x.a = log, n = 2.25 WHERE x.return = 5", "ORA-12899"},
         {"UPDATE w x SET x.a = 'y', n = 2.25 WHERE x.return = 5", ""},
         {"SELECT a, n FROM w", "y|2.3"},
         {"UPDATE w x SET y.a = 'z'", "ORA-00904"},
         {"UPDATE w SET a = 'p', n = 1, a = 'q'", "ORA-00957"},
         {"UPDATE w AS x SET a = 'p'", "ORA-00971"}});
}

// The columns and values of an INSERT: each value checked against the column
// it goes into, DEFAULT among them, the counts, and the column list's names.
TEST_F(WritesTest, InsertValuesGoIntoTheirColumns) {
  Check({{"INSERT INTO w (log, a) VALUES ('abcd', 'abcd')", "ORA-12899"},
         {"INSERT INTO w x (x.log, a) VALUES ('abcd', 'abc')", ""},
         {"INSERT INTO w x (w.log) VALUES ('abcd')", "ORA-00904"},
         {"INSERT INTO w (w.log) VALUES ('abcd')", ""},
         {"INSERT INTO w (n, a, log) VALUES (DEFAULT, 'b', DEFAULT)", ""},
         {"INSERT INTO w VALUES (DEFAULT, DEFAULT, DEFAULT, DEFAULT)", ""},
         {"SELECT COUNT(*), COUNT(a), COUNT(log) FROM w", "5|3|3"},
         {"INSERT INTO w (a, log) VALUES ('a', 'b', 'c')", "ORA-00913"},
         {"INSERT INTO w (a, log) VALUES ('a')", "ORA-00947"},
         {"INSERT INTO w (a, log, A) VALUES ('a', 'b', 'c')", "ORA-00957"},
         {"INSERT INTO w (a) VALUES (log)", "ORA-00984"},
         {"INSERT INTO w (a, return) SELECT log, 1 FROM w WHERE log = 'abcd'", "ORA-12899"},
         {"INSERT INTO w (a, return) (SELECT 'q', 1000 FROM dual)", "ORA-01438"}});
}

}  // namespace
