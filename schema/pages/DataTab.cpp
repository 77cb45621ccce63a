/*
 * Runs the data page of a table or view: a grid over a query that is built from the object's name,
 * its visible columns and its current filter and sort. User actions first change the stored filter
 * or sort, or the quick sort from a title click, and then go through OpenQuery, which rebuilds the
 * SQL, reopens the query and refreshes grid, markers and status text. On an editable page, changes
 * collect in the query's cached updates inside a session transaction until Commit sends them or
 * Rollback drops them. The filter and sort dialogs hold the named entries, so the drop-down menus
 * are rebuilt from them after a change.
 */
#include "schema/pages/DataTab.h"

#include "frame/FrameServices.h"
#include "schema/SchemaHost.h"
#include "common/FileDialogs.h"
#include "common/HandlerGuard.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "controls/VXImageList.h"
#include "controls/VXToolBar.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "schema/SchemaLib.h"
#include "schema/SchemaObjectLib.h"
#include "schema/pages/DBGrid.h"
#include "schema/pages/DBGridSearchPanel.h"
#include "schema/pages/DataFilterSort.h"
#include "schema/pages/ObjectPage.h"
#include "schema/pages/PageCustomize.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

#include <stdexcept>

using oradb::TOraQuery;

// Builds the page once; no query exists until OpenQuery runs, so handlers that touch FDataQuery
// test it for null first. Editable tells a table from a view: it decides the hints, the editing
// commands, the popup contents and, later, whether the query caches updates.
TDataTab::TDataTab(TObjectBrowserFrame* Frame, QWidget* Sheet, QVBoxLayout* Layout, QWidget* ButtonPanel,
                   TVXToolBar* Bar, QLabel* StatusLabel, const QString& ParamName, bool Editable)
    : QObject(Frame), FFrame(Frame), FParamName(ParamName), FEditable(Editable), FStatus(StatusLabel) {
  FGrid = new TVXDBGrid(QStringLiteral("DataDBGrid"), true, Sheet);
  FGrid->SetReadOnly(false);
  // ButtonPanel must already be in Layout, since its index places the grid directly above it. The
  // search panel then takes the grid's index and pushes the grid down, which gives the order
  // search panel, grid, buttons.
  Layout->insertWidget(Layout->indexOf(ButtonPanel), FGrid, 1);
  FSearchPanel = new TDBGridSearchPanel(FGrid, Sheet);
  Layout->insertWidget(Layout->indexOf(FGrid), FSearchPanel);
  const bool Table = Editable;
  FFilterAction = Frame->NewAction("FilterAction", QString(),
                                   Table ? QStringLiteral("Filter the table data") : QStringLiteral("Filter the view data"),
                                   0, [this] { OpenFilterDialog(); });
  FSortAction = Frame->NewAction("SortAction", QString(),
                                 Table ? QStringLiteral("Sort the table data") : QStringLiteral("Sort the view data"), 4,
                                 [this] { OpenSortDialog(); });
  FRemoveFilter = Frame->NewAction("RemoveCurrentFilterAction", QStringLiteral("&Remove current filter"), QString(), -1,
                                   [this] { RemoveCurrentEntry(true); });
  FRemoveSort = Frame->NewAction("RemoveCurrentSortAction", QStringLiteral("&Remove current sort"), QString(), -1,
                                 [this] { RemoveCurrentEntry(false); });
  FNoFilter = Frame->NewAction("NoFilterAction", QStringLiteral("<no filter>"), QStringLiteral("&No filter"), -1,
                               [this] { NoEntry(true); });
  FNoSort = Frame->NewAction("NoSortAction", QStringLiteral("<no sort>"), QStringLiteral("&No sort"), -1,
                             [this] { NoEntry(false); });
  // Both start checked because no entry is current yet; UpdateMenu later puts each into an
  // exclusive group with the stored names.
  for (QAction* A : {FNoFilter, FNoSort}) {
    A->setCheckable(true);
    A->setChecked(true);
  }
  FFilterMenu = new QMenu(Frame);
  FFilterMenu->setObjectName(QStringLiteral("FilterDropDownMenu"));
  FFilterMenu->addAction(FRemoveFilter);
  FFilterMenu->addSeparator();
  FFilterMenu->addAction(FNoFilter);
  FSortMenu = new QMenu(Frame);
  FSortMenu->setObjectName(QStringLiteral("SortDropDownMenu"));
  FSortMenu->addAction(FRemoveSort);
  FSortMenu->addSeparator();
  FSortMenu->addAction(FNoSort);
  FFilterAction->setMenu(FFilterMenu);
  FSortAction->setMenu(FSortMenu);
  Bar->addAction(FSortAction);
  Bar->addAction(FFilterAction);
  QAction* Refresh = Frame->Action(QStringLiteral("RefreshAction"));
  FPopup = new TVXPopupMenu(Frame);
  FPopup->setObjectName(QStringLiteral("DataPopupMenu"));
  QAction* SelectAll = Frame->NewAction("SelectAllAction", QStringLiteral("&Select All"), QStringLiteral("Select all"),
                                        -1, [this] {
                                          // The main window's command when there is one (it asks the visible page).
                                          if (QAction* A = SchemaHost().FrameAction(TFrameAction::EditSelectAllAction))
                                            A->trigger();
                                          else
                                            FGrid->selectAll();
                                          DataQueryAfterScroll();
                                        });
  SelectAll->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
  // With this context the shortcut fires only while the grid or one of its children has the focus,
  // so Ctrl+A in the search edit still selects that edit's text.
  SelectAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  FGrid->addAction(SelectAll);
  QAction* Export = Frame->NewAction("ExportTableDataAction", QStringLiteral("&Export Table Data..."),
                                     QStringLiteral("Export table data"), -1, [] {
                                       // The main window's command, which asks the visible page.
                                       if (QAction* A = SchemaHost().FrameAction(TFrameAction::DatabaseExportTableDataAction))
                                         A->trigger();
                                     });
  if (Editable) {
    // UpdateTransactionActions looks these two up by the names given here, so a renamed action
    // would no longer be enabled or disabled with the transaction.
    QAction* Commit = Frame->NewAction("CommitAction", QStringLiteral("Commit"), QStringLiteral("Commit"), 26,
                                       [this] { this->Commit(); }, false);
    QAction* Rollback = Frame->NewAction("RollbackAction", QStringLiteral("Rollback"), QStringLiteral("Rollback"), 27,
                                         [this] { this->Rollback(); }, false);
    Bar->addAction(Commit);
    Bar->addAction(Rollback);
    QAction* Customize = Frame->NewAction(
        "CustomizeTableColumnsAction", QStringLiteral("&Customize Table Columns..."),
        QStringLiteral("Customize table columns"), -1, [this] {
          // Reopens only when the dialog is accepted. The new column list is then read back by
          // BuildSQL, and the explicit refresh keeps the quick sort.
          if (CustomizeTableColumnsDialog()->Open(FFrame->Session(), FFrame->SchemaParam(), FFrame->ObjectName()))
            OpenQuery(true, true);
        });
    QAction* Insert = Frame->NewAction("InsertRowAction", QStringLiteral("Insert Row"), QStringLiteral("Insert row"),
                                       -1, [this] { InsertRow(); });
    QAction* Duplicate = Frame->NewAction(
        "DuplicateRowAction", QStringLiteral("Duplicate Row(s)"),
        QStringLiteral("Duplicate row(s). Note! It's not always possible to duplicate multiple rows due to constraints."),
        -1, [this] { DuplicateRows(); }, false);
    QAction* Delete = Frame->NewAction("DeleteRowAction", QStringLiteral("Delete Row(s)"),
                                       QStringLiteral("Delete row(s)"), -1, [this] { DeleteRows(); }, false);
    FPopup->addAction(Customize);
    FPopup->addSeparator();
    FPopup->addActions({Insert, Duplicate, Delete});
    FPopup->addSeparator();
    FPopup->addAction(SelectAll);
    FPopup->addSeparator();
    FPopup->addActions({Commit, Rollback});
    FPopup->addSeparator();
    // Duplicate and Delete work on the selected rows, not on the current one, so they follow the
    // selection count. The two action pointers are captured by value because the local variables
    // end with the constructor.
    connect(FGrid, &TVXDBGrid::SelectionChanged, this, Guarded([Duplicate, Delete, this] {
      const bool Any = FGrid->SelectedCount() > 0;
      Duplicate->setEnabled(Any);
      Delete->setEnabled(Any);
    }));
    connect(FGrid, &QAbstractItemView::doubleClicked, this, Guarded([this] { EditCell(); }));
  } else {
    FPopup->addAction(SelectAll);
    FPopup->addSeparator();
  }
  FPopup->addAction(Refresh);
  FPopup->addSeparator();
  FPopup->addAction(Export);
  Bar->addAction(Refresh);
  // The navigator at the right of the bar: first, prior, next, last (and on
  // the table page insert and delete, which asks as Delete Row(s) does).
  auto* Nav = new QToolBar(ButtonPanel);
  Nav->setObjectName(QStringLiteral("DataDBNavigator"));
  // Moves the data set first and then lets the grid follow it, so the grid's current row and the
  // status text agree with the record. An empty or closed query is left alone.
  auto Move = [this](int Where) {
    if (!FDataQuery || !FDataQuery->Active() || FDataQuery->IsEmpty()) return;
    switch (Where) {
      case 0: FDataQuery->First(); break;
      case 1: FDataQuery->Prior(); break;
      case 2: FDataQuery->Next(); break;
      default: FDataQuery->Last(); break;
    }
    FGrid->FollowDataSet();
    DataQueryAfterScroll();
  };
  const char* Moves[4] = {"\u23EE", "\u25C0", "\u25B6", "\u23ED"};
  for (int I = 0; I < 4; ++I) Nav->addAction(QString::fromUtf8(Moves[I]), this, Guarded([Move, I] { Move(I); }));
  if (Editable) {
    Nav->addAction(QStringLiteral("+"), this, Guarded([this] { InsertRow(); }));
    Nav->addAction(QStringLiteral("\u2212"), this, Guarded([this] { DeleteRows(); }));
  }
  ButtonPanel->layout()->addWidget(Nav);
  FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FGrid, &QWidget::customContextMenuRequested, this,
          Guarded([this](const QPoint& P) { FPopup->popup(FGrid->viewport()->mapToGlobal(P)); }));
  connect(FGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, Guarded([this](int C) { TitleClick(C); }));
  connect(FGrid, &TVXDBGrid::CurrentRecordChanged, this, Guarded([this] { DataQueryAfterScroll(); }));
}

