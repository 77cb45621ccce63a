/*
 * Lays out and draws the blocks of text above and below a printed page, and stores them as a
 * binary stream or a slash-separated string. InitPrint must run before Print: it fixes date, time,
 * page count and title for the run, sorts the items by line, renumbers the lines and measures them
 * at the current resolution. Print then expands each item's macros for one page and draws from
 * those stored measurements. The margins are kept as a borrowed pointer, so they must outlive the
 * printing. Changes to items, fonts or resolution reach the layout only through another InitPrint.
 */
#include "editor/print/InkEditPrintHeaderFooter.h"

#include "editor/InkCanvasText.h"
#include "editor/InkTypes.h"
#include "editor/print/InkPrintStream.h"

#include <QDate>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

// Works greedily from the largest value down; because the subtractive pairs such as CM and IV sit
// in the table in order, no look-ahead is needed. 1994 takes M (994 left), CM (94), XC (4) and IV,
// giving MCMXCIV. The descending order must be kept.
QString IntToRoman(int Value) {
  if (Value <= 0) return QString();
  static const struct {
    int v;
    const char* s;
  } table[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
               {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  QString r;
  for (const auto& t : table) {
    while (Value >= t.v) {
      r += QLatin1String(t.s);
      Value -= t.v;
    }
  }
  return r;
}

// A point is 1/72 inch, so 10 points at 600 pixels per inch give 83.3, rounded to 83 pixels. A
// font set in pixels reports no positive point size and counts as 10 points; the result is at
// least one pixel.
QFont TInkPrintFont::ForResolution(int Ppi) const {
  QFont f = Font;
  const double pt = Font.pointSizeF() > 0 ? Font.pointSizeF() : 10.0;
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pt * Ppi / 72.0))));
  return f;
}

namespace {

// Falls back to a second family when the system has no exact match for the first. The size is set
// last because the fallback replaces the whole font object.
TInkPrintFont ArialTen() {
  TInkPrintFont f;
  f.Font = QFont(QStringLiteral("Arial"));
  if (!QFontInfo(f.Font).exactMatch()) f.Font = QFont(QStringLiteral("DejaVu Sans"));
  f.Font.setPointSize(10);
  f.Color = clBlack;
  return f;
}

// These bits are part of both stored forms, so their values must stay in step with SetStyleBits;
// bold plus underline is 1 + 4 = 5.
int StyleBits(const QFont& F) {
  return (F.bold() ? 1 : 0) | (F.italic() ? 2 : 0) | (F.underline() ? 4 : 0) | (F.strikeOut() ? 8 : 0);
}

void SetStyleBits(QFont& F, int Bits) {
  F.setBold((Bits & 1) != 0);
  F.setItalic((Bits & 2) != 0);
  F.setUnderline((Bits & 4) != 0);
  F.setStrikeOut((Bits & 8) != 0);
}

// The font part of the records: character set, colour, height, name,
// pitch, size, style.
void WriteFont(QIODevice& S, const TInkPrintFont& F, bool WithStyle = true) {
  using namespace InkPrintStream;
  WriteU8(S, 1);  // the default character set
  WriteI32(S, F.Color);
  // The height is derived from the point size at 96 dots per inch: 10 points give 13.33, stored as
  // -13. Loading skips it and takes the size field.
  WriteI32(S, -static_cast<int>(std::lround(F.Font.pointSizeF() * 96 / 72)));
  WriteAnsi(S, F.Font.family());
  WriteU8(S, 0);  // default pitch
  WriteI32(S, static_cast<int>(std::lround(F.Font.pointSizeF())));
  if (WithStyle) WriteU8(S, static_cast<std::uint8_t>(StyleBits(F.Font)));
}

}  // namespace

// ---------------------------------------------------------------- item

