/*
 * Implements the dialogs that write CREATE SEQUENCE, CREATE SYNONYM and CREATE DATABASE LINK. Each
 * constructor lays out one Settings tab, Initialize fills in defaults or lists from the database,
 * CheckFields stops at the first bad field, and CreateSQL assembles the text and passes it to
 * SetSourceSQL. Names picked from a list and names typed by hand take different quoting paths,
 * which ComboName decides for the synonym dialog. The database link dialog builds its text twice,
 * once with the password and once with a mask.
 */
#include "schema/dialogs/SchemaObjectDialogs.h"

#include "common/MessageDialogs.h"
#include "controls/VXControls.h"
#include "db/OraConnectDialog.h"
#include "schema/dialogs/AccountDialogs.h"
#include "schema/dialogs/DdlNames.h"
#include "schema/dialogs/TableDdl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// These become null when their dialog is deleted, so the accessors at the end never see a dangling
// pointer.
QPointer<TCreateSequenceDialog> GCreateSequenceDialog;
QPointer<TCreateSynonymDialog> GCreateSynonymDialog;
QPointer<TCreateDBLinkDialog> GCreateDBLinkDialog;

const char* const KAllUsersSQL = "SELECT username FROM all_users ORDER BY 1";
const char* const KDBLinksOfSchemaSQL = "SELECT db_link FROM all_db_links WHERE owner = :P_SCHEMA ORDER BY 1";
// A union takes its column name from the first SELECT, which is why Initialize reads TABLE_NAME
// even for views, code and sequences. DISTINCT is needed because all_source holds one row per
// source line. The final ORDER BY sorts the whole union.
const char* const KObjectNamesSQL =
    "SELECT table_name FROM all_tables WHERE owner = :P_SCHEMA \n"
    "UNION ALL \n"
    "SELECT  view_name FROM all_views WHERE owner = :P_SCHEMA \n"
    "UNION ALL \n"
    "SELECT DISTINCT NAME FROM all_source WHERE TYPE IN ('FUNCTION', 'PROCEDURE', 'PACKAGE') AND owner = :P_SCHEMA \n"
    "UNION ALL \n"
    "SELECT sequence_name FROM all_sequences WHERE sequence_owner = :P_SCHEMA \n"
    "ORDER BY 1";

// A name chosen from a list is the dictionary's own; one typed is folded.
QString ComboName(const TVXComboBox* Box) {
  const QString T = Box->currentText().trimmed();
  // findText matches the full text with its case by default. If the list holds MyTable, that exact
  // spelling goes through QuoteName, even when typed, while mytable is not found and goes through
  // TypedName.
  return Box->findText(T) >= 0 ? QuoteName(T) : TypedName(T);
}

// Returns the Public button and hands the Private one back through the pointer, which must not be
// null. Both sit in the same group box, so checking one unchecks the other, and callers need to
// read only Public.
QRadioButton* Availability(QWidget* Parent, QVBoxLayout* Layout, QRadioButton** Private) {
  auto* Group = new QGroupBox(QStringLiteral("Availability"), Parent);
  auto* L = new QHBoxLayout(Group);
  auto* Public = new QRadioButton(QStringLiteral(" Public"), Group);
  Public->setObjectName(QStringLiteral("PublicRadioButton"));
  Public->setChecked(true);
  *Private = new QRadioButton(QStringLiteral(" Private"), Group);
  (*Private)->setObjectName(QStringLiteral("PrivateRadioButton"));
  L->addWidget(Public);
  L->addWidget(*Private);
  L->addStretch(1);
  Layout->addWidget(Group);
  return Public;
}

TVXComboBox* NewCombo(QWidget* Parent, const char* Name, const char* Hint) {
  auto* C = new TVXComboBox(Parent);
  C->setObjectName(QString::fromLatin1(Name));
  C->setToolTip(QString::fromLatin1(Hint));
  // Editable, so a name that is missing from the list can still be typed.
  C->setEditable(true);
  return C;
}

}  // namespace

// Sequence.

