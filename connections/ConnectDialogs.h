#pragma once
// The two small dialogs that add and edit saved connections: a client entry
// (user, password, TNS alias, Oracle home) and a direct entry (user,
// password, host, port, SID or service name). Both can ask to keep the
// password in the desktop secret store.

#include "common/Dialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TVXComboBox;
class TVXEdit;

class TConnectClientDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TConnectClientDialog(QWidget* Owner);
  ~TConnectClientDialog() override;

  QString Username() const;
  void SetUsername(const QString& Value);
  QString Password() const;
  void SetPassword(const QString& Value);
  QString Database() const;
  void SetDatabase(const QString& Value);
  // Empty when the home box shows "Default".
  QString HomeName() const;
  void SetHomeName(const QString& Value);
  bool SavePassword() const;
  void SetSavePassword(bool Value);

  // Clear empties every field first; true when the dialog closed with OK.
  bool Open(bool Clear);
  // The OK button's check: a message and false when a field is missing.
  bool CheckFields();

  TVXEdit* UsernameEdit = nullptr;
  QLineEdit* PasswordEdit = nullptr;
  TVXComboBox* DatabaseComboBox = nullptr;
  TVXComboBox* HomeComboBox = nullptr;
  QCheckBox* SavePasswordCheckBox = nullptr;
  QPushButton* OKButton = nullptr;

 private:
  void FillDatabases(const QString& Select);
  void FillHomes(const QString& Select);
};

class TConnectDirectDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TConnectDirectDialog(QWidget* Owner);
  ~TConnectDirectDialog() override;

  QString Username() const;
  void SetUsername(const QString& Value);
  QString Password() const;
  void SetPassword(const QString& Value);
  QString Host() const;
  void SetHost(const QString& Value);
  QString Port() const;
  void SetPort(const QString& Value);
  QString SID() const;
  void SetSID(const QString& Value);
  QString ServiceName() const;
  void SetServiceName(const QString& Value);
  bool SavePassword() const;
  void SetSavePassword(bool Value);

  bool Open(bool Clear);
  bool CheckFields();

  TVXEdit* UsernameEdit = nullptr;
  QLineEdit* PasswordEdit = nullptr;
  TVXEdit* HostEdit = nullptr;
  TVXEdit* PortEdit = nullptr;
  TVXEdit* SIDEdit = nullptr;
  TVXEdit* ServiceNameEdit = nullptr;
  QCheckBox* SavePasswordCheckBox = nullptr;
  QPushButton* OKButton = nullptr;

 private:
  void UpdateSIDAndServiceName();
};

// The single dialogs of an owner (the list dialog that asks); made on first use.
TConnectClientDialog* ConnectClientDialog(QWidget* Owner);
TConnectDirectDialog* ConnectDirectDialog(QWidget* Owner);
