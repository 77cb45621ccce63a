/*
 * Shows two text files side by side, lets the user edit and copy lines between them, and saves
 * either side. Each side's lines live in a source list; Rehash() turns both lists into hashes,
 * TDiff pairs them, and Compare() redraws the two grids with one row per pair and blank cells
 * where a side has no line. Edits go the other way: they change grid cells first, then
 * RebuildSourceFromGrid() derives the source list from the grid and the comparison runs again.
 * Column 0 of a text grid therefore carries meaning, as a row with an empty number is a
 * placeholder and not a line of the file. The current row and the vertical scroll position are
 * shared by both text grids and the narrow overview grid, with flags that stop the grids' signals
 * from calling back endlessly.
 */
#include "sqleditor/CompareFrame.h"

#include "common/FileSave.h"

#include "common/FileDialogs.h"
#include "common/GeneralLib.h"
#include "common/HandlerGuard.h"
#include "common/LanguageDataModule.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "common/StringUtils.h"
#include "controls/EditorStyle.h"
#include "controls/StyleUtils.h"
#include "controls/VXControls.h"
#include "sqleditor/CompareGridPainters.h"
#include "texttools/LineHash.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

// Fixed row height in pixels. The grids are built with it and eventFilter() divides by it to count
// the rows on a page, so both uses must keep the same value.
constexpr int KRowHeight = 17;


// Builds a read-only grid with the line number in column 0 and the text in column 1. Its vertical
// scroll bar stays hidden because the overview grid's bar, coupled through SyncScroll(), scrolls
// all three. The selection is limited to whole, contiguous rows, which lets CopySelection() work
// from a single range.
QTableWidget* MakeTextGrid(QWidget* Owner, const char* Name) {
  auto* G = new QTableWidget(Owner);
  G->setObjectName(QString::fromLatin1(Name));
  G->setColumnCount(2);
  G->horizontalHeader()->hide();
  G->verticalHeader()->hide();
  G->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  G->verticalHeader()->setDefaultSectionSize(KRowHeight);
  G->setFont(FixedPitchFont(QStringLiteral("Courier New"), 10));
  G->setEditTriggers(QAbstractItemView::NoEditTriggers);
  G->setSelectionBehavior(QAbstractItemView::SelectRows);
  G->setSelectionMode(QAbstractItemView::ContiguousSelection);
  G->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  G->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  G->setWordWrap(false);
  G->setShowGrid(false);
  G->horizontalHeader()->setStretchLastSection(true);
  return G;
}

// A cell that was never filled, or was emptied by clearContents(), has no item at all; it reads as
// an empty string here. Placeholder rows depend on this.
QString CellText(const QTableWidget* G, int Row, int Col) {
  const QTableWidgetItem* Item = G->item(Row, Col);
  return Item ? Item->text() : QString();
}

void SetCellText(QTableWidget* G, int Row, int Col, const QString& Text) {
  if (QTableWidgetItem* Item = G->item(Row, Col)) Item->setText(Text);
  else G->setItem(Row, Col, new QTableWidgetItem(Text));
}

// The button takes its icon, tool tip and enabled state from the action, so the rest of the frame
// only enables or disables actions and never touches the buttons.
QToolButton* Button(QWidget* Owner, QAction* Action) {
  auto* B = new QToolButton(Owner);
  B->setDefaultAction(Action);
  B->setAutoRaise(true);
  return B;
}

TCompareFrame::TSide Other(TCompareFrame::TSide Side) {
  return Side == TCompareFrame::sdLeft ? TCompareFrame::sdRight : TCompareFrame::sdLeft;
}

}  // namespace

QAction* TCompareFrame::Action(const char* Name, const QString& Hint, bool Enabled) {
  auto* A = new QAction(Hint, this);
  A->setObjectName(QString::fromLatin1(Name));
  A->setToolTip(Hint);
  A->setStatusTip(Hint);
  A->setEnabled(Enabled);
  return A;
}

