#pragma once
// The connect-dialog mechanism: a session with its login prompt on asks its
// TConnectDialog, which creates the dialog registered under DialogClass
// (the program registers its connection list under "TConnectListDialog").
// The dialog connects the session itself (PerformConnect) and answers true.
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace oradb {

class TOraSession;

class TConnectDialog : public QObject {
  Q_OBJECT

public:
  explicit TConnectDialog(QObject* owner = nullptr) : QObject(owner) {}

  TOraSession* Session() const;
  void SetSession(TOraSession* session);
  QString DialogClass() const { return FDialogClass; }
  void SetDialogClass(const QString& name) { FDialogClass = name; }
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& v) { FCaption = v; }
  QString ConnectButton() const { return FConnectButton; }
  void SetConnectButton(const QString& v) { FConnectButton = v; }
  QString CancelButton() const { return FCancelButton; }
  void SetCancelButton(const QString& v) { FCancelButton = v; }

  // Shows the registered dialog modally; true when it connected the session.
  bool Execute();

  using Factory = std::function<bool(TConnectDialog* dialog)>;
  static void RegisterDialogClass(const QString& name, Factory factory);
  static void UnregisterDialogClass(const QString& name);
  static bool IsRegistered(const QString& name);

private:
  QPointer<QObject> FSession;
  QString FDialogClass;
  QString FCaption = QStringLiteral("Connect");
  QString FConnectButton = QStringLiteral("Connect");
  QString FCancelButton = QStringLiteral("Cancel");
};

// The connect identifiers and Oracle homes the client configuration knows.
class TOraServerEnumerator {
public:
  QString HomeName;
  void GetServerList(QStringList& list) const;
  static QStringList HomeNames();
  QString TnsNamesFile() const;
};

}  // namespace oradb
