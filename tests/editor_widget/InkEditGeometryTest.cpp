/*
 * Drives the edit control through its public calls and checks the positions that come out: caret,
 * selection, top line, left column, scroll bars, minimap and word wrap. A test usually fills a
 * control with lines, changes a setting or sends a command, and reads the result back. Expected
 * values are built from the control's own CharWidth, LineHeight and LinesInWindow rather than from
 * fixed pixels, so they do not depend on one font or window size. Where the minimap is involved,
 * the control has to be rendered before its row height and row count are used.
 */
#include "InkEditTestSupport.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

// Lines and columns count from 1, so a control without text has its caret and both block ends at
// {1, 1}, not at zero.
TEST(InkEdit, NewControlDefaults) {
  TInkEdit e;
  EXPECT_EQ(e.CaretXY(), (TBufferCoord{1, 1}));
  EXPECT_EQ(e.BlockBegin(), (TBufferCoord{1, 1}));
  EXPECT_EQ(e.BlockEnd(), (TBufferCoord{1, 1}));
  EXPECT_EQ(e.TopLine(), 1);
  EXPECT_EQ(e.LeftChar(), 1);
  EXPECT_TRUE(e.InsertMode());
  EXPECT_EQ(e.TabWidth(), 8);
  EXPECT_EQ(e.MaxScrollWidth(), 1024);
  EXPECT_EQ(e.BlockWidth(), 2);
  // The whole option set is compared as one bit mask, so a changed default or a reordered option
  // fails here.
  EXPECT_EQ(e.Options().bits(), 0x026C0192u);
  EXPECT_TRUE(QFontInfo(e.Font()).fixedPitch());
  EXPECT_GT(e.CharWidth(), 0);
  EXPECT_GT(e.LineHeight(), 0);
}

TEST(InkEdit, ProportionalFontIsReplacedByFixedPitch) {
  TInkEdit e;
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(15);
  f.setBold(true);
  e.SetFont(f);
  // QFontInfo describes the font that was really matched, while QFont holds just the request.
  // Column arithmetic needs cells of equal width, so the family gives way, but size and weight
  // must survive.
  EXPECT_TRUE(QFontInfo(e.Font()).fixedPitch());
  EXPECT_EQ(e.Font().pixelSize(), 15);
  EXPECT_TRUE(e.Font().bold());
}

TEST(InkEdit, LineHeightFollowsSpacingRule) {
  TInkEdit e;
  e.SetFont(TestFont());
  e.SetLineSpacingRule(lsSpecified);
  e.SetLineSpacing(0);
  const int h = e.LineHeight();  // the bare cell height
  struct Case {
    TLineSpacingRule rule;
    int spacing;
    int expected;
  };
  // Specified spacing counts twice, so a value of 3 adds 6 pixels. With a bare cell of 16 pixels
  // the three cases give 22, 20 and 70.
  const Case cases[] = {{lsSpecified, 3, h + 6}, {lsSingle, 0, h + 4}, {lsDouble, 0, 4 * h + 6}};
  for (const Case& c : cases) {
    e.SetLineSpacingRule(c.rule);
    e.SetLineSpacing(c.spacing);
    EXPECT_EQ(e.LineHeight(), c.expected) << int(c.rule);
    e.SetLineSpacingRule(lsSpecified);
    e.SetLineSpacing(0);
  }
}

