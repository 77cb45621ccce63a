// A commit that writes two schema files and the catalogue, or makes a table
// of the catalogue, is whole after any crash: a process killed before,
// between or after the files' logs leaves, once the server is opened again,
// every file as the commit left it or every file as it was. Two processes
// opening the server at once settle a cut commit once, and both see it
// settled. The commits run on a connection set up as a session's is (its
// schema's file, the catalogue and another schema's file attached).
#include "DbTestSupport.h"
#include "LogWriteFaults.h"

#include "db/CommitAcrossFiles.h"
#include "db/CommitRecord.h"
#include "db/FaultPoint.h"
#include "db/OraError.h"
#include "db/OraServer.h"
#include "db/SqliteUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/wait.h>
#include <unistd.h>

using namespace oradb;

namespace {

class CommitAcrossSchemasTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    fresh();
  }
  void TearDown() override { SetFaultHandler(nullptr); }

  // An empty server with SCOTT's tables and sequence and HR's, rows
  // committed (NOTE and H have no key: their rows are kept by rowid), and
  // DBADMIN, who may write any schema's tables.
  void fresh() {
    QDir(ServerFolder()).removeRecursively();
    OraServerCatalog catalog(ServerFolder());
    catalog.Create();
    catalog.CreateAdministrator(QStringLiteral("DBADMIN"), QStringLiteral("tiger-42"));
    for (const auto& [user, sql] : {std::pair{"SCOTT", "CREATE TABLE emp (id NUMBER PRIMARY KEY, name VARCHAR2(20))"},
                                    std::pair{"SCOTT", "INSERT INTO emp VALUES (1, 'KING')"},
                                    std::pair{"SCOTT", "CREATE TABLE note (n NUMBER CONSTRAINT note_n UNIQUE, s VARCHAR2(10))"},
                                    std::pair{"SCOTT", "INSERT INTO note VALUES (1, 'a')"}, std::pair{"SCOTT", "INSERT INTO note VALUES (2, 'b')"},
                                    std::pair{"SCOTT", "CREATE SEQUENCE s START WITH 100"},
                                    std::pair{"HR", "CREATE TABLE d (id NUMBER PRIMARY KEY)"}, std::pair{"HR", "INSERT INTO d VALUES (1)"},
                                    std::pair{"HR", "CREATE TABLE h (n NUMBER, x BLOB, r BINARY_DOUBLE)"},
                                    std::pair{"HR", "INSERT INTO h VALUES (1, HEXTORAW('00FF'), 0.5)"},
                                    std::pair{"HR", "INSERT INTO h VALUES (2, NULL, NULL)"}}) {
      auto s = Connect(QString::fromLatin1(user));
      s->ExecSQL(QString::fromLatin1(sql));
      s->Commit();
    }
  }

  static QString file(const char* name) { return QDir(ServerFolder()).filePath(QString::fromLatin1(name) + QStringLiteral(".db")); }

  // Runs the writes in one transaction on SCOTT's file with the catalogue
  // (SYS) and HR's file attached, and commits it through the watch.
  // (begin: as a definition's transaction begins; a user's takes no lock at its BEGIN.)
  static void commitAcross(const std::vector<const char*>& writes, const char* begin = "BEGIN IMMEDIATE") {
    SqliteDb db(file("SCOTT"), SQLITE_OPEN_READWRITE);
    db.Exec(QStringLiteral("ATTACH '%1' AS SYS; ATTACH '%2' AS HR").arg(file("SYS"), file("HR")));
    CommitAcrossFiles watch(db.Handle(), ServerFolder());
    db.Exec(QString::fromLatin1(begin));
    CommitAcrossFiles::Began(db.Handle());
    for (const char* sql : writes) db.Exec(QString::fromLatin1(sql));
    CommitAcrossFiles::CommitOn(db.Handle(), [&] { db.Exec(QStringLiteral("COMMIT")); });
  }

  // The same in a process of its own, killed at `point` once the commit has written its record.
  static void killedAt(const QString& point, const std::vector<const char*>& writes) {
    EXPECT_EXIT(
        {
          test::WatchLogWrites();
          bool recorded = false;
          SetFaultHandler([&](const char* name) {
            recorded = recorded || QLatin1String(name) == QLatin1String("commit-across-files:recorded");
            if (recorded && point == QLatin1String(name)) ::_exit(9);
          });
          commitAcross(writes);
          ::_exit(0);
        },
        ::testing::ExitedWithCode(9), "");
  }

  // What the three files hold: SCOTT's and HR's definitions and rows, the
  // catalogue's rows the commits write (not its marks, nor when it was
  // made); and the records left over.
  static QStringList state() {
    QStringList state;
    for (const char* name : {"SCOTT", "HR", "SYS"}) {
      SqliteDb f(file(name), SQLITE_OPEN_READONLY);
      const bool catalogue = QLatin1String(name) == QLatin1String("SYS");
      QStringList tables;
      SqliteStmt schema(f.Handle(), QStringLiteral("SELECT type, name, sql FROM sqlite_schema WHERE sql IS NOT NULL AND (?1 = 0 OR name = 'NOTE$')"
                                                   " ORDER BY type, name"));
      schema.Bind(1, catalogue ? 1 : 0);
      while (schema.Step()) {
        state << QStringLiteral("%1 %2: %3").arg(name, schema.Text(1), schema.Text(2));
        if (schema.Text(0) == u"table") tables << schema.Text(1);
      }
      if (catalogue) tables << QStringLiteral("PROPS$");
      for (const QString& table : tables) {
        SqliteStmt rows(f.Handle(), QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QuoteName(table)));
        while (rows.Step()) {
          QStringList cells;
          for (int i = 0; i < sqlite3_column_count(rows.Handle()); ++i) cells << rows.Text(i);
          if (table != u"PROPS$" || !QStringList{"CREATED", "COMMIT_ACROSS_FILES"}.contains(cells.first())) state << QStringLiteral("%1.%2: %3").arg(name, table, cells.join(u'|'));
        }
      }
    }
    state << QStringLiteral("records=%1").arg(CommitRecord::Pending(ServerFolder()).size());
    return state;
  }

  // The cases: the writes of one commit, and where it is killed with whether it is made then.
  enum Cut { Recorded, ScottLog, CatalogueLog, HrLog, Committed };
  static QString pointOf(Cut cut) {
    const char* const points[] = {"commit-across-files:recorded", "log-write:SCOTT.db-wal", "log-write:SYS.db-wal", "log-write:HR.db-wal",
                                  "commit-across-files:committed"};
    return QString::fromLatin1(points[cut]);
  }
  struct CutCase {
    const char* what;
    std::vector<const char*> writes;
    std::vector<std::pair<Cut, bool>> cuts;  // where it is killed, and whether it is made then
  };
  // The commit made whole, then killed at each of its cuts on a fresh
  // server: the next open leaves every file as made or as before.
  void eachCutLeavesTheCommitWholeOrAbsent(const CutCase& c) {
    SCOPED_TRACE(c.what);
    const QStringList before = state();
    commitAcross(c.writes);
    const QStringList made = state();
    ASSERT_NE(made, before);
    for (const auto& [cut, isMade] : c.cuts) {
      SCOPED_TRACE(pointOf(cut).toStdString());
      fresh();
      killedAt(pointOf(cut), c.writes);
      Connect(QStringLiteral("SCOTT"));
      EXPECT_EQ(state(), isMade ? made : before);
    }
    fresh();
  }
};

