// The engine's session extension (changesets) and the hook it rides on are
// declared only when asked for; the system library is built with both.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

#include "db/CommitAcrossFiles.h"

#include "db/CommitRecord.h"
#include "db/FaultPoint.h"
#include "db/OraServer.h"
#include "db/SqliteUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace oradb {

struct CommitAcrossFiles::FileWatch {
  sqlite3* db = nullptr;
  QString alias;             // the file's name on the connection
  QString file;              // its name in the server's folder
  qint64 cookie = 0;         // its schema version when the transaction began
  bool wrote = false;        // a schema file: a row of it was written
  bool uncaptured = false;   // the catalogue: a table was written that a changeset cannot hold
  sqlite3_session* session = nullptr;

  ~FileWatch() {
    if (session) sqlite3session_delete(session);
  }
};

namespace {

const QString kCatalogueAlias = QStringLiteral("SYS");
// The catalogue's mark: the number of the last commit across files that wrote it.
const QString kMarkName = QStringLiteral("COMMIT_ACROSS_FILES");

std::mutex gMutex;
std::unordered_map<sqlite3*, CommitAcrossFiles*>& watches() {
  static std::unordered_map<sqlite3*, CommitAcrossFiles*> w;
  return w;
}
CommitAcrossFiles* watchOf(sqlite3* db) {
  std::lock_guard<std::mutex> lock(gMutex);
  const auto it = watches().find(db);
  return it == watches().end() ? nullptr : it->second;
}

// The one number a statement of the engine's own answers; -1 when it fails.
// (Called inside the engine's callbacks too, so it raises nothing.)
qint64 numberOf(sqlite3* db, const QString& sql, const QString& arg = QString()) {
  sqlite3_stmt* st = nullptr;
  qint64 value = -1;
  if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
    const QByteArray a = arg.toUtf8();
    if (!arg.isNull()) sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int64(st, 0);
  }
  sqlite3_finalize(st);
  return value;
}

qint64 schemaVersion(sqlite3* db, const QString& alias) {
  return numberOf(db, QStringLiteral("PRAGMA %1.schema_version").arg(QuoteName(alias)));
}

// A schema file's watch keeps no rows: it notes the first row written and
// declines the table, so the engine asks again at the next row.
int noteWrite(void* watch, const char*) {
  static_cast<CommitAcrossFiles::FileWatch*>(watch)->wrote = true;
  return 0;
}

// The catalogue's watch captures a table's rows by its primary key; a table
// without one cannot be captured, and the commit is then not recorded.
int captureTable(void* watch, const char* table) {
  auto* w = static_cast<CommitAcrossFiles::FileWatch*>(watch);
  const bool keyed = numberOf(w->db, QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?1, 'SYS') WHERE pk > 0"),
                              QString::fromUtf8(table)) > 0;
  if (!keyed) w->uncaptured = true;
  return keyed ? 1 : 0;
}

// A record is settled on a catalogue as it stood before its commit or after
// it, so a conflict means another writer changed a row since: its change is
// taken as the commit meant it.
int onConflict(void*, int kind, sqlite3_changeset_iter*) {
  return kind == SQLITE_CHANGESET_DATA || kind == SQLITE_CHANGESET_CONFLICT ? SQLITE_CHANGESET_REPLACE : SQLITE_CHANGESET_OMIT;
}

void applyChanges(sqlite3* db, QByteArray changes, bool undo) {
  if (undo) {
    int n = 0;
    void* inverse = nullptr;
    const int rc = sqlite3changeset_invert(int(changes.size()), changes.data(), &n, &inverse);
    if (rc != SQLITE_OK) ThrowEngineError(db, rc);
    changes = QByteArray(static_cast<const char*>(inverse), n);
    sqlite3_free(inverse);
  }
  const int rc = sqlite3changeset_apply(db, int(changes.size()), changes.data(), nullptr, &onConflict, nullptr);
  if (rc != SQLITE_OK) ThrowEngineError(db, rc);
}

void markCatalogue(sqlite3* db, const QString& prefix, quint32 id) {
  SqliteStmt(db, QStringLiteral("INSERT OR REPLACE INTO %1PROPS$ (NAME, VALUE) VALUES (?, ?)").arg(prefix))
      .Bind(1, kMarkName)
      .Bind(2, QString::number(id))
      .Step();
}

