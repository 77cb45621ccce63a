#include "editor/highlight/InkSQLHighlighter.h"
#include "editor/widget/InkEdit.h"
#include "editor_edit/InkEditEditSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

const QStringList Block{
    QStringLiteral("BEGIN"),         //  1
    QStringLiteral("  a := 1;"),     //  2
    QStringLiteral("  BEGIN"),       //  3
    QStringLiteral("    b := 2;"),   //  4
    QStringLiteral("  END;"),        //  5
    QStringLiteral("END;"),          //  6
    QStringLiteral("x := 'BEGIN';"), //  7: in a string, opens nothing
    QStringLiteral("BEGIN"),         //  8
    QStringLiteral("  c := 3;"),     //  9
    QStringLiteral("END;"),          // 10
    QStringLiteral("done;"),         // 11
};

std::unique_ptr<TInkEdit> FoldingEdit(const QStringList& Lines = Block) {
  auto e = MakeEdit<TInkEdit>(Lines);
  e->SetTabWidth(2);
  TInkCodeFolding& cf = e->CodeFolding();
  cf.SetHighlighterFoldRegions(false);
  cf.FoldRegions().Add(rtKeyWord, false, false, true, QStringLiteral("BEGIN"), QStringLiteral("END"));
  cf.FoldRegions().SkipRegions().Add(QStringLiteral("'"), QStringLiteral("'"), QString(), itString);
  cf.SetEnabled(true);
  return e;
}

QString Ranges(TCustomInkEdit& e) {
  QStringList out;
  for (int i = 0; i < e.AllFoldRanges().AllCount(); ++i) {
    const TInkEditFoldRange* r = e.AllFoldRanges().GetAllFoldRange(i);
    out << QStringLiteral("%1-%2%3").arg(r->FromLine()).arg(r->ToLine()).arg(r->Collapsed() ? "c" : "");
  }
  return out.join(QLatin1Char(' '));
}

TEST(InkEditFolding, EnablingScansAndWidensTheGutterOffset) {
  auto e = FoldingEdit();
  EXPECT_EQ(Ranges(*e), QStringLiteral("1-6 3-5 8-10"));
  EXPECT_GE(e->Gutter().RightOffset(), 18);
  EXPECT_EQ(e->AllFoldRanges().GetAllFoldRange(1)->RealLevel(), 1);
  e->CodeFolding().SetEnabled(false);
  EXPECT_EQ(e->AllFoldRanges().AllCount(), 0);
}

TEST(InkEditFolding, CollapseMovesLinesOutAndExpandBringsThemBack) {
  auto e = FoldingEdit();
  e->Lines().MarkSaved();
  TInkEditFoldRange* outer = e->FoldRangeStartingAt(1);
  e->CollapseFoldRange(outer);
  EXPECT_EQ(e->LineCount(), 6);
  EXPECT_EQ(e->Lines().Get(0), QStringLiteral("BEGIN     "));
  EXPECT_EQ(e->Lines().Get(1), QStringLiteral("x := 'BEGIN';"));
  // 8-10 moved up by 5; the hidden inner range moved with the lines after the header.
  EXPECT_EQ(e->FoldRangeStartingAt(3)->ToLine(), 5);
  EXPECT_EQ(e->FoldRangeStartingAt(2), nullptr);
  EXPECT_EQ(e->GetRealLineNumber(3), 8);
  EXPECT_EQ(e->GetRealLineNumber(1), 1);
  // The header keeps its saved state.
  EXPECT_EQ(e->Lines().GetAttributes(0)->aLineState, lsNormal);
  e->UncollapseFoldRange(outer);
  EXPECT_EQ(LinesOf(*e), Block);
  EXPECT_EQ(Ranges(*e), QStringLiteral("1-6 3-5 8-10"));
  EXPECT_EQ(e->Lines().GetAttributes(3)->aLineState, lsNormal);
}

TEST(InkEditFolding, CollapseAllAndUncollapseAllRoundTrip) {
  auto e = FoldingEdit();
  e->SetCaretXY({3, 11});
  e->CollapseAll();
  EXPECT_EQ(e->LineCount(), 4);
  EXPECT_TRUE(e->FoldRangeStartingAt(1)->Collapsed());
  // The full text is still there for who asks, the view stays collapsed.
  EXPECT_EQ(e->GetUncollapsedStrings(), Block);
  EXPECT_EQ(e->LineCount(), 4);
  e->UncollapseAll();
  EXPECT_EQ(LinesOf(*e), Block);
  EXPECT_EQ(e->CaretXY(), (TBufferCoord{3, 11}));
  // A caret inside a range that collapses moves to its header.
  e->SetCaretXY({2, 9});
  e->CollapseFoldRange(e->FoldRangeStartingAt(8));
  EXPECT_EQ(e->CaretY(), 8);
}

