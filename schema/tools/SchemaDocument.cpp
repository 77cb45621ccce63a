/*
 * Builds one HTML page about a schema by running named dictionary queries and filling named HTML
 * templates, then shows, prints and saves it. Build takes twelve steps in a fixed order, each
 * adding to one output string; the chapters share a number that moves on only after a chapter with
 * objects, and the table of contents counts by the same rule. Apart from source lines, detail rows
 * are read once for the whole schema and merged by name with the list of objects, so both must be
 * sorted alike. The form runs the builder behind a progress dialog, and a cancel leaves a shorter
 * document. Saving writes the text kept in FDocument, while printing goes through the browser.
 */
#include "schema/tools/SchemaDocument.h"

#include "frame/FrameServices.h"
#include "schema/tools/SchemaToolServices.h"
#include "common/FileDialogs.h"
#include "common/GeneralLib.h"
#include "common/HandlerGuard.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/LanguageDataModule.h"
#include "common/MessageDialogs.h"
#include "common/StringUtils.h"
#include "controls/VXImageList.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "schema/ProgressDialog.h"
#include "schema/SchemaLib.h"
#include "schema/tools/SchemaDocumentTexts.h"
#include "schema/tools/ToolOutputGroup.h"
#include "schema/tools/ToolWindowPlace.h"
#include "schema/tools/WebBrowserHost.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QPrinter>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>

// A query's whole result as text, detached from the query. At is a cursor that only moves forward,
// so one detail result can be shared by successive objects as long as they come in ascending name
// order.
struct TSchemaDocumentBuilder::TRows {
  QStringList Columns;
  QList<QStringList> Rows;
  int At = 0;  // the current row of a detail query
  bool Empty() const { return Rows.isEmpty(); }
  // An unknown column or a row out of range gives an empty string, not an error, so a column
  // renamed in a query shows up only as blank places in the document. Column must be in upper
  // case, as Query stores the names.
  QString Value(int Row, const char* Column) const {
    const int C = int(Columns.indexOf(QString::fromLatin1(Column)));
    return C < 0 || Row < 0 || Row >= Rows.size() ? QString() : Rows[Row][C];
  }
  // Escaped for HTML: every dictionary value is text, never mark-up.
  QString Html(int Row, const char* Column) const { return Value(Row, Column).toHtmlEscaped(); }
  // False once the rows are used up, which is what ends the reading loops without a bounds check
  // of their own.
  bool AtName(const char* Column, const QString& Name) const { return At < Rows.size() && Value(At, Column) == Name; }
  // Passes rows of names before Name, which the main query does not list.
  void SkipBefore(const char* Column, const QString& Name) {
    while (At < Rows.size() && Value(At, Column) < Name) ++At;
  }
};

namespace {

// A text without arguments is returned as it stands and does not pass through Format, so percent
// signs in it are left alone.
QString Text(const QString& Name, const QStringList& Args = {}) {
  return Args.isEmpty() ? SchemaDocumentText(Name) : Format(SchemaDocumentText(Name), Args);
}

QString Num(int N) { return QString::number(N); }

// n, i three times, then the name: the section heading's places.
QStringList Section(int N, int I, const QString& Name) { return {Num(N), Num(I), Num(N), Num(I), Num(N), Num(I), Name}; }

}  // namespace

TSchemaDocumentBuilder::TSchemaDocumentBuilder(oradb::TOraSession& Session, const QString& Schema, const QString& Server)
    : FSession(Session), FSchema(Schema), FServer(Server) {}

