#pragma once
// A table model over a query's rows: one column per visible field, the text a
// field shows, and rows fetched block by block as the view scrolls down (the
// query keeps its FetchRows blocks; nothing is fetched twice).

#include <QAbstractTableModel>
#include <QPointer>
#include <QRegularExpression>

#include "db/OraDataSet.h"

class TOraQueryModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TOraQueryModel(oradb::TOraDataSet* DataSet, QObject* Parent = nullptr);

  oradb::TOraDataSet* DataSet() const { return FDataSet; }
  int rowCount(const QModelIndex& Parent = {}) const override;
  int columnCount(const QModelIndex& Parent = {}) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  // A column's title without its sort marker (for copies and lists of columns).
  static constexpr int TitleRole = Qt::UserRole + 1;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  // Cells can be edited when Editable is set; the query keeps the edits
  // (a local-update query never sends them to the server).
  bool Editable = false;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  // A value the cell's column cannot hold (text in a number column, a text
  // longer than a string column) is refused and the cell keeps its value.
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
  // Whether a field's column can hold a text typed into its cell (an empty
  // text is NULL, which every column takes here; the server checks the rest).
  static bool CellTextFits(const oradb::TOraField& Field, const QString& Text);
  // The number a number column takes: sign, digits, one point, exponent.
  static const QRegularExpression& NumberPattern();
  static bool IsNumberField(const oradb::TOraField& Field);
  bool canFetchMore(const QModelIndex& Parent) const override;
  void fetchMore(const QModelIndex& Parent) override;
  // The field index of a model column.
  int FieldIndex(int Column) const;
  // Takes the query's state again (after an open, close or re-run); the
  // rows go back to the query's order.
  void Reload();

  // Title sort: the columns sorted by, most significant first, each
  // ascending or descending. Sorting brings every row of the query to the
  // client first, so that the order holds for the whole result; an empty
  // list restores the query's own order.
  struct TSortColumn {
    int Column = -1;
    bool Ascending = true;
  };
  void SetSortColumns(const QList<TSortColumn>& Columns);
  const QList<TSortColumn>& SortColumns() const { return FSort; }
  // The query's record number (1-based) shown in a model row.
  int RecordNo(int Row) const { return Row >= 0 && Row < FOrder.size() ? FOrder[Row] : Row + 1; }
  // The model row that shows a record number, -1 when none.
  int RowOfRecord(int RecNo) const;

 private:
  QPointer<oradb::TOraDataSet> FDataSet;
  QList<int> FColumns;  // field indexes of the visible fields
  int FRowCount = 0;
  bool FFetching = false;
  QList<TSortColumn> FSort;
  QList<int> FOrder;  // record numbers in row order while sorted; empty otherwise
};
