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
  q.SetSQLText(QStringLiteral("WITH c (x) AS (SELECT 1 FROM dual UNION ALL SELECT x + 1 FROM c) SELECT COUNT(*) FROM c"));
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
                        Case{"CREATE TABLE nums (n INTEGER)", "INSERT INTO nums SELECT a.n FROM seed a, seed b, seed c"}}) {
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
    // A row change waits as on the server; when the wait runs out the error says for what it waited.
    EXPECT_EQ(e.ErrorCode(), 30006);
    EXPECT_TRUE(e.Message().contains(QLatin1String("resource busy"))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QLatin1String("another session has uncommitted changes"))) << e.Message().toStdString();
  }
  EXPECT_FALSE(other->InTransaction());
  Exec({"COMMIT"});
  other->Connection().Execute(QStringLiteral("UPDATE emp SET sal = sal + 1 WHERE empno = 7788"), binds, {});
  other->Commit();
  EXPECT_EQ(Run(QStringLiteral("SELECT sal FROM emp WHERE empno IN (7788, 7839) ORDER BY empno")), QStringLiteral("3001;5001"));
}

// A statement run on a worker thread, waited for with the event loop turning.
struct Background {
  TOraQuery q;
  Background(TOraSession* session, const char* sql) {
    q.SetSession(session);
    q.NonBlocking = true;
    q.AutoCommit = false;
    q.SetSQLText(QString::fromLatin1(sql));
    q.Execute();
  }
  void Finish() {
    QElapsedTimer timer;
    timer.start();
    while (q.Executing() && timer.elapsed() < 20000) QCoreApplication::processEvents();
  }
};

TEST_F(OracleTest, ASecondWriterGoesOnOnceTheFirstCommits) {
  auto other = Connect();
  Exec({"UPDATE emp SET sal = 1 WHERE empno = 7839"});
  Background second(other.get(), "UPDATE emp SET sal = 2 WHERE empno = 7788");
  QThread::msleep(300);
  QCoreApplication::processEvents();
  EXPECT_TRUE(second.q.Executing());  // waiting for the first session's changes
  Exec({"COMMIT"});
  second.Finish();
  ASSERT_FALSE(second.q.Executing());
  EXPECT_FALSE(second.q.LastError().has_value()) << second.q.LastError()->Message().toStdString();
  EXPECT_TRUE(other->InTransaction());
  other->Commit();
  EXPECT_EQ(Run(QStringLiteral("SELECT sal FROM emp WHERE empno IN (7788, 7839) ORDER BY empno")), QStringLiteral("2;1"));
}

TEST_F(OracleTest, ABreakEndsTheWaitForAnotherSessionsLock) {
  auto other = Connect();
  Exec({"UPDATE emp SET sal = 1 WHERE empno = 7839"});
  Background second(other.get(), "UPDATE emp SET sal = 2 WHERE empno = 7788");
  QThread::msleep(200);
  second.q.BreakExec();
  second.Finish();
  ASSERT_FALSE(second.q.Executing());
  ASSERT_TRUE(second.q.LastError().has_value());
  EXPECT_EQ(second.q.LastError()->ErrorCode(), oraUserCancel);  // not the end of the wait (ORA-30006)
  EXPECT_FALSE(other->InTransaction());
  EXPECT_TRUE(s->InTransaction());
  Check({{"SELECT sal FROM emp WHERE empno = 7839", "1"}, {"ROLLBACK", ""}, {"SELECT sal FROM emp WHERE empno = 7839", "5000"}});
}

