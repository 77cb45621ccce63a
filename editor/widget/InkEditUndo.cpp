// Undo and redo in the control: one group of items per step, each reason
// replayed on the text, and the modified flag that follows the save point.
#include "editor/widget/InkEdit.h"

namespace {
// The undo list hands out its newest item first, so Undo meets a marked group at its end marker
// and works back to the begin marker; Redo meets it from the other side.
bool IsEndMarker(TInkChangeReason R) {
  return R == crAutoCompleteEnd || R == crPasteEnd || R == crSpecial1End || R == crSpecial2End;
}
bool IsBeginMarker(TInkChangeReason R) {
  return R == crAutoCompleteBegin || R == crPasteBegin || R == crSpecial1Begin || R == crSpecial2Begin;
}
// End marker of a begin marker and the other way round: they are neighbours.
TInkChangeReason Partner(TInkChangeReason R) {
  // Meaningful for markers only, since a reason that is not a begin marker just gets its
  // predecessor. Nothing may come between a begin value and its end value in the enum.
  return static_cast<TInkChangeReason>(IsBeginMarker(R) ? R + 1 : R - 1);
}
TBufferCoord Earlier(const TBufferCoord& a, const TBufferCoord& b) {
  return (a.Line < b.Line || (a.Line == b.Line && a.Char <= b.Char)) ? a : b;
}
}  // namespace

void TCustomInkEdit::UndoListChanged(TInkEditUndoList* List) {
  SyncModified();
  if (List == fUndoList && !fUndoList->InsideRedo()) {
    // A new edit makes the redo items stale, but items added by RedoOneItem do not, as InsideRedo
    // is set then. Redo adds its group break after that flag is reset, so breaks have to be let
    // through here too.
    const TInkEditUndoItem* last = fUndoList->PeekItem();
    if (last && last->ChangeReason() != crGroupBreak) fRedoList->Clear();
  }
  if (List->BlockCount() == 0) FireChange();
  // Edits that changed fold keywords: rescan once two are pending and the
  // last two undo items differ in kind (a new kind of edit began).
  if (List == fUndoList && fCodeFolding->Enabled() && List->BlockCount() == 0) {
    const int n = fUndoList->ItemCount();
    // With two crInsert items on top the rescan waits; a crDelete after a crInsert lets it run.
    // With fewer than two items there is nothing to compare and it runs at once.
    if (fNeedToReScan >= 2 &&
        (n < 2 || fUndoList->GetItems(n - 1)->ChangeReason() != fUndoList->GetItems(n - 2)->ChangeReason()))
      RescanFoldRangesAfterEdit();
    UpdateHighlightedFoldRange();
  }
}

// The flag is derived from the undo list, so undoing back to the initial state clears it. The
// early return keeps an unchanged flag from being reported again.
void TCustomInkEdit::SyncModified() {
  const bool m = !fUndoList->InitialState();
  if (m == fModified) return;
  fModified = m;
  StatusChanged(TInkStatusChanges{scModified});
}

void TCustomInkEdit::ClearUndo() {
  fUndoList->Clear();
  fRedoList->Clear();
}

void TCustomInkEdit::LockUndo() {
  fUndoList->Lock();
  fRedoList->Lock();
}

void TCustomInkEdit::UnlockUndo() {
  fUndoList->Unlock();
  fRedoList->Unlock();
}

// A negative value is ignored and the old limit stays.
void TCustomInkEdit::SetMaxUndo(int Value) {
  if (Value < 0) return;
  fUndoList->SetMaxUndoActions(Value);
  fRedoList->SetMaxUndoActions(Value);
}

void TCustomInkEdit::ClearAll() {
  fLines->Clear();
  fMarkList->Clear();
  for (int i = 0; i < 10; ++i) fBookmarks->ClearBookMark(i);
  fUndoList->Clear();
  fRedoList->Clear();
  SetModified(false);
}

