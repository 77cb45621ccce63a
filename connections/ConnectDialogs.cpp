/*
 * Builds the two modal dialogs in which a connection's user, password and target are typed, and
 * hands them out through one reusable instance each. A caller gets a dialog from the accessor at
 * the end, fills it through the setters if it edits an entry, calls Open, and reads the getters
 * only when Open returned true. The widgets themselves hold the state, so values stay until the
 * next setter call or an Open that clears them. Nothing is stored or connected here; that is left
 * to the caller.
 */
#include "connections/ConnectDialogs.h"

#include "common/HandlerGuard.h"
#include "common/MessageDialogs.h"
#include "controls/StyleUtils.h"
#include "controls/VXControls.h"
#include "db/OraConnectDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The holder is a QPointer because the dialog belongs to its owner widget: when Qt deletes it
// along with the owner, the pointer turns null and the accessor makes a new dialog instead of
// using a dead one.
QPointer<TConnectClientDialog>& ClientInstance() {
  static QPointer<TConnectClientDialog> D;
  return D;
}
QPointer<TConnectDirectDialog>& DirectInstance() {
  static QPointer<TConnectDirectDialog> D;
  return D;
}

// Makes an edit that turns typed text into upper case. It listens to textEdited, which Qt emits
// for user input but not for setText, so the setText inside the handler cannot call it again, and
// a value set by SetUsername keeps its case until the user types.
TVXEdit* UpperEdit(QWidget* Parent, const char* Name) {
  auto* E = new TVXEdit(Parent);
  E->setObjectName(QString::fromLatin1(Name));
  QObject::connect(E, &QLineEdit::textEdited, E, Guarded([E](const QString& T) {
    if (T != T.toUpper()) {
      // setText moves the cursor to the end, so the position is taken first and put back. Typing
      // "x" into the middle of "SCOTT" then leaves the cursor right behind the new "X".
      const int Pos = E->cursorPosition();
      E->setText(T.toUpper());
      E->setCursorPosition(Pos);
    }
  }));
  return E;
}

// Adds the OK and Cancel row and returns the OK button. Check decides whether OK may close the
// dialog; when it returns false the dialog stays open with the input intact.
QPushButton* AddButtons(TDialog* Dialog, QVBoxLayout* Layout, const std::function<bool()>& Check) {
  auto* Box = new QDialogButtonBox(Dialog);
  auto* Ok = Box->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  Ok->setObjectName(QStringLiteral("OKButton"));
  Ok->setDefault(true);
  auto* Cancel = Box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  Cancel->setObjectName(QStringLiteral("CancelButton"));
  // The click is handled here and the box's own accepted signal stays unconnected; connecting that
  // as well would close the dialog past Check.
  QObject::connect(Ok, &QPushButton::clicked, Dialog, Guarded([Dialog, Check] {
    if (Check()) Dialog->accept();
  }));
  QObject::connect(Cancel, &QPushButton::clicked, Dialog, &QDialog::reject);
  Layout->addWidget(Box);
  return Ok;
}

// User name and password are required before login.
bool CheckUserAndPassword(QLineEdit* User, QLineEdit* Password) {
  // The user name is trimmed for the test, so blanks alone count as missing. The password below is
  // tested as typed, because blanks can be part of one.
  if (User->text().trimmed().isEmpty()) {
    ShowInfoMessage(QStringLiteral("Set Username before login."));
    User->setFocus();
    return false;
  }
  if (Password->text().isEmpty()) {
    ShowInfoMessage(QStringLiteral("Set Password before login."));
    Password->setFocus();
    return false;
  }
  return true;
}

}  // namespace

