/*
 * Shows the dialogs that let a user arrange tabs and table columns, edit a text value and choose
 * an action for a blob. The two list dialogs share a grid of names with check boxes: Prepare fills
 * it, and Accept writes its rows to the ini file in grid order. Static and free functions later
 * read those sections back to arrange a tab widget or build a column list. Each dialog is created
 * on first use and then reused, so every Open has to refill it.
 */
#include "schema/pages/PageCustomize.h"

#include "common/HandlerGuard.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "common/StringUtils.h"
#include "controls/StyleUtils.h"
#include "db/OraDataSet.h"
#include "editor/widget/InkEdit.h"
#include "schema/SchemaLib.h"
#include "schema/SchemaObjectLib.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These texts are both the row values and what is stored in the ini file. They are compared
// exactly, so changing one would make existing settings read as not visible.
const QString KTrue = QStringLiteral("True");
const QString KFalse = QStringLiteral("False");

// "Key=Value" lines of a section as pairs (split at the first "=").
QList<QPair<QString, QString>> SectionPairs(const TBigIniFile& Ini, const QString& Section) {
  QList<QPair<QString, QString>> R;
  for (const QString& Line : Ini.ReadSectionValues(Section)) {
    // A line without "=" gives -1 here and becomes a pair with the whole line as key and an empty
    // value, which later counts as not visible.
    const int Eq = int(Line.indexOf(QLatin1Char('=')));
    R << qMakePair(Eq < 0 ? Line : Line.left(Eq), Eq < 0 ? QString() : Line.mid(Eq + 1));
  }
  return R;
}

}  // namespace

// Builds the grid and the arrow buttons but no OK and Cancel. A derived constructor adds its own
// widgets first and then calls AddButtons, so that the buttons end up at the bottom.
TValueListDialog::TValueListDialog(const QString& Name, const QString& Caption, const QString& KeyTitle,
                                   QWidget* Parent)
    : TDialog(Parent) {
  setObjectName(Name);
  setWindowTitle(Caption);
  FLayout = new QVBoxLayout(this);
  FList = new QTableWidget(0, 2, this);
  FList->setObjectName(QStringLiteral("ValueListEditor"));
  FList->setHorizontalHeaderLabels({KeyTitle, QStringLiteral("Visible")});
  FList->setSelectionBehavior(QAbstractItemView::SelectRows);
  FList->setSelectionMode(QAbstractItemView::SingleSelection);
  // Turns off typing into the cells. The check boxes still work, since they depend on the flags of
  // the item and not on the edit triggers.
  FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FList->verticalHeader()->hide();
  FList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  auto* Bar = new QHBoxLayout;
  auto* Up = new QToolButton(this);
  Up->setObjectName(QStringLiteral("MoveUpButton"));
  Up->setText(QStringLiteral("\u25B2"));
  Up->setToolTip(QStringLiteral("Move selected row up"));
  auto* Down = new QToolButton(this);
  Down->setObjectName(QStringLiteral("MoveDownButton"));
  Down->setText(QStringLiteral("\u25BC"));
  Down->setToolTip(QStringLiteral("Move selected row down"));
  connect(Up, &QToolButton::clicked, this, Guarded([this] { MoveRow(-1); }));
  connect(Down, &QToolButton::clicked, this, Guarded([this] { MoveRow(1); }));
  Bar->addWidget(Up);
  Bar->addWidget(Down);
  Bar->addStretch(1);
  FLayout->addLayout(Bar);
  FLayout->addWidget(FList, 1);
  resize(360, 420);
}

// Returns the rows in their present grid order, which is how a move made by the user reaches the
// ini file. It reads both cells of a row without a null test and relies on SetRows having filled
// them.
QList<QPair<QString, QString>> TValueListDialog::Rows() const {
  QList<QPair<QString, QString>> R;
  for (int I = 0; I < FList->rowCount(); ++I)
    R << qMakePair(FList->item(I, 0)->text(), FList->item(I, 1)->checkState() == Qt::Checked ? KTrue : KFalse);
  return R;
}

