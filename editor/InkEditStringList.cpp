/*
 * Holds a text as a vector of line records (string, object, range, attribute, cached expanded
 * length) and converts it from and to bytes. Operations that change the text run under
 * UpdateGuard, so nested calls raise one OnChanging and one OnChange, while separate events tell
 * which lines were inserted, deleted or replaced. Loading detects the encoding, splits the text,
 * adopts its line break and keeps the original bytes with a hash, so that saving can return them
 * unchanged. Expanded lengths are computed on demand; whoever changes lines must also reset or
 * adjust fIndexOfLongestLine, where -1 means unknown.
 */
#include "editor/InkEditStringList.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <utility>

namespace {

constexpr char16_t kLineSeparator = 0x2028;

bool IsBreakChar(char16_t c) { return c == 13 || c == 10 || c == kLineSeparator; }

}  // namespace

// Pairs BeginUpdate with EndUpdate also when an operation raises.
class TInkEditStringList::UpdateGuard {
 public:
  explicit UpdateGuard(TInkEditStringList& l) : list_(l) { list_.BeginUpdate(); }
  ~UpdateGuard() { list_.EndUpdate(); }
  UpdateGuard(const UpdateGuard&) = delete;
  UpdateGuard& operator=(const UpdateGuard&) = delete;

 private:
  TInkEditStringList& list_;
};

// AExpandAtWideGlyphsFunc may be empty; ExpandString tests it before use. The tab expander is
// chosen for one particular width, which is why SetTabWidth replaces it together with fTabWidth.
TInkEditStringList::TInkEditStringList(TExpandAtWideGlyphsFunc AExpandAtWideGlyphsFunc)
    : fConvertTabsProc(ChooseTabExpanderEx(8)), FExpandAtWideGlyphsFunc(std::move(AExpandAtWideGlyphsFunc)) {}

TInkEditStringList::~TInkEditStringList() {
  // Tearing down fires no change events.
  OnChange = nullptr;
  OnChanging = nullptr;
}

// Calls nest. Only the step from 0 to 1 raises OnChanging and only the step back to 0 raises
// OnChange, so SetTextStr adding a thousand lines reports one change.
void TInkEditStringList::BeginUpdate() {
  if (fUpdateCount++ == 0) SetUpdateState(true);
}

void TInkEditStringList::EndUpdate() {
  // An unmatched call is ignored. Were the counter to go to -1, the next BeginUpdate would not see
  // 0 and would raise no OnChanging.
  if (fUpdateCount == 0) return;
  if (--fUpdateCount == 0) SetUpdateState(false);
}

void TInkEditStringList::SetUpdateState(bool Updating) {
  if (Updating) {
    if (OnChanging) OnChanging(this);
  } else if (OnChange) {
    OnChange(this);
  }
}

// Last is the highest index allowed: callers pass Count() for a place to insert at and Count() - 1
// for an existing line. On an empty list the latter is -1, so every index throws.
void TInkEditStringList::CheckIndex(int Index, int Last) const {
  if (Index < 0 || Index > Last)
    throw EInkEditStringList(QStringLiteral("Invalid stringlist index %1").arg(Index));
}

void TInkEditStringList::EnsureRoom(int Needed) {
  if (Needed > fCapacity) SetCapacity(Needed);
}

// fCapacity is the list's own figure and may lie below what the vector has really allocated. It
// can be lowered to Count() but not further, since lines would be lost.
void TInkEditStringList::SetCapacity(int Value) {
  if (Value < Count()) throw EListError(QStringLiteral("Stringlist capacity cannot be smaller than count"));
  if (Value == fCapacity) return;
  // The vector already has the room, so only the recorded figure is raised and no line is moved.
  if (Value > fCapacity && static_cast<size_t>(Value) <= fList.capacity()) {
    fCapacity = Value;
    return;
  }
  // A new vector is filled and swapped in because reserve cannot shrink. The records are moved,
  // not copied, but pointers to them, such as those from GetAttributes, become invalid.
  std::vector<TInkEditStringRec> fresh;
  fresh.reserve(static_cast<size_t>(Value));
  std::move(fList.begin(), fList.end(), std::back_inserter(fresh));
  fList.swap(fresh);
  fCapacity = Value;
}

