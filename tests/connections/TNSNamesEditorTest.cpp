/*
 * Tests the tnsnames.ora editor from the outline parser up to the form: editing, saving,
 * searching, printing and preview. Each test starts from the same sample text, written to a
 * private folder, and most of them load it into a form. Expected lines, columns and byte counts
 * are worked out from that sample, so a change to it means new numbers in the tests. Message boxes
 * are answered by a hook that collects their texts, which is how refused and failed saves are
 * observed.
 */
#include <gtest/gtest.h>

#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "connections/TNSNamesEditor.h"
#include "connections/TNSNamesOutline.h"
#include "controls/PrintPreview.h"
#include "controls/VXControls.h"
#include "controls/VXInkEdit.h"
#include "editor/print/InkEditPrint.h"
#include "support/FileSizeLimit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QStatusTipEvent>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

// A tnsnames.ora as it is found on client machines: a header comment, a
// commented-out alias, an alias named earlier in a comment, a description
// list with nested descriptions, lower-case keys, and an alias on line one.
const char KFile[] =
    "FIRST = (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = first.example)(PORT = 1521))"
    "(CONNECT_DATA = (SID = FST)))\r\n"
    "# tnsnames.ora Network Configuration File\r\n"
    "# ORCL is the main database\r\n"
    "#OLD =\r\n"
    "#  (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = old)(PORT = 1521)))\r\n"
    "\r\n"
    "ORCL =\r\n"
    "  (DESCRIPTION =\r\n"
    "    (ADDRESS_LIST =\r\n"
    "      (ADDRESS = (PROTOCOL = TCP)(HOST = db1.example.org)(PORT = 1521))\r\n"
    "      (ADDRESS = (PROTOCOL = TCP)(HOST = db2.example.org)(PORT = 1522))\r\n"
    "    )\r\n"
    "    (CONNECT_DATA =\r\n"
    "      (SERVER = DEDICATED)\r\n"
    "      (SERVICE_NAME = orcl.example.org)\r\n"
    "    )\r\n"
    "  )\r\n"
    "\r\n"
    "reports.world =\r\n"
    "  (DESCRIPTION_LIST =\r\n"
    "    (FAILOVER = on)\r\n"
    "    (DESCRIPTION =\r\n"
    "      (ADDRESS = (PROTOCOL = TCPS)(HOST = rep-a)(PORT = 2484))\r\n"
    "      (CONNECT_DATA = (SERVICE_NAME = rep))\r\n"
    "    )\r\n"
    "    (DESCRIPTION =\r\n"
    "      (ADDRESS = (PROTOCOL = TCP)(HOST = rep-b)(PORT = 1521))\r\n"
    "      (CONNECT_DATA = (SERVICE_NAME = rep))\r\n"
    "    )\r\n"
    "  )\r\n"
    "\r\n"
    "lower =\r\n"
    "  (description = (address = (protocol = tcp)(host = low)(port = 1521))(connect_data = (sid = LOW)))\r\n";

QStringList Names(const QList<TTNSNamesNode>& Nodes) {
  QStringList R;
  for (const TTNSNamesNode& N : Nodes) R << N.Name;
  return R;
}

class TNSNamesEditorTest : public ::testing::Test {
 protected:
  // The ini name is set before the options are dropped and read again, so they come from this
  // test's folder and not from an earlier one. The sample file is flushed when F goes out of
  // scope, before the test body runs.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetIniFilename(FDir.filePath("Quillet.ini"));
    FreeOptionsContainer();
    OptionsContainer()->ReadIniFile();
    FFile = FDir.filePath("tnsnames.ora");
    QFile F(FFile);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(KFile);
    SetMessageBoxHook([this](QMessageBox& Box) -> QAbstractButton* {
      FMessages << Box.text();
      return nullptr;
    });
  }
  // The hook holds this and has to go before the fixture does.
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    FreeOptionsContainer();
    SetIniFilename(QString());
  }
  // Lists only the top level, the aliases, so that outlines from before and after a save can be
  // compared as plain lists.
  static QStringList Outline(QTreeWidget* Tree) {
    QStringList R;
    for (int I = 0; I < Tree->topLevelItemCount(); ++I) R << Tree->topLevelItem(I)->text(0);
    return R;
  }
  QTemporaryDir FDir;
  QString FFile;
  QStringList FMessages;
};