void TValueListDialog::SetRows(const QList<QPair<QString, QString>>& Rows) {
  // Removes the rows of the previous use together with their items, as the dialog object is kept
  // between calls.
  FList->setRowCount(0);
  for (const auto& P : Rows) {
    const int R = FList->rowCount();
    FList->insertRow(R);
    FList->setItem(R, 0, new QTableWidgetItem(P.first));
    auto* V = new QTableWidgetItem;
    V->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    // Only the exact text True checks the box; an empty or unknown value leaves it clear.
    V->setCheckState(P.second == KTrue ? Qt::Checked : Qt::Unchecked);
    FList->setItem(R, 1, V);
  }
  // Makes the first row current, so there is a selected row for the arrow buttons from the start.
  if (FList->rowCount() > 0) FList->setCurrentCell(0, 0);
}

// Has to be called once, at the end of a derived constructor. OK does not close the dialog by
// itself: the derived Accept checks and saves first, and when it returns false the dialog stays
// open with the user's entries.
void TValueListDialog::AddButtons() {
  auto* B = new QDialogButtonBox(this);
  QPushButton* OK = B->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  OK->setObjectName(QStringLiteral("OKButton"));
  OK->setDefault(true);
  B->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  connect(B, &QDialogButtonBox::accepted, this, Guarded([this] {
    if (Accept()) accept();
  }));
  connect(B, &QDialogButtonBox::rejected, this, &QDialog::reject);
  FLayout->addWidget(B);
  StoreDesignedSize();
}

void TValueListDialog::MoveRow(int Step) { MoveStringGridRow(*FList, Step); }

TCustomizePageControlDialog::TCustomizePageControlDialog(QWidget* Parent)
    : TValueListDialog(QStringLiteral("CustomizePageControlDialog"), QStringLiteral("Customize Page Control"),
                       QStringLiteral("Page"), Parent) {
  // The default page row goes in at index 0, above the arrows and the grid that the base
  // constructor has already placed.
  auto* Row = new QHBoxLayout;
  Row->addWidget(new QLabel(QStringLiteral("Default Page"), this));
  FCombo = new QComboBox(this);
  FCombo->setObjectName(QStringLiteral("DefaultPageComboBox"));
  FCombo->setEditable(false);
  Row->addWidget(FCombo, 1);
  FLayout->insertLayout(0, Row);
  AddButtons();
}

TCustomizePageControlDialog* CustomizePageControlDialog() {
  // The QPointer turns null when the dialog is destroyed, for instance along with its parent
  // window. The next call then creates a new dialog instead of using a dangling pointer.
  static QPointer<TCustomizePageControlDialog> D;
  if (!D) D = new TCustomizePageControlDialog(MainWindowForDialogs());
  SetStyledFormSize(D);
  return D;
}

// The rows come from the live tabs, with their present order and visibility, and not from the ini
// file. Hidden tabs are included, because count() covers them, so the user can show them again.
// Only the default page is read from the file.
void TCustomizePageControlDialog::Prepare(QTabWidget* PageControl) {
  FPageControl = PageControl;
  FCombo->clear();
  QList<QPair<QString, QString>> Rows;
  for (int I = 0; I < PageControl->count(); ++I) {
    const QString Caption = PageControl->tabText(I).trimmed();
    FCombo->addItem(Caption);
    Rows << qMakePair(Caption, PageControl->isTabVisible(I) ? KTrue : KFalse);
  }
  SetRows(Rows);
  TBigIniFile Ini(GetIniFilename());
  // The key is built from the object name, so each page control needs its own unique one. If the
  // stored default matches no tab, findText gives -1, the box is left empty and Accept asks for a
  // page.
  const QString Key = QStringLiteral("Default") + PageControl->objectName();
  if (Ini.ValueExists(QStringLiteral("CustomizePageControl"), Key))
    FCombo->setCurrentIndex(FCombo->findText(Ini.ReadString(QStringLiteral("CustomizePageControl"), Key, QString())));
  else
    FCombo->setCurrentIndex(FCombo->count() > 0 ? 0 : -1);
}

