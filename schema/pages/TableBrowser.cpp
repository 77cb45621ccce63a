/*
 * Builds the table page and decides, tab by tab, which query is opened for the selected table and
 * what happens once it is open. The constructor makes the actions first, then the tabs with their
 * grids, queries and buttons. From then on OpenQuery is the main way in: it hands the Data tab to
 * its TDataTab object and passes other queries to OpenDataSet, with TabQuery choosing one when
 * none is given. AfterOpen does the follow-up work by query name. Queries and grids are looked up
 * by object name, so a name given in the constructor must match its later uses.
 */
#include "schema/pages/TableBrowser.h"

#include "frame/FrameServices.h"
#include "frame/PageFrames.h"
#include "schema/SchemaHost.h"
#include "common/HandlerGuard.h"
#include "common/MessageDialogs.h"
#include "controls/VXInkEdit.h"
#include "controls/VXPageControl.h"
#include "controls/VXToolBar.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "schema/SchemaLib.h"
#include "schema/SchemaObjectLib.h"
#include "schema/pages/DBGrid.h"
#include "schema/pages/DataTab.h"
#include "schema/pages/ObjectQueries.h"
#include "schema/pages/TableSourceOptions.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

using oradb::TOraQuery;

TTableBrowserFrame::TTableBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session, const QString& SchemaParam)
    : TObjectBrowserFrame(QStringLiteral("TableBrowserFrame"), QStringLiteral("TablePageControl"), Session,
                          SchemaParam, ParentPanel) {
  ObjectParam = QStringLiteral("p_table_name");
  QAction* Refresh = Action(QStringLiteral("RefreshAction"));
  CreateSourceActions();
  // Makes a handler that runs a schema action by name. The inner lambda keeps only the pointer,
  // not a copy of the text, so Name must be a string literal or something else that outlives the
  // page.
  auto Schema = [this](const char* Name) { return [this, Name] { RunSchemaAction(QString::fromLatin1(Name)); }; };
  NewAction("AlterTableAction", QString(), QStringLiteral("Alter or recreate table"), 31, Schema("AlterTableAction"));
  NewAction("AnalyzeTableAction", QString(), QStringLiteral("Analyze table"), 37, Schema("AnalyzeTableAction"));
  // The page is refreshed only when the dialog's Open returns true, since the stored options
  // decide which parts TableSource writes.
  NewAction("SourceOptionsAction", QString(), QStringLiteral("Source options"), 68, [this] {
    if (TableSourceOptionsDialog()->Open()) RefreshActive();
  });
  NewAction("CreateConstraintAction", QString(), QStringLiteral("Create constraint"), 62,
            Schema("CreateConstraintForObjectAction"));
  NewAction("CreateIndexAction", QString(), QStringLiteral("Create index"), 63, Schema("CreateIndexForObjectAction"));
  // This action and the next two work on ConstraintsDBGrid, which is created further down. The
  // grid is looked up when the action runs, so the order here does not matter.
  NewAction("DropConstraintAction", QString(), QStringLiteral("Drop constraint"), 82, [this] {
    DropSelectedConstraints(*FSession, FSchemaParam, FObjectName, *Grid("ConstraintsDBGrid"));
  }, false);
  NewAction("EnableConstraintAction", QString(), QStringLiteral("Enable constraint"), 38, [this] {
    SetSelectedConstraintsStatus(*FSession, FSchemaParam, FObjectName, true, *Grid("ConstraintsDBGrid"));
  }, false);
  NewAction("DisableConstraintAction", QString(), QStringLiteral("Disable constraint"), 39, [this] {
    SetSelectedConstraintsStatus(*FSession, FSchemaParam, FObjectName, false, *Grid("ConstraintsDBGrid"));
  }, false);
  NewAction("DropIndexAction", QString(), QStringLiteral("Drop index"), 82, [this] { DropIndex(); }, false);
  // Looks an action up by name, so an action has to be created above before a tab can put it among
  // its buttons.
  auto A = [this](const char* Name) { return Action(QString::fromLatin1(Name)); };

  TTab* T = AddTab("ColumnsTabSheet", "Columns");
  AddGrid(T, "ColumnsDBGrid", NewQuery("ColumnsQuery", TableColumnsSQL()), true);
  AddButtons(T, {A("AlterTableAction"), A("AnalyzeTableAction"), nullptr, Refresh});
  AddTimestampLabel(T);

  T = AddTab("SourceTabSheet", "Source");
  // The tab shows an editor instead of a grid, so its query is attached by hand. AfterOpen answers
  // the opening of this query by generating the script.
  T->Query = NewQuery("SourceQuery", TableCommentSQL());
  AddEditor(T, "SourceInkEdit");
  AddButtons(T, {A("SQLEditorAction"), A("CopyToClipboardAction"), A("SaveToFileAction"), A("SourceOptionsAction"),
                 nullptr, Refresh});

  // The sheet is remembered so that OpenQuery and RefreshActive can tell this tab from the others
  // and leave its work to FDataTab.
  FDataSheet = T = AddTab("DataTabSheet", "Data");
  T->ButtonPanel->setObjectName(QStringLiteral("DataButtonPanel"));
  FDataTab = new TDataTab(this, T->Sheet, T->Layout, T->ButtonPanel, T->Bar, T->PanelCaption,
                          QStringLiteral("P_TABLE_NAME"), true);

  T = AddTab("ConstraintsTabSheet", "Constraints");
  QSplitter* S = AddSplitter(T);
  TVXDBGrid* G = AddGrid(T, "ConstraintsDBGrid", NewQuery("ConstraintsQuery", TableConstraintsSQL()), true, S);
  S->addWidget(G);
  S->addWidget(AddGrid(T, "ConstraintColumnsDBGrid", NewQuery("ConstraintColumnsQuery", ConstraintColumnsSQL(true)),
                       false, S));
  AddButtons(T, {A("CreateConstraintAction"), A("DropConstraintAction"), A("EnableConstraintAction"),
                 A("DisableConstraintAction"), nullptr, Refresh});
  // Moving to another constraint reloads the second grid with its columns, while a changed
  // selection only needs UpdateStatusActions.
  connect(G, &TVXDBGrid::CurrentRecordChanged, this, Guarded([this] { ConstraintScrolled(); }));
  connect(G, &TVXDBGrid::SelectionChanged, this, Guarded([this] { UpdateStatusActions(QStringLiteral("Constraint")); }));

  AddTriggersTab(TableTriggersSQL());

  T = AddTab("IndexesTabSheet", "Indexes");
  // The query is created without text; TabQuery or TableSource sets it from IndexesText before it
  // is opened.
  EnableOnSelection(AddGrid(T, "IndexesDBGrid", NewQuery("IndexesQuery", {}), true), {"DropIndexAction"});
  AddButtons(T, {A("CreateIndexAction"), A("DropIndexAction"), nullptr, Refresh});

  AddGrantsAndSynonymsTabs(QStringLiteral("p_table_name"));

  T = AddTab("ReferencedByTabSheet", "Referenced By");
  AddGrid(T, "ReferencedByDBGrid", NewQuery("ReferencedByQuery", ReferencesShellSQL(true)), false);
  AddButtons(T, {Refresh});
  T = AddTab("ReferencesTabSheet", "References");
  AddGrid(T, "ReferencesDBGrid", NewQuery("ReferencesQuery", ReferencesShellSQL(false)), false);
  AddButtons(T, {Refresh});
  // FillReferences writes the rows of these two queries itself with Edit, Append and Post, so they
  // cannot stay read-only.
  for (const char* Name : {"ReferencedByQuery", "ReferencesQuery"}) {
    TOraQuery* Q = Query(QString::fromLatin1(Name));
    Q->ReadOnly = false;
    Q->LocalUpdate = true;
    Q->FetchAll = false;
  }
  AddDependenciesTab(QStringLiteral("p_table_name"), false);
  FPageControl->setCurrentIndex(0);
}

