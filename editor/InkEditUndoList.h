// A bounded stack of text-change records. Every editor control owns two of
// them (undo and redo). The list knows nothing of the text: it numbers
// changes so several items undo as one step (blocks), keeps group breaks
// between runs of like changes, enforces the maximum number of entries and
// remembers which change matches the saved document.
#pragma once

#include "editor/InkTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum TInkChangeReason : std::uint8_t {
  crInsert = 0,
  crPaste = 1,
  crDragDropInsert = 2,
  crDeleteAfterCursor = 3,
  crDelete = 4,
  crLineBreak = 5,
  crIndent = 6,
  crUnindent = 7,
  crSilentDelete = 8,
  crSilentDeleteAfterCursor = 9,
  crAutoCompleteBegin = 10,
  crAutoCompleteEnd = 11,
  crPasteBegin = 12,
  crPasteEnd = 13,
  crSpecial1Begin = 14,
  crSpecial1End = 15,
  crSpecial2Begin = 16,
  crSpecial2End = 17,
  crCaret = 18,
  crSelection = 19,
  crNothing = 20,  // reported for an empty list, never stored
  crGroupBreak = 21,
  crDeleteAll = 22,
  crWhiteSpaceAdd = 23,
  crDeleteCollapsedFold = 24
};

class TInkEditUndoItem {
 public:
  TInkEditUndoItem() = default;
  TInkEditUndoItem(TInkChangeReason AReason, TBufferCoord AStart, TBufferCoord AEnd, QString AText,
                   TInkSelectionMode ASelMode, int AChangeNumber, void* AData = nullptr, int AIndex = 0)
      : fChangeReason(AReason),
        fChangeSelMode(ASelMode),
        fChangeStartPos(AStart),
        fChangeEndPos(AEnd),
        fChangeStr(std::move(AText)),
        fChangeNumber(AChangeNumber),
        fChangeData(AData),
        fChangeIndex(AIndex) {}

  TInkChangeReason ChangeReason() const { return fChangeReason; }
  TInkSelectionMode ChangeSelMode() const { return fChangeSelMode; }
  TBufferCoord ChangeStartPos() const { return fChangeStartPos; }
  TBufferCoord ChangeEndPos() const { return fChangeEndPos; }
  const QString& ChangeStr() const { return fChangeStr; }
  int ChangeNumber() const { return fChangeNumber; }
  void* ChangeData() const { return fChangeData; }
  int ChangeIndex() const { return fChangeIndex; }

  // Copies what a copied list carries: reason, mode, positions, text, number.
  void Assign(const TInkEditUndoItem& Source);

 private:
  friend class TInkEditUndoList;
  TInkChangeReason fChangeReason = crNothing;
  TInkSelectionMode fChangeSelMode = smNormal;
  TBufferCoord fChangeStartPos;
  TBufferCoord fChangeEndPos;
  QString fChangeStr;
  int fChangeNumber = 0;
  void* fChangeData = nullptr;  // the reason's own data, not owned
  int fChangeIndex = 0;
};

class TInkEditUndoList {
 public:
  using TNotifyEvent = std::function<void(TInkEditUndoList* Sender)>;

  TInkEditUndoList() = default;
  TInkEditUndoList(const TInkEditUndoList&) = delete;
  TInkEditUndoList& operator=(const TInkEditUndoList&) = delete;

  void AddChange(TInkChangeReason AReason, TBufferCoord AStart, TBufferCoord AEnd, const QString& ChangeText,
                 TInkSelectionMode SelMode, void* Data = nullptr, int Index = 0);
  void AddGroupBreak();
  void BeginBlock();
  void EndBlock();
  void Lock() { ++fLockCount; }
  void Unlock() {
    if (fLockCount > 0) --fLockCount;
  }
  void PushItem(std::unique_ptr<TInkEditUndoItem> Item);
  std::unique_ptr<TInkEditUndoItem> PopItem();
  TInkEditUndoItem* PeekItem() const { return fItems.empty() ? nullptr : fItems.back().get(); }
  TInkChangeReason LastChangeReason() const;
  void Clear();
  void DeleteItem(int AIndex);
  TInkEditUndoItem* GetItems(int Index) const;
  // Puts Value at Index; the item that was there is handed back to the caller.
  std::unique_ptr<TInkEditUndoItem> SetItems(int Index, std::unique_ptr<TInkEditUndoItem> Value);
  void Assign(const TInkEditUndoList& Source);

  int MaxUndoActions() const { return fMaxUndoActions; }
  void SetMaxUndoActions(int Value);
  bool InitialState() const;
  void SetInitialState(bool Value);
  bool CanUndo() const { return !fItems.empty(); }
  int ItemCount() const { return static_cast<int>(fItems.size()); }
  int BlockChangeNumber() const { return fBlockChangeNumber; }
  void SetBlockChangeNumber(int Value) { fBlockChangeNumber = Value; }
  int BlockCount() const { return fBlockCount; }
  bool FullUndoImpossible() const { return fFullUndoImposible; }
  bool InsideRedo() const { return fInsideRedo; }
  void SetInsideRedo(bool Value) { fInsideRedo = Value; }
  int LockCount() const { return fLockCount; }

  TNotifyEvent OnAddedUndo;

 private:
  void EnsureMaxEntries();
  void AdvanceChangeNumber();
  void CheckIndex(int Index) const;

  int fBlockChangeNumber = 0;
  int fBlockCount = 0;
  bool fFullUndoImposible = false;
  std::vector<std::unique_ptr<TInkEditUndoItem>> fItems;  // oldest first
  int fLockCount = 0;
  int fMaxUndoActions = 1024;
  int fNextChangeNumber = 1;
  int fInitialChangeNumber = 0;  // 0: the empty list is saved; -1: no state is
  bool fInsideRedo = false;
  bool fBlockForced = false;  // the open block runs under a forced number
};
