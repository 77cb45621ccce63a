#include "db/ddl/DdlTransaction.h"

#include "db/CommitAcrossFiles.h"
#include "db/ddl/DdlContext.h"
#include "db/ddl/DdlSupport.h"
#include "db/dictionary/OraDictionary.h"

namespace oradb::ddl {

DdlTransaction::DdlTransaction(DdlContext& ctx, ForeignKeys keys) : FCtx(ctx), FKeysOff(keys == ForeignKeys::Off) {
  sqlite3* db = ctx.db();
  // (The engine takes this setting only outside a transaction.)
  if (FKeysOff) Exec(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
  try {
    Exec(db, QStringLiteral("BEGIN IMMEDIATE"));
  } catch (...) {
    if (FKeysOff) RunOneStatement(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    throw;
  }
  FOpen = true;
  CommitAcrossFiles::Began(db);
  if (ctx.host().holdCommits) ctx.host().holdCommits(true);
}

DdlTransaction::~DdlTransaction() {
  if (!FOpen) return;
  end();
  try {
    if (FCtx.host().rollback) FCtx.host().rollback();
  } catch (...) {
    // The engine's own rollback below ends it all the same.
  }
  RunOneStatement(FCtx.db(), QStringLiteral("ROLLBACK"));
  CommitAcrossFiles::Ended(FCtx.db());
  if (FKeysOff) RunOneStatement(FCtx.db(), QStringLiteral("PRAGMA foreign_keys = ON"));
  // What the steps made is gone again: nothing translated or read from it stays.
  try {
    if (FCtx.host().schemasChanged) FCtx.host().schemasChanged();
  } catch (...) {
    // The next statement's look at the catalogue finds the schemas again.
  }
  FCtx.dictionary().Invalidate();
}

void DdlTransaction::commit() {
  end();
  // The session's commit: it looks for room for its log first, and a commit
  // that fails leaves the transaction open, which the destructor then undoes.
  if (FCtx.host().commit) FCtx.host().commit();
  else CommitAcrossFiles::CommitOn(FCtx.db(), [this] { Exec(FCtx.db(), QStringLiteral("COMMIT")); });
  FOpen = false;
  if (FKeysOff) Exec(FCtx.db(), QStringLiteral("PRAGMA foreign_keys = ON"));
}

void DdlTransaction::end() {
  if (FCtx.host().holdCommits) FCtx.host().holdCommits(false);
}

}  // namespace oradb::ddl
