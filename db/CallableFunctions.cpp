#include "db/CallableFunctions.h"

#include "db/SqliteUtil.h"

namespace oradb {
namespace {

// The application-defined functions of a connection, upper-cased.
QSet<QString> registeredFunctions(sqlite3* db) {
  QSet<QString> names;
  SqliteStmt q(db, QStringLiteral("SELECT name FROM pragma_function_list WHERE builtin = 0"));
  while (q.Step()) names.insert(q.Text(0).toUpper());
  return names;
}

// The library's built-ins that are the server's functions of the same name and meaning.
const QSet<QString>& sharedBuiltins() {
  static const QSet<QString> names = [] {
    QSet<QString> s;
    for (const char* n : {"ABS",       "ACOS",       "ASIN",    "ATAN",      "ATAN2",  "AVG",          "CEIL",   "COALESCE",
                          "COS",       "COSH",       "COUNT",   "CUME_DIST", "DENSE_RANK", "EXP",     "FIRST_VALUE", "FLOOR",
                          "INSTR",     "LAG", "LIKE", "CURRENT_DATE", "CURRENT_TIMESTAMP",        "LAST_VALUE", "LEAD",   "LENGTH", "LN",           "LOG",    "LOWER",
                          "LTRIM",     "MAX",        "MIN",     "MOD",       "NTH_VALUE", "NTILE",     "NULLIF", "PERCENT_RANK",
                          "POWER",     "RANK",       "REPLACE", "ROUND",     "ROW_NUMBER", "RTRIM",    "SIGN",   "SIN",
                          "SINH",      "SOUNDEX",    "SQRT",    "SUBSTR",    "SUM",    "TAN",          "TANH",   "TRIM",
                          "TRUNC",     "UPPER"})
      s.insert(QString::fromLatin1(n));
    return s;
  }();
  return names;
}

}  // namespace

void CallableFunctions::NoteBefore(sqlite3* db) { FBefore = registeredFunctions(db); }

void CallableFunctions::NoteAfter(sqlite3* db) {
  FEngine = registeredFunctions(db);
  for (const QString& n : FBefore) FEngine.remove(n);
}

bool CallableFunctions::Allows(const QString& name) const {
  const QString n = name.toUpper();
  // The engine's ALTER TABLE calls these while it rewrites its schema; they
  // are internal to it, so no statement of a user can name them.
  if (n.startsWith(QLatin1String("SQLITE_RENAME_")) || n == u"SQLITE_DROP_COLUMN") return true;
  return FEngine.contains(n) || sharedBuiltins().contains(n);
}

}  // namespace oradb