TEST(InkEdit, PixelsAndRowColumnsConvertBothWays) {
  auto e = MakeTestEdit();
  e->SetLines(NumberedLines(200));
  e->SetTopLine(11);
  // x0 is the left edge of text column 1: the gutter's width plus two pixels.
  const int cw = e->CharWidth(), lh = e->LineHeight(), x0 = e->GutterWidth() + 2;
  struct Case {
    int x, y;
    TDisplayCoord trunc, nearest;
  };
  // The top line is 11, so y = 0 is row 11 and y = lh is row 12. The truncating call names the
  // cell that holds the pixel, the nearest one the closest cell border. Rows must be rounded down,
  // not towards zero: -3 divided by lh would be 0 in plain integer division and give row 11, but
  // the pixel lies in row 10.
  const Case cases[] = {
      {x0, 0, {1, 11}, {1, 11}},
      {x0 + cw / 2 - 1, lh - 1, {1, 11}, {1, 11}},     // left half of the first cell
      {x0 + cw / 2 + 1, lh, {1, 12}, {2, 12}},         // right half rounds up
      {x0 + 3 * cw + 1, 2 * lh + 1, {4, 13}, {4, 13}},
      {x0 - 5 * cw, -3, {1, 10}, {1, 10}},             // left of the text and above: clamped to column 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(e->PixelsToRowColumn(c.x, c.y), c.trunc) << c.x << "," << c.y;
    EXPECT_EQ(e->PixelsToNearestRowColumn(c.x, c.y), c.nearest) << c.x << "," << c.y;
  }
  // The pixel returned for a cell has to fall inside that same cell, or the way back would end in
  // a neighbour.
  for (TDisplayCoord d : {TDisplayCoord{1, 11}, TDisplayCoord{7, 15}, TDisplayCoord{30, 20}}) {
    const QPoint p = e->RowColumnToPixels(d);
    EXPECT_EQ(e->PixelsToRowColumn(p.x(), p.y()), d);
  }
}

TEST(InkEdit, NearestRowStaysInsideTheWindow) {
  auto e = MakeTestEdit();
  e->SetLines(NumberedLines(500));
  // With the top line at 1 and 20 rows in the window this is row 20. The point below lies 40
  // pixels under the window's rows and must still give this row.
  const int lastRow = e->TopLine() + e->LinesInWindow() - 1;
  EXPECT_EQ(e->PixelsToNearestRowColumn(50, e->LineHeight() * e->LinesInWindow() + 40).Row, lastRow);
}

TEST(InkEdit, CaretIsClamped) {
  auto e = MakeTestEdit();
  e->SetLines({QStringLiteral("0123456789"), QStringLiteral("ab"), QStringLiteral("last")});
  struct Case {
    TBufferCoord set;
    bool pastEol;
    TBufferCoord expected;
  };
  // The caret may stand one column behind the last character, where text is appended: ten
  // characters allow column 11, the two of the second line column 3. With eoScrollPastEol the text
  // length no longer counts and the limit is the scroll width of 1024 plus one. A line number too
  // large ends on the last line, with the column kept.
  const Case cases[] = {
      {{1, 0}, false, {1, 1}},     {{1, 8}, false, {1, 3}},    {{100, 1}, false, {11, 1}},
      {{100, 1}, true, {100, 1}},  {{0, 2}, false, {1, 2}},    {{2000, 1}, true, {1025, 1}},
  };
  for (const Case& c : cases) {
    e->SetOptions(e->Options().set(eoScrollPastEol, c.pastEol));
    // Puts the caret back first, so that a result depends on its own case and not on the one
    // before.
    e->SetCaretXY({1, 1});
    e->SetCaretXY(c.set);
    EXPECT_EQ(e->CaretXY(), c.expected) << c.set.Char << "," << c.set.Line << " pastEol " << c.pastEol;
  }
}

TEST(InkEdit, CaretSettersCollapseTheSelectionMoveCaretToKeepsIt) {
  auto e = MakeTestEdit();
  e->SetLines(NumberedLines(10));
  e->SetBlockBegin({1, 2});
  e->SetBlockEnd({4, 3});
  e->MoveCaretTo({2, 5});
  EXPECT_TRUE(e->SelAvail());
  EXPECT_EQ(e->BlockEnd(), (TBufferCoord{4, 3}));
  e->SetCaretX(3);
  EXPECT_FALSE(e->SelAvail());
  // Collapsed means that the block ends have moved to the new caret at {3, 5}, not that they keep
  // their old place.
  EXPECT_EQ(e->BlockBegin(), e->CaretXY());
}

TEST(InkEdit, SelectionAnchors) {
  auto e = MakeTestEdit();
  e->SetLines(NumberedLines(10));
  e->SetBlockBegin({5, 4});
  e->SetBlockEnd({2, 2});  // backwards
  EXPECT_EQ(e->BlockBegin(), (TBufferCoord{2, 2}));
  EXPECT_EQ(e->BlockEnd(), (TBufferCoord{5, 4}));
  // In smNormal the ends set below, {5, 1} and {5, 3}, would select two lines. In smColumn their
  // equal columns leave nothing selected.
  e->SetSelectionMode(smColumn);
  e->SetBlockBegin({5, 1});
  e->SetBlockEnd({5, 3});
  EXPECT_FALSE(e->SelAvail()) << "a zero-width column block is empty";
  e->SetSelectionMode(smNormal);
  e->SelectAll();
  EXPECT_EQ(e->BlockBegin(), (TBufferCoord{1, 1}));
  // The last line is seven characters long, so the block ends behind them, at column 8.
  EXPECT_EQ(e->BlockEnd(), (TBufferCoord{8, 10}));
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{8, 10}));
}

