/*
 * Builds the shared frame of an object page and reads its data on demand. AddTab, NewQuery,
 * AddGrid and AddEditor put a page together without running its tab queries. Showing a tab or
 * refreshing it leads to OpenQuery, which picks the active tab's query and hands it to
 * OpenDataSet; that binds the object and schema, runs the query, sizes the grids on it and ends in
 * the AfterOpen hook. Actions and queries are registered by name, and handlers look their widgets
 * up by name when they run. An action must therefore exist before AddButtons asks for it, while
 * the grid it works on may come later.
 */
#include "schema/pages/ObjectPage.h"

#include "frame/FrameServices.h"
#include "schema/SchemaHost.h"
#include "common/HandlerGuard.h"
#include "common/OptionsContainer.h"
#include "controls/EditorStyle.h"
#include "controls/HighlighterColors.h"
#include "controls/VXImageList.h"
#include "controls/VXPageControl.h"
#include "controls/VXToolBar.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "editor/highlight/InkSQLHighlighter.h"
#include "schema/SchemaLib.h"
#include "schema/SchemaObjectLib.h"
#include "schema/pages/DBGrid.h"
#include "schema/pages/ObjectQueries.h"
#include "schema/pages/PageCustomize.h"
#include "common/MessageDialogs.h"
#include "controls/VXInkEdit.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

using oradb::TOraDataSet;
using oradb::TOraQuery;

TObjectBrowserFrame::TObjectBrowserFrame(const QString& FrameName, const QString& PageControlName,
                                         oradb::TOraSession* Session, const QString& SchemaParam,
                                         QWidget* ParentPanel)
    : QWidget(ParentPanel), FSession(Session), FSchemaParam(SchemaParam) {
  setObjectName(FrameName);
  // The page starts hidden, and the tab-change handler below does nothing while it is hidden, so
  // adding tabs during construction runs no query.
  hide();
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  FPageControl = new TVXPageControl(this);
  FPageControl->setObjectName(PageControlName);
  L->addWidget(FPageControl);
  FHighlighter = new TInkSQLHighlighter(this);
  FHighlighter->setObjectName(QStringLiteral("InkSQLHighlighter"));
  FHighlighter->SetSQLDialect(TInkSQLHighlighter::sqlOracle);
  // The lambda calls the virtual RefreshActive when the action fires, so a derived page's override
  // is the one that runs.
  NewAction("RefreshAction", QStringLiteral("Refresh"), QStringLiteral("Refresh"), 40, [this] { RefreshActive(); });
  QAction* Customize = NewAction("CustomizeAction", QStringLiteral("&Customize Page Control..."),
                                 QStringLiteral("Customize page control"), -1,
                                 [this] { CustomizePageControlDialog()->Open(FPageControl); });
  // With this policy a right click on the tab bar shows the bar's own action list as its menu, so
  // adding the action is all that is needed.
  FPageControl->tabBar()->setContextMenuPolicy(Qt::ActionsContextMenu);
  FPageControl->tabBar()->addAction(Customize);
  connect(FPageControl, &QTabWidget::currentChanged, this, Guarded([this] {
    if (!FOpening && !isHidden()) OpenQuery(false);
  }));
}

// Detaches the shared highlighter from each tab's recorded editor while both still exist;
// QWidget's destructor deletes the child widgets afterwards. The TTab records are plain structs
// without a Qt parent, so they have to be deleted here.
TObjectBrowserFrame::~TObjectBrowserFrame() {
  for (TTab* T : FTabs)
    if (T->Editor) T->Editor->SetHighlighter(nullptr);
  qDeleteAll(FTabs);
}

// The search covers all descendants, so editors inside splitters are restyled too. The highlighter
// is shared by the editors and is recoloured once.
void TObjectBrowserFrame::UpdateEditorStyles() {
  const QList<TVXInkEdit*> Editors = findChildren<TVXInkEdit*>();
  for (TVXInkEdit* E : Editors) UpdateInkEditStyle(E);
  if (FHighlighter) UpdateSQLHighlighterColors(FHighlighter, palette().color(QPalette::Base));
}

