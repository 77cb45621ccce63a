// What UPDATE and DELETE with queries in their own WHERE and in their SET
// values do on a live session: correlated subqueries, IN over a query,
// scalar queries, a row of SET from a query, queries two deep, (+) joins and
// ROWNUM inside them.
#include "DbTestSupport.h"

#include "db/OraDataSet.h"
#include "db/OraError.h"

#include <vector>

using namespace oradb;

namespace {

// Runs row changes whose WHERE or SET holds queries against two small tables, then compares what
// the tables hold afterwards with an expected string. SetUp creates, fills and commits the tables;
// the test then walks a list of cases, each a change, a query that reads the result and the
// answer. Changes, checks and rollbacks share one session, so a check sees its change uncommitted
// and the rollback restores the committed rows for the next case.
class RowChangeQueriesAnswersTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
    // Dept 30 has no employee and employee 4 has no dept, so joins and correlated queries meet an
    // unmatched row on either side.
    for (const char* sql : {"CREATE TABLE dept (id NUMBER, dname VARCHAR2(10))", "INSERT INTO dept VALUES (10, 'x')",
                            "INSERT INTO dept VALUES (20, 'y')", "INSERT INTO dept VALUES (30, 'z')",
                            "CREATE TABLE emp (id NUMBER, dept NUMBER, name VARCHAR2(10), sal NUMBER)",
                            "INSERT INTO emp VALUES (1, 10, 'a', 100)", "INSERT INTO emp VALUES (2, 10, 'b', 200)",
                            "INSERT INTO emp VALUES (3, 20, 'c', 300)", "INSERT INTO emp VALUES (4, NULL, 'd', 400)"})
      s->ExecSQL(QString::fromUtf8(sql));
    // The Rollback after each case returns to this point; without the commit it would discard
    // uncommitted seed rows too.
    s->Commit();
  }

  // Every row as its fields joined by "|", rows joined by "/".
  QString rows(const char* sql) { return QueryRows(*s, QString::fromUtf8(sql), QStringLiteral("~")).join(u'/'); }

  std::unique_ptr<TOraSession> s;
};

TEST_F(RowChangeQueriesAnswersTest, RowChangesWithQueriesWithinThem) {
  struct Case {
    const char* change;
    // Needs an ORDER BY when it returns several rows, because they are compared as one joined
    // string.
    const char* check;
    const char* expected;
  };
  // Expected values follow from the seed rows. The average sal is 250, so employees 3 and 4 go. In
  // the two-deep UPDATE, employee 3 sees a highest other dept of 10 and counts 0 depts below it,
  // while the rest see 20 and count 1. The last case counts 101 or 201, since ROWNUM = 1 may pick
  // employee 1 or 2.
  const std::vector<Case> cases = {
      {"DELETE FROM emp e WHERE EXISTS (SELECT 1 FROM dept d WHERE d.id = e.dept AND d.dname = 'x')", "SELECT id FROM emp ORDER BY id",
       "3/4"},
      {"UPDATE emp SET sal = 0 WHERE dept IN (SELECT id FROM dept WHERE dname <> 'x')", "SELECT id, sal FROM emp ORDER BY id",
       "1|100/2|200/3|0/4|400"},
      {"UPDATE emp e SET name = (SELECT d.dname FROM dept d WHERE d.id = e.dept)", "SELECT id, name FROM emp ORDER BY id",
       "1|x/2|x/3|y/4|~"},
      {"UPDATE emp e SET (name, sal) = (SELECT d.dname, d.id FROM dept d WHERE d.id = e.dept) WHERE e.dept = 20",
       "SELECT id, name, sal FROM emp ORDER BY id", "1|a|100/2|b|200/3|y|20/4|d|400"},
      {"DELETE FROM emp WHERE sal > (SELECT AVG(sal) FROM emp)", "SELECT id FROM emp ORDER BY id", "1/2"},
      // two deep
      {"DELETE FROM emp WHERE dept IN (SELECT id FROM dept d WHERE EXISTS (SELECT 1 FROM emp x WHERE x.dept = d.id AND x.sal > 250))",
       "SELECT id FROM emp ORDER BY id", "1/2/4"},
      {"UPDATE emp e SET sal = (SELECT COUNT(*) FROM dept d WHERE d.id < (SELECT MAX(x.dept) FROM emp x WHERE x.id <> e.id))",
       "SELECT id, sal FROM emp ORDER BY id", "1|1/2|1/3|0/4|1"},
      // (+) and ROWNUM inside
      {"DELETE FROM dept WHERE id IN (SELECT d.id FROM dept d, emp x WHERE d.id = x.dept(+) AND x.id IS NULL)",
       "SELECT id FROM dept ORDER BY id", "10/20"},
      {"UPDATE emp SET name = 'o' WHERE id IN (SELECT x.id FROM dept d, emp x WHERE d.id(+) = x.dept AND d.id IS NULL)",
       "SELECT id, name FROM emp ORDER BY id", "1|a/2|b/3|c/4|o"},
      {"DELETE FROM emp WHERE id IN (SELECT id FROM (SELECT id FROM emp ORDER BY sal DESC) WHERE ROWNUM <= 2)",
       "SELECT id FROM emp ORDER BY id", "1/2"},
      {"UPDATE emp SET sal = sal + 1 WHERE dept = (SELECT MIN(id) FROM dept) AND ROWNUM = 1",
       "SELECT COUNT(*) FROM emp WHERE sal IN (101, 201)", "1"},
  };
  for (const Case& c : cases) {
    // Caught per case, so a refused statement is reported and the remaining cases still run.
    try {
      s->ExecSQL(QString::fromUtf8(c.change));
      EXPECT_EQ(rows(c.check), QString::fromUtf8(c.expected)) << c.change;
    } catch (const EOraError& e) {
      ADD_FAILURE() << c.change << ": ORA-" << e.ErrorCode();
    }
    // Outside the try, so it also runs after an error.
    s->Rollback();
  }
}

}  // namespace
