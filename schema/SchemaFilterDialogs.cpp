/*
 * Runs three modal dialogs behind the schema tree: one picks the visible schemas, one sets the
 * order and visibility of the tree's object kinds, and one edits named filters on the objects of a
 * kind. Each fills a check list or table from stored settings, the first and last also from
 * dictionary queries, and writes the settings back only when OK is pressed. The shared button box
 * handles Cancel itself but leaves OK to each dialog, which must save before it closes. An empty
 * stored filter means no restriction, so it is displayed with every box checked.
 */
#include "schema/SchemaFilterDialogs.h"

#include "common/HandlerGuard.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "common/StringUtils.h"
#include "db/OraDataSet.h"
#include "schema/ObjectTree.h"
#include "schema/SchemaLib.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString KSchemaFilters = QStringLiteral("SchemaFilters");

// Skips disabled items, so the login schema that Fill disables keeps its check state through
// Select All and Deselect All.
void CheckAll(QListWidget* List, bool Checked) {
  for (int I = 0; I < List->count(); ++I)
    if (List->item(I)->flags() & Qt::ItemIsEnabled) List->item(I)->setCheckState(Checked ? Qt::Checked : Qt::Unchecked);
}

// A null List gives a box with just OK and Cancel. The accepted signal is left unconnected here
// because each caller has to save before closing.
QDialogButtonBox* Buttons(QDialog* D, QListWidget* List) {
  auto* Box = new QDialogButtonBox(D);
  if (List) {
    Box->addButton(QStringLiteral("&Deselect All"), QDialogButtonBox::ActionRole)->setToolTip(QStringLiteral("Deselect all"));
    Box->addButton(QStringLiteral("&Select All"), QDialogButtonBox::ActionRole)->setToolTip(QStringLiteral("Select all"));
    QObject::connect(Box, &QDialogButtonBox::clicked, D, Guarded([Box, List](QAbstractButton* B) {
      if (Box->buttonRole(B) != QDialogButtonBox::ActionRole) return;
      // The two action buttons are told apart by caption, so the text compared here must stay
      // identical to the one given to addButton, ampersand included.
      CheckAll(List, B->text() == QStringLiteral("&Select All"));
    }));
  }
  Box->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  Box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  QObject::connect(Box, &QDialogButtonBox::rejected, D, &QDialog::reject);
  return Box;
}

// Column, view and owner condition of the names of a kind (fixed texts).
struct TKindSource {
  const char* Column;
  const char* View;
  // Appended after "WHERE 1 = 1", so it either starts with AND or is empty for no restriction.
  const char* Condition;
};
// Indexed by the number NameToObjectType returns, so the order of rows matters and the bound check
// in FillList must match the size. The table row leaves out materialized view names, which
// FillList lists with the views instead.
const TKindSource KSources[12] = {
    {"table_name", "all_tables", "AND owner = :p_owner AND table_name NOT IN (SELECT mview_name FROM all_mviews)"},
    {"view_name", "all_views", "AND owner = :p_owner"},
    {"name", "all_source", "AND owner = :p_owner AND type = 'FUNCTION'"},
    {"name", "all_source", "AND owner = :p_owner AND type = 'PROCEDURE'"},
    {"name", "all_source", "AND owner = :p_owner AND type = 'PACKAGE'"},
    {"trigger_name", "all_triggers", "AND owner = :p_owner"},
    {"constraint_name", "all_constraints", "AND owner = :p_owner"},
    {"index_name", "all_indexes", "AND owner = :p_owner"},
    {"sequence_name", "all_sequences", "AND sequence_owner = :p_owner"},
    {"synonym_name", "all_synonyms", "AND table_owner = :p_owner"},
    {"db_link", "all_db_links", "AND owner = :p_owner"},
    {"username", "dba_users", ""}};

}  // namespace

// Builds an empty list; Fill has to run before the dialog is shown. Saving comes before accept, so
// an exception in Save leaves the dialog unaccepted.
TSchemaFilterDialog::TSchemaFilterDialog(QWidget* Parent) : TDialog(Parent) {
  setWindowTitle(QStringLiteral("Schema Filter"));
  auto* L = new QVBoxLayout(this);
  SchemaFilterCheckListBox = new QListWidget(this);
  L->addWidget(SchemaFilterCheckListBox);
  auto* B = Buttons(this, SchemaFilterCheckListBox);
  connect(B, &QDialogButtonBox::accepted, this, Guarded([this] {
    Save();
    accept();
  }));
  L->addWidget(B);
}