bool TCustomizePageControlDialog::Open(QTabWidget* PageControl) {
  Prepare(PageControl);
  return exec() == QDialog::Accepted;
}

// All checks come before the first write, so a refused input changes neither the file nor the
// tabs.
bool TCustomizePageControlDialog::Accept() {
  const QString Default = FCombo->currentText().trimmed();
  if (Default.isEmpty()) {
    ShowErrorMessage(QStringLiteral("Enter Default Page."));
    FCombo->setFocus();
    return false;
  }
  // The this-> is needed because the new local variable already hides the method of the same name
  // in its own initializer.
  const auto Rows = this->Rows();
  for (const auto& R : Rows)
    if (R.first == Default && R.second == KFalse) {
      ShowErrorMessage(QStringLiteral("Default page not visible."));
      FCombo->setFocus();
      return false;
    }
  // Without a page control there is no section name to save under, so the dialog just closes.
  if (!FPageControl) return true;
  {
    // The block ends the life of this ini object after UpdateFile, before the calls below open the
    // same file again and read what was just written.
    TBigIniFile Ini(GetIniFilename());
    const QString Section = QStringLiteral("Customize") + FPageControl->objectName();
    // The old section is removed first so that captions no longer present disappear and the new
    // lines follow the grid order, which CustomizePageControl takes as the tab order.
    Ini.EraseSection(Section);
    for (const auto& R : Rows) Ini.WriteString(Section, R.first, R.second);
    Ini.WriteString(QStringLiteral("CustomizePageControl"), QStringLiteral("Default") + FPageControl->objectName(),
                    Default);
    Ini.UpdateFile();
  }
  // Order and visibility are applied before the default page is selected, since moving and hiding
  // tabs can change the current one.
  CustomizePageControl(FPageControl);
  SetActivePage(FPageControl);
  return true;
}

// Restores the stored order and visibility, matching tabs by their trimmed captions. Renaming a
// tab therefore loses its stored setting. Without a stored section the tabs stay as they are.
void TCustomizePageControlDialog::CustomizePageControl(QTabWidget* PageControl) {
  TBigIniFile Ini(GetIniFilename());
  const auto Rows = SectionPairs(Ini, QStringLiteral("Customize") + PageControl->objectName());
  if (Rows.isEmpty()) return;
  // Keeps listeners from reacting to current page changes while tabs move. The tab bar's own
  // signals are not blocked, and they are what makes the QTabWidget move the pages along with
  // their tabs.
  const QSignalBlocker Block(PageControl);
  for (int K = 0; K < Rows.size(); ++K)
    for (int I = 0; I < PageControl->count(); ++I)
      if (PageControl->tabText(I).trimmed() == Rows[K].first) {
        // Places the tabs from left to right. With tabs A, B, C and the stored order C, A, B, step
        // 0 moves C from 2 to 0, which gives C, A, B, and the later steps find their tab in place.
        // The test on K covers a section with more lines than there are tabs.
        if (I != K && K < PageControl->count()) PageControl->tabBar()->moveTab(I, K);
        break;
      }
  // Visibility is set in a second pass, when the indexes no longer shift. Tabs without a stored
  // line keep their state.
  for (const auto& R : Rows)
    for (int I = 0; I < PageControl->count(); ++I)
      if (PageControl->tabText(I).trimmed() == R.first) PageControl->setTabVisible(I, R.second == KTrue);
}

// Signals are not blocked here, so a change of page is reported as usual. If no default is stored
// or no caption matches, the current page stays.
void TCustomizePageControlDialog::SetActivePage(QTabWidget* PageControl) {
  TBigIniFile Ini(GetIniFilename());
  const QString Name =
      Ini.ReadString(QStringLiteral("CustomizePageControl"), QStringLiteral("Default") + PageControl->objectName(),
                     QString());
  for (int I = 0; I < PageControl->count(); ++I)
    if (!Name.isEmpty() && PageControl->tabText(I).trimmed() == Name) {
      PageControl->setCurrentIndex(I);
      return;
    }
}