// Copies the result and closes the query before returning, so callers can hold several results
// side by side. P_OWNER is bound for every text; P_OBJECT_NAME only when ObjectName is not null,
// and the default argument is null. An empty but non-null name would still be bound.
TSchemaDocumentBuilder::TRows TSchemaDocumentBuilder::Query(const QString& Name, const QString& ObjectName) const {
  oradb::TOraQuery Q;
  Q.SetSession(&FSession);
  Q.FetchAll = true;
  Q.ReadOnly = true;
  Q.AutoCommit = false;
  Q.NonBlocking = true;
  Q.SetSQLText(SchemaDocumentText(Name));
  BindParam(Q, QStringLiteral("P_OWNER"), FSchema);
  if (!ObjectName.isNull()) BindParam(Q, QStringLiteral("P_OBJECT_NAME"), ObjectName);
  OpenAndWait(Q);
  Q.FetchAllRows();
  TRows R;
  // Upper case because Value looks the names up with a case-sensitive indexOf.
  for (int I = 0; I < Q.FieldCount(); ++I) R.Columns << Q.Fields(I)->FieldName().toUpper();
  for (Q.First(); !Q.Eof(); Q.Next()) {
    QStringList Row;
    for (int I = 0; I < Q.FieldCount(); ++I) Row << Q.Fields(I)->AsString();
    R.Rows << Row;
  }
  Q.Close();
  return R;
}

// Returns the text written so far when cancelled, without the footer and with no sign that it is
// incomplete. The chapters stop without reporting it, so Build asks again after each step;
// Cancelled therefore has to keep answering true once it has done so.
QString TSchemaDocumentBuilder::Build() {
  static const char* const Steps[] = {"Adding header...", "Adding styles...", "Adding title...",
                                      "Adding table of contents...", "Adding tables...", "Adding views...",
                                      "Adding functions...", "Adding procedures...", "Adding triggers...",
                                      "Adding sequences...", "Adding users and privileges...", "Adding footer..."};
  QString Out;
  // Passed by reference to each chapter, which raises it after its last object. With tables and
  // functions but no views, tables are chapter 1 and functions chapter 2.
  int N = 1;  // the chapter number; chapters without objects take none
  // The messages in Steps and the cases below are matched by position, so a new step needs both, a
  // new upper bound here and in the progress dialog's range.
  for (int Step = 0; Step < 12; ++Step) {
    if (OnStep) OnStep(Step, QString::fromLatin1(Steps[Step]));
    switch (Step) {
      case 0: Out += Text(QStringLiteral("HeaderHtml")); break;
      case 1: Out += Text(QStringLiteral("StylesHtml")); break;
      case 2:
        // Schema and server names are escaped here because they reach the template as plain text,
        // just like dictionary values.
        Out += Text(QStringLiteral("TitleHtml"), {FSchema.toHtmlEscaped(), FServer.toHtmlEscaped(),
                                                  Today.toString(QStringLiteral("dd.MM.yyyy"))});
        Out += Text(QStringLiteral("SeparatorHtml"));
        break;
      case 3: TableOfContents(Out); break;
      case 4: Tables(Out, N); break;
      case 5: Views(Out, N); break;
      case 6: Sources(Out, N, QStringLiteral("FunctionsSQL"), QStringLiteral("FUNCTION_NAME"), QStringLiteral("FUNCTIONS")); break;
      case 7: Sources(Out, N, QStringLiteral("ProceduresSQL"), QStringLiteral("PROCEDURE_NAME"), QStringLiteral("PROCEDURES")); break;
      case 8: Triggers(Out, N); break;
      case 9: Sequences(Out, N); break;
      case 10: Users(Out, N); break;
      case 11: Out += Text(QStringLiteral("FooterHtml")); break;
    }
    // Not asked after step 11: the footer is written by then and nothing is left to stop.
    if (Step < 11 && IsCancelled()) break;
  }
  return Out;
}