// Takes each button bar out of its layout and puts it back first or last. Only tabs that exist at
// the time of the call are moved, because AddTab itself puts the bar below the content.
void TObjectBrowserFrame::SetObjectFrameAlign(Qt::Alignment Value) {
  FObjectFrameAlign = Value;
  for (TTab* T : FTabs) {
    T->Layout->removeWidget(T->ButtonPanel);
    if (Value & Qt::AlignTop)
      T->Layout->insertWidget(0, T->ButtonPanel);
    else
      T->Layout->addWidget(T->ButtonPanel);
  }
}

void TObjectBrowserFrame::SetHighlighterTableNames(const QStringList& Names) { FHighlighter->SetTableNames(Names); }

// Creates an empty tab whose layout holds just the button bar; AddGrid, AddEditor and AddSplitter
// later insert their content in front of that bar. The returned record belongs to FTabs and is
// freed by the destructor.
TObjectBrowserFrame::TTab* TObjectBrowserFrame::AddTab(const QString& SheetName, const QString& Caption) {
  auto* T = new TTab;
  T->Sheet = new QWidget(FPageControl);
  T->Sheet->setObjectName(SheetName);
  T->Layout = new QVBoxLayout(T->Sheet);
  T->Layout->setContentsMargins(0, 0, 0, 0);
  T->Layout->setSpacing(0);
  T->ButtonPanel = new QWidget(T->Sheet);
  // SheetName must end in "TabSheet", whose 8 characters are cut off: "GrantsTabSheet" has 14, so
  // the first 6 are kept and the panel becomes "GrantsButtonPanel".
  T->ButtonPanel->setObjectName(SheetName.left(SheetName.size() - int(strlen("TabSheet"))) + "ButtonPanel");
  auto* BL = new QHBoxLayout(T->ButtonPanel);
  BL->setContentsMargins(2, 1, 2, 1);
  T->Bar = new TVXToolBar(T->ButtonPanel);
  T->Bar->setIconSize(QSize(16, 16));
  BL->addWidget(T->Bar);
  T->PanelCaption = new QLabel(T->ButtonPanel);
  T->PanelCaption->setAlignment(Qt::AlignCenter);
  BL->addWidget(T->PanelCaption, 1);
  T->Layout->addWidget(T->ButtonPanel);
  // The first page added becomes current at once, which fires currentChanged before the record is
  // in FTabs; ActiveTab would find no tab at that moment.
  FPageControl->addTab(T->Sheet, Caption);
  FTabs << T;
  return T;
}

// Prepares a read-only query and registers it under Name without opening it; parameters are bound
// at opening time. Names must be unique within the page, since a second query of the same name
// takes over the entry in FQueries.
TOraQuery* TObjectBrowserFrame::NewQuery(const QString& Name, const QStringList& Lines) {
  auto* Q = new TOraQuery(this);
  Q->setObjectName(Name);
  Q->FetchAll = true;
  Q->ReadOnly = true;
  Q->AutoCommit = false;
  Q->SetSQLText(Lines.join(QLatin1Char('\n')));
  FQueries.insert(Name, Q);
  SetQuerySessions(this, FSession);
  return Q;
}

// The first grid and the first query given to a tab become the tab's own, and by default that
// query is the one OpenQuery runs. The order of calls therefore matters: add the master grid
// before a detail grid, whose query has to be opened separately, as OpenConstraintColumns does.
TVXDBGrid* TObjectBrowserFrame::AddGrid(TTab* Tab, const QString& Name, TOraQuery* Query, bool MultiSelect,
                                        QWidget* Container) {
  auto* G = new TVXDBGrid(Name, MultiSelect, Container ? Container : Tab->Sheet);
  G->SetDataSet(Query);
  // Inserted just before the button bar with stretch 1, so the content takes the free height. With
  // a Container the caller does the placing.
  if (!Container) Tab->Layout->insertWidget(Tab->Layout->indexOf(Tab->ButtonPanel), G, 1);
  if (!Tab->Grid) Tab->Grid = G;
  if (!Tab->Query) Tab->Query = Query;
  return G;
}

