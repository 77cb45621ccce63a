/*
 * Keeps the notes on temporary tables in SYS.TEMPTAB$, copies a table's definition into the
 * connection's temp database, and tracks in memory which sessions hold rows. MakeSessionCopy and
 * DefinitionText both draw on definitions(), which reads the texts SQLite stores in
 * main.sqlite_schema. The session map serves every thread of the process, so the functions that
 * touch it take its mutex first.
 */
#include "db/ddl/TemporaryTables.h"

#include "db/ddl/DdlSupport.h"

#include <QHash>

#include <mutex>

namespace oradb::ddl {

std::optional<QString> TemporaryDuration(sqlite3* db, const QString& owner, const QString& table) {
  SqliteStmt q(db, QStringLiteral("SELECT DURATION FROM SYS.TEMPTAB$ WHERE OWNER = ? AND TABLE_NAME = ?"));
  q.Bind(1, owner).Bind(2, table);
  if (!q.Step()) return std::nullopt;
  return q.Text(0);
}

void RecordTemporaryTable(sqlite3* db, const QString& owner, const QString& table, const QString& duration) {
  Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.TEMPTAB$ (OWNER, TABLE_NAME, DURATION) VALUES (?, ?, ?)"),
       {owner, table, duration});
}

void ForgetTemporaryTable(sqlite3* db, const QString& owner, const QString& table) {
  Step(db, QStringLiteral("DELETE FROM SYS.TEMPTAB$ WHERE OWNER = ? AND TABLE_NAME = ?"), {owner, table});
}

QString SessionRowsName(const QString& table) {
  return QStringLiteral("ORA$TT$") + table;
}

namespace {

// The table's and its indexes' texts as the schema keeps them, the table's first.
std::vector<std::pair<QString, QString>> definitions(sqlite3* db, const QString& table) {
  std::vector<std::pair<QString, QString>> texts;
  // The indexes SQLite makes itself for PRIMARY KEY and UNIQUE have no sql and are left out; the
  // CREATE TABLE text brings them back. Descending order puts 'table' before 'index'.
  SqliteStmt q(db, QStringLiteral("SELECT type, sql FROM main.sqlite_schema WHERE tbl_name = ? AND sql IS NOT NULL"
                                  " AND type IN ('table', 'index') ORDER BY type DESC, name"));
  q.Bind(1, table);
  while (q.Step()) texts.push_back({q.Text(0), q.Text(1)});
  return texts;
}

}  // namespace

QString DefinitionText(sqlite3* db, const QString& table) {
  QString text;
  for (const auto& [type, sql] : definitions(db, table)) text += sql + u';';
  return text;
}

// The engine keeps "CREATE TABLE name ..." and "CREATE [UNIQUE] INDEX name ON
// table ...": the copy's table goes to temp under asName, its indexes there too
// (an index lives in its table's database), on the copy.
void MakeSessionCopy(sqlite3* db, const QString& table, const QString& asName) {
  const auto texts = definitions(db, table);
  if (texts.empty() || texts.front().first != u"table") return;
  const QString quoted = QuoteName(asName);
  for (const auto& [type, sql] : texts) {
    const WordText w(sql);
    if (type == u"table") {
      // CREATE TABLE name: the name is the third word.
      Exec(db, QStringLiteral("CREATE TEMP TABLE %1 %2").arg(quoted, sql.mid(w.End(2))));
      continue;
    }
    // With UNIQUE, INDEX is word 2, the name 3, ON 4 and the table 5, counted from 0; without it
    // each is one less.
    const int indexWord = w.IsWord(1, "UNIQUE") ? 2 : 1;
    const int on = indexWord + 2;
    if (!w.IsWord(on, "ON")) continue;
    const QString name = w.Name(indexWord + 1);
    // For asName T and index IX the copy is named ORA$TT$T$IX. SQLite takes the temp qualifier on
    // the index name and none on the table after ON. All values go in through one arg() call, so a
    // %1 inside an index expression is not taken for a placeholder.
    Exec(db, QStringLiteral("%1 temp.%2 ON %3 %4")
                 .arg(sql.left(w.End(indexWord)), QuoteName(SessionRowsName(asName) + u'$' + name), quoted,
                      sql.mid(w.End(on + 1))));
  }
}

namespace {

struct Bindings {
  std::mutex mutex;
  QHash<QString, QHash<qint64, QSet<QString>>> byServer;  // folder -> session -> tables
};

Bindings& bindings() {
  static Bindings b;
  return b;
}

}  // namespace

void NoteSessionRows(const QString& folder, qint64 session, const QSet<QString>& tables) {
  Bindings& b = bindings();
  std::lock_guard<std::mutex> lock(b.mutex);
  // The new set replaces the session's earlier one and is not merged with it, so callers pass the
  // full set each time.
  if (tables.isEmpty())
    b.byServer[folder].remove(session);
  else
    b.byServer[folder][session] = tables;
}

void ForgetSessionRows(const QString& folder, qint64 session) {
  NoteSessionRows(folder, session, {});
}

bool TemporaryTableInUse(const QString& folder, const QString& owner, const QString& table) {
  Bindings& b = bindings();
  std::lock_guard<std::mutex> lock(b.mutex);
  const QString key = owner + u'.' + table;
  // value() adds no entry for an unknown folder, as operator[] would. The asking session's own
  // rows count as use too.
  for (const QSet<QString>& tables : b.byServer.value(folder))
    if (tables.contains(key)) return true;
  return false;
}

}  // namespace oradb::ddl