QString THeaderFooterItem::GetText(int NumPages, int PageNum, bool Roman, const QString& Title, const QString& ATime,
                                   const QString& ADate) const {
  // An item that is blank after trimming prints nothing, not even its spaces.
  if (TrimW(FText).isEmpty()) return QString();
  const auto number = [Roman](int n) { return Roman ? IntToRoman(n) : QString::number(n); };
  const QString& s = FText;
  QString r;
  int i = 0;
  const int n = static_cast<int>(s.size());
  while (i < n) {
    // Scans for pairs of "$" and copies the text between them unchanged. Replacement values go
    // straight to the result and are never scanned again, so a title containing "$DATE$" appears
    // literally.
    const int open = static_cast<int>(s.indexOf(QLatin1Char('$'), i));
    if (open < 0) {
      r += s.mid(i);
      break;
    }
    r += s.mid(i, open - i);
    const int close = static_cast<int>(s.indexOf(QLatin1Char('$'), open + 1));
    // A "$" without a partner is ordinary text, and so is everything after it.
    if (close < 0) {
      r += s.mid(open);
      break;
    }
    // The candidate includes both "$" signs and is compared in upper case, so macros match in any
    // letter case.
    const QString macro = UnicodeUpperCase(s.mid(open, close - open + 1));
    QString value;
    bool found = true;
    if (macro == QLatin1String("$PAGENUM$"))
      value = number(PageNum);
    else if (macro == QLatin1String("$PAGECOUNT$"))
      value = number(NumPages);
    else if (macro == QLatin1String("$TITLE$"))
      value = Title;
    else if (macro == QLatin1String("$DATE$"))
      value = ADate;
    else if (macro == QLatin1String("$TIME$"))
      value = ATime;
    else if (macro == QLatin1String("$DATETIME$"))
      value = ADate + QLatin1Char(' ') + ATime;
    else if (macro == QLatin1String("$TIMEDATE$"))
      value = ATime + QLatin1Char(' ') + ADate;
    else
      found = false;
    if (found) {
      r += value;
      i = close + 1;
    } else {
      // With "$5 of $PAGENUM$" on page 3, the first candidate "$5 of $" is unknown: "$5 of " is
      // copied, scanning resumes at the second "$", and the result is "$5 of 3".
      r += s.mid(open, close - open);  // the second "$" opens the next candidate
      i = close;
    }
  }
  return r;
}

// The field order is the file format and must match LoadFromStream exactly, as the record carries
// no field names or lengths of its own fields.
void THeaderFooterItem::SaveToStream(QIODevice& S) const {
  using namespace InkPrintStream;
  WriteWide(S, FText);
  WriteI32(S, FLineNumber);
  WriteFont(S, FFont);
  WriteU8(S, FAlignment);
}

void THeaderFooterItem::LoadFromStream(QIODevice& S) {
  using namespace InkPrintStream;
  // The whole record is read into locals, including fields that are not used, to keep the stream
  // position right for the next item.
  const QString text = ReadWide(S);
  const int line = ReadI32(S);
  ReadU8(S);  // character set
  const TColor color = ReadI32(S);
  ReadI32(S);  // height: the size below decides
  const QString name = ReadAnsi(S);
  ReadU8(S);  // pitch
  const int size = ReadI32(S);
  const int style = ReadU8(S);
  const int align = ReadU8(S);
  FText = text;
  FLineNumber = line;
  FFont.Color = color;
  FFont.Font = QFont(name);
  // Qt rejects point sizes of zero or less, so a stored size is brought into range first.
  FFont.Font.setPointSize(std::clamp(size, 1, 1638));
  SetStyleBits(FFont.Font, style);
  // An alignment value beyond the known ones becomes left-justified instead of an invalid enum
  // value.
  FAlignment = align <= taCenter ? static_cast<TAlignment>(align) : taLeftJustify;
}

QString THeaderFooterItem::AsString() const {
  const int size = static_cast<int>(std::lround(FFont.Font.pointSizeF()));
  return EncodeSlashes(FText) + QLatin1Char('/') + QString::number(1) + QLatin1Char('/') +
         QString::number(FFont.Color) + QLatin1Char('/') + QString::number(-std::lround(size * 96 / 72.0)) +
         QLatin1Char('/') + EncodeSlashes(FFont.Font.family()) + QLatin1Char('/') + QString::number(0) +
         QLatin1Char('/') + QString::number(96) + QLatin1Char('/') + QString::number(size) + QLatin1Char('/') +
         QString::number(StyleBits(FFont.Font)) + QLatin1Char('/') + QString::number(FLineNumber) +
         QLatin1Char('/') + QString::number(FAlignment);
}

