#include "db/SessionTemporaryRows.h"

#include "db/SqlWords.h"
#include "db/SqliteUtil.h"
#include "db/ddl/DdlSupport.h"
#include "db/ddl/TemporaryTables.h"

namespace oradb {

SessionTemporaryRows::SessionTemporaryRows(sqlite3* db, QString folder, QString schema, qint64 session)
    : FDb(db), FFolder(std::move(folder)), FSchema(std::move(schema)), FSession(session) {}

SessionTemporaryRows::~SessionTemporaryRows() {
  ddl::ForgetSessionRows(FFolder, FSession);
}

namespace {

bool tempTableExists(sqlite3* db, const QString& name) {
  SqliteStmt q(db, QStringLiteral("SELECT 1 FROM temp.sqlite_schema WHERE type = 'table' AND name = ?"));
  q.Bind(1, name);
  return q.Step();
}

bool hasRows(sqlite3* db, const QString& name) {
  SqliteStmt q(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM temp.%1)").arg(QuoteName(name)));
  return q.Step() && q.Int(0) != 0;
}

}  // namespace

bool SessionTemporaryRows::Sync() {
  if (FAside > 0) return false;    // the copies are aside: the DDL's end brings them in line
  QHash<QString, QString> wanted;  // table -> duration
  FAll.clear();
  try {
    SqliteStmt q(FDb, QStringLiteral("SELECT OWNER, TABLE_NAME, DURATION FROM SYS.TEMPTAB$"));
    while (q.Step()) {
      FAll.insert(q.Text(0) + u'.' + q.Text(1));
      if (q.Text(0) == FSchema) wanted.insert(q.Text(1), q.Text(2));
    }
  } catch (const EOraError&) {
    return true;  // a catalogue too old to have temporary tables (opened read-only)
  }
  // A copy whose table went or changed goes; one with rows stays until they do
  // (a definition changes only while no session holds rows).
  for (auto it = FOwn.begin(); it != FOwn.end();) {
    const bool same = wanted.contains(it.key()) && ddl::DefinitionText(FDb, it.key()) == it->definition;
    if (same || hasRows(FDb, it.key()) ||
        RunOneStatement(FDb, QStringLiteral("DROP TABLE temp.%1").arg(QuoteName(it.key()))) != SQLITE_OK) {
      ++it;
      continue;
    }
    it = FOwn.erase(it);
  }
  for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
    if (FOwn.contains(it.key())) {
      FOwn[it.key()].duration = it.value();
      continue;
    }
    // A copy made by CREATE TABLE ... AS SELECT already holds the session's rows.
    // A copy the engine cannot make leaves the table out of reach (its definition answers ORA-03001).
    if (!tempTableExists(FDb, it.key())) try {
        ddl::MakeSessionCopy(FDb, it.key(), it.key());
      } catch (const EOraError&) {
        RunOneStatement(FDb, QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QuoteName(it.key())));
      }
    if (tempTableExists(FDb, it.key())) FOwn.insert(it.key(), Copy{it.value(), ddl::DefinitionText(FDb, it.key())});
  }
  syncViews();
  NoteRows();  // a copy made from a query holds rows from the start
  return true;
}

namespace {

// "CREATE VIEW [db.]name ...": the text after the name.
QString afterViewName(const QString& sql) {
  const WordText w(sql);
  const int name = w.IsSymbol(3, ".") ? 4 : 2;
  return sql.mid(w.End(name));
}

}  // namespace

