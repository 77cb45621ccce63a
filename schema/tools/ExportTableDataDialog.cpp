/*
 * Exports the rows behind a data grid as CSV or INSERT text from a modal dialog. Prepare() takes
 * schema, table and columns from the grid's query, loads the saved settings into the controls and
 * lets ApplyFormat() adjust tabs, file extension and quote buttons. Export() goes the other way:
 * it reads the controls into a TExportSettings, stores it, checks the input, fills a TExportJob
 * with columns and record numbers, and runs ExportTableRows() under a progress dialog before the
 * output group delivers the text. Prepare() has to come first, because Export() works on the grid
 * and model it stored.
 */
#include "schema/tools/ExportTableDataDialog.h"

#include "common/FileDialogs.h"
#include "common/HandlerGuard.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/LanguageDataModule.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "controls/StyleUtils.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "schema/ProgressDialog.h"
#include "schema/tools/TableDataExport.h"
#include "schema/tools/ToolOutputGroup.h"
#include "grid/OraQueryModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>


TExportTableDataDialog::TExportTableDataDialog(QWidget* Owner) : TDialog(Owner) {
  setObjectName(QStringLiteral("ExportTableDataDialog"));
  setWindowTitle(QStringLiteral("Export Table Data"));
  auto* Main = new QVBoxLayout(this);
  auto* Top = new QFormLayout;
  FormatComboBox = new QComboBox(this);
  FormatComboBox->setObjectName(QStringLiteral("FormatComboBox"));
  // The order fixes the format numbers: 0 is CSV and 1 is INSERT. ApplyFormat() uses the same
  // numbers as tab indexes, so the two option pages have to be added in this order too.
  FormatComboBox->addItems({QStringLiteral("CSV File"), QStringLiteral("Insert Statements")});
  Top->addRow(QStringLiteral("Format"), FormatComboBox);
  SelectedRowsOnlyCheckBox = new QCheckBox(QStringLiteral(" Selected Rows Only"), this);
  Top->addRow(SelectedRowsOnlyCheckBox);
  Main->addLayout(Top);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  // The delimited-text options.
  auto* CsvPage = new QWidget(PageControl);
  auto* Csv = new QFormLayout(CsvPage);
  DelimiterComboBox = new QComboBox(CsvPage);
  DelimiterComboBox->addItems(DelimiterNames());
  Csv->addRow(QStringLiteral("Delimiter"), DelimiterComboBox);
  IncludeColumnHeadersCheckBox = new QCheckBox(QStringLiteral(" Include Column Headers"), CsvPage);
  QuoteStringColumnsCheckBox = new QCheckBox(QStringLiteral(" Quote String Columns"), CsvPage);
  // Both radio buttons have CsvPage as parent, which makes them one auto-exclusive pair in Qt.
  SingleQuoteRadioButton = new QRadioButton(QStringLiteral(" Single Quote"), CsvPage);
  DoubleQuoteRadioButton = new QRadioButton(QStringLiteral(" Double Quote"), CsvPage);
  IncludeNullColumnsCheckBox = new QCheckBox(QStringLiteral(" Include NULL Columns"), CsvPage);
  DelimiterAfterLastColumnCheckBox = new QCheckBox(QStringLiteral(" Include Delimiter After Last Column"), CsvPage);
  auto* Quotes = new QHBoxLayout;
  Quotes->addWidget(SingleQuoteRadioButton);
  Quotes->addWidget(DoubleQuoteRadioButton);
  Csv->addRow(IncludeColumnHeadersCheckBox);
  Csv->addRow(QuoteStringColumnsCheckBox);
  Csv->addRow(Quotes);
  Csv->addRow(IncludeNullColumnsCheckBox);
  Csv->addRow(DelimiterAfterLastColumnCheckBox);
  PageControl->addTab(CsvPage, QStringLiteral("Options"));
  // The INSERT options.
  auto* InsertPage = new QWidget(PageControl);
  auto* Ins = new QFormLayout(InsertPage);
  SchemaEdit = UpperCaseEdit(InsertPage, "SchemaEdit");
  TableEdit = UpperCaseEdit(InsertPage, "TableEdit");
  CommitSpinEdit = new QSpinBox(InsertPage);
  CommitSpinEdit->setRange(0, 1000000000);
  CommitSpinEdit->setToolTip(QStringLiteral("Commit Interval. Zero means no COMMIT clauses."));
  auto* CommitRow = new QHBoxLayout;
  CommitRow->addWidget(CommitSpinEdit);
  CommitRow->addWidget(new QLabel(QStringLiteral("Row(s) Interval"), InsertPage));
  InsertIncludeNullColumnsCheckBox = new QCheckBox(QStringLiteral(" Include NULL Columns"), InsertPage);
  Ins->addRow(QStringLiteral("Schema"), SchemaEdit);
  Ins->addRow(QStringLiteral("Table"), TableEdit);
  Ins->addRow(QStringLiteral("Commit"), CommitRow);
  Ins->addRow(InsertIncludeNullColumnsCheckBox);
  // The title repeats that of tab 0 because ApplyFormat() shows one of the two at a time, so the
  // user sees a single "Options" tab.
  PageControl->addTab(InsertPage, QStringLiteral("Options"));
  SourceListBox = new QListWidget(PageControl);
  SourceListBox->setObjectName(QStringLiteral("SourceListBox"));
  PageControl->addTab(SourceListBox, QStringLiteral("Source"));
  Main->addWidget(PageControl);

  Output = new TToolOutputGroup(this);
  // These pointers are aliases of controls that Output created, so they stay valid only as long as
  // the group does.
  FileRadioButton = Output->FileRadioButton;
  FilenameEdit = Output->FilenameEdit;
  ClipboardRadioButton = Output->ClipboardRadioButton;
  LoadInEditorRadioButton = Output->LoadInEditorRadioButton;
  LaunchAfterCreationCheckBox = Output->LaunchAfterCreationCheckBox;
  connect(Output->FileButton, &QToolButton::clicked, this, Guarded([this] { ChooseFile(); }));
  Main->addWidget(Output);

  Main->addWidget(ToolDialogButtons(this, QStringLiteral("&Export"), "ExportButton", [this] { return Export(); }));

  connect(FormatComboBox, &QComboBox::currentIndexChanged, this, Guarded([this] { ApplyFormat(); }));
  connect(QuoteStringColumnsCheckBox, &QCheckBox::toggled, this, Guarded([this] { ApplyFormat(); }));
  // The two "Include NULL Columns" boxes are one setting.
  connect(IncludeNullColumnsCheckBox, &QCheckBox::toggled, InsertIncludeNullColumnsCheckBox, &QCheckBox::setChecked);
  // The way back. setChecked() emits toggled only when the state really changes, so the two
  // connections stop after one round instead of calling each other forever.
  connect(InsertIncludeNullColumnsCheckBox, &QCheckBox::toggled, IncludeNullColumnsCheckBox, &QCheckBox::setChecked);
  StoreDesignedSize();
}

