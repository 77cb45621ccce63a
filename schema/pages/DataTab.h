#pragma once
// The Data tab of the table and view pages: the object's rows in a grid,
// read by a query built from the stored column list, the current named
// filter and sort (or a title-click sort), with the filter and sort menus,
// the status text and, on the table page, editing in a transaction: edits
// collect in the query's cache until Commit.
//
// Every name in the query text comes from the dictionary: the column list
// keeps only the table's own columns, sort items name real columns, and all
// of them are quoted where needed. The filter is the user's own condition.

#include <QObject>
#include <QPointer>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class TObjectBrowserFrame;
class TVXDBGrid;
class TVXPopupMenu;

namespace oradb {
class TOraQuery;
class TOraSession;
}  // namespace oradb

// One item of an ORDER BY text: the column as named (quotes removed) and the
// words after it.
struct TOrderByItem {
  QString Column;
  QStringList Words;
};
// The items of an ORDER BY text, split at commas outside double quotes. An
// item's column is a quoted name, or the longest of Columns the item starts
// with as a whole word (so names holding blanks are found), or its first word.
QList<TOrderByItem> SplitOrderBy(const QString& Text, const QStringList& Columns);

class TDataTab : public QObject {
  Q_OBJECT
 public:
  // ParamName: "P_TABLE_NAME" or "P_VIEW_NAME"; Editable: the table page.
  TDataTab(TObjectBrowserFrame* Frame, QWidget* Sheet, class QVBoxLayout* Layout, QWidget* ButtonPanel,
           class TVXToolBar* Bar, QLabel* StatusLabel, const QString& ParamName, bool Editable);

  TVXDBGrid* DataDBGrid() const { return FGrid; }
  oradb::TOraQuery* DataQuery() const { return FDataQuery; }
  QString QuickSort() const { return FQuickSort; }
  QMenu* FilterDropDownMenu() const { return FFilterMenu; }
  QMenu* SortDropDownMenu() const { return FSortMenu; }
  QAction* FilterAction() const { return FFilterAction; }
  QAction* SortAction() const { return FSortAction; }
  bool FilterInForce() const { return FFilterInForce; }
  bool SortInForce() const { return FSortInForce; }

  // Opens the data: with Explicit False (the active-tab path) a refresh
  // starts a new query and forgets the title sort.
  void OpenQuery(bool RefreshQuery, bool Explicit);
  bool QueryOpened() const;
  void ForgetQuery();
  // The query text for the current object (built, not run).
  QString BuildSQL();
  void UpdateFilterDropDownMenu();
  void UpdateSortDropDownMenu();
  void DataQueryAfterScroll();
  QString StatusText() const;
  void TitleClick(int Column);
  // Shows or hides the grid's search panel; hiding it drops its search.
  void SetShowDataSearchPanel(bool Value);
  bool ShowDataSearchPanel() const { return FShowSearchPanel; }
  class TDBGridSearchPanel* SearchPanel() const { return FSearchPanel; }
  // Editing (table page).
  void Commit();
  void Rollback();
  void InsertRow();
  void DeleteRows();
  void DuplicateRows();
  void UpdateTransactionActions();
  void EditCell();
  // The menu commands of the stored entries.
  void ChooseEntry(bool Filter, const QString& Name);
  void NoEntry(bool Filter);
  void RemoveCurrentEntry(bool Filter);
  // The column names for the dialogs.
  QStringList ColumnNames() const;
  void OpenFilterDialog();
  void OpenSortDialog();

 private:
  void DataQueryBefore();
  void SetSortMarkers(const QString& OrderBy);
  void UpdateMenu(bool Filter);
  // Sort items with the column checked against the table's columns and quoted.
  QString CheckedOrderBy(const QString& Text) const;

  TObjectBrowserFrame* FFrame;
  QString FParamName;
  bool FEditable;
  bool FShowSearchPanel = true;
  QPointer<oradb::TOraQuery> FDataQuery;
  TVXDBGrid* FGrid = nullptr;
  class TDBGridSearchPanel* FSearchPanel = nullptr;
  QLabel* FStatus = nullptr;
  QString FQuickSort;
  bool FFilterInForce = false, FSortInForce = false;
  QMenu* FFilterMenu = nullptr;
  QMenu* FSortMenu = nullptr;
  QAction *FFilterAction = nullptr, *FSortAction = nullptr;
  QAction *FNoFilter = nullptr, *FNoSort = nullptr, *FRemoveFilter = nullptr, *FRemoveSort = nullptr;
  TVXPopupMenu* FPopup = nullptr;
  mutable QStringList FColumns;  // the object's columns, read from the dictionary
  mutable QString FColumnsOf;
};