TCreateSequenceDialog::TCreateSequenceDialog(QWidget* AOwner) : TCreateObjectBaseDialog(AOwner) {
  setObjectName(QStringLiteral("CreateSequenceDialog"));
  setWindowTitle(QStringLiteral("Create Sequence"));
  QWidget* Settings = AddTabSheet(QStringLiteral("Settings"), QStringLiteral("SettingsTabSheet"));
  auto* L = new QVBoxLayout(Settings);
  SequenceNameEdit = NewUpperCaseEdit(Settings, QStringLiteral("SequenceNameEdit"), QStringLiteral("Sequence name"));
  AddLabelledRow(L, QStringLiteral("Sequence Name"), SequenceNameEdit);
  // Makes one numeric row. Negative values are allowed because a sequence may count down or start
  // below zero; CheckFields still tests the final text.
  auto Number = [Settings, L](const char* Name, const char* Label) {
    auto* E = new TVXEdit(Settings);
    E->setObjectName(QString::fromLatin1(Name));
    E->SetOnlyNumbers(true);
    E->NumbersAllowNegative = true;
    AddLabelledRow(L, QString::fromLatin1(Label), E);
    return E;
  };
  MinValueEdit = Number("MinValueEdit", "Min Value");
  MaxValueEdit = Number("MaxValueEdit", "Max Value");
  StartWithEdit = Number("StartWithEdit", "Start With");
  IncrementByEdit = Number("IncrementByEdit", "Increment By");
  CacheEdit = Number("CacheEdit", "Cache");
  OrderCheckBox = new QCheckBox(QStringLiteral("Order"), Settings);
  OrderCheckBox->setObjectName(QStringLiteral("OrderCheckBox"));
  // The check boxes get their starting state here, as Initialize resets only the number fields.
  OrderCheckBox->setChecked(true);
  CycleCheckBox = new QCheckBox(QStringLiteral("Cycle"), Settings);
  CycleCheckBox->setObjectName(QStringLiteral("CycleCheckBox"));
  L->addWidget(OrderCheckBox);
  L->addWidget(CycleCheckBox);
  L->addStretch(1);
  resize(420, 380);
  StoreDesignedSize();
}

void TCreateSequenceDialog::FormShow() { SequenceNameEdit->setFocus(); }

void TCreateSequenceDialog::Initialize() {
  TCreateObjectBaseDialog::Initialize();
  MinValueEdit->setText(QStringLiteral("1"));
  // Twenty-seven nines, built as text because the value is far beyond a 64-bit integer.
  // CheckFields therefore tests digits with a pattern and does not convert to a number.
  MaxValueEdit->setText(QString(27, QLatin1Char('9')));
  StartWithEdit->setText(QStringLiteral("1"));
  IncrementByEdit->setText(QStringLiteral("1"));
  CacheEdit->setText(QStringLiteral("20"));
}

bool TCreateSequenceDialog::CheckFields() {
  if (SequenceNameEdit->text().trimmed().isEmpty()) return FieldError(QStringLiteral("Set sequence name."), SequenceNameEdit);
  // The values go into the statement as they stand: whole numbers only.
  static const QRegularExpression Integer(QStringLiteral("^-?[0-9]+$"));
  for (TVXEdit* E : {MinValueEdit, MaxValueEdit, StartWithEdit, IncrementByEdit, CacheEdit}) {
    const QString T = E->text().trimmed();
    // Only the cache may be blank: for an empty CacheEdit both halves of the first test are false
    // and the pattern is skipped, whereas an empty MinValueEdit goes on to the pattern and fails.
    if ((E != CacheEdit || !T.isEmpty()) && !Integer.match(T).hasMatch())
      return FieldError(QStringLiteral("Set a whole number."), E);
  }
  return true;
}

// The numbers are copied in as text, trimmed just as CheckFields trimmed them, so what was checked
// is what gets written.
void TCreateSequenceDialog::CreateSQL() {
  QString S = QStringLiteral("CREATE SEQUENCE ") + QuoteName(FSchemaParam) + QLatin1Char('.') +
              TypedName(SequenceNameEdit->text()) + KLB;
  S += QStringLiteral("  MINVALUE ") + MinValueEdit->text().trimmed() + KLB;
  S += QStringLiteral("  MAXVALUE ") + MaxValueEdit->text().trimmed() + KLB;
  S += QStringLiteral("  START WITH ") + StartWithEdit->text().trimmed() + KLB;
  S += QStringLiteral("  INCREMENT BY ") + IncrementByEdit->text().trimmed() + KLB;
  // A blank cache becomes NOCACHE and 20 becomes CACHE 20. The conditional binds more loosely than
  // +, so each branch has to add its own KLB; the cycle line below uses brackets and adds it once.
  S += CacheEdit->text().trimmed().isEmpty() ? QStringLiteral("  NOCACHE") + KLB
                                             : QStringLiteral("  CACHE ") + CacheEdit->text().trimmed() + KLB;
  S += (CycleCheckBox->isChecked() ? QStringLiteral("  CYCLE") : QStringLiteral("  NOCYCLE")) + KLB;
  S += OrderCheckBox->isChecked() ? QStringLiteral("  ORDER") : QStringLiteral("  NOORDER");
  SetSourceSQL(S + QLatin1Char(';') + KLB + KLB);
}

// Synonym.