// True only while the Data page is the active one; a query left open behind another page does not
// count.
bool TDataTab::QueryOpened() const {
  return FDataQuery && FDataQuery->Active() && FFrame->ActiveCaption() == QStringLiteral("Data");
}

// The grid lets go of the data set before it is deleted, so it never holds a pointer to a dead
// query. The pointer is then nulled, which makes the next OpenQuery create a new one.
void TDataTab::ForgetQuery() {
  FGrid->SetDataSet(nullptr);
  delete FDataQuery;
  FDataQuery = nullptr;
}

// Reads the columns in table order and keeps them for the last object asked for, keyed as
// SCHEMA.NAME. BuildSQL, CheckedOrderBy and SetSortMarkers all call this during one open, so the
// dictionary is queried at most once for them.
QStringList TDataTab::ColumnNames() const {
  const QString Of = FFrame->SchemaParam() + QLatin1Char('.') + FFrame->ObjectName();
  if (FColumnsOf == Of) return FColumns;
  TOraQuery Q;
  Q.SetSession(FFrame->Session());
  Q.SetSQLText(QStringLiteral("SELECT column_name FROM all_tab_columns WHERE table_name = :p_table_name "
                              "AND owner = :p_owner ORDER BY column_id"));
  BindParam(Q, QStringLiteral("p_table_name"), FFrame->ObjectName());
  BindParam(Q, QStringLiteral("p_owner"), FFrame->SchemaParam());
  OpenAndWait(Q);
  // The old list is replaced only after the query has succeeded. If it throws, FColumns and
  // FColumnsOf still belong together.
  FColumns.clear();
  for (Q.First(); !Q.Eof(); Q.Next()) FColumns << Q.Fields(0)->AsString();
  FColumnsOf = Of;
  return FColumns;
}

