/*
 * Drives the editor widget with key presses, mouse events and direct commands, then compares its
 * text, caret and selection with fixed results. Each test builds its own editors through MakeEdit,
 * so options and hooks don't carry over between tests. Positions are written as {column, line}
 * counted from 1, while Lines().Get counts lines from 0.
 */
#include "InkEditEditSupport.h"

#include <gtest/gtest.h>

TEST(InkEditTyping, PageDownWithHalfPageAndOneLessMovesNineRows) {
  auto e = MakeEdit();
  QStringList lines;
  for (int i = 1; i <= 100; ++i) lines << QStringLiteral("row %1").arg(i);
  e->SetLines(lines);
  // Find the height that shows exactly 20 rows.
  int h = 10 * e->LineHeight();
  e->resize(640, h);
  // The height needed depends on the font, so it grows pixel by pixel. The limit of 2000 ends the
  // loop, and the assertion below then reports the miss.
  while (e->LinesInWindow() < 20 && h < 2000) {
    e->resize(640, ++h);
    QApplication::processEvents();
  }
  ASSERT_EQ(e->LinesInWindow(), 20);
  e->SetOptions(With(e->Options(), {eoHalfPageScroll, eoScrollByOneLess}));
  Key(*e, Qt::Key_PageDown);
  EXPECT_EQ(e->CaretY(), 10);
  Key(*e, Qt::Key_PageUp);
  EXPECT_EQ(e->CaretY(), 1);
}

TEST(InkEditTyping, EnterSplitsTheLineAndIndentsTheNewOne) {
  auto e = MakeEdit({QStringLiteral("    abc")});
  // Column 7 lies between b and c, after four blanks, a and b. The new line gets the same four
  // blanks, which puts the caret in column 5.
  e->SetCaretXY({7, 1});
  Key(*e, Qt::Key_Return);
  EXPECT_EQ(LinesOf(*e), (QStringList{QStringLiteral("    ab"), QStringLiteral("    c")}));
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{5, 2}));
  // At the end of an indented line the indentation is typed again.
  e->SetCaretXY({6, 2});
  Key(*e, Qt::Key_Return);
  EXPECT_EQ(e->Lines().Get(2), QStringLiteral("    "));
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{5, 3}));
}

TEST(InkEditTyping, TypingInsertsOverwritesAndPadsPastTheLineEnd) {
  auto e = MakeEdit({QStringLiteral("ab")});
  e->SetCaretXY({2, 1});
  Type(*e, QStringLiteral("xy"));
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("axyb"));
  EXPECT_EQ(e->CaretX(), 4);
  Key(*e, Qt::Key_Insert);  // overwrite mode
  ASSERT_FALSE(e->InsertMode());
  Type(*e, QStringLiteral("Q"));
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("axyQ"));
  e->SetInsertMode(true);
  // The text has 4 characters, so typing in column 7 first fills columns 5 and 6 with blanks. One
  // undo takes back the letter and both blanks.
  e->SetCaretXY({7, 1});  // beyond the end: past-end mode is on by default
  Type(*e, QStringLiteral("z"));
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("axyQ  z"));
  e->Undo();
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("axyQ"));
}

TEST(InkEditTyping, BackspaceCases) {
  struct Case {
    QStringList lines;
    TBufferCoord caret;
    bool smart;
    int tabWidth;
    QStringList expected;
    TBufferCoord caretAfter;
  };
  // In the smart case the line above is indented by 2, so four blanks shrink to two and the caret
  // lands in column 3. With tab width 4 and six blanks, the previous stop is after 4 blanks,
  // column 5.
  const Case cases[] = {
      // Smart: back to the indentation of the nearest less indented line above.
      {{"  x", "    y"}, {5, 2}, true, 8, {"  x", "  y"}, {3, 2}},
      // Not smart: back to the previous tab stop.
      {{"      y"}, {7, 1}, false, 4, {"    y"}, {5, 1}},
      // A character inside the text.
      {{"abc"}, {3, 1}, true, 8, {"ac"}, {2, 1}},
      // Column 1 joins with the line above.
      {{"ab", "cd"}, {1, 2}, true, 8, {"abcd"}, {3, 1}},
      // Column 1 of line 1 changes nothing.
      {{"ab"}, {1, 1}, true, 8, {"ab"}, {1, 1}},
  };
  for (const Case& c : cases) {
    auto e = MakeEdit(c.lines);
    e->SetTabWidth(c.tabWidth);
    // The second argument of With adds options and the third removes them, so the flag is set
    // either way, whatever its default.
    e->SetOptions(c.smart ? With(e->Options(), {eoSmartTabDelete}) : With(e->Options(), {}, {eoSmartTabDelete}));
    e->SetCaretXY(c.caret);
    Key(*e, Qt::Key_Backspace);
    EXPECT_EQ(LinesOf(*e), c.expected) << c.lines.join('|').toStdString();
    EXPECT_EQ(e->CaretXY(), c.caretAfter) << c.lines.join('|').toStdString();
    e->Undo();
    EXPECT_EQ(LinesOf(*e), c.lines) << c.lines.join('|').toStdString();
  }
}

