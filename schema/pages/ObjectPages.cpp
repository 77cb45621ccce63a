/*
 * Builds the browser pages that show one database object each: view, stored code, trigger,
 * constraint, index, sequence, synonym, database link, recycle bin entry and user. A page's
 * constructor creates its tabs, grids, editors, actions and named queries; TabQuery or OpenQuery
 * picks the query for a tab, and AfterOpen turns the opened rows into editor text, hidden columns
 * and action states. Queries, grids, editors and actions are found again by their string names, so
 * a name must match wherever it is used. Source text is put together here from dictionary rows,
 * with helpers that replace the owner written in a unit's header by the page's schema.
 */
#include "schema/pages/ObjectPages.h"

#include "frame/FrameServices.h"
#include "schema/SchemaHost.h"
#include "common/HandlerGuard.h"
#include "controls/VXImageList.h"
#include "controls/VXInkEdit.h"
#include "controls/VXPageControl.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "schema/SchemaLib.h"
#include "schema/SchemaObjectLib.h"
#include "schema/pages/DBGrid.h"
#include "schema/pages/DataTab.h"
#include "schema/pages/ObjectQueries.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using oradb::TOraQuery;

namespace {

// Line end for the text generated here. Rows of stored source are joined as they come, with
// whatever line breaks they contain.
const QString CrLf = QStringLiteral("\r\n");

// Reads the named field from the query's current row, so the result depends on where the cursor
// stands. A missing field or an empty result gives an empty string, which lets the script builders
// concatenate without checking first.
QString Text(TOraQuery& Q, const char* Field) {
  oradb::TOraField* F = Q.FindField(QString::fromLatin1(Field));
  return F && !Q.IsEmpty() ? F->AsString() : QString();
}

// Builds the all_source query for one unit. A null Type leaves the type filter out; that suits
// functions and procedures, where the row itself tells the type. A package needs the filter,
// because its specification and body share one name. Type is written straight into the SQL text,
// so pass fixed literals only.
QStringList SourceSQL(const char* Type) {
  QStringList L = {"SELECT type, text", "  FROM all_source", " WHERE name = :p_object_name"};
  if (Type) L << QStringLiteral("   AND type = '%1'").arg(QString::fromLatin1(Type));
  // The rows are later joined into one text in the order they arrive, so the sort by line is what
  // keeps the source in sequence.
  return L << "   AND owner = :p_owner"
           << "ORDER BY line";
}

// Rows (type, text) of a source query.
QList<QPair<QString, QString>> SourceRows(TOraQuery& Q) {
  QList<QPair<QString, QString>> R;
  for (Q.First(); !Q.Eof(); Q.Next()) R << qMakePair(Text(Q, "TYPE"), Text(Q, "TEXT"));
  // Rewinds after the walk, so the query is left on its first row and not at the end.
  Q.First();
  return R;
}

// Returns S.size() when only blanks remain, so a caller must check the range before it reads the
// character at the result.
qsizetype SkipBlanks(const QString& S, qsizetype P) {
  while (P < S.size() && S[P].isSpace()) ++P;
  return P;
}

// The end of the identifier that starts at P (a quoted one with its quotes), or -1.
qsizetype IdentifierEnd(const QString& S, qsizetype P) {
  // The result is one past the last character of the identifier, and a start beyond the text
  // counts as no identifier.
  if (P >= S.size()) return -1;
  if (S[P] == QLatin1Char('"')) {
    for (qsizetype I = P + 1; I < S.size(); ++I)
      if (S[I] == QLatin1Char('"')) {
        // A doubled quote is part of the name and does not end it. For "A""B" starting at 0, the
        // quotes at 2 and 3 are skipped as a pair, the one at 5 closes the name and the result is
        // 6.
        if (I + 1 < S.size() && S[I + 1] == QLatin1Char('"')) {
          ++I;
          continue;
        }
        return I + 1;
      }
    // The closing quote was not found, so there is no usable end.
    return -1;
  }
  // An unquoted name must begin with a letter; digits, _, $ and # are accepted only after it. This
  // also rejects a comment placed before the name, which sends StoredUnitSource to its fallback.
  if (!S[P].isLetter()) return -1;
  qsizetype I = P + 1;
  while (I < S.size() && (S[I].isLetterOrNumber() || S[I] == QLatin1Char('_') || S[I] == QLatin1Char('$') ||
                          S[I] == QLatin1Char('#')))
    ++I;
  return I;
}

// Where the unit's name starts in its source: after the type words (any
// letter case, any blanks between them) and past an owner written before the
// name; -1 when the text does not start that way.
qsizetype UnitNameStart(const QString& Text, const QString& Type) {
  // For the type PACKAGE BODY and the text "package  body hr.util is", the two words are matched
  // past the double blank, hr ends at 16 where the dot stands, and the result is 17, the start of
  // util.
  qsizetype P = SkipBlanks(Text, 0);
  for (const QString& Word : Type.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    // Near the end of the text mid returns fewer characters than the word has, so the comparison
    // fails without reading out of range.
    if (Text.mid(P, Word.size()).compare(Word, Qt::CaseInsensitive) != 0) return -1;
    P += Word.size();
    // The word must end here, otherwise PACKAGE would also match the beginning of a longer
    // identifier. A quote is accepted as well as a blank because a quoted name may follow the type
    // directly.
    if (P >= Text.size() || !(Text[P].isSpace() || Text[P] == QLatin1Char('"'))) return -1;
    P = SkipBlanks(Text, P);
  }
  const qsizetype End = IdentifierEnd(Text, P);
  if (End < 0) return -1;
  // Blanks are allowed on both sides of the dot. Without a dot the first identifier is the name
  // itself and P is returned.
  const qsizetype Dot = SkipBlanks(Text, End);
  if (Dot < Text.size() && Text[Dot] == QLatin1Char('.')) {
    const qsizetype Name = SkipBlanks(Text, Dot + 1);
    // A dot with no valid identifier after it is reported as a failure, so the caller does not cut
    // the text at a doubtful place.
    return IdentifierEnd(Text, Name) < 0 ? -1 : Name;
  }
  return P;
}

}  // namespace

