/*
 * Presents a data set to Qt views as a flat table. Reload rebuilds the column map and the row
 * count inside a model reset; it runs on construction and on the data set's DataChanged signal.
 * fetchMore and setData raise FFetching around their own calls on the data set, so that a
 * DataChanged raised meanwhile does not reset the view; they announce the new rows or the changed
 * cell instead. Model rows count from 0, record numbers from 1.
 */
#include "sqleditor/OraQueryModel.h"

#include "db/OraDataSet.h"

TOraQueryModel::TOraQueryModel(oradb::TOraDataSet* DataSet, QObject* Parent)
    : QAbstractTableModel(Parent), FDataSet(DataSet) {
  connect(DataSet, &oradb::TOraDataSet::DataChanged, this, [this] {
    if (!FFetching) Reload();
  });
  // A closed document takes its query along: the grid empties.
  connect(DataSet, &QObject::destroyed, this, [this] {
    // The signal comes from the QObject destructor, when the data set's own part is already gone,
    // so this touches the model's members only.
    beginResetModel();
    FColumns.clear();
    FRowCount = 0;
    endResetModel();
  });
  Reload();
}

void TOraQueryModel::Reload() {
  beginResetModel();
  FColumns.clear();
  FRowCount = 0;
  if (FDataSet && FDataSet->Active()) {
    // Hidden fields leave gaps: with fields 0, 1, 2 and field 1 hidden, FColumns is [0, 2] and
    // model column 1 stands for field 2. An inactive data set leaves the model with no columns and
    // no rows.
    for (int I = 0; I < FDataSet->FieldCount(); ++I)
      if (FDataSet->Fields(I)->Visible) FColumns << I;
    FRowCount = FDataSet->RecordCount();
  }
  endResetModel();
}

int TOraQueryModel::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FRowCount; }
int TOraQueryModel::columnCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : int(FColumns.size()); }
int TOraQueryModel::FieldIndex(int Column) const { return Column >= 0 && Column < FColumns.size() ? FColumns[Column] : -1; }

QVariant TOraQueryModel::data(const QModelIndex& Index, int Role) const {
  if (Role != Qt::DisplayRole && Role != Qt::ToolTipRole && Role != Qt::TextAlignmentRole && Role != Qt::EditRole)
    return {};
  if (!FDataSet || !Index.isValid() || Index.row() >= FRowCount) return {};
  const int Field = FieldIndex(Index.column());
  // FColumns dates from the last Reload, so the index is checked against the present field count
  // before use.
  if (Field < 0 || Field >= FDataSet->FieldCount()) return {};
  if (Role == Qt::EditRole) return FDataSet->Fields(Field)->TextOf(FDataSet->RecordValue(Index.row() + 1, Field));
  if (Role == Qt::DisplayRole || Role == Qt::ToolTipRole) {
    const oradb::TOraField* F = FDataSet->Fields(Field);
    return F->DisplayTextOf(FDataSet->RecordValue(Index.row() + 1, Field));
  }
  if (Role == Qt::TextAlignmentRole) {
    switch (FDataSet->Fields(Field)->DataType()) {
      case oradb::ftInteger:
      case oradb::ftLargeint:
      case oradb::ftFloat: return int(Qt::AlignRight | Qt::AlignVCenter);
      default: return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
  return {};
}

QVariant TOraQueryModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Role != Qt::DisplayRole) return QAbstractTableModel::headerData(Section, Orientation, Role);
  if (Orientation == Qt::Vertical) return Section + 1;
  const int Field = FieldIndex(Section);
  if (!FDataSet || Field < 0) return {};
  const oradb::TOraField* F = FDataSet->Fields(Field);
  return F->DisplayLabel.isEmpty() ? F->FieldName() : F->DisplayLabel;
}

Qt::ItemFlags TOraQueryModel::flags(const QModelIndex& Index) const {
  Qt::ItemFlags F = QAbstractTableModel::flags(Index);
  const int Field = FieldIndex(Index.column());
  if (Editable && FDataSet && Field >= 0 && !FDataSet->Fields(Field)->ReadOnly && !FDataSet->Fields(Field)->IsBlob())
    F |= Qt::ItemIsEditable;
  return F;
}

bool TOraQueryModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
  const int Field = FieldIndex(Index.column());
  if (Role != Qt::EditRole || !Editable || !FDataSet || !FDataSet->Active() || Field < 0) return false;
  FFetching = true;  // the row changes in place: no reset of the view
  try {
    FDataSet->SetRecNo(Index.row() + 1);
    FDataSet->Edit();
    FDataSet->Fields(Field)->SetAsString(Value.toString());
    FDataSet->Post();
  } catch (const std::exception&) {
    // A value the column cannot take (a number column given text) leaves the cell as it was.
    try {
      // Cancel may throw as well; swallowing that lets the flag be cleared and false be returned.
      FDataSet->Cancel();
    } catch (...) {
    }
    FFetching = false;
    return false;
  }
  FFetching = false;
  emit dataChanged(Index, Index);
  return true;
}

bool TOraQueryModel::canFetchMore(const QModelIndex& Parent) const {
  return !Parent.isValid() && FDataSet && FDataSet->Active() && !FDataSet->Fetched() && !FDataSet->Executing();
}

void TOraQueryModel::fetchMore(const QModelIndex& Parent) {
  if (!canFetchMore(Parent)) return;
  FFetching = true;
  try {
    FDataSet->FetchNext();
  } catch (...) {
    // The session's error handler has reported a failed fetch; the rows so far stay.
  }
  FFetching = false;
  // The count is read after a failed fetch too, so rows that did arrive are still announced.
  const int Count = FDataSet->RecordCount();
  if (Count > FRowCount) {
    // The last index is inclusive: going from 50 to 80 records inserts rows 50 to 79. FRowCount
    // must change between the begin and end calls, as views expect.
    beginInsertRows({}, FRowCount, Count - 1);
    FRowCount = Count;
    endInsertRows();
  }
}
