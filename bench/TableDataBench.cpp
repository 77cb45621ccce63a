// Exporting the 100,000 rows of a table as delimited text and as INSERT
// statements, and importing the delimited text back into INSERT statements.
// Each benchmark reports rows per second. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bin/schema_tools_bench
#include "db/OraDataSet.h"
#include "db/OraServer.h"
#include "db/OraSession.h"
#include "schema/tools/TableDataExport.h"
#include "schema/tools/TableDataImport.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace oradb;

namespace {

// QUILLET_BENCH_ROWS overrides the row count (for a quick look).
const int KRows = qEnvironmentVariableIsSet("QUILLET_BENCH_ROWS") ? qEnvironmentVariableIntValue("QUILLET_BENCH_ROWS") : 100000;

// The query points to the session and the session works on files under root, so this member order
// matters: destruction runs query, session, root.
struct BigTable {
  QTemporaryDir root;
  TOraSession session;
  TOraQuery query;

  BigTable() {
    OraServerRoot::SetPath(root.path());
    OraServerCatalog catalog(QDir(root.path()).filePath(QStringLiteral("BENCH")));
    catalog.Create();
    catalog.CreateUser(QStringLiteral("BENCH"), QStringLiteral("bench-pw"));
    session.SetConnectString(QStringLiteral("bench/bench-pw@localhost/BENCH"));
    session.SetLoginPrompt(false);
    session.Connect();
    session.ExecSQL(QStringLiteral("CREATE TABLE people (id NUMBER, name VARCHAR2(60), amount NUMBER(12,2), born DATE)"));
    // Row 7 becomes the name Name '7'; x, the amount 10.5 and the date 8 January 2000. The quotes
    // and the semicolon put characters into the text that matter in SQL, and MOD keeps the day
    // offset between 0 and 8999.
    session.ExecSQL(QStringLiteral("INSERT INTO people SELECT level, 'Name ''' || level || '''; x', level * 1.5, "
                                   "TO_DATE('01.01.2000', 'DD.MM.YYYY') + MOD(level, 9000) FROM dual CONNECT BY level <= %1")
                        .arg(KRows));
    session.Commit();
    query.SetSession(&session);
    query.SetSQLText(QStringLiteral("SELECT * FROM people ORDER BY id"));
    query.FetchAll = true;
    query.Open();
    // All rows are brought in here, because job() takes its record numbers from RecordCount().
    query.FetchAllRows();
  }

  // Record numbers count from 1. The job keeps a pointer to this object's query, so it must not
  // outlive the table.
  TExportJob job() {
    TExportJob j;
    j.DataSet = &query;
    for (int r = 1; r <= query.RecordCount(); ++r) j.RecNos << r;
    j.Columns = {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("AMOUNT"), QStringLiteral("BORN")};
    j.Schema = QStringLiteral("BENCH");
    j.Table = QStringLiteral("PEOPLE");
    return j;
  }
};

BigTable& table() {
  static BigTable t;
  return t;
}

// Expects the total over all iterations, since kIsRate divides the counter by the whole measured
// time; call it after the loop.
void Report(benchmark::State& state, const char* what, qint64 rows) {
  state.counters["rows_per_second"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
  state.SetItemsProcessed(rows);
  std::printf("%s: %lld rows\n", what, static_cast<long long>(rows));
}

void BM_ExportDelimited(benchmark::State& state) {
  // The first call to table() also builds and fills it; this happens before the loop, where the
  // clock is not yet running.
  const TExportJob job = table().job();
  TExportSettings s;
  qint64 rows = 0;
  for (auto _ : state) {
    const QString text = ExportText(*ExportTableRows(s, job), 0);
    benchmark::DoNotOptimize(text.size());
    rows += job.RecNos.size();
  }
  Report(state, "delimited export", rows);
}

void BM_ExportInserts(benchmark::State& state) {
  const TExportJob job = table().job();
  TExportSettings s;
  // Goes with the 1 passed to ExportText below; the delimited runs leave Format at its default and
  // pass 0.
  s.Format = 1;
  s.CommitInterval = 1000;
  qint64 rows = 0;
  for (auto _ : state) {
    const QString text = ExportText(*ExportTableRows(s, job), 1);
    benchmark::DoNotOptimize(text.size());
    rows += job.RecNos.size();
  }
  Report(state, "INSERT export", rows);
}

void BM_ImportDelimited(benchmark::State& state) {
  TExportSettings s;
  TImportJob job;
  // The input is the delimited export of the same rows, made before the loop so that only the
  // import is timed.
  job.Text = ExportText(*ExportTableRows(s, table().job()), 0);
  // Same names and order as the columns in job(), because the text was exported from them.
  job.Columns = {{"ID", ftFloat}, {"NAME", ftString}, {"AMOUNT", ftFloat}, {"BORN", ftDateTime}};
  job.Schema = QStringLiteral("BENCH");
  job.Table = QStringLiteral("PEOPLE_COPY");
  job.CommitInterval = 1000;
  qint64 rows = 0;
  for (auto _ : state) {
    // The statements are only built as text and not run, so no PEOPLE_COPY table is needed.
    const QString text = *ImportStatements(job);
    benchmark::DoNotOptimize(text.size());
    rows += KRows;
  }
  Report(state, "delimited import", rows);
}

// One iteration already covers the whole table, so the library is kept from repeating it to reach
// its minimum time.
BENCHMARK(BM_ExportDelimited)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportInserts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportDelimited)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // Comes before Initialize, so Qt takes its own options out of argv first.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
