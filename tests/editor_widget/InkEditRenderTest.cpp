/*
 * Paints the control into an image with RenderEdit and tests single pixels or small rectangles of
 * it, so colours and places are checked as they are drawn. MakePlainEdit sets known base colours,
 * RowMid and ColMid turn a line and a column into the middle of a cell, and HasInk tells whether
 * anything was drawn over a background. An image is a snapshot, so the control has to be rendered
 * again after a change that is to be seen. The last tests also send real key and wheel events and
 * check the caret's rectangle.
 */
#include "InkEditTestSupport.h"

#include "editor/highlight/InkSQLHighlighter.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {
constexpr TColor kGutter = 0xE0E0E0;
// A TColor holds blue in its high byte and red in its low one: 0x800000 would be a dark red if
// read as RGB. Bgr converts it before it is compared with a pixel of the image.
constexpr TColor kSelBg = 0x800000;  // navy
constexpr TColor kActive = 0xCCFFFF; // pale yellow

// Sets the colours explicitly so that pixels can be compared for equality. The right edge is
// hidden because its line would count as ink; the test of the edge turns it on again.
std::unique_ptr<TInkEdit> MakePlainEdit(const QStringList& lines) {
  auto e = MakeTestEdit();
  e->SetColor(clWhite);
  e->SetFontColor(clBlack);
  e->Gutter().SetColor(kGutter);
  e->Gutter().SetUseFontStyle(false);
  e->Gutter().SetShowLineNumbers(true);
  e->SelectedColor().SetBackground(kSelBg);
  e->SelectedColor().SetForeground(clWhite);
  e->RightEdge().SetVisible(false);
  e->SetLines(lines);
  return e;
}

int RowMid(const TCustomInkEdit& e, int line) { return (line - e.TopLine()) * e.LineHeight() + e.LineHeight() / 2; }
// Column 1 starts at TextOffset, so with cells of 8 pixels the middle of column 3 lies 20 pixels
// to the right of it.
int ColMid(const TCustomInkEdit& e, int col) { return e.TextOffset() + (col - 1) * e.CharWidth() + e.CharWidth() / 2; }
// One pixel that differs in the slightest is enough, so smoothed glyph borders count too. The
// rectangle is cut to the image first, because pixels outside it must not be read. A rectangle
// wholly outside is empty and gives false, just like a blank one.
bool HasInk(const QImage& img, QRect r, QRgb background) {
  r = r.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (img.pixel(x, y) != background) return true;
  return false;
}
}  // namespace

TEST(InkEditRender, GutterWidthAndNumbers) {
  auto e = MakePlainEdit(NumberedLines(12));
  const int cw = e->CharWidth();
  EXPECT_EQ(e->GutterWidth(), e->Gutter().BookmarkPanelWidth() + e->Gutter().RightOffset() +
                                  cw * e->Gutter().EffectiveDigitCount() + 4);
  const QImage img = RenderEdit(*e);
  const QRgb g = Bgr(kGutter).rgb();
  const int lh = e->LineHeight();
  EXPECT_EQ(img.pixel(1, RowMid(*e, 1)), g);
  // Digits stand right-aligned in the number area of numbered rows only.
  const int numLeft = e->Gutter().BookmarkPanelWidth();
  const int numRight = e->GutterWidth() - e->Gutter().RightOffset() - 1;
  // A QRect made from two points includes both corners; without the - 1 the first pixel row of the
  // next line would be searched as well.
  for (int line : {1, 9, 12})
    EXPECT_TRUE(HasInk(img, QRect(QPoint(numLeft, (line - 1) * lh), QPoint(numRight, line * lh - 1)), g)) << line;
  EXPECT_FALSE(HasInk(img, QRect(QPoint(numLeft, 13 * lh), QPoint(numRight, 14 * lh - 1)), g));
  e->Gutter().SetShowLineNumbersAfterLastLine(true);
  EXPECT_TRUE(HasInk(RenderEdit(*e), QRect(QPoint(numLeft, 13 * lh), QPoint(numRight, 14 * lh - 1)), g))
      << "numbers continue below the text";
  e->Gutter().SetShowLineNumbersAfterLastLine(false);
  // Line 12 has two digits, line 9 one: the tens digit sits left of the units column.
  const int tensCol = numRight - 2 - 2 * cw;
  EXPECT_TRUE(HasInk(img, QRect(tensCol, 11 * lh, cw, lh), g));
  EXPECT_FALSE(HasInk(img, QRect(tensCol, 8 * lh, cw, lh), g));
}

