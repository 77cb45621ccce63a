/*
 * Adapts an access-layer session to the page interface and turns sessions into texts and back.
 * SessionConnectString produces the text that ConnectSession later splits at "^", and
 * SessionPasswordKey names the stored password that ConnectSession tries before asking the user.
 * State queries accept a null session, while Commit, Rollback and Reconnect need a real one.
 */
#include "connections/OraPageSession.h"

#include "connections/ConnectionText.h"
#include "connections/PasswordStore.h"
#include "db/OraSession.h"

bool TOraPageSession::Connected() const { return FSession && FSession->Connected(); }
bool TOraPageSession::InTransaction() const { return Connected() && FSession->InTransaction(); }
void TOraPageSession::Commit() { FSession->Commit(); }
void TOraPageSession::Rollback() { FSession->Rollback(); }
QString TOraPageSession::ServerVersion() const { return Connected() ? FSession->ServerVersion() : QString(); }
QObject* TOraPageSession::SessionObject() { return FSession; }

void TOraPageSession::Reconnect() {
  // The prompt setting belongs to the session, so it is put back on success and on failure alike;
  // the error still reaches the caller.
  const bool Prompt = FSession->LoginPrompt();
  FSession->SetLoginPrompt(false);
  try {
    FSession->Connect();
  } catch (...) {
    FSession->SetLoginPrompt(Prompt);
    throw;
  }
  FSession->SetLoginPrompt(Prompt);
}

// With schema SCOTT, the server "db1:1521:sid=orcl" becomes "SID=ORCL" after the last colon, then
// "ORCL", giving "SCOTT@ORCL".
QString SessionSchemaName(const oradb::TOraSession& Session) {
  QString Server = Session.Server().toUpper();
  if (const int Colon = Server.lastIndexOf(QLatin1Char(':')); Colon >= 0) Server = Server.mid(Colon + 1);
  if (const int Eq = Server.indexOf(QLatin1Char('=')); Eq >= 0) Server = Server.mid(Eq + 1);
  return Session.Schema() + QLatin1Char('@') + Server;
}

QString SessionConnectString(const oradb::TOraSession& Session) {
  QString Text = RemoveSessionPassword(Session.ConnectString());
  if (!Session.Direct() && !Session.HomeName().isEmpty()) Text += QLatin1Char('^') + Session.HomeName();
  return Text;
}

QString SessionPasswordKey(const oradb::TOraSession& Session) {
  return (Session.Username() + QStringLiteral("/@") + Session.Server()).toUpper();
}

bool ConnectSession(oradb::TOraSession& Session, const QString& ConnectString) {
  try {
    if (ConnectString.trimmed().isEmpty()) {
      Session.SetLoginPrompt(true);
      Session.Connect();
      return Session.Connected();
    }
    const int Caret = ConnectString.indexOf(QLatin1Char('^'));
    Session.SetConnectString(Caret >= 0 ? ConnectString.left(Caret) : ConnectString);
    // A text without "^" sets an empty home, so one left from an earlier connection is not reused.
    Session.SetHomeName(Caret >= 0 ? ConnectString.mid(Caret + 1) : QString());
    Session.SetDirect(ConnectString.contains(QStringLiteral("Direct=True"), Qt::CaseInsensitive));
    if (Session.Password().isEmpty()) {
      std::optional<QString> Password = PasswordStore().Read(SessionPasswordKey(Session));
      // An unset result means no stored password was obtained; a stored empty one would be used
      // without asking.
      if (!Password) Password = AskPassword(Session.Username() + QLatin1Char('@') + Session.Server());
      if (!Password) return false;
      Session.SetPassword(*Password);
    }
    Session.SetLoginPrompt(false);
    Session.Connect();
    return Session.Connected();
  } catch (...) {
    return false;
  }
}