// Keys are stored encoded, so the section is scanned and each key decoded for comparison. A read
// failure is swallowed and gives the same empty result as a missing filter, which Fill treats as
// all schemas chosen.
QString TSchemaFilterDialog::StoredFilter(const QString& KeyValue) {
  try {
    const TBigIniFile Ini(GetIniFilename());
    for (const QString& K : Ini.ReadSection(KSchemaFilters))
      if (DecodeString(K) == KeyValue) return DecodeString(Ini.ReadString(KSchemaFilters, K, QString()));
  } catch (const std::exception&) {
  }
  return QString();
}

void TSchemaFilterDialog::Fill(oradb::TOraSession& Session, const QString& KeyValue) {
  FKeyValue = KeyValue;
  const QStringList Chosen = ParseNameList(StoredFilter(KeyValue));
  oradb::TOraQuery Q;
  Q.SetSession(&Session);
  Q.SetSQLText(QStringLiteral("SELECT username FROM all_users ORDER BY 1"));
  OpenAndWait(Q);
  SchemaFilterCheckListBox->clear();
  // The login is the part of the key before the first @, so SCOTT@ORCL gives SCOTT. Without an @,
  // indexOf returns -1 and left(-1) yields the whole key.
  const QString Login = KeyValue.left(KeyValue.indexOf(QLatin1Char('@')));
  for (Q.First(); !Q.Eof(); Q.Next()) {
    const QString U = Q.FieldByName(QStringLiteral("USERNAME"))->AsString();
    auto* I = new QListWidgetItem(U, SchemaFilterCheckListBox);
    I->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // An empty stored list checks every schema; otherwise just the names in it are checked.
    I->setCheckState(Chosen.isEmpty() || Chosen.contains(U) ? Qt::Checked : Qt::Unchecked);
    if (U == Login) I->setFlags(I->flags() & ~Qt::ItemIsEnabled);  // the login schema stays as it is
  }
  Q.Close();
}

// With all boxes checked nothing is stored, so schemas created later also show up as checked. With
// two of three checked, the two names are quoted into one list and written.
void TSchemaFilterDialog::Save() {
  QStringList Checked;
  bool All = true;
  for (int I = 0; I < SchemaFilterCheckListBox->count(); ++I) {
    if (SchemaFilterCheckListBox->item(I)->checkState() == Qt::Checked)
      Checked << SchemaFilterCheckListBox->item(I)->text();
    else
      All = false;
  }
  const QString List = All ? QString() : QuoteNameList(Checked);
  TBigIniFile Ini(GetIniFilename());
  for (const QString& K : Ini.ReadSection(KSchemaFilters))
    if (DecodeString(K) == FKeyValue) {
      // Deletes by the key as it stands in the file, not by encoding FKeyValue again, so the old
      // entry is found whatever its encoded spelling. This runs before the write so that a list
      // emptied to mean "all" leaves no entry behind.
      Ini.DeleteKey(KSchemaFilters, K);
      break;
    }
  if (!List.isEmpty()) Ini.WriteString(KSchemaFilters, EncodeString(FKeyValue), EncodeString(List));
  Ini.UpdateFile();
}

bool TSchemaFilterDialog::Open(oradb::TOraSession& Session, const QString& KeyValue) {
  TSchemaFilterDialog D(MainWindowForDialogs());
  D.Fill(Session, KeyValue);
  return D.exec() == QDialog::Accepted;
}

TCustomizeObjectBrowserDialog::TCustomizeObjectBrowserDialog(QWidget* Parent) : TDialog(Parent) {
  setWindowTitle(QStringLiteral("Customize Object Browser"));
  auto* L = new QVBoxLayout(this);
  auto* Tools = new QHBoxLayout;
  auto* Up = new QToolButton(this);
  Up->setText(QStringLiteral("Up"));
  Up->setToolTip(QStringLiteral("Move selected row up"));
  auto* Down = new QToolButton(this);
  Down->setText(QStringLiteral("Down"));
  Down->setToolTip(QStringLiteral("Move selected row down"));
  Tools->addWidget(Up);
  Tools->addWidget(Down);
  Tools->addStretch();
  L->addLayout(Tools);
  ValueListEditor = new QTableWidget(0, 2, this);
  ValueListEditor->setHorizontalHeaderLabels({QStringLiteral("Object"), QStringLiteral("Visible")});
  ValueListEditor->horizontalHeader()->setStretchLastSection(true);
  ValueListEditor->setSelectionBehavior(QAbstractItemView::SelectRows);
  ValueListEditor->setSelectionMode(QAbstractItemView::SingleSelection);
  L->addWidget(ValueListEditor);
  connect(Up, &QToolButton::clicked, this, Guarded([this] { MoveRow(-1); }));
  connect(Down, &QToolButton::clicked, this, Guarded([this] { MoveRow(1); }));
  auto* B = Buttons(this, nullptr);
  connect(B, &QDialogButtonBox::accepted, this, Guarded([this] {
    Save();
    accept();
  }));
  L->addWidget(B);
  Load();
}

