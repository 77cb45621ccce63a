/*
 * Checks where key and mouse input ends up: two-key chords, Backspace combined with trimming,
 * gutter clicks, the shape of the mouse cursor and the focus after a click. The tests send key and
 * mouse events to the control or its viewport, then read the text, the caret or what a callback
 * stored. CellCentre turns a column and a row into a viewport point, so clicks on text don't
 * depend on fixed pixels.
 */
#include "InkEditEditSupport.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
constexpr TInkEditorCommand kChordCommand = ecUserFirst + 5;

// Q then W runs a user command; the number of times it ran is counted by the event.
void BindChord(TCustomInkEdit& e, int& fired) {
  TInkEditKeyStroke* ks = e.Keystrokes().AddKey(kChordCommand, Qt::Key_Q, TShiftState());
  // The second key turns the plain binding of Q into a chord.
  ks->SetKey2(Qt::Key_W);
  e.OnProcessUserCommand = [&fired](TCustomInkEdit*, TInkEditorCommand& c, QChar&, void*) {
    if (c == kChordCommand) ++fired;
  };
}

// Halfway down the row but only 2 pixels into the column, which keeps a click on this column.
QPoint CellCentre(TCustomInkEdit& e, int Column, int Row) {
  return e.RowColumnToPixels({Column, Row}) + QPoint(2, e.LineHeight() / 2);
}
}  // namespace

TEST(InkEditMouseKeys, ChordPendsOnAnyUnboundKeyAndEndsOnModifiersAndBoundKeys) {
  struct Case {
    const char* name;
    std::vector<Qt::Key> keys;
    bool fires;
    QString text;
  };
  // The first key of a chord is still typed, so "q" is in the text even when the chord fires; only
  // the W is consumed. The command runs only if W directly follows Q. Otherwise W is typed as
  // well, and after Left it goes in front of the q, which gives "wq".
  const Case cases[] = {
      {"first then second key", {Qt::Key_Q, Qt::Key_W}, true, QStringLiteral("q")},
      {"lone shift in between", {Qt::Key_Q, Qt::Key_Shift, Qt::Key_W}, false, QStringLiteral("qw")},
      {"bound key in between", {Qt::Key_Q, Qt::Key_Left, Qt::Key_W}, false, QStringLiteral("wq")},
      {"other unbound key pends instead", {Qt::Key_Q, Qt::Key_X, Qt::Key_W}, false, QStringLiteral("qxw")},
      {"key outside the range ends it", {Qt::Key_Q, Qt::Key_Semicolon, Qt::Key_W}, false, QStringLiteral("q;w")},
  };
  for (const Case& c : cases) {
    // A new editor for each case keeps a half-finished chord or leftover text from reaching the
    // next one.
    auto e = MakeEdit({QString()});
    int fired = 0;
    BindChord(*e, fired);
    for (Qt::Key k : c.keys) {
      if (k == Qt::Key_Semicolon) QTest::keyClick(e.get(), ';');
      else Key(*e, k);
    }
    EXPECT_EQ(fired, c.fires ? 1 : 0) << c.name;
    EXPECT_EQ(LinesOf(*e).value(0), c.text) << c.name;
  }
}

TEST(InkEditMouseKeys, BackspaceKeepsCaretColumnWhenTrimmingLineWithTabs) {
  struct Case {
    bool trim;
    QString line;
    int caret;
    QString after;
    int caretAfter;
  };
  // Caret values count characters, not screen columns. Once the blank is deleted, the caret is
  // behind the tab: character 4, but screen column 5, because the tab fills columns 3 and 4. If
  // trimming removes the tab as well, the caret is set to 5, beyond the end of "ab", so that it
  // doesn't jump on the screen.
  const Case cases[] = {
      {true, QStringLiteral("ab\t "), 5, QStringLiteral("ab"), 5},  // the tab ended at column 4
      {false, QStringLiteral("ab\t "), 5, QStringLiteral("ab\t"), 4},
      {true, QStringLiteral("abc "), 5, QStringLiteral("abc"), 4},  // no tab: nothing to keep
  };
  for (const Case& c : cases) {
    auto e = MakeEdit({c.line});
    e->SetTabWidth(4);
    e->SetOptions(c.trim ? With(e->Options(), {eoTrimTrailingSpaces}) : With(e->Options(), {}, {eoTrimTrailingSpaces}));
    e->SetCaretXY({c.caret, 1});
    Key(*e, Qt::Key_Backspace);
    EXPECT_EQ(LinesOf(*e).value(0), c.after) << c.trim;
    EXPECT_EQ(e->CaretXY(), (TBufferCoord{c.caretAfter, 1})) << c.trim;
  }
}

