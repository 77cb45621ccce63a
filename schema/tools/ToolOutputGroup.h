#pragma once
// What the table-data dialogs share: the " Output " group (a file with its
// button, the clipboard, a new SQL editor document, and launching the written
// file), the upper-case name edits and the catalogue captions.

#include <QGroupBox>

#include <functional>

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

// The trimmed Constant catalogue text, Fallback when the catalogue lacks it.
QString ToolConstantText(const char* Name, const char* Fallback);
// A line edit that keeps its text in upper case as the user types.
QLineEdit* UpperCaseEdit(QWidget* Parent, const char* Name);

// The main button (Caption, object Name) and Cancel of a tool dialog: the
// main button runs Run and closes the dialog with OK when it answers true; an
// error it raises is shown and leaves the dialog open.
QDialogButtonBox* ToolDialogButtons(QDialog* Dialog, const QString& Caption, const char* Name,
                                    const std::function<bool()>& Run);

class TToolOutputGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit TToolOutputGroup(QWidget* Parent);
  QRadioButton* FileRadioButton;
  QLineEdit* FilenameEdit;
  QToolButton* FileButton;
  QRadioButton* ClipboardRadioButton;
  QRadioButton* LoadInEditorRadioButton;
  QCheckBox* LaunchAfterCreationCheckBox;
  // Checks the button the three stored output keys leave chosen.
  void SetOutput(bool FileOutput, bool ClipboardOutput, bool LoadInEditorOutput);
  // Writes Text to the file (UTF-8, then launched when asked), puts it on the
  // clipboard, or opens it in a new document of the connection "schema@server".
  // False (after the error box) when the file could not be written; it is then
  // as it was.
  bool Deliver(const QString& Text, const QString& Connection) const;
};