TEST(InkEditTyping, DeleteWordLineAndCase) {
  struct Case {
    TInkEditorCommand cmd;
    QString line;
    int caret;
    QString expected;
  };
  // Case commands act on the whole word around the caret: toggling aBC from column 2 also flips
  // the a. Deleting a word forward takes the blanks after it, while deleting the last word keeps
  // the blank before it.
  const Case cases[] = {
      {ecDeleteWord, "abc   def", 1, "def"},
      {ecDeleteEOL, "abc def", 3, "ab"},
      {ecDeleteLastWord, "abc def", 8, "abc "},
      {ecDeleteChar, "abc", 2, "ac"},
      {ecToggleCase, "aBC x", 2, "Abc x"},
      {ecUpperCase, "abc x", 2, "ABC x"},
      {ecTitleCase, "hELLO", 1, "Hello"},
  };
  for (const Case& c : cases) {
    auto e = MakeEdit({c.line, QStringLiteral("next")});
    e->SetCaretXY({c.caret, 1});
    e->CommandProcessor(c.cmd, QChar(), nullptr);
    EXPECT_EQ(e->Lines().Get(0), c.expected) << c.cmd;
    e->Undo();
    EXPECT_EQ(e->Lines().Get(0), c.line) << c.cmd;
  }
  auto e = MakeEdit({QStringLiteral("a"), QStringLiteral("b"), QString()});
  e->SetCaretXY({1, 3});
  e->CommandProcessor(ecDeleteLine, QChar(), nullptr);  // last and empty: nothing
  EXPECT_EQ(LinesOf(*e).size(), 3);
  e->SetCaretXY({1, 1});
  e->CommandProcessor(ecDeleteLine, QChar(), nullptr);
  EXPECT_EQ(LinesOf(*e), (QStringList{QStringLiteral("b"), QString()}));
}

TEST(InkEditTyping, TripleClickSelectsTheLine) {
  auto e = MakeEdit({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
  e->SetOptions(With(e->Options(), {eoTripleClicks}));
  const QPoint p(e->GutterWidth() + 2 + 2 * e->CharWidth(), e->LineHeight() + e->LineHeight() / 2);
  QTest::mouseDClick(e->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  EXPECT_EQ(e->SelText(), QStringLiteral("second"));
  QTest::mousePress(e->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  QTest::mouseRelease(e->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  EXPECT_EQ(e->BlockBegin(), (TBufferCoord{1, 2}));
  EXPECT_EQ(e->BlockEnd(), (TBufferCoord{1, 3}));
  EXPECT_EQ(e->SelText(), QStringLiteral("second\r\n"));
}

TEST(InkEditTyping, MouseClickPlacesTheCaretAndGutterDragSelectsLines) {
  auto e = MakeEdit({QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")});
  const int x0 = e->GutterWidth() + 2;
  const int lh = e->LineHeight();
  QTest::mouseClick(e->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x0 + 3 * e->CharWidth(), lh / 2));
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{4, 1}));
  QTest::mousePress(e->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, lh + lh / 2));
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{1, 2}));
  // For a move event no button is the cause, but the left one is listed as held, which makes it a
  // drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2 * lh + lh / 2), e->viewport()->mapToGlobal(QPointF(2, 2 * lh + lh / 2)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(e->viewport(), &move);
  QTest::mouseRelease(e->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2 * lh + lh / 2));
  EXPECT_EQ(e->SelText(), QStringLiteral("beta\r\ngamma"));
}

