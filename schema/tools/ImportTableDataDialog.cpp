/*
 * Turns a delimited text file into INSERT statements for one table. Prepare() stores the session
 * and loads the saved settings into the controls. Import() then follows a fixed order: save the
 * settings, check the input, ask the server for the table's columns and types, read the file, let
 * ImportStatements() build the text and hand it to the output group. A failure at one step leaves
 * before the next, so text is delivered only after it was built completely.
 */
#include "schema/tools/ImportTableDataDialog.h"

#include "common/FileDialogs.h"
#include "common/HandlerGuard.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/LanguageDataModule.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "controls/StyleUtils.h"
#include "editor/TextFileRead.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "schema/ProgressDialog.h"
#include "schema/SchemaLib.h"
#include "schema/tools/TableDataImport.h"
#include "schema/tools/TableDataText.h"
#include "schema/tools/ToolOutputGroup.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

QToolButton* FileButton(QWidget* Parent) {
  auto* B = new QToolButton(Parent);
  B->setText(QStringLiteral("..."));
  return B;
}

}  // namespace

TImportTableDataDialog::TImportTableDataDialog(QWidget* Owner) : TDialog(Owner) {
  setObjectName(QStringLiteral("ImportTableDataDialog"));
  setWindowTitle(QStringLiteral("Import Table Data"));
  auto* Main = new QVBoxLayout(this);
  auto* Form = new QFormLayout;
  SchemaEdit = UpperCaseEdit(this, "SchemaEdit");
  // The table name as typed: a plain name is folded as the server folds it, a
  // quoted one ("Mixed") keeps its letters.
  TableEdit = new QLineEdit(this);
  TableEdit->setObjectName(QStringLiteral("TableEdit"));
  OpenFilenameEdit = new QLineEdit(this);
  OpenFilenameEdit->setObjectName(QStringLiteral("OpenFilenameEdit"));
  auto* OpenButton = FileButton(this);
  connect(OpenButton, &QToolButton::clicked, this, Guarded([this] {
    if (OpenFile(this, OpenFilenameEdit->text(), ToolConstantText("AllFiles", "All Files") + QStringLiteral("|*.*"),
                 ToolConstantText("SelectFile", "Select File"), QString()) &&
        !Files.isEmpty())
      OpenFilenameEdit->setText(Files.first());
  }));
  auto* OpenRow = new QHBoxLayout;
  OpenRow->addWidget(OpenFilenameEdit, 1);
  OpenRow->addWidget(OpenButton);
  CommitSpinEdit = new QSpinBox(this);
  CommitSpinEdit->setRange(0, 1000000000);
  CommitSpinEdit->setToolTip(QStringLiteral("Commit Interval. Zero means no COMMIT clauses."));
  auto* CommitRow = new QHBoxLayout;
  CommitRow->addWidget(CommitSpinEdit);
  CommitRow->addWidget(new QLabel(QStringLiteral("Row(s) Interval"), this));
  DelimiterComboBox = new QComboBox(this);
  DelimiterComboBox->addItems(DelimiterNames());
  // The delimiter is not among the settings that Prepare() loads and Import() saves. A choice made
  // here lasts as long as the dialog object and then falls back to this index.
  DelimiterComboBox->setCurrentIndex(2);
  Form->addRow(QStringLiteral("Schema"), SchemaEdit);
  Form->addRow(QStringLiteral("Table"), TableEdit);
  Form->addRow(QStringLiteral("Filename"), OpenRow);
  Form->addRow(QStringLiteral("Commit"), CommitRow);
  Form->addRow(QStringLiteral("Delimiter"), DelimiterComboBox);
  Main->addLayout(Form);

  Output = new TToolOutputGroup(this);
  // Aliases of controls created by the output group, valid as long as it is.
  FileRadioButton = Output->FileRadioButton;
  SaveFilenameEdit = Output->FilenameEdit;
  // Gives the group's edit a name that tells it apart from OpenFilenameEdit in the same dialog.
  SaveFilenameEdit->setObjectName(QStringLiteral("SaveFilenameEdit"));
  ClipboardRadioButton = Output->ClipboardRadioButton;
  LoadInEditorRadioButton = Output->LoadInEditorRadioButton;
  LaunchAfterCreationCheckBox = Output->LaunchAfterCreationCheckBox;
  connect(Output->FileButton, &QToolButton::clicked, this, Guarded([this] {
    int Index = 1;
    if (SaveFile(this, SaveFilenameEdit->text(), ToolConstantText("AllFiles", "All Files") + QStringLiteral("|*.*"),
                 ToolConstantText("SaveAs", "Save As"), Index, SaveFilenameEdit->text(), QString()) &&
        !Files.isEmpty())
      SaveFilenameEdit->setText(Files.first());
  }));
  Main->addWidget(Output);

  Main->addWidget(ToolDialogButtons(this, QStringLiteral("&Import"), "ImportButton", [this] { return Import(); }));
  StoreDesignedSize();
}

