// Sharing another control's text: the control's working buffer and undo and
// redo lists point to the other's, whose notifications are chained so both
// controls follow every change.
#include "editor/widget/InkEdit.h"

#include <algorithm>
#include <cassert>

// Runs once the list pointers are exchanged, and fits painting, scroll width, caret and scroll
// bars to the new text.
void TCustomInkEdit::BufferSwitched() {
  InvalidateAll();
  if (fOptions.contains(eoAutoSizeMaxScrollWidth)) {
    const int longest = fLines->LengthOfLongestLine();
    // The width only grows here; a buffer with shorter lines keeps the present value.
    if (longest > fMaxScrollWidth) SetMaxScrollWidth(longest);
  }
  const int lines = std::max(1, fLines->Count());
  // A caret line the new buffer does not have becomes column 1 of the last line.
  if (fSel.CaretY > lines) SetCaretXY({1, lines});
  RefreshScrollBars();
}

void TCustomInkEdit::HookTextBuffer(TInkEditStringList* aBuffer, TInkEditUndoList* aUndo, TInkEditUndoList* aRedo) {
  assert(!TextBufferHooked() && "unhook the control first");
  // Repeats the check for builds where assert is compiled out. A second hook would overwrite
  // fChain and lose the handlers saved there.
  if (TextBufferHooked() || !aBuffer || !aUndo || !aRedo) return;
  const bool wrap = WordWrapActive();
  // Word wrap is off while handlers and lists are exchanged, and is switched on again only when
  // fLines is the new buffer.
  if (wrap) SetWordWrapActive(false);
  // Each chained handler runs the buffer owner's handler, then this control's.
  fChain.Cleared = std::exchange(aBuffer->OnCleared, [this](TInkEditStringList* L) {
    if (fChain.Cleared) fChain.Cleared(L);
    HandleListCleared();
  });
  fChain.Deleted = std::exchange(aBuffer->OnDeleted, [this](TInkEditStringList* L, int i, int c) {
    if (fChain.Deleted) fChain.Deleted(L, i, c);
    HandleListDeleted(i, c);
  });
  fChain.Inserted = std::exchange(aBuffer->OnInserted, [this](TInkEditStringList* L, int i, int c) {
    if (fChain.Inserted) fChain.Inserted(L, i, c);
    HandleListInserted(i, c);
  });
  fChain.Putted = std::exchange(aBuffer->OnPutted, [this](TInkEditStringList* L, int i, int c) {
    if (fChain.Putted) fChain.Putted(L, i, c);
    HandleListPut(i, c);
  });
  fChain.BeforePutted = std::exchange(aBuffer->OnBeforePutted, [this](TInkEditStringList* L, int i, int c) {
    if (fChain.BeforePutted) fChain.BeforePutted(L, i, c);
    HandleListBeforePut(i, c);
  });
  fChain.Changing = std::exchange(aBuffer->OnChanging, [this](TInkEditStringList* L) {
    if (fChain.Changing) fChain.Changing(L);
    HandleLinesChanging();
  });
  fChain.Changed = std::exchange(aBuffer->OnChange, [this](TInkEditStringList* L) {
    if (fChain.Changed) fChain.Changed(L);
    HandleLinesChanged();
  });
  fChain.UndoAdded = std::exchange(aUndo->OnAddedUndo, [this](TInkEditUndoList* L) {
    if (fChain.UndoAdded) fChain.UndoAdded(L);
    UndoListChanged(L);
  });
  fChain.RedoAdded = std::exchange(aRedo->OnAddedUndo, [this](TInkEditUndoList* L) {
    if (fChain.RedoAdded) fChain.RedoAdded(L);
    UndoListChanged(L);
  });
  fLines = aBuffer;
  fUndoList = aUndo;
  fRedoList = aRedo;
  BufferSwitched();
  if (wrap) SetWordWrapActive(true);
}

void TCustomInkEdit::UnHookTextBuffer() {
  if (!TextBufferHooked()) return;
  const bool wrap = WordWrapActive();
  if (wrap) SetWordWrapActive(false);
  // The saved handlers go back while fLines and both undo lists still point to the shared objects;
  // after the pointers change they would land on the control's own lists.
  fLines->OnCleared = std::move(fChain.Cleared);
  fLines->OnDeleted = std::move(fChain.Deleted);
  fLines->OnInserted = std::move(fChain.Inserted);
  fLines->OnPutted = std::move(fChain.Putted);
  fLines->OnBeforePutted = std::move(fChain.BeforePutted);
  fLines->OnChanging = std::move(fChain.Changing);
  fLines->OnChange = std::move(fChain.Changed);
  fUndoList->OnAddedUndo = std::move(fChain.UndoAdded);
  fRedoList->OnAddedUndo = std::move(fChain.RedoAdded);
  // Moved-from handlers are not guaranteed to be empty, so the whole structure is reset.
  fChain = TChainHandlers{};
  // The control's own lists were kept all the time in the fOrig members, so its former text comes
  // back.
  fLines = fOrigLines.get();
  fUndoList = fOrigUndoList.get();
  fRedoList = fOrigRedoList.get();
  BufferSwitched();
  if (wrap) SetWordWrapActive(true);
}

void TCustomInkEdit::SetLinesPointer(TCustomInkEdit* AInkEdit) {
  if (!AInkEdit || AInkEdit == this) return;
  HookTextBuffer(&AInkEdit->Lines(), &AInkEdit->UndoList(), &AInkEdit->RedoList());
  fChainedEditor = AInkEdit;
  // The link is kept on both sides: this control knows its source, and the source lists its
  // clients. RemoveLinesPointer clears both.
  AInkEdit->fChainedClients.push_back(this);
}

void TCustomInkEdit::RemoveLinesPointer() {
  if (fChainedEditor) {
    std::erase(fChainedEditor->fChainedClients, this);
    fChainedEditor = nullptr;
  }
  // Called without a source control too, since a control can be hooked directly through
  // HookTextBuffer.
  UnHookTextBuffer();
}
