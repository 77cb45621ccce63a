// A commit that writes a schema file and the catalogue (a definition: the
// table and its catalogue rows) is whole after any crash: a process killed
// before, between or after the two files' logs leaves, once the server is
// opened again, the statement fully done or not at all, the dictionary
// agreeing with the schema file, and every earlier commit there.
#include "DbTestSupport.h"
#include "LogWriteFaults.h"

#include "db/CommitRecord.h"
#include "db/FaultPoint.h"
#include "db/OraError.h"
#include "db/OraServer.h"
#include "db/SqliteUtil.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

using namespace oradb;

namespace {

class CommitAcrossFilesTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    fresh();
  }
  void TearDown() override { SetFaultHandler(nullptr); }

  static QString password() { return QStringLiteral("tiger-42"); }

  // An empty server with SCOTT's table and sequence committed, and DBADMIN,
  // who may make tables in any schema.
  void fresh() {
    scott.reset();
    QDir(ServerFolder()).removeRecursively();
    OraServerCatalog catalog(ServerFolder());
    catalog.Create();
    catalog.CreateAdministrator(QStringLiteral("DBADMIN"), password());
    scott = Connect(QStringLiteral("SCOTT"));
    for (const char* sql : {"CREATE TABLE emp (id NUMBER PRIMARY KEY, name VARCHAR2(20))", "INSERT INTO emp VALUES (1, 'KING')",
                            "INSERT INTO emp VALUES (2, 'BLAKE')", "CREATE SEQUENCE s START WITH 7",
                            "CREATE TABLE gone (n NUMBER CONSTRAINT gone_n UNIQUE)", "INSERT INTO gone VALUES (5)"})
      scott->ExecSQL(QString::fromLatin1(sql));
    scott->Commit();
  }

  static QString schemaLog(const char* schema) {
    return QFileInfo(OraServerCatalog::SchemaFile(ServerFolder(), QString::fromLatin1(schema))).fileName() + QStringLiteral("-wal");
  }


  // What SCOTT's schema file and the catalogue hold, as SCOTT sees it and
  // as the files are; no record of a commit is left over.
  QStringList state() {
    QStringList state;
    for (const char* table : {"t", "staff", "emp", "gone"}) {
      const QString name = QString::fromLatin1(table);
      state << name + u':' + (Reads(*scott, name) ? QueryRows(*scott, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(name)).join(u';') : QStringLiteral("-"));
    }
    for (const char* q : {"SELECT table_name FROM user_tables ORDER BY 1", "SELECT object_name, object_type, status FROM user_objects ORDER BY 1, 2",
                          "SELECT sequence_name FROM user_sequences ORDER BY 1", "SELECT table_name, column_name FROM user_tab_identity_cols",
                          "SELECT table_name, constraint_name, constraint_type FROM user_constraints WHERE constraint_name NOT LIKE 'SYS%' ORDER BY 1, 2"})
      state << QueryRows(*scott, QString::fromLatin1(q)).join(u';');
    {
      SqliteDb file(OraServerCatalog::SchemaFile(ServerFolder(), QStringLiteral("SCOTT")), SQLITE_OPEN_READONLY);
      SqliteStmt q(file.Handle(), QStringLiteral("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY 1)"));
      state << (q.Step() ? q.Text(0) : QString());
    }
    {
      SqliteDb sys(OraServerCatalog::CatalogFile(ServerFolder()), SQLITE_OPEN_READONLY);
      for (const char* table : {"OBJ$", "SEQ$", "IDNSEQ$", "CONSTATE$", "TABSTORAGE$"}) {
        SqliteStmt q(sys.Handle(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QuoteName(QString::fromLatin1(table))));
        state << QString::fromLatin1(table) + u'=' + QString::number(q.Step() ? q.Int(0) : -1);
      }
    }
    state << QStringLiteral("records=%1").arg(CommitRecord::Pending(ServerFolder()).size());
    return state;
  }

  // Runs the statement as user in a process of its own, which is killed at
  // `point` once the statement's commit has written its record.
  static void killedAt(const QString& point, const QString& user, const QString& statement) {
    EXPECT_EXIT(
        {
          test::WatchLogWrites();
          TOraSession s;
          s.SetConnectString(user + u'/' + password() + QStringLiteral("@TESTDB"));
          s.Connect();
          bool recorded = false;
          SetFaultHandler([&](const char* name) {
            recorded = recorded || QLatin1String(name) == QLatin1String("commit-across-files:recorded");
            if (recorded && point == QLatin1String(name)) ::_exit(9);
          });
          s.ExecSQL(statement);
          ::_exit(0);
        },
        ::testing::ExitedWithCode(9), "");
  }

  std::unique_ptr<TOraSession> scott;
};

