/*
 * Shows results in a tabbed pane whose pages are data grids, plan grids, text lists, server output
 * and trees of search hits. Pages are found by caption: adding output under a caption in use
 * normally refills that page, otherwise a new one is created and brought to the front. The
 * caption's beginning also decides which items the popup menu offers. Search lines are accepted
 * only between switching SetProcessingTabSheet on and off. They run the event loop, so the user
 * can close the search page meanwhile, which sets a cancel flag that stops further lines.
 */
#include "grid/OutputFrame.h"

#include "common/GeneralLib.h"
#include "common/HandlerGuard.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "controls/EditorStyle.h"
#include "controls/HighlighterColors.h"
#include "controls/StyleUtils.h"
#include "controls/VXImageList.h"
#include "controls/VXInkEdit.h"
#include "controls/VXPageControl.h"
#include "db/OraDataSet.h"
#include "editor/highlight/InkSQLHighlighter.h"
#include "grid/GridFindDialog.h"
#include "grid/OraQueryModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The common base of the data and plan grids. Editing is off here, and the data grid switches it
// on afterwards. Because header sections can be moved, a column's visual place may differ from its
// model number.
QTableView* MakeGrid(QWidget* Parent) {
  auto* Grid = new QTableView(Parent);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->horizontalHeader()->setSectionsMovable(true);
  Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 4);
  Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Grid->setWordWrap(false);
  return Grid;
}

// The row indicator of the result grid: each row shows a check box that is
// checked while the row is selected; a click on it adds the row to the
// selection or takes it out, keeping the other selected rows.
class TGridIndicator : public QHeaderView {
 public:
  explicit TGridIndicator(QWidget* Parent) : QHeaderView(Qt::Vertical, Parent) {
    setSectionsClickable(true);
    setObjectName(QStringLiteral("Indicator"));
  }

 protected:
  // A square 3 pixels from the left edge and centred in height: a 13 pixel box in a 20 pixel row
  // starts (20 - 13) / 2 = 3 pixels down. Painting takes both the box and the shift of the row
  // number from it.
  QRect CheckRect(const QRect& Section) const {
    const int Size = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    return {Section.left() + 3, Section.top() + (Section.height() - Size) / 2, Size, Size};
  }
  QSize sectionSizeFromContents(int Logical) const override {
    QSize S = QHeaderView::sectionSizeFromContents(Logical);
    // Makes room for the box. paintSection moves the number right by the box's width plus 4, so
    // without the extra width the number would be cut.
    S.setWidth(S.width() + style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 6);
    return S;
  }
  void paintSection(QPainter* P, const QRect& Rect, int Logical) const override {
    // The row number goes right of the check box.
    P->save();
    QHeaderView::paintSection(P, Rect.adjusted(CheckRect(Rect).width() + 4, 0, 0, 0), Logical);
    P->restore();
    QStyleOptionButton Box;
    Box.initFrom(this);
    Box.rect = CheckRect(Rect);
    const QItemSelectionModel* Selection = selectionModel();
    // A row counts as selected only when the whole row is, which fits the grid's row selection.
    const bool Checked = Selection && Selection->isRowSelected(Logical, rootIndex());
    // initFrom copies the header's own state. The focus flag is taken out so that the boxes do not
    // look focused whenever the header is.
    Box.state = (Box.state & ~QStyle::State_HasFocus) | (Checked ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &Box, P, this);
  }
  // Takes over left clicks on a row, since the standard handling would replace the selection
  // instead of adding to it. Other buttons, and clicks below the last row, keep the standard
  // handling.
  void mousePressEvent(QMouseEvent* Event) override {
    const int Row = logicalIndexAt(Event->position().toPoint());
    auto* View = qobject_cast<QAbstractItemView*>(parentWidget());
    if (Event->button() != Qt::LeftButton || Row < 0 || !View || !View->selectionModel())
      return QHeaderView::mousePressEvent(Event);
    const QModelIndex Index = model()->index(Row, 0);
    // The clicked row becomes current without touching the selection, and only then is toggled.
    // With another command than NoUpdate, the other selected rows could be lost.
    View->selectionModel()->setCurrentIndex(Index, QItemSelectionModel::NoUpdate);
    View->selectionModel()->select(Index, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    viewport()->update();
  }
  // The press has already done the work, so moves and releases end here. A drag over the header
  // therefore does not extend the selection, and sectionClicked, which QHeaderView emits on
  // release, does not come from this header.
  void mouseMoveEvent(QMouseEvent* Event) override { Event->accept(); }
  void mouseReleaseEvent(QMouseEvent* Event) override { Event->accept(); }
};

// Pages fill their tab except for a margin on the right that depends on the style. UpdateControls
// sets that margin again on the open pages.
QVBoxLayout* ContentLayout(QWidget* Frame) {
  auto* L = new QVBoxLayout(Frame);
  L->setContentsMargins(0, 0, GetStyledRightPadding(), 0);
  L->setSpacing(0);
  return L;
}

// Draws a hit node: "name (ln, ch): " and the text with the hit itself red and bold.
class THitDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const TOutputRec R = Index.data(Qt::UserRole).value<TOutputRec>();
    // File nodes and lines without a search text have nothing to highlight and are drawn the
    // standard way.
    if (R.Level == 0 || R.SearchString.isEmpty()) return QStyledItemDelegate::paint(P, Option, Index);
    QStyleOptionViewItem O = Option;
    initStyleOption(&O, Index);
    // With the text removed, the style draws only the background and selection. The text is then
    // drawn over it in three pieces, which the style could not do with two fonts.
    O.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &O, P);
    const bool Selected = Option.state & QStyle::State_Selected;
    const QColor Normal = Option.palette.color(Selected ? QPalette::HighlightedText : QPalette::Text);
    QRect Rect = Option.rect.adjusted(4, 0, 0, 0);
    const QString Head = QStringLiteral("%1 (%2, %3): ").arg(QFileInfo(R.Filename).fileName()).arg(R.Ln).arg(R.Ch);
    // TextCh counts from 1. For TextCh 5 and a search text of 3 characters, Before takes the first
    // 4 characters, Hit the next 3 and After the rest from index 7.
    const QString Before = Head + R.Text.left(R.TextCh - 1);
    const QString Hit = R.Text.mid(R.TextCh - 1, R.SearchString.size());
    const QString After = R.Text.mid(R.TextCh - 1 + R.SearchString.size());
    DrawHitText(P, Rect, Option.font, Normal, Before, Hit, After);
  }
  // A hit node is as wide as its text with the hit in bold.
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QSize S = QStyledItemDelegate::sizeHint(Option, Index);
    const TOutputRec R = Index.data(Qt::UserRole).value<TOutputRec>();
    if (R.Level == 1 && !R.SearchString.isEmpty()) {
      QFont Bold = Option.font;
      Bold.setBold(true);
      const QString Hit = R.Text.mid(R.TextCh - 1, R.SearchString.size());
      // The base size measures the node's text in the normal font, so only the difference for the
      // hit is added: 40 pixels normal and 46 bold give 6, plus 8 spare. The spare pixels also
      // cover the inset of 4 in paint.
      S.rwidth() += QFontMetrics(Bold).horizontalAdvance(Hit) - Option.fontMetrics.horizontalAdvance(Hit) + 8;
    }
    return S;
  }
};

}  // namespace