// The top item sets the measure of the step by its reason R and number N, and UndoOneItem runs
// until the next item no longer belongs. After an end marker, all items down to the begin marker
// belong; otherwise those with number N, or with eoGroupUndo those with the reason of the item
// just undone.
void TCustomInkEdit::Undo() {
  if (fReadOnly) return;
  if (fUndoList->LastChangeReason() == crGroupBreak) {
    auto item = fUndoList->PopItem();
    // The break moves to the redo list under its own number, unless a break is already on top
    // there.
    if (fRedoList->LastChangeReason() != crGroupBreak) {
      fRedoList->SetBlockChangeNumber(item->ChangeNumber());
      fRedoList->AddGroupBreak();
      fRedoList->SetBlockChangeNumber(0);
    }
  }
  const TInkEditUndoItem* top = fUndoList->PeekItem();
  if (!top) return;
  // R and N are copied because UndoOneItem takes the item off the list, after which top must not
  // be read.
  const TInkChangeReason R = top->ChangeReason();
  const int N = top->ChangeNumber();
  const int savedNumber = fRedoList->BlockChangeNumber();
  // What UndoOneItem adds to the redo list is filed under N as well, so Redo finds it as one step.
  // The old number is put back on both ways out.
  fRedoList->SetBlockChangeNumber(N);
  LockPaint();
  try {
    TInkChangeReason previous = R;
    for (;;) {
      // Renewed on each pass, so neighbours are compared: with eoGroupUndo, crInsert items
      // numbered 7, 6 and 5 go in one step, and a crDelete numbered 4 below them ends it.
      previous = fUndoList->PeekItem()->ChangeReason();
      UndoOneItem();
      const TInkEditUndoItem* next = fUndoList->PeekItem();
      if (!next) break;
      bool more;
      if (IsEndMarker(R))
        more = next->ChangeReason() != Partner(R);
      else
        more = next->ChangeNumber() == N ||
               (fOptions.contains(eoGroupUndo) && next->ChangeReason() == previous && previous != crIndent &&
                previous != crUnindent && next->ChangeReason() != crGroupBreak);
      if (!more) break;
    }
    // The loop stops in front of the begin marker; it is taken off here so that the next undo does
    // not start on it.
    if (IsEndMarker(R) && fUndoList->LastChangeReason() == Partner(R)) {
      UndoOneItem();
      SyncModified();
    }
  } catch (...) {
    fRedoList->SetBlockChangeNumber(savedNumber);
    UnlockPaint();
    throw;
  }
  fRedoList->SetBlockChangeNumber(savedNumber);
  UnlockPaint();
}

void TCustomInkEdit::Redo() {
  if (fReadOnly) return;
  const TInkEditUndoItem* top = fRedoList->PeekItem();
  if (!top) return;
  const TInkChangeReason R = top->ChangeReason();
  const int N = top->ChangeNumber();
  const int savedNumber = fUndoList->BlockChangeNumber();
  fUndoList->SetBlockChangeNumber(N);
  LockPaint();
  try {
    for (;;) {
      const TInkChangeReason previous = fRedoList->PeekItem()->ChangeReason();
      RedoOneItem();
      const TInkEditUndoItem* next = fRedoList->PeekItem();
      if (!next) break;
      bool more;
      // Outside a marked group a break ends the step even if it carries N, so it is still on top
      // for the code after the loop.
      if (IsBeginMarker(R))
        more = next->ChangeReason() != Partner(R);
      else
        more = (next->ChangeNumber() == N && next->ChangeReason() != crGroupBreak) ||
               (fOptions.contains(eoGroupUndo) && next->ChangeReason() == previous && previous != crIndent &&
                previous != crUnindent);
      if (!more) break;
    }
    if (IsBeginMarker(R) && fRedoList->LastChangeReason() == Partner(R)) {
      RedoOneItem();
      SyncModified();
    }
  } catch (...) {
    fUndoList->SetBlockChangeNumber(savedNumber);
    UnlockPaint();
    throw;
  }
  fUndoList->SetBlockChangeNumber(savedNumber);
  // The break goes back under its own number, which gives the undo list the same boundary between
  // steps again.
  if (fRedoList->LastChangeReason() == crGroupBreak) {
    auto item = fRedoList->PopItem();
    fUndoList->SetBlockChangeNumber(item->ChangeNumber());
    fUndoList->AddGroupBreak();
    fUndoList->SetBlockChangeNumber(savedNumber);
    SyncModified();
  }
  UnlockPaint();
}

