// Keyboard, wheel, focus and mouse input of the editor control, and the
// commands that move the caret, select and scroll. Editing commands are
// dispatched through ExecuteCommand as well and belong to the editing layer.
#include "editor/widget/InkEdit.h"

#include <QCursor>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <climits>

// ---------------------------------------------------------------- caret moves

void TCustomInkEdit::MoveCaretAndSelection(const TBufferCoord& ptBefore, const TBufferCoord& ptAfter,
                                           bool SelectionCommand) {
  // Block and caret change under one paint lock, so the state between the two steps isn't painted.
  LockPaint();
  // A caret move ends the current undo group.
  if (fOptions.contains(eoGroupUndo) && fUndoList->CanUndo()) fUndoList->AddGroupBreak();
  if (SelectionCommand) {
    // An existing selection keeps its anchor and only its end moves. Without one, the position
    // before the move becomes the anchor.
    if (!SelAvail()) SetBlockBegin(ptBefore);
    SetBlockEnd(ptAfter);
  } else {
    SetBlockBegin(ptAfter);
  }
  MoveCaretToEx(true, ptAfter);
  UnlockPaint();
}

void TCustomInkEdit::MoveCaretWithSelection(const TBufferCoord& To, bool Select) {
  MoveCaretAndSelection(CaretXY(), To, Select);
}

// Crosses at most one line boundary, however large Delta is. On a 5-character line, moving 80
// right from column 3 gives 83, beyond 6, so the caret lands on column 1 of the next line. With
// eoScrollPastEol there is no crossing: the left stops at column 1 and the right is not limited
// here.
void TCustomInkEdit::MoveCaretByChars(int Delta, bool Select) {
  TBufferCoord to = CaretXY();
  const bool pastEol = fOptions.contains(eoScrollPastEol);
  to.Char += Delta;
  if (Delta < 0 && to.Char < 1) {
    if (!pastEol && to.Line > 1) {
      --to.Line;
      to.Char = static_cast<int>(fLines->Get(to.Line - 1).size()) + 1;
    } else {
      to.Char = 1;
    }
  } else if (Delta > 0 && !pastEol) {
    const int len = static_cast<int>(fLines->Get(to.Line - 1).size());
    if (to.Char > len + 1) {
      if (to.Line < fLines->Count()) {
        ++to.Line;
        to.Char = 1;
      } else {
        // On the last line the caret stops just behind the final character.
        to.Char = len + 1;
      }
    }
  }
  MoveCaretWithSelection(to, Select);
  StoreLastCaretX();
}

// Works in display rows, so a wrapped line takes several steps. The row is clamped: from row 18 of
// 20, a Delta of 5 ends on row 20. The target column is the remembered one, not the current one,
// so passing a short line doesn't pull the caret left for good.
void TCustomInkEdit::MoveCaretByRows(int Delta, bool Select) {
  const int rows = std::max(1, DisplayLineCount());
  const int lastX = fSel.LastCaretX;
  TDisplayCoord d = DisplayXY();
  d.Row = std::clamp(d.Row + Delta, 1, rows);
  d.Column = lastX;
  TBufferCoord to = DisplayToBufferPos(d);
  MoveCaretWithSelection(to, Select);
  fSel.LastCaretX = lastX;  // vertical moves keep the remembered column
}

// ---------------------------------------------------------------- commands

void TCustomInkEdit::CommandProcessor(TInkEditorCommand Command, QChar AChar, void* Data) {
  // Event and handlers receive Command by reference and may replace it or set it to ecNone, which
  // is why each later step tests it again. OnCommandProcessed fires even for a command that was
  // cancelled on the way.
  FireProcessCommand(Command, AChar, Data);
  if (Command != ecNone) CallHookedCommandHandlers(false, Command, AChar, Data);
  // User commands exist only for the events and handlers.
  if (Command != ecNone && Command < ecUserFirst) ExecuteCommand(Command, AChar, Data);
  if (Command != ecNone) CallHookedCommandHandlers(true, Command, AChar, Data);
  FireCommandProcessed(Command, AChar, Data);
}

// User commands and built-in ones go to separate events. Command and AChar are references, so
// changes made by a handler reach CommandProcessor.
void TCustomInkEdit::FireProcessCommand(TInkEditorCommand& Command, QChar& AChar, void* Data) {
  if (Command >= ecUserFirst) {
    if (OnProcessUserCommand) OnProcessUserCommand(this, Command, AChar, Data);
  } else if (OnProcessCommand) {
    OnProcessCommand(this, Command, AChar, Data);
  }
}