// A query FOR UPDATE locks until its transaction ends (which it begins);
// another session waits for it as the clause says. The engine's lock covers
// the whole schema, so other rows wait too.
TEST_F(OracleTest, QueriesForUpdateLockUntilTheTransactionEnds) {
  struct Case {
    const char* clause;
    const char* expected;  // rows or "ORA-nnnnn"
  };
  const Case cases[] = {{"FOR UPDATE NOWAIT", "ORA-00054"},
                        {"FOR UPDATE OF sal WAIT 1", "ORA-30006"},
                        {"FOR UPDATE SKIP LOCKED", "3000"}};  // read without the lock the other session holds
  auto other = Connect();
  const auto runOn = [](TOraSession& session, const QString& sql) -> QString {
    std::vector<OraBind> binds;
    try {
      auto cursor = session.Connection().Execute(sql, binds, {});
      std::vector<std::vector<QVariant>> rows;
      while (cursor->Fetch(0, rows)) {
      }
      QStringList out;
      for (const auto& row : rows) out << row.at(0).toString();
      return out.join(u';');
    } catch (const EOraError& e) {
      return QStringLiteral("ORA-%1").arg(e.ErrorCode(), 5, 10, QLatin1Char('0'));
    }
  };
  EXPECT_EQ(Run(QStringLiteral("SELECT sal FROM emp WHERE empno = 7839 FOR UPDATE")), QStringLiteral("5000"));
  EXPECT_TRUE(s->InTransaction());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clause);
    EXPECT_EQ(runOn(*other, QStringLiteral("SELECT sal FROM emp WHERE empno = 7788 %1").arg(QLatin1String(c.clause))),
              QLatin1String(c.expected));
    EXPECT_FALSE(other->InTransaction());
  }
  // The error explains the engine's schema-wide lock.
  try {
    std::vector<OraBind> binds;
    other->Connection().Execute(QStringLiteral("SELECT sal FROM emp FOR UPDATE NOWAIT"), binds, {});
    ADD_FAILURE() << "the lock was not held";
  } catch (const EOraError& e) {
    EXPECT_TRUE(e.Message().contains(QLatin1String("one session at a time"))) << e.Message().toStdString();
  }
  Exec({"UPDATE emp SET sal = 1 WHERE empno = 7839", "COMMIT"});
  EXPECT_EQ(runOn(*other, QStringLiteral("SELECT sal FROM emp WHERE empno = 7839 FOR UPDATE NOWAIT")), QStringLiteral("1"));
  EXPECT_TRUE(other->InTransaction());
  EXPECT_EQ(Run(QStringLiteral("SELECT sal FROM emp WHERE empno = 7839 FOR UPDATE NOWAIT")), QStringLiteral("ORA-00054"));
  other->Rollback();
  EXPECT_EQ(Run(QStringLiteral("SELECT sal FROM emp WHERE empno = 7839 FOR UPDATE NOWAIT")), QStringLiteral("1"));
  EXPECT_TRUE(s->InTransaction());
}

// A query FOR UPDATE without NOWAIT or WAIT n waits as the server does: until
// the other session ends its transaction, longer than a row change waits.
TEST_F(OracleTest, AQueryForUpdateWaitsUntilTheOtherSessionEnds) {
  auto other = Connect();
  Exec({"UPDATE emp SET sal = 1 WHERE empno = 7839"});
  Background second(other.get(), "SELECT sal FROM emp WHERE empno = 7839 FOR UPDATE");
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 6000 && second.q.Executing()) {
    QCoreApplication::processEvents();
    QThread::msleep(20);
  }
  EXPECT_TRUE(second.q.Executing());
  Exec({"COMMIT"});
  second.Finish();
  ASSERT_FALSE(second.q.Executing());
  EXPECT_FALSE(second.q.LastError().has_value()) << second.q.LastError()->Message().toStdString();
  EXPECT_TRUE(other->InTransaction());  // it holds the lock now
  EXPECT_EQ(Run(QStringLiteral("SELECT sal FROM emp WHERE empno = 7839 FOR UPDATE NOWAIT")), QStringLiteral("ORA-00054"));
  other->Rollback();
}