// Turns the rows of a source query into a CREATE OR REPLACE statement with the schema in front of
// the name. It first tries to parse the header; if that fails, it searches the first row for Name.
// Trim strips blanks and line breaks at both ends of the result.
QString StoredUnitSource(const QString& Schema, const QString& Name, const QList<QPair<QString, QString>>& Rows,
                         bool Trim) {
  // The name as the source writes it (quoted or not) follows the page's schema.
  QString All;
  // The rows are joined before parsing because the type words, the owner and the name may stand on
  // different lines.
  for (const auto& R : Rows) All += R.second;
  const QString Type = Rows.isEmpty() ? QString() : Rows[0].first;
  const qsizetype At = Rows.isEmpty() ? -1 : UnitNameStart(All, Type);
  if (At >= 0) {
    // Everything before the name is dropped and written anew, including an owner found in the
    // source. From the name onwards the text is kept unchanged, so its letter case and quotes
    // survive.
    const QString S = QStringLiteral("CREATE OR REPLACE ") + Type + QLatin1Char(' ') + QuoteName(Schema) +
                      QLatin1Char('.') + All.mid(At);
    return Trim ? S.trimmed() : S;
  }
  // Fallback for a header that did not parse. Only the first row is cut; the others are appended
  // whole below.
  QString First = Rows.isEmpty() ? QString() : Rows[0].second;
  const int P = int(First.toUpper().indexOf(Name));
  // When the name is not found, or already stands at the start, the row stays as it is.
  if (P > 0) First = First.mid(P);
  QString S = QStringLiteral("CREATE OR REPLACE ") + (Rows.isEmpty() ? QString() : Rows[0].first) +
              QLatin1Char(' ') + QuoteName(Schema) + QLatin1Char('.') + First;
  for (int I = 1; I < Rows.size(); ++I) S += Rows[I].second;
  return Trim ? S.trimmed() : S;
}

// ---------------------------------------------------------------- view page

TViewBrowserFrame::TViewBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session, const QString& SchemaParam)
    : TObjectBrowserFrame(QStringLiteral("ViewBrowserFrame"), QStringLiteral("ViewPageControl"), Session, SchemaParam,
                          ParentPanel) {
  // This page's queries name their parameter p_view_name, where the other pages use p_object_name.
  // BindParams below must use the same name.
  ObjectParam = QStringLiteral("p_view_name");
  QAction* Refresh = Action(QStringLiteral("RefreshAction"));
  CreateSourceActions();
  NewAction("AlterViewAction", QString(), QStringLiteral("Alter view"), 69,
            [this] { RunSchemaAction(QStringLiteral("AlterViewAction")); });
  auto A = [this](const char* N) { return Action(QString::fromLatin1(N)); };
  TTab* T = AddTab("ColumnsTabSheet", "Columns");
  AddGrid(T, "ColumnsDBGrid", NewQuery("ColumnsQuery", ViewColumnsSQL()), false);
  AddButtons(T, {A("AlterViewAction"), nullptr, Refresh});
  AddTimestampLabel(T);
  T = AddTab("SourceTabSheet", "Source");
  // One query serves both kinds of view: the second branch finds materialized views and marks its
  // row with 'M', which AfterOpen reads to choose the form of the CREATE statement. The alias in
  // the first branch names the column for both.
  T->Query = NewQuery("SourceQuery", {"SELECT text, '' type", "  FROM all_views", " WHERE view_name = :p_view_name",
                                      "   AND owner = :p_owner", "UNION ALL", "SELECT query, 'M'", "  FROM all_mviews",
                                      " WHERE mview_name = :p_view_name", "   AND owner = :p_owner"});
  AddEditor(T, "SourceInkEdit");
  AddButtons(T, {A("SQLEditorAction"), A("CopyToClipboardAction"), A("SaveToFileAction"), nullptr, Refresh});
  // The sheet is remembered because OpenQuery has to recognise this tab and hand it to FDataTab,
  // which works with a data query of its own.
  FDataSheet = T = AddTab("DataTabSheet", "Data");
  T->ButtonPanel->setObjectName(QStringLiteral("DataButtonPanel"));
  FDataTab = new TDataTab(this, T->Sheet, T->Layout, T->ButtonPanel, T->Bar, T->PanelCaption,
                          QStringLiteral("P_VIEW_NAME"), false);
  QStringList TriggersText = TableTriggersSQL();
  // The trigger SQL is shared with tables and names its parameter p_table_name. It is renamed so
  // that the value bound by this page reaches it.
  TriggersText.replaceInStrings(QStringLiteral(":p_table_name"), QStringLiteral(":p_view_name"));
  AddTriggersTab(TriggersText);
  AddGrantsAndSynonymsTabs(QStringLiteral("p_view_name"));
  AddDependenciesTab(QStringLiteral("p_view_name"), false);
  FPageControl->setCurrentIndex(0);
}

void TViewBrowserFrame::BindParams(TOraQuery* Q) {
  BindParam(*Q, QStringLiteral("p_view_name"), FObjectName);
  BindParam(*Q, QStringLiteral("p_owner"), FSchemaParam);
}

// Opens the given query, or the active tab's query when Q is null. Both routes to the Data tab end
// in FDataTab: no query while that tab is active, or its data query given directly.
void TViewBrowserFrame::OpenQuery(TOraQuery* Q, bool RefreshQuery) {
  TTab* T = ActiveTab();
  if ((!Q && T == FDataSheet) || (Q && Q == FDataTab->DataQuery())) {
    // The second argument tells the data tab whether its query was asked for by name or reached
    // because its tab is active.
    FDataTab->OpenQuery(RefreshQuery, Q != nullptr);
    return;
  }
  if (!Q) {
    Q = TabQuery(T);
    // The timestamp is refreshed only when a main tab is opened as a whole, not when a single
    // query is passed in.
    if (T && T->Main) SetTimestamp();
  }
  if (Q) OpenDataSet(Q, RefreshQuery);
}

