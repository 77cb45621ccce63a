/*
 * Drives the editor the way a host program would: it sets callbacks, runs commands, binds keys,
 * hands over a drop and links two controls to one text, then reads back text, caret and state.
 * Each test makes its own editor, so nothing carries over from one to the next.
 */
#include "editor_edit/InkEditEditSupport.h"

#include <gtest/gtest.h>

#include <QMimeData>

namespace {

TEST(InkEditApi, KeyPressEventCanChangeOrSwallowCharacters) {
  auto e = MakeEdit<TInkEdit>({QString()});
  e->OnKeyPress = [](QObject*, QChar& k) {
    // A null character written back through the reference swallows the key. Of "axc", the a
    // becomes b, the x vanishes and the c passes unchanged, which leaves "bc".
    if (k == QLatin1Char('x')) k = QChar();
    if (k == QLatin1Char('a')) k = QLatin1Char('b');
  };
  Type(*e, QStringLiteral("axc"));
  EXPECT_EQ(e->LineText(), QStringLiteral("bc"));
}

TEST(InkEditApi, ContextHelpCommandReportsTheWordAtTheCaret) {
  auto e = MakeEdit<TInkEdit>({QStringLiteral("select dummy from dual")});
  QString word;
  e->OnContextHelp = [&](TCustomInkEdit*, const QString& w) { word = w; };
  // Column 9 is inside "dummy", which covers columns 8 to 12; the caret needn't be at the start of
  // the word.
  e->SetCaretXY({9, 1});
  e->CommandProcessor(ecContextHelp, QChar(), nullptr);
  EXPECT_EQ(word, QStringLiteral("dummy"));
}

TEST(InkEditApi, LinesBookmarksAndSelection) {
  auto e = MakeEdit<TInkEdit>(QStringList(200, QStringLiteral("text")));
  e->GotoLineAndCenter(150);
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{1, 150}));
  EXPECT_GT(e->TopLine(), 100);
  EXPECT_FALSE(e->SelAvail());
  e->Bookmarks().SetBookMark(3, 2, 10);
  e->GotoBookMark(3);
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{2, 10}));
  e->SetBlockBegin({4, 9});
  e->SetBlockEnd({2, 12});
  EXPECT_EQ(e->UnifiedSelection(), (TBufferBlock{9, 2, 12, 4}));
  e->SetLineColor(4, clRed, clYellow);
  // The pointer refers to the line's live attributes, so the reset below shows through it without
  // a second fetch.
  const PInkEditLineAttribute a = e->Lines().GetAttributes(4);
  EXPECT_TRUE(a->aMask.contains(amBackground));
  EXPECT_EQ(a->aBackground, clYellow);
  e->SetLineColorToDefault(4);
  EXPECT_TRUE(a->aMask.empty());
  e->SetLineColor(500, clRed, clRed);  // outside the list: ignored
}

TEST(InkEditApi, KeyMapSetterAndAddKey) {
  auto e = MakeEdit<TInkEdit>();
  const int before = e->Keystrokes().Count();
  e->AddKey(ecUserFirst + 5, Qt::Key_F12, TShiftState{ssCtrl});
  EXPECT_EQ(e->Keystrokes().Count(), before + 1);
  // A key that is already bound can't be bound to another command; the throw leaves the number of
  // bindings as it was.
  EXPECT_THROW(e->AddKey(ecUserFirst + 6, Qt::Key_F12, TShiftState{ssCtrl}), EInkKeyError);
  EXPECT_EQ(e->Keystrokes().Count(), before + 1);
  // A null list empties the bindings rather than being ignored.
  e->SetKeystrokes(nullptr);
  EXPECT_EQ(e->Keystrokes().Count(), 0);
}

// Makes dropEvent callable from the test, so no real drag is needed.
struct TDropEdit : TInkEdit {
  using TCustomInkEdit::dropEvent;
};

TEST(InkEditApi, DroppedFilesGoToTheOwner) {
  auto e = MakeEdit<TDropEdit>({QStringLiteral("X")});
  // With this option on, dropped URLs reach OnDropFiles as local paths and the text stays
  // untouched.
  e->SetOptions(With(e->Options(), {eoDropFiles}));
  QStringList got;
  e->OnDropFiles = [&](TCustomInkEdit*, int, int, const QStringList& files) { got = files; };
  QMimeData md;
  md.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.sql"))});
  QDropEvent drop(QPointF(30, 5), Qt::CopyAction, &md, Qt::LeftButton, Qt::NoModifier);
  e->dropEvent(&drop);
  EXPECT_EQ(got, QStringList{QStringLiteral("/tmp/a.sql")});
  EXPECT_EQ(e->LineText(), QStringLiteral("X"));
}

}  // namespace

namespace {

TEST(InkEditShared, TwoControlsEditOneText) {
  auto a = MakeEdit<TInkEdit>({QStringLiteral("one"), QStringLiteral("two")});
  auto b = MakeEdit<TInkEdit>({QStringLiteral("own text")});
  b->SetLinesPointer(a.get());
  EXPECT_TRUE(b->TextBufferHooked());
  EXPECT_EQ(LinesOf(*b), LinesOf(*a));
  b->SetCaretXY({4, 2});
  Type(*b, QStringLiteral("!"));
  EXPECT_EQ(a->Lines().Get(1), QStringLiteral("two!"));
  EXPECT_TRUE(a->CanUndo());  // B's edit went to A's undo list
  a->SetCaretXY({1, 1});
  Type(*a, QStringLiteral("x"));
  EXPECT_EQ(b->Lines().Get(0), QStringLiteral("xone"));
  // Freeing A gives B its own, unchanged text back.
  a.reset();
  EXPECT_FALSE(b->TextBufferHooked());
  EXPECT_EQ(LinesOf(*b), QStringList{QStringLiteral("own text")});
  b->UnHookTextBuffer();  // not hooked: nothing
  EXPECT_EQ(LinesOf(*b), QStringList{QStringLiteral("own text")});
}

}  // namespace