TConnectClientDialog::TConnectClientDialog(QWidget* Owner) : TDialog(Owner) {
  setObjectName(QStringLiteral("ConnectClientDialog"));
  setWindowTitle(QStringLiteral("Connect"));
  auto* Layout = new QVBoxLayout(this);
  auto* Form = new QFormLayout;
  UsernameEdit = UpperEdit(this, "UsernameEdit");
  PasswordEdit = new QLineEdit(this);
  PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
  PasswordEdit->setEchoMode(QLineEdit::Password);
  DatabaseComboBox = new TVXComboBox(this);
  DatabaseComboBox->setObjectName(QStringLiteral("DatabaseComboBox"));
  DatabaseComboBox->setEditable(true);
  // Unlike textEdited, this signal also fires for the setEditText in the handler. The nested call
  // receives text that is already upper case, finds no difference and ends the recursion: "orcl"
  // becomes "ORCL" in one extra round.
  connect(DatabaseComboBox, &QComboBox::editTextChanged, this, Guarded([this](const QString& T) {
    if (T != T.toUpper()) DatabaseComboBox->setEditText(T.toUpper());
  }));
  HomeComboBox = new TVXComboBox(this);
  HomeComboBox->setObjectName(QStringLiteral("HomeComboBox"));
  HomeComboBox->DeniedKeyStrokes = true;
  SavePasswordCheckBox = new QCheckBox(QStringLiteral("Save password in the desktop keyring"), this);
  SavePasswordCheckBox->setObjectName(QStringLiteral("SavePasswordCheckBox"));
  Form->addRow(QStringLiteral("User Name"), UsernameEdit);
  Form->addRow(QStringLiteral("Password"), PasswordEdit);
  Form->addRow(QStringLiteral("Database"), DatabaseComboBox);
  Form->addRow(QStringLiteral("Home"), HomeComboBox);
  Form->addRow(QString(), SavePasswordCheckBox);
  Layout->addLayout(Form);
  OKButton = AddButtons(this, Layout, [this] { return CheckFields(); });
  // The homes come first because FillDatabases reads the selected home to know whose aliases to
  // list.
  FillHomes(QString());
  FillDatabases(QString());
  adjustSize();
  StoreDesignedSize();
}

TConnectClientDialog::~TConnectClientDialog() {
  // The test matters when a dialog for another owner has taken over the holder: the older dialog
  // must not clear the pointer to the newer one when it dies.
  if (ClientInstance() == this) ClientInstance() = nullptr;
}

// Rebuilds the home list and selects Select, ignoring case. "Default" is always item 0 and stays
// selected when Select is empty or unknown, so HomeName then answers an empty text.
void TConnectClientDialog::FillHomes(const QString& Select) {
  HomeComboBox->clear();
  HomeComboBox->addItem(QStringLiteral("Default"));
  try {
    HomeComboBox->addItems(oradb::TOraServerEnumerator::HomeNames());
  } catch (...) {
    // An unreadable client configuration leaves the list with the default only.
  }
  int Index = 0;
  for (int I = 0; I < HomeComboBox->count(); ++I)
    if (!Select.isEmpty() && HomeComboBox->itemText(I).compare(Select, Qt::CaseInsensitive) == 0) Index = I;
  HomeComboBox->setCurrentIndex(Index);
}

// Lists the aliases of the home selected at the moment of the call, sorted, and then shows Select.
// If the enumeration throws, the list stays empty but the box can still be typed into.
void TConnectClientDialog::FillDatabases(const QString& Select) {
  DatabaseComboBox->clear();
  try {
    oradb::TOraServerEnumerator Enumerator;
    Enumerator.HomeName = HomeName();
    QStringList Aliases;
    Enumerator.GetServerList(Aliases);
    Aliases.sort();
    DatabaseComboBox->addItems(Aliases);
    DatabaseComboBox->setToolTip(Enumerator.TnsNamesFile());
  } catch (...) {
  }
  // With the items "DEV" and "ORCL", Select "orcl" gives index 1. "test" matches nothing, so the
  // index stays -1 and the text "TEST" is put into the edit part.
  int Index = -1;
  for (int I = 0; I < DatabaseComboBox->count(); ++I)
    if (DatabaseComboBox->itemText(I).compare(Select, Qt::CaseInsensitive) == 0) Index = I;
  DatabaseComboBox->setCurrentIndex(Index);
  // A value the list does not know stays typed in.
  if (Index < 0) DatabaseComboBox->setEditText(Select.toUpper());
}

