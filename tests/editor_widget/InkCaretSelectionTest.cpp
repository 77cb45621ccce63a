#include "editor/InkEditStringList.h"
#include "editor/widget/InkCaretSelection.h"

#include <gtest/gtest.h>

namespace {
TInkCaretSelection Block(TBufferCoord Begin, TBufferCoord End, TInkSelectionMode Mode = smNormal) {
  TInkCaretSelection S;
  S.RawBegin = Begin;
  S.RawEnd = End;
  S.Mode = S.ActiveMode = Mode;
  return S;
}
}  // namespace

TEST(InkCaretSelection, BlockEndsComeInTextOrderWhicheverWayTheBlockWasMade) {
  for (const auto& S : {Block({5, 3}, {2, 1}), Block({2, 1}, {5, 3})}) {
    EXPECT_EQ(S.BlockBegin(), (TBufferCoord{2, 1}));
    EXPECT_EQ(S.BlockEnd(), (TBufferCoord{5, 3}));
  }
  // Same line, backwards.
  const TInkCaretSelection S = Block({9, 4}, {3, 4});
  EXPECT_EQ(S.BlockBegin(), (TBufferCoord{3, 4}));
  EXPECT_EQ(S.BlockEnd(), (TBufferCoord{9, 4}));
}

TEST(InkCaretSelection, SelectionAvailableByMode) {
  struct Case {
    TBufferCoord Begin, End;
    TInkSelectionMode Mode;
    bool Avail, TabBlock;
  };
  const Case Cases[] = {
      {{3, 2}, {3, 2}, smNormal, false, false},
      {{3, 2}, {4, 2}, smNormal, true, false},
      {{3, 2}, {3, 5}, smNormal, true, true},
      {{3, 2}, {3, 5}, smLine, true, true},
      // A column block one column wide selects nothing, however many lines it spans.
      {{3, 2}, {3, 5}, smColumn, false, false},
      {{3, 2}, {6, 5}, smColumn, true, false},
  };
  for (const Case& C : Cases) {
    const TInkCaretSelection S = Block(C.Begin, C.End, C.Mode);
    EXPECT_EQ(S.SelAvail(), C.Avail) << C.Begin.Char << "," << C.Begin.Line << " mode " << int(C.Mode);
    EXPECT_EQ(S.SelTabBlock(), C.TabBlock) << int(C.Mode);
  }
  TInkCaretSelection S = Block({1, 1}, {4, 3});
  S.Collapse({2, 2});
  EXPECT_FALSE(S.SelAvail());
  EXPECT_EQ(S.BlockBegin(), (TBufferCoord{2, 2}));
}

TEST(InkCaretSelection, PointInSelectionFollowsTheMode) {
  struct Case {
    TInkSelectionMode Mode;
    TBufferCoord Point;
    bool Inside;
  };
  // The block runs from column 6 of line 2 to column 3 of line 4.
  const Case Cases[] = {
      {smNormal, {5, 2}, false}, {smNormal, {6, 2}, true},  {smNormal, {1, 3}, true},
      {smNormal, {2, 4}, true},  {smNormal, {3, 4}, false}, {smNormal, {1, 5}, false},
      {smLine, {1, 2}, true},    {smLine, {80, 4}, true},   {smLine, {1, 1}, false},
      {smColumn, {3, 3}, true},  {smColumn, {5, 3}, true},  {smColumn, {6, 3}, false},
      {smColumn, {2, 3}, false},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Block({6, 2}, {3, 4}, C.Mode).IsPointInSelection(C.Point), C.Inside)
        << "mode " << int(C.Mode) << " at " << C.Point.Char << "," << C.Point.Line;
}

TEST(InkCaretSelection, BlockEndsAreKeptInsideTheText) {
  TInkEditStringList Lines;
  Lines.SetText(QStringLiteral("abc\nlonger line"));
  struct Case {
    TBufferCoord In;
    bool PastEol;
    TInkSelectionMode Mode;
    TBufferCoord Out;
  };
  const Case Cases[] = {
      {{10, 1}, false, smNormal, {4, 1}},   // past the line's end
      {{0, 0}, false, smNormal, {1, 1}},    // before the text
      {{3, 9}, false, smNormal, {3, 2}},    // past the last line
      {{10, 1}, false, smColumn, {10, 1}},  // column blocks may reach past the end
      {{99, 1}, true, smColumn, {21, 1}},   // but not past the scroll width
      {{99, 2}, true, smNormal, {12, 2}},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(TInkCaretSelection::Limit(C.In, Lines, C.PastEol, 20, C.Mode), C.Out)
        << C.In.Char << "," << C.In.Line;
}

TEST(InkCaretSelection, SelectedColumnsOfARow) {
  struct Case {
    TInkSelectionMode Mode;
    int Row;
    TInkRowSelection Want;
  };
  // A block from display column 5 of row 2 to column 8 of row 4, painted from column 1 to 40.
  const Case Cases[] = {
      {smNormal, 1, {0, 0, false, false}},
      {smNormal, 2, {5, 41, true, false}},   // from its start to the right
      {smNormal, 3, {1, 41, false, true}},   // a whole row
      {smNormal, 4, {1, 8, true, false}},    // up to its end
      {smNormal, 5, {0, 0, false, false}},
      {smLine, 2, {1, 41, false, true}},     // lines are whole, whatever the columns
      {smColumn, 3, {5, 8, true, false}},    // the same columns on every row
  };
  for (const Case& C : Cases)
    EXPECT_EQ(TInkCaretSelection::RowColumns(C.Mode, {5, 2}, {8, 4}, C.Row, 1, 40), C.Want)
        << "mode " << int(C.Mode) << " row " << C.Row;
  // Scrolled sideways: a block that starts right of the view leaves the row unselected,
  // one that ends left of it too.
  EXPECT_EQ(TInkCaretSelection::RowColumns(smColumn, {50, 2}, {60, 4}, 3, 1, 40), TInkRowSelection{});
  EXPECT_EQ(TInkCaretSelection::RowColumns(smColumn, {2, 2}, {4, 4}, 3, 10, 40), TInkRowSelection{});
}
