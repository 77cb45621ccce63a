// Small vocabulary shared by every part of the editor control: positions,
// selection and search option types, plain routines on UTF-16 text (tab
// expansion, column arithmetic, category scans, case mapping, replacing),
// the clipboard text routines and the UTF-8 probe used when a file is opened.
//
// Positions in TBufferCoord/TDisplayCoord are 1-based. Routines that take a
// "Start" or "Index" use 1-based character positions as well; where a routine
// answers an offset into a QStringView it says so.
#pragma once

#include <QByteArrayView>
#include <QColor>
#include <QRect>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QIODevice;
class QPainter;
class QObject;

// A set of enumeration values, the editor's option sets; Bits must hold one
// bit per enumerator.
template <typename E, typename Bits = std::uint64_t>
class TInkSet {
 public:
  constexpr TInkSet() = default;
  constexpr TInkSet(std::initializer_list<E> values) {
    for (E v : values) bits_ |= bit(v);
  }
  static constexpr TInkSet fromBits(Bits b) {
    TInkSet s;
    s.bits_ = b;
    return s;
  }
  constexpr bool contains(E v) const { return (bits_ & bit(v)) != 0; }
  constexpr TInkSet& include(E v) {
    bits_ |= bit(v);
    return *this;
  }
  constexpr TInkSet& exclude(E v) {
    bits_ &= static_cast<Bits>(~bit(v));
    return *this;
  }
  constexpr TInkSet& set(E v, bool on) { return on ? include(v) : exclude(v); }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr Bits bits() const { return bits_; }
  constexpr TInkSet operator|(TInkSet o) const { return fromBits(static_cast<Bits>(bits_ | o.bits_)); }
  constexpr TInkSet operator&(TInkSet o) const { return fromBits(static_cast<Bits>(bits_ & o.bits_)); }
  constexpr TInkSet operator-(TInkSet o) const { return fromBits(static_cast<Bits>(bits_ & ~o.bits_)); }
  constexpr TInkSet operator+(E v) const { return TInkSet(*this).include(v); }
  constexpr TInkSet operator-(E v) const { return TInkSet(*this).exclude(v); }
  constexpr bool operator==(const TInkSet&) const = default;

 private:
  static constexpr Bits bit(E v) { return static_cast<Bits>(Bits{1} << static_cast<unsigned>(v)); }
  Bits bits_ = 0;
};

// Position in the text buffer: Char is the 1-based character of the line (a
// value past the line's end means the virtual space behind it), Line 1-based.
struct TBufferCoord {
  int Char = 0;
  int Line = 0;
  constexpr bool operator==(const TBufferCoord&) const = default;
  // Ordered by line, then by character.
  constexpr bool operator<(const TBufferCoord& o) const {
    return Line < o.Line || (Line == o.Line && Char < o.Char);
  }
  constexpr bool operator>(const TBufferCoord& o) const { return o < *this; }
  constexpr bool operator<=(const TBufferCoord& o) const { return !(o < *this); }
  constexpr bool operator>=(const TBufferCoord& o) const { return !(*this < o); }
};

// Position on the screen grid: Column after tab expansion, Row differs from the
// line when word wrap or folding is on. Both 1-based.
struct TDisplayCoord {
  int Column = 0;
  int Row = 0;
  constexpr bool operator==(const TDisplayCoord&) const = default;
  constexpr bool operator<(const TDisplayCoord& o) const {
    return Row < o.Row || (Row == o.Row && Column < o.Column);
  }
};

constexpr TBufferCoord MakeBufferCoord(int AChar, int ALine) { return TBufferCoord{AChar, ALine}; }
constexpr TDisplayCoord MakeDisplayCoord(int AColumn, int ARow) { return TDisplayCoord{AColumn, ARow}; }

struct TBufferBlock {
  int BeginLine = 0;
  int BeginChar = 0;
  int EndLine = 0;
  int EndChar = 0;
  constexpr bool operator==(const TBufferBlock&) const = default;
};

enum TInkSelectionMode : std::uint8_t { smNormal = 0, smLine = 1, smColumn = 2 };

enum TInkSearchOption : std::uint8_t {
  ssoMatchCase = 0,
  ssoWholeWord = 1,
  ssoBackwards = 2,
  ssoEntireScope = 3,
  ssoSelectedOnly = 4,
  ssoReplace = 5,
  ssoReplaceAll = 6,
  ssoPrompt = 7
};
using TInkSearchOptions = TInkSet<TInkSearchOption, std::uint8_t>;

// Key press of the editor and of the key-press handler chain; the handler may
// change or clear (set to 0) the key.
using TKeyPressWEvent = std::function<void(QObject* Sender, QChar& Key)>;

