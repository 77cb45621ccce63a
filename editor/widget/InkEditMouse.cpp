// Mouse, input-method and Alt+numpad input of the editor control: caret
// placement and selection by character, word, line, column block and gutter
// lines, the right margin drag, and text drag and drop between controls.
#include "editor/widget/InkEdit.h"

#include <QApplication>
#include <QDateTime>
#include <QDrag>
#include <QDragEnterEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>

namespace {
// Turns Qt mouse, key, input-method and drag events into caret moves, selection changes and edits.
// A press decides which gesture begins and records it in fStateFlags, fMouseCaptured or
// fRightEdgeMoving; mouseMoveEvent carries that gesture on, and mouseReleaseEvent finishes it and
// clears the marks. A press inside the selection changes nothing yet: it waits as
// sfWaitForDragging until enough movement calls StartDrag, or the release makes it a plain click.
// Text drops are settled in dropEvent, which both inserts the text and removes the moved original.
TMouseButton ButtonOf(Qt::MouseButton b) {
  return b == Qt::RightButton ? mbRight : b == Qt::MiddleButton ? mbMiddle : mbLeft;
}
qint64 TickCount() { return QDateTime::currentMSecsSinceEpoch(); }
// Marks a drag that carries an editor's selection.
const QString kInkDragFormat = QStringLiteral("application/x-inkedit-drag");
}  // namespace

