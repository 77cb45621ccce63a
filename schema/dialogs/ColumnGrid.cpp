/*
 * Keeps rows of named text fields in memory, adapts them to Qt's model interface and shows them in
 * a table view. An edit travels from the delegate's editor through the model's setData to
 * SetValue, whose CellChanged signal comes back to the views as dataChanged. A change to the set
 * or order of rows is signalled as Reset and then CurrentChanged, so views rebuild before their
 * cursor moves. The current row belongs to the table: a grid writes it when its selection moves
 * and follows it when something else moves it, and a comparison with the present row on both sides
 * ends that circle.
 */
#include "schema/dialogs/ColumnGrid.h"
#include "common/HandlerGuard.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

TColumnTable::TColumnTable(const QStringList& Fields, QObject* Parent) : QObject(Parent), FFields(Fields) {}

// With three rows, -1 to 2 are accepted and 3 is ignored. Setting the row that is already current
// emits nothing, which keeps a grid and the table from calling each other back.
void TColumnTable::SetRecNo(int Row) {
  if (Row < -1 || Row >= RecordCount() || Row == FCurrent) return;
  FCurrent = Row;
  emit CurrentChanged(FCurrent);
}

// An unknown field or a row out of range gives an empty string, which a caller can't tell from an
// empty cell.
QString TColumnTable::Value(int Row, const QString& Field) const {
  const int F = int(FFields.indexOf(Field));
  if (Row < 0 || Row >= RecordCount() || F < 0) return QString();
  return FRows[Row][F];
}

QString TColumnTable::ValueWhere(const QString& KeyField, const QString& Key, const QString& Field) const {
  // A freshly appended row starts with empty strings, so an empty key would otherwise match it.
  if (Key.isEmpty()) return QString();
  for (int R = 0; R < RecordCount(); ++R)
    if (Value(R, KeyField) == Key) return Value(R, Field);
  return QString();
}

void TColumnTable::SetValue(int Row, const QString& Field, const QString& Value) {
  const int F = int(FFields.indexOf(Field));
  // Storing the text a cell already holds emits nothing.
  if (Row < 0 || Row >= RecordCount() || F < 0 || FRows[Row][F] == Value) return;
  FRows[Row][F] = Value;
  emit CellChanged(Row, F);
}

void TColumnTable::Clear() {
  FRows.clear();
  // Set before the signals, so a grid that asks for RecNo during Reset gets -1 and not a row that
  // is gone.
  FCurrent = -1;
  emit Reset();
  emit CurrentChanged(FCurrent);
}

int TColumnTable::Append() {
  FRows.append(QStringList(FFields.size(), QString()));
  const int Row = RecordCount() - 1;
  // The cursor is still on the old row here, so the handler must fill the row it is given and not
  // rely on Current.
  if (OnNewRecord) OnNewRecord(Row);
  emit Reset();
  FCurrent = Row;
  emit CurrentChanged(FCurrent);
  return Row;
}

void TColumnTable::Delete() {
  if (FCurrent < 0) return;
  FRows.removeAt(FCurrent);
  // The cursor stays at its index, which now holds the next row. Deleting row 2 of three gives
  // min(2, 1) = 1, the new last row; deleting the sole row gives min(0, -1) = -1.
  FCurrent = std::min(FCurrent, RecordCount() - 1);
  emit Reset();
  emit CurrentChanged(FCurrent);
}

void TColumnTable::MoveUp() {
  if (FCurrent <= 0) return;
  FRows.swapItemsAt(FCurrent, FCurrent - 1);
  // The cursor changes before Reset, so a grid that restores its position during the reset lands
  // on the moved row at once.
  --FCurrent;
  emit Reset();
  emit CurrentChanged(FCurrent);
}

void TColumnTable::MoveDown() {
  if (FCurrent < 0 || FCurrent >= RecordCount() - 1) return;
  FRows.swapItemsAt(FCurrent, FCurrent + 1);
  ++FCurrent;
  emit Reset();
  emit CurrentChanged(FCurrent);
}

