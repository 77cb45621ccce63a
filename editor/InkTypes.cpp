/*
 * Stateless routines on UTF-16 text for an editor, with gradient painting, clipboard access and a
 * UTF-8 test beside them. Tab expansion runs through one two-pass worker, except that widths of 1
 * or less take a plain replacement, and a caller can pick the expander by width as a function
 * pointer. String case mapping goes through one in-place loop that keeps the length, and the
 * case-insensitive replace depends on this, since it searches a mapped copy and cuts from the
 * source. Both code page directions share one table, and code page 1252 is also the fallback when
 * Qt has no converter for the page asked for.
 */
#include "editor/InkTypes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QIODevice>
#include <QMimeData>
#include <QPainter>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cmath>

namespace {

constexpr QChar kTab = QChar(9);

// Rounded a*b/c, halves away from zero; 0 when c is 0.
int MulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  // The product is formed in 64 bits, as two large int factors would overflow before the division
  // brings them back into range.
  const long long num = static_cast<long long>(a) * b;
  const long long half = (c > 0 ? c : -c) / 2;
  // The sign is taken off and put back at the end because integer division truncates towards zero.
  // For -7*1/2 the magnitudes give (7 + 1) / 2 = 4, so the result is -4.
  const bool negative = (num < 0) != (c < 0);
  const long long absNum = num < 0 ? -num : num;
  const long long absC = c < 0 ? -static_cast<long long>(c) : c;
  const long long q = (absNum + half) / absC;
  return static_cast<int>(negative ? -q : q);
}

// A column already on a stop moves on by a whole width: with width 8, column 5 gives 8 and column
// 8 gives 16. The width must not be 0.
int NextTabStop(int column, int tabWidth) { return column + tabWidth - column % tabWidth; }

// Maps whole code points, so a surrogate pair is joined before it is looked up. A result that
// needs a different number of units is dropped and the source units stay, which keeps every later
// offset valid.
template <typename Map>
void MapInPlace(QChar* buffer, int length, Map map) {
  for (int i = 0; i < length; ++i) {
    const QChar c = buffer[i];
    if (c.isHighSurrogate() && i + 1 < length && buffer[i + 1].isLowSurrogate()) {
      const char32_t mapped = map(QChar::surrogateToUcs4(c, buffer[i + 1]));
      if (QChar::requiresSurrogates(mapped)) {
        buffer[i] = QChar(QChar::highSurrogate(mapped));
        buffer[i + 1] = QChar(QChar::lowSurrogate(mapped));
      }
      // Steps over the low half, which would otherwise be mapped again as a unit of its own.
      ++i;
      continue;
    }
    const char32_t mapped = map(c.unicode());
    if (!QChar::requiresSurrogates(mapped)) buffer[i] = QChar(static_cast<char16_t>(mapped));
  }
}

char32_t Upper(char32_t c) { return QChar::toUpper(c); }
char32_t Lower(char32_t c) { return QChar::toLower(c); }

// Windows code page 1252 in the range where it differs from Latin-1; the five
// unassigned bytes map to the control character of the same value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString Cp1252ToUnicode(const QByteArray& s) {
  QString r(s.size(), Qt::Uninitialized);
  QChar* out = r.data();
  for (int i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // Byte 0x80 takes entry 0 and becomes U+20AC, while 0xE9 lies outside the range and keeps its
    // value as U+00E9.
    out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
  }
  return r;
}

// Leaves out untouched when it returns false, so a caller can put its substitute character there
// beforehand.
bool Cp1252FromUnicode(QChar c, char& out) {
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
    out = static_cast<char>(u);
    return true;
  }
  // Units 0x80 to 0x9F are searched as well, because only some stand for themselves: U+0081 is
  // found at index 1, U+0080 is not in the table and fails.
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] == u) {
      out = static_cast<char>(0x80 + i);
      return true;
    }
  }
  return false;
}

// Null when the application object is absent or is not a GUI application, so callers must test the
// result before use.
QClipboard* Clipboard() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  return QGuiApplication::clipboard();
}

}  // namespace

int ClampValue(int x, int mi, int ma) {
  if (x > ma) x = ma;
  if (x < mi) x = mi;
  return x;
}

void SwapIntegers(int& l, int& r) { std::swap(l, r); }

bool ScanForTabs(QStringView Line, int& CharsBefore) {
  const qsizetype at = Line.indexOf(kTab);
  if (at < 0) {
    CharsBefore = static_cast<int>(Line.size());
    return false;
  }
  CharsBefore = static_cast<int>(at);
  return true;
}

