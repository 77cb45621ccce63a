/*
 * Turns form input into the text of a CREATE INDEX, ADD CONSTRAINT or CREATE TRIGGER statement.
 * TTableObjectDialog supplies what the three dialogs share: a table that is either fixed or picked
 * from a list, and grids in which columns are ticked and ordered. Initialize loads the lists from
 * the dictionary for FSchemaParam and FObjectName, and edits lead to PageControlChange.
 * CheckFields reports the first missing input, and CreateSQL hands the finished text to
 * SetSourceSQL; the statement is not executed here.
 */
#include "schema/dialogs/TableObjectDialogs.h"
#include "common/HandlerGuard.h"

#include "common/MessageDialogs.h"
#include "common/RadioGroup.h"
#include "controls/VXControls.h"
#include "controls/VXPageControl.h"
#include "controls/VXStringGrid.h"
#include "controls/VXToolBar.h"
#include "editor/widget/InkEdit.h"
#include "schema/dialogs/DdlNames.h"
#include "schema/dialogs/TableDdl.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when its dialog is destroyed, so these variables cannot be left
// dangling if an owner deletes the dialog.
QPointer<TCreateIndexDialog> GCreateIndexDialog;
QPointer<TCreateConstraintDialog> GCreateConstraintDialog;
QPointer<TCreateTriggerDialog> GCreateTriggerDialog;

// A list query given to SetupTable must use the bind P_SCHEMA and return a column named
// TABLE_NAME, because SetupTable binds and reads exactly those.
const char* const KAllTablesOfSchemaSQL = "SELECT table_name FROM all_tables WHERE owner = :P_SCHEMA ORDER BY 1";
// Sorted by column_id, so the grid starts in the table's own column order. That order goes into
// the statement unless the user moves rows.
const char* const KTableColumnsSQL =
    "SELECT column_name FROM all_tab_columns WHERE table_name = :P_TABLE_NAME AND owner = :P_SCHEMA ORDER BY column_id";
// A UNION takes its column names from the first SELECT, so view names also arrive as TABLE_NAME,
// the column SetupTable reads. ORDER BY 1 sorts tables and views as one list.
const char* const KAllTableAndViewsOfSchemaSQL =
    "SELECT table_name FROM all_tables WHERE owner = :P_SCHEMA \n"
    "UNION ALL \n"
    "SELECT view_name FROM all_views WHERE owner = :P_SCHEMA \n"
    "ORDER BY 1";

// Passing Sheet to the constructor installs the layout on it. This has to run once per sheet, and
// before NewColumnsGrid, which picks the layout up from its parent.
QVBoxLayout* SheetLayout(QWidget* Sheet) {
  auto* L = new QVBoxLayout(Sheet);
  L->setContentsMargins(2, 2, 2, 2);
  return L;
}

bool Empty(const QString& Text) { return Text.trimmed().isEmpty(); }

}  // namespace

// Row 0 holds the headings, so the search starts at 1. The names come back in grid order, which
// makes the row order the column order of the index or key: ticked B above ticked A gives B, A.
QStringList SelectedColumns(const TVXStringGrid* Grid) {
  QStringList Names;
  for (int R = 1; R < Grid->RowCount(); ++R)
    if (Grid->Cells(1, R) == QStringLiteral("True")) Names << Grid->Cells(0, R);
  return Names;
}

// Exchanges the current row with its neighbour cell by cell, so the tick travels with the column
// name. The heading row takes no part: with a heading and three columns, moving row 3 down gives
// To = 4, which equals the row count, and nothing happens.
void MoveStringGridRow(TVXStringGrid* Grid, bool Up) {
  const int R = Grid->Row(), To = Up ? R - 1 : R + 1;
  if (R < 1 || To < 1 || To >= Grid->RowCount()) return;
  for (int C = 0; C < Grid->ColCount(); ++C) {
    const QString V = Grid->Cells(C, R);
    Grid->SetCells(C, R, Grid->Cells(C, To));
    Grid->SetCells(C, To, V);
  }
  // The selection follows the moved row, so pressing the button again moves the same column
  // further.
  Grid->SetRow(To);
}