TEST(InkEditFolding, CaretMovesSkipCollapsedLines) {
  auto e = FoldingEdit();
  e->SetCaretXY({1, 1});
  e->CollapseCurrent();
  ASSERT_TRUE(e->FoldRangeStartingAt(1)->Collapsed());
  Key(*e, Qt::Key_Down);
  EXPECT_EQ(e->CaretY(), 2);
  EXPECT_EQ(e->LineText(), QStringLiteral("x := 'BEGIN';"));
  EXPECT_EQ(e->GetRealLineNumber(e->CaretY()), 7);
}

TEST(InkEditFolding, EditingInsideARangeRescansIt) {
  auto e = FoldingEdit();
  // Lines inserted inside the outer range widen it without a scan.
  e->SetCaretXY({10, 2});
  Key(*e, Qt::Key_Return);
  EXPECT_EQ(Ranges(*e), QStringLiteral("1-7 4-6 9-11"));
  // Typing a keyword marks a rescan; the next navigation key runs it.
  e->SetCaretXY({6, 12});
  Key(*e, Qt::Key_Return);
  Type(*e, QStringLiteral("BEGIN"));
  EXPECT_GT(e->NeedToReScan(), 0);
  Key(*e, Qt::Key_Return);
  Type(*e, QStringLiteral("END"));
  Key(*e, Qt::Key_Left);
  EXPECT_EQ(e->NeedToReScan(), 0);
  EXPECT_EQ(Ranges(*e), QStringLiteral("1-7 4-6 9-11 13-14"));
}

TEST(InkEditFolding, EnterAtTheEndOfACollapsedHeaderExpandsIt) {
  auto e = FoldingEdit();
  e->CollapseFoldRange(e->FoldRangeStartingAt(8));
  e->SetCaretXY({6, 8});
  Key(*e, Qt::Key_Return);
  EXPECT_FALSE(e->FoldRangeStartingAt(8)->Collapsed());
  EXPECT_EQ(e->Lines().Get(7), QStringLiteral("BEGIN"));
}

TEST(InkEditFolding, DeletingACollapsedHeaderDropsItsRange) {
  auto e = FoldingEdit();
  e->CollapseFoldRange(e->FoldRangeStartingAt(8));
  const int before = e->UndoList().ItemCount();
  e->SetCaretXY({1, 8});
  e->CommandProcessor(ecDeleteLine, QChar(), nullptr);
  EXPECT_EQ(e->FoldRangeStartingAt(8), nullptr);
  EXPECT_GT(e->UndoList().ItemCount(), before);
  // Undoing brings the header back and, with it, the range and the lines it hides.
  while (e->UndoList().ItemCount() > before) e->Undo();
  TInkEditFoldRange* r = e->FoldRangeStartingAt(8);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->Collapsed());
  e->UncollapseFoldRange(r);
  EXPECT_EQ(LinesOf(*e), Block);
}

TEST(InkEditFolding, GutterShowsFoldMarksAndRealNumbers) {
  auto e = FoldingEdit();
  e->Gutter().SetShowLineNumbers(true);
  e->CollapseFoldRange(e->FoldRangeStartingAt(1));
  QImage img(e->viewport()->size(), QImage::Format_RGB32);
  QPainter p(&img);
  e->PaintTo(p, img.rect());
  p.end();
  const int lh = e->LineHeight();
  const int left = e->FoldBarLeft();
  const QColor gutter = img.pixelColor(left - 20 > 0 ? 1 : 0, lh * 8 + lh / 2);
  auto drawnInBox = [&](int row) {
    int n = 0;
    for (int y = row * lh; y < (row + 1) * lh; ++y)
      for (int x = left; x < e->GutterWidth(); ++x) n += img.pixelColor(x, y) != gutter;
    return n;
  };
  EXPECT_GT(drawnInBox(0), 10);  // a plus box on the collapsed header
  EXPECT_GT(drawnInBox(2), 10);  // the inner range's box (line 8 moved to row 3)
  EXPECT_EQ(drawnInBox(8), 0);   // nothing below the text
  EXPECT_EQ(e->GetRealLineNumber(2), 7);
}

