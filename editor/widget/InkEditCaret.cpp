// Coordinates, the caret, the selection anchors and invalidation.
#include "editor/widget/InkEdit.h"

#include <QGuiApplication>
#include <QInputMethod>

#include <climits>
#include <cmath>

// ---------------------------------------------------------------- rows and columns

int TCustomInkEdit::DisplayLineCount() const {
  // The empty buffer is answered before the plug-in is asked, so wrap mode also reports 0 rows for
  // it.
  if (WordWrapActive()) return fLines->Count() == 0 ? 0 : fWordWrapPlugin->RowCount();
  return fLines->Count();
}

// With wrapping on, a line can cover several rows; asking for character 1 yields the row where the
// line starts. Without wrapping the number passes through unchecked, even past the last line.
int TCustomInkEdit::LineToRow(int aLine) const {
  if (!WordWrapActive()) return aLine;
  return BufferToDisplayPos({1, aLine}).Row;
}

int TCustomInkEdit::RowToLine(int aRow) const {
  if (!WordWrapActive()) return aRow;
  return DisplayToBufferPos({1, aRow}).Line;
}

// Adds up the widths of the characters before the position, then lets the wrap plug-in turn that
// whole-line column into a row and column. With tab width 4 and one-column letters, Char 3 of a,
// tab, b gives 1 for the letter and 4 - 1 % 4 = 3 for the tab, so x is 4 and the column 5. A line
// outside the buffer keeps Char as its column.
TDisplayCoord TCustomInkEdit::BufferToDisplayPos(const TBufferCoord& p) const {
  TDisplayCoord r{p.Char, p.Line};
  if (p.Line >= 1 && p.Line <= fLines->Count()) {
    const QString s = fLines->Get(p.Line - 1);
    int x = 0;
    const int n = std::min<int>(p.Char - 1, s.size());
    for (int i = 0; i < n; ++i) {
      const QChar c = s.at(i);
      if (c == QLatin1Char('\t')) {
        x += fTabWidth - (x % fTabWidth);
      } else if (c.isHighSurrogate() && i + 1 < s.size()) {
        // Both halves are measured as one character. If the position lies between them, the pair's
        // full width still counts.
        x += fTextDrawer->CharColumns(QStringView(s).mid(i, 2));
        ++i;
        // A surrogate pair counts as two characters of the line.
        if (i >= n) break;
      } else {
        x += fTextDrawer->CharColumns(QStringView(s).mid(i, 1));
      }
    }
    // Past the text each missing character counts as one column, the same rule DisplayToBufferPos
    // applies in reverse.
    if (p.Char - 1 > s.size()) x += p.Char - 1 - static_cast<int>(s.size());
    r.Column = x + 1;
  }
  if (WordWrapActive()) r = fWordWrapPlugin->BufferToDisplayPos({r.Column, p.Line});
  return r;
}

// The reverse of BufferToDisplayPos, in the opposite order: the plug-in first yields the line and
// a column within the unwrapped line, then the walk below turns that column into a character
// index. Until the walk is done, r.Char holds a column.
TBufferCoord TCustomInkEdit::DisplayToBufferPos(const TDisplayCoord& p) const {
  TBufferCoord r{p.Column, p.Row};
  if (WordWrapActive()) r = fWordWrapPlugin->DisplayToBufferPos(p);
  if (r.Line >= 1 && r.Line <= fLines->Count()) {
    const QString s = fLines->Get(r.Line - 1);
    const int col = r.Char;
    int x = 1;
    int i = 0;
    while (i < s.size()) {
      const QChar c = s.at(i);
      int w;
      int units = 1;
      if (c == QLatin1Char('\t')) {
        w = fTabWidth - ((x - 1) % fTabWidth);
      } else if (c.isHighSurrogate() && i + 1 < s.size()) {
        w = fTextDrawer->CharColumns(QStringView(s).mid(i, 2));
        units = 2;
      } else {
        w = fTextDrawer->CharColumns(QStringView(s).mid(i, 1));
      }
      // A column inside a tab or wide character resolves to where that character starts. With tab
      // width 4 and the text a, tab, b, columns 2 to 4 all stop at i = 1 and give Char 2.
      if (col < x + w) break;
      x += w;
      i += units;
    }
    // Columns left over behind the text become one character each. For "ab" and column 6, i ends
    // at 2 and x at 3, so Char is 2 + 1 + 3 = 6.
    r.Char = i + 1 + (i >= s.size() ? std::max(0, col - x) : 0);
  }
  return r;
}

