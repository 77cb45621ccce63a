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
#include "controls/VXPageControl.h"
#include "db/OraDataSet.h"
#include "db/OraDemoServer.h"
#include "db/OraServer.h"
#include "db/OraSession.h"
#include "sqleditor/OutputFrame.h"
#include "sqleditor/ProgressDialogs.h"
#include "sqleditor/SQLEditorFrame.h"
#include "sqleditor/SQLEditorServices.h"
#include "sqleditor/VXOraInkEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString KDemoPassword = QStringLiteral("harbour-demo-1");

struct TMemoryStore : TPasswordStore {
  QHash<QString, QString> Values;
  bool Write(const QString& Key, const QString& Password) override {
    Values.insert(Key, Password);
    return true;
  }
  std::optional<QString> Read(const QString& Key) override {
    if (!Values.contains(Key)) return std::nullopt;
    return Values.value(Key);
  }
  void Remove(const QString& Key) override { Values.remove(Key); }
};

QString Artifacts() {
  const QString Folder = qEnvironmentVariable("QUILLET_TEST_ARTIFACTS", QDir::tempPath());
  QDir().mkpath(Folder);
  return Folder;
}

class SQLEditorPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static QTemporaryDir Root;
    const QString Admin = QDir(Root.path()).filePath("admin");
    QDir().mkpath(Admin);
    QFile Tns(QDir(Admin).filePath("tnsnames.ora"));
    ASSERT_TRUE(Tns.open(QIODevice::WriteOnly));
    Tns.write("QUILLET_DEMO = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = localhost)(PORT = 1521))\n"
              "  (CONNECT_DATA = (SERVICE_NAME = QUILLET_DEMO)))\n");
    Tns.close();
    qputenv("TNS_ADMIN", Admin.toUtf8());
    oradb::OraServerRoot::SetPath(QDir(Root.path()).filePath("servers"));
    oradb::DemoServerSettings Demo;
    Demo.password = KDemoPassword;
    oradb::EnsureDemoServer(Demo);
    RegisterConnectListDialog();
  }
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetIniFilename(FDir.filePath("Quillet.ini"));
    FreeOptionsContainer();
    auto Store = std::make_unique<TMemoryStore>();
    Store->Write("HARBOUR/@QUILLET_DEMO", KDemoPassword);
    SetPasswordStore(std::move(Store));
    SetPasswordPrompt([](const QString&) { return std::optional<QString>(); });
    SetMessageBoxHook([this](QMessageBox& Box) -> QAbstractButton* {
      FMessages << Box.text();
      for (QAbstractButton* B : Box.buttons())
        if (B->text().remove(QLatin1Char('&')) == QStringLiteral("No")) return B;
      return nullptr;
    });
    {
      TBigIniFile Ini(GetIniFilename());
      Ini.WriteString("Connections", "0", EncodeString("HARBOUR/@QUILLET_DEMO"));
      Ini.UpdateFile();
    }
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

  // A second query of the document reuses the tab.
  Run("SELECT name FROM ports ORDER BY port_id");
  EXPECT_EQ(FPage->OutputFrame()->PageControl->count(), 1);
  EXPECT_TRUE(Grid->StatsRowsLabel->text().startsWith(QStringLiteral("Row 1 of "))) << Grid->StatsRowsLabel->text().toStdString();
  EXPECT_GT(Grid->Grid->model()->rowCount(), 1);
  FForm->SetFields();
  ASSERT_TRUE(FForm->grab().save(Artifacts() + QStringLiteral("/sqleditor-query-result.png")));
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

}  // namespace
