// The engine's session extension (changesets) and the hook it rides on are
// declared only when asked for; the system library is built with both.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

#include "db/CommitAcrossFiles.h"

#include "db/CommitRecord.h"
#include "db/CommitSettlement.h"
#include "db/FileDefinitions.h"
#include "db/FaultPoint.h"
#include "db/OraServer.h"
#include "db/RowidChanges.h"
#include "db/SqliteUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <unistd.h>
#include <mutex>
#include <unordered_map>

namespace oradb {

struct CommitAcrossFiles::FileWatch {
  sqlite3* db = nullptr;
  QString alias;             // the file's name on the connection
  QString path;              // its path
  QString file;              // its name in the server's folder
  qint64 cookie = 0;         // its schema version when the transaction began; -1: not watched
  bool wrote = false;        // a schema file: a row of it was written
  bool uncaptured = false;   // written where the watch could not keep it (before the watch began, or unknown to it)
  FileWatch** decider = nullptr;  // the watch's schema file whose rows are not kept
  QByteArray aliasName;           // alias, as the engine's hooks name it
  // Each table written whose rows are kept: whether it has a declared key
  // (the changeset holds its rows), else the rowids of the rows written, and
  // how many writes the update hook has not reported (one it never reports,
  // a row a REPLACE took away, leaves it above zero: the whole table is
  // then compared).
  struct Table {
    bool keyed = false;
    std::vector<qint64> rowids;
    qint64 unseen = 0;
  };
  std::unordered_map<std::string, Table> tables;
  sqlite3_session* session = nullptr;

  bool keepsKeylessRows() const {
    return std::any_of(tables.begin(), tables.end(), [](const auto& t) { return !t.second.keyed; });
  }

