#include "db/PublicDual.h"

#include "db/SqliteUtil.h"

#include <sqlite3.h>

namespace oradb {

PublicDual::PublicDual(sqlite3* db) : FDb(db) {
  align();
}

void PublicDual::Follow(quint64 generation) {
  if (!FStale && generation == FGeneration) return;
  FGeneration = generation;
  align();
}

void PublicDual::align() {
  // The server's names match exactly: a table "dual" is no DUAL.
  const bool own = SqliteStmt(FDb, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type IN ('table', 'view') AND"
                                                  " name = 'DUAL'"))
                       .Step();
  FShown = SqliteStmt(FDb, QStringLiteral("SELECT 1 FROM temp.sqlite_master WHERE name = 'DUAL'")).Step();
  FStale = false;
  if (own == FShown) {
    // A statement still reading the view keeps it: the next look tries again.
    FStale = RunOneStatement(FDb, own ? QStringLiteral("DROP VIEW temp.DUAL")
                                      : QStringLiteral("CREATE TEMP VIEW DUAL AS SELECT 'X' AS DUMMY")) != SQLITE_OK;
    if (!FStale) FShown = !own;
  }
}

}  // namespace oradb