// Placement follows the same rule as in AddGrid, and the tab's first editor becomes the one that
// Copy and the Source actions use.
TVXInkEdit* TObjectBrowserFrame::AddEditor(TTab* Tab, const QString& Name, QWidget* Container) {
  auto* E = new TVXInkEdit(Container ? Container : Tab->Sheet);
  E->setObjectName(Name);
  E->setFont(FixedPitchFont(QStringLiteral("Courier New"), 10));
  E->Gutter().SetShowLineNumbers(true);
  E->SetHighlighter(FHighlighter);
  E->SetReadOnly(true);
  // Only the page changes the text: each new text is shown from its start,
  // not scrolled to where setting it left the caret (the end of the last line).
  E->OnChange = [](TCustomInkEdit* Sender) {
    Sender->SetCaretXY({1, 1});
    Sender->SetLeftChar(1);
    Sender->SetTopLine(1);
  };
  if (!Container) Tab->Layout->insertWidget(Tab->Layout->indexOf(Tab->ButtonPanel), E, 1);
  if (!Tab->Editor) Tab->Editor = E;
  return E;
}

QSplitter* TObjectBrowserFrame::AddSplitter(TTab* Tab) {
  auto* S = new QSplitter(Qt::Vertical, Tab->Sheet);
  S->setObjectName(QStringLiteral("Splitter"));
  Tab->Layout->insertWidget(Tab->Layout->indexOf(Tab->ButtonPanel), S, 1);
  return S;
}

void TObjectBrowserFrame::AddButtons(TTab* Tab, const QList<QAction*>& Actions) {
  for (QAction* A : Actions) {
    // A null entry in the list stands for a separator.
    if (!A)
      Tab->Bar->addSeparator();
    else
      Tab->Bar->addAction(A);
  }
}

void TObjectBrowserFrame::AddTimestampLabel(TTab* Tab) {
  // Marks the tab so that OpenQuery renews the timestamp whenever the tab is shown, even if the
  // query keeps its rows.
  Tab->Main = true;
  FTimestampLabel = new QLabel(Tab->ButtonPanel);
  FTimestampLabel->setObjectName(QStringLiteral("CreationAndModificationTimestampLabel"));
  Tab->ButtonPanel->layout()->addWidget(FTimestampLabel);
}

// Caption and Hint stand in for each other when one is empty, and a negative Image means no icon.
// The action is registered under Name, replacing an earlier entry of that name. Actions that
// depend on a selection are created with Enabled false, because the enabling code runs only on
// later grid events.
QAction* TObjectBrowserFrame::NewAction(const QString& Name, const QString& Caption, const QString& Hint, int Image,
                                        std::function<void()> Run, bool Enabled) {
  auto* A = new QAction(Caption.isEmpty() ? Hint : Caption, this);
  A->setObjectName(Name);
  A->setToolTip(Hint.isEmpty() ? Caption : Hint);
  if (Image >= 0) A->setIcon(ImageListIcon(Image));
  A->setEnabled(Enabled);
  connect(A, &QAction::triggered, this, Guarded([Run] {
    if (Run) Run();
  }));
  FActions.insert(Name, A);
  return A;
}

TObjectBrowserFrame::TTab* TObjectBrowserFrame::ActiveTab() const {
  QWidget* W = FPageControl->currentWidget();
  for (TTab* T : FTabs)
    if (T->Sheet == W) return T;
  return nullptr;
}

// Compares with each tab's own query only, so a detail query added later to the same tab gives
// nullptr.
TObjectBrowserFrame::TTab* TObjectBrowserFrame::TabOf(TOraDataSet* Query) const {
  for (TTab* T : FTabs)
    if (T->Query == Query) return T;
  return nullptr;
}

QString TObjectBrowserFrame::ActiveCaption() const {
  return FPageControl->currentIndex() < 0 ? QString() : FPageControl->PageCaption(FPageControl->currentIndex());
}

// Searches all descendants by the widget's object name, such as "GrantsDBGrid", so grids inside
// splitters are found as well. An unknown name gives nullptr.
TVXDBGrid* TObjectBrowserFrame::Grid(const QString& Name) const { return findChild<TVXDBGrid*>(Name); }
TVXInkEdit* TObjectBrowserFrame::Editor(const QString& Name) const { return findChild<TVXInkEdit*>(Name); }
TOraQuery* TObjectBrowserFrame::Query(const QString& Name) const { return FQueries.value(Name); }

