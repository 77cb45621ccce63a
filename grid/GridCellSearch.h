#pragma once
// Stepping through a grid's cells in search of a text: shared by the result
// grid's find dialog and the data grids' search panel.

#include <QModelIndex>

#include <functional>

class QTableView;

enum class TGridSearchDirection { Up, Down, All };

// The first cell after (or before) the grid's current cell, in the order the
// user sees the columns, whose display text satisfies Match. Hidden rows and
// columns are skipped, and so are columns other than OnlyColumn when it is not
// -1. Searching down fetches further rows at the end; All goes on at the first
// row and stops where it started. Without a current cell the search starts at
// the first (Up: the last) cell. With FromCurrent the current cell is tried
// first. An invalid index when no cell matches.
QModelIndex FindGridCell(QTableView* Grid, const std::function<bool(const QString&)>& Match, int OnlyColumn,
                         TGridSearchDirection Direction, bool FromCurrent = false);