// Ties a query to the selected table and schema. TableSource calls this too when it opens
// SourceQuery on its own.
void TTableBrowserFrame::BindParams(TOraQuery* Q) {
  BindParam(*Q, QStringLiteral("p_table_name"), FObjectName);
  BindParam(*Q, QStringLiteral("p_owner"), FSchemaParam);
}

QString TTableBrowserFrame::IndexesText() {
  return IndexesSQL(QStringLiteral("table_name"), IndexColumnsHaveOrder()).join(QLatin1Char('\n'));
}

// Finds the query behind a tab, or nullptr without a tab. The indexes query is the special case,
// as its text is chosen at run time.
TOraQuery* TTableBrowserFrame::TabQuery(TTab* Tab) {
  if (!Tab) return nullptr;
  if (Tab->Sheet->objectName() == QStringLiteral("IndexesTabSheet")) {
    TOraQuery* Q = Query(QStringLiteral("IndexesQuery"));
    // The text is left alone while the query is open for this very table, for example with
    // BoundObject "HR.JOBS" when schema HR and table JOBS are current. A closed query, or one
    // bound to another table, gets its text set anew.
    if (!(Q->Active() && Q->property("BoundObject").toString() == FSchemaParam + QLatin1Char('.') + FObjectName))
      Q->SetSQLText(IndexesText());
    return Q;
  }
  return Tab->Query;
}