// Runs each kind's main query just for its names; the chapters run the same queries again for
// their content. The order of Kinds must stay that of the chapters in Build, otherwise the numbers
// listed here would belong to other chapters.
void TSchemaDocumentBuilder::TableOfContents(QString& Out) {
  static const struct {
    const char* Kind;
    const char* Query;
    const char* Column;
  } Kinds[] = {{"TABLE", "TablesSQL", "TABLE_NAME"},         {"VIEW", "ViewsSQL", "VIEW_NAME"},
               {"FUNCTION", "FunctionsSQL", "FUNCTION_NAME"}, {"PROCEDURE", "ProceduresSQL", "PROCEDURE_NAME"},
               {"TRIGGER", "TriggersSQL", "TRIGGER_NAME"},    {"SEQUENCE", "SequencesSQL", "SEQUENCE_NAME"},
               {"USER", "UsersSQL", "USER_NAME"}};
  Out += Text(QStringLiteral("TableOfContentsHeaderHtml"));
  // A count of its own, since the chapters have not run yet and Build's number must still be 1
  // when they start.
  int N = 1;
  for (const auto& K : Kinds) {
    const TRows R = Query(QString::fromLatin1(K.Query));
    if (R.Empty()) continue;
    // After a cancel a kind still gets its heading, but neither rows nor footer; Build ends the
    // document after this step.
    const bool CancelledBefore = IsCancelled();
    Out += Text(QStringLiteral("ContentsHeaderHtml"), {Num(N), Num(N), QString::fromLatin1(K.Kind)});
    bool Complete = !CancelledBefore;
    for (int I = 0; Complete && I < R.Rows.size(); ++I) {
      if (IsCancelled()) {
        Complete = false;
        break;
      }
      // The same pair that Section receives in the chapter: the third view in chapter 2 is passed
      // as 2 and 3 in both places.
      Out += Text(QStringLiteral("ContentsRowHtml"), {Num(N), Num(I + 1), Num(N), Num(I + 1), R.Html(I, K.Column)});
    }
    if (Complete) Out += Text(QStringLiteral("ContentsFooterHtml"));
    ++N;
  }
  Out += Text(QStringLiteral("TableOfContentsFooterHtml"));
}

// Runs seven queries however many tables there are, then walks the six detail results in step with
// the table list. For tables A and C and detail rows A, A, B, C, table A takes two rows, B is
// skipped, and C takes the last one. The queries must sort by name as QString compares, by
// character code, or rows would be passed over or left waiting.
void TSchemaDocumentBuilder::Tables(QString& Out, int& N) {
  const TRows T = Query(QStringLiteral("TablesSQL"));
  // Leaves before anything is written and before N changes, so an empty kind uses no chapter
  // number.
  if (T.Empty()) return;
  TRows Syn = Query(QStringLiteral("TableSynonymsSQL")), Privs = Query(QStringLiteral("TablePrivilegesSQL")),
        Columns = Query(QStringLiteral("TableColumnsSQL")), Keys = Query(QStringLiteral("PrimaryKeysSQL")),
        Foreign = Query(QStringLiteral("ForeignKeysSQL")), Indexes = Query(QStringLiteral("IndexesSQL"));
  Out += Text(QStringLiteral("ChapterHeader"), {Num(N), Num(N), Num(N), QStringLiteral("TABLES")});
  for (int I = 0; I < T.Rows.size(); ++I) {
    // A cancel leaves out the separator and the step of N; neither matters, because Build then
    // adds no further chapter.
    if (IsCancelled()) return;
    const QString Name = T.Value(I, "TABLE_NAME");
    Out += Text(QStringLiteral("SubChapterHtml"), Section(N, I + 1, Name.toHtmlEscaped()));
    if (!T.Value(I, "COMMENTS").isEmpty()) Out += Text(QStringLiteral("DescriptionHtml"), {T.Html(I, "COMMENTS")});
    // Each detail query is read in step with the tables, by name.
    auto Rows = [&](TRows& D, const QString& Header, const QString& Footer, const std::function<void(int)>& Row, bool Always) {
      // The cursor has to be brought up to this table first: rows of names missing from the main
      // list would otherwise block it for all later tables.
      D.SkipBefore("TABLE_NAME", Name);
      // With Always set, header and footer are written even around no rows, as for the columns;
      // the keys and indexes of a table that has none leave no trace.
      if (!D.AtName("TABLE_NAME", Name) && !Always) return;
      if (!Header.isEmpty()) Out += Text(Header);
      while (D.AtName("TABLE_NAME", Name)) {
        // Leaves only this lambda, without the footer. The check at the top of the table loop ends
        // the chapter.
        if (IsCancelled()) return;
        // At has already moved on when Row runs, so Row must use the index it is given and not
        // D.At.
        Row(D.At++);
      }
      if (!Footer.isEmpty()) Out += Text(Footer);
    };
    Synonyms(Out, Syn, Name);
    Privileges(Out, Privs, Name);
    Rows(Columns, QStringLiteral("TableColumnsHeaderHtml"), QStringLiteral("ColumnsFooterHtml"), [&](int R) {
      Out += Text(QStringLiteral("TableColumnRowHtml"),
                  {Columns.Html(R, "COLUMN_ID"), Columns.Html(R, "COLUMN_NAME"), Columns.Html(R, "DATA_TYPE"),
                   Columns.Html(R, "PK"), Columns.Html(R, "NULLABLE"), Columns.Html(R, "DATA_DEFAULT"),
                   Columns.Html(R, "COMMENTS")});
    }, true);
    Rows(Keys, QStringLiteral("PrimaryKeysHeaderHtml"), QStringLiteral("PrimaryKeysFooterHtml"), [&](int R) {
      Out += Text(QStringLiteral("PrimaryKeyRowHtml"),
                  {Keys.Html(R, "CONSTRAINT_NAME"), Keys.Html(R, "POSITION"), Keys.Html(R, "COLUMN_NAME")});
    }, false);
    Rows(Foreign, QStringLiteral("ForeignKeysHeaderHtml"), QStringLiteral("ForeignKeysFooterHtml"), [&](int R) {
      Out += Text(QStringLiteral("ForeignKeyRowHtml"), {Foreign.Html(R, "CONSTRAINT_NAME"), Foreign.Html(R, "POSITION"),
                                                        Foreign.Html(R, "COLUMN_NAME"), Foreign.Html(R, "REF_COLUMN_NAME")});
    }, false);
    Rows(Indexes, QStringLiteral("IndexesHeaderHtml"), QStringLiteral("IndexesFooterHtml"), [&](int R) {
      Out += Text(QStringLiteral("IndexRowHtml"),
                  {Indexes.Html(R, "INDEX_NAME"), Indexes.Html(R, "POSITION"), Indexes.Html(R, "COLUMN_NAME")});
    }, false);
  }
  Out += Text(QStringLiteral("SeparatorHtml"));
  ++N;
}

