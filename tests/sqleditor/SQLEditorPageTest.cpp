// The SQL editor page on the real main window and the embedded demo server:
// from New Connection through the connect dialog to documents, queries,
// statements, scripts, plans, compile errors and DBMS output.
#include <gtest/gtest.h>

#include "MainWindow.h"
#include "common/FileDialogs.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "common/StringUtils.h"
#include "connections/ConnectList.h"
#include "connections/PasswordStore.h"
#include "support/DemoSQLEditorPage.h"
#include "support/FileSizeLimit.h"
#include "common/RadioGroup.h"
#include "controls/VXControls.h"
#include "controls/VXPageControl.h"
#include "db/OraDataSet.h"
#include "editor/completion/InkCompletionProposal.h"
#include "db/OraDemoServer.h"
#include "db/OraServer.h"
#include "db/OraSession.h"
#include "controls/StyleUtils.h"
#include "sqleditor/CompareFrame.h"
#include "grid/GridFindDialog.h"
#include "grid/OutputFrame.h"
#include "sqleditor/ParametersDialog.h"
#include "sqleditor/ProgressDialogs.h"
#include "sqleditor/SQLEditorFrame.h"
#include "sqleditor/ReplaceDialog.h"
#include "sqleditor/SQLEditorServices.h"
#include "sqleditor/SQLEditorTabSheet.h"
#include "sqleditor/SQLHistoryFile.h"
#include "sqleditor/VXOraInkEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>

#include <algorithm>
#include <QTableWidget>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

