// Statement-level rollback and a second writer on the same schema.
#include "OracleFixture.h"

#include "db/OraDataSet.h"
#include "db/OraError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

using namespace oradb;

namespace {

TEST_F(OracleTest, AFailedStatementRollsBackOnlyItself) {
  Check({{"INSERT INTO dept VALUES (50, 'FIFTY', 'X')", ""},
         {"INSERT INTO dept SELECT deptno + 1, dname, loc FROM dept WHERE deptno IN (10, 49)", ""},
         {"INSERT INTO dept SELECT deptno + 1, dname, loc FROM dept", "ORA-00001"},
         {"INSERT INTO dept SELECT deptno + 50, dname, loc FROM dept", "ORA-01438"},
         {"SELECT COUNT(*) FROM dept", "6"},
         {"ROLLBACK", ""},
         {"SELECT COUNT(*) FROM dept", "4"}});
}

TEST_F(OracleTest, ACancelledQueryKeepsTheTransactionsWork) {
  Exec({"INSERT INTO dept VALUES (50, 'FIFTY', 'X')"});
  TOraQuery q;
  q.SetSession(s.get());
  q.NonBlocking = true;
  q.SetSQLText(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT COUNT(*) FROM c"));
  q.Open();
  QThread::msleep(50);
  q.BreakExec();
  QElapsedTimer timer;
  timer.start();
  while (q.Executing() && timer.elapsed() < 5000) QCoreApplication::processEvents();
  ASSERT_TRUE(q.LastError().has_value());
  EXPECT_EQ(q.LastError()->ErrorCode(), oraUserCancel);
  EXPECT_TRUE(s->InTransaction());
  Check({{"SELECT COUNT(*) FROM dept", "5"}, {"ROLLBACK", ""}, {"SELECT COUNT(*) FROM dept", "4"}});
}

// Cancelling a write rolls back that statement only: the transaction and
// what it did before stay (ORA-01013). One table's column is checked for
// every row written, the other's is not (that write is undone after it ends).
TEST_F(OracleTest, ACancelledWriteKeepsTheTransactionsEarlierWork) {
  struct Case {
    const char* table;
    const char* write;
  };
  for (const Case& c : {Case{"CREATE TABLE nums (n NUMBER(10))", "INSERT INTO nums SELECT LEVEL FROM dual CONNECT BY LEVEL <= 1000000000"},
                        Case{"CREATE TABLE nums (n INTEGER)", "INSERT INTO nums SELECT a.n FROM seed a, seed b, seed c WHERE c.n <= 30"}}) {
    SCOPED_TRACE(c.table);
    Exec({c.table, "CREATE TABLE seed (n INTEGER)", "INSERT INTO seed SELECT LEVEL FROM dual CONNECT BY LEVEL <= 100", "COMMIT",
          "INSERT INTO nums VALUES (-1)", "INSERT INTO dept VALUES (50, 'FIFTY', 'X')"});
    ASSERT_TRUE(s->InTransaction());
    TOraQuery q;
    q.SetSession(s.get());
    q.NonBlocking = true;
    q.AutoCommit = false;
    q.SetSQLText(QString::fromLatin1(c.write));
    q.Execute();
    QThread::msleep(30);
    q.BreakExec();
    QElapsedTimer timer;
    timer.start();
    while (q.Executing() && timer.elapsed() < 20000) QCoreApplication::processEvents();
    ASSERT_FALSE(q.Executing());
    ASSERT_TRUE(q.LastError().has_value());
    EXPECT_EQ(q.LastError()->ErrorCode(), oraUserCancel);
    EXPECT_TRUE(s->InTransaction());
    Check({{"SELECT COUNT(*) FROM dept", "5"},
           {"SELECT n FROM nums", "-1"},
           {"INSERT INTO nums VALUES (-2)", ""},  // the session goes on as before
           {"SELECT COUNT(*) FROM nums", "2"},
           {"ROLLBACK", ""},
           {"SELECT COUNT(*) FROM dept", "4"},
           {"DROP TABLE nums PURGE", ""},
           {"DROP TABLE seed PURGE", ""}});
  }
}

TEST_F(OracleTest, ASecondWriterWaitsThenGetsAClearError) {
  auto other = Connect();
  Exec({"UPDATE emp SET sal = sal + 1 WHERE empno = 7839"});
  std::vector<OraBind> binds;
  try {
    other->Connection().Execute(QStringLiteral("UPDATE emp SET sal = sal + 1 WHERE empno = 7788"), binds, {});
    ADD_FAILURE() << "the second writer was not stopped";
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorCode(), 54);
    EXPECT_TRUE(e.Message().contains(QLatin1String("resource busy"))) << e.Message().toStdString();
  }
  Exec({"COMMIT"});
  other->Connection().Execute(QStringLiteral("UPDATE emp SET sal = sal + 1 WHERE empno = 7788"), binds, {});
  other->Commit();
  EXPECT_EQ(Run(QStringLiteral("SELECT sal FROM emp WHERE empno IN (7788, 7839) ORDER BY empno")), QStringLiteral("3001;5001"));
}

}  // namespace
