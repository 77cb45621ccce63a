// The text store of every editor control: one record per line with the text,
// the highlighter's range state at the end of the line, a cache of the line's
// display width with tab flags, and a small attribute record (line colours, a
// hide flag and the line state the gutter shows). Every change is reported
// through events so painting, word wrap, folding, marks and undo keep in step.
// Line indexes here are 0-based (the control adds 1).
#pragma once

#include "editor/InkTypes.h"
#include "editor/highlight/InkStyleTypes.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QIODevice;

enum TInkLineState : std::uint8_t { lsNone = 0, lsNormal = 1, lsModified = 2 };

enum TInkEditLineAttributeMaskItem : std::uint8_t { amBackground = 0, amForeground = 1 };
using TInkEditLineAttributeMask = TInkSet<TInkEditLineAttributeMaskItem, std::uint8_t>;

struct TInkEditLineAttribute {
  TColor aForeground = clNone;
  TColor aBackground = clNone;
  TInkEditLineAttributeMask aMask;
  bool aHide = false;  // stored and copied, not interpreted by the editor
  TInkLineState aLineState = lsModified;
  bool operator==(const TInkEditLineAttribute&) const = default;
};
using PInkEditLineAttribute = TInkEditLineAttribute*;

enum TInkEditStringFlag : std::uint8_t { sfHasTabs = 0, sfHasNoTabs = 1, sfExpandedLengthUnknown = 2 };
using TInkEditStringFlags = TInkSet<TInkEditStringFlag, std::uint8_t>;

enum TInkEditFileFormat : std::uint8_t { sffDos = 0, sffUnix = 1, sffMac = 2, sffUnicode = 3 };

// The highlighter's range state at the end of a line; kInkRangeUnscanned for a
// line that was never scanned.
using TInkRange = std::intptr_t;
inline constexpr TInkRange kInkRangeUnscanned = -1;

struct TInkEditStringRec {
  QString FString;
  void* fObject = nullptr;  // the caller's, not owned
  TInkRange fRange = kInkRangeUnscanned;
  int fExpandedLength = -1;
  TInkEditStringFlags fFlags{sfExpandedLengthUnknown};
  TInkEditLineAttribute fAttribute;
};

// Raised for an index outside the allowed range ("Invalid stringlist index %d").
class EInkEditStringList : public EInkError {
 public:
  using EInkError::EInkError;
};
// Raised for a capacity below the count.
class EListError : public EInkError {
 public:
  using EInkError::EInkError;
};

// Encodings a document can be stored in.
enum class TInkTextEncoding : std::uint8_t { Ansi, UTF8, UTF8BOM, UTF16LE, UTF16BE };

// The encoding of a file's bytes: UTF-16 by its byte-order mark, UTF-8 with
// or without mark when the whole text reads as UTF-8 (IsUTF8Bytes), else the
// ANSI code page 1252.
TInkTextEncoding DetectTextEncoding(QByteArrayView Bytes);
// The text of the bytes in Encoding, a byte-order mark of that encoding
// skipped and line breaks as written; the odd last byte of UTF-16 goes to
// UndecodedTail when given.
QString DecodeText(QByteArrayView Bytes, TInkTextEncoding Encoding, QByteArray* UndecodedTail = nullptr);
// The first character of Text that Encoding cannot hold (code page 1252 holds
// no character beyond its table; a lone surrogate fits no encoding), or -1.
qsizetype FirstUnencodable(QStringView Text, TInkTextEncoding Encoding);
// Wanted, unless it is the code page and the text does not fit it: then UTF-8
// with a byte-order mark, so nothing typed is ever written as "?".
TInkTextEncoding EncodingThatHolds(QStringView Text, TInkTextEncoding Wanted);

class TInkEditStringList {
 public:
  using TNotifyEvent = std::function<void(TInkEditStringList* Sender)>;
  using TStringListChangeEvent = std::function<void(TInkEditStringList* Sender, int Index, int Count)>;
  // Returns the line widened so that a glyph wider than one cell takes
  // several columns; the identity when not given.
  using TExpandAtWideGlyphsFunc = std::function<QString(const QString& S)>;

  explicit TInkEditStringList(TExpandAtWideGlyphsFunc AExpandAtWideGlyphsFunc = {});
  ~TInkEditStringList();
  TInkEditStringList(const TInkEditStringList&) = delete;
  TInkEditStringList& operator=(const TInkEditStringList&) = delete;

