/*
 * Checks the file search at three levels: finding columns within one line, walking a folder tree,
 * and collecting the parameters in a dialog. The tree tests share a temporary folder that is built
 * afresh for each of them, and a helper there turns the sink's callbacks into short strings that
 * can be compared as one list. The dialog tests work the widgets directly and catch message boxes
 * through a hook, so no box waits for a user.
 */
#include <gtest/gtest.h>

#include "FindInFiles.h"
#include "common/MessageDialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Columns count from 1, and the search goes on behind the end of a hit: in "AAAA" the first hit
// takes columns 1 and 2, so the next is at 3, while "AAA" has only one letter left. Columns are
// characters, not UTF-8 bytes: the two-byte letter in the accented row is one column, which puts
// the second word at 6.
TEST(FindInFiles, ColumnsOfEveryOccurrenceWithoutOverlaps) {
  const struct {
    const char* Line;
    const char* Text;
    bool CaseSensitive;
    QList<int> Columns;
  } Cases[] = {
      {"XABYAB", "AB", true, {2, 5}},
      {"AAA", "AA", true, {1}},
      {"AAAA", "AA", true, {1, 3}},
      {"SELECT 1 FROM dual", "select", false, {1}},
      {"SELECT 1 FROM dual", "select", true, {}},
      {"Caf\xC3\x89 caf\xC3\xA9", "caf\xC3\xA9", false, {6}},  // only a to z are folded
      {"", "x", false, {}},
      {"x", "", false, {}},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(FindInLine(QString::fromUtf8(C.Line), QString::fromUtf8(C.Text), C.CaseSensitive), C.Columns)
        << C.Line << " / " << C.Text;
}

class FindInFilesTree : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    Write("a.sql", "select 1 from dual;\nSELECT x FROM t;\n");
    Write("b.txt", "select nothing\n");
    Write("empty.sql", "  \n\n");
    QDir(FDir.path()).mkpath("sub");
    Write("sub/c.sql", "-- select in a comment\n");
    // The lengths are passed because the text holds zero bytes, at which a plain C string would
    // end: seven characters of two bytes make 14.
    Write("utf16.sql", QByteArray("\xFF\xFE", 2) + QByteArray("s\0e\0l\0e\0c\0t\0\n\0", 14));
    // A link back up (a loop) and a link to nothing.
    QFile::link(FDir.path(), FDir.filePath("sub/loop"));
    QFile::link(FDir.filePath("missing.sql"), FDir.filePath("broken.sql"));
  }
  void Write(const char* Name, const QByteArray& Bytes) {
    QFile F(FDir.filePath(QString::fromLatin1(Name)));
    // A failed ASSERT leaves only this helper; SetUp goes on, but the test is marked as failed.
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Bytes);
  }
  // The hits as "file: line,column ..." per file in the order found; "error" for an access error line.
  QStringList Run(const QString& FileType, bool Subfolders, int CancelAfter = -1) {
    TFindInFilesParams P;
    P.Folder = FDir.path() + QLatin1Char('/');
    P.FileType = FileType;
    P.FindWhat = QStringLiteral("select");
    P.LookInSubfolders = Subfolders;
    QStringList R;
    QString Last;
    bool Cancel = false;
    TFindInFilesSink Sink;
    Sink.Cancelled = [&Cancel] { return Cancel; };
    Sink.AddLine = [&](const QString& File, int Line, int Character, const QString& Text, const QString& Search) {
      // An access error line comes with an empty file name, and its search text must be empty too.
      EXPECT_EQ(Search, File.isEmpty() ? QString() : QStringLiteral("select"));
      if (File.isEmpty()) {
        R << (Text.contains("access error") ? QStringLiteral("error") : Text);
        // Forgetting the last file makes the next hit open a new entry; otherwise its position
        // would be appended to the "error" string.
        Last.clear();
        return;
      }
      if (File != Last) R << QDir(FDir.path()).relativeFilePath(File) + QLatin1Char(':');
      Last = File;
      R.last() += QStringLiteral(" %1,%2").arg(Line).arg(Character);
    };
    int Files = 0;
    FindInFiles(Sink, P, [&] {
      // The default of -1 never matches, since the count is already 1 at the first call. With 1,
      // the second call raises the flag.
      if (++Files == CancelAfter + 1) Cancel = true;
    });
    return R;
  }
  QTemporaryDir FDir;
};

