#pragma once
// TOraSession: one connection to a server, with the settings the program
// gives it (connect text, direct mode, Oracle home, schema, date format,
// auto-commit) and its transaction. Queries, statements and scripts run on
// it; Clone makes one more connection with the same settings.
#include "db/OraConnectDialog.h"
#include "db/OraDriver.h"
#include "db/OraError.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace oradb {

class TOraSession : public QObject {
  Q_OBJECT

public:
  explicit TOraSession(QObject* owner = nullptr);
  ~TOraSession() override;

  // The rendered connection text: "User ID=...;Password=...;Data Source=..."
  // (direct: "Server=...;Port=...;SID=..." or "Service Name=..." and
  // "Direct=True"). Setting it also accepts "user/password@server[^home]".
  QString ConnectString() const;
  void SetConnectString(const QString& text);

  QString Username() const { return FUsername; }
  void SetUsername(const QString& v) { FUsername = v; }
  QString Password() const { return FPassword; }
  void SetPassword(const QString& v) { FPassword = v; }
  // TNS alias or direct text ("host:port:sid=X", "host:port:sn=X").
  QString Server() const { return FServer; }
  void SetServer(const QString& v) { FServer = v; }
  // The schema the session works in; after connecting, the connected one.
  QString Schema() const;
  void SetSchema(const QString& v) { FSchema = v; }
  QString HomeName() const { return FHomeName; }
  void SetHomeName(const QString& v) { FHomeName = v; }
  bool Direct() const { return FDirect; }
  void SetDirect(bool v) { FDirect = v; }
  QString DateFormat() const { return FDateFormat; }
  void SetDateFormat(const QString& format);
  bool AutoCommit() const { return FAutoCommit; }
  void SetAutoCommit(bool v) { FAutoCommit = v; }
  bool LoginPrompt() const { return FLoginPrompt; }
  void SetLoginPrompt(bool v) { FLoginPrompt = v; }
  // Accepted for the callers' settings; the layer is always thread-safe and Unicode.
  bool ThreadSafety() const { return true; }
  void SetThreadSafety(bool) {}
  void SetUseUnicode(bool) {}
  TConnectDialog* ConnectDialog() const { return FConnectDialog; }
  void SetConnectDialog(TConnectDialog* dialog) { FConnectDialog = dialog; }
  // The driver this session connects with (the embedded engine unless set).
  void SetDriver(std::shared_ptr<OraDriver> driver) { FDriver = std::move(driver); }

  // Connects; with LoginPrompt and a connect dialog the dialog asks first
  // (EAbort when it is cancelled). Raises EOraError for a failed logon.
  void Connect();
  // Connects with the current settings, never prompting (the connect dialog uses it).
  void PerformConnect();
  void Disconnect();
  bool Connected() const { return FConnection != nullptr; }

  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const;

  // Runs one statement without a query object; answers the first out value
  // (RETURNING ... INTO) or nothing.
  QVariant ExecSQL(const QString& text, const QVariantList& params = {});

  QString ServerVersion() const;
  QString ServerVersionFull() const;

  // One more session with the same settings, connected when this one is.
  TOraSession* Clone(QObject* owner = nullptr) const;

  // Called with every server error of this session's queries, statements and
  // scripts; clearing Fail swallows the error (the operation ends silently).
  std::function<void(TOraSession* Sender, const EOraError& E, bool& Fail)> OnError;

  // For the access classes: the live connection (raises ORA-03114 when closed).
  OraConnection& Connection();
  // Passes an error through OnError; true when it is to be raised.
  bool ShouldRaise(const EOraError& e);
  // Objects that run on the session are closed when it disconnects.
  void RegisterUser(QObject* user);

signals:
  void AfterConnect();
  void AfterDisconnect();
  void BeforeDisconnect();

private:
  std::shared_ptr<OraDriver> FDriver;
  std::unique_ptr<OraConnection> FConnection;
  QString FUsername, FPassword, FServer, FSchema, FHomeName;
  QString FDateFormat;
  bool FDirect = false;
  bool FAutoCommit = false;
  bool FLoginPrompt = false;
  QPointer<TConnectDialog> FConnectDialog;
  QList<QPointer<QObject>> FUsers;
};

}  // namespace oradb
