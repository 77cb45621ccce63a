// Explain plan, compile errors, server errors of the cloned sessions and the
// DBMS output poll of the SQL editor page.
#include "sqleditor/SQLEditorFrame.h"

#include "common/OptionsContainer.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "grid/OutputFrame.h"
#include "sqleditor/SQLEditorTexts.h"
#include "sqleditor/SQLHistoryFile.h"
#include "texttools/SQLTokenizer.h"
#include "sqleditor/VXOraInkEdit.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

namespace {

// The statement id of this program's plans: the process and a counter, so
// that plans of other sessions and programs in the same plan table stay.
QString PlanStatementId(int Number) {
  // Process 4120 asking for its third number gets QUILLET_4120_3.
  return QStringLiteral("QUILLET_%1_%2").arg(QCoreApplication::applicationPid()).arg(Number);
}

}  // namespace

// Returns quietly without a document, a page session or any text besides white space. The plan
// rows are written and read back through the page session, in two steps that each report their own
// error and end the run.
void TSQLEditorFrame::ExplainPlan() {
  TVXOraInkEdit* D = GetActiveInkEdit();
  oradb::TOraSession* Page = OraSession();
  if (!D || !Page || D->Text().trimmed().isEmpty()) return;
  // While the document holds a plan query, the query and its statement id are reused, so the
  // counter rises per query created and not per run.
  if (!D->PlanQuery()) {
    auto Q = std::make_unique<oradb::TOraQuery>();
    Q->SetSession(Page);
    Q->ReadOnly = true;
    Q->FetchAll = true;
    Q->SetSQLText(ExplainPlanSQL());
    Q->setProperty("StatementId", PlanStatementId(++FPlanNumber));
    D->SetPlanQuery(std::move(Q));
  }
  oradb::TOraQuery* Q = D->PlanQuery();
  const QString Id = Q->property("StatementId").toString();
  try {
    // The rows of the previous run under this id must go first, or the plan query would find two
    // plans mixed under one id.
    Page->ExecSQL(QStringLiteral("DELETE FROM plan_table WHERE statement_id = :p_statement_id"), {Id});
    // The id is this program's own text (letters, digits and "_"), never the user's.
    Page->ExecSQL(QStringLiteral("EXPLAIN PLAN SET STATEMENT_ID = '%1' FOR ").arg(Id) + D->Text());
  } catch (const oradb::EOraError& E) {
    ShowError(E.Message());
    return;
  } catch (const std::exception& E) {
    ShowError(QString::fromUtf8(E.what()));
    return;
  }
  try {
    // The reused query may still hold the rows of the last plan, so it is closed and prepared
    // afresh before it reads the new ones.
    Q->Close();
    Q->UnPrepare();
    Q->ParamByName(QStringLiteral("p_statement_id"))->SetAsString(Id);
    Q->Prepare();
    Q->Open();
  } catch (const oradb::EOraError& E) {
    ShowError(E.Message());
    return;
  }
  // The output pane gets a plain pointer; ownership went to the document when the query was moved
  // into it.
  FOutputFrame->AddPlanGrid(QStringLiteral("Plan: ") + GetDocumentCaption(), Q);
  ShowOutputPanel();
  RepaintToolButtons();
}

// The message comes first and the compile errors after it. Pending events then run before Fail is
// set, so other slots of the page can run while the failed call is still waiting for its answer.
void TSQLEditorFrame::OraSessionError(oradb::TOraSession*, const oradb::EOraError& E, bool& Fail) {
  ShowError(E.Message());
  ShowCompileErrors();
  QApplication::processEvents();
  Fail = true;
}