void TInkEditStringList::Grow() {
  // Growing in proportion keeps repeated adding cheap: 0 becomes 16, 64 becomes 80, and 100
  // becomes 125.
  const int delta = fCapacity > 64 ? fCapacity / 4 : 16;
  SetCapacity(fCapacity + delta);
}

QString TInkEditStringList::Get(int Index) const {
  // Reading outside the list yields an empty string, while the writing methods throw. Callers may
  // therefore ask for a line past the end without a check.
  if (Index < 0 || Index >= Count()) return QString();
  return fList[static_cast<size_t>(Index)].FString;
}

void* TInkEditStringList::GetObject(int Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return fList[static_cast<size_t>(Index)].fObject;
}

// The shared core of Add and Insert. It neither checks Index nor raises OnInserted; both are left
// to the caller.
void TInkEditStringList::InsertItem(int Index, const QString& S) {
  UpdateGuard update(*this);
  if (Count() == fCapacity) Grow();
  TInkEditStringRec rec;
  rec.FString = S;
  fList.insert(fList.begin() + Index, std::move(rec));
  fIndexOfLongestLine = -1;
}

// The guard lives until the return, so OnInserted is raised before the closing OnChange. In Delete
// and Put the final event comes after their own guard has ended.
int TInkEditStringList::Add(const QString& S) {
  UpdateGuard update(*this);
  const int index = Count();
  InsertItem(index, S);
  if (OnInserted) OnInserted(this, index, 1);
  return index;
}

void TInkEditStringList::Insert(int Index, const QString& S) {
  CheckIndex(Index, Count());
  UpdateGuard update(*this);
  InsertItem(Index, S);
  if (OnInserted) OnInserted(this, Index, 1);
}

void TInkEditStringList::Put(int Index, const QString& S) {
  // Writing to the index just past the end appends, so that the first line of an empty list can be
  // set with Put(0, ...). The events are then those of Add, not of Put.
  if ((Count() == 0 && Index == 0) || Index == Count()) {
    Add(S);
    return;
  }
  CheckIndex(Index, Count() - 1);
  if (OnBeforePutted) OnBeforePutted(this, Index, 1);
  {
    UpdateGuard update(*this);
    // Keep the known longest line where one changed line cannot displace it,
    // so typing in a large text does not rescan every line for the width.
    const int longest = fIndexOfLongestLine;
    // Has to be measured before the string is replaced, because the longest line may be the very
    // one that is changing.
    const int longestLen = longest >= 0 ? GetExpandedStringLength(longest) : -1;
    fIndexOfLongestLine = -1;
    auto& rec = fList[static_cast<size_t>(Index)];
    rec.fFlags = TInkEditStringFlags{sfExpandedLengthUnknown};
    rec.fExpandedLength = -1;
    rec.FString = S;
    rec.fAttribute.aLineState = lsModified;
    if (longest >= 0) {
      const int newLen = GetExpandedStringLength(Index);
      if (newLen >= longestLen)
        fIndexOfLongestLine = Index;
      else if (longest != Index)
        fIndexOfLongestLine = longest;
    }
  }
  if (OnPutted) OnPutted(this, Index, 1);
}

void TInkEditStringList::PutObject(int Index, void* AObject) {
  CheckIndex(Index, Count() - 1);
  UpdateGuard update(*this);
  fList[static_cast<size_t>(Index)].fObject = AObject;
}

void TInkEditStringList::AddStrings(const QStringList& Strings) {
  if (Strings.isEmpty()) return;
  fIndexOfLongestLine = -1;
  const int first = Count();
  {
    UpdateGuard update(*this);
    const int needed = first + static_cast<int>(Strings.size());
    // Rounds up to a multiple of 16: 17 lines needed give 32, and 16 give exactly 16.
    if (needed > fCapacity) SetCapacity((needed + 15) / 16 * 16);
    for (const QString& s : Strings) {
      TInkEditStringRec rec;
      rec.FString = s;
      fList.push_back(std::move(rec));
    }
  }
  if (OnInserted) OnInserted(this, first, static_cast<int>(Strings.size()));
}