QString ExpandTabsWidth1Ex(const QString& Line, int /*TabWidth*/, bool& HasTabs) {
  int before = 0;
  HasTabs = ScanForTabs(Line, before);
  if (!HasTabs) return Line;
  QString r = Line;
  // The non-const data() detaches r from Line, so the writes below do not reach the caller's
  // string.
  QChar* p = r.data();
  for (qsizetype i = before; i < r.size(); ++i)
    if (p[i] == kTab) p[i] = QChar(32);
  return r;
}

namespace {

// Two passes: measure, then write; one allocation. A tab becomes a run of tab
// characters ending on the next stop, so each display column holds one unit.
QString ExpandTabsImpl(const QString& Line, int TabWidth, bool& HasTabs, bool powerOfTwo) {
  int before = 0;
  HasTabs = ScanForTabs(Line, before);
  if (!HasTabs) return Line;
  const QChar* src = Line.constData();
  const qsizetype n = Line.size();
  const int mask = TabWidth - 1;
  // The characters before the first tab take one column each, so counting can start there.
  long long column = before;
  for (qsizetype i = before; i < n; ++i) {
    // Both forms give the next stop. With width 8 and column 5, (5 + 8) & ~7 is 8 and 5 + 8 - 5 is
    // 8.
    if (src[i] == kTab)
      column = powerOfTwo ? ((column + TabWidth) & ~static_cast<long long>(mask))
                          : column + TabWidth - column % TabWidth;
    else
      ++column;
  }
  QString r(static_cast<qsizetype>(column), Qt::Uninitialized);
  QChar* out = r.data();
  std::copy(src, src + before, out);
  long long col = before;
  for (qsizetype i = before; i < n; ++i) {
    if (src[i] == kTab) {
      // This pass must advance exactly as the measuring pass did, or it would write past the
      // buffer or leave units unset. With width 4, "a", tab, "b" measures 5 and becomes "a", three
      // tab characters and "b".
      const long long run = TabWidth - col % TabWidth;
      std::fill(out + col, out + col + run, kTab);
      col += run;
    } else {
      out[col++] = src[i];
    }
  }
  return r;
}

}  // namespace

QString ExpandTabsPowerOfTwoEx(const QString& Line, int TabWidth, bool& HasTabs) {
  // Zero and negative widths must be caught here, since the worker divides by the width.
  if (TabWidth <= 1) return ExpandTabsWidth1Ex(Line, TabWidth, HasTabs);
  // The width is tested again, so a width that is no power of two still expands correctly, by the
  // modulo form.
  return ExpandTabsImpl(Line, TabWidth, HasTabs, IsPowerOfTwo(TabWidth));
}

QString ExpandTabsGeneralEx(const QString& Line, int TabWidth, bool& HasTabs) {
  if (TabWidth <= 1) return ExpandTabsWidth1Ex(Line, TabWidth, HasTabs);
  return ExpandTabsImpl(Line, TabWidth, HasTabs, false);
}

QString ExpandTabsWidth1(const QString& Line, int TabWidth) {
  bool has = false;
  return ExpandTabsWidth1Ex(Line, TabWidth, has);
}

QString ExpandTabsPowerOfTwo(const QString& Line, int TabWidth) {
  bool has = false;
  return ExpandTabsPowerOfTwoEx(Line, TabWidth, has);
}

QString ExpandTabsGeneral(const QString& Line, int TabWidth) {
  bool has = false;
  return ExpandTabsGeneralEx(Line, TabWidth, has);
}

bool IsPowerOfTwo(int TabWidth) {
  // Clearing the lowest set bit leaves 0 only for a power of two: 8 & 7 is 0, 6 & 5 is 4. Powers
  // above 65536 are refused and take the general path, with the same result.
  return TabWidth >= 2 && TabWidth <= 65536 && (TabWidth & (TabWidth - 1)) == 0;
}

// The expander for width 1 ignores its TabWidth argument, so the choice has to be made anew when
// the tab width changes.
TConvertTabsProcEx ChooseTabExpanderEx(int TabWidth) {
  if (TabWidth <= 1) return &ExpandTabsWidth1Ex;
  if (IsPowerOfTwo(TabWidth)) return &ExpandTabsPowerOfTwoEx;
  return &ExpandTabsGeneralEx;
}

TTabExpanderProc ChooseTabExpander(int TabWidth) {
  if (TabWidth <= 1) return &ExpandTabsWidth1;
  if (IsPowerOfTwo(TabWidth)) return &ExpandTabsPowerOfTwo;
  return &ExpandTabsGeneral;
}

