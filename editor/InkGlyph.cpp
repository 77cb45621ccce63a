/*
 * Supplies the editor's small pictures and draws them into text lines. LoadInkBitmapResource
 * paints a built-in picture in memory; TInkGlyph keeps one as the fallback behind a picture set
 * through SetGlyph, while TInkInternalImage takes its strip from a map shared by name and counted
 * by use. Both draw through DrawInkPicture, which fits the picture to the line height and leaves
 * out the mask colour. Constructors and destructors keep the count, so a shared picture lives as
 * long as a strip uses it.
 */
#include "editor/InkGlyph.h"

#include <QPainter>

#include <map>

namespace {

// TColor keeps red in the lowest byte while QRgb keeps blue there, so the channels are taken apart
// and repacked: 0x0000FF becomes qRgb(255, 0, 0).
QRgb ToRgb(TColor c) {
  const TColor rgb = InkColorToRGB(c);
  return qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Digits 0-9 in a 3 x 5 pixel font, one row per three bits.
constexpr unsigned short kDigits[10] = {
    0b111101101101111, 0b010110010010111, 0b111001111100111, 0b111001111001111, 0b101101111001001,
    0b111100111001111, 0b111100111101111, 0b111001010010010, 0b111101111101111, 0b111101111001111};

constexpr QRgb kBackground = qRgb(0, 255, 0);  // clLime, the transparent colour of both pictures
constexpr QRgb kInk = qRgb(0, 0, 128);
constexpr QRgb kPaper = qRgb(255, 255, 204);

QImage BookmarkStrip() {
  QImage img(110, 14, QImage::Format_RGB32);
  img.fill(kBackground);
  for (int n = 0; n < 10; ++n) {
    const int x0 = n * 11;
    for (int y = 1; y <= 12; ++y)
      for (int x = x0 + 1; x <= x0 + 9; ++x) {
        const bool border = y == 1 || y == 12 || x == x0 + 1 || x == x0 + 9;
        img.setPixel(x, y, border ? kInk : kPaper);
      }
    // Bit 14 is the top left pixel and bit 0 the bottom right. For digit 1 the first row is 010,
    // so only its middle pixel, bit 13, is inked.
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (kDigits[n] & (1u << (14 - (row * 3 + col)))) img.setPixel(x0 + 4 + col, 4 + row, kInk);
  }
  return img;
}

QImage WrappedArrow() {
  // A line that runs right, turns down and comes back left with an arrow head.
  QImage img(15, 14, QImage::Format_RGB32);
  img.fill(kBackground);
  for (int x = 2; x <= 11; ++x) img.setPixel(x, 3, kInk);
  for (int y = 3; y <= 9; ++y) img.setPixel(11, y, kInk);
  for (int x = 3; x <= 11; ++x) img.setPixel(x, 9, kInk);
  for (int d = 1; d <= 3; ++d) {
    img.setPixel(3 + d, 9 - d, kInk);
    img.setPixel(3 + d, 9 + d, kInk);
  }
  return img;
}

struct SharedResource {
  int UsageCount = 0;
  QImage Bitmap;
};

std::map<QString, SharedResource>& SharedResources() {
  static std::map<QString, SharedResource> list;
  return list;
}

}  // namespace

QImage LoadInkBitmapResource(const QString& Name) {
  if (Name.compare(QLatin1String("InkEditInternalImages"), Qt::CaseInsensitive) == 0) return BookmarkStrip();
  if (Name.compare(QLatin1String("InkEditWrapped"), Qt::CaseInsensitive) == 0) return WrappedArrow();
  throw EInkError(QStringLiteral("Resource %1 not found").arg(Name));
}

void DrawInkPicture(QPainter& Canvas, const QImage& Source, const QRect& SourceRect, int X, int Y, int LineHeight,
                    TColor TransparentColor) {
  const int h = SourceRect.height();
  QRect src = SourceRect;
  int top = Y;
  if (LineHeight >= h) {
    top = Y + (LineHeight - h) / 2;
  } else {
    // A line lower than the picture shows its middle: 14 rows in a line of 10 skip the top 2 and
    // the bottom 2.
    src = QRect(SourceRect.left(), SourceRect.top() + (h - LineHeight) / 2, SourceRect.width(), LineHeight);
  }
  // copy() gives a separate image, so blanking pixels below leaves Source, which may be the shared
  // strip, unchanged.
  QImage piece = Source.copy(src);
  if (TransparentColor != clNone) {
    // ARGB32 has 32 bits per pixel, which the QRgb cast below needs, and an alpha byte, without
    // which writing 0 would give black instead of transparent.
    piece = piece.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = ToRgb(TransparentColor) & 0xFFFFFF;
    for (int y = 0; y < piece.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(piece.scanLine(y));
      for (int x = 0; x < piece.width(); ++x)
        if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
    }
  }
  Canvas.drawImage(QPoint(X, top), piece);
}

TInkGlyph::TInkGlyph(TColor AMaskColor, const QString& AResourceName)
    : fInternalMaskColor(AResourceName.isEmpty() ? clNone : AMaskColor) {
  if (!AResourceName.isEmpty()) fInternalGlyph = LoadInkBitmapResource(AResourceName);
}

void TInkGlyph::Assign(const TInkPersistent& Source) {
  const auto* src = dynamic_cast<const TInkGlyph*>(&Source);
  if (!src) {
    TInkPersistent::Assign(Source);
    return;
  }
  // An internal picture is replaced but not gained or lost: a glyph built without one stays
  // without one.
  if (fInternalGlyph && src->fInternalGlyph) fInternalGlyph = src->fInternalGlyph;
  fInternalMaskColor = src->fInternalMaskColor;
  fMaskColor = src->fMaskColor;
  fVisible = src->fVisible;
  fGlyph = src->fGlyph;
  Changed();
}

void TInkGlyph::SetGlyph(const QImage& Value) {
  fGlyph = Value;
  Changed();
}

int TInkGlyph::Width() const {
  if (!fGlyph.isNull()) return fGlyph.width();
  return fInternalGlyph ? fInternalGlyph->width() : 0;
}

int TInkGlyph::Height() const {
  if (!fGlyph.isNull()) return fGlyph.height();
  return fInternalGlyph ? fInternalGlyph->height() : 0;
}

void TInkGlyph::Draw(QPainter& Canvas, int X, int Y, int LineHeight) const {
  if (!fGlyph.isNull())
    DrawInkPicture(Canvas, fGlyph, fGlyph.rect(), X, Y, LineHeight, fMaskColor);
  else if (fInternalGlyph)
    DrawInkPicture(Canvas, *fInternalGlyph, fInternalGlyph->rect(), X, Y, LineHeight, fInternalMaskColor);
}

// The upper-case key lets names that differ only in case share a picture. An unknown name throws
// before the map is touched, so no count is left behind.
TInkInternalImage::TInkInternalImage(const QString& Name, int Count) : fName(Name.toUpper()), fCount(Count) {
  auto& list = SharedResources();
  auto it = list.find(fName);
  if (it == list.end()) it = list.emplace(fName, SharedResource{0, LoadInkBitmapResource(Name)}).first;
  ++it->second.UsageCount;
  const QImage& bmp = it->second.Bitmap;
  // Rounded to the nearest pixel: 110 pixels for 10 images give (110 + 5) / 10 = 11. A count of 0
  // or less skips the division.
  fWidth = fCount > 0 ? (bmp.width() + fCount / 2) / fCount : 0;
  fHeight = bmp.height();
}

// The last strip of a name erases the entry, and a later constructor paints the picture afresh.
TInkInternalImage::~TInkInternalImage() {
  auto& list = SharedResources();
  auto it = list.find(fName);
  if (it != list.end() && --it->second.UsageCount <= 0) list.erase(it);
}

// at() finds the entry because this object's own use keeps it in the map.
const QImage& TInkInternalImage::Bitmap() const { return SharedResources().at(fName).Bitmap; }

int TInkInternalImage::SharedResourceCount() { return static_cast<int>(SharedResources().size()); }

int TInkInternalImage::UsageCount(const QString& Name) {
  const auto& list = SharedResources();
  const auto it = list.find(Name.toUpper());
  return it == list.end() ? 0 : it->second.UsageCount;
}

void TInkInternalImage::Draw(QPainter& Canvas, int Number, int X, int Y, int LineHeight) const {
  if (Number < 0 || Number >= fCount) return;
  DrawInkPicture(Canvas, Bitmap(), QRect(Number * fWidth, 0, fWidth, fHeight), X, Y, LineHeight, clNone);
}

void TInkInternalImage::DrawTransparent(QPainter& Canvas, int Number, int X, int Y, int LineHeight,
                                        TColor TransparentColor) const {
  if (Number < 0 || Number >= fCount) return;
  DrawInkPicture(Canvas, Bitmap(), QRect(Number * fWidth, 0, fWidth, fHeight), X, Y, LineHeight, TransparentColor);
}