// The engine commits SCOTT's file first, then the catalogue, then HR's. Its
// rows are the one file's writes not kept; so a commit cut after SCOTT's
// file is finished on the others, and one writing HR's rows is undone on
// SCOTT's file and the catalogue when cut before HR's. A table the
// catalogue gains in the commit is made or taken away with its rows.
TEST_F(CommitAcrossSchemasTest, KilledCommitLeavesEveryFileMadeOrAsItWas) {
  const CutCase cases[] = {
      {"SCOTT's rows; a table, an index and a view in HR's file; a table made in the catalogue",
       {"INSERT INTO main.EMP VALUES (2, 'BLAKE')", "CREATE TABLE HR.T (N NUMBER)", "CREATE INDEX HR.T_N ON T (N)",
        "CREATE VIEW HR.V AS SELECT N FROM T", "CREATE TABLE SYS.\"NOTE$\" (K TEXT PRIMARY KEY, V TEXT)",
        "INSERT INTO SYS.\"NOTE$\" VALUES ('a', 'made')", "INSERT INTO SYS.PROPS$ VALUES ('NOTE', '1')"},
       {{Recorded, false}, {ScottLog, false}, {CatalogueLog, true}, {HrLog, true}, {Committed, true}}},
      {"HR's rows; an index made and a view in SCOTT's file; catalogue rows changed",
       {"CREATE INDEX main.EMP_NAME ON EMP (NAME)", "CREATE VIEW main.NAMES AS SELECT NAME FROM EMP", "INSERT INTO HR.D VALUES (2)",
        "INSERT INTO SYS.PROPS$ VALUES ('NOTE', '2')", "UPDATE SYS.PROPS$ SET VALUE = 'changed' WHERE NAME = 'DDL_SEQ'"},
       {{ScottLog, false}, {CatalogueLog, false}, {HrLog, false}, {Committed, true}}},
      {"SCOTT's rows and a table in HR's file, nothing of the catalogue's",
       {"INSERT INTO main.EMP VALUES (2, 'BLAKE')", "CREATE TABLE HR.T (N NUMBER)"},
       {{ScottLog, false}, {HrLog, true}}},
  };
  for (const CutCase& c : cases) eachCutLeavesTheCommitWholeOrAbsent(c);
}

