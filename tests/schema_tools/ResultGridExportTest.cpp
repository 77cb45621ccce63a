// Export Table Data on the SQL editor's result grid, through the main window.
#include "frame/FrameServices.h"
#include "schema/tools/ExportTableDataDialog.h"
#include "schema/tools/ImportTableDataDialog.h"
#include "schema/tools/SchemaToolServices.h"
#include "grid/OutputFrame.h"
#include "support/DemoSQLEditorPage.h"

#include <QClipboard>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// Drives the real command, dialog and clipboard: a test runs a query in the editor page, then
// exports the grid it produced. FMessages tells a finished export from a refused one.
class ResultGridExportTest : public DemoSQLEditorPageTest {
 protected:
  void RegisterMoreServices() override { RegisterSchemaToolServices(FrameLink()); }
  void RunQuery(const QString& Text) {
    FPage->SetActiveDocumentText(Text);
    // SetFields brings the commands' enabled state up to date, so it runs after the new text is in
    // the page and before the command is triggered.
    FForm->SetFields();
    FForm->Action(QStringLiteral("ExecuteStatementAction"))->trigger();
    ASSERT_NE(FPage->OutputFrame()->GetDataGrid(QStringLiteral("Data: Sql1")), nullptr) << FMessages.join('\n').toStdString();
  }
  // Runs the export command; Fill sets the dialog up, then Export is pressed.
  void ExportFromAction(const std::function<void(TExportTableDataDialog*)>& Fill) {
    FForm->SetFields();
    QAction* A = FForm->Action(QStringLiteral("DatabaseExportTableDataAction"));
    ASSERT_TRUE(A->isEnabled());
    // trigger() does not return while the modal dialog is open, so the work on the dialog is
    // queued beforehand and runs inside the dialog's own event loop. Fill is captured by value.
    QTimer::singleShot(0, [Fill] {
      auto* D = qobject_cast<TExportTableDataDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(D, nullptr);
      Fill(D);
      D->findChild<QPushButton*>(QStringLiteral("ExportButton"))->click();
      // A refused export leaves the dialog open; without this close trigger() would not return.
      if (D->isVisible()) D->reject();
    });
    A->trigger();
  }
};

TEST_F(ResultGridExportTest, TheResultGridExportsToTheClipboard) {
  RunQuery("SELECT 1 id, 'a;b' name FROM dual UNION ALL SELECT 2, NULL FROM dual");
  // The data tab's menu offers the command, enabled.
  FForm->SetFields();
  FPage->OutputFrame()->RebuildPopupMenu();
  QAction* Found = nullptr;
  for (QAction* A : FPage->OutputFrame()->PopupMenu->actions())
    if (A->objectName() == QStringLiteral("ExportTableDataMenuItem")) Found = A;
  ASSERT_NE(Found, nullptr);
  EXPECT_TRUE(Found->isEnabled());
  QString Table;
  ExportFromAction([&Table](TExportTableDataDialog* D) {
    // Read before anything is changed, so this is the name the dialog itself took from the query.
    Table = D->TableEdit->text();
    D->FormatComboBox->setCurrentIndex(0);
    D->DelimiterComboBox->setCurrentIndex(2);
    D->ClipboardRadioButton->setChecked(true);
  });
  EXPECT_EQ(Table, QStringLiteral("DUAL"));
  EXPECT_TRUE(FMessages.contains(QStringLiteral("Export Done."))) << FMessages.join('\n').toStdString();
  // The value a;b contains the chosen delimiter and is quoted, the NULL becomes an empty field,
  // and the last line ends with a line break too.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ID;NAME\r\n1;\"a;b\"\r\n2;\r\n"));
}

TEST_F(ResultGridExportTest, TheDataTabsExportItemFollowsTheCommandAfterTheMenuIsBuilt) {
  RunQuery("SELECT 1 id FROM dual");
  QAction* Command = FForm->Action(QStringLiteral("DatabaseExportTableDataAction"));
  // The menu was built while the command was off (as it is before the query has rows).
  Command->setEnabled(false);
  FPage->OutputFrame()->RebuildPopupMenu();
  QAction* Found = nullptr;
  for (QAction* A : FPage->OutputFrame()->PopupMenu->actions())
    if (A->objectName() == QStringLiteral("ExportTableDataMenuItem")) Found = A;
  ASSERT_NE(Found, nullptr);
  EXPECT_FALSE(Found->isEnabled());
  FForm->SetFields();
  ASSERT_TRUE(Command->isEnabled());
  // Found still points to the item built while the command was off, so the item has to follow the
  // command without another rebuild.
  EXPECT_TRUE(Found->isEnabled());
}

