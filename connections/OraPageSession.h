#pragma once
// The main window's view of a page's session over an access-layer session.

#include "frame/PageFrames.h"

namespace oradb {
class TOraSession;
}

class TOraPageSession : public TPageSession {
 public:
  explicit TOraPageSession(oradb::TOraSession* Session) : FSession(Session) {}
  bool Connected() const override;
  bool InTransaction() const override;
  void Commit() override;
  void Rollback() override;
  QString ServerVersion() const override;
  // Connects again with the stored settings, without the connect prompt.
  void Reconnect() override;
  QObject* SessionObject() override;
  oradb::TOraSession* Session() const { return FSession; }

 private:
  oradb::TOraSession* FSession;
};

// "SCHEMA@DATABASE" of a session: its schema, "@" and its server text upper-cased
// with everything up to its last ":" and then up to its first "=" removed.
QString SessionSchemaName(const oradb::TOraSession& Session);
// The text that reopens the session later: its rendered connection text
// without the password, with "^" and the Oracle home for a client session.
QString SessionConnectString(const oradb::TOraSession& Session);

// Opens a session from a stored connection text the way a schema-browser page
// does: before "^" the connection text, after it the Oracle home, "Direct=True"
// selects direct mode, an empty text lets the session's connect dialog ask.
// A text without a password takes it from the secret store, else asks the
// user. False for any failure or a cancel, without a message.
bool ConnectSession(oradb::TOraSession& Session, const QString& ConnectString);
// The secret-store key of a session's connection (see PasswordKey).
QString SessionPasswordKey(const oradb::TOraSession& Session);