// Draws the three pieces side by side by moving the left edge of its own copy of Rect. Each
// advance is measured in the font that drew the piece; measuring the bold hit in the normal font
// would make After overlap it.
void DrawHitText(QPainter* P, QRect Rect, const QFont& Font, const QColor& Normal, const QString& Before,
                 const QString& Hit, const QString& After) {
  const QFontMetrics Metrics(Font);
  QFont Bold = Font;
  Bold.setBold(true);
  P->save();
  P->setFont(Font);
  P->setPen(Normal);
  P->drawText(Rect, Qt::AlignVCenter | Qt::TextSingleLine, Before);
  Rect.setLeft(Rect.left() + Metrics.horizontalAdvance(Before));
  P->setFont(Bold);
  P->setPen(Qt::red);
  P->drawText(Rect, Qt::AlignVCenter | Qt::TextSingleLine, Hit);
  Rect.setLeft(Rect.left() + QFontMetrics(Bold).horizontalAdvance(Hit));
  P->setFont(Font);
  P->setPen(Normal);
  // Only the tail is shortened with an ellipsis. In a rectangle 200 wide, 120 for Before and 50
  // for Hit leave it 30. When the first two pieces already fill the rectangle, the width would
  // turn negative and is held at 0.
  P->drawText(Rect, Qt::AlignVCenter | Qt::TextSingleLine, Metrics.elidedText(After, Qt::ElideRight, std::max(0, Rect.width())));
  P->restore();
}

// ---------------------------------------------------------------- tab frames

TOutputDataGridFrame::TOutputDataGridFrame(QWidget* Parent, oradb::TOraQuery* Query) : QWidget(Parent), FQuery(Query) {
  auto* L = ContentLayout(this);
  Grid = MakeGrid(this);
  Grid->setVerticalHeader(new TGridIndicator(Grid));
  // setVerticalHeader replaced the header that MakeGrid had set up, so the row height and fixed
  // size have to be set again on the new one.
  Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 4);
  Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Model = new TOraQueryModel(Query, this);
  // Edits stay in the grid's rows: the document's query never sends them to the server.
  Model->Editable = Query->LocalUpdate;
  // The connections to the selection model below must come after this, because setModel is what
  // creates that selection model.
  Grid->setModel(Model);
  // Replaces the NoEditTriggers of MakeGrid. Whether a cell really opens for editing still depends
  // on the model's flags, and so on Editable and the field.
  Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  L->addWidget(Grid);
  auto* StatisticsPanel = new QWidget(this);
  StatisticsPanel->setObjectName(QStringLiteral("StatisticsPanel"));
  auto* S = new QHBoxLayout(StatisticsPanel);
  S->setContentsMargins(4, 2, 4, 2);
  StatsTimeLabel = new QLabel(StatisticsPanel);
  StatsTimeLabel->setObjectName(QStringLiteral("StatsTimeLabel"));
  StatsRowsLabel = new QLabel(StatisticsPanel);
  StatsRowsLabel->setObjectName(QStringLiteral("StatsRowsLabel"));
  S->addWidget(StatsTimeLabel);
  S->addStretch();
  S->addWidget(StatsRowsLabel);
  L->addWidget(StatisticsPanel);
  // The grid's current row is the query's current record.
  connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Guarded([this](const QModelIndex& Current) {
    // While sorted, the row and the record number differ, so RecordNo translates. The comparison
    // skips the move when the query is already at that record, for instance after TitleClick has
    // put the current record back.
    if (Current.isValid() && FQuery && FQuery->Active() && FQuery->RecNo() != Model->RecordNo(Current.row()))
      FQuery->SetRecNo(Model->RecordNo(Current.row()));
  }));
  // The check boxes of the indicator follow the selection.
  connect(Grid->selectionModel(), &QItemSelectionModel::selectionChanged, Grid->verticalHeader()->viewport(),
          qOverload<>(&QWidget::update));
  Grid->horizontalHeader()->setSectionsClickable(true);
  connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, Guarded([this](int Column) {
    TitleClick(Column, QApplication::keyboardModifiers() & Qt::ControlModifier);
  }));
  Grid->installEventFilter(this);
  // A re-run replaces the model's rows; the selection model stays the same object.
  connect(Model, &QAbstractItemModel::rowsInserted, this, Guarded([this] { UpdateRowLabel(); }));
  connect(Model, &QAbstractItemModel::modelReset, this, Guarded([this] { UpdateRowLabel(); }));
}