// The order of construction matters: the actions come first because CreatePane() puts them on
// buttons and connects to them, and the panes come before the scroll coupling and event filters,
// which use the grids CreatePane() stores.
TCompareFrame::TCompareFrame(QWidget* AOwner) : QFrame(AOwner) {
  setObjectName(QStringLiteral("CompareFrame"));
  setAcceptDrops(true);
  FDiff = new TDiff(this);

  QStyle* S = style();
  RefreshAction = Action("RefreshAction", QStringLiteral("Refresh documents"));
  RefreshAction->setIcon(S->standardIcon(QStyle::SP_BrowserReload));
  SaveLeftGridAction = Action("SaveLeftGridAction", QStringLiteral("Save the document"));
  SaveRightGridAction = Action("SaveRightGridAction", QStringLiteral("Save the document"));
  FindNextDifferenceAction = Action("FindNextDifferenceAction", QStringLiteral("Find the next difference"));
  FindNextDifferenceAction->setIcon(S->standardIcon(QStyle::SP_ArrowDown));
  CopySelectionRightAction = Action("CopySelectionRightAction", QStringLiteral("Copy the selection to right"));
  CopySelectionLeftAction = Action("CopySelectionLeftAction", QStringLiteral("Copy the selection to left"));
  UpdateLeftRowAction = Action("UpdateLeftRowAction", QStringLiteral("Update"));
  UpdateRightRowAction = Action("UpdateRightRowAction", QStringLiteral("Update"));
  CancelLeftRowAction = Action("CancelLeftRowAction", QStringLiteral("Cancel"));
  CancelRightRowAction = Action("CancelRightRowAction", QStringLiteral("Cancel"));
  OpenDocumentsLeftAction = Action("OpenDocumentsLeftAction", QStringLiteral("Open a document"), true);
  OpenDocumentsRightAction = Action("OpenDocumentsRightAction", QStringLiteral("Open a document"), true);
  LeftDocumentButtonClickAction = Action("LeftDocumentButtonClickAction", QStringLiteral("Open a document"), true);
  RightDocumentButtonClickAction = Action("RightDocumentButtonClickAction", QStringLiteral("Open a document"), true);
  LeftComboBoxChangeAction = Action("LeftComboBoxChangeAction", QString(), true);
  RightComboBoxChangeAction = Action("RightComboBoxChangeAction", QString(), true);
  for (QAction* A : {SaveLeftGridAction, SaveRightGridAction}) A->setIcon(S->standardIcon(QStyle::SP_DialogSaveButton));
  CopySelectionRightAction->setIcon(S->standardIcon(QStyle::SP_ArrowRight));
  CopySelectionLeftAction->setIcon(S->standardIcon(QStyle::SP_ArrowLeft));
  for (QAction* A : {LeftDocumentButtonClickAction, RightDocumentButtonClickAction})
    A->setIcon(S->standardIcon(QStyle::SP_DirOpenIcon));
  for (QAction* A : {OpenDocumentsLeftAction, OpenDocumentsRightAction})
    A->setIcon(S->standardIcon(QStyle::SP_FileDialogListView));

  connect(RefreshAction, &QAction::triggered, this, Guarded([this] { RefreshDocuments(); }));
  connect(SaveLeftGridAction, &QAction::triggered, this, Guarded([this] { SaveSide(sdLeft); }));
  connect(SaveRightGridAction, &QAction::triggered, this, Guarded([this] { SaveSide(sdRight); }));
  connect(FindNextDifferenceAction, &QAction::triggered, this, Guarded([this] { FindNextDifference(); }));
  connect(CopySelectionRightAction, &QAction::triggered, this, Guarded([this] { CopySelection(sdRight); }));
  connect(CopySelectionLeftAction, &QAction::triggered, this, Guarded([this] { CopySelection(sdLeft); }));
  connect(UpdateLeftRowAction, &QAction::triggered, this, Guarded([this] { UpdateRow(sdLeft); }));
  connect(UpdateRightRowAction, &QAction::triggered, this, Guarded([this] { UpdateRow(sdRight); }));
  connect(CancelLeftRowAction, &QAction::triggered, this, Guarded([this] { CancelRow(sdLeft); }));
  connect(CancelRightRowAction, &QAction::triggered, this, Guarded([this] { CancelRow(sdRight); }));
  connect(LeftDocumentButtonClickAction, &QAction::triggered, this, Guarded([this] { ChooseFile(sdLeft); }));
  connect(RightDocumentButtonClickAction, &QAction::triggered, this, Guarded([this] { ChooseFile(sdRight); }));
  connect(LeftComboBoxChangeAction, &QAction::triggered, this, Guarded([this] { PickDocument(sdLeft); }));
  connect(RightComboBoxChangeAction, &QAction::triggered, this, Guarded([this] { PickDocument(sdRight); }));

  LeftPanel = CreatePane(sdLeft);
  RightPanel = CreatePane(sdRight);

  // The middle bar: Refresh and Find next above the overview.
  auto* Middle = new QWidget(this);
  Middle->setObjectName(QStringLiteral("MiddlePanel"));
  Middle->setFixedWidth(49);
  auto* MiddleLayout = new QVBoxLayout(Middle);
  MiddleLayout->setContentsMargins(0, 0, 0, 0);
  MiddleLayout->setSpacing(0);
  auto* MiddleButtons = new QHBoxLayout;
  MiddleButtons->setContentsMargins(0, 0, 0, 0);
  MiddleButtons->setSpacing(0);
  MiddleButtons->addWidget(Button(Middle, RefreshAction));
  MiddleButtons->addWidget(Button(Middle, FindNextDifferenceAction));
  MiddleLayout->addLayout(MiddleButtons);
  OverviewStringGrid = new QTableWidget(Middle);
  OverviewStringGrid->setObjectName(QStringLiteral("OverviewStringGrid"));
  OverviewStringGrid->setColumnCount(1);
  OverviewStringGrid->horizontalHeader()->hide();
  OverviewStringGrid->verticalHeader()->hide();
  // The header's own minimum height follows the font and is larger than one pixel, so it has to be
  // lowered for the one-pixel rows below. A comparison of 300 rows then takes 300 pixels.
  OverviewStringGrid->verticalHeader()->setMinimumSectionSize(1);
  OverviewStringGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  OverviewStringGrid->verticalHeader()->setDefaultSectionSize(1);
  OverviewStringGrid->setColumnWidth(0, 22);
  OverviewStringGrid->setShowGrid(false);
  OverviewStringGrid->setFrameShape(QFrame::NoFrame);
  OverviewStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  OverviewStringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  OverviewStringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  OverviewStringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Stays disabled until LoadFile() has loaded a document.
  OverviewStringGrid->setEnabled(false);
  // A view does not take ownership of its delegate; the grid passed as parent frees it.
  // CreatePane() does the same for the text grids.
  OverviewStringGrid->setItemDelegate(new TCompareOverviewPainter(this, OverviewStringGrid));
  MiddleLayout->addWidget(OverviewStringGrid, 1);

  // Kept in a field because RightPadding() and SetRightPadding() read and change the margin of
  // this layout later.
  auto* Panes = FPanes = new QHBoxLayout;
  Panes->setContentsMargins(0, 0, GetStyledRightPadding(), 0);
  Panes->setSpacing(0);
  Panes->addWidget(LeftPanel, 1);
  Panes->addWidget(Middle);
  Panes->addWidget(RightPanel, 1);

  // The row editors below.
  auto* Rows = new QGridLayout;
  Rows->setContentsMargins(2, 2, 2, 2);
  int RowIndex = 0;
  for (TSide Side : {sdLeft, sdRight}) {
    auto* Label = new QLabel(Side == sdLeft ? QStringLiteral("Left row") : QStringLiteral("Right row"), this);
    Label->setObjectName(Side == sdLeft ? QStringLiteral("LeftRowLabel") : QStringLiteral("RightRowLabel"));
    auto* Edit = new QLineEdit(this);
    Edit->setObjectName(Side == sdLeft ? QStringLiteral("LeftRowEdit") : QStringLiteral("RightRowEdit"));
    Edit->setFont(FixedPitchFont(QStringLiteral("Courier New"), 10));
    Edit->setEnabled(false);
    // textEdited reports typing only, not setText(). ShowRowText() can thus replace the text on a
    // row change without the new row counting as edited.
    connect(Edit, &QLineEdit::textEdited, this, Guarded([this, Side] { RowEdited(Side); }));
    connect(Edit, &QLineEdit::returnPressed, this, Guarded([this, Side] {
      QAction* Update = Side == sdLeft ? UpdateLeftRowAction : UpdateRightRowAction;
      if (Update->isEnabled()) Update->trigger();
    }));
    (Side == sdLeft ? LeftRowLabel : RightRowLabel) = Label;
    (Side == sdLeft ? LeftRowEdit : RightRowEdit) = Edit;
    Rows->addWidget(Label, RowIndex, 0);
    Rows->addWidget(Edit, RowIndex, 1);
    Rows->addWidget(Button(this, Side == sdLeft ? UpdateLeftRowAction : UpdateRightRowAction), RowIndex, 2);
    Rows->addWidget(Button(this, Side == sdLeft ? CancelLeftRowAction : CancelRightRowAction), RowIndex, 3);
    ++RowIndex;
  }
  Rows->setColumnStretch(1, 1);

  auto* Main = new QVBoxLayout(this);
  Main->setContentsMargins(0, 0, 0, 0);
  Main->setSpacing(0);
  Main->addLayout(Panes, 1);
  Main->addLayout(Rows);

  // Scroll coupling: the two text grids and the overview move together
  // vertically, the two text grids horizontally.
  for (QTableWidget* G : {LeftStringGrid, RightStringGrid, OverviewStringGrid})
    connect(G->verticalScrollBar(), &QScrollBar::valueChanged, this, Guarded([this](int Value) { SyncScroll(Value); }));
  // The two bars drive each other. This ends by itself, since setValue() emits valueChanged only
  // when the value really changes.
  connect(LeftStringGrid->horizontalScrollBar(), &QScrollBar::valueChanged, RightStringGrid->horizontalScrollBar(),
          &QScrollBar::setValue);
  connect(RightStringGrid->horizontalScrollBar(), &QScrollBar::valueChanged, LeftStringGrid->horizontalScrollBar(),
          &QScrollBar::setValue);
  for (QTableWidget* G : {LeftStringGrid, RightStringGrid, OverviewStringGrid}) {
    // The row is -1 when a grid loses its current cell, for example when its rows are removed;
    // such a change must not move the other grids.
    connect(G, &QTableWidget::currentCellChanged, this, Guarded([this](int Row) {
      if (Row >= 0) MoveToRow(Row);
    }));
    // Both objects need the filter: key presses arrive at the grid, which has the focus, while
    // wheel events arrive at its viewport.
    G->installEventFilter(this);
    G->viewport()->installEventFilter(this);
  }
}

