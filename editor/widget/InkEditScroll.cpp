// Measuring the font and the window, TopLine and LeftChar, the scroll bars,
// the mouse wheel, drag scrolling, the gutter width and the minimap's place.
#include "editor/widget/InkEdit.h"

#include "editor/highlight/InkHighlighter.h"

#include <QGuiApplication>
#include <QScrollBar>
#include <QToolTip>

#include <climits>
#include <cmath>

int TCustomInkEdit::WrapAreaWidth() const { return fWordWrap->WrapColumn(fCharsInWindow, fRightEdge->Position()); }

// ---------------------------------------------------------------- TopLine and LeftChar

void TCustomInkEdit::SetTopLine(int Value) {
  // The highest row allowed at the top. With 100 rows and 30 in the window it is 71, which puts
  // row 100 at the bottom; with eoScrollPastEof it is 100.
  const int maxTop =
      fOptions.contains(eoScrollPastEof) ? DisplayLineCount() : DisplayLineCount() - fLinesInWindow + 1;
  // The lower bound is applied last, because a text shorter than the window makes maxTop zero or
  // negative and the top must still be row 1.
  Value = std::max(1, std::min(Value, maxTop));
  // An unchanged value ends here without repaint or notification. Callers may therefore ask for a
  // row out of range and compare fTopLine afterwards, as FireMinimapClick does to notice the
  // limit.
  if (Value == fTopLine) return;
  fTopLine = Value;
  if (FMinimap->Visible()) UpdateMinimapTopLine();
  // The whole view is repainted (only its visible rows are painted), which
  // keeps the gutter, the text and the minimap in step.
  viewport()->update();
  RefreshScrollBars();
  UpdateCaret();  // the caret moved on the screen
  StatusChanged(TInkStatusChanges{scTopLine});
}

void TCustomInkEdit::SetLeftChar(int Value) {
  // When the whole wrap width fits into the window there is nothing to scroll to, so the view is
  // pinned to column 1.
  if (WordWrapActive() && fCharsInWindow >= WrapAreaWidth()) Value = 1;
  int maxVal;
  if (fOptions.contains(eoScrollPastEol)) {
    // Leaving room for fCharsInWindow below INT_MAX keeps the sum fLeftChar + fCharsInWindow
    // further down from overflowing.
    maxVal = fOptions.contains(eoAutoSizeMaxScrollWidth) ? INT_MAX - fCharsInWindow
                                                         : fMaxScrollWidth - fCharsInWindow + 1;
  } else {
    const int longest = WordWrapActive() ? WrapAreaWidth() : fLines->LengthOfLongestLine();
    // A longest line of 120 columns in a window of 80 gives 41, so that columns 41 to 120 are the
    // last ones shown.
    maxVal = fCharsInWindow < longest ? longest - fCharsInWindow + 1 : 1;
  }
  Value = std::max(1, std::min(Value, std::max(1, maxVal)));
  if (Value == fLeftChar) return;
  fLeftChar = Value;
  fTextOffset = GutterWidth() - (fLeftChar - 1) * fCharWidth + 2;
  viewport()->update();
  // With automatic sizing the view may move beyond the present scroll width, which then grows to
  // take in the last visible column.
  if (fOptions.contains(eoAutoSizeMaxScrollWidth) && fOptions.contains(eoScrollPastEol) &&
      fLeftChar + fCharsInWindow > fMaxScrollWidth)
    SetMaxScrollWidth(fLeftChar + fCharsInWindow);
  else
    RefreshScrollBars();
  UpdateCaret();
  StatusChanged(TInkStatusChanges{scLeftChar});
}

// ---------------------------------------------------------------- scroll bars