void THeaderFooterItem::SetAsString(const QString& Value) {
  const QStringList f = Value.split(QLatin1Char('/'));
  // Missing or non-numeric fields read as empty or 0, so a shortened string still loads: an absent
  // size becomes 10 points and an absent alignment becomes left.
  const auto field = [&](int i) { return i < f.size() ? f.at(i) : QString(); };
  const auto num = [&](int i) {
    bool ok = false;
    const int v = field(i).toInt(&ok);
    return ok ? v : 0;
  };
  FText = DecodeSlashes(field(0));
  FFont.Color = num(2);
  FFont.Font = QFont(DecodeSlashes(field(4)));
  const int size = num(7);
  FFont.Font.setPointSize(size > 0 ? size : 10);
  SetStyleBits(FFont.Font, num(8));
  FLineNumber = num(9);
  const int a = num(10);
  FAlignment = a >= 0 && a <= taCenter ? static_cast<TAlignment>(a) : taLeftJustify;
}

// ---------------------------------------------------------------- block

THeaderFooter::THeaderFooter(THeaderFooterType AType) : FType(AType), FDefaultFont(ArialTen()) {}

THeaderFooter::~THeaderFooter() = default;

// A null Font takes a copy of the default font as it is now; later changes to the default do not
// reach the item. The returned position suits Get until InitPrint sorts the items.
int THeaderFooter::Add(const QString& Text, const TInkPrintFont* Font, TAlignment Alignment, int LineNumber) {
  auto item = std::make_unique<THeaderFooterItem>();
  item->FText = Text;
  item->FFont = Font ? *Font : FDefaultFont;
  item->FAlignment = Alignment;
  item->FLineNumber = LineNumber;
  item->FIndex = Count();
  FItems.push_back(std::move(item));
  return Count() - 1;
}

// Matches the index stored in the item, not its place in the list, which sorting may have changed.
// An index that is not found changes nothing.
void THeaderFooter::Delete(int Index) {
  for (auto it = FItems.begin(); it != FItems.end(); ++it) {
    if ((*it)->FIndex == Index) {
      FItems.erase(it);
      return;
    }
  }
}

void THeaderFooter::Clear() { FItems.clear(); }

// Closes gaps in the numbering by counting runs of equal line numbers: 2, 2, 5 becomes 1, 1, 2.
// Items must already be in line order for one line to form one run. Each run also gets a fresh,
// zeroed FLineInfo entry, reached as line number minus one.
void THeaderFooter::FixLines() {
  FLineInfo.clear();
  FLineCount = 0;
  int previous = 0;
  bool first = true;
  for (auto& item : FItems) {
    // The comparison uses the old number, saved before the item is overwritten below; the flag
    // makes the first item open a line whatever its number is.
    if (first || item->FLineNumber != previous) {
      previous = item->FLineNumber;
      ++FLineCount;
      FLineInfo.emplace_back();
    }
    first = false;
    item->FLineNumber = FLineCount;
  }
}

void THeaderFooter::CalcHeight(QPainter& ACanvas) {
  if (FItems.empty()) {
    // A height of -1 marks an empty block, which Print skips together with its frame.
    FFrameHeight = -1;
    return;
  }
  FFrameHeight = 0;
  int currentLine = -1;
  int lineTop = 0;
  for (auto& item : FItems) {
    ACanvas.setFont(item->FFont.ForResolution(FPixPrInch));
    const QFontMetrics fm = ACanvas.fontMetrics();
    if (item->FLineNumber != currentLine) {
      currentLine = item->FLineNumber;
      lineTop = FFrameHeight;
    }
    TLineInfo& info = FLineInfo.at(static_cast<size_t>(currentLine - 1));
    const int h = CanvasTextHeight(ACanvas, QStringLiteral("W"));
    info.LineHeight = std::max(info.LineHeight, h);
    // The largest distance from line top to baseline is kept, so that texts in different font
    // sizes can stand on one baseline.
    info.MaxBaseDist = std::max(info.MaxBaseDist, fm.height() - fm.descent());
    FFrameHeight = std::max(FFrameHeight, lineTop + h);
  }
  FFrameHeight += 2 * (FMargins ? FMargins->PHFInternalMargin : 0);
}

