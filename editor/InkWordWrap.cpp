/*
 * Maps buffer lines to wrapped display rows with two arrays: the length of each row, and for each
 * line the running total of rows up to its end. Line i thus owns the rows from the total of line
 * i-1 up to its own. A changed wrap width rebuilds everything, while inserted or altered lines are
 * cut again and later totals shifted. Their text is read back from the host, so its buffer must be
 * up to date before the call.
 */
#include "editor/InkWordWrap.h"

#include <algorithm>

TInkWordWrapPlugin::TInkWordWrapPlugin(IInkWordWrapHost* aOwner) : fEditor(aOwner) {
  if (!aOwner) throw EInkError(QStringLiteral("Owner of TInkWordWrapPlugin must be a TCustomInkEdit"));
  // Reads the width and lines at once, so the host must be able to answer during construction.
  Reset();
}

void TInkWordWrapPlugin::Reset() {
  // Row lengths are 16-bit.
  fMaxRowLength = std::clamp(fEditor->CharsInWindow(), 0, 0xFFFF);
  // A row may give up at most a third of its width to end at a word break: 80 columns leave a
  // minimum of 54.
  fMinRowLength = fMaxRowLength - fMaxRowLength / 3;
  if (fMinRowLength == 0) fMinRowLength = 1;
  RewrapAllLines();
}

void TInkWordWrapPlugin::DisplayChanged() {
  // Clamped as in Reset; otherwise a window beyond 65535 columns would rebuild the map on each
  // call.
  if (std::clamp(fEditor->CharsInWindow(), 0, 0xFFFF) != fMaxRowLength) Reset();
}

void TInkWordWrapPlugin::CutLine(const QString& S, std::vector<std::uint16_t>& Rows) const {
  Rows.clear();
  const int L = static_cast<int>(S.size());
  int p = 0;
  while (p + fMaxRowLength < L) {
    const int q = p + fMaxRowLength;
    int end = q;
    // Starts one past the row, since a break character there still allows a full row. With maximum
    // 10, minimum 7 and a break at offset 8, a line of 15 is cut into 8 and 7.
    for (int i = q; i > p + fMinRowLength; --i) {
      if (fEditor->IsWordBreakChar(S[i])) {
        end = i;  // the break character starts the next row
        break;
      }
    }
    // A wide glyph stays on one row with the fillers in front of it.
    if (S[end - 1].unicode() == kInkWideGlyphFiller) {
      int e = end - 1;
      while (e > p && S[e - 1].unicode() == kInkWideGlyphFiller) --e;
      // If fillers take the whole row, the cut stays, because moving it to p would give an empty
      // row and an endless loop.
      if (e > p) end = e;
    }
    Rows.push_back(static_cast<std::uint16_t>(end - p));
    p = end;
  }
  // An empty line still gets one row, of length 0; the position lookups rely on each line having a
  // row.
  if (p < L || L == 0) Rows.push_back(static_cast<std::uint16_t>(L - p));
}

void TInkWordWrapPlugin::RewrapAllLines() {
  const int lines = fEditor->LineCount();
  // CutLine could not advance with a width of 0, so the map is emptied instead.
  if (lines <= 0 || fMaxRowLength == 0) {
    std::vector<int>().swap(fLineOffsets);
    std::vector<std::uint16_t>().swap(fRowLengths);
    return;
  }
  fLineOffsets.clear();
  fRowLengths.clear();
  fLineOffsets.reserve(static_cast<size_t>(lines));
  std::vector<std::uint16_t> rows;
  for (int i = 0; i < lines; ++i) {
    CutLine(fEditor->WidenedLine(i), rows);
    fRowLengths.insert(fRowLengths.end(), rows.begin(), rows.end());
    fLineOffsets.push_back(static_cast<int>(fRowLengths.size()));
  }
}

int TInkWordWrapPlugin::RewrapOneLine(int aIndex) {
  std::vector<std::uint16_t> rows;
  CutLine(fEditor->WidenedLine(aIndex), rows);
  const int first = FirstRowOf(aIndex);
  const int oldRows = fLineOffsets[static_cast<size_t>(aIndex)] - first;
  const int d = static_cast<int>(rows.size()) - oldRows;
  auto at = fRowLengths.begin() + first;
  if (d > 0)
    fRowLengths.insert(at + oldRows, static_cast<size_t>(d), 0);
  else if (d < 0)
    fRowLengths.erase(at + oldRows + d, at + oldRows);
  // Takes begin() again, as the insert or erase may have invalidated the iterator.
  std::copy(rows.begin(), rows.end(), fRowLengths.begin() + first);
  if (d != 0)
    for (size_t i = static_cast<size_t>(aIndex); i < fLineOffsets.size(); ++i) fLineOffsets[i] += d;
  return d;
}