// Brings the dependent controls in line with the chosen format and the quote box. It reads its
// input from the controls alone, so it can be run repeatedly: on a format change, on a quote
// toggle and at the end of Prepare().
void TExportTableDataDialog::ApplyFormat() {
  const bool Insert = FormatComboBox->currentIndex() == 1;
  // The file name takes the format's extension.
  QString Name = FilenameEdit->text();
  // An empty name stays empty; a bare ".csv" would get past the filename check in Export().
  if (!Name.isEmpty()) {
    const qsizetype Dot = Name.lastIndexOf(QLatin1Char('.'));
    // A dot counts as the start of an extension only after the last slash. "/tmp/emp.csv" becomes
    // "/tmp/emp.sql" for INSERT, while "/data.d/emp" keeps its folder name and turns into
    // "/data.d/emp.sql".
    if (Dot > Name.lastIndexOf(QLatin1Char('/'))) Name.truncate(Dot);
    FilenameEdit->setText(Name + (Insert ? QStringLiteral(".sql") : QStringLiteral(".csv")));
  }
  PageControl->setTabVisible(0, !Insert);
  PageControl->setTabVisible(1, Insert);
  PageControl->setCurrentIndex(Insert ? 1 : 0);
  const bool Quote = QuoteStringColumnsCheckBox->isChecked();
  SingleQuoteRadioButton->setEnabled(Quote);
  DoubleQuoteRadioButton->setEnabled(Quote);
  // Without quoting neither button may stay checked, but Qt refuses to uncheck the checked button
  // of an auto-exclusive group. Exclusivity is therefore switched off while each button is
  // cleared.
  if (!Quote) {
    for (QRadioButton* R : {SingleQuoteRadioButton, DoubleQuoteRadioButton}) {
      R->setAutoExclusive(false);
      R->setChecked(false);
      R->setAutoExclusive(true);
    }
  }
}

