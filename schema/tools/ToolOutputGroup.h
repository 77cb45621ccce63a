#pragma once
// What the table-data dialogs share: the " Output " group (a file with its
// button, the clipboard, a new SQL editor document, and launching the written
// file), the upper-case name edits and the catalogue captions.

#include <QGroupBox>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

// The trimmed Constant catalogue text, Fallback when the catalogue lacks it.
QString ToolConstantText(const char* Name, const char* Fallback);
// A line edit that keeps its text in upper case as the user types.
QLineEdit* UpperCaseEdit(QWidget* Parent, const char* Name);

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
  void Deliver(const QString& Text, const QString& Connection) const;
};
