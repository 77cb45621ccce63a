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
    QFont F(QStringLiteral("DejaVu Sans Mono"));
    F.setPixelSize(14);
    Edit->SetFont(F);
    Edit->SetHighlighter(&Highlighter);
    Edit->Gutter().SetShowLineNumbers(true);
    Edit->Gutter().SetAutoSize(true);
    Edit->Minimap().SetVisible(true);
    Edit->Minimap().SetWidth(110);
    Edit->SetLines(Lines);
    Edit->resize(1000, kRows * Edit->LineHeight() + 2 * Edit->frameWidth() + 20);
    Edit->show();
    QApplication::processEvents();
    Image = QImage(Edit->viewport()->size(), QImage::Format_RGB32);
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
  TInkEditStringList& L = F.Edit->Lines();
  const int Last = L.Count() - 1;
  const QString Original = L.Get(Last);
  F.Edit->CommandProcessor(ecEditorBottom, QChar(), nullptr);
  F.Paint(F.Image.rect());
  int Typed = 0;
  for (auto _ : State) {
    if (++Typed > 200) {
      State.PauseTiming();
      L.Put(Last, Original);
      F.Edit->SetCaretXY({static_cast<int>(Original.size()) + 1, Last + 1});
      Typed = 0;
      State.ResumeTiming();
    }
    const QString S = L.Get(Last) + QLatin1Char('x');
    L.Put(Last, S);
    F.Edit->SetCaretXY({static_cast<int>(S.size()) + 1, Last + 1});
    const QPoint P = F.Edit->RowColumnToPixels(F.Edit->DisplayXY());
    F.Paint(QRect(0, P.y(), F.Image.width(), F.Edit->LineHeight()));
  }
  L.Put(Last, Original);
}
BENCHMARK(BM_TypeCharAtEnd)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunEditorBenchmarks<Fixture>(argc, argv); }
