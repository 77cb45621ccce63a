// The caret and the selection of the editor control, as plain state: where the
// caret stands, the column it keeps on vertical moves, the two ends of the
// block as they were set (in any order) and the selection modes. The control
// owns one and adds what needs the screen (invalidation, scrolling, events);
// the rules that need only the positions live here, so they are tested alone.
#pragma once

#include "editor/InkTypes.h"

#include <algorithm>

class TInkEditStringList;

// The selected columns of one display row, in the painter's terms: columns
// SelStart..SelEnd-1 are selected. Complex: the row is partly selected;
// LineSelected: every painted column of the row is.
struct TInkRowSelection {
  int SelStart = 0;
  int SelEnd = 0;
  bool Complex = false;
  bool LineSelected = false;
  bool operator==(const TInkRowSelection&) const = default;
};

class TInkCaretSelection {
 public:
  // The caret (1-based character and line) and the display column kept while
  // moving up and down.
  int CaretX = 1;
  int CaretY = 1;
  int LastCaretX = 1;
  // The ends of the block as set: RawBegin need not come first.
  TBufferCoord RawBegin{1, 1};
  TBufferCoord RawEnd{1, 1};
  // The mode chosen by the user and the one the current block was made in.
  TInkSelectionMode Mode = smNormal;
  TInkSelectionMode ActiveMode = smNormal;

  TBufferCoord Caret() const { return {CaretX, CaretY}; }
  // The block's ends in text order.
  TBufferCoord BlockBegin() const { return RawEnd < RawBegin ? RawEnd : RawBegin; }
  TBufferCoord BlockEnd() const { return RawEnd < RawBegin ? RawBegin : RawEnd; }
  // A column block of one column width selects nothing, whatever its height.
  bool SelAvail() const {
    return RawBegin.Char != RawEnd.Char || (RawBegin.Line != RawEnd.Line && ActiveMode != smColumn);
  }
  // The block spans lines in a mode that takes whole lines' worth of text.
  bool SelTabBlock() const { return RawBegin.Line != RawEnd.Line && ActiveMode != smColumn; }
  bool IsPointInSelection(const TBufferCoord& Value) const;
  // Both ends of the block at one place: no selection.
  void Collapse(const TBufferCoord& At) { RawBegin = RawEnd = At; }
  // Lines the block touches, together with a further line (what to repaint
  // when the block changes to or from that line).
  int FirstLineWith(int Line) const { return std::min({RawBegin.Line, RawEnd.Line, Line}); }
  int LastLineWith(int Line) const { return std::max({RawBegin.Line, RawEnd.Line, Line}); }

  // A block end kept inside the text: past the line's end only where the
  // text scrolls past it (up to MaxScroll + 1) or the mode is not normal.
  static TBufferCoord Limit(TBufferCoord Value, const TInkEditStringList& Lines, bool PastEol, int MaxScroll,
                            TInkSelectionMode Mode);
  // The selected columns of display row Row, painted from FirstCol to LastCol,
  // for a block whose ends are at display positions SelStart and SelEnd
  // (columns already ordered in column mode).
  static TInkRowSelection RowColumns(TInkSelectionMode Mode, const TDisplayCoord& SelStart,
                                     const TDisplayCoord& SelEnd, int Row, int FirstCol, int LastCol);
};
