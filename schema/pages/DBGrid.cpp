/*
 * Shows one TOraDataSet in a table view and keeps the view's current row and the dataset's record
 * in step. SetDataSet builds a new model and connects its signals; from then on a row change moves
 * the dataset, and FollowDataSet carries the dataset's record back to the view. Rows and record
 * numbers are converted through the model's RecordNo and RowOfRecord. Hidden fields and the
 * read-only flag are kept in the grid, so they outlast a change of model. The free functions at
 * the end size the columns and turn the selected rows into text.
 */
#include "schema/pages/DBGrid.h"

#include "db/OraDataSet.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>

using oradb::TOraDataSet;

QVariant TDBGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  QVariant V = TOraQueryModel::headerData(Section, Orientation, Role);
  if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) return V;
  switch (Marker(Section)) {
    case smUpEh: return V.toString() + QStringLiteral(" \u25B2");
    case smDownEh: return V.toString() + QStringLiteral(" \u25BC");
    default: return V;
  }
}

void TDBGridModel::SetMarker(int Column, TSortMarker Marker) {
  FMarkers.insert(Column, Marker);
  emit headerDataChanged(Qt::Horizontal, Column, Column);
}

void TDBGridModel::ClearMarkers() {
  FMarkers.clear();
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// CR and LF are replaced one by one, so a CR LF pair gives two bars: "a\r\nb" is drawn as "a||b".
// The value in the model keeps its breaks.
QString TMemoCellDelegate::displayText(const QVariant& Value, const QLocale& Locale) const {
  QString S = QStyledItemDelegate::displayText(Value, Locale);
  S.replace(QLatin1Char('\r'), QLatin1Char('|'));
  S.replace(QLatin1Char('\n'), QLatin1Char('|'));
  return S;
}

QWidget* TMemoCellDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                                        const QModelIndex& Index) const {
  QWidget* W = QStyledItemDelegate::createEditor(Parent, Option, Index);
  auto* Edit = qobject_cast<QLineEdit*>(W);
  const auto* M = qobject_cast<const TOraQueryModel*>(Index.model());
  const int Field = M ? M->FieldIndex(Index.column()) : -1;
  if (!Edit || Field < 0 || !M->DataSet()) return W;
  const oradb::TOraField& F = *M->DataSet()->Fields(Field);
  // The validator is a child of the editor and is deleted with it. A string field of size 0 sets
  // no limit, because a maximum length of 0 would block typing.
  if (TOraQueryModel::IsNumberField(F))
    Edit->setValidator(new QRegularExpressionValidator(TOraQueryModel::NumberPattern(), Edit));
  else if (F.DataType() == oradb::ftString && F.Size() > 0)
    Edit->setMaxLength(F.Size());
  return W;
}

void TMemoCellDelegate::initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const {
  // The base call must come first: it fills Option->text through displayText, so the highlight is
  // matched against the text as drawn, bars included.
  QStyledItemDelegate::initStyleOption(Option, Index);
  if (!HighlightText.isEmpty() && Option->text.contains(HighlightText, Qt::CaseInsensitive))
    Option->backgroundBrush = QColor(255, 236, 140);
}

void TVXDBGrid::SetHighlightText(const QString& Text) {
  // The cast relies on the constructor having installed a TMemoCellDelegate. The view does not
  // notice a changed delegate member, so it is repainted here.
  auto* D = static_cast<TMemoCellDelegate*>(itemDelegate());
  if (D->HighlightText == Text) return;
  D->HighlightText = Text;
  viewport()->update();
}