// Two processes open the server at once, both finding a commit cut after
// SCOTT's file: one brings the other files forward (the other waits for the
// catalogue's lock meanwhile, then finds nothing left to do), and both see
// the commit made.
TEST_F(CommitAcrossSchemasTest, TwoProcessesOpeningTheServerSettleACutCommitOnce) {
  const struct {
    const char* what;
    std::vector<const char*> writes;
    Cut cut;
    int brought;  // the files behind SCOTT's
  } cases[] = {
      {"a table made in HR's file and catalogue rows",
       {"INSERT INTO main.EMP VALUES (2, 'BLAKE')", "CREATE TABLE HR.T (N NUMBER)", "INSERT INTO SYS.PROPS$ VALUES ('NOTE', '1')"}, CatalogueLog, 2},
      {"rows of HR's tables", {"INSERT INTO main.EMP VALUES (2, 'BLAKE')", "INSERT INTO HR.D VALUES (2)", "INSERT INTO HR.H VALUES (3, NULL, NULL)"},
       HrLog, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    commitAcross(c.writes);
    const QStringList made = state();
    fresh();
    killedAt(pointOf(c.cut), c.writes);
    ASSERT_NE(state(), made);
    std::vector<pid_t> children;
    for (int i = 0; i < 2; ++i) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        // Exits with the number of files it brought forward, or 100 when it sees the commit not made.
        int brought = 0;
        SetFaultHandler([&](const char* name) {
          if (QLatin1String(name) != QLatin1String("commit-across-files:settling")) return;
          ++brought;
          QThread::msleep(300);  // the other process meanwhile reaches the lock
        });
        try {
          Connect(QStringLiteral("SCOTT"));
        } catch (...) {
          ::_exit(101);
        }
        ::_exit(state() == made ? brought : 100);
      }
      children.push_back(pid);
    }
    std::vector<int> codes;
    for (const pid_t pid : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFEXITED(status));
      codes.push_back(WEXITSTATUS(status));
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{0, c.brought}));
    EXPECT_EQ(state(), made);
  }
}

// Settling (as a process opening the server does) while another process's
// commit across the schema files runs leaves that commit's record and files
// alone (it is not cut: its process lives), and the commit then ends made.
TEST_F(CommitAcrossSchemasTest, SettlingLeavesARunningCommitAlone) {
  const std::vector<const char*> writes = {"INSERT INTO main.EMP VALUES (2, 'BLAKE')", "INSERT INTO HR.D VALUES (2)"};
  const QStringList before = state();
  const QString paused = QDir(ServerFolder()).filePath(QStringLiteral("paused"));
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    SetFaultHandler([&](const char* name) {
      if (QLatin1String(name) != QLatin1String("commit-across-files:recorded")) return;
      QFile(paused).open(QIODevice::WriteOnly);
      QThread::msleep(1500);  // the other process opens the server meanwhile
    });
    commitAcross(writes, "BEGIN");
    ::_exit(0);
  }
  while (!QFileInfo::exists(paused)) QThread::msleep(10);
  CommitAcrossFiles::Settle(ServerFolder());
  EXPECT_EQ(state(), before.mid(0, before.size() - 1) << QStringLiteral("records=1"));
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const QStringList made = state();
  EXPECT_NE(made, before);
  EXPECT_TRUE(made.contains(QStringLiteral("HR.D: 2")) && made.contains(QStringLiteral("SCOTT.EMP: 2|BLAKE")) &&
              made.contains(QStringLiteral("records=0")))
      << made.join(u'\n').toStdString();
}

