#pragma once
// The alter or recreate table dialog: the table's comment and columns as read
// from the data dictionary, edited in a grid; the Source text either alters
// the table in place for exactly the differences, or recreates it (renames
// the table, its constraints and triggers to "_OLD" names, creates it anew,
// copies the data and re-creates keys, triggers and grants).

#include "schema/dialogs/ColumnGrid.h"
#include "schema/dialogs/CreateObjectDialog.h"
#include "schema/dialogs/TableDdl.h"

#include <QAction>

class QCheckBox;
class QRadioButton;
class TVXEdit;

class TAlterTableDialog : public TCreateObjectBaseDialog {
  Q_OBJECT
 public:
  explicit TAlterTableDialog(QWidget* AOwner = nullptr);

  bool CheckFields() override;
  void CreateSQL() override;
  void Initialize() override;
  void PageControlChange() override;

  void AddColumnActionExecute() { AddColumnAction->trigger(); }
  void DeleteColumnActionExecute() { DeleteColumnAction->trigger(); }
  void MoveUpActionExecute() { MoveUpAction->trigger(); }
  void MoveDownActionExecute() { MoveDownAction->trigger(); }
  void ResetColumnsActionExecute();
  void ColumnsQueryNewRecord(int Row);
  void ColumnsQueryAfterScroll();

  // The edited input of the script (with the dictionary parts a recreate needs).
  TAlterTableInput ScriptInput();

  TVXEdit* TableNameEdit = nullptr;
  TVXEdit* CommentEdit = nullptr;
  QRadioButton* AlterTableRadioButton = nullptr;
  QRadioButton* RecreateTableRadioButton = nullptr;
  QCheckBox* DropUnusedColumnsCheckBox = nullptr;
  TColumnTable* ColumnsQuery = nullptr;
  TColumnTable* OriginalColumnsQuery = nullptr;
  TColumnGrid* ColumnsDBGrid = nullptr;
  TColumnGrid* ColumnCommentsDBGrid = nullptr;
  QAction* MoveUpAction = nullptr;
  QAction* MoveDownAction = nullptr;
  QAction* AddColumnAction = nullptr;
  QAction* DeleteColumnAction = nullptr;
  QAction* ResetColumnsAction = nullptr;
  QString FOriginalTableComment;
  int FRecordCount = 0;

 private:
  void LoadColumns();
  void LoadDictionary();
  void LoadRecreateExtras();  // indexes and other tables' keys pointing here
  TAlterTableInput FDictionary;
  void UpdateStates();
  QString OriginalValue(int Row, const QString& Field) const;
};

TAlterTableDialog* AlterTableDialog();

// The table comment (empty when it has none).
QString ReadTableComment(oradb::TOraSession* Session, const QString& Owner, const QString& Table);