// The gestures are tried in a fixed order, and the early ones return: triple click, then the
// margin drag, then the minimap, and only then caret, selection and gutter. The handlers in
// fKbdHandler see the press after the triple-click test, so a press that selects a line never
// reaches them.
void TCustomInkEdit::mousePressEvent(QMouseEvent* e) {
  HideCollapsedHint();
  const QPoint p = e->position().toPoint();
  const int X = p.x();
  const int Y = p.y();
  const TMouseButton button = ButtonOf(e->button());
  const TShiftState shift = ShiftStateFromQt(e->modifiers());
  const bool leftOfMinimap = IsOutsideMinimap(X);
  // Noted before anything below can move the caret or the selection. The saved point is the origin
  // for the drag distance in mouseMoveEvent and the place the caret returns to in dragLeaveEvent.
  fSelAtMouseDown = false;
  if (button == mbLeft && leftOfMinimap && SelAvail()) {
    fMouseDownX = X;
    fMouseDownY = Y;
    fSelAtMouseDown = true;
  }
  // A third click soon after a double click on the same row selects the line.
  if (button == mbLeft && fOptions.contains(eoTripleClicks) && FLastDblClick != 0 && leftOfMinimap) {
    // Qt delivers the second press of a double click to mouseDoubleClickEvent, so the third press
    // is the one that arrives here. With an interval of 400 ms, a press 300 ms after the double
    // click counts and one at 400 ms does not.
    const bool inTime = TickCount() - FLastDblClick < QApplication::styleHints()->mouseDoubleClickInterval();
    const bool sameRow = PixelsToRowColumn(X, Y).Row == FLastRow;
    // Reset even when the test fails, so one double click can lead to at most one line selection.
    FLastDblClick = 0;
    if (inTime && sameRow && X >= GutterWidth()) {
      // From the line's start to the next line's start; the last line to its end.
      const int line = fSel.CaretY;
      TBufferCoord to{1, line + 1};
      if (line >= fLines->Count()) to = {static_cast<int>(fLines->Get(line - 1).size()) + 1, line};
      SetCaretAndSelection(to, {1, line}, to);
      viewport()->update();
      return;
    }
  }
  fKbdHandler->ExecuteMouseDown(this, button, shift, X, Y);
  SetFocus();
  // The margin can be grabbed within 2 pixels on either side of its line, which is drawn at the
  // left edge of column Position + 1.
  if (button == mbLeft && fRightEdge->MouseMove && fRightEdge->Visible() && leftOfMinimap &&
      std::abs(X - RowColumnToPixels({fRightEdge->Position() + 1, fTopLine}).x()) <= 2) {
    fRightEdgeMoving = true;
    // -1 means no position yet; PaintTo draws the dotted line only from 0 up, so nothing shows
    // until the first move.
    fMoveRightEdgePosition = -1;
    return;
  }
  if (!leftOfMinimap) {
    FireMinimapClick(button, X, Y);
    return;
  }
  // Each way out from here on must call UnlockPaint, including the early return for a right click.
  LockPaint();
  if ((button == mbLeft || button == mbRight) && X >= GutterWidth()) {
    bool stop = false;
    if (button == mbRight) {
      // Without this option a right click leaves caret and selection alone. With it, a click
      // inside the selection still keeps both, while one outside collapses the selection before
      // the caret moves.
      if (!fOptions.contains(eoRightMouseMovesCursor)) {
        stop = true;
      } else {
        const TBufferCoord at = DisplayToBufferPos(PixelsToNearestRowColumn(X, Y));
        if (IsPointInSelection(at)) stop = true;
        else {
          // Called while the old range is still set, because the next line discards it.
          InvalidateSelection();
          fSel.RawEnd = fSel.RawBegin;
        }
      }
    }
    if (stop) {
      UnlockPaint();
      return;
    }
    // The selection is put back whatever CaretFromMouse does to it. The drag test below still
    // needs the old range, and Shift+click extends from its old start.
    const TBufferCoord savedBegin = fSel.RawBegin;
    const TBufferCoord savedEnd = fSel.RawEnd;
    CaretFromMouse(X, Y);
    fSel.RawBegin = savedBegin;
    fSel.RawEnd = savedEnd;
  }
  if (button == mbLeft) {
    fMouseCaptured = true;
    fStateFlags.exclude(sfWaitForDragging);
    // A drag can start only from a normal selection that existed before this press and lies under
    // the pointer. Column and line selections fail the smNormal test and simply start a new
    // selection.
    const bool mayDrag = fSelAtMouseDown && fOptions.contains(eoDragDropEditing) && X >= GutterWidth() &&
                         fSel.Mode == smNormal && IsPointInSelection(DisplayToBufferPos(PixelsToRowColumn(X, Y)));
    if (mayDrag) {
      fStateFlags.include(sfWaitForDragging);
    } else if (!fStateFlags.contains(sfDblClicked) && X >= GutterWidth()) {
      if (shift.contains(ssShift)) {
        // Only the end moves, so the block grows or shrinks from its existing start.
        SetBlockEnd(CaretXY());
      } else {
        if (fOptions.contains(eoAltSetsColumnMode)) {
          // FAltEnabled records that Alt switched the mode. This way the earlier mode is saved
          // once, not overwritten with smColumn by a second Alt press, and it comes back at the
          // first press without Alt or Shift.
          if (shift.contains(ssAlt) && !FAltEnabled) {
            FSaveSelectionMode = fSel.Mode;
            SetSelectionMode(smColumn);
            FAltEnabled = true;
          } else if (!shift.contains(ssAlt) && FAltEnabled) {
            SetSelectionMode(FSaveSelectionMode);
            FAltEnabled = false;
          }
        }
        SetBlockBegin(CaretXY());
      }
    }
  }
  if (X < GutterWidth()) {
    const TDisplayCoord d = PixelsToRowColumn(X, Y);
    const int line = RowToLine(d.Row);
    // A gutter press puts the caret in column 1 and anchors the block there, which the whole-line
    // selection in mouseMoveEvent relies on.
    MoveCaretToEx(true, {1, line});
    SetBlockBegin(CaretXY());
    if (fGutter->ShowBookmarks() && X < fGutter->BookmarkPanelWidth()) fBookmarks->ToggleBookMark(CaretXY());
    fStateFlags.include(sfPossibleGutterClick);
    // Only the left button may go on to drag over lines.
    fMouseCaptured = button == mbLeft;
    // A right click is reported at once; the others when the button comes up.
    if (button == mbRight) FireGutterClick(button, X, Y);
  }
  UnlockPaint();
}

void TCustomInkEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // Double clicks in the gutter, in the 2 pixels beside it or on the minimap go to the base class
  // and do not prepare a triple click.
  if (e->button() != Qt::LeftButton || p.x() < GutterWidth() + 2 || !IsOutsideMinimap(p.x())) {
    QAbstractScrollArea::mouseDoubleClickEvent(e);
    return;
  }
  // Time and row are what the next mousePressEvent compares to recognise a triple click.
  FLastDblClick = TickCount();
  FLastRow = PixelsToRowColumn(p.x(), p.y()).Row;
  CaretFromMouse(p.x(), p.y());
  if (!fOptions.contains(eoNoSelection)) SetWordBlock(CaretXY());
  fStateFlags.include(sfDblClicked);
  // Without capture, small moves before the button comes up cannot replace the word block with a
  // character selection.
  fMouseCaptured = false;
}

