/*
 * Drives the completion popup against a real editor with simulated keys and checks the resulting
 * text, caret and popup state. Most tests follow one path: the word left of the caret becomes the
 * filter, the filter picks the visible rows, and a key then accepts a row, changes the filter or
 * closes the popup. Others call the proposal or its form directly for options, placement, sizing,
 * wheel steps and events. Row numbers come in two kinds that must not be mixed: logical ones count
 * the filtered rows, physical ones the full item list.
 */
#include "editor/completion/InkCompletionProposal.h"
#include "editor/widget/InkEdit.h"
#include "editor_edit/InkEditEditSupport.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

namespace {

// An editor holding one line and a proposal attached to it. Proposal is declared after Edit, so it
// is destroyed first, while the editor it is attached to still exists.
struct Fixture {
  std::unique_ptr<TInkEdit> Edit;
  std::unique_ptr<TInkCompletionProposal> Proposal;
  explicit Fixture(const QString& Line, int CaretX, const QStringList& Items = {QStringLiteral("SELECT"),
                                                                                 QStringLiteral("SET"),
                                                                                 QStringLiteral("UPDATE")}) {
    Edit = MakeEdit<TInkEdit>({Line});
    Edit->activateWindow();
    Edit->setFocus();
    // Caret columns count from 1 and name the gap before a character, so column 3 on the line "se"
    // is behind its last letter.
    Edit->SetCaretXY({CaretX, 1});
    Proposal = std::make_unique<TInkCompletionProposal>();
    Proposal->SetItemList(Items);
    Proposal->SetEditor(Edit.get());
  }
  TInkBaseCompletionProposalForm& Form() { return *Proposal->Form(); }
  // The key goes to the editor, not to the popup, so opening runs through the shortcut handling
  // that SetEditor installed.
  void Open() { QTest::keyClick(Edit.get(), Qt::Key_Space, Qt::ControlModifier); }
};

TEST(CompletionProposal, DefaultsAndOptionsReachThePopup) {
  TInkCompletionProposal p;
  EXPECT_EQ(p.Options().bits(), 834);
  EXPECT_EQ(p.Width(), 260);
  EXPECT_EQ(p.NbLinesInWindow(), 8);
  EXPECT_EQ(p.EndOfTokenChr(), QStringLiteral("()[]. "));
  EXPECT_EQ(p.TriggerChars(), QStringLiteral("."));
  EXPECT_EQ(p.TimerInterval(), 1000);
  EXPECT_TRUE(p.Form()->MatchText());
  EXPECT_TRUE(p.Form()->CompleteWithTab());
  EXPECT_EQ(p.Timer(), nullptr);
  // The timer object exists only once the option is on, and it takes over the interval of 1000
  // that was already set.
  p.SetOptions(p.Options() + scoUseBuiltInTimer);
  ASSERT_NE(p.Timer(), nullptr);
  EXPECT_EQ(p.Timer()->interval(), 1000);
  TInkBaseCompletionProposal base;
  EXPECT_TRUE(base.Options().empty());
}

TEST(CompletionProposal, ShortcutOpensWithTheWordLeftOfTheCaretAndTypesNoSpace) {
  Fixture f(QStringLiteral("se"), 3);
  f.Open();
  ASSERT_TRUE(f.Form().isVisible());
  EXPECT_EQ(f.Proposal->CurrentString(), QStringLiteral("se"));
  EXPECT_EQ(f.Form().AssignedList(), (QStringList{QStringLiteral("SELECT"), QStringLiteral("SET")}));
  EXPECT_EQ(f.Edit->LineText(), QStringLiteral("se"));
  EXPECT_EQ(f.Proposal->CompletionStart(), 1);
  // SELECT is the selected row at first; Down moves to SET, and Tab accepts it in place of the
  // typed "se", which leaves the caret behind the third letter.
  QTest::keyClick(&f.Form(), Qt::Key_Down);
  QTest::keyClick(&f.Form(), Qt::Key_Tab);
  EXPECT_FALSE(f.Form().isVisible());
  EXPECT_EQ(f.Edit->LineText(), QStringLiteral("SET"));
  EXPECT_EQ(f.Edit->CaretXY(), (TBufferCoord{4, 1}));
}

TEST(CompletionProposal, FilterIsCaseInsensitiveUnlessAsked) {
  const QStringList items{QStringLiteral("Xyz"), QStringLiteral("xyw"), QStringLiteral("q")};
  TInkCompletionProposal p;
  p.SetItemList(items);
  p.SetCurrentString(QStringLiteral("xy"));
  EXPECT_EQ(p.Form()->AssignedList(), (QStringList{QStringLiteral("Xyz"), QStringLiteral("xyw")}));
  EXPECT_EQ(p.Form()->LogicalToPhysicalIndex(1), 1);
  p.SetOptions(p.Options() + scoCaseSensitive);
  // The same string is set again because the list is filtered anew here, under the changed option.
  p.SetCurrentString(QStringLiteral("xy"));
  EXPECT_EQ(p.Form()->AssignedList(), QStringList{QStringLiteral("xyw")});
  // Only "xyw" is left, as logical row 0, and it is item 1 of the full list. Item 0 is filtered
  // out, so its lookup gives -1.
  EXPECT_EQ(p.Form()->LogicalToPhysicalIndex(0), 1);
  EXPECT_EQ(p.Form()->PhysicalToLogicalIndex(1), 0);
  EXPECT_EQ(p.Form()->PhysicalToLogicalIndex(0), -1);
  // Without limiting, the list stays whole and the first match is selected.
  p.SetOptions(p.Options() - scoLimitToMatchedText);
  // The rows dropped by the earlier filter have to come back first, since a search without
  // limiting works on the whole list.
  p.ResetAssignedList();
  p.SetCurrentString(QStringLiteral("q"));
  EXPECT_EQ(p.Form()->AssignedList().size(), 3);
  EXPECT_EQ(p.Position(), 2);
  p.SetCurrentString(QStringLiteral("none"));
  // Without a match the selection falls back to the first row instead of staying on row 2.
  EXPECT_EQ(p.Position(), 0);
}

TEST(CompletionProposal, EndCharacterInsertsUpToTheCaretThenTypesIt) {
  Fixture f(QStringLiteral("sel"), 4);
  f.Open();
  ASSERT_TRUE(f.Form().isVisible());
  QTest::keyClicks(&f.Form(), QStringLiteral("("));
  EXPECT_EQ(f.Edit->LineText(), QStringLiteral("SELECT("));
  EXPECT_FALSE(f.Form().isVisible());

  Fixture g(QStringLiteral("sel"), 4);
  // Without this option the end character is still typed and still closes the popup, but no item
  // is inserted.
  g.Proposal->SetOptions(g.Proposal->Options() - scoEndCharCompletion);
  g.Open();
  QTest::keyClicks(&g.Form(), QStringLiteral("("));
  EXPECT_EQ(g.Edit->LineText(), QStringLiteral("sel("));
  EXPECT_FALSE(g.Form().isVisible());
}

TEST(CompletionProposal, SpaceReplacesTheWholeWordUnderTheCaret) {
  Fixture f(QStringLiteral("sexyz tail"), 3);
  f.Open();
  ASSERT_TRUE(f.Form().isVisible());
  QTest::keyClicks(&f.Form(), QStringLiteral(" "));
  // The filter is only "se", yet all of "sexyz" is replaced. One of the two spaces is the key just
  // typed, the other was there before "tail", and the caret at 8 stands between them.
  EXPECT_EQ(f.Edit->LineText(), QStringLiteral("SELECT  tail"));
  EXPECT_EQ(f.Edit->CaretX(), 8);
}

TEST(CompletionProposal, BackspaceAndArrowsFollowTheFilter) {
  Fixture f(QStringLiteral("s"), 2);
  f.Open();
  // Removing the last filter character keeps the popup open with an empty filter; it takes one
  // more Backspace to close it.
  QTest::keyClick(&f.Form(), Qt::Key_Backspace);
  EXPECT_EQ(f.Proposal->CurrentString(), QString());
  EXPECT_EQ(f.Edit->LineText(), QString());
  EXPECT_TRUE(f.Form().isVisible());
  QTest::keyClick(&f.Form(), Qt::Key_Backspace);  // empty filter: deletes nothing more, closes
  EXPECT_FALSE(f.Form().isVisible());

  Fixture g(QStringLiteral("sel.x"), 2);
  g.Open();
  QTest::keyClick(&g.Form(), Qt::Key_Right);  // over "e": extends the filter
  EXPECT_EQ(g.Proposal->CurrentString(), QStringLiteral("se"));
  EXPECT_EQ(g.Edit->CaretX(), 3);
  // This step passes "l" and brings the caret to column 4, right before the dot.
  QTest::keyClick(&g.Form(), Qt::Key_Right);
  QTest::keyClick(&g.Form(), Qt::Key_Right);  // over ".": an end character closes
  EXPECT_FALSE(g.Form().isVisible());
  EXPECT_EQ(g.Edit->CaretX(), 5);
}

TEST(CompletionProposal, PopupFlipsAboveTheCaretNearTheBottomEdge) {
  Fixture f(QStringLiteral("s"), 2);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  f.Form().SetCurrentEditor(f.Edit.get());
  f.Proposal->PlacePopup(screen.right() - 20, 100);
  // QRect::right() is the last column inside the rectangle, so the screen's edge is right() + 1;
  // the popup is shifted left until 5 pixels remain.
  EXPECT_EQ(f.Form().x() + f.Form().width(), screen.right() + 1 - 5);
  EXPECT_EQ(f.Form().y(), 100);
  const int yBelow = screen.bottom() - 10;
  f.Proposal->PlacePopup(10, yBelow);
  // Ten pixels are too few below the caret, so the popup moves up by its own height, one editor
  // line and 2 pixels, which keeps the caret's line uncovered.
  EXPECT_EQ(f.Form().y(), yBelow - f.Form().height() - f.Edit->LineHeight() - 2);
  EXPECT_LT(f.Form().y() + f.Form().height(), yBelow);
}

TEST(CompletionProposal, SizeSnapsToWholeRowsAndTitleStrip) {
  TInkCompletionProposal p;
  auto& form = *p.Form();
  EXPECT_EQ(form.TitleHeight(), 0);
  const int ih = form.EffectiveItemHeight();
  const int frame = 2 * TInkBaseCompletionProposalForm::SystemFrameHeight();
  // Three and a half rows snap down to three, and the next call shows that the height never falls
  // below one row. The frame is added on top and does not count as row space.
  form.SetSnappedSize(200, 3 * ih + ih / 2 + frame);
  EXPECT_EQ(form.height(), 3 * ih + frame);
  form.SetSnappedSize(200, 1);
  EXPECT_EQ(form.height(), ih + frame);
  p.SetTitle(QStringLiteral("Words"));
  form.SizeBitmaps();
  EXPECT_EQ(form.TitleHeight(), form.TitleFontHeight() + 4);
}

TEST(CompletionProposal, WheelNotchesAccumulate) {
  TInkCompletionProposal p;
  QStringList items;
  for (int i = 0; i < 30; ++i) items << QStringLiteral("w%1").arg(i);
  p.SetItemList(items);
  p.Form()->SetLinesInWindow(8);
  p.SetPosition(10);
  // A full wheel notch is 120, so the first half only gets stored and the second one completes the
  // step.
  p.Form()->WheelDelta(-60, false);
  EXPECT_EQ(p.Position(), 10);
  p.Form()->WheelDelta(-60, false);
  // The expected step is the system's setting, capped at the 8 visible rows. With 30 items, row 10
  // plus 8 stays clear of the list's end.
  const int lines = std::min(QApplication::wheelScrollLines(), 8);
  EXPECT_EQ(p.Position(), 10 + lines);
}

TEST(CompletionProposal, ShortInsertListIsNeverReadPastItsEnd) {
  Fixture f(QStringLiteral("b"), 2, {QStringLiteral("alpha"), QStringLiteral("beta")});
  f.Proposal->SetOptions(f.Proposal->Options() + scoUseInsertList);
  // One insert text for two items: the lists may differ in length, and with scoUseInsertList on,
  // filtering goes by the insert texts.
  f.Proposal->SetInsertList({QStringLiteral("ALPHA")});
  f.Open();
  // "beta" has no insert text, so nothing matches "b"; accepting keeps the typed text.
  EXPECT_TRUE(f.Form().AssignedList().isEmpty());
  QTest::keyClick(&f.Form(), Qt::Key_Return);
  EXPECT_EQ(f.Edit->LineText(), QStringLiteral("b"));
}

TEST(CompletionProposal, AddItemAtRejectsBadPositions) {
  TInkCompletionProposal p;
  p.AddItem(QStringLiteral("a"), QStringLiteral("A"));
  // Display and insert texts move together: after the insertion at 0, index 1 holds both "a" and
  // "A".
  p.AddItemAt(0, QStringLiteral("z"), QStringLiteral("Z"));
  EXPECT_EQ(p.DisplayItem(0), QStringLiteral("z"));
  EXPECT_EQ(p.InsertItem(1), QStringLiteral("A"));
  try {
    p.AddItemAt(7, QStringLiteral("x"), QStringLiteral("X"));
    // Reached only when nothing was thrown; FAIL then ends the test.
    FAIL();
  } catch (const ECompletionError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Cannot insert item at position 7."));
  }
}

TEST(CompletionProposal, EventsNameThePhysicalIndex) {
  Fixture f(QStringLiteral("u"), 2);
  int changed = -1, completed = -1;
  QString value;
  f.Proposal->OnChange = [&](QObject*, int i) { changed = i; };
  // The value arrives by reference and is changed before it is inserted, so both the line and the
  // later event see "update".
  f.Proposal->OnCodeCompletion = [&](QObject*, QString& v, TShiftState, int i, QChar) {
    completed = i;
    v = v.toLower();
  };
  f.Proposal->OnAfterCodeCompletion = [&](QObject*, const QString& v, TShiftState, int, QChar) { value = v; };
  f.Open();
  // UPDATE is the only row left, logical 0, but the events report its place in the full list, 2.
  EXPECT_EQ(changed, 2);
  QTest::keyClick(&f.Form(), Qt::Key_Return);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(value, QStringLiteral("update"));
  EXPECT_EQ(f.Edit->LineText(), QStringLiteral("update"));
}

TEST(CompletionProposal, RemovedAndFreedEditorsLeaveTheList) {
  auto p = std::make_unique<TInkCompletionProposal>();
  auto a = MakeEdit<TInkEdit>();
  auto b = MakeEdit<TInkEdit>();
  p->AddEditor(a.get());
  p->AddEditor(b.get());
  // Adding an editor twice has no effect: the count stays 2 and only one key handler is installed,
  // so a single removal is enough.
  p->AddEditor(a.get());
  EXPECT_EQ(p->EditorsCount(), 2);
  EXPECT_EQ(a->KbdHandler().KeyDownCount(), 1);
  // The proposal has to notice the destruction by itself; a stale entry would leave it with a
  // dangling pointer.
  b.reset();
  EXPECT_EQ(p->EditorsCount(), 1);
  EXPECT_TRUE(p->RemoveEditor(a.get()));
  EXPECT_FALSE(p->RemoveEditor(a.get()));
  EXPECT_EQ(a->KbdHandler().KeyDownCount(), 0);
  EXPECT_EQ(a->HookedCommandHandlerCount(), 0);
}

TEST(CompletionProposal, ParameterHintFollowsCommandsAndClosesOnEscape) {
  Fixture f(QStringLiteral("f(a"), 4, {QStringLiteral("x NUMBER,y VARCHAR2")});
  f.Proposal->SetDefaultType(ctParams);
  f.Form().SetCurrentIndex(1);
  f.Proposal->ActivateCompletion();
  ASSERT_TRUE(f.Form().isVisible());
  EXPECT_GE(f.Form().width(), f.Proposal->ParamsLineWidth(QStringLiteral("x NUMBER,y VARCHAR2")));
  // Commands are sent straight to the editor here: moving the caret inside the brackets keeps the
  // hint open, while character 27, Escape, closes it.
  f.Edit->CommandProcessor(ecRight, QChar(), nullptr);
  EXPECT_TRUE(f.Form().isVisible());
  f.Edit->CommandProcessor(ecChar, QChar(27), nullptr);
  EXPECT_FALSE(f.Form().isVisible());
}

}  // namespace
