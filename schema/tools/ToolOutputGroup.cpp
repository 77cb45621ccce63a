/*
 * Builds the widgets that the table-data dialogs share and sends a finished text to the target the
 * user picked. A dialog sets the stored choice with SetOutput, and its main button runs a callback
 * that can pass the text to Deliver. The callback's answer decides whether the dialog closes, so a
 * false from Deliver can be handed on to keep it open.
 */
#include "schema/tools/ToolOutputGroup.h"

#include "frame/FrameServices.h"
#include "schema/tools/SchemaToolServices.h"
#include "common/FileDialogs.h"
#include "common/HandlerGuard.h"
#include "common/LanguageDataModule.h"
#include "common/MessageDialogs.h"
#include "schema/tools/TableDataText.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

QString ToolConstantText(const char* Name, const char* Fallback) {
  // Captions must not stop a dialog from opening, so an error from the catalogue is swallowed and
  // the fallback used.
  try {
    const QString T = LanguageDataModule()->GetConstant(QString::fromLatin1(Name));
    if (!T.isEmpty()) return T;
  } catch (...) {
  }
  return QString::fromLatin1(Fallback);
}

QLineEdit* UpperCaseEdit(QWidget* Parent, const char* Name) {
  auto* E = new QLineEdit(Parent);
  E->setObjectName(QString::fromLatin1(Name));
  // textEdited fires for the user's edits only, so the setText inside does not call the handler
  // again; text set by the program is not changed to upper case. The cursor is put back because
  // setText moves it to the end.
  QObject::connect(E, &QLineEdit::textEdited, E, [E](const QString& T) {
    const int At = E->cursorPosition();
    E->setText(T.toUpper());
    E->setCursorPosition(At);
  });
  return E;
}

QDialogButtonBox* ToolDialogButtons(QDialog* Dialog, const QString& Caption, const char* Name,
                                    const std::function<bool()>& Run) {
  auto* Buttons = new QDialogButtonBox(Dialog);
  QPushButton* Main = Buttons->addButton(Caption, QDialogButtonBox::AcceptRole);
  Main->setObjectName(QString::fromLatin1(Name));
  Buttons->addButton(QDialogButtonBox::Cancel);
  // The dialog is accepted here and not through the box's accepted signal, so that Run can refuse.
  // Run is copied into the handler, so whatever it refers to must live as long as the dialog.
  QObject::connect(Main, &QPushButton::clicked, Dialog, Guarded([Dialog, Run] {
    if (Run()) Dialog->accept();
  }));
  QObject::connect(Buttons, &QDialogButtonBox::rejected, Dialog, &QDialog::reject);
  return Buttons;
}

TToolOutputGroup::TToolOutputGroup(QWidget* Parent) : QGroupBox(QStringLiteral(" Output "), Parent) {
  setObjectName(QStringLiteral("OutputGroupBox"));
  auto* Out = new QVBoxLayout(this);
  // All three radio buttons need this group as their parent: Qt makes sibling buttons exclusive by
  // parent, not by layout, and the File button sits in a row of its own.
  FileRadioButton = new QRadioButton(QStringLiteral(" File"), this);
  FilenameEdit = new QLineEdit(this);
  FilenameEdit->setObjectName(QStringLiteral("FilenameEdit"));
  FileButton = new QToolButton(this);
  FileButton->setText(QStringLiteral("..."));
  auto* FileRow = new QHBoxLayout;
  FileRow->addWidget(FileRadioButton);
  FileRow->addWidget(FilenameEdit, 1);
  FileRow->addWidget(FileButton);
  ClipboardRadioButton = new QRadioButton(QStringLiteral(" Clipboard"), this);
  LoadInEditorRadioButton = new QRadioButton(QStringLiteral(" Load in Editor"), this);
  LaunchAfterCreationCheckBox = new QCheckBox(QStringLiteral(" Launch After Creation"), this);
  Out->addLayout(FileRow);
  Out->addWidget(ClipboardRadioButton);
  Out->addWidget(LoadInEditorRadioButton);
  Out->addWidget(LaunchAfterCreationCheckBox);
}

void TToolOutputGroup::SetOutput(bool FileOutput, bool ClipboardOutput, bool LoadInEditorOutput) {
  // Checking one button unchecks the others. With no stored flag set, the buttons stay as they
  // were.
  switch (ChosenOutput(FileOutput, ClipboardOutput, LoadInEditorOutput)) {
    case 0: FileRadioButton->setChecked(true); break;
    case 1: ClipboardRadioButton->setChecked(true); break;
    case 2: LoadInEditorRadioButton->setChecked(true); break;
    default: break;
  }
}

bool TToolOutputGroup::Deliver(const QString& Text, const QString& Connection) const {
  if (FileRadioButton->isChecked()) {
    // The name is trimmed the same way for saving and launching, so the file opened is the one
    // written. Returning early keeps an older file of that name from being launched after a failed
    // save.
    if (!SaveFileOrTell(FilenameEdit->text().trimmed(), Text.toUtf8())) return false;
    if (LaunchAfterCreationCheckBox->isChecked()) LaunchFile(FilenameEdit->text().trimmed());
  } else if (ClipboardRadioButton->isChecked()) {
    QApplication::clipboard()->setText(Text);
  } else if (LoadInEditorRadioButton->isChecked()) {
    SchemaToolsHost().LoadSQLIntoEditor(Connection, Text);
  }
  return true;
}