// Takes an ORDER BY text apart into column names and the words after them, without judging either.
// For example, "A,B" DESC, NAME with the first name quoted gives column A,B with the word DESC and
// column NAME with no words. Empty items, as in A,,B, are dropped.
QList<TOrderByItem> SplitOrderBy(const QString& Text, const QStringList& Columns) {
  // Items end at commas outside double quotes.
  QStringList Raw;
  QString Item;
  bool Quoted = false;
  for (QChar C : Text) {
    // A doubled quote inside a quoted name flips the flag twice, so the name still counts as
    // quoted after it.
    if (C == QLatin1Char('"')) Quoted = !Quoted;
    if (C == QLatin1Char(',') && !Quoted) {
      Raw << Item;
      Item.clear();
    } else {
      Item += C;
    }
  }
  Raw << Item;
  QList<TOrderByItem> Items;
  for (const QString& R : Raw) {
    const QString T = R.trimmed();
    if (T.isEmpty()) continue;
    TOrderByItem I;
    qsizetype End = 0;
    // End becomes the position just behind the name. The item "a""b" DESC yields the column a"b
    // and End 6, so the words start at the blank before DESC.
    if (T.startsWith(QLatin1Char('"'))) {
      // A quoted name, inner quotes doubled.
      End = 1;
      while (End < T.size()) {
        if (T[End] == QLatin1Char('"')) {
          if (End + 1 < T.size() && T[End + 1] == QLatin1Char('"')) {
            I.Column += QLatin1Char('"');
            End += 2;
            continue;
          }
          ++End;
          break;
        }
        I.Column += T[End++];
      }
    } else {
      // The longest column the item starts with as a whole word (names may hold
      // blanks), the exact spelling before one that differs in case; else the first word.
      for (int Exact = 1; Exact >= 0 && I.Column.isEmpty(); --Exact)
        for (const QString& C : Columns) {
          const bool Starts = Exact ? T.startsWith(C) : T.startsWith(C, Qt::CaseInsensitive);
          // The start test has already shown that the item is at least as long as C, so reading
          // the character at C.size() stays in range once equal lengths are ruled out. The blank
          // test keeps a column ID from matching the item IDX.
          if (Starts && (T.size() == C.size() || T[C.size()].isSpace()) && C.size() > I.Column.size()) I.Column = C;
        }
      if (I.Column.isEmpty()) I.Column = T.section(QLatin1Char(' '), 0, 0);
      End = I.Column.size();
    }
    I.Words = T.mid(End).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Items << I;
  }
  return Items;
}

