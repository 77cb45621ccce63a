/*
 * Holds a session's logon settings, turns them into connect text and back, and runs transactions
 * and single statements over one connection. Settings are plain fields until PerformConnect hands
 * them to the driver; from then on a non-null FConnection is what "connected" means throughout.
 * Connect wraps PerformConnect with the optional dialog, and ExecSQL connects on demand. Server
 * errors from Commit, Rollback and statement execution pass through ShouldRaise, where a handler
 * can swallow them. Disconnect closes the registered users before it drops the connection they run
 * on.
 */
#include "db/OraSession.h"

#include "db/OraConnectDialog.h"
#include "db/OraFormat.h"
#include "db/SqlWords.h"

#include <QDateTime>
#include <QUrl>

namespace oradb {
namespace {

// Values that would break the text (separators, quotes, the program's own
// "^" and "||" markers, blanks at the ends) are written quoted and
// percent-encoded; others as they are.
QString encodeValue(const QString& v) {
  // The percent sign is in the set so that a literal one survives decoding: 50% is written as
  // "50%25", and a;b as "a%3Bb".
  static const QString special = QStringLiteral(";=\"^|%");
  bool plain = v.trimmed() == v;
  for (QChar c : v) plain = plain && !special.contains(c);
  if (plain) return v;
  QString out = QStringLiteral("\"");
  for (QChar c : v) {
    if (special.contains(c)) out += u'%' + QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
    else out += c;
  }
  return out + u'"';
}

// Percent-decoding applies to quoted values only, so an unquoted %41 stays as typed. The size
// check keeps a lone quote from counting as both the opening and the closing one.
QString decodeValue(QString v) {
  v = v.trimmed();
  if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
    return QUrl::fromPercentEncoding(v.mid(1, v.size() - 2).toUtf8());
  return v;
}

}  // namespace

TOraSession::TOraSession(QObject* owner) : QObject(owner) {}

// Disconnect runs signal handlers and the users' Close, which may throw; an exception leaving a
// destructor would end the program.
TOraSession::~TOraSession() {
  try {
    Disconnect();
  } catch (...) {
  }
}

QString TOraSession::ConnectString() const {
  QStringList parts;
  parts << QStringLiteral("User ID=") + encodeValue(FUsername) << QStringLiteral("Password=") + encodeValue(FPassword);
  bool directDone = false;
  if (FDirect) {
    // host:port:sid=X, host:port:sn=X or host:port/service
    QString s = FServer, host, port, sid, service;
    const int slash = s.indexOf(u'/');
    if (slash >= 0) service = s.mid(slash + 1), s = s.left(slash);
    const QStringList p = s.split(u':');
    host = p.value(0);
    port = p.value(1);
    // Whatever follows the second colon is the SID or service part; without a prefix it is taken
    // as a SID.
    const QString rest = p.mid(2).join(u':');
    if (rest.startsWith(QLatin1String("sid="), Qt::CaseInsensitive)) sid = rest.mid(4);
    else if (rest.startsWith(QLatin1String("sn="), Qt::CaseInsensitive)) service = rest.mid(3);
    else if (!rest.isEmpty()) sid = rest;
    // db1:1521:sid=ORCL becomes Server=db1;Port=1521;SID=ORCL. Text without a host, or without
    // both SID and service, falls through to Data Source unsplit, so nothing typed is lost.
    if (!host.isEmpty() && (!sid.isEmpty() || !service.isEmpty())) {
      parts << QStringLiteral("Server=") + encodeValue(host);
      if (!port.isEmpty()) parts << QStringLiteral("Port=") + encodeValue(port);
      parts << (sid.isEmpty() ? QStringLiteral("Service Name=") + encodeValue(service) : QStringLiteral("SID=") + encodeValue(sid));
      directDone = true;
    }
  }
  if (!directDone) parts << QStringLiteral("Data Source=") + encodeValue(FServer);
  if (!FSchema.isEmpty() && FSchema.compare(FUsername, Qt::CaseInsensitive) != 0)
    parts << QStringLiteral("Schema=") + encodeValue(FSchema);
  if (FDirect) parts << QStringLiteral("Direct=True");
  return parts.join(u';');
}

// Accepts key=value text or a user/password@server logon. User, password and server are replaced
// in both forms, while schema, home and direct mode keep their earlier values unless the text
// names them.
void TOraSession::SetConnectString(const QString& text) {
  const QString t = text.trimmed();
  const int eq = t.indexOf(u'='), slash = t.indexOf(u'/'), at = t.indexOf(u'@');
  // An "=" counts only ahead of any "/" or "@": in scott/pw@db1:1521:sid=X it belongs to the
  // server part, so the text is read as a logon.
  const bool keyValue = eq >= 0 && (slash < 0 || eq < slash) && (at < 0 || eq < at);
  if (!keyValue) {
    // user/password@server
    QString userPart = t, server;
    if (at >= 0) userPart = t.left(at), server = t.mid(at + 1);
    const int s = userPart.indexOf(u'/');
    FUsername = s >= 0 ? userPart.left(s) : userPart;
    FPassword = s >= 0 ? userPart.mid(s + 1) : QString();
    // user/password@alias^home: the home follows the first "^" after the "@".
    const int caret = server.indexOf(u'^');
    if (caret >= 0) FHomeName = server.mid(caret + 1), server = server.left(caret);
    FServer = server;
    return;
  }
  QString host, port, sid, service, source;
  FUsername.clear(), FPassword.clear(), FServer.clear();
  // Split at ";" outside double quotes.
  QStringList items;
  QString cur;
  bool quoted = false;
  for (QChar c : t) {
    // The quotes stay in the item, because decodeValue needs them to know that the value is
    // encoded.
    if (c == u'"') quoted = !quoted;
    if (c == u';' && !quoted) items << cur, cur.clear();
    else cur += c;
  }
  items << cur;
  for (const QString& item : items) {
    // Splitting at the first "=" lets an unquoted value such as db1:1521:sid=X keep its own.
    const int e = item.indexOf(u'=');
    if (e < 0) continue;
    const QString key = item.left(e).trimmed().toLower();
    const QString value = decodeValue(item.mid(e + 1));
    if (key == u"user id" || key == u"user" || key == u"uid") FUsername = value;
    else if (key == u"password" || key == u"pwd") FPassword = value;
    else if (key == u"data source" || (key == u"server" && value.contains(u':'))) source = value;
    else if (key == u"server" || key == u"host") host = value;
    else if (key == u"port") port = value;
    else if (key == u"sid") sid = value;
    else if (key == u"service name") service = value;
    else if (key == u"schema") FSchema = value;
    else if (key == u"home name" || key == u"home") FHomeName = value;
    else if (key == u"direct") FDirect = value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
  }
  // A complete source wins over separate parts. Server=db1;SID=ORCL is joined as
  // db1:1521:sid=ORCL, the form ConnectString can split again.
  if (!source.isEmpty()) FServer = source;
  else if (!host.isEmpty())
    FServer = host + u':' + (port.isEmpty() ? QStringLiteral("1521") : port) + u':' +
              (sid.isEmpty() ? QStringLiteral("sn=") + service : QStringLiteral("sid=") + sid);
}

QString TOraSession::Schema() const { return FConnection ? FConnection->Schema() : FSchema; }

// An empty format is stored for the next connect but not sent to a live connection.
void TOraSession::SetDateFormat(const QString& format) {
  FDateFormat = format;
  if (FConnection && !format.isEmpty()) FConnection->SetDateFormat(format);
}

void TOraSession::Connect() {
  if (FConnection) return;
  if (FLoginPrompt && FConnectDialog) {
    FConnectDialog->SetSession(this);
    // The dialog has to connect through PerformConnect; calling Connect here would open the prompt
    // again. Accepting the dialog without a connection counts as a cancel.
    if (!FConnectDialog->Execute() || !FConnection) throw EAbort();
    return;
  }
  PerformConnect();
}

void TOraSession::PerformConnect() {
  if (FConnection) return;
  OraConnectParams p;
  p.username = FUsername;
  p.password = FPassword;
  p.server = FServer;
  p.direct = FDirect;
  p.homeName = FHomeName;
  p.schema = FSchema;
  p.dateFormat = FDateFormat;
  OraDriver& driver = FDriver ? *FDriver : OraDriver::Default();
  // If the driver throws, FConnection stays null and AfterConnect is not emitted, so a later
  // attempt starts clean.
  FConnection = driver.Connect(p);
  emit AfterConnect();
}

// BeforeDisconnect handlers still see a live connection, AfterDisconnect handlers a closed one.
// The direct calls to Close finish before the reset, and a server error in the rollback does not
// stop the connection from being released.
void TOraSession::Disconnect() {
  if (!FConnection) return;
  emit BeforeDisconnect();
  // Queries and statements on this session let go of their cursors first.
  for (const QPointer<QObject>& user : FUsers)
    if (user) QMetaObject::invokeMethod(user, "Close", Qt::DirectConnection);
  FUsers.clear();
  try {
    if (FConnection->InTransaction()) FConnection->Rollback();  // the server rolls back an open transaction too
  } catch (const EOraError&) {
  }
  FConnection.reset();
  emit AfterDisconnect();
}

OraConnection& TOraSession::Connection() {
  if (!FConnection) throw EOraError(oraNotConnected, QStringLiteral("ORACLE not connected"));
  return *FConnection;
}

// Call it inside a catch block and rethrow on true; without a handler the answer is true.
bool TOraSession::ShouldRaise(const EOraError& e) {
  bool fail = true;
  if (OnError) OnError(this, e, fail);
  return fail;
}

// Registering twice has no effect, and entries of deleted objects are dropped on the way.
// Disconnect empties the list, so a user must register again after a reconnect.
void TOraSession::RegisterUser(QObject* user) {
  for (const QPointer<QObject>& u : FUsers)
    if (u == user) return;
  FUsers.removeAll(nullptr);
  FUsers << user;
}

void TOraSession::StartTransaction() { Connection().StartTransaction(); }

void TOraSession::Commit() {
  try {
    Connection().Commit();
  } catch (const EOraError& e) {
    if (ShouldRaise(e)) throw;
  }
}

void TOraSession::Rollback() {
  try {
    Connection().Rollback();
  } catch (const EOraError& e) {
    if (ShouldRaise(e)) throw;
  }
}

bool TOraSession::InTransaction() const { return FConnection && FConnection->InTransaction(); }

// Parameters pair with the bind names by position, and missing ones become invalid variants.
// Connecting happens outside the try, so a failed logon reaches the caller without passing through
// OnError.
QVariant TOraSession::ExecSQL(const QString& text, const QVariantList& params) {
  if (!FConnection) Connect();
  std::vector<OraBind> binds;
  int i = 0;
  for (const QString& name : BindNames(text)) binds.push_back({name, params.value(i++), ptUnknown});
  try {
    auto cursor = Connection().Execute(text, binds, {});
    if (FAutoCommit && InTransaction()) Connection().Commit();
    // Execute writes out values back into the binds, so a changed bind marks the result: an :id
    // passed without a parameter starts invalid and, once it holds 7, 7 is returned.
    for (size_t k = 0; k < binds.size(); ++k)
      if (binds[k].value != params.value(int(k))) return binds[k].value;
  } catch (const EOraError& e) {
    if (ShouldRaise(e)) throw;
  }
  return {};
}

QString TOraSession::ServerVersion() const { return FConnection ? FConnection->ServerVersion() : QString(); }
QString TOraSession::ServerVersionFull() const { return FConnection ? FConnection->ServerVersionFull() : QString(); }

// The copy takes the live schema when connected and connects without a prompt. OnError, the login
// prompt setting, the dialog and the registered users are not carried over.
TOraSession* TOraSession::Clone(QObject* owner) const {
  auto* s = new TOraSession(owner);
  s->FDriver = FDriver;
  s->FUsername = FUsername;
  s->FPassword = FPassword;
  s->FServer = FServer;
  s->FSchema = FConnection ? FConnection->Schema() : FSchema;
  s->FHomeName = FHomeName;
  s->FDirect = FDirect;
  s->FDateFormat = FDateFormat;
  s->FAutoCommit = FAutoCommit;
  if (FConnection) {
    try {
      s->PerformConnect();
    } catch (...) {
      // With an owner, the failed copy is left to its QObject parent, which deletes it.
      if (!owner) delete s;
      throw;
    }
  }
  return s;
}

}  // namespace oradb
