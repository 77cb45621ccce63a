/*
 * Checks how TInkWordWrapPlugin cuts buffer lines into display rows and maps positions between the
 * two. The plugin pulls its text and window width from a host, here backed by a real
 * TInkEditStringList. It does not watch the buffer, so each test edits the lines first and then
 * reports the change, and the map follows from what the host returns at that moment.
 */
#include "editor/InkEditStringList.h"
#include "editor/InkWordWrap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Lines come from a real line buffer; blanks break words; ideographs take two
// cells (a filler in front).
class Host : public IInkWordWrapHost {
 public:
  // Gives the list the same widening rule that WidenedLine applies, so both count an ideograph as
  // two cells.
  TInkEditStringList lines{[](const QString& s) {
    QString r;
    for (QChar c : s) {
      if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) r += QChar(kInkWideGlyphFiller);
      r += c;
    }
    return r;
  }};
  int width = 10;
  int CharsInWindow() const override { return width; }
  int LineCount() const override { return lines.Count(); }
  QString WidenedLine(int i) override {
    QString r;
    for (QChar c : lines.GetExpandedString(i)) {
      if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) r += QChar(kInkWideGlyphFiller);
      r += c;
    }
    return r;
  }
  bool IsWordBreakChar(QChar c) const override { return c == u' '; }
};

std::vector<int> Rows(const TInkWordWrapPlugin& w) {
  std::vector<int> r;
  for (int i = 1; i <= w.RowCount(); ++i) r.push_back(w.GetRowLength(i));
  return r;
}

TEST(InkWordWrap, CutsAtBlanksAboveTheMinimumElseHard) {
  // With ten cells and a minimum of seven, "aaaa bbbb cccc" breaks before its second blank, giving
  // 9 and 5. In "aaaaa bbbbbb" the only blank would leave a row of 5, so the cut falls hard at 10.
  struct Case {
    const char* line;
    std::vector<int> rows;
  } const cases[] = {
      {"aaaa bbbb cccc", {9, 5}},
      {"aaaaa bbbbbb", {10, 2}},
      {"aaaaaaaaaaaaaa", {10, 4}},
      {"aaaaaaaaaa", {10}},
      {"", {0}},
      {"aaaaaaaaa中bb", {9, 4}},  // the glyph's filler would end the row: both move on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Host h;
    h.lines.Add(QString::fromUtf8(c.line));
    TInkWordWrapPlugin w(&h);
    EXPECT_EQ(w.MinRowLength(), 7);
    EXPECT_EQ(Rows(w), c.rows);
  }
}

TEST(InkWordWrap, PositionMaps) {
  Host h;
  h.lines.AddStrings(QStringList{"aaaaaaaaaaaaaa", "x"});
  TInkWordWrapPlugin w(&h);
  ASSERT_EQ(Rows(w), (std::vector<int>{10, 4, 1}));
  struct B2D {
    TBufferCoord in;
    TDisplayCoord out;
  } const b2d[] = {
      {{11, 1}, {1, 2}}, {{10, 1}, {10, 1}}, {{20, 1}, {10, 2}}, {{1, 2}, {1, 3}},
      {{5, 2}, {5, 3}},  {{3, 4}, {3, 5}},  // beyond the map: one row a line
  };
  for (const auto& c : b2d) {
    EXPECT_EQ(w.BufferToDisplayPos(c.in), c.out) << c.in.Char << "," << c.in.Line;
  }
  // Columns are capped at 11, one past the width: column 15 of row 2 gives character 10 + 11 = 21.
  struct D2B {
    TDisplayCoord in;
    TBufferCoord out;
  } const d2b[] = {
      {{15, 1}, {11, 1}}, {{15, 2}, {21, 1}}, {{3, 2}, {13, 1}}, {{1, 3}, {1, 2}}, {{4, 6}, {4, 5}},
  };
  for (const auto& c : d2b) {
    EXPECT_EQ(w.DisplayToBufferPos(c.in), c.out) << c.in.Column << "," << c.in.Row;
  }
  EXPECT_THROW(w.GetRowLength(0), EInkError);
  EXPECT_THROW(w.GetRowLength(4), EInkError);
}

TEST(InkWordWrap, FollowsLineChanges) {
  Host h;
  h.lines.AddStrings(QStringList{"aaaa bbbb cccc", "", "z"});
  TInkWordWrapPlugin w(&h);
  ASSERT_EQ(Rows(w), (std::vector<int>{9, 5, 0, 1}));

  h.lines.Insert(1, QStringLiteral("aaaaaaaaaaaaaaaaaaaaa"));
  // Line indexes count from 0 here, and the result is the number of rows gained: 21 characters
  // need 10 + 10 + 1.
  EXPECT_EQ(w.LinesInserted(1, 1), 3);
  EXPECT_EQ(Rows(w), (std::vector<int>{9, 5, 10, 10, 1, 0, 1}));

  h.lines.Put(0, QStringLiteral("short"));
  // The result is the change in rows: the line shrank from two rows to one.
  EXPECT_EQ(w.LinesPutted(0, 1), -1);
  EXPECT_EQ(Rows(w), (std::vector<int>{5, 10, 10, 1, 0, 1}));

  h.lines.Delete(2);  // the empty line: one row
  EXPECT_EQ(w.LinesDeleted(2, 1), 1);
  h.lines.DeleteLines(0, 2);
  // Deletion returns the rows removed as a positive number: one for "short" and three for the long
  // line.
  EXPECT_EQ(w.LinesDeleted(0, 2), 4);
  EXPECT_EQ(Rows(w), (std::vector<int>{1}));
  EXPECT_EQ(w.LineCount(), 1);
  EXPECT_EQ(w.LineToFirstRow(1), 1);
}

TEST(InkWordWrap, DisplayChangedRebuildsOnlyOnANewWidth) {
  Host h;
  h.lines.Add(QStringLiteral("aaaa bbbb cccc"));
  TInkWordWrapPlugin w(&h);
  h.lines.Put(0, QStringLiteral("aaaaaaaaaaaaaaaaaaaa"));  // not reported to the map
  w.DisplayChanged();
  // A rebuild would have given 10 and 10, so the old lengths show that the map was left alone.
  EXPECT_EQ(Rows(w), (std::vector<int>{9, 5}));  // same width: nothing rebuilt
  h.width = 20;
  w.DisplayChanged();
  EXPECT_EQ(Rows(w), (std::vector<int>{20}));
  h.width = 0;  // no wrapping: the map is empty and changes do nothing
  w.DisplayChanged();
  EXPECT_EQ(w.RowCount(), 0);
  EXPECT_EQ(w.LinesInserted(0, 1), 0);
  EXPECT_THROW(TInkWordWrapPlugin(nullptr), EInkError);
}

}  // namespace
