#include "schema/dialogs/CreateTableDialog.h"

#include "common/MessageDialogs.h"
#include "controls/VXControls.h"
#include "controls/VXToolBar.h"
#include "schema/dialogs/DdlNames.h"

#include <QAction>
#include <QApplication>
#include <QPalette>
#include <QVBoxLayout>

namespace {

QPointer<TCreateTableDialog> GCreateTableDialog;

const QStringList KColumnFields = {"COLUMN_ID",   "COLUMN_NAME", "DATA_TYPE",      "COLUMN_SIZE",    "COLUMN_PRECISION", "SCALE",
                                   "PRIMARY_KEY", "NULLABLE",    "COLUMN_DEFAULT", "COLUMN_COMMENT", "UNUSED"};

}  // namespace

QStringList ColumnDataTypes() {
  return {"BFILE", "BLOB",   "CHAR",  "CLOB",      "DATE",     "NCHAR",  "NCLOB",   "NUMBER",
          "NVARCHAR2", "RAW", "ROWID", "TIMESTAMP", "UROWID", "VARCHAR2", "XMLTYPE"};
}

QList<TGridColumn> ColumnsGridColumns(bool WithUnused) {
  const Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
  QList<TGridColumn> C = {
      {"COLUMN_NAME", "Column Name", TGridColumn::gcText, {}, false, WithUnused},
      {"DATA_TYPE", "Data Type", TGridColumn::gcPick, ColumnDataTypes(), false, true},
      {"COLUMN_SIZE", "Size", TGridColumn::gcNumber, {}, false, false, Right},
      {"COLUMN_PRECISION", "Precision", TGridColumn::gcNumber, {}, false, false, Right},
      {"SCALE", "Scale", TGridColumn::gcNumber, {}, false, false, Right},
      {"PRIMARY_KEY", "Primary Key", TGridColumn::gcCheck},
      {"NULLABLE", "Not Null", TGridColumn::gcCheck},
      {"COLUMN_DEFAULT", "Default Value", TGridColumn::gcText}};
  if (WithUnused) C.append({"UNUSED", "Unused", TGridColumn::gcCheck});
  return C;
}

QList<TGridColumn> ColumnCommentsGridColumns() {
  return {{"COLUMN_NAME", "Column Name", TGridColumn::gcText, {}, true},
          {"COLUMN_COMMENT", "Column Comment", TGridColumn::gcText}};
}

QList<TColumnRow> ColumnRows(const TColumnTable& T) {
  QList<TColumnRow> Rows;
  for (int I = 0; I < T.RecordCount(); ++I) {
    TColumnRow R;
    R.ColumnId = T.Value(I, "COLUMN_ID");
    R.ColumnName = T.Value(I, "COLUMN_NAME");
    R.DataType = T.Value(I, "DATA_TYPE");
    R.ColumnSize = T.Value(I, "COLUMN_SIZE");
    R.ColumnPrecision = T.Value(I, "COLUMN_PRECISION");
    R.Scale = T.Value(I, "SCALE");
    R.PrimaryKey = T.Value(I, "PRIMARY_KEY");
    R.Nullable = T.Value(I, "NULLABLE");
    R.ColumnDefault = T.Value(I, "COLUMN_DEFAULT");
    R.ColumnComment = T.Value(I, "COLUMN_COMMENT");
    R.Unused = T.Value(I, "UNUSED");
    Rows << R;
  }
  return Rows;
}

void ColumnCellColour(const TColumnTable& T, int Row, const QString& Field, QColor& Background) {
  const QString Type = T.Value(Row, "DATA_TYPE").trimmed();
  const bool Sized = Type == "VARCHAR2" || Type == "NCHAR" || Type == "NVARCHAR2" || Type == "RAW";
  if ((Field == "COLUMN_SIZE" && !Sized) || ((Field == "COLUMN_PRECISION" || Field == "SCALE") && Type != "NUMBER"))
    Background = QApplication::palette().color(QPalette::Button);
}

TVXToolBar* NewColumnToolBar(QWidget* Parent, const QList<QAction*>& Actions) {
  auto* Bar = new TVXToolBar(Parent);
  Bar->setObjectName(QStringLiteral("ColumnsToolBar"));
  for (QAction* A : Actions) Bar->addAction(A);
  return Bar;
}