TCompareFrame::~TCompareFrame() = default;

// Builds one side's pane and stores its name edit, document list and grid in the fields of that
// side. The copy button of a pane sends lines away from it, so the left pane gets the action that
// copies to the right.
QWidget* TCompareFrame::CreatePane(TSide Side) {
  const bool L = Side == sdLeft;
  auto* Pane = new QWidget(this);
  Pane->setObjectName(L ? QStringLiteral("LeftPanel") : QStringLiteral("RightPanel"));
  auto* Top = new QHBoxLayout;
  Top->setContentsMargins(0, 0, 0, 0);
  Top->setSpacing(1);
  auto* Name = new QLineEdit(Pane);
  Name->setObjectName(L ? QStringLiteral("LeftFileNameEdit") : QStringLiteral("RightFileNameEdit"));
  connect(Name, &QLineEdit::returnPressed, this, Guarded([this, Side, Name] { LoadFile(Side, Name->text()); }));
  auto* Documents = new TVXComboBox(Pane);
  Documents->setObjectName(L ? QStringLiteral("LeftDocumentComboBox") : QStringLiteral("RightDocumentComboBox"));
  Documents->DeniedKeyStrokes = true;
  // Wide enough for little more than the drop-down arrow; the chosen name is shown in the name
  // edit beside it.
  Documents->setFixedWidth(22);
  Documents->setToolTip(QStringLiteral("Open a document"));
  // activated is emitted only when the user picks an item, so filling the list or setting its
  // index in code loads nothing.
  connect(Documents, &QComboBox::activated, this, Guarded([this, Side] {
    (Side == sdLeft ? LeftComboBoxChangeAction : RightComboBoxChangeAction)->trigger();
  }));
  connect(L ? OpenDocumentsLeftAction : OpenDocumentsRightAction, &QAction::triggered, Documents,
          [Documents] { Documents->showPopup(); });
  Top->addWidget(Name, 1);
  Top->addWidget(Button(Pane, L ? LeftDocumentButtonClickAction : RightDocumentButtonClickAction));
  Top->addWidget(Documents);
  Top->addWidget(Button(Pane, L ? SaveLeftGridAction : SaveRightGridAction));
  Top->addWidget(Button(Pane, L ? CopySelectionRightAction : CopySelectionLeftAction));
  QTableWidget* Grid = MakeTextGrid(Pane, L ? "LeftStringGrid" : "RightStringGrid");
  Grid->setItemDelegate(new TCompareTextPainter(this, Side, Grid));
  auto* V = new QVBoxLayout(Pane);
  V->setContentsMargins(0, 0, 0, 0);
  V->setSpacing(1);
  V->addLayout(Top);
  V->addWidget(Grid, 1);
  (L ? LeftFileNameEdit : RightFileNameEdit) = Name;
  (L ? LeftDocumentComboBox : RightDocumentComboBox) = Documents;
  (L ? LeftStringGrid : RightStringGrid) = Grid;
  return Pane;
}

