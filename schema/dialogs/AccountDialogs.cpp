/*
 * Collects the choices for creating a user, granting privileges, changing a password and
 * confirming drops, and turns the first three into SQL text. The create and grant dialogs follow
 * one pattern: Initialize fills the controls from the dictionary, CheckFields tests them and
 * CreateSQL hands the statement to SetSourceSQL. The password dialog and the drop confirmations
 * are modal instead: the caller opens them, and on a true result reads GetSQL or the option
 * getters. The dialogs are reached through the accessor functions at the end, each backed by its
 * own pointer.
 */
#include "schema/dialogs/AccountDialogs.h"
#include "common/HandlerGuard.h"

#include "common/MessageDialogs.h"
#include "controls/VXControls.h"
#include "controls/VXStringGrid.h"
#include "schema/dialogs/DdlNames.h"
#include "schema/dialogs/TableDdl.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when its dialog is deleted, for example along with its parent,
// so a slot here cannot be left dangling.
QPointer<TCreateUserDialog> GCreateUserDialog;
QPointer<TGrantPrivilegesDialog> GGrantPrivilegesDialog;
QPointer<TChangeUserPasswordDialog> GChangeUserPasswordDialog;
QPointer<TDropTableDialog> GDropTableDialog;
QPointer<TDropUserDialog> GDropUserDialog;

// The third line is an SQL comment, so there is no bind to fill, and the line break after it keeps
// ORDER BY out of the comment. DISTINCT is needed because a role has one row for each grantee; a
// role granted to nobody is not listed.
const char* const KRolesSQL =
    "SELECT DISTINCT granted_role\n"
    "  FROM dba_role_privs\n"
    "-- WHERE grantee = :p_object_name\n"
    "ORDER BY 1";
const char* const KAllUsersSQL = "SELECT username FROM all_users ORDER BY 1";
const char* const KDistinctGrantedRolesSQL = "SELECT DISTINCT granted_role FROM dba_role_privs ORDER BY 1";

TVXEdit* NewPasswordEdit(QWidget* Parent) {
  auto* E = new TVXEdit(Parent);
  E->setObjectName(QStringLiteral("PasswordEdit"));
  E->setToolTip(QStringLiteral("Password"));
  E->setEchoMode(QLineEdit::Password);
  return E;
}

}  // namespace

// Reports the error itself, so a caller only has to stop when the answer is false. Both the create
// user and the change password dialogs ask it before the password is put into a statement.
bool CheckPasswordText(const QString& Password) {
  if (!Password.contains(QLatin1Char('"'))) return true;
  ShowErrorMessage(QStringLiteral("A password cannot contain a double quote."));
  return false;
}

// Create user.

TCreateUserDialog::TCreateUserDialog(QWidget* AOwner) : TCreateObjectBaseDialog(AOwner) {
  setObjectName(QStringLiteral("CreateUserDialog"));
  setWindowTitle(QStringLiteral("Create User"));
  UsernameEdit = NewUpperCaseEdit(this, QStringLiteral("UsernameEdit"), QStringLiteral("Username"));
  PasswordEdit = NewPasswordEdit(this);
  PasswordExpiredCheckBox = new QCheckBox(QStringLiteral("Password Expired"), this);
  PasswordExpiredCheckBox->setObjectName(QStringLiteral("PasswordExpiredCheckBox"));
  AddLabelledRow(TopLayout(), QStringLiteral("User Name"), UsernameEdit);
  AddLabelledRow(TopLayout(), QStringLiteral("Password"), PasswordEdit);
  TopLayout()->addWidget(PasswordExpiredCheckBox);
  // The two edits and the check box call the same base class handler on each change. The roles
  // grid has no such connection here.
  connect(UsernameEdit, &QLineEdit::textChanged, this, Guarded([this] { PageControlChange(); }));
  connect(PasswordEdit, &QLineEdit::textChanged, this, Guarded([this] { PageControlChange(); }));
  connect(PasswordExpiredCheckBox, &QCheckBox::toggled, this, Guarded([this] { PageControlChange(); }));
  QWidget* Roles = AddTabSheet(QStringLiteral("Roles"), QStringLiteral("RolesTabSheet"));
  auto* L = new QVBoxLayout(Roles);
  L->setContentsMargins(2, 2, 2, 2);
  RolesStringGrid = new TVXStringGrid(Roles);
  RolesStringGrid->setObjectName(QStringLiteral("RolesStringGrid"));
  RolesStringGrid->SetColCount(3);
  // Columns are named by their index as text: 1 is Granted and 2 is Admin. Their cells hold the
  // words True and False, which CreateSQL compares literally.
  RolesStringGrid->SetBooleanCols({QStringLiteral("1"), QStringLiteral("2")});
  L->addWidget(RolesStringGrid, 1);
  EnableShowPasswords();
  resize(480, 400);
  StoreDesignedSize();
}

