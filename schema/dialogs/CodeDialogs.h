#pragma once
// The function, procedure and package dialogs: a stored unit's skeleton from
// a name, a parameter list (functions: a return type) and an editable body;
// a package's specification and body each in an editor of its own.

#include "schema/dialogs/ColumnGrid.h"
#include "schema/dialogs/CreateObjectDialog.h"

#include <QAction>

class TInkEdit;
class TVXComboBox;
class TVXEdit;

// The data types of parameters and return values.
QStringList ParameterDataTypes();

// What the function and procedure dialogs share.
class TCreateRoutineDialog : public TCreateObjectBaseDialog {
  Q_OBJECT
 public:
  TCreateRoutineDialog(QWidget* AOwner, bool Function);
  bool CheckFields() override;
  void CreateSQL() override;
  void Initialize() override;

  void AddColumnActionExecute() { AddColumnAction->trigger(); }
  void DeleteColumnActionExecute() { DeleteColumnAction->trigger(); }
  void MoveUpActionExecute() { MoveUpAction->trigger(); }
  void MoveDownActionExecute() { MoveDownAction->trigger(); }

  TVXEdit* NameEdit = nullptr;  // FunctionNameEdit or ProcedureNameEdit
  TVXComboBox* ReturnTypeComboBox = nullptr;  // functions only
  TColumnTable* ColumnsQuery = nullptr;
  TColumnGrid* ColumnsDBGrid = nullptr;
  TInkEdit* BodyInkEdit = nullptr;
  QAction* MoveUpAction = nullptr;
  QAction* MoveDownAction = nullptr;
  QAction* AddColumnAction = nullptr;
  QAction* DeleteColumnAction = nullptr;

 protected:
  void FormShow() override;

 private:
  bool FFunction;
};

class TCreateFunctionDialog : public TCreateRoutineDialog {
  Q_OBJECT
 public:
  explicit TCreateFunctionDialog(QWidget* AOwner = nullptr) : TCreateRoutineDialog(AOwner, true) {}
};

class TCreateProcedureDialog : public TCreateRoutineDialog {
  Q_OBJECT
 public:
  explicit TCreateProcedureDialog(QWidget* AOwner = nullptr) : TCreateRoutineDialog(AOwner, false) {}
};

class TCreatePackageDialog : public TCreateObjectBaseDialog {
  Q_OBJECT
 public:
  explicit TCreatePackageDialog(QWidget* AOwner = nullptr);
  void CreateSQL() override;
  void PackageNameEditExit();

  TVXEdit* PackageNameEdit = nullptr;
  TInkEdit* SpecificationInkEdit = nullptr;
  TInkEdit* BodyInkEdit = nullptr;

 protected:
  void FormShow() override;
};

TCreateFunctionDialog* CreateFunctionDialog();
TCreateProcedureDialog* CreateProcedureDialog();
TCreatePackageDialog* CreatePackageDialog();