TEST(InkEditTyping, HookedHandlerCancelsACommand) {
  auto e = MakeEdit({QStringLiteral("abc")});
  struct Watch {
    bool cancel = true;
    int before = 0, after = 0;
    // Called before and after a command. Setting Handled in the first call cancels the command,
    // and the second call then doesn't come.
    void Hook(QObject*, bool After, bool& Handled, TInkEditorCommand& Cmd, QChar&, void*, void*) {
      if (Cmd != ecChar) return;
      (After ? after : before)++;
      if (!After && cancel) Handled = true;
    }
  } w;
  TInkEditorCommand processed = 999;
  e->OnCommandProcessed = [&](TCustomInkEdit*, TInkEditorCommand& C, QChar&, void*) { processed = C; };
  const THookedCommandEvent h(&w, &Watch::Hook);
  e->RegisterCommandHandler(h, nullptr);
  e->RegisterCommandHandler(h, nullptr);  // the same handler once only
  EXPECT_EQ(e->HookedCommandHandlerCount(), 1);
  Type(*e, QStringLiteral("x"));
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("abc"));
  EXPECT_EQ(processed, ecNone);
  EXPECT_EQ(w.before, 1);
  EXPECT_EQ(w.after, 0);
  w.cancel = false;
  Type(*e, QStringLiteral("x"));
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("xabc"));
  EXPECT_EQ(w.after, 1);
  e->UnregisterCommandHandler(h);
  EXPECT_EQ(e->HookedCommandHandlerCount(), 0);
  // User commands reach the events, never the text.
  TInkEditorCommand user = 0;
  e->OnProcessUserCommand = [&](TCustomInkEdit*, TInkEditorCommand& C, QChar&, void*) { user = C; };
  e->CommandProcessor(ecUserFirst, QChar(u'z'), nullptr);
  EXPECT_EQ(user, ecUserFirst);
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("xabc"));
}

TEST(InkEditTyping, SetterClamps) {
  auto e = MakeEdit({QStringLiteral("ab")});
  e->SetTabWidth(0);
  EXPECT_EQ(e->TabWidth(), 1);
  e->SetTabWidth(300);
  EXPECT_EQ(e->TabWidth(), 256);
  e->SetMaxScrollWidth(0);
  EXPECT_EQ(e->MaxScrollWidth(), 1);
  e->SetMaxScrollWidth(100);
  e->SetCaretXY({10, 1});
  ASSERT_EQ(e->CaretX(), 10);
  // Turning past-end mode off pulls the caret back at once, from column 10 to 3, right after ab.
  e->SetOptions(With(e->Options(), {}, {eoScrollPastEol}));
  EXPECT_EQ(e->CaretX(), 3);
  e->SetMaxUndo(-5);
  EXPECT_EQ(e->MaxUndo(), 1024);
}

TEST(InkEditTyping, WordPositionsAndCharIndexes) {
  auto e = MakeEdit({QStringLiteral("abc"), QStringLiteral("de_f.gh")});
  EXPECT_EQ(e->CharIndexToRowCol(5), (TBufferCoord{1, 2}));
  EXPECT_EQ(e->CharIndexToRowCol(4), (TBufferCoord{5, 1}));
  EXPECT_EQ(e->RowColToCharIndex({1, 2}), 5);
  EXPECT_TRUE(e->IsIdentChar(u'_'));
  EXPECT_FALSE(e->IsIdentChar(u'.'));
  e->AdditionalIdentChars.set('.');
  EXPECT_TRUE(e->IsIdentChar(u'.'));
  EXPECT_FALSE(e->IsWordBreakChar(u'.'));
  // Put back before the word moves, since with the dot as a word character de_f.gh would be a
  // single word.
  e->AdditionalIdentChars.reset();
  EXPECT_EQ(e->NextWordPosEx({3, 1}), (TBufferCoord{1, 2}));
  EXPECT_EQ(e->NextWordPosEx({1, 2}), (TBufferCoord{6, 2}));
  EXPECT_EQ(e->PrevWordPosEx({8, 2}), (TBufferCoord{6, 2}));
  e->SetWordBlock({5, 2});  // right after "de_f"
  EXPECT_EQ(e->SelText(), QStringLiteral("de_f"));
  e->SetSelStart(10);  // index 5 + 5 = line 2 column 6
  // A negative length selects backwards from column 6, giving columns 4 and 5 with the caret at
  // the left end.
  e->SetSelLength(-2);
  EXPECT_EQ(e->SelText(), QStringLiteral("f."));
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{4, 2}));
}