// Pops one item, reverses it on the text and files the counterpart on the redo list for
// RedoOneItem. An empty list is left as it is, and a reason without a case changes no text.
void TCustomInkEdit::UndoOneItem() {
  std::unique_ptr<TInkEditUndoItem> item = fUndoList->PopItem();
  if (!item) return;
  const TInkSelectionMode savedMode = fSel.ActiveMode;
  (void)savedMode;
  fSel.ActiveMode = item->ChangeSelMode();
  const bool pastEol = fOptions.contains(eoScrollPastEol);
  fOptions.include(eoScrollPastEol);
  LockPaint();
  // Recorded columns can lie past the end of a line, hence the option for the length of the
  // replay. Restoring it in a destructor also covers the early return for folds and an exception;
  // it is removed only if it was off before.
  struct TRestore {
    TCustomInkEdit* e;
    bool pastEol;
    ~TRestore() {
      if (!pastEol) e->fOptions.exclude(eoScrollPastEol);
      e->UnlockPaint();
    }
  } restore{this, pastEol};
  const TBufferCoord start = item->ChangeStartPos();
  const TBufferCoord end = item->ChangeEndPos();
  const TInkSelectionMode mode = item->ChangeSelMode();
  auto select = [&](const TBufferCoord& caret, const TBufferCoord& a, const TBufferCoord& b) {
    SetCaretAndSelection(caret, a, b);
    fSel.ActiveMode = mode;
  };
  if (item->ChangeReason() == crDeleteCollapsedFold) {
    // The collapsed range comes back with the lines it hides; the item waits
    // on the redo list, where it does nothing.
    if (fCodeFolding->Enabled()) {
      RestoreDeletedFold(static_cast<TInkEditFoldRange*>(item->ChangeData()), item->ChangeIndex());
      // The redo list takes ownership and item is null from here on, so the return below must come
      // before the switch reads it.
      fRedoList->PushItem(std::move(item));
    }
    return;
  }
  switch (item->ChangeReason()) {
    case crInsert:
    case crPaste:
    case crDragDropInsert: {
      // From start to end stands the inserted text. It is read for redo before ChangeStr, the text
      // it had replaced, takes its place.
      select(start, start, end);
      const QString taken = SelText();
      ReplaceSelectionEx(mode, item->ChangeStr(), false);
      // Index: how many restored characters a redo replaces again (an
      // overwrite), so redoing an overwrite does not insert.
      const int restored = item->ChangeReason() == crInsert && mode == smNormal
                               ? static_cast<int>(item->ChangeStr().size())
                               : 0;
      fRedoList->AddChange(item->ChangeReason(), start, end, taken, mode, nullptr, restored);
      MoveCaretToEx(true, start);
      fSel.RawBegin = fSel.RawEnd = CaretXY();
      break;
    }
    case crDeleteAfterCursor:
    case crSilentDeleteAfterCursor:
    case crDelete:
    case crSilentDelete: {
      const TInkChangeReason r = item->ChangeReason();
      TBufferCoord at = Earlier(start, end);
      // The corners of a column block can come in either order, so its top left is built from
      // both: {8, 2} and {3, 5} give {3, 2}, where Earlier gives {8, 2}.
      if (mode == smColumn) at = {std::min(start.Char, end.Char), std::min(start.Line, end.Line)};
      const bool after = r == crDeleteAfterCursor || r == crSilentDeleteAfterCursor;
      // When the deletion reached past what is now the last line, there is no line to take the
      // text, so an empty one is appended first.
      if (after && at.Line > fLines->Count()) {
        MoveCaretToEx(false, {1, std::max(1, fLines->Count())});
        fLines->Add(QString());
      }
      select(at, at, at);
      ReplaceSelectionEx(mode, item->ChangeStr(), false);
      const TBufferCoord caretTo = after ? start : end;
      if (r == crDelete || r == crDeleteAfterCursor)
        select(caretTo, start, end);
      else {
        MoveCaretToEx(true, caretTo);
        fSel.RawBegin = fSel.RawEnd = CaretXY();
      }
      // No text is stored: RedoOneItem replaces the selection with this empty string and reads the
      // deleted text from the buffer again.
      fRedoList->AddChange(r, start, end, QString(), mode);
      EnsureCursorPosVisible();
      break;
    }
    case crLineBreak: {
      MoveCaretToEx(false, start);
      QString s = fLines->Get(start.Line - 1);
      const QString text = item->ChangeStr();
      // A line shorter than the break column is filled up so that the tail returns to its column:
      // for line ab, start column 6 and tail x, 5 - 2 = 3 blanks are added. A tail that begins
      // with a blank is joined as it is.
      if (s.size() < start.Char - 1 && (text.isEmpty() || text.at(0).unicode() > 32))
        s += QString(start.Char - 1 - s.size(), u' ');
      SetLineTrimmed(start.Line - 1, s + text);
      // Lines count from 1 but indexes from 0, so index start.Line is the line after the break,
      // whose text was just joined on.
      if (start.Line < fLines->Count()) fLines->Delete(start.Line);
      fSel.RawBegin = fSel.RawEnd = CaretXY();
      fRedoList->AddChange(crLineBreak, start, end, QString(), mode);
      break;
    }
    // This reason changes no text here or in RedoOneItem; the selection is restored and the item
    // handed to the other list.
    case crIndent:
      select(end, start, end);
      fRedoList->AddChange(crIndent, start, end, item->ChangeStr(), mode);
      break;
    case crUnindent: {
      const int col = mode == smColumn ? std::min(start.Char, end.Char) : 1;
      InsertBlock({col, start.Line}, {col, start.Line}, false, item->ChangeStr());
      select(start, start, end);
      fRedoList->AddChange(crUnindent, start, end, item->ChangeStr(), mode);
      break;
    }
    case crCaret:
      // The present caret is recorded before it moves, so undo and redo swap the two positions.
      // crSelection does the same with the selection.
      fRedoList->AddChange(crCaret, CaretXY(), CaretXY(), QString(), fSel.ActiveMode);
      MoveCaretToEx(true, start);
      break;
    case crSelection: {
      fRedoList->AddChange(crSelection, fSel.RawBegin, fSel.RawEnd, QString(), fSel.ActiveMode);
      const TBufferCoord caret = CaretXY();
      fSel.RawBegin = start;
      fSel.RawEnd = end;
      fSel.ActiveMode = mode;
      (void)caret;
      InvalidateLines(std::min(start.Line, end.Line), std::max(start.Line, end.Line));
      break;
    }
    case crWhiteSpaceAdd: {
      select(start, start, end);
      const QString taken = SelText();
      ReplaceSelectionEx(mode, QString(), true);
      fRedoList->AddChange(crWhiteSpaceAdd, start, end, taken, mode);
      MoveCaretToEx(true, start);
      fSel.RawBegin = fSel.RawEnd = CaretXY();
      break;
    }
    default: break;
  }
}