// Shared by tables and views, so the view query must also call its name column TABLE_NAME. D has
// to be the same object for the whole chapter, since its cursor carries over from one call to the
// next. Being static, it cannot ask for a cancel and finishes its object.
void TSchemaDocumentBuilder::Synonyms(QString& Out, TRows& D, const QString& Name) {
  D.SkipBefore("TABLE_NAME", Name);
  if (!D.AtName("TABLE_NAME", Name)) return;
  Out += Text(QStringLiteral("SynonymHeader"));
  while (D.AtName("TABLE_NAME", Name)) Out += Text(QStringLiteral("SynonymRowHtml"), {D.Html(D.At++, "SYNONYM_NAME")});
}

// Rows must be sorted by grantee within each table: only neighbouring rows are joined. HR SELECT,
// HR UPDATE, PUBLIC SELECT gives two lines, HR with "SELECT, UPDATE" and PUBLIC with "SELECT".
void TSchemaDocumentBuilder::Privileges(QString& Out, TRows& D, const QString& Name) {
  D.SkipBefore("TABLE_NAME", Name);
  if (!D.AtName("TABLE_NAME", Name)) return;
  Out += Text(QStringLiteral("TabPrivsHeaderHtml"));
  while (D.AtName("TABLE_NAME", Name)) {
    // One row per grantee with all of its privileges joined.
    const QString Grantee = D.Value(D.At, "GRANTEE");
    // The inner loop takes at least one row, because Grantee was read from the current one; that
    // guarantees the outer loop moves forward.
    QStringList List;
    while (D.AtName("TABLE_NAME", Name) && D.Value(D.At, "GRANTEE") == Grantee) List << D.Value(D.At++, "PRIVILEGE");
    Out += Text(QStringLiteral("TabPrivsRowHtml"), {Grantee.toHtmlEscaped(), List.join(QStringLiteral(", ")).toHtmlEscaped()});
  }
  Out += Text(QStringLiteral("TabPrivsFooterHtml"));
}