// Copies saved settings into the controls. Signals of the format box are blocked so that
// ApplyFormat() does not react to a half-filled dialog. The quote box is not blocked and may still
// trigger it in between; the call at the end of Prepare() settles the final state.
void TExportTableDataDialog::ApplySettings(const TExportSettings& S) {
  FormatComboBox->blockSignals(true);
  // The number comes from the ini file, so it is forced into the two known formats: 7 becomes 1
  // and -1 becomes 0.
  FormatComboBox->setCurrentIndex(std::clamp(S.Format, 0, 1));
  FormatComboBox->blockSignals(false);
  DelimiterComboBox->setCurrentIndex(S.Delimiter);
  IncludeColumnHeadersCheckBox->setChecked(S.IncludeColumnHeaders);
  QuoteStringColumnsCheckBox->setChecked(S.QuoteStringColumns);
  SingleQuoteRadioButton->setChecked(S.SingleQuote);
  DoubleQuoteRadioButton->setChecked(S.DoubleQuote);
  IncludeNullColumnsCheckBox->setChecked(S.IncludeNullColumns);
  InsertIncludeNullColumnsCheckBox->setChecked(S.IncludeNullColumns);
  DelimiterAfterLastColumnCheckBox->setChecked(S.DelimiterAfterLastColumn);
  Output->SetOutput(S.FileOutput, S.ClipboardOutput, S.LoadInEditorOutput);
  CommitSpinEdit->setValue(S.CommitInterval);
  LaunchAfterCreationCheckBox->setChecked(S.LaunchAfterCreation);
  FilenameEdit->setText(S.Filename);
}

// The counterpart of ApplySettings(). Schema, table, column list and "Selected Rows Only" are not
// part of the settings, because Prepare() derives them from the grid each time.
TExportSettings TExportTableDataDialog::CurrentSettings() const {
  TExportSettings S;
  S.Format = FormatComboBox->currentIndex();
  S.Delimiter = DelimiterComboBox->currentIndex();
  S.IncludeColumnHeaders = IncludeColumnHeadersCheckBox->isChecked();
  S.QuoteStringColumns = QuoteStringColumnsCheckBox->isChecked();
  S.SingleQuote = SingleQuoteRadioButton->isChecked();
  S.DoubleQuote = DoubleQuoteRadioButton->isChecked();
  S.IncludeNullColumns = (S.Format == 1 ? InsertIncludeNullColumnsCheckBox : IncludeNullColumnsCheckBox)->isChecked();
  S.DelimiterAfterLastColumn = DelimiterAfterLastColumnCheckBox->isChecked();
  S.FileOutput = FileRadioButton->isChecked();
  S.ClipboardOutput = ClipboardRadioButton->isChecked();
  S.LoadInEditorOutput = LoadInEditorRadioButton->isChecked();
  S.CommitInterval = CommitSpinEdit->value();
  S.LaunchAfterCreation = LaunchAfterCreationCheckBox->isChecked();
  S.Filename = FilenameEdit->text();
  return S;
}

