/*
 * Runs a TCompareFrame on small files and checks what it shows, compares, changes and saves. The
 * fixture owns a temporary folder, the frame and the message texts its hook collects. A test
 * writes its input with File and loads it with SetCompareFile, which fills the left side and then
 * the right, or with LoadFile, which names the side. It then reads the outcome through Rows,
 * Source, Diff and the state of the actions.
 */
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "sqleditor/CompareFrame.h"
#include "sqleditor/CompareGridPainters.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMimeData>
#include <QUrl>
#include <QWheelEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTest>

namespace {

class CompareFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    // These options live outside the fixture, so they are set anew for each test; with both on,
    // "select 1" and "SELECT  1" count as equal lines.
    OptionsContainer()->IgnoreCase = true;
    OptionsContainer()->IgnoreBlanks = true;
    SetMessageBoxHook([this](QMessageBox& Box) -> QAbstractButton* {
      FMessages << Box.text();
      return nullptr;
    });
    FFrame.resize(900, 400);
    FFrame.show();
  }
  // The hook captures this, so it has to go before the fixture does, or a later message box would
  // call into a destroyed object.
  void TearDown() override { SetMessageBoxHook(nullptr); }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. F closes on
  // return, so the bytes are written out before the caller loads the path.
  QString File(const QString& Name, const QByteArray& Bytes) {
    const QString Path = FDir.filePath(Name);
    QFile F(Path);
    EXPECT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Bytes);
    return Path;
  }
  // "number|text" of each row of a side.
  QStringList Rows(TCompareFrame::TSide Side) const {
    QStringList R;
    const QTableWidget* G = FFrame.Grid(Side);
    for (int Row = 0; Row < G->rowCount(); ++Row) {
      // A cell without an item reads as empty text, so a placeholder row, which has neither number
      // nor line, comes out as "|".
      const auto Text = [&](int Col) { return G->item(Row, Col) ? G->item(Row, Col)->text() : QString(); };
      R << Text(0) + QLatin1Char('|') + Text(1);
    }
    return R;
  }
  QTemporaryDir FDir;
  QStringList FMessages;
  TCompareFrame FFrame;
};

TEST_F(CompareFrameTest, OneSideLoadedShowsItsLinesAndKeepsComparingActionsOff) {
  FFrame.SetCompareFile(File(QStringLiteral("a.sql"), "A\nB\n"), false);
  EXPECT_EQ(Rows(TCompareFrame::sdLeft), (QStringList{"1|A", "2|B"}));
  EXPECT_FALSE(FFrame.ComparedFilesSet());
  for (QAction* A : {FFrame.FindNextDifferenceAction, FFrame.RefreshAction, FFrame.CopySelectionLeftAction,
                     FFrame.CopySelectionRightAction})
    EXPECT_FALSE(A->isEnabled()) << A->objectName().toStdString();
  EXPECT_EQ(FFrame.Diff().Count(), 0);
  EXPECT_TRUE(FFrame.LeftRowEdit->isEnabled());
  EXPECT_EQ(FFrame.LeftRowEdit->text(), QStringLiteral("A"));
}

TEST_F(CompareFrameTest, AbcAgainstBcdAlignsFourRowsInEitherOrder) {
  const QString Abc = File(QStringLiteral("abc.sql"), "A\r\nB\r\nC\r\n");
  const QString Bcd = File(QStringLiteral("bcd.sql"), "B\r\nC\r\nD\r\n");
  FFrame.SetCompareFile(Abc, false);
  FFrame.SetCompareFile(Bcd, false);
  EXPECT_TRUE(FFrame.ComparedFilesSet());
  EXPECT_EQ(Rows(TCompareFrame::sdLeft), (QStringList{"1|A", "2|B", "3|C", "|"}));
  EXPECT_EQ(Rows(TCompareFrame::sdRight), (QStringList{"|", "1|B", "2|C", "3|D"}));
  EXPECT_EQ(FFrame.OverviewStringGrid->rowCount(), 4);
  EXPECT_TRUE(FFrame.FindNextDifferenceAction->isEnabled());
  EXPECT_TRUE(FFrame.RefreshAction->isEnabled());

  TCompareFrame Reversed;
  Reversed.SetCompareFile(Bcd, false);
  Reversed.SetCompareFile(Abc, false);
  ASSERT_EQ(Reversed.Diff().Count(), 4);
  EXPECT_EQ(Reversed.Diff().Compares(0).Kind, ckAdd);
  EXPECT_EQ(Reversed.Diff().Compares(3).Kind, ckDelete);

  // Find next difference walks forward without wrapping.
  FFrame.MoveToRow(0);
  // Row 0 is itself a difference (A is only on the left), so the search has to start below the
  // current row: it passes the matches in rows 1 and 2 and stops at 3. The second call finds
  // nothing further down and stays there.
  FFrame.FindNextDifference();
  EXPECT_EQ(FFrame.CurrentRow(), 3);
  EXPECT_EQ(FFrame.RightRowEdit->text(), QStringLiteral("D"));
  FFrame.FindNextDifference();
  EXPECT_EQ(FFrame.CurrentRow(), 3);

  // The screenshot of the comparison.
  FFrame.MoveToRow(1);
  QTest::qWait(20);
  const QString Folder = qEnvironmentVariable("QUILLET_TEST_ARTIFACTS", QDir::tempPath());
  QDir().mkpath(Folder);
  EXPECT_TRUE(FFrame.grab().save(QDir(Folder).filePath(QStringLiteral("text_compare.png"))));
}