// Merges its details by name as Tables does, with three detail queries and a cancel check between
// views only.
void TSchemaDocumentBuilder::Views(QString& Out, int& N) {
  const TRows V = Query(QStringLiteral("ViewsSQL"));
  if (V.Empty()) return;
  TRows Syn = Query(QStringLiteral("ViewSynonymsSQL")), Privs = Query(QStringLiteral("ViewPrivilegesSQL")),
        Columns = Query(QStringLiteral("ViewColumnsSQL"));
  Out += Text(QStringLiteral("ChapterHeader"), {Num(N), Num(N), Num(N), QStringLiteral("VIEWS")});
  for (int I = 0; I < V.Rows.size(); ++I) {
    if (IsCancelled()) return;
    const QString Name = V.Value(I, "VIEW_NAME");
    Out += Text(QStringLiteral("SubChapterHtml"), Section(N, I + 1, Name.toHtmlEscaped()));
    if (!V.Value(I, "COMMENTS").isEmpty()) Out += Text(QStringLiteral("DescriptionHtml"), {V.Html(I, "COMMENTS")});
    Synonyms(Out, Syn, Name);
    Privileges(Out, Privs, Name);
    Columns.SkipBefore("TABLE_NAME", Name);
    // Unlike a table, a view without column rows gets no column section at all.
    if (Columns.AtName("TABLE_NAME", Name)) {
      Out += Text(QStringLiteral("ViewColumnsHeaderHtml"));
      while (Columns.AtName("TABLE_NAME", Name)) {
        // The index is kept before the cursor moves, because the five values below must come from
        // the same row.
        const int R = Columns.At++;
        Out += Text(QStringLiteral("ViewColumnRowHtml"), {Columns.Html(R, "COLUMN_ID"), Columns.Html(R, "COLUMN_NAME"),
                                                          Columns.Html(R, "DATA_TYPE"), Columns.Html(R, "NULLABLE"),
                                                          Columns.Html(R, "COMMENTS")});
      }
      Out += Text(QStringLiteral("ColumnsFooterHtml"));
    }
  }
  Out += Text(QStringLiteral("SeparatorHtml"));
  ++N;
}

// Writes the chapter for functions or for procedures, which differ only in query, name column and
// title. Source text is fetched with one more query per object, so the time taken grows with their
// number, but only one object's lines are held at once.
void TSchemaDocumentBuilder::Sources(QString& Out, int& N, const QString& QueryName, const QString& Column,
                                     const QString& Title) {
  const TRows R = Query(QueryName);
  if (R.Empty()) return;
  Out += Text(QStringLiteral("ChapterHeader"), {Num(N), Num(N), Num(N), Title});
  // Value takes a const char*, so the Latin-1 copy must live as long as the loop that uses its
  // pointer.
  const QByteArray Col = Column.toLatin1();
  for (int I = 0; I < R.Rows.size(); ++I) {
    if (IsCancelled()) return;
    const QString Name = R.Value(I, Col.constData());
    // The plain name is bound here; the escaped form is for the HTML only and would not match a
    // name containing an ampersand.
    const TRows Lines = Query(QStringLiteral("FuncProcSourceSQL"), Name);
    QString Source;
    // Nothing is put between the lines, so each has to bring its own line break.
    for (int L = 0; L < Lines.Rows.size(); ++L) Source += Lines.Value(L, "TEXT");
    // Section supplies seven values and the source is the eighth; the template's places are filled
    // in this order.
    Out += Text(QStringLiteral("FuncProcSourceHtml"), Section(N, I + 1, Name.toHtmlEscaped()) << Source.toHtmlEscaped());
  }
  Out += Text(QStringLiteral("SeparatorHtml"));
  ++N;
}