void TViewBrowserFrame::AfterOpen(TOraQuery* Q) {
  if (Q->objectName() == QStringLiteral("TriggersQuery")) {
    TVXDBGrid* G = Grid(QStringLiteral("TriggersDBGrid"));
    // Columns 4 and 5 are taken off the grid only; the query still returns them.
    G->HideField(4);
    G->HideField(5);
    // Brings the parts that depend on the current trigger in line with the row the query has just
    // opened on.
    TriggerScrolled();
    return;
  }
  if (Q->objectName() != QStringLiteral("SourceQuery")) return;
  TOraQuery* C = Query(QStringLiteral("ColumnsQuery"));
  // The generated header lists the view's columns, so their query must be open before the loop. It
  // may not be yet if the user went to the Source tab first.
  OpenDataSet(C, false);
  QString List = QStringLiteral("(");
  int N = 0;
  for (C->First(); !C->Eof(); C->Next()) {
    ++N;
    List += QuoteName(Text(*C, "Column Name").trimmed());
    // The comma depends on RecordCount being the full number of rows: with 7 columns, the first 6
    // get a comma and the seventh does not.
    if (N < C->RecordCount()) List += QStringLiteral(", ");
    // A line break after every fifth column keeps the list readable. With 7 columns the break
    // follows the fifth and its comma, and the last two stand on the next line.
    if (N % 5 == 0) List += QStringLiteral("\r\n ");
  }
  List += QStringLiteral(") ");
  // A materialized view gets neither OR REPLACE nor the column list; an ordinary view gets both.
  const bool M = Text(*Q, "TYPE") == QStringLiteral("M");
  // The three values go into one arg call, which substitutes them in a single pass. With chained
  // calls, a %1 inside an object name could be taken for a placeholder.
  const QString Header = QStringLiteral("CREATE%1%2 VIEW %3")
                             .arg(M ? QString() : QStringLiteral(" OR REPLACE"),
                                  M ? QStringLiteral(" MATERIALIZED") : QString(),
                                  QualifiedName(FSchemaParam, FObjectName));
  Editor(QStringLiteral("SourceInkEdit"))
      ->SetText(Header + CrLf + (M ? QString() : List) + QStringLiteral("AS") + CrLf + Text(*Q, "TEXT"));
}

// Other tabs are left without a copy: on Data the grid is copied, on Source the editor, and
// elsewhere nothing happens.
void TViewBrowserFrame::CopyToClipboard() {
  if (ActiveCaption() == QStringLiteral("Data"))
    CopyGridToClipboard(*FDataTab->DataDBGrid());
  else if (ActiveCaption() == QStringLiteral("Source"))
    Editor(QStringLiteral("SourceInkEdit"))->CopyToClipboard();
}

bool TViewBrowserFrame::QueryOpened() const { return FDataTab->QueryOpened(); }
void TViewBrowserFrame::SetShowDataSearchPanel(bool Value) { FDataTab->SetShowDataSearchPanel(Value); }

void TViewBrowserFrame::GetViewComments() {
  const QString C = ::GetTableComments(*FSession, FSchemaParam, FObjectName);
  SchemaHost().SetStatusPanelText(3, C);
}

// ---------------------------------------------- function, procedure, package


TFuncProcBrowserFrame::TFuncProcBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session,
                                             const QString& SchemaParam)
    : TObjectBrowserFrame(QStringLiteral("FuncProcBrowserFrame"), QStringLiteral("FuncProcPageControl"), Session,
                          SchemaParam, ParentPanel) {
  QAction* Refresh = Action(QStringLiteral("RefreshAction"));
  CreateSourceActions();
  auto A = [this](const char* N) { return Action(QString::fromLatin1(N)); };
  TTab* T = AddTab("SourceTabSheet", "Source");
  // No type is given, as this page shows functions as well as procedures. StoredUnitSource takes
  // the type word from the first row.
  T->Query = NewQuery("SourceQuery", SourceSQL(nullptr));
  AddEditor(T, "SourceInkEdit");
  AddButtons(T, {A("SQLEditorAction"), A("CopyToClipboardAction"), A("SaveToFileAction"), nullptr, Refresh});
  AddTimestampLabel(T);
  AddGrantsAndSynonymsTabs(QStringLiteral("p_object_name"));
  AddDependenciesTab(QStringLiteral("p_object_name"), false);
  FPageControl->setCurrentIndex(0);
}

// Opening other queries, such as those of the grants or dependencies tabs, must not touch the
// editor, hence the check on the name.
void TFuncProcBrowserFrame::AfterOpen(TOraQuery* Q) {
  if (Q->objectName() == QStringLiteral("SourceQuery"))
    Editor(QStringLiteral("SourceInkEdit"))->SetText(StoredUnitSource(FSchemaParam, FObjectName, SourceRows(*Q), true));
}

TPackageBrowserFrame::TPackageBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session,
                                           const QString& SchemaParam)
    : TObjectBrowserFrame(QStringLiteral("PackageBrowserFrame"), QStringLiteral("PackagePageControl"), Session,
                          SchemaParam, ParentPanel) {
  QAction* Refresh = Action(QStringLiteral("RefreshAction"));
  CreateSourceActions();
  auto A = [this](const char* N) { return Action(QString::fromLatin1(N)); };
  TTab* T = AddTab("SpecificationTabSheet", "Specification");
  // Specification and body are two separate queries with their own editors, so each is read when
  // its tab needs it. AfterOpen matches them by query name.
  T->Query = NewQuery("SpecQuery", SourceSQL("PACKAGE"));
  AddEditor(T, "SpecInkEdit");
  AddButtons(T, {A("SQLEditorAction"), A("CopyToClipboardAction"), A("SaveToFileAction"), nullptr, Refresh});
  AddTimestampLabel(T);
  T = AddTab("BodyTabSheet", "Body");
  T->Query = NewQuery("BodyQuery", SourceSQL("PACKAGE BODY"));
  AddEditor(T, "BodyInkEdit");
  AddButtons(T, {A("SQLEditorAction"), A("CopyToClipboardAction"), A("SaveToFileAction"), nullptr, Refresh});
  AddGrantsAndSynonymsTabs(QStringLiteral("p_object_name"));
  AddDependenciesTab(QStringLiteral("p_object_name"), true);
  FPageControl->setCurrentIndex(0);
}

TVXInkEdit* TPackageBrowserFrame::SpecInkEdit() const { return Editor(QStringLiteral("SpecInkEdit")); }
TVXInkEdit* TPackageBrowserFrame::BodyInkEdit() const { return Editor(QStringLiteral("BodyInkEdit")); }

