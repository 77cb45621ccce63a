#pragma once
// The dialogs that write DDL attached to a table: CREATE INDEX on chosen
// columns in a chosen order, ALTER TABLE ... ADD CONSTRAINT (primary key,
// foreign key, unique, check) and CREATE OR REPLACE TRIGGER. Opened on an
// object the table is fixed; otherwise it is picked from the schema's list.

#include "schema/dialogs/CreateObjectDialog.h"

class QCheckBox;
class QRadioButton;
class TInkEdit;
class TVXComboBox;
class TVXEdit;
class TVXRadioGroup;
class TVXStringGrid;

// The selected names of a column pick grid (column 1 "True"), in row order.
QStringList SelectedColumns(const TVXStringGrid* Grid);
// Moves the grid's current row one up or down; the selection follows it.
void MoveStringGridRow(TVXStringGrid* Grid, bool Up);

// What the three dialogs share: the table combo box and the fixed-table edit.
class TTableObjectDialog : public TCreateObjectBaseDialog {
  Q_OBJECT
 public:
  explicit TTableObjectDialog(QWidget* AOwner);
  // The table the dialog works on: the fixed one or the combo box's choice.
  QString TableName() const;

  TVXComboBox* TableNameComboBox = nullptr;
  TVXEdit* TableNameEdit = nullptr;

 protected:
  // The "Table Name" row of the top area.
  void AddTableRow();
  // Shows the fixed table or the list; fills the list from the query text.
  void SetupTable(const QString& ListSQL);
  // A column pick grid on Parent with its two move actions.
  TVXStringGrid* NewColumnsGrid(QWidget* Parent, const QString& Name);
  void FillColumns(TVXStringGrid* Grid, const QString& Table);
};

class TCreateIndexDialog : public TTableObjectDialog {
  Q_OBJECT
 public:
  explicit TCreateIndexDialog(QWidget* AOwner = nullptr);
  bool CheckFields() override;
  void CreateSQL() override;
  void Initialize() override;
  void TableNameComboBoxChange();

  TVXEdit* IndexNameEdit = nullptr;
  QRadioButton* UniqueRadioButton = nullptr;
  QRadioButton* NonuniqueRadioButton = nullptr;
  TVXStringGrid* ColumnsStringGrid = nullptr;

 protected:
  void FormShow() override;
};

class TCreateConstraintDialog : public TTableObjectDialog {
  Q_OBJECT
 public:
  explicit TCreateConstraintDialog(QWidget* AOwner = nullptr);
  bool CheckFields() override;
  void CreateSQL() override;
  void Initialize() override;
  void PageControlChange() override;
  void TableNameComboBoxChange();
  void RefTableNameComboBoxChange();

  TVXEdit* ConstraintNameEdit = nullptr;
  QRadioButton* PrimaryKeyRadioButton = nullptr;
  QRadioButton* ForeignKeyRadioButton = nullptr;
  QRadioButton* CheckRadioButton = nullptr;
  QRadioButton* UniqueRadioButton = nullptr;
  TVXStringGrid* ColumnsStringGrid = nullptr;
  TVXComboBox* RefTableNameComboBox = nullptr;
  TVXStringGrid* RefColumnsStringGrid = nullptr;
  TInkEdit* ConditionInkEdit = nullptr;
  QWidget* ReferencedColumnsTabSheet = nullptr;
  QWidget* ConditionTabSheet = nullptr;
};

class TCreateTriggerDialog : public TTableObjectDialog {
  Q_OBJECT
 public:
  explicit TCreateTriggerDialog(QWidget* AOwner = nullptr);
  bool CheckFields() override;
  void CreateSQL() override;
  void Initialize() override;

  TVXEdit* TriggerNameEdit = nullptr;
  TVXRadioGroup* WhenRadioGroup = nullptr;
  QCheckBox* InsertCheckBox = nullptr;
  QCheckBox* UpdateCheckBox = nullptr;
  QCheckBox* DeleteCheckBox = nullptr;
  TVXEdit* ReferenceNewEdit = nullptr;
  TVXEdit* ReferenceOldEdit = nullptr;
  TInkEdit* WhenClauseInkEdit = nullptr;
  TInkEdit* BodyInkEdit = nullptr;

 protected:
  void FormShow() override;
};

TCreateIndexDialog* CreateIndexDialog();
TCreateConstraintDialog* CreateConstraintDialog();
TCreateTriggerDialog* CreateTriggerDialog();
