/*
 * Checks the editor's option objects, the gutter's number and width arithmetic, the colour
 * conversions and the drawing helpers without an edit control. The option objects report changes
 * through a common OnChange handler, which Watch counts, so a test can check both the new value
 * and whether it was announced. The drawing tests paint on small images and probe single pixels,
 * with each painter in an inner block so that it has finished before the pixels are read.
 */
#include "editor/InkEditOptions.h"
#include "editor/InkGutter.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <memory>

namespace {

// Counts the change notifications of an option object.
struct Watch {
  int changes = 0;
  // Takes over the object's OnChange handler. The handler keeps a pointer to this Watch, which
  // therefore must not be moved or copied and has to be alive whenever the object reports a
  // change.
  explicit Watch(TInkPersistent& o) {
    o.OnChange = [this](TInkPersistent*) { ++changes; };
  }
};

// The digit count is held within 2..12. Setting it also discards the width found by automatic
// sizing, here the 6 digits of 123456.
TEST(InkGutter, DigitCountIsClampedAndResetsTheEffectiveCount) {
  TInkGutter g;
  g.SetVisible(true);
  g.SetAutoSize(true);
  g.SetShowLineNumbers(true);
  g.AutoSizeDigitCount(123456);
  EXPECT_EQ(g.EffectiveDigitCount(), 6);
  g.SetDigitCount(1);
  EXPECT_EQ(g.DigitCount(), 2);
  EXPECT_EQ(g.EffectiveDigitCount(), 2);
  g.SetDigitCount(20);
  EXPECT_EQ(g.DigitCount(), 12);
  EXPECT_EQ(g.EffectiveDigitCount(), 12);
}

TEST(InkGutter, AutoSizeNotifiesOnceOnAChange) {
  TInkGutter g;
  g.SetAutoSize(true);
  g.SetShowLineNumbers(true);
  Watch w(g);
  g.AutoSizeDigitCount(12345);
  g.AutoSizeDigitCount(12345);
  EXPECT_EQ(g.EffectiveDigitCount(), 5);
  EXPECT_EQ(w.changes, 1);
  // Two digits would do for 99, but automatic sizing does not go below the DigitCount of 4.
  g.AutoSizeDigitCount(99);
  EXPECT_EQ(g.EffectiveDigitCount(), 4);
  g.SetShowLineNumbers(false);
  // Counting starts again here, so that a notification from the switch itself is not charged to
  // the call below.
  w.changes = 0;
  g.AutoSizeDigitCount(1234567);  // not sizing: back to DigitCount, silently
  EXPECT_EQ(g.EffectiveDigitCount(), 4);
  EXPECT_EQ(w.changes, 0);
}

TEST(InkGutter, FormatLineNumber) {
  struct Case {
    bool leadingZeros;
    int start;  // LineNumberStart
    int line;
    const char* text;
  } const cases[] = {
      {true, 1, 7, "0007"},   {true, 1, 12345, "12345"}, {true, 0, 1, "0000"}, {false, 1, 7, "   7"},
      {false, 0, 1, "   0"},  {false, 10, 1, "  10"},    {true, 10, 5, "0014"},
  };
  for (const auto& c : cases) {
    TInkGutter g;
    g.SetLeadingZeros(c.leadingZeros);
    g.SetLineNumberStart(c.start);
    EXPECT_EQ(g.FormatLineNumber(c.line), QString::fromLatin1(c.text)) << c.line;
  }
  TInkGutter g;
  g.SetLineNumberStart(-3);
  EXPECT_EQ(g.LineNumberStart(), 0);
  EXPECT_TRUE(g.ZeroStart());
}

TEST(InkGutter, Widths) {
  TInkGutter g;
  g.SetWidth(-5);
  EXPECT_EQ(g.Width(), 0);
  g.SetWidth(40);
  EXPECT_EQ(g.RealGutterWidth(8), 40);  // without line numbers: the stored width
  g.SetShowLineNumbers(true);
  // The sum is 58 for four digits of 8 pixels each. The 20 belongs to the bookmark panel and drops
  // out below, leaving 38.
  EXPECT_EQ(g.RealGutterWidth(8), 20 + 2 + 8 * 4 + 4);
  g.SetShowBookmarkPanel(false);
  EXPECT_EQ(g.RealGutterWidth(8), 2 + 8 * 4 + 4);
  g.SetVisible(false);
  // A hidden gutter reports no width at all, whatever width is stored.
  EXPECT_EQ(g.Width(), 0);
  EXPECT_EQ(g.RealGutterWidth(8), 0);
  g.SetGradientSteps(1);
  EXPECT_EQ(g.GradientSteps(), 2);
}

// Assign copies settings such as the font and digit count but leaves ShowBookmarks as it was in
// the target.
TEST(InkGutter, AssignSkipsTheViewOnlySwitches) {
  TInkGutter a, b;
  a.SetShowLineNumbers(true);
  a.SetShowBookmarks(true);
  a.SetDigitCount(6);
  a.SetFont(QFont(QStringLiteral("Mono"), 11));
  Watch w(b);
  b.Assign(a);
  EXPECT_TRUE(b.ShowLineNumbers());
  EXPECT_FALSE(b.ShowBookmarks());
  EXPECT_EQ(b.EffectiveDigitCount(), 6);
  EXPECT_EQ(b.Font().pointSize(), 11);
  // Several settings differ between the two gutters, yet the whole copy is announced once.
  EXPECT_EQ(w.changes, 1);
}

TEST(InkEditOptions, NotifyOnlyOnRealChanges) {
  TInkRightEdge edge;
  Watch we(edge);
  // A plain field, so writing it notifies nobody. The next call repeats the position already in
  // force and stays silent as well.
  edge.MouseMove = true;
  edge.SetPosition(80);
  EXPECT_EQ(we.changes, 0);
  edge.SetPosition(100);
  EXPECT_EQ(we.changes, 1);

  TInkGutter g;
  Watch wg(g);
  g.SetBorderStyle(gbsNone);  // always notifies
  EXPECT_EQ(wg.changes, 1);

  TInkMinimap m;
  m.SetWidth(50);
  EXPECT_EQ(m.Width(), 0);  // hidden
  m.SetVisible(true);
  EXPECT_EQ(m.Width(), 50);

  TInkWordWrap ww;
  Watch www(ww);
  QImage pic(4, 4, QImage::Format_RGB32);
  // The glyph belongs to the nested indicator object, whose change has to be passed on to the word
  // wrap options and from there to the handler.
  ww.Indicator().SetGlyph(pic);  // a change of the glyph is a change of the option
  EXPECT_EQ(www.changes, 1);
  EXPECT_EQ(ww.Indicator().Width(), 4);
}

// Assign has three outcomes here: the minimap refuses even its own class, the right edge refuses a
// foreign class, and the scroll bars silently ignore one. The selected colour shows an ordinary
// copy.
TEST(InkEditOptions, AssignBetweenClasses) {
  TInkMinimap a, b;
  try {
    b.Assign(a);
    // Reached only if Assign returns normally. The macro leaves the test without throwing, so the
    // handler below does not catch it.
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a TInkMinimap to a TInkMinimap"));
  }
  TInkRightEdge edge;
  TInkLineDivider divider;
  EXPECT_THROW(edge.Assign(divider), EConvertError);
  TInkScrollBars bars;
  bars.SetStyle(sbsFlat);
  EXPECT_NO_THROW(bars.Assign(divider));  // ignored
  EXPECT_EQ(bars.Style(), sbsFlat);
  TInkSelectedColor s1, s2;
  s1.SetBackground(clRed);
  s2.Assign(s1);
  EXPECT_EQ(s2.Background(), clRed);
}

TEST(InkEditOptions, ScrollBarHooks) {
  // The options do not own the scroll bar hook set below: the test's unique_ptr does, and
  // resetting it destroys the hook.
  TInkScrollBars bars;
  auto bar = std::make_unique<TInkEditScrollBar>();
  bars.SetVertical(bar.get());
  TScrollInfo info;
  // Without handlers the hook answers with neutral values, false and 0. Once a handler is set, its
  // result is passed through: 41 + 1.
  EXPECT_FALSE(bar->DoGetScrollInfo(info));
  EXPECT_EQ(bar->DoSetScrollInfo(info, true), 0);
  bar->OnSetScrollInfo = [](const TScrollInfo& i, bool) { return i.nPos + 1; };
  info.nPos = 41;
  EXPECT_EQ(bar->DoSetScrollInfo(info, false), 42);
  bar.reset();  // the options forget a destroyed hook
  EXPECT_EQ(bars.Vertical(), nullptr);
}

TEST(InkEditOptions, BookmarkImagesClearWhenTheListGoes) {
  TInkBookMarkOpt opt;
  Watch w(opt);
  auto images = std::make_unique<QObject>();
  opt.SetBookmarkImages(images.get());
  EXPECT_EQ(opt.BookmarkImages(), images.get());
  images.reset();
  EXPECT_EQ(opt.BookmarkImages(), nullptr);
  EXPECT_EQ(w.changes, 2);  // set, then gone
  {
    // Declared before shortLived and therefore destroyed after it, since locals go in reverse
    // order.
    auto other = std::make_unique<QObject>();
    TInkBookMarkOpt shortLived;
    shortLived.SetBookmarkImages(other.get());
  }  // the options go first: the list's end must not reach them
}

// Hue is in degrees, saturation and lightness in whole percent. The four colours in the loop fall
// on whole values and so survive the round trip.
TEST(InkColors, LightnessArithmetic) {
  EXPECT_EQ(ColorToHSL(clWhite), (THSLColor{0, 0, 100}));
  EXPECT_EQ(ColorToHSL(clRed), (THSLColor{0, 100, 50}));
  EXPECT_EQ(ColorToHSL(clLime).Hue, 120);
  EXPECT_EQ(ColorToHSL(clNavy), (THSLColor{240, 100, 25}));
  for (TColor c : {clRed, clLime, clBlack, clWhite}) {
    EXPECT_EQ(HSLToColor(ColorToHSL(c)), c) << std::hex << c;
  }
  // Silver's 192 of 255 rounds to 75 percent lightness, and 5 more make 80.
  EXPECT_EQ(LighterColor(clSilver, 5), HSLToColor(THSLColor{0, 0, 80}));
  EXPECT_EQ(DarkerColor(clBlack, 20), clBlack);  // stays within 0..100
  // 75 percent of 255 is 191.25, so 192 comes back as 191, which is 0xBF.
  EXPECT_EQ(HSLToColor(ColorToHSL(clSilver)), TColor(0xBFBFBF));  // whole percents lose a little
}

TEST(InkGlyph, SharedInternalImages) {
  // Compared against as a baseline, so the test also holds when other code already keeps shared
  // images loaded.
  const int before = TInkInternalImage::SharedResourceCount();
  auto a = std::make_unique<TInkInternalImage>(QStringLiteral("InkEditInternalImages"), 10);
  // Names are matched without regard to case, so both objects use one loaded resource and the
  // usage count becomes 2.
  auto b = std::make_unique<TInkInternalImage>(QStringLiteral("inkeditinternalimages"), 10);
  EXPECT_EQ(TInkInternalImage::SharedResourceCount(), before + 1);
  EXPECT_EQ(TInkInternalImage::UsageCount(QStringLiteral("InkEditInternalImages")), 2);
  EXPECT_EQ(a->Width(), 11);
  EXPECT_EQ(a->Height(), 14);
  a.reset();
  QImage canvas(20, 20, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    QPainter p(&canvas);
    b->Draw(p, 3, 0, 0, 20);     // still drawable
    b->Draw(p, 10, 0, 0, 20);    // out of range: nothing
  }
  // An image of 14 rows in a line of 20 starts at row 3, so this pixel comes from the second row
  // of the image.
  EXPECT_EQ(canvas.pixel(1, 4), qRgb(0, 0, 128));  // the mark's border, centred in the line
  b.reset();
  EXPECT_EQ(TInkInternalImage::SharedResourceCount(), before);
  EXPECT_THROW(TInkInternalImage(QStringLiteral("NoSuchResource"), 1), EInkError);
}

TEST(InkGlyph, PlacementInTallAndLowLines) {
  QImage pic(2, 6, QImage::Format_RGB32);
  // Row y gets the red value 10 * y, so a pixel on the canvas tells which row of the picture
  // landed there.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 2; ++x) pic.setPixel(x, y, qRgb(y * 10, 0, 0));
  pic.setPixel(1, 2, qRgb(0, 255, 0));  // the mask colour
  TInkGlyph g;
  g.SetGlyph(pic);
  g.SetMaskColor(clLime);
  QImage canvas(4, 10, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    QPainter p(&canvas);
    g.Draw(p, 0, 0, 10);  // taller line: top at (10 - 6) / 2
  }
  EXPECT_EQ(canvas.pixel(0, 2), qRgb(0, 0, 0));
  EXPECT_EQ(canvas.pixel(0, 7), qRgb(50, 0, 0));
  // Canvas row 4 is picture row 2, where the pixel in the mask colour sits. The white beneath it
  // has to show through.
  EXPECT_EQ(canvas.pixel(1, 4), qRgb(255, 255, 255));  // transparent
  canvas.fill(Qt::white);
  {
    QPainter p(&canvas);
    g.Draw(p, 0, 0, 2);  // lower line: the middle rows 2 and 3
  }
  EXPECT_EQ(canvas.pixel(0, 0), qRgb(20, 0, 0));
  EXPECT_EQ(canvas.pixel(0, 1), qRgb(30, 0, 0));
  EXPECT_EQ(canvas.pixel(0, 2), qRgb(255, 255, 255));
}

TEST(InkEditBackground, RepeatModes) {
  QImage pic(4, 4, QImage::Format_RGB32);
  pic.fill(Qt::black);
  // The picture covers 0..3 in both directions, so a probe at 6 falls into a repetition. As the
  // cases show, brmVert repeats to the right and brmHori downwards.
  struct Case {
    TInkBackgroundRepeatMode mode;
    QPoint probe;
    bool black;
  } const cases[] = {
      {brmNone, {1, 1}, true}, {brmNone, {6, 1}, false}, {brmVert, {6, 1}, true},  {brmVert, {1, 6}, false},
      {brmHori, {1, 6}, true}, {brmHori, {6, 1}, false}, {brmAll, {9, 9}, true},
  };
  for (const auto& c : cases) {
    TInkEditBackground bg;
    bg.SetBackground(pic);
    bg.SetRepeatMode(c.mode);
    QImage canvas(10, 10, QImage::Format_RGB32);
    // Red occurs neither in the picture nor in the background colour, so a probe that is still red
    // was not painted.
    canvas.fill(Qt::red);
    {
      QPainter p(&canvas);
      bg.Draw(p, QRect(0, 0, 10, 10), QRect(0, 0, 10, 10), clWhite);
    }
    EXPECT_EQ(canvas.pixel(c.probe) == qRgb(0, 0, 0), c.black) << int(c.mode) << " " << c.probe.x() << "," << c.probe.y();
    EXPECT_NE(canvas.pixel(c.probe), qRgb(255, 0, 0));  // all of DestRect painted
  }
}

}  // namespace
