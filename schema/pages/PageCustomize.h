#pragma once
// The small dialogs of the object pages: which tabs of a page show and in
// which order (and which one comes first), which columns of a table the Data
// tab reads and in which order, a long string value, and what to do with a
// BLOB value. Settings live in the ini file.

#include "common/Dialog.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QTableWidget;
class QTabWidget;
class TInkEdit;

namespace oradb {
class TOraSession;
class TOraField;
}  // namespace oradb

// A two-column list of names with a visible check, rows movable up and down.
class TValueListDialog : public TDialog {
  Q_OBJECT
 public:
  TValueListDialog(const QString& Name, const QString& Caption, const QString& KeyTitle, QWidget* Parent);
  QTableWidget* ValueListEditor() const { return FList; }
  // The rows as (name, "True"/"False").
  QList<QPair<QString, QString>> Rows() const;
  void SetRows(const QList<QPair<QString, QString>>& Rows);
  void MoveRow(int Step);
  // The OK button: stores the rows; false keeps the dialog open.
  virtual bool Accept() = 0;

 protected:
  // The OK and Cancel buttons below the list.
  void AddButtons();
  QTableWidget* FList = nullptr;
  class QVBoxLayout* FLayout = nullptr;
};

class TCustomizePageControlDialog : public TValueListDialog {
  Q_OBJECT
 public:
  explicit TCustomizePageControlDialog(QWidget* Parent = nullptr);
  // Shows the dialog for a page control; true after OK (settings stored and applied).
  bool Open(QTabWidget* PageControl);
  // Prepares the dialog for a page control without showing it.
  void Prepare(QTabWidget* PageControl);
  // Validates, stores, applies.
  bool Accept() override;
  QComboBox* DefaultPageComboBox() const { return FCombo; }
  // Stored order and visibility applied to a page control.
  static void CustomizePageControl(QTabWidget* PageControl);
  // The stored default tab made active.
  static void SetActivePage(QTabWidget* PageControl);

 private:
  QPointer<QTabWidget> FPageControl;
  QComboBox* FCombo = nullptr;
};
TCustomizePageControlDialog* CustomizePageControlDialog();

class TCustomizeTableColumnsDialog : public TValueListDialog {
  Q_OBJECT
 public:
  explicit TCustomizeTableColumnsDialog(QWidget* Parent = nullptr);
  bool Open(oradb::TOraSession* Session, const QString& SchemaParam, const QString& TableName);
  void Prepare(oradb::TOraSession* Session, const QString& SchemaParam, const QString& TableName);
  bool Accept() override;

 private:
  QString FSchemaParam, FTableName;
};
TCustomizeTableColumnsDialog* CustomizeTableColumnsDialog();
// The ini section of a table's column list.
QString TableColumnsSection(const QString& SchemaParam, const QString& TableName);
// The visible columns of a table in stored order, joined with ", "; empty
// when nothing is stored or nothing is visible.
QString GetVisibleColumnList(const QString& SchemaParam, const QString& TableName);

class TStringDataDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TStringDataDialog(QWidget* Parent = nullptr);
  bool Open(const QString& FieldName, const QString& StringData);
  QString StringData() const;
  TInkEdit* StringDataEdit() const { return FEdit; }

 private:
  TInkEdit* FEdit = nullptr;
};
TStringDataDialog* StringDataDialog();

class TBlobDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TBlobDialog(QWidget* Parent = nullptr);
  // Yes: Load, No: Save, Abort: Clear, Cancel.
  int Open(oradb::TOraField* Field);
  void Prepare(oradb::TOraField* Field);
  QLabel* DataSizeLabel() const { return FSize; }
  class QPushButton* SaveButton() const { return FSave; }

 private:
  QLabel* FSize = nullptr;
  class QPushButton* FSave = nullptr;
};
TBlobDialog* BlobDialog();