// ---------------------------------------------------------------- pixels

int TCustomInkEdit::ExtraLineSpacing(int TextHeight) const {
  switch (FLineSpacingRule) {
    case lsSingle: return 2;
    // In the default rounding mode halves go to the even neighbour: height 15 gives 7.5, rounded
    // to 8, and height 17 gives 8.5, also rounded to 8, so both return 10.
    case lsOneAndHalf: return static_cast<int>(std::nearbyint(TextHeight * 0.5)) + 2;
    case lsDouble: return TextHeight + 2;
    case lsSpecified: return FLineSpacing;
  }
  return 0;
}

// The lower bound of 1 matters because the pixel conversions divide by this value.
int TCustomInkEdit::LineHeight() const { return std::max(1, fTextHeight + ExtraLineSpacing(fTextHeight)); }

int TCustomInkEdit::ClientWidth() const { return viewport()->width(); }
int TCustomInkEdit::ClientHeight() const { return viewport()->height(); }

TDisplayCoord TCustomInkEdit::PixelsToRowColumn(int aX, int aY) const {
  const int cw = std::max(1, fCharWidth);
  const int dx = aX - GutterWidth() - 2;
  // Integer division cuts toward zero, so the negative side is rounded down by hand. With cells 8
  // wide, dx = -1 gives -((1 + 7) / 8) = -1, one column left of fLeftChar; plain division would
  // give 0 and hide that the point lies outside the text.
  const int col = (dx >= 0 ? dx / cw : -((-dx + cw - 1) / cw)) + fLeftChar;
  const int row = (aY >= 0 ? aY / LineHeight() : -((-aY + LineHeight() - 1) / LineHeight())) + fTopLine;
  return {std::max(1, col), std::max(1, row)};
}

TDisplayCoord TCustomInkEdit::PixelsToNearestRowColumn(int aX, int aY) const {
  const int bottom = LineHeight() * fLinesInWindow;
  // Points on a partly shown bottom row or below the window are pulled to the last pixel of the
  // last whole row. The max covers a window without a whole line, where bottom is 0.
  if (aY >= bottom - 1 || aY > bottom) aY = std::max(0, bottom - 1);
  const double f = double(aX - GutterWidth() - 2) / std::max(1, fCharWidth);
  // Unlike PixelsToRowColumn this rounds to the nearest cell border, so a point in the right half
  // of a character lands behind it. With cells 8 wide, an offset of 5 gives 0.625 and therefore
  // fLeftChar + 1.
  int col = static_cast<int>(std::nearbyint(f)) + fLeftChar;
  if (col < 1) col = 1;
  const int row = (aY >= 0 ? aY / LineHeight() : -((-aY + LineHeight() - 1) / LineHeight())) + fTopLine;
  return {col, std::max(1, row)};
}

// Rows are relative to fTopLine, but fLeftChar does not appear, so fTextOffset has to include the
// horizontal scroll position. A row above the window gives a negative y.
QPoint TCustomInkEdit::RowColumnToPixels(const TDisplayCoord& RowCol) const {
  return {(RowCol.Column - 1) * fCharWidth + fTextOffset, LineHeight() * (RowCol.Row - fTopLine)};
}

TDisplayCoord TCustomInkEdit::PixelsToMinimapRowColumn(int X, int Y) const {
  const int ch = std::max(1, FMinimap->CharHeight);
  const int cw = std::max(1, FMinimap->CharWidth);
  const int row = Y / ch + FMinimap->TopLine;
  const int col = (X - GutterWidth() - 2) / cw + fLeftChar;
  return {std::max(1, col), std::max(1, row)};
}

// ---------------------------------------------------------------- caret

void TCustomInkEdit::SetCaretXY(const TBufferCoord& Value) {
  LockPaint();
  fStatusChanges.include(scSelection);
  MoveCaretToEx(true, Value);
  // The old range must be invalidated while its anchors still exist; after Collapse the lines it
  // covered are no longer known.
  if (SelAvail()) InvalidateSelection();
  fSel.Collapse(CaretXY());
  UnlockPaint();
}

