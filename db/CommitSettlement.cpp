// The engine's session extension (changesets) is declared only when asked
// for; the system library is built with it.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

#include "db/CommitSettlement.h"

#include "db/CommitAcrossFiles.h"
#include "db/CommitRecord.h"
#include "db/FaultPoint.h"
#include "db/OraError.h"
#include "db/OraServer.h"
#include "db/RowidChanges.h"
#include "db/SqliteUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>
#include <vector>

namespace oradb {
namespace {

// The catalogue's mark: the number of the last commit across files that wrote it.
const QString kMarkName = QStringLiteral("COMMIT_ACROSS_FILES");

// A record is settled on a file as it stood before its commit or after it,
// so a conflict means another writer changed a row since. On the catalogue
// its change is taken as the commit meant it. A schema file's rows are the
// user's: a change that does not apply as recorded stops the settling (the
// file's transaction is rolled back, and the server does not open) rather
// than overwrite the other writer's row or leave the file half brought.
int replaceOnConflict(void*, int kind, sqlite3_changeset_iter*) {
  return kind == SQLITE_CHANGESET_DATA || kind == SQLITE_CHANGESET_CONFLICT ? SQLITE_CHANGESET_REPLACE : SQLITE_CHANGESET_OMIT;
}
int abortOnConflict(void*, int, sqlite3_changeset_iter*) { return SQLITE_CHANGESET_ABORT; }

void applyChanges(sqlite3* db, QByteArray changes, bool undo, bool catalogue) {
  if (changes.isEmpty()) return;
  if (undo) {
    int n = 0;
    void* inverse = nullptr;
    const int rc = sqlite3changeset_invert(int(changes.size()), changes.data(), &n, &inverse);
    if (rc != SQLITE_OK) ThrowEngineError(db, rc);
    changes = QByteArray(static_cast<const char*>(inverse), n);
    sqlite3_free(inverse);
  }
  const int rc = sqlite3changeset_apply(db, int(changes.size()), changes.data(), nullptr, catalogue ? &replaceOnConflict : &abortOnConflict, nullptr);
  if (rc == SQLITE_ABORT && !catalogue)
    throw EOraError(oraInternal, QStringLiteral("internal error: a commit cut short cannot be settled: a row it wrote was changed since"));
  if (rc != SQLITE_OK) ThrowEngineError(db, rc);
}

bool isCatalogue(const CommitRecord::File& f) { return f.name == QFileInfo(OraServerCatalog::CatalogFile(QString())).fileName(); }

qint64 numberOf(sqlite3* db, const QString& sql) {
  SqliteStmt q(db, sql);
  return q.Step() ? q.Int(0) : -1;
}

// Whether the file (the catalogue is open as catalogue) carries commit id's mark.
bool marked(sqlite3* catalogue, const QString& folder, const CommitRecord::File& f, quint32 id) {
  if (isCatalogue(f)) {
    SqliteStmt q(catalogue, QStringLiteral("SELECT VALUE FROM PROPS$ WHERE NAME = ?"));
    return q.Bind(1, kMarkName).Step() && q.Text(0) == QString::number(id);
  }
  const QString path = QDir(folder).filePath(f.name);
  if (!QFileInfo::exists(path)) return false;
  SqliteDb schema(path, SQLITE_OPEN_READONLY);
  return numberOf(schema.Handle(), QStringLiteral("PRAGMA user_version")) == qint64(id);
}

// Brings one file (db, in a transaction) forward to the commit or back to
// before it, and marks it so.
void bring(sqlite3* db, const CommitRecord::File& f, bool forward, quint32 id) {
  const bool catalogue = isCatalogue(f);
  if (forward) {
    for (const QString& sql : f.forward) RunStatements(db, sql);
    applyChanges(db, f.changes, false, catalogue);
    ApplyRowidChanges(db, f.rows, true);
  } else {
    ApplyRowidChanges(db, f.rows, false);
    applyChanges(db, f.changes, true, catalogue);
    for (const QString& sql : f.backward) RunStatements(db, sql);
  }
  const quint32 mark = forward ? id : 0;
  if (catalogue) MarkCatalogue(db, QString(), mark);
  else MarkSchemaFile(db, QStringLiteral("main"), mark);
}

// Brings the files of one record to agree (the catalogue, its write lock
// held, is committed by the caller; each schema file is committed here, so a
// crash while settling leaves each file either settled and marked so, or
// not). The file whose writes the record does not keep decides: committed,
// the others are brought forward; not, back. False when the record cannot be
// settled (no file, or more than one, decides).
bool settleRecord(sqlite3* catalogue, const QString& folder, const QString& path) {
  const std::optional<CommitRecord> r = CommitRecord::Read(path);
  if (!r) return true;  // cut while it was written: its commit never began
  const CommitRecord::File* decider = nullptr;
  for (const CommitRecord::File& f : r->files)
    if (!f.kept) {
      if (decider) return false;
      decider = &f;
    }
  if (!decider) return false;
  const bool forward = marked(catalogue, folder, *decider, r->id);
  for (const CommitRecord::File& f : r->files) {
    if (!f.kept || marked(catalogue, folder, f, r->id) == forward) continue;
    FaultPoint("commit-across-files:settling");
    if (isCatalogue(f)) {
      bring(catalogue, f, forward, r->id);
      continue;
    }
    const QString file = QDir(folder).filePath(f.name);
    if (!QFileInfo::exists(file)) continue;  // gone with its user since
    SqliteDb schema(file, SQLITE_OPEN_READWRITE);
    // The rows recorded are all the commit wrote, its triggers' too: none fires again.
    sqlite3_db_config(schema.Handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    schema.InWriteTransaction([&] { bring(schema.Handle(), f, forward, r->id); });
  }
  return true;
}

}  // namespace

void MarkCatalogue(sqlite3* db, const QString& prefix, quint32 id) {
  SqliteStmt(db, QStringLiteral("INSERT OR REPLACE INTO %1PROPS$ (NAME, VALUE) VALUES (?, ?)").arg(prefix))
      .Bind(1, kMarkName)
      .Bind(2, QString::number(id))
      .Step();
}

void MarkSchemaFile(sqlite3* db, const QString& alias, quint32 id) {
  RunOneStatement(db, QStringLiteral("PRAGMA %1.user_version = %2").arg(QuoteName(alias)).arg(id));
}

void CommitAcrossFiles::Settle(const QString& folder) {
  CommitRecord::DropAbandonedDrafts(folder);
  if (CommitRecord::Pending(folder).isEmpty()) return;
  SqliteDb catalogue(OraServerCatalog::CatalogFile(folder), SQLITE_OPEN_READWRITE);
  // Under the catalogue's write lock no other settling runs; a record whose
  // commit still runs (its holder alive) is left to it.
  QStringList settled;
  std::vector<int> held;
  const auto release = [&] {
    for (const int fd : held) ::close(fd);
  };
  try {
    catalogue.InWriteTransaction([&] {
      for (const QString& path : CommitRecord::Pending(folder)) {
        const int fd = CommitRecord::Hold(path);
        if (fd < 0) continue;
        held.push_back(fd);
        if (settleRecord(catalogue.Handle(), folder, path)) settled << path;
      }
    });
  } catch (...) {
    release();
    throw;
  }
  for (const QString& path : settled) QFile::remove(path);
  release();
}

}  // namespace oradb
