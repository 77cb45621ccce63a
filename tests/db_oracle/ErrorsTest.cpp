// What the server refuses, it refuses here with the same error.
#include "OracleFixture.h"

#include "db/SqliteUtil.h"

namespace {

// Pairs refused statements with close variants that must work, then checks transaction statements,
// ROWNUM, and the mapping of SQLite result codes to server errors. The first three tests go
// through the fixture's tables, while the last calls StorageError directly. The closing count of 4
// in dept shows that the refused inserts left no row behind.
TEST_F(OracleTest, RefusedStatementsGiveTheServersError) {
  Check({{"SELECT ename FROM emp WHERE sal = (SELECT sal FROM emp)", "ORA-01427"},
         {"SELECT ename FROM emp WHERE sal = (SELECT sal FROM emp WHERE empno = 7839)", "KING"},
         {"SELECT deptno, COUNT(*) FROM emp", "ORA-00937"},
         {"SELECT deptno, job, COUNT(*) FROM emp GROUP BY deptno", "ORA-00979"},
         {"SELECT deptno, COUNT(*) FROM emp GROUP BY deptno HAVING COUNT(*) > 2 ORDER BY deptno", "20|3;30|3"},
         {"SELECT job, MAX(sal) FROM emp GROUP BY job ORDER BY ename", "ORA-00979"},
         {"INSERT INTO dept VALUES (50, 'X', 'Y', 'Z')", "ORA-00913"},
         {"INSERT INTO dept VALUES (50, 'X')", "ORA-00947"},
         {"INSERT INTO dept (deptno, dname) VALUES (50)", "ORA-00947"},
         {"INSERT INTO dept (deptno) VALUES (50, 'X')", "ORA-00913"},
         {"SELECT ename FORM emp", "ORA-00923"},
         {"SELECT ename, FROM emp", "ORA-00936"},
         {"SELECT COUNT(*) FROM dept", "4"}});
}

// SQLite by itself reports an error for COMMIT or ROLLBACK when no transaction is open, while the
// server accepts both.
TEST_F(OracleTest, CommitAndRollbackWithoutTransactionSucceed) {
  Check({{"COMMIT", ""}, {"ROLLBACK", ""}, {"COMMIT WORK", ""}, {"ROLLBACK WORK", ""}});
}

// A row takes its number only once it passes the filter. With ROWNUM = 2 or > 1 the first
// candidate is 1 and fails, so the next is 1 again and the count stays 0. Taking the top rows
// therefore needs the ORDER BY inside the subquery: 5000 + 3000 = 8000.
TEST_F(OracleTest, RownumCountsRowsBeforeAggregationAndOrdering) {
  Check({{"SELECT COUNT(*) FROM emp WHERE ROWNUM <= 3", "3"},
         {"SELECT COUNT(*) FROM emp WHERE deptno = 30 AND ROWNUM <= 2", "2"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM < 3", "2"},
         {"SELECT COUNT(*) FROM emp e WHERE ROWNUM <= 3 AND e.sal > 1000", "3"},
         {"SELECT SUM(sal) FROM (SELECT sal FROM emp ORDER BY sal DESC) WHERE ROWNUM <= 2", "8000"},
         {"SELECT ename FROM (SELECT ename FROM emp ORDER BY sal DESC) WHERE ROWNUM <= 2", "KING;SCOTT"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM = 1", "1"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM = 2", "0"},
         {"SELECT COUNT(*) FROM emp WHERE ROWNUM > 1", "0"},
         {"SELECT COUNT(DISTINCT deptno) FROM emp WHERE ROWNUM <= 100", "3"}});
}

}  // namespace

// A failure of the storage under the engine gets the server's error for it, never an internal error.
TEST(StorageErrorTest, FailuresOfTheStorageGetTheServersErrors) {
  struct Case {
    int rc;
    const char* table;
    int code;  // 0: not a storage failure
    const char* text;
  };
  // A full disk gives 1653 when the table is known and 1114 otherwise. Failed writes and syncs
  // share 1114, but a short read is 1115. Constraint and busy codes must give no storage error at
  // all.
  const Case cases[] = {
      {SQLITE_FULL, "SCOTT.EMP", 1653, "unable to extend table SCOTT.EMP"},
      {SQLITE_FULL, "", 1114, "the disk is full"},
      {SQLITE_READONLY, "", 16000, "read-only access"},
      {SQLITE_READONLY_DIRECTORY, "", 16000, "read-only access"},
      {SQLITE_IOERR_WRITE, "", 1114, "IO error writing"},
      {SQLITE_IOERR_FSYNC, "", 1114, "IO error writing"},
      {SQLITE_IOERR_SHORT_READ, "", 1115, "IO error reading"},
      {SQLITE_CANTOPEN, "", 1157, "cannot identify/lock data file"},
      {SQLITE_CORRUPT, "", 1578, "corrupted"},
      {SQLITE_CONSTRAINT_UNIQUE, "", 0, ""},
      {SQLITE_BUSY, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rc);
    const auto error = oradb::StorageError(c.rc, QString::fromLatin1(c.table));
    // A mismatch ends the test here, so after the continue below error holds a value and can be
    // dereferenced.
    ASSERT_EQ(error.has_value(), c.code != 0);
    if (!error) continue;
    EXPECT_EQ(error->ErrorCode(), c.code);
    EXPECT_TRUE(error->Message().contains(QLatin1String(c.text))) << error->Message().toStdString();
  }
}