TEST_F(TNSNamesEditorTest, TheOutlineListsTheAliasesWithTheirAddressEntries) {
  const QString Text = QString::fromLatin1(KFile);
  const QList<TTNSNamesNode> Aliases = TNSNamesAliases(Text);
  // Aliases are sorted without regard to case, not in file order, where lower comes last. The
  // commented-out OLD is left out.
  EXPECT_EQ(Names(Aliases), (QStringList{"FIRST", "lower", "ORCL", "reports.world"}));
  // Position is a zero-based offset into the text, and the name must be found there exactly as
  // written.
  for (const TTNSNamesNode& A : Aliases) EXPECT_EQ(Text.mid(A.Position, A.Name.size()), A.Name);
  // Passes the alias's own position along with its name, so the lookup does not depend on where
  // the name first appears.
  auto Children = [&](const QString& Alias) {
    for (const TTNSNamesNode& A : Aliases)
      if (A.Name == Alias) return TNSNamesChildren(Text, Alias, A.Position);
    return QList<TTNSNamesNode>();
  };
  // ORCL is named first in a comment: its children still come from its own description.
  EXPECT_EQ(Names(Children("ORCL")),
            (QStringList{"PROTOCOL = TCP", "HOST = db1.example.org", "PORT = 1521", "SERVICE_NAME = orcl.example.org"}));
  // Only the first description of the list counts: rep-a is shown and rep-b is not. FAILOVER,
  // which is no address entry, is left out too.
  EXPECT_EQ(Names(Children("reports.world")),
            (QStringList{"PROTOCOL = TCPS", "HOST = rep-a", "PORT = 2484", "SERVICE_NAME = rep"}));
  EXPECT_EQ(Names(Children("FIRST")),
            (QStringList{"PROTOCOL = TCP", "HOST = first.example", "PORT = 1521", "SID = FST"}));
  EXPECT_TRUE(Children("lower").isEmpty());  // lower-case keys are not entries
  for (const TTNSNamesNode& C : Children("ORCL")) EXPECT_EQ(Text.mid(C.Position, C.Name.size()), C.Name);
}

TEST_F(TNSNamesEditorTest, EditingMarksTheNameAndSavingReloadsTheSameOutline) {
  auto* Form = new TTNSNamesEditorForm;
  Form->LoadFile(FFile);
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("TNSNames Editor - [%1]").arg(FFile));
  const QStringList Before = Outline(Form->VirtualDrawTree);
  ASSERT_EQ(Before.size(), 4);
  // A click on an entry selects its text.
  QTreeWidgetItem* Orcl = Form->VirtualDrawTree->topLevelItem(2);
  // Index 2 is ORCL in the sorted outline. Its children follow the order of the entries in the
  // text, so child 1 is the first HOST.
  Form->ExpandAlias(Orcl);
  ASSERT_EQ(Orcl->childCount(), 4);
  Form->SelectEntry(Orcl->child(1));
  EXPECT_EQ(Form->InkEdit->SelText(), QStringLiteral("HOST = db1.example.org"));
  // A change marks the name; undoing every change takes the mark away.
  Form->InkEdit->SetCaretXY({1, 6});
  Form->InkEdit->SetSelText(QStringLiteral("# edited\r\n"));
  EXPECT_TRUE(Form->windowTitle().endsWith(QStringLiteral("~]")));
  // The limit of 100 keeps a broken undo from hanging the test. Triggering a disabled action does
  // nothing, so the states are refreshed before each step.
  for (int I = 0; I < 100 && Form->InkEdit->CanUndo(); ++I) {
    Form->UpdateStatus();  // the command states follow the editor
    Form->Action("EditUndoAction")->trigger();
  }
  EXPECT_FALSE(Form->InkEdit->CanUndo());
  EXPECT_FALSE(Form->windowTitle().contains(QLatin1Char('~')));
  // Save with a change: the file is rewritten and the outline reloads the same.
  Form->InkEdit->SetCaretXY({1, 6});
  Form->InkEdit->SetSelText(QStringLiteral("# edited\r\n"));
  ASSERT_TRUE(Form->SaveFile(false));
  EXPECT_EQ(Form->FTNSNamesFileName, FFile);
  // The inserted line shifts the positions behind it, but the names and their order must stay the
  // same.
  EXPECT_EQ(Outline(Form->VirtualDrawTree), Before);
  QFile F(FFile);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  const QByteArray Saved = F.readAll();
  EXPECT_TRUE(Saved.contains("# edited\r\n"));
  // sizeof counts the closing zero of the literal, hence the minus one. The inserted "# edited" is
  // 8 bytes and its line break 2, which makes 10.
  EXPECT_EQ(Saved.size(), qsizetype(sizeof(KFile) - 1 + 10));
  Form->close();
}