int ExpandedLineLength(QStringView S, int TabWidth) {
  // A floor of 1 avoids a division by zero and makes a tab count as one column.
  const int width = std::max(1, TabWidth);
  int column = 0;
  for (QChar c : S) column = (c == kTab) ? NextTabStop(column, width) : column + 1;
  return column;
}

int CharIndexToCaretPos(int Index, int TabWidth, QStringView Line) {
  if (Index < 2) return 1;
  int before = 0;
  // When the first tab sits at or after Index, nothing before the character is widened, so column
  // and index agree.
  if (TabWidth <= 1 || !ScanForTabs(Line, before) || before + 1 >= Index) return Index;
  int column = before;
  qsizetype i = before;
  // Walks the characters from the first tab up to, but not including, Index; positions past the
  // line's end count one column each. For "ab", tab, "c" with width 8 and Index 4, the column goes
  // from 2 to 8 and the result is 9.
  for (int remaining = Index - before - 1; remaining > 0; --remaining, ++i) {
    if (i < Line.size() && Line[i] == kTab)
      column = NextTabStop(column, TabWidth);
    else
      ++column;
  }
  return column + 1;
}

// The character at Start is tested too. The answer is 1-based, so 0 is free to mean no match, a
// Start outside the line or an empty test function.
int ScanForCharOfCategory(QStringView Line, int Start, const TCharCategoryTest& IsOfCategory) {
  if (Start < 1 || Start > Line.size() || !IsOfCategory) return 0;
  for (qsizetype p = Start; p <= Line.size(); ++p)
    if (IsOfCategory(Line[p - 1])) return static_cast<int>(p);
  return 0;
}

int ScanBackForCharOfCategory(QStringView Line, int Start, const TCharCategoryTest& IsOfCategory) {
  if (Start < 1 || Start > Line.size() || !IsOfCategory) return 0;
  for (int p = Start; p >= 1; --p)
    if (IsOfCategory(Line[p - 1])) return p;
  return 0;
}

int FindLineEnd(QStringView Line) {
  for (qsizetype i = 0; i < Line.size(); ++i) {
    const char16_t c = Line[i].unicode();
    if (c == 0 || c == 10 || c == 13) return static_cast<int>(i);
  }
  return static_cast<int>(Line.size());
}

// Backslashes are doubled so that the pair backslash and dot can only stand for a slash, which
// keeps the encoding reversible.
QString EncodeSlashes(const QString& S) {
  QString r;
  r.reserve(S.size() * 2);
  for (QChar c : S) {
    if (c == u'\\')
      r += QStringLiteral("\\\\");
    else if (c == u'/')
      r += QStringLiteral("\\.");
    else
      r += c;
  }
  return r;
}

QString DecodeSlashes(const QString& S) {
  QString r;
  r.reserve(S.size());
  for (qsizetype i = 0; i < S.size(); ++i) {
    if (S[i] == u'\\' && i + 1 < S.size()) {
      // Whatever follows the backslash is consumed, and anything but a second backslash gives a
      // slash, not just a dot. A lone backslash at the end is copied as it is.
      r += (S[i + 1] == u'\\') ? QChar(u'\\') : QChar(u'/');
      ++i;
    } else {
      r += S[i];
    }
  }
  return r;
}

// Turns "TInkCppHighlighter" into "Cpp" and "TFoo" into "Foo". A leading lower-case t goes as
// well, so "text" becomes "ext".
QString StripClassNameAffixes(const QString& AName) {
  QString r = AName;
  if (!r.isEmpty() && (r[0] == u'T' || r[0] == u't')) {
    if (r.startsWith(QLatin1String("TInk"), Qt::CaseInsensitive))
      r.remove(0, 4);
    else
      r.remove(0, 1);
  }
  if (r.endsWith(QLatin1String("highlighter"), Qt::CaseInsensitive)) r.chop(11);
  return r;
}

