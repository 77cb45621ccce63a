// The SQL editor page on the real main window and the embedded demo server:
// from New Connection through the connect dialog to documents, queries,
// statements, scripts, plans, compile errors and DBMS output.
#include <gtest/gtest.h>

#include "MainWindow.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "common/StringUtils.h"
#include "connections/ConnectList.h"
#include "connections/PasswordStore.h"
#include "support/DemoServerSession.h"
#include "common/RadioGroup.h"
#include "controls/VXControls.h"
#include "controls/VXPageControl.h"
#include "db/OraDataSet.h"
#include "db/OraDemoServer.h"
#include "db/OraServer.h"
#include "db/OraSession.h"
#include "sqleditor/OutputFrame.h"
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
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

namespace {

// Every question the page asks during these tests is declined.
const QString KNo = QStringLiteral("No");

class SQLEditorPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static QTemporaryDir Root;
    StartDemoServer(Root.path());
  }
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    UseSavedDemoLogin(FDir.filePath("Quillet.ini"), &FMessages, &KNo);
    QFile::remove(GetSQLHistoryFilename());
    RegisterMainFormServices({});
    RegisterSQLEditorServices();
    FForm = std::make_unique<TMainForm>();
    FForm->SetNoIni(true);
    FForm->resize(1000, 700);
    FForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    // New Connection: the connection list asks, the saved demo login connects.
    QTimer::singleShot(0, [] {
      auto* List = qobject_cast<TConnectListDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(List, nullptr);
      List->ConnectAction->trigger();
    });
    FForm->SetFields();
    FForm->Action("DatabaseNewConnectionMenuAction")->trigger();
    ASSERT_EQ(FForm->PageControl()->count(), 1) << FMessages.join('\n').toStdString();
    FPage = dynamic_cast<TSQLEditorFrame*>(FForm->ActiveSQLEditorFrame());
    ASSERT_NE(FPage, nullptr);
  }
  void TearDown() override {
    if (FForm) {
      if (auto* T = FPage ? FPage->DBMSTimer() : nullptr) T->stop();
      FForm->close();
      FForm.reset();
    }
    QFile::remove(GetSQLHistoryFilename());
    RegisterMainFormServices({});
    SetMessageBoxHook(nullptr);
    SetPasswordPrompt(nullptr);
    SetPasswordStore(nullptr);
    SetIniFilename(QString());
  }
  // Puts a text into the active document and runs an action on it.
  void Run(const QString& Text, const char* Action = "ExecuteStatementAction") {
    FPage->SetActiveDocumentText(Text);
    FForm->SetFields();
    QAction* A = FForm->Action(QString::fromLatin1(Action));
    ASSERT_TRUE(A->isEnabled()) << Action;
    A->trigger();
  }
  QStringList ListEntries(const QString& Caption) const {
    QStringList Result;
    if (QListWidget* L = FPage->OutputFrame()->GetListBox(Caption))
      for (int I = 0; I < L->count(); ++I) Result << L->item(I)->text();
    return Result;
  }
  oradb::TOraSession* Session() const { return FPage->OraSession(); }

  QTemporaryDir FDir;
  QStringList FMessages;
  std::unique_ptr<TMainForm> FForm;
  TSQLEditorFrame* FPage = nullptr;
};