int TInkWordWrapPlugin::LinesInserted(int aIndex, int aCount) {
  if (fMaxRowLength == 0 || aCount < 1 || aIndex < 0 || aIndex > LineCount()) return 0;
  const int prev = FirstRowOf(aIndex);
  // New lines start with the previous total, thus with no rows, so RewrapOneLine reports all their
  // rows as added. After total 5, lines of 1 and 3 rows go from 5, 5 to 6, 6 and then 6, 9.
  fLineOffsets.insert(fLineOffsets.begin() + aIndex, static_cast<size_t>(aCount), prev);
  int change = 0;
  for (int i = aIndex; i < aIndex + aCount; ++i) change += RewrapOneLine(i);
  return change;
}

int TInkWordWrapPlugin::LinesDeleted(int aIndex, int aCount) {
  if (fMaxRowLength == 0 || aCount < 1 || aIndex < 0 || aIndex >= LineCount()) return 0;
  aCount = std::min(aCount, LineCount() - aIndex);
  const int firstRow = FirstRowOf(aIndex);
  // Both row bounds are read before the erasures below shift the entries.
  const int lastRow = fLineOffsets[static_cast<size_t>(aIndex + aCount - 1)];
  const int removed = lastRow - firstRow;
  fRowLengths.erase(fRowLengths.begin() + firstRow, fRowLengths.begin() + lastRow);
  fLineOffsets.erase(fLineOffsets.begin() + aIndex, fLineOffsets.begin() + aIndex + aCount);
  for (size_t i = static_cast<size_t>(aIndex); i < fLineOffsets.size(); ++i) fLineOffsets[i] -= removed;
  return removed;
}

int TInkWordWrapPlugin::LinesPutted(int aIndex, int aCount) {
  if (fMaxRowLength == 0 || aCount < 1 || aIndex < 0) return 0;
  int change = 0;
  const int last = std::min(aIndex + aCount, LineCount());
  for (int i = aIndex; i < last; ++i) change += RewrapOneLine(i);
  return change;
}

int TInkWordWrapPlugin::GetRowLength(int aRow) const {
  if (aRow < 1 || aRow > RowCount()) throw EInkError(QStringLiteral("List index out of bounds (%1)").arg(aRow));
  return fRowLengths[static_cast<size_t>(aRow) - 1];
}

int TInkWordWrapPlugin::LineToFirstRow(int aLine) const {
  if (aLine > LineCount()) return RowCount() + aLine - LineCount();
  if (aLine < 1) return 1;
  return FirstRowOf(aLine - 1) + 1;
}

TDisplayCoord TInkWordWrapPlugin::BufferToDisplayPos(const TBufferCoord& aPos) const {
  if (aPos.Line > LineCount() || aPos.Line < 1)
    return MakeDisplayCoord(aPos.Char, RowCount() + aPos.Line - LineCount());
  const int li = aPos.Line - 1;
  const int first = FirstRowOf(li);
  const int last = fLineOffsets[static_cast<size_t>(li)] - 1;
  int sum = 0;
  for (int r = first; r <= last; ++r) {
    const int len = fRowLengths[static_cast<size_t>(r)];
    sum += len;
    // With rows of 8 and 7, Char 10 gives column 7 + 10 - 15 = 2 in the second row.
    if (sum >= aPos.Char) return MakeDisplayCoord(len + aPos.Char - sum, r + 1);
  }
  // Virtual space behind the text.
  return MakeDisplayCoord(fRowLengths[static_cast<size_t>(last)] + aPos.Char - sum, last + 1);
}

TBufferCoord TInkWordWrapPlugin::DisplayToBufferPos(const TDisplayCoord& aPos) const {
  if (aPos.Row > RowCount() || aPos.Row < 1)
    return MakeBufferCoord(aPos.Column, aPos.Row + LineCount() - RowCount());
  // The first line whose cumulative offset reaches the row.
  const auto it = std::lower_bound(fLineOffsets.begin(), fLineOffsets.end(), aPos.Row);
  const int li = static_cast<int>(it - fLineOffsets.begin());
  const int first = FirstRowOf(li);
  const int row = aPos.Row - 1;
  const bool lastRow = row == fLineOffsets[static_cast<size_t>(li)] - 1;
  // A line's last row lets the column run into virtual space up to the wrap width plus one. Other
  // rows stop one past their end, which is the first character of the next row.
  const int limit = lastRow ? fMaxRowLength + 1 : fRowLengths[static_cast<size_t>(row)] + 1;
  int c = std::min(aPos.Column, limit);
  for (int r = first; r < row; ++r) c += fRowLengths[static_cast<size_t>(r)];
  return MakeBufferCoord(c, li + 1);
}