void TCreateUserDialog::Initialize() {
  TCreateObjectBaseDialog::Initialize();
  // Clearing a field that held text emits textChanged and so runs PageControlChange at once,
  // before the roles are loaded below.
  UsernameEdit->clear();
  PasswordEdit->clear();
  PasswordExpiredCheckBox->setChecked(false);
  const QStringList Roles = QueryList(QString::fromLatin1(KRolesSQL), QStringLiteral("GRANTED_ROLE"), {});
  RolesStringGrid->SetRowCount(int(Roles.size()) + 1);
  RolesStringGrid->SetCells(0, 0, QStringLiteral("Role"));
  RolesStringGrid->SetCells(1, 0, QStringLiteral("Granted"));
  RolesStringGrid->SetCells(2, 0, QStringLiteral("Admin"));
  for (int I = 0; I < Roles.size(); ++I) {
    RolesStringGrid->SetCells(0, I + 1, Roles[I]);
    RolesStringGrid->SetCells(1, I + 1, QStringLiteral("False"));
    RolesStringGrid->SetCells(2, I + 1, QStringLiteral("False"));
  }
}

bool TCreateUserDialog::CheckFields() {
  if (UsernameEdit->text().trimmed().isEmpty())
    return FieldError(QStringLiteral("Enter user name."), UsernameEdit);
  // Trimming serves only to detect a blank password. CreateSQL uses the text untrimmed, so leading
  // and trailing blanks become part of the password.
  if (PasswordEdit->text().trimmed().isEmpty())
    return FieldError(QStringLiteral("Enter password."), PasswordEdit);
  return CheckPasswordText(PasswordEdit->text());
}

void TCreateUserDialog::CreateSQL() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The user name is typed, so TypedName folds it as the server would: scott becomes SCOTT. Role
  // names come from the dictionary and go through QuoteName, which keeps their case.
  const QString User = TypedName(UsernameEdit->text());
  // Builds the whole script around a given password text, so that the real and the masked version
  // cannot differ in anything else. The password arrives ready for use, quotes included.
  auto Text = [&](const QString& Password) {
    QString S = QStringLiteral("CREATE USER ") + User + QStringLiteral(" IDENTIFIED BY ") + Password +
                (PasswordExpiredCheckBox->isChecked() ? QStringLiteral(" PASSWORD EXPIRE") : QString()) + QLatin1Char(';') +
                KLB + KLB;
    // Starts at 1 to skip the titles. Admin counts only when Granted is ticked too: a row
    // APP_ROLE, True, True gives GRANT APP_ROLE TO SCOTT WITH ADMIN OPTION; while APP_ROLE, False,
    // True gives nothing.
    for (int R = 1; R < RolesStringGrid->RowCount(); ++R)
      if (RolesStringGrid->Cells(1, R) == QStringLiteral("True"))
        S += QStringLiteral("GRANT ") + QuoteName(RolesStringGrid->Cells(0, R)) + QStringLiteral(" TO ") + User +
             (RolesStringGrid->Cells(2, R) == QStringLiteral("True") ? QStringLiteral(" WITH ADMIN OPTION") : QString()) +
             QLatin1Char(';') + KLB;
    // Comes after the grants and is written even when no role is ticked. Default roles are the
    // ones enabled at logon.
    return S + QStringLiteral("ALTER USER ") + User + QStringLiteral(" DEFAULT ROLE ALL;");
  };
  // The first text carries the password between double quotes, the second the mask in its place.
  // The order of the arguments matters, as both are plain strings.
  SetSourceSQL(Text(QLatin1Char('"') + PasswordEdit->text() + QLatin1Char('"')), Text(KPasswordMask));
  QApplication::restoreOverrideCursor();
}

// Grant.

