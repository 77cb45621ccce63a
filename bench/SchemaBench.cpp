// Reloading the object tree of a schema that holds 10,000 tables: the time
// until the folders with all their rows stand, and the time to open the Tables
// folder and scroll it from top to bottom. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bin/schema_bench
#include "db/OraServer.h"
#include "db/OraSession.h"
#include "controls/VXPageControl.h"
#include "schema/ObjectTree.h"
#include "schema/pages/DBGrid.h"
#include "schema/pages/DataTab.h"
#include "schema/pages/TableBrowser.h"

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

// The number of tables (QUILLET_BENCH_TABLES, default 10,000) and the server
// folder: QUILLET_BENCH_DIR keeps the made schema for the next run, since
// making 10,000 tables on the embedded engine takes long.
int TableCount() {
  const int N = qEnvironmentVariableIntValue("QUILLET_BENCH_TABLES");
  return N > 0 ? N : 10000;
}

struct BigSchema {
  QTemporaryDir temp;
  std::unique_ptr<TObjectTreeFrame> frame;

  BigSchema() {
    const QString root = qEnvironmentVariable("QUILLET_BENCH_DIR", temp.path());
    OraServerRoot::SetPath(root);
    const QString folder = QDir(root).filePath(QStringLiteral("BENCH"));
    const bool made = QDir(folder).exists();
    if (!made) {
      OraServerCatalog catalog(folder);
      catalog.Create();
      catalog.CreateUser(QStringLiteral("BENCH"), QStringLiteral("bench-pw"));
    }
    frame = std::make_unique<TObjectTreeFrame>();
    frame->resize(300, 800);
    TOraSession* s = frame->Session();
    s->SetConnectString(QStringLiteral("bench/bench-pw@localhost/BENCH"));
    s->SetLoginPrompt(false);
    s->Connect();
    if (!made) {
      QElapsedTimer timer;
      timer.start();
      for (int i = 0; i < TableCount(); ++i) {
        s->ExecSQL(QStringLiteral("CREATE TABLE T%1 (ID NUMBER)").arg(i, 5, 10, QLatin1Char('0')));
        if ((i + 1) % 1000 == 0) std::fprintf(stderr, "%d tables made in %.1f s\n", i + 1, timer.elapsed() / 1000.0);
      }
      // 1,000,000 rows as the cross product of two thousand-row lists.
      s->ExecSQL(QStringLiteral("CREATE TABLE K (N NUMBER)"));
      s->ExecSQL(QStringLiteral("INSERT INTO K SELECT LEVEL - 1 FROM DUAL CONNECT BY LEVEL <= 1000"));
      s->ExecSQL(QStringLiteral("CREATE TABLE BIG (ID NUMBER, NAME VARCHAR2(30))"));
      s->ExecSQL(QStringLiteral("INSERT INTO BIG SELECT a.N * 1000 + b.N, 'Row ' || (a.N * 1000 + b.N) FROM K a, K b"));
      s->ExecSQL(QStringLiteral("COMMIT"));
      std::fprintf(stderr, "schema made in %.1f s\n", timer.elapsed() / 1000.0);
    }
    frame->show();
  }
};

// Made on first use, freed before the application goes.
std::unique_ptr<BigSchema> bigSchema;
BigSchema& schema() {
  if (!bigSchema) bigSchema = std::make_unique<BigSchema>();
  return *bigSchema;
}

void ReloadTenThousandTables(benchmark::State& state) {
  TObjectTreeFrame& f = *schema().frame;
  double worstMs = 0, worstScrollMs = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    f.SetSchemaParam(QStringLiteral("BENCH"));
    TObjectTreeItem* tables = f.FolderItem(QStringLiteral("Tables"));
    if (!tables || tables->childCount() != TableCount() + 2) state.SkipWithError("expected every table");
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    tables->setExpanded(true);
    QScrollBar* bar = f.VirtualDrawTree()->verticalScrollBar();
    for (int v = bar->minimum(); v <= bar->maximum(); v += std::max(1, bar->pageStep())) {
      bar->setValue(v);
      f.VirtualDrawTree()->viewport()->repaint();
    }
    const double scrollMs = double(timer.nsecsElapsed()) / 1e6;
    tables->setExpanded(false);
    worstMs = std::max(worstMs, ms);
    worstScrollMs = std::max(worstScrollMs, scrollMs);
  }
  std::printf("reload with %d tables: worst %.1f ms; open and scroll the folder: worst %.1f ms\n", TableCount() + 2, worstMs,
              worstScrollMs);
}
BENCHMARK(ReloadTenThousandTables)->Iterations(3)->Unit(benchmark::kMillisecond);

// The data page of a 1,000,000-row table: the time until the first rows
// stand in the grid, and the time to scroll to the end of what was fetched
// and let the grid fetch the next block.
void OpenMillionRowDataPage(benchmark::State& state) {
  TOraSession* s = schema().frame->Session();
  TTableBrowserFrame page(nullptr, s, QStringLiteral("BENCH"));
  page.resize(800, 600);
  page.show();
  page.SetObjectName(QStringLiteral("BIG"));
  for (int i = 0; i < page.PageControl()->count(); ++i)
    if (page.PageControl()->PageCaption(i) == QStringLiteral("Data")) page.PageControl()->setCurrentIndex(i);
  double worstOpen = 0, worstMore = 0;
  int fetched = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    page.OpenQuery(true);
    TVXDBGrid* grid = page.DataTab()->DataDBGrid();
    QApplication::processEvents();
    const double open = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    grid->scrollToBottom();
    QApplication::processEvents();
    grid->scrollToBottom();
    QApplication::processEvents();
    const double more = double(timer.nsecsElapsed()) / 1e6;
    fetched = page.DataTab()->DataQuery()->RecordCount();
    worstOpen = std::max(worstOpen, open);
    worstMore = std::max(worstMore, more);
  }
  std::printf("data page of 1,000,000 rows: first rows worst %.1f ms; scrolling on: worst %.1f ms, %d rows fetched\n",
              worstOpen, worstMore, fetched);
}
BENCHMARK(OpenMillionRowDataPage)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bigSchema.reset();
  return 0;
}
