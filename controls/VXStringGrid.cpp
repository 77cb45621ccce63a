/*
 * Keeps a table of plain texts in QTableWidget items and paints it through a delegate, so that row
 * 0 looks like a header although it is an ordinary row. Sorting, removing and toggling therefore
 * start at row 1. A check box has no state of its own: painting and clicking both read the cell's
 * text, and a click rewrites that text.
 */
#include "controls/VXStringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Draws the title row as header sections and the cells of check-box columns
// as a check box followed, 20 pixels further right, by the cell's text.
class TGridDelegate : public QStyledItemDelegate {
 public:
  explicit TGridDelegate(TVXStringGrid* Grid) : QStyledItemDelegate(Grid), FGrid(Grid) {}
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // Columns are matched as decimal text, so column 2 is found by "2" but not by "02".
    const bool Boolean = FGrid->BooleanCols().contains(QString::number(Index.column()));
    QStyle* Style = FGrid->style();
    const QString Text = Index.data().toString();
    if (Index.row() == 0) {
      QStyleOptionHeader H;
      H.rect = Option.rect;
      H.text = Text;
      H.textAlignment = (Boolean ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
      H.state = QStyle::State_Enabled | QStyle::State_Raised;
      Style->drawControl(QStyle::CE_HeaderSection, &H, P, FGrid);
      // CE_HeaderSection paints only the section's background, so the title needs its own drawing.
      P->drawText(Option.rect.adjusted(Boolean ? 0 : 4, 0, 0, 0), int(H.textAlignment) | Qt::TextSingleLine, Text);
      return;
    }
    if (!Boolean) {
      QStyledItemDelegate::paint(P, Option, Index);
      return;
    }
    QStyleOptionViewItem Back = Option;
    initStyleOption(&Back, Index);
    // With its text left in, the item would also draw it at the usual place, under the box;
    // emptied, it gives just background and selection.
    Back.text.clear();
    Style->drawControl(QStyle::CE_ItemViewItem, &Back, P, FGrid);
    QStyleOptionButton Box;
    const int Size = Style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, FGrid);
    Box.rect = QRect(Option.rect.left() + 2, Option.rect.center().y() - Size / 2, Size, Size);
    Box.state = QStyle::State_Enabled |
                (Text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 ? QStyle::State_On : QStyle::State_Off);
    Style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &Box, P, FGrid);
    // With an indicator 13 wide, the box covers pixels 2 to 14 of the cell and the text starts at
    // 33.
    const QRect TextRect = Option.rect.adjusted(Size + 20, 0, -2, 0);
    P->setPen(Option.palette.color(Option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    P->drawText(TextRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                Option.fontMetrics.elidedText(Text, Qt::ElideRight, TextRect.width()));
  }

 private:
  TVXStringGrid* FGrid;
};

}  // namespace

TVXStringGrid::TVXStringGrid(QWidget* Parent) : QTableWidget(Parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(18);
  setRowCount(2);
  // The view does not own its delegate; the grid deletes this one as its child object.
  setItemDelegate(new TGridDelegate(this));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void TVXStringGrid::SetRowCount(int Value) { setRowCount(std::max(Value, 0)); }

QString TVXStringGrid::Cells(int Col, int Row) const {
  const QTableWidgetItem* Item = item(Row, Col);
  return Item ? Item->text() : QString();
}

// Grows the grid to fit: writing column 3, row 5 into a grid of 2 by 2 makes it 4 columns by 6
// rows.
void TVXStringGrid::SetCells(int Col, int Row, const QString& Value) {
  if (Row >= rowCount()) setRowCount(Row + 1);
  if (Col >= columnCount()) setColumnCount(Col + 1);
  if (QTableWidgetItem* Item = item(Row, Col)) Item->setText(Value);
  else setItem(Row, Col, new QTableWidgetItem(Value));
}

int TVXStringGrid::Row() const {
  const int R = currentRow();
  // A current title row (0) is treated like no current row (-1).
  if (R >= 1) return R;
  return rowCount() > 1 ? 1 : 0;
}

void TVXStringGrid::SetRow(int Value) {
  if (Value >= 0 && Value < rowCount()) setCurrentCell(Value, 0);
}

void TVXStringGrid::RemoveRow(int Row) {
  if (Row >= 1 && Row < rowCount()) removeRow(Row);
}

// Moves only texts: the current row and any other data of the items stay in place. Comparison goes
// by character code, so "10" comes before "9". A Col outside the grid gives equal, empty keys, and
// the stable sort then keeps the order.
void TVXStringGrid::SortByColumn(int Col) {
  std::vector<QStringList> Rows;
  for (int R = 1; R < rowCount(); ++R) {
    QStringList Cols;
    for (int C = 0; C < columnCount(); ++C) Cols << Cells(C, R);
    Rows.push_back(Cols);
  }
  std::stable_sort(Rows.begin(), Rows.end(),
                   [Col](const QStringList& A, const QStringList& B) { return A.value(Col) < B.value(Col); });
  for (int R = 0; R < static_cast<int>(Rows.size()); ++R)
    for (int C = 0; C < columnCount(); ++C) SetCells(C, R + 1, Rows[R].value(C));
}

void TVXStringGrid::mousePressEvent(QMouseEvent* Event) {
  QTableWidget::mousePressEvent(Event);
  if (FInClick || Event->button() != Qt::LeftButton) return;
  // Writing the cell emits change signals; if a slot runs an event loop, a press arriving
  // meanwhile gets the base handling but toggles nothing.
  FInClick = true;
  const QModelIndex Index = indexAt(Event->position().toPoint());
  // The title row never toggles.
  if (Index.isValid() && Index.row() > 0 && FBooleanCols.contains(QString::number(Index.column()))) {
    const bool Checked = Cells(Index.column(), Index.row()).compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    SetCells(Index.column(), Index.row(), Checked ? QStringLiteral("False") : QStringLiteral("True"));
  }
  FInClick = false;
}

void TVXStringGrid::wheelEvent(QWheelEvent* Event) {
  // One row per wheel step: down unless on the last row, up unless the row above is the title row.
  const int Step = Event->angleDelta().y();
  // Only the sign of the delta counts: -240 moves one row, just as -120 does.
  const int R = currentRow();
  if (Step < 0 && R >= 0 && R < rowCount() - 1) setCurrentCell(R + 1, std::max(0, currentColumn()));
  else if (Step < 0 && R < 0 && rowCount() > 1) setCurrentCell(1, 0);
  else if (Step > 0 && R > 1) setCurrentCell(R - 1, std::max(0, currentColumn()));
  QTableWidget::wheelEvent(Event);
}
