#pragma once
// "Import Table Data": a delimited text file whose first line names the
// columns turned into INSERT statements for a table, written to a file, put
// on the clipboard or into a new SQL editor document. Nothing is executed.

#include "common/Dialog.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TToolOutputGroup;

namespace oradb {
class TOraSession;
}

class TImportTableDataDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TImportTableDataDialog(QWidget* Owner = nullptr);
  // Keeps the session, fills Schema and the settings, shows the dialog
  // modally; true when it closed after a completed import.
  bool Open(oradb::TOraSession* Session);
  void Prepare(oradb::TOraSession* Session);
  // The Import button: settings saved, checks, import; true when completed.
  bool Import();

  QLineEdit* SchemaEdit;
  QLineEdit* TableEdit;
  QLineEdit* OpenFilenameEdit;
  QSpinBox* CommitSpinEdit;
  QComboBox* DelimiterComboBox;
  QRadioButton* FileRadioButton;
  QLineEdit* SaveFilenameEdit;
  QRadioButton* ClipboardRadioButton;
  QRadioButton* LoadInEditorRadioButton;
  QCheckBox* LaunchAfterCreationCheckBox;
  TToolOutputGroup* Output;

 private:
  QPointer<oradb::TOraSession> FSession;
};

TImportTableDataDialog* ImportTableDataDialog();