TEST(InkEdit, TopLineLimits) {
  auto e = MakeTestEdit();
  e->SetLines(NumberedLines(1000));
  const int n = e->LinesInWindow();
  ASSERT_GT(n, 5);
  e->SetTopLine(1000000);
  EXPECT_EQ(e->TopLine(), 1000 - n + 1) << "the last line on the bottom row";
  e->SetTopLine(-5);
  EXPECT_EQ(e->TopLine(), 1);
  e->SetOptions(e->Options() + eoScrollPastEof);
  e->SetTopLine(1000000);
  EXPECT_EQ(e->TopLine(), 1000) << "the last line may become the top row";
}

TEST(InkEdit, LeftCharLimits) {
  auto e = MakeTestEdit();
  e->SetLines({QString(300, QLatin1Char('x')), QStringLiteral("short")});
  const int c = e->CharsInWindow();
  ASSERT_GT(c, 10);
  e->SetOptions(e->Options() - eoScrollPastEol);
  e->SetLeftChar(100000);
  // The longest line ends at the right border: with 80 columns in view the first is 221.
  EXPECT_EQ(e->LeftChar(), 300 - c + 1);
  e->SetOptions(e->Options() + eoScrollPastEol);
  e->SetLeftChar(100000);
  // Past the end of the text the limit comes from MaxScrollWidth, 1024 by default: with 80 columns
  // in view, 945.
  EXPECT_EQ(e->LeftChar(), 1024 - c + 1);
  e->SetLeftChar(0);
  EXPECT_EQ(e->LeftChar(), 1);
  // The limit follows the longest line through changes of single lines.
  e->SetOptions(e->Options() - eoScrollPastEol);
  // Put counts lines from zero, so index 1 is the second line.
  e->Lines().Put(1, QString(400, QLatin1Char('y')));
  e->SetLeftChar(100000);
  EXPECT_EQ(e->LeftChar(), 400 - c + 1);
  // The longest line gets short again, so the limit has to fall back to the 300 characters of the
  // first line. A stored maximum that could just grow would fail here.
  e->Lines().Put(1, QStringLiteral("short again"));
  e->SetLeftChar(100000);
  EXPECT_EQ(e->LeftChar(), 300 - c + 1);
  e->SetOptions(e->Options() + eoScrollPastEol);
  e->SetLines({QStringLiteral("tiny")});
  e->SetOptions(e->Options() - eoScrollPastEol);
  e->SetLeftChar(50);
  // The four characters of the text minus more than ten visible columns give a limit below 1,
  // which has to be raised to 1.
  EXPECT_EQ(e->LeftChar(), 1) << "nothing to scroll when every line fits";
}

TEST(InkEdit, WheelSteps) {
  auto e = MakeTestEdit();
  e->SetLines(NumberedLines(2000));
  const int page = e->LinesInWindow();
  // This control served to measure the page; the cases below build their own.
  e.reset();
  struct Case {
    TShiftState shift;
    bool halfPage;
    std::vector<int> deltas;
    int expectedTop;
  };
  const std::vector<Case> cases = {
      {{}, false, {-120}, 1 + 3},
      {{}, false, {-120, -120, 120}, 1 + 3},
      {{}, false, {-60}, 1},               // half a notch does nothing yet
      {{}, false, {-60, -60, -60}, 1 + 3}, // three half notches scroll once, after the second
      {{ssCtrl}, false, {-120}, 1 + page},
      {{ssCtrl}, true, {-120}, 1 + page / 2},
  };
  for (const Case& c : cases) {
    auto f = MakeTestEdit();  // a fresh wheel accumulator per case
    f->SetLines(NumberedLines(2000));
    f->SetOptions(f->Options().set(eoHalfPageScroll, c.halfPage));
    for (int d : c.deltas) f->DoMouseWheel(d, c.shift);
    EXPECT_EQ(f->TopLine(), c.expectedTop);
  }
}