TEST(InkEditFolding, FoldedSqlScreenshot) {
  const QStringList sql{
      QStringLiteral("CREATE OR REPLACE PROCEDURE raise_salaries (p_pct NUMBER) IS"),
      QStringLiteral("BEGIN"),
      QStringLiteral("    FOR r IN (SELECT empno, sal FROM emp) LOOP"),
      QStringLiteral("        IF r.sal < 3000 THEN"),
      QStringLiteral("            UPDATE emp SET sal = sal * (1 + p_pct / 100)"),
      QStringLiteral("             WHERE empno = r.empno;"),
      QStringLiteral("        END IF;"),
      QStringLiteral("    END LOOP;"),
      QStringLiteral("    BEGIN"),
      QStringLiteral("        COMMIT;"),
      QStringLiteral("    EXCEPTION"),
      QStringLiteral("        WHEN OTHERS THEN ROLLBACK;"),
      QStringLiteral("    END;"),
      QStringLiteral("END;"),
      QStringLiteral("/"),
      QStringLiteral("SELECT * FROM emp WHERE deptno IN ("),
      QStringLiteral("    SELECT deptno FROM dept"),
      QStringLiteral("     WHERE loc = 'DALLAS')"),
      QStringLiteral("ORDER BY ename;"),
  };
  auto e = MakeEdit<TInkEdit>(sql, 720, 360);
  TInkSQLHighlighter hl;
  e->SetHighlighter(&hl);
  e->SetTabWidth(4);
  e->Gutter().SetShowLineNumbers(true);
  TInkCodeFolding& cf = e->CodeFolding();
  cf.SetHighlighterFoldRegions(false);
  cf.FoldRegions().Add(rtKeyWord, false, false, true, QStringLiteral("BEGIN"), QStringLiteral("END"));
  cf.FoldRegions().Add(rtKeyWord, false, false, true, QStringLiteral("LOOP"), QStringLiteral("END LOOP"));
  cf.FoldRegions().Add(rtChar, false, false, false, QStringLiteral("("), QStringLiteral(")"));
  cf.SetEnabled(true);
  ASSERT_GE(e->AllFoldRanges().AllCount(), 3);
  e->CollapseFoldRange(e->FoldRangeStartingAt(9));
  e->SetCaretXY({5, 2});
  e->UpdateHighlightedFoldRange();
  QImage img(e->viewport()->size(), QImage::Format_RGB32);
  QPainter p(&img);
  e->PaintTo(p, img.rect());
  p.end();
  const QString dir = qEnvironmentVariable("QUILLET_TEST_ARTIFACTS", QDir::tempPath());
  QDir().mkpath(dir);
  EXPECT_TRUE(img.save(dir + QStringLiteral("/folded_sql.png")));
  EXPECT_EQ(e->GetRealLineNumber(10), 14);
}

}  // namespace