TEST_F(SQLEditorPageTest, NewConnectionOpensTheConnectedPageAndAQueryShowsItsGrid) {
  EXPECT_EQ(FForm->PageControl()->PageCaption(0), QStringLiteral("HARBOUR@QUILLET_DEMO"));
  EXPECT_EQ(FPage->GetActiveTabSheetCaption(), QStringLiteral("Sql1"));
  EXPECT_EQ(FPage->SchemaParam(), QStringLiteral("HARBOUR"));
  Run("SELECT 1 FROM dual");
  TOutputDataGridFrame* Grid = FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1"));
  ASSERT_NE(Grid, nullptr) << FMessages.join('\n').toStdString() << ListEntries("Errors: Sql1").join('\n').toStdString();
  EXPECT_EQ(Grid->StatsRowsLabel->text(), QStringLiteral("Row 1 of 1 total"));
  EXPECT_TRUE(Grid->StatsTimeLabel->text().startsWith(QStringLiteral("Time elapsed: 00:00:")));
  EXPECT_EQ(Grid->Grid->model()->index(0, 0).data().toString(), QStringLiteral("1"));
  EXPECT_TRUE(FPage->OutputPanel->isVisible());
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
  EXPECT_EQ(FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1"))->Grid->model()->rowCount(), 0);
  FPage->New();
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
    TBigIniFile Ini(GetIniFilename());
    Ini.EraseSection("ToolBarItems");
    for (const char* V : {"ExecuteStatementAction", "ExplainPlanAction", "-", "FileNewAction", "NoSuchAction"})
      Ini.WriteString("ToolBarItems", QString::number(Ini.ReadSectionValues("ToolBarItems").size()), V);
    Ini.UpdateFile();
  }
  FPage->CreateActionToolBar(true);
  const QList<QToolBar*> Bars = FPage->ToolbarPanel->findChildren<QToolBar*>();
  ASSERT_EQ(Bars.size(), 2);
  EXPECT_EQ(Bars[0]->actions().size(), 2);
  EXPECT_EQ(Bars[1]->actions().size(), 1);  // a name of no action gets no button
  EXPECT_EQ(FPage->ToolbarPanel->findChildren<QFrame*>("Separator").size(), 1);
}

TEST_F(SQLEditorPageTest, DescAndDescribeListTheColumnsOfATable) {
  for (const char* Text : {"DESC ports", "describe harbour.PORTS"}) {
    Run(QString::fromLatin1(Text));
    TOutputDataGridFrame* Grid = FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1"));
    ASSERT_NE(Grid, nullptr) << Text << ListEntries("Errors: Sql1").join('\n').toStdString();
    ASSERT_GE(Grid->Grid->model()->rowCount(), 2) << Text;
    EXPECT_EQ(Grid->Grid->model()->index(0, 1).data().toString().trimmed(), QStringLiteral("PORT_ID")) << Text;
  }
}

TEST_F(SQLEditorPageTest, ExecRunsTheCallAsABlockAndDBMSOutputArrivesByPolling) {
  Session()->ExecSQL(
      "CREATE OR REPLACE PROCEDURE p (n NUMBER) IS BEGIN dbms_output.put_line('called with ' || n); END;");
  FForm->Action("DBMSOutputAction")->setChecked(true);
  Run("EXEC p(1)");
  EXPECT_EQ(ListEntries("Errors: Sql1"), QStringList());
  const QStringList Output = ListEntries("Output: Sql1");
  ASSERT_EQ(Output.size(), 1);
  EXPECT_TRUE(Output[0].startsWith(QStringLiteral("Success. Time Elapsed: 00:00:"))) << Output[0].toStdString();
  ASSERT_NE(FPage->DBMSTimer(), nullptr);
  EXPECT_TRUE(FPage->DBMSTimer()->isActive());
  ASSERT_TRUE(QTest::qWaitFor([this] { return FPage->OutputFrame()->GetDBMSOutputEditor("DBMS output: Sql1"); }, 5000));
  EXPECT_EQ(FPage->OutputFrame()->GetDBMSOutputEditor("DBMS output: Sql1")->Text().trimmed(),
            QStringLiteral("called with 1"));
  // The poll stops once output arrived.
  EXPECT_EQ(FPage->DBMSTimer(), nullptr);
}

TEST_F(SQLEditorPageTest, AScriptStopsAtTheFailingStatementWithTheCaretOnIt) {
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
  EXPECT_EQ(Q.Fields(0)->AsInteger(), 0);
}

TEST_F(SQLEditorPageTest, AFailedDMLStatementShowsItsMessage) {
  Run("UPDATE no_such_table SET a = 1");
  const QStringList Errors = ListEntries("Errors: Sql1");
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains(QStringLiteral("ORA-00942"))) << Errors[0].toStdString();
}

