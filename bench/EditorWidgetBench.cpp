// The editor control on a 1,000,000-line SQL document with the SQL
// highlighter, line numbers and the minimap, its view 60 rows high:
//  - a full repaint of the view (gutter, text and minimap) anywhere in the text;
//  - scrolling to the end (the bottom command) and repainting;
//  - typing a character at the end of the last line: the buffer change, the
//    highlighter rescan, the caret move and the repaint of the changed row.
// Goals: each of the first two below 16 ms, typing below 5 ms, on one core.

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
    const QStringList Lines = RepeatedSQLLines(kLines);
    Edit = std::make_unique<TInkEdit>();
    SetBenchFont(*Edit);
    Edit->SetHighlighter(&Highlighter);
    Edit->Gutter().SetShowLineNumbers(true);
    Edit->Gutter().SetAutoSize(true);
    Edit->Minimap().SetVisible(true);
    Edit->Minimap().SetWidth(110);
    Edit->SetLines(Lines);
    Image = ShowEditRows(*Edit, kRows);
  }

  void Paint(const QRect& Clip) { PaintEditInto(*Edit, Image, Clip); }
};

Fixture& Shared() { return SharedBenchFixture<Fixture>(); }

void BM_FullRepaint60Rows(benchmark::State& State) {
  Fixture& F = Shared();
  F.Edit->SetTopLine(kLines / 2);
  for (auto _ : State) F.Paint(F.Image.rect());
  State.counters["rows"] = F.Edit->LinesInWindow();
}
BENCHMARK(BM_FullRepaint60Rows)->Unit(benchmark::kMillisecond);

void BM_ScrollToEnd(benchmark::State& State) {
  Fixture& F = Shared();
  for (auto _ : State) {
    State.PauseTiming();
    F.Edit->CommandProcessor(ecEditorTop, QChar(), nullptr);
    F.Paint(F.Image.rect());
    State.ResumeTiming();
    F.Edit->CommandProcessor(ecEditorBottom, QChar(), nullptr);
    F.Paint(F.Image.rect());
  }
}
BENCHMARK(BM_ScrollToEnd)->Unit(benchmark::kMillisecond);

void BM_TypeCharAtEnd(benchmark::State& State) {
  Fixture& F = Shared();
  TypeAtEndOfLastLine(State, *F.Edit, F.Image, [&F](TInkEditStringList& L, int Last) {
    const QString S = L.Get(Last) + QLatin1Char('x');
    L.Put(Last, S);
    F.Edit->SetCaretXY({static_cast<int>(S.size()) + 1, Last + 1});
  });
}
BENCHMARK(BM_TypeCharAtEnd)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunEditorBenchmarks<Fixture>(argc, argv); }