TCreateSynonymDialog::TCreateSynonymDialog(QWidget* AOwner) : TCreateObjectBaseDialog(AOwner) {
  setObjectName(QStringLiteral("CreateSynonymDialog"));
  setWindowTitle(QStringLiteral("Create Synonym"));
  QWidget* Settings = AddTabSheet(QStringLiteral("Settings"), QStringLiteral("SettingsTabSheet"));
  auto* L = new QVBoxLayout(Settings);
  // A plain edit, unlike the sequence name, so the object name that Initialize puts here is shown
  // in its own case.
  SynonymNameEdit = new TVXEdit(Settings);
  SynonymNameEdit->setObjectName(QStringLiteral("SynonymNameEdit"));
  SynonymNameEdit->setToolTip(QStringLiteral("Synonym name"));
  AddLabelledRow(L, QStringLiteral("Synonym Name"), SynonymNameEdit);
  PublicRadioButton = Availability(Settings, L, &PrivateRadioButton);
  ObjectOwnerComboBox = NewCombo(Settings, "ObjectOwnerComboBox", "Object Owner");
  ObjectNameComboBox = NewCombo(Settings, "ObjectNameComboBox", "Object Name");
  DBLinkComboBox = NewCombo(Settings, "DBLinkComboBox", "Database Link");
  AddLabelledRow(L, QStringLiteral("Object Owner"), ObjectOwnerComboBox);
  AddLabelledRow(L, QStringLiteral("Object Name"), ObjectNameComboBox);
  AddLabelledRow(L, QStringLiteral("Database Link"), DBLinkComboBox);
  L->addStretch(1);
  resize(420, 320);
  StoreDesignedSize();
}

void TCreateSynonymDialog::FormShow() { SynonymNameEdit->setFocus(); }

void TCreateSynonymDialog::Initialize() {
  TCreateObjectBaseDialog::Initialize();
  // Each list is cleared before filling, so that initializing again does not append the same names
  // twice.
  ObjectNameComboBox->clear();
  ObjectNameComboBox->addItems(QueryList(QString::fromLatin1(KObjectNamesSQL), QStringLiteral("TABLE_NAME"), {{"P_SCHEMA", FSchemaParam}}));
  // Filling an empty combo box selects its first item. Setting the text replaces that choice with
  // the object the dialog was opened for, or with nothing when there is none.
  ObjectNameComboBox->setCurrentText(FObjectName);
  ObjectOwnerComboBox->clear();
  ObjectOwnerComboBox->addItems(QueryList(QString::fromLatin1(KAllUsersSQL), QStringLiteral("USERNAME"), {}));
  ObjectOwnerComboBox->setCurrentText(FSchemaParam);
  SynonymNameEdit->setText(FObjectName);
  DBLinkComboBox->clear();
  DBLinkComboBox->addItems(QueryList(QString::fromLatin1(KDBLinksOfSchemaSQL), QStringLiteral("DB_LINK"), {{"P_SCHEMA", FSchemaParam}}));
  // Deselects the first link that addItems picked; otherwise CreateSQL would add that link to the
  // target without the user asking for it.
  DBLinkComboBox->setCurrentIndex(-1);
}

// The database link is optional and so is not checked: a blank one means a local object.
bool TCreateSynonymDialog::CheckFields() {
  if (SynonymNameEdit->text().trimmed().isEmpty()) return FieldError(QStringLiteral("Set synonym name."), SynonymNameEdit);
  if (ObjectNameComboBox->currentText().trimmed().isEmpty()) return FieldError(QStringLiteral("Set object name."), ObjectNameComboBox);
  return true;
}

void TCreateSynonymDialog::CreateSQL() {
  const bool Public = PublicRadioButton->isChecked();
  const QString Synonym = Public ? TypedName(SynonymNameEdit->text())
                                 : ComboName(ObjectOwnerComboBox) + QLatin1Char('.') + TypedName(SynonymNameEdit->text());
  QString Target = QuoteName(FSchemaParam) + QLatin1Char('.') + ComboName(ObjectNameComboBox);
  // The link follows the object name after an @ sign, and a blank box leaves the target without
  // one.
  if (!DBLinkComboBox->currentText().trimmed().isEmpty()) Target += QLatin1Char('@') + LinkName(DBLinkComboBox->currentText());
  // PUBLIC carries its own trailing space, so the private form has no double space. One arg call
  // with three values replaces the markers in a single pass, so a percent sign inside a name is
  // not taken for a marker.
  SetSourceSQL(QStringLiteral("CREATE OR REPLACE %1SYNONYM %2 FOR %3;")
                   .arg(Public ? QStringLiteral("PUBLIC ") : QString(), Synonym, Target));
}

// Database link.

