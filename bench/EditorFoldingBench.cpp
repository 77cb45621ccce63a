// Code folding on a 1,000,000-line SQL document (100,000 BEGIN ... END
// blocks) in a view 60 rows high:
//  - a keystroke in a folded text: typing a character at the end of the last
//    line (buffer change, fold-keyword check, caret move, repaint of the row);
//  - a full repaint of the view with its fold bar, indent guides and
//    collapsed marks, every range collapsed;
//  - rescanning the fold ranges after an edit that changed a fold keyword
//    inside a block (the rescan reads that block again), and a whole-text
//    scan for reference;
//  - collapsing and expanding the 20 ranges around the view, and every range
//    of the text at once (Collapse All, Expand All).
// Goals: a keystroke below 5 ms, a repaint below 16 ms, on one core.

#include "editor/highlight/InkSQLHighlighter.h"
#include "editor/widget/InkEdit.h"
#include "EditorBenchSupport.h"
#include "SqlTextFixture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

constexpr int kLines = 1'000'000;
constexpr int kRows = 60;

struct Fixture {
  TInkSQLHighlighter Highlighter;
  std::unique_ptr<TInkEdit> Edit;
  QImage Image;

  Fixture() {
    Edit = std::make_unique<TInkEdit>();
    SetBenchFont(*Edit);
    Edit->SetHighlighter(&Highlighter);
    Edit->Gutter().SetShowLineNumbers(true);
    Edit->SetLines(RepeatedSQLLines(kLines));
    TInkCodeFolding& CF = Edit->CodeFolding();
    CF.SetHighlighterFoldRegions(false);
    CF.FoldRegions().Add(rtKeyWord, false, false, true, QStringLiteral("BEGIN"), QStringLiteral("END"));
    CF.FoldRegions().SkipRegions().Add(QStringLiteral("'"), QStringLiteral("'"), QString(), itString);
    CF.FoldRegions().SkipRegions().Add(QStringLiteral("--"), QString(), QString(), itSingleLineComment);
    CF.FoldRegions().SkipRegions().Add(QStringLiteral("/*"), QStringLiteral("*/"), QString(), itMultiLineComment);
    CF.SetEnabled(true);
    Image = ShowEditRows(*Edit, kRows);
  }

  void Paint(const QRect& Clip) { PaintEditInto(*Edit, Image, Clip); }
};

Fixture& Shared() { return SharedBenchFixture<Fixture>(); }

// Collapses (or expands) the top-level ranges starting between two lines, last first.
void CollapseBetween(TCustomInkEdit& E, int From, int To, bool Collapse) {
  TInkEditAllFoldRanges& All = E.AllFoldRanges();
  for (int i = All.AllCount() - 1; i >= 0; --i) {
    TInkEditFoldRange* R = All.GetAllFoldRange(i);
    if (R->FromLine() < From || R->FromLine() > To || R->ParentCollapsed()) continue;
    if (Collapse)
      E.CollapseFoldRange(R);
    else
      E.UncollapseFoldRange(R);
  }
}

void BM_FoldedRepaint60Rows(benchmark::State& State) {
  Fixture& F = Shared();
  CollapseBetween(*F.Edit, kLines / 2, kLines / 2 + 200, true);
  F.Edit->SetTopLine(kLines / 2 - 10);
  for (auto _ : State) F.Paint(F.Image.rect());
  State.counters["ranges"] = F.Edit->AllFoldRanges().AllCount();
}
BENCHMARK(BM_FoldedRepaint60Rows)->Unit(benchmark::kMillisecond);

void BM_RepaintWithFoldBar60Rows(benchmark::State& State) {
  Fixture& F = Shared();
  F.Edit->SetTopLine(kLines / 2);
  for (auto _ : State) F.Paint(F.Image.rect());
}
BENCHMARK(BM_RepaintWithFoldBar60Rows)->Unit(benchmark::kMillisecond);

void BM_KeystrokeAtEndWithFolding(benchmark::State& State) {
  Fixture& F = Shared();
  TypeAtEndOfLastLine(State, *F.Edit, F.Image,
                      [&F](TInkEditStringList&, int) { F.Edit->CommandProcessor(ecChar, QLatin1Char('x'), nullptr); });
}
BENCHMARK(BM_KeystrokeAtEndWithFolding)->Unit(benchmark::kMillisecond);

// A line gets a nested block, then its text back: two keyword changes, two
// rescans. Argument 0: a line inside a block; 1: a line between ranges
// collapsed around the view.
void BM_RescanAfterKeywordEdit(benchmark::State& State) {
  Fixture& F = Shared();
  CollapseBetween(*F.Edit, kLines / 2, kLines / 2 + 200, true);
  // Block k (0-based) starts at line 10k + 1; its sixth line is inside BEGIN ... END,
  // and with the blocks around the view collapsed, visible line kLines / 2 + 4 is
  // the first line of a block between two collapsed ones.
  const int Line = State.range(0) == 0 ? kLines / 4 + 5 : kLines / 2 + 3;
  TInkEditStringList& L = F.Edit->Lines();
  const QString Original = L.Get(Line);
  for (auto _ : State) {
    L.Put(Line, QStringLiteral("BEGIN NULL; END; ") + Original);
    F.Edit->ReScanForFoldRanges();
    L.Put(Line, Original);
    F.Edit->ReScanForFoldRanges();
  }
  State.counters["ranges"] = F.Edit->AllFoldRanges().AllCount();
}
BENCHMARK(BM_RescanAfterKeywordEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WholeTextRescan(benchmark::State& State) {
  Fixture& F = Shared();
  for (auto _ : State) F.Edit->ReScanForFoldRanges();
}
BENCHMARK(BM_WholeTextRescan)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CollapseAllThenExpandAll(benchmark::State& State) {
  Fixture& F = Shared();
  for (auto _ : State) {
    F.Edit->CollapseAll();
    F.Edit->UncollapseAll();
  }
  State.counters["lines"] = F.Edit->Lines().Count();
}
BENCHMARK(BM_CollapseAllThenExpandAll)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Expand20RangesAroundTheView(benchmark::State& State) {
  Fixture& F = Shared();
  for (auto _ : State) {
    CollapseBetween(*F.Edit, kLines / 2, kLines / 2 + 200, false);
    State.PauseTiming();
    CollapseBetween(*F.Edit, kLines / 2, kLines / 2 + 200, true);
    State.ResumeTiming();
  }
}
BENCHMARK(BM_Expand20RangesAroundTheView)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) { return RunEditorBenchmarks<Fixture>(argc, argv); }