// One query holds everything a trigger needs, so there is no cursor to keep in step. Each template
// gets nine values: seven from Section, then description and body.
void TSchemaDocumentBuilder::Triggers(QString& Out, int& N) {
  const TRows R = Query(QStringLiteral("TriggersSQL"));
  if (R.Empty()) return;
  Out += Text(QStringLiteral("ChapterHeader"), {Num(N), Num(N), Num(N), QStringLiteral("TRIGGERS")});
  for (int I = 0; I < R.Rows.size(); ++I) {
    if (IsCancelled()) return;
    Out += Text(QStringLiteral("TriggerHtml"), Section(N, I + 1, R.Html(I, "TRIGGER_NAME"))
                                                   << R.Html(I, "DESCRIPTION") << R.Html(I, "TRIGGER_BODY"));
  }
  Out += Text(QStringLiteral("SeparatorHtml"));
  ++N;
}

// Each sequence fills fourteen places: seven from Section and the seven attributes below, whose
// order must follow the template.
void TSchemaDocumentBuilder::Sequences(QString& Out, int& N) {
  const TRows R = Query(QStringLiteral("SequencesSQL"));
  if (R.Empty()) return;
  Out += Text(QStringLiteral("ChapterHeader"), {Num(N), Num(N), Num(N), QStringLiteral("SEQUENCES")});
  for (int I = 0; I < R.Rows.size(); ++I) {
    if (IsCancelled()) return;
    Out += Text(QStringLiteral("SequenceHtml"), Section(N, I + 1, R.Html(I, "SEQUENCE_NAME"))
                                                    << R.Html(I, "INCREMENT_BY") << R.Html(I, "LAST_NUMBER")
                                                    << R.Html(I, "MIN_VALUE") << R.Html(I, "MAX_VALUE")
                                                    << R.Html(I, "CACHE_SIZE") << R.Html(I, "CYCLE_FLAG")
                                                    << R.Html(I, "ORDER_FLAG"));
  }
  Out += Text(QStringLiteral("SeparatorHtml"));
  ++N;
}

// Groups the privilege rows on three levels: the grantor, then PRIVTYPE, then the object. The rows
// must be sorted in that order, since each level only joins neighbours. A user without rows still
// gets a heading.
void TSchemaDocumentBuilder::Users(QString& Out, int& N) {
  const TRows U = Query(QStringLiteral("UsersSQL"));
  if (U.Empty()) return;
  TRows P = Query(QStringLiteral("RoleTablesSQL"));
  Out += Text(QStringLiteral("ChapterHeader"), {Num(N), Num(N), Num(N), QStringLiteral("USERS")});
  for (int I = 0; I < U.Rows.size(); ++I) {
    if (IsCancelled()) return;
    const QString User = U.Value(I, "USER_NAME");
    Out += Text(QStringLiteral("UserHtml"), Section(N, I + 1, User.toHtmlEscaped()));
    P.SkipBefore("GRANTOR", User);
    while (P.AtName("GRANTOR", User)) {
      const QString Kind = P.Value(P.At, "PRIVTYPE");
      // One table per PRIVTYPE of this user. Rows TABLE T1 SELECT, TABLE T1 INSERT, VIEW V1 SELECT
      // give two tables, the first with the single line T1 and "SELECT, INSERT".
      Out += Text(QStringLiteral("RoleTableHeaderHtml"), {Kind.toHtmlEscaped()});
      while (P.AtName("GRANTOR", User) && P.Value(P.At, "PRIVTYPE") == Kind) {
        const QString Object = P.Value(P.At, "TABLE_NAME");
        QStringList Privs;
        // All three keys are compared again, so that an object of the same name under the next
        // type or user starts a new line.
        while (P.AtName("GRANTOR", User) && P.Value(P.At, "PRIVTYPE") == Kind && P.Value(P.At, "TABLE_NAME") == Object)
          Privs << P.Value(P.At++, "PRIVILEGE");
        Out += Text(QStringLiteral("RolePrivsRowHtml"), {Object.toHtmlEscaped(), Privs.join(QStringLiteral(", ")).toHtmlEscaped()});
      }
      Out += Text(QStringLiteral("RoleTableFooterHtml"));
    }
  }
  Out += Text(QStringLiteral("SeparatorHtml"));
  ++N;
}

// Schema HR on server orcl.test gives HR_orcl_test.html. Dots in the schema name are kept.
QString SchemaDocumentFileName(const QString& Schema, const QString& Server) {
  // A copy, because replace changes the string in place.
  QString S = Server;
  // Both values go into one arg call, so a "%2" inside the schema name is not taken for a place.
  return QStringLiteral("%1_%2.html").arg(Schema, S.replace(QLatin1Char('.'), QLatin1Char('_')));
}