// Rows written in both schema files: the first file to write a row decides,
// and the other's rows (of tables with a key and without, values of every
// kind) are kept, so the commit is whole after a cut at any point.
TEST_F(CommitAcrossSchemasTest, KilledRowCommitInTwoSchemaFilesLeavesBothMadeOrAsTheyWere) {
  const CutCase cases[] = {
      {"SCOTT's row first; HR's rows with and without a key inserted, changed and deleted; catalogue rows",
       {"INSERT INTO main.EMP VALUES (2, 'BLAKE')", "INSERT INTO HR.D VALUES (2)", "DELETE FROM HR.D WHERE ID = 1",
        "INSERT INTO HR.H VALUES (3, X'0102', -0.0)", "UPDATE HR.H SET N = 4, X = NULL, R = 1e300 WHERE N = 1",
        "DELETE FROM HR.H WHERE N = 2", "INSERT INTO SYS.PROPS$ VALUES ('NOTE', '1')"},
       {{Recorded, false}, {ScottLog, false}, {CatalogueLog, true}, {HrLog, true}, {Committed, true}}},
      {"HR's row first; SCOTT's keyed row changed, a unique value moved to a new row, another row changed, one replaced",
       {"INSERT INTO HR.D VALUES (2)", "UPDATE main.EMP SET NAME = 'CLARK' WHERE ID = 1", "DELETE FROM main.NOTE WHERE N = 1",
        "INSERT INTO main.NOTE VALUES (1, 'again')", "UPDATE main.NOTE SET S = NULL WHERE N = 2",
        "INSERT OR REPLACE INTO main.NOTE VALUES (2, 'replaced')"},
       {{ScottLog, false}, {HrLog, false}, {Committed, true}}},
      {"SCOTT's row first; a table made in HR's file with its rows, and rows of HR's table without a key",
       {"INSERT INTO main.NOTE VALUES (5, 'e')", "CREATE TABLE HR.T (N NUMBER)", "INSERT INTO HR.T VALUES (7)",
        "INSERT INTO HR.H SELECT N + 10, X, R FROM HR.H", "UPDATE SYS.PROPS$ SET VALUE = 'changed' WHERE NAME = 'DDL_SEQ'"},
       {{ScottLog, false}, {CatalogueLog, true}, {HrLog, true}}},
  };
  for (const CutCase& c : cases) eachCutLeavesTheCommitWholeOrAbsent(c);
}

// A cut commit's kept rows no longer apply (another writer changed one of
// them before the server was opened again): the server refuses to open
// with ORA-00600, and the file to be brought forward is left as it was,
// with the record, rather than overwritten or half brought.
TEST_F(CommitAcrossSchemasTest, KeptRowChangedSinceStopsTheSettling) {
  const struct {
    const char* what;
    const char* meanwhile;  // run on HR's file after the cut
  } cases[] = {
      {"a row of the table with a key", "INSERT INTO D VALUES (2)"},
      {"a row of the table without one", "UPDATE H SET N = 8 WHERE N = 1"},
  };
  const std::vector<const char*> writes = {"INSERT INTO main.EMP VALUES (2, 'BLAKE')", "INSERT INTO HR.D VALUES (2)",
                                           "UPDATE HR.H SET N = 4 WHERE N = 1", "INSERT INTO HR.H VALUES (5, NULL, NULL)"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    killedAt(pointOf(HrLog), writes);
    SqliteDb(file("HR"), SQLITE_OPEN_READWRITE).Exec(QString::fromLatin1(c.meanwhile));
    const QStringList cut = state();
    try {
      Connect(QStringLiteral("SCOTT"));
      ADD_FAILURE() << "the server opened";
    } catch (const EOraError& e) {
      EXPECT_EQ(e.ErrorCode(), 600);
    }
    EXPECT_EQ(state(), cut);
    EXPECT_EQ(CommitRecord::Pending(ServerFolder()).size(), 1);
  }
}