void TInkEditStringList::AddStrings(const TInkEditStringList& Strings) {
  if (Strings.Count() == 0) return;
  fIndexOfLongestLine = -1;
  const int first = Count();
  const int n = Strings.Count();  // read before appending: the source may be this list
  {
    UpdateGuard update(*this);
    const int needed = first + n;
    if (needed > fCapacity) SetCapacity((needed + 15) / 16 * 16);
    for (int i = 0; i < n; ++i) {
      // Fetched anew in each round and copied into rec before push_back, so appending a list to
      // itself works. Range, flags and expanded length are not taken over.
      const auto& src = Strings.fList[static_cast<size_t>(i)];
      TInkEditStringRec rec;
      rec.FString = src.FString;
      rec.fObject = src.fObject;
      rec.fAttribute = src.fAttribute;
      fList.push_back(std::move(rec));
    }
  }
  if (OnInserted) OnInserted(this, first, n);
}

void TInkEditStringList::Delete(int Index) {
  CheckIndex(Index, Count() - 1);
  {
    UpdateGuard update(*this);
    // Raised while the line still exists, so a handler can read what is about to go; OnDeleted
    // comes after the removal.
    if (OnBeforeDeleted) OnBeforeDeleted(this, Index, 1);
    fList.erase(fList.begin() + Index);
    fIndexOfLongestLine = -1;
  }
  if (OnDeleted) OnDeleted(this, Index, 1);
}

void TInkEditStringList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1, Count() - 1);
  CheckIndex(Index2, Count() - 1);
  UpdateGuard update(*this);
  std::swap(fList[static_cast<size_t>(Index1)], fList[static_cast<size_t>(Index2)]);
  // The lengths travel with the records, so the cached index only has to follow its line and no
  // new scan is needed.
  if (fIndexOfLongestLine == Index1)
    fIndexOfLongestLine = Index2;
  else if (fIndexOfLongestLine == Index2)
    fIndexOfLongestLine = Index1;
}

void TInkEditStringList::Clear() {
  if (!fList.empty()) {
    UpdateGuard update(*this);
    // Swapping with an empty vector releases the memory, which clear() would keep; fCapacity has
    // to drop to 0 with it.
    std::vector<TInkEditStringRec>().swap(fList);
    fCapacity = 0;
    if (OnCleared) OnCleared(this);
  }
  fIndexOfLongestLine = -1;
}

QString TInkEditStringList::GetTextStr() const {
  qsizetype size = 0;
  // Counts one break per line although only the gaps need one; the spare covers the final break
  // added while streaming.
  for (const auto& rec : fList) size += rec.FString.size() + fLineBreak.size();
  QString r;
  r.reserve(size);
  for (size_t i = 0; i < fList.size(); ++i) {
    if (i > 0) r += fLineBreak;
    r += fList[i].FString;
  }
  // While fAppendNewLineAtEOF is set, SetTextStr reads "a\n" as the single line "a", so the last
  // break is missing from the list and has to be restored here. With the option off the list holds
  // "a" and "", and joining them already gives "a\n".
  if (FStreaming && fAppendNewLineAtEOF && !fList.empty()) r += fLineBreak;
  return r;
}

// Replaces all lines. The guard encloses Clear and every Add, so listeners get OnCleared and one
// OnInserted per line, but a single OnChange at the end.
void TInkEditStringList::SetTextStr(const QString& Value) {
  bool sawSeparator = false;
  bool sawCR = false;
  bool sawLF = false;
  {
    UpdateGuard update(*this);
    Clear();
    const QChar* p = Value.constData();
    const qsizetype n = Value.size();
    // One count up front so the array is allocated once.
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < n; ++i)
      if (IsBreakChar(p[i].unicode())) ++breaks;
    // An upper bound: CR LF counts as two break characters, so "a\r\nb" makes room for 3 lines and
    // uses 2.
    EnsureRoom(static_cast<int>(std::min<qsizetype>(breaks + 1, n + 1)));
    qsizetype i = 0;
    while (i < n) {
      const qsizetype start = i;
      while (i < n && !IsBreakChar(p[i].unicode())) ++i;
      Add(QString(p + start, i - start));
      if (i < n && p[i].unicode() == kLineSeparator) {
        sawSeparator = true;
        ++i;
      }
      // CR is tested before LF so that the pair is consumed as one break. In the order LF CR they
      // are two breaks with an empty line between them.
      if (i < n && p[i].unicode() == 13) {
        sawCR = true;
        ++i;
      }
      if (i < n && p[i].unicode() == 10) {
        sawLF = true;
        ++i;
      }
    }
    // The loop ends right after a final break and does not produce the empty line behind it. That
    // line is added only when the option that restores the break on saving is off.
    if (!fAppendNewLineAtEOF && n > 0 && IsBreakChar(p[n - 1].unicode())) Add(QString());
  }
  // The format is recorded without changing the line break in use.
  if (sawSeparator)
    fFileFormat = sffUnicode;
  else if (sawCR && !sawLF)
    fFileFormat = sffMac;
  else if (sawLF && !sawCR)
    fFileFormat = sffUnix;
  else
    fFileFormat = sffDos;
}