// DDL does not wait for another session's uncommitted changes: ORA-00054 at
// once, and nothing is made.
TEST_F(OracleTest, DdlBesideAnotherSessionsChangesFailsAtOnce) {
  Exec({"CREATE TABLE spare (n NUMBER)"});
  auto other = Connect();
  std::vector<OraBind> binds;
  other->Connection().Execute(QStringLiteral("UPDATE emp SET sal = sal + 1 WHERE empno = 7788"), binds, {});
  const char* const statements[] = {"CREATE TABLE made_beside (n NUMBER)", "ALTER TABLE emp ADD (extra NUMBER)",
                                    "DROP TABLE spare", "CREATE INDEX emp_sal_i ON emp (sal)"};
  for (const char* sql : statements) {
    SCOPED_TRACE(sql);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(Run(QString::fromLatin1(sql)), QStringLiteral("ORA-00054")) << ErrorText(QString::fromLatin1(sql)).toStdString();
    EXPECT_LT(timer.elapsed(), 4000);  // well before a row change's wait for the lock ends
  }
  EXPECT_EQ(Run(QStringLiteral("SELECT COUNT(*) FROM user_tables WHERE table_name IN ('MADE_BESIDE', 'SPARE')")), QStringLiteral("1"));
  other->Rollback();
  EXPECT_EQ(Run(QStringLiteral("CREATE TABLE made_beside (n NUMBER)")), QString());
}

// Another session's grants are the server's at once: the next statement of a
// session in the middle of its transaction (which has read the catalogue) is
// checked by them, sees the tables they open to it, and keeps its own
// uncommitted rows; a query already running reads on to its end.
TEST_F(OracleTest, AnOpenTransactionSeesAnotherSessionsGrantsAndTables) {
  auto clerk = Connect(QStringLiteral("CLERK1"));
  ASSERT_EQ(ErrorOf(*clerk, QStringLiteral("CREATE TABLE notes (n NUMBER)")), QString());
  ASSERT_EQ(ErrorOf(*clerk, QStringLiteral("INSERT INTO notes VALUES (1)")), QString());
  ASSERT_EQ(RowsOrCode(*clerk, QStringLiteral("SELECT table_name FROM user_tables")), QStringLiteral("NOTES"));
  const struct {
    const char* scott;  // what the owner does meanwhile
    const char* clerk;  // what the session in its transaction then reads
    const char* rows;
  } steps[] = {
      {"CREATE TABLE fresh AS SELECT 5 n FROM dual", "SELECT n FROM notes", "1"},
      {"GRANT SELECT ON fresh TO clerk1", "SELECT n FROM scott.fresh", "5"},
      {"GRANT SELECT ON emp TO clerk1", "SELECT COUNT(*) FROM scott.emp", "8"},
      {"COMMIT", "SELECT table_name FROM all_tables WHERE owner = 'SCOTT' ORDER BY 1", "EMP/FRESH"},
      {"REVOKE SELECT ON fresh FROM clerk1", "SELECT n FROM scott.fresh", "ORA-942"},
      // The transaction keeps its view of a schema file it read: a table made
      // there since cannot be shown before it ends, and is refused clearly.
      {"CREATE TABLE later AS SELECT 7 n FROM dual", "SELECT n FROM notes", "1"},
      {"GRANT SELECT ON later TO clerk1", "SELECT n FROM scott.later", "ORA-8177"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.scott);
    EXPECT_EQ(Run(QString::fromLatin1(step.scott)), QString());
    EXPECT_EQ(RowsOrCode(*clerk, QString::fromLatin1(step.clerk)), QString::fromLatin1(step.rows));
    EXPECT_TRUE(clerk->InTransaction());
  }
  std::vector<OraBind> binds;
  auto running = clerk->Connection().Execute(QStringLiteral("SELECT ename FROM scott.emp"), binds, {});
  std::vector<std::vector<QVariant>> rows;
  ASSERT_TRUE(running->Fetch(3, rows));
  EXPECT_EQ(Run(QStringLiteral("REVOKE SELECT ON emp FROM clerk1")), QString());
  EXPECT_EQ(RowsOrCode(*clerk, QStringLiteral("SELECT COUNT(*) FROM scott.emp")), QStringLiteral("ORA-942"));
  while (running->Fetch(3, rows)) {
  }
  EXPECT_EQ(rows.size(), size_t(8));
  EXPECT_EQ(RowsOrCode(*clerk, QStringLiteral("SELECT n FROM notes")), QStringLiteral("1"));
  clerk->Rollback();
  EXPECT_EQ(RowsOrCode(*clerk, QStringLiteral("SELECT COUNT(*) FROM notes")), QStringLiteral("0"));
  EXPECT_EQ(RowsOrCode(*clerk, QStringLiteral("SELECT n FROM scott.later")), QStringLiteral("7"));
}

