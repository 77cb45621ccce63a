// Repeated statements through the embedded engine against the same work done
// on raw SQLite: 100,000 bound INSERTs in one transaction (goal: within 1.3x)
// and a primary-key lookup repeated 1,000 times (goal: within 1.5x). The
// ratios are printed.
#include "db/OraDriver.h"
#include "db/OraServer.h"
#include "db/OraSession.h"
#include "BenchServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace oradb;

namespace {

const int kRows = BenchEnvInt("DB_BENCH_ROWS", 100000);
constexpr int kLookups = 1000;

using Engine = TBenchServer;
using Raw = TRawSqlite;

[[gnu::noinline]] double rawInserts(Raw& r, const char* table) {
  sqlite3_exec(r.db, (std::string("CREATE TABLE ") + table + " (id INTEGER PRIMARY KEY, name TEXT, amount REAL)").c_str(), nullptr,
               nullptr, nullptr);
  QElapsedTimer t;
  t.start();
  sqlite3_exec(r.db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(r.db, (std::string("INSERT INTO ") + table + " VALUES (?, ?, ?)").c_str(), -1, &st, nullptr);
  for (int i = 0; i < kRows; ++i) {
    const QByteArray name = QByteArray("row ") + QByteArray::number(i);
    sqlite3_bind_int64(st, 1, i);
    sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 3, i * 0.5);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(r.db, "COMMIT", nullptr, nullptr, nullptr);
  return t.nsecsElapsed() / 1e6;
}

[[gnu::noinline]] double engineInserts(Engine& e, const QString& table) {
  OraConnection& c = e.session->Connection();
  std::vector<OraBind> none;
  c.Execute(QStringLiteral("CREATE TABLE %1 (id NUMBER(10) PRIMARY KEY, name VARCHAR2(40), amount NUMBER(12,2))").arg(table), none, {});
  const QString sql = QStringLiteral("INSERT INTO %1 VALUES (:id, :name, :amount)").arg(table);
  QElapsedTimer t;
  t.start();
  std::vector<OraBind> binds{{QStringLiteral("ID"), {}, ptInput}, {QStringLiteral("NAME"), {}, ptInput}, {QStringLiteral("AMOUNT"), {}, ptInput}};
  for (int i = 0; i < kRows; ++i) {
    binds[0].value = i;
    // The same text as the raw side's, built the same way (a formatting call would cost more than the insert's own layer work).
    binds[1].value = QString(QStringLiteral("row ") + QString::number(i));
    binds[2].value = i * 0.5;
    c.Execute(sql, binds, {});
  }
  c.Commit();
  return t.nsecsElapsed() / 1e6;
}

[[gnu::noinline]] double rawLookups(Raw& r, const char* table) {
  QElapsedTimer t;
  t.start();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(r.db, (std::string("SELECT name FROM ") + table + " WHERE id = ?").c_str(), -1, &st, nullptr);
  qint64 bytes = 0;
  for (int i = 0; i < kLookups; ++i) {
    sqlite3_bind_int64(st, 1, (i * 97) % kRows);
    // The value is read, as the engine's fetch reads it, not only its length.
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0)) bytes += sqlite3_column_bytes(st, 0);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  benchmark::DoNotOptimize(bytes);
  return t.nsecsElapsed() / 1e6;
}

[[gnu::noinline]] double engineLookups(Engine& e, const QString& table) {
  OraConnection& c = e.session->Connection();
  const QString sql = QStringLiteral("SELECT name FROM %1 WHERE id = :id").arg(table);
  std::vector<OraBind> binds{{QStringLiteral("ID"), {}, ptInput}};
  QElapsedTimer t;
  t.start();
  qint64 bytes = 0;
  for (int i = 0; i < kLookups; ++i) {
    binds[0].value = (i * 97) % kRows;
    auto cursor = c.Execute(sql, binds, {});
    std::vector<std::vector<QVariant>> rows;
    cursor->Fetch(1, rows);
    if (!rows.empty()) bytes += rows[0][0].toString().size();
  }
  benchmark::DoNotOptimize(bytes);
  return t.nsecsElapsed() / 1e6;
}

// Each side is timed over a few rounds, alternately, and its best round
// counts: on a shared machine a single round mostly measures the neighbours.
const int kInsertRounds = BenchEnvInt("DB_BENCH_ROUNDS", 3);
const int kLookupRounds = BenchEnvInt("DB_BENCH_ROUNDS", 5);

void BoundInserts(benchmark::State& state) {
  for (auto _ : state) {
    Raw raw;
    Engine engine;
    double r = 1e300, e = 1e300;
    std::string name;
    for (int round = 1; round <= kInsertRounds; ++round) {
      name = "t" + std::to_string(round);
      r = std::min(r, rawInserts(raw, name.c_str()));
      e = std::min(e, engineInserts(engine, QString::fromStdString(name)));
    }
    state.counters["ratio"] = e / r;
    std::printf("%d bound INSERTs in one transaction: engine %.1f ms, raw SQLite %.1f ms, ratio %.2f (goal <= 1.3)\n", kRows, e, r, e / r);
    double rl = 1e300, el = 1e300;
    for (int round = 0; round < kLookupRounds; ++round) {
      rl = std::min(rl, rawLookups(raw, name.c_str()));
      el = std::min(el, engineLookups(engine, QString::fromStdString(name)));
    }
    state.counters["lookup_ratio"] = el / rl;
    std::printf("%d primary-key lookups: engine %.2f ms, raw SQLite %.2f ms, ratio %.2f (goal <= 1.5)\n", kLookups, el, rl, el / rl);
  }
}
BENCHMARK(BoundInserts)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
