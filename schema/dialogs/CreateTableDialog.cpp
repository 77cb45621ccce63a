/*
 * Builds the Create Table dialog around one TColumnTable, which the Columns grid and the column
 * comments tab share. CurrentChanged from that table runs ColumnsQueryAfterScroll, which sets the
 * button states. CreateSQL turns the rows into TColumnRow records and hands them, with the table
 * name and comment, to CreateTableSQL. The functions for grid columns, row records and cell
 * colours work on their arguments alone, so they do not need the dialog.
 */
#include "schema/dialogs/CreateTableDialog.h"
#include "common/HandlerGuard.h"

#include "common/MessageDialogs.h"
#include "controls/VXControls.h"
#include "controls/VXToolBar.h"
#include "schema/dialogs/DdlNames.h"

#include <QAction>
#include <QApplication>
#include <QPalette>
#include <QVBoxLayout>

namespace {

// A QPointer turns null when the dialog is deleted, as RunDialog does after use, so no dangling
// pointer is left for the next CreateTableDialog call.
QPointer<TCreateTableDialog> GCreateTableDialog;

const QStringList KColumnFields = {"COLUMN_ID",   "COLUMN_NAME", "DATA_TYPE",      "COLUMN_SIZE",    "COLUMN_PRECISION", "SCALE",
                                   "PRIMARY_KEY", "NULLABLE",    "COLUMN_DEFAULT", "COLUMN_COMMENT", "UNUSED"};

}  // namespace

QStringList ColumnDataTypes() {
  return {"BFILE", "BLOB",   "CHAR",  "CLOB",      "DATE",     "NCHAR",  "NCLOB",   "NUMBER",
          "NVARCHAR2", "RAW", "ROWID", "TIMESTAMP", "UROWID", "VARCHAR2", "XMLTYPE"};
}

// WithUnused does two things: it sets the last flag of the name column and appends the Unused
// check column. The field NULLABLE is shown under the title Not Null, so a tick there means the
// opposite of what the field name suggests.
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

// Background keeps the caller's colour unless the field does not apply to the row's type: SCALE on
// a DATE row is recoloured, SCALE on a NUMBER row is not.
void ColumnCellColour(const TColumnTable& T, int Row, const QString& Field, QColor& Background) {
  const QString Type = T.Value(Row, "DATA_TYPE").trimmed();
  const bool Sized = Type == "VARCHAR2" || Type == "NCHAR" || Type == "NVARCHAR2" || Type == "RAW";
  if ((Field == "COLUMN_SIZE" && !Sized) || ((Field == "COLUMN_PRECISION" || Field == "SCALE") && Type != "NUMBER"))
    Background = QApplication::palette().color(QPalette::Button);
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
  for (TVXEdit* E : {TableNameEdit, CommentEdit}) connect(E, &QLineEdit::textChanged, this, Guarded([this] { PageControlChange(); }));

  ColumnsQuery = new TColumnTable(KColumnFields, this);
  ColumnsQuery->setObjectName(QStringLiteral("ColumnsQuery"));
  ColumnsQuery->OnNewRecord = [this](int Row) { ColumnsQueryNewRecord(Row); };
  connect(ColumnsQuery, &TColumnTable::CurrentChanged, this, Guarded([this] { ColumnsQueryAfterScroll(); }));

  // ColumnsQueryAfterScroll uses the action pointers unchecked, so they must be assigned before
  // the table's current row first changes.
  const TColumnActions A = NewColumnActions(ColumnsQuery, "Move up", "Move down", [this] { ColumnsQueryAfterScroll(); });
  MoveUpAction = A.MoveUp;
  MoveDownAction = A.MoveDown;
  AddColumnAction = A.Add;
  DeleteColumnAction = A.Delete;
  ColumnsDBGrid = AddGridTab(QStringLiteral("Columns"), QStringLiteral("ColumnsTabSheet"), ColumnsQuery, ColumnsGridColumns(false),
                             QStringLiteral("ColumnsDBGrid"), {MoveUpAction, MoveDownAction, AddColumnAction, DeleteColumnAction});
  ColumnsDBGrid->GridModel()->OnGetCellParams = [this](int Row, const QString& Field, QColor& Bg, QColor&) {
    ColumnCellColour(*ColumnsQuery, Row, Field, Bg);
  };
  ColumnCommentsDBGrid = AddColumnCommentsTab(ColumnsQuery);
  resize(640, 420);
  StoreDesignedSize();
}

void TCreateTableDialog::FormShow() { TableNameEdit->setFocus(); }

void TCreateTableDialog::Initialize() {
  TCreateObjectBaseDialog::Initialize();
  ColumnsQuery->Clear();
  FRecordCount = 0;
  // Called directly so that the buttons are right for the empty table even if Clear reports no
  // change of row.
  ColumnsQueryAfterScroll();
}

bool TCreateTableDialog::CheckFields() {
  if (TypedName(TableNameEdit->text()).isEmpty())
    return FieldError(QStringLiteral("Set table name."), TableNameEdit);
  if (ColumnsQuery->RecordCount() == 0)
    return FieldError(QStringLiteral("Set columns."));
  return true;
}

void TCreateTableDialog::CreateSQL() {
  SetSourceSQL(CreateTableSQL(FSchemaParam, TableNameEdit->text(), CommentEdit->text(), ColumnRows(*ColumnsQuery)));
  // Rebuilding the text moves the current row to the first one, so callers must not count on the
  // position staying. An empty table has no row 0, hence the test.
  if (ColumnsQuery->RecordCount() > 0) ColumnsQuery->SetRecNo(0);
}

// Flags are stored as text, and a new column starts as neither primary key nor not null.
void TCreateTableDialog::ColumnsQueryNewRecord(int Row) {
  ColumnsQuery->SetValue(Row, "PRIMARY_KEY", "False");
  ColumnsQuery->SetValue(Row, "NULLABLE", "False");
}

// RecNo counts from 0. With three rows, row 0 can only move down and row 2 only up, since 2 < 3 -
// 1 is false; a single row cannot move at all. A negative RecNo disables both moves.
void TCreateTableDialog::ColumnsQueryAfterScroll() {
  FRecordCount = ColumnsQuery->RecordCount();
  const int N = FRecordCount, R = ColumnsQuery->RecNo();
  MoveUpAction->setEnabled(R > 0 && N > 1);
  MoveDownAction->setEnabled(R >= 0 && R < N - 1 && N > 1);
  DeleteColumnAction->setEnabled(FRecordCount != 0);
}

TCreateTableDialog* CreateTableDialog() { return DialogInstance(GCreateTableDialog); }