TColumnGridModel::TColumnGridModel(TColumnTable* Table, const QList<TGridColumn>& Columns, QObject* Parent)
    : QAbstractTableModel(Parent), FTable(Table), FColumns(Columns) {
  // The table reports a change after making it and without details, so the model answers with a
  // full reset, on which views drop their current index.
  connect(Table, &TColumnTable::Reset, this, [this] {
    beginResetModel();
    endResetModel();
  });
  // The field number counts table fields, not the columns of this grid, so it is ignored and the
  // whole row is reported as changed.
  connect(Table, &TColumnTable::CellChanged, this, [this](int Row, int) {
    emit dataChanged(index(Row, 0), index(Row, columnCount() - 1));
  });
}

int TColumnGridModel::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FTable->RecordCount(); }
int TColumnGridModel::columnCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : int(FColumns.size()); }

QVariant TColumnGridModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid()) return {};
  const TGridColumn& C = FColumns[Index.column()];
  const QString V = FTable->Value(Index.row(), C.Field);
  switch (Role) {
    case Qt::DisplayRole:
      // A check column has no display text; otherwise the word "True" would stand beside its box.
      return C.Kind == TGridColumn::gcCheck ? QVariant() : QVariant(V);
    case Qt::EditRole:
      return V;
    case Qt::CheckStateRole:
      if (C.Kind != TGridColumn::gcCheck) return {};
      // Case doesn't matter, and anything other than "true", including an empty cell, shows as
      // unchecked.
      return V.toUpper() == QStringLiteral("TRUE") ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
      return int(C.Alignment);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
      if (!OnGetCellParams) return {};
      // Both colours start invalid. One the handler leaves alone becomes an empty variant, which
      // makes the view use its own colour.
      QColor Bg, Fg;
      OnGetCellParams(Index.row(), C.Field, Bg, Fg);
      const QColor& Colour = Role == Qt::BackgroundRole ? Bg : Fg;
      return Colour.isValid() ? QVariant(Colour) : QVariant();
    }
    default:
      return {};
  }
}

// Read-only columns and roles that don't fit the column give false. An accepted value gives true
// even if the cell already held it.
bool TColumnGridModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
  if (!Index.isValid()) return false;
  const TGridColumn& C = FColumns[Index.column()];
  if (C.ReadOnly) return false;
  QString Text;
  if (Role == Qt::CheckStateRole && C.Kind == TGridColumn::gcCheck)
    Text = Value.toInt() == Qt::Checked ? QStringLiteral("True") : QStringLiteral("False");
  else if (Role == Qt::EditRole)
    Text = C.UpperCase ? Value.toString().toUpper() : Value.toString();
  else
    return false;
  FTable->SetValue(Index.row(), C.Field, Text);
  return true;
}

Qt::ItemFlags TColumnGridModel::flags(const QModelIndex& Index) const {
  if (!Index.isValid()) return Qt::NoItemFlags;
  const TGridColumn& C = FColumns[Index.column()];
  Qt::ItemFlags F = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (C.ReadOnly) return F;
  // Check columns are not editable, so a click toggles the box and no text editor opens over it.
  return C.Kind == TGridColumn::gcCheck ? F | Qt::ItemIsUserCheckable : F | Qt::ItemIsEditable;
}

QVariant TColumnGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole && Section >= 0 && Section < FColumns.size())
    return FColumns[Section].Title;
  return QAbstractTableModel::headerData(Section, Orientation, Role);
}