// Session may be null: Schema is then empty and Import() ends with false. TableEdit is not
// touched, so the table name of the previous import is still there when the dialog is reused.
void TImportTableDataDialog::Prepare(oradb::TOraSession* Session) {
  FSession = Session;
  SchemaEdit->setText(Session ? Session->Schema().toUpper() : QString());
  TImportSettings S;
  S.Read(TBigIniFile(GetIniFilename()));
  CommitSpinEdit->setValue(S.CommitInterval);
  LaunchAfterCreationCheckBox->setChecked(S.LaunchAfterCreation);
  OpenFilenameEdit->setText(S.OpenFilename);
  SaveFilenameEdit->setText(S.SaveFilename);
  Output->SetOutput(S.FileOutput, S.ClipboardOutput, S.LoadInEditorOutput);
}

bool TImportTableDataDialog::Open(oradb::TOraSession* Session) {
  Prepare(Session);
  return exec() == QDialog::Accepted;
}

bool TImportTableDataDialog::Import() {
  // The controls are collected and stored before the checks, so the entries survive a run that
  // stops at one of them.
  TImportSettings S;
  S.CommitInterval = CommitSpinEdit->value();
  S.LaunchAfterCreation = LaunchAfterCreationCheckBox->isChecked();
  S.OpenFilename = OpenFilenameEdit->text();
  S.SaveFilename = SaveFilenameEdit->text();
  S.FileOutput = FileRadioButton->isChecked();
  S.ClipboardOutput = ClipboardRadioButton->isChecked();
  S.LoadInEditorOutput = LoadInEditorRadioButton->isChecked();
  {
    TBigIniFile Ini(GetIniFilename());
    S.Write(Ini);
    Ini.UpdateFile();
  }
  // isFile() is false for an empty name and for a folder too, so both end here.
  if (!QFileInfo(S.OpenFilename).isFile()) {
    ShowErrorMessage(QStringLiteral("File %1 does not exist.").arg(S.OpenFilename));
    OpenFilenameEdit->setFocus();
    return false;
  }
  if (SchemaEdit->text().trimmed().isEmpty()) {
    ShowErrorMessage(QStringLiteral("Enter Schema."));
    SchemaEdit->setFocus();
    return false;
  }
  if (TableEdit->text().trimmed().isEmpty()) {
    ShowErrorMessage(QStringLiteral("Enter Table."));
    TableEdit->setFocus();
    return false;
  }
  if (S.FileOutput && S.SaveFilename.trimmed().isEmpty()) {
    ShowErrorMessage(QStringLiteral("Enter Filename."));
    SaveFilenameEdit->setFocus();
    return false;
  }
  // FSession is a QPointer, so it is also null when the session was destroyed after Prepare().
  if (!FSession) return false;

  TImportJob Job;
  // TypedName() yields the name as it goes into the SQL text. An empty result means the input is
  // no valid name, although the edit itself was found filled above.
  Job.Schema = TypedName(SchemaEdit->text());
  Job.Table = TypedName(TableEdit->text());
  if (Job.Schema.isEmpty() || Job.Table.isEmpty()) {
    // If both names are bad, the schema is reported first and the table on the next attempt.
    QLineEdit* Bad = Job.Schema.isEmpty() ? SchemaEdit : TableEdit;
    ShowErrorMessage(QStringLiteral("%1 is not a valid name.").arg(Bad->text().trimmed()));
    Bad->setFocus();
    return false;
  }
  // The combo box was filled from DelimiterNames(), so its index is the number DelimiterOf()
  // expects.
  Job.Delimiter = DelimiterOf(DelimiterComboBox->currentIndex());
  Job.CommitInterval = S.CommitInterval;
  Job.RightMargin = OptionsContainer()->MarginRightMargin;
  Job.DateFormat = OptionsContainer()->DateFormat;
  Job.TimeFormat = OptionsContainer()->TimeFormat;
  // The table's columns and types; its name reaches the text only quoted.
  try {
    oradb::TOraQuery Query;
    Query.SetSession(FSession);
    // The condition 1 = 0 holds for no row, so the query returns no data but still describes each
    // column. A missing table fails here with the server's message, before the file is read.
    Query.SetSQLText(QStringLiteral("SELECT * FROM %1.%2 WHERE 1 = 0").arg(Job.Schema, Job.Table));
    Query.Open();
    // Name and type are copied into the job, which therefore does not depend on the query after it
    // is closed.
    for (int I = 0; I < Query.FieldCount(); ++I) Job.Columns.append({Query.Fields(I)->FieldName(), Query.Fields(I)->DataType()});
    Query.Close();
  } catch (const std::exception& E) {
    ShowErrorMessage(QString::fromUtf8(E.what()));
    return false;
  }
  // The text as written: a line break inside a quoted value is data and stays
  // as it was (CR LF included).
  try {
    Job.Text = ReadFileText(S.OpenFilename);
  } catch (const std::exception& E) {
    ShowErrorMessage(QStringLiteral("Cannot read %1: %2").arg(S.OpenFilename, QString::fromUtf8(E.what())));
    return false;
  }

  QPointer<TProgressDialog> Progress = ProgressDialog(this);
  // The maximum is the number of line breaks plus one: a header and three rows without a final
  // break have 3 breaks and give 4. Breaks inside quoted values count too, so the bar may have
  // more steps than there are rows.
  Progress->Open(0, int(Job.Text.count(QLatin1Char('\n'))) + 1, true, false);
  std::optional<QString> Text;
  try {
    // The progress dialog may disappear while the import runs, hence the test on entry and the
    // second one before OnProgress().
    Text = ImportStatements(Job, [&Progress](int Line, int Count) {
      if (!Progress) return false;
      Progress->SetProgressPosition(Line);
      Progress->SetInformationText(QStringLiteral("Importing (Row %1/%2)...").arg(Line).arg(Count));
      return Progress && Progress->OnProgress();
    });
  } catch (const EImportError& E) {
    // The progress dialog is removed before the message appears. EImportError is reported here;
    // other exceptions pass on to the caller after the same clean-up.
    delete Progress.data();
    ShowErrorMessage(E.Message());
    return false;
  } catch (...) {
    delete Progress.data();
    throw;
  }
  delete Progress.data();
  // No text and no exception means the run ended early, so there is nothing to deliver or report.
  if (!Text) return false;
  if (!Output->Deliver(*Text, QStringLiteral("%1@%2").arg(FSession->Schema(), FSession->Server()))) return false;
  ShowInfoMessage(QStringLiteral("Export Done."));
  return true;
}

TImportTableDataDialog* ImportTableDataDialog() {
  // The same object serves each call until its parent window destroys it; the QPointer then turns
  // null and a new one is built.
  static QPointer<TImportTableDataDialog> Dialog;
  if (!Dialog) Dialog = new TImportTableDataDialog(MainWindowForDialogs());
  SetStyledFormSize(Dialog);
  return Dialog;
}