TGrantPrivilegesDialog::TGrantPrivilegesDialog(QWidget* AOwner) : TCreateObjectBaseDialog(AOwner) {
  setObjectName(QStringLiteral("GrantPrivilegesDialog"));
  setWindowTitle(QStringLiteral("Grant Privileges"));
  QWidget* Settings = AddTabSheet(QStringLiteral("Settings"), QStringLiteral("SettingsTabSheet"));
  auto* L = new QVBoxLayout(Settings);
  auto* Grant = new QGroupBox(QStringLiteral(" Grant "), Settings);
  auto* GL = new QHBoxLayout(Grant);
  // The captions double as SQL: CreateSQL trims the leading blank and writes the rest as the
  // privilege. Changing or translating a caption would change the statement. The order here is
  // also the order of the privileges in the GRANT.
  for (const char* P : {"SELECT", "INSERT", "UPDATE", "DELETE", "EXECUTE", "ALTER", "DEBUG"}) {
    auto* C = new QCheckBox(QLatin1Char(' ') + QString::fromLatin1(P), Grant);
    C->setObjectName(QString::fromLatin1(P).toLower() + QStringLiteral("CheckBox"));
    GL->addWidget(C);
    PrivilegeCheckBoxes << C;
  }
  L->addWidget(Grant);
  auto* On = new QGroupBox(QStringLiteral(" On "), Settings);
  auto* OL = new QHBoxLayout(On);
  OnEdit = new TVXEdit(On);
  OnEdit->setObjectName(QStringLiteral("OnEdit"));
  // Read-only because CreateSQL copies this text into the statement as it stands, already quoted
  // by QualifiedName in Initialize.
  OnEdit->setReadOnly(true);
  OL->addWidget(OnEdit);
  L->addWidget(On);
  auto* To = new QGroupBox(QStringLiteral(" To "), Settings);
  auto* TL = new QVBoxLayout(To);
  // Adds one grantee line and stores the new controls in the dialog's members, through a reference
  // for the radio button and a pointer for the box. A null Box means the line has no list, as for
  // PUBLIC, and BoxName is then not read. The radio buttons share the parent To, which makes Qt
  // treat them as one exclusive group.
  auto Row = [To, TL](QRadioButton*& Radio, const char* Name, const char* Caption, TVXComboBox** Box, const char* BoxName) {
    auto* R = new QHBoxLayout;
    Radio = new QRadioButton(QString::fromLatin1(Caption), To);
    Radio->setObjectName(QString::fromLatin1(Name));
    Radio->setMinimumWidth(80);
    R->addWidget(Radio);
    if (Box) {
      *Box = new TVXComboBox(To);
      (*Box)->setObjectName(QString::fromLatin1(BoxName));
      R->addWidget(*Box, 1);
    } else {
      R->addStretch(1);
    }
    TL->addLayout(R);
  };
  Row(UserRadioButton, "UserRadioButton", " User", &UserComboBox, "UserComboBox");
  Row(RoleRadioButton, "RoleRadioButton", " Role", &RoleComboBox, "RoleComboBox");
  Row(PublicRadioButton, "PublicRadioButton", " Public", nullptr, nullptr);
  // With one button checked from the start, the group always has a choice, so CreateSQL can take
  // "not PUBLIC and not user" to mean a role.
  UserRadioButton->setChecked(true);
  L->addWidget(To);
  GrantOptionCheckBox = new QCheckBox(QStringLiteral(" Grant Option"), Settings);
  GrantOptionCheckBox->setObjectName(QStringLiteral("GrantOptionCheckBox"));
  L->addWidget(GrantOptionCheckBox);
  L->addStretch(1);
  resize(520, 380);
  StoreDesignedSize();
}

void TGrantPrivilegesDialog::Initialize() {
  // The Source editor keeps its designed colours here.
  SetSourceSQL(QString());
  // FSchemaParam and FObjectName must be set before this runs, as the target of the grant is fixed
  // here and not read again in CreateSQL.
  OnEdit->setText(QualifiedName(FSchemaParam, FObjectName));
  UserComboBox->clear();
  UserComboBox->addItems(QueryList(QString::fromLatin1(KAllUsersSQL), QStringLiteral("USERNAME"), {}));
  // Filling an empty combo box selects its first entry. Going back to -1 leaves no grantee chosen,
  // so CheckFields can insist on a deliberate choice.
  UserComboBox->setCurrentIndex(-1);
  RoleComboBox->clear();
  RoleComboBox->addItems(QueryList(QString::fromLatin1(KDistinctGrantedRolesSQL), QStringLiteral("GRANTED_ROLE"), {}));
  RoleComboBox->setCurrentIndex(-1);
}