TCreateTableDialog::TCreateTableDialog(QWidget* AOwner) : TCreateObjectBaseDialog(AOwner) {
  setObjectName(QStringLiteral("CreateTableDialog"));
  setWindowTitle(QStringLiteral("Create Table"));
  TableNameEdit = NewUpperCaseEdit(this, QStringLiteral("TableNameEdit"), QStringLiteral("Table name"));
  CommentEdit = new TVXEdit(this);
  CommentEdit->setObjectName(QStringLiteral("CommentEdit"));
  CommentEdit->setToolTip(QStringLiteral("Comment"));
  AddLabelledRow(TopLayout(), QStringLiteral("Table Name"), TableNameEdit);
  AddLabelledRow(TopLayout(), QStringLiteral("Comment"), CommentEdit);
  for (TVXEdit* E : {TableNameEdit, CommentEdit}) connect(E, &QLineEdit::textChanged, this, [this] { PageControlChange(); });

  ColumnsQuery = new TColumnTable(KColumnFields, this);
  ColumnsQuery->setObjectName(QStringLiteral("ColumnsQuery"));
  ColumnsQuery->OnNewRecord = [this](int Row) { ColumnsQueryNewRecord(Row); };
  connect(ColumnsQuery, &TColumnTable::CurrentChanged, this, [this] { ColumnsQueryAfterScroll(); });

  auto Action = [this](const char* Name, const char* Hint, int Image, void (TCreateTableDialog::*Run)()) {
    auto* A = new QAction(QString::fromLatin1(Hint), this);
    A->setObjectName(QString::fromLatin1(Name));
    A->setToolTip(QString::fromLatin1(Hint));
    A->setProperty("ImageIndex", Image);
    connect(A, &QAction::triggered, this, Run);
    return A;
  };
  MoveUpAction = Action("MoveUpAction", "Move up", 43, &TCreateTableDialog::MoveUpActionExecute);
  MoveDownAction = Action("MoveDownAction", "Move down", 44, &TCreateTableDialog::MoveDownActionExecute);
  AddColumnAction = Action("AddColumnAction", "Add column", 6, &TCreateTableDialog::AddColumnActionExecute);
  DeleteColumnAction = Action("DeleteColumnAction", "Delete column", 7, &TCreateTableDialog::DeleteColumnActionExecute);

  QWidget* Columns = AddTabSheet(QStringLiteral("Columns"), QStringLiteral("ColumnsTabSheet"));
  auto* L = new QVBoxLayout(Columns);
  L->setContentsMargins(2, 2, 2, 2);
  ColumnsDBGrid = new TColumnGrid(ColumnsQuery, ColumnsGridColumns(false), Columns);
  ColumnsDBGrid->setObjectName(QStringLiteral("ColumnsDBGrid"));
  ColumnsDBGrid->GridModel()->OnGetCellParams = [this](int Row, const QString& Field, QColor& Bg, QColor&) {
    ColumnCellColour(*ColumnsQuery, Row, Field, Bg);
  };
  L->addWidget(ColumnsDBGrid, 1);
  L->addWidget(NewColumnToolBar(Columns, {MoveUpAction, MoveDownAction, AddColumnAction, DeleteColumnAction}));

  QWidget* Comments = AddTabSheet(QStringLiteral("Column Comments"), QStringLiteral("ColumnCommentsTabSheet"));
  auto* CL = new QVBoxLayout(Comments);
  CL->setContentsMargins(2, 2, 2, 2);
  ColumnCommentsDBGrid = new TColumnGrid(ColumnsQuery, ColumnCommentsGridColumns(), Comments);
  ColumnCommentsDBGrid->setObjectName(QStringLiteral("ColumnCommentsDBGrid"));
  ColumnCommentsDBGrid->GridModel()->OnGetCellParams = [](int, const QString& Field, QColor& Bg, QColor&) {
    if (Field == "COLUMN_NAME") Bg = QApplication::palette().color(QPalette::Button);
  };
  CL->addWidget(ColumnCommentsDBGrid, 1);
  resize(640, 420);
  StoreDesignedSize();
}

void TCreateTableDialog::FormShow() { TableNameEdit->setFocus(); }

void TCreateTableDialog::Initialize() {
  TCreateObjectBaseDialog::Initialize();
  ColumnsQuery->Clear();
  FRecordCount = 0;
  ColumnsQueryAfterScroll();
}

bool TCreateTableDialog::CheckFields() {
  if (TypedName(TableNameEdit->text()).isEmpty()) {
    ShowErrorMessage(QStringLiteral("Set table name."));
    TableNameEdit->setFocus();
    return false;
  }
  if (ColumnsQuery->RecordCount() == 0) {
    ShowErrorMessage(QStringLiteral("Set columns."));
    return false;
  }
  return true;
}

void TCreateTableDialog::CreateSQL() {
  SetSourceSQL(CreateTableSQL(FSchemaParam, TableNameEdit->text(), CommentEdit->text(), ColumnRows(*ColumnsQuery)));
  if (ColumnsQuery->RecordCount() > 0) ColumnsQuery->SetRecNo(0);
}

void TCreateTableDialog::ColumnsQueryNewRecord(int Row) {
  ColumnsQuery->SetValue(Row, "PRIMARY_KEY", "False");
  ColumnsQuery->SetValue(Row, "NULLABLE", "False");
  ++FRecordCount;
}

void TCreateTableDialog::ColumnsQueryAfterScroll() {
  const int N = ColumnsQuery->RecordCount(), R = ColumnsQuery->RecNo();
  MoveUpAction->setEnabled(R > 0 && N > 1);
  MoveDownAction->setEnabled(R >= 0 && R < N - 1 && N > 1);
  DeleteColumnAction->setEnabled(FRecordCount != 0);
}

void TCreateTableDialog::AddColumnActionExecute() {
  ColumnsQuery->Append();
  ColumnsQueryAfterScroll();
}

void TCreateTableDialog::DeleteColumnActionExecute() {
  if (ColumnsQuery->RecNo() < 0) return;
  ColumnsQuery->Delete();
  --FRecordCount;
  ColumnsQueryAfterScroll();
}

void TCreateTableDialog::MoveUpActionExecute() {
  ColumnsQuery->MoveUp();
  ColumnsQueryAfterScroll();
}

void TCreateTableDialog::MoveDownActionExecute() {
  ColumnsQuery->MoveDown();
  ColumnsQueryAfterScroll();
}

TCreateTableDialog* CreateTableDialog() { return DialogInstance(GCreateTableDialog); }