TEST_F(TNSNamesEditorTest, TextTheFileCannotHoldIsRefusedAndTheFileStaysAsItWas) {
  auto* Form = new TTNSNamesEditorForm;
  Form->LoadFile(FFile);  // plain ASCII: kept in the 8-bit code page
  Form->InkEdit->SetCaretXY({1, 6});
  // The two bytes are one Cyrillic letter in UTF-8. It follows "# ", so the message must name
  // column 3.
  Form->InkEdit->SetSelText(QString::fromUtf8("# \xD0\x96\r\n"));
  EXPECT_FALSE(Form->SaveFile(false));
  ASSERT_EQ(FMessages.size(), 1);
  EXPECT_TRUE(FMessages[0].contains(QStringLiteral("line 6, column 3"))) << FMessages[0].toStdString();
  QFile F(FFile);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  // Comparing all the bytes also rules out a file that was cut short or partly written.
  EXPECT_EQ(F.readAll(), QByteArray(KFile));
  Form->close();
}

TEST_F(TNSNamesEditorTest, AnLfFileStaysLfAndAFailedSaveKeepsIt) {
  const QByteArray Lf = QByteArray(KFile).replace("\r\n", "\n");
  // Replaces the file from SetUp before the form loads it, since the line ending is taken from the
  // loaded file.
  PutFileBytes(FFile, Lf);
  auto* Form = new TTNSNamesEditorForm;
  Form->LoadFile(FFile);
  Form->InkEdit->SetCaretXY({1, 6});
  // The text is inserted with CR LF although the file uses LF; saving has to bring it into the
  // file's own form. That adds 8 characters and one LF, the 9 bytes checked below.
  Form->InkEdit->SetSelText(QStringLiteral("# edited\r\n"));
  ASSERT_TRUE(Form->SaveFile(false)) << FMessages.join('\n').toStdString();
  const QByteArray Saved = FileBytes(FFile);
  EXPECT_FALSE(Saved.contains('\r'));
  EXPECT_EQ(Saved.size(), Lf.size() + 9);
  // Past the file-size limit: the box says so, the file is as it was.
  Form->InkEdit->SetCaretXY({1, 6});
  // In an LF file this line takes 8001 bytes, far more than the 100 spare bytes the limit allows.
  Form->InkEdit->SetSelText(QString(8000, QLatin1Char('#')) + QStringLiteral("\r\n"));
  {
    // Kept to its own block so that the limit object is gone before the file is read back.
    TFileSizeLimit Limit(Saved.size() + 100);
    ASSERT_TRUE(Limit.Set());
    EXPECT_FALSE(Form->SaveFile(false));
  }
  EXPECT_EQ(FileBytes(FFile), Saved);
  // One message in all: the successful save before it showed none.
  ASSERT_EQ(FMessages.size(), 1);
  EXPECT_TRUE(FMessages[0].contains(QStringLiteral("left as it was"))) << FMessages[0].toStdString();
  // No entry starting with a dot may remain in the folder, such as a temporary file from the save
  // that failed.
  for (const QString& Entry : FolderEntries(FDir.path())) EXPECT_FALSE(Entry.startsWith('.')) << Entry.toStdString();
  Form->close();
}