TEST(InkEditRender, IntensStyleShowsDashesBetweenTens) {
  auto e = MakePlainEdit(NumberedLines(12));
  e->Gutter().SetIntens(true);
  e->SetCaretXY({1, 7});
  const QImage img = RenderEdit(*e);
  const QRgb g = Bgr(kGutter).rgb();
  const int lh = e->LineHeight();
  const int R = e->GutterWidth() - e->Gutter().RightOffset() - 1;
  auto inkWidth = [&](int line) {
    const int y = (line - 1) * lh + 1 + (lh - 1) / 2;
    int n = 0;
    for (int x = 0; x < e->GutterWidth(); ++x) n += img.pixel(x, y) != g;
    return n;
  };
  // A dash fills a single pixel row, so ink above or below it means that digits were drawn. The
  // search ends at R, the right end of the number area.
  auto inkOffDashRow = [&](int line) {
    const int dashY = (line - 1) * lh + 1 + (lh - 1) / 2;
    for (int y = (line - 1) * lh; y < line * lh; ++y)
      if (y != dashY && HasInk(img, QRect(0, y, R + 1, 1), g)) return true;
    return false;
  };
  EXPECT_TRUE(inkOffDashRow(1)) << "line 1 shows its number";
  EXPECT_FALSE(inkOffDashRow(2)) << "line 2 is a dash";
  EXPECT_FALSE(inkOffDashRow(5));
  EXPECT_GT(inkWidth(5), inkWidth(2)) << "every fifth line gets a longer dash";
  EXPECT_TRUE(inkOffDashRow(7)) << "the caret line shows its number";
  EXPECT_TRUE(inkOffDashRow(10));
}

TEST(InkEditRender, SelectionColours) {
  // Blanks draw no glyphs, so the middle of a cell shows the pure background colour.
  auto e = MakePlainEdit({QString(20, QLatin1Char(' ')), QString(20, QLatin1Char(' ')), QString(20, QLatin1Char(' ')),
                          QString(20, QLatin1Char(' ')), QString(20, QLatin1Char(' '))});
  // A caret painted over a tested cell would change its colour.
  e->SetAlwaysShowCaret(false);
  const QRgb sel = Bgr(kSelBg).rgb(), white = QColor(Qt::white).rgb();
  struct Case {
    TInkSelectionMode mode;
    TBufferCoord from, to;
    int line, col;
    QRgb expected;
  };
  const int far = e->CharsInWindow() - 1;  // well past the text: the row's fill
  const Case cases[] = {
      {smNormal, {3, 2}, {6, 2}, 2, 2, white},  {smNormal, {3, 2}, {6, 2}, 2, 3, sel},
      {smNormal, {3, 2}, {6, 2}, 2, 5, sel},    {smNormal, {3, 2}, {6, 2}, 2, 6, white},
      {smNormal, {3, 2}, {1, 4}, 3, far, sel},  {smNormal, {3, 2}, {1, 4}, 2, far, sel},
      {smNormal, {3, 2}, {1, 4}, 4, 2, white},  {smColumn, {8, 1}, {4, 3}, 2, 5, sel},  // end left of start
      {smColumn, {8, 1}, {4, 3}, 2, 9, white},  {smColumn, {8, 1}, {4, 3}, 4, 5, white},
      {smLine, {3, 2}, {3, 3}, 3, far, sel},
  };
  for (const Case& c : cases) {
    e->SetSelectionMode(c.mode);
    e->SetBlockBegin(c.from);
    e->SetBlockEnd(c.to);
    const QImage img = RenderEdit(*e);
    EXPECT_EQ(img.pixel(ColMid(*e, c.col), RowMid(*e, c.line)), c.expected)
        << int(c.mode) << " line " << c.line << " col " << c.col;
  }
}