bool TCompareFrame::ComparedFilesSet() const {
  return !LeftFileNameEdit->text().isEmpty() && !RightFileNameEdit->text().isEmpty();
}

// Replaces both document lists with a sorted copy of the names, which also drops names that
// LoadFile() had added.
void TCompareFrame::SetOpenDocumentsList(const QStringList& Value) {
  QStringList Sorted = Value;
  Sorted.sort();
  for (TVXComboBox* C : {LeftDocumentComboBox, RightDocumentComboBox}) {
    C->clear();
    C->addItems(Sorted);
    // Adding items to an empty combo box makes the first one current; -1 leaves none chosen.
    C->setCurrentIndex(-1);
  }
}

int TCompareFrame::RightPadding() const { return FPanes->contentsMargins().right(); }

void TCompareFrame::SetRightPadding(int Value) { FPanes->setContentsMargins(0, 0, Value, 0); }

void TCompareFrame::SetSpecialChars(bool Value) {
  FSpecialChars = Value;
  RepaintFrame();
}

void TCompareFrame::SetLineNumbers(bool Value) {
  FLineNumbers = Value;
  RepaintFrame();
}

bool TCompareFrame::ToggleSpecialChars() {
  SetSpecialChars(!FSpecialChars);
  return FSpecialChars;
}

bool TCompareFrame::ToggleLineNumbers() {
  SetLineNumbers(!FLineNumbers);
  return FLineNumbers;
}

// Translates the frame first and measures afterwards, because the label texts may have changed.
// Both labels get the width of the wider text plus 10, so texts of 48 and 56 pixels give two
// labels of 66.
void TCompareFrame::UpdateLanguage(const QString& SelectedLanguage) {
  ::UpdateLanguage(this, SelectedLanguage);
  const QFontMetrics M(LeftRowLabel->font());
  const int Width = std::max(M.horizontalAdvance(LeftRowLabel->text()), M.horizontalAdvance(RightRowLabel->text())) + 10;
  LeftRowLabel->setFixedWidth(Width);
  RightRowLabel->setFixedWidth(Width);
}

// A grid draws its cells on its viewport, so the viewport is what has to be updated, not the grid
// widget. Special characters and line numbers are switched through this repaint alone; the cell
// texts stay as they are.
void TCompareFrame::RepaintFrame() {
  for (QWidget* W : std::initializer_list<QWidget*>{LeftFileNameEdit, RightFileNameEdit, LeftRowEdit, RightRowEdit})
    W->update();
  for (QTableWidget* G : {LeftStringGrid, RightStringGrid, OverviewStringGrid}) G->viewport()->update();
}

// Taken from the left grid. Qt reports -1 when there is no current cell, which becomes 0 here;
// with an empty grid 0 is not a valid row, so callers that write to a cell must check the row
// count.
int TCompareFrame::CurrentRow() const { return std::max(LeftStringGrid->currentRow(), 0); }

// Without a drop the file goes to the first side whose name is empty, left before right, and
// nothing happens when both names are set. For a drop the mouse position picks the side, and a
// position outside both text grids is ignored.
void TCompareFrame::SetCompareFile(const QString& Filename, bool AFileDragDrop) {
  if (!AFileDragDrop) {
    if (LeftFileNameEdit->text().isEmpty()) {
      LeftFileNameEdit->setText(Filename);
      LoadFile(sdLeft, Filename);
    } else if (RightFileNameEdit->text().isEmpty()) {
      RightFileNameEdit->setText(Filename);
      LoadFile(sdRight, Filename);
    }
    return;
  }
  const int Side = SideAt(mapFromGlobal(QCursor::pos()));
  if (Side < 0) return;
  FileNameEdit(TSide(Side))->setText(Filename);
  LoadFile(TSide(Side), Filename);
}

