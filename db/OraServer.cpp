/*
 * Finds the folder that stands for a database server and manages the users in its catalogue,
 * SYS.db. A connect text is either read directly or looked up in tnsnames.ora; both ways give a
 * TnsAddress, which folderFor turns into a folder holding a catalogue. On such a folder Create
 * makes the tables, CreateUser and Grant fill them, and Authenticate checks a logon against the
 * stored salt, hash and iteration count. Client homes and the server root are shared by the whole
 * process under one mutex.
 */
#include "db/OraServer.h"

#include "db/OraError.h"
#include "db/OraFormat.h"
#include "db/SqliteUtil.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

#include <openssl/evp.h>

#include <atomic>
#include <mutex>

namespace oradb {
namespace {

// Guards homes() and rootOverride(). It is not recursive, so no function may call another one that
// locks it while holding it.
std::mutex gMutex;
// A static inside the function is made on first use, so it is ready even when called while other
// globals are being constructed.
std::map<QString, QString>& homes() {
  static std::map<QString, QString> h;
  return h;
}
QString& rootOverride() {
  static QString r;
  return r;
}

std::atomic<int> gIterations{OraServerCatalog::DefaultHashIterations};

QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations) {
  return OraServerCatalog::HashPassword(password, salt, iterations);
}

QByteArray newSalt() {
  QByteArray s(16, Qt::Uninitialized);
  // Fills four 32-bit numbers, which is exactly the 16 bytes left uninitialized above; the size
  // and this count must change together.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(s.data()), 4);
  return s;
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  // Gathers the differences of every byte instead of stopping at the first, so the time taken does
  // not show how much of the hash agreed. Only a different length returns early.
  unsigned char diff = 0;
  for (int i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// An unusable name, an unknown user, an empty password and a wrong one all end here, so the caller
// gets the same error for each.
[[noreturn]] void logonDenied() {
  throw EOraError(oraLogonDenied, QStringLiteral("invalid username/password; logon denied"));
}

// The default profile: ten failed logons in a row lock the account for a
// day, or until an administrator unlocks it.
constexpr int kFailedLoginAttempts = 10;
constexpr qint64 kPasswordLockSeconds = 24 * 3600;
const QString kTimedLock = QStringLiteral("LOCKED(TIMED)");

// Catalogues made before logons were counted get the columns that count them.
void ensureLogonColumns(sqlite3* db) {
  for (const char* column : {"FAILED_LOGINS INTEGER NOT NULL DEFAULT 0", "LOCKED_AT TEXT"}) {
    // Takes the first word of the definition as the column's name, such as LOCKED_AT from
    // "LOCKED_AT TEXT".
    const QString name = QString::fromLatin1(column).section(u' ', 0, 0);
    SqliteStmt has(db, QStringLiteral("SELECT 1 FROM pragma_table_info('USER$') WHERE name = ?"));
    if (has.Bind(1, name).Step()) continue;
    // Another process may add it at the same moment: a duplicate column is no fault.
    RunOneStatement(db, QStringLiteral("ALTER TABLE USER$ ADD COLUMN %1").arg(QLatin1String(column)));
  }
}

// One more failed logon of a known user; the tenth in a row locks the account.
void countFailedLogon(sqlite3* db, const QString& name) {
  try {
    // Every expression in the SET list sees the row as it was, so each compares the old count plus
    // one. With 9 failures stored, the next gives 10 and locks the account. An account that is not
    // OPEN keeps its LOCKED_AT, so further failures do not prolong the lock.
    SqliteStmt(db, QStringLiteral("UPDATE USER$ SET FAILED_LOGINS = FAILED_LOGINS + 1,"
                                  " LOCKED_AT = CASE WHEN ACCOUNT_STATUS = 'OPEN' AND FAILED_LOGINS + 1 >= ?1 THEN ?2 ELSE LOCKED_AT END,"
                                  " ACCOUNT_STATUS = CASE WHEN ACCOUNT_STATUS = 'OPEN' AND FAILED_LOGINS + 1 >= ?1 THEN ?3"
                                  " ELSE ACCOUNT_STATUS END WHERE USERNAME = ?4"))
        .Bind(1, kFailedLoginAttempts)
        .Bind(2, DateToIso(QDateTime::currentDateTime()))
        .Bind(3, kTimedLock)
        .Bind(4, name)
        .Step();
  } catch (const EOraError&) {
    // The logon is refused all the same.
  }
}

bool isLocalHost(const QString& host) {
  // An empty host counts as this machine.
  const QString h = host.trimmed().toLower();
  return h.isEmpty() || h == u"localhost" || h == u"127.0.0.1" || h == u"::1" || h == u"[::1]" ||
         h == QSysInfo::machineHostName().toLower();
}

// A path in the address is used directly, and the host is then not looked at. Otherwise the host
// must be this machine, and the service name, or the SID when there is none, names a folder under
// the server root.
QString folderFor(const TnsAddress& a) {
  if (!a.path.isEmpty()) {
    if (!OraServerCatalog(a.path).Exists())
      throw EOraError(12541, QStringLiteral("TNS:no listener"));
    return a.path;
  }
  if (!isLocalHost(a.host))
    throw EOraError(oraHostUnknown, QStringLiteral("Connect failed because target host or object does not exist"));
  const QString name = (a.serviceName.isEmpty() ? a.sid : a.serviceName).toUpper();
  const QString folder = QDir(OraServerRoot::Path()).filePath(name);
  // An empty name would give the root folder itself, so it is refused before the catalogue is
  // looked for.
  if (name.isEmpty() || !OraServerCatalog(folder).Exists()) {
    if (a.serviceName.isEmpty())
      throw EOraError(oraSidUnknown, QStringLiteral("TNS:listener does not currently know of SID given in connect descriptor"));
    throw EOraError(oraServiceUnknown,
                    QStringLiteral("TNS:listener does not currently know of service requested in connect descriptor"));
  }
  return folder;
}

// host:port:sid=X, host:port:sn=X, host:port:X, host[:port]/service, //host:port/service
bool parseDirect(QString text, TnsAddress& a) {
  // "//db1:1521/orcl" loses its slashes, then splits into the service "orcl" and "db1:1521", which
  // gives host "db1" and port 1521.
  if (text.startsWith(QLatin1String("//"))) text.remove(0, 2);
  const int slash = text.indexOf(u'/');
  QString hostPort = text, rest;
  if (slash >= 0) {
    hostPort = text.left(slash);
    a.serviceName = text.mid(slash + 1).trimmed();
  }
  QStringList parts = hostPort.split(u':');
  a.host = parts.value(0).trimmed();
  // A port that is no number becomes 0 and does not make the text invalid.
  if (parts.size() > 1) a.port = parts.value(1).trimmed().toInt();
  if (parts.size() > 2) {
    // Everything after the second colon belongs to the name, so further colons are joined back in.
    // Without a "sid=" or "sn=" prefix it is taken as a SID.
    rest = parts.mid(2).join(u':').trimmed();
    if (rest.startsWith(QLatin1String("sid="), Qt::CaseInsensitive)) a.sid = rest.mid(4);
    else if (rest.startsWith(QLatin1String("sn="), Qt::CaseInsensitive)) a.serviceName = rest.mid(3);
    else a.sid = rest;
  }
  return !a.host.isEmpty() && (!a.sid.isEmpty() || !a.serviceName.isEmpty());
}

}  // namespace

QStringList OraHomes::Names() {
  std::lock_guard<std::mutex> lock(gMutex);
  QStringList names;
  const QString env = qEnvironmentVariable("ORACLE_HOME");
  // cleanPath removes a trailing slash, without which "/opt/client/" would give an empty name
  // instead of "client".
  if (!env.isEmpty()) names << QFileInfo(QDir::cleanPath(env)).fileName();
  for (const auto& [name, path] : homes())
    if (!names.contains(name, Qt::CaseInsensitive)) names << name;
  return names;
}

QString OraHomes::Path(const QString& name) {
  std::lock_guard<std::mutex> lock(gMutex);
  // Added homes come before the environment's, so one with the same name hides it.
  for (const auto& [n, path] : homes())
    if (n.compare(name, Qt::CaseInsensitive) == 0) return path;
  const QString env = qEnvironmentVariable("ORACLE_HOME");
  // An empty name asks for the default home, which is the one ORACLE_HOME gives.
  if (!env.isEmpty() && (name.isEmpty() || QFileInfo(QDir::cleanPath(env)).fileName().compare(name, Qt::CaseInsensitive) == 0))
    return env;
  return QString();
}

void OraHomes::Add(const QString& name, const QString& path) {
  std::lock_guard<std::mutex> lock(gMutex);
  // Adding the same name again replaces its path. The key keeps its case, although Path compares
  // without it.
  homes()[name] = path;
}

// Tries TNS_ADMIN, then the home, then the program's folder. A place without the file is passed
// over, so a TNS_ADMIN that points nowhere does not stop the search.
QString TnsNames::FileName(const QString& homeName) {
  const QString admin = qEnvironmentVariable("TNS_ADMIN");
  if (!admin.isEmpty()) {
    const QString f = QDir(admin).filePath(QStringLiteral("tnsnames.ora"));
    if (QFileInfo::exists(f)) return f;
  }
  QString home = OraHomes::Path(homeName);
  // An unknown home falls back to the default one.
  if (home.isEmpty()) home = OraHomes::Path(QString());
  if (!home.isEmpty()) {
    const QString f = QDir(home).filePath(QStringLiteral("network/admin/tnsnames.ora"));
    if (QFileInfo::exists(f)) return f;
  }
  // Without any client configuration, the file shipped beside the program
  // (it names the demo server).
  if (QCoreApplication::instance()) {
    // applicationDirPath() works only once an application object exists, hence the test above.
    const QString f = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tnsnames.ora"));
    if (QFileInfo::exists(f)) return f;
  }
  return QString();
}

std::map<QString, TnsAddress> TnsNames::Parse(const QString& source) {
  // Drop comments, then read "alias[, alias] = (balanced descriptor)".
  QString text;
  for (const QString& line : source.split(u'\n')) {
    // A "#" starts a comment anywhere in the line, even within a value.
    const int hash = line.indexOf(u'#');
    text += (hash >= 0 ? line.left(hash) : line) + u'\n';
  }
  std::map<QString, TnsAddress> out;
  int i = 0;
  const int n = text.size();
  while (i < n) {
    const int eq = text.indexOf(u'=', i);
    if (eq < 0) break;
    const QStringList aliases = text.mid(i, eq - i).split(u',', Qt::SkipEmptyParts);
    int k = eq + 1;
    while (k < n && text.at(k).isSpace()) ++k;
    if (k >= n || text.at(k) != u'(') {
      // A setting whose value is not in parentheses is no alias and is left out; the scan goes on
      // from its value.
      i = k;
      continue;
    }
    // Counts parentheses up to the one that closes the descriptor. If it is never closed, end
    // reaches n and the descriptor is the rest of the text.
    int depth = 0, end = k;
    for (; end < n; ++end) {
      if (text.at(end) == u'(') ++depth;
      else if (text.at(end) == u')' && --depth == 0) break;
    }
    const QString desc = text.mid(k, end - k + 1);
    auto value = [&](const char* key) {
      // Matches only an innermost "(KEY = value)", as the value may hold no parentheses, and takes
      // the first one found. In a descriptor with several addresses the first HOST and the first
      // PORT therefore count.
      const QRegularExpression re(QStringLiteral("\\(\\s*%1\\s*=\\s*([^()]*?)\\s*\\)").arg(QLatin1String(key)),
                                  QRegularExpression::CaseInsensitiveOption);
      const auto m = re.match(desc);
      return m.hasMatch() ? m.captured(1).trimmed() : QString();
    };
    TnsAddress a;
    a.protocol = value("PROTOCOL");
    a.host = value("HOST");
    a.port = value("PORT").toInt();
    a.sid = value("SID");
    a.serviceName = value("SERVICE_NAME");
    a.path = value("PATH");
    // Every alias before the "=" gets the same address. Keys are upper case, as
    // ResolveServerFolder looks them up that way, and a later entry replaces an earlier one of the
    // same name.
    for (const QString& alias : aliases)
      if (!alias.trimmed().isEmpty()) out[alias.trimmed().toUpper()] = a;
    i = end + 1;
  }
  return out;
}

std::map<QString, TnsAddress> TnsNames::Load(const QString& homeName) {
  const QString file = FileName(homeName);
  QFile f(file);
  // A missing or unreadable file gives no entries, so a lookup ends as an unresolved name rather
  // than as a file error.
  if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
  return Parse(QString::fromUtf8(f.readAll()));
}

QString OraServerRoot::Path() {
  {
    // The lock covers only the override; the environment and the default location are read without
    // it.
    std::lock_guard<std::mutex> lock(gMutex);
    if (!rootOverride().isEmpty()) return rootOverride();
  }
  const QString env = qEnvironmentVariable("QUILLET_SERVERS");
  if (!env.isEmpty()) return env;
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
      .filePath(QStringLiteral("Quillet/servers"));
}

void OraServerRoot::SetPath(const QString& path) {
  std::lock_guard<std::mutex> lock(gMutex);
  // An empty path removes the override, and Path goes back to the environment or the default
  // location.
  rootOverride() = path;
}

QString ResolveServerFolder(const QString& server, bool direct, const QString& homeName) {
  const QString text = server.trimmed();
  const auto unresolved = [] {
    return EOraError(oraTnsUnresolved, QStringLiteral("TNS:could not resolve the connect identifier specified"));
  };
  if (text.isEmpty()) throw unresolved();
  // A colon or slash marks a direct address even when direct is false; any other text is an alias.
  if (direct || text.contains(u':') || text.contains(u'/')) {
    TnsAddress a;
    if (!parseDirect(text, a)) throw unresolved();
    return folderFor(a);
  }
  const auto entries = TnsNames::Load(homeName);
  // The file is read again for each lookup, so an edited entry counts from the next connection on.
  const auto it = entries.find(text.toUpper());
  if (it == entries.end()) throw unresolved();
  return folderFor(it->second);
}

QString OraServerCatalog::CatalogFile(const QString& folder) { return QDir(folder).filePath(QStringLiteral("SYS.db")); }

QString OraServerCatalog::SchemaFile(const QString& folder, const QString& schema) {
  // The schema name goes into the file name unchanged, which is why NormalizeName keeps path
  // separators out of user names.
  return QDir(folder).filePath(schema + QStringLiteral(".db"));
}

bool OraServerCatalog::Exists() const { return QFileInfo::exists(CatalogFile(FFolder)); }

QString PrivilegeTablesSql(const QString& prefix) {
  // The prefix goes before every table name: "SYS." when the catalogue is attached under that
  // name, empty on its own connection. PROPS$ must exist already, as the last statement reads it.
  // Everything here may run again without changing existing rows.
  return QStringLiteral(
             "CREATE TABLE IF NOT EXISTS %1ROLE$ (ROLE TEXT PRIMARY KEY, PASSWORD_REQUIRED TEXT NOT NULL DEFAULT 'NO', CREATED TEXT);"
             "CREATE TABLE IF NOT EXISTS %1ROLEGRANT$ (GRANTEE TEXT NOT NULL, GRANTED_ROLE TEXT NOT NULL,"
             " ADMIN_OPTION TEXT NOT NULL DEFAULT 'NO', DEFAULT_ROLE TEXT NOT NULL DEFAULT 'YES', PRIMARY KEY (GRANTEE, GRANTED_ROLE));"
             "CREATE TABLE IF NOT EXISTS %1SYSAUTH$ (GRANTEE TEXT NOT NULL, PRIVILEGE TEXT NOT NULL, ADMIN_OPTION TEXT NOT NULL DEFAULT 'NO',"
             " PRIMARY KEY (GRANTEE, PRIVILEGE));"
             "CREATE TABLE IF NOT EXISTS %1PENDING$ (OWNER TEXT NOT NULL, OBJECT_NAME TEXT NOT NULL, ORIGINAL_NAME TEXT NOT NULL,"
             " OPERATION TEXT NOT NULL, CREATETIME TEXT, DROPTIME TEXT, PRIMARY KEY (OWNER, OBJECT_NAME));"
             "INSERT OR IGNORE INTO %1ROLE$ (ROLE, CREATED) VALUES ('DBA', (SELECT VALUE FROM %1PROPS$ WHERE NAME = 'CREATED'));")
      .arg(prefix);
}

int OraServerCatalog::HashIterations() { return gIterations.load(); }

// Zero or a negative count restores the default. The count applies to hashes made from now on;
// stored ones are checked with their own.
void OraServerCatalog::SetHashIterations(int iterations) { gIterations = iterations > 0 ? iterations : DefaultHashIterations; }

QByteArray OraServerCatalog::HashPassword(const QByteArray& password, const QByteArray& salt, int iterations) {
  // PBKDF2-HMAC-SHA256, one 32-byte block.
  QByteArray out(32, '\0');
  // The function returns 1 on success; anything else raises, so a half-made hash is never
  // returned. The count is raised to at least 1.
  if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                        int(salt.size()), qMax(iterations, 1), EVP_sha256(), int(out.size()),
                        reinterpret_cast<unsigned char*>(out.data())) != 1)
    throw EOraError(oraInternal, QStringLiteral("internal error: password hashing failed"));
  return out;
}