TCustomizeTableColumnsDialog::TCustomizeTableColumnsDialog(QWidget* Parent)
    : TValueListDialog(QStringLiteral("CustomizeTableColumnsDialog"), QStringLiteral("Customize Table Columns"),
                       QStringLiteral("Column"), Parent) {
  AddButtons();
}

TCustomizeTableColumnsDialog* CustomizeTableColumnsDialog() {
  static QPointer<TCustomizeTableColumnsDialog> D;
  if (!D) D = new TCustomizeTableColumnsDialog(MainWindowForDialogs());
  SetStyledFormSize(D);
  return D;
}

// Prepare, Accept and GetVisibleColumnList all get the section name from here, so they meet in the
// same section. A change of the format would cut off the settings already stored.
QString TableColumnsSection(const QString& SchemaParam, const QString& TableName) {
  return QStringLiteral("CustomizeTableColumns_") + EncodeString(SchemaParam + QLatin1Char('.') + TableName);
}

void TCustomizeTableColumnsDialog::Prepare(oradb::TOraSession* Session, const QString& SchemaParam,
                                           const QString& TableName) {
  // Kept for Accept, which needs both names again to find the section.
  FSchemaParam = SchemaParam;
  FTableName = TableName;
  TBigIniFile Ini(GetIniFilename());
  QList<QPair<QString, QString>> Rows;
  for (const auto& P : SectionPairs(Ini, TableColumnsSection(SchemaParam, TableName)))
    Rows << qMakePair(DecodeString(P.first), DecodeString(P.second));
  // The dictionary is asked only when nothing is stored for this table; otherwise the stored rows
  // decide names, order and visibility.
  if (Rows.isEmpty()) {
    oradb::TOraQuery Q;
    Q.setObjectName(QStringLiteral("ColumnsQuery"));
    Q.SetSession(Session);
    Q.FetchAll = true;
    Q.ReadOnly = true;
    Q.AutoCommit = false;
    Q.SetSQLText(QStringLiteral("SELECT   column_name\n    FROM all_tab_columns\n   WHERE table_name = :p_table_name\n"
                                "     AND owner = :p_owner\nORDER BY column_id"));
    BindParam(Q, QStringLiteral("p_table_name"), TableName);
    BindParam(Q, QStringLiteral("p_owner"), SchemaParam);
    OpenAndWait(Q);
    // On first use every column starts as visible, in the column order of the table.
    for (Q.First(); !Q.Eof(); Q.Next()) Rows << qMakePair(Q.Fields(0)->AsString(), KTrue);
    Q.Close();
  }
  SetRows(Rows);
}

bool TCustomizeTableColumnsDialog::Open(oradb::TOraSession* Session, const QString& SchemaParam,
                                        const QString& TableName) {
  Prepare(Session, SchemaParam, TableName);
  return exec() == QDialog::Accepted;
}

// There is nothing to refuse here, so even a list with every column hidden is saved. Names and
// values are both encoded, and the readers have to decode both before comparing.
bool TCustomizeTableColumnsDialog::Accept() {
  TBigIniFile Ini(GetIniFilename());
  const QString Section = TableColumnsSection(FSchemaParam, FTableName);
  Ini.EraseSection(Section);
  for (const auto& R : Rows()) Ini.WriteString(Section, EncodeString(R.first), EncodeString(R.second));
  Ini.UpdateFile();
  return true;
}

// Joins the visible columns in their stored order: with ID and CITY checked and NAME not, the
// result is "ID, CITY". It is empty both when nothing is stored and when all columns are hidden,
// so a caller cannot tell the two apart.
QString GetVisibleColumnList(const QString& SchemaParam, const QString& TableName) {
  TBigIniFile Ini(GetIniFilename());
  QStringList Names;
  for (const auto& P : SectionPairs(Ini, TableColumnsSection(SchemaParam, TableName)))
    if (DecodeString(P.second) == KTrue) Names << DecodeString(P.first);
  return Names.join(QStringLiteral(", "));
}

