#include "db/plsql/TransactionLimits.h"

#include "db/OraError.h"
#include "db/SqlWords.h"

namespace oradb::plsql {

namespace {

// What the statement does to the transaction, in the server's words for a
// trigger ("cannot COMMIT in a trigger"); empty for a statement that leaves it.
QString transactionEnd(const QString& sql) {
  const WordText t(sql);
  if (t.IsWord(0, "COMMIT") || t.IsWord(0, "ROLLBACK")) return t.Str(0).toUpper();
  if (t.IsWord(0, "SAVEPOINT")) return QStringLiteral("SET SAVEPOINT");
  if (t.IsWord(0, "SET") && t.IsWord(1, "TRANSACTION")) return QStringLiteral("SET TRANSACTION");
  // Session settings end no transaction; every other definition commits first.
  if (t.IsWord(0, "ALTER") && t.IsWord(1, "SESSION")) return QString();
  for (const char* word : {"CREATE", "ALTER", "DROP", "TRUNCATE", "RENAME", "GRANT", "REVOKE", "COMMENT", "ANALYZE",
                           "AUDIT", "NOAUDIT", "PURGE", "FLASHBACK"})
    if (t.IsWord(0, word)) return QStringLiteral("COMMIT");
  return QString();
}

}  // namespace

void RefuseTransactionEnd(const QString& sql, TransactionPlace place) {
  if (place == TransactionPlace::Free) return;
  const QString end = transactionEnd(sql);
  if (end.isEmpty()) return;
  if (place == TransactionPlace::Trigger) throw EOraError(4092, QStringLiteral("cannot %1 in a trigger").arg(end));
  throw EOraError(14552, QStringLiteral("cannot perform a DDL, commit or rollback inside a query or DML"));
}

}  // namespace oradb::plsql