// Without a query the active tab decides, and with one the active tab plays no part. That lets
// TableSource reopen the columns, indexes or constraints query while the Source tab is showing.
void TTableBrowserFrame::OpenQuery(TOraQuery* Q, bool RefreshQuery) {
  TTab* T = ActiveTab();
  if (!Q && T == FDataSheet) {
    FDataTab->OpenQuery(RefreshQuery, false);
    return;
  }
  // DataQuery can be null, so Q is tested first; otherwise a null Q on another tab would match it
  // and be sent to the Data tab.
  if (Q && Q == FDataTab->DataQuery()) {
    FDataTab->OpenQuery(RefreshQuery, true);
    return;
  }
  if (!Q) {
    Q = TabQuery(T);
    // The timestamp is set only when the tab's own query was asked for, not when a caller names a
    // query.
    if (T && T->Main) SetTimestamp();
  }
  if (!Q) return;
  OpenDataSet(Q, RefreshQuery);
}

// On the Data tab an open transaction is settled before the rows are read again: a true answer
// commits through FDataTab, a false one rolls the session back. Other tabs reopen their query
// without asking.
void TTableBrowserFrame::RefreshActive() {
  if (ActiveTab() == FDataSheet) {
    oradb::TOraSession* S = FSession;
    if (S->InTransaction()) {
      if (AskCommitOrRollback(QStringLiteral("%1@%2").arg(S->Schema(), S->Server())))
        FDataTab->Commit();
      else
        S->Rollback();
    }
    FDataTab->UpdateTransactionActions();
    // Before the data query exists there is nothing to reopen, so a refresh then stops after
    // updating the transaction actions.
    if (FDataTab->DataQuery()) FDataTab->OpenQuery(true, true);
    return;
  }
  OpenQuery(nullptr, true);
}

// The follow-up work depends on the query's object name. Queries not named here, such as
// ColumnsQuery or IndexesQuery, need none.
void TTableBrowserFrame::AfterOpen(TOraQuery* Q) {
  const QString N = Q->objectName();
  if (N == QStringLiteral("SourceQuery")) {
    GenerateTableSource();
  } else if (N == QStringLiteral("ConstraintsQuery")) {
    TVXDBGrid* G = Grid(QStringLiteral("ConstraintsDBGrid"));
    G->HideField(4);
    G->HideField(5);
    AutoSizeDBGridColumns(*G, false);
    // Called directly so that the columns of the current constraint are loaded even if no record
    // change is signalled after opening.
    ConstraintScrolled();
  } else if (N == QStringLiteral("TriggersQuery")) {
    TVXDBGrid* G = Grid(QStringLiteral("TriggersDBGrid"));
    G->HideField(4);
    G->HideField(5);
    AutoSizeDBGridColumns(*G, false);
    TriggerScrolled();
  } else if (N == QStringLiteral("ReferencedByQuery")) {
    FillReferences(true);
  } else if (N == QStringLiteral("ReferencesQuery")) {
    FillReferences(false);
  }
}

