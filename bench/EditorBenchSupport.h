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
