#pragma once
// The create and alter view dialogs: a view name, a comment, the column list
// with comments and the query; both write CREATE OR REPLACE VIEW with an
// explicit column list and the comment statements. The alter dialog reads
// the view's columns, comments and query from the data dictionary.

#include "schema/dialogs/ColumnGrid.h"
#include "schema/dialogs/CreateObjectDialog.h"

#include <QAction>

class TInkEdit;
class TInkSQLHighlighter;
class TVXEdit;

struct TViewColumn {
  QString Name;
  QString Comment;
  bool Original = false;  // read from the dictionary under this name
};
// The view's DDL, trimmed. Names read from the dictionary are quoted where
// needed, typed ones folded like any typed name.
QString ViewSQL(const QString& Schema, const QString& View, bool ViewFromDictionary, const QList<TViewColumn>& Columns,
                const QString& Query, const QString& Comment, bool Materialized);

class TViewDialogBase : public TCreateObjectBaseDialog {
  Q_OBJECT
 public:
  TViewDialogBase(QWidget* AOwner, bool Alter);

  bool CheckFields() override;
  void CreateSQL() override;

  void AddColumnActionExecute() { AddColumnAction->trigger(); }
  void DeleteColumnActionExecute() { DeleteColumnAction->trigger(); }
  void MoveUpActionExecute() { MoveUpAction->trigger(); }
  void MoveDownActionExecute() { MoveDownAction->trigger(); }

  TVXEdit* ViewNameEdit = nullptr;
  TVXEdit* CommentEdit = nullptr;
  TColumnTable* ColumnsQuery = nullptr;
  TColumnGrid* ColumnsDBGrid = nullptr;
  TColumnGrid* ColumnCommentsDBGrid = nullptr;
  TInkEdit* SQLInkEdit = nullptr;
  QAction* MoveUpAction = nullptr;
  QAction* MoveDownAction = nullptr;
  QAction* AddColumnAction = nullptr;
  QAction* DeleteColumnAction = nullptr;

 protected:
  bool FAlter;
  bool FMaterializedView = false;
  QList<TViewColumn> Columns() const;
  virtual QString OriginalName(int) const { return QString(); }
};

class TCreateViewDialog : public TViewDialogBase {
  Q_OBJECT
 public:
  explicit TCreateViewDialog(QWidget* AOwner = nullptr);
  void Initialize() override;
  bool CheckFields() override;

 protected:
  void FormShow() override;
};

class TAlterViewDialog : public TViewDialogBase {
  Q_OBJECT
 public:
  explicit TAlterViewDialog(QWidget* AOwner = nullptr);
  void Initialize() override;
  bool CheckFields() override;
  void PageControlChange() override;
  void ResetColumnsActionExecute();

  TColumnTable* OriginalColumnsQuery = nullptr;
  QAction* ResetColumnsAction = nullptr;
  bool FMaterialized = false;
  QString FOriginalViewComment;

 protected:
  QString OriginalName(int Row) const override;

 private:
  void Load();
  QString OriginalValue(int Row, const QString& Field) const;
};

TCreateViewDialog* CreateViewDialog();
TAlterViewDialog* AlterViewDialog();
