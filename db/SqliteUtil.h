#pragma once
// Thin RAII helpers over the engine's C interface for the layer's own
// catalogue work (not for user SQL, which goes through SqliteDriver).
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include "db/OraError.h"
#include "db/OraNumber.h"

#include <optional>
#include <vector>

namespace oradb {

// A name as a quoted identifier of the engine's SQL (a double quote inside it doubled).
QString QuoteName(const QString& name);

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
  // Runs work in a transaction that holds the file's write lock from its
  // start: committed when work returns, rolled back when it throws.
  template <typename Work>
  void InWriteTransaction(Work&& work);

private:
  sqlite3* FDb = nullptr;
};

// The server's error for a failure of the storage under the engine (a full
// disk, a file or folder that cannot be written, a device error), or nothing
// for other result codes. rc is the extended result code; table names the
// table a write was extending ("OWNER.NAME"), when known.
std::optional<EOraError> StorageError(int rc, const QString& table = QString());
// The server's error for the engine's refusal of a function whose value can
// change between readings (the clock, the session, a sequence) in a virtual
// column or an index expression, or nothing for any other message.
std::optional<EOraError> ImpureExpressionError(const QString& engineMessage);
// The error one of the engine's functions raised while a statement ran
// ("ORA-01722: invalid number" as the engine's message), or nothing for any other message.
std::optional<EOraError> RaisedError(const QString& engineMessage);
// The result code of the engine's last failure on db, with a write that
// failed for want of room (no space, a file size limit, a quota) told as a
// full disk whatever the engine called it.
int StorageResult(sqlite3* db, int rc);
// Whether a file can grow by bytes: the free space of its file system and the
// process's file size limit allow it.
bool RoomToGrow(const QString& path, qint64 bytes);

// The error the layer's own engine work raises for result code rc: a cancel
// (the engine's interrupt also stops the layer's own statements that start
// while the user's statement winds down) is the user's cancel, a lock is the
// busy-resource error, anything else an internal error with the engine's text.
[[noreturn]] void ThrowEngineError(sqlite3* db, int rc, const QString& prefix = QStringLiteral("internal error: "));

// Raises what ThrowEngineError raises when rc is a cancel, another session's
// lock or a failure of the storage; returns for other result codes (the
// caller's own statement failed, which the caller explains).
void ThrowIfEngineFault(sqlite3* db, int rc);

// Binds a QVariant the way the layer stores values: dates as ISO texts,
// an empty string as NULL (the server knows no empty strings).
int BindVariant(sqlite3_stmt* stmt, int index, const QVariant& value);

// The value BindVariant binds for `value`, as a column's check reads it
// (OraColumnFit::TakesAsItIs); Other for the types it converts first.
OraColumnFit::Plain PlainOfBind(const QVariant& value);

// Runs exactly one statement to its end and returns the engine's result code
// (the engine's message in *message on failure). Text after the statement is
// refused with ORA-00933, so that nothing built from a user's words can carry
// a second statement along.
int RunOneStatement(sqlite3* db, const QString& sql, QString* message = nullptr);

template <typename Work>
void SqliteDb::InWriteTransaction(Work&& work) {
  Exec(QStringLiteral("BEGIN IMMEDIATE"));
  try {
    work();
    Exec(QStringLiteral("COMMIT"));
  } catch (...) {
    RunOneStatement(FDb, QStringLiteral("ROLLBACK"));
    throw;
  }
}

// Runs the layer's own fixed texts of several statements, one prepared
// statement at a time; raises on the first failure.
void RunStatements(sqlite3* db, const QString& sql);

// Creates a server file (or tightens an existing one) readable and writable
// by the owner only, whatever the process's umask; the engine gives its
// journal and WAL files the same mode as their database.
void MakePrivateFile(const QString& path);
// Creates a folder and makes it owner-only (0700); the parents it has to
// create on the way are owner-only too.
bool MakePrivateFolder(const QString& path);

// Whether a server file is kept read-only: the file or its folder lacks its
// owner's write permission, or this process may not write it. A read-only
// server is opened read-only and answers every write with ORA-16000.
bool StorageIsReadOnly(const QString& path);
// The name to open a server file by, and the flags for it: a read-only file
// is opened read-only, and as unchanging (no journal or shared-memory file can
// be made beside it) unless a write-ahead log with rows in it is left to read.
// Its flags then include SQLITE_OPEN_URI, the name being a file URI.
QByteArray StorageOpenName(const QString& path, int& flags);

}  // namespace oradb