TEST(InkEdit, ScrollBarPagesAndEnds) {
  auto e = MakeTestEdit();
  e->SetLines(NumberedLines(500));
  const int n = e->LinesInWindow();
  struct Case {
    bool oneLess;
    int code;
    int expected;
  };
  const Case cases[] = {{false, SB_PAGEDOWN, 1 + n}, {true, SB_PAGEDOWN, n}, {false, SB_LINEDOWN, 2},
                        {false, SB_BOTTOM, 500 - n + 1}, {false, SB_TOP, 1}};
  for (const Case& c : cases) {
    e->SetOptions(e->Options().set(eoScrollByOneLess, c.oneLess));
    e->SetTopLine(1);
    e->SetVerticalScrollBarPos(c.code, 0);
    EXPECT_EQ(e->TopLine(), c.expected) << c.code;
  }
  // The position argument matters for a thumb drag; the codes above pass 0 and move all the same.
  e->SetVerticalScrollBarPos(SB_THUMBTRACK, 250);
  EXPECT_EQ(e->TopLine(), 250);
  EXPECT_EQ(e->verticalScrollBar()->value(), 250);
  // The bar's value is the top line itself, so its maximum is the highest possible top line, not
  // the number of lines: 481 for 500 lines and 20 rows.
  EXPECT_EQ(e->verticalScrollBar()->maximum(), 500 - n + 1);
}

TEST(InkEdit, StatusChangesWaitForTheOutermostEndUpdate) {
  auto e = MakeTestEdit();
  e->SetLines(NumberedLines(50));
  std::vector<TInkStatusChanges> reports;
  // Attached after the text is set, so that reports caused by filling the control are not counted.
  e->OnStatusChange = [&](TCustomInkEdit*, TInkStatusChanges c) { reports.push_back(c); };
  // Two nested levels: the inner EndUpdate has to stay silent, and the outer one sends a single
  // report in which both caret changes are merged.
  e->BeginUpdate();
  e->BeginUpdate();
  e->SetCaretXY({3, 7});
  e->EndUpdate();
  EXPECT_TRUE(reports.empty());
  e->EndUpdate();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].contains(scCaretX));
  EXPECT_TRUE(reports[0].contains(scCaretY));
}

TEST(InkEdit, ClearingTheBufferResetsPositionsAndUndo) {
  auto e = MakeTestEdit();
  e->SetLines(NumberedLines(100));
  e->SetCaretXY({3, 60});
  e->SetTopLine(40);
  TInkStatusChanges seen;
  // The flags are collected over all calls, since a change may be reported in more than one piece.
  e->OnStatusChange = [&](TCustomInkEdit*, TInkStatusChanges c) { seen = seen | c; };
  // The text is cleared through the string list, past the control, which has to notice it and drop
  // a caret and top line that no longer exist.
  e->Lines().Clear();
  EXPECT_TRUE(seen.contains(scAll));
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{1, 1}));
  EXPECT_EQ(e->TopLine(), 1);
  EXPECT_EQ(e->UndoList().ItemCount(), 0);
}

TEST(InkEdit, NavigationCommandsMoveAndSelect) {
  auto e = MakeTestEdit();
  e->SetLines({QStringLiteral("first line"), QStringLiteral("xy"), QStringLiteral("third line here")});
  // With this option on, the caret could stand behind the end of the two-character line and would
  // not be clamped there.
  e->SetOptions(e->Options() - eoScrollPastEol);
  e->SetCaretXY({9, 1});
  e->CommandProcessor(ecDown, QChar(), nullptr);
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{3, 2})) << "clamped to the short line";
  e->CommandProcessor(ecDown, QChar(), nullptr);
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{9, 3})) << "the remembered column returns";
  // The block is anchored at {9, 3} and the caret runs back to column 1, yet the ends are reported
  // in text order.
  e->CommandProcessor(ecSelLineStart, QChar(), nullptr);
  EXPECT_EQ(e->BlockBegin(), (TBufferCoord{1, 3}));
  EXPECT_EQ(e->BlockEnd(), (TBufferCoord{9, 3}));
  e->CommandProcessor(ecEditorTop, QChar(), nullptr);
  EXPECT_FALSE(e->SelAvail());
  // The caret already stands at the start of the text, so a step left has nowhere to go and must
  // not fail.
  e->CommandProcessor(ecLeft, QChar(), nullptr);
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{1, 1}));
  e->CommandProcessor(ecSelEditorBottom, QChar(), nullptr);
  EXPECT_EQ(e->BlockEnd(), (TBufferCoord{16, 3}));
}

