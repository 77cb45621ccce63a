#pragma once
// "Export Table Data": the rows of a data grid as delimited text or INSERT
// statements, to a file, the clipboard or a new SQL editor document.

#include "common/Dialog.h"
#include "schema/tools/TableDataText.h"

#include <QPointer>

class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TOraQueryModel;
class TToolOutputGroup;

class TExportTableDataDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TExportTableDataDialog(QWidget* Owner = nullptr);
  // Prepares the dialog for a grid over a query (a TOraQueryModel), shows it
  // modally; true when it closed after a completed export.
  bool Open(QAbstractItemView* Grid);
  // Prepares without showing (Open's first half).
  void Prepare(QAbstractItemView* Grid);
  // The Export button: settings saved, checks, export; true when completed.
  bool Export();

  QComboBox* FormatComboBox;
  QCheckBox* SelectedRowsOnlyCheckBox;
  QTabWidget* PageControl;
  QComboBox* DelimiterComboBox;
  QCheckBox* IncludeColumnHeadersCheckBox;
  QCheckBox* QuoteStringColumnsCheckBox;
  QRadioButton* SingleQuoteRadioButton;
  QRadioButton* DoubleQuoteRadioButton;
  QCheckBox* IncludeNullColumnsCheckBox;
  QCheckBox* DelimiterAfterLastColumnCheckBox;
  QLineEdit* SchemaEdit;
  QLineEdit* TableEdit;
  QSpinBox* CommitSpinEdit;
  QCheckBox* InsertIncludeNullColumnsCheckBox;
  QListWidget* SourceListBox;
  QRadioButton* FileRadioButton;
  QLineEdit* FilenameEdit;
  QRadioButton* ClipboardRadioButton;
  QRadioButton* LoadInEditorRadioButton;
  QCheckBox* LaunchAfterCreationCheckBox;
  TToolOutputGroup* Output;

 private:
  void ApplyFormat();
  void ApplySettings(const TExportSettings& S);
  TExportSettings CurrentSettings() const;
  void ChooseFile();
  QPointer<QAbstractItemView> FGrid;
  QPointer<TOraQueryModel> FModel;
};

TExportTableDataDialog* ExportTableDataDialog();