// Returns one side to the state without a document: no lines, no hashes, no rows, and the actions
// that need it disabled. Find next and Refresh go too, as they need both sides. The name edit
// keeps its text. The old comparison is cleared because its row pairs no longer match the grids.
void TCompareFrame::ResetSide(TSide Side) {
  const bool L = Side == sdLeft;
  (L ? FSourceLeft : FSourceRight).clear();
  (L ? FHashListLeft : FHashListRight).clear();
  Grid(Side)->setRowCount(0);
  for (QAction* A : {L ? SaveLeftGridAction : SaveRightGridAction, L ? CopySelectionRightAction : CopySelectionLeftAction,
                     L ? UpdateLeftRowAction : UpdateRightRowAction, L ? CancelLeftRowAction : CancelRightRowAction,
                     FindNextDifferenceAction, RefreshAction})
    A->setEnabled(false);
  FDiff->Clear();
  RowEdit(Side)->clear();
  RowEdit(Side)->setEnabled(false);
  // The other side drops its placeholders and shows its own lines again.
  FillGridFromSource(Other(Side));
  OverviewStringGrid->setRowCount(std::max(FSourceLeft.size(), FSourceRight.size()));
  OverviewStringGrid->viewport()->update();
}

// Shows the plain lines numbered from 1, without placeholders. This is the view of a side for as
// long as there is no partner to compare it with; Compare() replaces it.
void TCompareFrame::FillGridFromSource(TSide Side) {
  QTableWidget* G = Grid(Side);
  const QStringList& Lines = Source(Side);
  G->setUpdatesEnabled(false);
  G->clearContents();
  G->setRowCount(static_cast<int>(Lines.size()));
  for (int I = 0; I < Lines.size(); ++I) {
    SetCellText(G, I, 0, QString::number(I + 1));
    SetCellText(G, I, 1, Lines[I]);
  }
  G->setUpdatesEnabled(true);
}

// Loads a document into one side and compares again. The side is reset before the name is checked,
// so an empty name or a missing file leaves it empty and not with the previous lines. A missing
// file is reported by a message, while a file that exists but cannot be opened raises
// std::runtime_error.
void TCompareFrame::LoadFile(TSide Side, const QString& FileName) {
  ResetSide(Side);
  QString Name = FileName;
  // Quotes are removed so that a path pasted as "C:\a b.sql" with its quotes still works.
  Name.remove(QLatin1Char('"'));
  Name = Name.trimmed();
  if (Name.isEmpty()) return;
  FileNameEdit(Side)->setText(Name);
  if (!QFileInfo(Name).isFile()) {
    ShowErrorMessage(Format(LanguageDataModule()->GetErrorMessage(QStringLiteral("FileNotFound")), {Name}));
    return;
  }
  QFile File(Name);
  if (!File.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("Cannot open file \"%1\". %2").arg(Name, File.errorString()).toStdString());
  TInkEditStringList Lines;
  TSideFile& Kept = SideFile(Side);
  // Encoding, format and final break are remembered per side, so SaveSide() can write the file
  // back in the form it was read. The format is asked for after the load, which determines it.
  Kept.Encoding = Lines.LoadFromStream(File);
  Kept.Format = Lines.FileFormat();
  QStringList Loaded = Lines.ToStringList();
  // A final line break ends the last line; it starts no empty one.
  Kept.FinalBreak = Loaded.isEmpty() || Loaded.last().isEmpty();
  // The lines "a", "b", "" become "a", "b" with FinalBreak true, while "a", "b" stay as they are
  // with FinalBreak false. Without this step the comparison would show an extra empty line at the
  // end.
  if (!Loaded.isEmpty() && Loaded.last().isEmpty()) Loaded.removeLast();
  (Side == sdLeft ? FSourceLeft : FSourceRight) = Loaded;
  Rehash();
  const int Larger = static_cast<int>(std::max(FSourceLeft.size(), FSourceRight.size()));
  LeftStringGrid->setRowCount(Larger);
  RightStringGrid->setRowCount(Larger);
  OverviewStringGrid->setRowCount(Larger);
  FillGridFromSource(Side);
  if (TVXComboBox* Docs = DocumentList(Side); Docs->findText(Name) < 0) {
    Docs->addItem(Name);
    // If the list was empty, the added name has become current; the list goes back to having none
    // chosen.
    Docs->setCurrentIndex(-1);
  }
  Compare();
  UpdateDifferenceActions();
  SizeColumns(Side);
  // Compare() has rewritten the other grid as well, so its columns are measured again.
  if (!Source(Other(Side)).isEmpty()) SizeColumns(Other(Side));
  RowEdit(Side)->setEnabled(true);
  ShowRowText(Side, 0);
  OverviewStringGrid->setEnabled(true);
  // Compare() returns early when only one side has lines, so the overview gets its row count here
  // for that case too.
  OverviewStringGrid->setRowCount(std::max(LeftStringGrid->rowCount(), RightStringGrid->rowCount()));
}

// Hashes both sides together, since the comparison only sees the hashes. The ignore options are
// read on each call, so a changed option takes effect with the next load, row update or copy. An
// empty hash list is the sign by which Compare() knows that a side has nothing to compare.
void TCompareFrame::Rehash() {
  const TQuilletOptionsContainer* O = OptionsContainer();
  HashLines(FSourceLeft, FSourceRight, O->IgnoreCase, O->IgnoreBlanks, FHashListLeft, FHashListRight);
  // A side without lines takes no part.
  if (FSourceLeft.isEmpty()) FHashListLeft.clear();
  if (FSourceRight.isEmpty()) FHashListRight.clear();
}