TVXDBGrid::TVXDBGrid(const QString& Name, bool MultiSelect, QWidget* Parent)
    : QTableView(Parent), FMultiSelect(MultiSelect) {
  setObjectName(Name);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(MultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setItemDelegate(new TMemoCellDelegate(this));
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->hide();
  horizontalHeader()->setSectionsMovable(true);
  horizontalHeader()->setHighlightSections(false);
  setWordWrap(false);
}

// May be called before there is a model: SetDataSet gives each new one its Editable value from
// FReadOnly.
void TVXDBGrid::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (FModel) FModel->Editable = !Value;
  setEditTriggers(Value ? QAbstractItemView::NoEditTriggers
                        : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
}

void TVXDBGrid::SetDataSet(TOraDataSet* DataSet) {
  if (DataSet == FDataSet && FModel) return;
  FDataSet = DataSet;
  TDBGridModel* Old = FModel;
  FModel = DataSet ? new TDBGridModel(DataSet, this) : nullptr;
  if (FModel) FModel->Editable = !FReadOnly;
  // The view gets the new model before the old one is deleted, so it is not left with a dead
  // pointer. setModel also creates a new selection model, which is why the selection signals are
  // connected below for each model and not once in the constructor.
  setModel(FModel);
  delete Old;
  emit ModelChanged();
  if (!FModel) return;
  connect(FModel, &QAbstractItemModel::modelReset, this, &TVXDBGrid::Reloaded);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit SelectionChanged(); });
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& Current) {
    if (!FDataSet || !FDataSet->Active() || !Current.isValid()) return;
    const int RecNo = FModel->RecordNo(Current.row());
    // When FollowDataSet moved the row, the dataset is already on this record and SetRecNo is
    // skipped, which stops the two from driving each other. Outside dsBrowse the dataset stays on
    // its record, but the signal below is still sent.
    if (FDataSet->State() == oradb::dsBrowse && RecNo != FDataSet->RecNo()) FDataSet->SetRecNo(RecNo);
    emit CurrentRecordChanged();
  });
  Reloaded();
}

void TVXDBGrid::Reloaded() {
  if (!FModel) return;
  for (int C = 0; C < FModel->columnCount(); ++C) setColumnHidden(C, FHiddenFields.contains(FModel->FieldIndex(C)));
  FollowDataSet();
  emit SelectionChanged();
}