// Any tab other than Specification gives the body editor, including the tabs that have no source
// of their own.
TVXInkEdit* TPackageBrowserFrame::SourceEditor() const {
  return ActiveCaption() == QStringLiteral("Specification") ? SpecInkEdit() : BodyInkEdit();
}

// Looks at both editors whichever tab is active, so a selection left in the hidden one counts too.
bool TPackageBrowserFrame::SelectionFound() const { return SpecInkEdit()->SelAvail() || BodyInkEdit()->SelAvail(); }

void TPackageBrowserFrame::AfterOpen(TOraQuery* Q) {
  TVXInkEdit* E = Q->objectName() == QStringLiteral("SpecQuery")   ? SpecInkEdit()
                  : Q->objectName() == QStringLiteral("BodyQuery") ? BodyInkEdit()
                                                                   : nullptr;
  // The text is not trimmed here, unlike on the function and procedure page, so blanks and line
  // ends around the package source are kept.
  if (E) E->SetText(StoredUnitSource(FSchemaParam, FObjectName, SourceRows(*Q), false));
}

// ---------------------------------------------- trigger, constraint, index

TTriggerBrowserFrame::TTriggerBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session,
                                           const QString& SchemaParam)
    : TObjectBrowserFrame(QStringLiteral("TriggerBrowserFrame"), QStringLiteral("TriggerPageControl"), Session,
                          SchemaParam, ParentPanel) {
  CreateSourceActions();
  // Makes the handler for either action. Enable is captured by value because the handler runs long
  // after this constructor has returned; the trigger's name is read from the grid at the time of
  // the click.
  auto Status = [this](bool Enable) {
    return [this, Enable] {
      SetTriggerStatus(*FSession, FSchemaParam, Grid(QStringLiteral("TriggersDBGrid"))->CurrentText("Trigger Name"),
                       Enable);
      // Reads the trigger again after the change, so that AfterOpen sets the two actions from the
      // new status.
      OpenQuery(true);
    };
  };
  NewAction("EnableTriggerAction", QString(), QStringLiteral("Enable trigger"), 38, Status(true), false);
  NewAction("DisableTriggerAction", QString(), QStringLiteral("Disable trigger"), 39, Status(false), false);
  auto A = [this](const char* N) { return Action(QString::fromLatin1(N)); };
  TTab* T = AddTab("SourceTabSheet", "Source");
  QSplitter* S = AddSplitter(T);
  // Grid and editor share this one query: the last two columns, description and trigger_body, are
  // selected to build the source text and not to be shown.
  S->addWidget(AddGrid(T, "TriggersDBGrid",
                       NewQuery("SourceQuery", {"SELECT   trigger_name \"Trigger Name\", trigger_type \"Type\", "
                                                "triggering_event \"Triggering Event\", INITCAP(status) \"Status\", "
                                                "description, trigger_body",
                                                "    FROM all_triggers", "   WHERE trigger_name = :p_object_name",
                                                "     AND owner = :p_owner"}),
                       false, S));
  S->addWidget(AddEditor(T, "SourceInkEdit", S));
  AddButtons(T, {A("SQLEditorAction"), A("CopyToClipboardAction"), A("SaveToFileAction"), nullptr,
                 A("EnableTriggerAction"), A("DisableTriggerAction"), nullptr, A("RefreshAction")});
  AddTimestampLabel(T);
}

void TTriggerBrowserFrame::AfterOpen(TOraQuery* Q) {
  TVXDBGrid* G = Grid(QStringLiteral("TriggersDBGrid"));
  // Hides description and trigger_body, which are columns 4 and 5 counted from 0. Changing the
  // order of the select list means changing these numbers.
  G->HideField(4);
  G->HideField(5);
  const QString Status = Text(*Q, "Status");
  // INITCAP in the query makes the status read Enabled, and the comparison depends on that
  // spelling. With no row the status is empty, and both actions are switched off.
  Action(QStringLiteral("EnableTriggerAction"))->setEnabled(!Status.isEmpty() && Status != QStringLiteral("Enabled"));
  Action(QStringLiteral("DisableTriggerAction"))->setEnabled(Status == QStringLiteral("Enabled"));
  Editor(QStringLiteral("SourceInkEdit"))
      ->SetText(TriggerText(Text(*Q, "DESCRIPTION"), Text(*Q, "TRIGGER_BODY")).trimmed());
}

void TTriggerBrowserFrame::CopyToClipboard() { Editor(QStringLiteral("SourceInkEdit"))->CopyToClipboard(); }

TConstraintBrowserFrame::TConstraintBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session,
                                                 const QString& SchemaParam)
    : TObjectBrowserFrame(QStringLiteral("ConstraintBrowserFrame"), QStringLiteral("ConstraintPageControl"), Session,
                          SchemaParam, ParentPanel) {
  // As on the trigger page, the names are read from the grid when the action runs, and the page is
  // read again afterwards so that the actions follow the new status.
  auto Status = [this](bool Enable) {
    return [this, Enable] {
      TVXDBGrid* G = Grid(QStringLiteral("ConstraintsDBGrid"));
      SetConstraintStatus(*FSession, FSchemaParam, G->CurrentText("Table Name"), Enable,
                          G->CurrentText("Constraint Name"));
      OpenQuery(true);
    };
  };
  NewAction("EnableConstraintAction", QString(), QStringLiteral("Enable constraint"), 38, Status(true), false);
  NewAction("DisableConstraintAction", QString(), QStringLiteral("Disable constraint"), 39, Status(false), false);
  TTab* T = AddTab("InfoTabSheet", "Info");
  T->ButtonPanel->setObjectName(QStringLiteral("ConstraintButtonPanel"));
  QSplitter* S = AddSplitter(T);
  // DECODE has no default here, so a constraint type other than P, R, C or U comes back with a
  // null Type. The last two columns are fetched but hidden in AfterOpen.
  S->addWidget(AddGrid(T, "ConstraintsDBGrid",
                       NewQuery("ConstraintsQuery",
                                {"SELECT constraint_name \"Constraint Name\",",
                                 "       DECODE(constraint_type, 'P', 'Primary Key', 'R', 'Referential Integrity', "
                                 "'C', 'Check', 'U', 'Unique Key') \"Type\",",
                                 "       table_name \"Table Name\",",
                                 "       INITCAP(status) \"Status\", search_condition \"Search Condition\", "
                                 "r_constraint_name, constraint_type",
                                 "  FROM all_constraints ", " WHERE constraint_name = :p_object_name",
                                 "   AND owner = :p_owner", "ORDER BY 1"}),
                       false, S));
  S->addWidget(
      AddGrid(T, "ConstraintColumnsDBGrid", NewQuery("ConstraintColumnsQuery", ConstraintColumnsSQL(false)), false, S));
  AddButtons(T, {Action("EnableConstraintAction"), Action("DisableConstraintAction"), nullptr,
                 Action("RefreshAction")});
  AddTimestampLabel(T);
  // The tab holds two grids with a query each. This names the constraint's own query as the tab's
  // main one; the columns query is opened from Scrolled.
  T->Query = Query(QStringLiteral("ConstraintsQuery"));
}

