/*
 * Answers questions about the selection block from positions alone: whether a point lies in it,
 * where a block end may stand, and which columns of a painted row it covers. The last two are
 * static and take what they need as arguments, so they do not read the object's state. Block ends
 * are exclusive: the character at the end position is not selected.
 */
#include "editor/widget/InkCaretSelection.h"

#include "editor/InkEditStringList.h"

#include <algorithm>

bool TInkCaretSelection::IsPointInSelection(const TBufferCoord& Value) const {
  const TBufferCoord B = BlockBegin();
  const TBufferCoord E = BlockEnd();
  if (!SelAvail() || Value.Line < B.Line || Value.Line > E.Line) return false;
  switch (ActiveMode) {
    case smLine: return true;
    case smColumn: {
      // The ends are in text order, so in a column block the upper one may have the larger column.
      const int lo = std::min(B.Char, E.Char);
      const int hi = std::max(B.Char, E.Char);
      return Value.Char >= lo && Value.Char < hi;
    }
    case smNormal:
      if (Value.Line == B.Line && Value.Char < B.Char) return false;
      if (Value.Line < E.Line) return true;
      return Value.Char < E.Char;
  }
  return false;
}

TBufferCoord TInkCaretSelection::Limit(TBufferCoord Value, const TInkEditStringList& Lines, bool PastEol,
                                       int MaxScroll, TInkSelectionMode Mode) {
  if (PastEol)
    Value.Char = std::clamp(Value.Char, 1, MaxScroll + 1);
  else
    Value.Char = std::max(1, Value.Char);
  Value.Line = std::clamp(Value.Line, 1, std::max(1, Lines.Count()));
  if (Mode == smNormal) {
    const int Len = Value.Line <= Lines.Count() ? static_cast<int>(Lines.Get(Value.Line - 1).size()) : 0;
    Value.Char = std::min(Value.Char, Len + 1);
  }
  return Value;
}

TInkRowSelection TInkCaretSelection::RowColumns(TInkSelectionMode Mode, const TDisplayCoord& SelStart,
                                                const TDisplayCoord& SelEnd, int Row, int FirstCol, int LastCol) {
  TInkRowSelection R;
  if (Row < SelStart.Row || Row > SelEnd.Row) return R;
  R.SelStart = FirstCol;
  R.SelEnd = LastCol + 1;
  // Column blocks are cut on every row, normal ones on their first and last.
  if (Mode == smColumn || (Mode == smNormal && Row == SelStart.Row)) {
    if (SelStart.Column > LastCol) {
      R.SelStart = R.SelEnd = 0;
    } else if (SelStart.Column > FirstCol) {
      R.SelStart = SelStart.Column;
      R.Complex = true;
    }
  }
  // A SelEnd of 0 means the start already lies right of the painted columns, and the row must stay
  // empty. With columns 1 to 80 painted, a block from column 5 to 8 on one row gives SelStart 5
  // and SelEnd 8.
  if (R.SelEnd > 0 && (Mode == smColumn || (Mode == smNormal && Row == SelEnd.Row))) {
    if (SelEnd.Column < FirstCol) {
      R.SelStart = R.SelEnd = 0;
      R.Complex = false;
    } else if (SelEnd.Column < LastCol) {
      R.SelEnd = SelEnd.Column;
      R.Complex = true;
    }
  }
  R.LineSelected = !R.Complex && R.SelStart > 0;
  return R;
}
