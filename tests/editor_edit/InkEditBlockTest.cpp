/*
 * Checks edits that work on blocks of text: indent and unindent, Tab and back-tab, reading and
 * replacing a selection in each mode, and setting the whole text. A test sets options, caret and
 * selection first, then runs a key, a command or a setter and compares the resulting lines.
 * Several tests also call Undo, because one action has to come back in one step.
 */
#include "InkEditEditSupport.h"

#include <gtest/gtest.h>

TEST(InkEditBlock, IndentAndUnindentShiftTheSelectedLines) {
  const QStringList orig{"a", "b", "c", "d", "e"};
  auto e = MakeEdit(orig);
  e->SetTabWidth(2);
  e->SetCaretAndSelection({1, 5}, {1, 2}, {1, 5});
  Key(*e, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(LinesOf(*e), (QStringList{"a", "  b", "  c", "  d", "e"}));
  EXPECT_EQ(e->CaretX(), 1);
  EXPECT_TRUE(e->SelAvail());
  Key(*e, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(LinesOf(*e), orig);
  // Each is one undo step, and the two never join.
  e->Undo();
  EXPECT_EQ(LinesOf(*e), (QStringList{"a", "  b", "  c", "  d", "e"}));
  e->Undo();
  EXPECT_EQ(LinesOf(*e), orig);
  e->Redo();
  EXPECT_EQ(LinesOf(*e), (QStringList{"a", "  b", "  c", "  d", "e"}));
}

TEST(InkEditBlock, UnindentRemovesOneStepPerLine) {
  struct Case {
    QString line;
    QString expected;
  };
  // One step is a run of blanks up to the tab width of 4, or one tab. Three blanks and a tab
  // together reach just one tab stop, so both go; six blanks leave two; of two tabs one stays.
  const Case cases[] = {{"   \tx", "x"}, {"      x", "  x"}, {"\t\tx", "\tx"}, {"x", "x"}};
  for (const Case& c : cases) {
    auto e = MakeEdit({c.line, QStringLiteral("tail")});
    e->SetTabWidth(4);
    e->SetCaretAndSelection({3, 2}, {1, 1}, {3, 2});
    e->CommandProcessor(ecBlockUnindent, QChar(), nullptr);
    EXPECT_EQ(e->Lines().Get(0), c.expected) << c.line.toStdString();
    EXPECT_EQ(e->Lines().Get(1), QStringLiteral("tail"));
  }
  // Nothing to remove: nothing is recorded.
  auto e = MakeEdit({QStringLiteral("x"), QStringLiteral("y")});
  e->SetCaretAndSelection({2, 2}, {1, 1}, {2, 2});
  e->CommandProcessor(ecBlockUnindent, QChar(), nullptr);
  EXPECT_FALSE(e->CanUndo());
}

TEST(InkEditBlock, TabAndBackTab) {
  auto e = MakeEdit({QStringLiteral("ab")});
  e->SetTabWidth(4);
  // Without smart tabs, Tab fills up to the next tab stop: from column 2 it inserts three blanks
  // to reach column 5, and back-tab removes the same three.
  e->SetOptions(With(e->Options(), {eoTabsToSpaces}, {eoSmartTabs}));
  e->SetCaretXY({2, 1});
  Key(*e, Qt::Key_Tab);
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("a   b"));
  EXPECT_EQ(e->CaretX(), 5);
  Key(*e, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("ab"));
  EXPECT_EQ(e->CaretX(), 2);
  // Beyond the end of the line back-tab removes blanks only, never text.
  e->SetLines({QStringLiteral("abcdef")});
  e->SetCaretXY({9, 1});
  Key(*e, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("abcdef"));
  // Smart tabs go to the next word start of the line above.
  e->SetOptions(With(e->Options(), {eoSmartTabs}));
  // The "x" above stands at column 9, so Tab on the empty line inserts eight blanks.
  e->SetLines({QStringLiteral("select  x"), QString()});
  e->SetCaretXY({1, 2});
  Key(*e, Qt::Key_Tab);
  EXPECT_EQ(e->Lines().Get(1), QStringLiteral("        "));
  EXPECT_EQ(e->CaretX(), 9);
}

TEST(InkEditBlock, SelectedTextByMode) {
  auto e = MakeEdit({QStringLiteral("one  "), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("4")});
  struct Case {
    TInkSelectionMode mode;
    bool trim;
    TBufferCoord b, end;
    QString expected;
  };
  // Trimming in stream mode drops the blanks before a line break. Line mode ignores the columns
  // and ends each line with a break, the last one too. Column mode takes columns 2 to 4 of each
  // row, the end column being exclusive, and pads short rows: "4" has nothing there and gives
  // three blanks, or an empty row when trimming is on.
  const Case cases[] = {
      {smNormal, true, {2, 1}, {2, 2}, "ne\r\nt"},
      {smNormal, false, {2, 1}, {2, 2}, "ne  \r\nt"},
      {smLine, false, {1, 2}, {2, 3}, "two\r\nthree\r\n"},
      {smColumn, false, {2, 2}, {5, 4}, "wo \r\nhre\r\n   "},
      {smColumn, true, {2, 2}, {5, 4}, "wo\r\nhre\r\n"},
  };
  for (const Case& c : cases) {
    // Options stay set on the shared editor from case to case, so each case has to switch trimming
    // on or off explicitly.
    e->SetOptions(c.trim ? With(e->Options(), {eoTrimTrailingSpaces}) : With(e->Options(), {}, {eoTrimTrailingSpaces}));
    e->SetSelectionMode(c.mode);
    e->SetCaretAndSelection(c.end, c.b, c.end);
    EXPECT_EQ(e->SelText(), c.expected) << int(c.mode) << c.trim;
  }
}

TEST(InkEditBlock, ReplacingSelections) {
  // A line selection ending on the last line leaves one empty line.
  auto e = MakeEdit({QStringLiteral("a"), QStringLiteral("b")});
  e->SetSelectionMode(smLine);
  e->SetCaretAndSelection({1, 2}, {1, 1}, {1, 2});
  e->SetSelText(QString());
  EXPECT_EQ(LinesOf(*e), (QStringList{QString()}));
  // Three lines in line mode go in before the caret line.
  e->SetLines({QStringLiteral("x"), QStringLiteral("y")});
  e->SetCaretXY({1, 2});
  // CRLF and a bare LF both end a line, and the final CRLF adds no empty fourth line.
  e->SetSelText(QStringLiteral("1\r\n2\n3\r\n"));
  EXPECT_EQ(LinesOf(*e), (QStringList{"x", "1", "2", "3", "y"}));
  // Column mode with a bare LF appends a padded line at the end.
  e->SetSelectionMode(smColumn);
  e->SetLines({QStringLiteral("abcd")});
  e->SetCaretXY({3, 1});
  // Each row goes in at the caret's column. Row two falls on a line that doesn't exist yet, so two
  // blanks bring "Z" to column 3.
  e->SetSelText(QStringLiteral("XY\nZ"));
  EXPECT_EQ(LinesOf(*e), (QStringList{"abXYcd", "  Z"}));
  // Stream mode keeps the text it carries, blanks included.
  e->SetSelectionMode(smNormal);
  e->SetLines({QStringLiteral("ab")});
  e->SetCaretXY({2, 1});
  // The "b" behind the caret moves to the end of the last inserted line. The caret stops in front
  // of it, at column 4 after "2  ".
  e->SetSelText(QStringLiteral("1  \r\n2  "));
  EXPECT_EQ(LinesOf(*e), (QStringList{"a1  ", "2  b"}));
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{4, 2}));
}

TEST(InkEditBlock, SettingTheTextIsOneUndoableChange) {
  auto e = MakeEdit({QStringLiteral("old"), QStringLiteral("text")});
  e->SetText(QStringLiteral("new\r\nlines\nhere"));
  EXPECT_EQ(LinesOf(*e), (QStringList{"new", "lines", "here"}));
  // The caret ends behind the new text: "here" has four characters, hence column 5.
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{5, 3}));
  e->Undo();
  EXPECT_EQ(LinesOf(*e), (QStringList{"old", "text"}));
  e->Redo();
  EXPECT_EQ(LinesOf(*e), (QStringList{"new", "lines", "here"}));
}
