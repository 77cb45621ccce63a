/*
 * Paints text on a fixed cell grid with QPainter, using style variants of a base font that are
 * built on demand and shared. A drawer owns one stock; the stock holds a counted reference to an
 * entry of the manager, and a lock on it while it uses the entry's font handles. Selecting a style
 * takes the lock if needed, builds and measures the variant once, and makes it current. The drawer
 * copies its cell size from the variant of its base style, so later style changes leave the grid
 * alone. Painting goes between BeginDrawing and EndDrawing, which may nest on one painter.
 */
#include "editor/widget/InkTextDrawer.h"

#include "editor/InkColors.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <cassert>
#include <cmath>

// Each style owns one bit, so every combination has its own slot in the 16-entry table: bold with
// underline gives 1 | 4 = 5, and IndexToFontStyles(5) gives the same set back.
int FontStylesToIndex(TFontStyles Styles) {
  return (Styles.contains(fsBold) ? 1 : 0) | (Styles.contains(fsItalic) ? 2 : 0) |
         (Styles.contains(fsUnderline) ? 4 : 0) | (Styles.contains(fsStrikeOut) ? 8 : 0);
}

TFontStyles IndexToFontStyles(int Index) {
  TFontStyles s;
  s.set(fsBold, (Index & 1) != 0);
  s.set(fsItalic, (Index & 2) != 0);
  s.set(fsUnderline, (Index & 4) != 0);
  s.set(fsStrikeOut, (Index & 8) != 0);
  return s;
}

QColor InkQColor(TColor Color) {
  if (Color == clNone || Color == clDefault) return QColor(Qt::black);
  return TColorToQColor(InkColorToRGB(Color));
}

// ---------------------------------------------------------------- manager

TheFontsInfoManager::~TheFontsInfoManager() = default;

// Weight stays in the key, so a bold and a normal base font get separate entries, while an italic
// and an upright one share an entry.
QString TheFontsInfoManager::LogFontForComparison(const QFont& AFont) {
  QFont f(AFont);
  f.setItalic(false);
  f.setUnderline(false);
  f.setStrikeOut(false);
  return f.key();
}

// Each call adds one reference that the caller must give back through ReleaseFontsInfo. The
// returned pointer stays valid when the vector grows, because the vector holds the entries through
// unique_ptr.
TheSharedFontsInfo* TheFontsInfoManager::GetFontsInfo(const QFont& ABaseFont) {
  const QString key = LogFontForComparison(ABaseFont);
  TheSharedFontsInfo* found = nullptr;
  for (auto& e : FFontsInfo)
    if (e->BaseLF == key) {
      found = e.get();
      break;
    }
  if (!found) {
    auto e = std::make_unique<TheSharedFontsInfo>();
    // The entry keeps the first caller's font, including its italic, underline and strike-out.
    // Later callers with the same key may differ in these, which is why MakeStyledFont sets each
    // of them explicitly.
    e->BaseFont = ABaseFont;
    e->BaseLF = key;
    e->IsTrueType = !QFontInfo(ABaseFont).family().isEmpty();
    for (int i = 0; i < 16; ++i) e->FontsData[static_cast<size_t>(i)].Style = i;
    found = e.get();
    FFontsInfo.push_back(std::move(e));
  }
  ++found->RefCount;
  return found;
}

// Null is ignored. The last reference erases the entry together with its fonts, so a holder must
// drop its lock first and must not use the pointer afterwards.
void TheFontsInfoManager::ReleaseFontsInfo(TheSharedFontsInfo* pFontsInfo) {
  if (!pFontsInfo) return;
  assert(pFontsInfo->RefCount > pFontsInfo->LockCount || pFontsInfo->LockCount == 0);
  if (--pFontsInfo->RefCount > 0) return;
  for (auto it = FFontsInfo.begin(); it != FFontsInfo.end(); ++it)
    if (it->get() == pFontsInfo) {
      FFontsInfo.erase(it);
      return;
    }
}

void TheFontsInfoManager::LockFontsInfo(TheSharedFontsInfo* pFontsInfo) { ++pFontsInfo->LockCount; }

// Dropping the last lock frees the fonts of all 16 variants and clears their measurements, but the
// entry itself lives on by its reference count. The next SetStyle finds an empty Handle and builds
// the variant again.
void TheFontsInfoManager::UnLockFontsInfo(TheSharedFontsInfo* pFontsInfo) {
  assert(pFontsInfo->LockCount > 0);
  if (--pFontsInfo->LockCount > 0) return;
  for (auto& d : pFontsInfo->FontsData) {
    d.Handle.reset();
    d.CharAdv = d.CharHeight = d.Ascent = 0;
  }
}