TEST_F(CompareFrameTest, IdenticalFilesAndLinesDifferingInNonLatinLetters) {
  FFrame.SetCompareFile(File(QStringLiteral("x.sql"), "select 1\nfrom dual\n"), false);
  FFrame.SetCompareFile(File(QStringLiteral("y.sql"), "SELECT  1\nfrom dual\n"), false);
  EXPECT_FALSE(FFrame.FindNextDifferenceAction->isEnabled());
  // U+0141 and U+0241 share their low byte: the lines still differ.
  FFrame.LoadFile(TCompareFrame::sdLeft, File(QStringLiteral("l.sql"), "x\n\xC5\x81\n"));
  FFrame.LoadFile(TCompareFrame::sdRight, File(QStringLiteral("r.sql"), "x\n\xC9\x81\n"));
  ASSERT_EQ(FFrame.Diff().Count(), 2);
  // As UTF-8, C5 81 is U+0141 and C9 81 is U+0241. The two unmatched lines share one modified row
  // instead of giving a deletion and an addition.
  EXPECT_EQ(FFrame.Diff().Compares(1).Kind, ckModify);
}

TEST_F(CompareFrameTest, MissingFileAndQuotedName) {
  FFrame.LoadFile(TCompareFrame::sdLeft, FDir.filePath(QStringLiteral("none.sql")));
  ASSERT_EQ(FMessages.size(), 1);
  EXPECT_TRUE(FMessages[0].startsWith(QStringLiteral("File '")));
  EXPECT_EQ(FFrame.LeftStringGrid->rowCount(), 0);
  const QString Path = File(QStringLiteral("q.sql"), "Q\n");
  FFrame.LeftFileNameEdit->setText(QStringLiteral("  \"") + Path + QStringLiteral("\" "));
  // Return loads the file after the blanks and quotes around the path are stripped, and the edit
  // then shows the bare path.
  QTest::keyClick(FFrame.LeftFileNameEdit, Qt::Key_Return);
  EXPECT_EQ(Rows(TCompareFrame::sdLeft), QStringList{"1|Q"});
  EXPECT_EQ(FFrame.LeftFileNameEdit->text(), Path);
}

TEST_F(CompareFrameTest, EditingAPlaceholderRowAddsALineAndSavingKeepsTheEncoding) {
  QByteArray Utf16("\xFF\xFE");
  // Each ASCII character becomes its code followed by a zero byte, the little-endian order that
  // the mark FF FE announces: A is 41 00.
  for (char C : QByteArray("A\r\nB\r\nC\r\n")) Utf16 += QByteArray(1, C) + QByteArray(1, '\0');
  const QString Left = File(QStringLiteral("left.sql"), Utf16);
  FFrame.SetCompareFile(Left, false);
  FFrame.SetCompareFile(File(QStringLiteral("right.sql"), "B\nC\nD\n"), false);
  FFrame.MoveToRow(3);  // the left side's placeholder facing D
  FFrame.LeftRowEdit->setFocus();
  FFrame.LeftRowEdit->selectAll();
  QTest::keyClicks(FFrame.LeftRowEdit, QStringLiteral("D"));
  EXPECT_TRUE(FFrame.UpdateLeftRowAction->isEnabled());
  // Return puts the typed D into the left source as a fourth line, so the placeholder row gets
  // number 4 and the update action goes off again.
  QTest::keyClick(FFrame.LeftRowEdit, Qt::Key_Return);
  EXPECT_EQ(FFrame.Source(TCompareFrame::sdLeft), (QStringList{"A", "B", "C", "D"}));
  EXPECT_EQ(Rows(TCompareFrame::sdLeft), (QStringList{"1|A", "2|B", "3|C", "4|D"}));
  EXPECT_FALSE(FFrame.UpdateLeftRowAction->isEnabled());
  ASSERT_TRUE(FFrame.SaveLeftGridAction->isEnabled());
  FFrame.SaveLeftGridAction->trigger();
  EXPECT_FALSE(FFrame.SaveLeftGridAction->isEnabled());
  QFile F(Left);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  const QByteArray Saved = F.readAll();
  EXPECT_TRUE(Saved.startsWith("\xFF\xFE"));
  // The length is passed because the zero byte would otherwise end the literal; the added line
  // must be stored in two-byte units like the rest.
  EXPECT_TRUE(Saved.contains(QByteArray("D\0", 2)));
}