// A plain click sorts by this column alone and turns the direction only if it was already the sole
// sort column. With Ctrl the column is appended, or turned in place while keeping its rank.
// Clicking A, A, then Ctrl+B gives A ascending, A descending, then A descending with B ascending;
// a plain click on A now starts at ascending again.
void TOutputDataGridFrame::TitleClick(int Column, bool AddToSort) {
  if (!FQuery || !FQuery->Active() || Model->FieldIndex(Column) < 0) return;
  QList<TOraQueryModel::TSortColumn> Sort = Model->SortColumns();
  auto It = std::find_if(Sort.begin(), Sort.end(), [Column](const auto& C) { return C.Column == Column; });
  if (AddToSort) {
    if (It != Sort.end()) It->Ascending = !It->Ascending;
    else Sort.append({Column, true});
  } else {
    // It points into Sort, so both the test and the old direction are read before the list is
    // replaced.
    const bool Only = Sort.size() == 1 && It != Sort.end();
    Sort = {{Column, Only ? !It->Ascending : true}};
  }
  TWaitCursor Wait;
  // Sorting resets the model, which clears the view's current cell and can lose the column widths.
  // Record and widths are therefore taken before and put back after; the record number is a stable
  // key, while the row number changes.
  const int RecNo = FQuery->RecNo();
  const QList<int> Widths = [this] {
    QList<int> W;
    for (int C = 0; C < Model->columnCount(); ++C) W << Grid->columnWidth(C);
    return W;
  }();
  Model->SetSortColumns(Sort);
  for (int C = 0; C < Widths.size() && C < Model->columnCount(); ++C) Grid->setColumnWidth(C, Widths[C]);
  // The record that was current stays current in its new place.
  const int Row = Model->RowOfRecord(RecNo);
  if (Row >= 0) {
    // After the reset there is no current cell, so its column is -1 and the first column is used.
    const QModelIndex At = Model->index(Row, std::max(Grid->currentIndex().column(), 0));
    Grid->setCurrentIndex(At);
    Grid->scrollTo(At);
  }
  UpdateRowLabel();
}

// Created on first use and then reused, so the texts searched for before stay in its list.
TGridFindDialog* TOutputDataGridFrame::FindDialog() {
  if (!FFindDialog) FFindDialog = new TGridFindDialog(Grid);
  return FFindDialog;
}

void TOutputDataGridFrame::ShowFindDialog() {
  TGridFindDialog* D = FindDialog();
  // Titles or columns may have changed since the dialog was last shown, so its list is refilled
  // before each showing.
  D->UpdateColumns();
  D->show();
  D->raise();
  D->activateWindow();
  D->TextToFindComboBox->setFocus();
}