TheFontsInfoManager& FontsInfoManager() {
  static TheFontsInfoManager manager;
  return manager;
}

// ---------------------------------------------------------------- stock

TheFontStock::TheFontStock(const QFont& InitialFont) { SetBaseFont(&InitialFont); }

TheFontStock::~TheFontStock() { DropSharedInfo(); }

// The lock goes before the reference, since releasing the reference may destroy the entry. The
// cached font and data pointers lead into that entry and are cleared with it.
void TheFontStock::DropSharedInfo() {
  if (!FpInfo) return;
  if (FUsingFontHandles) {
    FontsInfoManager().UnLockFontsInfo(FpInfo);
    FUsingFontHandles = false;
  }
  FontsInfoManager().ReleaseFontsInfo(FpInfo);
  FpInfo = nullptr;
  FCrntFont = nullptr;
  FpCrntFontData = nullptr;
}

// Takes the new entry before dropping the old one. If both are the same, the extra reference is
// returned and the current style stays as it was; otherwise the style is taken from the new font.
void TheFontStock::SetBaseFont(const QFont* Value) {
  if (!Value) throw EheFontStockException(QStringLiteral("SetBaseFont: 'Value' must be specified."));
  TheSharedFontsInfo* info = FontsInfoManager().GetFontsInfo(*Value);
  if (info == FpInfo) {
    FontsInfoManager().ReleaseFontsInfo(info);
    return;
  }
  DropSharedInfo();
  FpInfo = info;
  TFontStyles s;
  s.set(fsBold, Value->bold());
  s.set(fsItalic, Value->italic());
  s.set(fsUnderline, Value->underline());
  s.set(fsStrikeOut, Value->strikeOut());
  SetStyle(FontStylesToIndex(s));
}

// Takes at most one lock per stock, however many styles are selected; FUsingFontHandles records
// that this stock owes one unlock.
void TheFontStock::EnsureFontHandles() {
  if (FUsingFontHandles) return;
  FontsInfoManager().LockFontsInfo(FpInfo);
  FUsingFontHandles = true;
}

// Makes a variant current and is the way back after ReleaseFontHandles, as it takes the lock again
// and refills the pointers that FontHandle, CharAdvance, CharHeight and Ascent dereference.
void TheFontStock::SetStyle(int Value) {
  assert(Value >= 0 && Value <= 15);
  Value &= 15;
  EnsureFontHandles();
  TheFontData& d = FpInfo->FontsData[static_cast<size_t>(Value)];
  if (!d.Handle) {
    d.Handle = MakeStyledFont(Value);
    // Measured before the letter spacing is set, so the padding is worked out from the font's
    // natural advance. An M of 7.2 gives a CharAdv of 8 and a spacing of 0.8.
    MeasureFontAdvance(*d.Handle, d);
    // Pad a fractional advance to the whole cell so a run drawn in one call
    // keeps every character on the grid.
    const qreal raw = QFontMetricsF(*d.Handle).horizontalAdvance(QLatin1Char('M'));
    if (d.CharAdv - raw > 0.001) d.Handle->setLetterSpacing(QFont::AbsoluteSpacing, d.CharAdv - raw);
  }
  FCrntStyle = Value;
  FpCrntFontData = &d;
  FCrntFont = d.Handle.get();
}

std::unique_ptr<QFont> TheFontStock::MakeStyledFont(int Style) const {
  auto f = std::make_unique<QFont>(FpInfo->BaseFont);
  f->setWeight((Style & 1) ? QFont::Bold : QFont::Normal);
  f->setItalic((Style & 2) != 0);
  f->setUnderline((Style & 4) != 0);
  f->setStrikeOut((Style & 8) != 0);
  // Kerning would move neighbouring characters by pair and take a run drawn in one call off the
  // grid.
  f->setKerning(false);
  return f;
}

void TheFontStock::MeasureFontAdvance(const QFont& Font, TheFontData& Data) const {
  const QFontMetricsF fm(Font);
  // The 0.01 keeps a tiny excess from costing a whole pixel: 7.005 stays 7, while 7.2 becomes 8.
  // The minimum of 1 keeps the cell from being empty.
  Data.CharAdv = std::max(1, int(std::ceil(fm.horizontalAdvance(QLatin1Char('M')) - 0.01)));
  // Ascent and descent are rounded up separately so that both fit around a whole-pixel baseline:
  // 11.3 and 3.2 give 12 + 4 = 16, where rounding the sum would give 15.
  Data.CharHeight = std::max(1, int(std::ceil(fm.ascent() - 0.001) + std::ceil(fm.descent() - 0.001)));
  Data.Ascent = int(std::ceil(fm.ascent() - 0.001));
}

