#include "schema/tools/ImportTableDataDialog.h"

#include "FindInFiles.h"
#include "MainWindow.h"
#include "common/FileDialogs.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/LanguageDataModule.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "controls/StyleUtils.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "schema/ProgressDialog.h"
#include "schema/SchemaLib.h"
#include "schema/tools/TableDataImport.h"
#include "schema/tools/TableDataText.h"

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

QString ConstantText(const char* Name, const char* Fallback) {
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
  QObject::connect(E, &QLineEdit::textEdited, E, [E](const QString& T) {
    const int At = E->cursorPosition();
    E->setText(T.toUpper());
    E->setCursorPosition(At);
  });
  return E;
}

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
  TableEdit = UpperCaseEdit(this, "TableEdit");
  OpenFilenameEdit = new QLineEdit(this);
  OpenFilenameEdit->setObjectName(QStringLiteral("OpenFilenameEdit"));
  auto* OpenButton = FileButton(this);
  connect(OpenButton, &QToolButton::clicked, this, [this] {
    if (OpenFile(this, OpenFilenameEdit->text(), ConstantText("AllFiles", "All Files") + QStringLiteral("|*.*"),
                 ConstantText("SelectFile", "Select File"), QString()) &&
        !Files.isEmpty())
      OpenFilenameEdit->setText(Files.first());
  });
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
  DelimiterComboBox->setCurrentIndex(2);
  Form->addRow(QStringLiteral("Schema"), SchemaEdit);
  Form->addRow(QStringLiteral("Table"), TableEdit);
  Form->addRow(QStringLiteral("Filename"), OpenRow);
  Form->addRow(QStringLiteral("Commit"), CommitRow);
  Form->addRow(QStringLiteral("Delimiter"), DelimiterComboBox);
  Main->addLayout(Form);

  auto* Output = new QGroupBox(QStringLiteral(" Output "), this);
  auto* Out = new QVBoxLayout(Output);
  FileRadioButton = new QRadioButton(QStringLiteral(" File"), Output);
  SaveFilenameEdit = new QLineEdit(Output);
  SaveFilenameEdit->setObjectName(QStringLiteral("SaveFilenameEdit"));
  auto* SaveButton = FileButton(Output);
  connect(SaveButton, &QToolButton::clicked, this, [this] {
    int Index = 1;
    if (SaveFile(this, SaveFilenameEdit->text(), ConstantText("AllFiles", "All Files") + QStringLiteral("|*.*"),
                 ConstantText("SaveAs", "Save As"), Index, SaveFilenameEdit->text(), QString()) &&
        !Files.isEmpty())
      SaveFilenameEdit->setText(Files.first());
  });
  auto* SaveRow = new QHBoxLayout;
  SaveRow->addWidget(FileRadioButton);
  SaveRow->addWidget(SaveFilenameEdit, 1);
  SaveRow->addWidget(SaveButton);
  ClipboardRadioButton = new QRadioButton(QStringLiteral(" Clipboard"), Output);
  LoadInEditorRadioButton = new QRadioButton(QStringLiteral(" Load in Editor"), Output);
  LaunchAfterCreationCheckBox = new QCheckBox(QStringLiteral(" Launch After Creation"), Output);
  Out->addLayout(SaveRow);
  Out->addWidget(ClipboardRadioButton);
  Out->addWidget(LoadInEditorRadioButton);
  Out->addWidget(LaunchAfterCreationCheckBox);
  Main->addWidget(Output);

  auto* Buttons = new QDialogButtonBox(this);
  QPushButton* ImportButton = Buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
  ImportButton->setObjectName(QStringLiteral("ImportButton"));
  Buttons->addButton(QDialogButtonBox::Cancel);
  connect(ImportButton, &QPushButton::clicked, this, [this] {
    try {
      if (Import()) accept();
    } catch (const std::exception& E) {
      ShowErrorMessage(QString::fromUtf8(E.what()));
    }
  });
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Main->addWidget(Buttons);
  StoreDesignedSize();
}