TEST(InkEdit, MinimapClickScrollsInStepsOrStartsADrag) {
  auto e = MakeTestEdit(640, 400);
  e->SetLines(NumberedLines(3000));
  e->Minimap().SetVisible(true);
  e->Minimap().SetWidth(120);
  RenderEdit(*e);  // the minimap measures itself while painting
  const int mmX = e->ClientWidth() - 60;
  const int ch = e->Minimap().CharHeight;
  ASSERT_GT(ch, 0);
  const int n = e->LinesInWindow();
  // Gives the middle pixel of a minimap row, so that rounding cannot move the click to a
  // neighbour. The minimap's TopLine is read at each call, because it may have scrolled since the
  // last click.
  auto yOfRow = [&](int row) { return (row - e->Minimap().TopLine) * ch + ch / 2; };
  // Rows strictly inside the view window start a drag.
  e->SetTopLine(1);
  e->FireMinimapClick(mbLeft, mmX, yOfRow(3));
  EXPECT_TRUE(e->MinimapClicked());
  EXPECT_EQ(e->TopLine(), 1);
  // The first row of the view window scrolls instead (strict test).
  e->SetTopLine(20);
  e->FireMinimapClick(mbLeft, mmX, yOfRow(20));
  EXPECT_EQ(e->TopLine(), std::max(1, 20 - 2 * ((n / 2 + 1) / 2)));
  // Far below: steps of two until the clicked row is centred.
  e->SetTopLine(1);
  const int row = e->Minimap().TopLine + e->Minimap().LinesInWindow - 2;
  e->FireMinimapClick(mbLeft, mmX, yOfRow(row));
  const int target = row - n / 2;
  // Steps of two can pass the target by one line, but not by more.
  EXPECT_GE(e->TopLine(), target);
  EXPECT_LE(e->TopLine(), target + 1);
  EXPECT_EQ((e->TopLine() - 1) % 2, 0);
}

TEST(InkEdit, MinimapFollowsTheMainView) {
  auto e = MakeTestEdit(640, 400);
  e->SetLines(NumberedLines(1));
  e->Minimap().SetVisible(true);
  RenderEdit(*e);
  EXPECT_EQ(e->Minimap().TopLine, 1) << "one line of text";
  e->SetLines(NumberedLines(5000));
  RenderEdit(*e);
  e->SetTopLine(5000);
  // SetTopLine cuts 5000 down to the last full page, so the real top line is read back.
  const int top = e->TopLine();
  EXPECT_GT(e->Minimap().TopLine, 1);
  EXPECT_LE(e->Minimap().TopLine, top);
  // At the end the view window sits at the bottom of the minimap.
  EXPECT_GE(e->Minimap().TopLine + e->Minimap().LinesInWindow, top + e->LinesInWindow() - 1);
}

