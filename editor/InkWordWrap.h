// Word wrap: the map between buffer lines and display rows. How many rows
// each line takes and how many columns each row holds, kept in step with the
// line buffer line by line. Rows are measured in display columns: a line is
// tab-expanded and then widened for glyphs wider than one cell (the widening
// puts filler characters U+E000 in front of such a glyph, one per extra cell).
#pragma once

#include "editor/InkTypes.h"

#include <cstdint>
#include <vector>

// Filler in front of a glyph that takes more than one cell.
inline constexpr char16_t kInkWideGlyphFiller = 0xE000;

// What the control offers to buffer plug-ins.
class IInkWordWrapHost {
 public:
  virtual ~IInkWordWrapHost() = default;
  // The wrap width: whole characters that fit in the text area.
  virtual int CharsInWindow() const = 0;
  virtual int LineCount() const = 0;
  // Line Index (0-based) tab-expanded and widened for wide glyphs.
  virtual QString WidenedLine(int Index) = 0;
  // The word-break test of the control.
  virtual bool IsWordBreakChar(QChar C) const = 0;
};

// The buffer plug-in interface through which the control talks to the map.
class IInkEditBufferPlugin {
 public:
  virtual ~IInkEditBufferPlugin() = default;
  virtual TDisplayCoord BufferToDisplayPos(const TBufferCoord& aPos) const = 0;
  virtual TBufferCoord DisplayToBufferPos(const TDisplayCoord& aPos) const = 0;
  virtual int RowCount() const = 0;
  virtual int GetRowLength(int aRow) const = 0;
  virtual int LinesInserted(int aIndex, int aCount) = 0;
  virtual int LinesDeleted(int aIndex, int aCount) = 0;
  virtual int LinesPutted(int aIndex, int aCount) = 0;
  virtual void DisplayChanged() = 0;
  virtual void Reset() = 0;
};

class TInkWordWrapPlugin : public IInkEditBufferPlugin {
 public:
  // A null host raises EInkError.
  explicit TInkWordWrapPlugin(IInkWordWrapHost* aOwner);

  TDisplayCoord BufferToDisplayPos(const TBufferCoord& aPos) const override;
  TBufferCoord DisplayToBufferPos(const TDisplayCoord& aPos) const override;
  int RowCount() const override { return fLineOffsets.empty() ? 0 : fLineOffsets.back(); }
  // Columns of the 1-based row; a row outside 1..RowCount raises EInkError.
  int GetRowLength(int aRow) const override;
  // The change in rows (added rows are positive).
  int LinesInserted(int aIndex, int aCount) override;
  // The number of rows removed.
  int LinesDeleted(int aIndex, int aCount) override;
  int LinesPutted(int aIndex, int aCount) override;
  void DisplayChanged() override;
  void Reset() override;

  int LineCount() const { return static_cast<int>(fLineOffsets.size()); }
  int MaxRowLength() const { return fMaxRowLength; }
  int MinRowLength() const { return fMinRowLength; }
  // The 1-based first row of the 1-based line (lines beyond the map follow
  // the last row one row each).
  int LineToFirstRow(int aLine) const;

 private:
  void RewrapAllLines();
  int RewrapOneLine(int aIndex);
  void CutLine(const QString& S, std::vector<std::uint16_t>& Rows) const;
  int FirstRowOf(int aIndex) const { return aIndex == 0 ? 0 : fLineOffsets[static_cast<size_t>(aIndex) - 1]; }

  std::vector<int> fLineOffsets;             // rows of lines 0..i together
  std::vector<std::uint16_t> fRowLengths;    // columns per row
  IInkWordWrapHost* fEditor;
  int fMinRowLength = 1;
  int fMaxRowLength = 0;                     // 0: no wrapping, changes do nothing
};
