#pragma once
// Oracle built-in functions registered with the embedded engine: the ones
// that map one to one onto a scalar function (NVL, TO_CHAR, TO_DATE,
// TO_NUMBER, LPAD, RPAD, INITCAP, SUBSTR, INSTR) and the helpers the
// translator calls (ORA_CONCAT, ORA_ADD/ORA_SUB with date arithmetic,
// ORA_CONNECT_CHECK, ORA_SYSDATE, ORA_USER, ORA_NEXTVAL, ...).
// Errors come back as "ORA-nnnnn: ..." texts, which the driver turns into
// EOraError with that code.
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>

struct sqlite3;

namespace oradb {

// The pointer type of ORA_ARG_NAME('B')'s value, which stands before a value
// passed by name to a stored function (f(b => 5)): only that function's call
// reads it (as the parameter's name); everything else sees NULL.
inline constexpr char kArgumentNameType[] = "oradb-argument-name";

// What the functions need of their session; owned by the connection and
// alive as long as the engine handle.
struct FunctionContext {
  QString user;
  QString schema;      // the session's current schema
  QString serverName;  // the database's name (SYS_CONTEXT DB_NAME)
  qint64 sessionId = 0;
  mutable std::mutex mutex;
  QString dateFormat = QStringLiteral("DD-MON-RR");  // guarded by mutex
  // Next or current value of a sequence; raises EOraError.
  std::function<qint64(const QString& schema, const QString& name, bool next)> sequence;
  // Whether the session's user may see the object in the ALL_ views (ORA_SEES).
  std::function<bool(const QString& owner, const QString& name)> sees;
  // Set by a cancel while a write runs inside a transaction: the functions a
  // write calls for each row (ORA_FIT) stop it with ORA-01013, which rolls
  // back that statement only (an engine interrupt would end the transaction).
  std::atomic<bool> cancelled{false};

  QString DateFormat() const {
    std::lock_guard<std::mutex> lock(mutex);
    return dateFormat;
  }
};

void RegisterOraFunctions(sqlite3* db, FunctionContext* context);

}  // namespace oradb