void TExportTableDataDialog::ChooseFile() {
  const bool Insert = FormatComboBox->currentIndex() == 1;
  const QString Filter = Insert ? QStringLiteral("SQL files (*.sql)|*.sql") : QStringLiteral("CSV files (*.csv)|*.csv");
  // The name changes only when OpenFile() succeeds and Files has an entry, so a cancelled choice
  // keeps what was typed.
  if (OpenFile(this, FilenameEdit->text(), Filter, ToolConstantText("SelectFile", "Select File"),
               Insert ? QStringLiteral("sql") : QStringLiteral("csv")) &&
      !Files.isEmpty())
    FilenameEdit->setText(Files.first());
}

void TExportTableDataDialog::Prepare(QAbstractItemView* Grid) {
  FGrid = Grid;
  // A null grid or a model of another class leaves FModel null. The dialog can still be filled
  // then, but Export() returns false.
  FModel = Grid ? qobject_cast<TOraQueryModel*>(Grid->model()) : nullptr;
  // selectedRows() reports rows that are selected across all columns, so a few selected cells do
  // not tick the box.
  SelectedRowsOnlyCheckBox->setChecked(Grid && Grid->selectionModel() && !Grid->selectionModel()->selectedRows().isEmpty());
  SchemaEdit->clear();
  TableEdit->clear();
  SourceListBox->clear();
  if (oradb::TOraDataSet* D = FModel ? FModel->DataSet() : nullptr) {
    // The session's schema is the default; a schema written in the query replaces it below. With
    // "hr" and "emp" found in the SQL the edits show HR and EMP.
    if (D->Session()) SchemaEdit->setText(D->Session()->Schema().toUpper());
    QString Schema, Table;
    if (FindTableNameInSQL(D->SQLText(), Schema, Table)) {
      // A quoted name keeps its letters; a plain one is upper case as the server stores it.
      auto Upper = [](const QString& N) { return N.startsWith(QLatin1Char('"')) ? N : N.toUpper(); };
      TableEdit->setText(Upper(Table));
      if (!Schema.isEmpty()) SchemaEdit->setText(Upper(Schema));
    }
    // The grid's columns in the order they are shown.
    auto* Header = qobject_cast<QTableView*>(Grid) ? static_cast<QTableView*>(Grid)->horizontalHeader() : nullptr;
    for (int V = 0; V < FModel->columnCount(); ++V) {
      // Dragged header sections change the visual order but not the model. If the third column was
      // moved to the front, V = 0 gives logical column 2, and its field is listed first.
      const int Column = Header ? Header->logicalIndex(V) : V;
      const int Field = FModel->FieldIndex(Column);
      // Grid columns without a matching dataset field cannot be exported and get no entry.
      if (Field < 0 || Field >= D->FieldCount()) continue;
      auto* Item = new QListWidgetItem(D->Fields(Field)->FieldName(), SourceListBox);
      Item->setFlags(Item->flags() | Qt::ItemIsUserCheckable);
      Item->setCheckState(Qt::Checked);
    }
  }
  TExportSettings S;
  S.Read(TBigIniFile(GetIniFilename()));
  ApplySettings(S);
  ApplyFormat();
}

bool TExportTableDataDialog::Open(QAbstractItemView* Grid) {
  Prepare(Grid);
  return exec() == QDialog::Accepted;
}