  ~FileWatch() {
    if (session) sqlite3session_delete(session);
  }
};

namespace {

const QString kCatalogueAlias = QStringLiteral("SYS");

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
qint64 numberOf(sqlite3* db, const QString& sql, const QStringList& args = {}) {
  sqlite3_stmt* st = nullptr;
  qint64 value = -1;
  if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
    for (int i = 0; i < args.size(); ++i) {
      const QByteArray a = args[i].toUtf8();
      sqlite3_bind_text(st, i + 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int64(st, 0);
  }
  sqlite3_finalize(st);
  return value;
}

// The files attached to db (but its temporary one), by alias and path; read
// from the handle, which costs no statement.
std::vector<std::pair<QString, QString>> attachedFiles(sqlite3* db) {
  std::vector<std::pair<QString, QString>> files;
  for (int i = 0; const char* alias = sqlite3_db_name(db, i); ++i) {
    const char* path = sqlite3_db_filename(db, alias);
    if (i != 1 && path && *path) files.push_back({QString::fromUtf8(alias), QString::fromUtf8(path)});
  }
  return files;
}

qint64 schemaVersion(sqlite3* db, const QString& alias) {
  return numberOf(db, QStringLiteral("PRAGMA %1.schema_version").arg(QuoteName(alias)));
}

// Whether a table of the watched file has a declared key, by which the
// changeset holds its rows; the rows of one without (a rowid table) are
// found at the commit by comparing it with the file's committed state.
bool keyedTable(CommitAcrossFiles::FileWatch* w, const char* table) {
  const auto [it, first] = w->tables.try_emplace(table);
  CommitAcrossFiles::FileWatch::Table& t = it->second;
  if (first)
    t.keyed = numberOf(w->db, QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?1, ?2) WHERE pk > 0"), {QString::fromUtf8(table), w->alias}) > 0;
  if (!t.keyed) ++t.unseen;  // a row is about to be written: the update hook reports it after
  return t.keyed;
}

// The catalogue's watch keeps the rows of every table it writes.
int keepCatalogueTable(void* watch, const char* table) {
  return keyedTable(static_cast<CommitAcrossFiles::FileWatch*>(watch), table) ? 1 : 0;
}

// The first schema file to write a row decides the commit, and its rows are
// not kept: its watch notes the write and declines the table (the engine
// asks again at the next row), so a commit that writes one file costs what
// it did. Each schema file written after it keeps its rows as the
// catalogue does, from its first.
int watchSchemaTable(void* watch, const char* table) {
  auto* w = static_cast<CommitAcrossFiles::FileWatch*>(watch);
  w->wrote = true;
  if (!*w->decider) *w->decider = w;
  return *w->decider != w && keyedTable(w, table) ? 1 : 0;
}

}  // namespace

CommitAcrossFiles::CommitAcrossFiles(sqlite3* db, const QString& folder) : FDb(db), FFolder(folder) {
  sqlite3_update_hook(db, [](void* self, int, const char* alias, const char* table, sqlite3_int64 rowid) {
    static_cast<CommitAcrossFiles*>(self)->RowWritten(alias, table, rowid);
  }, this);
  std::lock_guard<std::mutex> lock(gMutex);
  watches()[db] = this;
}

void CommitAcrossFiles::RowWritten(const char* alias, const char* table, qint64 rowid) {
  if (!FWatching) return;
  FileWatch* w = FCatalogue && FCatalogue->aliasName == alias ? FCatalogue.get() : nullptr;
  for (size_t i = 0; !w && i < FSchemas.size(); ++i)
    if (FSchemas[i]->aliasName == alias) w = FSchemas[i].get();
  if (!w) return;
  const auto it = w->tables.find(table);
  if (it == w->tables.end() || it->second.keyed) return;
  it->second.rowids.push_back(rowid);
  --it->second.unseen;
}

CommitAcrossFiles::~CommitAcrossFiles() {
  End();
  std::lock_guard<std::mutex> lock(gMutex);
  watches().erase(FDb);
}

void CommitAcrossFiles::Begin() { begin(true); }

void CommitAcrossFiles::begin(bool definitions) {
  End();
  FEnded = false;
  FDefinitions = definitions;
  const std::vector<std::pair<QString, QString>> files = attachedFiles(FDb);
  FWatching = true;
  for (const auto& [alias, path] : files) watch(alias, path);
  FWatching = FWatching && FCatalogue != nullptr;
}

void CommitAcrossFiles::UserBegan(bool severalFiles) {
  if (severalFiles) return begin(false);
  End();
  FEnded = false;
  FUserTxn = true;
}

void CommitAcrossFiles::Attached(const QString& alias, const QString& path) {
  if (FEnded) return;
  if (FWatching) watch(alias, path);
  else if (FUserTxn && !sqlite3_get_autocommit(FDb)) watchLate();
}

void CommitAcrossFiles::watchLate() {
  begin(false);
  // A file written before the watch began decides (a schema file's, when it
  // is the only one); any other's writes are lost to the watch.
  const auto written = [&](const FileWatch& w) { return sqlite3_txn_state(FDb, w.alias.toUtf8().constData()) == SQLITE_TXN_WRITE; };
  for (const auto& w : FSchemas)
    if (written(*w)) {
      w->wrote = true;
      if (!FDecider) FDecider = w.get();
      else w->uncaptured = true;
    }
  if (FCatalogue && written(*FCatalogue)) FCatalogue->uncaptured = true;
}

void CommitAcrossFiles::watch(const QString& alias, const QString& path) {
  auto w = std::make_unique<FileWatch>();
  w->db = FDb, w->alias = alias, w->path = path, w->file = QFileInfo(path).fileName();
  // The schema version is read only where definitions may change: read at the
  // BEGIN of a user's transaction, it would fix what the transaction sees of
  // the file (a grant revoked since) from then on.
  w->cookie = FDefinitions ? schemaVersion(FDb, alias) : -1;
  w->decider = &FDecider, w->aliasName = alias.toUtf8();
  const bool catalogue = alias.compare(kCatalogueAlias, Qt::CaseInsensitive) == 0;
  if (sqlite3session_create(FDb, alias.toUtf8().constData(), &w->session) != SQLITE_OK) return End();
  sqlite3session_table_filter(w->session, catalogue ? &keepCatalogueTable : &watchSchemaTable, w.get());
  sqlite3session_attach(w->session, nullptr);
  if (catalogue) FCatalogue = std::move(w);
  else FSchemas.push_back(std::move(w));
}

void CommitAcrossFiles::End() {
  FDecider = nullptr;
  FUserTxn = false;
  FSchemas.clear();
  FCatalogue.reset();
  FWatching = false;
}

void CommitAcrossFiles::watchUnnoted() {
  // A file attached without the watch knowing (none should be) counts as
  // written when it is in the transaction's writes.
  for (const auto& [alias, path] : attachedFiles(FDb)) {
    const bool watched = std::any_of(FSchemas.begin(), FSchemas.end(), [&](const auto& w) { return w->alias == alias; });
    if (watched || alias.compare(kCatalogueAlias, Qt::CaseInsensitive) == 0 ||
        sqlite3_txn_state(FDb, alias.toUtf8().constData()) != SQLITE_TXN_WRITE)
      continue;
    auto w = std::make_unique<FileWatch>();
    w->db = FDb, w->alias = alias, w->path = path, w->file = QFileInfo(w->path).fileName(), w->wrote = true, w->uncaptured = true;
    FSchemas.push_back(std::move(w));
  }
}

bool CommitAcrossFiles::definitionsChanged(const FileWatch& w) const { return w.cookie >= 0 && schemaVersion(FDb, w.alias) != w.cookie; }

std::vector<CommitAcrossFiles::FileWatch*> CommitAcrossFiles::writtenFiles() {
  watchUnnoted();
  std::vector<FileWatch*> written;
  for (const auto& w : FSchemas)
    if (w->wrote || definitionsChanged(*w)) written.push_back(w.get());
  // The catalogue only when written: a transaction of rows may have read it
  // before another connection changed it (a sequence drawn), and could not
  // then take its write lock for a mark.
  const FileWatch& c = *FCatalogue;
  if (!sqlite3session_isempty(c.session) || c.keepsKeylessRows() || c.uncaptured || definitionsChanged(c))
    written.insert(written.begin(), FCatalogue.get());
  return written;
}

std::optional<CommitRecord> CommitAcrossFiles::recordOf(const std::vector<FileWatch*>& written) {
  // One file's writes need not be kept: its mark decides whether the others
  // are brought forward or back. It is the one whose rows the watch does not
  // hold (the first schema file to write a row), else one whose definitions
  // changed (they are then not read), else any.
  std::vector<size_t> unkept, defined;
  for (size_t i = 0; i < written.size(); ++i) {
    const FileWatch& w = *written[i];
    if (w.uncaptured || &w == FDecider) unkept.push_back(i);
    else if (definitionsChanged(w)) defined.push_back(i);
  }
  if (unkept.size() > 1) return std::nullopt;
  const size_t decider = !unkept.empty() ? unkept.front() : !defined.empty() ? defined.front() : 0;
  CommitRecord record;
  record.id = 1 + QRandomGenerator::global()->bounded(0x7ffffffeU);
  for (size_t i = 0; i < written.size(); ++i) {
    CommitRecord::File f;
    f.name = written[i]->file, f.kept = i != decider;
    if (f.kept && !keep(*written[i], f)) return std::nullopt;
    record.files.append(f);
  }
  return record;
}

bool CommitAcrossFiles::keep(const FileWatch& w, CommitRecord::File& f) {
  if (definitionsChanged(w)) {
    std::optional<DefinitionSteps> steps = DefinitionChanges(FDb, w.alias, w.path);
    if (!steps) return false;
    f.forward = steps->forward, f.backward = steps->backward;
  }
  if (w.session && !sqlite3session_isempty(w.session)) {
    int n = 0;
    void* changes = nullptr;
    const int rc = sqlite3session_changeset(w.session, &n, &changes);
    if (rc == SQLITE_OK) f.changes = QByteArray(static_cast<const char*>(changes), n);
    sqlite3_free(changes);
    if (rc != SQLITE_OK) ThrowEngineError(FDb, rc);
  }
  if (w.keepsKeylessRows()) {
    std::vector<WrittenTable> tables;
    for (const auto& [name, t] : w.tables)
      if (!t.keyed) tables.push_back({QString::fromStdString(name), t.unseen == 0 ? std::optional(t.rowids) : std::nullopt});
    std::optional<QByteArray> rows = RowidChanges(FDb, w.alias, w.path, tables);
    if (!rows) return false;
    f.rows = *rows;
  }
  return true;
}

void CommitAcrossFiles::Commit(const std::function<void()>& commit) {
  // A commit that writes one file, or whose writes to two files or more
  // cannot be kept (a table dropped or changed beside another file's rows),
  // is committed as it always was.
  std::optional<CommitRecord> record;
  if (FWatching && !FEnded && !sqlite3_get_autocommit(FDb)) {
    const std::vector<FileWatch*> written = writtenFiles();
    if (written.size() > 1) record = recordOf(written);
    if (record) return commitRecorded(commit, *record, written);
  }
  End();
  commit();
}

void CommitAcrossFiles::commitRecorded(const std::function<void()>& commit, const CommitRecord& record,
                                       const std::vector<FileWatch*>& written) {
  for (const FileWatch* w : written)
    if (w == FCatalogue.get()) MarkCatalogue(FDb, kCatalogueAlias + u'.', record.id);
    else MarkSchemaFile(FDb, w->alias, record.id);
  const QString path = CommitRecord::PathFor(FFolder, record.id);
  // The record is held while the commit runs: no settling reads it before
  // the commit is over, in this process or another.
  struct Held {
    int fd;
    ~Held() { release(); }
    void release() {
      if (fd >= 0) ::close(fd);
      fd = -1;
    }
  } held{record.Write(path)};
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
    held.release();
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

}  // namespace oradb
