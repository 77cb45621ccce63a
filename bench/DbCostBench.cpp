// What the engine's reading of SQL costs against raw SQLite doing the same
// work: a script of INSERTs with literal values (goal: within 2x), lookups by
// a literal key (within 2x), scans with SUBSTR and NVL in WHERE (within 2x),
// and CONNECT BY LEVEL <= 1,000,000 (under 2 s; raw: the recursive WITH that
// makes the same rows), and statements of one chain of thousands of operators
// (linear in its length), and conditions of one run of thousands of ORs or
// ANDs (linear in its length too), and PL/SQL conditions in a loop. Bound INSERTs are DbStatementBench's. Each figure is
// the best of a few rounds; the ratios are printed.
#include "BenchServer.h"

#include "db/OraDriver.h"
#include "db/OraError.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

using namespace oradb;

namespace {

const int kRows = BenchEnvInt("DB_BENCH_ROWS", 20000);
const int kLookups = 1000;
const int kLevels = BenchEnvInt("DB_BENCH_LEVELS", 1000000);
const int kRounds = BenchEnvInt("DB_BENCH_ROUNDS", 3);

using Raw = TRawSqlite;

qint64 engineRun(TBenchServer& e, const QString& sql) {
  std::vector<OraBind> none;
  auto cursor = e.session->Connection().Execute(sql, none, {});
  qint64 rows = 0;
  if (cursor->IsQuery())
    for (std::vector<std::vector<QVariant>> block; cursor->Fetch(1000, block); block.clear()) rows += qint64(block.size());
  return rows;
}

double millis(const std::function<void()>& work) {
  QElapsedTimer t;
  t.start();
  work();
  return t.nsecsElapsed() / 1e6;
}

std::string insertText(const char* table, int i) {
  return std::string("INSERT INTO ") + table + " VALUES (" + std::to_string(i) + ", 'row " + std::to_string(i) + "', " +
         std::to_string(i % 7 == 0 ? -1 : i / 2) + ")";
}

void report(benchmark::State& state, const char* what, const char* counter, double engine, double raw, const char* goal) {
  state.counters[counter] = engine / raw;
  std::printf("%s: engine %.1f ms, raw SQLite %.1f ms, ratio %.2f (goal %s)\n", what, engine, raw, engine / raw, goal);
}

void LiteralStatements(benchmark::State& state) {
  for (auto _ : state) {
    Raw raw;
    TBenchServer engine;
    double r = 1e300, e = 1e300;
    std::string table;
    for (int round = 1; round <= kRounds; ++round) {
      table = "t" + std::to_string(round);
      raw.run("CREATE TABLE " + table + " (id INTEGER PRIMARY KEY, name TEXT, amount REAL)");
      engineRun(engine, QStringLiteral("CREATE TABLE %1 (id NUMBER(10) PRIMARY KEY, name VARCHAR2(40), amount NUMBER(12,2))")
                            .arg(QString::fromStdString(table)));
      r = std::min(r, millis([&] {
                     raw.run("BEGIN");
                     for (int i = 0; i < kRows; ++i) raw.run(insertText(table.c_str(), i));
                     raw.run("COMMIT");
                   }));
      e = std::min(e, millis([&] {
                     for (int i = 0; i < kRows; ++i) engineRun(engine, QString::fromStdString(insertText(table.c_str(), i)));
                     engine.session->Connection().Commit();
                   }));
      // Nulls for NVL to replace.
      raw.run("UPDATE " + table + " SET amount = NULL WHERE amount < 0");
      engineRun(engine, QStringLiteral("UPDATE %1 SET amount = NULL WHERE amount < 0").arg(QString::fromStdString(table)));
      engine.session->Connection().Commit();
    }
    report(state, (std::to_string(kRows) + " INSERTs with literals, one transaction").c_str(), "insert_ratio", e, r, "<= 2");
    auto lookup = [&](int i) { return "SELECT name FROM " + table + " WHERE id = " + std::to_string((i * 97) % kRows); };
    r = e = 1e300;
    for (int round = 0; round < kRounds; ++round) {
      r = std::min(r, millis([&] {
                     for (int i = 0; i < kLookups; ++i) raw.run(lookup(i));
                   }));
      e = std::min(e, millis([&] {
                     for (int i = 0; i < kLookups; ++i) engineRun(engine, QString::fromStdString(lookup(i)));
                   }));
    }
    report(state, "1000 lookups by a literal key", "lookup_ratio", e, r, "<= 2");
    struct Scan {
      const char* what;
      const char* counter;
      std::string raw, engine;
    };
    const Scan scans[] = {
        {"scan with SUBSTR in WHERE", "substr_ratio", "SELECT COUNT(*) FROM " + table + " WHERE substr(name, 1, 5) = 'row 1'",
         "SELECT COUNT(*) FROM " + table + " WHERE SUBSTR(name, 1, 5) = 'row 1'"},
        {"scan with NVL in WHERE", "nvl_ratio", "SELECT COUNT(*) FROM " + table + " WHERE ifnull(amount, 0) > 100",
         "SELECT COUNT(*) FROM " + table + " WHERE NVL(amount, 0) > 100"},
    };
    for (const Scan& s : scans) {
      r = e = 1e300;
      for (int round = 0; round < kRounds; ++round) {
        r = std::min(r, millis([&] { raw.run(s.raw); }));
        e = std::min(e, millis([&] { engineRun(engine, QString::fromStdString(s.engine)); }));
      }
      report(state, s.what, s.counter, e, r, "<= 2");
    }
  }
}
BENCHMARK(LiteralStatements)->Unit(benchmark::kMillisecond)->Iterations(1);

void ConnectByLevel(benchmark::State& state) {
  for (auto _ : state) {
    Raw raw;
    TBenchServer engine;
    const std::string n = std::to_string(kLevels);
    const double r = millis([&] {
      raw.run("WITH RECURSIVE h(l) AS (SELECT 1 UNION ALL SELECT l + 1 FROM h WHERE l < " + n + ") SELECT l FROM h");
    });
    qint64 rows = 0;
    const double e = millis([&] { rows = engineRun(engine, QStringLiteral("SELECT LEVEL FROM dual CONNECT BY LEVEL <= %1").arg(kLevels)); });
    state.counters["ms"] = e;
    std::printf("CONNECT BY LEVEL <= %d (%lld rows fetched): engine %.0f ms (goal < 2000), raw recursive WITH %.0f ms\n", kLevels,
                static_cast<long long>(rows), e, r);
  }
}
BENCHMARK(ConnectByLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

// CASE nested DB_BENCH_CASE_DEPTH levels deep (15 by default): what reading
// and running the statement costs as the depth grows. The engine's text for
// it grows faster than the depth, so from about 20 levels the engine
// underneath refuses it (ORA-03001), which is printed.
void NestedCase(benchmark::State& state) {
  const int depth = BenchEnvInt("DB_BENCH_CASE_DEPTH", 15);
  for (auto _ : state) {
    TBenchServer engine;
    // A text of its own each round: a repeated text would not be read again.
    auto text = [&](int round) {
      QString sql = QStringLiteral("SELECT ");
      for (int i = 0; i < depth; ++i) sql += QStringLiteral("CASE WHEN %1 > 0 THEN ").arg(i);
      sql += QStringLiteral("'x%1'").arg(round);
      for (int i = 0; i < depth; ++i) sql += QStringLiteral(" ELSE 'y' END");
      return sql + QStringLiteral(" FROM dual");
    };
    double e = 1e300;
    try {
      for (int round = 0; round < kRounds; ++round) e = std::min(e, millis([&] { engineRun(engine, text(round)); }));
    } catch (const EOraError& error) {
      std::printf("CASE nested %d levels: %s\n", depth, error.Message().toUtf8().constData());
      continue;
    }
    state.counters["ms"] = e;
    std::printf("CASE nested %d levels: engine %.0f ms\n", depth, e);
  }
}
BENCHMARK(NestedCase)->Unit(benchmark::kMillisecond)->Iterations(1);

// A CLOB grown by || in a PL/SQL loop: amortised, so the cost grows with the
// length, not with its square.
void ClobAppend(benchmark::State& state) {
  const int turns = BenchEnvInt("DB_BENCH_CLOB_TURNS", 8192);
  for (auto _ : state) {
    TBenchServer engine;
    const QString block = QStringLiteral("DECLARE c CLOB; BEGIN FOR i IN 1 .. %1 LOOP c := c || RPAD('x', 1024, 'x'); END LOOP; END;")
                              .arg(turns);
    const double e = millis([&] { engineRun(engine, block); });
    state.counters["ms"] = e;
    std::printf("CLOB grown by || to %d KiB in a loop: engine %.0f ms\n", turns, e);
  }
}
BENCHMARK(ClobAppend)->Unit(benchmark::kMillisecond)->Iterations(1);

// A statement of one long chain of || and one of || with + every twentieth
// term (the value stays a short number: '' is NULL), as generated SQL writes
// them, read, translated and run: the cost grows with the chain's length,
// not faster (Arg: its terms).
void ChainTranslation(benchmark::State& state) {
  const int terms = int(state.range(0));
  TBenchServer engine;
  auto text = [&](int round, bool arithmetic) {
    QString sql = QStringLiteral("SELECT LENGTH('%1'").arg(round);
    for (int i = 1; i < terms; ++i)
      sql += !arithmetic ? QStringLiteral(" || '%1'").arg(i % 10) : i % 20 ? QStringLiteral(" || ''") : QStringLiteral(" + 1");
    return sql + QStringLiteral(") FROM dual");
  };
  int round = 0;
  for (auto _ : state) {
    // A text of its own each round: a repeated text would not be read again.
    state.counters["joins_ms"] = millis([&] { engineRun(engine, text(++round, false)); });
    state.counters["mixed_ms"] = millis([&] { engineRun(engine, text(++round, true)); });
  }
}
BENCHMARK(ChainTranslation)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A query whose WHERE is one run of OR, of AND within it, as tools generate
// them (id = 1 OR id = 2 OR ...): read, translated and run over a table of a
// thousand rows; the cost grows with the run's length, not faster (Arg: its
// arms, up to the 65,535 a generated list may reach).
void LogicRunStatement(benchmark::State& state) {
  const int arms = int(state.range(0));
  TBenchServer engine;
  engineRun(engine, QStringLiteral("CREATE TABLE arms (id NUMBER)"));
  engineRun(engine, QStringLiteral("INSERT INTO arms SELECT LEVEL FROM dual CONNECT BY LEVEL <= 1000"));
  auto text = [&](int round, const char* op) {
    QString sql = QStringLiteral("SELECT COUNT(*) FROM arms WHERE id = %1").arg(round);
    for (int i = 1; i < arms; ++i) sql += QStringLiteral(" %1 id %2 %3").arg(QLatin1String(op), QLatin1String(*op == 'O' ? "=" : "<>")).arg(i);
    return sql;
  };
  int round = 0;
  for (auto _ : state) {
    state.counters["or_ms"] = millis([&] { engineRun(engine, text(++round, "OR")); });
    state.counters["and_ms"] = millis([&] { engineRun(engine, text(++round, "AND")); });
  }
}
BENCHMARK(LogicRunStatement)->Arg(5000)->Arg(65535)->Unit(benchmark::kMillisecond)->Iterations(1);

// PL/SQL conditions in a loop of a few thousand turns: a BOOLEAN given a
// simple condition, one of AND that one statement answers (no operand could
// run or fail), one whose operands are read one by one as the language
// short-circuits (an element, which may not exist), and an IF of the last.
void PlsqlConditions(benchmark::State& state) {
  const int turns = BenchEnvInt("DB_BENCH_PLSQL_TURNS", 5000);
  const struct {
    const char* counter;
    const char* body;
  } forms[] = {
      {"simple_ms", "b := i > 0;"},
      {"and_ms", "b := i > 0 AND k = 0;"},
      {"and_element_ms", "b := i > 0 AND v(1) = 0;"},
      {"if_and_element_ms", "IF i > 0 AND v(1) = 0 THEN k := 0; END IF;"},
  };
  for (auto _ : state) {
    TBenchServer engine;
    for (const auto& form : forms) {
      const QString block = QStringLiteral("DECLARE TYPE t IS TABLE OF NUMBER; v t := t(0); b BOOLEAN; k NUMBER := 0; BEGIN FOR i IN 1 .. %1 LOOP %2 END LOOP; END;")
                                .arg(turns)
                                .arg(QLatin1String(form.body));
      const double e = millis([&] { engineRun(engine, block); });
      state.counters[form.counter] = e;
      std::printf("PL/SQL %s x %d: engine %.0f ms\n", form.body, turns, e);
    }
  }
}
BENCHMARK(PlsqlConditions)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