// The combo box and the edit are created here but placed by AddTableRow, so that each dialog can
// first put its own rows above them. The edit starts hidden; SetupTable decides later which of the
// two is shown.
TTableObjectDialog::TTableObjectDialog(QWidget* AOwner) : TCreateObjectBaseDialog(AOwner) {
  TableNameComboBox = new TVXComboBox(this);
  TableNameComboBox->setObjectName(QStringLiteral("TableNameComboBox"));
  TableNameComboBox->setToolTip(QStringLiteral("Table name"));
  TableNameEdit = new TVXEdit(this);
  TableNameEdit->setObjectName(QStringLiteral("TableNameEdit"));
  TableNameEdit->setReadOnly(true);
  TableNameEdit->hide();
}

// Both widgets share one row with equal stretch. Since SetupTable shows only one of them, that one
// gets the whole width. A derived constructor has to call this, or the table widgets stay outside
// the layout.
void TTableObjectDialog::AddTableRow() {
  auto* Row = new QHBoxLayout;
  auto* Label = new QLabel(QStringLiteral("Table Name"), this);
  Label->setMinimumWidth(90);
  Row->addWidget(Label);
  Row->addWidget(TableNameComboBox, 1);
  Row->addWidget(TableNameEdit, 1);
  TopLayout()->addLayout(Row);
}

// Reads the combo box even when the read-only edit is what the user sees. SetupTable therefore has
// to keep the combo box on the fixed table too.
QString TTableObjectDialog::TableName() const { return TableNameComboBox->currentText().trimmed(); }

// A non-empty FObjectName means that the dialog was opened for one table, which is then shown but
// cannot be changed. With an empty one the user picks from the list.
void TTableObjectDialog::SetupTable(const QString& ListSQL) {
  const bool Fixed = !FObjectName.isEmpty();
  TableNameEdit->setVisible(Fixed);
  TableNameComboBox->setVisible(!Fixed);
  TableNameEdit->setText(FObjectName);
  // Keeps the filling from running the currentTextChanged handlers, which would query columns for
  // passing values. The price is that Initialize has to call FillColumns itself afterwards.
  const QSignalBlocker Block(TableNameComboBox);
  TableNameComboBox->clear();
  TableNameComboBox->addItems(QueryList(ListSQL, QStringLiteral("TABLE_NAME"), {{"P_SCHEMA", FSchemaParam}}));
  // The fixed table may be absent from the query's result. Without this entry findText would give
  // -1 and TableName would return an empty text.
  if (Fixed && TableNameComboBox->findText(FObjectName) < 0) TableNameComboBox->addItem(FObjectName);
  TableNameComboBox->setCurrentIndex(Fixed ? TableNameComboBox->findText(FObjectName) : -1);
}

// Parent must already have a QVBoxLayout, normally from SheetLayout, as the grid and its toolbar
// are appended to it without a check. The grid is built with two columns, name and tick, which
// SelectedColumns and FillColumns address by the fixed indexes 0 and 1.
TVXStringGrid* TTableObjectDialog::NewColumnsGrid(QWidget* Parent, const QString& Name) {
  auto* Grid = new TVXStringGrid(Parent);
  Grid->setObjectName(Name);
  Grid->SetColCount(2);
  Grid->SetBooleanCols({QStringLiteral("1")});
  Grid->SetRowCount(1);
  Grid->SetCells(0, 0, QStringLiteral("Column"));
  Grid->SetCells(1, 0, QStringLiteral("Selected"));
  auto* Bar = new TVXToolBar(Parent);
  QList<QAction*> Moves;
  // The order matters: Moves[0] becomes the up action and Moves[1] the down action, which is how
  // SetMoveIcons is called below.
  for (bool Up : {true, false}) {
    auto* A = new QAction(Up ? QStringLiteral("Move selected row up") : QStringLiteral("Move selected row down"), Parent);
    // The grid's name is part of the action's name, so the two grids of the constraint dialog get
    // distinct actions, such as ColumnsStringGridMoveUpAction and
    // RefColumnsStringGridMoveUpAction.
    A->setObjectName(Name + (Up ? QStringLiteral("MoveUpAction") : QStringLiteral("MoveDownAction")));
    A->setToolTip(A->text());
    // Grid is the context object of the connection, so the connection ends when the grid is
    // destroyed and the captured pointer is not used after that.
    connect(A, &QAction::triggered, Grid, Guarded([Grid, Up] { MoveStringGridRow(Grid, Up); }));
    Moves << A;
  }
  SetMoveIcons(Moves[0], Moves[1]);
  Bar->addActions(Moves);
  auto* L = qobject_cast<QVBoxLayout*>(Parent->layout());
  L->addWidget(Grid, 1);
  L->addWidget(Bar);
  return Grid;
}