namespace {

TEST(InkEditFolding, RescanKeepsCollapsedRanges) {
  auto e = FoldingEdit();
  e->CollapseFoldRange(e->FoldRangeStartingAt(3));
  e->CollapseFoldRange(e->FoldRangeStartingAt(1));
  e->ReScanForFoldRanges();
  e->ReScanForFoldRanges();
  ASSERT_NE(e->FoldRangeStartingAt(1), nullptr);
  EXPECT_TRUE(e->FoldRangeStartingAt(1)->Collapsed());
  e->UncollapseAll();
  EXPECT_EQ(LinesOf(*e), Block);
}

// Every range with its lines, level and state, in list order.
QString FullRanges(TCustomInkEdit& e) {
  QStringList out;
  for (int i = 0; i < e.AllFoldRanges().AllCount(); ++i) {
    const TInkEditFoldRange* r = e.AllFoldRanges().GetAllFoldRange(i);
    out << QStringLiteral("%1-%2/%3%4%5")
               .arg(r->FromLine())
               .arg(r->ToLine())
               .arg(r->RealLevel())
               .arg(r->Collapsed() ? "c" : "")
               .arg(r->ParentCollapsed() ? "h" : "");
  }
  return out.join(QLatin1Char(' '));
}

// A deterministic text of nested blocks, some sharing a line ("END; BEGIN"),
// with strings and comments that hold keywords.
QStringList NestedText(int Blocks) {
  QStringList lines;
  unsigned seed = 7;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  int depth = 0;
  for (int b = 0; b < Blocks || depth > 0;) {
    const unsigned pick = next(10);
    if (b < Blocks && (pick < 3 || depth == 0)) {
      lines << QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("BEGIN");
      ++depth;
      ++b;
    } else if (pick < 6 && depth > 0) {
      --depth;
      lines << QString(depth * 2, QLatin1Char(' ')) + (next(4) == 0 && b < Blocks ? QStringLiteral("END; BEGIN")
                                                                                   : QStringLiteral("END;"));
      if (lines.last().endsWith(QLatin1String("BEGIN"))) {
        ++depth;
        ++b;
      }
    } else if (pick < 7) {
      lines << QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("x := 'END BEGIN';");
    } else if (pick < 8) {
      lines << QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("-- BEGIN here is a comment");
    } else {
      lines << QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("y := %1;").arg(next(100));
    }
  }
  return lines;
}

std::unique_ptr<TInkEdit> NestedEdit(const QStringList& Lines) {
  auto e = MakeEdit<TInkEdit>(Lines);
  TInkCodeFolding& cf = e->CodeFolding();
  cf.SetHighlighterFoldRegions(false);
  cf.FoldRegions().Add(rtKeyWord, false, false, true, QStringLiteral("BEGIN"), QStringLiteral("END"));
  cf.FoldRegions().SkipRegions().Add(QStringLiteral("'"), QStringLiteral("'"), QString(), itString);
  cf.FoldRegions().SkipRegions().Add(QStringLiteral("--"), QString(), QString(), itSingleLineComment);
  cf.FoldRegions().SkipRegions().Add(QStringLiteral("/*"), QStringLiteral("*/"), QString(), itMultiLineComment);
  cf.SetEnabled(true);
  return e;
}

// Collapsing (or expanding) a whole level at once gives what collapsing its
// ranges one by one from the last to the first gives.
void OneByOne(TCustomInkEdit& e, int Level, bool Collapse) {
  TInkEditAllFoldRanges& all = e.AllFoldRanges();
  for (int i = all.AllCount() - 1; i >= 0; --i) {
    TInkEditFoldRange* r = all.GetAllFoldRange(i);
    if (r->RealLevel() != Level || r->ParentCollapsed()) continue;
    if (Collapse && !r->Collapsed() && r->Collapsable()) e.CollapseFoldRange(r);
    if (!Collapse && r->Collapsed()) e.UncollapseFoldRange(r);
  }
}

TEST(InkEditFolding, LevelPassesMatchOneRangeAtATime) {
  const QStringList text = NestedText(60);
  auto batch = NestedEdit(text);
  auto single = NestedEdit(text);
  ASSERT_GT(batch->AllFoldRanges().AllCount(), 40);
  // Some ranges collapsed beforehand, the caret deep inside the text.
  for (auto* e : {batch.get(), single.get()}) {
    e->CollapseFoldRange(e->AllFoldRanges().GetAllFoldRange(5));
    e->CollapseFoldRange(e->AllFoldRanges().GetAllFoldRange(30));
    e->SetCaretXY({2, e->LineCount() / 2});
  }
  for (int level : {2, 1, 0}) {
    batch->CollapseLevel(level);
    OneByOne(*single, level, true);
    ASSERT_EQ(LinesOf(*batch), LinesOf(*single)) << "collapsing level " << level;
    ASSERT_EQ(FullRanges(*batch), FullRanges(*single)) << "collapsing level " << level;
    ASSERT_EQ(batch->CaretXY(), single->CaretXY());
  }
  for (int level : {0, 1, 2}) {
    batch->UncollapseLevel(level);
    OneByOne(*single, level, false);
    ASSERT_EQ(LinesOf(*batch), LinesOf(*single)) << "expanding level " << level;
    ASSERT_EQ(FullRanges(*batch), FullRanges(*single)) << "expanding level " << level;
  }
  batch->CollapseAll();
  batch->UncollapseAll();
  EXPECT_EQ(LinesOf(*batch), text);
  EXPECT_EQ(FullRanges(*batch), FullRanges(*NestedEdit(text)));
}

// After an edit that changes fold keywords, the rescan (which reads again
// only the part the edit can affect when there is one) finds the ranges a
// scan of the whole edited text finds.
TEST(InkEditFolding, RescanAfterAnEditMatchesAWholeScan) {
  const QStringList text = NestedText(40);
  struct Edit {
    const char* What;
    int Line;  // 1-based line replaced (or inserted before, when Insert)
    const char* Text;
    bool Insert;
    bool AsksForRescan = true;  // a new delimiter alone waits for the next keyword change
  };
  const int mid = static_cast<int>(text.size()) / 2;
  // The 1-based number of the first line from Line on without a keyword.
  auto plain = [&text](int Line) {
    while (!text[Line - 1].contains(QLatin1String("y :="))) ++Line;
    return Line;
  };
  const Edit edits[] = {
      {"a block opened inside a block", mid, "    BEGIN", true},
      {"a block closed early", plain(mid), "END;", false},
      {"a keyword into a plain line", plain(mid + 3), "  BEGIN x := 1; END;", false},
      {"a keyword out of its line", 1, "  x := 0;", false},
      {"a comment left open", mid, "  /* open", true, false},
      {"a string left open", mid, "  s := 'open", true, false},
      {"a block opened at the end", static_cast<int>(text.size()) + 1, "BEGIN", true},
      {"a keyword into a comment", plain(mid + 1), "  -- END", false},
      {"a block opened between two blocks", 1, "BEGIN", true},
  };
  for (const Edit& edit : edits) {
    auto e = NestedEdit(text);
    QStringList edited = text;
    if (edit.Insert) {
      edited.insert(edit.Line - 1, QString::fromUtf8(edit.Text));
      e->Lines().Insert(edit.Line - 1, QString());
    } else {
      edited[edit.Line - 1] = QString::fromUtf8(edit.Text);
    }
    e->Lines().Put(edit.Line - 1, QString::fromUtf8(edit.Text));
    if (edit.AsksForRescan) {
      EXPECT_GT(e->NeedToReScan(), 0) << edit.What;
    }
    e->ReScanForFoldRanges();
    ASSERT_EQ(LinesOf(*e), edited) << edit.What;
    EXPECT_EQ(FullRanges(*e), FullRanges(*NestedEdit(edited))) << edit.What;
  }
  // With ranges collapsed around the edits: what the rescan finds, a rescan
  // of the whole text (the next one, with no edit pending) leaves as it is.
  for (const Edit& edit : edits) {
    auto e = NestedEdit(text);
    TInkEditAllFoldRanges& all = e->AllFoldRanges();
    for (int i = all.AllCount() - 1; i >= 0; i -= 3) {
      TInkEditFoldRange* r = all.GetAllFoldRange(i);
      if (!r->ParentCollapsed() && r->Collapsable() && r->RealLevel() <= 1) e->CollapseFoldRange(r);
    }
    const int line = std::min(edit.Line, e->LineCount() + (edit.Insert ? 1 : 0));
    if (edit.Insert) e->Lines().Insert(line - 1, QString());
    e->Lines().Put(line - 1, QString::fromUtf8(edit.Text));
    e->ReScanForFoldRanges();
    const QString found = FullRanges(*e);
    e->ReScanForFoldRanges();
    EXPECT_EQ(FullRanges(*e), found) << edit.What << " (collapsed ranges around)";
  }
  // Edits at two places, and a deleted keyword line, rescanned together.
  auto e = NestedEdit(text);
  QStringList edited = text;
  edited.removeAt(mid - 3);
  e->Lines().Delete(mid - 3);
  edited[mid + 5] = QStringLiteral("  BEGIN");
  e->Lines().Put(mid + 5, edited[mid + 5]);
  e->ReScanForFoldRanges();
  EXPECT_EQ(FullRanges(*e), FullRanges(*NestedEdit(edited)));
}

// In a long text, a keyword that leaves a range open (BEGIN typed before its
// END) re-pairs every range after it, and so does the END that closes it
// again: those whole rescans wait for a pause in typing instead of holding
// up the key. An edit inside a block that stays balanced rescans at once.
TEST(InkEditFolding, AWholeRescanOfALongTextWaitsForAPause) {
  QStringList text;
  while (text.size() <= TCustomInkEdit::kFoldWholeRescanDeferLines)
    text << QStringLiteral("BEGIN") << QStringLiteral("  x := 1;") << QStringLiteral("END;");
  auto e = NestedEdit(text);
  auto matchesWholeScan = [&e] { return FullRanges(*e) == FullRanges(*NestedEdit(LinesOf(*e))); };
  e->SetCaretXY({10, 10001});  // inside the block of lines 10000 to 10002
  Key(*e, Qt::Key_Return);
  Type(*e, QStringLiteral("BEGIN"));
  Key(*e, Qt::Key_Space);
  EXPECT_GT(e->NeedToReScan(), 0);  // waiting for a pause
  EXPECT_FALSE(matchesWholeScan());
  QTest::qWait(700);
  EXPECT_EQ(e->NeedToReScan(), 0);
  EXPECT_TRUE(matchesWholeScan());
  Key(*e, Qt::Key_Return);
  Type(*e, QStringLiteral("END;"));
  Key(*e, Qt::Key_Space);
  QTest::qWait(700);
  EXPECT_EQ(e->NeedToReScan(), 0);
  EXPECT_TRUE(matchesWholeScan());
  // A balanced edit inside a block: only that block is read again, at once.
  e->SetCaretXY({10, 5});  // "  x := 1;" of the block of lines 4 to 6
  Type(*e, QStringLiteral(" BEGIN NULL; END;"));
  Key(*e, Qt::Key_Space);
  EXPECT_EQ(e->NeedToReScan(), 0);
  EXPECT_TRUE(matchesWholeScan());
}

}  // namespace