void TCustomInkEdit::FireCommandProcessed(TInkEditorCommand Command, QChar AChar, void* Data) {
  if (OnCommandProcessed) OnCommandProcessed(this, Command, AChar, Data);
}

void TCustomInkEdit::CallHookedCommandHandlers(bool AfterProcessing, TInkEditorCommand& Command, QChar& AChar,
                                               void* Data) {
  // A handler that sets handled doesn't stop the loop; later handlers are still called and see the
  // flag, and may clear it. Only its final value counts. In the call before processing, the
  // resulting ecNone keeps ExecuteCommand and the second round of handlers from running.
  bool handled = false;
  const std::vector<THookedEntry> entries = fHookedCommandHandlers;  // handlers may unregister
  for (const THookedEntry& e : entries) e.Event(this, AfterProcessing, handled, Command, AChar, Data, e.Data);
  if (handled) Command = ecNone;
}

void TCustomInkEdit::RegisterCommandHandler(const THookedCommandEvent& AHandlerProc, void* AHandlerData) {
  // A handler is held only once. Registering it again is ignored, even with other data, so the
  // data of the first registration stays in use.
  if (!AHandlerProc.IsAssigned()) return;
  for (const THookedEntry& e : fHookedCommandHandlers)
    if (e.Event == AHandlerProc) return;
  fHookedCommandHandlers.push_back({AHandlerProc, AHandlerData});
}