void THeaderFooter::InitPrint(QPainter& ACanvas, int NumPages, const QString& Title, TInkEditPrintMargins* Margins) {
  // Measuring sets fonts on the canvas; saving and restoring keeps that from the caller.
  ACanvas.save();
  const QLocale locale;
  // Date and time are taken once here, so every page of a run shows the same moment.
  FDate = locale.toString(QDate::currentDate(), QLocale::ShortFormat);
  FTime = locale.toString(QTime::currentTime(), QLocale::LongFormat);
  FNumPages = NumPages;
  FMargins = Margins;
  FTitle = Title;
  // A stable sort keeps items of the same line in their existing order. It has to precede
  // FixLines, which in turn has to precede CalcHeight.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const auto& a, const auto& b) { return a->FLineNumber < b->FLineNumber; });
  FixLines();
  CalcHeight(ACanvas);
  ACanvas.restore();
}

void THeaderFooter::DrawFrame(QPainter& ACanvas) {
  if (FFrameTypes.empty() || !FMargins) return;
  const TInkEditPrintMargins& m = *FMargins;
  // Box controls the outline and shading the fill, independently; shading alone is drawn without a
  // border.
  ACanvas.setPen(FFrameTypes.contains(ftBox) ? QPen(TColorToQColor(FLineColor)) : QPen(Qt::NoPen));
  ACanvas.setBrush(FFrameTypes.contains(ftShaded) ? QBrush(TColorToQColor(FShadedColor)) : QBrush(Qt::NoBrush));
  if (FFrameTypes.contains(ftBox) || FFrameTypes.contains(ftShaded)) {
    // A header's frame reaches upward from PHeader and a footer's downward from PFooter, so the
    // rule drawn below lies on the header's bottom edge or the footer's top edge.
    const QRect r = FType == hftHeader ? QRect(QPoint(m.PLeft, m.PHeader - FFrameHeight), QPoint(m.PRight, m.PHeader))
                                       : QRect(QPoint(m.PLeft, m.PFooter), QPoint(m.PRight, m.PFooter + FFrameHeight));
    ACanvas.drawRect(r);
  }
  if (FFrameTypes.contains(ftLine)) {
    ACanvas.setPen(QPen(TColorToQColor(FLineColor)));
    const int y = FType == hftHeader ? m.PHeader : m.PFooter;
    ACanvas.drawLine(m.PLeft, y, m.PRight, y);
  }
}

void THeaderFooter::Print(QPainter& ACanvas, int PageNum) {
  if (FFrameHeight <= 0 || !FMargins) return;
  const TInkEditPrintMargins& m = *FMargins;
  ACanvas.save();
  DrawFrame(ACanvas);
  ACanvas.setBrush(Qt::NoBrush);
  int y = FType == hftFooter ? m.PFooter : m.PHeader - FFrameHeight;
  y += m.PHFInternalMargin;
  // FixLines numbers from 1 without gaps, so each change of line number is a step of one and
  // adding the height of the line just left is enough.
  int currentLine = 1;
  for (auto& item : FItems) {
    const QFont font = item->FFont.ForResolution(FPixPrInch);
    ACanvas.setFont(font);
    ACanvas.setPen(TColorToQColor(item->FFont.Color));
    if (item->FLineNumber != currentLine) {
      y += FLineInfo.at(static_cast<size_t>(currentLine - 1)).LineHeight;
      currentLine = item->FLineNumber;
    }
    const QString text = item->GetText(FNumPages, PageNum, FRomanNumbers, FTitle, FTime, FDate);
    TAlignment align = item->FAlignment;
    // Left and right swap on even pages only; centred text stays in place.
    if (FMirrorPosition && PageNum % 2 == 0) {
      if (align == taLeftJustify)
        align = taRightJustify;
      else if (align == taRightJustify)
        align = taLeftJustify;
    }
    // The width is measured after macro expansion, as right-justified and centred positions depend
    // on the text actually printed.
    const int w = CanvasTextWidth(ACanvas, text);
    int x = m.PLeftHFTextIndent;
    if (align == taRightJustify)
      x = m.PRightHFTextIndent - w;
    else if (align == taCenter)
      x = (m.PLeftHFTextIndent + m.PRightHFTextIndent - w) / 2;
    // Qt takes this point as the text's baseline, hence the line's shared baseline distance is
    // added to its top.
    ACanvas.drawText(QPoint(x, y + FLineInfo.at(static_cast<size_t>(currentLine - 1)).MaxBaseDist), text);
  }
  ACanvas.restore();
}

