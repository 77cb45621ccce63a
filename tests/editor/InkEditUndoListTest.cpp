#include "editor/InkEditUndoList.h"

#include <gtest/gtest.h>

namespace {

void Record(TInkEditUndoList& l, TInkChangeReason r = crInsert) {
  l.AddChange(r, MakeBufferCoord(1, 1), MakeBufferCoord(2, 1), QStringLiteral("x"), smNormal);
}

// A one-line document driven the way the editor control drives its two lists:
// each change is recorded in the undo list (and clears redo); undo pops every
// item of the newest step, reverts it and records the reverse in the redo
// list under the same step number; Modified follows the saved-state marker.
class Doc {
 public:
  QString text;
  TInkEditUndoList undo, redo;
  bool modified = false;

  Doc() {
    undo.OnAddedUndo = [this](TInkEditUndoList*) { modified = !undo.InitialState(); };
    redo.OnAddedUndo = [this](TInkEditUndoList*) { modified = !undo.InitialState(); };
  }
  void Insert(int at, const QString& s) {
    text.insert(at, s);
    undo.AddChange(crInsert, MakeBufferCoord(at + 1, 1), MakeBufferCoord(at + 1 + int(s.size()), 1), QString(), smNormal);
    redo.Clear();
  }
  void Remove(int at, int n) {
    const QString gone = text.mid(at, n);
    text.remove(at, n);
    undo.AddChange(crDelete, MakeBufferCoord(at + 1, 1), MakeBufferCoord(at + 1 + n, 1), gone, smNormal);
    redo.Clear();
  }
  void Save() {
    undo.SetInitialState(true);
    modified = false;
  }
  void Undo() { Replay(undo, redo); }
  void Redo() { Replay(redo, undo); }