namespace {


// Drives the SQL editor page inside the real main window: a test puts text into the active
// document, triggers one of the form's actions and reads what arrives in the output frame. Results
// are found by tab caption, a prefix such as "Data: " or "Errors: " followed by the document's
// caption, so the lookups depend on which document is active. Run and ListEntries wrap that round
// trip, while Session reaches the database directly to prepare or read back data. Where a run
// opens a modal dialog, the test arms a timer beforehand to answer it, because the trigger does
// not return until the dialog closes. The demo server's objects outlast a single test, so names
// created in one must not clash with another's.
class SQLEditorPageTest : public DemoSQLEditorPageTest {
 protected:
  // Puts a text into the active document and runs an action on it.
  void Run(const QString& Text, const char* Action = "ExecuteStatementAction") {
    FPage->SetActiveDocumentText(Text);
    // SetFields comes after the new text and before the enabled check, so the action's state is
    // judged for this document and not for the one before.
    FForm->SetFields();
    QAction* A = FForm->Action(QString::fromLatin1(Action));
    // A fatal assertion leaves only Run, not the calling test. The test goes on with whatever the
    // output frame held before, so the first failure reported is the one to look at.
    ASSERT_TRUE(A->isEnabled()) << Action;
    A->trigger();
  }
  QStringList ListEntries(const QString& Caption) const {
    QStringList Result;
    // A missing tab and an empty tab both give an empty list. Comparing with QStringList()
    // therefore means "no errors were listed", whether or not an error tab exists.
    if (QListWidget* L = FPage->OutputFrame()->GetListBox(Caption))
      for (int I = 0; I < L->count(); ++I) Result << L->item(I)->text();
    return Result;
  }
  oradb::TOraSession* Session() const { return FPage->OraSession(); }
};

TEST_F(SQLEditorPageTest, NewConnectionOpensTheConnectedPageAndAQueryShowsItsGrid) {
  EXPECT_EQ(FForm->PageControl()->PageCaption(0), QStringLiteral("HARBOUR@QUILLET_DEMO"));
  EXPECT_EQ(FPage->GetActiveTabSheetCaption(), QStringLiteral("Sql1"));
  EXPECT_EQ(FPage->SchemaParam(), QStringLiteral("HARBOUR"));
  Run("SELECT 1 FROM dual");
  TOutputDataGridFrame* Grid = FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1"));
  // On failure this prints both the messages and the error list, since a query that went wrong
  // leaves no grid to look at.
  ASSERT_NE(Grid, nullptr) << FMessages.join('\n').toStdString() << ListEntries("Errors: Sql1").join('\n').toStdString();
  EXPECT_EQ(Grid->StatsRowsLabel->text(), QStringLiteral("Row 1 of 1 total"));
  EXPECT_TRUE(Grid->StatsTimeLabel->text().startsWith(QStringLiteral("Time elapsed: 00:00:")));
  EXPECT_EQ(Grid->Grid->model()->index(0, 0).data().toString(), QStringLiteral("1"));
  EXPECT_TRUE(FPage->OutputPanel->isVisible());
  // The panel starts out visible because the query has just shown its grid, so the first trigger
  // hides it and the second brings it back.
  FForm->SetFields();
  FForm->Action("ViewOutputAction")->trigger();
  EXPECT_FALSE(FPage->OutputPanel->isVisible());
  FForm->Action("ViewOutputAction")->trigger();
  EXPECT_TRUE(FPage->OutputPanel->isVisible());

  // A cell edit stays in the grid; nothing reaches the server.
  ASSERT_TRUE(Grid->Grid->model()->setData(Grid->Grid->model()->index(0, 0), "7", Qt::EditRole));
  EXPECT_EQ(Grid->Grid->model()->index(0, 0).data().toString(), QStringLiteral("7"));
  // A second query of the document reuses the tab.
  Run("SELECT name FROM ports ORDER BY port_id");
  // The count staying at 1 is what lets the lines below keep using the Grid pointer from the first
  // query: the second run fills the same frame instead of making a new one.
  EXPECT_EQ(FPage->OutputFrame()->PageControl->count(), 1);
  EXPECT_TRUE(Grid->StatsRowsLabel->text().startsWith(QStringLiteral("Row 1 of "))) << Grid->StatsRowsLabel->text().toStdString();
  EXPECT_GT(Grid->Grid->model()->rowCount(), 1);
  FForm->SetFields();
  ASSERT_TRUE(FForm->grab().save(Artifacts() + QStringLiteral("/sqleditor-query-result.png")));
}

TEST_F(SQLEditorPageTest, TheDataTabOfAClosedDocumentServesTheNextDocumentOfThatCaption) {
  Run("SELECT 1 FROM dual");
  ASSERT_NE(FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1")), nullptr);
  FPage->Close(false);
  ASSERT_EQ(FPage->GetOpenTabSheetCount(), 0);
  // Closing the document empties its data tab but leaves the tab in place, so the lookup by the
  // old caption still finds a grid, now with no rows.
  EXPECT_EQ(FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1"))->Grid->model()->rowCount(), 0);
  FPage->New();
  // The numbering starts again at Sql1 once no document is open. The rest depends on it, because
  // the reused data tab is found by that caption.
  ASSERT_EQ(FPage->GetActiveTabSheetCaption(), QStringLiteral("Sql1"));
  Run("SELECT 'again' FROM dual");
  TOutputDataGridFrame* Grid = FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1"));
  ASSERT_NE(Grid, nullptr);
  EXPECT_EQ(Grid->Grid->model()->index(0, 0).data().toString(), QStringLiteral("again"));
  EXPECT_EQ(Grid->StatsRowsLabel->text(), QStringLiteral("Row 1 of 1 total"));
}

TEST_F(SQLEditorPageTest, SearchIsIncrementalAndGoToLineMovesTheCaret) {
  FPage->SetActiveDocumentText("select a\nfrom t\nwhere a = 'from'");
  TVXOraInkEdit* E = FPage->GetActiveInkEdit();
  FPage->Search();
  ASSERT_TRUE(FPage->SearchPanel->isVisible());
  // Setting the text is enough to search: no button is pressed before the selection is checked.
  // Clearing the box further down likewise switches both find actions off by itself.
  FPage->SearchForEdit->setText("from");
  EXPECT_EQ(E->SelText(), QStringLiteral("from"));
  EXPECT_EQ(E->BlockBegin().Line, 2);
  FPage->FindNext();
  EXPECT_EQ(E->BlockBegin().Line, 3);
  EXPECT_TRUE(FPage->SearchFindNextAction->isEnabled());
  FPage->SearchForEdit->clear();
  EXPECT_FALSE(FPage->SearchFindNextAction->isEnabled());
  EXPECT_FALSE(FPage->SearchFindPreviousAction->isEnabled());
  FPage->GotoLine();
  FPage->GotoLineNumberEdit->setText("3");
  FPage->GotoLineAction->trigger();
  EXPECT_EQ(E->CaretY(), 3);
  FPage->GotoLineNumberEdit->setText("x");  // not a number: ignored
  FPage->GotoLineAction->trigger();
  EXPECT_EQ(E->CaretY(), 3);
}

TEST_F(SQLEditorPageTest, TheToolBarIsBuiltInGroupsFromTheIniFile) {
  {
    // The block ends the ini object's life after UpdateFile has written it, so the toolbar built
    // below reads the finished section from the file.
    TBigIniFile Ini(GetIniFilename());
    Ini.EraseSection("ToolBarItems");
    // Each entry's key is the number of entries already in the section, so after the erase the
    // keys run from 0 to 4 in this order. That works only because ReadSectionValues sees the
    // entries written before UpdateFile.
    for (const char* V : {"ExecuteStatementAction", "ExplainPlanAction", "-", "FileNewAction", "NoSuchAction"})
      Ini.WriteString("ToolBarItems", QString::number(Ini.ReadSectionValues("ToolBarItems").size()), V);
    Ini.UpdateFile();
  }
  FPage->CreateActionToolBar(true);
  const QList<QToolBar*> Bars = FPage->ToolbarPanel->findChildren<QToolBar*>();
  // The "-" splits the five entries into two groups, each with its own toolbar: two actions before
  // it, and after it FileNewAction plus the unknown name. One separator frame stands between the
  // two bars.
  ASSERT_EQ(Bars.size(), 2);
  EXPECT_EQ(Bars[0]->actions().size(), 2);
  EXPECT_EQ(Bars[1]->actions().size(), 1);  // a name of no action gets no button
  EXPECT_EQ(FPage->ToolbarPanel->findChildren<QFrame*>("Separator").size(), 1);
}

TEST_F(SQLEditorPageTest, DescAndDescribeListTheColumnsOfATable) {
  // The two texts cover the short and the long command word, a name with and without its owner,
  // and different letter case. Both must lead to the same table.
  for (const char* Text : {"DESC ports", "describe harbour.PORTS"}) {
    Run(QString::fromLatin1(Text));
    TOutputDataGridFrame* Grid = FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1"));
    ASSERT_NE(Grid, nullptr) << Text << ListEntries("Errors: Sql1").join('\n').toStdString();
    ASSERT_GE(Grid->Grid->model()->rowCount(), 2) << Text;
    // Column 1 of the description holds the column name. It is trimmed because the cell's text may
    // carry padding.
    EXPECT_EQ(Grid->Grid->model()->index(0, 1).data().toString().trimmed(), QStringLiteral("PORT_ID")) << Text;
  }
}

// DESCRIBE reads a name through a private, then a public synonym, and along a
// chain, to the object at its end; a synonym whose target is gone is ORA-00980.
TEST_F(SQLEditorPageTest, DescribeFollowsSynonymsToTheirTarget) {
  // The order of the statements matters. desc_gone exists until desc_broken points at it and is
  // dropped afterwards, which leaves a synonym without a target. desc_loop1 names desc_loop2
  // before that one exists, which Oracle allows because it does not check a synonym's target on
  // creation. desc_chain takes two steps, through desc_private to desc_target.
  for (const char* DDL : {"CREATE TABLE desc_target (a NUMBER PRIMARY KEY, b VARCHAR2(5))",
                          "CREATE OR REPLACE SYNONYM desc_private FOR desc_target",
                          "CREATE OR REPLACE PUBLIC SYNONYM desc_public FOR harbour.vessels",
                          "CREATE OR REPLACE PUBLIC SYNONYM desc_chain FOR harbour.desc_private",
                          "CREATE TABLE desc_gone (a NUMBER)", "CREATE OR REPLACE SYNONYM desc_broken FOR desc_gone",
                          "DROP TABLE desc_gone", "CREATE OR REPLACE SYNONYM desc_loop1 FOR desc_loop2",
                          "CREATE OR REPLACE SYNONYM desc_loop2 FOR desc_loop1",
                          "CREATE USER desc_owner IDENTIFIED BY \"Desc-1\"",
                          "CREATE TABLE desc_owner.boats (hull VARCHAR2(9) PRIMARY KEY)",
                          "CREATE OR REPLACE SYNONYM desc_boats FOR desc_owner.boats"})
    Session()->ExecSQL(QString::fromLatin1(DDL));
  // The demo server lives as long as the suite: the names go whatever the checks find.
  struct TDrop {
    // Borrowed from the page, not owned. The destructor runs when the test body is left, also
    // through a failed ASSERT, and so before the fixture tears the page down.
    oradb::TOraSession* S;
    ~TDrop() {
      // desc_owner.boats has no drop of its own: CASCADE removes it together with its user.
      for (const char* DDL : {"DROP PUBLIC SYNONYM desc_chain", "DROP PUBLIC SYNONYM desc_public",
                              "DROP SYNONYM desc_broken", "DROP SYNONYM desc_private", "DROP TABLE desc_target",
                              "DROP SYNONYM desc_loop1", "DROP SYNONYM desc_loop2", "DROP SYNONYM desc_boats",
                              "DROP USER desc_owner CASCADE"})
        S->ExecSQL(QString::fromLatin1(DDL));
    }
  } Drop{Session()};
  // owner.name reads only the owner's own synonyms: no public one stands in.
  const struct {
    const char* Text;
    const char* Answer;  // the first column, else the error
  } Cases[] = {{"DESC desc_private", "A"},
               {"describe harbour.desc_private", "A"},
               {"DESC desc_public", "VESSEL_ID"},
               {"DESC desc_chain", "A"},
               {"DESC desc_boats", "HULL"},
               {"DESC desc_loop1", "ORA-01775: looping chain of synonyms"},
               {"DESC desc_broken", "ORA-00980: synonym translation is no longer valid"},
               {"DESC harbour.desc_public", "ORA-04043: object HARBOUR.DESC_PUBLIC does not exist"}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    // Emptying the output frame makes each case stand alone. Otherwise the error tab or the grid
    // of an earlier case could still be found under the same caption. For the same reason the grid
    // is looked up anew in each round.
    FPage->OutputFrame()->PageControl->clear();
    Run(QString::fromLatin1(C.Text));
    const QStringList Errors = ListEntries("Errors: Sql1");
    TOutputDataGridFrame* Grid = FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1"));
    const QString Answer = QString::fromLatin1(C.Answer);
    // The prefix of the expected answer decides the branch. An error case must list exactly that
    // one message and is then done, while the others must list no error and are checked in the
    // grid.
    if (Answer.startsWith(QStringLiteral("ORA-"))) {
      EXPECT_EQ(Errors, QStringList{Answer});
      continue;
    }
    ASSERT_EQ(Errors, QStringList());
    ASSERT_NE(Grid, nullptr);
    ASSERT_GE(Grid->Grid->model()->rowCount(), 1);
    EXPECT_EQ(Grid->Grid->model()->index(0, 1).data().toString().trimmed(), Answer);
    // The target's own key is read under its owner and name.
    EXPECT_EQ(Grid->Grid->model()->index(0, 3).data().toString(), QStringLiteral("1"));
  }
}

TEST_F(SQLEditorPageTest, ExecRunsTheCallAsABlockAndDBMSOutputArrivesByPolling) {
  Session()->ExecSQL(
      "CREATE OR REPLACE PROCEDURE p (n NUMBER) IS BEGIN dbms_output.put_line('called with ' || n); END;");
  // Switched on before the run, so that the procedure's put_line finds the output already enabled.
  FForm->Action("DBMSOutputAction")->setChecked(true);
  Run("EXEC p(1)");
  EXPECT_EQ(ListEntries("Errors: Sql1"), QStringList());
  const QStringList Output = ListEntries("Output: Sql1");
  // One line means that EXEC was run as a single statement. The text printed by the procedure does
  // not belong here but goes to a tab of its own.
  ASSERT_EQ(Output.size(), 1);
  EXPECT_TRUE(Output[0].startsWith(QStringLiteral("Success. Time Elapsed: 00:00:"))) << Output[0].toStdString();
  ASSERT_NE(FPage->DBMSTimer(), nullptr);
  EXPECT_TRUE(FPage->DBMSTimer()->isActive());
  // The text is not there when Run returns; the timer fetches it later. qWaitFor keeps the event
  // loop turning so that the timer can fire, and gives up after five seconds.
  ASSERT_TRUE(QTest::qWaitFor([this] { return FPage->OutputFrame()->GetDBMSOutputEditor("DBMS output: Sql1"); }, 5000));
  EXPECT_EQ(FPage->OutputFrame()->GetDBMSOutputEditor("DBMS output: Sql1")->Text().trimmed(),
            QStringLiteral("called with 1"));
  // The poll stops once output arrived.
  EXPECT_EQ(FPage->DBMSTimer(), nullptr);
}

TEST_F(SQLEditorPageTest, AScriptStopsAtTheFailingStatementWithTheCaretOnIt) {
  // The failing INSERT is put second on purpose, with a statement before it and one after it, so
  // that both the kept work and the stop can be seen.
  Run("CREATE TABLE t_script (a NUMBER);\nINSERT INTO no_such_table VALUES (1);\nINSERT INTO t_script VALUES (2);");
  const QStringList Errors = ListEntries("Errors: Sql1");
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains(QStringLiteral("ORA-00942"))) << Errors[0].toStdString();
  EXPECT_EQ(FPage->GetActiveInkEdit()->CaretY(), 2);
  // The first statement stays done, the third never ran.
  oradb::TOraQuery Q;
  Q.SetSession(Session());
  Q.SetSQLText("SELECT COUNT(*) FROM t_script");
  Q.Open();
  // Zero rows proves two things: the query opens only if the CREATE was carried out, and the third
  // statement would have made the count 1.
  EXPECT_EQ(Q.Fields(0)->AsInteger(), 0);
}

TEST_F(SQLEditorPageTest, AFailedDMLStatementShowsItsMessage) {
  Run("UPDATE no_such_table SET a = 1");
  const QStringList Errors = ListEntries("Errors: Sql1");
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains(QStringLiteral("ORA-00942"))) << Errors[0].toStdString();
}

TEST_F(SQLEditorPageTest, ACompileErrorListsTheRowsOfUserErrors) {
  // The missing semicolon after NULL gives a compile error. Oracle still creates the procedure, as
  // invalid, so the reason has to be read from USER_ERRORS and does not come as the text of a
  // failed statement.
  Run("CREATE OR REPLACE PROCEDURE broken IS\nBEGIN\n  NULL\nEND;");
  const QStringList Errors = ListEntries("Errors: Sql1");
  // At least two entries are needed before Errors[1] may be read. That entry is the first row with
  // a position, which starts with an opening bracket.
  ASSERT_GE(Errors.size(), 2) << Errors.join('\n').toStdString();
  EXPECT_TRUE(Errors[1].startsWith(QStringLiteral("("))) << Errors[1].toStdString();
}

TEST_F(SQLEditorPageTest, ExplainPlanShowsThePlanOfTheDocument) {
  Run("SELECT name FROM ports WHERE port_id = 1", "ExplainPlanAction");
  EXPECT_EQ(ListEntries("Errors: Sql1"), QStringList());
  // Looks the tab up by caption and gives its page index, or -1 if there is none, which the
  // assertion below stops before the index is used.
  const int I = [this] {
    for (int K = 0; K < FPage->OutputFrame()->PageControl->count(); ++K)
      if (FPage->OutputFrame()->PageControl->PageCaption(K) == QStringLiteral("Plan: Sql1")) return K;
    return -1;
  }();
  ASSERT_GE(I, 0);
  // The cast checks the kind of the page as well: a tab with the right caption but another frame
  // type gives null.
  auto* Plan = qobject_cast<TOutputPlanGridFrame*>(FPage->OutputFrame()->PageControl->widget(I));
  ASSERT_NE(Plan, nullptr);
  EXPECT_GE(Plan->Grid->model()->rowCount(), 1);
  EXPECT_EQ(Plan->Grid->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Operation"));
  ASSERT_TRUE(FForm->grab().save(Artifacts() + QStringLiteral("/sqleditor-explain-plan.png")));
}

TEST_F(SQLEditorPageTest, ALongQueryIsCancelledFromTheProgressDialog) {
  bool SawDialog = false;
  // Armed before Run, because the progress dialog is modal and Run comes back only after it has
  // closed. The delay gives the dialog time to appear. If another window or none is modal by then,
  // SawDialog stays false and the test says so.
  QTimer::singleShot(300, [&SawDialog] {
    auto* D = qobject_cast<TStatementProgressDialog*>(QApplication::activeModalWidget());
    if (!D) return;
    SawDialog = true;
    D->CancelButton->click();
  });
  // The recursive part of the query has no end condition, so it keeps producing rows and will not
  // finish by itself within the test; the cancel is what ends it.
  Run("SELECT COUNT(*) FROM (WITH c (x) AS (SELECT 1 FROM dual UNION ALL SELECT x + 1 FROM c) SELECT x FROM c)");
  EXPECT_TRUE(SawDialog) << ListEntries("Errors: Sql1").join('\n').toStdString();
  EXPECT_EQ(FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1")), nullptr);
  // The editor must be out of its running state by the time Run returns, or the next query in the
  // same document could not start.
  EXPECT_FALSE(FPage->GetActiveInkEdit()->InThread());
  // The document's session serves the next query.
  Run("SELECT 2 FROM dual");
  EXPECT_NE(FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1")), nullptr);
}

TEST_F(SQLEditorPageTest, FormatSQLReformatsTheActiveDocument) {
  FPage->SetActiveDocumentText("select a,b from t where a=1");
  FForm->FormatSQLActionExecute();
  const QString Text = FPage->ActiveDocumentText();
  // Only two loose facts are checked, that the text changed and that SELECT is still in it in some
  // letter case, so the test does not depend on the formatter's layout rules.
  EXPECT_NE(Text, QStringLiteral("select a,b from t where a=1"));
  EXPECT_TRUE(Text.contains(QStringLiteral("SELECT"), Qt::CaseInsensitive)) << Text.toStdString();
}

// Disabled until the fault it found is mended: a context-menu event on the text's viewport does not
// open the editor's menu (it stays hidden).
TEST_F(SQLEditorPageTest, ARightClickInTheTextShowsTheEditingMenuAndItsFormatSQLWorks) {
  FPage->SetActiveDocumentText(QStringLiteral("select a,b from t where a=1"));
  FForm->SetFields();
  TVXOraInkEdit* E = FPage->GetActiveInkEdit();
  // The platform turns a right click into this event on the text's viewport.
  const QPoint At(20, 10);
  // The event carries the same point twice, in viewport and in screen coordinates. The screen
  // position is the one the menu's place is compared with below.
  QContextMenuEvent Click(QContextMenuEvent::Mouse, At, E->viewport()->mapToGlobal(At));
  auto* Menu = FPage->findChild<QMenu*>(QStringLiteral("EditorPopupMenu"));
  ASSERT_NE(Menu, nullptr);
  QApplication::sendEvent(E->viewport(), &Click);
  // With menu animation on, the menu shows when its roll-out ends; it opens
  // where the click was, inside the text.
  ASSERT_TRUE(QTest::qWaitFor([Menu] { return Menu->isVisible(); }, 5000));
  EXPECT_TRUE(E->viewport()->rect().contains(E->viewport()->mapFromGlobal(Menu->pos())))
      << Menu->x() << "," << Menu->y();
  EXPECT_EQ(Menu->pos(), E->viewport()->mapToGlobal(At));
  QStringList Names;
  QAction* Format = nullptr;
  for (QAction* A : Menu->actions()) {
    if (A->isSeparator()) continue;
    // Plain entries are known by their action's object name. An entry that opens a submenu is
    // listed by its visible text instead, which is why two of the expected names below are taken
    // from text().
    Names << (A->menu() ? A->text() : A->objectName());
    if (A->objectName() == QStringLiteral("FormatSQLAction")) Format = A;
  }
  // The comparison is exact and in order, so adding, removing or moving a menu entry means
  // changing this list too. Separators were skipped above and do not count.
  const QStringList Expected = {"EditCutAction", "EditCopyAction", "EditPasteAction", "EditSelectAllAction",
                                "EditUndoAction", "EditRedoAction", "SearchToggleBookmarkAction",
                                FForm->Action("SearchToggleBookmarksAction")->text(),
                                FForm->Action("SearchGotoBookmarksAction")->text(), "SearchClearBookmarksAction",
                                "EditIncreaseIndentAction", "EditDecreaseIndentAction", "EditSortAscAction",
                                "EditSortDescAction", "EditToggleCaseAction", "InsertObjectAction", "FormatSQLAction"};
  EXPECT_EQ(Names, Expected);
  // Not the document tab's menu (close, save, print).
  EXPECT_FALSE(Names.contains(QStringLiteral("FileCloseAction")));
  ASSERT_NE(Format, nullptr);
  ASSERT_TRUE(Format->isEnabled());
  Menu->close();
  Format->trigger();
  const QString Text = FPage->ActiveDocumentText();
  EXPECT_NE(Text, QStringLiteral("select a,b from t where a=1"));
  EXPECT_TRUE(Text.contains(QStringLiteral("SELECT"), Qt::CaseInsensitive)) << Text.toStdString();
  EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join('\n').toStdString();
}

TEST_F(SQLEditorPageTest, OneHistoryRecordPerRunWithTheWholeDocument) {
  // Three statements in one run must give one record. With the SELECT run after it that makes two
  // records, where counting by statement would give four.
  Run("CREATE TABLE t_hist (a NUMBER);\nINSERT INTO t_hist VALUES (1);\nINSERT INTO t_hist VALUES (2);");
  Run("SELECT a FROM t_hist");
  const QList<TSQLHistoryRecord> Records = LoadSQLHistory(GetSQLHistoryFilename());
  ASSERT_EQ(Records.size(), 2);
  // The newest run comes first in the loaded list, so the SELECT is record 0 and the script is
  // record 1.
  EXPECT_EQ(Records[0].SQL, QStringLiteral("SELECT a FROM t_hist"));
  EXPECT_TRUE(Records[1].SQL.startsWith(QStringLiteral("CREATE TABLE t_hist"))) << Records[1].SQL.toStdString();
  EXPECT_TRUE(Records[0].Schema.startsWith(QStringLiteral("HARBOUR@"))) << Records[0].Schema.toStdString();
}

TEST_F(SQLEditorPageTest, ColumnCompletionListsTheColumnsOfAnAliasedTable) {
  FPage->SetActiveDocumentText("SELECT p. FROM ports p");
  TVXOraInkEdit* E = FPage->GetActiveInkEdit();
  // The position is column, then line, both counted from 1. "SELECT p." has nine characters, so
  // column 10 is right behind the dot.
  E->SetCaretXY({10, 1});  // after "p."
  QStringList Insert, Items;
  ASSERT_TRUE(FPage->ObjectFieldCompletionProposalExecute(E, Insert, Items));
  ASSERT_FALSE(Insert.isEmpty());
  EXPECT_EQ(Insert[0], QStringLiteral("port_id"));
  EXPECT_TRUE(Items[0].startsWith(QStringLiteral("port_id: NUMBER"))) << Items[0].toStdString();
  // An alias of a public synonym lists its target's columns.
  Session()->ExecSQL("CREATE OR REPLACE PUBLIC SYNONYM completion_ports FOR harbour.ports");
  FPage->SetActiveDocumentText("SELECT p. FROM completion_ports p");
  E->SetCaretXY({10, 1});
  ASSERT_TRUE(FPage->ObjectFieldCompletionProposalExecute(E, Insert, Items));
  // Dropped ahead of the two checks on Insert, so a failure in them does not leave the public name
  // behind in the demo server.
  Session()->ExecSQL("DROP PUBLIC SYNONYM completion_ports");
  ASSERT_FALSE(Insert.isEmpty());
  EXPECT_EQ(Insert[0], QStringLiteral("port_id"));
  // The table's own name is no alias: nothing is listed.
  FPage->SetActiveDocumentText("SELECT ports. FROM ports");
  // "SELECT ports." has thirteen characters, which puts the caret at column 14, again right behind
  // the dot.
  E->SetCaretXY({14, 1});
  EXPECT_FALSE(FPage->ObjectFieldCompletionProposalExecute(E, Insert, Items));
}

TEST_F(SQLEditorPageTest, FilesKeepTheirEncodingByteForByte) {
  const struct {
    const char* Name;
    // The UTF-16 samples contain zero bytes, so they need their length given: two bytes of mark
    // and six characters of two bytes make 14. In the last sample the lone E9 byte is not valid
    // UTF-8, which is how that file can be told from the one without a mark.
    QByteArray Bytes;
  } Cases[] = {
      {"utf8bom.sql", QByteArray("\xEF\xBB\xBFselect 'caf\xC3\xA9' from dual\r\n")},
      {"utf8.sql", QByteArray("select 'caf\xC3\xA9' from dual\n")},
      {"utf16le.sql", QByteArray("\xFF\xFEs\0e\0l\0\xE9\0\r\0\n\0", 14)},
      {"utf16be.sql", QByteArray("\xFE\xFF\0s\0e\0l\0\xE9\0\r\0\n", 14)},
      {"cp1252.sql", QByteArray("select 'caf\xE9 \x80' from dual\r\n")},
  };
  for (const auto& C : Cases) {
    const QString Path = FDir.filePath(QString::fromLatin1(C.Name));
    QFile F(Path);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(C.Bytes);
    F.close();
    FPage->Open(Path);
    ASSERT_EQ(FPage->GetActiveTabSheetCaption(), QString::fromLatin1(C.Name));
    FPage->Save();
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    // Compared as hex, so that a mark, a zero byte or a changed line end is readable in the
    // failure text.
    EXPECT_EQ(F.readAll().toHex(), C.Bytes.toHex()) << C.Name;
    F.close();
  }
  // Opening a file again (any letter case) activates its tab.
  const int Tabs = FPage->GetOpenTabSheetCount();
  FPage->Open(FDir.filePath("UTF8.sql").replace("UTF8", "utf8"));
  EXPECT_EQ(FPage->GetOpenTabSheetCount(), Tabs);
}

TEST_F(SQLEditorPageTest, ASaveThatFailsKeepsTheFileAndTheDocumentUnsaved) {
  const QString Path = FDir.filePath("kept.sql");
  PutFileBytes(Path, "select 1 from dual\n");
  FPage->Open(Path);
  // The text has to do two things: be longer than the 4096 bytes allowed below, and hold Cyrillic
  // letters, which a Western single-byte code page cannot store. The file was plain ASCII before,
  // so the later save also has to change its encoding.
  FPage->SetActiveDocumentText(QString(20000, QLatin1Char('x')) + QString::fromUtf8(" -- \xD0\x96\xD1\x83\xD0\xBA"));
  // Emptied just before the save, so that the count of one below covers this save's messages
  // alone.
  FMessages.clear();
  {
    // The limit holds only inside this block. The second Save, after it, must be free to write the
    // whole text.
    TFileSizeLimit Limit(4096);
    ASSERT_TRUE(Limit.Set());
    FPage->Save();
  }
  EXPECT_EQ(FileBytes(Path), "select 1 from dual\n");
  ASSERT_EQ(FMessages.size(), 1);
  EXPECT_TRUE(FMessages[0].contains("left as it was")) << FMessages[0].toStdString();
  EXPECT_TRUE(FPage->GetActiveDocumentModified());
  // Once it can be written, the text is there whole, in UTF-8 with its mark.
  FPage->Save();
  EXPECT_FALSE(FPage->GetActiveDocumentModified());
  // The comparison covers the mark and the full text but leaves open what follows them, such as a
  // final line end.
  EXPECT_TRUE(FileBytes(Path).startsWith("\xEF\xBB\xBF" + QByteArray(20000, 'x') + " -- \xD0\x96\xD1\x83\xD0\xBA"));
}

TEST_F(SQLEditorPageTest, ToggleCaseCyclesThroughFiveSteps) {
  FPage->SetActiveDocumentText("abC");
  TVXOraInkEdit* E = FPage->GetActiveInkEdit();
  // A widget gets the keyboard focus only in an active window, so the window is activated and
  // waited for before the editor is asked to take the focus.
  FForm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(FForm.get()));
  E->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([E] { return E->hasFocus(); }, 2000));
  // Selected once for all six steps: each toggle has to leave the text selected, or the next one
  // would have nothing to work on.
  E->SelectAll();
  QStringList Seen;
  for (int I = 0; I < 6; ++I) {
    FPage->ToggleCase();
    Seen << E->Text();
  }
  // From "abC" the steps are upper case, lower case, each letter's case turned round (ABc), first
  // letter capital (Abc) and the original text again. The sixth call shows that the cycle starts
  // over. The third and fifth results can only be made if the original spelling is remembered,
  // since "abc" no longer holds it.
  EXPECT_EQ(Seen, (QStringList{"ABC", "abc", "ABc", "Abc", "abC", "ABC"}));
}

TEST_F(SQLEditorPageTest, ClosingTabsActivatesTheLeftNeighbourOnlyForTheLast) {
  FPage->New();
  FPage->New();
  ASSERT_EQ(FPage->GetActiveTabSheetCaption(), QStringLiteral("Sql3"));
  // Sql3 is the rightmost tab and has no right neighbour, so the one to its left takes over.
  // Closing Sql1 at index 0 afterwards leaves Sql2 active.
  FPage->Close(true);
  EXPECT_EQ(FPage->GetActiveTabSheetCaption(), QStringLiteral("Sql2"));
  FPage->PageControl->setCurrentIndex(0);
  FPage->Close(true);
  EXPECT_EQ(FPage->GetActiveTabSheetCaption(), QStringLiteral("Sql2"));
}

TEST_F(SQLEditorPageTest, ReplaceAllInAllOpenFilesMarksEachChangedTab) {
  FPage->SetActiveDocumentText("select x from a");
  FPage->New();
  FPage->SetActiveDocumentText("select x from b");
  TReplaceDialog* D = nullptr;
  // Armed first, because Replace blocks in the modal dialog and the timer fires inside its event
  // loop. After Replace returns, D is only compared with null and no longer used, as the dialog
  // may be gone by then.
  QTimer::singleShot(0, [&D] {
    D = dynamic_cast<TReplaceDialog*>(QApplication::activeModalWidget());
    if (!D) return;
    D->SearchForComboBox->setCurrentText("x");
    D->ReplaceWithComboBox->setCurrentText("y");
    // Item 1 widens the replacement to all open documents. The check on the first document proves
    // it, because the second one is active when the dialog opens.
    D->ReplaceInRadioGroup->SetItemIndex(1);
    D->ReplaceAllButton->click();
  });
  FPage->Replace();
  ASSERT_NE(D, nullptr);
  EXPECT_EQ(FPage->InkEditOf(0)->Text(), QStringLiteral("select y from a"));
  EXPECT_EQ(FPage->InkEditOf(1)->Text(), QStringLiteral("select y from b"));
  EXPECT_TRUE(FPage->PageControl->PageCaption(0).endsWith('~'));
  EXPECT_TRUE(FPage->PageControl->PageCaption(1).endsWith('~'));
}

TEST_F(SQLEditorPageTest, BindValuesAreAskedAndProposedAgain) {
  // Arms a one-time answer for the next parameters dialog: it notes the values the dialog
  // proposes, types its own over them and presses OK or Cancel. It must be called before the Run
  // it serves. Values is copied into the timer's callback, but Proposed is a bare pointer, so the
  // list behind it has to live until the dialog has been answered.
  auto Answer = [](const QStringList& Values, bool Ok, QStringList* Proposed) {
    QTimer::singleShot(0, [=] {
      auto* D = dynamic_cast<TParametersDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(D, nullptr);
      for (int I = 0; I < D->ValueListEditor->rowCount(); ++I) {
        *Proposed << D->ValueListEditor->item(I, 1)->text();
        D->ValueListEditor->item(I, 1)->setText(Values.value(I));
      }
      (Ok ? D->OKButton : D->CancelButton)->click();
    });
  };
  QStringList First, Second;
  Answer({"1", "x"}, true, &First);
  Run("SELECT :a AS a, :b AS b FROM dual");
  // The first time there is nothing to propose. The second dialog must offer "1" and "x", the
  // values confirmed here.
  EXPECT_EQ(First, (QStringList{"", ""}));
  TOutputDataGridFrame* Grid = FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1"));
  ASSERT_NE(Grid, nullptr);
  EXPECT_EQ(Grid->Grid->model()->index(0, 0).data().toString() + "|" + Grid->Grid->model()->index(0, 1).data().toString(),
            QStringLiteral("1|x"));
  // Cancelled: nothing runs, the typed values are remembered all the same.
  Answer({"2", "y"}, false, &Second);
  Run("SELECT :a AS a, :b AS b FROM dual");
  EXPECT_EQ(Second, (QStringList{"1", "x"}));
  // The grid still shows the first run's "x" and not the "y" typed before the cancel, which proves
  // that the second query was not executed.
  EXPECT_EQ(Grid->Grid->model()->index(0, 1).data().toString(), QStringLiteral("x"));
  // The stored lines hold name and value encoded on either side of a plain equals sign. The name
  // is accepted in either letter case, as only the remembering matters here.
  EXPECT_TRUE(FForm->SQLParameterLines().contains(EncodeString("B") + "=" + EncodeString("y")) ||
              FForm->SQLParameterLines().contains(EncodeString("b") + "=" + EncodeString("y")))
      << FForm->SQLParameterLines().join('|').toStdString();
}

// The rows of a result grid as "n:fruit" texts in grid order.
QStringList GridRows(const QTableView* Grid) {
  QStringList Rows;
  for (int R = 0; R < Grid->model()->rowCount(); ++R)
    Rows << Grid->model()->index(R, 0).data().toString() + ":" + Grid->model()->index(R, 1).data().toString();
  return Rows;
}

TEST_F(SQLEditorPageTest, ResultGridTitlesSortByOneOrSeveralColumnsWithMarkers) {
  // The rows arrive as 10:b, 9:c, 10:a, 9:a. Both columns contain equal values, so the order among
  // ties shows as well, and 9 against 10 tells sorting by number from sorting by text.
  Run("SELECT 10 AS n, 'b' AS fruit FROM dual UNION ALL SELECT 9, 'c' FROM dual "
      "UNION ALL SELECT 10, 'a' FROM dual UNION ALL SELECT 9, 'a' FROM dual");
  TOutputDataGridFrame* G = FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1"));
  ASSERT_NE(G, nullptr) << ListEntries("Errors: Sql1").join('\n').toStdString();
  QHeaderView* Titles = G->Grid->horizontalHeader();
  // Reads the title as displayed, with the sort arrow and the rank digit after the column's name.
  auto Title = [&](int C) { return G->Grid->model()->headerData(C, Qt::Horizontal).toString(); };
  // A click on a title (the real header) sorts by it; numbers by value, not as text.
  QTest::mouseClick(Titles->viewport(), Qt::LeftButton, {},
                    QPoint(Titles->sectionViewportPosition(0) + 5, Titles->height() / 2));
  // As text, 10 would come before 9. Within each number the rows keep the query's order: 9:c
  // arrived before 9:a, and 10:b before 10:a.
  EXPECT_EQ(GridRows(G->Grid), (QStringList{"9:c", "9:a", "10:b", "10:a"}));
  EXPECT_EQ(Title(0), QStringLiteral("N \u25B2"));
  EXPECT_EQ(Title(1), QStringLiteral("FRUIT"));
  // Ctrl adds a second sort column; the markers carry their rank.
  QTest::mouseClick(Titles->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    QPoint(Titles->sectionViewportPosition(1) + 5, Titles->height() / 2));
  EXPECT_EQ(GridRows(G->Grid), (QStringList{"9:a", "9:c", "10:a", "10:b"}));
  EXPECT_EQ(Title(0), QStringLiteral("N \u25B21"));
  EXPECT_EQ(Title(1), QStringLiteral("FRUIT \u25B22"));
  G->TitleClick(1, true);
  // The second key has turned round but keeps its rank of 2. This row order is the same as after
  // the first click, so it is the title check below that tells the two states apart.
  EXPECT_EQ(GridRows(G->Grid), (QStringList{"9:c", "9:a", "10:b", "10:a"}));
  EXPECT_EQ(Title(1), QStringLiteral("FRUIT \u25BC2"));
  // A plain click sorts by that column alone; a second one turns its direction.
  G->TitleClick(1, false);
  // A plain click starts ascending again although the column was descending a moment ago. The two
  // "a" rows stand as 10 then 9, the query's order, so the former sort by N has no effect left.
  EXPECT_EQ(GridRows(G->Grid), (QStringList{"10:a", "9:a", "10:b", "9:c"}));
  EXPECT_EQ(Title(0), QStringLiteral("N"));
  G->TitleClick(1, false);
  // Descending turns the keys but not the ties: 10:a still stands before 9:a, so this is not
  // simply the previous order read backwards.
  EXPECT_EQ(GridRows(G->Grid), (QStringList{"9:c", "10:b", "10:a", "9:a"}));
  EXPECT_EQ(Title(1), QStringLiteral("FRUIT \u25BC"));
  // The current record follows its row; the row label counts grid rows.
  G->Grid->setCurrentIndex(G->Grid->model()->index(1, 0));
  EXPECT_EQ(G->StatsRowsLabel->text(), QStringLiteral("Row 2 of 4 total"));
  // Copies carry the bare titles.
  G->Grid->selectRow(0);
  FPage->OutputFrame()->CopyToClipboard();
  // The title of the sorted column is copied without its arrow. Cells are parted by tabs and lines
  // by CR LF, with none after the last line.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("N\tFRUIT\r\n9\tc"));
  // A new run shows the query's own order again.
  Run("SELECT 2 AS n, 'x' AS fruit FROM dual UNION ALL SELECT 1, 'y' FROM dual");
  EXPECT_EQ(GridRows(G->Grid), (QStringList{"2:x", "1:y"}));
  EXPECT_EQ(Title(1), QStringLiteral("FRUIT"));
}

TEST_F(SQLEditorPageTest, ResultGridRowsAreSelectedByTheCheckBoxesOfTheIndicator) {
  Run("SELECT 1 AS n FROM dual UNION ALL SELECT 2 FROM dual UNION ALL SELECT 3 FROM dual");
  TOutputDataGridFrame* G = FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1"));
  ASSERT_NE(G, nullptr);
  QHeaderView* Indicator = G->Grid->verticalHeader();
  // Clicks the real row header. The point lies 8 pixels from the left edge, where the check box is
  // drawn, and halfway down the row.
  auto Click = [&](int Row) {
    QTest::mouseClick(Indicator->viewport(), Qt::LeftButton, {},
                      QPoint(8, Indicator->sectionViewportPosition(Row) + Indicator->sectionSize(Row) / 2));
  };
  // Sorted because the selection model promises no row order; the result can then be compared
  // whatever the order of the clicks.
  auto Selected = [&] {
    QList<int> Rows;
    for (const QModelIndex& I : G->Grid->selectionModel()->selectedRows()) Rows << I.row();
    std::sort(Rows.begin(), Rows.end());
    return Rows;
  };
  G->Grid->clearSelection();
  // No modifier key is held, yet the second click adds to the selection instead of replacing it. A
  // further click on row 2 takes just that row out again.
  Click(2);
  Click(0);
  EXPECT_EQ(Selected(), (QList<int>{0, 2}));
  Click(2);
  EXPECT_EQ(Selected(), (QList<int>{0}));
  // The indicator's width holds the check box beside the row number.
  EXPECT_GT(Indicator->width(), QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth));
  // Rows 0 and 1 are now selected, and the copy gives their values 1 and 2 below the title.
  Click(1);
  FPage->OutputFrame()->CopyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("N\r\n1\r\n2"));
}