// Starts the grid afresh, so earlier ticks and row moves are lost. An empty table name skips the
// query and leaves just the heading row; a table with three columns gives four rows, each column
// unticked.
void TTableObjectDialog::FillColumns(TVXStringGrid* Grid, const QString& Table) {
  const QStringList Columns =
      Table.isEmpty() ? QStringList()
                      : QueryList(QString::fromLatin1(KTableColumnsSQL), QStringLiteral("COLUMN_NAME"),
                                  {{"P_TABLE_NAME", Table}, {"P_SCHEMA", FSchemaParam}});
  Grid->SetRowCount(int(Columns.size()) + 1);
  for (int I = 0; I < Columns.size(); ++I) {
    Grid->SetCells(0, I + 1, Columns[I]);
    Grid->SetCells(1, I + 1, QStringLiteral("False"));
  }
}

// Index.

TCreateIndexDialog::TCreateIndexDialog(QWidget* AOwner) : TTableObjectDialog(AOwner) {
  setObjectName(QStringLiteral("CreateIndexDialog"));
  setWindowTitle(QStringLiteral("Create Index"));
  IndexNameEdit = NewUpperCaseEdit(this, QStringLiteral("IndexNameEdit"), QStringLiteral("Index name"));
  AddLabelledRow(TopLayout(), QStringLiteral("Index Name"), IndexNameEdit);
  auto* Kind = new QHBoxLayout;
  UniqueRadioButton = new QRadioButton(QStringLiteral(" Unique"), this);
  UniqueRadioButton->setObjectName(QStringLiteral("UniqueRadioButton"));
  // Checked before the toggled signal is connected, so the default choice does not start a refresh
  // in the middle of construction.
  UniqueRadioButton->setChecked(true);
  NonuniqueRadioButton = new QRadioButton(QStringLiteral(" Non-unique"), this);
  NonuniqueRadioButton->setObjectName(QStringLiteral("NonuniqueRadioButton"));
  Kind->addWidget(UniqueRadioButton);
  Kind->addWidget(NonuniqueRadioButton);
  Kind->addStretch(1);
  TopLayout()->addLayout(Kind);
  AddTableRow();
  QWidget* Columns = AddTabSheet(QStringLiteral("Columns"), QStringLiteral("ColumnsTabSheet"));
  SheetLayout(Columns);
  ColumnsStringGrid = NewColumnsGrid(Columns, QStringLiteral("ColumnsStringGrid"));
  connect(IndexNameEdit, &QLineEdit::textChanged, this, Guarded([this] { PageControlChange(); }));
  // One connection is enough for both buttons: they exclude each other under the same parent, so
  // picking either one toggles this one.
  connect(UniqueRadioButton, &QRadioButton::toggled, this, Guarded([this] { PageControlChange(); }));
  connect(TableNameComboBox, &QComboBox::currentTextChanged, this, Guarded([this] { TableNameComboBoxChange(); }));
  resize(520, 400);
  StoreDesignedSize();
}

void TCreateIndexDialog::FormShow() { IndexNameEdit->setFocus(); }

void TCreateIndexDialog::Initialize() {
  TCreateObjectBaseDialog::Initialize();
  SetupTable(QString::fromLatin1(KAllTablesOfSchemaSQL));
  // Needed because SetupTable blocks the combo box's signals. With no fixed table the name is
  // empty, and this clears what an earlier use left in the grid.
  FillColumns(ColumnsStringGrid, FObjectName);
}

void TCreateIndexDialog::TableNameComboBoxChange() {
  // The grid is refilled before the refresh, so that a statement built from it does not list
  // columns of the table chosen before.
  FillColumns(ColumnsStringGrid, TableName());
  PageControlChange();
}

// The checks follow the form from top to bottom and stop at the first gap. The column check counts
// ticked rows, so choosing a table without ticking anything still fails.
bool TCreateIndexDialog::CheckFields() {
  if (Empty(IndexNameEdit->text()))
    return FieldError(QStringLiteral("Set index name."), IndexNameEdit);
  if (Empty(TableName()))
    return FieldError(QStringLiteral("Set table name."), TableNameComboBox);
  if (SelectedColumns(ColumnsStringGrid).isEmpty())
    return FieldError(QStringLiteral("Set columns."));
  return true;
}