void TConstraintBrowserFrame::AfterOpen(TOraQuery* Q) {
  // The columns query depends on the constraint row, so its opening must not start the steps below
  // again.
  if (Q->objectName() != QStringLiteral("ConstraintsQuery")) return;
  TVXDBGrid* G = Grid(QStringLiteral("ConstraintsDBGrid"));
  // Column 4 is the search condition, hidden when the current row has none, as with a primary key.
  // Columns 5 and 6 are r_constraint_name and constraint_type.
  G->HideField(4, Text(*Q, "Search Condition").isEmpty());
  G->HideField(5);
  G->HideField(6);
  // Run by hand for the first row, so that the actions and the column list are right before the
  // user moves in the grid.
  Scrolled();
}

void TConstraintBrowserFrame::Scrolled() {
  TVXDBGrid* G = Grid(QStringLiteral("ConstraintsDBGrid"));
  // Exactly one of the two actions is active: a status of Enabled turns on Disable, and any other
  // value turns on Enable.
  const bool Enable = G->CurrentText(QStringLiteral("Status")) != QStringLiteral("Enabled");
  Action(QStringLiteral("EnableConstraintAction"))->setEnabled(Enable);
  Action(QStringLiteral("DisableConstraintAction"))->setEnabled(!Enable);
  OpenConstraintColumns();
}

TIndexBrowserFrame::TIndexBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session, const QString& SchemaParam)
    : TObjectBrowserFrame(QStringLiteral("IndexBrowserFrame"), QStringLiteral("IndexPageControl"), Session,
                          SchemaParam, ParentPanel) {
  TTab* T = AddTab("InfoTabSheet", "Info");
  T->ButtonPanel->setObjectName(QStringLiteral("InfoButtonPanel"));
  // The query starts without SQL because its text depends on a check made later; TabQuery fills it
  // in before it is opened.
  AddGrid(T, "IndexesDBGrid", NewQuery("IndexQuery", {}), false);
  AddButtons(T, {Action("RefreshAction")});
  AddTimestampLabel(T);
}

// Chooses the index SQL each time the tab's query is asked for, since the form of the statement
// depends on the result of IndexColumnsHaveOrder.
TOraQuery* TIndexBrowserFrame::TabQuery(TTab* Tab) {
  if (!Tab) return nullptr;
  const bool Descend = IndexColumnsHaveOrder();
  const QString SQL = IndexesSQL(QStringLiteral("index_name"), Descend).join(QLatin1Char('\n'));
  // An unchanged statement is left alone, so a query that is already open keeps its rows. A
  // changed one is closed before it receives the new text.
  if (Tab->Query->SQLText() != SQL) {
    Tab->Query->Close();
    Tab->Query->SetSQLText(SQL);
  }
  return Tab->Query;
}

// ------------------------------------------- sequence, synonym, link, recycle bin

TSequenceBrowserFrame::TSequenceBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session,
                                             const QString& SchemaParam)
    : TObjectBrowserFrame(QStringLiteral("SequenceBrowserFrame"), QStringLiteral("SequencePageControl"), Session,
                          SchemaParam, ParentPanel) {
  QAction* Refresh = Action(QStringLiteral("RefreshAction"));
  CreateSourceActions();
  auto A = [this](const char* N) { return Action(QString::fromLatin1(N)); };
  TTab* T = AddTab("InfoTabSheet", "Info");
  // A max_value of 1E27 is replaced by its digits as a string. As DECODE takes its type from the
  // first result, the column is text for other values too, and SequenceSource writes it into the
  // script as it stands.
  AddGrid(T, "SequenceDBGrid",
          NewQuery("SequenceQuery",
                   {"SELECT last_number \"Last Number\", ", "       min_value \"Min Value\", ",
                    "       DECODE(max_value, 1E27,'999999999999999999999999999', max_value) \"Max Value\", ",
                    "       increment_by \"Increment By\", ", "       cache_size \"Cache Size\", ",
                    "       DECODE(cycle_flag, 'N', 'No', 'Yes') \"Cycle\",",
                    "       DECODE(order_flag, 'N', 'No', 'Yes') \"Order\"", "  FROM all_sequences",
                    " WHERE sequence_name = :p_object_name", "   AND sequence_owner = :p_owner"}),
          false);
  AddButtons(T, {Refresh});
  AddTimestampLabel(T);
  T = AddTab("SourceTabSheet", "Source");
  AddEditor(T, "SourceInkEdit");
  AddButtons(T, {A("SQLEditorAction"), A("CopyToClipboardAction"), A("SaveToFileAction"), nullptr, Refresh});
  AddGrantsAndSynonymsTabs(QStringLiteral("p_object_name"));
  AddDependenciesTab(QStringLiteral("p_object_name"), false);
  FPageControl->setCurrentIndex(0);
}

TOraQuery* TSequenceBrowserFrame::TabQuery(TTab* Tab) {
  // The Source tab has no query of its own: its script is made from the same row that the Info tab
  // shows.
  if (Tab && Tab->Sheet->objectName() == QStringLiteral("SourceTabSheet")) return Query(QStringLiteral("SequenceQuery"));
  return TObjectBrowserFrame::TabQuery(Tab);
}