void OraServerCatalog::Create() const {
  if (!MakePrivateFolder(FFolder))
    throw EOraError(oraInternal, QStringLiteral("internal error: cannot create server folder %1").arg(FFolder));
  MakePrivateFile(CatalogFile(FFolder));
  SqliteDb db(CatalogFile(FFolder), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // The journal mode comes before BEGIN because SQLite cannot switch to WAL within a transaction.
  // IF NOT EXISTS and OR IGNORE let Create run on an existing catalogue without losing its rows.
  db.Exec(QStringLiteral(
      "PRAGMA journal_mode=WAL;"
      "BEGIN;"
      "CREATE TABLE IF NOT EXISTS USER$ (USERNAME TEXT PRIMARY KEY, USER_ID INTEGER NOT NULL UNIQUE,"
      " SALT BLOB NOT NULL, PASSWORD_HASH BLOB NOT NULL, ITERATIONS INTEGER NOT NULL,"
      " ACCOUNT_STATUS TEXT NOT NULL DEFAULT 'OPEN', CREATED TEXT NOT NULL, FAILED_LOGINS INTEGER NOT NULL DEFAULT 0,"
      " LOCKED_AT TEXT);"
      "CREATE TABLE IF NOT EXISTS SEQ$ (SEQUENCE_OWNER TEXT NOT NULL, SEQUENCE_NAME TEXT NOT NULL,"
      " MIN_VALUE INTEGER NOT NULL, MAX_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL,"
      " CYCLE_FLAG TEXT NOT NULL DEFAULT 'N', ORDER_FLAG TEXT NOT NULL DEFAULT 'N', CACHE_SIZE INTEGER NOT NULL DEFAULT 20,"
      " LAST_NUMBER INTEGER NOT NULL, CREATED TEXT NOT NULL, START_WITH INTEGER, DRAWN INTEGER NOT NULL DEFAULT 1,"
      " PRIMARY KEY (SEQUENCE_OWNER, SEQUENCE_NAME));"
      "CREATE TABLE IF NOT EXISTS COM$ (OWNER TEXT NOT NULL, TABLE_NAME TEXT NOT NULL, COLUMN_NAME TEXT NOT NULL DEFAULT '',"
      " COMMENTS TEXT, PRIMARY KEY (OWNER, TABLE_NAME, COLUMN_NAME));"
      "CREATE TABLE IF NOT EXISTS PROPS$ (NAME TEXT PRIMARY KEY, VALUE TEXT);"
      "INSERT OR IGNORE INTO PROPS$ VALUES ('VERSION', '19.0.0.0.0');") +
          PrivilegeTablesSql(QString()) + QStringLiteral("COMMIT;"));
  // Keeps the date of the first creation when run again.
  SqliteStmt(db.Handle(), QStringLiteral("INSERT OR IGNORE INTO PROPS$ VALUES ('CREATED', ?)"))
      .Bind(1, DateToIso(QDateTime::currentDateTime()))
      .Step();
}

QString OraServerCatalog::NormalizeName(const QString& name) {
  QString n = name.trimmed();
  const bool quoted = n.size() >= 2 && n.startsWith(u'"') && n.endsWith(u'"');
  // An unquoted name is folded to upper case and a quoted one keeps its case: app becomes APP,
  // while "My App" stays My App.
  n = quoted ? n.mid(1, n.size() - 2) : n.toUpper();
  // A quoted name may hold any character but the quote; it also names the
  // schema's file, so path separators and control characters stay out, as
  // does a leading dot.
  static const QRegularExpression valid(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,127}$"));
  static const QRegularExpression quotedValid(QStringLiteral("^[^\"/\\\\\\x00-\\x1f.][^\"/\\\\\\x00-\\x1f]{0,127}$"));
  // The patterns count characters, the last test bytes: a quoted name of 100 two-byte letters
  // passes the pattern but takes 200 bytes and is refused.
  if (!(quoted ? quotedValid : valid).match(n).hasMatch() || n.toUtf8().size() > 128)
    throw EOraError(911, QStringLiteral("invalid character"));
  return n;
}

void OraServerCatalog::CreateUser(const QString& username, const QString& password) const {
  const QString name = NormalizeName(username);
  // SYS is the catalogue; MAIN and TEMP name the engine's own databases.
  if (name == u"SYS" || name == u"PUBLIC" || name.compare(QLatin1String("MAIN"), Qt::CaseInsensitive) == 0 ||
      name.compare(QLatin1String("TEMP"), Qt::CaseInsensitive) == 0)
    throw EOraError(1920, QStringLiteral("user name '%1' conflicts with another user or role name").arg(name));
  if (password.isEmpty()) throw EOraError(1935, QStringLiteral("missing user or role name"));
  SqliteDb db(CatalogFile(FFolder), SQLITE_OPEN_READWRITE);
  const QByteArray salt = newSalt();
  const int iterations = HashIterations();
  // The check and the insert share one write transaction, so two callers cannot both find the name
  // free and then both add it.
  db.InWriteTransaction([&] {
    SqliteStmt check(db.Handle(), QStringLiteral("SELECT 1 FROM USER$ WHERE USERNAME = ?"));
    if (check.Bind(1, name).Step())
      throw EOraError(1920, QStringLiteral("user name '%1' conflicts with another user or role name").arg(name));
    // The first user gets number 101, each later one the highest number plus one.
    SqliteStmt ins(db.Handle(), QStringLiteral("INSERT INTO USER$ (USERNAME, USER_ID, SALT, PASSWORD_HASH, ITERATIONS, CREATED)"
                                               " VALUES (?, (SELECT IFNULL(MAX(USER_ID), 100) + 1 FROM USER$), ?, ?, ?, ?)"));
    ins.Bind(1, name).Bind(2, salt).Bind(3, pbkdf2(password.toUtf8(), salt, iterations)).Bind(4, iterations);
    ins.Bind(5, DateToIso(QDateTime::currentDateTime())).Step();
    MakePrivateFile(SchemaFile(FFolder, name));
    SqliteDb schema(SchemaFile(FFolder, name), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // WAL mode is recorded in the database file, so later connections find it set.
    schema.Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
  });
}

void OraServerCatalog::SetPassword(const QString& username, const QString& password) const {
  const QString name = NormalizeName(username);
  if (password.isEmpty()) throw EOraError(988, QStringLiteral("missing or invalid password(s)"));
  SqliteDb db(CatalogFile(FFolder), SQLITE_OPEN_READWRITE);
  const QByteArray salt = newSalt();
  const int iterations = HashIterations();
  // Salt, hash and count change in one statement; a hash beside another salt or count would never
  // match again.
  SqliteStmt upd(db.Handle(), QStringLiteral("UPDATE USER$ SET SALT = ?, PASSWORD_HASH = ?, ITERATIONS = ? WHERE USERNAME = ?"));
  upd.Bind(1, salt).Bind(2, pbkdf2(password.toUtf8(), salt, iterations)).Bind(3, iterations).Bind(4, name).Step();
  // An unknown name is no SQL error but an update of no row, so the count of changed rows shows
  // it.
  if (sqlite3_changes(db.Handle()) != 1) throw EOraError(1918, QStringLiteral("user '%1' does not exist").arg(name));
}

// Checks the password before the account's state, and returns the name in its catalogue form. A
// success clears the failure count and may renew the hash.
QString OraServerCatalog::Authenticate(const QString& username, const QString& password) const {
  QString name;
  try {
    name = NormalizeName(username);
  } catch (const EOraError&) {
    // A malformed name gets the same answer as a wrong password, not the "invalid character"
    // error.
    logonDenied();
  }
  if (password.isEmpty()) logonDenied();
  SqliteDb db(CatalogFile(FFolder), SQLITE_OPEN_READWRITE);
  // Must come before the query below, which names both columns and would fail on an older
  // catalogue.
  ensureLogonColumns(db.Handle());
  int rounds = 0;
  {
    SqliteStmt q(db.Handle(), QStringLiteral("SELECT SALT, PASSWORD_HASH, ITERATIONS, ACCOUNT_STATUS, FAILED_LOGINS, LOCKED_AT"
                                             " FROM USER$ WHERE USERNAME = ?"));
    if (!q.Bind(1, name).Step()) {
      // Spend the same time as for a known user, so a wrong name and a
      // wrong password cannot be told apart by timing.
      pbkdf2(password.toUtf8(), QByteArray(16, '\0'), HashIterations());
      logonDenied();
    }
    // The count stored with the user must be used, since the hash was made with it and today's
    // setting may differ.
    rounds = int(q.Int(2));
    const QByteArray hash = pbkdf2(password.toUtf8(), q.Blob(0), rounds);
    if (!constantTimeEqual(hash, q.Blob(1))) {
      countFailedLogon(db.Handle(), name);
      logonDenied();
    }
    // A wrong password is told apart from a locked account only by one who knows the password.
    QString status = q.Text(3);
    if (status == kTimedLock) {
      QDateTime lockedAt;
      // An unreadable LOCKED_AT keeps the account locked. A readable one opens it after 86400
      // seconds, and only in the local status for now; the update below stores it.
      if (IsoToDateTime(q.Text(5), lockedAt) && lockedAt.secsTo(QDateTime::currentDateTime()) >= kPasswordLockSeconds)
        status = QStringLiteral("OPEN");  // the lock time has run out
    }
    if (status != u"OPEN") throw EOraError(28000, QStringLiteral("the account is locked"));
    // Writes only when there is a failure count or an expired lock to clear, so an ordinary logon
    // leaves the row alone.
    if (q.Int(4) != 0 || q.Text(3) != status)
      SqliteStmt(db.Handle(), QStringLiteral("UPDATE USER$ SET FAILED_LOGINS = 0, LOCKED_AT = NULL, ACCOUNT_STATUS = 'OPEN' WHERE USERNAME = ?"))
          .Bind(1, name)
          .Step();
  }
  // A hash made with fewer rounds than today's is made again, now that the
  // password is known to be right.
  const int iterations = HashIterations();
  // A hash is only ever strengthened here: with a lower setting than the stored count nothing is
  // rewritten.
  if (rounds < iterations) {
    const QByteArray salt = newSalt();
    // The condition on ITERATIONS leaves the row alone if another logon or a password change has
    // already stored a different count.
    SqliteStmt upd(db.Handle(), QStringLiteral("UPDATE USER$ SET SALT = ?, PASSWORD_HASH = ?, ITERATIONS = ? WHERE USERNAME = ?"
                                               " AND ITERATIONS = ?"));
    try {
      upd.Bind(1, salt).Bind(2, pbkdf2(password.toUtf8(), salt, iterations)).Bind(3, iterations).Bind(4, name).Bind(5, rounds).Step();
    } catch (const EOraError&) {
      // A busy catalogue only delays the upgrade to the next login.
    }
  }
  return name;
}

void OraServerCatalog::CreateAdministrator(const QString& username, const QString& password) const {
  // Two separate steps: if the grant fails, the user exists without the role.
  CreateUser(username, password);
  Grant(username, QStringLiteral("DBA"));
}

void OraServerCatalog::Grant(const QString& grantee, const QString& privilegeOrRole) const {
  const QString name = NormalizeName(grantee);
  const QString what = privilegeOrRole.trimmed().toUpper();
  SqliteDb db(CatalogFile(FFolder), SQLITE_OPEN_READWRITE);
  // Makes the privilege tables, and with them the DBA role, in a catalogue that has none yet.
  db.Exec(PrivilegeTablesSql(QString()));
  // A name found among the roles is granted as a role, any other is stored as a system privilege
  // without being checked. A grant that exists already stays as it is, its admin option included.
  SqliteStmt role(db.Handle(), QStringLiteral("SELECT 1 FROM ROLE$ WHERE ROLE = ?"));
  if (role.Bind(1, what).Step())
    SqliteStmt(db.Handle(), QStringLiteral("INSERT OR IGNORE INTO ROLEGRANT$ (GRANTEE, GRANTED_ROLE, ADMIN_OPTION) VALUES (?, ?, 'NO')"))
        .Bind(1, name)
        .Bind(2, what)
        .Step();
  else
    SqliteStmt(db.Handle(), QStringLiteral("INSERT OR IGNORE INTO SYSAUTH$ (GRANTEE, PRIVILEGE, ADMIN_OPTION) VALUES (?, ?, 'NO')"))
        .Bind(1, name)
        .Bind(2, what)
        .Step();
  // Sessions read their grants again.
  db.Exec(QStringLiteral("UPDATE PROPS$ SET VALUE = CAST(VALUE AS INTEGER) + 1 WHERE NAME = 'DDL_SEQ'"));
}

QStringList OraServerCatalog::Users() const {
  // Opened for reading only, so a missing catalogue is not created by listing its users.
  SqliteDb db(CatalogFile(FFolder), SQLITE_OPEN_READONLY);
  SqliteStmt q(db.Handle(), QStringLiteral("SELECT USERNAME FROM USER$ ORDER BY USERNAME"));
  QStringList out;
  while (q.Step()) out << q.Text(0);
  return out;
}

}  // namespace oradb