bool TExportTableDataDialog::Export() {
  const TExportSettings S = CurrentSettings();
  {
    // The settings are stored before the checks, so a run that stops at a missing name is
    // remembered as well. The inner block destroys the ini object before the export begins.
    TBigIniFile Ini(GetIniFilename());
    S.Write(Ini);
    Ini.UpdateFile();
  }
  // CSV text needs neither name, so schema and table are required for INSERT statements alone.
  if (S.Format == 1) {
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
  }
  if (S.FileOutput && FilenameEdit->text().trimmed().isEmpty()) {
    ShowErrorMessage(QStringLiteral("Enter Filename."));
    FilenameEdit->setFocus();
    return false;
  }
  oradb::TOraDataSet* D = FModel ? FModel->DataSet() : nullptr;
  // Ends without a message when the grid's model is gone or its dataset is closed.
  if (!D || !D->Active()) return false;

  TExportJob Job;
  Job.DataSet = D;
  Job.Schema = SchemaEdit->text().trimmed();
  Job.Table = TableEdit->text().trimmed();
  Job.RightMargin = OptionsContainer()->MarginRightMargin;
  Job.DateFormat = OptionsContainer()->DateFormat;
  Job.TimeFormat = OptionsContainer()->TimeFormat;
  // The list order becomes the column order of the export; unchecked entries are left out.
  for (int I = 0; I < SourceListBox->count(); ++I)
    if (SourceListBox->item(I)->checkState() == Qt::Checked) Job.Columns << SourceListBox->item(I)->text();
  const bool SelectedOnly = SelectedRowsOnlyCheckBox->isChecked();
  if (SelectedOnly && FGrid && FGrid->selectionModel()) {
    // Rows of the view are translated to dataset record numbers, since a sorted grid shows records
    // in another order.
    for (const QModelIndex& R : FGrid->selectionModel()->selectedRows()) Job.RecNos << FModel->RecordNo(R.row());
  } else {
    // Every row: the grid's order, all of the query's rows fetched.
    D->FetchAllRows();
    // With a sort active the order is read through the model: three records shown as 3, 1, 2 give
    // RecNos 3, 1, 2. Without one the record numbers simply run from 1 to RecordCount().
    if (!FModel->SortColumns().isEmpty())
      for (int R = 0; R < FModel->rowCount(); ++R) Job.RecNos << FModel->RecordNo(R);
    else
      for (int R = 1; R <= D->RecordCount(); ++R) Job.RecNos << R;
  }

  // Paired with EnableControls() in Finish, which the normal path and the catch branch both call.
  // A new early return after this line has to call it too.
  D->DisableControls();
  QPointer<TProgressDialog> Progress = ProgressDialog(this);
  Progress->Open(0, int(Job.RecNos.size()), true, false);
  std::optional<QStringList> Entries;
  // Common clean-up for success, cancel and exception. After an export of all rows the grid's
  // selection is cleared; a selection that chose the rows is kept. Deleting is harmless if the
  // progress dialog is already gone, as the QPointer then yields null.
  auto Finish = [&] {
    if (!SelectedOnly && FGrid) FGrid->clearSelection();
    D->EnableControls();
    delete Progress.data();
  };
  try {
    Entries = ExportTableRows(S, Job, [&Progress](int I, int Count) {
      if (!Progress) return false;
      Progress->SetProgressPosition(I);
      Progress->SetInformationText(QStringLiteral("Exporting (Row %1/%2)...").arg(I + 1).arg(Count));
      return Progress && Progress->OnProgress();
    });
    // A failed delivery empties Entries, so it leaves through the same "return false" as an export
    // that produced no result.
    if (Entries && !Output->Deliver(ExportText(*Entries, S.Format),
                                    D->Session() ? QStringLiteral("%1@%2").arg(D->Session()->Schema(), D->Session()->Server())
                                                 : QString()))
      Entries.reset();
  } catch (...) {
    Finish();
    throw;
  }
  Finish();
  if (!Entries) return false;
  ShowInfoMessage(QStringLiteral("Export Done."));
  return true;
}

TExportTableDataDialog* ExportTableDataDialog() {
  // One dialog is reused for the whole run of the program, and rebuilt if its parent window has
  // destroyed it. Its contents are refreshed by Open(), not here.
  static QPointer<TExportTableDataDialog> Dialog;
  if (!Dialog) Dialog = new TExportTableDataDialog(MainWindowForDialogs());
  SetStyledFormSize(Dialog);
  return Dialog;
}
