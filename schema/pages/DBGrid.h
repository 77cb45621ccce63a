#pragma once
// The data grid of the object pages: a table view over one query, whole-row
// selection (several rows when MultiSelect), titles that carry sort markers,
// columns hidden by field, the current row kept in step with the query's
// record, and the selected rows as record numbers.

#include "grid/OraQueryModel.h"

#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

namespace oradb {
class TOraDataSet;
class TOraField;
}  // namespace oradb

// The grid's model: the query model plus the title sort markers.
class TDBGridModel : public TOraQueryModel {
  Q_OBJECT
 public:
  using TOraQueryModel::TOraQueryModel;
  enum TSortMarker { smNoneEh, smUpEh, smDownEh };
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  TSortMarker Marker(int Column) const { return FMarkers.value(Column, smNoneEh); }
  void SetMarker(int Column, TSortMarker Marker);
  void ClearMarkers();

 private:
  QHash<int, TSortMarker> FMarkers;
};

// Draws string cells on one line: every line break shows as "|". Cells that
// hold HighlightText (without case) get a highlight background. A cell's
// editor takes only what its column can hold: a number column a number, a
// string column no more characters than its length.
class TMemoCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& Value, const QLocale& Locale) const override;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  QString HighlightText;

 protected:
  void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override;
};

class TVXDBGrid : public QTableView {
  Q_OBJECT
 public:
  TVXDBGrid(const QString& Name, bool MultiSelect, QWidget* Parent);

  // Shows a query (nullptr: nothing); the grid does not own it.
  void SetDataSet(oradb::TOraDataSet* DataSet);
  oradb::TOraDataSet* DataSet() const { return FDataSet; }
  TDBGridModel* GridModel() const { return FModel; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);

  // Fields (by index) the page never shows.
  void HideField(int FieldIndex, bool Hidden = true);
  // The grid column of a field name (case-insensitive), -1 when none.
  int ColumnOfField(const QString& Name) const;
  // The record numbers (1-based) of the selected rows, ascending.
  QList<int> SelectedRecNos() const;
  int SelectedCount() const { return int(SelectedRecNos().size()); }
  // The text of a field (by title) in a record; empty for a null or no field.
  QString FieldText(int RecNo, const QString& Field) const;
  // The same in the current record.
  QString CurrentText(const QString& Field) const;
  // Selects exactly these records (record numbers).
  void SelectRecords(const QList<int>& RecNos);
  bool Editing() const { return state() == QAbstractItemView::EditingState; }
  // Makes the query's current record the grid's current row.
  void FollowDataSet();
  // Cells holding this text are highlighted ("" for none).
  void SetHighlightText(const QString& Text);

 signals:
  // The grid shows another model (a query was set).
  void ModelChanged();
  // The selected rows changed.
  void SelectionChanged();
  // The current row moved to another record (also after a reload).
  void CurrentRecordChanged();

 private:
  void Reloaded();

  QPointer<oradb::TOraDataSet> FDataSet;
  TDBGridModel* FModel = nullptr;
  QList<int> FHiddenFields;
  bool FReadOnly = true;
  bool FMultiSelect = false;
};

// Sets the column widths from the titles and the data: each column at least
// its field name's text width + 10, widened to fit the trimmed display texts
// (CLOBs by their first 50 characters, binary columns skipped), of the first
// ten rows when FirstRowsOnly, else of every fetched row.
void AutoSizeDBGridColumns(TVXDBGrid& Grid, bool FirstRowsOnly);
// The selected rows as ";"-separated text with a title line (every value and
// every line ended), or the edited cell's value while a cell is being edited.
void CopyGridToClipboard(TVXDBGrid& Grid);
// Title line and selected rows as CopyGridToClipboard puts them on the clipboard.
QString GridRowsText(TVXDBGrid& Grid);