namespace {

void MoveMouse(TCustomInkEdit& e, QPoint At) {
  QMouseEvent ev(QEvent::MouseMove, QPointF(At), e.viewport()->mapToGlobal(QPointF(At)), Qt::NoButton,
                 Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(e.viewport(), &ev);
}

// Paints once so the collapsed header's mark gets its place, and returns the
// centre of the mark of the range starting on Line.
QPoint MarkCentre(TCustomInkEdit& e, int Line) {
  QImage img(e.viewport()->size(), QImage::Format_RGB32);
  QPainter p(&img);
  e.PaintTo(p, img.rect());
  p.end();
  return e.GetCollapseMarkRect(e.FoldRangeStartingAt(Line), e.LineToRow(Line)).center();
}

TEST(InkEditFolding, HoveringACollapsedMarkShowsTheHiddenLines) {
  auto e = FoldingEdit();
  e->CollapseFoldRange(e->FoldRangeStartingAt(3));
  const QPoint mark = MarkCentre(*e, 3);
  MoveMouse(*e, mark);
  ASSERT_NE(e->CollapsedHint(), nullptr);
  EXPECT_TRUE(e->CollapsedHint()->isVisible());
  EXPECT_EQ(e->CollapsedHint()->Lines(), (QStringList{QStringLiteral("    b := 2;"), QStringLiteral("  END;")}));
  EXPECT_EQ(e->viewport()->cursor().shape(), Qt::WhatsThisCursor);
  // Off the mark (same row, text part; then an ordinary line) the popup goes.
  MoveMouse(*e, QPoint(e->GutterWidth() + 4, mark.y()));
  EXPECT_FALSE(e->CollapsedHint()->isVisible());
  EXPECT_NE(e->viewport()->cursor().shape(), Qt::WhatsThisCursor);
  MoveMouse(*e, mark);
  EXPECT_TRUE(e->CollapsedHint()->isVisible());
  QTest::keyClick(e.get(), Qt::Key_Right);
  EXPECT_FALSE(e->CollapsedHint()->isVisible());
  // Switched off, the mark shows nothing.
  e->CodeFolding().SetCollapsedCodeHint(false);
  MoveMouse(*e, mark);
  EXPECT_FALSE(e->CollapsedHint()->isVisible());
}

TEST(InkEditFolding, CollapsedHintCutsLongRanges) {
  QStringList lines{QStringLiteral("BEGIN")};
  for (int i = 1; i <= 40; ++i) lines << QStringLiteral("\tx%1;").arg(i);
  lines << QStringLiteral("END;");
  auto e = FoldingEdit(lines);
  e->CollapseFoldRange(e->FoldRangeStartingAt(1));
  MoveMouse(*e, MarkCentre(*e, 1));
  ASSERT_NE(e->CollapsedHint(), nullptr);
  const QStringList shown = e->CollapsedHint()->Lines();
  ASSERT_EQ(shown.size(), TInkCollapsedHint::MaxLines + 1);
  EXPECT_EQ(shown.first(), QStringLiteral("  x1;"));  // the tab expanded to the tab width
  EXPECT_EQ(shown.last(), QStringLiteral("..."));
}

}  // namespace