// A statement killed at a point of its commit: reopened, the server shows it
// made (its schema file committed, the catalogue's part finished from the
// record) or not made at all (nothing committed, or the catalogue's part
// undone), in the state a run without a kill leaves or the one before it.
// A statement on the user's own schema commits its schema file first, one on
// another user's schema the catalogue first.
TEST_F(CommitAcrossFilesTest, KilledCommitLeavesTheStatementWholeOrAbsent) {
  enum Cut { Recorded, SchemaLog, CatalogueLog, Committed };
  const struct {
    const char* user;
    const char* statement;
    std::vector<std::pair<Cut, bool>> cuts;  // where it is killed, and whether it is made then
  } cases[] = {
      {"SCOTT", "CREATE TABLE t (id NUMBER GENERATED ALWAYS AS IDENTITY, n NUMBER CONSTRAINT t_n UNIQUE)",
       {{Recorded, false}, {SchemaLog, false}, {CatalogueLog, true}, {Committed, true}}},
      {"SCOTT", "ALTER TABLE emp RENAME TO staff", {{SchemaLog, false}, {CatalogueLog, true}}},
      {"SCOTT", "DROP TABLE gone PURGE", {{CatalogueLog, true}}},
      {"DBADMIN", "CREATE TABLE scott.t (id NUMBER GENERATED ALWAYS AS IDENTITY, n NUMBER CONSTRAINT t_n UNIQUE)",
       {{CatalogueLog, false}, {SchemaLog, false}}},
  };
  const QString points[] = {QStringLiteral("commit-across-files:recorded"), QStringLiteral("log-write:") + schemaLog("SCOTT"),
                            QStringLiteral("log-write:SYS.db-wal"), QStringLiteral("commit-across-files:committed")};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    const QString user = QString::fromLatin1(c.user), statement = QString::fromLatin1(c.statement);
    const QStringList before = state();
    Connect(user)->ExecSQL(statement);
    const QStringList made = state();
    ASSERT_NE(made, before);
    for (const auto& [cut, isMade] : c.cuts) {
      SCOPED_TRACE(points[cut].toStdString());
      fresh();
      killedAt(points[cut], user, statement);
      scott = Connect(QStringLiteral("SCOTT"));
      EXPECT_EQ(state(), isMade ? made : before);
    }
    fresh();
  }
}

// A table made from a query drawing a sequence's values, cut after its
// schema file committed: the table is there, and the sequence goes on after
// the values its rows took.
TEST_F(CommitAcrossFilesTest, SequenceDrawnByCutDefinitionGoesOnAfterItsRows) {
  killedAt(QStringLiteral("log-write:SYS.db-wal"), QStringLiteral("SCOTT"), QStringLiteral("CREATE TABLE t AS SELECT s.NEXTVAL id, name FROM emp"));
  scott = Connect(QStringLiteral("SCOTT"));
  EXPECT_EQ(QueryRows(*scott, QStringLiteral("SELECT id FROM t ORDER BY id")), (QStringList{"7", "8"}));
  EXPECT_EQ(QueryRows(*scott, QStringLiteral("SELECT s.NEXTVAL FROM dual")), QStringList{"9"});
}

// A commit that fails after its record was written (here before the engine's
// COMMIT) undoes the statement and leaves no record; the statement then runs.
TEST_F(CommitAcrossFilesTest, FailedCommitUndoesTheStatementAndLeavesNoRecord) {
  const QStringList before = state();
  SetFaultHandler([](const char* name) {
    if (QLatin1String(name) == QLatin1String("commit-across-files:recorded")) throw EOraError(1114, QStringLiteral("disk full"));
  });
  const QString create = QStringLiteral("CREATE TABLE t (id NUMBER GENERATED ALWAYS AS IDENTITY, n NUMBER CONSTRAINT t_n UNIQUE)");
  EXPECT_THROW(scott->ExecSQL(create), EOraError);
  SetFaultHandler(nullptr);
  EXPECT_EQ(state(), before);
  scott->ExecSQL(create);
  scott->ExecSQL(QStringLiteral("INSERT INTO t (n) VALUES (10)"));
  scott->Commit();
  EXPECT_EQ(QueryRows(*scott, QStringLiteral("SELECT id, n FROM t")), QStringList{"1|10"});
}