// A query FOR UPDATE that fails locks nothing and leaves no transaction.
TEST_F(OracleTest, AFailedQueryForUpdateKeepsNoLock) {
  EXPECT_EQ(Run(QStringLiteral("SELECT sal / 0 FROM emp FOR UPDATE")), QStringLiteral("ORA-01476"));
  EXPECT_FALSE(s->InTransaction());
  auto other = Connect();
  std::vector<OraBind> binds;
  EXPECT_NO_THROW(other->Connection().Execute(QStringLiteral("SELECT sal FROM emp FOR UPDATE NOWAIT"), binds, {}));
  EXPECT_TRUE(other->InTransaction());
  other->Rollback();
}

TEST_F(OracleTest, CommitAndRollbackWithoutATransactionSucceed) {
  Check({{"COMMIT", ""}, {"ROLLBACK", ""}, {"COMMIT WORK", ""}, {"ROLLBACK WORK", ""}});
  EXPECT_FALSE(s->InTransaction());
  TOraQuery q;
  q.SetSession(s.get());
  for (const char* sql : {"COMMIT", "ROLLBACK"}) {
    q.SetSQLText(QString::fromLatin1(sql));
    EXPECT_NO_THROW(q.Execute()) << sql;
  }
  EXPECT_NO_THROW(s->Commit());
  EXPECT_NO_THROW(s->Rollback());
  EXPECT_FALSE(s->InTransaction());
}

// DDL while the session still reads a query: the DDL runs whole (and commits)
// and the query goes on to its last row.
TEST_F(OracleTest, DdlWhileAQueryIsPartlyFetched) {
  const char* ddl[] = {
      "CREATE TABLE copy_emp AS SELECT empno, ename FROM emp",
      "ALTER TABLE emp ADD (bonus NUMBER(7,2))",
      "CREATE TABLE made_whole (id NUMBER PRIMARY KEY, name VARCHAR2(10) NOT NULL, deptno NUMBER(2) REFERENCES dept)",
      "DROP TABLE made_whole",
  };
  for (const char* statement : ddl) {
    SCOPED_TRACE(statement);
    std::vector<OraBind> binds;
    auto cursor = s->Connection().Execute(QStringLiteral("SELECT ename FROM emp ORDER BY empno"), binds, {});
    std::vector<std::vector<QVariant>> rows;
    ASSERT_TRUE(cursor->Fetch(3, rows));
    Exec({"INSERT INTO dept VALUES (50, 'NEW', 'DENVER')"});
    EXPECT_EQ(Run(QString::fromLatin1(statement)), QString());
    EXPECT_FALSE(s->InTransaction());  // the DDL committed the insert
    while (cursor->Fetch(2, rows)) {
    }
    QStringList names;
    for (const auto& row : rows) names << row.at(0).toString();
    EXPECT_EQ(names.join(u','), QStringLiteral("SMITH,ALLEN,WARD,JONES,BLAKE,CLARK,SCOTT,KING"));
    EXPECT_EQ(cursor->RowsProcessed(), 8);
    Exec({"DELETE FROM dept WHERE deptno = 50", "COMMIT"});
  }
  EXPECT_EQ(Run("SELECT COUNT(*) FROM copy_emp"), QStringLiteral("8"));
  EXPECT_EQ(Run("SELECT COUNT(bonus) FROM emp"), QStringLiteral("0"));
  EXPECT_EQ(Run("SELECT COUNT(*) FROM user_tables WHERE table_name = 'MADE_WHOLE'"), QStringLiteral("0"));
}

}  // namespace