// FCrntStyle is kept, so BeginDrawing can select the same variant again. Until some SetStyle call
// does so, the current font and its measurements must not be read.
void TheFontStock::ReleaseFontHandles() {
  if (!FUsingFontHandles) return;
  FontsInfoManager().UnLockFontsInfo(FpInfo);
  FUsingFontHandles = false;
  FCrntFont = nullptr;
  FpCrntFontData = nullptr;
}

// ---------------------------------------------------------------- drawer

TheTextDrawer::TheTextDrawer(TFontStyles CalcExtentBaseStyle, const QFont& BaseFont)
    : FFontStock(std::make_unique<TheFontStock>(BaseFont)), FCalcExtentBaseStyle(CalcExtentBaseStyle) {
  // The stock already holds this font from the initialiser; this call is needed for the cell size,
  // FBaseFont and the starting style.
  SetBaseFont(&BaseFont);
}

TheTextDrawer::~TheTextDrawer() = default;

// Leaves the stock on the base style, so both callers select the style they want afterwards. The
// column cache depends on the cell width and is emptied with it.
void TheTextDrawer::MeasureCell() {
  FFontStock->SetStyle(FontStylesToIndex(FCalcExtentBaseStyle));
  FBaseCharWidth = FFontStock->CharAdvance();
  FBaseCharHeight = FFontStock->CharHeight();
  FColumnsCache.clear();
}

void TheTextDrawer::SetBaseFont(const QFont* Value) {
  if (!Value) throw EheTextDrawerException(QStringLiteral("SetBaseFont: 'Value' must be specified."));
  FETODist.clear();
  FBaseFont = *Value;
  FFontStock->SetBaseFont(Value);
  MeasureCell();
  TFontStyles s;
  s.set(fsBold, Value->bold());
  s.set(fsItalic, Value->italic());
  s.set(fsUnderline, Value->underline());
  s.set(fsStrikeOut, Value->strikeOut());
  SetStyle(s);
}

void TheTextDrawer::SetBaseStyle(TFontStyles Value) {
  if (Value == FCalcExtentBaseStyle) return;
  const int cur = FFontStock->Style();
  FCalcExtentBaseStyle = Value;
  FETODist.clear();
  MeasureCell();
  FFontStock->SetStyle(cur);
}

void TheTextDrawer::SetStyle(TFontStyles Value) {
  FFontStock->SetStyle(FontStylesToIndex(Value));
  // While painting, the painter must follow the stock; otherwise BeginDrawing sets the font later.
  if (FDC) FDC->setFont(FFontStock->FontHandle());
}

void TheTextDrawer::ApplyColors() {
  if (!FDC) return;
  FDC->setPen(InkQColor(FColor));
}

void TheTextDrawer::SetForeColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  ApplyColors();
}

void TheTextDrawer::SetBackColor(TColor Value) { FBkColor = Value; }

void TheTextDrawer::SetCharExtra(int Value) {
  if (Value == FCharExtra) return;
  FCharExtra = Value;
  // The extra space is part of the cell width, so a wide character may now need a different number
  // of columns.
  FColumnsCache.clear();
}

void TheTextDrawer::ReleaseTemporaryResources() { FFontStock->ReleaseFontHandles(); }

// A nested call must pass the same painter and only raises the count. The outermost call saves the
// painter's state, and the matching EndDrawing restores it.
void TheTextDrawer::BeginDrawing(QPainter* DC) {
  assert(DC);
  if (FDC) {
    assert(FDC == DC);
    ++FDrawingCount;
    return;
  }
  FDC = DC;
  FDC->save();
  // The handles may have been released since the last paint.
  FFontStock->SetStyle(FFontStock->Style());
  FDC->setFont(FFontStock->FontHandle());
  ApplyColors();
  FDrawingCount = 1;
}

void TheTextDrawer::EndDrawing() {
  assert(FDrawingCount > 0);
  if (FDrawingCount <= 0) return;
  if (--FDrawingCount == 0) {
    FDC->restore();
    FDC = nullptr;
  }
}

