// Many small commits through the embedded engine: a definition commits the
// catalogue and a schema file together (a table made and dropped again: two
// such commits), and an ordinary commit writes one file (a row inserted and
// committed), also while another schema's file is attached to the session;
// and a commit writes rows in two schemas' files. The time of one round is
// the figure.
#include "BenchServer.h"

#include "db/OraSession.h"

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

// OTHER's table, which BENCH may read and write.
void otherSchemaTable() {
  static bool made = false;
  if (made) return;
  made = true;
  oradb::OraServerCatalog(QDir(server().root.path()).filePath(QStringLiteral("BENCH"))).CreateUser(QStringLiteral("OTHER"), QStringLiteral("other-pw"));
  TOraSession other;
  other.SetConnectString(QStringLiteral("other/other-pw@localhost/BENCH"));
  other.Connect();
  other.ExecSQL(QStringLiteral("CREATE TABLE kept (id NUMBER, name VARCHAR2(20))"));
  other.ExecSQL(QStringLiteral("GRANT SELECT, INSERT ON kept TO bench"));
}

void OneFileCommitsBesideAnotherSchema(benchmark::State& state) {
  TOraSession& s = *server().session;
  otherSchemaTable();
  s.ExecSQL(QStringLiteral("SELECT COUNT(*) FROM other.kept"));  // its file stays attached
  s.ExecSQL(QStringLiteral("CREATE TABLE rows_made (id NUMBER, name VARCHAR2(20))"));
  for (auto _ : state) {
    s.ExecSQL(QStringLiteral("INSERT INTO rows_made VALUES (1, 'one')"));
    s.Commit();
  }
  s.ExecSQL(QStringLiteral("DROP TABLE rows_made PURGE"));
}
BENCHMARK(OneFileCommitsBesideAnotherSchema)->Unit(benchmark::kMicrosecond);

void TwoSchemaCommits(benchmark::State& state) {
  TOraSession& s = *server().session;
  otherSchemaTable();
  s.ExecSQL(QStringLiteral("CREATE TABLE rows_made (id NUMBER, name VARCHAR2(20))"));
  for (auto _ : state) {
    s.ExecSQL(QStringLiteral("INSERT INTO rows_made VALUES (1, 'one')"));
    s.ExecSQL(QStringLiteral("INSERT INTO other.kept VALUES (1, 'one')"));
    s.Commit();
  }
  s.ExecSQL(QStringLiteral("DROP TABLE rows_made PURGE"));
}
BENCHMARK(TwoSchemaCommits)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  server();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