void SessionTemporaryRows::syncViews() {
  std::vector<std::pair<QString, QString>> views;
  {
    SqliteStmt q(FDb,
                 QStringLiteral("SELECT name, sql FROM main.sqlite_schema WHERE type = 'view' AND sql IS NOT NULL"));
    while (q.Step()) views.push_back({q.Text(0), q.Text(1)});
  }
  // The views that read a temporary table, or a view that does, found until none is added.
  QSet<QString> reached(FOwn.keyBegin(), FOwn.keyEnd());
  QHash<QString, QString> wanted;
  for (bool added = !reached.isEmpty(); added;) {
    added = false;
    for (const auto& [name, sql] : views) {
      if (wanted.contains(name)) continue;
      for (const QString& word : NamesIn(sql))
        if (reached.contains(word)) {
          wanted.insert(name, sql);
          reached.insert(name);
          added = true;
          break;
        }
    }
  }
  if (wanted == FViews) return;
  dropViews();
  // A view is made after the views it reads; one that cannot be made yet waits a round.
  for (bool made = true; made && FViews.size() < wanted.size();) {
    made = false;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
      if (FViews.contains(it.key())) continue;
      if (RunOneStatement(
              FDb, QStringLiteral("CREATE TEMP VIEW %1 %2").arg(QuoteName(it.key()), afterViewName(it.value()))) !=
          SQLITE_OK)
        continue;
      FViews.insert(it.key(), it.value());
      made = true;
    }
  }
}

void SessionTemporaryRows::dropViews() {
  for (auto it = FViews.cbegin(); it != FViews.cend(); ++it)
    RunOneStatement(FDb, QStringLiteral("DROP VIEW IF EXISTS temp.%1").arg(QuoteName(it.key())));
  FViews.clear();
}

void SessionTemporaryRows::rename(const QString& from, const QString& to) {
  // The schema's views may name tables that are gone: the engine's rename would check them.
  ddl::RenameKeepingViews(FDb, [&] {
    ddl::Exec(FDb, QStringLiteral("ALTER TABLE temp.%1 RENAME TO %2").arg(QuoteName(from), QuoteName(to)));
  });
}

bool SessionTemporaryRows::Names(const QString& sql) const {
  if (FOwn.isEmpty()) return false;
  for (const QString& name : NamesIn(sql))
    if (FOwn.contains(name) || FViews.contains(name)) return true;
  return false;
}

void SessionTemporaryRows::StepAside() {
  if (FAside++ > 0) return;
  dropViews();
  for (auto it = FOwn.cbegin(); it != FOwn.cend(); ++it)
    if (tempTableExists(FDb, it.key())) rename(it.key(), ddl::SessionRowsName(it.key()));
}

void SessionTemporaryRows::StepBack() {
  if (--FAside > 0) return;
  for (auto it = FOwn.cbegin(); it != FOwn.cend(); ++it)
    if (tempTableExists(FDb, ddl::SessionRowsName(it.key()))) rename(ddl::SessionRowsName(it.key()), it.key());
  syncViews();
}

void SessionTemporaryRows::TransactionEnded(bool committed) {
  if (committed)
    for (auto it = FOwn.cbegin(); it != FOwn.cend(); ++it)
      if (it->duration == u"SYS$TRANSACTION" && tempTableExists(FDb, current(it.key())))
        RunOneStatement(FDb, QStringLiteral("DELETE FROM temp.%1").arg(QuoteName(current(it.key()))));
  NoteRows();
}

void SessionTemporaryRows::NoteRows() {
  QSet<QString> held;
  for (auto it = FOwn.cbegin(); it != FOwn.cend(); ++it) {
    const QString name = current(it.key());
    if (tempTableExists(FDb, name) && hasRows(FDb, name)) held.insert(FSchema + u'.' + it.key());
  }
  FHeld = held;
  FSettled.clear();
  ddl::NoteSessionRows(FFolder, FSession, held);
}

void SessionTemporaryRows::Wrote(const char* copy) {
  // Asked on every row written: a table already settled costs no allocation.
  const QByteArray raw = QByteArray::fromRawData(copy, qstrlen(copy));
  if (FSettled.contains(raw)) return;
  FSettled.insert(QByteArray(copy));
  const QString name = QString::fromUtf8(raw);
  const QString prefix = ddl::SessionRowsName(QString());
  const QString table = name.startsWith(prefix) ? name.mid(prefix.size()) : name;
  if (!FOwn.contains(table)) return;
  const QString key = FSchema + u'.' + table;
  if (FHeld.contains(key)) return;
  FHeld.insert(key);
  ddl::NoteSessionRows(FFolder, FSession, FHeld);
}

}  // namespace oradb