void TTableBrowserFrame::ConstraintScrolled() {
  TOraQuery* C = Query(QStringLiteral("ConstraintsQuery"));
  // While the query's controls are disabled, its cursor may be moving through rows for other
  // reasons, so the columns are not reloaded for each one.
  if (C->ControlsDisabled()) return;
  OpenConstraintColumns();
  // The two fields are hidden after OpenConstraintColumns, each time the columns are opened.
  Grid(QStringLiteral("ConstraintColumnsDBGrid"))->HideField(3);
  Grid(QStringLiteral("ConstraintColumnsDBGrid"))->HideField(4);
  UpdateStatusActions(QStringLiteral("Constraint"));
}

// Drops the index of the current row after a confirmation. An empty name, as when no row is
// current, ends it before the question is asked.
void TTableBrowserFrame::DropIndex() {
  TVXDBGrid* G = Grid(QStringLiteral("IndexesDBGrid"));
  const QString Name = G->CurrentText(QStringLiteral("Index Name"));
  if (Name.isEmpty() || !AskYesOrNo(QStringLiteral("Drop index %1, are you sure?").arg(Name))) return;
  // The error is shown here and goes no further, so the list below is reopened whether or not the
  // statement succeeded.
  try {
    FSession->ExecSQL(QStringLiteral("DROP INDEX %1").arg(QualifiedName(FSchemaParam, Name)));
  } catch (const std::exception& E) {
    ShowErrorMessage(QString::fromUtf8(E.what()));
  }
  OpenQuery(Query(QStringLiteral("IndexesQuery")), true);
}