TEST_F(FindInFilesTree, TypesSubfoldersLoopsAndUnreadableFiles) {
  // Subfolders first; the loop back to the top is searched once; a link to
  // nothing gives one error line and the search goes on.
  EXPECT_EQ(Run("*.*", true), (QStringList{"sub/c.sql: 1,4", "a.sql: 1,1 2,1", "b.txt: 1,1", "error", "utf16.sql: 1,1"}));
  EXPECT_EQ(Run("*.sql", false), (QStringList{"a.sql: 1,1 2,1", "error", "utf16.sql: 1,1"}));
  // The order of the hits follows the file names and not the masks: a.sql comes before b.txt
  // although *.txt is named first. The blank empty.sql matches a mask but adds no entry.
  EXPECT_EQ(Run("*.txt;*.sql", false), (QStringList{"a.sql: 1,1 2,1", "b.txt: 1,1", "error", "utf16.sql: 1,1"}));
}

TEST_F(FindInFilesTree, ACancelStopsAtTheNextEntryAndKeepsTheHitsSoFar) {
  // Without the cancel, b.txt and utf16.sql would add their hits after a.sql.
  const QStringList Hits = Run("*.*", false, 1);
  EXPECT_EQ(Hits, (QStringList{"a.sql: 1,1 2,1"}));
}

TEST(FindInFilesDialog, FindNeedsATextFolderReadsBackWithADelimiterAndMasksEndWithABar) {
  TFindInFilesDialog D;
  D.show();
  EXPECT_FALSE(D.FindButton->isEnabled());
  D.FindWhatComboBox->setCurrentText(QStringLiteral("   "));
  QTest::keyClick(D.FindWhatComboBox, Qt::Key_Space);
  EXPECT_FALSE(D.FindButton->isEnabled());
  D.FindWhatComboBox->setCurrentText(QStringLiteral(" x "));
  EXPECT_TRUE(D.FindButton->isEnabled());
  const struct {
    const char* Typed;
    const char* Read;
  } Folders[] = {{"/tmp/a", "/tmp/a/"}, {"  /tmp/b/  ", "/tmp/b/"}, {"", ""}, {"   ", ""}};
  // Blanks around the folder are dropped and one delimiter is added. A blank folder stays empty,
  // because a delimiter alone would name the root.
  for (const auto& F : Folders) {
    D.SetFolderText(QString::fromLatin1(F.Typed));
    EXPECT_EQ(D.GetFolderText(), QString::fromLatin1(F.Read)) << F.Typed;
  }
  D.SetExtensions(QStringLiteral("*.*|*.sql|"));
  ASSERT_EQ(D.FileTypeComboBox->count(), 2);
  EXPECT_EQ(D.FileTypeComboBox->itemText(1), QStringLiteral("*.sql"));
  // Each call replaces the list, and a mask counts only when a bar closes it: "*.pas" has none, so
  // one entry is left.
  D.SetExtensions(QStringLiteral("*.txt|*.pas"));
  EXPECT_EQ(D.FileTypeComboBox->count(), 1);
  EXPECT_EQ(D.FileTypeComboBox->currentText(), QStringLiteral("*.*"));
  EXPECT_GE(D.FindButton->width(), 83);
  // Find puts the text at the front of the recent list.
  D.FindWhatComboBox->setCurrentText(QStringLiteral("needle"));
  D.SetFolderText(QDir::tempPath());
  D.FindButton->click();
  EXPECT_EQ(D.result(), QDialog::Accepted);
  EXPECT_EQ(D.FindWhatComboBox->itemText(0), QStringLiteral("needle"));
}

TEST(FindInFilesDialog, AFolderThatDoesNotExistIsNamedAndTheDialogStays) {
  QStringList Messages;
  SetMessageBoxHook([&Messages](QMessageBox& Box) -> QAbstractButton* {
    Messages << Box.text();
    return Box.buttons().value(0);
  });
  TFindInFilesDialog D;
  D.show();
  D.FindWhatComboBox->setCurrentText(QStringLiteral("needle"));
  QTemporaryDir Dir;
  D.SetFolderText(Dir.filePath(QStringLiteral("missing")));
  D.FindButton->click();
  // The hook refers to the local Messages, so it is removed before the first ASSERT that could
  // leave the test early.
  SetMessageBoxHook(nullptr);
  EXPECT_TRUE(D.isVisible());
  EXPECT_NE(D.result(), QDialog::Accepted);
  ASSERT_EQ(Messages.size(), 1);
  // The box names the folder without the closing delimiter that GetFolderText adds.
  EXPECT_EQ(Messages[0], QStringLiteral("Folder '%1' does not exist.").arg(Dir.filePath(QStringLiteral("missing"))));
}

}  // namespace
