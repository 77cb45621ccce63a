#pragma once
// A string grid: row 0 is the title row, cells hold plain texts, columns named
// in BooleanCols show check boxes ("True"/"False") that a click toggles. A new
// grid has two rows (the title and one data row) of 18 pixels; the mouse wheel
// moves the current row.

#include <QStringList>
#include <QTableWidget>

class TVXStringGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit TVXStringGrid(QWidget* Parent = nullptr);

  QStringList BooleanCols() const { return FBooleanCols; }
  void SetBooleanCols(const QStringList& Value) { FBooleanCols = Value; }

  int RowCount() const { return rowCount(); }
  void SetRowCount(int Value);
  int ColCount() const { return columnCount(); }
  void SetColCount(int Value) { setColumnCount(Value); }
  QString Cells(int Col, int Row) const;
  void SetCells(int Col, int Row, const QString& Value);
  // The selected row (1 when nothing is selected and a data row exists; 0 else).
  int Row() const;
  void SetRow(int Value);
  void RemoveRow(int Row);
  // Sorts the rows after the title row by column Col, plain text, ascending.
  void SortByColumn(int Col);

 protected:
  void mousePressEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;

 private:
  QStringList FBooleanCols;
  bool FInClick = false;
};