int TheTextDrawer::CharColumns(QStringView Ch) const {
  if (Ch.isEmpty()) return 1;
  const char16_t c = Ch.at(0).unicode();
  // The control forces a fixed-pitch font: Latin, Greek and Cyrillic fit a cell.
  if (c < 0x0500 && !QChar::isHighSurrogate(c)) return 1;
  // A surrogate pair is cached under its full code point, so characters that share a high
  // surrogate don't share a width.
  const char32_t key =
      (QChar::isHighSurrogate(c) && Ch.size() > 1) ? QChar::surrogateToUcs4(c, Ch.at(1).unicode()) : c;
  auto it = FColumnsCache.constFind(key);
  if (it != FColumnsCache.constEnd()) return *it;
  const int cw = std::max(1, GetCharWidth());
  // Measured in the stock's base font and not the current style, so changing style while painting
  // does not change a character's columns.
  const qreal w = QFontMetricsF(FFontStock->BaseFont()).horizontalAdvance(Ch.toString());
  // With a cell of 8, a width of 15 gives 1.875 and so 2 columns; 8.05 gives 1.006, which the 0.01
  // brings back to 1.
  const int cols = std::max(1, int(std::ceil(w / cw - 0.01)));
  FColumnsCache.insert(key, cols);
  return cols;
}

int TheTextDrawer::RealCharWidth(QStringView Ch) const {
  const QFontMetricsF fm(FFontStock->FontHandle());
  const QRectF r = fm.boundingRect(Ch.toString());
  return int(std::ceil(std::max(r.right(), fm.horizontalAdvance(Ch.toString())) - 0.001));
}

int TheTextDrawer::TextWidth(const QString& Text) const { return TextExtent(Text).width(); }

QSize TheTextDrawer::TextExtent(const QString& Text) const {
  QFont f(FBaseFont);
  f.setBold(false);
  f.setItalic(false);
  const QFontMetricsF fm(f);
  return QSize(int(std::ceil(fm.horizontalAdvance(Text) - 0.001)), int(std::ceil(fm.height() - 0.001)));
}

void TheTextDrawer::TextOut(int X, int Y, const QString& Text) {
  if (!FDC) return;
  FDC->drawText(X, Y + FFontStock->Ascent(), Text);
}

void TheTextDrawer::ExtTextOut(int X, int Y, TTextOutOptions Options, QRect ARect, const QString& Text) {
  assert(FDC);
  if (!FDC) return;
  const int cw = GetCharWidth();
  // Cell advances: one per character, whole cells, surrogate pairs together.
  FETODist.assign(static_cast<size_t>(Text.size()), 0);
  // One drawText call is enough only if the variant's own advance equals the cell and each
  // character takes one column and lies below U+0500. Extra character spacing also rules it out.
  bool uniform = FFontStock->CharAdvance() == cw;
  int lastStart = -1;
  for (int i = 0; i < Text.size(); ++i) {
    const bool pair = Text.at(i).isHighSurrogate() && i + 1 < Text.size();
    const int cols = CharColumns(QStringView(Text).mid(i, pair ? 2 : 1));
    if (cols != 1 || Text.at(i).unicode() >= 0x0500) uniform = false;
    // Indexed by UTF-16 unit: a pair's advance stands at its first half, and the second half keeps
    // 0.
    FETODist[static_cast<size_t>(i)] = cols * cw;
    lastStart = i;
    if (pair) ++i;
  }
  if (Options.contains(tooOpaque) && !ARect.isEmpty()) FDC->fillRect(ARect, InkQColor(FBkColor));
  if (Text.isEmpty()) return;
  // An overhanging last glyph (italic) widens the clip so it is not cut.
  if (FFontStock->Style() & 2) {
    const int lastLen = Text.at(lastStart).isHighSurrogate() ? 2 : 1;
    const int real = RealCharWidth(QStringView(Text).mid(lastStart, lastLen));
    const int adv = FETODist[static_cast<size_t>(lastStart)];
    // With an advance of 8 and a real width of 10, the clip grows by 2 pixels to the right.
    if (real > adv) {
      ARect.setRight(ARect.right() + real - adv);
      FETODist[static_cast<size_t>(lastStart)] = real;
    }
  }
  // QRect::right() is the last column inside the rectangle, so the stored edge is one past it.
  FLastClipRight = ARect.right() + 1;
  const bool clip = Options.contains(tooClipped);
  if (clip) FDC->setClipRect(ARect);
  const int baseline = Y + FFontStock->Ascent();
  if (uniform) {
    FDC->drawText(X, baseline, Text);
  } else {
    int x = X;
    for (int i = 0; i < Text.size(); ++i) {
      const bool pair = Text.at(i).isHighSurrogate() && i + 1 < Text.size();
      const QString ch = Text.mid(i, pair ? 2 : 1);
      if (ch.at(0) != QLatin1Char(' ')) FDC->drawText(x, baseline, ch);
      x += FETODist[static_cast<size_t>(i)];
      if (pair) ++i;
    }
  }
  if (clip) FDC->setClipping(false);
}