void TImportTableDataDialog::Prepare(oradb::TOraSession* Session) {
  FSession = Session;
  SchemaEdit->setText(Session ? Session->Schema().toUpper() : QString());
  TImportSettings S;
  S.Read(TBigIniFile(GetIniFilename()));
  CommitSpinEdit->setValue(S.CommitInterval);
  LaunchAfterCreationCheckBox->setChecked(S.LaunchAfterCreation);
  OpenFilenameEdit->setText(S.OpenFilename);
  SaveFilenameEdit->setText(S.SaveFilename);
  switch (ChosenOutput(S.FileOutput, S.ClipboardOutput, S.LoadInEditorOutput)) {
    case 0: FileRadioButton->setChecked(true); break;
    case 1: ClipboardRadioButton->setChecked(true); break;
    case 2: LoadInEditorRadioButton->setChecked(true); break;
    default: break;
  }
}

bool TImportTableDataDialog::Open(oradb::TOraSession* Session) {
  Prepare(Session);
  return exec() == QDialog::Accepted;
}

bool TImportTableDataDialog::Import() {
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
  if (!FSession) return false;

  TImportJob Job;
  Job.Schema = SchemaEdit->text().trimmed();
  Job.Table = TableEdit->text().trimmed();
  Job.Delimiter = DelimiterOf(DelimiterComboBox->currentIndex());
  Job.CommitInterval = S.CommitInterval;
  Job.RightMargin = OptionsContainer()->MarginRightMargin;
  Job.DateFormat = OptionsContainer()->DateFormat;
  Job.TimeFormat = OptionsContainer()->TimeFormat;
  // The table's columns and types; its name reaches the text only quoted.
  try {
    oradb::TOraQuery Query;
    Query.SetSession(FSession);
    Query.SetSQLText(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QualifiedName(Job.Schema, Job.Table)));
    Query.Open();
    for (int I = 0; I < Query.FieldCount(); ++I) Job.Columns.append({Query.Fields(I)->FieldName(), Query.Fields(I)->DataType()});
    Query.Close();
  } catch (const std::exception& E) {
    ShowErrorMessage(QString::fromUtf8(E.what()));
    return false;
  }
  const QStringList Lines = ReadFileLines(S.OpenFilename);
  Job.Text = Lines.join(QLatin1Char('\n'));

  QPointer<TProgressDialog> Progress = ProgressDialog(this);
  Progress->Open(0, int(Lines.size()), true, false);
  std::optional<QString> Text;
  try {
    Text = ImportStatements(Job, [&Progress](int Line, int Count) {
      if (!Progress) return false;
      Progress->SetProgressPosition(Line);
      Progress->SetInformationText(QStringLiteral("Importing (Row %1/%2)...").arg(Line).arg(Count));
      return Progress && Progress->OnProgress();
    });
  } catch (const EImportError& E) {
    delete Progress.data();
    ShowErrorMessage(E.Message());
    return false;
  } catch (...) {
    delete Progress.data();
    throw;
  }
  delete Progress.data();
  if (!Text) return false;
  if (S.FileOutput) {
    WriteTextFile(S.SaveFilename.trimmed(), *Text);
    if (S.LaunchAfterCreation) LaunchFile(S.SaveFilename.trimmed());
  } else if (S.ClipboardOutput) {
    QApplication::clipboard()->setText(*Text);
  } else if (S.LoadInEditorOutput && MainForm()) {
    MainForm()->LoadSQLIntoEditor(QStringLiteral("%1@%2").arg(FSession->Schema(), FSession->Server()), *Text);
  }
  ShowInfoMessage(QStringLiteral("Export Done."));
  return true;
}

TImportTableDataDialog* ImportTableDataDialog() {
  static QPointer<TImportTableDataDialog> Dialog;
  if (!Dialog) Dialog = new TImportTableDataDialog(MainWindowForDialogs());
  SetStyledFormSize(Dialog);
  return Dialog;
}