TCreateDBLinkDialog::TCreateDBLinkDialog(QWidget* AOwner) : TCreateObjectBaseDialog(AOwner) {
  setObjectName(QStringLiteral("CreateDBLinkDialog"));
  setWindowTitle(QStringLiteral("Create Database Link"));
  QWidget* Settings = AddTabSheet(QStringLiteral("Settings"), QStringLiteral("SettingsTabSheet"));
  auto* L = new QVBoxLayout(Settings);
  LinkNameEdit = NewUpperCaseEdit(Settings, QStringLiteral("LinkNameEdit"), QStringLiteral("Link name"));
  AddLabelledRow(L, QStringLiteral("Link Name"), LinkNameEdit);
  PublicRadioButton = Availability(Settings, L, &PrivateRadioButton);
  UserNameEdit = NewUpperCaseEdit(Settings, QStringLiteral("UserNameEdit"), QStringLiteral("User name"));
  PasswordEdit = new TVXEdit(Settings);
  PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
  PasswordEdit->setToolTip(QStringLiteral("Password"));
  PasswordEdit->setEchoMode(QLineEdit::Password);
  ServiceNameComboBox = NewCombo(Settings, "ServiceNameComboBox", "Service name");
  connect(ServiceNameComboBox, &QComboBox::editTextChanged, ServiceNameComboBox, [this](const QString& T) {
    // setEditText fires this signal again. The test ends the recursion: orcl is replaced by ORCL,
    // and the second call finds nothing to change.
    if (T != T.toUpper()) ServiceNameComboBox->setEditText(T.toUpper());
  });
  AddLabelledRow(L, QStringLiteral("User Name"), UserNameEdit);
  AddLabelledRow(L, QStringLiteral("Password"), PasswordEdit);
  AddLabelledRow(L, QStringLiteral("Service Name"), ServiceNameComboBox);
  L->addStretch(1);
  EnableShowPasswords();
  resize(420, 320);
  StoreDesignedSize();
}

void TCreateDBLinkDialog::FormShow() { LinkNameEdit->setFocus(); }

void TCreateDBLinkDialog::Initialize() {
  TCreateObjectBaseDialog::Initialize();
  ServiceNameComboBox->clear();
  QStringList Servers;
  oradb::TOraServerEnumerator().GetServerList(Servers);
  ServiceNameComboBox->addItems(Servers);
  // No service is preselected, so CheckFields makes the user choose or type one.
  ServiceNameComboBox->setCurrentIndex(-1);
}

bool TCreateDBLinkDialog::CheckFields() {
  if (LinkNameEdit->text().trimmed().isEmpty()) return FieldError(QStringLiteral("Set link name."), LinkNameEdit);
  if (UserNameEdit->text().trimmed().isEmpty()) return FieldError(QStringLiteral("Set user name."), UserNameEdit);
  if (PasswordEdit->text().trimmed().isEmpty()) return FieldError(QStringLiteral("Set password."), PasswordEdit);
  if (ServiceNameComboBox->currentText().trimmed().isEmpty())
    return FieldError(QStringLiteral("Set service name."), ServiceNameComboBox);
  // Runs last and on the untrimmed password, because CreateSQL writes it untrimmed between double
  // quotes.
  return CheckPasswordText(PasswordEdit->text());
}

void TCreateDBLinkDialog::CreateSQL() {
  // One lambda makes both versions, so they differ only in the password. It is joined with + and
  // not through arg, so a percent sign in it stays as typed.
  auto Text = [this](const QString& Password) {
    return QStringLiteral("CREATE %1DATABASE LINK %2")
               .arg(PublicRadioButton->isChecked() ? QStringLiteral("PUBLIC ") : QString(), LinkName(LinkNameEdit->text())) +
           KLB + QStringLiteral("  CONNECT TO %1").arg(TypedName(UserNameEdit->text())) + KLB +
           QStringLiteral("  IDENTIFIED BY ") + Password + KLB +
           QStringLiteral("  USING %1;").arg(QuoteLiteral(ServiceNameComboBox->currentText().trimmed()));
  };
  // The first text carries the real password in double quotes, the second has KPasswordMask in its
  // place.
  SetSourceSQL(Text(QLatin1Char('"') + PasswordEdit->text() + QLatin1Char('"')), Text(KPasswordMask));
}

// DialogInstance works on the matching global pointer, and RunDialog later takes over and frees
// the dialog it is given.
TCreateSequenceDialog* CreateSequenceDialog() { return DialogInstance(GCreateSequenceDialog); }
TCreateSynonymDialog* CreateSynonymDialog() { return DialogInstance(GCreateSynonymDialog); }
TCreateDBLinkDialog* CreateDBLinkDialog() { return DialogInstance(GCreateDBLinkDialog); }