TEST_F(SQLEditorPageTest, ResultGridFindDialogMovesToTheNextMatchingCell) {
  // The rows are made for the searches below: "Tagus" and "tagus" differ only in case, in rows 0
  // and 2, "Lisbon" and "Lisboa" share a beginning, and "ort" occurs only inside "Porto".
  Run("SELECT 'Lisbon' AS city, 'Tagus' AS river FROM dual UNION ALL SELECT 'Porto', 'Douro' FROM dual "
      "UNION ALL SELECT 'Lisboa', 'tagus' FROM dual");
  TOutputDataGridFrame* G = FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1"));
  ASSERT_NE(G, nullptr);
  // Ctrl+F in the grid opens the dialog.
  G->Grid->setFocus();
  QTest::keyClick(G->Grid, Qt::Key_F, Qt::ControlModifier);
  TGridFindDialog* D = G->FindDialog();
  EXPECT_TRUE(D->isVisible());
  EXPECT_EQ(D->windowTitle(), QStringLiteral("Find"));
  EXPECT_EQ(D->FindInComboBox->count(), 3);  // all columns, CITY, RIVER
  // Packs the current cell into a QPoint for comparing, with the row as x and the column as y.
  // QPoint(2, 1) is therefore row 2, column RIVER.
  auto Cell = [&] { return QPoint(G->Grid->currentIndex().row(), G->Grid->currentIndex().column()); };
  G->Grid->setCurrentIndex(G->Grid->model()->index(0, 0));
  D->TextToFindComboBox->setEditText(QStringLiteral("tagus"));
  D->MatchingComboBox->setCurrentIndex(TGridFindDialog::mtWholeField);
  // Starting at row 0, column 0 and ignoring case, the search meets "Tagus" in row 0 first and
  // "tagus" in row 2 next.
  ASSERT_TRUE(D->FindNext(true));
  EXPECT_EQ(Cell(), QPoint(0, 1));
  ASSERT_TRUE(D->FindNext(true));
  EXPECT_EQ(Cell(), QPoint(2, 1));
  EXPECT_FALSE(D->FindNext(true));  // down ends at the last row
  D->CaseSensitiveCheckBox->setChecked(true);
  D->SearchComboBox->setCurrentIndex(TGridFindDialog::sdUp);
  // The current cell is row 2, RIVER. Going up, the only candidate is "Tagus" in row 0, which no
  // longer fits once case counts.
  EXPECT_FALSE(D->FindNext(true));
  D->SearchComboBox->setCurrentIndex(TGridFindDialog::sdAll);
  ASSERT_TRUE(D->FindNext(true));  // all rows: round from the top
  EXPECT_EQ(Cell(), QPoint(2, 1));
  // From the beginning of a field, in one column only.
  D->CaseSensitiveCheckBox->setChecked(false);
  D->SearchComboBox->setCurrentIndex(TGridFindDialog::sdDown);
  D->MatchingComboBox->setCurrentIndex(TGridFindDialog::mtFromBeginning);
  // Entry 0 stands for all columns, so entry 1 is CITY alone.
  D->FindInComboBox->setCurrentIndex(1);
  D->TextToFindComboBox->setEditText(QStringLiteral("lis"));
  // The start lies behind "Lisbon" in row 0, so the search going down has to pass "Porto" and stop
  // at "Lisboa" in row 2.
  G->Grid->setCurrentIndex(G->Grid->model()->index(0, 1));
  ASSERT_TRUE(D->FindNext(true));
  EXPECT_EQ(Cell(), QPoint(2, 0));
  // Any part of a field; a miss leaves the current cell and says so.
  D->MatchingComboBox->setCurrentIndex(TGridFindDialog::mtAnyPart);
  D->TextToFindComboBox->setEditText(QStringLiteral("ort"));
  G->Grid->setCurrentIndex(G->Grid->model()->index(0, 0));
  ASSERT_TRUE(D->FindNext(true));
  EXPECT_EQ(Cell(), QPoint(1, 0));
  FMessages.clear();
  D->TextToFindComboBox->setEditText(QStringLiteral("Seine"));
  EXPECT_FALSE(D->FindNext());
  EXPECT_EQ(Cell(), QPoint(1, 0));
  EXPECT_EQ(FMessages, QStringList{QStringLiteral("Text \"Seine\" not found.")});
  D->close();
}