void DrawGradient(QPainter& ACanvas, const QColor& AStartColor, const QColor& AEndColor, int ColorCount,
                  const QRect& ARect, bool AHorizontal) {
  const QColor s = AStartColor.toRgb();
  const QColor e = AEndColor.toRgb();
  const int dr = e.red() - s.red();
  const int dg = e.green() - s.green();
  const int db = e.blue() - s.blue();
  // At least two bands are needed, because the colour steps divide by count - 1.
  const int count = ClampValue(ColorCount, 2, 256);
  for (int i = 0; i < count; ++i) {
    // Dividing by count - 1 gives the first band exactly the start colour and the last one the end
    // colour.
    const QColor band(s.red() + MulDiv(i, dr, count - 1), s.green() + MulDiv(i, dg, count - 1),
                      s.blue() + MulDiv(i, db, count - 1));
    QRect r;
    if (AHorizontal) {
      // Each band ends where the same formula starts the next, so rounding leaves no gap or
      // overlap. Width 10 in 4 bands has edges 0, 3, 5, 8 and 10.
      const int x1 = ARect.left() + MulDiv(i, ARect.width(), count);
      const int x2 = ARect.left() + MulDiv(i + 1, ARect.width(), count);
      r = QRect(QPoint(x1, ARect.top()), QSize(x2 - x1, ARect.height()));
    } else {
      const int y1 = ARect.top() + MulDiv(i, ARect.height(), count);
      const int y2 = ARect.top() + MulDiv(i + 1, ARect.height(), count);
      r = QRect(QPoint(ARect.left(), y1), QSize(ARect.width(), y2 - y1));
    }
    // With more bands than pixels some come out empty and are skipped.
    if (!r.isEmpty()) ACanvas.fillRect(r, band);
  }
}

int ScanWideChar(QStringView Str, QChar Chr) {
  if (Chr.unicode() == 0) return static_cast<int>(Str.size());
  return static_cast<int>(Str.indexOf(Chr));
}

QChar WideCharUpper(QChar C) {
  const char32_t m = QChar::toUpper(static_cast<char32_t>(C.unicode()));
  return QChar::requiresSurrogates(m) ? C : QChar(static_cast<char16_t>(m));
}

QChar WideCharLower(QChar C) {
  const char32_t m = QChar::toLower(static_cast<char32_t>(C.unicode()));
  return QChar::requiresSurrogates(m) ? C : QChar(static_cast<char16_t>(m));
}

// Text.data() detaches a shared string first, so UnicodeUpperCase can map its copy without
// changing the argument.
void WideCharUpper(QString& Text) { MapInPlace(Text.data(), static_cast<int>(Text.size()), Upper); }
void WideCharLower(QString& Text) { MapInPlace(Text.data(), static_cast<int>(Text.size()), Lower); }

int WideCharUpperBuff(QChar* Buffer, int Length) {
  if (Buffer && Length > 0) MapInPlace(Buffer, Length, Upper);
  // The length is returned even for a null buffer, and a negative one becomes 0.
  return std::max(0, Length);
}

int WideCharLowerBuff(QChar* Buffer, int Length) {
  if (Buffer && Length > 0) MapInPlace(Buffer, Length, Lower);
  return std::max(0, Length);
}

QString UnicodeUpperCase(const QString& S) {
  QString r = S;
  WideCharUpper(r);
  return r;
}

QString UnicodeLowerCase(const QString& S) {
  QString r = S;
  WideCharLower(r);
  return r;
}

// Looks at one unit only, so neither half of a surrogate pair counts as a letter or number.
bool IsWideCharAlphaNumeric(QChar C) { return C.isLetterOrNumber(); }

int LastDelimiterW(QStringView Delimiters, QStringView S) {
  for (qsizetype i = S.size(); i >= 1; --i)
    if (Delimiters.contains(S[i - 1])) return static_cast<int>(i);
  return 0;
}

QString ReplaceTextW(const QString& S, const QString& OldPattern, const QString& NewPattern, int Flags) {
  // An empty pattern would match at every position without moving on, so it is refused.
  if (OldPattern.isEmpty()) return S;
  const bool ignoreCase = (Flags & rfIgnoreCase) != 0;
  const QString hay = ignoreCase ? UnicodeUpperCase(S) : S;
  const QString needle = ignoreCase ? UnicodeUpperCase(OldPattern) : OldPattern;
  QString r;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = hay.indexOf(needle, from, Qt::CaseSensitive);
    if (at < 0) break;
    // The kept text comes from S, not from the upper-case copy. Replacing "a" by "b" in "xaYA"
    // with both flags set gives "xbYb".
    r += QStringView(S).mid(from, at - from);
    r += NewPattern;
    // The search resumes behind the match in the source, so inserted text is never searched and a
    // replacement containing the pattern cannot loop.
    from = at + OldPattern.size();
    if ((Flags & rfReplaceAll) == 0) break;
  }
  r += QStringView(S).mid(from);
  return r;
}