// Whether a schema file carries commit id's mark.
bool schemaMarked(const QString& path, quint32 id) {
  if (!QFileInfo::exists(path)) return false;
  SqliteDb schema(path, SQLITE_OPEN_READONLY);
  return numberOf(schema.Handle(), QStringLiteral("PRAGMA user_version")) == qint64(id);
}

// Brings the catalogue (db, its write lock held) to agree with the schema
// files of one record. False when the record cannot be settled: some of
// several schema files committed and others not.
bool settleRecord(sqlite3* db, const QString& folder, const QString& path) {
  const std::optional<CommitRecord> r = CommitRecord::Read(path);
  if (!r) return true;  // cut while it was written: its commit never began
  const QString id = QString::number(r->id);
  const bool catalogueDone =
      numberOf(db, QStringLiteral("SELECT COUNT(*) FROM PROPS$ WHERE NAME = '%1' AND VALUE = ?1").arg(kMarkName), id) > 0;
  qsizetype schemasDone = 0;
  for (const QString& file : r->schemaFiles)
    if (schemaMarked(QDir(folder).filePath(file), r->id)) ++schemasDone;
  const bool all = schemasDone == r->schemaFiles.size();
  if ((catalogueDone && all) || (!catalogueDone && schemasDone == 0)) return true;
  if (!catalogueDone && all) {
    applyChanges(db, r->catalogueChanges, false);
    markCatalogue(db, QString(), r->id);
    return true;
  }
  if (schemasDone != 0) return false;
  applyChanges(db, r->catalogueChanges, true);
  markCatalogue(db, QString(), 0);
  return true;
}

}  // namespace

CommitAcrossFiles::CommitAcrossFiles(sqlite3* db, const QString& folder) : FDb(db), FFolder(folder) {
  std::lock_guard<std::mutex> lock(gMutex);
  watches()[db] = this;
}

CommitAcrossFiles::~CommitAcrossFiles() {
  End();
  std::lock_guard<std::mutex> lock(gMutex);
  watches().erase(FDb);
}

void CommitAcrossFiles::Begin() {
  End();
  FEnded = false;
  std::vector<std::pair<QString, QString>> files;  // alias, path
  {
    SqliteStmt list(FDb, QStringLiteral("PRAGMA database_list"));
    while (list.Step())
      if (list.Text(1) != u"temp" && !list.Text(2).isEmpty()) files.push_back({list.Text(1), list.Text(2)});
  }
  FWatching = true;
  for (const auto& [alias, path] : files) watch(alias, path);
  FWatching = FWatching && FCatalogue != nullptr;
}

void CommitAcrossFiles::Attached(const QString& alias, const QString& path) {
  if (FWatching && !FEnded) watch(alias, path);
}

void CommitAcrossFiles::watch(const QString& alias, const QString& path) {
  auto w = std::make_unique<FileWatch>();
  w->db = FDb, w->alias = alias, w->file = QFileInfo(path).fileName(), w->cookie = schemaVersion(FDb, alias);
  const bool catalogue = alias.compare(kCatalogueAlias, Qt::CaseInsensitive) == 0;
  if (sqlite3session_create(FDb, alias.toUtf8().constData(), &w->session) != SQLITE_OK) return End();
  sqlite3session_table_filter(w->session, catalogue ? &captureTable : &noteWrite, w.get());
  sqlite3session_attach(w->session, nullptr);
  if (catalogue) FCatalogue = std::move(w);
  else FSchemas.push_back(std::move(w));
}

void CommitAcrossFiles::End() {
  FSchemas.clear();
  FCatalogue.reset();
  FWatching = false;
}