TEST_F(CompareFrameTest, SavingKeepsTheLineBreakAndNeverDegradesTheText) {
  // Saved is the exact content expected after Typed becomes the third line. In the last case the
  // lone byte E9 is not valid UTF-8 and is read as U+00E9; with the typed U+0416 added, the file
  // is saved as UTF-8 with a byte order mark. That literal is split after \xBF because the A would
  // otherwise be read as another hex digit.
  const struct {
    const char* Case;
    QByteArray Left;
    QString Typed;
    QByteArray Saved;
  } Cases[] = {
      {"LF file", "A\nB\n", "C", "A\nB\nC\n"},
      {"CR LF file", "A\r\nB\r\n", "C", "A\r\nB\r\nC\r\n"},
      {"code page file", "A\xE9\nB\n", QString::fromUtf8("\xD0\x96"), "\xEF\xBB\xBF" "A\xC3\xA9\nB\n\xD0\x96\n"},
  };
  for (const auto& C : Cases) {
    const QString Left = File(QStringLiteral("left-%1.sql").arg(C.Case), C.Left);
    FFrame.LoadFile(TCompareFrame::sdLeft, Left);
    FFrame.LoadFile(TCompareFrame::sdRight, File(QStringLiteral("right-%1.sql").arg(C.Case), "A\nB\nZ\n"));
    // One frame serves all cases, so the current row may still be 2 from the case before; going to
    // row 0 first makes the next move a real change of row.
    FFrame.MoveToRow(0);
    FFrame.MoveToRow(2);  // the left side's placeholder facing Z
    FFrame.LeftRowEdit->setFocus();
    FFrame.LeftRowEdit->selectAll();
    // Typed as the keyboard sends it (QTest's key clicks take ASCII only).
    QKeyEvent Key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, C.Typed);
    QApplication::sendEvent(FFrame.LeftRowEdit, &Key);
    QTest::keyClick(FFrame.LeftRowEdit, Qt::Key_Return);
    ASSERT_TRUE(FFrame.SaveLeftGridAction->isEnabled()) << C.Case;
    FFrame.SaveLeftGridAction->trigger();
    QFile F(Left);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(F.readAll(), C.Saved) << C.Case;
  }
  EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join('\n').toStdString();
}

TEST_F(CompareFrameTest, CopyingASelectionRemovesLinesOnlyTheTargetHas) {
  FFrame.SetCompareFile(File(QStringLiteral("abc.sql"), "A\nB\nC\n"), false);
  FFrame.SetCompareFile(File(QStringLiteral("bcd.sql"), "B\nC\nD\n"), false);
  // Rows 0..3 of the left: A (only left), B, C, placeholder (D only right).
  FFrame.LeftStringGrid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 3, 1), true);
  // Copying makes the right side equal to the left over the selected rows: A is inserted, B and C
  // stay, and the placeholder in row 3 removes D. No difference is left, so the find action goes
  // off.
  FFrame.CopySelectionRightAction->trigger();
  EXPECT_EQ(FFrame.Source(TCompareFrame::sdRight), (QStringList{"A", "B", "C"}));
  EXPECT_TRUE(FFrame.SaveRightGridAction->isEnabled());
  EXPECT_FALSE(FFrame.FindNextDifferenceAction->isEnabled());
}

TEST_F(CompareFrameTest, DropsGoToTheSideUnderTheMouseAndWheelMovesTheRow) {
  const QString Path = File(QStringLiteral("drop.sql"), "A\nB\nC\n");
  const auto At = [&](QWidget* Target) { return Target->mapTo(&FFrame, Target->rect().center()); };
  EXPECT_EQ(FFrame.SideAt(At(FFrame.OverviewStringGrid)), -1);  // outside both text grids: ignored
  EXPECT_EQ(FFrame.SideAt(At(FFrame.LeftRowEdit)), -1);
  EXPECT_EQ(FFrame.SideAt(At(FFrame.RightStringGrid)), TCompareFrame::sdRight);
  ASSERT_EQ(FFrame.SideAt(At(FFrame.LeftStringGrid)), TCompareFrame::sdLeft);
  FFrame.LoadFile(TCompareFrame::sdLeft, Path);
  FFrame.LoadFile(TCompareFrame::sdRight, Path);
  ASSERT_EQ(FFrame.Diff().Count(), 3);

  // An angle delta of -120 is one wheel notch downwards. The event goes to the left viewport, yet
  // the right row edit must follow, since both sides share the current row.
  QWheelEvent Down(QPointF(5, 5), FFrame.LeftStringGrid->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                   QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(FFrame.LeftStringGrid->viewport(), &Down);
  EXPECT_EQ(FFrame.CurrentRow(), 1);
  EXPECT_EQ(FFrame.RightRowEdit->text(), QStringLiteral("B"));
}

TEST(CompareTextPainter, SpecialCharacters) {
  // With the flag on, a tab shows as an arrow, a blank as a dot, and a pilcrow marks the line end.
  EXPECT_EQ(TCompareTextPainter::DisplayText(QStringLiteral("a\tb c"), true),
            QString::fromUtf16(u"a\u2192b\u2219c\u00b6"));
  EXPECT_EQ(TCompareTextPainter::DisplayText(QStringLiteral("a b"), false), QStringLiteral("a b"));
}

}  // namespace
