/*
 * Checks features beyond plain typing: bracket matching, plug-ins, dragging the right edge,
 * dropped text, Alt with the number pad, and input method text. Several tests build the Qt event
 * themselves and hand it to the control. Pixel positions are worked out from gutter width,
 * character width and line height, so they follow the font in use.
 */
#include "InkEditEditSupport.h"

#include "editor/highlight/InkSQLHighlighter.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <gtest/gtest.h>

TEST(InkEditExtras, MatchingBrackets) {
  auto e = MakeEdit({QStringLiteral("f(a(b)c)"), QStringLiteral("x")});
  struct Case {
    TBufferCoord at, match;
  };
  // In "f(a(b)c)" columns 2 and 8 form a pair, and so do 4 and 6; the search works from either
  // end. {0, 0} means no bracket at the position, as on the "f" or behind the end of the line.
  const Case cases[] = {{{2, 1}, {8, 1}}, {{8, 1}, {2, 1}}, {{4, 1}, {6, 1}}, {{1, 1}, {0, 0}}, {{9, 1}, {0, 0}}};
  for (const Case& c : cases) EXPECT_EQ(e->GetMatchingBracketEx(c.at), c.match) << c.at.Char;
  e->SetCaretXY({1, 1});
  // With no bracket at the caret, the command leaves the caret where it is.
  e->CommandProcessor(ecMatchBracket, QChar(), nullptr);
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{1, 1}));
  // Inside string literals and comments brackets neither match nor count.
  TInkSQLHighlighter hl;
  e->SetHighlighter(&hl);
  e->SetLines({QStringLiteral("select ( ')' -- )"), QStringLiteral(")")});
  EXPECT_EQ(e->GetMatchingBracketEx({8, 1}), (TBufferCoord{1, 2}));
  EXPECT_EQ(e->GetMatchingBracketEx({11, 1}), (TBufferCoord{0, 0}));
  QString token;
  TInkHighlighterAttributes* attri = nullptr;
  // The line has 17 characters, so column 18 is behind its end and there is no token to report.
  EXPECT_FALSE(e->GetHighlighterAttriAtRowCol({18, 1}, token, attri));
  EXPECT_TRUE(e->GetHighlighterAttriAtRowCol({2, 1}, token, attri));
  EXPECT_EQ(token, QStringLiteral("select"));
  // hl is declared after e and is therefore destroyed first; detaching it here leaves the editor
  // without a pointer to it.
  e->SetHighlighter(nullptr);
}

namespace {
struct TRecordingPlugin : TInkEditPlugin {
  using TInkEditPlugin::TInkEditPlugin;
  QStringList log;
  void LinesInserted(int F, int C) override { log << QStringLiteral("ins %1 %2").arg(F).arg(C); }
  void LinesDeleted(int F, int C) override { log << QStringLiteral("del %1 %2").arg(F).arg(C); }
  void PaintTransientOverlay(QPainter*, TTransientType T) override { log << (T == ttBefore ? "before" : "after"); }
};
}  // namespace

TEST(InkEditExtras, PluginsHearOfLinesAndTransientPainting) {
  auto e = MakeEdit({QStringLiteral("a"), QStringLiteral("b")});
  // The constructor alone puts the plug-in on the editor's list; no separate call registers it.
  auto* p = new TRecordingPlugin(e.get());
  ASSERT_EQ(e->PluginCount(), 2);  // the control's own folding plug-in, then this one
  e->SetCaretXY({2, 1});
  // Earlier steps may have logged something too, so the log is emptied before each action that is
  // checked.
  p->log.clear();
  Key(*e, Qt::Key_Return);
  EXPECT_TRUE(p->log.contains(QStringLiteral("ins 2 1")));
  p->log.clear();
  Key(*e, Qt::Key_Backspace);
  EXPECT_TRUE(p->log.contains(QStringLiteral("del 2 1")));
  p->log.clear();
  Type(*e, QStringLiteral("x"));
  ASSERT_GE(p->log.size(), 2);
  EXPECT_EQ(p->log.first(), QStringLiteral("before"));
  EXPECT_EQ(p->log.last(), QStringLiteral("after"));
  delete p;  // a freed plug-in leaves the list
  EXPECT_EQ(e->PluginCount(), 1);
  new TRecordingPlugin(e.get());  // freed with the control
}