void TCustomInkEdit::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const int X = p.x();
  const int Y = p.y();
  if (IsOutsideMinimap(X) && !FMinimapClicked && !fRightEdgeMoving) RefreshMouseCursor(X, Y);
  if (fGutter->ShowBookmarks() && X < fGutter->BookmarkPanelWidth() && !fMouseCaptured) return;
  // Once FMinimapClicked is set, moves keep scrolling even when the pointer strays off the
  // minimap, until the release clears it.
  if (!IsOutsideMinimap(X) || FMinimapClicked) {
    viewport()->setCursor(Qt::ArrowCursor);
    if (FMinimapClicked && (e->buttons() & Qt::LeftButton))
      SetTopLine(PixelsToMinimapRowColumn(X, Y).Row - fLinesInWindow / 2);
    return;
  }
  if (fRightEdge->MouseMove && fRightEdge->Visible()) {
    const int edgeX = RowColumnToPixels({fRightEdge->Position() + 1, fTopLine}).x();
    if (fRightEdgeMoving) {
      viewport()->setCursor(Qt::SplitHCursor);
      // Vertical movement alone causes no repaint.
      if (X != fMoveRightEdgePosition) {
        fMoveRightEdgePosition = X;
        viewport()->update();
      }
      return;
    }
    if (std::abs(X - edgeX) <= 2) {
      viewport()->setCursor(Qt::SplitHCursor);
      return;
    }
  }
  // Resting on a collapsed range's mark shows the lines it hides.
  if (UpdateCollapsedHint(X, Y)) return;
  if (fMouseCaptured && fStateFlags.contains(sfWaitForDragging)) {
    // The distance is the sum of both axes. With a start distance of 10, moving from (100, 50) to
    // (106, 54) gives 6 + 4 = 10 and starts the drag.
    if ((QPoint(X, Y) - QPoint(fMouseDownX, fMouseDownY)).manhattanLength() >= QApplication::startDragDistance()) {
      // Both marks are cleared first, because StartDrag does not return until the drag has ended.
      fStateFlags.exclude(sfWaitForDragging);
      fMouseCaptured = false;
      StartDrag();
    }
    // Below the threshold the move is swallowed, so the selection stays intact while the choice
    // between click and drag is open.
    return;
  }
  if (fMouseCaptured && (e->buttons() & Qt::LeftButton)) {
    DragScrollFromMouse(X, Y);
    LockPaint();
    TDisplayCoord d = PixelsToNearestRowColumn(X, Y);
    d.Row = std::clamp(d.Row, 1, std::max(1, DisplayLineCount()));
    // On an axis with a nonzero scroll delta the caret keeps its own column or row; the pointer
    // sets only the other axis.
    if (fScrollDeltaX != 0) d.Column = DisplayX();
    if (fScrollDeltaY != 0) d.Row = DisplayY();
    TBufferCoord to = DisplayToBufferPos(d);
    if (fStateFlags.contains(sfPossibleGutterClick)) {
      // Dragging in the gutter selects whole lines.
      to = to.Line >= fSel.RawBegin.Line ? TBufferCoord{1, to.Line + 1} : TBufferCoord{1, to.Line};
      if (to.Line > fLines->Count()) to = {static_cast<int>(fLines->Get(fLines->Count() - 1).size()) + 1, fLines->Count()};
    }
    MoveCaretToEx(true, to);
    SetBlockEnd(CaretXY());
    if (fStateFlags.contains(sfPossibleGutterClick) && fSel.CaretY != fSel.RawBegin.Line)
      fStateFlags.include(sfGutterDragging);
    UnlockPaint();
  }
}

void TCustomInkEdit::leaveEvent(QEvent* e) {
  HideCollapsedHint();
  QAbstractScrollArea::leaveEvent(e);
}