namespace {

// Editors by column kind: a pick list that also takes typed text, digits
// only, and letters typed in upper case.
class TColumnDelegate : public QStyledItemDelegate {
 public:
  TColumnDelegate(const QList<TGridColumn>& Columns, QObject* Parent) : QStyledItemDelegate(Parent), FColumns(Columns) {}
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const TGridColumn& C = FColumns[Index.column()];
    if (C.Kind == TGridColumn::gcPick) {
      auto* Box = new QComboBox(Parent);
      Box->setEditable(true);
      Box->addItems(C.PickList);
      return Box;
    }
    auto* Edit = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(Parent, Option, Index));
    // The pattern also accepts an empty text, leading zeros and a number of any length.
    if (Edit && C.Kind == TGridColumn::gcNumber)
      Edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit));
    // textEdited comes from typing and not from setText, so the handler doesn't call itself.
    // setText moves the cursor to the end, hence the restore: typing x between A and B gives "AXB"
    // with the cursor still after the X.
    if (Edit && C.UpperCase)
      connect(Edit, &QLineEdit::textEdited, Edit, [Edit](const QString& T) {
        const int Pos = Edit->cursorPosition();
        Edit->setText(T.toUpper());
        Edit->setCursorPosition(Pos);
      });
    return Edit;
  }
  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
    if (auto* Box = qobject_cast<QComboBox*>(Editor)) {
      // The box is editable, so a value missing from the pick list is shown too.
      Box->setCurrentText(Index.data(Qt::EditRole).toString());
      return;
    }
    QStyledItemDelegate::setEditorData(Editor, Index);
  }
  void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override {
    if (auto* Box = qobject_cast<QComboBox*>(Editor)) {
      // Picked or typed text is stored in upper case here whatever the column's UpperCase says.
      Model->setData(Index, Box->currentText().toUpper(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(Editor, Model, Index);
  }

 private:
  QList<TGridColumn> FColumns;
};

}  // namespace

TColumnGrid::TColumnGrid(TColumnTable* Table, const QList<TGridColumn>& Columns, QWidget* Parent)
    : QTableView(Parent), FTable(Table), FModel(new TColumnGridModel(Table, Columns, this)) {
  // setModel creates the selection model, so it must come before the connection to
  // selectionModel() below.
  setModel(FModel);
  setItemDelegate(new TColumnDelegate(Columns, this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setDefaultSectionSize(18);
  horizontalHeader()->setStretchLastSection(true);
  for (int C = 0; C < Columns.size(); ++C)
    setColumnWidth(C, Columns[C].Kind == TGridColumn::gcCheck    ? 88
                      : Columns[C].Kind == TGridColumn::gcNumber ? 64
                                                                 : 110);
  setEditTriggers(QAbstractItemView::AllEditTriggers);
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          Guarded([this](const QModelIndex& Current) { FTable->SetRecNo(Current.isValid() ? Current.row() : -1); }));
  auto Follow = [this](int Row) {
    // After a reset the current column is -1, so the cursor goes to column 0; otherwise it keeps
    // its column while the row changes.
    if (Row >= 0 && currentIndex().row() != Row)
      setCurrentIndex(FModel->index(Row, std::max(0, currentIndex().column())));
  };
  connect(Table, &TColumnTable::CurrentChanged, this, Guarded(Follow));
  // Connected after setModel, so the view's own reset has cleared the old index by the time the
  // table's row is selected again.
  connect(FModel, &QAbstractItemModel::modelReset, this, Guarded([this, Follow] { Follow(FTable->RecNo()); }));
}

// Going through setData keeps the read-only and upper-case rules in force. An unknown field or a
// row out of range changes nothing.
void TColumnGrid::EditCell(int Row, const QString& Field, const QString& Text) {
  for (int C = 0; C < FModel->Columns().size(); ++C)
    if (FModel->Columns()[C].Field == Field) {
      const QModelIndex I = FModel->index(Row, C);
      if (FModel->Columns()[C].Kind == TGridColumn::gcCheck)
        FModel->setData(I, Text.toUpper() == QStringLiteral("TRUE") ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
      else
        FModel->setData(I, Text, Qt::EditRole);
      return;
    }
}