void THeaderFooter::Assign(const THeaderFooter& Source) {
  // Without this check, Clear would destroy the items about to be copied.
  if (&Source == this) return;
  Clear();
  FType = Source.FType;
  FFrameTypes = Source.FFrameTypes;
  FShadedColor = Source.FShadedColor;
  FLineColor = Source.FLineColor;
  // Items are copied with their own fonts, but resolution, margins and measurements are not, so
  // InitPrint must run before the next Print.
  for (const auto& item : Source.FItems) Add(item->FText, &item->FFont, item->FAlignment, item->FLineNumber);
  FDefaultFont = Source.FDefaultFont;
  FRomanNumbers = Source.FRomanNumbers;
  FMirrorPosition = Source.FMirrorPosition;
}

void THeaderFooter::SaveToStream(QIODevice& S) const {
  using namespace InkPrintStream;
  WriteU8(S, FFrameTypes.bits());
  WriteI32(S, FShadedColor);
  WriteI32(S, FLineColor);
  WriteU8(S, FRomanNumbers ? 1 : 0);
  WriteU8(S, FMirrorPosition ? 1 : 0);
  WriteFont(S, FDefaultFont);
  WriteI32(S, Count());
  for (const auto& item : FItems) item->SaveToStream(S);
}

void THeaderFooter::LoadFromStream(QIODevice& S) {
  using namespace InkPrintStream;
  // The mask keeps just the bits of the three frame types.
  const auto frames = TFrameTypes::fromBits(ReadU8(S) & 7);
  const TColor shaded = ReadI32(S);
  const TColor line = ReadI32(S);
  const bool roman = ReadU8(S) != 0;
  const bool mirror = ReadU8(S) != 0;
  TInkPrintFont def;
  ReadU8(S);
  def.Color = ReadI32(S);
  ReadI32(S);
  def.Font = QFont(ReadAnsi(S));
  ReadU8(S);
  def.Font.setPointSize(std::clamp(ReadI32(S), 1, 1638));
  SetStyleBits(def.Font, ReadU8(S));
  const int count = ReadI32(S);
  // Each item record takes at least 28 bytes: a count beyond that is damage.
  if (count < 0 || static_cast<qint64>(count) * 28 > S.bytesAvailable())
    throw EInkError(QStringLiteral("The print settings hold an item count of %1 that does not fit.").arg(count));
  // Items are collected apart and the members set only once all are read, so an exception on the
  // way leaves the block as it was.
  std::vector<std::unique_ptr<THeaderFooterItem>> items;
  for (int i = 0; i < count; ++i) {
    auto item = std::make_unique<THeaderFooterItem>();
    item->FFont = def;
    item->FIndex = i;
    item->LoadFromStream(S);
    items.push_back(std::move(item));
  }
  FFrameTypes = frames;
  FShadedColor = shaded;
  FLineColor = line;
  FRomanNumbers = roman;
  FMirrorPosition = mirror;
  FDefaultFont = def;
  FItems = std::move(items);
}

// Each item string is encoded again before joining, so its own separators are not taken for those
// between items; SetAsString undoes the two levels in reverse. FixLines renumbers the items
// themselves, which is why this method is not const.
QString THeaderFooter::AsString() {
  FixLines();
  QStringList parts;
  for (const auto& item : FItems) parts << EncodeSlashes(item->AsString());
  return parts.join(QLatin1Char('/'));
}

void THeaderFooter::SetAsString(const QString& Value) {
  Clear();
  if (Value.isEmpty()) return;
  for (const QString& part : Value.split(QLatin1Char('/'))) {
    // A placeholder item is added first and then overwritten in full, line number included, by its
    // decoded part.
    const int i = Add(QString(), nullptr, taLeftJustify, 1);
    Get(i)->SetAsString(DecodeSlashes(part));
  }
}