// Only a transaction that writes the catalogue and a schema file keeps a
// record; one that writes one file commits as it always did.
TEST_F(CommitAcrossFilesTest, OnlyCommitsAcrossFilesAreRecorded) {
  int records = 0;
  SetFaultHandler([&](const char* name) {
    if (QLatin1String(name) == QLatin1String("commit-across-files:recorded")) ++records;
  });
  const struct {
    const char* statement;
    int records;
  } cases[] = {
      {"INSERT INTO emp VALUES (3, 'FORD')", 0},
      {"UPDATE emp SET name = 'CLARK' WHERE id = 3", 0},
      {"CREATE SEQUENCE s2", 0},
      {"COMMENT ON TABLE emp IS 'staff'", 0},
      {"CREATE TABLE t (n NUMBER)", 1},
      {"CREATE INDEX t_n ON t (n)", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    records = 0;
    scott->ExecSQL(QString::fromLatin1(c.statement));
    scott->Commit();
    EXPECT_EQ(records, c.records);
  }
  EXPECT_TRUE(CommitRecord::Pending(ServerFolder()).isEmpty());
}

// A record of the first form (a commit over the catalogue and one schema
// file, written before records named every file) reads as the schema file
// deciding and the catalogue's changes kept.
TEST_F(CommitAcrossFilesTest, RecordOfTheFirstFormReadsAsTheSchemaFileDeciding) {
  QByteArray body = QByteArrayLiteral("QUILLET-COMMIT-1");
  {
    QDataStream out(&body, QIODevice::Append);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(77) << QStringList{QStringLiteral("SCOTT.db")} << QByteArrayLiteral("changes");
  }
  const std::optional<CommitRecord> r = CommitRecord::Decode(body + QCryptographicHash::hash(body, QCryptographicHash::Sha256));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->id, 77u);
  EXPECT_EQ(r->files, (QList<CommitRecord::File>{{QStringLiteral("SCOTT.db"), false, {}, {}, {}, {}},
                                                 {QStringLiteral("SYS.db"), true, {}, {}, QByteArrayLiteral("changes"), {}}}));
}

// A record of the second form (no rows of tables without a key) reads with
// its files as they were written.
TEST_F(CommitAcrossFilesTest, RecordOfTheSecondFormReadsWithoutKeylessRows) {
  QByteArray body = QByteArrayLiteral("QUILLET-COMMIT-2");
  {
    QDataStream out(&body, QIODevice::Append);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(78) << quint32(2) << QStringLiteral("HR.db") << false << QStringList() << QStringList() << QByteArray();
    out << QStringLiteral("SYS.db") << true << QStringList{QStringLiteral("CREATE TABLE t (n)")} << QStringList{QStringLiteral("DROP TABLE t")}
        << QByteArrayLiteral("changes");
  }
  const std::optional<CommitRecord> r = CommitRecord::Decode(body + QCryptographicHash::hash(body, QCryptographicHash::Sha256));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->id, 78u);
  EXPECT_EQ(r->files, (QList<CommitRecord::File>{{QStringLiteral("HR.db"), false, {}, {}, {}, {}},
                                                 {QStringLiteral("SYS.db"), true, {QStringLiteral("CREATE TABLE t (n)")},
                                                  {QStringLiteral("DROP TABLE t")}, QByteArrayLiteral("changes"), {}}}));
}

// A record reads back as written; one cut short anywhere, or changed in any
// byte, reads as nothing, and opening the server removes it.
TEST_F(CommitAcrossFilesTest, RecordCutShortOrChangedReadsAsNothing) {
  CommitRecord r;
  r.id = 0x1234567;
  r.files.append({QStringLiteral("SCOTT.db"), false, {}, {}, {}, {}});
  r.files.append({QStringLiteral("SYS.db"), true, {QStringLiteral("CREATE TABLE t (k PRIMARY KEY)")}, {QStringLiteral("DROP TABLE t")},
                  QByteArrayLiteral("changes\0with a zero"), QByteArrayLiteral("rows\0by rowid")});
  const QByteArray bytes = r.Encode();
  const std::optional<CommitRecord> back = CommitRecord::Decode(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->id, r.id);
  EXPECT_EQ(back->files, r.files);
  for (qsizetype n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(CommitRecord::Decode(bytes.left(n))) << "cut at " << n;
    QByteArray changed = bytes;
    changed[n] = char(changed[n] ^ 0x20);
    EXPECT_FALSE(CommitRecord::Decode(changed)) << "changed at " << n;
  }
  const QStringList before = state();
  const QString path = CommitRecord::PathFor(ServerFolder(), r.id);
  QFile torn(path);
  ASSERT_TRUE(torn.open(QIODevice::WriteOnly));
  torn.write(bytes.left(bytes.size() / 2));
  torn.close();
  scott = Connect(QStringLiteral("SCOTT"));
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(state(), before);
}

// The draft of a record a process died writing (before its rename) is removed
// when the server is next opened; one that may still be being written (held,
// or younger than a minute) stays.
TEST_F(CommitAcrossFilesTest, AbandonedRecordDraftsAreRemovedOnOpen) {
  const auto draft = [](quint32 id, int ageSeconds) {
    const QString path = CommitRecord::PathFor(ServerFolder(), id) + QStringLiteral(".new");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("QUILLET-COMMIT-3 cut");
    f.close();
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    EXPECT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    return path;
  };
  const QString abandoned = draft(11, 3600), young = draft(12, 0), held = draft(13, 3600);
  const int holder = CommitRecord::Hold(held);
  ASSERT_GE(holder, 0);
  scott.reset();
  scott = Connect(QStringLiteral("SCOTT"));
  EXPECT_FALSE(QFileInfo::exists(abandoned));
  EXPECT_TRUE(QFileInfo::exists(young));
  EXPECT_TRUE(QFileInfo::exists(held));
  ::close(holder);
}

}  // namespace