void TCustomInkEdit::SetHorizontalScrollBarPos(int ScrollCode, int Pos) {
  // With eoScrollByOneLess one column of the old page stays in view after paging.
  const int page = fOptions.contains(eoScrollByOneLess) ? fCharsInWindow - 1 : fCharsInWindow;
  switch (ScrollCode) {
    case SB_LINEUP: SetLeftChar(fLeftChar - 1); break;
    case SB_LINEDOWN: SetLeftChar(fLeftChar + 1); break;
    case SB_PAGEUP: SetLeftChar(fLeftChar - page); break;
    case SB_PAGEDOWN: SetLeftChar(fLeftChar + page); break;
    case SB_TOP: SetLeftChar(1); break;
    case SB_BOTTOM:
      // Without eoScrollPastEol this asks for more than is allowed, and SetLeftChar cuts it back
      // to the last full window.
      SetLeftChar(fOptions.contains(eoScrollPastEol) ? fMaxScrollWidth - fCharsInWindow + 1
                                                     : fLines->LengthOfLongestLine());
      break;
    case SB_ENDSCROLL: FIsScrolling = false; break;
    // FIsScrolling stays set through the whole drag of the thumb and is cleared by SB_ENDSCROLL.
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      FIsScrolling = true;
      SetLeftChar(Pos);
      break;
    default: break;
  }
  viewport()->update();
  if (OnScroll) OnScroll(this, sbHorizontal);
}

void TCustomInkEdit::SetVerticalScrollBarPos(int ScrollCode, int Pos) {
  viewport()->update();
  // As with columns, eoScrollByOneLess keeps one row of the old page visible.
  const int page = fOptions.contains(eoScrollByOneLess) ? fLinesInWindow - 1 : fLinesInWindow;
  switch (ScrollCode) {
    case SB_LINEUP: SetTopLine(fTopLine - 1); break;
    case SB_LINEDOWN: SetTopLine(fTopLine + 1); break;
    case SB_PAGEUP: SetTopLine(fTopLine - page); break;
    case SB_PAGEDOWN: SetTopLine(fTopLine + page); break;
    case SB_TOP: SetTopLine(1); break;
    // SetTopLine lowers this to the last full window unless eoScrollPastEof is set.
    case SB_BOTTOM: SetTopLine(DisplayLineCount()); break;
    case SB_ENDSCROLL:
      FIsScrolling = false;
      if (fOptions.contains(eoShowScrollHint)) QToolTip::hideText();
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      FIsScrolling = true;
      SetTopLine(Pos);
      if (fOptions.contains(eoShowScrollHint)) {
        // Built after SetTopLine, so the hint shows the position really reached and not the
        // requested Pos. Rows are turned into line numbers, which differ from them under word
        // wrap.
        const QString hint = fScrollBars->HintFormat == shfTopToBottom
                                 ? QStringLiteral("%1 - %2").arg(RowToLine(fTopLine)).arg(RowToLine(
                                       fTopLine + std::min(fLinesInWindow, DisplayLineCount() - fTopLine)))
                                 : QString(FScrollInfoFmtTop).replace(QStringLiteral("%d"),
                                                                      QString::number(RowToLine(fTopLine)));
        if (isVisible()) {
          // The hint's width is taken off so that its text ends about 4 pixels before the right
          // border.
          const QPoint at(ClientWidth() - 4 - fontMetrics().horizontalAdvance(hint), 10);
          QToolTip::showText(viewport()->mapToGlobal(at), hint, viewport());
        }
      }
      break;
    default: break;
  }
  viewport()->update();
  if (OnScroll) OnScroll(this, sbVertical);
}