// Builds the script from the current row of SequenceQuery, which must therefore be open. It drops
// the sequence first, and since a drop also removes the grants, they are added again at the end.
QString TSequenceBrowserFrame::SequenceSource() {
  TOraQuery* Q = Query(QStringLiteral("SequenceQuery"));
  const QString Name = QualifiedName(FSchemaParam, FObjectName);
  QString S = QStringLiteral("DROP SEQUENCE ") + Name + QLatin1Char(';') + CrLf + CrLf;
  S += QStringLiteral("CREATE SEQUENCE ") + Name + CrLf;
  S += QStringLiteral("  MINVALUE ") + Text(*Q, "Min Value") + CrLf;
  S += QStringLiteral("  MAXVALUE ") + Text(*Q, "Max Value") + CrLf;
  // The new sequence starts at the dictionary's last number and not at its original start. With
  // caching, that number can be ahead of the last value handed out.
  S += QStringLiteral("  START WITH ") + Text(*Q, "Last Number") + CrLf;
  S += QStringLiteral("  INCREMENT BY ") + Text(*Q, "Increment By") + CrLf;
  // A cache size of 0 gives NOCACHE, and so does an empty one, because toLongLong returns 0 for
  // it. A size of 20 gives CACHE 20.
  S += Text(*Q, "Cache Size").toLongLong() <= 0 ? QStringLiteral("  NOCACHE") + CrLf
                                                 : QStringLiteral("  CACHE ") + Text(*Q, "Cache Size") + CrLf;
  S += (Text(*Q, "Cycle") != QStringLiteral("No") ? QStringLiteral("  CYCLE") : QStringLiteral("  NOCYCLE")) + CrLf;
  S += Text(*Q, "Order") != QStringLiteral("No") ? QStringLiteral("  ORDER") : QStringLiteral("  NOORDER");
  // The semicolon is added only after the ORDER clause, because the lines from CREATE SEQUENCE
  // down to here form one statement.
  S += QLatin1Char(';') + CrLf + CrLf;
  TOraQuery* G = Query(QStringLiteral("GrantsQuery"));
  // The user may not have visited the Grants tab yet, so the grants are opened here, with a forced
  // refresh, before the script reads them.
  OpenDataSet(G, true);
  S += GrantsScript(*G, Name);
  return S.trimmed();
}

void TSequenceBrowserFrame::AfterOpen(TOraQuery* Q) {
  // SequenceSource opens GrantsQuery itself, so the check on the name also keeps that opening from
  // rebuilding the script.
  if (Q->objectName() == QStringLiteral("SequenceQuery"))
    Editor(QStringLiteral("SourceInkEdit"))->SetText(SequenceSource());
}

void TSequenceBrowserFrame::CopyToClipboard() {
  if (ActiveCaption() == QStringLiteral("Source")) Editor(QStringLiteral("SourceInkEdit"))->CopyToClipboard();
}

TSynonymBrowserFrame::TSynonymBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session,
                                           const QString& SchemaParam)
    : TObjectBrowserFrame(QStringLiteral("SynonymBrowserFrame"), QStringLiteral("SynonymPageControl"), Session,
                          SchemaParam, ParentPanel) {
  TTab* T = AddTab("InfoTabSheet", "Info");
  // The page's schema is matched with the owner of the target object, not with the owner of the
  // synonym. The join to all_objects supplies the object type: a target not visible there gives no
  // row, and a name with several types, such as a package with a body, gives one row for each.
  AddGrid(T, "SynonymDBGrid",
          NewQuery("SynonymQuery",
                   {"SELECT s.owner \"Synonym Owner\", s.synonym_name \"Synonym Name\", s.table_owner \"Object "
                    "Owner\", s.table_name \"Object Name\",",
                    "       o.object_type \"Object Type\", s.db_link \"DB Link\"",
                    "  FROM all_synonyms s, all_objects o", " WHERE s.synonym_name = :p_object_name",
                    "   AND o.object_name = s.table_name", "   AND s.table_owner = :p_owner",
                    "   AND o.owner = :p_owner"}),
          false);
  AddButtons(T, {Action("RefreshAction")});
  AddTimestampLabel(T);
}

TDBLinkBrowserFrame::TDBLinkBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session,
                                         const QString& SchemaParam)
    : TObjectBrowserFrame(QStringLiteral("DBLinkBrowserFrame"), QStringLiteral("DBLinkPageControl"), Session,
                          SchemaParam, ParentPanel) {
  CreateSourceActions();
  auto A = [this](const char* N) { return Action(QString::fromLatin1(N)); };
  TTab* T = AddTab("InfoTabSheet", "Info");
  AddGrid(T, "DBLinkDBGrid",
          NewQuery("DBLinkQuery", {"SELECT db_link \"Link Name\", host \"Host\", username \"User Name\"",
                                   "  FROM all_db_links", " WHERE db_link = :p_object_name",
                                   "   AND username = :p_owner"}),
          false);
  AddButtons(T, {A("RefreshAction")});
  AddTimestampLabel(T);
  T = AddTab("SourceTabSheet", "Source");
  AddEditor(T, "SourceInkEdit");
  AddButtons(T, {A("SQLEditorAction"), A("CopyToClipboardAction"), A("SaveToFileAction"), nullptr,
                 A("RefreshAction")});
  FPageControl->setCurrentIndex(0);
}

// Both tabs live on the same row, so the tab argument is ignored. AfterOpen then needs no check on
// the query's name to fill the Source tab.
TOraQuery* TDBLinkBrowserFrame::TabQuery(TTab*) { return Query(QStringLiteral("DBLinkQuery")); }

void TDBLinkBrowserFrame::AfterOpen(TOraQuery* Q) {
  QString Host = Text(*Q, "Host");
  // The host goes inside a quoted SQL literal, so each single quote in it is doubled: a'b becomes
  // a''b. Without this the literal would end too early.
  Host.replace(QLatin1Char('\''), QStringLiteral("''"));
  // The query does not read a password, so the script carries a marker that the user has to
  // replace before running it.
  const QString S = QStringLiteral("CREATE DATABASE LINK ") + QuoteName(FSchemaParam) + QLatin1Char('.') +
                    Text(*Q, "Link Name") + CrLf + QStringLiteral("  CONNECT TO ") + QuoteName(Text(*Q, "User Name")) +
                    CrLf + QStringLiteral("  IDENTIFIED BY \"<password>\"") + CrLf + QStringLiteral("  USING '") +
                    Host + QStringLiteral("';");
  Editor(QStringLiteral("SourceInkEdit"))->SetText(S.trimmed());
}