  // ---- the string-list operations
  int Count() const { return static_cast<int>(fList.size()); }
  int Capacity() const { return fCapacity; }
  void SetCapacity(int Value);
  QString Get(int Index) const;  // empty outside 0..Count-1
  QString operator[](int Index) const { return Get(Index); }
  void* GetObject(int Index) const;
  void Put(int Index, const QString& S);
  void PutObject(int Index, void* AObject);
  int Add(const QString& S);
  void Insert(int Index, const QString& S);
  void AddStrings(const QStringList& Strings);
  void AddStrings(const TInkEditStringList& Strings);  // carries attributes along
  void Delete(int Index);
  void Exchange(int Index1, int Index2);
  void Clear();
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return fUpdateCount; }

  QString GetTextStr() const;
  void SetTextStr(const QString& Value);
  QString Text() const { return GetTextStr(); }
  void SetText(const QString& Value) { SetTextStr(Value); }
  QStringList ToStringList() const;
  // The line break that GetTextStr writes (follows FileFormat).
  QString LineBreak() const { return fLineBreak; }

  // Reads the device in the encoding its byte-order mark names, else UTF-8
  // when the bytes read as UTF-8, else code page 1252; every line ends lsNone.
  // Returns the encoding found so the document can be written back in it.
  // Reads the text; the encoding is UTF-16 with its byte-order mark, UTF-8
  // when the whole text is valid UTF-8 (or has the UTF-8 mark), else the
  // ANSI code page 1252. The line break found in the text (FileFormat)
  // becomes the one in use, so saving writes the file's own style.
  TInkTextEncoding LoadFromStream(QIODevice& Stream);
  void SaveToStream(QIODevice& Stream, TInkTextEncoding Encoding) const;

  // ---- own operations
  void InsertLines(int Index, int NumLines);
  void DeleteLines(int Index, int NumLines);
  void InsertStrings(int Index, const QStringList& NewStrings);
  // Deletes several blocks of lines in one pass over the list. Blocks are
  // (Index, Count) pairs, ascending and apart. The deletions are reported
  // block by block, first to last, each at its index once the blocks before
  // it have gone (as if deleted one after the other).
  void DeleteBlocks(const std::vector<std::pair<int, int>>& Blocks);
  // Inserts several blocks of lines in one pass. Index is in the list before
  // any of them is inserted, ascending; each block is reported, first to
  // last, at its index once the blocks before it are in. Ranges, when given
  // for every line, are the lines' highlighter states.
  struct TLineBlock {
    int Index = 0;
    QStringList Lines;
    std::vector<TInkRange> Ranges;
  };
  void InsertBlocks(const std::vector<TLineBlock>& Blocks);
  void InsertText(int Index, const QString& NewText);
  QString GetExpandedString(int Index);
  int GetExpandedStringLength(int Index);
  int GetLengthOfLongestLine();
  int LengthOfLongestLine() { return GetLengthOfLongestLine(); }
  TInkRange GetRange(int Index) const;  // 0 outside the range
  void PutRange(int Index, TInkRange ARange);
  PInkEditLineAttribute GetAttributes(int Index);  // nullptr outside the range
  void PutAttributes(int Index, const TInkEditLineAttribute& Value);
  TInkEditStringFlags GetFlags(int Index) const;
  // Sets every line in lsModified to lsNormal (the document was saved).
  void MarkSaved();
  void SetAllLineStates(TInkLineState State);

  int TabWidth() const { return fTabWidth; }
  void SetTabWidth(int Value);
  void FontChanged();
  TInkEditFileFormat FileFormat() const { return fFileFormat; }
  void SetFileFormat(TInkEditFileFormat Value);
  bool AppendNewLineAtEOF() const { return fAppendNewLineAtEOF; }
  void SetAppendNewLineAtEOF(bool Value) { fAppendNewLineAtEOF = Value; }
  bool Streaming() const { return FStreaming; }

  TNotifyEvent OnChange, OnChanging, OnCleared;
  TStringListChangeEvent OnDeleted, OnInserted, OnPutted, OnBeforePutted, OnBeforeDeleted, OnBeforeInserted;

  // Splits a text at CR, LF or CR LF; a trailing break makes no empty line.
  static QStringList SplitLines(QStringView Text);

 private:
  class UpdateGuard;
  void SetUpdateState(bool Updating);
  void CheckIndex(int Index, int Last) const;
  void Grow();
  void InsertItem(int Index, const QString& S);
  QString ExpandString(int Index);
  void InvalidateExpandedLengths();
  void EnsureRoom(int Needed);

  std::vector<TInkEditStringRec> fList;
  int fCapacity = 0;
  TInkEditFileFormat fFileFormat = sffDos;
  QString fLineBreak = QStringLiteral("\r\n");
  bool fAppendNewLineAtEOF = false;
  TConvertTabsProcEx fConvertTabsProc = nullptr;
  int fIndexOfLongestLine = -1;
  int fTabWidth = 8;
  TExpandAtWideGlyphsFunc FExpandAtWideGlyphsFunc;
  mutable bool FStreaming = false;
  // What loading read, so that saving an unedited document in the same
  // encoding gives back the same bytes (mixed line breaks, invalid sequences,
  // a second byte-order mark); a hash of the lines tells whether it was edited.
  QByteArray fLoadedBytes;
  TInkTextEncoding fLoadedEncoding = TInkTextEncoding::Ansi;
  size_t fLoadedLinesHash = 0;
  // The last byte of an odd-length UTF-16 file, written back after the text.
  QByteArray fUndecodedTail;
  size_t LinesHash() const;
  int fUpdateCount = 0;
};
