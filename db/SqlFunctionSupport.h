#pragma once
// Helpers shared by the files that register the engine's Oracle functions:
// reading arguments as the server converts them and answering results and
// "ORA-nnnnn: ..." errors.
#include "db/OraError.h"
#include "db/OraFormat.h"
#include "db/OraNumber.h"
#include "db/SqlFunctions.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cmath>
#include <memory>

namespace oradb {

inline FunctionContext* ctxOf(sqlite3_context* c) { return static_cast<FunctionContext*>(sqlite3_user_data(c)); }

inline bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

inline QString textOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return NumberToOraText(sqlite3_value_double(v));
    default: return StoredText(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
  }
}

// A value the engine stored as an exact number (see OraDecimal).
inline bool isExactNumber(sqlite3_value* v) {
  return sqlite3_value_type(v) == SQLITE_TEXT &&
         OraDecimal::IsStorage(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// A numeric argument as the exact decimal it stands for; a text is read as
// the server converts one (ORA-01722 when it is no number).
inline OraDecimal decimalOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return OraDecimal::FromInteger(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return OraDecimal::FromDouble(sqlite3_value_double(v));
    default: break;
  }
  const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  const int n = sqlite3_value_bytes(v);
  if (std::optional<OraDecimal> d = OraDecimal::FromStorage(p, n)) return *d;
  if (std::optional<OraDecimal> d = OraDecimal::FromText(p, n)) return *d;
  const QVariant parsed = ParseOraNumber(QString::fromUtf8(p, n));
  return parsed.typeId() == QMetaType::LongLong ? OraDecimal::FromInteger(parsed.toLongLong()) : OraDecimal::FromDouble(parsed.toDouble());
}

// A number result in the engine's storage form (see OraDecimal), after the
// server's rounding to a NUMBER's digits (ORA-01426 on overflow).
// With `real`, a whole result within a double's digits stays a REAL, as the
// engine's own arithmetic on a REAL answers (a cursor types such a column by
// its first value).
inline void resultDecimal(sqlite3_context* c, const OraDecimal& value, bool real = false) {
  const OraDecimal d = value.Normalized();
  if (real && d.FitsDouble()) return sqlite3_result_double(c, d.ToDouble());
  if (d.FitsInteger()) return sqlite3_result_int64(c, d.ToInteger());
  if (d.FitsDouble()) return sqlite3_result_double(c, d.ToDouble());
  const std::string s = d.ToStorage();
  sqlite3_result_text(c, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

inline qint64 intOf(sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_TEXT) return qint64(decimalOf(v).ToDouble());
  return qint64(sqlite3_value_double(v));
}

// The server has no empty strings: an empty result is NULL.
inline void resultText(sqlite3_context* c, const QString& s) {
  if (s.isEmpty()) {
    sqlite3_result_null(c);
    return;
  }
  const QByteArray b = s.toUtf8();
  sqlite3_result_text(c, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

inline void resultError(sqlite3_context* c, const EOraError& e) {
  const QByteArray b = e.Message().toUtf8();
  sqlite3_result_error(c, b.constData(), int(b.size()));
}

template <typename F>
inline void guarded(sqlite3_context* c, F&& f) {
  try {
    f();
  } catch (const EOraError& e) {
    resultError(c, e);
  } catch (const std::exception& e) {
    sqlite3_result_error(c, e.what(), -1);
  }
}

// Whole numbers as integers, the rest as reals.
// A DATE argument: the engine's date text, or a text in the session's date
// format (the server converts a string argument to the DATE it expects).
inline QDateTime dateArgument(sqlite3_context* c, sqlite3_value* v) {
  QDateTime dt;
  const QString text = textOf(v).trimmed();
  if (IsoToDateTime(text, dt)) return dt;
  if (sqlite3_value_type(v) != SQLITE_TEXT) throw EOraError(932, QStringLiteral("inconsistent datatypes: expected DATE got NUMBER"));
  return ParseOraDate(text, ctxOf(c)->DateFormat());
}

inline void resultNumber(sqlite3_context* c, double d) {
  if (!std::isfinite(d) || std::fabs(d) >= 1e126) {
    sqlite3_result_error(c, "ORA-01426: numeric overflow", -1);
    return;
  }
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) sqlite3_result_int64(c, qint64(d));
  else sqlite3_result_double(c, d);
}

// A scalar function for each argument count from minArgs to maxArgs (-1: any number).
struct OraFunctionDef {
  const char* name;
  int minArgs, maxArgs;
  void (*fn)(sqlite3_context*, int, sqlite3_value**);
  bool deterministic;
};

template <size_t N>
void RegisterFunctionDefs(sqlite3* db, FunctionContext* context, const OraFunctionDef (&defs)[N]) {
  for (const OraFunctionDef& d : defs)
    for (int n = d.minArgs; n <= d.maxArgs; ++n)
      sqlite3_create_function_v2(db, d.name, n, SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0), context, d.fn, nullptr,
                                 nullptr, nullptr);
}

// Registers the further built-ins (regular expressions, date and character
// functions, SYS_CONTEXT, aggregates) with an engine handle.
// a || b || ... and CONCAT: NULL-tolerant, a DATE in the session's date format.
void ConcatTexts(sqlite3_context* c, int n, sqlite3_value** a);

void RegisterMoreOraFunctions(sqlite3* db, FunctionContext* context);
// Registers the everyday single-row functions of SqlFunctionsEveryday.cpp.
void RegisterEverydayOraFunctions(sqlite3* db, FunctionContext* context);
// Registers DUMP and the ORA_DUMP_AS_<type> marks of SqlFunctionsDump.cpp.
void RegisterDumpFunction(sqlite3* db, FunctionContext* context);
// Registers SUM and AVG on exact decimals (ExactAggregates.cpp).
void RegisterExactAggregates(sqlite3* db, FunctionContext* context);
// Registers PERCENTILE_CONT/DISC, KEEP (DENSE_RANK ...) and the IGNORE NULLS
// window functions (OrderedAggregates.cpp).
void RegisterOrderedAggregates(sqlite3* db, FunctionContext* context);

// An aggregate's state for the current group, held through a pointer in SQLite's aggregate
// context: made on the group's first row when `make`, else null until then.
template <class T>
T* aggregateState(sqlite3_context* c, bool make) {
  auto** slot = static_cast<T**>(sqlite3_aggregate_context(c, make ? int(sizeof(T*)) : 0));
  if (!slot) return nullptr;
  if (!*slot && make) *slot = new T();
  return *slot;
}

// The group's state handed over to its final call, which owns it (null for an empty group).
template <class T>
std::unique_ptr<T> takeAggregateState(sqlite3_context* c) {
  auto** slot = static_cast<T**>(sqlite3_aggregate_context(c, 0));
  if (!slot || !*slot) return nullptr;
  std::unique_ptr<T> s(*slot);
  *slot = nullptr;
  return s;
}

}  // namespace oradb