// Aligns the two grids by the differences found. It needs fresh hashes, so Rehash() has to run
// after any change of a source list. With one side empty, or when TDiff does not complete, the
// grids keep the rows they have.
void TCompareFrame::Compare() {
  if (FHashListLeft.empty() || FHashListRight.empty()) return;
  const TWaitCursor Wait;
  FDiff->Clear();
  if (!FDiff->Execute(FHashListLeft.data(), FHashListRight.data(), static_cast<int>(FHashListLeft.size()),
                      static_cast<int>(FHashListRight.size())))
    return;
  const int Count = FDiff->Count();
  for (QTableWidget* G : {LeftStringGrid, RightStringGrid}) {
    G->setUpdatesEnabled(false);
    G->clearContents();
    G->setRowCount(Count);
  }
  // Left lines A, B against right lines A, C, B can give three rows: A with A, a ckAdd row with C
  // on the right only, and B with B, numbered 2 on the left and 3 on the right. The left cells of
  // the middle row get no item, which marks the row as a placeholder. Any kind other than ckAdd
  // and ckDelete fills both sides.
  for (int R = 0; R < Count; ++R) {
    const TCompareRec C = FDiff->Compares(R);
    if (C.Kind != ckAdd) {
      SetCellText(LeftStringGrid, R, 0, QString::number(C.oldIndex1 + 1));
      SetCellText(LeftStringGrid, R, 1, FSourceLeft.value(C.oldIndex1));
    }
    if (C.Kind != ckDelete) {
      SetCellText(RightStringGrid, R, 0, QString::number(C.oldIndex2 + 1));
      SetCellText(RightStringGrid, R, 1, FSourceRight.value(C.oldIndex2));
    }
  }
  for (QTableWidget* G : {LeftStringGrid, RightStringGrid}) G->setUpdatesEnabled(true);
  OverviewStringGrid->setRowCount(Count);
  OverviewStringGrid->viewport()->update();
}

// Find next, Refresh and both copy actions need lines on both sides; Find next also needs at least
// one added, deleted or modified row. To be called after each Compare(), as the counts come from
// the last comparison.
void TCompareFrame::UpdateDifferenceActions() {
  const bool BothLoaded = !FSourceLeft.isEmpty() && !FSourceRight.isEmpty();
  const TDiffStats S = FDiff->DiffStats();
  FindNextDifferenceAction->setEnabled(BothLoaded && S.adds + S.deletes + S.modifies > 0);
  RefreshAction->setEnabled(BothLoaded);
  CopySelectionLeftAction->setEnabled(BothLoaded);
  CopySelectionRightAction->setEnabled(BothLoaded);
}

void TCompareFrame::SizeColumns(TSide Side) {
  QTableWidget* G = Grid(Side);
  AutoSizeStringGridColumns(G, 0);
  // The grid scrolls its own lines sideways: it fills its pane.
  G->setMinimumWidth(0);
  G->setMaximumWidth(QWIDGETSIZE_MAX);
  G->updateGeometry();
}

void TCompareFrame::ShowRowText(TSide Side, int Row) {
  RowEdit(Side)->setText(CellText(Grid(Side), Row, 1));
}

// Makes one row current in all three grids and shows its text in both row editors. Text typed in
// an editor but not applied with Update is dropped, so Update and Cancel are disabled again.
void TCompareFrame::MoveToRow(int Row) {
  if (LeftStringGrid->rowCount() == 1 && RightStringGrid->rowCount() == 1) return;
  // setCurrentCell() emits currentCellChanged, which calls this method again; the flag ends that
  // inner call at once.
  if (FMoving) return;
  FMoving = true;
  // The grids can differ in length when they are not aligned, so a grid without this row keeps its
  // own current cell.
  for (QTableWidget* G : {OverviewStringGrid, LeftStringGrid, RightStringGrid})
    if (Row < G->rowCount() && G->currentRow() != Row) G->setCurrentCell(Row, G == OverviewStringGrid ? 0 : 1);
  FMoving = false;
  OverviewStringGrid->viewport()->update();
  for (TSide Side : {sdLeft, sdRight}) {
    ShowRowText(Side, Row);
    (Side == sdLeft ? UpdateLeftRowAction : UpdateRightRowAction)->setEnabled(false);
    (Side == sdLeft ? CancelLeftRowAction : CancelRightRowAction)->setEnabled(false);
  }
}

// Moves to the first differing row below the current one. The search stops at the last row and
// does not start again from the top.
void TCompareFrame::FindNextDifference() {
  const TDiffStats S = FDiff->DiffStats();
  if (S.adds + S.deletes + S.modifies == 0) return;
  // The start is held within the comparison: with 10 rows and row 9 current it is min(10, 9) = 9,
  // so the last row is examined again.
  for (int R = std::min(CurrentRow() + 1, FDiff->Count() - 1); R < FDiff->Count(); ++R)
    if (FDiff->Compares(R).Kind != ckNone) {
      if (R != CurrentRow()) MoveToRow(R);
      LeftStringGrid->scrollToItem(LeftStringGrid->item(R, 1) ? LeftStringGrid->item(R, 1) : LeftStringGrid->item(R, 0));
      return;
    }
}

// Update and Cancel follow the comparison with the grid cell, so typing a change and then undoing
// it by hand disables them again.
void TCompareFrame::RowEdited(TSide Side) {
  const bool Changed = RowEdit(Side)->text() != CellText(Grid(Side), CurrentRow(), 1);
  (Side == sdLeft ? UpdateLeftRowAction : UpdateRightRowAction)->setEnabled(Changed);
  (Side == sdLeft ? CancelLeftRowAction : CancelRightRowAction)->setEnabled(Changed);
}