TEST(InkEditExtras, RightEdgeDrag) {
  auto e = MakeEdit({QStringLiteral("text")});
  e->RightEdge().MouseMove = true;
  e->RightEdge().SetPosition(20);
  int ups = 0;
  e->OnRightEdgeMouseUp = [&](TCustomInkEdit*) { ++ups; };
  const int y = e->LineHeight() / 2;
  // Text column 1 starts 2 pixels to the right of the gutter.
  const int x0 = e->GutterWidth() + 2;
  const int cw = e->CharWidth();
  struct Case {
    int toColumn;  // column under the mouse at release
    int expected;
  };
  // The second case starts from the edge the first one left at 14. The release point is 1 pixel
  // inside the target column: moving left to column 15 gives 14, moving right to column 30 gives
  // 30.
  const Case cases[] = {{15, 14}, {30, 30}};
  for (const Case& c : cases) {
    const int edgeX = x0 + e->RightEdge().Position() * cw;
    QTest::mousePress(e->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edgeX, y));
    QTest::mouseRelease(e->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x0 + (c.toColumn - 1) * cw + 1, y));
    EXPECT_EQ(e->RightEdge().Position(), c.expected);
  }
  EXPECT_EQ(ups, 2);
  EXPECT_EQ(LinesOf(*e), (QStringList{"text"}));
}

namespace {
// Drop events only reach a widget during a real drag; the test hands them over.
struct TDropEdit : TInkEdit {
  void Drop(QDropEvent* e) { dropEvent(e); }
};
}  // namespace

TEST(InkEditExtras, DroppedTextMovesWithinTheControlAndIsOneUndoStep) {
  auto e = MakeEdit<TDropEdit>({QStringLiteral("abc def")});
  e->SetCaretAndSelection({4, 1}, {1, 1}, {4, 1});  // "abc"
  // A drag started in this control carries its marker.
  auto* md = new QMimeData;
  md->setText(e->SelText());
  // The marker is the control's own address as decimal text, which identifies the drag as one from
  // this control.
  md->setData(QStringLiteral("application/x-inkedit-drag"), QByteArray::number(reinterpret_cast<quintptr>(e.get())));
  const QPoint at(e->GutterWidth() + 2 + 7 * e->CharWidth() + 1, e->LineHeight() / 2);  // after "def"
  QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, md, Qt::LeftButton, Qt::NoModifier);
  // The move takes "abc" from the front and puts it behind "def", which leaves the moved text
  // selected. Removal and insertion come back with a single Undo.
  e->Drop(&drop);
  EXPECT_EQ(LinesOf(*e), (QStringList{" defabc"}));
  EXPECT_EQ(e->SelText(), QStringLiteral("abc"));
  e->Undo();
  EXPECT_EQ(LinesOf(*e), (QStringList{"abc def"}));
  // A drop event doesn't own its mime data, so the test frees it.
  delete md;
  // Dropping onto the selection itself does nothing.
  e->SetCaretAndSelection({4, 1}, {1, 1}, {4, 1});
  auto* md2 = new QMimeData;
  md2->setText(e->SelText());
  md2->setData(QStringLiteral("application/x-inkedit-drag"), QByteArray::number(reinterpret_cast<quintptr>(e.get())));
  QDropEvent onSelf(QPoint(e->GutterWidth() + 2 + e->CharWidth() + 1, e->LineHeight() / 2),
                    Qt::MoveAction | Qt::CopyAction, md2, Qt::LeftButton, Qt::NoModifier);
  e->Drop(&onSelf);
  EXPECT_EQ(LinesOf(*e), (QStringList{"abc def"}));
  delete md2;
}

TEST(InkEditExtras, AltNumpadTypesWideCharacters) {
  auto e = MakeEdit({QString()});
  // Only key releases are sent: digits are gathered from them while Alt is down, and the release
  // of Alt itself completes the number.
  auto release = [&](int key, Qt::KeyboardModifiers m) {
    QKeyEvent ev(QEvent::KeyRelease, key, m);
    QApplication::sendEvent(e.get(), &ev);
  };
  // The digits form decimal 9743, which is 0x260F.
  for (int k : {Qt::Key_9, Qt::Key_7, Qt::Key_4, Qt::Key_3}) release(k, Qt::AltModifier | Qt::KeypadModifier);
  release(Qt::Key_Alt, Qt::NoModifier);
  EXPECT_EQ(e->Lines().Get(0), QString(QChar(0x260F)));
  for (int k : {Qt::Key_6, Qt::Key_5}) release(k, Qt::AltModifier | Qt::KeypadModifier);
  release(Qt::Key_Alt, Qt::NoModifier);  // below 256: left to the system
  EXPECT_EQ(e->Lines().Get(0), QString(QChar(0x260F)));
}

TEST(InkEditExtras, InputMethodTextIsInsertedAtTheCaret) {
  auto e = MakeEdit({QStringLiteral("ab")});
  e->SetCaretXY({2, 1});
  // The preedit text is empty; only the commit string carries characters. Two of them move the
  // caret from column 2 to 4, and one Undo removes both.
  QInputMethodEvent ev(QString(), {});
  ev.setCommitString(QStringLiteral("\u65e5\u672c"));
  QApplication::sendEvent(e.get(), &ev);
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("a\u65e5\u672cb"));
  EXPECT_EQ(e->CaretX(), 4);
  e->Undo();
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("ab"));
}