void TCreateIndexDialog::CreateSQL() {
  // The index goes into the same schema as the table. Its name is user input and goes through
  // TypedName, while schema, table and columns come from the dictionary and go through the quoting
  // helpers. Ticked ENAME and DEPTNO on EMP give an ON line for EMP and then "(ENAME, DEPTNO);".
  const QString S = QStringLiteral("CREATE %1INDEX %2.%3 ON %4")
                        .arg(UniqueRadioButton->isChecked() ? QStringLiteral("UNIQUE ") : QString(), QuoteName(FSchemaParam),
                             TypedName(IndexNameEdit->text()), QualifiedName(FSchemaParam, TableName())) +
                    KLB + QStringLiteral("  (%1);").arg(JoinIdents(SelectedColumns(ColumnsStringGrid)));
  SetSourceSQL(S.trimmed());
}

// Constraint.

TCreateConstraintDialog::TCreateConstraintDialog(QWidget* AOwner) : TTableObjectDialog(AOwner) {
  setObjectName(QStringLiteral("CreateConstraintDialog"));
  setWindowTitle(QStringLiteral("Create Constraint"));
  ConstraintNameEdit = NewUpperCaseEdit(this, QStringLiteral("ConstraintNameEdit"), QStringLiteral("Constraint name"));
  AddLabelledRow(TopLayout(), QStringLiteral("Constraint Name"), ConstraintNameEdit);
  auto* Kind = new QHBoxLayout;
  // Builds one radio button and connects it at once. Changing the choice toggles two buttons, one
  // off and one on; acting on the one that goes on gives a single refresh.
  auto Radio = [this, Kind](const char* Name, const char* Caption) {
    auto* R = new QRadioButton(QString::fromLatin1(Caption), this);
    R->setObjectName(QString::fromLatin1(Name));
    Kind->addWidget(R);
    connect(R, &QRadioButton::toggled, this, Guarded([this](bool On) {
      if (On) PageControlChange();
    }));
    return R;
  };
  PrimaryKeyRadioButton = Radio("PrimaryKeyRadioButton", " Primary Key");
  ForeignKeyRadioButton = Radio("ForeignKeyRadioButton", " Foreign Key");
  CheckRadioButton = Radio("CheckRadioButton", " Check");
  UniqueRadioButton = Radio("UniqueRadioButton", " Unique");
  // This already fires the connected handler, although the tab sheets do not exist yet.
  // PageControlChange returns early while ConditionTabSheet is null, and that is what makes the
  // call harmless here.
  PrimaryKeyRadioButton->setChecked(true);
  Kind->addStretch(1);
  TopLayout()->addLayout(Kind);
  AddTableRow();
  QWidget* Columns = AddTabSheet(QStringLiteral("Columns"), QStringLiteral("ColumnsTabSheet"));
  SheetLayout(Columns);
  ColumnsStringGrid = NewColumnsGrid(Columns, QStringLiteral("ColumnsStringGrid"));
  ReferencedColumnsTabSheet = AddTabSheet(QStringLiteral("Referenced Columns"), QStringLiteral("ReferencedColumnsTabSheet"));
  // The layout is kept because the combo box for the referenced table has to go in before
  // NewColumnsGrid appends the grid below it.
  QVBoxLayout* RL = SheetLayout(ReferencedColumnsTabSheet);
  RefTableNameComboBox = new TVXComboBox(ReferencedColumnsTabSheet);
  RefTableNameComboBox->setObjectName(QStringLiteral("RefTableNameComboBox"));
  RL->addWidget(RefTableNameComboBox);
  RefColumnsStringGrid = NewColumnsGrid(ReferencedColumnsTabSheet, QStringLiteral("RefColumnsStringGrid"));
  // Created as the last sheet, since PageControlChange takes a set ConditionTabSheet as the sign
  // that both optional sheets exist. A further sheet used there has to be created above this line.
  ConditionTabSheet = AddTabSheet(QStringLiteral("Condition"), QStringLiteral("ConditionTabSheet"));
  ConditionInkEdit = NewSQLEditor(ConditionTabSheet, QStringLiteral("ConditionInkEdit"));
  SheetLayout(ConditionTabSheet)->addWidget(ConditionInkEdit, 1);
  connect(ConstraintNameEdit, &QLineEdit::textChanged, this, Guarded([this] { PageControlChange(); }));
  connect(TableNameComboBox, &QComboBox::currentTextChanged, this, Guarded([this] { TableNameComboBoxChange(); }));
  connect(RefTableNameComboBox, &QComboBox::currentTextChanged, this, Guarded([this] { RefTableNameComboBoxChange(); }));
  resize(560, 420);
  StoreDesignedSize();
}