 private:
  // The reverse of an item: what was inserted is removed and vice versa.
  void Replay(TInkEditUndoList& from, TInkEditUndoList& to) {
    TInkEditUndoItem* top = from.PeekItem();
    if (!top) return;
    const int step = top->ChangeNumber();
    to.BeginBlock();
    to.SetBlockChangeNumber(step);
    while (from.PeekItem() && from.PeekItem()->ChangeNumber() == step) {
      auto item = from.PopItem();
      const int at = item->ChangeStartPos().Char - 1;
      const int len = item->ChangeEndPos().Char - item->ChangeStartPos().Char;
      if (item->ChangeReason() == crInsert) {
        const QString gone = text.mid(at, len);
        text.remove(at, len);
        to.AddChange(crDelete, item->ChangeStartPos(), item->ChangeEndPos(), gone, smNormal);
      } else {
        text.insert(at, item->ChangeStr());
        to.AddChange(crInsert, item->ChangeStartPos(), item->ChangeEndPos(), QString(), smNormal);
      }
    }
    to.EndBlock();
    modified = !undo.InitialState();
  }
};

TEST(InkEditUndoList, UndoAndRedoRestoreEveryIntermediateText) {
  Doc d;
  QStringList states{d.text};
  d.Insert(0, "select 1");
  states << d.text;
  d.undo.BeginBlock();  // one step of two items
  d.Remove(7, 1);
  d.Insert(7, "col from t");
  d.undo.EndBlock();
  states << d.text;
  d.Insert(0, "-- q\n");
  states << d.text;
  d.Remove(0, 3);
  states << d.text;
  for (int i = int(states.size()) - 1; i > 0; --i) {
    EXPECT_EQ(d.text, states[i]);
    d.Undo();
  }
  EXPECT_EQ(d.text, QString());
  EXPECT_FALSE(d.undo.CanUndo());
  for (int i = 1; i < states.size(); ++i) {
    d.Redo();
    EXPECT_EQ(d.text, states[i]);
  }
  EXPECT_FALSE(d.redo.CanUndo());
}

TEST(InkEditUndoList, ModifiedReturnsToFalseAtTheSavePoint) {
  Doc d;
  d.Insert(0, "a");
  d.Save();
  d.Insert(1, "b");
  EXPECT_TRUE(d.modified);
  d.Undo();
  EXPECT_FALSE(d.modified);  // back at the save point
  EXPECT_TRUE(d.undo.InitialState());
  d.Undo();
  EXPECT_TRUE(d.modified);  // before the save point
  d.Redo();
  EXPECT_FALSE(d.modified);
  // Undo past the save point and type: that state can never count as saved.
  d.Undo();
  d.undo.SetInitialState(false);
  d.Insert(0, "z");
  d.Undo();
  EXPECT_TRUE(d.modified);
  EXPECT_FALSE(d.undo.InitialState());
}

TEST(InkEditUndoList, MaximumDropsTheOldest) {
  TInkEditUndoList l;
  for (int i = 0; i < 1025; ++i) Record(l);
  EXPECT_EQ(l.ItemCount(), 1024);
  EXPECT_EQ(l.GetItems(0)->ChangeNumber(), 2);
  EXPECT_TRUE(l.FullUndoImpossible());
  l.Clear();
  EXPECT_FALSE(l.FullUndoImpossible());

  l.SetMaxUndoActions(-5);
  EXPECT_EQ(l.MaxUndoActions(), 0);
  Record(l);
  EXPECT_FALSE(l.CanUndo());
  EXPECT_TRUE(l.FullUndoImpossible());
}

TEST(InkEditUndoList, BlocksShareOneNumber) {
  TInkEditUndoList l;
  int added = 0;
  l.OnAddedUndo = [&added](TInkEditUndoList*) { ++added; };
  Record(l);
  l.BeginBlock();
  l.BeginBlock();
  Record(l);
  l.EndBlock();
  Record(l);
  l.EndBlock();
  Record(l);
  ASSERT_EQ(l.ItemCount(), 4);
  EXPECT_EQ(l.GetItems(0)->ChangeNumber(), 1);
  EXPECT_EQ(l.GetItems(1)->ChangeNumber(), 2);
  EXPECT_EQ(l.GetItems(2)->ChangeNumber(), 2);
  EXPECT_EQ(l.GetItems(3)->ChangeNumber(), 3);
  EXPECT_EQ(added, 5);  // four items and the end of the block that recorded
  l.EndBlock();         // at depth 0: nothing
  EXPECT_EQ(l.BlockCount(), 0);
}

TEST(InkEditUndoList, GroupBreaksLocksAndEmptyList) {
  TInkEditUndoList l;
  int added = 0;
  l.OnAddedUndo = [&added](TInkEditUndoList*) { ++added; };
  EXPECT_EQ(l.LastChangeReason(), crNothing);
  EXPECT_EQ(l.PopItem(), nullptr);
  EXPECT_EQ(l.PeekItem(), nullptr);
  l.AddGroupBreak();
  l.AddGroupBreak();
  EXPECT_EQ(l.ItemCount(), 1);
  EXPECT_EQ(added, 0);
  l.Lock();
  Record(l);
  EXPECT_EQ(l.ItemCount(), 1);
  l.Unlock();
  l.Unlock();
  EXPECT_EQ(l.LockCount(), 0);
  Record(l, crPaste);
  EXPECT_EQ(l.LastChangeReason(), crPaste);
  EXPECT_THROW(l.GetItems(2), EInkError);
  EXPECT_THROW(l.DeleteItem(-1), EInkError);
}

TEST(InkEditUndoList, AssignCopiesItemsButNotTheirData) {
  TInkEditUndoList a;
  int payload = 0;
  a.AddChange(crDeleteCollapsedFold, MakeBufferCoord(1, 2), MakeBufferCoord(3, 4), "t", smColumn, &payload, 9);
  a.SetMaxUndoActions(10);
  TInkEditUndoList b;
  b.Assign(a);
  ASSERT_EQ(b.ItemCount(), 1);
  const TInkEditUndoItem* it = b.PeekItem();
  EXPECT_EQ(it->ChangeReason(), crDeleteCollapsedFold);
  EXPECT_EQ(it->ChangeSelMode(), smColumn);
  EXPECT_EQ(it->ChangeEndPos(), MakeBufferCoord(3, 4));
  EXPECT_EQ(it->ChangeStr(), QStringLiteral("t"));
  EXPECT_EQ(it->ChangeData(), nullptr);
  EXPECT_EQ(it->ChangeIndex(), 0);
  EXPECT_EQ(b.MaxUndoActions(), 10);
}

}  // namespace
