// The server's answers when its storage will not take a write: a server kept
// read-only opens read-only and can be read, each write answering ORA-16000;
// a disk that fills up fails the write with the server's error, the session
// goes on and nothing it did before is lost.
#include "OracleFixture.h"

#include "db/OraServer.h"

#include <QDir>
#include <QFile>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace oradb;

namespace {

using StorageTest = OracleTest;

// Takes the write permission from a server's folder and files while it lives
// (judged by the permission bits, so it holds for any user, root included).
class ReadOnlyServer {
public:
  explicit ReadOnlyServer(const QString& folder) : FFolder(folder) {
    for (const QString& f : QDir(folder).entryList(QDir::Files)) setMode(QDir(folder).filePath(f), S_IRUSR);
    setMode(folder, S_IRUSR | S_IXUSR);
  }
  ~ReadOnlyServer() {
    setMode(FFolder, S_IRWXU);
    for (const QString& f : QDir(FFolder).entryList(QDir::Files)) setMode(QDir(FFolder).filePath(f), S_IRUSR | S_IWUSR);
  }

private:
  static void setMode(const QString& path, mode_t mode) { ::chmod(QFile::encodeName(path).constData(), mode); }
  QString FFolder;
};

// A limit on the size any file of this process may grow to while it lives; a
// write past it fails as on a full disk (the signal the kernel sends is ignored).
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &FOld);
    struct rlimit limit = FOld;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
  }

private:
  struct rlimit FOld {};
  void (*FOldHandler)(int);
};

TEST_F(StorageTest, AReadOnlyServerIsReadAndRefusesEveryWrite) {
  Exec({"CREATE SEQUENCE sq", "CREATE VIEW v_sal AS SELECT ename, sal FROM emp WHERE deptno = 10"});
  s.reset();
  {
    ReadOnlyServer readOnly(ServerFolder());
    s = Connect();
    Check({{"SELECT COUNT(*) FROM emp", "8"},
           {"INSERT INTO dept VALUES (50, 'X', 'Y')", "ORA-16000"},
           {"UPDATE emp SET sal = sal + 1", "ORA-16000"},
           {"DELETE FROM emp", "ORA-16000"},
           {"CREATE TABLE t_new (a NUMBER)", "ORA-16000"},
           {"SELECT sq.NEXTVAL FROM dual", "ORA-16000"},
           {"SELECT dname FROM dept WHERE deptno = 10", "ACCOUNTING"},
           {"SELECT ename FROM v_sal ORDER BY sal", "CLARK;KING"},
           {"SELECT table_name FROM user_tables ORDER BY 1", "DEPT;EMP"},
           {"COMMIT", ""}});
    s.reset();
  }
  // Writable again, the server takes writes again.
  s = Connect();
  Check({{"INSERT INTO dept VALUES (50, 'X', 'Y')", ""}, {"COMMIT", ""}, {"SELECT COUNT(*) FROM dept", "5"}});
}

TEST_F(StorageTest, AFullDiskFailsTheWriteAndLosesNothing) {
  Exec({"CREATE TABLE t_big (n NUMBER, s VARCHAR2(4000))", "INSERT INTO t_big VALUES (0, 'before')", "COMMIT",
        "INSERT INTO t_big VALUES (1, 'uncommitted')"});
  const QString wal = OraServerCatalog::SchemaFile(ServerFolder(), QStringLiteral("SCOTT")) + QStringLiteral("-wal");
  {
    FileSizeLimit full(rlim_t(QFileInfo(wal).size()) + 16 * 1024);
    // The statement's pages wait in memory; the commit finds no room for them and keeps the transaction.
    Check({{"INSERT INTO t_big SELECT LEVEL + 1, RPAD('x', 3000, 'x') FROM dual CONNECT BY LEVEL <= 4000", ""},
           {"COMMIT", "ORA-01114"},
           {"SELECT COUNT(*), SUM(n) FROM t_big", "4002|8006001"}});
  }
  // With room again, the transaction commits whole and the session goes on.
  Check({{"COMMIT", ""},
         {"SELECT COUNT(*), SUM(n) FROM t_big", "4002|8006001"},
         {"INSERT INTO t_big VALUES (-1, 'after')", ""},
         {"COMMIT", ""},
         {"SELECT COUNT(*) FROM t_big", "4003"}});
  s.reset();
  s = Connect();
  Check({{"SELECT COUNT(*), SUM(n) FROM t_big", "4003|8006000"}});
}

}  // namespace