// ---------------------------------------------------------------- the form

namespace {

// Becomes null by itself when the form is destroyed, so a closed form is never handed out again.
QPointer<TSchemaDocumentForm> GSchemaDocumentForm;

}  // namespace

TSchemaDocumentForm::TSchemaDocumentForm(QWidget* Parent) : QMainWindow(Parent, Qt::Window) {
  setObjectName(QStringLiteral("SchemaDocumentForm"));
  // Closing destroys the form along with its document; the next request builds a new one.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Schema Document"));
  SaveAction = new QAction(ImageListIcon(169), QStringLiteral("Save as..."), this);
  SaveAction->setObjectName(QStringLiteral("SaveAction"));
  PrinterSettingsAction = new QAction(ImageListIcon(151), QStringLiteral("Printer Settings..."), this);
  PrinterSettingsAction->setObjectName(QStringLiteral("PrinterSettingsAction"));
  PrinterSettingsAction->setToolTip(QStringLiteral("Printer settings"));
  PrintAction = new QAction(ImageListIcon(150), QStringLiteral("Print..."), this);
  PrintAction->setObjectName(QStringLiteral("PrintAction"));
  PrintAction->setToolTip(QStringLiteral("Print"));
  // The handlers go through Guarded because Qt does not support exceptions that leave a slot.
  connect(SaveAction, &QAction::triggered, this, Guarded([this] { SaveActionExecute(); }));
  connect(PrinterSettingsAction, &QAction::triggered, this, Guarded([this] { PrinterSettingsActionExecute(); }));
  connect(PrintAction, &QAction::triggered, this, Guarded([this] { PrintActionExecute(); }));
  auto* ToolBar = addToolBar(QStringLiteral("ToolBar"));
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->addAction(SaveAction);
  auto* ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->addAction(PrinterSettingsAction);
  ToolBar1->addAction(PrintAction);
  WebBrowser = new QTextBrowser(this);
  WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
  WebBrowser->setOpenLinks(true);
  setCentralWidget(WebBrowser);
  statusBar()->setObjectName(QStringLiteral("JvStatusBar1"));
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  PopupMenu->addAction(SaveAction);
  PopupMenu->addSeparator();
  PopupMenu->addAction(PrinterSettingsAction);
  PopupMenu->addAction(PrintAction);
  PopupMenu->addSeparator();
  QAction* CloseItem = PopupMenu->addAction(QStringLiteral("Close"));
  CloseItem->setToolTip(QStringLiteral("Close"));
  // The browser's host: right clicks show the form's menu.
  FWBContainer = std::make_unique<TWBContainer>(WebBrowser);
  FWBContainer->UseCustomCtxMenu = true;
  FWBContainer->Show3DBorder = false;
  FWBContainer->ShowScrollBars = true;
  FWBContainer->AllowTextSelection = true;
  FWBContainer->PopupMenu = PopupMenu;
  // Comes last, when the toolbars and the central widget exist. The key must be the one closeEvent
  // writes under.
  RestoreToolWindowPlace(this, QStringLiteral("SchemaDocument"));
}

TSchemaDocumentForm::~TSchemaDocumentForm() {
  // Released while the browser it was given still exists; the child widgets are destroyed later,
  // by the base class.
  FWBContainer.reset();
  // Cleared at once, so that SchemaDocumentForm cannot return a form that is half destroyed. The
  // comparison leaves the pointer alone when another form is the current one.
  if (GSchemaDocumentForm == this) GSchemaDocumentForm = nullptr;
}

// Can be called again on an open form, and then replaces its document. If reading the dictionary
// throws, LoadDocument is not reached and the browser keeps what it showed before.
void TSchemaDocumentForm::Open(oradb::TOraSession* Session, const QString& Schema) {
  FSession = Session;
  FSchemaParam = Schema;
  setWindowTitle(QStringLiteral("Schema Document - [%1@%2]").arg(Schema, Session ? Session->Server() : QString()));
  show();
  raise();
  LoadDocument(CreateDocument());
}