// Qt's scroll bars take the full ranges, so no scaling is needed; the bars
// carry TopLine and LeftChar themselves as their values.
void TCustomInkEdit::RefreshScrollBars() {
  // During a paint lock or construction the request is just noted in sfScrollbarChanged, to be
  // carried out later.
  if (fPaintLock > 0 || !fConstructed) {
    fStateFlags.include(sfScrollbarChanged);
    return;
  }
  fStateFlags.exclude(sfScrollbarChanged);
  // Switching a bar on or off resizes the viewport, which can lead back here through resizeEvent.
  // The flag stops that recursion, and resizeEvent tests it to put off its own layout.
  if (fSyncingScrollBars) return;
  fSyncingScrollBars = true;
  const TScrollStyle style = fScrollBars->ScrollBars();
  const bool hideShow = fOptions.contains(eoHideShowScrollbars);
  QScrollBar* hb = horizontalScrollBar();
  QScrollBar* vb = verticalScrollBar();

  bool showH = style == ssHorizontal || style == ssBoth;
  if (showH && WordWrapActive() && fCharsInWindow >= WrapAreaWidth()) showH = false;
  if (showH) {
    int range = fOptions.contains(eoScrollPastEol) ? fMaxScrollWidth
                : WordWrapActive()                  ? WrapAreaWidth()
                                                    : fLines->LengthOfLongestLine();
    range = std::max(1, range);
    const int page = std::max(1, fCharsInWindow);
    // The bar's value is LeftChar itself, so its maximum is the last permitted LeftChar and not
    // the last column: a range of 120 with a page of 80 gives 1 to 41.
    hb->setRange(1, std::max(1, range - page + 1));
    hb->setPageStep(page);
    hb->setSingleStep(1);
    hb->setValue(fLeftChar);
    const bool canScroll = fLeftChar > 1 || fLeftChar + fCharsInWindow - 1 < range;
    hb->setEnabled(canScroll);
    // The bar is hidden only if everything fits and the view stands at column 1; otherwise the
    // user would have no bar to scroll back with.
    if (hideShow && fCharsInWindow >= range && fLeftChar <= 1) showH = false;
  }
  setHorizontalScrollBarPolicy(showH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);

  bool showV = style == ssVertical || style == ssBoth;
  if (showV) {
    int range = DisplayLineCount();
    // Past the end of the text the last row may stand at the top, which adds a window less one
    // row: 100 rows and a window of 30 make 129.
    if (fOptions.contains(eoScrollPastEof)) range += fLinesInWindow - 1;
    range = std::max(1, range);
    const int page = std::max(1, fLinesInWindow);
    const int maxTop =
        fOptions.contains(eoScrollPastEof) ? DisplayLineCount() : DisplayLineCount() - fLinesInWindow + 1;
    vb->setRange(1, std::max(1, maxTop));
    vb->setPageStep(page);
    vb->setSingleStep(1);
    vb->setValue(fTopLine);
    vb->setEnabled(fLinesInWindow < range || fTopLine > 1);
    if (hideShow && fLinesInWindow >= range && fTopLine <= 1) showV = false;
  }
  setVerticalScrollBarPolicy(showV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // Cleared after both policies are set, since either change can resize the viewport.
  fSyncingScrollBars = false;
  if (fPaintLock == 0) viewport()->update();
}

void TCustomInkEdit::UpdateFlatScrollBars() {
  RefreshScrollBars();
  InvalidateAll();
}

// Reports a bar in the form of the Windows scroll info; Bar is 0 for horizontal and 1 for
// vertical, and other values return false.
bool TCustomInkEdit::InkGetScrollInfo(int Bar, TScrollInfo& ScrollInfo) const {
  if (Bar != 0 && Bar != 1) return false;
  if (fScrollBars->Style() == sbsCustom) {
    const TInkEditScrollBar* own = Bar == 0 ? fScrollBars->Horizontal() : fScrollBars->Vertical();
    return own && own->DoGetScrollInfo(ScrollInfo);
  }
  const QScrollBar* sb = Bar == 0 ? horizontalScrollBar() : verticalScrollBar();
  ScrollInfo.nMin = sb->minimum();
  // In that form nMax includes the last page, while Qt's maximum is the highest position: a
  // maximum of 41 with a page of 80 becomes 120.
  ScrollInfo.nMax = sb->maximum() + sb->pageStep() - 1;
  ScrollInfo.nPage = static_cast<unsigned>(sb->pageStep());
  ScrollInfo.nPos = sb->value();
  ScrollInfo.nTrackPos = sb->sliderPosition();
  return true;
}

// The gutter comes first because its width decides how many columns fit, which the scroll bars
// depend on. They are refreshed explicitly, as GutterChanged does so only when the width changes.
void TCustomInkEdit::Loaded() {
  GutterChanged();
  UpdateMinimapTopLine();
  RefreshScrollBars();
}

void TCustomInkEdit::scrollContentsBy(int, int) {
  // TopLine and LeftChar move the view; the bars only follow them.
}

// ---------------------------------------------------------------- wheel and drag scrolling

void TCustomInkEdit::DoMouseWheel(int Delta, TShiftState Shift) {
  int linesPerNotch = 3;
  if (Shift.contains(ssCtrl))
    linesPerNotch = fOptions.contains(eoHalfPageScroll) ? fLinesInWindow / 2 : fLinesInWindow;
  // Fine-grained wheels send fractions of the usual 120 per notch, so the remainder is carried
  // over: three deltas of 40 scroll once, on the third. A delta of 150 scrolls one notch and
  // leaves 30. Positive deltas move the view up.
  fMouseWheelAccumulator += Delta;
  const int notches = fMouseWheelAccumulator / 120;
  fMouseWheelAccumulator %= 120;
  if (notches != 0) SetTopLine(fTopLine - linesPerNotch * notches);
  if (OnScroll) OnScroll(this, sbVertical);
}

// Sets the scroll speed from how far the mouse is outside the text area, and runs the timer while
// either direction is not zero. Without mouse capture the timer is stopped.
void TCustomInkEdit::DragScrollFromMouse(int X, int Y) {
  if (!fMouseCaptured) {
    fScrollTimer.stop();
    return;
  }
  QRect iTextArea(0, 0, fCharsInWindow * fCharWidth, LineHeight() * fLinesInWindow);
  iTextArea.moveLeft(GutterWidth() + 2);
  if (FMinimap->Visible()) iTextArea.setRight(std::min(iTextArea.right(), ClientWidth() - FMinimap->Width() - 1));
  if (fBorderStyle == bsNone) iTextArea.adjust(2, 2, -2, -2);
  const int cw = std::max(1, fCharWidth);
  const int lh = LineHeight();
  const int left = iTextArea.left();
  // QRect's right and bottom are the last pixels inside, so 1 is added to get limits that lie just
  // outside.
  const int right = iTextArea.right() + 1;
  const int top = iTextArea.top();
  const int bottom = iTextArea.bottom() + 1;
  // The extra 1 makes the first pixel outside count already, where the division alone gives 0.
  // With cw 8 and left 42, an X of 41 gives -1 and an X of 30 gives -2.
  if (X < left)
    fScrollDeltaX = (X - left) / cw - 1;
  else if (X >= right)
    fScrollDeltaX = (X - right) / cw + 1;
  else
    fScrollDeltaX = 0;
  if (Y < top)
    fScrollDeltaY = (Y - top) / lh - 1;
  else if (Y >= bottom)
    fScrollDeltaY = (Y - bottom) / lh + 1;
  else
    fScrollDeltaY = 0;
  if (fScrollDeltaX != 0 || fScrollDeltaY != 0) {
    // A running timer is left alone, as starting it again on each mouse move would keep putting
    // off its next tick.
    if (!fScrollTimer.isActive()) fScrollTimer.start();
  } else {
    fScrollTimer.stop();
  }
}

// Scrolls by the current deltas, then takes the caret and the end of the selection along to the
// edge the mouse has crossed.
void TCustomInkEdit::DragScrollTimerTick() {
  // The pointer is asked for directly, because a mouse held still outside the text sends no move
  // events.
  const QPoint p = viewport()->mapFromGlobal(QCursor::pos());
  TDisplayCoord vCaret = PixelsToNearestRowColumn(p.x(), p.y());
  vCaret.Row = std::clamp(vCaret.Row, 1, std::max(1, DisplayLineCount()));
  if (fScrollDeltaX != 0) {
    SetLeftChar(fLeftChar + fScrollDeltaX);
    // Read back from fLeftChar, which SetLeftChar may have limited. The caret goes to the first
    // visible column, or just behind the last one when scrolling right.
    vCaret.Column = fLeftChar;
    if (fScrollDeltaX > 0) vCaret.Column += fCharsInWindow;
  }
  if (fScrollDeltaY != 0) {
    // Holding Shift multiplies the vertical speed by the height of the window.
    if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
      SetTopLine(fTopLine + fScrollDeltaY * fLinesInWindow);
    else
      SetTopLine(fTopLine + fScrollDeltaY);
    int row = fTopLine;
    if (fScrollDeltaY > 0) row += fLinesInWindow - 1;
    vCaret.Row = std::clamp(row, 1, std::max(1, DisplayLineCount()));
  }
  const TBufferCoord target = DisplayToBufferPos(vCaret);
  if (target != CaretXY()) {
    // The lock joins the caret move and the selection change into one repaint.
    LockPaint();
    MoveCaretTo(target);
    if (fMouseCaptured) SetBlockEnd(CaretXY());
    UnlockPaint();
  }
  // Works out the deltas again from the present position, which also stops the timer once the
  // mouse is back inside or the capture has ended.
  DragScrollFromMouse(p.x(), p.y());
}

// ---------------------------------------------------------------- measuring

void TCustomInkEdit::RecalcCharExtent() {
  // The character cell must hold the widest and tallest of the font styles in use, so these are
  // collected first and then measured one by one.
  std::vector<TFontStyles> used;
  if (fHighlighter && fHighlighter->AttrCount() > 0) {
    bool has[4] = {false, false, false, false};
    for (int i = 0; i < fHighlighter->AttrCount(); ++i) {
      const TFontStyles s = fHighlighter->Attribute(i)->Style();
      // Bold counts 2 and italic 1, so bold italic is entry 3. The order table below must list the
      // styles by the same index.
      has[(s.contains(fsBold) ? 2 : 0) + (s.contains(fsItalic) ? 1 : 0)] = true;
    }
    const TFontStyles order[4] = {TFontStyles{}, TFontStyles{fsItalic}, TFontStyles{fsBold},
                                  TFontStyles{fsBold, fsItalic}};
    for (int i = 0; i < 4; ++i)
      if (has[i]) used.push_back(order[i]);
  } else {
    TFontStyles s;
    s.set(fsBold, fFont.bold());
    s.set(fsItalic, fFont.italic());
    used.push_back(s);
  }
  fTextDrawer->SetBaseFont(fFont);
  int h = 0, w = 0;
  for (const TFontStyles& s : used) {
    fTextDrawer->SetBaseStyle(s);
    h = std::max(h, fTextDrawer->CharHeight());
    w = std::max(w, fTextDrawer->CharWidth());
  }
  // Bold is measured even if no attribute uses it, and it remains the drawer's base style
  // afterwards.
  fTextDrawer->SetBaseStyle(TFontStyles{fsBold});
  w = std::max(w, fTextDrawer->CharWidth());
  fTextHeight = h + ExtraLineSpacing(h);
  // At least 1, because the width serves as a divisor in the layout.
  fCharWidth = std::max(1, w);
  fMinimapDrawer->SetBaseFont(FMinimap->Font());
  FMinimap->CharWidth = fMinimapDrawer->CharWidth();
  FMinimap->CharHeight = fMinimapDrawer->CharHeight();
}

void TCustomInkEdit::FontChanged() {
  if (!fConstructed) return;
  RecalcCharExtent();
  AfterSizeOrFontChange(true);
}

void TCustomInkEdit::AfterSizeOrFontChange(bool FontChanged) {
  // A zero width means that the font has not been measured yet, and the next line divides by it.
  if (!fConstructed || fCharWidth == 0) return;
  // A client width of 800 with a gutter of 40, no minimap and a character width of 8 gives 759 /
  // 8, that is 94 full columns.
  fCharsInWindow = std::max(0, ClientWidth() - GutterWidth() - FMinimap->Width() - 1) / fCharWidth;
  fLinesInWindow = ClientHeight() / LineHeight();
  if (FMinimap->CharHeight > 0) FMinimap->LinesInWindow = ClientHeight() / FMinimap->CharHeight;
  // The wrapping must be redone after fCharsInWindow is known and before the scroll bars are set,
  // since it changes the number of rows.
  if (WordWrapActive()) {
    fWordWrapPlugin->DisplayChanged();
    viewport()->update();
  }
  if (FontChanged) {
    if (fGutter->ShowLineNumbers())
      GutterChanged();
    else
      RefreshScrollBars();
    RecreateCaret();
    fStateFlags.exclude(sfCaretChanged);
    viewport()->update();
  } else {
    RefreshScrollBars();
  }
  fStateFlags.exclude(sfScrollbarChanged);
  // Setting the same value again applies the limits anew. If the window grows from 80 to 100
  // columns over a longest line of 120, LeftChar 41 drops to 21.
  if (!fOptions.contains(eoScrollPastEol)) SetLeftChar(fLeftChar);
  if (!fOptions.contains(eoScrollPastEof)) SetTopLine(fTopLine);
  // Needed even if LeftChar stays the same, as SetLeftChar then returns before updating the offset
  // although the gutter or character width may have changed.
  fTextOffset = GutterWidth() - (fLeftChar - 1) * fCharWidth + 2;
  UpdateCaret();
}

void TCustomInkEdit::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  if (fSyncingScrollBars) {
    // The bars appeared or went while being updated: lay out again once that
    // update is over.
    QMetaObject::invokeMethod(this, [this] { AfterSizeOrFontChange(false); }, Qt::QueuedConnection);
    return;
  }
  AfterSizeOrFontChange(false);
}