QStringList TInkEditStringList::ToStringList() const {
  QStringList r;
  r.reserve(Count());
  for (const auto& rec : fList) r.append(rec.FString);
  return r;
}

// Breaks at CR, LF and CR LF, but not at U+2028 as SetTextStr does. A final break opens no further
// line: "a\nb\n" gives two strings and "\n" gives one empty string.
QStringList TInkEditStringList::SplitLines(QStringView Text) {
  QStringList r;
  qsizetype i = 0;
  const qsizetype n = Text.size();
  while (i < n) {
    const qsizetype start = i;
    while (i < n && Text[i] != u'\r' && Text[i] != u'\n') ++i;
    r.append(Text.mid(start, i - start).toString());
    if (i < n && Text[i] == u'\r') ++i;
    if (i < n && Text[i] == u'\n') ++i;
  }
  return r;
}

namespace {

// Decodes without dropping a U+FEFF at the start: the byte-order mark itself
// was taken off by the caller, so one that follows is text.
QString DecodeKeepingBom(QStringConverter::Encoding Encoding, QByteArrayView Bytes) {
  QStringDecoder decoder(Encoding, QStringConverter::Flag::ConvertInitialBom);
  return decoder.decode(Bytes);
}

}  // namespace

// Covers the line count and the strings only, so changes to objects, ranges or attributes leave
// the hash as it was. LoadFromStream stores the value and SaveToStream compares against it.
size_t TInkEditStringList::LinesHash() const {
  size_t h = qHash(Count());
  for (const auto& rec : fList) h = qHashMulti(h, rec.FString);
  return h;
}

// Byte-order marks for UTF-16 are looked for first. Without one, UTF-16 is not considered: the
// bytes count as UTF-8 if they pass that check and as Ansi otherwise.
TInkTextEncoding DetectTextEncoding(QByteArrayView Bytes) {
  if (Bytes.startsWith("\xFF\xFE")) return TInkTextEncoding::UTF16LE;
  if (Bytes.startsWith("\xFE\xFF")) return TInkTextEncoding::UTF16BE;
  bool withBOM = false;
  if (IsUTF8Bytes(Bytes, withBOM)) return withBOM ? TInkTextEncoding::UTF8BOM : TInkTextEncoding::UTF8;
  return TInkTextEncoding::Ansi;
}

// For the UTF-16 and UTF8BOM cases the first 2 or 3 bytes are skipped unseen, so Encoding should
// come from DetectTextEncoding or the start of the text is lost. UndecodedTail may be null.
QString DecodeText(QByteArrayView Bytes, TInkTextEncoding Encoding, QByteArray* UndecodedTail) {
  if (UndecodedTail) UndecodedTail->clear();
  switch (Encoding) {
    case TInkTextEncoding::UTF16LE:
    case TInkTextEncoding::UTF16BE: {
      QByteArrayView body = Bytes.sliced(std::min<qsizetype>(2, Bytes.size()));
      // UTF-16 needs byte pairs. Of 7 bytes, 2 are the mark and 5 remain: two characters are
      // decoded and the last byte goes to UndecodedTail, so that saving can put it back.
      if (body.size() % 2 != 0) {
        if (UndecodedTail) *UndecodedTail = body.last(1).toByteArray();
        body.chop(1);
      }
      return DecodeKeepingBom(
          Encoding == TInkTextEncoding::UTF16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, body);
    }
    case TInkTextEncoding::UTF8BOM:
      return DecodeKeepingBom(QStringConverter::Utf8, Bytes.sliced(std::min<qsizetype>(3, Bytes.size())));
    case TInkTextEncoding::UTF8:
      return DecodeKeepingBom(QStringConverter::Utf8, Bytes);
    case TInkTextEncoding::Ansi:
      break;
  }
  return AnsiToUnicodeCP(Bytes.toByteArray(), 1252);
}