void TCreateConstraintDialog::Initialize() {
  TCreateObjectBaseDialog::Initialize();
  PageControl->setTabVisible(PageControl->indexOf(ReferencedColumnsTabSheet), false);
  PageControl->setTabVisible(PageControl->indexOf(ConditionTabSheet), false);
  SetupTable(QString::fromLatin1(KAllTablesOfSchemaSQL));
  {
    const QSignalBlocker Block(RefTableNameComboBox);
    RefTableNameComboBox->clear();
    // Copies the list just loaded by SetupTable, which saves a second query but means that
    // SetupTable has to run first. A table that refers to itself is possible, since the fixed
    // table is in the list too.
    for (int I = 0; I < TableNameComboBox->count(); ++I) RefTableNameComboBox->addItem(TableNameComboBox->itemText(I));
    RefTableNameComboBox->setCurrentIndex(-1);
  }
  // The referenced table was just reset with its signals blocked, so its grid has to be emptied by
  // hand.
  FillColumns(RefColumnsStringGrid, QString());
  SetSourceSQL(QString());
  FillColumns(ColumnsStringGrid, FObjectName);
}

void TCreateConstraintDialog::PageControlChange() {
  if (!ConditionTabSheet) return;  // still being built
  // The sheets are shown or hidden before the inherited handler runs, so it works on the tabs that
  // fit the chosen kind: referenced columns for a foreign key, the condition for a check.
  PageControl->setTabVisible(PageControl->indexOf(ReferencedColumnsTabSheet), ForeignKeyRadioButton->isChecked());
  PageControl->setTabVisible(PageControl->indexOf(ConditionTabSheet), CheckRadioButton->isChecked());
  TCreateObjectBaseDialog::PageControlChange();
}

void TCreateConstraintDialog::TableNameComboBoxChange() {
  FillColumns(ColumnsStringGrid, TableName());
  PageControlChange();
}

// Fills only the referenced grid; ticks in the table's own column grid are kept when the
// referenced table changes.
void TCreateConstraintDialog::RefTableNameComboBoxChange() {
  FillColumns(RefColumnsStringGrid, RefTableNameComboBox->currentText().trimmed());
  PageControlChange();
}

bool TCreateConstraintDialog::CheckFields() {
  if (Empty(ConstraintNameEdit->text())) return FieldError(QStringLiteral("Set constraint name."), ConstraintNameEdit);
  if (Empty(TableName())) return FieldError(QStringLiteral("Set table name."), TableNameComboBox);
  const int N = int(SelectedColumns(ColumnsStringGrid).size());
  if (N == 0) return FieldError(QStringLiteral("Set columns."));
  // Primary and foreign keys may take several columns. A check needs exactly one because CreateSQL
  // puts the column list on the left of a comparison, and "A, B = 1" is no condition.
  if ((UniqueRadioButton->isChecked() || CheckRadioButton->isChecked()) && N != 1)
    return FieldError(QStringLiteral("Unique and Check type allow only one column."));
  if (ForeignKeyRadioButton->isChecked() && SelectedColumns(RefColumnsStringGrid).isEmpty())
    return FieldError(QStringLiteral("Set referenced columns."));
  return true;
}