void TCustomInkEdit::GutterChanged() {
  if (!fConstructed) return;
  if (fGutter->ShowLineNumbers() && fGutter->AutoSize()) {
    // OnChange is set aside while the control adjusts the digit count itself, and put back
    // afterwards, so that this adjustment is not taken for a change from outside.
    auto saved = std::move(fGutter->OnChange);
    fGutter->AutoSizeDigitCount(fLines->Count());
    fGutter->OnChange = std::move(saved);
  }
  if (fGutter->UseFontStyle()) {
    // A temporary drawer measures the gutter's own font; without UseFontStyle the numbers take the
    // width of the text's cells.
    TheTextDrawer probe(TFontStyles{}, fGutter->Font());
    fGutterCharWidth = probe.CharWidth();
  } else {
    fGutterCharWidth = fCharWidth;
  }
  const int w = fGutter->RealGutterWidth(fGutterCharWidth);
  if (w == fGutter->Width())
    InvalidateGutter();
  else
    ApplyGutterWidth(w);
}

void TCustomInkEdit::ApplyGutterWidth(int Value) {
  Value = std::max(0, Value);
  if (Value == fGutter->Width()) return;
  auto saved = std::move(fGutter->OnChange);
  fGutter->SetWidth(Value);
  fGutter->OnChange = std::move(saved);
  // Everything that depends on the gutter width follows in order: the text offset, the columns
  // that fit, the wrapping if it goes by the window's width, and last the scroll bars, which need
  // the results.
  fTextOffset = GutterWidth() - (fLeftChar - 1) * fCharWidth + 2;
  fCharsInWindow = std::max(0, ClientWidth() - GutterWidth() - FMinimap->Width() - 1) / std::max(1, fCharWidth);
  if (WordWrapActive() && fWordWrap->Style() == wwsClientWidth) fWordWrapPlugin->DisplayChanged();
  RefreshScrollBars();
  viewport()->update();
}