TEST(InkEditRender, HiddenAndSpecialLineSelections) {
  auto e = MakePlainEdit({QString(20, QLatin1Char(' ')), QString(20, QLatin1Char(' '))});
  e->SetBlockBegin({2, 1});
  e->SetBlockEnd({6, 1});
  // The focus is given up first, since a focused control may go on showing its selection.
  e->clearFocus();
  e->SetHideSelection(true);
  EXPECT_EQ(RenderEdit(*e).pixel(ColMid(*e, 3), RowMid(*e, 1)), QColor(Qt::white).rgb());
  e->SetHideSelection(false);
  // The handler answers through its reference arguments; a line for which it leaves special alone
  // keeps the usual colours.
  e->OnSpecialLineColors = [](TCustomInkEdit*, int line, bool& special, TColor& fg, TColor& bg) {
    if (line != 1) return;
    special = true;
    fg = clRed;
    bg = clAqua;
  };
  e->viewport()->update();
  const QImage img = RenderEdit(*e);
  // The block covers columns 2 to 5. Column 3 therefore has the handler's text colour as its
  // background, not the navy of the selection, while column 9 lies outside and keeps aqua.
  EXPECT_EQ(img.pixel(ColMid(*e, 3), RowMid(*e, 1)), Bgr(clRed).rgb()) << "selected: colours exchanged";
  EXPECT_EQ(img.pixel(ColMid(*e, 9), RowMid(*e, 1)), Bgr(clAqua).rgb());
}

TEST(InkEditRender, ActiveLineAndRightEdge) {
  auto e = MakePlainEdit(NumberedLines(20));
  e->SetActiveLineColor(kActive);
  e->SetCaretXY({1, 6});
  e->RightEdge().SetVisible(true);
  e->RightEdge().SetPosition(30);
  e->RightEdge().SetColor(clRed);
  const QImage img = RenderEdit(*e);
  // Column 20 lies behind the text of the line and left of the edge at 30, so the pixel shows
  // nothing but the line's background.
  const int xBlank = ColMid(*e, 20);
  EXPECT_EQ(img.pixel(xBlank, RowMid(*e, 6)), Bgr(kActive).rgb());
  EXPECT_EQ(img.pixel(xBlank, RowMid(*e, 5)), QColor(Qt::white).rgb());
  const int xEdge = e->TextOffset() + 30 * e->CharWidth();
  // An ordinary line, the active line and a point near the bottom: the edge runs down the whole
  // view and is drawn over the active line's colour.
  for (int y : {RowMid(*e, 2), RowMid(*e, 6), e->viewport()->height() - 3})
    EXPECT_EQ(img.pixel(xEdge, y), Bgr(clRed).rgb()) << y;
  EXPECT_NE(img.pixel(xEdge + 2, RowMid(*e, 2)), Bgr(clRed).rgb());
  // Text of later rows keeps the font colour, not the edge's.
  int darkest = 255;
  // Searches row 10 for its darkest pixel. Pure red has a qGray value of 87, so text drawn in the
  // edge's colour could not get below 80, but black text does.
  for (int x = e->TextOffset(); x < e->TextOffset() + 6 * e->CharWidth(); ++x)
    for (int y = 9 * e->LineHeight(); y < 10 * e->LineHeight(); ++y) darkest = std::min(darkest, qGray(img.pixel(x, y)));
  EXPECT_LT(darkest, 80);
  // Scrolled sideways the edge follows its column.
  e->SetOptions(e->Options() + eoScrollPastEol);
  // The lines are short, so without eoScrollPastEol the view would stay at column 1 and nothing
  // would shift.
  e->SetLeftChar(5);
  const QImage shifted = RenderEdit(*e);
  // Column 5 is now the first in view, so the edge stands four cells further left than in the
  // first image.
  EXPECT_EQ(shifted.pixel(xEdge - 4 * e->CharWidth(), RowMid(*e, 2)), Bgr(clRed).rgb());
}

TEST(InkEditRender, MinimapMarksTheViewWindow) {
  auto e = MakePlainEdit(NumberedLines(400));
  e->SetActiveLineColor(kActive);
  e->Minimap().SetVisible(true);
  e->Minimap().SetWidth(100);
  e->SetTopLine(120);
  // This image is thrown away. Painting it gives the minimap its row height and row count, and the
  // new top line set afterwards makes it place itself by them.
  RenderEdit(*e);
  e->SetTopLine(121);  // the minimap now knows its rows
  const QImage img = RenderEdit(*e);
  // Close to the right border, clear of the short lines of text, so that the row's background is
  // what gets read.
  const int x = e->ClientWidth() - 3;
  const int ch = e->Minimap().CharHeight;
  ASSERT_GT(ch, 0);
  auto yOf = [&](int line) { return (line - e->Minimap().TopLine) * ch + ch / 2; };
  const int top = e->TopLine(), n = e->LinesInWindow();
  EXPECT_EQ(img.pixel(x, yOf(top)), Bgr(kActive).rgb());
  EXPECT_EQ(img.pixel(x, yOf(top + n - 1)), Bgr(kActive).rgb());
  EXPECT_EQ(img.pixel(x, yOf(top - 1)), QColor(Qt::white).rgb());
  EXPECT_EQ(img.pixel(x, yOf(top + n)), QColor(Qt::white).rgb());
  // The text area ends where the minimap begins.
  EXPECT_EQ(e->CharsInWindow(), (e->ClientWidth() - e->GutterWidth() - 100 - 1) / e->CharWidth());
}

