/*
 * Two dialogs let the user write a filter or a sort for an object's data and keep it by name in a
 * list of text lines. TDataStoreDialog does the storing: an entry has the key
 * "ObjectName@SchemaParam:Name", and a marker line for the same object holds the name of the entry
 * in use. Open loads the marked entry and runs the dialog; OK writes marker and entry back. The
 * derived dialogs supply the editing part through EditedText, SetEditedText, ColumnClick and
 * UpdateActions. DataFilterDialog and DataSortDialog each hand out one shared instance.
 */
#include "schema/pages/DataFilterSort.h"

#include "frame/FrameServices.h"
#include "schema/SchemaHost.h"
#include "common/HandlerGuard.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "common/StringUtils.h"
#include "controls/StyleUtils.h"
#include "editor/highlight/InkSQLHighlighter.h"
#include "editor/widget/InkEdit.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Splits at the first "=", so later ones stay in the value: "A=B=C" gives "A" and "B=C". A line
// without "=" is all key with an empty value.
void SplitLine(const QString& Line, QString& Key, QString& Value) {
  const int Eq = int(Line.indexOf(QLatin1Char('=')));
  Key = Eq < 0 ? Line : Line.left(Eq);
  Value = Eq < 0 ? QString() : Line.mid(Eq + 1);
}

}  // namespace

// Row must lie within the list; unlike Delete, this does not check it. Keys are decoded before
// they are returned, so Find compares plain text with plain text.
QString TValuesList::Key(int Row) const {
  QString K, V;
  SplitLine(FLines->at(Row), K, V);
  return DecodeString(K);
}

QString TValuesList::Value(int Row) const {
  QString K, V;
  SplitLine(FLines->at(Row), K, V);
  return DecodeString(V);
}

int TValuesList::Find(const QString& Key) const {
  for (int I = 0; I < Count(); ++I)
    if (this->Key(I) == Key) return I;
  return -1;
}

int TValuesList::FindLast(const QString& Key) const {
  for (int I = Count() - 1; I >= 0; --I)
    if (this->Key(I) == Key) return I;
  return -1;
}

// Replaces the first line with this key or appends a new one. Find reads that same first line, so
// a value just set is the one found next. The change goes straight into the list FLines points to.
void TValuesList::Set(const QString& Key, const QString& Value) {
  const QString Line = EncodeString(Key) + QLatin1Char('=') + EncodeString(Value);
  const int R = Find(Key);
  if (R >= 0)
    (*FLines)[R] = Line;
  else
    FLines->append(Line);
}

void TValuesList::Delete(int Row) {
  if (Row >= 0 && Row < Count()) FLines->removeAt(Row);
}

// For object EMP, parameter HR and name Recent the key is "EMP@HR:Recent". With an empty name it
// is the prefix "EMP@HR:", which DataEntryNames uses to pick out the entries of one object.
QString DataEntryKey(const QString& ObjectName, const QString& SchemaParam, const QString& Name) {
  return ObjectName + QLatin1Char('@') + SchemaParam + QLatin1Char(':') + Name;
}

QString DataMarkerKey(const QString& ObjectName, const QString& SchemaParam) {
  return DataEntryKey(ObjectName, SchemaParam, QStringLiteral("CURRENT"));
}

QStringList DataEntryNames(const TValuesList& Store, const QString& ObjectName, const QString& SchemaParam) {
  const QString Prefix = DataEntryKey(ObjectName, SchemaParam, QString());
  const QString Marker = DataMarkerKey(ObjectName, SchemaParam);
  QStringList Names;
  for (int I = 0; I < Store.Count(); ++I) {
    const QString K = Store.Key(I);
    // The marker shares the prefix but is not an entry, so it is left out. Cutting off the prefix
    // turns "EMP@HR:Recent" into "Recent"; names keep the order of the store.
    if (K.startsWith(Prefix) && K != Marker) Names << K.mid(Prefix.size());
  }
  return Names;
}