void TCustomInkEdit::UnregisterCommandHandler(const THookedCommandEvent& AHandlerProc) {
  // The test comes before the decrement, so the unsigned index ends cleanly at 0 and an empty list
  // is skipped.
  for (auto i = fHookedCommandHandlers.size(); i-- > 0;) {
    if (fHookedCommandHandlers[i].Event == AHandlerProc) {
      fHookedCommandHandlers.erase(fHookedCommandHandlers.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void TCustomInkEdit::ExecuteCommand(TInkEditorCommand Command, QChar AChar, void* Data) {
  // The selecting commands mirror the plain ones at a fixed distance, so subtracting it gives the
  // movement and sel records the difference. ecSelLeft becomes ecLeft with sel set. Both ranges
  // must keep the same order, or a selecting command would run the wrong movement.
  const bool sel = Command >= ecSelLeft && Command <= ecSelGotoXY;
  const TInkEditorCommand base = sel ? static_cast<TInkEditorCommand>(Command - (ecSelLeft - ecLeft)) : Command;
  LockPaint();
  // The paint lock is released also when a command fails.
  struct TUnlock {
    TCustomInkEdit* e;
    ~TUnlock() { e->UnlockPaint(); }
  } unlock{this};
  switch (base) {
    case ecLeft: MoveCaretByChars(-1, sel); break;
    case ecRight: MoveCaretByChars(1, sel); break;
    case ecUp: MoveCaretByRows(-1, sel); break;
    case ecDown: MoveCaretByRows(1, sel); break;
    case ecWordLeft: MoveCaretWithSelection(PrevWordPos(), sel); StoreLastCaretX(); break;
    case ecWordRight: MoveCaretWithSelection(NextWordPos(), sel); StoreLastCaretX(); break;
    case ecLineStart: {
      TBufferCoord to{1, fSel.CaretY};
      // Home switches between the first non-blank character and column 1. With four leading
      // spaces, a caret at column 9 goes to 5, and from 5 to 1.
      if (fOptions.contains(eoEnhanceHomeKey)) {
        const QString s = LineText();
        int first = 0;
        while (first < s.size() && s.at(first).isSpace()) ++first;
        if (fSel.CaretX != first + 1) to.Char = first + 1;
      }
      MoveCaretWithSelection(to, sel);
      StoreLastCaretX();
      break;
    }
    case ecLineEnd: {
      const QString s = LineText();
      int end = static_cast<int>(s.size()) + 1;
      // The counterpart for End. For three letters followed by three spaces, a caret at column 7
      // goes to 4, and from any other column too; from 4 it goes to 7.
      if (fOptions.contains(eoEnhanceEndKey)) {
        int last = static_cast<int>(s.size());
        while (last > 0 && s.at(last - 1).isSpace()) --last;
        if (fSel.CaretX != last + 1) end = last + 1;
      }
      MoveCaretWithSelection({end, fSel.CaretY}, sel);
      StoreLastCaretX();
      break;
    }
    case ecPageUp:
    case ecPageDown: {
      // With 25 visible lines, half paging gives 12 and one less gives 11. The lower limit of 1
      // keeps a tiny window from yielding a step of 0 or below.
      int counter = fOptions.contains(eoHalfPageScroll) ? fLinesInWindow / 2 : fLinesInWindow;
      if (fOptions.contains(eoScrollByOneLess)) --counter;
      counter = std::max(1, counter);
      if (base == ecPageUp) counter = -counter;
      // Window and caret move by the same number of rows, so the caret keeps its place in the
      // window unless one of them reaches an end of the text.
      SetTopLine(fTopLine + counter);
      MoveCaretByRows(counter, sel);
      break;
    }
    case ecPageLeft: MoveCaretByChars(-fCharsInWindow, sel); break;
    case ecPageRight: MoveCaretByChars(fCharsInWindow, sel); break;
    case ecPageTop:
    case ecPageBottom: {
      TDisplayCoord d = DisplayXY();
      d.Row = base == ecPageTop ? fTopLine : fTopLine + fLinesInWindow - 1;
      // The text may end above the bottom of the window, so the row is limited to those that
      // exist.
      d.Row = std::clamp(d.Row, 1, std::max(1, DisplayLineCount()));
      MoveCaretWithSelection(DisplayToBufferPos(d), sel);
      break;
    }
    case ecEditorTop: MoveCaretWithSelection({1, 1}, sel); break;
    case ecEditorBottom: {
      // An empty text is treated as having one line, which keeps the index passed to Get at 0 or
      // above.
      const int n = std::max(1, fLines->Count());
      MoveCaretWithSelection({static_cast<int>(fLines->Get(n - 1).size()) + 1, n}, sel);
      break;
    }
    case ecGotoXY:
      // The target travels in Data as a TBufferCoord; without it the command does nothing.
      if (Data) MoveCaretWithSelection(*static_cast<const TBufferCoord*>(Data), sel);
      break;
    case ecSelectAll: SelectAll(); break;
    case ecScrollUp:
    case ecScrollDown: {
      const int row = DisplayY();
      // When the caret is already out of view, the command only brings it back and doesn't scroll.
      if (row < fTopLine || row >= fTopLine + fLinesInWindow) {
        EnsureCursorPosVisible();
        break;
      }
      // Scrolls one row, then pulls the caret along if it fell off the edge. With rows 5 to 24
      // visible and the caret on 24, scrolling up shows 4 to 23 and moves the caret by 23 - 24 =
      // -1. The order matters, as the distance is computed from the new fTopLine.
      SetTopLine(fTopLine + (Command == ecScrollUp ? -1 : 1));
      if (Command == ecScrollUp && row > fTopLine + fLinesInWindow - 1)
        MoveCaretByRows(fTopLine + fLinesInWindow - 1 - row, false);
      else if (Command == ecScrollDown && row < fTopLine)
        MoveCaretByRows(fTopLine - row, false);
      EnsureCursorPosVisible();
      break;
    }
    case ecScrollLeft: SetLeftChar(fLeftChar - 1); break;
    case ecScrollRight: SetLeftChar(fLeftChar + 1); break;
    case ecInsertMode: SetInsertMode(true); break;
    case ecOverwriteMode: SetInsertMode(false); break;
    case ecToggleMode: SetInsertMode(!fInserting); break;
    case ecNormalSelect: SetSelectionMode(smNormal); break;
    case ecColumnSelect: SetSelectionMode(smColumn); break;
    case ecLineSelect: SetSelectionMode(smLine); break;
    default:
      // The editing layer is asked first; help and bookmark commands are tried only when it
      // declines.
      if (ExecuteEditCommand(Command, AChar, Data)) break;
      if (Command == ecContextHelp) {
        if (OnContextHelp) OnContextHelp(this, WordAtCursor());
        break;
      }
      // The ten marker commands are consecutive, so the distance from the first is the bookmark
      // number. EnableKeys switches off these commands only; GotoBookMark works regardless.
      if (Command >= ecGotoMarker0 && Command <= ecGotoMarker0 + 9 && fBookMarkOpt->EnableKeys) {
        TBufferCoord target;
        if (fBookmarks->GotoTarget(Command - ecGotoMarker0, target)) {
          MoveCaretToEx(false, target);
          EnsureCursorPosVisibleEx(true);
          SetBlockBegin(CaretXY());
        }
      } else if (Command >= ecSetMarker0 && Command <= ecSetMarker0 + 9 && fBookMarkOpt->EnableKeys) {
        // A caller may pass the position in Data; from the keyboard it is null and the caret
        // position is used.
        const TBufferCoord pos = Data ? *static_cast<const TBufferCoord*>(Data) : CaretXY();
        fBookmarks->SetMarkerCommand(Command - ecSetMarker0, pos);
      }
      break;
  }

  // update() only queues the repaint, so it can be called here while the paint lock is still held;
  // unlock releases it on return.
  if (base == ecUp || base == ecDown || base == ecPageUp || base == ecPageDown) viewport()->update();
}

// ---------------------------------------------------------------- key map

namespace {
// The platform-neutral key code of a key as the classic virtual-key numbering
// has it; it decides which keys may begin a two-key chord.
int VirtualKeyCode(int Key, bool Keypad) {
  // Keypad keys come first because Qt gives them the same codes as the main keys. Keypad 5 becomes
  // 96 + 5 = 101, while the 5 in the main row falls through and stays 53.
  if (Keypad) {
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return 96 + (Key - Qt::Key_0);
    switch (Key) {
      case Qt::Key_Asterisk: return 106;
      case Qt::Key_Plus: return 107;
      case Qt::Key_Minus: return 109;
      case Qt::Key_Period: return 110;
      case Qt::Key_Slash: return 111;
      default: break;
    }
  }
  // For digits, letters and space, Qt's codes equal the virtual-key numbers, so they pass
  // unchanged.
  if ((Key >= Qt::Key_0 && Key <= Qt::Key_9) || (Key >= Qt::Key_A && Key <= Qt::Key_Z) || Key == Qt::Key_Space)
    return Key;
  if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24) return 112 + (Key - Qt::Key_F1);
  switch (Key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Help: return 47;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return 0;  // punctuation and other keys lie outside the chord range
  }
}
}  // namespace

// Looks for a chord with the pending key first, then for a binding of this key alone. A key that
// doesn't complete the chord therefore still works by itself. fLastKey and fLastShiftState carry
// the pending key between calls, with 0 meaning none.
TInkEditorCommand TCustomInkEdit::KeyToCommand(int Key, TShiftState Shift) {
  TInkEditorCommand cmd = ecNone;
  if (fLastKey != 0) {
    const int i = fKeyStrokes->FindKeycode2(fLastKey, fLastShiftState, Key, Shift);
    if (i >= 0) cmd = fKeyStrokes->GetItem(i)->Command();
  }
  if (cmd == ecNone) {
    const int i = fKeyStrokes->FindKeycode(Key, Shift);
    if (i >= 0) cmd = fKeyStrokes->GetItem(i)->Command();
  }
  // Any unbound key in the chord range may begin a chord; a bound key, a lone
  // modifier or a key outside the range ends a pending one.
  const int vk = VirtualKeyCode(Key, fKeypadKey);
  // Return (13), Tab (9) and Escape (27) fall below the range and clear the pending key, while an
  // unbound F5 (116) becomes the pending key, replacing an earlier one.
  if (cmd != ecNone || vk < 30 || vk > 145) {
    fLastKey = 0;
    fLastShiftState = TShiftState();
  } else {
    fLastKey = Key;
    fLastShiftState = Shift;
  }
  return cmd;
}

// ---------------------------------------------------------------- Qt input

namespace {
// Sent through the command processor when the control gains or loses the
// focus, so hooked handlers (the completion popup) can follow it.
constexpr TInkEditorCommand ecFocusGained = 480;
constexpr TInkEditorCommand ecFocusLost = 481;
}  // namespace

// The key runs through a fixed chain: keyboard handlers, fold checks, key bindings, then typed
// text. A step that consumes the key accepts the event and returns; what nobody wants goes to the
// base class.
void TCustomInkEdit::keyPressEvent(QKeyEvent* e) {
  HideCollapsedHint();
  int key = 0;
  TShiftState shift;
  InkKeyFromQt(e->key(), e->modifiers(), key, shift);
  // Must be set before KeyToCommand, which reads it to tell keypad keys from main ones.
  fKeypadKey = (e->modifiers() & Qt::KeypadModifier) != 0;
  // The handlers may rewrite key and shift. A key of 0 afterwards means it was consumed.
  fKbdHandler->ExecuteKeyDown(this, key, shift);
  if (key == 0) {
    e->accept();
    return;
  }
  if (fCodeFolding->Enabled()) {
    // A space or a navigation key ends an edit: pending keyword changes rescan.
    const bool nav = key == Qt::Key_Space || key == Qt::Key_End || key == Qt::Key_Home || key == Qt::Key_Left ||
                     key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
    if (nav && fNeedToReScan > 0) RescanFoldRangesAfterEdit();
    // The fold check runs before the command or character changes the text, while the selection is
    // still the one the key acts on. It expects virtual-key numbers, not Qt codes.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
      CheckFoldKeyPress(13);
    else if (key == Qt::Key_Backspace)
      CheckFoldKeyPress(8);
    else if (key == Qt::Key_Delete)
      CheckFoldKeyPress(46);
    else if (!e->text().isEmpty() && e->text().at(0).unicode() >= 32)
      CheckFoldKeyPress(32);  // any typed character: only its effect on a selected collapsed header matters
  }
  const TInkEditorCommand cmd = KeyToCommand(key, shift);
  if (cmd != ecNone) {
    CommandProcessor(cmd, QChar(), nullptr);
    e->accept();
    return;
  }
  // Typed text goes through the key-press chain and on as a character command.
  const QString text = e->text();
  // Text produced with Ctrl or Alt held isn't inserted; such keys end up in the base class.
  if (!text.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    for (QChar ch : text) {
      // Control characters other than tab are dropped, yet the event is still accepted below. An
      // unbound Return thus inserts nothing and isn't passed on.
      if (ch.unicode() < 32 && ch != QLatin1Char('\t')) continue;
      // A handler can swap the character, or cancel it by setting it to 0.
      if (OnKeyPress) OnKeyPress(this, ch);
      if (ch.unicode() != 0) ProcessWideKeyPress(ch);
    }
    e->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(e);
}

QVariant TCustomInkEdit::inputMethodQuery(Qt::InputMethodQuery Query) const {
  if (Query == Qt::ImCursorRectangle || Query == Qt::ImAnchorRectangle) {
    const TDisplayCoord d = DisplayXY();
    // Cell positions are relative to the viewport, but the input method expects widget
    // coordinates, so the viewport's offset is added.
    const QPoint p = RowColumnToPixels(d) + viewport()->pos();
    return QRect(p, QSize(std::max(1, fCharWidth), LineHeight()));
  }
  // The position counts from 0 within the surrounding text, which is the caret line alone, so the
  // column drops by 1.
  if (Query == Qt::ImCursorPosition) return fSel.CaretX - 1;
  if (Query == Qt::ImSurroundingText) return LineText();
  return QAbstractScrollArea::inputMethodQuery(Query);
}

void TCustomInkEdit::wheelEvent(QWheelEvent* e) {
  HideCollapsedHint();
  DoMouseWheel(e->angleDelta().y(), ShiftStateFromQt(e->modifiers()));
  // Accepting the event keeps a parent widget from scrolling as well.
  e->accept();
}

void TCustomInkEdit::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  CommandProcessor(ecFocusGained, QChar(), nullptr);
  RecreateCaret();
  // With fHideSelection the selection looks different with and without focus, so it has to be
  // repainted on both changes.
  if (fHideSelection && SelAvail()) InvalidateSelection();
}

void TCustomInkEdit::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  HideCollapsedHint();
  CommandProcessor(ecFocusLost, QChar(), nullptr);
  // The timer stops before UpdateCaret, so no further blink follows the final caret state.
  fCaretTimer.stop();
  UpdateCaret();
  if (fHideSelection && SelAvail()) InvalidateSelection();
}


// ---------------------------------------------------------------- small public operations

void TCustomInkEdit::ProcessWideKeyPress(QChar& Key) {
  // The flag swallows exactly one character and then clears itself. Handlers don't see that
  // character.
  if (fStateFlags.contains(sfIgnoreNextChar)) {
    fStateFlags.exclude(sfIgnoreNextChar);
    return;
  }
  fKbdHandler->ExecuteKeyPress(this, Key);
  // Handlers may set Key to 0 to consume it. What remains becomes ecChar, so command events and
  // hooked handlers see typed text too.
  if (Key.unicode() != 0) CommandProcessor(ecChar, Key, nullptr);
}

void TCustomInkEdit::GotoBookMark(int BookMark) {
  TBufferCoord target;
  // An unset bookmark, or one whose line lies beyond the end of the text, leaves caret and
  // selection alone.
  if (!fBookmarks->GotoTarget(BookMark, target) || target.Line > fLines->Count()) return;
  MoveCaretToEx(false, target);
  EnsureCursorPosVisibleEx(true);
  SetBlockBegin(CaretXY());
  SetBlockEnd(CaretXY());
}

void TCustomInkEdit::GotoLineAndCenter(int aLine) {
  MoveCaretToEx(false, {1, aLine});
  // Both ends are set from CaretXY() and not from aLine, so the empty block sits wherever the
  // caret actually landed.
  SetBlockBegin(CaretXY());
  SetBlockEnd(CaretXY());
  EnsureCursorPosVisibleEx(true);
}

bool TCustomInkEdit::GetPositionOfMouse(TBufferCoord& aPos) const {
  const QPoint p = viewport()->mapFromGlobal(QCursor::pos());
  // A pointer outside the viewport returns false and leaves aPos untouched, so callers must check
  // the result first.
  if (p.x() < 0 || p.y() < 0 || p.x() > viewport()->width() || p.y() > viewport()->height()) return false;
  aPos = DisplayToBufferPos(PixelsToRowColumn(p.x(), p.y()));
  return true;
}

QString TCustomInkEdit::WordAtMouse() const {
  TBufferCoord p;
  return GetPositionOfMouse(p) ? GetWordAtRowCol(p) : QString();
}

TBufferBlock TCustomInkEdit::UnifiedSelection() const {
  const TBufferCoord a = fSel.RawBegin, b = fSel.RawEnd;
  return TBufferBlock{std::min(a.Line, b.Line), std::min(a.Char, b.Char), std::max(a.Line, b.Line),
                      std::max(a.Char, b.Char)};
}

void TCustomInkEdit::SetLineColor(int Line, TColor ForeColor, TColor BackColor) {
  // Line counts from 0 here, whereas InvalidateLine counts from 1, hence the + 1 below. A line
  // without attributes is left alone.
  PInkEditLineAttribute a = fLines->GetAttributes(Line);
  if (!a) return;
  // The colours take effect through the mask; other bits already set are kept.
  a->aMask.include(amForeground).include(amBackground);
  a->aForeground = ForeColor;
  a->aBackground = BackColor;
  InvalidateLine(Line + 1);
}

void TCustomInkEdit::SetLineColorToDefault(int Line) {
  PInkEditLineAttribute a = fLines->GetAttributes(Line);
  if (!a) return;
  // Clears the whole mask, not just the two colour bits. The stored colour values stay in the
  // record.
  a->aMask = TInkEditLineAttributeMask();
  InvalidateLine(Line + 1);
}

void TCustomInkEdit::AddKey(TInkEditorCommand Command, int Key1, TShiftState Shift1, int Key2, TShiftState Shift2) {
  // The entry joins the map before its shortcuts are checked. If a setter throws, the new entry,
  // which is the last one, is removed and the exception goes on to the caller, so a failed call
  // leaves no half-filled binding.
  TInkEditKeyStroke* k = fKeyStrokes->Add();
  try {
    // Through the shortcut setters, which refuse a binding the map holds already.
    k->SetShortCut(::ShortCut(Key1, Shift1));
    // A Key2 of 0 means a single keystroke instead of a chord.
    if (Key2 != 0) k->SetShortCut2(::ShortCut(Key2, Shift2));
    k->SetCommand(Command);
  } catch (...) {
    fKeyStrokes->Delete(fKeyStrokes->Count() - 1);
    throw;
  }
}

void TCustomInkEdit::SetKeystrokes(const TInkEditKeyStrokes* Value) {
  // A null map clears all bindings. Passing the control's own map is skipped, as there is nothing
  // to assign.
  if (!Value)
    fKeyStrokes->Clear();
  else if (Value != fKeyStrokes.get())
    fKeyStrokes->Assign(*Value);
}