void TCustomInkEdit::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const TMouseButton button = ButtonOf(e->button());
  const TShiftState shift = ShiftStateFromQt(e->modifiers());
  FMinimapClicked = false;
  fKbdHandler->ExecuteMouseUp(this, button, shift, p.x(), p.y());
  UpdateHighlightedFoldRange();
  if (fRightEdgeMoving) {
    fRightEdgeMoving = false;
    fMoveRightEdgePosition = -1;
    const int C = PixelsToRowColumn(p.x(), p.y()).Column;
    // Dropping the margin left of its place uses the near edge of the cell, dropping it right uses
    // the far edge. With the margin at 80, column 70 gives 69 and column 90 gives 90.
    fRightEdge->SetPosition(C < fRightEdge->Position() ? C - 1 : C);
    if (OnRightEdgeMouseUp) OnRightEdgeMouseUp(this);
    viewport()->repaint();
    return;
  }
  fScrollTimer.stop();
  fMouseCaptured = false;
  // The click counts only if press and release were both in the gutter. The right button is left
  // out because mousePressEvent has already reported it.
  if (fStateFlags.contains(sfPossibleGutterClick) && p.x() < GutterWidth() && button != mbRight) {
    FireGutterClick(button, p.x(), p.y());
  } else if (fStateFlags.contains(sfWaitForDragging) && !fStateFlags.contains(sfDblClicked)) {
    // A click inside the selection that did not become a drag.
    CaretFromMouse(p.x(), p.y());
    if (!shift.contains(ssShift)) SetBlockBegin(CaretXY());
    SetBlockEnd(CaretXY());
    fStateFlags.exclude(sfWaitForDragging);
  }
  fStateFlags.exclude(sfDblClicked);
  fStateFlags.exclude(sfPossibleGutterClick);
  fStateFlags.exclude(sfGutterDragging);
}

// ---------------------------------------------------------------- gutter, cursor, focus

void TCustomInkEdit::FireGutterClick(TMouseButton Button, int X, int Y) {
  const int line = RowToLine(PixelsToRowColumn(X, Y).Row);
  // Rows outside the text belong to no line and raise no event.
  if (line < 1 || line > fLines->Count()) return;
  // A click on the fold bar's mark collapses or expands the range.
  if (fCodeFolding->Enabled() && Button == mbLeft && X >= FoldBarLeft()) {
    int count = 0;
    if (TInkEditFoldRange* r = CollapsableFoldRangeAt(line, count)) {
      if (r->Collapsed())
        UncollapseFoldRange(r);
      else
        CollapseFoldRange(r);
      // A click that toggles a fold is used up here; without a range on this line it goes on to
      // OnGutterClick.
      return;
    }
  }
  if (!OnGutterClick) return;
  // The line's marks sit side by side, each one bookmark offset wide.
  TInkEditMarks marks{};
  fMarkList->GetMarksForLine(line, marks);
  TInkEditMark* clicked = nullptr;
  int offset = 0;
  for (TInkEditMark* mark : marks) {
    if (!mark) continue;
    // With an offset of 16, X = 20 passes the first mark (20 is not below 16) and hits the second
    // (20 < 32). Empty slots take no width, and a click beyond the marks passes nullptr to the
    // handler.
    offset += fBookMarkOpt->Xoffset();
    if (X < offset) {
      clicked = mark;
      break;
    }
  }
  OnGutterClick(this, Button, X, Y, line, clicked);
}

void TCustomInkEdit::RefreshMouseCursor(int X, int Y) {
  Qt::CursorShape shape;
  if (X < GutterWidth()) {
    shape = fGutter->Cursor();
  } else {
    const TBufferCoord at = DisplayToBufferPos(PixelsToRowColumn(X, Y));
    // An arrow over a selection that may be dragged away.
    shape = fOptions.contains(eoDragDropEditing) && !fMouseCaptured && IsPointInSelection(at) ? Qt::ArrowCursor
                                                                                               : fCursor;
    if (OnMouseCursor) OnMouseCursor(this, at, shape);
    fKbdHandler->ExecuteMouseCursor(this, at, shape);
  }
  viewport()->setCursor(shape);
}

void TCustomInkEdit::AddFocusControl(QWidget* aControl) {
  if (aControl) fFocusList.emplace_back(aControl);
}

