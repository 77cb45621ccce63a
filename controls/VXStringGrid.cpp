#include "controls/VXStringGrid.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>

TVXStringGrid::TVXStringGrid(QWidget* Parent) : QTableWidget(Parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void TVXStringGrid::SetRowCount(int Value) { setRowCount(std::max(Value, 0)); }

QString TVXStringGrid::Cells(int Col, int Row) const {
  const QTableWidgetItem* Item = item(Row, Col);
  return Item ? Item->text() : QString();
}

void TVXStringGrid::SetCells(int Col, int Row, const QString& Value) {
  if (Row >= rowCount()) setRowCount(Row + 1);
  if (Col >= columnCount()) setColumnCount(Col + 1);
  if (QTableWidgetItem* Item = item(Row, Col)) Item->setText(Value);
  else setItem(Row, Col, new QTableWidgetItem(Value));
}

int TVXStringGrid::Row() const {
  const int R = currentRow();
  if (R >= 1) return R;
  return rowCount() > 1 ? 1 : 0;
}

void TVXStringGrid::SetRow(int Value) {
  if (Value >= 0 && Value < rowCount()) setCurrentCell(Value, 0);
}

void TVXStringGrid::RemoveRow(int Row) {
  if (Row >= 1 && Row < rowCount()) removeRow(Row);
}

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
  FInClick = true;
  const QModelIndex Index = indexAt(Event->position().toPoint());
  // The title row never toggles.
  if (Index.isValid() && Index.row() > 0 && FBooleanCols.contains(QString::number(Index.column()))) {
    const bool Checked = Cells(Index.column(), Index.row()).compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    SetCells(Index.column(), Index.row(), Checked ? QStringLiteral("False") : QStringLiteral("True"));
  }
  FInClick = false;
}