TInkTextEncoding TInkEditStringList::LoadFromStream(QIODevice& Stream) {
  // Resets the flag also when reading or an event handler throws. Left set, it would make a later
  // GetTextStr append a final break.
  struct StreamingFlag {
    bool& f;
    explicit StreamingFlag(bool& b) : f(b) { f = true; }
    ~StreamingFlag() { f = false; }
  } streaming(FStreaming);
  QByteArray bytes = Stream.readAll();
  const TInkTextEncoding enc = DetectTextEncoding(bytes);
  SetTextStr(DecodeText(bytes, enc, &fUndecodedTail));
  // The file's own line break is the one written back (an LF file stays LF).
  SetFileFormat(fFileFormat);
  // Adding the lines was no edit by the user, so their states are reset once they are all in
  // place.
  SetAllLineStates(lsNone);
  fLoadedBytes = std::move(bytes);
  fLoadedEncoding = enc;
  // Taken after the lines are complete, since it stands for the text that belongs to fLoadedBytes.
  fLoadedLinesHash = LinesHash();
  return enc;
}

// Returns the index of the first UTF-16 unit that cannot be written, or -1. A surrogate pair is
// one character: Ansi stops at its first half, while the other encodings step over both halves.
qsizetype FirstUnencodable(QStringView Text, TInkTextEncoding Encoding) {
  for (qsizetype I = 0; I < Text.size(); ++I) {
    const QChar C = Text[I];
    if (C.isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate()) {
      if (Encoding == TInkTextEncoding::Ansi) return I;
      ++I;
      continue;
    }
    if (C.isSurrogate()) return I;  // a lone half has no form in any of the encodings
    if (Encoding == TInkTextEncoding::Ansi && !WideCharFitsAnsi(C)) return I;
  }
  return -1;
}

// Falls back to UTF-8 with a mark, which DetectTextEncoding recognises on the next load. Wanted
// encodings other than Ansi are returned without looking at the text.
TInkTextEncoding EncodingThatHolds(QStringView Text, TInkTextEncoding Wanted) {
  if (Wanted == TInkTextEncoding::Ansi && FirstUnencodable(Text, Wanted) >= 0) return TInkTextEncoding::UTF8BOM;
  return Wanted;
}

void TInkEditStringList::SaveToStream(QIODevice& Stream, TInkTextEncoding Encoding) const {
  QByteArray out;
  if (!fLoadedBytes.isNull() && Encoding == fLoadedEncoding && LinesHash() == fLoadedLinesHash) {
    out = fLoadedBytes;  // nothing was edited: the bytes as they were read
  } else {
    // GetTextStr appends the final break only while streaming.
    FStreaming = true;
    const QString text = GetTextStr();
    FStreaming = false;
    switch (Encoding) {
      case TInkTextEncoding::UTF16LE:
        out = QByteArray("\xFF\xFE", 2) + QStringEncoder(QStringConverter::Utf16LE).encode(text);
        break;
      case TInkTextEncoding::UTF16BE:
        out = QByteArray("\xFE\xFF", 2) + QStringEncoder(QStringConverter::Utf16BE).encode(text);
        break;
      case TInkTextEncoding::UTF8BOM:
        out = QByteArray("\xEF\xBB\xBF", 3) + text.toUtf8();
        break;
      case TInkTextEncoding::UTF8:
        out = text.toUtf8();
        break;
      case TInkTextEncoding::Ansi:
        out = UnicodeToAnsiCP(text, 1252);
        break;
    }
    // The odd byte belongs only to the encoding it was read in; after a conversion to another one
    // it would be a stray byte at the end.
    if (Encoding == fLoadedEncoding &&
        (Encoding == TInkTextEncoding::UTF16LE || Encoding == TInkTextEncoding::UTF16BE))
      out += fUndecodedTail;
  }
  // A failed write gives -1 and a partial one a smaller count; both end in the exception.
  if (Stream.write(out) != out.size())
    throw EInkError(QStringLiteral("Cannot write the text: %1").arg(Stream.errorString()));
}