void TCompareFrame::CancelRow(TSide Side) {
  ShowRowText(Side, CurrentRow());
  (Side == sdLeft ? UpdateLeftRowAction : UpdateRightRowAction)->setEnabled(false);
  (Side == sdLeft ? CancelLeftRowAction : CancelRightRowAction)->setEnabled(false);
}

// Makes the grid the origin of the source list after an edit. Rows count as lines by their number
// cell, not by their text: rows numbered "1", "" and "2" give two lines, and a truly blank line
// survives because it has a number. The hashes are renewed here, so the caller can go straight on
// to Compare().
void TCompareFrame::RebuildSourceFromGrid(TSide Side) {
  QTableWidget* G = Grid(Side);
  QStringList Lines;
  for (int R = 0; R < G->rowCount(); ++R)
    if (!CellText(G, R, 0).isEmpty()) Lines << CellText(G, R, 1);
  (Side == sdLeft ? FSourceLeft : FSourceRight) = Lines;
  Rehash();
}

// Applies the row editor to the current row. Only the grid and the source list change; the file is
// written later by SaveSide(), whose action is enabled here.
void TCompareFrame::UpdateRow(TSide Side) {
  QTableWidget* G = Grid(Side);
  const int Row = CurrentRow();
  if (Row >= G->rowCount()) return;
  (Side == sdLeft ? SaveLeftGridAction : SaveRightGridAction)->setEnabled(true);
  SetCellText(G, Row, 1, RowEdit(Side)->text());
  // Text entered on a placeholder row turns it into a new line. Any non-empty mark keeps
  // RebuildSourceFromGrid() from skipping it, and Compare() later writes the real number over the
  // "+".
  if (CellText(G, Row, 0).isEmpty()) SetCellText(G, Row, 0, QStringLiteral("+"));
  RebuildSourceFromGrid(Side);
  Compare();
  UpdateDifferenceActions();
  OverviewStringGrid->viewport()->update();
  (Side == sdLeft ? UpdateLeftRowAction : UpdateRightRowAction)->setEnabled(false);
  (Side == sdLeft ? CancelLeftRowAction : CancelRightRowAction)->setEnabled(false);
}

// Makes the selected rows of the target equal to those of the other side: lines the target lacks
// are added, lines only it has are removed, and the rest are overwritten. With no selection the
// current row is copied.
void TCompareFrame::CopySelection(TSide Target) {
  const TSide SourceSide = Other(Target);
  QTableWidget* From = Grid(SourceSide);
  QTableWidget* To = Grid(Target);
  (Target == sdLeft ? SaveLeftGridAction : SaveRightGridAction)->setEnabled(true);
  int Top = From->currentRow(), Bottom = From->currentRow();
  const QList<QTableWidgetSelectionRange> Ranges = From->selectedRanges();
  if (!Ranges.isEmpty()) {
    Top = Ranges.first().topRow();
    Bottom = Ranges.first().bottomRow();
  }
  // A line only the source has is an addition seen from the left and a
  // deletion seen from the right, and the reverse for a line only the target has.
  const TChangeKind OnlySource = SourceSide == sdLeft ? ckDelete : ckAdd;
  const TChangeKind OnlyTarget = SourceSide == sdLeft ? ckAdd : ckDelete;
  // Runs from the bottom up because removeRow() shifts the rows below it. With rows 2 to 4
  // selected, removing row 4 leaves rows 2 and 3 where the comparison expects them; from the top
  // down, the row indexes would stop matching. The limits keep R inside the comparison.
  for (int R = std::min(Bottom, FDiff->Count() - 1); R >= std::max(Top, 0); --R) {
    const TChangeKind Kind = FDiff->Compares(R).Kind;
    if (Kind == OnlySource) {
      SetCellText(To, R, 0, QStringLiteral("+"));
      SetCellText(To, R, 1, CellText(From, R, 1));
    } else if (Kind == OnlyTarget) {
      // The whole row goes, in the target grid only. The two grids are out of step until Compare()
      // aligns them again.
      To->removeRow(R);
    } else {
      SetCellText(To, R, 1, CellText(From, R, 1));
    }
  }
  RebuildSourceFromGrid(Target);
  const int Larger = static_cast<int>(std::max(FSourceLeft.size(), FSourceRight.size()));
  LeftStringGrid->setRowCount(std::max(Larger, LeftStringGrid->rowCount()));
  RightStringGrid->setRowCount(std::max(Larger, RightStringGrid->rowCount()));
  Compare();
  UpdateDifferenceActions();
  SizeColumns(Target);
  ShowRowText(Target, CurrentRow());
  OverviewStringGrid->viewport()->update();
}

// Writes the source list and not the grid, so placeholder rows never reach the file.
void TCompareFrame::SaveSide(TSide Side) {
  const QString Name = FileNameEdit(Side)->text();
  TSideFile& Kept = SideFile(Side);
  TInkEditStringList Lines;
  Lines.SetFileFormat(Kept.Format);
  Lines.AddStrings(Source(Side));
  // The last line ends with a line break when the file's did (an empty file's
  // new lines each end with one).
  if (Kept.FinalBreak) Lines.Add(QString());
  const TInkTextEncoding Encoding = EncodingThatHolds(Lines.Text(), Kept.Encoding);
  QBuffer Buffer;
  Buffer.open(QIODevice::WriteOnly);
  // The whole content is built in memory before the file is written, so an error while encoding
  // leaves the file as it was.
  Lines.SaveToStream(Buffer, Encoding);
  SaveFileBytes(Name, Buffer.data());
  // Set only after the write. An exception before this point also leaves the save action enabled,
  // so the changes still count as unsaved.
  Kept.Encoding = Encoding;
  (Side == sdLeft ? SaveLeftGridAction : SaveRightGridAction)->setEnabled(false);
}

