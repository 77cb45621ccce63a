// Statement execution of the SQL editor page: the path choice, the query path
// (a result grid), the statement path (one statement, its out values and row
// count) and the script path (statement after statement on the page session).
#include "sqleditor/SQLEditorFrame.h"

#include "common/OptionsContainer.h"
#include "db/OraDataSet.h"
#include "db/OraSQL.h"
#include "db/OraScript.h"
#include "db/OraSession.h"
#include "frame/FrameServices.h"
#include "grid/OutputFrame.h"
#include "sqleditor/ParametersDialog.h"
#include "sqleditor/ProgressDialogs.h"
#include "sqleditor/SQLEditorServices.h"
#include "sqleditor/SQLEditorTexts.h"
#include "sqleditor/SynonymTarget.h"
#include "sqleditor/VXOraInkEdit.h"

#include <QAction>
#include <QApplication>

namespace {

// The wait cursor of database work, restored when the work ends.
struct TSQLWaitCursor {
  // Qt keeps override cursors on a stack, so each push needs exactly one pop. Tying the pair to a
  // scope pops it on an exception too.
  TSQLWaitCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
  ~TSQLWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Upper must already be in upper case. The character after the word decides: "UPDATE T" and a bare
// "UPDATE" match, while "UPDATED" does not, because the D that follows is a letter. The size test
// comes first, so at() is not called past the end.
bool StartsWithWord(const QString& Upper, const QString& Word) {
  return Upper.startsWith(Word) && (Upper.size() == Word.size() || !Upper.at(Word.size()).isLetterOrNumber());
}

bool IsDML(const QString& Upper) {
  return StartsWithWord(Upper, QStringLiteral("UPDATE")) || StartsWithWord(Upper, QStringLiteral("INSERT")) ||
         StartsWithWord(Upper, QStringLiteral("DELETE"));
}

}  // namespace

// A selection is returned as it stands, blanks included, while the whole document is trimmed.
// Callers that need trimmed text must therefore trim it themselves.
QString TSQLEditorFrame::RunText(TVXOraInkEdit* Document) const {
  return Document->SelAvail() ? Document->SelText() : Document->Text().trimmed();
}

bool TSQLEditorFrame::DBMSOutputChecked() const {
  QAction* A = SQLEditorHost().FrameAction(TFrameAction::DBMSOutputAction);
  return A && A->isChecked();
}

void TSQLEditorFrame::ShowError(const QString& Message) {
  FOutputFrame->AddErrors(QStringLiteral("Errors: ") + GetDocumentCaption(), Message);
  ShowOutputPanel();
}

// Line and Column are 1-based. The upper bound is at least 1 because std::clamp needs its low
// bound not to exceed the high one; in an empty document any line becomes 1. Column has a lower
// bound here but no upper one.
void TSQLEditorFrame::MoveCaret(TVXOraInkEdit* Document, int Line, int Column) {
  Document->setFocus();
  Line = std::clamp(Line, 1, std::max(1, Document->Lines().Count()));
  Document->SetCaretXY({std::max(1, Column), Line});
  Document->EnsureCursorPosVisible();
}

// Opens a second session with the page's settings, so that long work does not occupy the page
// session. It throws when the page has no session, so callers must be ready to catch. Auto-commit
// is off, which leaves changes made on the clone pending until they are committed.
oradb::TOraSession* TSQLEditorFrame::CloneSession(QObject* Owner) {
  oradb::TOraSession* Page = OraSession();
  if (!Page) throw oradb::EDatabaseError(QStringLiteral("The page has no session"));
  oradb::TOraSession* S = Page->Clone(Owner);
  S->SetDateFormat(OptionsContainer()->DateFormat);
  S->SetAutoCommit(false);
  S->SetLoginPrompt(false);
  // Set before Connect, so a failed connection also goes through the page's error handler. Callers
  // rely on this handler and do not show an EOraError from the clone a second time.
  S->OnError = [this](oradb::TOraSession* Sender, const oradb::EOraError& E, bool& Fail) {
    OraSessionError(Sender, E, Fail);
  };
  if (!S->Connected()) S->Connect();
  return S;
}

// The path is chosen from a copy of the text without comments or leading parentheses, in upper
// case; the text that runs is read again by the chosen method. A trailing semicolon wins over the
// kind of statement: "SELECT 1 FROM DUAL;" goes to ExecuteScript, which hands it on to
// ExecuteQuery after its own test.
void TSQLEditorFrame::ExecuteStatement(bool Current) {
  TVXOraInkEdit* D = GetActiveInkEdit();
  if (!D || D->InThread()) return;
  const QString Key = RemoveLeadingParentheses(RemoveComments(RunText(D)).trimmed()).toUpper().trimmed();
  if (Key.isEmpty()) return;
  if (Key.endsWith(QLatin1Char(';'))) ExecuteScript(Current);
  else if (IsQueryText(Key)) ExecuteQuery(D, nullptr);
  else ExecuteNonQuery(D);
}

// GivenText is set when ExecuteScript has already picked the text; with null the selection or the
// whole document is used. The query object belongs to the document and is reused, so its session
// clone is made on the first run.
void TSQLEditorFrame::ExecuteQuery(TVXOraInkEdit* D, const QString* GivenText) {
  if (!OraSession()) return;
  try {
    if (!D->OraQuery()) {
      auto Q = std::make_unique<oradb::TOraQuery>();
      Q->SetSession(CloneSession(D));
      Q->AutoCommit = false;
      Q->FetchRows = 500;
      Q->StrictUpdate = false;
      Q->RequiredFields = false;
      Q->RawAsString = true;
      Q->CacheLobs = false;
      Q->DeferredLobRead = true;
      Q->LocalUpdate = true;
      Q->NonBlocking = true;
      D->SetOraQuery(std::move(Q));
    }
  } catch (const std::exception& E) {
    ShowError(QString::fromUtf8(E.what()));
    return;
  }
  oradb::TOraQuery* Q = D->OraQuery();
  const QString OldText = Q->SQLText();
  QString Text = GivenText ? *GivenText : RunText(D);
  // The server takes a single statement without its terminator. The semicolon is overwritten with
  // a blank, so the positions of the characters before it stay the same.
  if (Text.trimmed().endsWith(QLatin1Char(';'))) {
    Text = Text.trimmed();
    Text[Text.size() - 1] = QLatin1Char(' ');
  }
  QString Owner, Table;
  bool Qualified = false;
  const bool Describe = ParseDescribe(Text, SchemaParam(), Owner, Table, &Qualified);
  if (Describe) {
    // A synonym is described as the object it stands for, with that object's owner and name.
    try {
      const std::optional<TObjectName> Target = SynonymTarget(Q->Session(), {Owner, Table}, Qualified);
      if (!Target)
        throw oradb::EOraError(4043, QStringLiteral("object %1 does not exist")
                                         .arg(Qualified ? Owner + QLatin1Char('.') + Table : Table));
      Owner = Target->Owner;
      Table = Target->Name;
    } catch (const oradb::EOraError& E) {
      ShowError(E.Message());
      return;
    }
    Text = ColumnsSQL();
  }
  // The SQL text must be set before the parameters are touched, since they are looked up by the
  // names in that text. For a describe the two values are filled in here and the parameter dialog
  // is not shown.
  Q->SetSQLText(Text);
  if (Describe) {
    Q->ParamByName(QStringLiteral("p_owner"))->SetAsString(Owner);
    Q->ParamByName(QStringLiteral("p_table_name"))->SetAsString(Table);
  } else if (Q->Params().Count() > 0 && !ParametersDialog()->Open(Q)) {
    // Cancelled: nothing runs and the grid keeps the rows it shows.
    Q->SetSQLText(OldText);
    return;
  }
  Q->Close();
  QElapsedTimer Start;
  Start.start();
  // While this flag is set ExecuteStatement, ExecuteScript and Close turn away for this document.
  // Each catch below ends normally, so the reset after the block is reached on failure as well.
  D->SetInThread(true);
  bool Ok = false;
  try {
    TSQLWaitCursor Wait;
    // Prepare and CreateFieldsFromDefs come before Open so that the field objects exist and can
    // get their display settings before rows are shown. CLOB cells are cut to 50 characters for
    // display.
    Q->Prepare();
    Q->CreateFieldsFromDefs();
    for (int I = 0; I < Q->FieldCount(); ++I) {
      oradb::TOraField* F = Q->Fields(I);
      if (F->DataType() == oradb::ftOraClob)
        F->OnGetText = [](oradb::TOraField*, QString& T, bool) { T = T.left(50); };
      else if (F->DataType() == oradb::ftOraTimeStamp)
        F->DisplayFormat = OptionsContainer()->DateFormat + QLatin1Char(' ') + OptionsContainer()->TimeFormat;
    }
    Q->Open();
    // The query is non-blocking, so Open may return while the server is still working. The dialog
    // waits for it, and a false result closes the query again.
    Ok = QueryProgressDialog()->Open(Q, Start);
    if (!Ok) Q->Close();
  } catch (const oradb::EOraError& E) {
    // The clone's error handler has reported it.
    Ok = false;
  } catch (const oradb::EAbort&) {
    Ok = false;
  } catch (const std::exception& E) {
    ShowError(QString::fromUtf8(E.what()));
    Ok = false;
  }
  D->SetInThread(false);
  if (Ok) {
    FOutputFrame->AddDataGrid(QStringLiteral("Data: ") + GetDocumentCaption(), Q, FormatElapsed(Start.elapsed()));
    // History is written for a run that succeeded. After a failure the caret goes to the error
    // position if the server gave one; otherwise just the focus returns to the editor.
    AddHistory(Q->Session());
  } else if (Q->LastError() && Q->LastError()->ErrorOffset() > 0) {
    int Row = 0, Col = 0;
    if (Q->GetErrorPos(Row, Col)) MoveCaret(D, Row, Col);
  } else {
    D->setFocus();
  }
  ShowOutputPanel();
  RepaintToolButtons();
}

// UPDATE, INSERT and DELETE run blocking on the page session, so that their changes belong to the
// page's transaction. Other statements run non-blocking on a clone kept by the document, with a
// progress dialog that can break them off.
void TSQLEditorFrame::ExecuteNonQuery(TVXOraInkEdit* D) {
  oradb::TOraSession* Page = OraSession();
  if (!Page) return;
  const QString Text = RunText(D);
  const bool DML = IsDML(RemoveLeadingParentheses(Text.toUpper()));
  oradb::TOraSession* Session = Page;
  if (!DML) {
    try {
      // One clone per document for its non-DML statements, reused run after run.
      if (!D->StatementSession() || !D->StatementSession()->Connected()) D->SetStatementSession(CloneSession(D));
      Session = D->StatementSession();
    } catch (const std::exception& E) {
      ShowError(QString::fromUtf8(E.what()));
      return;
    }
  }
  oradb::TOraSQL Statement;
  D->SetOraSQL(&Statement);
  // The document holds a pointer to a local object. Clear is declared after Statement and is
  // therefore destroyed first, so the pointer is null again before Statement goes, also on the
  // early return below.
  struct TClear {
    TVXOraInkEdit* D;
    ~TClear() { D->SetOraSQL(nullptr); }
  } Clear{D};
  Statement.SetSession(Session);
  Statement.SetAutoCommit(false);
  Statement.SetNonBlocking(!DML);
  Statement.SetSQLText(RewriteExecCall(Text));
  Statement.AfterExecute = [this, Session](QObject* Sender, bool Result) {
    if (Result) ReportAfterExecute(Sender, Session);
  };
  if (Statement.Params().Count() > 0 && !ParametersDialog()->Open(&Statement)) return;
  // Started after the parameter dialog, so the time spent typing values is not part of the elapsed
  // time.
  D->StartTime.start();
  D->SetRunSession(Session);
  bool Ok = false;
  D->SetInThread(true);
  try {
    TSQLWaitCursor Wait;
    // Oracle drops DBMS_OUTPUT lines written before the package is enabled, so this has to come
    // before Execute.
    if (DBMSOutputChecked()) EnableDBMSOutput();
    // A transaction that is already open is continued, which keeps earlier uncommitted changes and
    // this one together for a single commit or rollback.
    if (DML && !Session->InTransaction()) Session->StartTransaction();
    Statement.Prepare();
    Statement.Execute();
    if (DML) {
      Ok = true;
    } else {
      Ok = SQLProgressDialog()->Open(&Statement, D->StartTime);
      if (!Ok) Statement.BreakExec();
    }
  } catch (const oradb::EOraError& E) {
    // The page session has no handler of this page: its failure is shown here.
    if (DML) ShowError(E.Message());
    Ok = false;
  } catch (const oradb::EAbort&) {
    Ok = false;
  } catch (const std::exception& E) {
    ShowError(QString::fromUtf8(E.what()));
    Ok = false;
  }
  D->SetInThread(false);
  if (Ok) AddHistory(Session);
  if (Ok && DBMSOutputChecked()) StartDBMSOutputTimer();
  if (!Ok) {
    D->setFocus();
    if (Statement.LastError() && Statement.LastError()->ErrorOffset() > 0) {
      D->SetSelStart(Statement.LastError()->ErrorOffset() + 2);
      D->SetSelLength(0);
    }
  }
  ShowOutputPanel();
  RepaintToolButtons();
}

// Sender may be a statement or a data set; the cast finds out which and takes parameters and row
// count from it. With 3 rows the last line begins "3 row(s) processed.", with 0 it begins
// "Success.", as DDL and blocks without a count do.
void TSQLEditorFrame::ReportAfterExecute(QObject* Sender, oradb::TOraSession* Session) {
  QStringList Lines;
  qint64 Rows = 0;
  auto AddParams = [&Lines](oradb::TOraParams& P) {
    // Both arguments go to one arg() call. With two chained calls a name holding "%2" would be
    // replaced by the value.
    for (int I = 0; I < P.Count(); ++I)
      Lines << QStringLiteral("%1 = %2").arg(P.Items(I)->Name(), P.Items(I)->AsString());
  };
  if (auto* S = qobject_cast<oradb::TOraSQL*>(Sender)) {
    AddParams(S->Params());
    Rows = S->RowsProcessed();
  } else if (auto* Q = qobject_cast<oradb::TOraDataSet*>(Sender)) {
    AddParams(Q->Params());
    Rows = Q->RowsProcessed();
  }
  const QString Result = Rows != 0 ? QStringLiteral("%1 row(s) processed.").arg(Rows) : QStringLiteral("Success.");
  TVXOraInkEdit* D = GetActiveInkEdit();
  const qint64 Elapsed = D && D->StartTime.isValid() ? D->StartTime.elapsed() : 0;
  Lines << QStringLiteral("%1 Time Elapsed: %2").arg(Result, FormatElapsed(Elapsed));
  FOutputFrame->AddStrings(QStringLiteral("Output: ") + GetDocumentCaption(), Lines.join(QStringLiteral("\n")));
  Q_UNUSED(Session);
}

// Runs the statements in order on the page session through ScriptQuery, the data set of OraScript.
// With Current set the text is first narrowed to the statement at the caret. A text that proves to
// be a query leaves for the grid path before any script state is prepared.
void TSQLEditorFrame::ExecuteScript(bool Current) {
  TVXOraInkEdit* D = GetActiveInkEdit();
  oradb::TOraSession* Page = OraSession();
  if (!D || !Page || D->InThread()) return;
  QString T = RunText(D);
  const bool Create =
      RemoveLeadingParentheses(RemoveComments(T).trimmed()).trimmed().toUpper().startsWith(QStringLiteral("CREATE"));
  OraScript->SetSession(Page);
  OraScript->SetSQLText(T);
  // Error positions are reported within the text run; the caret goes to the
  // same place in the document (a selection or a single statement is offset).
  int LineOffset = D->SelAvail() ? D->BlockBegin().Line - 1 : 0;
  if (Current) {
    const int CaretLine = D->CaretY() - 1 - LineOffset;
    for (const oradb::TDAStatement& S : OraScript->Statements())
      if (S.StartLine <= CaretLine && S.EndLine >= CaretLine) {
        // The text and the start line are taken from S before SetSQLText, because S refers into
        // the list built from the old text; the break then leaves the loop at once.
        T = S.SQL;
        LineOffset += S.StartLine;
        OraScript->SetSQLText(T);
        break;
      }
  }
  const QString Upper = T.trimmed().toUpper();
  if (IsQueryText(Upper)) {
    ExecuteQuery(D, &T);
    return;
  }
  // ScriptQuery gets the whole text first, so its parameter list covers every statement and the
  // dialog asks once.
  ScriptQuery->SetSession(Page);
  ScriptQuery->SetSQLText(T);
  ScriptQuery->AfterExecute = [this, Page](QObject* Sender, bool Result) {
    if (Result) ReportAfterExecute(Sender, Page);
  };
  OraScript->OnError = [this](QObject*, const oradb::EOraError& E, const QString& SQL, oradb::TErrorAction& Action) {
    ShowError(E.Message());
    // A program unit that did not compile also lists its compile errors.
    if (SQL.trimmed().toUpper().startsWith(QStringLiteral("CREATE"))) ShowCompileErrors();
    Action = oradb::eaFail;
  };
  FOutputFrame->ClearStrings(QStringLiteral("Output: ") + GetDocumentCaption());
  D->StartTime.start();
  D->SetRunSession(Page);
  if (ScriptQuery->Params().Count() > 0 && !ParametersDialog()->Open(ScriptQuery)) return;
  // The bind values typed once serve every statement of the script.
  QList<QPair<QString, QVariant>> Binds;
  for (int I = 0; I < ScriptQuery->Params().Count(); ++I)
    Binds << qMakePair(ScriptQuery->Params().Items(I)->Name(), ScriptQuery->Params().Items(I)->Value());
  // Setting a new text gives ScriptQuery the parameters of that text, so the saved values are put
  // in again by name. Names a statement does not use are skipped.
  auto ApplyBinds = [this, &Binds] {
    for (const auto& [Name, Value] : Binds)
      if (oradb::TOraParam* P = ScriptQuery->Params().FindParam(Name)) P->SetAsString(Value.toString());
  };
  ScriptQuery->BeforeFetch = nullptr;
  OraScript->BeforeExecute = [&ApplyBinds, this](QObject*, const QString& SQL) {
    ScriptQuery->SetSQLText(SQL);
    ApplyBinds();
  };
  bool Ok = true;
  int Done = 0;       // statements that ran before a failure
  int CallLine = -1;  // line of a failing EXEC call (0-based within the text)
  try {
    TSQLWaitCursor Wait;
    if (DBMSOutputChecked()) EnableDBMSOutput();
    if (!Create && !Page->InTransaction()) Page->StartTransaction();
    std::vector<oradb::TDAStatement>& List = OraScript->Statements();
    for (int I = 0; I < int(List.size()); ++I) {
      const QString SQL = List[size_t(I)].SQL;
      const QString Rewritten = RewriteExecCall(SQL.trimmed());
      // A changed text is the sign of an EXEC call. Both sides are trimmed, so surrounding blanks
      // do not count as a change.
      if (Rewritten != SQL.trimmed()) {
        // A call runs as a block of its own, outside the script's error event.
        ScriptQuery->Close();
        ScriptQuery->SetSQLText(Rewritten);
        ApplyBinds();
        try {
          ScriptQuery->Execute();
        } catch (oradb::EOraError& E) {
          ShowError(E.Message());
          CallLine = List[size_t(I)].StartLine;
          // Rethrown so that the outer handler ends the script. The message has been shown
          // already, so that handler just places the caret.
          throw;
        }
      } else {
        OraScript->ExecuteStatement(I);
      }
      ++Done;
      QApplication::processEvents();
    }
    // One history record for the run, not one per statement.
    AddHistory(Page);
    if (DBMSOutputChecked()) StartDBMSOutputTimer();
    ShowOutputPanel();
  } catch (const oradb::EOraError& E) {
    Ok = false;
    // What ran before the failure stays done in the transaction, so the run is recorded.
    if (Done > 0) AddHistory(Page);
    ShowOutputPanel();
    int Line = 0, Column = 0;
    if (CallLine >= 0) Line = CallLine + 1, Column = 1;
    else if (!ParseErrorLineColumn(E.Message(), Line, Column)) OraScript->GetErrorPos(Line, Column);
    MoveCaret(D, Line + LineOffset, Column);
  } catch (const std::exception& E) {
    // Any other failure (a closed session, a wrong parameter) stops the script too.
    Ok = false;
    ShowError(QString::fromUtf8(E.what()));
  }
  // The handler holds references to the locals Binds and ApplyBinds, so it must be removed before
  // this method returns.
  OraScript->BeforeExecute = nullptr;
  Q_UNUSED(Ok);
  RepaintToolButtons();
}