// ObjectParam must match the parameter name used in the page's query texts. A page whose queries
// have no p_owner parameter sets OwnerParam to false.
void TObjectBrowserFrame::BindParams(TOraQuery* Q) {
  BindParam(*Q, ObjectParam, FObjectName);
  if (OwnerParam) BindParam(*Q, QStringLiteral("p_owner"), FSchemaParam);
}

void TObjectBrowserFrame::AfterOpen(TOraQuery*) {}

void TObjectBrowserFrame::SetTimestamp() {
  if (!FTimestampLabel) return;
  // Cleared first, so that the previous object's text does not stay when the option is off or the
  // reading raises an error.
  FTimestampLabel->clear();
  if (OptionsContainer()->ShowObjectCreationAndModificationTimestamp)
    FTimestampLabel->setText(GetCreationAndModificationTimestamp(*FSession, FSchemaParam, FObjectName));
}

// Remembers in the query's "BoundObject" property which object its rows belong to, for example
// "HR.EMPLOYEES". If the query is active and the property matches, the call returns false and
// neither the grids nor AfterOpen are touched. Changing the object or the schema makes the texts
// differ, so the query is closed, bound anew and run.
bool TObjectBrowserFrame::OpenDataSet(TOraQuery* Q, bool RefreshQuery) {
  // A query that shows this object of this schema already keeps its rows.
  const QString Bound = FSchemaParam + QLatin1Char('.') + FObjectName;
  if (!RefreshQuery && Q->Active() && Q->property("BoundObject").toString() == Bound) return false;
  QApplication::setOverrideCursor(Qt::BusyCursor);
  try {
    Q->Close();
    Q->UnPrepare();
    BindParams(Q);
    Q->setProperty("BoundObject", Bound);
    OpenAndWait(*Q);
  } catch (...) {
    // The mark was set before the query ran, so a failure must remove it; otherwise a query still
    // active could pass for one showing this object. The override cursor is a stack, so each way
    // out restores it exactly once.
    Q->setProperty("BoundObject", QVariant());
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  // The query may be shown by any grid on any tab, including one inside a splitter, so all of them
  // are searched. Columns are sized only now because the rows must be there first.
  for (TTab* T : FTabs)
    for (TVXDBGrid* G : T->Sheet->findChildren<TVXDBGrid*>())
      if (G->DataSet() == Q) {
        G->SetDataSet(Q);
        AutoSizeDBGridColumns(*G, false);
      }
  // Runs last, so an override finds the rows loaded and the grids already sized.
  AfterOpen(Q);
  return true;
}

void TObjectBrowserFrame::OpenQuery(bool RefreshQuery) {
  TTab* T = ActiveTab();
  // The active tab can be null here. An override of TabQuery must answer nullptr for a null tab,
  // because the tab is used below without a further check.
  TOraQuery* Q = TabQuery(T);
  if (!Q) return;
  if (T->Main) SetTimestamp();
  OpenDataSet(Q, RefreshQuery);
}

void TObjectBrowserFrame::RefreshActive() { OpenQuery(true); }

// Prefers the active tab's editor and falls back to the first tab that has one, in the order the
// tabs were added. This lets the Source actions work while a grid tab is in front.
TVXInkEdit* TObjectBrowserFrame::SourceEditor() const {
  TTab* T = ActiveTab();
  if (T && T->Editor) return T->Editor;
  for (TTab* Tab : FTabs)
    if (Tab->Editor) return Tab->Editor;
  return nullptr;
}

// Unlike the Source actions this has no fallback to another tab, so Copy on a tab without an
// editor does not pick up text from an editor that is out of view.
void TObjectBrowserFrame::CopyToClipboard() {
  TTab* T = ActiveTab();
  if (T && T->Editor) T->Editor->CopyToClipboard();
}

bool TObjectBrowserFrame::SelectionFound() const {
  TVXInkEdit* E = SourceEditor();
  return E && E->SelAvail();
}

// Each handler asks for the source editor when it runs, so these actions can be created before any
// editor exists, and they do nothing when there is none.
void TObjectBrowserFrame::CreateSourceActions() {
  NewAction("SQLEditorAction", QString(), QStringLiteral("Load in Editor"), 21, [this] {
    TVXInkEdit* E = SourceEditor();
    if (!E) return;
    SchemaHost().LoadSQLIntoEditor(QStringLiteral("%1@%2").arg(FSession->Schema(), FSession->Server()), E->Text());
  });
  NewAction("CopyToClipboardAction", QString(), QStringLiteral("Copy to clipboard"), 7, [this] {
    if (TVXInkEdit* E = SourceEditor()) CopyAllToClipboard(*E);
  });
  NewAction("SaveToFileAction", QString(), QStringLiteral("Save to a file"), 3, [this] {
    if (TVXInkEdit* E = SourceEditor()) SaveSQL(this, *E);
  });
}

// The refresh rereads the active tab only; the other tabs keep their rows until they are refreshed
// or shown for another object.
void TObjectBrowserFrame::RunSchemaAction(const QString& Name) {
  ExecuteActionByName(FSchemaActionList, Name);
  RefreshActive();
}

// The grid is looked up by name when the action runs, so it may be added after this call. Revoke
// starts disabled and depends on EnableOnSelection being set up for that grid.
void TObjectBrowserFrame::CreateGrantActions(const QString& GridName) {
  NewAction("GrantPrivilegesAction", QString(), QStringLiteral("Grant privileges"), 70,
            [this] { RunSchemaAction(QStringLiteral("GrantPrivilegesForObjectAction")); });
  NewAction("RevokePrivilegesAction", QString(), QStringLiteral("Revoke privileges"), 71, [this, GridName] {
    if (TVXDBGrid* G = Grid(GridName)) RevokeSelectedPrivileges(*FSession, FSchemaParam, FObjectName, *G);
  }, false);
}

void TObjectBrowserFrame::CreateSynonymActions(const QString& GridName) {
  NewAction("CreateSynonymAction", QString(), QStringLiteral("Create synonym"), 65,
            [this] { RunSchemaAction(QStringLiteral("CreateSynonymForObjectAction")); });
  NewAction("DropSynonymAction", QString(), QStringLiteral("Drop synonym"), 82, [this, GridName] {
    if (TVXDBGrid* G = Grid(GridName)) DropSelectedSynonyms(*FSession, *G);
  }, false);
}

// Nothing is put between the two parts, so the blank or line break that separates them must
// already be in Description or Body.
QString TObjectBrowserFrame::TriggerText(const QString& Description, const QString& Body) {
  return QStringLiteral("CREATE OR REPLACE TRIGGER ") + Description + Body;
}

// The state is set only when the selection changes, not at this call, so the actions must be
// created disabled. Names without an action are skipped.
void TObjectBrowserFrame::EnableOnSelection(TVXDBGrid* Grid, const QStringList& ActionNames) {
  auto Update = [this, Grid, ActionNames] {
    const bool Any = Grid->SelectedCount() > 0;
    for (const QString& N : ActionNames)
      if (QAction* A = FindAction(N)) A->setEnabled(Any);
  };
  connect(Grid, &TVXDBGrid::SelectionChanged, this, Guarded(Update));
}

// Kind forms both the grid name and the action names: "Trigger" gives "TriggersDBGrid" and
// "EnableTriggerAction". An empty status, as with no current row, disables all three actions.
void TObjectBrowserFrame::UpdateStatusActions(const QString& Kind) {
  TVXDBGrid* G = Grid(Kind + QStringLiteral("sDBGrid"));
  if (!G) return;
  const QString Status = G->CurrentText(QStringLiteral("Status"));
  const int N = G->SelectedCount();
  const bool Any = !Status.isEmpty() && N > 0;
  auto Set = [this, &Kind](const char* Verb, bool On) {
    if (QAction* A = FindAction(QString::fromLatin1(Verb) + Kind + QStringLiteral("Action"))) A->setEnabled(On);
  };
  // Only the current row's status is read. One selected row that is "Enabled" allows Disable but
  // not Enable; with two or more rows selected both are allowed, since the others may have a
  // different status.
  Set("Enable", Any && (Status != QStringLiteral("Enabled") || N > 1));
  Set("Disable", Any && (Status == QStringLiteral("Enabled") || N > 1));
  Set("Drop", Any);
}

// The actions come first because Action raises for a name not yet registered. SQL has to return
// the columns Status, DESCRIPTION and TRIGGER_BODY, which the handlers connected at the end read
// from the current row.
void TObjectBrowserFrame::AddTriggersTab(const QStringList& SQL) {
  NewAction("CreateTriggerAction", QString(), QStringLiteral("Create trigger"), 61,
            [this] { RunSchemaAction(QStringLiteral("CreateTriggerForObjectAction")); });
  NewAction("DropTriggerAction", QString(), QStringLiteral("Drop trigger"), 82,
            [this] { DropSelectedTriggers(*FSession, FSchemaParam, *Grid(QStringLiteral("TriggersDBGrid"))); }, false);
  NewAction("EnableTriggerAction", QString(), QStringLiteral("Enable trigger"), 38, [this] {
    SetSelectedTriggersStatus(*FSession, FSchemaParam, *Grid(QStringLiteral("TriggersDBGrid")), true);
  }, false);
  NewAction("DisableTriggerAction", QString(), QStringLiteral("Disable trigger"), 39, [this] {
    SetSelectedTriggersStatus(*FSession, FSchemaParam, *Grid(QStringLiteral("TriggersDBGrid")), false);
  }, false);
  TTab* T = AddTab(QStringLiteral("TriggersTabSheet"), QStringLiteral("Triggers"));
  QSplitter* S = AddSplitter(T);
  // With the splitter as container the widgets stay out of the tab's layout; the order of the
  // addWidget calls puts the grid above the text.
  TVXDBGrid* G = AddGrid(T, QStringLiteral("TriggersDBGrid"), NewQuery(QStringLiteral("TriggersQuery"), SQL), true, S);
  S->addWidget(G);
  S->addWidget(AddEditor(T, QStringLiteral("TriggerInkEdit"), S));
  AddButtons(T, {Action(QStringLiteral("CreateTriggerAction")), Action(QStringLiteral("DropTriggerAction")),
                 Action(QStringLiteral("EnableTriggerAction")), Action(QStringLiteral("DisableTriggerAction")), nullptr,
                 Action(QStringLiteral("RefreshAction"))});
  connect(G, &TVXDBGrid::CurrentRecordChanged, this, Guarded([this] { TriggerScrolled(); }));
  connect(G, &TVXDBGrid::SelectionChanged, this, Guarded([this] { UpdateStatusActions(QStringLiteral("Trigger")); }));
}

void TObjectBrowserFrame::TriggerScrolled() {
  TVXDBGrid* G = Grid(QStringLiteral("TriggersDBGrid"));
  TVXInkEdit* E = Editor(QStringLiteral("TriggerInkEdit"));
  if (!G || !E) return;
  // Cleared before the row is read, so a list without triggers leaves no text of an earlier one.
  E->Clear();
  const QString Description = G->CurrentText(QStringLiteral("DESCRIPTION"));
  if (!Description.isEmpty()) E->SetText(TriggerText(Description, G->CurrentText(QStringLiteral("TRIGGER_BODY"))));
  UpdateStatusActions(QStringLiteral("Trigger"));
}

// Param has to be the name that BindParams binds to the object, since both queries are opened
// through OpenDataSet like any other tab query. The actions are created first because AddButtons
// needs them.
void TObjectBrowserFrame::AddGrantsAndSynonymsTabs(const QString& Param) {
  CreateGrantActions(QStringLiteral("GrantsDBGrid"));
  CreateSynonymActions(QStringLiteral("SynonymsDBGrid"));
  QAction* Refresh = Action(QStringLiteral("RefreshAction"));
  TTab* T = AddTab(QStringLiteral("GrantsTabSheet"), QStringLiteral("Grants"));
  EnableOnSelection(AddGrid(T, QStringLiteral("GrantsDBGrid"), NewQuery(QStringLiteral("GrantsQuery"), GrantsSQL(Param)),
                            true),
                    {QStringLiteral("RevokePrivilegesAction")});
  AddButtons(T, {Action(QStringLiteral("GrantPrivilegesAction")), Action(QStringLiteral("RevokePrivilegesAction")),
                 nullptr, Refresh});
  T = AddTab(QStringLiteral("SynonymsTabSheet"), QStringLiteral("Synonyms"));
  EnableOnSelection(AddGrid(T, QStringLiteral("SynonymsDBGrid"),
                            NewQuery(QStringLiteral("SynonymsQuery"), SynonymsSQL(Param)), true),
                    {QStringLiteral("DropSynonymAction")});
  AddButtons(T, {Action(QStringLiteral("CreateSynonymAction")), Action(QStringLiteral("DropSynonymAction")), nullptr,
                 Refresh});
}

void TObjectBrowserFrame::AddDependenciesTab(const QString& Param, bool Package) {
  TTab* T = AddTab(QStringLiteral("DependenciesTabSheet"), QStringLiteral("Dependencies"));
  AddGrid(T, QStringLiteral("DependenciesDBGrid"),
          NewQuery(QStringLiteral("DependenciesQuery"), DependenciesSQL(Param, Package)), false);
  AddButtons(T, {Action(QStringLiteral("RefreshAction"))});
}

// Opens a detail query outside OpenDataSet, so it runs again on every call without checking for an
// unchanged constraint. Both grids and the query must exist under these names, as the pointers are
// used unchecked.
void TObjectBrowserFrame::OpenConstraintColumns() {
  TVXDBGrid* G = Grid(QStringLiteral("ConstraintsDBGrid"));
  TOraQuery* C = Query(QStringLiteral("ConstraintColumnsQuery"));
  C->Close();
  BindParam(*C, QStringLiteral("P_OWNER"), FSchemaParam);
  BindParam(*C, QStringLiteral("P_CONSTRAINT_NAME"), G->CurrentText(QStringLiteral("Constraint Name")));
  BindParam(*C, QStringLiteral("P_R_CONSTRAINT_NAME"), G->CurrentText(QStringLiteral("R_CONSTRAINT_NAME")));
  OpenAndWait(*C);
  TVXDBGrid* L = Grid(QStringLiteral("ConstraintColumnsDBGrid"));
  L->SetDataSet(C);
  const QString Type = G->CurrentText(QStringLiteral("CONSTRAINT_TYPE"));
  // Fields are hidden by constraint type after the grid has its data set. A primary key, "P",
  // shows field 0 and hides field 2; a foreign key, "R", shows both; a check, "C", hides both.
  L->HideField(0, Type == QStringLiteral("C"));
  L->HideField(2, Type != QStringLiteral("R"));
  AutoSizeDBGridColumns(*L, false);
}

// Relies on the rows being ordered by grantee. SELECT and INSERT for A followed by SELECT for B on
// target X give "GRANT SELECT, INSERT ON X TO A;" and "GRANT SELECT ON X TO B;", apart from any
// quoting of the grantee. Target is inserted as it stands, an empty set gives an empty text, and
// the data set is left at its end.
QString TObjectBrowserFrame::GrantsScript(TOraDataSet& G, const QString& Target) {
  auto Text = [&G](const char* F) { return G.FieldByName(QString::fromLatin1(F))->AsString(); };
  QString S, Grantee;
  G.First();
  while (!G.Eof()) {
    if (Text("Granted To") != Grantee) {
      Grantee = Text("Granted To");
      S += QStringLiteral("GRANT ");
    }
    S += Text("Privilege");
    // Moves on before deciding how to end the item: a comma if the next row has the same grantee,
    // otherwise the end of the statement. Eof is tested first so no field is read past the last
    // row, and Grantee still holds the name of the row just written.
    G.Next();
    if (G.Eof() || Text("Granted To") != Grantee)
      S += QStringLiteral(" ON ") + Target + QStringLiteral(" TO ") + QuoteName(Grantee) + QStringLiteral(";\r\n");
    else
      S += QStringLiteral(", ");
  }
  return S;
}

// Uses a query of its own, so the page's queries are not disturbed. The answer is not kept, so
// each call goes to the server, and any standard exception counts as no, not just an unknown
// column.
bool TObjectBrowserFrame::IndexColumnsHaveOrder() const {
  try {
    TOraQuery Probe;
    Probe.SetSession(FSession);
    Probe.FetchRows = 1;
    Probe.SetSQLText(QStringLiteral("SELECT descend FROM all_ind_columns"));
    OpenAndWait(Probe);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
