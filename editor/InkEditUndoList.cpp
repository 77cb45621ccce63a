/*
 * Stores text changes as a stack of numbered records, where neighbouring items with the same
 * number belong to one step. AddChange picks the number and hands the item to PushItem, which
 * appends it, trims the oldest entries and fires OnAddedUndo. BeginBlock and EndBlock must be
 * paired; between them one number is held fixed. The same numbers identify the saved state, which
 * InitialState finds by looking at the newest item.
 */
#include "editor/InkEditUndoList.h"

#include <limits>

void TInkEditUndoItem::Assign(const TInkEditUndoItem& Source) {
  fChangeReason = Source.fChangeReason;
  fChangeSelMode = Source.fChangeSelMode;
  fChangeStartPos = Source.fChangeStartPos;
  fChangeEndPos = Source.fChangeEndPos;
  fChangeStr = Source.fChangeStr;
  fChangeNumber = Source.fChangeNumber;
}

void TInkEditUndoList::AdvanceChangeNumber() {
  // Wraps like a 32-bit counter and never lands on 0.
  fNextChangeNumber = fNextChangeNumber == std::numeric_limits<int>::max() ? std::numeric_limits<int>::min()
                                                                            : fNextChangeNumber + 1;
  // Zero means "no number in force" in fBlockChangeNumber and "saved while empty" in
  // fInitialChangeNumber, so the step from -1 goes to 1.
  if (fNextChangeNumber == 0) ++fNextChangeNumber;
}

void TInkEditUndoList::AddChange(TInkChangeReason AReason, TBufferCoord AStart, TBufferCoord AEnd,
                                 const QString& ChangeText, TInkSelectionMode SelMode, void* Data, int Index) {
  if (fLockCount > 0) return;
  int number = 0;
  // Starting at 1, two separate changes get 1 and 2; two more inside a block both get 3, and
  // EndBlock then moves the counter to 4.
  if (fBlockChangeNumber != 0) {
    number = fBlockChangeNumber;
  } else {
    number = fNextChangeNumber;
    if (fBlockCount == 0) AdvanceChangeNumber();
  }
  PushItem(std::make_unique<TInkEditUndoItem>(AReason, AStart, AEnd, ChangeText, SelMode, number, Data, Index));
}

void TInkEditUndoList::AddGroupBreak() {
  if (LastChangeReason() == crGroupBreak) return;
  AddChange(crGroupBreak, TBufferCoord{}, TBufferCoord{}, QString(), smNormal);
}

void TInkEditUndoList::BeginBlock() {
  // A number forced from outside (undo and redo replaying a group) stays in
  // force for blocks opened meanwhile.
  if (fBlockCount++ == 0) {
    fBlockForced = fBlockChangeNumber != 0;
    if (!fBlockForced) fBlockChangeNumber = fNextChangeNumber;
  }
}

void TInkEditUndoList::EndBlock() {
  if (fBlockCount == 0) return;
  if (--fBlockCount > 0) return;
  const int number = fBlockChangeNumber;
  // A forced number stays in force after the block; whoever set it must reset it with
  // SetBlockChangeNumber(0).
  if (!fBlockForced) {
    fBlockChangeNumber = 0;
    AdvanceChangeNumber();
  }
  if (!fItems.empty() && fItems.back()->ChangeNumber() == number && OnAddedUndo) OnAddedUndo(this);
}

// Ignores the lock and keeps the item's own number, unlike AddChange.
void TInkEditUndoList::PushItem(std::unique_ptr<TInkEditUndoItem> Item) {
  if (!Item) return;
  const bool groupBreak = Item->ChangeReason() == crGroupBreak;
  fItems.push_back(std::move(Item));
  EnsureMaxEntries();
  if (!groupBreak && OnAddedUndo) OnAddedUndo(this);
}

std::unique_ptr<TInkEditUndoItem> TInkEditUndoList::PopItem() {
  if (fItems.empty()) return nullptr;
  auto item = std::move(fItems.back());
  fItems.pop_back();
  return item;
}

TInkChangeReason TInkEditUndoList::LastChangeReason() const {
  return fItems.empty() ? crNothing : fItems.back()->ChangeReason();
}

// Numbering, open blocks, locks and the saved mark survive a clear.
void TInkEditUndoList::Clear() {
  fItems.clear();
  fFullUndoImposible = false;
}

void TInkEditUndoList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= ItemCount())
    throw EInkError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

void TInkEditUndoList::DeleteItem(int AIndex) {
  CheckIndex(AIndex);
  fItems.erase(fItems.begin() + AIndex);
}

TInkEditUndoItem* TInkEditUndoList::GetItems(int Index) const {
  CheckIndex(Index);
  return fItems[static_cast<size_t>(Index)].get();
}

// Value must not be null, because other methods dereference stored items unchecked.
std::unique_ptr<TInkEditUndoItem> TInkEditUndoList::SetItems(int Index, std::unique_ptr<TInkEditUndoItem> Value) {
  CheckIndex(Index);
  std::swap(fItems[static_cast<size_t>(Index)], Value);
  return Value;
}

void TInkEditUndoList::EnsureMaxEntries() {
  if (ItemCount() <= fMaxUndoActions) return;
  fFullUndoImposible = true;
  // With 1026 items and a limit of 1024, the two oldest go. The flag set above stays set until
  // Clear or Assign.
  fItems.erase(fItems.begin(), fItems.begin() + (ItemCount() - fMaxUndoActions));
}

void TInkEditUndoList::SetMaxUndoActions(int Value) {
  if (Value < 0) Value = 0;
  if (Value == fMaxUndoActions) return;
  fMaxUndoActions = Value;
  EnsureMaxEntries();
}

bool TInkEditUndoList::InitialState() const {
  if (fItems.empty()) return fInitialChangeNumber == 0;
  return fItems.back()->ChangeNumber() == fInitialChangeNumber;
}

// Saving with item 5 on top sets the mark to 5: popping that item makes InitialState false, and
// pushing an item numbered 5 makes it true again.
void TInkEditUndoList::SetInitialState(bool Value) {
  if (Value) {
    fInitialChangeNumber = fItems.empty() ? 0 : fItems.back()->ChangeNumber();
  } else if (InitialState()) {
    fInitialChangeNumber = -1;
  }
}

void TInkEditUndoList::Assign(const TInkEditUndoList& Source) {
  if (&Source == this) return;
  Clear();
  fItems.reserve(Source.fItems.size());
  for (const auto& src : Source.fItems) {
    auto copy = std::make_unique<TInkEditUndoItem>();
    copy->Assign(*src);
    fItems.push_back(std::move(copy));
  }
  // Block and lock counts come along, so a copy taken inside a block needs its own EndBlock calls.
  fBlockChangeNumber = Source.fBlockChangeNumber;
  fBlockCount = Source.fBlockCount;
  fFullUndoImposible = Source.fFullUndoImposible;
  fLockCount = Source.fLockCount;
  fMaxUndoActions = Source.fMaxUndoActions;
  fNextChangeNumber = Source.fNextChangeNumber;
  fInsideRedo = Source.fInsideRedo;
}