int CompareWideCodePointOrder(QStringView Str1, QStringView Str2, int Count) {
  static constexpr char16_t fix[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x2000, 0x2000,
                                       0xF800, 0xF800, 0xF800, 0xF800};
  int diff = 0;
  for (int i = 0; i < Count; ++i) {
    const char16_t a = i < Str1.size() ? Str1[i].unicode() : 0;
    const char16_t b = i < Str2.size() ? Str2[i].unicode() : 0;
    const auto fa = static_cast<char16_t>(a + fix[a >> 11]);
    const auto fb = static_cast<char16_t>(b + fix[b >> 11]);
    diff = static_cast<int>(fa) - static_cast<int>(fb);
    // A zero unit, real or from past the end, stops the comparison, so a prefix sorts first: "ab"
    // against "abc" gives 0 - 99 = -99.
    if (diff != 0 || a == 0 || b == 0) break;
  }
  return diff;
}

QString RepeatCharW(QChar C, int Count) { return Count > 0 ? QString(Count, C) : QString(); }

QString TrimW(const QString& S) {
  qsizetype b = 0;
  qsizetype e = S.size();
  while (b < e && S[b].unicode() <= 32) ++b;
  while (e > b && S[e - 1].unicode() <= 32) --e;
  // For a text of blanks and control characters alone, b has met e and the result is empty. A
  // no-break space (U+00A0) is above 32 and is kept.
  return S.mid(b, e - b);
}

int CodePageFromLocale(int /*Locale*/) { return 1252; }

int KeyboardCodePage() { return CodePageFromLocale(0); }

QChar KeyToUnicode(char C) { return Cp1252ToUnicode(QByteArray(1, C)).at(0); }

QString AnsiToUnicodeCP(const QByteArray& S, int CodePage) {
  switch (CodePage) {
    case 65001:
      return QString::fromUtf8(S);
    case 28591:
      return QString::fromLatin1(S);
    case 1252:
    case 0:
      return Cp1252ToUnicode(S);
    default:
      break;
  }
  // Other pages are looked up by name, so 1251 asks for "windows-1251".
  QStringDecoder decoder(QByteArray("windows-" + QByteArray::number(CodePage)).constData());
  if (!decoder.isValid()) return Cp1252ToUnicode(S);
  return decoder.decode(S);
}

QByteArray UnicodeToAnsiCP(const QString& S, int CodePage) {
  switch (CodePage) {
    case 65001:
      return S.toUtf8();
    case 1252:
    case 0:
      break;
    default: {
      QStringEncoder encoder(QByteArray("windows-" + QByteArray::number(CodePage)).constData());
      if (encoder.isValid()) return encoder.encode(S);
    }
  }
  QByteArray r(S.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < S.size(); ++i) {
    // Set afresh for each unit and kept when the conversion refuses it. A surrogate pair therefore
    // becomes two question marks.
    char c = '?';
    Cp1252FromUnicode(S[i], c);
    r[i] = c;
  }
  return r;
}

bool WideCharFitsAnsi(QChar C) {
  char out = 0;
  return Cp1252FromUnicode(C, out);
}

bool ClipboardHasText() {
  QClipboard* cb = Clipboard();
  if (!cb) return false;
  const QMimeData* md = cb->mimeData();
  return md && md->hasText();
}

QString ReadClipboardText() {
  QClipboard* cb = Clipboard();
  return cb ? cb->text() : QString();
}

void WriteClipboardText(const QString& Text) {
  if (Text.isEmpty()) return;
  if (QClipboard* cb = Clipboard()) cb->setText(Text);
}

bool IsUTF8Stream(QIODevice& Stream, bool& WithBOM) {
  WithBOM = false;
  // peek() leaves the position where it was, also on sequential devices. The
  // whole rest is judged: a text that is ASCII for its first pages and holds
  // its first other character far down is still UTF-8.
  const qint64 Left = Stream.isSequential() ? Stream.bytesAvailable() : Stream.size() - Stream.pos();
  // A position past the end would give a negative count, which becomes an empty probe and the
  // answer false. On a sequential device only the bytes already available are judged.
  const QByteArray probe = Stream.peek(std::max<qint64>(Left, 0));
  return IsUTF8Bytes(probe, WithBOM);
}

bool IsUTF8Bytes(QByteArrayView Bytes, bool& WithBOM) {
  WithBOM = Bytes.startsWith("\xEF\xBB\xBF");
  // The mark alone decides; the bytes behind it are not checked.
  if (WithBOM) return true;
  qsizetype i = 0;
  const qsizetype n = Bytes.size();
  while (i < n && uchar(Bytes[i]) < 0x80) ++i;
  if (i == n) return false;  // plain ASCII: the caller takes the ANSI code page
  // Stateless makes a sequence cut off at the end an error instead of keeping it for a later call.
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  // Decoded only for the error flag. Starting at the first non-ASCII byte cannot split a
  // character, since everything before it is a single-byte one.
  const QString ignored = decoder.decode(Bytes.sliced(i));
  return !decoder.hasError();
}