void TVXDBGrid::FollowDataSet() {
  if (!FModel || !FDataSet || !FDataSet->Active() || FDataSet->IsEmpty()) return;
  const int Row = FModel->RowOfRecord(FDataSet->RecNo());
  if (Row < 0) return;
  // Keeps the present column, stepping right past hidden ones: from column 0, with 0 and 1 hidden,
  // it stops at 2. The last column is taken even when it is hidden.
  int Col = currentIndex().isValid() ? currentIndex().column() : 0;
  while (Col < FModel->columnCount() - 1 && isColumnHidden(Col)) ++Col;
  const QModelIndex I = FModel->index(Row, Col);
  // A row that is already current is left alone, so a selection of several rows survives.
  if (currentIndex().row() != Row)
    selectionModel()->setCurrentIndex(I, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  emit CurrentRecordChanged();
}

// Removing the index first keeps it in the list at most once. Without a model the setting is only
// remembered, and Reloaded applies it later.
void TVXDBGrid::HideField(int FieldIndex, bool Hidden) {
  FHiddenFields.removeAll(FieldIndex);
  if (Hidden) FHiddenFields << FieldIndex;
  if (!FModel) return;
  for (int C = 0; C < FModel->columnCount(); ++C)
    if (FModel->FieldIndex(C) == FieldIndex) setColumnHidden(C, Hidden);
}

int TVXDBGrid::ColumnOfField(const QString& Name) const {
  if (!FModel || !FDataSet) return -1;
  for (int C = 0; C < FModel->columnCount(); ++C) {
    const int F = FModel->FieldIndex(C);
    if (F >= 0 && F < FDataSet->FieldCount() && FDataSet->Fields(F)->FieldName().compare(Name, Qt::CaseInsensitive) == 0)
      return C;
  }
  return -1;
}

QList<int> TVXDBGrid::SelectedRecNos() const {
  QList<int> R;
  if (!FModel || !selectionModel()) return R;
  for (const QModelIndex& I : selectionModel()->selectedRows()) R << FModel->RecordNo(I.row());
  std::sort(R.begin(), R.end());
  return R;
}

QString TVXDBGrid::FieldText(int RecNo, const QString& Field) const {
  if (!FDataSet || !FDataSet->Active()) return QString();
  const oradb::TOraField* F = FDataSet->FindField(Field);
  if (!F || RecNo < 1 || RecNo > FDataSet->RecordCount()) return QString();
  return F->TextOf(FDataSet->RecordValue(RecNo, F->Index()));
}

QString TVXDBGrid::CurrentText(const QString& Field) const {
  return FDataSet && FDataSet->Active() ? FieldText(FDataSet->RecNo(), Field) : QString();
}

// Records without a row are passed over, and an empty list clears the selection. The current row
// does not move.
void TVXDBGrid::SelectRecords(const QList<int>& RecNos) {
  if (!FModel) return;
  QItemSelection S;
  for (int RecNo : RecNos) {
    const int Row = FModel->RowOfRecord(RecNo);
    if (Row >= 0) S.select(FModel->index(Row, 0), FModel->index(Row, FModel->columnCount() - 1));
  }
  selectionModel()->select(S, QItemSelectionModel::ClearAndSelect);
}

void AutoSizeDBGridColumns(TVXDBGrid& Grid, bool FirstRowsOnly) {
  TOraDataSet* D = Grid.DataSet();
  TDBGridModel* M = Grid.GridModel();
  if (!D || !D->Active() || !M) return;
  // Override cursors are stacked, so this call needs the matching restoreOverrideCursor at the
  // end; the early return stands before it.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QFontMetrics FM(Grid.font());
  const QFontMetrics HeaderFM(Grid.horizontalHeader()->font());
  // The room the style takes around a cell's text and around a title (its margins and sort mark).
  const QStyle* St = Grid.style();
  const int CellPad = 2 * (St->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &Grid) + 1) + 8;
  const int TitlePad = 2 * St->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &Grid) +
                       St->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &Grid) + 8;
  const int Rows = FirstRowsOnly ? std::min(M->rowCount(), 10) : M->rowCount();
  for (int C = 0; C < M->columnCount(); ++C) {
    const int F = M->FieldIndex(C);
    const oradb::TOraField* Field = D->Fields(F);
    // The width starts at the title, sort marker included, and grows to the widest text. A title
    // of 60 pixels plus 28 of padding gives 88; a cell of 90 plus 14 raises it to 104. The cap is
    // 600.
    int W = HeaderFM.horizontalAdvance(M->headerData(C, Qt::Horizontal, Qt::DisplayRole).toString()) + TitlePad;
    const bool Binary = Field->DataType() == oradb::ftOraBlob || Field->DataType() == oradb::ftBytes;
    if (!Binary)
      for (int R = 0; R < Rows; ++R) {
        QString T = M->index(R, C).data(Qt::DisplayRole).toString();
        if (Field->DataType() == oradb::ftOraClob) T = T.left(50);
        W = std::max(W, FM.horizontalAdvance(T) + CellPad);
      }
    Grid.setColumnWidth(C, std::min(W, 600));
  }
  QApplication::restoreOverrideCursor();
}

// Columns come in model order, even after the user has dragged the titles, and hidden ones are
// left out. One selected row may give "ID;NAME;\r\n7;Smith;\r\n"; without a selection only the
// title line remains.
QString GridRowsText(TVXDBGrid& Grid) {
  TOraDataSet* D = Grid.DataSet();
  TDBGridModel* M = Grid.GridModel();
  QString Text;
  if (!D || !D->Active() || !M) return Text;
  const QString CrLf = QStringLiteral("\r\n");
  QList<int> Fields;
  for (int C = 0; C < M->columnCount(); ++C)
    if (!Grid.isColumnHidden(C)) Fields << M->FieldIndex(C);
  for (int F : Fields) Text += D->Fields(F)->FieldName() + QLatin1Char(';');
  Text += CrLf;
  for (int RecNo : Grid.SelectedRecNos()) {
    for (int F : Fields) Text += D->Fields(F)->TextOf(D->RecordValue(RecNo, F)) + QLatin1Char(';');
    Text += CrLf;
  }
  return Text;
}

void CopyGridToClipboard(TVXDBGrid& Grid) {
  // The value comes from the model, so text typed but not yet committed is not part of it.
  if (Grid.Editing() && Grid.currentIndex().isValid()) {
    QApplication::clipboard()->setText(Grid.currentIndex().data(Qt::EditRole).toString());
    return;
  }
  QApplication::clipboard()->setText(GridRowsText(Grid));
}