void TDBLinkBrowserFrame::CopyToClipboard() {
  if (ActiveCaption() == QStringLiteral("Source")) Editor(QStringLiteral("SourceInkEdit"))->CopyToClipboard();
}

TRecycleBinBrowserFrame::TRecycleBinBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session)
    : TObjectBrowserFrame(QStringLiteral("RecycleBinBrowserFrame"), QStringLiteral("RecycleBinPageControl"), Session,
                          QString(), ParentPanel) {
  // The query reads user_recyclebin, which covers only the connected user's own objects and has no
  // owner to filter by. This is also why the base class gets an empty schema.
  OwnerParam = false;
  TTab* T = AddTab("InfoTabSheet", "Info");
  AddGrid(T, "RecycleBinDBGrid",
          NewQuery("RecycleBinQuery",
                   {"SELECT original_name \"Original Name\", ", "       object_name \"Object Name\", ",
                    "       operation \"Operation\", ", "       type \"Object Type\", ", "       ts_name \"Tablespace\", ",
                    "       createtime \"Create Time\", ", "       droptime \"Drop Time\", ",
                    "       can_undrop \"Undroppable\",", "       can_purge \"Purgeable\"", "  FROM user_recyclebin",
                    " WHERE original_name = :p_object_name"}),
          false);
  AddButtons(T, {Action("RefreshAction")});
}

// An object can be dropped more than once under the same original name. The type is taken from the
// row the query opens on.
void TRecycleBinBrowserFrame::AfterOpen(TOraQuery* Q) { FObjectType = Text(*Q, "Object Type"); }

// ---------------------------------------------------------------- user page

TUserBrowserFrame::TUserBrowserFrame(QWidget* ParentPanel, oradb::TOraSession* Session, const QString& SchemaParam)
    : TObjectBrowserFrame(QStringLiteral("UserBrowserFrame"), QStringLiteral("UserPageControl"), Session, SchemaParam,
                          ParentPanel) {
  // These queries look a user up by name and have no p_owner parameter.
  OwnerParam = false;
  CreateSourceActions();
  auto A = [this](const char* N) { return Action(QString::fromLatin1(N)); };
  QStringList UserSQL;
  // The single dba_users row is turned on its side, one SELECT per field, so that the grid can
  // list names and values in two columns. The nine entries give nine branches joined by UNION ALL.
  const QList<QPair<QString, QString>> Fields = {
      {"User id", "user_id"},          {"Username", "username"},
      {"Account Status", "account_status"}, {"Lock Date", "lock_date"},
      {"Expiry Date", "expiry_date"},  {"Default Tablespace", "default_tablespace"},
      {"Temporary Tablespace", "temporary_tablespace"}, {"Created", "created"},
      {"Profile", "profile"}};
  for (int I = 0; I < Fields.size(); ++I) {
    if (I > 0) UserSQL << "UNION ALL";
    // The first branch is written out in full because it names the columns Field and Value for the
    // whole union. Changing the first entry of Fields alone has no effect; this text must be
    // changed with it.
    UserSQL << (I == 0 ? QStringLiteral("SELECT 'User id' \"Field\", TO_CHAR(user_id) \"Value\"")
                       : QStringLiteral("SELECT '%1', TO_CHAR(%2)").arg(Fields[I].first, Fields[I].second))
            << "  FROM dba_users"
            << " WHERE username = :p_object_name";
  }
  TTab* T = AddTab("InfoTabSheet", "Info");
  AddGrid(T, "UsersDBGrid", NewQuery("UserQuery", UserSQL), false);
  AddButtons(T, {A("RefreshAction")});
  T = AddTab("RolesTabSheet", "Roles && Privileges");
  // In a tab text a doubled ampersand is shown as one; a single one would mark the next letter as
  // a shortcut key.
  FPageControl->setTabText(FPageControl->indexOf(T->Sheet), QStringLiteral("Roles && Privileges"));
  FTree = new QTreeWidget(T->Sheet);
  FTree->setObjectName(QStringLiteral("VirtualDrawTree"));
  FTree->setHeaderLabels({"Granted Role/Privilege", "Admin Option", "Default Role", "Grantee", "Grantor", "Owner",
                          "Object Name"});
  const int Widths[] = {200, 76, 76, 200, 80, 80, 200};
  // The count 7 must agree with both the header labels and the widths above.
  for (int I = 0; I < 7; ++I) FTree->setColumnWidth(I, Widths[I]);
  FTree->headerItem()->setTextAlignment(1, Qt::AlignCenter);
  FTree->headerItem()->setTextAlignment(2, Qt::AlignCenter);
  FTree->setAllColumnsShowFocus(true);
  FTree->setRootIsDecorated(true);
  FTree->setUniformRowHeights(true);
  FTree->setTextElideMode(Qt::ElideRight);
  // A role's object privileges are added to the tree only when its node is opened, which keeps the
  // first fill short for users with many roles.
  connect(FTree, &QTreeWidget::itemExpanded, this, Guarded([this](QTreeWidgetItem* Node) { AddPrivilegeChildren(Node); }));
  T->Layout->insertWidget(0, FTree, 1);
  // CONNECT BY returns each role followed directly by the roles granted to it. AfterOpen builds
  // the tree from that order, so an ORDER BY added here would break the nesting.
  T->Query = NewQuery("RolesQuery", {"SELECT grantee, granted_role, admin_option, default_role",
                                     "  FROM dba_role_privs", "START WITH grantee = :p_object_name",
                                     "CONNECT BY PRIOR granted_role = grantee"});
  AddButtons(T, {A("RefreshAction")});
  // Covers the roles the user holds directly or through other roles, not object privileges granted
  // to the user itself. It belongs to no tab and is opened by AfterOpen; AddPrivilegeChildren
  // relies on the order by grantee.
  NewQuery("PrivilegesQuery", {"SELECT grantee, privilege, grantor, owner, table_name", "  FROM dba_tab_privs",
                               " WHERE grantee IN (SELECT granted_role", "  FROM dba_role_privs",
                               "START WITH grantee = :p_object_name", "CONNECT BY PRIOR granted_role = grantee)",
                               "ORDER BY grantee, privilege, table_name"});
  T = AddTab("SourceTabSheet", "Source");
  AddEditor(T, "SourceInkEdit");
  AddButtons(T, {A("SQLEditorAction"), A("CopyToClipboardAction"), A("SaveToFileAction")});
  FPageControl->setCurrentIndex(0);
}