TEST(InkEditMouseKeys, GutterClickReportsLineAndMark) {
  auto e = MakeEdit({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  e->Gutter().SetShowBookmarks(false);  // a click must not toggle the bookmark it reports
  e->Bookmarks().SetBookMark(1, 1, 3);
  // Holds the last report. The count shows a missing or a repeated one, and the button starts as
  // mbMiddle, which no click below uses.
  struct Click {
    TMouseButton button = mbMiddle;
    int line = 0;
    TInkEditMark* mark = nullptr;
    int count = 0;
  } got;
  e->OnGutterClick = [&got](TCustomInkEdit*, TMouseButton b, int, int, int line, TInkEditMark* m) {
    got = {b, line, m, got.count + 1};
  };
  const int xoff = e->BookMarkOptions().Xoffset();
  // The left click goes to xoff + 1, which has to be inside the gutter to count as a gutter click.
  ASSERT_LT(xoff + 2, e->GutterWidth());
  QWidget* vp = e->viewport();
  const int y2 = CellCentre(*e, 1, 2).y();
  const int y3 = CellCentre(*e, 1, 3).y();

  // The left button reports on release, past the marks: no mark.
  QTest::mousePress(vp, Qt::LeftButton, {}, {xoff + 1, y2});
  EXPECT_EQ(got.count, 0);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, {xoff + 1, y2});
  EXPECT_EQ(got.count, 1);
  EXPECT_EQ(got.line, 2);
  EXPECT_EQ(got.mark, nullptr);
  // The left click also moves the caret to the start of the clicked line.
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{1, 2}));

  // The right button reports at once; over the first mark it names it.
  QTest::mousePress(vp, Qt::RightButton, {}, {1, y3});
  EXPECT_EQ(got.count, 2);
  EXPECT_EQ(got.button, mbRight);
  EXPECT_EQ(got.line, 3);
  ASSERT_NE(got.mark, nullptr);
  EXPECT_TRUE(got.mark->IsBookmark());
  QTest::mouseRelease(vp, Qt::RightButton, {}, {1, y3});
  // Releasing the right button doesn't report a second time.
  EXPECT_EQ(got.count, 2);

  // Below the last line nothing is reported.
  QTest::mouseClick(vp, Qt::LeftButton, {}, {1, CellCentre(*e, 1, 6).y()});
  EXPECT_EQ(got.count, 2);
}

TEST(InkEditMouseKeys, MouseCursorOverGutterTextAndSelection) {
  auto e = MakeEdit({QStringLiteral("hello world"), QStringLiteral("second")});
  e->SetOptions(With(e->Options(), {eoDragDropEditing}));
  e->Gutter().SetCursor(Qt::PointingHandCursor);
  e->SetBlockBegin({1, 1});
  e->SetBlockEnd({6, 1});
  QWidget* vp = e->viewport();
  auto cursorAt = [&](QPoint p) {
    QTest::mouseMove(vp, p + QPoint(1, 0));  // a move to the same point sends nothing
    QTest::mouseMove(vp, p);
    return vp->cursor().shape();
  };
  EXPECT_EQ(cursorAt({2, CellCentre(*e, 1, 1).y()}), Qt::PointingHandCursor);
  EXPECT_EQ(cursorAt(CellCentre(*e, 2, 1)), Qt::ArrowCursor);  // draggable selection
  EXPECT_EQ(cursorAt(CellCentre(*e, 3, 2)), Qt::IBeamCursor);

  // The event and then the handler chain may change it, told the position.
  TBufferCoord seen;
  e->OnMouseCursor = [&seen](TCustomInkEdit*, const TBufferCoord& at, Qt::CursorShape& c) {
    seen = at;
    c = Qt::CrossCursor;
  };
  EXPECT_EQ(cursorAt(CellCentre(*e, 3, 2)), Qt::CrossCursor);
  EXPECT_EQ(seen, (TBufferCoord{3, 2}));
  // Replaces the shape only if it arrives as the cross cursor, so a wait cursor proves that the
  // chain runs after OnMouseCursor and receives its result.
  struct TWait : QObject {
    void Cursor(QObject*, const TBufferCoord&, Qt::CursorShape& c) { c = c == Qt::CrossCursor ? Qt::WaitCursor : c; }
  } wait;
  const TMouseCursorMethod m(&wait, &TWait::Cursor);
  e->AddMouseCursorHandler(m);
  EXPECT_EQ(cursorAt(CellCentre(*e, 3, 2)), Qt::WaitCursor);
  // Removal takes the same method value that was added; after it the event's cross cursor shows
  // again.
  e->RemoveMouseCursorHandler(m);
  EXPECT_EQ(cursorAt(CellCentre(*e, 3, 2)), Qt::CrossCursor);
}

TEST(InkEditMouseKeys, ClickHandsFocusToLastFocusControl) {
  QWidget w;
  auto* layout = new QVBoxLayout(&w);
  // Adding the widgets to the layout makes w their parent, so w deletes them at the end of the
  // test.
  auto* e = new TInkEdit;
  auto* first = new QLineEdit;
  auto* last = new QLineEdit;
  layout->addWidget(e);
  layout->addWidget(first);
  layout->addWidget(last);
  e->SetLines({QStringLiteral("text")});
  w.resize(400, 300);
  w.show();
  w.activateWindow();
  // In an inactive window hasFocus is false for every widget, so the checks below need the window
  // active first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const QPoint at = CellCentre(*e, 2, 1);

  e->AddFocusControl(first);
  // The control added last gets the focus. Removing it passes the role to the one added before,
  // and with none left the editor keeps the focus itself.
  e->AddFocusControl(last);
  QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(last->hasFocus());

  e->RemoveFocusControl(last);
  QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(first->hasFocus());

  e->RemoveFocusControl(first);
  QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(e->hasFocus());
}
