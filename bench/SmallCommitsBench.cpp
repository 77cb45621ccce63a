// Many small commits through the embedded engine: a definition commits the
// catalogue and a schema file together (a table made and dropped again: two
// such commits), and an ordinary commit writes one file (a row inserted and
// committed). The time of one round is the figure.
#include "BenchServer.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace oradb;

namespace {

TBenchServer& server() {
  static TBenchServer s;
  return s;
}

void DefinitionCommits(benchmark::State& state) {
  TOraSession& s = *server().session;
  for (auto _ : state) {
    s.ExecSQL(QStringLiteral("CREATE TABLE made (id NUMBER PRIMARY KEY, name VARCHAR2(20))"));
    s.ExecSQL(QStringLiteral("DROP TABLE made PURGE"));
  }
}
BENCHMARK(DefinitionCommits)->Unit(benchmark::kMicrosecond);

void OneFileCommits(benchmark::State& state) {
  TOraSession& s = *server().session;
  s.ExecSQL(QStringLiteral("CREATE TABLE rows_made (id NUMBER, name VARCHAR2(20))"));
  for (auto _ : state) {
    s.ExecSQL(QStringLiteral("INSERT INTO rows_made VALUES (1, 'one')"));
    s.Commit();
  }
  s.ExecSQL(QStringLiteral("DROP TABLE rows_made PURGE"));
}
BENCHMARK(OneFileCommits)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  server();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