bool TGrantPrivilegesDialog::CheckFields() {
  bool Any = false;
  for (QCheckBox* C : PrivilegeCheckBoxes) Any = Any || C->isChecked();
  // Only the first problem is reported, a missing privilege before a missing grantee. The box of a
  // radio button that is not checked is ignored, and PUBLIC needs no further test.
  const char* Error = !Any                                                                            ? "Set grant."
                      : UserRadioButton->isChecked() && UserComboBox->currentText().trimmed().isEmpty() ? "Set user."
                      : RoleRadioButton->isChecked() && RoleComboBox->currentText().trimmed().isEmpty() ? "Set role."
                                                                                                        : nullptr;
  if (!Error) return true;
  ShowErrorMessage(QString::fromLatin1(Error));
  return false;
}

void TGrantPrivilegesDialog::CreateSQL() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QStringList Privileges;
  for (QCheckBox* C : PrivilegeCheckBoxes)
    if (C->isChecked()) Privileges << C->text().trimmed();
  // PUBLIC is a keyword here and is written bare instead of passing through QuoteName. The other
  // names come from dictionary lists, so their case is kept and not folded.
  const QString Grantee = PublicRadioButton->isChecked() ? QStringLiteral("PUBLIC")
                          : UserRadioButton->isChecked() ? QuoteName(UserComboBox->currentText().trimmed())
                                                         : QuoteName(RoleComboBox->currentText().trimmed());
  // Passing all four texts to one arg call replaces the markers in a single pass, so a % followed
  // by a digit inside a name is not taken for a marker. SELECT and INSERT on HR.EMP for SCOTT give
  // GRANT SELECT, INSERT ON HR.EMP TO SCOTT;
  SetSourceSQL(QStringLiteral("GRANT %1 ON %2 TO %3%4;")
                   .arg(Privileges.join(QStringLiteral(", ")), OnEdit->text(), Grantee,
                        GrantOptionCheckBox->isChecked() ? QStringLiteral(" WITH GRANT OPTION") : QString()));
  QApplication::restoreOverrideCursor();
}

// Change password.

TChangeUserPasswordDialog::TChangeUserPasswordDialog(QWidget* AOwner) : TDialog(AOwner) {
  setObjectName(QStringLiteral("ChangeUserPasswordDialog"));
  setWindowTitle(QStringLiteral("Change Password"));
  auto* L = new QVBoxLayout(this);
  PasswordEdit = NewPasswordEdit(this);
  AddLabelledRow(L, QStringLiteral("New Password"), PasswordEdit);
  auto* Buttons = new QDialogButtonBox(this);
  QPushButton* OK = Buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  OK->setObjectName(QStringLiteral("OKButton"));
  OK->setDefault(true);
  Buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelButton"));
  // A refused password leaves the dialog open with the text in place, so the user can correct it.
  // GetSQL relies on this test, as it adds the quotes without looking at the text again.
  connect(Buttons, &QDialogButtonBox::accepted, this, Guarded([this] {
    if (CheckPasswordText(PasswordEdit->text())) accept();
  }));
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  L->addWidget(Buttons);
  resize(300, 100);
  StoreDesignedSize();
}

// Stores the name for GetSQL and blocks until the dialog closes. The password stays in the edit
// after OK, because GetSQL reads it from there; call GetSQL before ClearPassword or the next Open.
bool TChangeUserPasswordDialog::Open(const QString& UserName) {
  FUserName = UserName;
  ClearPassword();
  setWindowTitle(QStringLiteral("Change Password of %1").arg(UserName));
  // The width follows the title, which includes the user name, so that a long name is not cut off.
  resize(fontMetrics().horizontalAdvance(windowTitle()) + 80, height());
  return exec() == QDialog::Accepted;
}

QString TChangeUserPasswordDialog::GetSQL() const {
  // Only the part before the password goes through arg. The password is appended afterwards, so a
  // %1 inside it stays as typed.
  return QStringLiteral("ALTER USER %1 IDENTIFIED BY ").arg(QuoteName(FUserName)) + QLatin1Char('"') + PasswordEdit->text() +
         QLatin1Char('"');
}

void TChangeUserPasswordDialog::ClearPassword() { PasswordEdit->clear(); }

// Drop confirmations.