// The same through the engine: a DBA's transaction writes rows of SCOTT's
// and HR's tables (with a value drawn from SCOTT's sequence), or SCOTT's
// row fires a trigger that writes HR's table, and commits. Killed at any
// point of the commit, the server opened again shows every row of it or
// none, and the sequence goes on past the value drawn.
TEST_F(CommitAcrossSchemasTest, EngineTransactionKilledInItsCommitIsWholeOrAbsent) {
  const struct {
    const char* what;
    std::vector<std::pair<const char*, const char*>> setup;  // user, statement
    const char* user;
    std::vector<const char*> writes;
  } cases[] = {
      {"a DBA writing both schemas", {}, "DBADMIN",
       {"INSERT INTO scott.emp VALUES (2, 'BLAKE')", "UPDATE scott.note SET s = 'z' WHERE n = 2", "INSERT INTO hr.h (n) VALUES (scott.s.NEXTVAL)",
        "DELETE FROM hr.d"}},
      {"SCOTT's trigger writing HR's table",
       {{"HR", "GRANT INSERT ON d TO scott"},
        {"SCOTT", "CREATE TRIGGER emp_copy AFTER INSERT ON emp FOR EACH ROW BEGIN INSERT INTO hr.d VALUES (:NEW.id + 100); END;"}},
       "SCOTT", {"INSERT INTO emp VALUES (3, 'FORD')"}},
  };
  const auto rows = [this] {
    auto s = Connect(QStringLiteral("DBADMIN"));
    QStringList all;
    for (const char* q : {"SELECT * FROM scott.emp ORDER BY 1", "SELECT * FROM scott.note ORDER BY 1", "SELECT n FROM hr.h ORDER BY 1",
                          "SELECT * FROM hr.d ORDER BY 1"})
      all << QueryRows(*s, QString::fromLatin1(q)).join(u';');
    return all;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto setUp = [&] {
      fresh();
      for (const auto& [user, sql] : c.setup) {
        auto s = Connect(QString::fromLatin1(user));
        s->ExecSQL(QString::fromLatin1(sql));
        s->Commit();
      }
    };
    setUp();
    const QStringList before = rows();
    {
      auto s = Connect(QString::fromLatin1(c.user));
      for (const char* sql : c.writes) s->ExecSQL(QString::fromLatin1(sql));
      s->Commit();
    }
    const QStringList made = rows();
    ASSERT_NE(made, before);
    // SCOTT's file, written first, decides; it commits before HR's.
    for (const auto& [point, isMade] : {std::pair{"commit-across-files:recorded", false}, std::pair{"log-write:SCOTT.db-wal", false},
                                        std::pair{"log-write:HR.db-wal", true}, std::pair{"commit-across-files:committed", true}}) {
      SCOPED_TRACE(point);
      setUp();
      EXPECT_EXIT(
          {
            test::WatchLogWrites();
            auto s = Connect(QString::fromLatin1(c.user));
            for (const char* sql : c.writes) s->ExecSQL(QString::fromLatin1(sql));
            bool recorded = false;
            SetFaultHandler([&](const char* name) {
              recorded = recorded || QLatin1String(name) == QLatin1String("commit-across-files:recorded");
              if (recorded && QLatin1String(point) == QLatin1String(name)) ::_exit(9);
            });
            s->Commit();
            ::_exit(0);
          },
          ::testing::ExitedWithCode(9), "");
      EXPECT_EQ(rows(), isMade ? made : before);
      auto s = Connect(QStringLiteral("DBADMIN"));
      const QStringList next = QueryRows(*s, QStringLiteral("SELECT scott.s.NEXTVAL FROM dual"));
      ASSERT_EQ(next.size(), 1);
      EXPECT_EQ(QueryRows(*s, QStringLiteral("SELECT COUNT(*) FROM hr.h WHERE n >= %1").arg(next.first())), QStringList{"0"});
      EXPECT_TRUE(CommitRecord::Pending(ServerFolder()).isEmpty());
    }
  }
}

}  // namespace