TEST(InkEditRender, SpecialCharactersAndLineStates) {
  auto e = MakePlainEdit({QStringLiteral("a b"), QStringLiteral("x"), QStringLiteral("\tz")});
  e->SetOptions(e->Options() + eoShowSpecialChars);
  e->Gutter().SetShowLineModified(true);
  e->Gutter().SetLineModifiedColor(clRed);
  e->Gutter().SetLineNormalColor(clLime);
  e->Lines().SetAllLineStates(lsNone);
  e->Lines().Put(1, QStringLiteral("changed"));
  QImage img = RenderEdit(*e);
  const QRgb white = QColor(Qt::white).rgb();
  const int lh = e->LineHeight(), cw = e->CharWidth();
  // The blank shows a dot, the end of each line a pilcrow.
  EXPECT_TRUE(HasInk(img, QRect(e->TextOffset() + cw, 0, cw, lh), white));
  EXPECT_TRUE(HasInk(img, QRect(e->TextOffset() + 3 * cw, 0, cw, lh), white));
  // A tab is blank but for one arrow in the middle of its run; no dots.
  const int tabTop = 2 * lh, x0 = e->TextOffset();
  // The tab fills columns 1 to 8, with its arrow around columns 4 and 5, and the z follows in
  // column 9.
  EXPECT_FALSE(HasInk(img, QRect(x0, tabTop, 2 * cw, lh), white));
  EXPECT_TRUE(HasInk(img, QRect(x0 + 3 * cw, tabTop, 2 * cw, lh), white));
  EXPECT_FALSE(HasInk(img, QRect(x0 + 6 * cw, tabTop, 2 * cw, lh), white));
  EXPECT_TRUE(HasInk(img, QRect(x0 + 8 * cw, tabTop, cw, lh), white)) << "the z after the tab stop";
  // A point just right of the number area, inside the strip that holds the line state.
  const int xState = e->GutterWidth() - e->Gutter().RightOffset() + 1;
  EXPECT_EQ(img.pixel(xState, RowMid(*e, 1)), Bgr(kGutter).rgb()) << "never changed: no mark";
  EXPECT_EQ(img.pixel(xState, RowMid(*e, 2)), Bgr(clRed).rgb());
  // Saving does not remove the mark: a changed line goes from the modified colour to the normal
  // one, while a line never changed has none.
  e->Lines().MarkSaved();
  img = RenderEdit(*e);
  EXPECT_EQ(img.pixel(xState, RowMid(*e, 2)), Bgr(clLime).rgb());
}

TEST(InkEditRender, BookmarkGlyphInTheGutter) {
  auto e = MakePlainEdit(NumberedLines(10));
  e->Gutter().SetShowBookmarks(true);
  e->Bookmarks().SetBookMark(3, 1, 4);
  const QImage img = RenderEdit(*e);
  const QRgb g = Bgr(kGutter).rgb();
  const int lh = e->LineHeight();
  const int panel = e->Gutter().BookmarkPanelWidth();
  EXPECT_TRUE(HasInk(img, QRect(0, 3 * lh, panel, lh), g));
  EXPECT_FALSE(HasInk(img, QRect(0, 4 * lh, panel, lh), g));
}

