// Reloading the object tree of a schema that holds 10,000 tables: the time
// until the folders with all their rows stand, and the time to open the Tables
// folder and scroll it from top to bottom. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bin/schema_bench
#include "db/OraServer.h"
#include "db/OraSession.h"
#include "schema/ObjectTree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace oradb;

namespace {

struct BigSchema {
  QTemporaryDir root;
  std::unique_ptr<TObjectTreeFrame> frame;

  BigSchema() {
    OraServerRoot::SetPath(root.path());
    const QString folder = QDir(root.path()).filePath(QStringLiteral("BENCH"));
    OraServerCatalog catalog(folder);
    catalog.Create();
    catalog.CreateUser(QStringLiteral("BENCH"), QStringLiteral("bench-pw"));
    frame = std::make_unique<TObjectTreeFrame>();
    frame->resize(300, 800);
    TOraSession* s = frame->Session();
    s->SetConnectString(QStringLiteral("bench/bench-pw@localhost/BENCH"));
    s->SetLoginPrompt(false);
    s->Connect();
    for (int i = 0; i < 10000; ++i)
      s->ExecSQL(QStringLiteral("CREATE TABLE T%1 (ID NUMBER)").arg(i, 5, 10, QLatin1Char('0')));
    frame->show();
  }
};

BigSchema& schema() {
  static BigSchema s;
  return s;
}

void ReloadTenThousandTables(benchmark::State& state) {
  TObjectTreeFrame& f = *schema().frame;
  double worstMs = 0, worstScrollMs = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    f.SetSchemaParam(QStringLiteral("BENCH"));
    TObjectTreeItem* tables = f.FolderItem(QStringLiteral("Tables"));
    if (!tables || tables->childCount() != 10000) state.SkipWithError("expected 10,000 tables");
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    tables->setExpanded(true);
    QScrollBar* bar = f.VirtualDrawTree()->verticalScrollBar();
    for (int v = bar->minimum(); v <= bar->maximum(); v += bar->pageStep()) {
      bar->setValue(v);
      f.VirtualDrawTree()->viewport()->repaint();
    }
    const double scrollMs = double(timer.nsecsElapsed()) / 1e6;
    tables->setExpanded(false);
    worstMs = std::max(worstMs, ms);
    worstScrollMs = std::max(worstScrollMs, scrollMs);
  }
  std::printf("reload with 10,000 tables: worst %.1f ms; open and scroll the folder: worst %.1f ms\n", worstMs,
              worstScrollMs);
}
BENCHMARK(ReloadTenThousandTables)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