// Limits the target to what buffer and options allow, then moves the caret. The selection anchors
// are left alone, so callers that want no selection must set them to the new caret themselves.
void TCustomInkEdit::MoveCaretToEx(bool EnsureVisible, const TBufferCoord& Value) {
  TBufferCoord v = Value;
  // Any move drops the end-of-row flag, which is why SetDisplayXY sets it after calling here.
  fCaretAtEOL = false;
  FirePaintTransient(ttBefore);
  int nMaxX = WordWrapActive() ? INT_MAX : fMaxScrollWidth + 1;
  if (v.Line > fLines->Count()) v.Line = fLines->Count();
  if (v.Line < 1) {
    v.Line = 1;
    // There is no line to measure in an empty buffer, so without past-end mode column 1 is the
    // limit.
    if (!fOptions.contains(eoScrollPastEol)) nMaxX = 1;
  } else if (!fOptions.contains(eoScrollPastEol)) {
    nMaxX = static_cast<int>(fLines->Get(v.Line - 1).size()) + 1;
  }
  // With both options set the column may exceed the scroll width; in all other cases it is cut to
  // nMaxX.
  if (v.Char > nMaxX && !(fOptions.contains(eoScrollPastEol) && fOptions.contains(eoAutoSizeMaxScrollWidth)))
    v.Char = nMaxX;
  if (v.Char < 1) v.Char = 1;
  if (v.Char == fSel.CaretX && v.Line == fSel.CaretY) {
    StoreLastCaretX();
  } else {
    // Has to be read before CaretX and CaretY change, as DisplayY is worked out from them.
    fLastDisplayY = DisplayY();
    LockPaint();
    if (v.Char != fSel.CaretX) {
      fSel.CaretX = v.Char;
      fStatusChanges.include(scCaretX);
    }
    if (v.Line != fSel.CaretY) {
      const int old = fSel.CaretY;
      fSel.CaretY = v.Line;
      fStatusChanges.include(scCaretY);
      // The highlight leaves one line and enters another, so both need repainting, in the text and
      // in the gutter.
      if (fActiveLineColor != clNone || fActiveLine->Visible()) {
        InvalidateLine(old);
        InvalidateLine(fSel.CaretY);
        InvalidateGutterLine(old);
        InvalidateGutterLine(fSel.CaretY);
      }
      if (FMinimap->Visible()) InvalidateMinimap();
    }
    StoreLastCaretX();
    if (EnsureVisible) EnsureCursorPosVisible();
    fStateFlags.include(sfCaretChanged);
    fStateFlags.include(sfScrollbarChanged);
    UnlockPaint();
  }
  FirePaintTransient(ttAfter);
}

// At a wrap point one buffer position has two places on screen: behind the end of a row and at the
// start of the next. fCaretAtEOL selects the first, so row 5, column 1 becomes row 4, column
// GetRowLength(4) + 1.
TDisplayCoord TCustomInkEdit::DisplayXY() const {
  TDisplayCoord r = BufferToDisplayPos(CaretXY());
  if (WordWrapActive() && fCaretAtEOL) {
    if (r.Column == 1 && r.Row > 1) {
      r.Row -= 1;
      r.Column = fWordWrapPlugin->GetRowLength(r.Row) + 1;
    } else {
      // The flag has no meaning away from the start of a row, so even this const getter clears it.
      const_cast<TCustomInkEdit*>(this)->fCaretAtEOL = false;
    }
  }
  return r;
}

int TCustomInkEdit::DisplayY() const { return WordWrapActive() ? DisplayXY().Row : fSel.CaretY; }

bool TCustomInkEdit::CaretInView() const {
  const TDisplayCoord d = DisplayXY();
  // Both upper bounds are inclusive: one column or row beyond the whole cells still counts as in
  // view.
  return d.Column >= fLeftChar && d.Column <= fLeftChar + fCharsInWindow && d.Row >= fTopLine &&
         d.Row <= fTopLine + fLinesInWindow;
}

bool TCustomInkEdit::IsFocusedOrShown() const { return hasFocus() || viewport()->hasFocus() || fAlwaysShowCaret; }

void TCustomInkEdit::RecreateCaret() {
  const int lh = LineHeight();
  switch (fInserting ? fInsertCaret : fOverwriteCaret) {
    case ctHorizontalLine:
      fCaretSize = QSize(fCharWidth, 2);
      fCaretOffset = QPoint(0, lh - 2);
      break;
    case ctHalfBlock:
      fCaretSize = QSize(fCharWidth, (lh - 2) / 2);
      fCaretOffset = QPoint(0, (lh - 2) / 2);
      break;
    case ctBlock:
      fCaretSize = QSize(fCharWidth, lh - 2);
      fCaretOffset = QPoint(0, 0);
      break;
    case ctVerticalLine:
      fCaretSize = QSize(2, lh - 2);
      // Moving the two-pixel bar left by one makes it straddle the border between two cells.
      fCaretOffset = QPoint(-1, 0);
      break;
  }
  // fCaretRect stays as it is, so that UpdateCaret can still erase the old shape.
  fStateFlags.exclude(sfCaretVisible);
  if (IsFocusedOrShown()) UpdateCaret();
}