// Index may equal Count(), which appends. The new records are blank, and InsertStrings fills them
// afterwards.
void TInkEditStringList::InsertLines(int Index, int NumLines) {
  CheckIndex(Index, Count());
  if (NumLines <= 0) return;
  UpdateGuard update(*this);
  if (OnBeforeInserted) OnBeforeInserted(this, Index, NumLines);
  EnsureRoom(Count() + NumLines);
  fList.insert(fList.begin() + Index, static_cast<size_t>(NumLines), TInkEditStringRec{});
  fIndexOfLongestLine = -1;
  if (OnInserted) OnInserted(this, Index, NumLines);
}

void TInkEditStringList::DeleteLines(int Index, int NumLines) {
  if (NumLines <= 0) return;
  CheckIndex(Index, Count() - 1);
  // A count that runs past the end is cut: in a list of 10 lines, DeleteLines(8, 5) removes 2.
  NumLines = std::min(NumLines, Count() - Index);
  {
    UpdateGuard update(*this);
    if (OnBeforeDeleted) OnBeforeDeleted(this, Index, NumLines);
    fList.erase(fList.begin() + Index, fList.begin() + Index + NumLines);
    fIndexOfLongestLine = -1;
  }
  if (OnDeleted) OnDeleted(this, Index, NumLines);
}

// Removes several blocks in one pass, so each remaining line moves at most once. Blocks must be
// ascending and must not overlap, with indexes that refer to the list before the call. Everything
// is checked before the first change, so an invalid block leaves the list untouched.
void TInkEditStringList::DeleteBlocks(const std::vector<std::pair<int, int>>& Blocks) {
  int last = -1;
  for (const auto& [index, count] : Blocks) {
    if (count <= 0) continue;
    if (index <= last) throw EInkEditStringList(QStringLiteral("Invalid stringlist index %1").arg(index));
    CheckIndex(index + count - 1, Count() - 1);
    last = index + count - 1;
  }
  if (last < 0) return;
  {
    UpdateGuard update(*this);
    // Announced from the back, so a listener that removes its own entries as it is told can use
    // the original indexes: earlier positions have not shifted yet.
    if (OnBeforeDeleted)
      for (auto it = Blocks.rbegin(); it != Blocks.rend(); ++it)
        if (it->second > 0) OnBeforeDeleted(this, it->first, it->second);
    size_t to = static_cast<size_t>(Blocks.front().first);
    size_t from = to;
    for (size_t b = 0; b < Blocks.size(); ++b) {
      if (Blocks[b].second <= 0) continue;
      const size_t start = static_cast<size_t>(Blocks[b].first);
      for (; from < start; ++from, ++to)
        if (to != from) fList[to] = std::move(fList[from]);
      from = start + static_cast<size_t>(Blocks[b].second);
    }
    for (; from < fList.size(); ++from, ++to)
      if (to != from) fList[to] = std::move(fList[from]);
    fList.resize(to);
    fIndexOfLongestLine = -1;
  }
  if (OnDeleted) {
    int gone = 0;
    for (const auto& [index, count] : Blocks) {
      if (count <= 0) continue;
      // Reported front to back, so each index is lowered by what is already gone: blocks (2,1) and
      // (5,2) are reported as (2,1) and (4,2).
      OnDeleted(this, index - gone, count);
      gone += count;
    }
  }
}