const CommitAcrossFiles::FileWatch* CommitAcrossFiles::writtenSchema() {
  // A file attached without the watch knowing (none should be) counts as
  // written when it is in the transaction's writes.
  {
    SqliteStmt list(FDb, QStringLiteral("PRAGMA database_list"));
    while (list.Step()) {
      const QString alias = list.Text(1);
      const bool watched = std::any_of(FSchemas.begin(), FSchemas.end(), [&](const auto& w) { return w->alias == alias; });
      if (watched || alias == u"temp" || alias.compare(kCatalogueAlias, Qt::CaseInsensitive) == 0 || list.Text(2).isEmpty() ||
          sqlite3_txn_state(FDb, alias.toUtf8().constData()) != SQLITE_TXN_WRITE)
        continue;
      auto w = std::make_unique<FileWatch>();
      w->db = FDb, w->alias = alias, w->file = QFileInfo(list.Text(2)).fileName(), w->wrote = true;
      FSchemas.push_back(std::move(w));
    }
  }
  const FileWatch* schema = nullptr;
  int written = 0;
  for (const auto& w : FSchemas)
    if (w->wrote || schemaVersion(FDb, w->alias) != w->cookie) ++written, schema = w.get();
  return written == 1 ? schema : nullptr;
}

void CommitAcrossFiles::Commit(const std::function<void()>& commit) {
  const bool catalogue = FWatching && !FEnded && !sqlite3_get_autocommit(FDb) && !sqlite3session_isempty(FCatalogue->session);
  // (Two schema files, or the catalogue's own tables changed, are committed
  // as they always were: a changeset holds neither a table made nor the rows
  // of a file that may not be there any more.)
  const FileWatch* schema = catalogue && !FCatalogue->uncaptured && schemaVersion(FDb, kCatalogueAlias) == FCatalogue->cookie
                                ? writtenSchema()
                                : nullptr;
  if (!schema) {
    End();
    return commit();
  }
  commitRecorded(commit, *schema);
}

void CommitAcrossFiles::commitRecorded(const std::function<void()>& commit, const FileWatch& schema) {
  CommitRecord record;
  record.id = 1 + QRandomGenerator::global()->bounded(0x7ffffffeU);
  record.schemaFiles = QStringList{schema.file};
  {
    int n = 0;
    void* changes = nullptr;
    const int rc = sqlite3session_changeset(FCatalogue->session, &n, &changes);
    if (rc == SQLITE_OK) record.catalogueChanges = QByteArray(static_cast<const char*>(changes), n);
    sqlite3_free(changes);
    if (rc != SQLITE_OK) ThrowEngineError(FDb, rc);
  }
  RunOneStatement(FDb, QStringLiteral("PRAGMA %1.user_version = %2").arg(QuoteName(schema.alias)).arg(record.id));
  markCatalogue(FDb, kCatalogueAlias + u'.', record.id);
  const QString path = CommitRecord::PathFor(FFolder, record.id);
  record.Write(path);
  try {
    FaultPoint("commit-across-files:recorded");
    commit();
  } catch (...) {
    if (!sqlite3_get_autocommit(FDb)) {
      // Nothing committed: the transaction stays, still watched, to be committed again or undone.
      QFile::remove(path);
      FEnded = false;
      throw;
    }
    End();
    try {
      Settle(FFolder);
    } catch (...) {
      // The record stays, and the server's next open settles it.
    }
    throw;
  }
  End();
  FaultPoint("commit-across-files:committed");
  QFile::remove(path);
}

void CommitAcrossFiles::Began(sqlite3* db) {
  if (CommitAcrossFiles* w = watchOf(db)) w->Begin();
}

void CommitAcrossFiles::CommitOn(sqlite3* db, const std::function<void()>& commit) {
  if (CommitAcrossFiles* w = watchOf(db)) return w->Commit(commit);
  commit();
}

void CommitAcrossFiles::Ended(sqlite3* db) {
  if (CommitAcrossFiles* w = watchOf(db)) w->End();
}

void CommitAcrossFiles::Settle(const QString& folder) {
  if (CommitRecord::Pending(folder).isEmpty()) return;
  SqliteDb catalogue(OraServerCatalog::CatalogFile(folder), SQLITE_OPEN_READWRITE);
  // Under the catalogue's write lock no commit that holds a record is running.
  catalogue.Exec(QStringLiteral("BEGIN IMMEDIATE"));
  QStringList settled;
  try {
    for (const QString& path : CommitRecord::Pending(folder))
      if (settleRecord(catalogue.Handle(), folder, path)) settled << path;
    catalogue.Exec(QStringLiteral("COMMIT"));
  } catch (...) {
    RunOneStatement(catalogue.Handle(), QStringLiteral("ROLLBACK"));
    throw;
  }
  for (const QString& path : settled) QFile::remove(path);
}

}  // namespace oradb