// ---------------------------------------------------------------- minimap

void TCustomInkEdit::UpdateMinimapTopLine() {
  const int n = DisplayLineCount();
  if (n <= 0) {
    FMinimap->TopLine = 1;
    return;
  }
  const double T = fTopLine;
  // Shifts the minimap in proportion to the position in the text. With 1000 rows, TopLine 500, 200
  // minimap rows and 40 window rows the shift is 80 and the minimap starts at row 420. T is a
  // double so that T / n keeps its fraction.
  const int shift = static_cast<int>(std::trunc(T / n * (FMinimap->LinesInWindow - fLinesInWindow)));
  FMinimap->TopLine = std::max(1, fTopLine - std::abs(shift));
}

void TCustomInkEdit::FireMinimapClick(TMouseButton, int X, int Y) {
  const int Row = PixelsToMinimapRowColumn(X, Y).Row;
  // A click on the part already in view does not scroll; it just sets FMinimapClicked.
  if (fTopLine < Row && Row < fTopLine + fLinesInWindow) {
    FMinimapClicked = true;
    return;
  }
  // Puts the clicked row in the middle: row 300 with a window of 40 gives 280. The target may be
  // negative or past the end.
  const int target = Row - fLinesInWindow / 2;
  if (target < fTopLine) {
    while (fTopLine > target) {
      // The view moves two rows at a time, so it can overshoot by one: from row 1 to a target of
      // 280 it stops at 281. If SetTopLine no longer moves, the limit is reached and the loop must
      // end.
      const int before = fTopLine;
      SetTopLine(fTopLine - 2);
      if (fTopLine == before) break;
    }
  } else if (target > fTopLine) {
    while (fTopLine < target) {
      const int before = fTopLine;
      SetTopLine(fTopLine + 2);
      if (fTopLine == before) break;
    }
  }
}