// Searches from the newest entry and removes one, so a control added twice stays in the list once.
void TCustomInkEdit::RemoveFocusControl(QWidget* aControl) {
  for (auto i = fFocusList.size(); i-- > 0;) {
    if (fFocusList[i] == aControl) {
      fFocusList.erase(fFocusList.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void TCustomInkEdit::SetFocus() {
  // Controls destroyed meanwhile drop out of the list.
  std::erase_if(fFocusList, [](const QPointer<QWidget>& w) { return w.isNull(); });
  if (fFocusList.empty()) {
    setFocus();
    return;
  }
  // The control added last gets the focus. If it is disabled, hidden or refuses focus, the focus
  // stays where it is.
  QWidget* partner = fFocusList.back();
  if (partner->isEnabled() && partner->isVisible() && partner->focusPolicy() != Qt::NoFocus) partner->setFocus();
}

// ---------------------------------------------------------------- keys

void TCustomInkEdit::keyReleaseEvent(QKeyEvent* e) {
  UpdateHighlightedFoldRange();
  // Alt held with digits on the numeric keypad types any character from 256 up.
  if ((e->modifiers() & Qt::AltModifier) && (e->modifiers() & Qt::KeypadModifier) && e->key() >= Qt::Key_0 &&
      e->key() <= Qt::Key_9) {
    // Digits are gathered as they are released and evaluated when Alt comes up. Releasing 0, 9, 6,
    // 0 gives "0960", read as decimal 960, which is U+03C0.
    FCharCodeString += QChar(u'0' + (e->key() - Qt::Key_0));
  } else if (e->key() == Qt::Key_Alt) {
    bool ok = false;
    const int code = FCharCodeString.toInt(&ok);
    FCharCodeString.clear();
    // An empty string fails toInt, so a bare Alt press types nothing. The upper bound keeps the
    // code within one UTF-16 unit.
    if (ok && code >= 256 && code <= 65535) {
      QChar c(static_cast<char16_t>(code));
      fKbdHandler->ExecuteKeyPress(this, c);
      if (c.unicode() != 0) CommandProcessor(ecChar, c, nullptr);
    }
  }
  int key = e->key();
  fKbdHandler->ExecuteKeyUp(this, key, ShiftStateFromQt(e->modifiers()));
  QAbstractScrollArea::keyReleaseEvent(e);
}

void TCustomInkEdit::inputMethodEvent(QInputMethodEvent* e) {
  const QString text = e->commitString();
  if (!text.isEmpty()) {
    // This local must live until CommandProcessor returns, as only a pointer to its characters is
    // passed on.
    const std::u16string z = text.toStdU16String();
    CommandProcessor(ecImeStr, QChar(), const_cast<char16_t*>(z.c_str()));
  }
  e->accept();
}

// ---------------------------------------------------------------- drag and drop

void TCustomInkEdit::StartDrag() {
  auto* md = new QMimeData;
  md->setText(SelText());
  // The control's address serves as an identity mark: dropEvent compares it as text to tell its
  // own drag from others and never turns it back into a pointer.
  md->setData(kInkDragFormat, QByteArray::number(reinterpret_cast<quintptr>(this)));
  auto* drag = new QDrag(this);
  // The drag object takes ownership of the mime data.
  drag->setMimeData(md);
  fDragging = true;
  // Blocks until the drop or cancel. The result is not used, because dropEvent itself removes the
  // text of a move.
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  fDragging = false;
}

void TCustomInkEdit::dragEnterEvent(QDragEnterEvent* e) {
  if (fOptions.contains(eoDropFiles) && e->mimeData()->hasUrls()) {
    e->acceptProposedAction();
    return;
  }
  if (!fReadOnly && e->mimeData()->hasText()) {
    e->setDropAction((e->modifiers() & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction);
    e->accept();
  } else {
    e->ignore();
  }
}

void TCustomInkEdit::dragMoveEvent(QDragMoveEvent* e) {
  if (fReadOnly || !e->mimeData()->hasText()) {
    e->ignore();
    return;
  }
  const QPoint p = e->position().toPoint();
  TDisplayCoord d = PixelsToNearestRowColumn(p.x(), p.y());
  // Keeps the target in the visible window: with fLeftChar 5 and 80 columns, from 5 to 84. The row
  // is then also limited to existing rows, or to row 1 in an empty text.
  d.Column = std::clamp(d.Column, fLeftChar, fLeftChar + std::max(1, fCharsInWindow) - 1);
  d.Row = std::clamp(d.Row, fTopLine, fTopLine + std::max(1, fLinesInWindow) - 1);
  d.Row = std::clamp(d.Row, 1, std::max(1, DisplayLineCount()));
  MoveCaretToEx(true, DisplayToBufferPos(d));
  DragScrollFromMouse(p.x(), p.y());
  e->setDropAction((e->modifiers() & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction);
  e->accept();
}

void TCustomInkEdit::dragLeaveEvent(QDragLeaveEvent* e) {
  fScrollTimer.stop();
  // When the control's own drag leaves it, the caret goes back to where the press happened.
  if (fDragging) CaretFromMouse(fMouseDownX, fMouseDownY);
  e->accept();
}

void TCustomInkEdit::dropEvent(QDropEvent* e) {
  fScrollTimer.stop();
  if (fOptions.contains(eoDropFiles) && e->mimeData()->hasUrls()) {
    // Dropped files go to the owner; without a handler they are ignored.
    QStringList files;
    for (const QUrl& u : e->mimeData()->urls())
      if (u.isLocalFile()) files << u.toLocalFile();
    const QPoint p = e->position().toPoint();
    if (OnDropFiles && !files.isEmpty()) OnDropFiles(this, p.x(), p.y(), files);
    e->acceptProposedAction();
    return;
  }
  if (fReadOnly || !e->mimeData()->hasText()) {
    e->ignore();
    return;
  }
  const bool own = e->mimeData()->hasFormat(kInkDragFormat) &&
                   e->mimeData()->data(kInkDragFormat) == QByteArray::number(reinterpret_cast<quintptr>(this));
  // Within one control Ctrl copies; from another control Shift moves.
  const bool copy = own ? (e->modifiers() & Qt::ControlModifier) != 0 : (e->modifiers() & Qt::ShiftModifier) == 0;
  // Qt gives a source only for drags begun in the same application; otherwise it is null and the
  // cast stays null.
  auto* sourceEdit = own ? nullptr : dynamic_cast<TCustomInkEdit*>(e->source());
  const QString text = e->mimeData()->text();
  LockPaint();
  const QPoint p = e->position().toPoint();
  TBufferCoord P = DisplayToBufferPos(PixelsToNearestRowColumn(p.x(), p.y()));
  P.Line = std::clamp(P.Line, 1, std::max(1, fLines->Count()));
  // The block's limits are read before any deletion, since the drop position is corrected with
  // them afterwards.
  const TBufferCoord BB = BlockBegin();
  const TBufferCoord BE = BlockEnd();
  auto after = [](const TBufferCoord& a, const TBufferCoord& b) {
    return a.Line > b.Line || (a.Line == b.Line && a.Char > b.Char);
  };
  bool doDrop = true;
  bool pAfter = false;
  if (own) {
    // A drop inside the control's own selection is refused. Exactly on either edge only a copy is
    // accepted, as a move there would change nothing.
    pAfter = after(P, BE) || (copy && P == BE);
    doDrop = pAfter || after(BB, P) || (copy && P == BB);
  }
  if (doDrop) {
    fUndoList->BeginBlock();
    if (own && !copy) {
      SetSelText(QString());
      if (pAfter) {
        if (P.Line == BE.Line) P.Char -= BE.Char - BB.Char;
        if (BE.Line > BB.Line) P.Line -= BE.Line - BB.Line;
      }
    }
    const bool pastEol = fOptions.contains(eoScrollPastEol);
    // Switched on just for the insertion and switched off again only if it was off before.
    fOptions.include(eoScrollPastEol);
    MoveCaretToEx(true, P);
    SetBlockBegin(P);
    // The list is locked so that SetSelText records nothing and the AddChange below is the
    // insertion's only entry. The deletion for a move ran before the lock and is recorded as
    // usual, and the surrounding block makes both a single undo step.
    fUndoList->Lock();
    SetSelText(text);
    fUndoList->Unlock();
    if (!pastEol) fOptions.exclude(eoScrollPastEol);
    // Without text: undoing an insertion puts back the item's text, which
    // for a drop must be nothing.
    fUndoList->AddChange(own ? crDragDropInsert : crInsert, P, BlockEnd(), QString(), fSel.ActiveMode);
    fUndoList->EndBlock();
    SetBlockEnd(CaretXY());
    TBufferCoord target = P;
    CommandProcessor(ecSelGotoXY, QChar(), &target);
    // Moved from another control: the text leaves it, recorded in its undo list.
    if (!own && !copy && sourceEdit && sourceEdit != this && sourceEdit->SelAvail() && !sourceEdit->ReadOnly())
      sourceEdit->SetSelText(QString());
    // A move within the control reports IgnoreAction because its old text is already gone. A move
    // from elsewhere reports MoveAction, which tells the source that the text was moved.
    e->setDropAction(own || copy ? (copy ? Qt::CopyAction : Qt::IgnoreAction) : Qt::MoveAction);
    e->accept();
  } else {
    e->ignore();
  }
  UnlockPaint();
}