QString TSchemaDocumentForm::CreateDocument() {
  // The session may have been closed or be null; the empty text then makes the save command report
  // that no document is loaded.
  if (!FSession) return QString();
  TFrameServices& Host = SchemaToolsHost();
  Host.SetOnProgress(true);
  // Held through a QPointer since the dialog may be destroyed while the document is being built;
  // both callbacks check it before use.
  QPointer<TProgressDialog> Progress = ProgressDialog(this);
  Progress->Open(0, 12, true, true);
  // The builder keeps a reference to the session, which therefore has to outlive Build.
  TSchemaDocumentBuilder B(*FSession, FSchemaParam, FSession->Server());
  B.OnStep = [&Progress](int Step, const QString& Message) {
    if (!Progress) return;
    Progress->SetProgressPosition(Step);
    Progress->SetInformationText(Message);
  };
  // A dialog that has gone counts as a cancel, so the build does not run on with no way to stop
  // it.
  B.Cancelled = [&Progress] { return !Progress || !Progress->OnProgress(); };
  // Must run on success and on failure alike: it removes the dialog and takes back the
  // SetOnProgress(true) above. Deleting is harmless if the dialog has already gone, as the pointer
  // is then null.
  auto Release = [&] {
    delete Progress.data();
    Host.SetOnProgress(false);
  };
  QString Text;
  try {
    Text = B.Build();
  } catch (...) {
    Release();
    // Passed on after the clean-up so that the caller can report the error.
    throw;
  }
  Release();
  return Text;
}

void TSchemaDocumentForm::LoadDocument(const QString& Text) {
  // The text is kept as built, because QTextBrowser would give back its own rewritten HTML rather
  // than these templates.
  FDocument = Text;
  FWBContainer->ApplyHostInfo();
  WebBrowser->setHtml(Text);
}

bool TSchemaDocumentForm::SaveDocument(const QString& FileName) const {
  return SaveFileOrTell(FileName, FDocument.toUtf8());
}

void TSchemaDocumentForm::SaveActionExecute() {
  if (FDocument.isEmpty()) {
    ShowInfoMessage(QStringLiteral("Document not loaded!"));
    return;
  }
  int Index = 1;
  const QString Proposed = SchemaDocumentFileName(FSchemaParam, FSession ? FSession->Server() : QString());
  // The chosen names are read from Files afterwards; an empty list is treated like a cancelled
  // dialog.
  if (!SaveFile(this, QString(), ToolConstantText("AllFiles", "All Files") + QStringLiteral("|*.*|SQL files (*.sql)|*.sql"),
                ToolConstantText("SaveAs", "Save As"), Index, Proposed, QString()) ||
      Files.isEmpty())
    return;
  // Lets pending repaints happen before the file is written.
  QApplication::processEvents();
  // The result can be ignored here, as a failure has already been shown to the user.
  SaveDocument(Files.first());
}

void TSchemaDocumentForm::PrintActionExecute() {
  // Uses the same printer object as the settings command, so choices made there apply to this
  // print.
  if (PrintDialog(this, GlobalPrinter(), false)) WebBrowser->document()->print(GlobalPrinter());
}

void TSchemaDocumentForm::PrinterSettingsActionExecute() { PrintDialog(this, GlobalPrinter(), true); }

// An error while storing the window place is swallowed, so that it cannot keep the window from
// closing.
void TSchemaDocumentForm::closeEvent(QCloseEvent* Event) {
  try {
    WriteToolWindowPlace(this, QStringLiteral("SchemaDocument"));
  } catch (const std::exception&) {
  }
  WebBrowser->clear();
  QMainWindow::closeEvent(Event);
}

// Keeps a single form at a time: a second request gets the open one, and after a close a new one
// is created under the main window.
TSchemaDocumentForm* SchemaDocumentForm() {
  if (!GSchemaDocumentForm) GSchemaDocumentForm = new TSchemaDocumentForm(MainWindowForDialogs());
  return GSchemaDocumentForm;
}
