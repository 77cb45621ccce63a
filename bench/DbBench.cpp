// Opening a query on a 1,000,000-row table and fetching the first 500 rows,
// as the SQL editor's result grid does (goal: well below 100 ms).
#include "db/OraDataSet.h"
#include "db/OraServer.h"
#include "db/OraSession.h"
#include "BenchServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace oradb;

namespace {

// The base constructor has already connected the session when this body runs, so the table can be
// created and filled at once. The recursive WITH counts n from 1 to 1,000,000; n = 3 gives the row
// 3, 'row 3', 1.5.
struct BigTable : TBenchServer {
  BigTable() {
    session->ExecSQL(QStringLiteral("CREATE TABLE big (id NUMBER(10) PRIMARY KEY, name VARCHAR2(40), amount NUMBER(12,2), created DATE)"));
    session->ExecSQL(QStringLiteral(
        "INSERT INTO big WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 1000000) "
        "SELECT n, 'row ' || n, n * 0.5, DATE '2024-01-01' FROM c"));
    session->Commit();
  }
};

// Built on the first call and shared by later ones, so the costly fill happens once per process.
BigTable& table() {
  static BigTable t;
  return t;
}

void OpenAndFetchFirst500(benchmark::State& state) {
  TOraSession& s = *table().session;
  double worstMs = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    // A new query each turn, so no turn starts from an already open cursor.
    TOraQuery q;
    q.SetSession(&s);
    q.FetchRows = 500;
    q.SetSQLText(QStringLiteral("SELECT * FROM big"));
    q.Open();
    benchmark::DoNotOptimize(q.RecordCount());
    if (q.RecordCount() != 500) state.SkipWithError("expected 500 rows in the first block");
    q.Close();
    // Nanoseconds to milliseconds: 2,500,000 becomes 2.5. The slowest turn is kept because an
    // average would hide it.
    worstMs = std::max(worstMs, timer.nsecsElapsed() / 1e6);
  }
  state.counters["worst_ms"] = worstMs;
  std::printf("open + first 500 of 1,000,000 rows: worst %.2f ms\n", worstMs);
}
BENCHMARK(OpenAndFetchFirst500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Fills the table before the benchmarks start.
  table();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