TEST_F(ResultGridExportTest, InsertStatementsNeedASchemaAndATable) {
  RunQuery("SELECT 1 x FROM dual");
  ExportFromAction([](TExportTableDataDialog* D) {
    D->FormatComboBox->setCurrentIndex(1);
    D->TableEdit->clear();
  });
  EXPECT_TRUE(FMessages.contains(QStringLiteral("Enter Table."))) << FMessages.join('\n').toStdString();
  EXPECT_FALSE(FMessages.contains(QStringLiteral("Export Done.")));
  // Export saved the settings before the checks.
  EXPECT_EQ(TBigIniFile(GetIniFilename()).ReadInteger(QStringLiteral("ExportSettings"), QStringLiteral("Format"), -1), 1);
}

// Mixed-case and reserved-word names keep their letters and quotes in the
// INSERT statements of the export and of the import, whose Table field takes
// the name as typed.
TEST_F(ResultGridExportTest, InsertStatementsQuoteMixedCaseAndReservedNames) {
  oradb::TOraSession* S = FPage->OraSession();
  // The table may be left over from an earlier run; when it is not there the drop throws, and that
  // is ignored.
  try {
    S->ExecSQL("DROP TABLE \"Mixed\" PURGE");
  } catch (const std::exception&) {
  }
  S->ExecSQL("CREATE TABLE \"Mixed\" (\"lowerId\" NUMBER, \"DATE\" VARCHAR2(5))");
  S->ExecSQL("INSERT INTO \"Mixed\" VALUES (1, 'a')");
  S->ExecSQL("COMMIT");
  RunQuery("SELECT * FROM \"Mixed\"");
  ExportFromAction([](TExportTableDataDialog* D) {
    D->FormatComboBox->setCurrentIndex(1);
    D->ClipboardRadioButton->setChecked(true);
  });
  // The placeholder takes the value list, so one template serves the exported row and the imported
  // one. The schema name is written bare, while Mixed and lowerId need quotes for their lower-case
  // letters and DATE because it is a reserved word.
  const QString Statement = "INSERT INTO harbour.\"Mixed\"\r\n            (\"lowerId\", \"DATE\")\r\n     VALUES (%1);";
  const QString Exported = QApplication::clipboard()->text();
  EXPECT_TRUE(Exported.startsWith(Statement.arg("1, 'a'"))) << Exported.toStdString();

  TImportTableDataDialog* Import = ImportTableDataDialog();
  Import->Prepare(S);
  Import->TableEdit->clear();
  // Typed key by key rather than set with setText, so input handling that changed letters or
  // quotes would show up in the next check.
  QTest::keyClicks(Import->TableEdit, "\"Mixed\"");
  EXPECT_EQ(Import->TableEdit->text(), "\"Mixed\"");
  QFile Csv(FDir.filePath("mixed.csv"));
  ASSERT_TRUE(Csv.open(QIODevice::WriteOnly));
  Csv.write("lowerId;DATE\n2;b\n");
  Csv.close();
  Import->OpenFilenameEdit->setText(Csv.fileName());
  // Index 2 is the semicolon, which the CSV above uses.
  Import->DelimiterComboBox->setCurrentIndex(2);
  Import->FileRadioButton->setChecked(true);
  Import->SaveFilenameEdit->setText(FDir.filePath("mixed.sql"));
  ASSERT_TRUE(Import->Import()) << FMessages.join('\n').toStdString();
  QFile Out(FDir.filePath("mixed.sql"));
  ASSERT_TRUE(Out.open(QIODevice::ReadOnly));
  const QString Imported = QString::fromUtf8(Out.readAll());
  EXPECT_EQ(Imported, Statement.arg("2, 'b'") + "\r\n");
  // The statement runs as written.
  S->ExecSQL(Imported.trimmed().chopped(1));
  oradb::TOraQuery Q;
  Q.SetSession(S);
  Q.SetSQLText("SELECT COUNT(*) FROM \"Mixed\"");
  Q.Open();
  // One row inserted at the start plus the one from the imported statement.
  EXPECT_EQ(Q.Fields(0)->AsInteger(), 2);
  S->ExecSQL("DROP TABLE \"Mixed\" PURGE");
}

}  // namespace