// Indexes refer to the list before the call and must not descend. Equal ones are allowed, and
// their blocks end up in the order given. As in DeleteBlocks, the checks come before any change.
void TInkEditStringList::InsertBlocks(const std::vector<TLineBlock>& Blocks) {
  int previous = -1;
  qsizetype added = 0;
  for (const auto& [index, lines, ranges] : Blocks) {
    CheckIndex(index, Count());
    if (index < previous) throw EInkEditStringList(QStringLiteral("Invalid stringlist index %1").arg(index));
    previous = index;
    added += lines.size();
  }
  if (added == 0) return;
  UpdateGuard update(*this);
  if (OnBeforeInserted) {
    qsizetype before = 0;
    for (const auto& [index, lines, ranges] : Blocks) {
      if (lines.isEmpty()) continue;
      // Shifted by the lines of the earlier blocks, so the index is the final one: single lines
      // for places 1 and 3 are announced at 1 and 4.
      OnBeforeInserted(this, index + static_cast<int>(before), static_cast<int>(lines.size()));
      before += lines.size();
    }
  }
  // In place, from the back: the list grows once (by a quarter at least, as
  // adding lines one by one would) and no second copy of it is made.
  const int needed = Count() + static_cast<int>(added);
  if (needed > fCapacity) SetCapacity(std::max(needed, fCapacity + fCapacity / 4));
  size_t src = fList.size();
  fList.resize(fList.size() + static_cast<size_t>(added));
  size_t dst = fList.size();
  // Working from the back never overwrites a line that still has to move. For A B C with x at 1
  // and y at 3, y goes to 4, C to 3, B to 2 and x to 1, while A stays, giving A x B C y.
  for (auto block = Blocks.rbegin(); block != Blocks.rend(); ++block) {
    while (src > static_cast<size_t>(block->Index)) fList[--dst] = std::move(fList[--src]);
    // Ranges are used only when there is exactly one per line; otherwise the new lines keep the
    // default range.
    const bool withRanges = block->Ranges.size() == static_cast<size_t>(block->Lines.size());
    for (qsizetype i = block->Lines.size(); i-- > 0;) {
      TInkEditStringRec rec;
      rec.FString = block->Lines[i];
      if (withRanges) rec.fRange = block->Ranges[static_cast<size_t>(i)];
      fList[--dst] = std::move(rec);
    }
  }
  fIndexOfLongestLine = -1;
  if (OnInserted) {
    qsizetype before = 0;
    for (const auto& [index, lines, ranges] : Blocks) {
      if (lines.isEmpty()) continue;
      OnInserted(this, index + static_cast<int>(before), static_cast<int>(lines.size()));
      before += lines.size();
    }
  }
}

void TInkEditStringList::InsertStrings(int Index, const QStringList& NewStrings) {
  if (NewStrings.isEmpty()) return;
  UpdateGuard update(*this);
  InsertLines(Index, static_cast<int>(NewStrings.size()));
  // The blank lines already exist, so Put replaces them and does not append. It also marks each
  // one as modified and raises the Putted events for it.
  for (int i = 0; i < NewStrings.size(); ++i) Put(Index + i, NewStrings[i]);
}

void TInkEditStringList::InsertText(int Index, const QString& NewText) {
  if (NewText.isEmpty()) return;
  InsertStrings(Index, SplitLines(NewText));
}

// Index must be valid; the public callers check it. The result has only its tabs expanded, whereas
// the cached length also counts what the wide glyph function adds.
QString TInkEditStringList::ExpandString(int Index) {
  auto& rec = fList[static_cast<size_t>(Index)];
  if (rec.FString.isEmpty()) {
    rec.fExpandedLength = 0;
    rec.fFlags = TInkEditStringFlags{sfHasNoTabs};
    return QString();
  }
  bool hasTabs = false;
  QString expanded = fConvertTabsProc(rec.FString, fTabWidth, hasTabs);
  rec.fExpandedLength = static_cast<int>(
      FExpandAtWideGlyphsFunc ? FExpandAtWideGlyphsFunc(expanded).size() : expanded.size());
  rec.fFlags = TInkEditStringFlags{hasTabs ? sfHasTabs : sfHasNoTabs};
  return expanded;
}

QString TInkEditStringList::GetExpandedString(int Index) {
  if (Index < 0 || Index >= Count()) return QString();
  const auto& rec = fList[static_cast<size_t>(Index)];
  // A line known to have no tabs is its own expansion. Lines with tabs are expanded anew on each
  // call, because only the length is cached.
  if (rec.fFlags.contains(sfHasNoTabs)) return rec.FString;
  return ExpandString(Index);
}

