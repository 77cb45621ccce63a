/*
 * Collects the searchable columns in visual order, then moves a row and a position in that column
 * list one cell at a time until Match accepts a cell's display text. The step comes before the
 * test, so the current cell is tried first only with FromCurrent. Searching up covers just the
 * rows the model already holds.
 */
#include "grid/GridCellSearch.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

QModelIndex FindGridCell(QTableView* Grid, const std::function<bool(const QString&)>& Match, int OnlyColumn,
                         TGridSearchDirection Direction, bool FromCurrent) {
  QAbstractItemModel* Model = Grid ? Grid->model() : nullptr;
  if (!Model) return {};
  const QHeaderView* Header = Grid->horizontalHeader();
  QList<int> Columns;  // visual order
  for (int Visual = 0; Visual < Header->count(); ++Visual) {
    const int Column = Header->logicalIndex(Visual);
    if (!Header->isSectionHidden(Column) && (OnlyColumn < 0 || Column == OnlyColumn)) Columns << Column;
  }
  if (Columns.isEmpty()) return {};
  const bool Up = Direction == TGridSearchDirection::Up;
  const QModelIndex Current = Grid->currentIndex();
  auto Try = [&](int Row, int Column) {
    if (Grid->isRowHidden(Row)) return false;
    return Match(Model->index(Row, Column).data(Qt::DisplayRole).toString());
  };
  if (FromCurrent && Current.isValid() && Columns.contains(Current.column()) && Try(Current.row(), Current.column()))
    return Current;
  int Row = Current.isValid() ? Current.row() : (Up ? Model->rowCount() - 1 : 0);
  int Pos = Current.isValid() ? int(Columns.indexOf(Current.column())) : -1;
  if (Current.isValid() && Pos < 0) {
    // The current cell lies outside the searched columns: start beside it in the row.
    const int At = Header->visualIndex(Current.column());
    const int Before = int(
        std::count_if(Columns.begin(), Columns.end(), [Header, At](int C) { return Header->visualIndex(C) < At; }));
    // With the current cell at visual 2 and searched columns at visual 0 and 3, Before is 1. Down
    // starts at position 0 and steps to 1, up starts at 1 and steps to 0.
    Pos = Up ? Before : Before - 1;
  } else if (Pos < 0) {
    Pos = Up ? int(Columns.size()) : -1;
  }
  const int StartRow = Row, StartPos = Pos;
  bool Wrapped = false;
  for (;;) {
    // Step one cell in the search direction, fetching further rows at the end.
    if (Up) {
      if (--Pos < 0) {
        Pos = int(Columns.size()) - 1;
        --Row;
      }
      if (Row < 0) break;
    } else {
      if (++Pos >= Columns.size()) {
        Pos = 0;
        ++Row;
      }
      if (Row >= Model->rowCount() && Model->canFetchMore({})) Model->fetchMore({});
      if (Row >= Model->rowCount()) {
        if (Direction != TGridSearchDirection::All || Wrapped) break;
        Wrapped = true;
        Row = 0;
        Pos = 0;
        if (Model->rowCount() == 0) break;
      }
    }
    // After the wrap the walk ends once it is past the start. The start cell itself is still
    // tried, and the check below then ends the loop.
    if (Wrapped && (Row > StartRow || (Row == StartRow && Pos > StartPos))) break;
    if (Try(Row, Columns[Pos])) return Model->index(Row, Columns[Pos]);
    if (Wrapped && Row == StartRow && Pos == StartPos) break;
  }
  return {};
}