// Turns a sort text into the list that goes into the SQL: the columns are replaced by the table's
// own spelling, put through QuoteName, and the words are upper-cased. With a column NAME, "name
// desc" comes out as that column followed by DESC. An unknown column or word throws, which stops
// the open before a statement is sent.
QString TDataTab::CheckedOrderBy(const QString& Text) const {
  const QStringList Columns = ColumnNames();
  QStringList Items;
  for (TOrderByItem& I : SplitOrderBy(Text, Columns)) {
    QString Found;
    // An exact match replaces a match found earlier that differs in case, and nothing replaces it
    // afterwards, because the second test needs Found to be empty.
    for (const QString& C : Columns)
      if (C == I.Column || (Found.isEmpty() && C.compare(I.Column, Qt::CaseInsensitive) == 0)) Found = C;
    if (Found.isEmpty()) throw std::runtime_error(QStringLiteral("Sort column %1 is not a column of %2.")
                                                      .arg(I.Column, FFrame->ObjectName())
                                                      .toStdString());
    static const QStringList Allowed = {"ASC", "DESC", "NULLS", "FIRST", "LAST"};
    for (QString& W : I.Words) {
      W = W.toUpper();
      if (!Allowed.contains(W))
        throw std::runtime_error(QStringLiteral("Sort word %1 is not ASC, DESC, NULLS FIRST or NULLS LAST.")
                                     .arg(W)
                                     .toStdString());
    }
    Items << (QStringList{QuoteName(Found)} + I.Words).join(QLatin1Char(' '));
  }
  return Items.join(QStringLiteral(", "));
}

// Builds the statement for the current object and, on the way, sets FFilterInForce, FSortInForce
// and the two button icons. It can throw through CheckedOrderBy, so OpenQuery calls it inside its
// try block.
QString TDataTab::BuildSQL() {
  const QString S = FFrame->SchemaParam(), T = FFrame->ObjectName();
  // The stored column list, keeping only the table's own columns.
  QStringList Cols;
  // A stored name that the table no longer has would make the whole SELECT fail, so it is left
  // out. When no names remain, and on a view page, the list falls back to *.
  if (FEditable) {
    const QStringList Known = ColumnNames();
    for (const QString& C : GetVisibleColumnList(S, T).split(QStringLiteral(", "), Qt::SkipEmptyParts))
      if (Known.contains(C)) Cols << QuoteName(C);
  }
  QStringList Lines;
  // The parameter is compared with itself and OpenQuery binds the object name to it, so the
  // condition holds for each row. It gives the statement a WHERE clause in any case, and the
  // filter can simply follow with AND. The three arguments are put in by one arg call, so a
  // percent sign in a column name is not taken for a placeholder.
  Lines << QStringLiteral("SELECT %1 FROM %2 WHERE :%3 = :%3")
               .arg(Cols.isEmpty() ? QStringLiteral("*") : Cols.join(QStringLiteral(", ")), QualifiedName(S, T),
                    FParamName);
  const QString Filter = DataFilterDialog()->GetCurrentDataFilter(T, S);
  FFilterInForce = !Filter.trimmed().isEmpty();
  FFilterAction->setIcon(ImageListIcon(FFilterInForce ? 1 : 0));
  if (!Filter.isEmpty()) Lines << QStringLiteral("AND ") + Filter;
  const QString Sort = DataSortDialog()->GetCurrentDataSort(T, S);
  FSortInForce = !Sort.trimmed().isEmpty();
  FSortAction->setIcon(ImageListIcon(FSortInForce ? 5 : 4));
  // A stored sort takes precedence; the quick sort from the column titles counts only when there
  // is none.
  if (!Sort.isEmpty())
    Lines << QStringLiteral("ORDER BY ") + CheckedOrderBy(Sort);
  else if (!FQuickSort.isEmpty())
    Lines << QStringLiteral("ORDER BY ") + CheckedOrderBy(FQuickSort);
  return Lines.join(QLatin1Char('\n'));
}