// The dialog works on the caller's list and not on a copy, so Lines must outlive it. The column
// list is created here, but the derived constructors place it in their layouts.
TDataStoreDialog::TDataStoreDialog(QStringList* Lines, QWidget* Parent) : TDialog(Parent), FValuesList(Lines) {
  FColumns = new QListWidget(this);
  FColumns->setObjectName(QStringLiteral("ColumnListBox"));
  FColumns->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

QLineEdit* TDataStoreDialog::NewNameEdit(const QString& Name) {
  FNameEdit = new QLineEdit(this);
  FNameEdit->setObjectName(Name);
  // Letters, digits, blanks and "%" only; any other key press is dropped.
  FNameEdit->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[ %0-9A-Za-z\u00C4\u00C5\u00D6\u00E4\u00E5\u00F6]*")), FNameEdit));
  // The derived constructors call this before AddButtons has made the OK button, which is why
  // UpdateActions tests FOK.
  connect(FNameEdit, &QLineEdit::textChanged, this, [this] { UpdateActions(); });
  return FNameEdit;
}

QString TDataStoreDialog::GetCurrentName(const QString& ObjectName, const QString& SchemaParam) const {
  const int R = FValuesList.Find(DataMarkerKey(ObjectName, SchemaParam));
  return R < 0 ? QString() : FValuesList.Value(R);
}

// Takes two lookups: the marker gives the name, and the name gives the text. The result is empty
// when there is no marker, when its name is empty or when the named entry is gone.
QString TDataStoreDialog::GetCurrentText(const QString& ObjectName, const QString& SchemaParam) const {
  const QString Name = GetCurrentName(ObjectName, SchemaParam);
  if (Name.isEmpty()) return QString();
  const int R = FValuesList.Find(DataEntryKey(ObjectName, SchemaParam, Name));
  return R < 0 ? QString() : FValuesList.Value(R);
}

// The editors are loaded only if the entry exists, but the marker is written in either case. An
// empty name therefore leaves the object with no current text.
void TDataStoreDialog::SetCurrent(const QString& ObjectName, const QString& SchemaParam, const QString& Name) {
  const int R = FValuesList.Find(DataEntryKey(ObjectName, SchemaParam, Name));
  if (R >= 0) {
    FNameEdit->setText(Name);
    SetEditedText(FValuesList.Value(R));
  }
  FValuesList.Set(DataMarkerKey(ObjectName, SchemaParam), Name);
}

void TDataStoreDialog::RemoveCurrent(const QString& ObjectName, const QString& SchemaParam) {
  // Without a marker FindLast gives -1, which Delete ignores.
  FValuesList.Delete(FValuesList.FindLast(DataMarkerKey(ObjectName, SchemaParam)));
}

void TDataStoreDialog::RemoveEntry(const QString& ObjectName, const QString& SchemaParam, const QString& Name) {
  // Deleting a line shifts the rows after it, so the search starts again each time until no line
  // with the key is left. The object's marker is removed too, whichever entry it names.
  for (const QString& K : {DataEntryKey(ObjectName, SchemaParam, Name), DataMarkerKey(ObjectName, SchemaParam)})
    for (int R = FValuesList.Find(K); R >= 0; R = FValuesList.Find(K)) FValuesList.Delete(R);
}

// Must run before Accept, which stores under the object and parameter kept here. The dialog is
// reused, so columns, name and text of the previous object are all replaced; an object without a
// current entry starts as "Unnamed" with an empty text.
void TDataStoreDialog::Prepare(const QString& ObjectName, const QString& SchemaParam, const QStringList& Columns) {
  FColumns->clear();
  for (const QString& C : Columns) FColumns->addItem(C.trimmed());
  SetEditedText(QString());
  QString Name = GetCurrentName(ObjectName, SchemaParam);
  FNameEdit->setText(Name.isEmpty() ? QStringLiteral("Unnamed") : Name);
  SetEditedText(GetCurrentText(ObjectName, SchemaParam));
  FObjectName = ObjectName;
  FSchemaParam = SchemaParam;
  UpdateActions();
}

// By the time this returns true the store has been updated; after Cancel it is unchanged.
bool TDataStoreDialog::Open(const QString& ObjectName, const QString& SchemaParam, const QStringList& Columns) {
  Prepare(ObjectName, SchemaParam, Columns);
  return exec() == QDialog::Accepted;
}

void TDataStoreDialog::AddButtons(QVBoxLayout* Layout) {
  auto* B = new QDialogButtonBox(this);
  FOK = B->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  FOK->setObjectName(QStringLiteral("OKButton"));
  FOK->setDefault(true);
  B->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelButton"));
  connect(B, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Accept stores the entry and accept() then closes the dialog. If storing throws, accept() is
  // not reached and the dialog stays open.
  connect(FOK, &QPushButton::clicked, this, Guarded([this] {
    Accept();
    accept();
  }));
  connect(FColumns, &QListWidget::itemClicked, this, [this] { ColumnClick(); });
  Layout->addWidget(B);
}

// An existing name is overwritten. A new name adds an entry and leaves the old one in place: with
// "Recent" loaded and "Big" typed, both are stored afterwards and the marker says "Big".
void TDataStoreDialog::Accept() {
  const QString Name = FNameEdit->text();
  FValuesList.Set(DataMarkerKey(FObjectName, FSchemaParam), Name);
  FValuesList.Set(DataEntryKey(FObjectName, FSchemaParam, Name), EditedText());
}


TDataFilterDialog::TDataFilterDialog(QStringList* Lines, QWidget* Parent) : TDataStoreDialog(Lines, Parent) {
  setObjectName(QStringLiteral("DataFilterDialog"));
  setWindowTitle(QStringLiteral("Data Filter"));
  auto* L = new QVBoxLayout(this);
  auto* Top = new QHBoxLayout;
  Top->addWidget(FColumns);
  auto* Right = new QVBoxLayout;
  FEdit = new TInkEdit(this);
  FEdit->setObjectName(QStringLiteral("FilterInkEdit"));
  auto* H = new TInkSQLHighlighter(this);
  H->setObjectName(QStringLiteral("InkSQLHighlighter"));
  H->SetSQLDialect(TInkSQLHighlighter::sqlOracle);
  FEdit->SetHighlighter(H);
  Right->addWidget(FEdit, 1);
  auto* Ops = new QHBoxLayout;
  // The date format is put in quotes here, so F.size() below counts the two quotes as well.
  const QString F = QLatin1Char('\'') + OptionsContainer()->DateFormat + QLatin1Char(' ') +
                    OptionsContainer()->TimeFormat + QLatin1Char('\'');
  // The number is how far the caret steps back from the end of the inserted text. BETWEEN steps
  // back 5, over " AND ", to the place of the first value, and IN steps back 1 into the brackets.
  // For TO_DATE it is the length of F, 2 for ") " after it and 3 for "', " before it, which puts
  // the caret between the empty quotes.
  const QList<std::tuple<QString, QString, QString, int>> Table = {
      {"EqualAction", "=", " = ", 0},          {"InequalAction", "<>", " <> ", 0},
      {"SmallerAction", "<", " < ", 0},        {"SmallerOrEqualAction", "<=", " <= ", 0},
      {"GreaterAction", ">", " > ", 0},        {"EqualOrGreaterAction", "=>", " => ", 0},
      {"AndAction", "AND", " AND ", 0},        {"OrAction", "OR", " OR ", 0},
      {"BetweenAction", "BETWEEN", " BETWEEN  AND ", 5}, {"InAction", "IN", " IN ()", 1},
      {"ToDateAction", "TO_DATE", "TO_DATE('', " + F + ") ", int(F.size()) + 5}};
  for (const auto& [Name, Caption, Text, Back] : Table) {
    auto* B = new QPushButton(Caption, this);
    B->setObjectName(Name);
    // Text and Back are copied by name because C++17 lambdas cannot capture structured bindings
    // directly. The copies are also needed because Table is gone when the button is clicked.
    connect(B, &QPushButton::clicked, this, [this, Text = Text, Back = Back] { InsertOperator(Text, Back); });
    Ops->addWidget(B);
  }
  Right->addLayout(Ops);
  auto* NameRow = new QHBoxLayout;
  NameRow->addWidget(new QLabel(QStringLiteral("Filter Name"), this));
  NameRow->addWidget(NewNameEdit(QStringLiteral("FilterNameEdit")), 1);
  auto* Clear = new QPushButton(QStringLiteral("Clear &Filter"), this);
  Clear->setObjectName(QStringLiteral("ClearFilterButton"));
  connect(Clear, &QPushButton::clicked, this, [this] { FEdit->SetText(QString()); });
  NameRow->addWidget(Clear);
  Right->addLayout(NameRow);
  Top->addLayout(Right, 1);
  L->addLayout(Top, 1);
  AddButtons(L);
  FEdit->OnChange = [this](QObject*) { UpdateActions(); };
  resize(640, 320);
  StoreDesignedSize();
}

QString TDataFilterDialog::EditedText() const { return FEdit->Text(); }
void TDataFilterDialog::SetEditedText(const QString& Text) { FEdit->SetText(Text); }

// A name or filter made only of blanks keeps OK disabled, so an empty filter is not stored from
// here.
void TDataFilterDialog::UpdateActions() {
  if (FOK) FOK->setEnabled(!FNameEdit->text().trimmed().isEmpty() && !FEdit->Text().trimmed().isEmpty());
}

// A Back of 0 leaves the caret behind the inserted text, ready for the operand.
void TDataFilterDialog::InsertOperator(const QString& Text, int Back) {
  FEdit->setFocus();
  FEdit->SetSelText(Text);
  if (Back > 0) FEdit->SetCaretX(FEdit->CaretXY().Char - Back);
  UpdateActions();
}

void TDataFilterDialog::ColumnClick() {
  FEdit->setFocus();
  for (int I = 0; I < FColumns->count(); ++I)
    if (FColumns->item(I)->isSelected()) FEdit->SetSelText(FColumns->item(I)->text().trimmed());
  UpdateActions();
}

TDataSortDialog::TDataSortDialog(QStringList* Lines, QWidget* Parent) : TDataStoreDialog(Lines, Parent) {
  setObjectName(QStringLiteral("DataSortDialog"));
  setWindowTitle(QStringLiteral("Data Sort"));
  auto* L = new QVBoxLayout(this);
  auto* Top = new QHBoxLayout;
  Top->addWidget(FColumns);
  auto* Mid = new QVBoxLayout;
  // Radio buttons exclude each other within one parent, so each pair needs its own group box; with
  // a shared parent, choosing an order would clear the choice for nulls.
  auto* Order = new QGroupBox(QStringLiteral(" Order "), this);
  auto* OL = new QVBoxLayout(Order);
  FAsc = new QRadioButton(QStringLiteral(" Asc"), Order);
  FAsc->setObjectName(QStringLiteral("AscRadioButton"));
  FAsc->setChecked(true);
  FDesc = new QRadioButton(QStringLiteral(" Desc"), Order);
  FDesc->setObjectName(QStringLiteral("DescRadioButton"));
  OL->addWidget(FAsc);
  OL->addWidget(FDesc);
  auto* Nulls = new QGroupBox(QStringLiteral(" Nulls "), this);
  auto* NL = new QVBoxLayout(Nulls);
  FFirst = new QRadioButton(QStringLiteral(" First"), Nulls);
  FFirst->setObjectName(QStringLiteral("FirstRadioButton"));
  FFirst->setChecked(true);
  FLast = new QRadioButton(QStringLiteral(" Last"), Nulls);
  FLast->setObjectName(QStringLiteral("LastRadioButton"));
  NL->addWidget(FFirst);
  NL->addWidget(FLast);
  Mid->addWidget(Order);
  Mid->addWidget(Nulls);
  Mid->addStretch(1);
  Top->addLayout(Mid);
  auto* Right = new QVBoxLayout;
  FSortList = new QListWidget(this);
  FSortList->setObjectName(QStringLiteral("SortListBox"));
  Right->addWidget(FSortList, 1);
  auto* Bar = new QHBoxLayout;
  FRemove = new QPushButton(QStringLiteral("Remove"), this);
  FRemove->setObjectName(QStringLiteral("RemoveButton"));
  FRemove->setToolTip(QStringLiteral("Remove from list"));
  FUp = new QPushButton(QStringLiteral("Up"), this);
  FUp->setObjectName(QStringLiteral("UpButton"));
  FUp->setToolTip(QStringLiteral("Move selected item up"));
  FDown = new QPushButton(QStringLiteral("Down"), this);
  FDown->setObjectName(QStringLiteral("DownButton"));
  FDown->setToolTip(QStringLiteral("Move selected item down"));
  auto* Clear = new QPushButton(QStringLiteral("Clear &Sort"), this);
  Clear->setObjectName(QStringLiteral("ClearSortButton"));
  for (QPushButton* B : {FRemove, FUp, FDown, Clear}) Bar->addWidget(B);
  connect(FRemove, &QPushButton::clicked, this, [this] { RemoveLine(); });
  connect(FUp, &QPushButton::clicked, this, [this] { MoveLine(-1); });
  connect(FDown, &QPushButton::clicked, this, [this] { MoveLine(1); });
  connect(Clear, &QPushButton::clicked, this, [this] {
    FSortList->clear();
    UpdateActions();
  });
  Right->addLayout(Bar);
  auto* NameRow = new QHBoxLayout;
  NameRow->addWidget(new QLabel(QStringLiteral("Sort Name"), this));
  NameRow->addWidget(NewNameEdit(QStringLiteral("SortNameEdit")), 1);
  Right->addLayout(NameRow);
  Top->addLayout(Right, 1);
  L->addLayout(Top, 1);
  AddButtons(L);
  connect(FSortList, &QListWidget::itemSelectionChanged, this, [this] { UpdateActions(); });
  resize(640, 320);
  StoreDesignedSize();
}

// One sort line per list row, joined with CR LF. SetEditedText splits at CR LF or a bare LF, so
// the stored text comes back as the same rows.
QString TDataSortDialog::EditedText() const {
  QStringList L;
  for (int I = 0; I < FSortList->count(); ++I) L << FSortList->item(I)->text();
  return L.join(QStringLiteral("\r\n"));
}

void TDataSortDialog::SetEditedText(const QString& Text) {
  FSortList->clear();
  // Splitting an empty text would give one empty line, so the list is simply left empty.
  if (!Text.isEmpty()) FSortList->addItems(Text.split(QRegularExpression(QStringLiteral("\r?\n"))));
}

void TDataSortDialog::UpdateActions() {
  if (!FOK) return;
  FOK->setEnabled(!FNameEdit->text().trimmed().isEmpty() && !EditedText().trimmed().isEmpty());
  int Last = -1;
  for (int I = 0; I < FSortList->count(); ++I)
    if (FSortList->item(I)->isSelected()) Last = I;
  // With three lines, selecting row 0 allows only Down and row 2 only Up; without a selection Last
  // is -1 and both are disabled.
  FUp->setEnabled(Last > 0);
  FDown->setEnabled(Last >= 0 && Last < FSortList->count() - 1);
  FRemove->setEnabled(FSortList->count() > 0);
}

// Builds each line from the radio buttons as they stand at the click: SALARY with Desc and Last
// becomes "SALARY DESC NULLS LAST". Changing a button later does not alter lines already in the
// list. The last line is then selected, ready to be moved.
void TDataSortDialog::ColumnClick() {
  const QString Suffix = QString(FDesc->isChecked() ? " DESC" : " ASC") +
                         QString(FLast->isChecked() ? " NULLS LAST" : " NULLS FIRST");
  for (int I = 0; I < FColumns->count(); ++I)
    if (FColumns->item(I)->isSelected()) FSortList->addItem(FColumns->item(I)->text().trimmed() + Suffix);
  if (FSortList->count() > 0) FSortList->setCurrentRow(FSortList->count() - 1);
  FSortList->setFocus();
  UpdateActions();
}

void TDataSortDialog::MoveLine(int Step) {
  int First = -1;
  for (int I = 0; I < FSortList->count() && First < 0; ++I)
    if (FSortList->item(I)->isSelected()) First = I;
  // Without a selection First is -1 and a step of 1 would give row 0, so First has to be tested as
  // well as To.
  const int To = First + Step;
  if (First < 0 || To < 0 || To >= FSortList->count()) return;
  // takeItem hands the item over without deleting it, and insertItem gives it back to the list. To
  // is still right after the removal: moving row 1 down, the old row 2 slides to 1 and the item
  // goes in behind it at 2.
  QListWidgetItem* It = FSortList->takeItem(First);
  FSortList->insertItem(To, It);
  FSortList->setCurrentRow(To);
  UpdateActions();
}

void TDataSortDialog::RemoveLine() {
  for (int I = 0; I < FSortList->count(); ++I)
    if (FSortList->item(I)->isSelected()) {
      // An item taken out of the list belongs to the caller, hence the delete. The loop stops
      // there because the remaining rows have shifted; with nothing selected the list stays as it
      // is.
      delete FSortList->takeItem(I);
      break;
    }
  UpdateActions();
}

// Commas after the NULLS clauses are first removed and then put back, so text that already has
// them does not get two. "A ASC NULLS FIRST\r\nB DESC NULLS LAST" gets a comma after both clauses,
// and chop takes off the final one. This counts on the text ending in a NULLS clause, as
// ColumnClick writes it; an empty text stays empty.
QString SortTextToOrderBy(const QString& Text) {
  QString S = Text;
  S.replace(QStringLiteral("NULLS FIRST,"), QStringLiteral("NULLS FIRST"));
  S.replace(QStringLiteral("NULLS FIRST"), QStringLiteral("NULLS FIRST, "));
  S.replace(QStringLiteral("NULLS LAST,"), QStringLiteral("NULLS LAST"));
  S.replace(QStringLiteral("NULLS LAST"), QStringLiteral("NULLS LAST, "));
  S = S.trimmed();
  S.chop(1);
  return S;
}

QString TDataSortDialog::GetCurrentDataSort(const QString& O, const QString& S) const {
  return SortTextToOrderBy(GetCurrentText(O, S));
}

namespace {

// Without a main window (tests, tools) the stores live here.
QStringList* StoreLines(bool Filters) {
  // Static, because the dialog keeps the pointer it is given for as long as it lives. They serve
  // only when the host returns null.
  static QStringList LocalFilters, LocalSorts;
  if (QStringList* Stored = Filters ? SchemaHost().StoredSQLFilters() : SchemaHost().StoredSQLSorts()) return Stored;
  return Filters ? &LocalFilters : &LocalSorts;
}

}  // namespace

// The dialog is created on first use and kept. The QPointer becomes null if the parent window
// deletes it, and the next call then makes a new one. The store is looked up only at creation, so
// an existing dialog stays with the list it was given.
TDataFilterDialog* DataFilterDialog() {
  static QPointer<TDataFilterDialog> D;
  if (!D) D = new TDataFilterDialog(StoreLines(true), MainWindowForDialogs());
  SetStyledFormSize(D);
  return D;
}

TDataSortDialog* DataSortDialog() {
  static QPointer<TDataSortDialog> D;
  if (!D) D = new TDataSortDialog(StoreLines(false), MainWindowForDialogs());
  SetStyledFormSize(D);
  return D;
}