int TInkEditStringList::GetExpandedStringLength(int Index) {
  if (Index < 0 || Index >= Count()) return 0;
  const auto& rec = fList[static_cast<size_t>(Index)];
  if (!rec.fFlags.contains(sfExpandedLengthUnknown) && rec.fExpandedLength >= 0) return rec.fExpandedLength;
  ExpandString(Index);
  // rec refers to the same element that ExpandString has just updated, so this reads the new
  // length.
  return rec.fExpandedLength;
}

int TInkEditStringList::GetLengthOfLongestLine() {
  if (fIndexOfLongestLine < 0 && !fList.empty()) {
    int best = 0;
    for (int i = 0; i < Count(); ++i) {
      const int len = GetExpandedStringLength(i);
      // The strict comparison keeps the first of equally long lines. If all lines are empty, no
      // index is found and the result is 0.
      if (len > best) {
        best = len;
        fIndexOfLongestLine = i;
      }
    }
  }
  if (fIndexOfLongestLine < 0 || fIndexOfLongestLine >= Count()) return 0;
  return GetExpandedStringLength(fIndexOfLongestLine);
}

TInkRange TInkEditStringList::GetRange(int Index) const {
  if (Index < 0 || Index >= Count()) return 0;
  return fList[static_cast<size_t>(Index)].fRange;
}

void TInkEditStringList::PutRange(int Index, TInkRange ARange) {
  CheckIndex(Index, Count() - 1);
  UpdateGuard update(*this);
  fList[static_cast<size_t>(Index)].fRange = ARange;
}

// Points into the vector, so it is valid only until lines are inserted or removed or the capacity
// changes. Writing through it raises no event, unlike PutAttributes.
PInkEditLineAttribute TInkEditStringList::GetAttributes(int Index) {
  if (Index < 0 || Index >= Count()) return nullptr;
  return &fList[static_cast<size_t>(Index)].fAttribute;
}

void TInkEditStringList::PutAttributes(int Index, const TInkEditLineAttribute& Value) {
  CheckIndex(Index, Count() - 1);
  UpdateGuard update(*this);
  fList[static_cast<size_t>(Index)].fAttribute = Value;
}

TInkEditStringFlags TInkEditStringList::GetFlags(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  return fList[static_cast<size_t>(Index)].fFlags;
}

// Only modified lines change state; those in lsNone stay so. There is no update guard, so no
// change event is raised and the caller has to repaint.
void TInkEditStringList::MarkSaved() {
  for (auto& rec : fList)
    if (rec.fAttribute.aLineState == lsModified) rec.fAttribute.aLineState = lsNormal;
}

void TInkEditStringList::SetAllLineStates(TInkLineState State) {
  for (auto& rec : fList) rec.fAttribute.aLineState = State;
}

void TInkEditStringList::InvalidateExpandedLengths() {
  fIndexOfLongestLine = -1;
  for (auto& rec : fList) {
    rec.fExpandedLength = -1;
    // Dropping sfHasNoTabs keeps GetExpandedString from taking its shortcut, so the next request
    // for either the string or the length goes through ExpandString again.
    rec.fFlags.exclude(sfHasNoTabs).include(sfExpandedLengthUnknown);
  }
}

void TInkEditStringList::SetTabWidth(int Value) {
  if (Value == fTabWidth) return;
  fTabWidth = Value;
  // Chosen before the lengths are dropped, so a later request cannot cache a length computed for
  // the old width.
  fConvertTabsProc = ChooseTabExpanderEx(Value);
  InvalidateExpandedLengths();
}

// The wide glyph function contributes to the cached lengths, so they are not carried over to
// another font.
void TInkEditStringList::FontChanged() { InvalidateExpandedLengths(); }

// Changes the break that GetTextStr writes as well as the recorded format. SetTextStr sets only
// the latter, which is why LoadFromStream calls this with the format just found.
void TInkEditStringList::SetFileFormat(TInkEditFileFormat Value) {
  fFileFormat = Value;
  switch (Value) {
    case sffDos:
      fLineBreak = QStringLiteral("\r\n");
      break;
    case sffUnix:
      fLineBreak = QStringLiteral("\n");
      break;
    case sffMac:
      fLineBreak = QStringLiteral("\r");
      break;
    case sffUnicode:
      fLineBreak = QString(QChar(kLineSeparator));
      break;
  }
}