// Fills one of the two reference lists by pairing foreign keys with the keys they point to. The
// first dictionary text finds the constraints of this table, the second is run once for each of
// them to find the other side, and each pair becomes one row of the shell query.
void TTableBrowserFrame::FillReferences(bool ReferencedBy) {
  // Keys (name, table, columns) of a dictionary text, grouped by constraint in row order.
  struct TKey {
    QString Table, Name, Ref, Columns;
  };
  auto Keys = [this](const QStringList& SQL, const QString& Param, const QString& Value) {
    TOraQuery Q;
    Q.SetSession(FSession);
    Q.SetSQLText(SQL.join(QLatin1Char('\n')));
    BindParam(Q, QStringLiteral("P_OWNER"), FSchemaParam);
    BindParam(Q, Param, Value);
    OpenAndWait(Q);
    QList<TKey> R;
    for (Q.First(); !Q.Eof(); Q.Next()) {
      const QString Name = Q.FieldByName(QStringLiteral("CONSTRAINT_NAME"))->AsString();
      const QString Column = Q.FieldByName(QStringLiteral("COLUMN_NAME"))->AsString();
      // Only the last key is compared, so the rows of one constraint must be adjacent. Rows (FK1,
      // A), (FK1, B), (FK2, C) give FK1 with "A, B" and FK2 with "C".
      if (R.isEmpty() || R.last().Name != Name) {
        TKey K{Q.FieldByName(QStringLiteral("TABLE_NAME"))->AsString(), Name, QString(), Column};
        // Not every text has to select this field; without it Ref stays empty. The References
        // branch needs it to look up the key a foreign key points to.
        if (oradb::TOraField* F = Q.FindField(QStringLiteral("R_CONSTRAINT_NAME"))) K.Ref = F->AsString();
        R << K;
      } else {
        R.last().Columns += QStringLiteral(", ") + Column;
      }
    }
    return R;
  };
  TOraQuery* Shell = Query(ReferencedBy ? QStringLiteral("ReferencedByQuery") : QStringLiteral("ReferencesQuery"));
  bool First = true;
  // The first pair overwrites the row the shell is standing on and later pairs are appended.
  // Without pairs the shell keeps the content it was opened with.
  auto Put = [&](const TKey& Mine, const TKey& Other) {
    if (First)
      Shell->Edit();
    else
      Shell->Append();
    First = false;
    // "Table"/"Columns"/"Foreign Key" name the referencing side.
    Shell->FieldByName(QStringLiteral("Table"))->SetAsString(Mine.Table);
    Shell->FieldByName(QStringLiteral("Foreign Key"))->SetAsString(Mine.Name);
    Shell->FieldByName(QStringLiteral("Columns"))->SetAsString(Mine.Columns);
    Shell->FieldByName(QStringLiteral("Ref. Table"))->SetAsString(Other.Table);
    Shell->FieldByName(QStringLiteral("Ref. Constraint"))->SetAsString(Other.Name);
    Shell->FieldByName(QStringLiteral("Ref. Columns"))->SetAsString(Other.Columns);
    Shell->Post();
  };
  Shell->First();
  if (ReferencedBy) {
    // Here this table holds the referenced key, so the keys found first go in as Other and the
    // foreign keys found second as Mine. The other branch finds them in reverse order but passes
    // them to Put in the same one.
    for (const TKey& Key : Keys(ReferencedBy1SQL(), QStringLiteral("P_TABLE_NAME"), FObjectName))
      for (const TKey& Fk : Keys(ReferencedBy2SQL(), QStringLiteral("P_CONSTRAINT_NAME"), Key.Name)) Put(Fk, Key);
  } else {
    for (const TKey& Fk : Keys(References1SQL(), QStringLiteral("P_TABLE_NAME"), FObjectName))
      for (const TKey& Key : Keys(References2SQL(), QStringLiteral("P_CONSTRAINT_NAME"), Fk.Ref)) Put(Fk, Key);
  }
  Shell->First();
  if (TVXDBGrid* G = Grid(ReferencedBy ? QStringLiteral("ReferencedByDBGrid") : QStringLiteral("ReferencesDBGrid")))
    AutoSizeDBGridColumns(*G, false);
}

// Goes by the caption of the active tab, so the texts must match those given to AddTab. On other
// tabs it does nothing.
void TTableBrowserFrame::CopyToClipboard() {
  const QString C = ActiveCaption();
  if (C == QStringLiteral("Source"))
    Editor(QStringLiteral("SourceInkEdit"))->CopyToClipboard();
  else if (C == QStringLiteral("Data"))
    CopyGridToClipboard(*FDataTab->DataDBGrid());
}

bool TTableBrowserFrame::QueryOpened() const { return FDataTab->QueryOpened(); }
void TTableBrowserFrame::UpdateFilterDropDownMenu() { FDataTab->UpdateFilterDropDownMenu(); }
void TTableBrowserFrame::UpdateSortDropDownMenu() { FDataTab->UpdateSortDropDownMenu(); }
void TTableBrowserFrame::SetShowDataSearchPanel(bool Value) { FDataTab->SetShowDataSearchPanel(Value); }

void TTableBrowserFrame::GetTableComments() {
  // The leading :: is needed because this method hides the free function of the same name.
  const QString C = ::GetTableComments(*FSession, FSchemaParam, FObjectName);
  SchemaHost().SetStatusPanelText(3, C);
}

void TTableBrowserFrame::GenerateTableSource() {
  TVXInkEdit* E = Editor(QStringLiteral("SourceInkEdit"));
  // Cleared first because TableSource runs queries and processes events on the way; the previous
  // script would otherwise stay visible meanwhile.
  E->Clear();
  E->SetText(TableSource());
}
