// The Options dialog and Find in Files reached from the main window's actions
// with a connection open on the embedded demo server.
#include <gtest/gtest.h>

#include "frame/FrameServices.h"
#include "FindInFiles.h"
#include "controls/VXPageControl.h"
#include "options/OptionsForm.h"
#include "grid/OutputFrame.h"
#include "sqleditor/VXOraInkEdit.h"
#include "support/DemoSQLEditorPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace {

class MainWindowToolsTest : public DemoSQLEditorPageTest {
 protected:
  void RegisterMoreServices() override { RegisterOptionsServices(); }
  // Runs Find in Files from its action; Fill sets the dialog up before OK.
  void FindInFilesFromAction(const std::function<void(TFindInFilesDialog*)>& Fill) {
    FForm->SetFields();
    QAction* A = FForm->Action("SearchFindInFilesAction");
    ASSERT_TRUE(A->isEnabled());
    QTimer::singleShot(0, [Fill] {
      auto* D = qobject_cast<TFindInFilesDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(D, nullptr);
      Fill(D);
      D->accept();
    });
    A->trigger();
  }
  QTreeWidget* ResultTree(const QString& Caption) const {
    TOutputFrame* O = FPage->OutputFrame();
    return O->SelectTabByCaption(Caption) ? O->ActiveFrame()->findChild<QTreeWidget*>() : nullptr;
  }

};

void WriteFile(const QString& Path, const QByteArray& Bytes) {
  QFile F(Path);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write(Bytes);
}

TEST_F(MainWindowToolsTest, OptionsOpenOnThePageSessionAndOkReachesTheOpenPage) {
  FForm->SetFields();
  QAction* A = FForm->Action("ToolsOptionsAction");
  ASSERT_TRUE(A->isEnabled());
  const bool Before = OptionsContainer()->OutputShowCloseButton;
  QPointer<TOptionsForm> Seen;
  oradb::TOraSession* SessionSeen = nullptr;
  QStringList Candidates;
  QTimer::singleShot(0, [&] {
    auto* D = qobject_cast<TOptionsForm*>(QApplication::activeModalWidget());
    ASSERT_NE(D, nullptr);
    Seen = D;
    SessionSeen = D->FOraSession;
    for (QAction* C : D->FActionList) Candidates << C->objectName();
    // The output pages were never shown, so OK stores the container as it stands.
    OptionsContainer()->OutputShowCloseButton = !Before;
    D->accept();
  });
  A->trigger();
  EXPECT_EQ(SessionSeen, FPage->OraSession());
  EXPECT_TRUE(Candidates.contains(QStringLiteral("ToolsOptionsAction")));
  EXPECT_TRUE(Candidates.contains(QStringLiteral("SearchFindInFilesAction")));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Seen.isNull());  // the dialog deletes itself after use
  EXPECT_EQ(FPage->OutputFrame()->PageControl->ShowCloseButton(), !Before);
}

TEST_F(MainWindowToolsTest, FindInFilesFillsATabOfTheOutputPane) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  WriteFile(Folder.filePath("a.sql"), "select 1 from dual;\nSELECT x FROM t;\n");
  WriteFile(Folder.filePath("b.txt"), "nothing here\n");
  WriteFile(Folder.filePath("c.sql"), "\xEF\xBB\xBFselect \xC3\xA9t\xC3\xA9 from dual\n");
  FPage->SetActiveDocumentText("select");
  FPage->GetActiveInkEdit()->SelectAll();
  QString FindWhatSeen;
  FindInFilesFromAction([&](TFindInFilesDialog* D) {
    FindWhatSeen = D->FindWhatComboBox->currentText();
    D->FileTypeComboBox->setCurrentText("*.sql");
    D->FolderEdit->setText(Folder.path());
    D->CaseSensitiveCheckBox->setChecked(false);
  });
  EXPECT_EQ(FindWhatSeen, QStringLiteral("select"));  // from the editor's selection
  QTreeWidget* Tree = ResultTree(QStringLiteral("Search for 'select'"));
  ASSERT_NE(Tree, nullptr) << FMessages.join('\n').toStdString();
  EXPECT_TRUE(FPage->OutputPanel->isVisible());
  ASSERT_EQ(Tree->topLevelItemCount(), 2);  // a.sql and c.sql; b.txt is not of the type
  EXPECT_EQ(Tree->topLevelItem(0)->childCount(), 2);
  EXPECT_EQ(Tree->topLevelItem(1)->childCount(), 1);
  EXPECT_TRUE(FForm->StatusPanelText(3).startsWith(QStringLiteral("3 occurence(s) have been found in ")))
      << FForm->StatusPanelText(3).toStdString();
  // The last file read was UTF-8 with its mark.
  EXPECT_EQ(FForm->Encoding(), TInkTextEncoding::UTF8BOM);
  EXPECT_EQ(Tree->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  // A double click on a hit opens its file at the hit.
  const int Documents = FPage->GetOpenTabSheetCount();
  QTreeWidgetItem* Hit = Tree->topLevelItem(0)->child(1);
  emit Tree->itemDoubleClicked(Hit, 0);
  ASSERT_EQ(FPage->GetOpenTabSheetCount(), Documents + 1);
  EXPECT_TRUE(FPage->GetActiveTabSheetCaption().contains(QStringLiteral("a.sql")))
      << FPage->GetActiveTabSheetCaption().toStdString();
  EXPECT_EQ(FPage->GetActiveInkEdit()->CaretY(), 2);
  // Done: the pane is no longer filling, and the command is on again.
  EXPECT_FALSE(FPage->OutputProcessingTabSheet());
  FForm->SetFields();
  EXPECT_TRUE(FForm->Action("SearchFindInFilesAction")->isEnabled());
}

TEST_F(MainWindowToolsTest, ClosingTheResultTabWhileSearchingCancelsSafely) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  for (int I = 0; I < 40; ++I) WriteFile(Folder.filePath(QStringLiteral("f%1.sql").arg(I, 2, 10, QLatin1Char('0'))), "hit\n");
  FAnswer = QStringLiteral("Yes");
  bool ClosePageWasOff = false;
  // Closes the result tab a few files into the search, while it lets events run.
  QTimer Closer;
  int Ticks = 0;
  Closer.setInterval(0);
  QObject::connect(&Closer, &QTimer::timeout, [&] {
    if (!FPage->OutputProcessingTabSheet() || ++Ticks < 5) return;
    Closer.stop();
    FForm->SetFields();
    ClosePageWasOff = !FForm->Action("DatabaseCloseTabAction")->isEnabled();
    FPage->OutputFrame()->CloseTabSheet();
  });
  Closer.start();
  FindInFilesFromAction([&](TFindInFilesDialog* D) {
    D->FindWhatComboBox->setCurrentText("hit");
    D->FileTypeComboBox->setCurrentText("*.*");
    D->FolderEdit->setText(Folder.path());
  });
  EXPECT_TRUE(ClosePageWasOff);
  EXPECT_TRUE(FMessages.contains(QStringLiteral("Cancel search, are you sure?"))) << FMessages.join('\n').toStdString();
  EXPECT_EQ(ResultTree(QStringLiteral("Search for 'hit'")), nullptr);
  EXPECT_FALSE(FForm->StatusPanelText(3).contains(QStringLiteral("occurence(s)")));
  EXPECT_FALSE(FPage->OutputProcessingTabSheet());
  FForm->SetFields();
  EXPECT_TRUE(FForm->Action("SearchFindInFilesAction")->isEnabled());
}

}  // namespace
