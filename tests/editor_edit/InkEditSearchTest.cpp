/*
 * Checks what SearchReplace finds, what it replaces and which count it returns. The search engine
 * is a separate object that has to be set on the editor first, since without one the call throws.
 * The options select finding, replacing or prompting, and a prompted run asks OnReplaceText what
 * to do with a match.
 */
#include "InkEditEditSupport.h"

#include "editor/search/InkEditSearch.h"

#include <gtest/gtest.h>

TEST(InkEditSearch, ReplaceAllIsOneUndoStep) {
  auto e = MakeEdit({QStringLiteral("a a a"), QStringLiteral("b a")});
  TInkEditSearch engine;
  e->SetSearchEngine(&engine);
  const int n = e->SearchReplace(QStringLiteral("a"), QStringLiteral("xy"),
                                 TInkSearchOptions{ssoReplaceAll, ssoEntireScope});
  EXPECT_EQ(n, 4);
  EXPECT_EQ(LinesOf(*e), (QStringList{"xy xy xy", "b xy"}));
  e->Undo();
  EXPECT_EQ(LinesOf(*e), (QStringList{"a a a", "b a"}));
}

TEST(InkEditSearch, FindForwardBackwardAndPrompted) {
  auto e = MakeEdit({QStringLiteral("foo bar foo"), QStringLiteral("foo")});
  TInkEditSearch engine;
  e->SetSearchEngine(&engine);
  e->SetCaretXY({2, 1});
  // A match starting before the caret column is skipped.
  EXPECT_EQ(e->SearchReplace(QStringLiteral("foo"), QString(), {}), 1);
  EXPECT_EQ(e->BlockBegin(), (TBufferCoord{9, 1}));
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{12, 1}));
  e->SetCaretXY({1, 2});
  // A backward search leaves the caret in front of its match, here column 5, while the forward
  // search above left it behind.
  EXPECT_EQ(e->SearchReplace(QStringLiteral("bar"), QString(), TInkSearchOptions{ssoBackwards}), 1);
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{5, 1}));
  EXPECT_EQ(e->SelText(), QStringLiteral("bar"));
  // A skipped match does not count; "replace all" replaces the rest unasked.
  int asked = 0;
  TInkReplaceAction answer = raSkip;
  e->OnReplaceText = [&](TCustomInkEdit*, const QString&, const QString&, int, int, TInkReplaceAction& A) {
    ++asked;
    A = answer;
  };
  const TInkSearchOptions prompted{ssoReplace, ssoPrompt, ssoEntireScope};
  e->SetCaretXY({1, 1});
  EXPECT_EQ(e->SearchReplace(QStringLiteral("foo"), QStringLiteral("F"), prompted), 0);
  EXPECT_EQ(LinesOf(*e), (QStringList{"foo bar foo", "foo"}));
  answer = raReplaceAll;
  EXPECT_EQ(e->SearchReplace(QStringLiteral("foo"), QStringLiteral("F"), prompted), 3);
  // The count covers both runs. Without ssoReplaceAll the first run ends after one skipped match,
  // and the second asks once before raReplaceAll settles the rest: 1 + 1 = 2.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(LinesOf(*e), (QStringList{"F bar F", "F"}));
  e->Undo();
  EXPECT_EQ(LinesOf(*e), (QStringList{"foo bar foo", "foo"}));
  e->SetSearchEngine(nullptr);
  EXPECT_THROW(e->SearchReplace(QStringLiteral("x"), QString(), {}), EInkEditError);
}
