/*
 * Checks text drawers and the font entries they get from FontsInfoManager: when an entry is shared
 * or released, when its handles are dropped and made again, and how nested drawing treats the
 * painter. The drawing tests paint on a QImage through a QPainter and read back pixels, the pen or
 * the drawer's state. A drawer is given its painter by BeginDrawing and lets go of it at the
 * matching outermost EndDrawing, so output sits between the two.
 */
#include "editor/widget/InkTextDrawer.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
QFont Mono(int px, bool italic = false) {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setPixelSize(px);
  f.setItalic(italic);
  return f;
}
}  // namespace

TEST(TextDrawer, EqualFontsShareOneEntryAndReleaseIt) {
  const int before = FontsInfoManager().Count();
  {
    TheTextDrawer a(TFontStyles{fsBold}, Mono(17));
    TheTextDrawer b(TFontStyles{fsBold}, Mono(17));
    TheTextDrawer c(TFontStyles{fsBold}, Mono(17, true));  // italic differs only
    // Three drawers add a single entry: italic in the base font does not tell entries apart.
    EXPECT_EQ(FontsInfoManager().Count(), before + 1);
    TheSharedFontsInfo* shared = a.FontStock().SharedInfo();
    EXPECT_EQ(shared, b.FontStock().SharedInfo());
    EXPECT_EQ(shared, c.FontStock().SharedInfo());
    EXPECT_EQ(shared->RefCount, 3);

    // Moving b to another size takes one reference off the old entry (3 to 2), which stays because
    // a and c still hold it.
    b.SetBaseFont(Mono(23));
    EXPECT_EQ(FontsInfoManager().Count(), before + 2);
    EXPECT_EQ(shared->RefCount, 2);
    EXPECT_NE(b.FontStock().SharedInfo(), shared);
  }
  EXPECT_EQ(FontsInfoManager().Count(), before);
}

TEST(TextDrawer, ReleasingHandlesDeletesThemUntilNextUse) {
  TheTextDrawer a(TFontStyles{fsBold}, Mono(19));
  TheTextDrawer b(TFontStyles{fsBold}, Mono(19));
  TheSharedFontsInfo* shared = a.FontStock().SharedInfo();
  ASSERT_TRUE(shared->FontsData[1].Handle);
  a.ReleaseTemporaryResources();
  EXPECT_TRUE(shared->FontsData[1].Handle) << "b still holds the handles";
  b.ReleaseTemporaryResources();
  EXPECT_FALSE(shared->FontsData[1].Handle);
  QImage img(50, 50, QImage::Format_RGB32);
  QPainter p(&img);
  a.BeginDrawing(&p);  // the next paint creates the current style again
  // No SetStyle call was made, so the handle made on demand is the one at index 0, not the one at
  // index 1 checked above.
  EXPECT_TRUE(shared->FontsData[0].Handle);
  a.EndDrawing();
}

TEST(TextDrawer, NilFontIsRefusedAndChangesNothing) {
  TheTextDrawer d(TFontStyles{fsBold}, Mono(14));
  const int w = d.CharWidth();
  // The cast selects the pointer overload.
  EXPECT_THROW(d.SetBaseFont(static_cast<const QFont*>(nullptr)), EheTextDrawerException);
  EXPECT_EQ(d.CharWidth(), w);
}

TEST(TextDrawer, NestedDrawingRestoresThePainterOnce) {
  TheTextDrawer d(TFontStyles{fsBold}, Mono(14));
  QImage img(50, 50, QImage::Format_RGB32);
  QPainter p(&img);
  p.setPen(Qt::green);
  d.SetForeColor(clRed);
  d.BeginDrawing(&p);
  d.BeginDrawing(&p);
  EXPECT_EQ(d.DrawingCount(), 2);
  EXPECT_EQ(p.pen().color(), QColor(Qt::red));
  d.EndDrawing();
  EXPECT_EQ(d.DC(), &p) << "still drawing after the inner end";
  d.EndDrawing();
  EXPECT_EQ(d.DC(), nullptr);
  EXPECT_EQ(p.pen().color(), QColor(Qt::green));
}

TEST(TextDrawer, RunsKeepEveryCharacterOnItsCell) {
  TheTextDrawer d(TFontStyles{fsBold}, Mono(14));
  const int cw = d.CharWidth();
  ASSERT_GT(cw, 0);
  // A long run, then "W": the W's ink must start within its own cell.
  const int n = 60;
  QImage img((n + 2) * cw, d.CharHeight(), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    d.SetForeColor(clBlack);
    d.SetBackColor(clWhite);
    d.BeginDrawing(&p);
    d.ExtTextOut(0, 0, TTextOutOptions{tooOpaque, tooClipped}, img.rect(), QString(n, QLatin1Char('i')) + QLatin1Char('W'));
    d.EndDrawing();
  }
  int firstInkOfW = -1;
  // The scan begins two pixels before the cell, so ink that drifted left is found and fails the
  // check. With no ink at all the value stays -1 and fails too.
  for (int x = n * cw - 2; x < (n + 1) * cw && firstInkOfW < 0; ++x)
    for (int y = 0; y < img.height(); ++y)
      if (qGray(img.pixel(x, y)) < 128) {
        firstInkOfW = x;
        break;
      }
  EXPECT_GE(firstInkOfW, n * cw);
  EXPECT_LT(firstInkOfW, n * cw + cw / 2);
}

TEST(TextDrawer, ItalicOverhangWidensTheClip) {
  TheTextDrawer d(TFontStyles{fsBold}, Mono(40));
  d.SetStyle(TFontStyles{fsItalic});
  QImage img(400, 80, QImage::Format_RGB32);
  QPainter p(&img);
  d.BeginDrawing(&p);
  const QRect rc(0, 0, d.CharWidth(), d.CharHeight());
  d.ExtTextOut(0, 0, TTextOutOptions{tooClipped}, rc, QStringLiteral("f"));
  const int real = d.RealCharWidth(u"f");
  d.EndDrawing();
  // QRect::right() is the last pixel inside, hence the + 1. With a cell 24 wide and a real width
  // of 30 this gives max(24, 30 + 24 - 24) = 30.
  EXPECT_EQ(d.LastClipRight(), std::max(rc.right() + 1, real + rc.right() + 1 - d.CharWidth()));
}

TEST(TextDrawer, StyleIndexRoundTrip) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(FontStylesToIndex(IndexToFontStyles(i)), i);
  // The index is a sum of bits, one per style: bold and strike-out together give 1 + 8 = 9.
  EXPECT_EQ(FontStylesToIndex(TFontStyles{fsBold, fsStrikeOut}), 9);
}