// The radio buttons exclude one another, so one of the four branches adds the body to the common
// ALTER TABLE head. Each branch closes the statement with its own semicolon.
void TCreateConstraintDialog::CreateSQL() {
  const QString Columns = JoinIdents(SelectedColumns(ColumnsStringGrid));
  QString S = QStringLiteral("ALTER TABLE %1").arg(QualifiedName(FSchemaParam, TableName())) + KLB +
              QStringLiteral("  ADD CONSTRAINT %1").arg(TypedName(ConstraintNameEdit->text())) + KLB;
  if (PrimaryKeyRadioButton->isChecked()) S += QStringLiteral("  PRIMARY KEY (%1);").arg(Columns) + KLB;
  if (ForeignKeyRadioButton->isChecked())
    S += QStringLiteral("  FOREIGN KEY (%1)").arg(Columns) + KLB +
         QStringLiteral("  REFERENCES %1 (%2);")
             .arg(QualifiedName(FSchemaParam, RefTableNameComboBox->currentText().trimmed()),
                  JoinIdents(SelectedColumns(RefColumnsStringGrid))) +
         KLB;
  if (UniqueRadioButton->isChecked()) S += QStringLiteral("  UNIQUE (%1);").arg(Columns) + KLB;
  // The editor holds just the right side of an equality, not a whole condition: column STATUS with
  // the text 1 gives "CHECK (STATUS = 1);".
  if (CheckRadioButton->isChecked())
    S += QStringLiteral("  CHECK (%1 = %2);").arg(Columns, EditorText(ConditionInkEdit)) + KLB;
  SetSourceSQL(S.trimmed());
}

// Trigger.

TCreateTriggerDialog::TCreateTriggerDialog(QWidget* AOwner) : TTableObjectDialog(AOwner) {
  setObjectName(QStringLiteral("CreateTriggerDialog"));
  setWindowTitle(QStringLiteral("Create Trigger"));
  TriggerNameEdit = NewUpperCaseEdit(this, QStringLiteral("TriggerNameEdit"), QStringLiteral("Trigger name"));
  AddLabelledRow(TopLayout(), QStringLiteral("Trigger Name"), TriggerNameEdit);
  // Replaces the tool tip set by the base class, since Initialize fills this list with views as
  // well as tables.
  TableNameComboBox->setToolTip(QStringLiteral("Table or view name"));
  AddTableRow();
  QWidget* Settings = AddTabSheet(QStringLiteral("Settings"), QStringLiteral("SettingsTabSheet"));
  QVBoxLayout* SL = SheetLayout(Settings);
  auto* Row = new QHBoxLayout;
  WhenRadioGroup = new TVXRadioGroup(Settings);
  WhenRadioGroup->setObjectName(QStringLiteral("WhenRadioGroup"));
  WhenRadioGroup->setTitle(QStringLiteral(" When "));
  WhenRadioGroup->SetItems({QStringLiteral("Before"), QStringLiteral("After")});
  // The item order is tied to CreateSQL, which writes AFTER for index 1 and BEFORE for anything
  // else. Items added or moved here need a change there.
  WhenRadioGroup->SetItemIndex(0);
  Row->addWidget(WhenRadioGroup);
  auto* On = new QGroupBox(QStringLiteral(" On "), Settings);
  auto* OnL = new QVBoxLayout(On);
  auto Check = [On, OnL](const char* Name, const char* Caption) {
    auto* C = new QCheckBox(QString::fromLatin1(Caption), On);
    C->setObjectName(QString::fromLatin1(Name));
    OnL->addWidget(C);
    return C;
  };
  InsertCheckBox = Check("InsertCheckBox", " Insert");
  UpdateCheckBox = Check("UpdateCheckBox", " Update");
  DeleteCheckBox = Check("DeleteCheckBox", " Delete");
  Row->addWidget(On);
  auto* Ref = new QGroupBox(QStringLiteral(" Referencing "), Settings);
  auto* RefL = new QVBoxLayout(Ref);
  ReferenceNewEdit = new TVXEdit(Ref);
  ReferenceNewEdit->setObjectName(QStringLiteral("ReferenceNewEdit"));
  ReferenceOldEdit = new TVXEdit(Ref);
  ReferenceOldEdit->setObjectName(QStringLiteral("ReferenceOldEdit"));
  AddLabelledRow(RefL, QStringLiteral("New As"), ReferenceNewEdit);
  AddLabelledRow(RefL, QStringLiteral("Old As"), ReferenceOldEdit);
  Row->addWidget(Ref, 1);
  SL->addLayout(Row);
  SL->addStretch(1);
  QWidget* When = AddTabSheet(QStringLiteral("When Clause"), QStringLiteral("WhenClauseTabSheet"));
  WhenClauseInkEdit = NewSQLEditor(When, QStringLiteral("WhenClauseInkEdit"));
  SheetLayout(When)->addWidget(WhenClauseInkEdit, 1);
  QWidget* Body = AddTabSheet(QStringLiteral("Body"), QStringLiteral("BodyTabSheet"));
  BodyInkEdit = NewSQLEditor(Body, QStringLiteral("BodyInkEdit"));
  SheetLayout(Body)->addWidget(BodyInkEdit, 1);
  connect(TriggerNameEdit, &QLineEdit::textChanged, this, Guarded([this] { PageControlChange(); }));
  connect(TableNameComboBox, &QComboBox::currentTextChanged, this, Guarded([this] { PageControlChange(); }));
  resize(560, 420);
  StoreDesignedSize();
}