void TCustomInkEdit::UpdateCaret() {
  // Under a paint lock or without a caret to show, the request is just remembered in
  // sfCaretChanged. A caret that lost its right to be shown is erased at once, even under the
  // lock.
  if (fPaintLock > 0 || !IsFocusedOrShown()) {
    fStateFlags.include(sfCaretChanged);
    if (!IsFocusedOrShown() && !fCaretRect.isEmpty()) {
      viewport()->update(fCaretRect.adjusted(-2, 0, 2, 0));
      fCaretRect = QRect();
      fStateFlags.exclude(sfCaretVisible);
    }
    return;
  }
  fStateFlags.exclude(sfCaretChanged);
  TDisplayCoord d = DisplayXY();
  // In wrap mode a caret behind the window's last column is held one cell past it; with 80 columns
  // that is 81.
  if (WordWrapActive() && d.Column > fCharsInWindow + 1) d.Column = fCharsInWindow + 1;
  const QPoint pt = RowColumnToPixels(d) + fCaretOffset;
  const QRect client = ExcludeMinimapArea(viewport()->rect());
  const QRect old = fCaretRect;
  if (client.contains(pt) && !fOptions.contains(eoNoCaret)) {
    fCaretRect = QRect(pt, fCaretSize);
    fStateFlags.include(sfCaretVisible);
    // Every update starts in the lit phase, so the caret stays visible while it moves.
    fCaretBlinkOn = true;
    if (!fOptions.contains(eoNonBlinkingCaret) && hasFocus())
      fCaretTimer.start();
    else
      fCaretTimer.stop();
  } else {
    fCaretRect = QRect();
    fStateFlags.exclude(sfCaretVisible);
    fCaretTimer.stop();
  }
  if (old != fCaretRect) {
    if (!old.isEmpty()) viewport()->update(old.adjusted(-2, 0, 2, 0));
    if (!fCaretRect.isEmpty()) viewport()->update(fCaretRect.adjusted(-2, 0, 2, 0));
  }
  // Input methods place their candidate window by this rectangle, so they are told when it may
  // have moved.
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void TCustomInkEdit::CaretFromMouse(int X, int Y) {
  TDisplayCoord d = PixelsToNearestRowColumn(X, Y);
  // The inner max keeps the upper bound at 1 for an empty buffer; std::clamp requires that it is
  // not below the lower one.
  d.Row = std::clamp(d.Row, 1, std::max(1, DisplayLineCount()));
  SetDisplayXY(d);
}

void TCustomInkEdit::SetDisplayXY(const TDisplayCoord& aPos) {
  LockPaint();
  const int oldRow = DisplayY();
  MoveCaretToEx(true, DisplayToBufferPos(aPos));
  // A column behind the end of a wrapped row can map to the position that starts the next row. The
  // flag keeps the caret on the requested row. The test against RowCount comes first so that
  // GetRowLength is asked about existing rows.
  if (WordWrapActive() && aPos.Row != oldRow && aPos.Row <= fWordWrapPlugin->RowCount() &&
      aPos.Column > fWordWrapPlugin->GetRowLength(aPos.Row))
    fCaretAtEOL = true;
  UpdateCaret();
  UnlockPaint();
}

void TCustomInkEdit::EnsureCursorPosVisibleEx(bool ForceToMiddle, bool EvenIfVisible) {
  if (fCharsInWindow <= 0) return;
  LockPaint();
  const TDisplayCoord d = DisplayXY();
  // Scrolls sideways no further than needed. With 80 columns and the caret at 100, the left column
  // becomes 100 - 80 + 1 = 21, putting the caret in the last column.
  if (d.Column < fLeftChar)
    SetLeftChar(d.Column);
  else if (d.Column >= fLeftChar + fCharsInWindow)
    SetLeftChar(d.Column - fCharsInWindow + 1);
  else
    SetLeftChar(fLeftChar);
  const int Y = d.Row;
  if (!ForceToMiddle) {
    if (Y < fTopLine)
      SetTopLine(Y);
    else if (Y > fTopLine + std::max(fLinesInWindow, 1) - 1)
      SetTopLine(Y - fLinesInWindow + 1);
    else
      SetTopLine(fTopLine);
  } else {
    // Both directions end at the same height. With 40 rows H is 20: a caret at row 50 above the
    // window gives top row 31, one at row 200 below it gives 181, and either is the 20th row
    // shown.
    const int H = fLinesInWindow / 2;
    if (Y < fTopLine - 1)
      SetTopLine(Y - H <= 0 ? 1 : Y - H + 1);
    else if (Y > fTopLine + fLinesInWindow - 2)
      SetTopLine(Y - fLinesInWindow + 1 + H);
    else if (EvenIfVisible)
      SetTopLine(Y - H + 1);
  }
  UnlockPaint();
}

// ---------------------------------------------------------------- selection

TBufferCoord TCustomInkEdit::BlockBegin() const { return fSel.BlockBegin(); }

TBufferCoord TCustomInkEdit::BlockEnd() const { return fSel.BlockEnd(); }

bool TCustomInkEdit::SelAvail() const { return fSel.SelAvail(); }

bool TCustomInkEdit::SelTabBlock() const { return fSel.SelTabBlock(); }

bool TCustomInkEdit::SelTabLine() const {
  return BlockBegin().Char <= 1 && BlockEnd().Char > static_cast<int>(LineText().size()) && SelAvail();
}


// Sets both anchors to the limited position, so a range arises only when SetBlockEnd follows.
// Called in the other order, the end would be lost.
void TCustomInkEdit::SetBlockBegin(TBufferCoord Value) {
  fSel.ActiveMode = fSel.Mode;
  Value = TInkCaretSelection::Limit(Value, *fLines, fOptions.contains(eoScrollPastEol) && !WordWrapActive(),
                                    fMaxScrollWidth, fSel.ActiveMode);
  if (SelAvail()) {
    // The span has to be taken from the old anchors, before Collapse overwrites them.
    const int lo = fSel.FirstLineWith(Value.Line);
    const int hi = fSel.LastLineWith(Value.Line);
    fSel.Collapse(Value);
    InvalidateLines(lo, hi);
    if (FMinimap->Visible()) InvalidateMinimap();
    StatusChanged(TInkStatusChanges{scSelection});
  } else {
    const bool changed = !(fSel.RawBegin == Value && fSel.RawEnd == Value);
    fSel.Collapse(Value);
    if (changed) StatusChanged(TInkStatusChanges{scSelection});
  }
}

void TCustomInkEdit::SetBlockEnd(TBufferCoord Value) {
  if (fOptions.contains(eoNoSelection)) return;
  fSel.ActiveMode = fSel.Mode;
  Value = TInkCaretSelection::Limit(Value, *fLines, fOptions.contains(eoScrollPastEol) && !WordWrapActive(),
                                    fMaxScrollWidth, fSel.ActiveMode);
  if (Value == fSel.RawEnd) return;
  // In a stream selection just the lines between the old and new end change their look. Changing
  // the column of a column block alters every row of it, so the whole block is repainted.
  if (fSel.ActiveMode != smColumn || Value.Char == fSel.RawEnd.Char) {
    const int oldLine = fSel.RawEnd.Line;
    fSel.RawEnd = Value;
    if (fSel.ActiveMode != smColumn || fSel.RawBegin.Char != Value.Char) InvalidateLines(oldLine, Value.Line);
  } else {
    const int lo = fSel.FirstLineWith(Value.Line);
    const int hi = fSel.LastLineWith(Value.Line);
    fSel.RawEnd = Value;
    InvalidateLines(lo, hi);
  }
  if (FMinimap->Visible()) InvalidateMinimap();
  StatusChanged(TInkStatusChanges{scSelection});
}

void TCustomInkEdit::SetCaretAndSelection(const TBufferCoord& ptCaret, const TBufferCoord& ptBefore,
                                          const TBufferCoord& ptAfter) {
  // SetBlockBegin and SetBlockEnd both reset ActiveMode to Mode, so the caller's mode is kept here
  // and put back.
  const TInkSelectionMode vOldMode = fSel.ActiveMode;
  LockPaint();
  MoveCaretToEx(true, ptCaret);
  SetBlockBegin(ptBefore);
  SetBlockEnd(ptAfter);
  fSel.ActiveMode = vOldMode;
  UnlockPaint();
}

void TCustomInkEdit::SelectAll() {
  TBufferCoord last{1, 1};
  if (fLines->Count() > 0) last = {static_cast<int>(fLines->Get(fLines->Count() - 1).size()) + 1, fLines->Count()};
  SetCaretAndSelection(last, {1, 1}, last);
  StatusChanged(TInkStatusChanges{scSelection});
  viewport()->update();
}

// ---------------------------------------------------------------- invalidation

QRect TCustomInkEdit::ExcludeMinimapArea(QRect Rect) const {
  // QRect::right() is inclusive: in a client 500 wide with a minimap of 100 the last text pixel is
  // 399.
  if (FMinimap->Visible()) Rect.setRight(std::min(Rect.right(), ClientWidth() - FMinimap->Width() - 1));
  return Rect;
}

bool TCustomInkEdit::IsOutsideMinimap(int X) const {
  return !FMinimap->Visible() || FMinimap->Width() == 0 || X < ClientWidth() - FMinimap->Width();
}

void TCustomInkEdit::InvalidateArea(const QRect& Rect) {
  if (!Rect.isEmpty()) viewport()->update(Rect);
}

void TCustomInkEdit::InvalidateAll() {
  // While lines are changing, areas are gathered in fInvalidateRect instead of being repainted one
  // by one.
  if (fStateFlags.contains(sfLinesChanging))
    fInvalidateRect = fInvalidateRect.united(viewport()->rect());
  else
    viewport()->update();
}

void TCustomInkEdit::InvalidateLine(int Line) { InvalidateLines(Line, Line); }

void TCustomInkEdit::InvalidateLines(int FirstLine, int LastLine) {
  if (!fConstructed) return;
  QRect rc;
  if (FirstLine == -1 && LastLine == -1) {
    rc = viewport()->rect();
  } else {
    FirstLine = std::max(FirstLine, 1);
    LastLine = std::max(LastLine, 1);
    if (LastLine < FirstLine) std::swap(FirstLine, LastLine);
    // A change to the last line also repaints the empty area beneath it. The huge value is cut to
    // the window below, and the division leaves room for arithmetic without overflow.
    if (LastLine >= fLines->Count()) LastLine = INT_MAX / 4;
    if (WordWrapActive()) {
      FirstLine = LineToRow(FirstLine);
      // The last row of a line is the one before the next line's first row.
      if (LastLine <= fLines->Count()) LastLine = LineToRow(LastLine + 1) - 1;
    }
    FirstLine = std::max(FirstLine, fTopLine);
    LastLine = std::min(LastLine, fTopLine + fLinesInWindow);
    if (LastLine < FirstLine) return;
    rc = QRect(0, (FirstLine - fTopLine) * LineHeight(), ClientWidth(),
               (LastLine - FirstLine + 1) * LineHeight());
  }
  rc = ExcludeMinimapArea(rc);
  if (fStateFlags.contains(sfLinesChanging))
    fInvalidateRect = fInvalidateRect.united(rc);
  else
    InvalidateArea(rc);
}

void TCustomInkEdit::InvalidateGutterLine(int aLine) {
  // The range test also keeps a stray -1 from being taken as the request for the whole gutter.
  if (aLine >= 1 && aLine <= fLines->Count()) InvalidateGutterLines(aLine, aLine);
}

void TCustomInkEdit::InvalidateGutterLines(int FirstLine, int LastLine) {
  if (!fConstructed) return;
  QRect rc;
  if (FirstLine == -1 && LastLine == -1) {
    rc = QRect(0, 0, GutterWidth(), ClientHeight());
  } else {
    if (LastLine < FirstLine) std::swap(FirstLine, LastLine);
    if (WordWrapActive()) {
      FirstLine = LineToRow(FirstLine);
      LastLine = LastLine > fLines->Count() ? INT_MAX / 4 : LineToRow(LastLine);
    }
    FirstLine = std::max(FirstLine, fTopLine);
    LastLine = std::min(LastLine, fTopLine + fLinesInWindow);
    if (LastLine < FirstLine) return;
    rc = QRect(0, (FirstLine - fTopLine) * LineHeight(), GutterWidth(), (LastLine - FirstLine + 1) * LineHeight());
  }
  if (fStateFlags.contains(sfLinesChanging))
    fInvalidateRect = fInvalidateRect.united(rc);
  else
    InvalidateArea(rc);
}

void TCustomInkEdit::InvalidateMinimap() {
  if (!FMinimap->Visible()) return;
  InvalidateArea(QRect(ClientWidth() - FMinimap->Width(), 0, FMinimap->Width(), ClientHeight()));
}
