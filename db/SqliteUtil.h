#pragma once
// Thin RAII helpers over the engine's C interface for the layer's own
// catalogue work (not for user SQL, which goes through SqliteDriver).
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <vector>

namespace oradb {

class SqliteStmt {
public:
  SqliteStmt(sqlite3* db, const QString& sql);
  ~SqliteStmt();
  SqliteStmt(const SqliteStmt&) = delete;
  SqliteStmt& operator=(const SqliteStmt&) = delete;

  SqliteStmt& Bind(int index, const QVariant& value);  // 1-based
  bool Step();  // true while a row is there; raises on errors
  QVariant Value(int column) const;
  QString Text(int column) const;
  qint64 Int(int column) const;
  QByteArray Blob(int column) const;
  sqlite3_stmt* Handle() const { return FStmt; }

private:
  sqlite3* FDb;
  sqlite3_stmt* FStmt = nullptr;
};

class SqliteDb {
public:
  SqliteDb() = default;
  SqliteDb(const QString& path, int flags);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  void Open(const QString& path, int flags);
  void Exec(const QString& sql);
  sqlite3* Handle() const { return FDb; }

private:
  sqlite3* FDb = nullptr;
};

// Binds a QVariant the way the layer stores values: dates as ISO texts,
// an empty string as NULL (the server knows no empty strings).
int BindVariant(sqlite3_stmt* stmt, int index, const QVariant& value);

}  // namespace oradb