void TCreateTriggerDialog::FormShow() { TriggerNameEdit->setFocus(); }

void TCreateTriggerDialog::Initialize() {
  TCreateObjectBaseDialog::Initialize();
  SetupTable(QString::fromLatin1(KAllTableAndViewsOfSchemaSQL));
  // These two texts double as markers for "unchanged": CreateSQL compares them letter for letter
  // to decide on the REFERENCING line, so the spelling has to be the same in both places.
  ReferenceNewEdit->setText(QStringLiteral("New"));
  ReferenceOldEdit->setText(QStringLiteral("Old"));
  WhenClauseInkEdit->SetText(QString());
  // An empty block to type into. It is set again on each Initialize, which discards a body entered
  // before.
  BodyInkEdit->SetText(QStringLiteral("BEGIN") + KLB + KLB + QStringLiteral("END;"));
}

bool TCreateTriggerDialog::CheckFields() {
  if (Empty(TriggerNameEdit->text()))
    return FieldError(QStringLiteral("Set trigger name."), TriggerNameEdit);
  if (Empty(TableName()))
    return FieldError(QStringLiteral("Set table name."), TableNameComboBox);
  return true;
}

void TCreateTriggerDialog::CreateSQL() {
  // The events are listed in a fixed order whatever order they were ticked in: Insert and Update
  // give "INSERT OR UPDATE".
  QStringList Events;
  if (InsertCheckBox->isChecked()) Events << QStringLiteral("INSERT");
  if (DeleteCheckBox->isChecked()) Events << QStringLiteral("DELETE");
  if (UpdateCheckBox->isChecked()) Events << QStringLiteral("UPDATE");
  QString S = QStringLiteral("CREATE OR REPLACE TRIGGER %1.%2").arg(QuoteName(FSchemaParam), TypedName(TriggerNameEdit->text())) + KLB;
  S += QStringLiteral("%1 %2 ON %3")
           .arg(WhenRadioGroup->ItemIndex() == 1 ? QStringLiteral("AFTER") : QStringLiteral("BEFORE"),
                Events.join(QStringLiteral(" OR ")), QualifiedName(FSchemaParam, TableName())) +
       KLB;
  const QString New = ReferenceNewEdit->text(), Old = ReferenceOldEdit->text();
  // The line appears only when a name differs from its default, and then names only what differs.
  // New set to N with Old unchanged gives "REFERENCING NEW AS N". The comparison is by case, so
  // "new" counts as a change.
  if (New != QStringLiteral("New") || Old != QStringLiteral("Old")) {
    S += QStringLiteral("REFERENCING ");
    if (New != QStringLiteral("New")) S += QStringLiteral("NEW AS ") + TypedName(New) + QLatin1Char(' ');
    if (Old != QStringLiteral("Old")) S += QStringLiteral("OLD AS ") + TypedName(Old);
    S += KLB;
  }
  // The trigger is always a row trigger, which is what makes the NEW and OLD names and the WHEN
  // clause below usable.
  S += QStringLiteral("FOR EACH ROW ");
  const QString When = EditorText(WhenClauseInkEdit);
  // The text goes in as typed. Oracle wants this condition in parentheses, so they have to be part
  // of what the user enters.
  if (!When.trimmed().isEmpty()) S += QStringLiteral("WHEN ") + When;
  S += KLB + EditorText(BodyInkEdit);
  SetSourceSQL(S.trimmed());
}

// The dialog pointers sit in the unnamed namespace, so other files can reach them only through
// these accessors.
TCreateIndexDialog* CreateIndexDialog() { return DialogInstance(GCreateIndexDialog); }
TCreateConstraintDialog* CreateConstraintDialog() { return DialogInstance(GCreateConstraintDialog); }
TCreateTriggerDialog* CreateTriggerDialog() { return DialogInstance(GCreateTriggerDialog); }
