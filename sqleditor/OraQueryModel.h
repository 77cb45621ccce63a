#pragma once
// A table model over a query's rows: one column per visible field, the text a
// field shows, and rows fetched block by block as the view scrolls down (the
// query keeps its FetchRows blocks; nothing is fetched twice).

#include <QAbstractTableModel>
#include <QPointer>

#include "db/OraDataSet.h"

class TOraQueryModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TOraQueryModel(oradb::TOraDataSet* DataSet, QObject* Parent = nullptr);

  oradb::TOraDataSet* DataSet() const { return FDataSet; }
  int rowCount(const QModelIndex& Parent = {}) const override;
  int columnCount(const QModelIndex& Parent = {}) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  // Cells can be edited when Editable is set; the query keeps the edits
  // (a local-update query never sends them to the server).
  bool Editable = false;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
  bool canFetchMore(const QModelIndex& Parent) const override;
  void fetchMore(const QModelIndex& Parent) override;
  // The field index of a model column.
  int FieldIndex(int Column) const;
  // Takes the query's state again (after an open, close or re-run).
  void Reload();

 private:
  QPointer<oradb::TOraDataSet> FDataSet;
  QList<int> FColumns;  // field indexes of the visible fields
  int FRowCount = 0;
  bool FFetching = false;
};