// Each line has the form name=True or name=False, and line order becomes row order. A line without
// "=" gives Eq -1, so the whole line becomes the name and the box is unchecked.
void TCustomizeObjectBrowserDialog::Load() {
  const QStringList Lines = LoadTreeObjects();
  ValueListEditor->setRowCount(0);
  for (const QString& Line : Lines) {
    const int Eq = int(Line.indexOf(QLatin1Char('=')));
    const int R = ValueListEditor->rowCount();
    ValueListEditor->insertRow(R);
    auto* Name = new QTableWidgetItem(Line.left(Eq));
    // Not editable, because Save writes this text as the settings key.
    Name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    auto* Visible = new QTableWidgetItem(QStringLiteral("Visible"));
    Visible->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    Visible->setCheckState(Line.mid(Eq + 1) == QStringLiteral("True") ? Qt::Checked : Qt::Unchecked);
    ValueListEditor->setItem(R, 0, Name);
    ValueListEditor->setItem(R, 1, Visible);
  }
}

// Swaps the current row with its neighbour. With no current row R is -1, and Down would compute To
// as 0, so R needs its own test; Up on row 0 gives To -1 and is ignored too.
void TCustomizeObjectBrowserDialog::MoveRow(int Step) {
  const int R = ValueListEditor->currentRow();
  const int To = R + Step;
  if (R < 0 || To < 0 || To >= ValueListEditor->rowCount()) return;
  for (int C = 0; C < 2; ++C) {
    // Both items are taken out before either is put back, since setItem deletes an item still
    // sitting in the target cell.
    QTableWidgetItem* A = ValueListEditor->takeItem(R, C);
    QTableWidgetItem* B = ValueListEditor->takeItem(To, C);
    ValueListEditor->setItem(R, C, B);
    ValueListEditor->setItem(To, C, A);
  }
  // Keeps the moved row current, so repeated clicks carry the same row further.
  ValueListEditor->setCurrentCell(To, ValueListEditor->currentColumn() < 0 ? 0 : ValueListEditor->currentColumn());
}

void TCustomizeObjectBrowserDialog::Save() {
  TBigIniFile Ini(GetIniFilename());
  const QString Section = QStringLiteral("CustomizeObjectTree");
  // No position is stored, so the order lies solely in the sequence of writes; erasing first lets
  // the keys be written afresh in row order.
  Ini.EraseSection(Section);
  for (int R = 0; R < ValueListEditor->rowCount(); ++R)
    Ini.WriteString(Section, ValueListEditor->item(R, 0)->text(),
                    ValueListEditor->item(R, 1)->checkState() == Qt::Checked ? QStringLiteral("True")
                                                                             : QStringLiteral("False"));
  Ini.UpdateFile();
}

bool TCustomizeObjectBrowserDialog::Open() {
  TCustomizeObjectBrowserDialog D(MainWindowForDialogs());
  return D.exec() == QDialog::Accepted;
}

// Setup must follow construction, since the list stays empty until a session and object type are
// set.
TCustomizeObjectFiltersDialog::TCustomizeObjectFiltersDialog(QWidget* Parent) : TDialog(Parent) {
  auto* L = new QVBoxLayout(this);
  auto* NameRow = new QHBoxLayout;
  NameRow->addWidget(new QLabel(QStringLiteral("Name"), this));
  NameComboBox = new QComboBox(this);
  NameComboBox->setEditable(true);
  NameRow->addWidget(NameComboBox, 1);
  auto* RemoveButton = new QToolButton(this);
  RemoveButton->setText(QStringLiteral("Remove"));
  RemoveButton->setToolTip(QStringLiteral("Remove filter"));
  NameRow->addWidget(RemoveButton);
  L->addLayout(NameRow);
  ObjectsCheckListBox = new QListWidget(this);
  L->addWidget(ObjectsCheckListBox);
  auto* B = Buttons(this, ObjectsCheckListBox);
  connect(B, &QDialogButtonBox::accepted, this, Guarded([this] {
    // Save returns false for a blank name, which keeps the dialog open.
    if (Save()) accept();
  }));
  connect(RemoveButton, &QToolButton::clicked, this, Guarded([this] { Remove(); }));
  connect(NameComboBox, &QComboBox::currentTextChanged, this, Guarded([this](const QString& Text) {
    // Reloads the checks only when the text matches an existing filter, so typing a new name keeps
    // the boxes already set.
    if (NameComboBox->findText(Text, Qt::MatchExactly) >= 0) FillList();
  }));
  L->addWidget(B);
}