TEST_F(TNSNamesEditorTest, SearchFindsForwardAndBackward) {
  auto* Form = new TTNSNamesEditorForm;
  Form->LoadFile(FFile);
  QStatusTipEvent Tip(QStringLiteral("Find the next matching text"));
  // Sends the event that Qt produces when the pointer rests on an action, so no mouse is needed.
  QApplication::sendEvent(Form, &Tip);
  EXPECT_EQ(Form->StatusPanelText(3), QStringLiteral("Find the next matching text"));
  Form->SearchForEdit->setText(QStringLiteral("rep-b"));
  // Setting the text is enough to start the search; no call to Search is made here.
  EXPECT_EQ(Form->InkEdit->SelText(), QStringLiteral("rep-b"));
  Form->CaseSensitiveCheckBox->setChecked(true);
  Form->SearchForEdit->setText(QStringLiteral("REP-B"));
  // The file has only the lower-case form, and a search without a match must also drop the earlier
  // selection.
  EXPECT_FALSE(Form->InkEdit->SelAvail());
  Form->CaseSensitiveCheckBox->setChecked(false);
  Form->RegularExpressionCheckBox->setChecked(true);
  Form->SearchForEdit->setText(QStringLiteral("PORT = 15\\d\\d"));
  EXPECT_EQ(Form->InkEdit->SelText(), QStringLiteral("PORT = 1521"));
  EXPECT_EQ(Form->InkEdit->CaretY(), 1);
  EXPECT_TRUE(Form->Search(false));
  EXPECT_EQ(Form->InkEdit->CaretY(), 5);  // the commented-out alias
  EXPECT_TRUE(Form->Search(false));
  EXPECT_EQ(Form->InkEdit->CaretY(), 10);
  EXPECT_TRUE(Form->Search(false));
  EXPECT_EQ(Form->InkEdit->SelText(), QStringLiteral("PORT = 1522"));
  EXPECT_TRUE(Form->Search(true));
  EXPECT_EQ(Form->InkEdit->CaretY(), 10);
  Form->close();
}

TEST_F(TNSNamesEditorTest, PrintingCarriesTheFileNameAndPageNumbers) {
  auto* Form = new TTNSNamesEditorForm;
  Form->LoadFile(FFile);
  TInkEditPrint* Print = Form->PreparePrint();
  // The title is the bare file name, without its folder.
  EXPECT_EQ(Print->Title(), QStringLiteral("tnsnames.ora"));
  QPrinter Printer(QPrinter::HighResolution);
  // PDF output goes to a file, so the test needs no printer on the machine.
  Printer.setOutputFormat(QPrinter::PdfFormat);
  Printer.setOutputFileName(FDir.filePath("tnsnames.pdf"));
  Print->SetPrinter(&Printer);
  EXPECT_GE(Print->PageCount(), 1);
  Print->Print();
  // Printer is a local object; the print component must let go of its pointer before the test
  // ends.
  Print->SetPrinter(nullptr);
  EXPECT_GT(QFileInfo(FDir.filePath("tnsnames.pdf")).size(), 0);
  Form->close();
}

TEST_F(TNSNamesEditorTest, PrintPreviewIsTheProgramsPreviewWindow) {
  auto* Form = new TTNSNamesEditorForm;
  Form->LoadFile(FFile);
  QString Title;
  // Queued first, because the preview is modal and trigger() does not return until it closes.
  QTimer::singleShot(0, [&Title] {
    if (auto* D = dynamic_cast<TPrintPreviewDialog*>(QApplication::activeModalWidget())) {
      Title = D->windowTitle();
      D->close();
    } else if (QWidget* W = QApplication::activeModalWidget()) {
      // Some other modal window is closed as well. Title then stays empty and the test fails
      // instead of hanging.
      W->close();
    }
  });
  Form->Action("FilePrintPreviewAction")->trigger();
  EXPECT_EQ(Title, QStringLiteral("Print Preview - [tnsnames.ora]"));
  Form->close();
}

}  // namespace
