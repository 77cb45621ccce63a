// What the editor widget benchmarks share: one lazily made fixture that owns
// a shown editor, painting it into an image, and a main() that runs the
// benchmarks inside a QApplication and frees the widgets before it.
#pragma once

#include "editor/widget/InkEdit.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>

// Paints the editor into Image, clipped to Clip.
inline void PaintEditInto(TCustomInkEdit& Edit, QImage& Image, const QRect& Clip) {
  QPainter P(&Image);
  Edit.PaintTo(P, Clip);
}

// The benchmarks' font, fixed so that timings do not hang on the machine's default.
inline void SetBenchFont(TCustomInkEdit& Edit) {
  QFont F(QStringLiteral("DejaVu Sans Mono"));
  F.setPixelSize(14);
  Edit.SetFont(F);
}

// Shows the editor with a view Rows rows high and answers the image to paint it into.
inline QImage ShowEditRows(TCustomInkEdit& Edit, int Rows) {
  Edit.resize(1000, Rows * Edit.LineHeight() + 2 * Edit.frameWidth() + 20);
  Edit.show();
  QApplication::processEvents();
  return QImage(Edit.viewport()->size(), QImage::Format_RGB32);
}

// Times keystrokes at the end of the last line: TypeOne adds one character
// there, then the caret's row is repainted into Image. Every 200 characters,
// untimed, the line gets its text back, and so it does when the run ends.
template <class TTypeOne>
void TypeAtEndOfLastLine(benchmark::State& State, TCustomInkEdit& Edit, QImage& Image, TTypeOne TypeOne) {
  TInkEditStringList& L = Edit.Lines();
  const int Last = L.Count() - 1;
  const QString Original = L.Get(Last);
  Edit.CommandProcessor(ecEditorBottom, QChar(), nullptr);
  PaintEditInto(Edit, Image, Image.rect());
  int Typed = 0;
  for (auto _ : State) {
    if (++Typed > 200) {
      State.PauseTiming();
      L.Put(Last, Original);
      Edit.SetCaretXY({static_cast<int>(Original.size()) + 1, Last + 1});
      Typed = 0;
      State.ResumeTiming();
    }
    TypeOne(L, Last);
    const QPoint P = Edit.RowColumnToPixels(Edit.DisplayXY());
    PaintEditInto(Edit, Image, QRect(0, P.y(), Image.width(), Edit.LineHeight()));
  }
  L.Put(Last, Original);
}

template <class TFixture>
std::unique_ptr<TFixture>& BenchFixtureSlot() {
  static std::unique_ptr<TFixture> Slot;
  return Slot;
}

template <class TFixture>
TFixture& SharedBenchFixture() {
  auto& Slot = BenchFixtureSlot<TFixture>();
  if (!Slot) Slot = std::make_unique<TFixture>();
  return *Slot;
}

template <class TFixture>
int RunEditorBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SharedBenchFixture<TFixture>();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  BenchFixtureSlot<TFixture>().reset();  // the widgets go before the application
  return 0;
}
