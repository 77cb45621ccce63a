#pragma once
// Users and privileges: the create user dialog (user, password, roles), the
// grant dialog (privileges on an object to a user, a role or PUBLIC), the
// change-password dialog and the drop confirmations for tables and users.

#include "schema/dialogs/CreateObjectDialog.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class TVXComboBox;
class TVXEdit;
class TVXStringGrid;

// A password goes between double quotes, which it therefore may not hold.
bool CheckPasswordText(const QString& Password);

class TCreateUserDialog : public TCreateObjectBaseDialog {
  Q_OBJECT
 public:
  explicit TCreateUserDialog(QWidget* AOwner = nullptr);
  bool CheckFields() override;
  void CreateSQL() override;
  void Initialize() override;

  TVXEdit* UsernameEdit = nullptr;
  TVXEdit* PasswordEdit = nullptr;
  QCheckBox* PasswordExpiredCheckBox = nullptr;
  TVXStringGrid* RolesStringGrid = nullptr;
};

class TGrantPrivilegesDialog : public TCreateObjectBaseDialog {
  Q_OBJECT
 public:
  explicit TGrantPrivilegesDialog(QWidget* AOwner = nullptr);
  bool CheckFields() override;
  void CreateSQL() override;
  void Initialize() override;

  QList<QCheckBox*> PrivilegeCheckBoxes;  // SELECT, INSERT, UPDATE, DELETE, EXECUTE, ALTER, DEBUG
  TVXEdit* OnEdit = nullptr;
  QRadioButton* UserRadioButton = nullptr;
  QRadioButton* RoleRadioButton = nullptr;
  QRadioButton* PublicRadioButton = nullptr;
  TVXComboBox* UserComboBox = nullptr;
  TVXComboBox* RoleComboBox = nullptr;
  QCheckBox* GrantOptionCheckBox = nullptr;
};

class TChangeUserPasswordDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TChangeUserPasswordDialog(QWidget* AOwner = nullptr);
  // Opens with an empty password; true on OK.
  bool Open(const QString& UserName);
  // ALTER USER ... IDENTIFIED BY "..." (no ";"), run by the caller.
  QString GetSQL() const;
  void ClearPassword();

  QString FUserName;
  TVXEdit* PasswordEdit = nullptr;
};

// The drop confirmations: a message with the information icon and the
// drop's options, "Yes" and "No".
class TDropConfirmDialog : public TDialog {
  Q_OBJECT
 public:
  TDropConfirmDialog(QWidget* AOwner, const QStringList& Options);
  QLabel* MessageLabel = nullptr;
  QLabel* InfoImage = nullptr;

 protected:
  bool OpenWith(const QString& Message);
  QList<QCheckBox*> FOptions;
};

class TDropTableDialog : public TDropConfirmDialog {
  Q_OBJECT
 public:
  explicit TDropTableDialog(QWidget* AOwner = nullptr);
  bool Open(const QString& TableName) { return OpenWith(QStringLiteral("Drop table %1, are you sure?").arg(TableName)); }
  bool GetCascadeConstraints() const;
  bool GetPurge() const;
  QCheckBox* CascadeConstraintsCheckBox = nullptr;
  QCheckBox* PurgeCheckBox = nullptr;
};

class TDropUserDialog : public TDropConfirmDialog {
  Q_OBJECT
 public:
  explicit TDropUserDialog(QWidget* AOwner = nullptr);
  bool Open(const QString& TableName) { return OpenWith(QStringLiteral("Drop user %1, are you sure?").arg(TableName)); }
  bool GetCascadeObjects() const;
  QCheckBox* CascadeCheckBox = nullptr;
};

TCreateUserDialog* CreateUserDialog();
TGrantPrivilegesDialog* GrantPrivilegesDialog();
// Kept for the whole run; it opens empty every time.
TChangeUserPasswordDialog* ChangeUserPasswordDialog();
TDropTableDialog* DropTableDialog();
TDropUserDialog* DropUserDialog();
