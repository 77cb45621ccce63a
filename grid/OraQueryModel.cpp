#include "grid/OraQueryModel.h"

#include "common/OptionsContainer.h"
#include "db/OraDataSet.h"
#include "db/OraFormat.h"

#include <algorithm>

TOraQueryModel::TOraQueryModel(oradb::TOraDataSet* DataSet, QObject* Parent)
    : QAbstractTableModel(Parent), FDataSet(DataSet) {
  connect(DataSet, &oradb::TOraDataSet::DataChanged, this, [this] {
    if (!FFetching) Reload();
  });
  // A closed document takes its query along: the grid empties.
  connect(DataSet, &QObject::destroyed, this, [this] {
    beginResetModel();
    FColumns.clear();
    FRowCount = 0;
    FSort.clear();
    FOrder.clear();
    endResetModel();
  });
  Reload();
}

void TOraQueryModel::Reload() {
  beginResetModel();
  FColumns.clear();
  FRowCount = 0;
  FSort.clear();
  FOrder.clear();
  if (FDataSet && FDataSet->Active()) {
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
  if (Field < 0 || Field >= FDataSet->FieldCount()) return {};
  if (Role == Qt::EditRole) return FDataSet->Fields(Field)->TextOf(FDataSet->RecordValue(RecordNo(Index.row()), Field));
  if (Role == Qt::DisplayRole || Role == Qt::ToolTipRole) {
    const oradb::TOraField* F = FDataSet->Fields(Field);
    const QVariant V = FDataSet->RecordValue(RecordNo(Index.row()), Field);
    // Dates and times are shown in the program's date and time formats in
    // every grid, whatever format the query's session converts with.
    if (F->DisplayFormat.isEmpty() && V.typeId() == QMetaType::QDateTime &&
        (F->DataType() == oradb::ftDateTime || F->DataType() == oradb::ftOraTimeStamp)) {
      const TQuilletOptionsContainer* O = OptionsContainer();
      try {
        QString Text = oradb::FormatOraDate(V.toDateTime(), O->DateFormat + QLatin1Char(' ') + O->TimeFormat);
        if (F->OnGetText) F->OnGetText(const_cast<oradb::TOraField*>(F), Text, true);
        return Text;
      } catch (const std::exception&) {
        // A format the server would refuse: the field's own text.
      }
    }
    QString Text = F->DisplayTextOf(V);
    // Blanks that pad a value on the right show nothing, but they would make
    // the view cut a value that fits ("NAME          " drawn as "NA...").
    if (Role == Qt::DisplayRole)
      while (!Text.isEmpty() && Text.back() == QLatin1Char(' ')) Text.chop(1);
    return Text;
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
  if (Role != Qt::DisplayRole && Role != TitleRole) return QAbstractTableModel::headerData(Section, Orientation, Role);
  if (Orientation == Qt::Vertical) return Section + 1;
  const int Field = FieldIndex(Section);
  if (!FDataSet || Field < 0) return {};
  const oradb::TOraField* F = FDataSet->Fields(Field);
  QString Title = F->DisplayLabel.isEmpty() ? F->FieldName() : F->DisplayLabel;
  if (Role == TitleRole) return Title;
  // The sort marker: an arrow for the direction, and the column's rank when
  // more than one column sorts.
  for (int I = 0; I < FSort.size(); ++I)
    if (FSort[I].Column == Section) {
      Title += FSort[I].Ascending ? QStringLiteral(" \u25B2") : QStringLiteral(" \u25BC");
      if (FSort.size() > 1) Title += QString::number(I + 1);
    }
  return Title;
}

Qt::ItemFlags TOraQueryModel::flags(const QModelIndex& Index) const {
  Qt::ItemFlags F = QAbstractTableModel::flags(Index);
  const int Field = FieldIndex(Index.column());
  if (Editable && FDataSet && Field >= 0 && !FDataSet->Fields(Field)->ReadOnly && !FDataSet->Fields(Field)->IsBlob())
    F |= Qt::ItemIsEditable;
  return F;
}

const QRegularExpression& TOraQueryModel::NumberPattern() {
  static const QRegularExpression Number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
  return Number;
}

bool TOraQueryModel::IsNumberField(const oradb::TOraField& Field) {
  const oradb::TFieldType T = Field.DataType();
  return T == oradb::ftInteger || T == oradb::ftLargeint || T == oradb::ftFloat;
}

bool TOraQueryModel::CellTextFits(const oradb::TOraField& Field, const QString& Text) {
  if (Text.isEmpty()) return true;
  if (IsNumberField(Field)) return NumberPattern().match(Text).hasMatch();
  if (Field.DataType() == oradb::ftString && Field.Size() > 0) return Text.size() <= Field.Size();
  return true;
}

bool TOraQueryModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
  const int Field = FieldIndex(Index.column());
  if (Role != Qt::EditRole || !Editable || !FDataSet || !FDataSet->Active() || Field < 0) return false;
  if (!CellTextFits(*FDataSet->Fields(Field), Value.toString())) return false;
  FFetching = true;  // the row changes in place: no reset of the view
  try {
    FDataSet->SetRecNo(RecordNo(Index.row()));
    FDataSet->Edit();
    FDataSet->Fields(Field)->SetAsString(Value.toString());
    FDataSet->Post();
  } catch (const std::exception&) {
    // A value the column cannot take (a number column given text) leaves the cell as it was.
    try {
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

int TOraQueryModel::RowOfRecord(int RecNo) const {
  if (FOrder.isEmpty()) return RecNo >= 1 && RecNo <= FRowCount ? RecNo - 1 : -1;
  return int(FOrder.indexOf(RecNo));
}

namespace {

// Orders two values of one field: empty values first, numbers and dates by
// value, texts by the user's locale.
int CompareValues(const QVariant& A, const QVariant& B) {
  const bool NullA = A.isNull() || !A.isValid(), NullB = B.isNull() || !B.isValid();
  if (NullA || NullB) return NullA == NullB ? 0 : (NullA ? -1 : 1);
  const QPartialOrdering Order = QVariant::compare(A, B);
  if (A.typeId() != QMetaType::QString && Order != QPartialOrdering::Unordered)
    return Order == QPartialOrdering::Less ? -1 : (Order == QPartialOrdering::Greater ? 1 : 0);
  return QString::localeAwareCompare(A.toString(), B.toString());
}

}  // namespace

void TOraQueryModel::SetSortColumns(const QList<TSortColumn>& Columns) {
  if (!FDataSet || !FDataSet->Active()) return;
  QList<TSortColumn> Valid;
  for (const TSortColumn& C : Columns)
    if (FieldIndex(C.Column) >= 0) Valid << C;
  if (!Valid.isEmpty() && !FDataSet->Fetched()) {
    FFetching = true;
    try {
      FDataSet->FetchAllRows();
    } catch (...) {
      // The session's error handler has reported the failed fetch; the rows so far are sorted.
    }
    FFetching = false;
  }
  beginResetModel();
  FSort = Valid;
  FRowCount = FDataSet->RecordCount();
  FOrder.clear();
  if (!FSort.isEmpty()) {
    FOrder.reserve(FRowCount);
    for (int I = 1; I <= FRowCount; ++I) FOrder << I;
    std::stable_sort(FOrder.begin(), FOrder.end(), [this](int L, int R) {
      for (const TSortColumn& C : FSort) {
        const int Field = FieldIndex(C.Column);
        const int Cmp = CompareValues(FDataSet->RecordValue(L, Field), FDataSet->RecordValue(R, Field));
        if (Cmp != 0) return C.Ascending ? Cmp < 0 : Cmp > 0;
      }
      return false;
    });
  }
  endResetModel();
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
  const int Count = FDataSet->RecordCount();
  if (Count > FRowCount) {
    beginInsertRows({}, FRowCount, Count - 1);
    FRowCount = Count;
    endInsertRows();
  }
}