QString TConnectClientDialog::Username() const { return UsernameEdit->text(); }
void TConnectClientDialog::SetUsername(const QString& Value) { UsernameEdit->setText(Value); }
QString TConnectClientDialog::Password() const { return PasswordEdit->text(); }
void TConnectClientDialog::SetPassword(const QString& Value) { PasswordEdit->setText(Value); }
QString TConnectClientDialog::Database() const { return DatabaseComboBox->currentText(); }
void TConnectClientDialog::SetDatabase(const QString& Value) { FillDatabases(Value); }
QString TConnectClientDialog::HomeName() const {
  const QString T = HomeComboBox->currentText();
  return T == QStringLiteral("Default") ? QString() : T;
}
void TConnectClientDialog::SetHomeName(const QString& Value) { FillHomes(Value); }
bool TConnectClientDialog::SavePassword() const { return SavePasswordCheckBox->isChecked(); }
void TConnectClientDialog::SetSavePassword(bool Value) { SavePasswordCheckBox->setChecked(Value); }

bool TConnectClientDialog::CheckFields() { return CheckUserAndPassword(UsernameEdit, PasswordEdit); }

// Runs the dialog modally. Without Clear it shows what the setters or the previous use left in the
// fields.
bool TConnectClientDialog::Open(bool Clear) {
  if (Clear) {
    UsernameEdit->clear();
    PasswordEdit->clear();
    FillDatabases(QString());
    FillHomes(QString());
    SavePasswordCheckBox->setChecked(false);
  }
  // A count of 1 means that only "Default" is there, which leaves nothing to choose.
  HomeComboBox->setEnabled(HomeComboBox->count() > 1);
  UsernameEdit->setFocus();
  return exec() == QDialog::Accepted;
}

TConnectDirectDialog::TConnectDirectDialog(QWidget* Owner) : TDialog(Owner) {
  setObjectName(QStringLiteral("ConnectDirectDialog"));
  setWindowTitle(QStringLiteral("Connect"));
  auto* Layout = new QVBoxLayout(this);
  auto* Form = new QFormLayout;
  UsernameEdit = UpperEdit(this, "UsernameEdit");
  PasswordEdit = new QLineEdit(this);
  PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
  PasswordEdit->setEchoMode(QLineEdit::Password);
  HostEdit = new TVXEdit(this);
  HostEdit->setObjectName(QStringLiteral("HostEdit"));
  PortEdit = new TVXEdit(this);
  PortEdit->setObjectName(QStringLiteral("PortEdit"));
  PortEdit->SetOnlyNumbers(true);
  SIDEdit = new TVXEdit(this);
  SIDEdit->setObjectName(QStringLiteral("SIDEdit"));
  ServiceNameEdit = new TVXEdit(this);
  ServiceNameEdit->setObjectName(QStringLiteral("ServiceNameEdit"));
  SavePasswordCheckBox = new QCheckBox(QStringLiteral("Save password in the desktop keyring"), this);
  SavePasswordCheckBox->setObjectName(QStringLiteral("SavePasswordCheckBox"));
  Form->addRow(QStringLiteral("User Name"), UsernameEdit);
  Form->addRow(QStringLiteral("Password"), PasswordEdit);
  Form->addRow(QStringLiteral("Host"), HostEdit);
  Form->addRow(QStringLiteral("Port"), PortEdit);
  Form->addRow(QStringLiteral("SID"), SIDEdit);
  Form->addRow(QStringLiteral("Service Name"), ServiceNameEdit);
  Form->addRow(QString(), SavePasswordCheckBox);
  Layout->addLayout(Form);
  OKButton = AddButtons(this, Layout, [this] { return CheckFields(); });
  // textChanged is used for both fields because it also fires for SetSID and SetServiceName, so
  // values filled in by code switch the other field just as typed ones do.
  connect(SIDEdit, &QLineEdit::textChanged, this, Guarded([this] { UpdateSIDAndServiceName(); }));
  connect(ServiceNameEdit, &QLineEdit::textChanged, this, Guarded([this] { UpdateSIDAndServiceName(); }));
  adjustSize();
  StoreDesignedSize();
}