void TDataTab::SetShowDataSearchPanel(bool Value) {
  FShowSearchPanel = Value;
  // A hidden panel leaves no search behind: every row shows again.
  if (!Value) FSearchPanel->SearchEdit()->clear();
  FSearchPanel->setVisible(Value);
}

// The flags select one of three ways. With RefreshQuery false, a query already active for this
// object is kept as it is. With both true, the same query object is reopened with new SQL and
// keeps the quick sort. With RefreshQuery true and Explicit false, the query is thrown away and
// the quick sort with it.
void TDataTab::OpenQuery(bool RefreshQuery, bool Explicit) {
  if (!FDataQuery || (RefreshQuery && !Explicit)) {
    ForgetQuery();
    auto* Q = new TOraQuery(this);
    Q->setObjectName(QStringLiteral("DataQuery"));
    Q->SetSession(FFrame->Session());
    // On a table page, posted rows stay in the client's cache until Commit applies them; a view
    // page is read-only and needs no cache.
    Q->CachedUpdates = FEditable;
    Q->AutoCommit = false;
    Q->FetchRows = 500;
    Q->StrictUpdate = false;
    Q->RequiredFields = false;
    Q->CacheLobs = false;
    Q->DeferredLobRead = true;
    Q->RawAsString = true;
    Q->ReadOnly = !FEditable;
    // One handler serves all three events, so whichever kind of change comes first starts the
    // transaction.
    Q->BeforeEdit = Q->BeforeInsert = Q->BeforeDelete = [this](oradb::TOraDataSet*) { DataQueryBefore(); };
    Q->AfterScroll = [this](oradb::TOraDataSet*) { DataQueryAfterScroll(); };
    FDataQuery = Q;
    FQuickSort.clear();
  }
  TOraQuery* Q = FDataQuery;
  const QString Bound = FFrame->SchemaParam() + QLatin1Char('.') + FFrame->ObjectName();
  // BoundObject records which object the query was last opened for, as SCHEMA.NAME. When the frame
  // has moved on to another object the names differ and the query is opened again.
  if (!RefreshQuery && Q->Active() && Q->property("BoundObject").toString() == Bound) return;
  QApplication::setOverrideCursor(Qt::BusyCursor);
  try {
    // The query is closed and unprepared before its text changes, and the fields are recreated
    // after it, since the new statement may return other columns. The loop below needs those new
    // field objects, because the display settings live on them.
    Q->Close();
    Q->UnPrepare();
    Q->SetSQLText(BuildSQL());
    BindParam(*Q, FParamName, FFrame->ObjectName());
    Q->setProperty("BoundObject", Bound);
    RecreateFields(*Q);
    const QString Stamp = OptionsContainer()->DateFormat + QLatin1Char(' ') + OptionsContainer()->TimeFormat;
    for (int I = 0; I < Q->FieldCount(); ++I) {
      oradb::TOraField* F = Q->Fields(I);
      // The grid shows only the first 50 characters of a CLOB. This affects the display text
      // alone: EditCell reads AsString and gets the whole value.
      if (F->DataType() == oradb::ftOraClob)
        F->OnGetText = [](oradb::TOraField* Sender, QString& Text, bool) { Text = Sender->AsString().left(50); };
      if (F->DataType() == oradb::ftOraTimeStamp) F->DisplayFormat = Stamp;
    }
    OpenAndWait(*Q);
  } catch (...) {
    // Without the mark, the next plain open does not mistake the failed query for one that already
    // shows this object. The cursor is restored on this path too, as each override needs its own
    // restore.
    Q->setProperty("BoundObject", QVariant());
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  FGrid->SetDataSet(Q);
  FGrid->SetReadOnly(!FEditable);
  // A double click opens the field dialogs; typing edits the cell.
  FGrid->setEditTriggers(FEditable ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                   : QAbstractItemView::NoEditTriggers);
  AutoSizeDBGridColumns(*FGrid, true);
  // The markers are cleared and set again from the sort that this open used, with the same
  // precedence as in BuildSQL. TitleClick reads them to find the next state.
  FGrid->GridModel()->ClearMarkers();
  const QString Sort = DataSortDialog()->GetCurrentDataSort(FFrame->ObjectName(), FFrame->SchemaParam());
  SetSortMarkers(Sort.trimmed().isEmpty() ? FQuickSort : Sort);
  DataQueryAfterScroll();
  UpdateTransactionActions();
}

// Marks each sorted column that the grid shows. An item without DESC counts as ascending, and a
// sort column outside the visible list gets no marker. Old markers are not removed here, so the
// caller clears them first.
void TDataTab::SetSortMarkers(const QString& OrderBy) {
  TDBGridModel* M = FGrid->GridModel();
  if (!M) return;
  for (const TOrderByItem& I : SplitOrderBy(OrderBy, ColumnNames())) {
    const bool Up = !I.Words.contains(QStringLiteral("DESC"), Qt::CaseInsensitive);
    for (int C = 0; C < M->columnCount(); ++C) {
      // Grid columns and query fields are numbered separately; a negative index means that the
      // grid column has no field.
      const int Field = M->FieldIndex(C);
      if (Field >= 0 && FDataQuery && FDataQuery->Fields(Field)->FieldName().compare(I.Column, Qt::CaseInsensitive) == 0) {
        M->SetMarker(C, Up ? TDBGridModel::smUpEh : TDBGridModel::smDownEh);
        break;
      }
    }
  }
}

// Clicks on one title go through ascending, descending and unsorted, with the marker as the state.
// The quick sort holds a single column, so a click on another title starts that one at ascending.
// Titles do nothing while a stored sort is in force, because BuildSQL would ignore the quick sort.
void TDataTab::TitleClick(int Column) {
  if (FSortInForce || !FGrid->GridModel()) return;
  // The column's own name, quoted: a title may be a label, and a name may hold blanks or commas.
  const int Field = FGrid->GridModel()->FieldIndex(Column);
  if (Field < 0 || !FDataQuery) return;
  const QString Name = QuoteName(FDataQuery->Fields(Field)->FieldName());
  const QString Before = FQuickSort;
  switch (FGrid->GridModel()->Marker(Column)) {
    case TDBGridModel::smNoneEh: FQuickSort = Name + QStringLiteral(" ASC"); break;
    case TDBGridModel::smUpEh: FQuickSort = Name + QStringLiteral(" DESC"); break;
    default: FQuickSort.clear();
  }
  try {
    OpenQuery(true, true);
  } catch (...) {
    FQuickSort = Before;  // a sort the server refuses is not kept for the next open
    throw;
  }
}

// Gives, for example, "Row 3 of 500 fetched" while more rows may still come from the server, and
// "Row 3 of 620 total" once all have been fetched. The insert state is tested before the count, so
// a new row in an empty table reads "Inserting".
QString TDataTab::StatusText() const {
  if (!FDataQuery || !FDataQuery->Active()) return QStringLiteral("No rows");
  if (FDataQuery->State() == oradb::dsInsert) return QStringLiteral("Inserting");
  if (FDataQuery->RecordCount() > 0)
    return QStringLiteral("Row %1 of %2%3")
        .arg(FDataQuery->RecNo())
        .arg(FDataQuery->RecordCount())
        .arg(FDataQuery->Fetched() ? QStringLiteral(" total") : QStringLiteral(" fetched"));
  return QStringLiteral("No rows");
}

void TDataTab::DataQueryAfterScroll() {
  if (FStatus) FStatus->setText(StatusText());
}

// Rebuilds the named entries of one drop-down menu from the dialog's store and checks the current
// one. The fixed items stay; only actions whose Tag is 1 were added here and are deleted again.
void TDataTab::UpdateMenu(bool Filter) {
  QMenu* Menu = Filter ? FFilterMenu : FSortMenu;
  TDataStoreDialog* D = Filter ? static_cast<TDataStoreDialog*>(DataFilterDialog()) : DataSortDialog();
  const QString O = FFrame->ObjectName(), S = FFrame->SchemaParam();
  const QString Current = D->GetCurrentName(O, S);
  (Filter ? FRemoveFilter : FRemoveSort)->setEnabled(!Current.isEmpty());
  if (Current.isEmpty() && Filter) FNoFilter->setChecked(true);
  // actions() returns a copy of the list, so removing and deleting entries inside the loop is
  // allowed.
  for (QAction* A : Menu->actions())
    if (A->property("Tag").toInt() == 1) {
      Menu->removeAction(A);
      delete A;
    }
  // The group is exclusive by default: checking a named entry unchecks the "no filter" or "no
  // sort" item, and the other way round.
  auto* Group = new QActionGroup(Menu);
  Group->addAction(Filter ? FNoFilter : FNoSort);
  for (const QString& Name : DataEntryNames(D->ValuesList(), O, S)) {
    auto* A = new QAction(Name, Menu);
    A->setProperty("Tag", 1);
    A->setCheckable(true);
    Group->addAction(A);
    Menu->addAction(A);
    connect(A, &QAction::triggered, this, Guarded([this, Filter, Name] { ChooseEntry(Filter, Name); }));
    if (!Current.isEmpty() && Name == Current) A->setChecked(true);
  }
}

void TDataTab::UpdateFilterDropDownMenu() { UpdateMenu(true); }
void TDataTab::UpdateSortDropDownMenu() { UpdateMenu(false); }

// Makes the picked entry current in the store before the menu and the query are refreshed, as both
// read the current name from there.
void TDataTab::ChooseEntry(bool Filter, const QString& Name) {
  QString N = Name;
  N.remove(N.indexOf(QLatin1Char('&')), N.contains(QLatin1Char('&')) ? 1 : 0);
  if (Filter)
    DataFilterDialog()->SetCurrentDataFilter(FFrame->ObjectName(), FFrame->SchemaParam(), N);
  else
    DataSortDialog()->SetCurrentDataSort(FFrame->ObjectName(), FFrame->SchemaParam(), N);
  UpdateMenu(Filter);
  OpenQuery(true, true);
}

// Removes only the current marker; the named filter or sort stays stored and can be chosen again
// from the menu.
void TDataTab::NoEntry(bool Filter) {
  TDataStoreDialog* D = Filter ? static_cast<TDataStoreDialog*>(DataFilterDialog()) : DataSortDialog();
  D->RemoveCurrent(FFrame->ObjectName(), FFrame->SchemaParam());
  (Filter ? FNoFilter : FNoSort)->setChecked(true);
  UpdateMenu(Filter);
  OpenQuery(true, true);
}

// Deletes the entry itself along with the marker, unlike NoEntry. The name is taken from the
// checked menu item, so the menu has to reflect the store at this point.
void TDataTab::RemoveCurrentEntry(bool Filter) {
  QMenu* Menu = Filter ? FFilterMenu : FSortMenu;
  QString Name;
  for (QAction* A : Menu->actions())
    if (A->property("Tag").toInt() == 1 && A->isChecked()) Name = A->text();
  if (Name.contains(QLatin1Char('&'))) Name.remove(Name.indexOf(QLatin1Char('&')), 1);
  TDataStoreDialog* D = Filter ? static_cast<TDataStoreDialog*>(DataFilterDialog()) : DataSortDialog();
  D->RemoveEntry(FFrame->ObjectName(), FFrame->SchemaParam(), Name);
  (Filter ? FNoFilter : FNoSort)->setChecked(true);
  UpdateMenu(Filter);
  OpenQuery(true, true);
}

// Does nothing unless the frame is visible with its Data page active. The query is reopened only
// when the dialog is accepted; accepting also makes the edited entry current, so the menu is
// rebuilt first.
void TDataTab::OpenFilterDialog() {
  if (FFrame->isHidden() || FFrame->ActiveCaption() != QStringLiteral("Data")) return;
  if (DataFilterDialog()->Open(FFrame->ObjectName(), FFrame->SchemaParam(), ColumnNames())) {
    UpdateFilterDropDownMenu();
    OpenQuery(true, true);
  }
}

void TDataTab::OpenSortDialog() {
  if (FFrame->isHidden() || FFrame->ActiveCaption() != QStringLiteral("Data")) return;
  if (DataSortDialog()->Open(FFrame->ObjectName(), FFrame->SchemaParam(), ColumnNames())) {
    UpdateSortDropDownMenu();
    OpenQuery(true, true);
  }
}

// Runs before an edit, insert or delete. The transaction is started only if the session has none,
// so several changes share one and are committed or rolled back together.
void TDataTab::DataQueryBefore() {
  oradb::TOraSession* S = FFrame->Session();
  if (!S->InTransaction()) S->StartTransaction();
  UpdateTransactionActions();
}

void TDataTab::UpdateTransactionActions() {
  const bool In = FDataQuery && FFrame->Session()->InTransaction();
  // A view page never creates these two actions, hence the null test.
  for (const char* N : {"CommitAction", "RollbackAction"})
    if (QAction* A = FFrame->FindAction(QString::fromLatin1(N))) A->setEnabled(In);
}

// The order matters: the row being edited is posted into the cache, the cache is sent to the
// server, its change records are cleared, and only then does the session commit. If sending
// throws, the session commit is not reached and the transaction stays open.
void TDataTab::Commit() {
  if (!FDataQuery) return;
  if (FDataQuery->State() == oradb::dsEdit || FDataQuery->State() == oradb::dsInsert) FDataQuery->Post();
  FDataQuery->ApplyUpdates();
  FDataQuery->CommitUpdates();
  FFrame->Session()->Commit();
  DataQueryAfterScroll();
  UpdateTransactionActions();
}

// Drops the cached changes as well as those the server already has, then reads the rows again so
// that the grid shows the stored state. The explicit refresh keeps the quick sort.
void TDataTab::Rollback() {
  if (!FDataQuery) return;
  FDataQuery->CancelUpdates();
  FFrame->Session()->Rollback();
  OpenQuery(true, true);
  UpdateTransactionActions();
}

// Leaves the new row open in the insert state; Commit or DuplicateRows posts it if nothing else
// has done so.
void TDataTab::InsertRow() {
  if (!FDataQuery || !FDataQuery->Active()) return;
  FDataQuery->Insert();
  DataQueryAfterScroll();
}

void TDataTab::DeleteRows() {
  if (!FDataQuery || !FDataQuery->Active()) return;
  QList<int> Rows = FGrid->SelectedRecNos();
  if (Rows.isEmpty()) return;
  if (!AskYesOrNo(Rows.size() == 1 ? QStringLiteral("Delete record?") : QStringLiteral("Delete selected records?")))
    return;
  // The selected rows themselves go, from the last one up so that the
  // numbers of the others stay valid.
  std::sort(Rows.begin(), Rows.end(), std::greater<int>());
  FDataQuery->DisableControls();
  try {
    for (int RecNo : Rows) {
      FDataQuery->SetRecNo(RecNo);
      FDataQuery->Delete();
    }
  } catch (...) {
    // DisableControls needs a matching EnableControls, otherwise the grid would stay frozen after
    // a failed delete.
    FDataQuery->EnableControls();
    throw;
  }
  FDataQuery->EnableControls();
  FGrid->clearSelection();
  DataQueryAfterScroll();
  UpdateTransactionActions();
}

// Copies the selected rows as new ones. The last copy is left unposted in the insert state, so its
// values can still be changed before it is posted.
void TDataTab::DuplicateRows() {
  if (!FDataQuery || !FDataQuery->Active()) return;
  const QList<int> Rows = FGrid->SelectedRecNos();
  if (Rows.isEmpty()) return;
  QList<QVariantList> Values;
  // All values are read before the first insert, because inserted rows shift the record numbers
  // that the selection refers to.
  for (int RecNo : Rows) {
    QVariantList V;
    for (int I = 0; I < FDataQuery->FieldCount(); ++I) V << FDataQuery->RecordValue(RecNo, I);
    Values << V;
  }
  FDataQuery->DisableControls();
  try {
    for (const QVariantList& V : Values) {
      // Posts the previous copy before starting the next: three selected rows give two posts here
      // and leave the third open. A row the user was already inserting is posted the same way.
      if (FDataQuery->State() == oradb::dsInsert) FDataQuery->Post();
      FDataQuery->Insert();
      for (int I = 0; I < V.size(); ++I) FDataQuery->Fields(I)->SetValue(V[I]);
    }
  } catch (...) {
    FDataQuery->EnableControls();
    throw;
  }
  FDataQuery->EnableControls();
  DataQueryAfterScroll();
}

// Opens the dialog that suits the field's type: text and CLOB fields go to the text dialog, BLOB
// fields to the BLOB dialog, and other types are left to in-place editing. Edit is called only
// after a dialog has been accepted, so a cancelled one starts no transaction.
void TDataTab::EditCell() {
  if (!FDataQuery || !FDataQuery->Active() || !FGrid->currentIndex().isValid()) return;
  const int Field = FGrid->GridModel()->FieldIndex(FGrid->currentIndex().column());
  if (Field < 0) return;
  oradb::TOraField* F = FDataQuery->Fields(Field);
  if (F->DataType() == oradb::ftString || F->DataType() == oradb::ftOraClob) {
    if (StringDataDialog()->Open(F->FieldName(), F->AsString())) {
      FDataQuery->Edit();
      F->SetAsString(StringDataDialog()->StringData());
      FDataQuery->Post();
    }
    return;
  }
  if (F->DataType() != oradb::ftOraBlob) return;
  // The dialog's result picks the action: mrYes loads the value from a file, mrNo saves it to a
  // file, mrAbort empties the field, and anything else changes nothing.
  switch (BlobDialog()->Open(F)) {
    case mrYes:
      if (OpenFiles(FGrid, QString(), QStringLiteral("All Files|*.*"), QStringLiteral("Open"))) {
        QFile File(Files.value(0));
        // The file is opened before Edit, so one that cannot be read leaves the record untouched.
        if (!File.open(QIODevice::ReadOnly)) throw std::runtime_error("The file cannot be read.");
        FDataQuery->Edit();
        F->SetAsBytes(File.readAll());
        FDataQuery->Post();
      }
      break;
    case mrNo: {
      int Index = 1;
      if (SaveFile(FGrid, QString(), QStringLiteral("All Files|*.*"), QStringLiteral("Save As"), Index, QString(),
                   QString())) {
        SaveFileOrTell(Files.value(0), F->AsBytes());
      }
      break;
    }
    case mrAbort:
      FDataQuery->Edit();
      F->Clear();
      FDataQuery->Post();
      break;
    default: break;
  }
}