void TCustomInkEdit::RedoOneItem() {
  std::unique_ptr<TInkEditUndoItem> item = fRedoList->PopItem();
  if (!item) return;
  fSel.ActiveMode = item->ChangeSelMode();
  const bool pastEol = fOptions.contains(eoScrollPastEol);
  fOptions.include(eoScrollPastEol);
  LockPaint();
  // Without this, UndoListChanged would take the items added below for a new edit and clear the
  // redo list in the middle of a step.
  fUndoList->SetInsideRedo(true);
  struct TRestore {
    TCustomInkEdit* e;
    bool pastEol;
    ~TRestore() {
      e->fUndoList->SetInsideRedo(false);
      if (!pastEol) e->fOptions.exclude(eoScrollPastEol);
      e->UnlockPaint();
    }
  } restore{this, pastEol};
  const TBufferCoord start = item->ChangeStartPos();
  const TBufferCoord end = item->ChangeEndPos();
  const TInkSelectionMode mode = item->ChangeSelMode();
  auto select = [&](const TBufferCoord& caret, const TBufferCoord& a, const TBufferCoord& b) {
    SetCaretAndSelection(caret, a, b);
    fSel.ActiveMode = mode;
  };
  switch (item->ChangeReason()) {
    case crInsert:
    case crPaste:
    case crDragDropInsert: {
      const int replaced = item->ChangeIndex();
      if (replaced > 0)
        select(start, start, {start.Char + replaced, start.Line});
      else
        select(start, start, start);
      const QString taken = SelText();
      ReplaceSelectionEx(mode, item->ChangeStr(), false);
      MoveCaretToEx(true, end);
      fSel.RawBegin = fSel.RawEnd = CaretXY();
      fUndoList->AddChange(item->ChangeReason(), start, end, taken, mode);
      if (item->ChangeReason() == crDragDropInsert) select(end, start, end);
      break;
    }
    case crDeleteAfterCursor:
    case crSilentDeleteAfterCursor:
    case crDelete:
    case crSilentDelete: {
      const TInkChangeReason r = item->ChangeReason();
      select(start, start, end);
      const QString taken = SelText();
      ReplaceSelectionEx(mode, item->ChangeStr(), false);
      fUndoList->AddChange(r, start, end, taken, mode);
      const bool after = r == crDeleteAfterCursor || r == crSilentDeleteAfterCursor;
      (void)after;
      // After the deletion the caret stands where the text was removed.
      MoveCaretToEx(true, Earlier(start, end));
      fSel.RawBegin = fSel.RawEnd = CaretXY();
      break;
    }
    case crLineBreak:
      // The break is replayed as the editor command, not as a text replacement, and this case adds
      // no undo item itself.
      select(start, start, start);
      CommandProcessor(ecLineBreak, QChar(13), nullptr);
      break;
    case crIndent:
      select(end, start, end);
      fUndoList->AddChange(crIndent, start, end, item->ChangeStr(), mode);
      break;
    case crUnindent: {
      const QStringList pieces = item->ChangeStr().split(QStringLiteral("\r\n"));
      const int col = mode == smColumn ? std::min(start.Char, end.Char) : 1;
      for (int i = 0; i < pieces.size(); ++i) {
        const int line = start.Line + i;
        if (line > fLines->Count()) break;
        QString s = fLines->Get(line - 1);
        s.remove(col - 1, static_cast<int>(pieces.at(i).size()));
        fLines->Put(line - 1, s);
      }
      if (mode == smColumn)
        select(start, start, end);
      else {
        const TBufferCoord a{std::max(1, start.Char - fTabWidth), start.Line};
        const TBufferCoord b{std::max(1, end.Char - static_cast<int>(pieces.last().size())), end.Line};
        select(a, a, b);
      }
      fUndoList->AddChange(crUnindent, start, end, item->ChangeStr(), mode);
      break;
    }
    case crCaret:
      fUndoList->AddChange(crCaret, CaretXY(), CaretXY(), QString(), fSel.ActiveMode);
      MoveCaretToEx(true, start);
      break;
    case crSelection:
      fUndoList->AddChange(crSelection, fSel.RawBegin, fSel.RawEnd, QString(), fSel.ActiveMode);
      fSel.RawBegin = start;
      fSel.RawEnd = end;
      fSel.ActiveMode = mode;
      InvalidateLines(std::min(start.Line, end.Line), std::max(start.Line, end.Line));
      break;
    case crWhiteSpaceAdd:
      // Stored without text, because undo reads it from the buffer before removing it.
      fUndoList->AddChange(crWhiteSpaceAdd, start, end, QString(), mode);
      select(end, end, end);
      ReplaceSelectionEx(mode, item->ChangeStr(), true);
      MoveCaretToEx(true, start);
      fSel.RawBegin = fSel.RawEnd = CaretXY();
      break;
    default: break;
  }
}