TConnectDirectDialog::~TConnectDirectDialog() {
  if (DirectInstance() == this) DirectInstance() = nullptr;
}

// One of SID and service name: a value in either disables the other.
void TConnectDirectDialog::UpdateSIDAndServiceName() {
  // Blanks alone count as empty, so a stray space in one field does not lock the other.
  ServiceNameEdit->setEnabled(SIDEdit->text().trimmed().isEmpty());
  SIDEdit->setEnabled(ServiceNameEdit->text().trimmed().isEmpty());
}

QString TConnectDirectDialog::Username() const { return UsernameEdit->text(); }
void TConnectDirectDialog::SetUsername(const QString& Value) { UsernameEdit->setText(Value); }
QString TConnectDirectDialog::Password() const { return PasswordEdit->text(); }
void TConnectDirectDialog::SetPassword(const QString& Value) { PasswordEdit->setText(Value); }
QString TConnectDirectDialog::Host() const { return HostEdit->text(); }
void TConnectDirectDialog::SetHost(const QString& Value) { HostEdit->setText(Value); }
QString TConnectDirectDialog::Port() const { return PortEdit->text(); }
void TConnectDirectDialog::SetPort(const QString& Value) { PortEdit->setText(Value); }
QString TConnectDirectDialog::SID() const { return SIDEdit->text(); }
void TConnectDirectDialog::SetSID(const QString& Value) { SIDEdit->setText(Value); }
QString TConnectDirectDialog::ServiceName() const { return ServiceNameEdit->text(); }
void TConnectDirectDialog::SetServiceName(const QString& Value) { ServiceNameEdit->setText(Value); }
bool TConnectDirectDialog::SavePassword() const { return SavePasswordCheckBox->isChecked(); }
void TConnectDirectDialog::SetSavePassword(bool Value) { SavePasswordCheckBox->setChecked(Value); }

bool TConnectDirectDialog::CheckFields() { return CheckUserAndPassword(UsernameEdit, PasswordEdit); }

bool TConnectDirectDialog::Open(bool Clear) {
  // The casts are needed because a braced list in a range-for must have a single element type, and
  // the edits are of two classes.
  if (Clear)
    for (QLineEdit* E : {static_cast<QLineEdit*>(UsernameEdit), PasswordEdit, static_cast<QLineEdit*>(HostEdit),
                         static_cast<QLineEdit*>(PortEdit), static_cast<QLineEdit*>(SIDEdit),
                         static_cast<QLineEdit*>(ServiceNameEdit)})
      E->clear();
  // clear emits textChanged only when there was text to remove, so the enabled states are set here
  // explicitly before the dialog shows.
  UpdateSIDAndServiceName();
  UsernameEdit->setFocus();
  return exec() == QDialog::Accepted;
}

// Reuses the dialog while the owner is the same. For another owner a new one is made and takes
// over the holder, while the earlier dialog remains a child of its own owner, which deletes it.
TConnectClientDialog* ConnectClientDialog(QWidget* Owner) {
  if (!ClientInstance() || ClientInstance()->parentWidget() != Owner) ClientInstance() = new TConnectClientDialog(Owner);
  SetStyledFormSize(ClientInstance());
  return ClientInstance();
}

TConnectDirectDialog* ConnectDirectDialog(QWidget* Owner) {
  if (!DirectInstance() || DirectInstance()->parentWidget() != Owner) DirectInstance() = new TConnectDirectDialog(Owner);
  SetStyledFormSize(DirectInstance());
  return DirectInstance();
}