TEST_F(SQLEditorPageTest, SearchHitTreeShortensLongLinesGuardsItsCloseAndDrawsTreeLines) {
  TOutputFrame* O = FPage->OutputFrame();
  QTreeWidget* Tree = O->AddTreeView(QStringLiteral("Search for 'needle'"), true);
  // Marks the tab as still being filled. While this is set, closing the tab asks first, which the
  // second half of the test relies on.
  O->SetProcessingTabSheet(true);
  QTreeWidgetItem* Root = nullptr;
  // A hit at column 300 of a 400-character line: the text starts ten characters before it.
  const QString Line = QString(299, QLatin1Char('a')) + QStringLiteral("needle") + QString(95, QLatin1Char('b'));
  // Root is passed in as null and comes back as the file's node. The second call hands it in
  // again, so both hits hang below one node.
  O->AddTreeViewLine(Tree, Root, QStringLiteral("/tmp/f.sql"), 4, 300, Line, QStringLiteral("needle"));
  O->AddTreeViewLine(Tree, Root, QStringLiteral("/tmp/f.sql"), 5, 1, QStringLiteral("needle"), QStringLiteral("needle"));
  ASSERT_NE(Root, nullptr);
  const TOutputRec Far = Root->child(0)->data(0, Qt::UserRole).value<TOutputRec>();
  // The hit is at column 300 and the kept text starts at column 290, which is Line.mid(289), so
  // the hit moves to column 300 - 289 = 11. Both positions count from 1, hence the "- 1" when mid
  // is used below.
  EXPECT_EQ(Far.TextCh, 11);
  EXPECT_EQ(Far.Text.mid(Far.TextCh - 1, 6), QStringLiteral("needle"));
  EXPECT_EQ(Far.Text, Line.mid(289));
  EXPECT_EQ(O->Count(), 2);
  EXPECT_TRUE(Root->isExpanded());
  // The hit node is wide enough for its bold hit.
  const QModelIndex HitIndex = Tree->model()->index(1, 0, Tree->model()->index(0, 0));
  // The plain font's width is the lower bound: the delegate has to ask for more than that, or the
  // bold part of the hit would be cut off.
  EXPECT_GT(Tree->itemDelegate()->sizeHint(QStyleOptionViewItem(), HitIndex).width(),
            QFontMetrics(Tree->font()).horizontalAdvance(Root->child(1)->text(0)));
  // Tree lines follow the option.
  Tree->setMinimumHeight(120);
  // Lets the new minimum height reach the layout, so that both pictures are taken at the same size
  // and can differ only through the tree lines.
  QApplication::processEvents();
  ASSERT_GT(Tree->height(), 0);
  const QImage Plain = Tree->grab().toImage();
  // The options object is shared by the whole program, so the value is set back below. A change
  // takes effect in the tree only once SetOptions has been called.
  OptionsContainer()->OutputShowTreeLines = true;
  O->SetOptions();
  EXPECT_NE(Tree->grab().toImage(), Plain);
  OptionsContainer()->OutputShowTreeLines = false;
  O->SetOptions();
  EXPECT_FALSE(static_cast<TOutputTreeView*>(Tree)->ShowTreeLines());
  // Closing the tab being filled asks; No keeps the tab and the search.
  FMessages.clear();
  O->CloseTabSheet();
  EXPECT_EQ(FMessages, QStringList{QStringLiteral("Cancel search, are you sure?")});
  auto* Active = qobject_cast<TOutputTreeViewFrame*>(O->ActiveFrame());
  ASSERT_NE(Active, nullptr);
  EXPECT_EQ(Active->VirtualDrawTree, Tree);
  EXPECT_FALSE(O->CancelSearch());
  // A cancelled search counts nothing, whatever the tree holds.
  O->SetCancelSearch(true);
  // The count drops from 2 to 0 although the file's node is still in the tree: the cancel flag
  // decides here, not the content.
  EXPECT_EQ(O->Count(), 0);
  EXPECT_TRUE(O->IsEmpty());
  EXPECT_EQ(Tree->topLevelItemCount(), 1);
  // Ends the filling state, so that closing the tab later does not bring up the question again.
  O->SetProcessingTabSheet(false);
}


