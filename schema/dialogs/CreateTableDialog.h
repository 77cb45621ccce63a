#pragma once
// The create table dialog: a table name, a comment and an ordered column list
// with type, size, precision, scale, primary-key and not-null flags, default
// and comment; writes CREATE TABLE, the comments and the primary key.

#include "schema/dialogs/ColumnGrid.h"
#include "schema/dialogs/CreateObjectDialog.h"
#include "schema/dialogs/TableDdl.h"

class TVXEdit;

// The data types the column grids offer.
QStringList ColumnDataTypes();
// The grid columns of the Columns tab (Unused last when asked) and of the Column Comments tab.
QList<TGridColumn> ColumnsGridColumns(bool WithUnused);
QList<TGridColumn> ColumnCommentsGridColumns();
// The rows of a column table as plain records.
QList<TColumnRow> ColumnRows(const TColumnTable& Table);
// Size, Precision and Scale cells of types that have none get the button-face colour.
void ColumnCellColour(const TColumnTable& Table, int Row, const QString& Field, QColor& Background);
// A tool bar with the grid's Move up, Move down, Add column and Delete column actions.
class TVXToolBar;
TVXToolBar* NewColumnToolBar(QWidget* Parent, const QList<QAction*>& Actions);

class TCreateTableDialog : public TCreateObjectBaseDialog {
  Q_OBJECT
 public:
  explicit TCreateTableDialog(QWidget* AOwner = nullptr);

  bool CheckFields() override;
  void CreateSQL() override;
  void Initialize() override;

  void AddColumnActionExecute();
  void DeleteColumnActionExecute();
  void MoveUpActionExecute();
  void MoveDownActionExecute();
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
