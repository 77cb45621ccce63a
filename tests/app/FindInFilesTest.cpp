#include <gtest/gtest.h>

#include "FindInFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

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
    Write("utf16.sql", QByteArray("\xFF\xFE", 2) + QByteArray("s\0e\0l\0e\0c\0t\0\n\0", 14));
    // A link back up (a loop) and a link to nothing.
    QFile::link(FDir.path(), FDir.filePath("sub/loop"));
    QFile::link(FDir.filePath("missing.sql"), FDir.filePath("broken.sql"));
  }
  void Write(const char* Name, const QByteArray& Bytes) {
    QFile F(FDir.filePath(QString::fromLatin1(Name)));
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Bytes);
  }
  QStringList Run(const QString& FileType, bool Subfolders, int CancelAfter = -1) {
    TFindInFilesResultTree Tree;
    TFindInFilesParams P;
    P.Folder = FDir.path() + QLatin1Char('/');
    P.FileType = FileType;
    P.FindWhat = QStringLiteral("select");
    P.LookInSubfolders = Subfolders;
    int Files = 0;
    FindInFiles(&Tree, P, [&] {
      if (++Files == CancelAfter + 1) Tree.FCancelSearch = true;
    });
    QStringList R;
    for (int I = 0; I < Tree.topLevelItemCount(); ++I) {
      QTreeWidgetItem* Node = Tree.topLevelItem(I);
      QString Line = QDir(FDir.path()).relativeFilePath(Node->text(0)) + QLatin1Char(':');
      if (Node->childCount() == 0) Line = Node->text(0).contains("access error") ? "error" : Node->text(0);
      for (int C = 0; C < Node->childCount(); ++C)
        Line += QStringLiteral(" %1,%2").arg(Node->child(C)->data(0, Qt::UserRole + 1).toInt())
                    .arg(Node->child(C)->data(0, Qt::UserRole + 2).toInt());
      R << Line;
    }
    return R;
  }
  QTemporaryDir FDir;
};

TEST_F(FindInFilesTree, TypesSubfoldersLoopsAndUnreadableFiles) {
  // Subfolders first; the loop back to the top is searched once; a link to
  // nothing gives one error line and the search goes on.
  EXPECT_EQ(Run("*.*", true), (QStringList{"sub/c.sql: 1,4", "a.sql: 1,1 2,1", "b.txt: 1,1", "error", "utf16.sql: 1,1"}));
  EXPECT_EQ(Run("*.sql", false), (QStringList{"a.sql: 1,1 2,1", "error", "utf16.sql: 1,1"}));
  EXPECT_EQ(Run("*.txt;*.sql", false), (QStringList{"a.sql: 1,1 2,1", "b.txt: 1,1", "error", "utf16.sql: 1,1"}));
}

TEST_F(FindInFilesTree, ACancelStopsAtTheNextEntryAndKeepsTheHitsSoFar) {
  const QStringList Hits = Run("*.*", false, 1);
  EXPECT_EQ(Hits, (QStringList{"a.sql: 1,1 2,1"}));
}

}  // namespace