// Takes the object name from the document's text by scanning to the first keyword listed below.
// For PACKAGE BODY hr.emp_api the scan stops at PACKAGE, skips BODY, reads HR, sees the period and
// ends with EMP_API. Without a keyword the name stays empty and the query still runs.
void TSQLEditorFrame::ShowCompileErrors() {
  TVXOraInkEdit* D = GetActiveInkEdit();
  if (!D || !OraSession()) return;
  TSQLTokenizer Tokens(D->Text());
  QString Name;
  while (!Tokens.Eof()) {
    if (Tokens.TokenStrIs(QStringLiteral("PROCEDURE"), false) || Tokens.TokenStrIs(QStringLiteral("FUNCTION"), false) ||
        Tokens.TokenStrIs(QStringLiteral("PACKAGE"), false) || Tokens.TokenStrIs(QStringLiteral("TRIGGER"), false) ||
        Tokens.TokenStrIs(QStringLiteral("FROM"), false))
      break;
    Tokens.Next();
  }
  if (!Tokens.Eof()) {
    Tokens.Next();
    while (!Tokens.Eof() &&
           (Tokens.TokenStr().trimmed().isEmpty() || Tokens.TokenStrIs(QStringLiteral("BODY"), false)))
      Tokens.Next();
    Name = Tokens.TokenStr().toUpper();
    Tokens.Next();
    if (Tokens.TokenType() == ttPeriod) {
      Tokens.Next();
      Name = Tokens.TokenStr().toUpper();
    }
  }
  // The length test keeps a single quote character from counting as both the opening and the
  // closing one.
  if (Name.size() >= 2 && Name.startsWith(QLatin1Char('"')) && Name.endsWith(QLatin1Char('"')))
    Name = Name.mid(1, Name.size() - 2);
  try {
    ErrorsQuery->SetSession(OraSession());
    ErrorsQuery->Close();
    ErrorsQuery->SetSQLText(ErrorsSQL());
    ErrorsQuery->ParamByName(QStringLiteral("p_name"))->SetAsString(Name);
    ErrorsQuery->Open();
    for (ErrorsQuery->First(); !ErrorsQuery->Eof(); ErrorsQuery->Next()) {
      const int Line = int(ErrorsQuery->FieldByName(QStringLiteral("LINE"))->AsInteger());
      const int Position = int(ErrorsQuery->FieldByName(QStringLiteral("POSITION"))->AsInteger());
      const QString Text = ErrorsQuery->FieldByName(QStringLiteral("TEXT"))->AsString();
      D->SetCaretXY({std::max(1, Position), std::clamp(Line, 1, std::max(1, D->Lines().Count()))});
      FOutputFrame->AddErrors(QStringLiteral("Errors: ") + GetDocumentCaption(),
                              QStringLiteral("(%1, %2): %3").arg(Line).arg(Position).arg(Text));
    }
    ErrorsQuery->Close();
  } catch (const std::exception&) {
    // Reading the compile errors is a help to the report, never a second failure.
  }
}

void TSQLEditorFrame::EnableDBMSOutput() {
  TVXOraInkEdit* D = GetActiveInkEdit();
  if (!D || !D->RunSession()) return;
  // The DBMS output buffer belongs to a database session, so it is enabled on the session the
  // document runs on, not the page's. A failure here passes to the caller.
  D->RunSession()->ExecSQL(QStringLiteral("BEGIN dbms_output.enable(1000000); END;"));
}

void TSQLEditorFrame::StartDBMSOutputTimer() {
  if (!FDBMSTimer) {
    FDBMSTimer = new QTimer(this);
    // The option counts seconds: 5 gives 5000 ms, and 0 is raised to one second so that the timer
    // cannot fire without pause.
    FDBMSTimer->setInterval(std::max(1, int(OptionsContainer()->PollingInterval)) * 1000);
    connect(FDBMSTimer, &QTimer::timeout, this, [this] { DBMSOutputTimer(); });
  }
  FDBMSTimer->start();
}

void TSQLEditorFrame::DBMSOutputTimer() {
  TVXOraInkEdit* D = GetActiveInkEdit();
  if (!D || !D->RunSession() || !D->RunSession()->Connected()) return;
  oradb::TOraSession* S = D->RunSession();
  try {
    bool Read = false;
    oradb::TOraQuery Call;
    Call.SetSession(S);
    Call.SetSQLText(QStringLiteral("BEGIN dbms_output.get_line(:buffer,:status); END;"));
    Call.ParamByName(QStringLiteral("BUFFER"))->SetParamType(oradb::ptOutput);
    Call.ParamByName(QStringLiteral("STATUS"))->SetParamType(oradb::ptOutput);
    // Each call fetches one line; a status other than 0 means the buffer is empty and ends the
    // loop.
    for (;;) {
      Call.ParamByName(QStringLiteral("BUFFER"))->SetAsString(QString());
      Call.ParamByName(QStringLiteral("STATUS"))->SetAsInteger(0);
      Call.Execute();
      if (Call.ParamByName(QStringLiteral("STATUS"))->AsInteger() != 0) break;
      FOutputFrame->AddDBMSOutput(QStringLiteral("DBMS output: ") + GetDocumentCaption(),
                                  Call.ParamByName(QStringLiteral("BUFFER"))->AsString());
      ShowOutputPanel();
      Read = true;
    }
    // Polling goes on while nothing has arrived and the option is on. The first tick that reads
    // lines, or finds the option off, ends it.
    if (Read || !DBMSOutputChecked()) {
      S->ExecSQL(QStringLiteral("BEGIN dbms_output.disable; END;"));
      FDBMSTimer->stop();
      // This code runs inside the timer's own signal, so deletion waits for the event loop. The
      // null pointer makes the next start build a new timer with the current interval.
      FDBMSTimer->deleteLater();
      FDBMSTimer = nullptr;
    }
  } catch (const std::exception&) {
    // A broken session simply gives no output; the timer stays as it is.
  }
}

// One record per run: the whole text of the document and the connection it ran on.
void TSQLEditorFrame::AddHistory(oradb::TOraSession* Session) {
  TVXOraInkEdit* D = GetActiveInkEdit();
  if (!D || !Session) return;
  try {
    // The connection is stored as schema and server, for example HR@ORCL.
    AddSQLHistoryRecord(GetSQLHistoryFilename(), Session->Schema() + QLatin1Char('@') + Session->Server(), D->Text());
  } catch (const std::exception&) {
    // A history file that cannot be written never fails the run.
  }
}
