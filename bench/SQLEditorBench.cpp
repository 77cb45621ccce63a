// The result grid of the SQL editor on a wide table (30 columns) of 100,000
// rows: opening the query and showing the first block, fetching every row into
// the grid, and scrolling through it page by page (each step painted).
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bin/sqleditor_bench
#include "db/OraDataSet.h"
#include "db/OraServer.h"
#include "db/OraSession.h"
#include "grid/OutputFrame.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace oradb;

namespace {

// The same constant bounds the INSERT that fills the table and the check that every row reached
// the grid, so both change together.
constexpr int KRows = 100000;
// With id and created, 14 text and 14 number columns make the 30 that the printed report states as
// fixed text.
constexpr int KTextColumns = 14;
constexpr int KNumberColumns = 14;

// Members are destroyed in reverse order, so the session goes before the temporary folder that
// holds its files. The session is a pointer because it is made only after the server root is set.
struct WideTable {
  QTemporaryDir root;
  std::unique_ptr<TOraSession> session;

  WideTable() {
    OraServerRoot::SetPath(root.path());
    OraServerCatalog catalog(QDir(root.path()).filePath(QStringLiteral("BENCH")));
    catalog.Create();
    catalog.CreateUser(QStringLiteral("BENCH"), QStringLiteral("bench-pw"));
    session = std::make_unique<TOraSession>();
    session->SetConnectString(QStringLiteral("bench/bench-pw@localhost/BENCH"));
    session->Connect();
    QString Columns = QStringLiteral("id NUMBER(10) PRIMARY KEY, created DATE");
    QString Values = QStringLiteral("n, DATE '2024-01-01'");
    // Columns and Values must grow in step, since the INSERT names no columns and pairs them by
    // position.
    for (int I = 0; I < KTextColumns; ++I) {
      Columns += QStringLiteral(", text%1 VARCHAR2(40)").arg(I);
      Values += QStringLiteral(", 'value ' || n || ' of column %1'").arg(I);
    }
    for (int I = 0; I < KNumberColumns; ++I) {
      Columns += QStringLiteral(", amount%1 NUMBER(12,2)").arg(I);
      // The factor runs from 1.25 to 14.25, so the largest amount is 100000 * 14.25 = 1425000,
      // well within NUMBER(12,2).
      Values += QStringLiteral(", n * %1.25").arg(I + 1);
    }
    session->ExecSQL(QStringLiteral("CREATE TABLE wide (%1)").arg(Columns));
    // The recursion starts at 1 and adds rows while n < KRows, which gives exactly the ids 1 to
    // KRows. The first arg fills %1 with the bound and the second fills %2 with the value list;
    // swapping them would swap the texts.
    session->ExecSQL(QStringLiteral("INSERT INTO wide WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
                                    "SELECT %2 FROM c")
                         .arg(KRows)
                         .arg(Values));
    session->Commit();
  }
};

WideTable& table() {
  static WideTable t;
  return t;
}

struct Shown {
  TOutputFrame Frame;
  TOraQuery Query;
  Shown() {
    Frame.resize(1200, 700);
    Frame.show();
    Query.SetSession(table().session.get());
    // The block size that the check for 500 rows in OpenAndShowFirstBlock relies on.
    Query.FetchRows = 500;
    Query.SetSQLText(QStringLiteral("SELECT * FROM wide ORDER BY id"));
  }
  QTableView* Grid() { return Frame.GetActiveGrid(); }
  void Open() {
    Query.Open();
    Frame.AddDataGrid(QStringLiteral("Data: Sql1"), &Query, QStringLiteral("00:00:00.000"));
    QApplication::processEvents();
  }
};

void OpenAndShowFirstBlock(benchmark::State& state) {
  double worst = 0;
  for (auto _ : state) {
    // Built before the timer starts, so worst_ms leaves out making the frame, while the library's
    // own figure for the iteration includes it.
    Shown S;
    QElapsedTimer T;
    T.start();
    S.Open();
    S.Grid()->repaint();
    worst = std::max(worst, T.nsecsElapsed() / 1e6);
    if (S.Grid()->model()->rowCount() != 500) state.SkipWithError("expected the first block of 500 rows");
  }
  state.counters["worst_ms"] = worst;
  std::printf("open + show first block (500 of %d rows, 30 columns): worst %.1f ms\n", KRows, worst);
}
BENCHMARK(OpenAndShowFirstBlock)->Unit(benchmark::kMillisecond)->Iterations(3);

void FetchAllIntoGridAndScroll(benchmark::State& state) {
  for (auto _ : state) {
    Shown S;
    S.Open();
    // Started after Open, so fetch_ms does not count the first block.
    QElapsedTimer T;
    T.start();
    // The grid fetches block by block as it is scrolled to the end.
    QTableView* G = S.Grid();
    while (G->model()->canFetchMore({})) G->model()->fetchMore({});
    const double FetchMs = T.nsecsElapsed() / 1e6;
    if (G->model()->rowCount() != KRows) state.SkipWithError("not every row reached the grid");
    // Page by page from the top to the bottom, painting every step.
    QScrollBar* Bar = G->verticalScrollBar();
    const int Steps = 200;
    double WorstStep = 0;
    T.restart();
    // Both ends are included, which makes 201 painted positions for 200 steps.
    for (int I = 0; I <= Steps; ++I) {
      QElapsedTimer Step;
      Step.start();
      // Multiplying before dividing keeps the last step exactly at the end: with a maximum of
      // 99980, step 1 gives 499 and step 200 gives 99980, where dividing first would stop at
      // 99800.
      Bar->setValue(Bar->maximum() * I / Steps);
      G->viewport()->repaint();
      WorstStep = std::max(WorstStep, Step.nsecsElapsed() / 1e6);
    }
    const double ScrollMs = T.nsecsElapsed() / 1e6;
    state.counters["fetch_ms"] = FetchMs;
    state.counters["scroll_step_worst_ms"] = WorstStep;
    std::printf("fetch all %d rows into the grid: %.0f ms; %d scroll steps painted: %.0f ms (worst step %.1f ms)\n",
                KRows, FetchMs, Steps + 1, ScrollMs, WorstStep);
  }
}
BENCHMARK(FetchAllIntoGridAndScroll)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks the platform when it is constructed; a value
  // already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Fills the table here so that the first benchmark does not pay for it.
  table();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