TEST(InkEdit, DragScrollStepsGrowWithDistance) {
  auto e = MakeTestEdit();
  e->SetLines(NumberedLines(500));
  // The press gives the control the mouse capture, without which the calls below would not scroll.
  QTest::mousePress(e->viewport(), Qt::LeftButton, {}, QPoint(e->GutterWidth() + 20, 5));
  const int lh = e->LineHeight(), bottom = lh * e->LinesInWindow();
  const int x = e->GutterWidth() + 40;
  struct Case {
    int y;
    int dy;
  };
  // The step grows by one for each line height begun outside the window. With lh = 16, a pointer
  // 49 pixels below the bottom gives 49 / 16 + 1 = 4, and one 17 pixels above the top gives -2.
  const Case cases[] = {{bottom / 2, 0}, {bottom + 1, 1}, {bottom + lh - 1, 1}, {bottom + lh + 1, 2},
                        {bottom + 3 * lh + 1, 4}, {-1, -1}, {-lh - 1, -2}};
  for (const Case& c : cases) {
    e->DragScrollFromMouse(x, c.y);
    EXPECT_EQ(e->ScrollDeltaY(), c.dy) << c.y;
    EXPECT_EQ(e->ScrollDeltaX(), 0);
    EXPECT_EQ(e->DragScrollActive(), c.dy != 0);
  }
  // The last case left drag scrolling switched on, so the release has to end it.
  QTest::mouseRelease(e->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
  EXPECT_FALSE(e->DragScrollActive());
  e->DragScrollFromMouse(x, bottom + 5);
  EXPECT_FALSE(e->DragScrollActive()) << "no capture, no drag scrolling";
}

TEST(InkEdit, WordWrapMapsRowsAndLines) {
  auto e = MakeTestEdit(400, 300);
  const int c = e->CharsInWindow();
  ASSERT_GT(c, 10);
  QString longLine;
  while (longLine.size() < 3 * c) longLine += QStringLiteral("word ");
  e->SetLines({QStringLiteral("first"), longLine, QStringLiteral("last")});
  e->WordWrap().SetEnabled(true);
  ASSERT_TRUE(e->WordWrapActive());
  EXPECT_GE(e->DisplayLineCount(), 6);
  EXPECT_EQ(e->LineToRow(2), 2);
  const int lastRow = e->LineToRow(3);
  EXPECT_EQ(e->RowToLine(lastRow - 1), 2);
  EXPECT_EQ(e->RowToLine(lastRow), 3);
  // A caret late in the long line lands on a continuation row.
  e->SetCaretXY({2 * c, 2});
  // Column 2 * c cannot fit on the line's first row, which is display row 2.
  EXPECT_GT(e->DisplayY(), 2);
  EXPECT_LT(e->DisplayY(), lastRow);
  EXPECT_EQ(e->DisplayToBufferPos(e->DisplayXY()), e->CaretXY());
  e->WordWrap().SetEnabled(false);
  EXPECT_EQ(e->DisplayLineCount(), 3);
}

TEST(InkEdit, ScrollInfoFollowsTheScrollBarStyle) {
  auto e = MakeTestEdit();
  e->SetLines(NumberedLines(300));
  e->SetTopLine(40);
  TScrollInfo info;
  // Kind 1 answers for the vertical bar, with the top line as its position and the visible rows as
  // its page; kind 2 is refused.
  ASSERT_TRUE(e->InkGetScrollInfo(1, info));
  EXPECT_EQ(info.nPos, 40);
  EXPECT_EQ(static_cast<int>(info.nPage), e->LinesInWindow());
  EXPECT_FALSE(e->InkGetScrollInfo(2, info));
  // In the custom style the answer comes from the assigned bar object, so the query fails until
  // there is one, even though the control knows its top line.
  e->ScrollBars().SetStyle(sbsCustom);
  EXPECT_FALSE(e->InkGetScrollInfo(1, info)) << "no own scroll-bar object";
  TInkEditScrollBar own;
  own.OnGetScrollInfo = [](TScrollInfo& i) {
    i.nPos = 7;
    return true;
  };
  e->ScrollBars().SetVertical(&own);
  ASSERT_TRUE(e->InkGetScrollInfo(1, info));
  EXPECT_EQ(info.nPos, 7);
  // own is destroyed before the control, which therefore has to let go of the pointer first.
  e->ScrollBars().SetVertical(nullptr);
}

TEST(InkEdit, ScrollBarsHideOnlyWhenAskedAndNotNeeded) {
  auto e = MakeTestEdit();
  e->SetLines(NumberedLines(3));
  QApplication::processEvents();
  EXPECT_EQ(e->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_FALSE(e->verticalScrollBar()->isEnabled()) << "shown but idle while everything fits";
  e->SetOptions(e->Options() + eoHideShowScrollbars);
  QApplication::processEvents();
  EXPECT_EQ(e->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  const int lines = e->LinesInWindow();
  e->SetLines(NumberedLines(500));
  QApplication::processEvents();
  EXPECT_EQ(e->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_TRUE(e->verticalScrollBar()->isEnabled());
  // Bars that appear can take rows from the window but not add any.
  EXPECT_LE(e->LinesInWindow(), lines);
  // This setting outranks the need for a bar: the 500 lines do not fit, and both bars still go.
  e->ScrollBars().SetScrollBars(ssNone);
  QApplication::processEvents();
  EXPECT_EQ(e->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(e->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}
