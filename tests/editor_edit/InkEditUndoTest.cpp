/*
 * Checks that undo and redo restore the text and the modified flag. A table runs each edit in a
 * fresh editor through undo, redo and undo again. The other tests cover where one undo step ends
 * and the next begins, and how a saved state and read-only mode affect undo.
 */
#include "InkEditEditSupport.h"

#include <QClipboard>
#include <gtest/gtest.h>

#include <functional>

// Every kind of change is undone and redone, each in one step.
TEST(InkEditUndo, UndoAndRedoReplayEveryReason) {
  struct Case {
    const char* name;
    TInkChangeReason reason;  // a reason the action records
    std::function<void(TInkEdit&)> act;
  };
  const QStringList orig{"alpha beta", "  gamma", "delta"};
  // The columns matter: {11, 1} and {1, 2} sit at the edge of a line, so Delete and Backspace join
  // two lines there. The two selection deletes cover the same text from opposite directions and
  // record different reasons.
  const Case cases[] = {
      {"typing", crInsert, [](TInkEdit& e) { e.SetCaretXY({3, 1}); Type(e, "xyz"); }},
      {"overwrite", crInsert, [](TInkEdit& e) { e.SetInsertMode(false); e.SetCaretXY({1, 1}); Type(e, "QR"); }},
      {"typing past the end", crWhiteSpaceAdd, [](TInkEdit& e) { e.SetCaretXY({9, 3}); Type(e, "z"); }},
      {"delete selection", crDelete,
       [](TInkEdit& e) { e.SetCaretAndSelection({3, 2}, {2, 1}, {3, 2}); Key(e, Qt::Key_Delete); }},
      {"delete backward selection", crDeleteAfterCursor,
       [](TInkEdit& e) { e.SetCaretAndSelection({2, 1}, {3, 2}, {2, 1}); Key(e, Qt::Key_Delete); }},
      {"backspace", crSilentDelete, [](TInkEdit& e) { e.SetCaretXY({1, 2}); Key(e, Qt::Key_Backspace); }},
      {"delete", crSilentDeleteAfterCursor, [](TInkEdit& e) { e.SetCaretXY({11, 1}); Key(e, Qt::Key_Delete); }},
      {"enter", crLineBreak, [](TInkEdit& e) { e.SetCaretXY({5, 2}); Key(e, Qt::Key_Return); }},
      {"enter at end", crLineBreak, [](TInkEdit& e) { e.SetCaretXY({8, 2}); Key(e, Qt::Key_Return); }},
      {"indent", crIndent,
       [](TInkEdit& e) { e.SetCaretAndSelection({3, 2}, {1, 1}, {3, 2}); e.CommandProcessor(ecBlockIndent, {}, nullptr); }},
      {"unindent", crUnindent,
       [](TInkEdit& e) { e.SetCaretAndSelection({3, 3}, {1, 1}, {3, 3}); e.CommandProcessor(ecBlockUnindent, {}, nullptr); }},
      {"paste", crPasteEnd,
       [](TInkEdit& e) {
         QApplication::clipboard()->setText("P1\r\nP2");
         e.SetCaretXY({2, 3});
         e.CommandProcessor(ecPaste, {}, nullptr);
       }},
      {"case", crSelection, [](TInkEdit& e) { e.SetCaretXY({2, 1}); e.CommandProcessor(ecUpperCase, {}, nullptr); }},
      {"case of a block", crCaret,
       [](TInkEdit& e) { e.SetCaretAndSelection({4, 3}, {1, 2}, {4, 3}); e.CommandProcessor(ecToggleCaseBlock, {}, nullptr); }},
      {"column paste", crPaste,
       [](TInkEdit& e) { e.SetSelectionMode(smColumn); e.SetCaretXY({2, 2}); e.SetSelText("AB\r\nCD\r\nEF\r\nGH"); }},
  };
  for (const Case& c : cases) {
    auto e = MakeEdit(orig);
    c.act(*e);
    const QStringList after = LinesOf(*e);
    // An edit that did nothing would let the undo checks below pass without testing anything.
    ASSERT_NE(after, orig) << c.name;
    bool seen = false;
    // One edit can record several items, so the wanted reason may sit anywhere in the list.
    for (int i = 0; i < e->UndoList().ItemCount(); ++i) seen |= e->UndoList().GetItems(i)->ChangeReason() == c.reason;
    EXPECT_TRUE(seen) << c.name;
    EXPECT_TRUE(e->Modified()) << c.name;
    e->Undo();
    EXPECT_EQ(LinesOf(*e), orig) << c.name;
    EXPECT_FALSE(e->Modified()) << c.name;
    e->Redo();
    EXPECT_EQ(LinesOf(*e), after) << c.name;
    // Shows that the redo also rebuilt what a further undo needs.
    e->Undo();
    EXPECT_EQ(LinesOf(*e), orig) << c.name << " (second undo)";
  }
}

TEST(InkEditUndo, GroupingFollowsCaretMoves) {
  auto e = MakeEdit({QStringLiteral("x")});
  e->SetCaretXY({1, 1});
  Type(*e, QStringLiteral("abc"));
  e->Undo();
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("x"));
  Type(*e, QStringLiteral("ab"));
  // Moving the caret ends the group: c goes between a and b, and the next undo takes out only c.
  Key(*e, Qt::Key_Left);
  Type(*e, QStringLiteral("c"));
  ASSERT_EQ(e->Lines().Get(0), QStringLiteral("acbx"));
  e->Undo();
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("abx"));
  // A new change after an undo makes redo impossible.
  EXPECT_TRUE(e->CanRedo());
  Type(*e, QStringLiteral("q"));
  EXPECT_FALSE(e->CanRedo());
  // Without group undo every typed letter is its own step.
  e->SetOptions(With(e->Options(), {}, {eoGroupUndo}));
  e->SetLines({QStringLiteral("x")});
  // Drops the steps left from before, so the undo below can only meet the two letters typed next.
  e->ClearUndo();
  e->SetCaretXY({1, 1});
  Type(*e, QStringLiteral("ab"));
  e->Undo();
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("ax"));
}

TEST(InkEditUndo, SavePointClearsModified) {
  auto e = MakeEdit({QStringLiteral("x")});
  Type(*e, QStringLiteral("a"));
  // Makes the current text, ax, the saved state that a later undo can return to.
  e->SetModified(false);
  // Moves the caret to the line end so that b starts its own step. Grouped with a, one undo would
  // go back past the saved state.
  Key(*e, Qt::Key_End);
  Type(*e, QStringLiteral("b"));
  EXPECT_TRUE(e->Modified());
  e->Undo();
  EXPECT_FALSE(e->Modified());
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("ax"));
  e->SetReadOnly(true);
  // In read-only mode undo leaves the text alone; taking back the a would give x.
  e->Undo();
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("ax"));
}