TDropConfirmDialog::TDropConfirmDialog(QWidget* AOwner, const QStringList& Options) : TDialog(AOwner) {
  setWindowTitle(QStringLiteral("Confirm"));
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 8);
  auto* Top = new QWidget(this);
  Top->setObjectName(QStringLiteral("TopPanel"));
  // A child widget does not paint its own background unless told to, so without this the white set
  // below would not show. Background and text colour are fixed together, which keeps the message
  // readable under a dark theme.
  Top->setAutoFillBackground(true);
  QPalette P = Top->palette();
  P.setColor(QPalette::Window, Qt::white);
  P.setColor(QPalette::WindowText, Qt::black);
  Top->setPalette(P);
  auto* TL = new QHBoxLayout(Top);
  InfoImage = new QLabel(Top);
  InfoImage->setObjectName(QStringLiteral("InfoImage"));
  InfoImage->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  MessageLabel = new QLabel(Top);
  MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
  TL->addWidget(InfoImage);
  TL->addWidget(MessageLabel, 1);
  L->addWidget(Top);
  for (const QString& O : Options) {
    auto* C = new QCheckBox(O, this);
    // The object name comes from the caption without its blanks: " Cascade Constraints" gives
    // CascadeConstraintsCheckBox. Rewording an option therefore renames its control too.
    C->setObjectName(O.trimmed().remove(QLatin1Char(' ')) + QStringLiteral("CheckBox"));
    auto* Row = new QHBoxLayout;
    Row->setContentsMargins(12, 0, 12, 0);
    Row->addWidget(C);
    L->addLayout(Row);
    // Kept in the order of Options; the derived dialogs pick their boxes by position.
    FOptions << C;
  }
  auto* Buttons = new QDialogButtonBox(this);
  QPushButton* Yes = Buttons->addButton(QStringLiteral("Yes"), QDialogButtonBox::AcceptRole);
  Yes->setObjectName(QStringLiteral("YesButton"));
  Yes->setDefault(true);
  Buttons->addButton(QStringLiteral("No"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("NoButton"));
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  L->addWidget(Buttons);
  StoreDesignedSize();
}

bool TDropConfirmDialog::OpenWith(const QString& Message) {
  MessageLabel->setText(Message);
  // Adds the 32 pixel icon and 40 more to the text width. A message 100 wide gives 172, which is
  // below 180, so the dialog becomes 220 wide; one of 200 gives 272 and is used as it is. The
  // label is set first because sizeHint depends on it.
  const int Width = 32 + MessageLabel->fontMetrics().horizontalAdvance(Message) + 40;
  resize(Width >= 180 ? Width : 220, sizeHint().height());
  return exec() == QDialog::Accepted;
}

TDropTableDialog::TDropTableDialog(QWidget* AOwner)
    : TDropConfirmDialog(AOwner, {QStringLiteral(" Cascade Constraints"), QStringLiteral(" Purge")}) {
  setObjectName(QStringLiteral("DropTableDialog"));
  // The indexes follow the option list passed to the base constructor above; reordering that list
  // without changing them would swap the meaning of the two getters.
  CascadeConstraintsCheckBox = FOptions[0];
  PurgeCheckBox = FOptions[1];
}

bool TDropTableDialog::GetCascadeConstraints() const { return CascadeConstraintsCheckBox->isChecked(); }
bool TDropTableDialog::GetPurge() const { return PurgeCheckBox->isChecked(); }

TDropUserDialog::TDropUserDialog(QWidget* AOwner) : TDropConfirmDialog(AOwner, {QStringLiteral(" Cascade")}) {
  setObjectName(QStringLiteral("DropUserDialog"));
  CascadeCheckBox = FOptions[0];
}

bool TDropUserDialog::GetCascadeObjects() const { return CascadeCheckBox->isChecked(); }

// Each accessor ties one dialog type to its own pointer at the top; a further dialog needs both.
TCreateUserDialog* CreateUserDialog() { return DialogInstance(GCreateUserDialog); }
TGrantPrivilegesDialog* GrantPrivilegesDialog() { return DialogInstance(GGrantPrivilegesDialog); }
TChangeUserPasswordDialog* ChangeUserPasswordDialog() { return DialogInstance(GChangeUserPasswordDialog); }
TDropTableDialog* DropTableDialog() { return DialogInstance(GDropTableDialog); }
TDropUserDialog* DropUserDialog() { return DialogInstance(GDropUserDialog); }
