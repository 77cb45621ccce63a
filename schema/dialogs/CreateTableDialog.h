#pragma once
// The create table dialog: a table name, a comment and an ordered column list
// with type, size, precision, scale, primary-key and not-null flags, default
// and comment; writes CREATE TABLE, the comments and the primary key.

#include "schema/dialogs/ColumnGrid.h"
#include "schema/dialogs/CreateObjectDialog.h"
#include "schema/dialogs/TableDdl.h"

#include <QAction>

class TVXEdit;

// The data types the column grids offer.
QStringList ColumnDataTypes();
// The grid columns of the Columns tab (Unused last when asked).
QList<TGridColumn> ColumnsGridColumns(bool WithUnused);
// The rows of a column table as plain records.
QList<TColumnRow> ColumnRows(const TColumnTable& Table);
// Size, Precision and Scale cells of types that have none get the button-face colour.
void ColumnCellColour(const TColumnTable& Table, int Row, const QString& Field, QColor& Background);

class TCreateTableDialog : public TCreateObjectBaseDialog {
  Q_OBJECT
 public:
  explicit TCreateTableDialog(QWidget* AOwner = nullptr);

  bool CheckFields() override;
  void CreateSQL() override;
  void Initialize() override;

  void AddColumnActionExecute() { AddColumnAction->trigger(); }
  void DeleteColumnActionExecute() { DeleteColumnAction->trigger(); }
  void MoveUpActionExecute() { MoveUpAction->trigger(); }
  void MoveDownActionExecute() { MoveDownAction->trigger(); }
  void ColumnsQueryNewRecord(int Row);
  void ColumnsQueryAfterScroll();

  TVXEdit* TableNameEdit = nullptr;
  TVXEdit* CommentEdit = nullptr;
  TColumnTable* ColumnsQuery = nullptr;
  TColumnGrid* ColumnsDBGrid = nullptr;
  TColumnGrid* ColumnCommentsDBGrid = nullptr;
  QAction* MoveUpAction = nullptr;
  QAction* MoveDownAction = nullptr;
  QAction* AddColumnAction = nullptr;
  QAction* DeleteColumnAction = nullptr;
  int FRecordCount = 0;

 protected:
  void FormShow() override;
};

TCreateTableDialog* CreateTableDialog();