// Base exception of the editor.
class EInkError : public std::exception {
 public:
  explicit EInkError(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
  const char* what() const noexcept override { return utf8_.c_str(); }
  const QString& Message() const { return message_; }

 private:
  QString message_;
  std::string utf8_;
};

using TIntArray = std::vector<int>;

using TConvertTabsProcEx = QString (*)(const QString& Line, int TabWidth, bool& HasTabs);
using TTabExpanderProc = QString (*)(const QString& Line, int TabWidth);

// Word-character and white-space tests of the editor take this form.
using TCharCategoryTest = std::function<bool(QChar AChar)>;

// ---- integers
int ClampValue(int x, int mi, int ma);  // ma first, then mi, so mi wins when mi > ma
void SwapIntegers(int& l, int& r);

// ---- tab expansion and columns (tabs are character 9)
// True when Line holds a tab; CharsBefore is the number of characters before
// the first tab (the whole length when there is none).
bool ScanForTabs(QStringView Line, int& CharsBefore);
QString ExpandTabsWidth1Ex(const QString& Line, int TabWidth, bool& HasTabs);
QString ExpandTabsPowerOfTwoEx(const QString& Line, int TabWidth, bool& HasTabs);
QString ExpandTabsGeneralEx(const QString& Line, int TabWidth, bool& HasTabs);
QString ExpandTabsWidth1(const QString& Line, int TabWidth);
QString ExpandTabsPowerOfTwo(const QString& Line, int TabWidth);
QString ExpandTabsGeneral(const QString& Line, int TabWidth);
bool IsPowerOfTwo(int TabWidth);
TConvertTabsProcEx ChooseTabExpanderEx(int TabWidth);
TTabExpanderProc ChooseTabExpander(int TabWidth);
int ExpandedLineLength(QStringView S, int TabWidth);
// 1-based display column of the 1-based character Index of Line.
int CharIndexToCaretPos(int Index, int TabWidth, QStringView Line);

// ---- scans and small string routines
int ScanForCharOfCategory(QStringView Line, int Start, const TCharCategoryTest& IsOfCategory);
int ScanBackForCharOfCategory(QStringView Line, int Start, const TCharCategoryTest& IsOfCategory);
// 0-based offset of the first character 0, 10 or 13 (the length when none).
int FindLineEnd(QStringView Line);
QString EncodeSlashes(const QString& S);
QString DecodeSlashes(const QString& S);
QString StripClassNameAffixes(const QString& AName);
// Fills ARect with ColorCount bands (2..256) from AStartColor to AEndColor.
void DrawGradient(QPainter& ACanvas, const QColor& AStartColor, const QColor& AEndColor, int ColorCount,
                  const QRect& ARect, bool AHorizontal);

// ---- Unicode routines
// 0-based offset of the first Chr in Str; searching for 0 finds the end
// (the length); -1 when absent.
int ScanWideChar(QStringView Str, QChar Chr);
// Case mapping keeps the length: every unit (or surrogate pair) maps to one of
// the same size, so positions found in a mapped copy are valid in the source.
QChar WideCharUpper(QChar C);
QChar WideCharLower(QChar C);
void WideCharUpper(QString& Text);  // in place
void WideCharLower(QString& Text);
int WideCharUpperBuff(QChar* Buffer, int Length);
int WideCharLowerBuff(QChar* Buffer, int Length);
QString UnicodeUpperCase(const QString& S);
QString UnicodeLowerCase(const QString& S);
bool IsWideCharAlphaNumeric(QChar C);
int LastDelimiterW(QStringView Delimiters, QStringView S);
enum : int { rfReplaceAll = 1, rfIgnoreCase = 2 };
QString ReplaceTextW(const QString& S, const QString& OldPattern, const QString& NewPattern, int Flags);
// Compares at most Count units, surrogates sorting above every other unit; the
// end of a view counts as a zero unit.
int CompareWideCodePointOrder(QStringView Str1, QStringView Str2, int Count);
QString RepeatCharW(QChar C, int Count);
QString TrimW(const QString& S);

// The ANSI side: documents without a byte-order mark are read in the Windows
// code page 1252 (or the code page given), and the keyboard's code page is 1252.
int CodePageFromLocale(int Locale);
int KeyboardCodePage();
QChar KeyToUnicode(char C);
QString AnsiToUnicodeCP(const QByteArray& S, int CodePage);
// Characters the code page lacks become "?".
QByteArray UnicodeToAnsiCP(const QString& S, int CodePage);
bool WideCharFitsAnsi(QChar C);

// ---- clipboard (needs a QGuiApplication; without one there is no clipboard)
bool ClipboardHasText();
QString ReadClipboardText();
void WriteClipboardText(const QString& Text);  // an empty text leaves the clipboard untouched

// True when the rest of the device reads as UTF-8: it starts with the
// byte-order mark, or it holds non-ASCII bytes and all of them are valid UTF-8.
// The position is unchanged afterwards. Plain ASCII gives False.
bool IsUTF8Stream(QIODevice& Stream, bool& WithBOM);
// The same judgement on bytes in memory.
bool IsUTF8Bytes(QByteArrayView Bytes, bool& WithBOM);

// Always true here: the wide-character paths are the only ones.
inline constexpr bool PlatformIsUnicode = true;

// Clipboard formats (MIME data keys) that carry the selection mode next to the text.
inline const QString InkEditClipboardFormat = QStringLiteral("InkEdit Control Block Type");
inline const QString IDEBlockClipboardFormat = QStringLiteral("Borland IDE Block Type");
inline const QString ColumnSelectClipboardFormat = QStringLiteral("MSDEVColumnSelect");