TOraQuery* TUserBrowserFrame::TabQuery(TTab* Tab) {
  // The CREATE USER script is a by-product of reading the roles, so the Source tab opens the same
  // query.
  if (Tab && Tab->Sheet->objectName() == QStringLiteral("SourceTabSheet")) return Query(QStringLiteral("RolesQuery"));
  return TObjectBrowserFrame::TabQuery(Tab);
}

// Fills the role tree and the user's script in one pass over RolesQuery. The privileges query is
// opened first, because the set of roles that own privileges decides which nodes get an expand
// button.
void TUserBrowserFrame::AfterOpen(TOraQuery* Q) {
  if (Q->objectName() != QStringLiteral("RolesQuery")) return;
  TOraQuery* P = Query(QStringLiteral("PrivilegesQuery"));
  P->Close();
  // The query is opened here directly, so its parameter is bound here too, after closing whatever
  // was read for the previous user.
  BindParam(*P, QStringLiteral("p_object_name"), FObjectName);
  OpenAndWait(*P);
  FPrivilegedRoles.clear();
  // If the query could not be opened, the set stays empty: the roles are still listed, but without
  // expand buttons.
  if (P->Active())
    for (P->First(); !P->Eof(); P->Next()) FPrivilegedRoles.insert(Text(*P, "GRANTEE"));
  FTree->clear();
  const QString User = FObjectName;
  QString Script = QStringLiteral("CREATE USER %1 IDENTIFIED BY \"<password>\";").arg(QuoteName(User)) + CrLf + CrLf;
  // Holds the chain of open parents while the rows come in depth-first order. For the rows U-A,
  // A-B, U-D with user U, A goes to the root, B under A, and D empties the stack and goes to the
  // root again.
  QList<QTreeWidgetItem*> Stack;  // parents; empty: the root
  QString Previous;
  QTreeWidgetItem* Last = nullptr;
  for (Q->First(); !Q->Eof(); Q->Next()) {
    const QString Grantee = Text(*Q, "GRANTEE"), Role = Text(*Q, "GRANTED_ROLE");
    if (Last) {
      // The grantee is the role of the row before, so this row is one level deeper and that node
      // becomes the parent.
      if (Grantee == Previous) {
        Stack << Last;
      } else {
        while (!Stack.isEmpty() && Stack.last()->text(0) != Grantee) Stack.removeLast();
      }
    }
    auto* N = Stack.isEmpty() ? new QTreeWidgetItem(FTree) : new QTreeWidgetItem(Stack.last());
    N->setText(0, Role);
    N->setText(1, Text(*Q, "ADMIN_OPTION"));
    N->setText(2, Text(*Q, "DEFAULT_ROLE"));
    N->setText(3, Grantee);
    N->setIcon(0, ImageListIcon(RoleImage));
    for (int C : {1, 2}) N->setTextAlignment(C, Qt::AlignCenter);
    // A role with object privileges shows an expand button; its privileges are
    // read into the tree only when it is expanded.
    N->setChildIndicatorPolicy(FPrivilegedRoles.contains(Role) ? QTreeWidgetItem::ShowIndicator
                                                               : QTreeWidgetItem::DontShowIndicator);
    // Only roles granted to the user directly are scripted. Those below them arrive with the role
    // that holds them.
    if (Grantee == User)
      Script += QStringLiteral("GRANT %1 TO %2%3;").arg(QuoteName(Role), QuoteName(User),
                                                         Text(*Q, "ADMIN_OPTION") == QStringLiteral("YES")
                                                             ? QStringLiteral(" WITH ADMIN OPTION")
                                                             : QString()) +
                CrLf;
    // Both describe the row just handled and must be set together, because the next row is placed
    // by comparing its grantee with them.
    Previous = Role;
    Last = N;
  }
  // Comes after the grants, since a default role has to be granted to the user first.
  Script += QStringLiteral("ALTER USER %1 DEFAULT ROLE ALL;").arg(QuoteName(User));
  Editor(QStringLiteral("SourceInkEdit"))->SetText(Script.trimmed());
}

// Adds the object privileges of one role below its node on the first expand, reading them from the
// query that AfterOpen left open.
void TUserBrowserFrame::AddPrivilegeChildren(QTreeWidgetItem* Node) {
  // A node that already has children is left alone, so that closing and opening it again does not
  // add the rows twice.
  if (!Node || Node->childCount() > 0 || Node->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator) return;
  TOraQuery* P = Query(QStringLiteral("PrivilegesQuery"));
  if (!P || !P->Active()) return;
  const QString Role = Node->text(0);
  // The query is ordered by grantee: the role's rows follow each other.
  bool Found = false;
  // Starts from the first row each time, because an earlier expand leaves the cursor somewhere
  // else.
  for (P->First(); !P->Eof(); P->Next()) {
    const bool Mine = Text(*P, "GRANTEE") == Role;
    // The first foreign row after a match ends the role's block, so the remaining rows need not be
    // read.
    if (!Mine && Found) break;
    if (!Mine) continue;
    Found = true;
    auto* C = new QTreeWidgetItem(Node);
    C->setText(0, Text(*P, "PRIVILEGE"));
    // The privilege rows use the same columns as the roles. Columns 1 and 2, admin option and
    // default role, stay blank because this query does not read them.
    C->setText(3, Role);
    C->setText(4, Text(*P, "GRANTOR"));
    C->setText(5, Text(*P, "OWNER"));
    C->setText(6, Text(*P, "TABLE_NAME"));
    C->setIcon(0, ImageListIcon(PrivilegeImage));
  }
  // Removes an expand button that leads to nothing, and with it the node fails the check at the
  // top from then on.
  if (!Found) Node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void TUserBrowserFrame::CopyToClipboard() {
  // The user's other tabs have no copy action of their own here; only the script can be copied.
  if (ActiveCaption() == QStringLiteral("Source")) Editor(QStringLiteral("SourceInkEdit"))->CopyToClipboard();
}