bool TOutputDataGridFrame::eventFilter(QObject* Watched, QEvent* Event) {
  // Ctrl+F in the grid opens its find dialog rather than the page's search.
  if (Watched == Grid && (Event->type() == QEvent::ShortcutOverride || Event->type() == QEvent::KeyPress)) {
    auto* K = static_cast<QKeyEvent*>(Event);
    if (K->key() == Qt::Key_F && K->modifiers() == Qt::ControlModifier) {
      // Qt sends ShortcutOverride before it looks for a shortcut. Accepting it makes the key
      // arrive as an ordinary KeyPress, and the dialog opens only on that second event, not on
      // both.
      Event->accept();
      if (Event->type() == QEvent::KeyPress) ShowFindDialog();
      return true;
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

// RowOfRecord counts from 0, hence the + 1: record 7 sorted into model row 2 shows as "Row 3". A
// record without a row gives -1 and shows as 0. The count is marked "fetched" until the query has
// all its rows, as it may still grow.
void TOutputDataGridFrame::UpdateRowLabel() {
  if (!FQuery || !FQuery->Active()) {
    StatsRowsLabel->clear();
    return;
  }
  // While sorted, the row's place in the grid.
  StatsRowsLabel->setText(QStringLiteral("Row %1 of %2%3")
                              .arg(Model->RowOfRecord(FQuery->RecNo()) + 1)
                              .arg(FQuery->RecordCount())
                              .arg(FQuery->Fetched() ? QStringLiteral(" total") : QStringLiteral(" fetched")));
}

void TOutputDataGridFrame::AutoSizeColumns() {
  TWaitCursor Wait;
  // Each column as wide as its title and the texts of the first rows (a
  // sample, so that a large first block costs no more than a small one),
  // plus a margin, and never wider than 400 pixels.
  const QFontMetrics Text(Grid->font());
  const QFontMetrics Title(Grid->horizontalHeader()->font());
  const int Rows = std::min(Model->rowCount(), 100);
  for (int C = 0; C < Model->columnCount(); ++C) {
    // The margins are 16 for the title and 10 for a text. A title of 60 pixels and a widest text
    // of 90 give max(76, 100) = 100. Title and cells are measured with their own fonts, and the
    // title includes its sort marker.
    int Width = Title.horizontalAdvance(Model->headerData(C, Qt::Horizontal, Qt::DisplayRole).toString()) + 16;
    for (int R = 0; R < Rows; ++R)
      Width = std::max(Width, Text.horizontalAdvance(Model->index(R, C).data().toString()) + 10);
    Grid->setColumnWidth(C, std::min(Width, 400));
  }
}

// Keeps the plain setup of MakeGrid: no editing, no check boxes, and no title sort, find dialog or
// row label.
TOutputPlanGridFrame::TOutputPlanGridFrame(QWidget* Parent, oradb::TOraQuery* Query) : QWidget(Parent) {
  auto* L = ContentLayout(this);
  Grid = MakeGrid(this);
  Model = new TOraQueryModel(Query, this);
  Grid->setModel(Model);
  L->addWidget(Grid);
}

TOutputListBoxFrame::TOutputListBoxFrame(QWidget* Parent) : QWidget(Parent) {
  auto* L = ContentLayout(this);
  ListBox = new QListWidget(this);
  ListBox->setObjectName(QStringLiteral("ListBox"));
  ListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox->installEventFilter(this);
  L->addWidget(ListBox);
}

// Goes through the list by index, so the lines come in list order and not in the order they were
// selected. Each line ends with a line break, the last one too; no selection gives an empty text.
QString TOutputListBoxFrame::SelectedText() const {
  QString Text;
  for (int I = 0; I < ListBox->count(); ++I)
    if (ListBox->item(I)->isSelected()) Text += ListBox->item(I)->text() + QStringLiteral("\r\n");
  return Text;
}

bool TOutputListBoxFrame::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == ListBox && Event->type() == QEvent::KeyPress) {
    auto* K = static_cast<QKeyEvent*>(Event);
    if (K->key() == Qt::Key_C && K->modifiers() == Qt::ControlModifier) {
      // Returning true afterwards keeps the key from the list's own copy handling, which takes
      // just the current item and would overwrite these lines.
      QApplication::clipboard()->setText(SelectedText());
      return true;
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

TOutputInkEditFrame::TOutputInkEditFrame(QWidget* Parent) : QWidget(Parent) {
  auto* L = ContentLayout(this);
  InkEdit = new TVXInkEdit(this);
  InkEdit->setObjectName(QStringLiteral("InkEdit"));
  Highlighter = new TInkSQLHighlighter(this);
  Highlighter->SetSQLDialect(TInkSQLTypes::sqlOracle);
  InkEdit->SetHighlighter(Highlighter);
  InkEdit->Gutter().SetShowLineNumbers(true);
  L->addWidget(InkEdit);
}

// Runs while editor and highlighter both still exist. They are deleted after this body, and by
// then the editor must no longer refer to the highlighter.
TOutputInkEditFrame::~TOutputInkEditFrame() { InkEdit->SetHighlighter(nullptr); }

TOutputTreeViewFrame::TOutputTreeViewFrame(QWidget* Parent) : QWidget(Parent) {
  auto* L = ContentLayout(this);
  VirtualDrawTree = new TOutputTreeView(this);
  VirtualDrawTree->setObjectName(QStringLiteral("VirtualDrawTree"));
  VirtualDrawTree->setHeaderHidden(true);
  // A starting value only: AddTreeView replaces it with the indentation from the options.
  VirtualDrawTree->setIndentation(16);
  VirtualDrawTree->setRootIsDecorated(true);
  VirtualDrawTree->setItemDelegate(new THitDelegate(VirtualDrawTree));
  L->addWidget(VirtualDrawTree);
}


// ---------------------------------------------------------------- the pane

TOutputFrame::TOutputFrame(QWidget* AOwner) : QWidget(AOwner) {
  setObjectName(QStringLiteral("OutputFrame"));
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  PageControl = new TVXPageControl(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->setContextMenuPolicy(Qt::CustomContextMenu);
  L->addWidget(PageControl);
  // Makes an action owned by the pane. It therefore outlives the popup menu's contents, which are
  // cleared and filled again many times.
  auto Make = [this](const char* Name, const QString& Caption, const QString& Hint, int Image) {
    auto* A = new QAction(Caption, this);
    A->setObjectName(QString::fromLatin1(Name));
    A->setToolTip(Hint);
    A->setIcon(ImageListIcon(Image));
    return A;
  };
  OutputCloseAction = Make("OutputCloseAction", QStringLiteral("&Close"), QStringLiteral("Close tab"), 85);
  ClearDBMSOutputAction =
      Make("ClearDBMSOutputAction", QStringLiteral("Clear DBMS Output"), QStringLiteral("Clear DBMS output"), 58);
  OutputCloseAllAction = Make("OutputCloseAllAction", QStringLiteral("Close &All"), QString(), 86);
  OutputCloseAllOtherPagesAction =
      Make("OutputCloseAllOtherPagesAction", QStringLiteral("Close A&ll Other Pages"), QString(), 87);
  CopyToClipboardAction = Make("CopyToClipboardAction", QStringLiteral("C&opy to Clipboard"), QString(), 40);
  connect(OutputCloseAction, &QAction::triggered, this, Guarded([this] { CloseTabSheet(); }));
  connect(OutputCloseAllAction, &QAction::triggered, this, Guarded([this] { CloseAllTabSheets(); }));
  connect(OutputCloseAllOtherPagesAction, &QAction::triggered, this, Guarded([this] { CloseAllOtherTabSheets(); }));
  connect(ClearDBMSOutputAction, &QAction::triggered, this, Guarded([this] { ClearDBMSOutput(); }));
  connect(CopyToClipboardAction, &QAction::triggered, this, Guarded([this] { CopyTreeToClipboard(); }));
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  connect(PageControl, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& At) { PopupMenu->popup(PageControl->mapToGlobal(At)); });
  // The menu's items depend on the active page's caption, so a change of page makes the old menu
  // wrong.
  connect(PageControl, &QTabWidget::currentChanged, this, Guarded([this] { RebuildPopupMenu(); }));
  // The close button, the double click and the middle click all go through the close action, so
  // they share the question about a running search in CloseTabSheet.
  connect(PageControl, &TVXPageControl::CloseButtonClick, this, Guarded([this] { OutputCloseAction->trigger(); }));
  connect(PageControl, &TVXPageControl::DblClick, this, Guarded([this] {
    if (OptionsContainer()->OutputCloseTabByDblClick) OutputCloseAction->trigger();
  }));
  connect(PageControl, &TVXPageControl::TabMouseDown, this, Guarded([this](Qt::MouseButton Button, int Index) {
    if (Index < 0) return;
    if (Button == Qt::MiddleButton && OptionsContainer()->OutputCloseTabByMiddleClick) OutputCloseAction->trigger();
    else if (Button == Qt::RightButton && OptionsContainer()->OutputRightClickSelect) PageControl->setCurrentIndex(Index);
  }));
  SetOptions();
}

// Compares the page's caption exactly, including case, and returns the first page that has it, or
// -1. The lookups below build on it and give null both for a missing page and for a page of
// another kind.
int TOutputFrame::IndexOfCaption(const QString& Caption) const {
  for (int I = 0; I < PageControl->count(); ++I)
    if (PageControl->PageCaption(I) == Caption) return I;
  return -1;
}

bool TOutputFrame::SelectTabByCaption(const QString& Caption) {
  const int I = IndexOfCaption(Caption);
  if (I < 0) return false;
  PageControl->setCurrentIndex(I);
  return true;
}

QListWidget* TOutputFrame::GetListBox(const QString& Caption) const {
  const int I = IndexOfCaption(Caption);
  auto* F = I < 0 ? nullptr : qobject_cast<TOutputListBoxFrame*>(PageControl->widget(I));
  return F ? F->ListBox : nullptr;
}

TOutputDataGridFrame* TOutputFrame::GetDataGrid(const QString& Caption) const {
  const int I = IndexOfCaption(Caption);
  return I < 0 ? nullptr : qobject_cast<TOutputDataGridFrame*>(PageControl->widget(I));
}

TVXInkEdit* TOutputFrame::GetDBMSOutputEditor(const QString& Caption) const {
  const int I = IndexOfCaption(Caption);
  auto* F = I < 0 ? nullptr : qobject_cast<TOutputInkEditFrame*>(PageControl->widget(I));
  return F ? F->InkEdit : nullptr;
}

QWidget* TOutputFrame::ActiveFrame() const { return PageControl->currentWidget(); }

QWidget* TOutputFrame::AddTab(QWidget* Frame, int ImageIndex, const QString& Caption) {
  // The image number is stored on the page even when icons are switched off. SetOptions reads it
  // back when the user turns them on later.
  TVXPageControl::SetPageImageIndex(Frame, ImageIndex);
  const int I = PageControl->addTab(Frame, Caption);
  if (OptionsContainer()->OutputShowImage) PageControl->setTabIcon(I, ImageListIcon(ImageIndex));
  PageControl->UpdatePageCaption(I);
  PageControl->setCurrentIndex(I);
  return Frame;
}

void TOutputFrame::AddWidgetTab(QWidget* Frame, const QString& Caption) {
  const int I = IndexOfCaption(Caption);
  // Deleting the widget also removes its page from the tab control. The new widget takes over the
  // caption, since a foreign widget cannot be refilled here.
  if (I >= 0) delete PageControl->widget(I);
  AddTab(Frame, KSearchImage, Caption);
  RebuildPopupMenu();
}

void TOutputFrame::AddDataGrid(const QString& TabCaption, oradb::TOraQuery* OraQuery, const QString& Time) {
  TOutputDataGridFrame* F = GetDataGrid(TabCaption);
  // A page is reused only for the same query object, because its model and its connections are
  // tied to the query it was built with.
  if (F && F->Query() == OraQuery) {
    SelectTabByCaption(TabCaption);
    // Reload takes the query's new rows and columns and drops the title sort.
    F->Model->Reload();
  } else {
    if (F) delete F;  // a tab of that caption on another query goes
    F = new TOutputDataGridFrame(PageControl, OraQuery);
    F->Grid->setFont(font());
    AddTab(F, KDataGridImage, TabCaption);
    // The query may outlive the page. The guarded pointer becomes null when the page is deleted,
    // and a later scroll then does nothing instead of reaching a deleted frame.
    OraQuery->AfterScroll = [G = QPointer<TOutputDataGridFrame>(F)](oradb::TOraDataSet*) {
      if (G) G->UpdateRowLabel();
    };
  }
  F->StatsTimeLabel->setText(QStringLiteral("Time elapsed: %1").arg(Time));
  F->UpdateRowLabel();
  // Needs the rows and titles, so it comes after the model is filled. It runs on a refill too,
  // which replaces widths the user has set.
  F->AutoSizeColumns();
  RebuildPopupMenu();
}

void TOutputFrame::AddPlanGrid(const QString& TabCaption, oradb::TOraQuery* OraQuery) {
  const int I = IndexOfCaption(TabCaption);
  if (auto* F = I < 0 ? nullptr : qobject_cast<TOutputPlanGridFrame*>(PageControl->widget(I))) {
    PageControl->setCurrentIndex(I);
    F->Model->Reload();
  } else {
    auto* P = new TOutputPlanGridFrame(PageControl, OraQuery);
    AddTab(P, KPlanGridImage, TabCaption);
    // Columns are fitted when the page is created; a refill does not fit them again.
    P->Grid->resizeColumnsToContents();
  }
  RebuildPopupMenu();
}

void TOutputFrame::AddList(const QString& TabCaption, const QString& Text, int ImageIndex) {
  if (QListWidget* List = GetListBox(TabCaption)) {
    SelectTabByCaption(TabCaption);
    List->addItem(Text);
  } else {
    auto* F = new TOutputListBoxFrame(PageControl);
    // The two-character break is tried first, so it counts once: "a\r\nb\rc" becomes three items.
    // A break at the end of the text leaves an empty last item.
    F->ListBox->addItems(Text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))));
    AddTab(F, ImageIndex, TabCaption);
  }
  RebuildPopupMenu();
}

void TOutputFrame::AddStrings(const QString& TabCaption, const QString& Text) { AddList(TabCaption, Text, KOutputImage); }
void TOutputFrame::AddErrors(const QString& TabCaption, const QString& Text) { AddList(TabCaption, Text, KErrorsImage); }

void TOutputFrame::ClearStrings(const QString& TabCaption) {
  if (QListWidget* List = GetListBox(TabCaption)) {
    SelectTabByCaption(TabCaption);
    List->clear();
  }
}

void TOutputFrame::AddDBMSOutput(const QString& TabCaption, const QString& Text) {
  if (TVXInkEdit* Edit = GetDBMSOutputEditor(TabCaption)) {
    SelectTabByCaption(TabCaption);
    Edit->SetText(Edit->Text() + Text + QStringLiteral("\r\n"));
  } else {
    auto* F = new TOutputInkEditFrame(PageControl);
    AddTab(F, KDBMSOutputImage, TabCaption);
    UpdateInkEditStyle(F->InkEdit);
    // The colours are chosen against the editor's background, which is read only after the style
    // call so that a change made there counts.
    UpdateSQLHighlighterColors(F->Highlighter, F->InkEdit->palette().color(QPalette::Base));
    F->InkEdit->SetText(Text + QStringLiteral("\r\n"));
  }
  RebuildPopupMenu();
}

QTreeWidget* TOutputFrame::AddTreeView(const QString& TabCaption, bool AutoExpand) {
  const int I = IndexOfCaption(TabCaption);
  if (auto* F = I < 0 ? nullptr : qobject_cast<TOutputTreeViewFrame*>(PageControl->widget(I))) {
    // The page has to be current before Clear, which works on the active page only.
    PageControl->setCurrentIndex(I);
    Clear();
    return F->VirtualDrawTree;
  }
  auto* F = new TOutputTreeViewFrame(PageControl);
  // Kept on the frame as a property, where AddTreeViewLine reads it for each hit.
  F->setProperty("AutoExpand", AutoExpand);
  F->VirtualDrawTree->setIndentation(OptionsContainer()->OutputIndent);
  F->VirtualDrawTree->SetShowTreeLines(OptionsContainer()->OutputShowTreeLines);
  connect(F->VirtualDrawTree, &QTreeWidget::itemDoubleClicked, this, Guarded([this, F](QTreeWidgetItem* Item) {
    // The node clicked is the one the handler reads back.
    if (Item) F->VirtualDrawTree->setCurrentItem(Item);
    if (OnTabsheetDblClick) OnTabsheetDblClick(F->VirtualDrawTree);
  }));
  AddTab(F, KSearchImage, TabCaption);
  RebuildPopupMenu();
  return F->VirtualDrawTree;
}

// Adds one hit below its file's node. Root belongs to the caller and works both ways: passed as
// null, it is set to the file's node, and passing it back for further hits in the same file saves
// the lookup. A caller must set it to null again when the file changes, since a given Root is used
// without comparing names.
void TOutputFrame::AddTreeViewLine(QTreeWidget* OutputTreeView, QTreeWidgetItem*& Root, const QString& Filename,
                                   int Ln, int Ch, const QString& Text, const QString& SearchString) {
  // This check has to come before the tree is touched. Closing the active search page during
  // processEvents deletes the tree and sets FCancelSearch, so the caller's pointer may no longer
  // be valid.
  if (!FProcessingTabSheet || FCancelSearch || !OutputTreeView) return;
  auto* F = qobject_cast<TOutputTreeViewFrame*>(OutputTreeView->parentWidget());
  if (Filename.isEmpty()) {
    // A message line of the search (no file): a node of its own.
    TOutputRec R;
    // Level 1 without a file name marks a message. SelectedLine passes over it, the delegate draws
    // it plainly, and it is not added to HitCount.
    R.Level = 1;
    R.Ln = Ln;
    R.Ch = Ch;
    R.Text = Text.left(255);
    auto* Line = new QTreeWidgetItem(OutputTreeView);
    Line->setData(0, Qt::UserRole, QVariant::fromValue(R));
    Line->setText(0, R.Text);
    QApplication::processEvents();
    return;
  }
  // Hits of one file may arrive in several runs, so an existing node with the same file name is
  // looked for before a new one is made.
  if (!Root) {
    for (int I = 0; I < OutputTreeView->topLevelItemCount() && !Root; ++I)
      if (OutputTreeView->topLevelItem(I)->data(0, Qt::UserRole).value<TOutputRec>().Filename == Filename)
        Root = OutputTreeView->topLevelItem(I);
    if (!Root) {
      Root = new QTreeWidgetItem(OutputTreeView);
      TOutputRec R;
      R.Level = 0;
      R.Filename = Filename;
      Root->setData(0, Qt::UserRole, QVariant::fromValue(R));
      QFont Bold = OutputTreeView->font();
      Bold.setBold(true);
      Root->setFont(0, Bold);
    }
  }
  TOutputRec R;
  R.Level = 1;
  R.Filename = Filename;
  R.Ln = Ln;
  R.Ch = Ch;
  R.SearchString = SearchString;
  QString S = Text;
  if (!SearchString.isEmpty()) {
    if (Ch < 256) {
      R.TextCh = Ch;
    } else {
      // A hit far to the right would lie outside the stored text, so the text is cut to begin ten
      // characters before it. For Ch 300, mid(289) moves the hit from index 299 to index 10, which
      // is 11 counted from 1.
      R.TextCh = 11;
      S = S.mid(Ch - 11);
    }
    // 251 characters and the three dots make 254, which stays below the limit of 255 applied next.
    if (S.size() >= 256) S = S.left(251) + QStringLiteral("...");
  }
  R.Text = S.left(255);  // Unicode characters are kept as they are
  auto* Hit = new QTreeWidgetItem(Root);
  Hit->setData(0, Qt::UserRole, QVariant::fromValue(R));
  Hit->setText(0, QStringLiteral("%1 (%2, %3): %4").arg(QFileInfo(Filename).fileName()).arg(Ln).arg(Ch).arg(R.Text));
  // The number in brackets is taken from the children after the new hit has been added, so it
  // includes this one.
  Root->setText(0, QStringLiteral("%1 [%2]").arg(Filename).arg(Root->childCount()));
  // Tested for each hit, so a node that the user collapses during the search opens again with its
  // next hit.
  if (F && F->property("AutoExpand").toBool() && !Root->isExpanded()) Root->setExpanded(true);
  if (F) ++F->HitCount;
  // Lets the pane repaint and the user cancel while a search is running. Anything on the pane may
  // have changed when this returns, so nothing is used after it.
  QApplication::processEvents();
}

// Empties the active page if it is a tree and does nothing on other pages. The hit count is reset
// together with the nodes, or Count would go on from the old search.
void TOutputFrame::Clear() {
  if (auto* F = qobject_cast<TOutputTreeViewFrame*>(ActiveFrame())) {
    F->VirtualDrawTree->clear();
    F->HitCount = 0;
  }
}

// Returns the first selected hit that has a file, skipping file nodes and messages. When there is
// none, the three output values keep what they had.
bool TOutputFrame::SelectedLine(QString& Filename, int& Ln, int& Ch) const {
  auto* F = qobject_cast<TOutputTreeViewFrame*>(ActiveFrame());
  if (!F) return false;
  for (QTreeWidgetItem* Item : F->VirtualDrawTree->selectedItems()) {
    const TOutputRec R = Item->data(0, Qt::UserRole).value<TOutputRec>();
    if (R.Level != 1 || R.Filename.isEmpty()) continue;
    Filename = R.Filename;
    Ln = R.Ln;
    Ch = R.Ch;
    return true;
  }
  return false;
}

QTableView* TOutputFrame::GetActiveGrid() const {
  auto* F = qobject_cast<TOutputDataGridFrame*>(ActiveFrame());
  return F ? F->Grid : nullptr;
}

bool TOutputFrame::CanCloseTab() {
  // Events already waiting are handled first, so the check below sees the state after them.
  QApplication::processEvents();
  // Only closing the page being searched needs the question. On yes the flag makes AddTreeViewLine
  // ignore what the search still delivers; on no the caller must leave the page open.
  if (FProcessingTabSheet && ActiveFrame() && ActiveFrame() == FProcessingPage) {
    if (!AskYesOrNo(QStringLiteral("Cancel search, are you sure?"))) return false;
    FCancelSearch = true;
  }
  return true;
}

void TOutputFrame::CloseTabSheet() {
  if (PageControl->count() == 0 || !CanCloseTab()) return;
  PageControl->SetTabClosed(true);
  Clear();
  const int I = PageControl->currentIndex();
  QWidget* Page = PageControl->widget(I);
  // Decided before the removal changes the count. Closing index 2 of 3 selects index 1, the new
  // last page; closing index 0 selects index 0 again, where the next page has moved up.
  const bool Last = I == PageControl->count() - 1 && PageControl->count() > 1;
  PageControl->removeTab(I);
  // removeTab only takes the page out of the control and does not delete it.
  delete Page;
  if (PageControl->count() > 0) PageControl->setCurrentIndex(Last ? PageControl->count() - 1 : I);
  RebuildPopupMenu();
}

void TOutputFrame::CloseAllTabSheets() {
  if (!CanCloseTab()) return;
  // Goes backwards, since removing a page shifts the indexes of those behind it.
  for (int I = PageControl->count() - 1; I >= 0; --I) {
    QWidget* Page = PageControl->widget(I);
    PageControl->removeTab(I);
    delete Page;
  }
  RebuildPopupMenu();
}

void TOutputFrame::CloseAllOtherTabSheets() {
  if (PageControl->count() == 0 || !CanCloseTab()) return;
  QWidget* Keep = PageControl->currentWidget();
  for (int I = PageControl->count() - 1; I >= 0; --I) {
    QWidget* Page = PageControl->widget(I);
    // The kept page is recognised by its pointer because its index changes as pages before it are
    // removed.
    if (Page == Keep) continue;
    PageControl->removeTab(I);
    delete Page;
  }
  RebuildPopupMenu();
}

void TOutputFrame::CopyToClipboard() {
  QTableView* Grid = GetActiveGrid();
  if (!Grid) return;
  // The selected rows in row order, cells separated by tabs, headers first.
  QStringList Lines;
  QStringList Head;
  // Columns come in model order, even if the user has moved them. TitleRole gives the titles
  // without the sort arrows.
  for (int C = 0; C < Grid->model()->columnCount(); ++C)
    Head << Grid->model()->headerData(C, Qt::Horizontal, TOraQueryModel::TitleRole).toString();
  Lines << Head.join(QLatin1Char('\t'));
  // selectedRows does not promise row order, so the list is sorted. Without a selection the
  // current row is copied, and without a current row just the titles.
  QModelIndexList Rows = Grid->selectionModel()->selectedRows();
  std::sort(Rows.begin(), Rows.end(), [](const QModelIndex& A, const QModelIndex& B) { return A.row() < B.row(); });
  if (Rows.isEmpty() && Grid->currentIndex().isValid()) Rows << Grid->currentIndex();
  for (const QModelIndex& R : Rows) {
    QStringList Cells;
    for (int C = 0; C < Grid->model()->columnCount(); ++C) Cells << Grid->model()->index(R.row(), C).data().toString();
    Lines << Cells.join(QLatin1Char('\t'));
  }
  QApplication::clipboard()->setText(Lines.join(QStringLiteral("\r\n")));
}

// Builds the text from the stored records and not from the nodes' texts, so file lines come
// without their hit count. Hits follow their file, indented by two spaces.
void TOutputFrame::CopyTreeToClipboard() {
  auto* F = qobject_cast<TOutputTreeViewFrame*>(ActiveFrame());
  if (!F) return;
  QStringList Lines;
  for (int I = 0; I < F->VirtualDrawTree->topLevelItemCount(); ++I) {
    QTreeWidgetItem* File = F->VirtualDrawTree->topLevelItem(I);
    const TOutputRec Top = File->data(0, Qt::UserRole).value<TOutputRec>();
    Lines << (Top.Level == 0 ? Top.Filename : Top.Text);
    for (int J = 0; J < File->childCount(); ++J) {
      const TOutputRec R = File->child(J)->data(0, Qt::UserRole).value<TOutputRec>();
      Lines << QStringLiteral("  %1 (%2, %3): %4").arg(QFileInfo(R.Filename).fileName()).arg(R.Ln).arg(R.Ch).arg(R.Text);
    }
  }
  QApplication::clipboard()->setText(Lines.join(QLatin1Char('\n')));
}

void TOutputFrame::ClearDBMSOutput() {
  if (auto* F = qobject_cast<TOutputInkEditFrame*>(ActiveFrame())) F->InkEdit->Clear();
}

void TOutputFrame::RebuildPopupMenu() {
  // Deletes the export item, which the menu itself owns. The other actions belong to the pane and
  // are merely taken out, so they can be added again.
  PopupMenu->clear();
  PopupMenu->addAction(OutputCloseAction);
  PopupMenu->addAction(OutputCloseAllAction);
  PopupMenu->addSeparator();
  const QString Caption = PageControl->count() ? PageControl->ActivePageCaption() : QString();
  if (Caption.startsWith(QStringLiteral("Search for"))) {
    PopupMenu->addSeparator();
    PopupMenu->addAction(CopyToClipboardAction);
  }
  PopupMenu->addAction(OutputCloseAllOtherPagesAction);
  if (Caption.startsWith(QStringLiteral("Data:")) && ExportTableDataAction) {
    PopupMenu->addSeparator();
    auto* Export = PopupMenu->addAction(QStringLiteral("&Export Table Data..."));
    Export->setObjectName(QStringLiteral("ExportTableDataMenuItem"));
    // The menu is built when the page opens, before its query has rows: the item follows the
    // program's action from then on rather than keeping the state it had then.
    Export->setEnabled(ExportTableDataAction->isEnabled());
    QAction* Source = ExportTableDataAction;
    // Export is the receiver, so the connection ends when the item is deleted at the next rebuild
    // and connections do not pile up on the program's action.
    connect(Source, &QAction::changed, Export, [Export, Source] { Export->setEnabled(Source->isEnabled()); });
    connect(Export, &QAction::triggered, ExportTableDataAction, &QAction::trigger);
  }
  if (Caption.startsWith(QStringLiteral("DBMS output:"))) {
    PopupMenu->addSeparator();
    PopupMenu->addAction(ClearDBMSOutputAction);
  }
}

bool TOutputFrame::IsEmpty() const {
  auto* F = qobject_cast<TOutputTreeViewFrame*>(ActiveFrame());
  // A cancelled search counts as empty even if hits are still shown. Message lines do count as
  // content here, so a page may be not empty while Count gives 0.
  return FCancelSearch || !F || F->VirtualDrawTree->topLevelItemCount() == 0;
}

int TOutputFrame::Count() const {
  auto* F = qobject_cast<TOutputTreeViewFrame*>(ActiveFrame());
  return (FCancelSearch || !F) ? 0 : F->HitCount;
}

bool TOutputFrame::IsAnyOutput() const { return PageControl->count() > 0; }

// Remembers the active page as the one being searched, so the search's page must be in front when
// this is called with true. Both switching on and switching off clear an earlier cancel.
void TOutputFrame::SetProcessingTabSheet(bool Value) {
  FProcessingTabSheet = Value;
  FProcessingPage = ActiveFrame();
  FCancelSearch = false;
}

void TOutputFrame::SetOptions() {
  const TQuilletOptionsContainer* O = OptionsContainer();
  PageControl->setDocumentMode(false);
  PageControl->tabBar()->setExpanding(false);
  // Scroll buttons are used only when the tabs are not meant to take several lines.
  PageControl->setUsesScrollButtons(!O->OutputMultiLine);
  PageControl->SetShowCloseButton(O->OutputShowCloseButton);
  for (int I = 0; I < PageControl->count(); ++I) {
    QWidget* W = PageControl->widget(I);
    // Uses the image number AddTab stored on the page; an empty icon removes one shown before.
    PageControl->setTabIcon(I, O->OutputShowImage ? ImageListIcon(TVXPageControl::PageImageIndex(W)) : QIcon());
    if (auto* T = qobject_cast<TOutputTreeViewFrame*>(W)) {
      T->VirtualDrawTree->setIndentation(O->OutputIndent);
      T->VirtualDrawTree->setRootIsDecorated(true);
      T->VirtualDrawTree->SetShowTreeLines(O->OutputShowTreeLines);
      T->VirtualDrawTree->viewport()->update();
    }
  }
}

void TOutputFrame::UpdateControls() {
  SetOptions();
  int Right = 3;
  if (ActiveStyleName() != QStringLiteral("Windows")) {
    const QColor C = palette().color(QPalette::Window);
    // Outside the "Windows" style, a light window colour under an enabled style gets 2 and
    // anything else 1. A colour of 240, 240, 240 sums to 720 and counts as light, while 45, 45, 48
    // sums to 138 and does not.
    Right = (StyleEnabled() && C.red() + C.green() + C.blue() > 500) ? 2 : 1;
  }
  for (int I = 0; I < PageControl->count(); ++I)
    if (QLayout* L = PageControl->widget(I)->layout()) L->setContentsMargins(0, 0, Right, 0);
}
