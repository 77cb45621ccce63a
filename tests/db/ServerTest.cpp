// Logins, connect identifiers, connection texts and clones.
#include "DbTestSupport.h"

#include "db/OraConnectDialog.h"
#include "db/OraDataSet.h"
#include "db/OraDemoServer.h"
#include "db/OraServer.h"
#include "db/SqliteUtil.h"

#include <QDir>

using namespace oradb;

namespace {

// Checks logins by trying them: a connection text goes into a TOraSession, Connect runs, and the
// outcome is read as an error code, a message or the state of the session. Tests that log in with
// their own texts first create the account with EnsureUser, whose default password has to be
// tiger-42 for them to pass. The others look at what surrounds a login, such as stored hashes,
// clones, the connect dialog and the demo server.
class ServerTest : public DbTest {};

// Returns 0 for a login that works and the Oracle error code for one that fails. The message is
// written only on failure, so a reused string keeps its old text after a success.
int connectError(const QString& connectText, bool direct = false, QString* message = nullptr) {
  TOraSession s;
  s.SetConnectString(connectText);
  s.SetDirect(direct);
  try {
    s.Connect();
  } catch (const EOraError& e) {
    if (message) *message = e.Message();
    return e.ErrorCode();
  }
  return 0;
}

TEST_F(ServerTest, LoginsSucceedOrFailLikeTheServer) {
  EnsureUser(QStringLiteral("SCOTT"));
  // The user name is matched without regard to case but the password is not, so Tiger-42 is
  // refused. A wrong password, an unknown user and an empty password share one code. FARAWAY is a
  // known alias whose host fails, while NOSUCHALIAS has no entry at all.
  struct {
    const char* text;
    bool direct;
    int code;
  } cases[] = {
      {"scott/tiger-42@TESTDB", false, 0},
      {"SCOTT/tiger-42@testdb.world", false, 0},
      {"scott/tiger-42@localhost:1521/TESTDB", false, 0},
      {"scott/tiger-42@localhost:1521:sn=TESTDB", true, 0},
      {"scott/Tiger-42@TESTDB", false, oraLogonDenied},
      {"nobody/tiger-42@TESTDB", false, oraLogonDenied},
      {"scott/@TESTDB", false, oraLogonDenied},
      {"scott/tiger-42@NOSUCHALIAS", false, oraTnsUnresolved},
      {"scott/tiger-42@FARAWAY", false, oraHostUnknown},
      {"scott/tiger-42@localhost:1521:sid=NOSUCH", true, oraSidUnknown},
      {"scott/tiger-42@localhost:1521/NOSUCH", false, oraServiceUnknown},
  };
  for (const auto& c : cases) EXPECT_EQ(connectError(QString::fromLatin1(c.text), c.direct), c.code) << c.text;
}

TEST_F(ServerTest, ErrorsNeverEchoThePassword) {
  EnsureUser(QStringLiteral("SCOTT"));
  QString message;
  EXPECT_EQ(connectError(QStringLiteral("scott/Secret-Word@TESTDB"), false, &message), oraLogonDenied);
  EXPECT_EQ(message, QStringLiteral("ORA-01017: invalid username/password; logon denied"));
  EXPECT_EQ(connectError(QStringLiteral("scott/Secret-Word@UNKNOWN"), false, &message), oraTnsUnresolved);
  EXPECT_EQ(message, QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified"));
}

TEST_F(ServerTest, PasswordsAreStoredSaltedAndHashed) {
  EnsureUser(QStringLiteral("HASHER"), QStringLiteral("same-pw"));
  EnsureUser(QStringLiteral("HASHER2"), QStringLiteral("same-pw"));
  QFile f(OraServerCatalog::CatalogFile(ServerFolder()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_FALSE(f.readAll().contains("same-pw"));
  SqliteDb db(OraServerCatalog::CatalogFile(ServerFolder()), SQLITE_OPEN_READONLY);
  // The pattern matches both HASHER and HASHER2; hashing without a salt would give one distinct
  // value here.
  SqliteStmt q(db.Handle(), QStringLiteral("SELECT COUNT(DISTINCT PASSWORD_HASH) FROM USER$ WHERE USERNAME LIKE 'HASHER%'"));
  ASSERT_TRUE(q.Step());
  EXPECT_EQ(q.Int(0), 2);  // equal passwords, different salts
}

TEST_F(ServerTest, ConnectStringReopensTheSameSession) {
  // The password contains characters that also have a role in connection texts, such as the ^
  // before a home name, so it survives only if rendering and parsing agree on how to write them.
  EnsureUser(QStringLiteral("ODD"), QStringLiteral("p;w=\"^||x"));
  struct {
    QString text;
    bool direct;
  } cases[] = {{QStringLiteral("odd/p;w=\"^||x@TESTDB"), false}, {QStringLiteral("odd/p;w=\"^||x@localhost:1521:sn=TESTDB"), true}};
  for (const auto& c : cases) {
    TOraSession s;
    s.SetConnectString(c.text);
    s.SetDirect(c.direct);
    s.Connect();
    const QString rendered = s.ConnectString();
    EXPECT_FALSE(rendered.contains(u'^')) << rendered.toStdString();
    EXPECT_FALSE(rendered.contains(QStringLiteral("||")));
    EXPECT_EQ(rendered.contains(QStringLiteral("Direct=True")), c.direct);
    TOraSession again;
    again.SetConnectString(rendered);
    again.SetDirect(rendered.contains(QStringLiteral("Direct=True")));
    again.Connect();
    EXPECT_EQ(again.Username(), s.Username());
    EXPECT_EQ(again.Schema(), QStringLiteral("ODD"));
  }
}

TEST_F(ServerTest, ClientTextNamesItsOracleHome) {
  const QString home = QDir(FRoot->path()).filePath(QStringLiteral("home1"));
  QDir().mkpath(home + QStringLiteral("/network/admin"));
  QFile tns(home + QStringLiteral("/network/admin/tnsnames.ora"));
  ASSERT_TRUE(tns.open(QIODevice::WriteOnly));
  tns.write("HOMEDB = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = localhost)(PORT = 1521))"
            "(CONNECT_DATA = (SERVICE_NAME = TESTDB)))\n");
  tns.close();
  OraHomes::Add(QStringLiteral("OraHome1"), home);
  const QByteArray admin = qgetenv("TNS_ADMIN");
  qunsetenv("TNS_ADMIN");  // TNS_ADMIN would win over every home
  EnsureUser(QStringLiteral("SCOTT"));
  TOraSession s;
  s.SetConnectString(QStringLiteral("scott/tiger-42@HOMEDB^OraHome1"));
  EXPECT_EQ(s.HomeName(), QStringLiteral("OraHome1"));
  EXPECT_EQ(s.Server(), QStringLiteral("HOMEDB"));
  EXPECT_NO_THROW(s.Connect());
  // HOMEDB is defined only under the home directory, so with TNS_ADMIN back and no ^OraHome1 in
  // the text it cannot be resolved.
  qputenv("TNS_ADMIN", admin);
  EXPECT_EQ(connectError(QStringLiteral("scott/tiger-42@HOMEDB")), oraTnsUnresolved);
}

TEST_F(ServerTest, CloneIsAnotherConnectionWithTheSameSettings) {
  auto s = Connect();
  s->SetDateFormat(QStringLiteral("YYYY/MM/DD"));
  // Clone hands over a new session that the caller must delete; it arrives already connected.
  std::unique_ptr<TOraSession> c(s->Clone());
  ASSERT_TRUE(c->Connected());
  EXPECT_EQ(c->ConnectString(), s->ConnectString());
  EXPECT_EQ(c->DateFormat(), QStringLiteral("YYYY/MM/DD"));
  EXPECT_FALSE(c->AutoCommit());
  // CREATE TABLE commits by itself, so the clone can see the table while the insert after it stays
  // pending. That is why the count below is 0 and not an error about an unknown table.
  s->ExecSQL(QStringLiteral("CREATE TABLE clone_t (x NUMBER)"));
  s->ExecSQL(QStringLiteral("INSERT INTO clone_t VALUES (1)"));
  EXPECT_TRUE(s->InTransaction());
  EXPECT_FALSE(c->InTransaction());  // its own transaction
  TOraQuery q;
  q.SetSession(c.get());
  q.SetSQLText(QStringLiteral("SELECT COUNT(*) FROM clone_t"));
  q.Open();
  EXPECT_EQ(q.Fields(0)->AsInteger(), 0);
}

TEST_F(ServerTest, ConnectDialogConnectsOrAborts) {
  EnsureUser(QStringLiteral("SCOTT"));
  TConnectDialog dialog;
  dialog.SetDialogClass(QStringLiteral("TTestListDialog"));
  // Captured by reference, so that changing it later turns the same registered dialog from
  // accepting to cancelling.
  bool choose = true;
  TConnectDialog::RegisterDialogClass(QStringLiteral("TTestListDialog"), [&](TConnectDialog* d) {
    if (!choose) return false;
    d->Session()->SetConnectString(QStringLiteral("scott/tiger-42@TESTDB"));
    // The callback connects the session itself; its return value tells whether the login went
    // ahead, and false makes Connect throw EAbort.
    d->Session()->PerformConnect();
    return true;
  });
  TOraSession s;
  s.SetConnectDialog(&dialog);
  s.SetLoginPrompt(true);
  s.Connect();
  EXPECT_TRUE(s.Connected());
  s.Disconnect();
  choose = false;
  EXPECT_THROW(s.Connect(), EAbort);
  EXPECT_FALSE(s.Connected());
  // The registration is static and the callback refers to locals of this test, so it must go
  // before they do.
  TConnectDialog::UnregisterDialogClass(QStringLiteral("TTestListDialog"));
}

TEST_F(ServerTest, ServerListComesFromTnsNames) {
  QStringList list;
  TOraServerEnumerator().GetServerList(list);
  // Names come in upper case and sorted, and FARAWAY is listed although logging in to it fails.
  EXPECT_EQ(list, (QStringList{QStringLiteral("FARAWAY"), QStringLiteral("TESTDB"), QStringLiteral("TESTDB.WORLD")}));
}

TEST_F(ServerTest, DemoServerIsCreatedOnceWithItsSample) {
  DemoServerSettings settings;
  settings.user = QStringLiteral("harbour");
  EXPECT_THROW(EnsureDemoServer(settings), EDatabaseError);  // no password, no server
  settings.password = QStringLiteral("demo-pw-1");
  const QString folder = EnsureDemoServer(settings);
  // A second call finds the same folder, and the exact counts below show that it did not load the
  // sample again.
  EXPECT_EQ(EnsureDemoServer(settings), folder);
  TOraSession s;
  s.SetConnectString(QStringLiteral("harbour/demo-pw-1@localhost/QUILLET_DEMO"));
  s.Connect();
  TOraQuery q;
  q.SetSession(&s);
  q.SetSQLText(QStringLiteral(
      "SELECT (SELECT COUNT(*) FROM voyages), (SELECT COUNT(*) FROM manifest_lines), COUNT(*), "
      "(SELECT COUNT(*) FROM user_tab_comments WHERE comments IS NOT NULL) + (SELECT COUNT(*) FROM user_col_comments"
      " WHERE comments IS NOT NULL) FROM voyage_summary WHERE total_tonnes > 0"));
  q.Open();
  EXPECT_EQ(q.Fields(0)->AsInteger(), 1500);
  EXPECT_GT(q.Fields(1)->AsInteger(), 2000);
  EXPECT_EQ(q.Fields(2)->AsInteger(), 1500);
  EXPECT_GE(q.Fields(3)->AsInteger(), 10);
  q.Close();
  q.SetSQLText(QStringLiteral("SELECT voyage_seq.NEXTVAL FROM dual"));
  q.Open();
  // The sequence stands just past the 1500 sample voyages, so a new row numbered from it continues
  // the series.
  EXPECT_EQ(q.Fields(0)->AsInteger(), 1501);
  EXPECT_THROW(s.ExecSQL(QStringLiteral("INSERT INTO manifest_lines (voyage_id, line_no, cargo_type_code, weight_tonnes) "
                                        "VALUES (999999, 1, 'CONT', 1)")),
               EOraError);  // foreign keys hold
}

}  // namespace