// Keeps a pointer to the session without owning it, so the session must outlive the dialog's use.
void TCustomizeObjectFiltersDialog::Setup(oradb::TOraSession& Session, const QString& SchemaParam,
                                          const QString& SchemaName, const QString& ObjectType) {
  setWindowTitle(QStringLiteral("Customize %1 Filters").arg(Capitalize(ObjectType)));
  FSession = &Session;
  FSchemaParam = SchemaParam;
  FSchemaName = SchemaName;
  FObjectType = ObjectType;
  // Filling the combo box changes its text several times; blocking its signals avoids a query for
  // each change, and FillList is called once at the end.
  const QSignalBlocker Block(NameComboBox);
  NameComboBox->clear();
  NameComboBox->addItems(GetSchemaObjectFilterNames(ObjectType, SchemaName));
  NameComboBox->setEditText(QString());
  FillList();
}

QString TCustomizeObjectFiltersDialog::FilterName() const { return NameComboBox->currentText().trimmed(); }

// Lists the objects of the kind and checks those in the named filter. With no such filter, or an
// empty one, all are checked.
void TCustomizeObjectFiltersDialog::FillList() {
  const int Kind = NameToObjectType(FObjectType);
  if (Kind < 0 || Kind >= 12 || !FSession) return;
  const QString Key = FormatSchemaObjectFilterKey(FObjectType, FilterName(), FSchemaName);
  const QStringList Stored = ParseNameList(GetSchemaObjectFilter(Key));
  const bool Any = SchemaObjectFilterExists(Key) && !GetSchemaObjectFilter(Key).isEmpty();
  ObjectsCheckListBox->clear();
  auto Add = [&](const char* Column, const char* View) {
    oradb::TOraQuery Q;
    Q.SetSession(FSession);
    // For kind 2 this becomes SELECT DISTINCT name object_name FROM all_source, limited to the
    // owner's functions. DISTINCT is needed because all_source holds one row per source line, and
    // the alias lets one loop read any kind.
    Q.SetSQLText(QStringLiteral("SELECT DISTINCT %1 object_name\nFROM %2\nWHERE 1 = 1 %3\nORDER BY 1")
                     .arg(QString::fromLatin1(Column), QString::fromLatin1(View),
                          QString::fromLatin1(KSources[Kind].Condition)));
    BindParam(Q, QStringLiteral("P_OWNER"), FSchemaParam);
    OpenAndWait(Q);
    for (Q.First(); !Q.Eof(); Q.Next()) {
      const QString N = Q.FieldByName(QStringLiteral("OBJECT_NAME"))->AsString();
      auto* I = new QListWidgetItem(N, ObjectsCheckListBox);
      I->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      I->setCheckState(!Any || Stored.contains(N) ? Qt::Checked : Qt::Unchecked);
    }
    Q.Close();
  };
  Add(KSources[Kind].Column, KSources[Kind].View);
  // Kind 1 is views: materialized views are appended after them, using the same owner condition.
  if (Kind == 1) Add("mview_name", "all_mviews");
}

// Unlike the schema dialog, this writes out the names even when all are checked, so an object
// created later appears unchecked under this filter.
bool TCustomizeObjectFiltersDialog::Save() {
  if (FilterName().isEmpty()) {
    ShowErrorMessage(QStringLiteral("Set name."));
    return false;
  }
  QStringList Checked;
  for (int I = 0; I < ObjectsCheckListBox->count(); ++I)
    if (ObjectsCheckListBox->item(I)->checkState() == Qt::Checked) Checked << ObjectsCheckListBox->item(I)->text();
  WriteSchemaObjectFilter(FormatSchemaObjectFilterKey(FObjectType, FilterName(), FSchemaName), QuoteNameList(Checked));
  return true;
}

void TCustomizeObjectFiltersDialog::Remove() {
  if (FilterName().isEmpty()) {
    ShowErrorMessage(QStringLiteral("Choose a filter."));
    NameComboBox->setFocus();
    return;
  }
  if (!AskYesOrNo(QStringLiteral("Remove filter %1, are you sure?").arg(FilterName()))) return;
  DeleteSchemaObjectFilter(FormatSchemaObjectFilterKey(FObjectType, FilterName(), FSchemaName));
  // Blocked for the same reason as in Setup; the blank name then makes FillList reload once.
  const QSignalBlocker Block(NameComboBox);
  NameComboBox->clear();
  NameComboBox->addItems(GetSchemaObjectFilterNames(FObjectType, FSchemaName));
  NameComboBox->setEditText(QString());
  FillList();
}