TEST_F(SQLEditorPageTest, CtrlOInTheTextListsTheObjectsAndElsewhereOpensAFile) {
  int FileDialogs = 0;
  // Stands in for the file dialog: it counts the calls and returns no files, so nothing is opened
  // and the test is not held up by a modal window.
  SetFileDialogHook([&FileDialogs](QFileDialog&) {
    ++FileDialogs;
    return std::optional<QStringList>();
  });
  FForm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(FForm.get()));
  // A document made after the page knows the schema's objects lists them.
  FPage->SetHighlighterTableNames({QStringLiteral("PORTS")});
  FPage->SetObjectNames({QStringLiteral("TABLE: ports")});
  FPage->New();
  TVXOraInkEdit* E = FPage->GetActiveInkEdit();
  E->setFocus();
  // The key's meaning depends on where the focus is, so SetFields is called after each move of the
  // focus and before the key is sent.
  FForm->SetFields();
  QTest::keyClick(E, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(FileDialogs, 0);
  ASSERT_NE(E->ObjectCompletionProposal, nullptr);
  EXPECT_TRUE(E->ObjectCompletionProposal->Form()->isVisible());
  E->ObjectCompletionProposal->CancelCompletion();
  // Outside the text the key stays File Open's.
  FPage->PageControl->tabBar()->setFocus();
  FForm->SetFields();
  QTest::keyClick(FPage->PageControl->tabBar(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(FileDialogs, 1);
  // The hook holds a reference to the local counter, which ends with the test, so it is taken out
  // here.
  SetFileDialogHook(nullptr);
}

TEST_F(SQLEditorPageTest, ScriptStatementsReportTheirOwnRowCounts) {
  // LEVEL runs from 1 to 3, so the INSERT reports 3 rows. The UPDATE's condition a > 1 leaves 2 of
  // them. The DDL statements and the SELECT report plain success, which shows that a count is not
  // carried over to the next statement.
  Run("CREATE TABLE t_counts (a NUMBER);\nINSERT INTO t_counts SELECT LEVEL FROM dual CONNECT BY LEVEL <= 3;\n"
      "CREATE INDEX t_counts_a ON t_counts (a);\nSELECT a FROM t_counts;\nUPDATE t_counts SET a = a WHERE a > 1;\n"
      "DROP INDEX t_counts_a;");
  EXPECT_EQ(ListEntries("Errors: Sql1"), QStringList());
  const QStringList Lines = ListEntries("Output: Sql1");
  QStringList Results;
  // Cuts each line before the elapsed time, which differs from run to run.
  for (const QString& L : Lines) Results << L.section(QStringLiteral(" Time Elapsed"), 0, 0);
  EXPECT_EQ(Results, QStringList({"Success.", "3 row(s) processed.", "Success.", "Success.", "2 row(s) processed.",
                                  "Success."}))
      << Lines.join('\n').toStdString();
}

TEST_F(SQLEditorPageTest, AStatementRunsTheSameWithOrWithoutItsSemicolon) {
  // The drop between the two creations frees the name for the second round, and the last one
  // leaves no user behind in the demo server.
  for (const char* Text : {"CREATE USER dock2 IDENTIFIED BY DockPw123", "DROP USER dock2",
                           "CREATE USER dock2 IDENTIFIED BY DockPw123;", "DROP USER dock2;"}) {
    Run(Text);
    EXPECT_EQ(ListEntries("Errors: Sql1"), QStringList()) << Text;
  }
}

TEST_F(SQLEditorPageTest, TriggerCorrelationNamesAreNoBindVariables) {
  int Asked = 0;
  QTimer Watch;
  // Ticks every 50 ms, also inside a modal dialog's own event loop. Each parameters dialog it
  // meets is counted and rejected at once, so Asked is the number of dialogs shown.
  QObject::connect(&Watch, &QTimer::timeout, [&Asked] {
    if (auto* D = qobject_cast<TParametersDialog*>(QApplication::activeModalWidget())) ++Asked, D->reject();
  });
  Watch.start(50);
  // The %1 is filled in by arg() for each run, first with a bind variable and then with a plain
  // number. The trigger's text, with its :NEW names, is the same in both.
  const QString Script = QStringLiteral(
      "CREATE TABLE t_trg (a NUMBER, b NUMBER);\n"
      "CREATE OR REPLACE TRIGGER t_trg_bi BEFORE INSERT ON t_trg FOR EACH ROW\nBEGIN\n  :NEW.b := :NEW.a * 2;\n"
      "END;\n/\nINSERT INTO t_trg (a) VALUES (%1);\n");
  // The INSERT's own bind variable is asked for; the dialog cancelled runs nothing.
  Run(Script.arg(QStringLiteral(":val")), "ExecuteScriptAction");
  // Exactly one dialog, for :val. Since the cancelled script ran nothing, t_trg does not exist yet
  // and the second run can create it without a name clash.
  EXPECT_EQ(Asked, 1);
  // Without it nothing is asked: :NEW is the trigger's.
  Run(Script.arg(QStringLiteral("4")), "ExecuteScriptAction");
  EXPECT_EQ(Asked, 1);
  EXPECT_EQ(ListEntries("Errors: Sql1"), QStringList());
  oradb::TOraQuery Q;
  Q.SetSession(Session());
  Q.SetSQLText("SELECT b FROM t_trg");
  Q.Open();
  // The INSERT gives a = 4 and the trigger doubles it, so 8 shows that :NEW reached the server
  // untouched.
  EXPECT_EQ(Q.Fields(0)->AsInteger(), 8);
}

TEST_F(SQLEditorPageTest, AScriptStoppedByAnErrorStillRecordsWhatItRan) {
  // The CREATE succeeds and the INSERT fails, so this run did some work and must leave one record,
  // listed by its whole text from the CREATE on.
  Run("CREATE TABLE t_hist_stop (a NUMBER);\nINSERT INTO no_such_table VALUES (1);");
  ASSERT_EQ(ListEntries("Errors: Sql1").size(), 1);
  const QList<TSQLHistoryRecord> Records = LoadSQLHistory(GetSQLHistoryFilename());
  ASSERT_EQ(Records.size(), 1);
  EXPECT_TRUE(Records[0].SQL.startsWith(QStringLiteral("CREATE TABLE t_hist_stop")));
  // A script whose first statement fails ran nothing and records nothing.
  Run("INSERT INTO no_such_table VALUES (1);\nCREATE TABLE t_hist_never (a NUMBER);");
  // Still the one record of the run before, and the CREATE behind the failing statement was never
  // reached.
  EXPECT_EQ(LoadSQLHistory(GetSQLHistoryFilename()).size(), 1);
}

TEST_F(SQLEditorPageTest, NotFoundIsSaidInThePanelWhileTheTypingGoesOn) {
  FPage->SetActiveDocumentText("select a from t");
  FPage->Search();
  ASSERT_TRUE(FPage->SearchPanel->isVisible());
  FMessages.clear();
  // Real key strokes, one after the other: the search already fails at "z", so a message box at
  // that point would take the "q" away from the edit.
  QTest::keyClicks(FPage->SearchForEdit, "zq");
  EXPECT_EQ(FPage->SearchForEdit->text(), QStringLiteral("zq"));  // no key lost to a box
  EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join('\n').toStdString();
  EXPECT_EQ(FPage->SearchStatusLabel->text(), QStringLiteral("Search string 'zq' not found"));
  // "from" does occur in the document, and a successful search must clear the earlier notice.
  FPage->SearchForEdit->setText("from");
  EXPECT_TRUE(FPage->SearchStatusLabel->text().isEmpty());
}

TEST_F(SQLEditorPageTest, ViewCommandsAnswerTheirStateAndPasteReachesTheFocusedBox) {
  // The active document's name, marked while it is modified.
  EXPECT_TRUE(FPage->GetActiveDocumentName().isEmpty());
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("named.sql"));
  {
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("select 1 from dual");
  }
  FPage->Open(File);
  EXPECT_EQ(FPage->GetActiveDocumentName(), File);
  FPage->GetActiveInkEdit()->SetText(QStringLiteral("select 2 from dual"));
  EXPECT_EQ(FPage->GetActiveDocumentName(), File + QStringLiteral(" - Modified"));
  // Selection mode answers the state it set, and the menu shows it.
  FForm->SetFields();
  QAction* Mode = FForm->Action("ViewSelectionModeAction");
  Mode->trigger();
  EXPECT_TRUE(Mode->isChecked());
  EXPECT_EQ(FPage->GetActiveInkEdit()->SelectionMode(), smColumn);
  // The second toggle switches the mode off again and returns the new state, here false.
  EXPECT_FALSE(FPage->ToggleSelectionMode());
  // Paste goes to the go-to-line box while it has the focus.
  FForm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(FForm.get()));
  QApplication::clipboard()->setText(QStringLiteral("12"));
  FPage->GotoLine();
  FPage->GotoLineNumberEdit->setFocus();
  FPage->GotoLineNumberEdit->clear();
  // Kept to show that the paste went only to the go-to-line box and left the document alone.
  const QString Before = FPage->ActiveDocumentText();
  FPage->Paste();
  EXPECT_EQ(FPage->GotoLineNumberEdit->text(), QStringLiteral("12"));
  EXPECT_EQ(FPage->ActiveDocumentText(), Before);
  // A compare tab's panes take the style's right padding with the documents.
  FPage->CompareFiles(QString(), false);
  auto* Compare = dynamic_cast<TCompareFrame*>(FPage->PageControl->currentWidget());
  ASSERT_NE(Compare, nullptr);
  // An arbitrary padding put in first; the update that follows has to replace it with the styled
  // one.
  Compare->SetRightPadding(9);
  FPage->UpdateMarginsAndControls();
  EXPECT_EQ(Compare->RightPadding(), GetStyledRightPadding());
}


}  // namespace
