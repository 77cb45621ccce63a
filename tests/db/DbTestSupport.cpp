/*
 * Builds a private server for the database tests and gives them sessions and short ways to run
 * SQL. The first suite makes a temporary root with a tnsnames.ora and points TNS_ADMIN and the
 * server root at it; later suites reuse it. Before each test the server folder is wiped and
 * recreated, and Connect() then adds the user if needed and logs in. The remaining helpers mostly
 * turn a statement's rows or its error into plain text that a test can compare.
 */
#include "DbTestSupport.h"

#include "db/OraDataSet.h"
#include "db/OraDriver.h"
#include "db/OraError.h"
#include "db/OraServer.h"

#include <QDir>
#include <QFile>

using namespace oradb;

QTemporaryDir* DbTest::FRoot = nullptr;

namespace {
// A function-local static is built on the first call and removes its directory when the process
// ends, so the root outlasts each suite.
QTemporaryDir& root() {
  static QTemporaryDir dir;
  return dir;
}
}  // namespace

void DbTest::SetUpTestSuite() {
  if (FRoot) return;
  FRoot = &root();
  const QString admin = QDir(FRoot->path()).filePath(QStringLiteral("admin"));
  QDir().mkpath(admin);
  QFile tns(QDir(admin).filePath(QStringLiteral("tnsnames.ora")));
  if (tns.open(QIODevice::WriteOnly))
    tns.write("# test servers\n"
              "TESTDB, TESTDB.WORLD =\n"
              "  (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = localhost)(PORT = 1521))\n"
              "    (CONNECT_DATA = (SERVICE_NAME = TESTDB)))\n"
              "FARAWAY = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = db.example.invalid)(PORT = 1521))\n"
              "    (CONNECT_DATA = (SID = ORCL)))\n");
  tns.close();
  qputenv("TNS_ADMIN", admin.toUtf8());
  OraServerRoot::SetPath(QDir(FRoot->path()).filePath(QStringLiteral("servers")));
}

void DbTest::SetUp() {
  QDir(ServerFolder()).removeRecursively();
  OraServerCatalog(ServerFolder()).Create();
}

void DbTest::TearDownTestSuite() {}

QString DbTest::ServerFolder() { return QDir(OraServerRoot::Path()).filePath(QStringLiteral("TESTDB")); }

// Names are compared in upper case. A user who already exists is left as is, and the password
// given is then ignored.
void DbTest::EnsureUser(const QString& user, const QString& password) {
  OraServerCatalog catalog(ServerFolder());
  if (!catalog.Users().contains(user.toUpper())) catalog.CreateUser(user, password);
}

std::unique_ptr<TOraSession> DbTest::Connect(const QString& user, const QString& password) {
  EnsureUser(user, password);
  auto s = std::make_unique<TOraSession>();
  s->SetConnectString(user + u'/' + password + QStringLiteral("@TESTDB"));
  // Fixes how dates read as text, so expected strings do not depend on a default format.
  s->SetDateFormat(QStringLiteral("DD.MM.YYYY"));
  s->Connect();
  return s;
}

QStringList DbTest::QueryRows(TOraSession& s, const QString& sql, const QString& nullText) {
  TOraQuery q;
  q.SetSession(&s);
  q.SetSQLText(sql);
  q.Open();
  QStringList out;
  for (; !q.Eof(); q.Next()) {
    QStringList cells;
    for (int i = 0; i < q.FieldCount(); ++i) cells << (q.Fields(i)->IsNull() ? nullText : q.Fields(i)->AsString());
    out << cells.join(u'|');
  }
  return out;
}

QString DbTest::ConnectionResult(TOraSession& s, const QString& sql) {
  try {
    std::vector<OraBind> binds;
    auto cursor = s.Connection().Execute(sql, binds, {});
    if (!cursor->IsQuery()) return QString();
    std::vector<std::vector<QVariant>> rows;
    // Blocks of up to 100 rows gather in rows until Fetch reports the end; the text is built only
    // afterwards.
    while (cursor->Fetch(100, rows)) {
    }
    QStringList out;
    for (const auto& row : rows) {
      QStringList cells;
      for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
      out << cells.join(u'|');
    }
    return out.join(u';');
  } catch (const EOraError& e) {
    // Pads the number to five digits: 942 becomes ORA-00942.
    return QStringLiteral("ORA-%1").arg(e.ErrorCode(), 5, 10, QLatin1Char('0'));
  }
}

QString DbTest::ErrorOf(TOraSession& s, const QString& sql) {
  try {
    s.ExecSQL(sql);
  } catch (const EOraError& e) {
    return e.Message();
  }
  return QString();
}

QString DbTest::ErrorCodeOf(TOraSession& s, const QString& sql) {
  try {
    s.ExecSQL(sql);
  } catch (const EOraError& e) {
    return QStringLiteral("ORA-%1").arg(e.ErrorCode());
  }
  return QString();
}

QString DbTest::RowsOrCode(TOraSession& s, const QString& sql) {
  try {
    return QueryRows(s, sql, QStringLiteral("~")).join(u'/');
  } catch (const EOraError& e) {
    return QStringLiteral("ORA-%1").arg(e.ErrorCode());
  }
}

// Any EOraError counts as not readable, a missing table as much as a missing right.
bool DbTest::Reads(TOraSession& s, const QString& table) {
  try {
    QueryRows(s, QStringLiteral("SELECT * FROM ") + table);
    return true;
  } catch (const EOraError&) {
    return false;
  }
}