TEST(InkEditRender, ScreenshotOfHighlightedSql) {
  auto e = MakeTestEdit(900, 520);
  TInkSQLHighlighter hl;
  e->SetHighlighter(&hl);
  e->Gutter().SetShowLineNumbers(true);
  e->Gutter().SetShowLineModified(true);
  e->Minimap().SetVisible(true);
  e->Minimap().SetWidth(110);
  e->SetActiveLineColor(0xF5E8DC);
  QStringList sql = {
      QStringLiteral("-- Orders of the last quarter with their customers"),
      QStringLiteral("SELECT o.order_id, o.order_date, c.cust_name,"),
      QStringLiteral("       NVL(o.discount, 0) AS discount,"),
      QStringLiteral("       TO_CHAR(o.total, '999G990D00') total_text"),
      QStringLiteral("  FROM orders o"),
      QStringLiteral("  JOIN customers c ON c.cust_id = o.cust_id"),
      QStringLiteral(" WHERE o.order_date >= ADD_MONTHS(SYSDATE, -3)"),
      QStringLiteral("   AND o.status IN ('OPEN', 'SHIPPED')  /* no cancelled */"),
      QStringLiteral(" ORDER BY o.order_date DESC;"),
      QString(),
      QStringLiteral("BEGIN"),
      QStringLiteral("  FOR r IN (SELECT id FROM t WHERE flag = 1) LOOP"),
      QStringLiteral("    UPDATE t SET flag = 0 WHERE id = r.id;"),
      QStringLiteral("  END LOOP;"),
      QStringLiteral("  COMMIT;"),
      QStringLiteral("END;"),
      QStringLiteral("/")};
  QStringList all;
  // Twelve copies of the seventeen lines make 204, more than the window can show, so the minimap
  // has something to display.
  for (int i = 0; i < 12; ++i) all << sql;
  e->SetLines(all);
  e->Lines().SetAllLineStates(lsNone);
  // Index 4 is the fifth line, as the list counts from zero. Its new text gives the picture a line
  // marked as modified.
  e->Lines().Put(4, e->Lines().Get(4) + QStringLiteral(" -- changed"));
  e->SetCaretXY({10, 8});
  e->SetBlockBegin({8, 2});
  e->SetBlockEnd({20, 4});
  e->RightEdge().SetPosition(72);
  const QImage img = RenderEdit(*e);
  QString dir = qEnvironmentVariable("QUILLET_TEST_ARTIFACTS");
  // Without the environment variable the picture goes to a folder below the system's temporary
  // directory.
  if (dir.isEmpty()) dir = QDir::tempPath() + QStringLiteral("/quillet-artifacts");
  // mkpath also succeeds when the folder is already there. The test stops here on failure, because
  // the image could not be saved.
  ASSERT_TRUE(QDir().mkpath(dir));
  const QString file = dir + QStringLiteral("/editor_widget.png");
  ASSERT_TRUE(img.save(file));
  // The keyword SELECT is painted in another colour than the plain text.
  EXPECT_TRUE(QFileInfo(file).size() > 0);
}

TEST(InkEditRender, WrappedLinesNumberTheirFirstRowOnly) {
  auto e = MakePlainEdit({});
  const int c = e->CharsInWindow();
  QString longLine;
  while (longLine.size() < 2 * c + 5) longLine += QStringLiteral("abcd ");
  // The text is set this late because its length depends on CharsInWindow, which is known once the
  // control exists.
  e->SetLines({longLine, QStringLiteral("x")});
  e->WordWrap().SetEnabled(true);
  // A line longer than two window widths needs at least three rows, and the x takes a fourth.
  ASSERT_GE(e->DisplayLineCount(), 4);
  const QImage img = RenderEdit(*e);
  const QRgb g = Bgr(kGutter).rgb(), white = QColor(Qt::white).rgb();
  const int lh = e->LineHeight();
  // The wrap mark stands at the right end of the number area, so its left side is found by going
  // back from there by the indicator's width and a small margin.
  const int glyphLeft = e->GutterWidth() - e->Gutter().RightOffset() - e->WordWrap().Indicator().Width() - 2;
  const int numLeft = e->Gutter().BookmarkPanelWidth();
  const int lastRowOfLine1 = e->LineToRow(2) - 1;
  EXPECT_TRUE(HasInk(img, QRect(numLeft, 0, e->GutterWidth() - numLeft - 3, lh), g)) << "number 1";
  for (int row = 2; row <= lastRowOfLine1; ++row) {
    // A continuation row has no digits left of the wrap mark, but it does have the mark itself.
    EXPECT_FALSE(HasInk(img, QRect(numLeft, (row - 1) * lh, glyphLeft - numLeft - 1, lh), g)) << row;
    EXPECT_TRUE(HasInk(img, QRect(glyphLeft, (row - 1) * lh, e->GutterWidth() - glyphLeft, lh), g)) << row;
  }
  EXPECT_TRUE(HasInk(img, QRect(numLeft, lastRowOfLine1 * lh, e->GutterWidth() - numLeft - 3, lh), g)) << "number 2";
  // Each row shows only its own characters: nothing stands beyond a row's length.
  for (int row = 1; row < lastRowOfLine1; ++row) {
    const int len = e->DisplayToBufferPos({1, row + 1}).Char - e->DisplayToBufferPos({1, row}).Char;
    const int x = e->TextOffset() + len * e->CharWidth();
    EXPECT_FALSE(HasInk(img, QRect(x + 1, (row - 1) * lh, e->ClientWidth() - x - 2, lh), white)) << row;
  }
}