TEST_F(SQLEditorPageTest, ACompileErrorListsTheRowsOfUserErrors) {
  Run("CREATE OR REPLACE PROCEDURE broken IS\nBEGIN\n  NULL\nEND;");
  const QStringList Errors = ListEntries("Errors: Sql1");
  ASSERT_GE(Errors.size(), 2) << Errors.join('\n').toStdString();
  EXPECT_TRUE(Errors[1].startsWith(QStringLiteral("("))) << Errors[1].toStdString();
}

TEST_F(SQLEditorPageTest, ExplainPlanShowsThePlanOfTheDocument) {
  Run("SELECT name FROM ports WHERE port_id = 1", "ExplainPlanAction");
  EXPECT_EQ(ListEntries("Errors: Sql1"), QStringList());
  const int I = [this] {
    for (int K = 0; K < FPage->OutputFrame()->PageControl->count(); ++K)
      if (FPage->OutputFrame()->PageControl->PageCaption(K) == QStringLiteral("Plan: Sql1")) return K;
    return -1;
  }();
  ASSERT_GE(I, 0);
  auto* Plan = qobject_cast<TOutputPlanGridFrame*>(FPage->OutputFrame()->PageControl->widget(I));
  ASSERT_NE(Plan, nullptr);
  EXPECT_GE(Plan->Grid->model()->rowCount(), 1);
  EXPECT_EQ(Plan->Grid->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Operation"));
  ASSERT_TRUE(FForm->grab().save(Artifacts() + QStringLiteral("/sqleditor-explain-plan.png")));
}

TEST_F(SQLEditorPageTest, ALongQueryIsCancelledFromTheProgressDialog) {
  bool SawDialog = false;
  QTimer::singleShot(300, [&SawDialog] {
    auto* D = qobject_cast<TStatementProgressDialog*>(QApplication::activeModalWidget());
    if (!D) return;
    SawDialog = true;
    D->CancelButton->click();
  });
  Run("SELECT COUNT(*) FROM (WITH c (x) AS (SELECT 1 FROM dual UNION ALL SELECT x + 1 FROM c) SELECT x FROM c)");
  EXPECT_TRUE(SawDialog) << ListEntries("Errors: Sql1").join('\n').toStdString();
  EXPECT_EQ(FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1")), nullptr);
  EXPECT_FALSE(FPage->GetActiveInkEdit()->InThread());
  // The document's session serves the next query.
  Run("SELECT 2 FROM dual");
  EXPECT_NE(FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1")), nullptr);
}

TEST_F(SQLEditorPageTest, FormatSQLReformatsTheActiveDocument) {
  FPage->SetActiveDocumentText("select a,b from t where a=1");
  FForm->FormatSQLActionExecute();
  const QString Text = FPage->ActiveDocumentText();
  EXPECT_NE(Text, QStringLiteral("select a,b from t where a=1"));
  EXPECT_TRUE(Text.contains(QStringLiteral("SELECT"), Qt::CaseInsensitive)) << Text.toStdString();
}

TEST_F(SQLEditorPageTest, OneHistoryRecordPerRunWithTheWholeDocument) {
  Run("CREATE TABLE t_hist (a NUMBER);\nINSERT INTO t_hist VALUES (1);\nINSERT INTO t_hist VALUES (2);");
  Run("SELECT a FROM t_hist");
  const QList<TSQLHistoryRecord> Records = LoadSQLHistory(GetSQLHistoryFilename());
  ASSERT_EQ(Records.size(), 2);
  EXPECT_EQ(Records[0].SQL, QStringLiteral("SELECT a FROM t_hist"));
  EXPECT_TRUE(Records[1].SQL.startsWith(QStringLiteral("CREATE TABLE t_hist"))) << Records[1].SQL.toStdString();
  EXPECT_TRUE(Records[0].Schema.startsWith(QStringLiteral("HARBOUR@"))) << Records[0].Schema.toStdString();
}

TEST_F(SQLEditorPageTest, ColumnCompletionListsTheColumnsOfAnAliasedTable) {
  FPage->SetActiveDocumentText("SELECT p. FROM ports p");
  TVXOraInkEdit* E = FPage->GetActiveInkEdit();
  E->SetCaretXY({10, 1});  // after "p."
  QStringList Insert, Items;
  ASSERT_TRUE(FPage->ObjectFieldCompletionProposalExecute(E, Insert, Items));
  ASSERT_FALSE(Insert.isEmpty());
  EXPECT_EQ(Insert[0], QStringLiteral("port_id"));
  EXPECT_TRUE(Items[0].startsWith(QStringLiteral("port_id: NUMBER"))) << Items[0].toStdString();
  // The table's own name is no alias: nothing is listed.
  FPage->SetActiveDocumentText("SELECT ports. FROM ports");
  E->SetCaretXY({14, 1});
  EXPECT_FALSE(FPage->ObjectFieldCompletionProposalExecute(E, Insert, Items));
}

TEST_F(SQLEditorPageTest, FilesKeepTheirEncodingByteForByte) {
  const struct {
    const char* Name;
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
    EXPECT_EQ(F.readAll().toHex(), C.Bytes.toHex()) << C.Name;
    F.close();
  }
  // Opening a file again (any letter case) activates its tab.
  const int Tabs = FPage->GetOpenTabSheetCount();
  FPage->Open(FDir.filePath("UTF8.sql").replace("UTF8", "utf8"));
  EXPECT_EQ(FPage->GetOpenTabSheetCount(), Tabs);
}

TEST_F(SQLEditorPageTest, ToggleCaseCyclesThroughFiveSteps) {
  FPage->SetActiveDocumentText("abC");
  TVXOraInkEdit* E = FPage->GetActiveInkEdit();
  FForm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(FForm.get()));
  E->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([E] { return E->hasFocus(); }, 2000));
  E->SelectAll();
  QStringList Seen;
  for (int I = 0; I < 6; ++I) {
    FPage->ToggleCase();
    Seen << E->Text();
  }
  EXPECT_EQ(Seen, (QStringList{"ABC", "abc", "ABc", "Abc", "abC", "ABC"}));
}

TEST_F(SQLEditorPageTest, ClosingTabsActivatesTheLeftNeighbourOnlyForTheLast) {
  FPage->New();
  FPage->New();
  ASSERT_EQ(FPage->GetActiveTabSheetCaption(), QStringLiteral("Sql3"));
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
  QTimer::singleShot(0, [&D] {
    D = dynamic_cast<TReplaceDialog*>(QApplication::activeModalWidget());
    if (!D) return;
    D->SearchForComboBox->setCurrentText("x");
    D->ReplaceWithComboBox->setCurrentText("y");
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
  EXPECT_EQ(First, (QStringList{"", ""}));
  TOutputDataGridFrame* Grid = FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1"));
  ASSERT_NE(Grid, nullptr);
  EXPECT_EQ(Grid->Grid->model()->index(0, 0).data().toString() + "|" + Grid->Grid->model()->index(0, 1).data().toString(),
            QStringLiteral("1|x"));
  // Cancelled: nothing runs, the typed values are remembered all the same.
  Answer({"2", "y"}, false, &Second);
  Run("SELECT :a AS a, :b AS b FROM dual");
  EXPECT_EQ(Second, (QStringList{"1", "x"}));
  EXPECT_EQ(Grid->Grid->model()->index(0, 1).data().toString(), QStringLiteral("x"));
  EXPECT_TRUE(FForm->SQLParameterLines().contains(EncodeString("B") + "=" + EncodeString("y")) ||
              FForm->SQLParameterLines().contains(EncodeString("b") + "=" + EncodeString("y")))
      << FForm->SQLParameterLines().join('|').toStdString();
}

}  // namespace