TStringDataDialog::TStringDataDialog(QWidget* Parent) : TDialog(Parent) {
  setObjectName(QStringLiteral("StringDataDialog"));
  auto* L = new QVBoxLayout(this);
  FEdit = new TInkEdit(this);
  FEdit->setObjectName(QStringLiteral("StringDataEdit"));
  L->addWidget(FEdit, 1);
  auto* B = new QDialogButtonBox(this);
  QPushButton* OK = B->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  OK->setObjectName(QStringLiteral("OKButton"));
  OK->setDefault(true);
  B->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelButton"));
  connect(B, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(B, &QDialogButtonBox::rejected, this, &QDialog::reject);
  L->addWidget(B);
  resize(480, 300);
  StoreDesignedSize();
}

TStringDataDialog* StringDataDialog() {
  static QPointer<TStringDataDialog> D;
  if (!D) D = new TStringDataDialog(MainWindowForDialogs());
  SetStyledFormSize(D);
  return D;
}

// Replaces the text of the previous use. The edited text stays in the editor after closing, also
// after Cancel, so StringData should be read only when this returns true.
bool TStringDataDialog::Open(const QString& FieldName, const QString& StringData) {
  setWindowTitle(QStringLiteral("Edit Field: %1").arg(FieldName));
  FEdit->SetText(StringData);
  return exec() == QDialog::Accepted;
}

QString TStringDataDialog::StringData() const { return FEdit->Text(); }

// The dialog does not touch the blob. Each button closes it with its own result code, and carrying
// out the load, clear or save is left to the caller of Open.
TBlobDialog::TBlobDialog(QWidget* Parent) : TDialog(Parent) {
  setObjectName(QStringLiteral("BlobDialog"));
  setWindowTitle(QStringLiteral("Load/Save Blob"));
  auto* L = new QVBoxLayout(this);
  FSize = new QLabel(this);
  FSize->setObjectName(QStringLiteral("DataSizeLabel"));
  L->addWidget(FSize);
  auto* Row = new QHBoxLayout;
  auto Button = [this, Row](const char* Name, const char* Caption, int Result) {
    auto* B = new QPushButton(QString::fromLatin1(Caption), this);
    B->setObjectName(QString::fromLatin1(Name));
    connect(B, &QPushButton::clicked, this, Guarded([this, Result] { done(Result); }));
    Row->addWidget(B);
    return B;
  };
  Button("LoadButton", "Load", mrYes);
  Button("ClearButton", "Clear", mrAbort);
  FSave = Button("SaveButton", "Save", mrNo);
  // Cancel is the default button, so pressing Enter right after opening changes nothing.
  Button("CancelButton", "Cancel", mrCancel)->setDefault(true);
  L->addLayout(Row);
  StoreDesignedSize();
}

TBlobDialog* BlobDialog() {
  static QPointer<TBlobDialog> D;
  if (!D) D = new TBlobDialog(MainWindowForDialogs());
  SetStyledFormSize(D);
  return D;
}

void TBlobDialog::Prepare(oradb::TOraField* Field) {
  // A null field has no data to write out, so Save is off for it while Load and Clear stay
  // available.
  FSave->setEnabled(!Field->IsNull());
  // Adding 1023 rounds up to whole kilobytes: 1 byte shows 1 KB, 1024 bytes also 1 KB, 1025 bytes
  // 2 KB, and no data 0 KB.
  FSize->setText(QStringLiteral("Data Size: %1 KB").arg((Field->AsBytes().size() + 1023) / 1024));
}

int TBlobDialog::Open(oradb::TOraField* Field) {
  Prepare(Field);
  const int R = exec();
  // Escape or closing the window ends with QDialog::Rejected rather than a button's code. Mapping
  // it to mrCancel gives the caller one value for every way of cancelling.
  return R == QDialog::Rejected ? mrCancel : R;
}