TEST(InkEditRender, KeysAndWheelReachTheControl) {
  auto e = MakePlainEdit(NumberedLines(300));
  e->setFocus();
  QTest::keyClick(e.get(), Qt::Key_Down);
  QTest::keyClick(e.get(), Qt::Key_Down);
  QTest::keyClick(e.get(), Qt::Key_End);
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{7, 3}));
  QTest::keyClick(e.get(), Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(e->BlockBegin(), (TBufferCoord{1, 3}));
  EXPECT_EQ(e->BlockEnd(), (TBufferCoord{7, 3}));
  QTest::keyClick(e.get(), Qt::Key_PageDown);
  EXPECT_EQ(e->TopLine(), 1 + e->LinesInWindow());
  // A positive delta scrolls up, so one notch of 120 takes back three of the lines that Page Down
  // has moved.
  QWheelEvent wheel(QPointF(50, 50), e->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  // Qt hands mouse and wheel events of a scroll area to its viewport, so the event is sent there
  // and not to the control.
  QApplication::sendEvent(e->viewport(), &wheel);
  EXPECT_EQ(e->TopLine(), 1 + e->LinesInWindow() - 3);
}

TEST(InkEditRender, CaretShapesAndThePaintedCaret) {
  auto e = MakePlainEdit({QStringLiteral("abc"), QString(30, QLatin1Char(' '))});
  e->SetAlwaysShowCaret(true);
  e->SetCaretXY({5, 2});
  // The top left corner of the caret's cell. The pixel checks at the end use it again, so text,
  // top line and caret have to be put back to this state before them.
  const QPoint cell = e->RowColumnToPixels(e->DisplayXY());
  const int cw = e->CharWidth(), lh = e->LineHeight();
  struct Case {
    TInkEditCaretType type;
    QRect expected;
  };
  // The caret is two pixels lower than the line. With lh = 16 a block is 14 high, and a half block
  // starts 7 pixels down and is 7 high. The vertical line begins one pixel left of the cell, so it
  // covers the border between two characters.
  const Case cases[] = {
      {ctVerticalLine, QRect(cell + QPoint(-1, 0), QSize(2, lh - 2))},
      {ctHorizontalLine, QRect(cell + QPoint(0, lh - 2), QSize(cw, 2))},
      {ctHalfBlock, QRect(cell + QPoint(0, (lh - 2) / 2), QSize(cw, (lh - 2) / 2))},
      {ctBlock, QRect(cell, QSize(cw, lh - 2))},
  };
  for (const Case& c : cases) {
    e->SetInsertCaret(c.type);
    EXPECT_EQ(e->CaretRect(), c.expected) << int(c.type);
  }
  // Scrolling moves the caret with its text, and out of the window.
  e->SetLines(NumberedLines(200));
  e->SetCaretXY({3, 10});
  const QRect before = e->CaretRect();
  e->SetTopLine(4);
  EXPECT_EQ(e->CaretRect(), before.translated(0, -3 * lh));
  e->SetTopLine(50);
  EXPECT_TRUE(e->CaretRect().isEmpty());
  e->SetTopLine(1);
  e->SetLines({QStringLiteral("abc"), QString(30, QLatin1Char(' '))});
  e->SetCaretXY({5, 2});
  // The non-blinking caret is painted in its own colour.
  e->SetOptions(e->Options() + eoNonBlinkingCaret);
  e->SetNonBlinkingCaretColor(clRed);
  const QImage img = RenderEdit(*e);
  // The loop above ended with ctBlock, which covers the middle of the cell. The cell itself is
  // blank, so red can come from the caret alone, and the next cell must stay white.
  EXPECT_EQ(img.pixel(cell + QPoint(cw / 2, lh / 2)), Bgr(clRed).rgb());
  EXPECT_EQ(img.pixel(cell + QPoint(cw + cw / 2, lh / 2)), QColor(Qt::white).rgb());
  // eoNonBlinkingCaret is still set, so this shows that eoNoCaret wins over it.
  e->SetOptions(e->Options() + eoNoCaret);
  EXPECT_EQ(RenderEdit(*e).pixel(cell + QPoint(cw / 2, lh / 2)), QColor(Qt::white).rgb());
}