// Reads both files again from disk. An enabled save action marks a side with unsaved changes; the
// user is asked about each such side first, because loading replaces its lines. With any answer
// but yes those changes are dropped.
void TCompareFrame::RefreshDocuments() {
  for (TSide Side : {sdLeft, sdRight})
    if ((Side == sdLeft ? SaveLeftGridAction : SaveRightGridAction)->isEnabled() && SaveChanges(false) == mrYes)
      SaveSide(Side);
  const QString Left = LeftFileNameEdit->text(), Right = RightFileNameEdit->text();
  LoadFile(sdLeft, Left);
  LoadFile(sdRight, Right);
}

// Cancelling the dialog leaves the side as it was. The chosen name is read from Files after
// OpenFile() returns true.
void TCompareFrame::ChooseFile(TSide Side) {
  const QString Filter = LanguageDataModule()->GetConstant(QStringLiteral("AllFiles")) + QStringLiteral("|*.*");
  if (!OpenFile(this, FileNameEdit(Side)->text(), Filter, LanguageDataModule()->GetConstant(QStringLiteral("Open")),
                QString()))
    return;
  FileNameEdit(Side)->setText(Files.value(0));
  LoadFile(Side, Files.value(0));
}

void TCompareFrame::PickDocument(TSide Side) {
  const QString Name = DocumentList(Side)->currentText();
  if (Name.isEmpty()) return;
  FileNameEdit(Side)->setText(Name);
  LoadFile(Side, Name);
}

// Sets the same value on all three vertical bars. Each setValue() may emit valueChanged and arrive
// here again, which the flag stops; a bar with a shorter range stops at its own end.
void TCompareFrame::SyncScroll(int Value) {
  if (FSyncingScroll) return;
  FSyncingScroll = true;
  for (QTableWidget* G : {LeftStringGrid, RightStringGrid, OverviewStringGrid}) G->verticalScrollBar()->setValue(Value);
  FSyncingScroll = false;
  OverviewStringGrid->viewport()->update();
}

bool TCompareFrame::eventFilter(QObject* Watched, QEvent* Event) {
  // A wheel notch over any of the three grids moves the current row by one.
  if (Event->type() == QEvent::Wheel &&
      (Watched == LeftStringGrid->viewport() || Watched == RightStringGrid->viewport() ||
       Watched == OverviewStringGrid->viewport())) {
    // Qt reports 120 units for one notch, positive when the wheel turns away from the user. A
    // delta of 240 gives 2 steps, and from row 5 the current row becomes 3. The event is consumed,
    // so the grid does not also scroll by itself.
    const int Steps = static_cast<QWheelEvent*>(Event)->angleDelta().y() / 120;
    const int Last = std::max(LeftStringGrid->rowCount(), RightStringGrid->rowCount()) - 1;
    if (Steps != 0 && Last >= 0) MoveToRow(std::clamp(CurrentRow() - Steps, 0, Last));
    return true;
  }
  if (Event->type() == QEvent::KeyPress && (Watched == LeftStringGrid || Watched == RightStringGrid)) {
    auto* Key = static_cast<QKeyEvent*>(Event);
    if (Key->key() == Qt::Key_PageUp || Key->key() == Qt::Key_PageDown) {
      auto* G = static_cast<QTableWidget*>(Watched);
      // A page is the number of full rows in view: 340 pixels give 340 / 17 = 20 rows. At least 1
      // is used, so the key still moves in a very low grid.
      const int Visible = std::max(1, G->viewport()->height() / KRowHeight);
      // The upper limit is kept at 0 or more because std::clamp needs it not to lie below the
      // lower one, which it would with an empty grid.
      const int Row = std::clamp(CurrentRow() + (Key->key() == Qt::Key_PageDown ? Visible : -Visible), 0,
                                 std::max(G->rowCount() - 1, 0));
      MoveToRow(Row);
      return true;
    }
  }
  return QFrame::eventFilter(Watched, Event);
}

// Accepts any drag that carries URLs; whether it is a local file over a text grid is decided in
// dropEvent().
void TCompareFrame::dragEnterEvent(QDragEnterEvent* Event) {
  if (Event->mimeData()->hasUrls()) Event->acceptProposedAction();
}

// Loads the first dropped file into the side under the mouse; further files are ignored. A drop
// that is not a local file, or lies outside both text grids, changes nothing.
void TCompareFrame::dropEvent(QDropEvent* Event) {
  const QList<QUrl> Urls = Event->mimeData()->urls();
  if (Urls.isEmpty() || !Urls.first().isLocalFile()) return;
  const int Side = SideAt(Event->position().toPoint());
  if (Side < 0) return;
  const QString Name = Urls.first().toLocalFile();
  FileNameEdit(TSide(Side))->setText(Name);
  RunGuarded([this, Side, Name] { LoadFile(TSide(Side), Name); });
  Event->acceptProposedAction();
}

// Takes a position in the frame's coordinates and returns the side whose text grid contains it.
// The name edits, the middle bar and the row editors belong to no side and give -1, so callers
// must test the result before casting it to TSide.
int TCompareFrame::SideAt(const QPoint& Pos) const {
  for (TSide Side : {sdLeft, sdRight}) {
    const QWidget* Box = Grid(Side);
    if (Box->rect().contains(Box->mapFrom(this, Pos))) return Side;
  }
  return -1;
}
