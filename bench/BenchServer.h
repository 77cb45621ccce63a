// What the engine benchmarks share: a fresh embedded server in a temporary
// folder with one user, BENCH, and a session connected to it; a raw SQLite
// database to measure the same work against; sizes read from the environment.
#pragma once

#include "db/OraServer.h"
#include "db/OraSession.h"

#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <string>

struct TBenchServer {
  QTemporaryDir root;
  std::unique_ptr<oradb::TOraSession> session;

  TBenchServer() {
    oradb::OraServerRoot::SetPath(root.path());
    const QString folder = QDir(root.path()).filePath(QStringLiteral("BENCH"));
    oradb::OraServerCatalog catalog(folder);
    catalog.Create();
    catalog.CreateUser(QStringLiteral("BENCH"), QStringLiteral("bench-pw"));
    session = std::make_unique<oradb::TOraSession>();
    session->SetConnectString(QStringLiteral("bench/bench-pw@localhost/BENCH"));
    session->Connect();
  }
};

// A positive number from the environment (DB_BENCH_ROWS, DB_BENCH_ROUNDS: a
// run shrunk for instruction counting under callgrind), else fallback.
inline int BenchEnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// Raw SQLite in a temporary folder, in the engine's journal mode.
struct TRawSqlite {
  QTemporaryDir root;
  sqlite3* db = nullptr;
  TRawSqlite() {
    sqlite3_open(QDir(root.path()).filePath(QStringLiteral("raw.db")).toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  }
  ~TRawSqlite() { sqlite3_close(db); }
  TRawSqlite(const TRawSqlite&) = delete;
  TRawSqlite& operator=(const TRawSqlite&) = delete;
  // Prepares and runs one text, stepping through every row; the rows.
  long long run(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    long long rows = 0;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) ++rows;
    sqlite3_finalize(st);
    return rows;
  }
};
