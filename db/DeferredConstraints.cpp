#include "db/DeferredConstraints.h"

#include "db/OraError.h"
#include "db/SqliteUtil.h"
#include "db/ddl/TableRebuild.h"

#include <QSet>

#include <sqlite3.h>

namespace oradb {
namespace {

// Whether the engine counts rows that break a deferred key now.
bool keysBroken(sqlite3* db) {
  int current = 0, highest = 0;
  sqlite3_db_status(db, SQLITE_DBSTATUS_DEFERRED_FKS, &current, &highest, 0);
  return current != 0;
}

struct Database {
  QString alias, owner;
};

// The schemas' databases of the connection (its temporary one and the catalogue's aside).
std::vector<Database> databases(sqlite3* db, const QString& schema) {
  std::vector<Database> out;
  SqliteStmt q(db, QStringLiteral("PRAGMA database_list"));
  while (q.Step()) {
    const QString alias = q.Text(1);
    if (alias == u"temp" || alias == u"SYS") continue;
    out.push_back({alias, alias == u"main" ? schema : alias});
  }
  return out;
}

// Each constraint of the tables of one database, named as the dictionary names it.
template <typename Each>
void forEachConstraint(sqlite3* db, const Database& d, const QString& filter, Each each) {
  SqliteStmt q(db, QStringLiteral("SELECT name, sql FROM %1.sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'"
                                  " AND name NOT LIKE 'BIN$%'%2").arg(QuoteName(d.alias), filter));
  while (q.Step()) {
    const QString table = q.Text(0);
    const ParsedTable parsed = ParseCreateTable(q.Text(1));
    int index = 0;
    for (ParsedConstraint c : parsed.constraints) {
      ++index;
      if (c.name.isEmpty()) c.name = GeneratedConstraintName(d.owner, table, index);
      each(table, c);
    }
  }
}

struct ParentKey {
  QStringList columns;
  bool deferrable = false;
};

// The alias of owner's schema among the session's databases; empty when it is not attached.
QString aliasOf(const std::vector<Database>& databases, const QString& owner) {
  for (const Database& d : databases)
    if (d.owner == owner) return d.alias;
  return QString();
}

// Takes the write lock of each file of a key to another schema's table that
// this transaction has not written yet, once it wrote one of them: no other
// session changes the rows the check reads until this transaction ends.
void holdBothFiles(sqlite3* db, const DeferredConstraints::Entry& e) {
  const QByteArray child = e.alias.toUtf8(), parent = e.parentAlias.toUtf8();
  const bool childWritten = sqlite3_txn_state(db, child.constData()) == SQLITE_TXN_WRITE;
  const bool parentWritten = sqlite3_txn_state(db, parent.constData()) == SQLITE_TXN_WRITE;
  if (childWritten == parentWritten) return;
  const QString sql = childWritten ? QStringLiteral("DELETE FROM %1.%2 WHERE 0").arg(QuoteName(e.parentAlias), QuoteName(e.c.refTable))
                                   : QStringLiteral("DELETE FROM %1.%2 WHERE 0").arg(QuoteName(e.alias), QuoteName(e.table));
  const int rc = RunOneStatement(db, sql);
  if (rc == SQLITE_OK) return;
  if (sqlite3_extended_errcode(db) == SQLITE_BUSY_SNAPSHOT)
    throw EOraError(8177, QStringLiteral("can't serialize access for this transaction"));
  throw EOraError(30006, QStringLiteral("resource busy; acquire with WAIT timeout expired: another session has uncommitted changes in"
                                        " schema %1, which the foreign key %2.%3 reaches")
                             .arg(childWritten ? e.parentOwner : e.owner, e.owner, e.c.name));
}

// The key a foreign key references: its columns (the primary key's when it
// names none) and whether it is deferrable.
ParentKey parentKeyOf(sqlite3* db, const QString& alias, const ParsedConstraint& r) {
  SqliteStmt q(db, QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'table' AND name = ?").arg(QuoteName(alias)));
  if (!q.Bind(1, r.refTable).Step()) return {r.refColumns};
  for (const ParsedConstraint& c : ParseCreateTable(q.Text(0)).constraints)
    if ((c.type == 'P' && r.refColumns.isEmpty()) || ((c.type == 'P' || c.type == 'U') && c.columns == r.refColumns))
      return {c.columns, c.deferrable};
  return {r.refColumns};
}

// A constraint's (or a table's) name as the session's settings and the errors
// spell it: OWNER.NAME.
QString qualified(const QString& owner, const QString& name) { return owner + u'.' + name; }

// The temporary tables of the session's schema it has copies of
// (SessionTemporaryRows.h), which hold its rows of them: a constraint of such
// a table is checked there.
QSet<QString> sessionCopies(sqlite3* db, const QString& schema) {
  QSet<QString> names;
  SqliteStmt q(db, QStringLiteral("SELECT TABLE_NAME FROM SYS.TEMPTAB$ WHERE OWNER = ?"
                                  " AND TABLE_NAME IN (SELECT name FROM temp.sqlite_schema WHERE type = 'table')"));
  q.Bind(1, schema);
  while (q.Step()) names.insert(q.Text(0));
  return names;
}

}  // namespace

void DeferredConstraints::Sync(sqlite3* db, const QString& schema, const QString& key) {
  if (key == FKey) return;
  FEntries.clear();
  const QSet<QString> copies = sessionCopies(db, schema);
  const std::vector<Database> all = databases(db, schema);
  for (const Database& d : all)
    // A foreign key to a deferrable key, or to another schema's table, is the
    // session's to check, deferrable or not; its text is in a state comment.
    forEachConstraint(db, d, QStringLiteral(" AND (sql LIKE '%DEFERRABLE%' OR sql LIKE '%ORA$STATE%')"),
                      [&](const QString& table, const ParsedConstraint& c) {
                        if (c.type != 'R' && !c.deferrable) return;
                        Entry e{d.owner, d.alias == u"main" && copies.contains(table) ? QStringLiteral("temp") : d.alias, table, c,
                                c.refColumns};
                        e.parentOwner = d.owner, e.parentAlias = e.alias;
                        if (c.type == 'R' && !c.refOwner.isEmpty() && c.refOwner != d.owner) {
                          e.parentOwner = c.refOwner, e.parentAlias = aliasOf(all, c.refOwner);
                          // Its schema not reachable, the key cannot be checked: a write it may reach is refused.
                          if (e.parentAlias.isEmpty()) return FEntries.push_back(e);
                        }
                        if (c.type == 'R') {
                          const ParentKey key = parentKeyOf(db, e.parentAlias, c);
                          if (!c.deferrable && !key.deferrable && !e.crossSchema()) return;
                          e.parentColumns = key.columns, e.sessionHeld = key.deferrable || e.crossSchema();
                        }
                        if (c.type != 'R' || e.parentColumns.size() == c.columns.size()) FEntries.push_back(e);
                      });
  FKey = key;
}

bool DeferredConstraints::AnyImmediate() const {
  for (const Entry& e : FEntries)
    if (!deferredNow(e)) return true;
  return false;
}

bool DeferredConstraints::deferredNow(const Entry& e) const {
  if (!e.c.deferrable) return false;
  const auto set = FSet.constFind(qualified(e.owner, e.c.name));
  if (set != FSet.constEnd()) return *set;
  return FAll.value_or(FSession.value_or(e.c.initiallyDeferred));
}

// A row that breaks the constraint, found by a query: a child row whose
// parent is not there, two rows of one key, a row the CHECK finds false.
void DeferredConstraints::check(sqlite3* db, const Entry& e, const QString& written, bool updated) const {
  if (e.c.type != 'R') return checkRows(db, e, updated);
  const QString name = qualified(e.owner, e.c.name);
  if (e.parentAlias.isEmpty())
    throw EOraError(3001, QStringLiteral("unimplemented feature: checking the foreign key %1 while the schema %2 cannot be attached"
                                         " in the embedded database").arg(name, e.parentOwner));
  if (e.crossSchema()) holdBothFiles(db, e);
  ParsedConstraint key = e.c;
  key.refColumns = e.parentColumns;
  SqliteStmt q(db, BrokenRowQuery(e.alias, e.table, key, e.parentAlias));
  if (!q.Step()) return;
  if (written == qualified(e.parentOwner, e.c.refTable) && (e.c.refTable != e.table || e.crossSchema()))
    throw EOraError(2292, QStringLiteral("integrity constraint (%1) violated - child record found").arg(name));
  throw EOraError(2291, QStringLiteral("integrity constraint (%1) violated - parent key not found").arg(name));
}

void DeferredConstraints::checkRows(sqlite3* db, const Entry& e, bool updated) const {
  SqliteStmt q(db, BrokenRowQuery(e.alias, e.table, e.c));
  if (!q.Step()) return;
  const QString name = qualified(e.owner, e.c.name);
  if (e.c.notNull) {
    const QString column = QStringLiteral("(\"%1\".\"%2\".\"%3\")").arg(e.owner, e.table, e.c.columns.value(0));
    if (updated) throw EOraError(1407, QStringLiteral("cannot update %1 to NULL").arg(column));
    throw EOraError(1400, QStringLiteral("cannot insert NULL into %1").arg(column));
  }
  if (e.c.type == 'C') throw EOraError(2290, QStringLiteral("check constraint (%1) violated").arg(name));
  throw EOraError(1, QStringLiteral("unique constraint (%1) violated").arg(name));
}

// Whether a check of the entry may find a broken row: a foreign key the
// engine holds only while the engine counts such rows, one to another
// schema's table only once the transaction wrote either table's file.
bool DeferredConstraints::mayBeBroken(sqlite3* db, const Entry& e) const {
  if (e.c.type == 'R' && e.crossSchema() && !e.parentAlias.isEmpty()) {
    const auto written = [db](const QString& alias) { return sqlite3_txn_state(db, alias.toUtf8().constData()) == SQLITE_TXN_WRITE; };
    return written(e.alias) || written(e.parentAlias);
  }
  return e.c.type != 'R' || e.sessionHeld || keysBroken(db);
}

// Whether a write of the table `written` (empty: unknown) may break the entry:
// one of its own table's, or of its parent's for a foreign key the engine does not hold.
// Inside another statement, whose rows may stand half written, only the
// constraints of the table itself and of its children are.
static bool writeReaches(const DeferredConstraints::Entry& e, const QString& written, bool inner) {
  if (written.isEmpty() || written == qualified(e.owner, e.table)) return true;
  if (e.c.type != 'R') return false;
  return (!e.sessionHeld && !inner) || written == qualified(e.parentOwner, e.c.refTable);
}

void DeferredConstraints::CheckStatement(sqlite3* db, const QString& written, bool updated, bool inner) {
  for (const Entry& e : FEntries)
    if (!deferredNow(e) && writeReaches(e, written, inner) && mayBeBroken(db, e)) check(db, e, written, updated);
}

void DeferredConstraints::CheckCommit(sqlite3* db) {
  for (const Entry& e : FEntries)
    if (mayBeBroken(db, e)) check(db, e, QString());
}

void DeferredConstraints::TransactionEnded() {
  FSet.clear();
  FAll.reset();
}

void DeferredConstraints::Set(sqlite3* db, const QString& schema, const QStringList& names, bool all, bool deferred) {
  std::vector<const Entry*> targets;
  QStringList keys;
  if (all) {
    for (const Entry& e : FEntries) targets.push_back(&e);
  } else {
    for (const QString& n : names) {
      const QString key = n.contains(u'.') ? n : qualified(schema, n);
      const Entry* found = nullptr;
      for (const Entry& e : FEntries)
        if (qualified(e.owner, e.c.name) == key) found = &e;
      if (!found) {
        // Not deferrable: one of another kind, or none at all.
        bool exists = false;
        for (const Database& d : databases(db, schema))
          if (key.section(u'.', 0, 0) == d.owner)
            forEachConstraint(db, d, QString(), [&](const QString&, const ParsedConstraint& c) { exists = exists || qualified(d.owner, c.name) == key; });
        if (!exists) throw EOraError(2448, QStringLiteral("constraint does not exist"));
        if (deferred) throw EOraError(2447, QStringLiteral("cannot defer a constraint that is not deferrable"));
        continue;
      }
      if (deferred && !found->c.deferrable) throw EOraError(2447, QStringLiteral("cannot defer a constraint that is not deferrable"));
      targets.push_back(found);
      keys << key;
    }
  }
  // Made immediate, they are checked now: an error leaves them as they were.
  if (!deferred)
    for (const Entry* e : targets)
      if (mayBeBroken(db, *e)) check(db, *e, QString());
  if (all) {
    FSet.clear();
    FAll = deferred;
  }
  for (const QString& k : keys) FSet[k] = deferred;
}

void DeferredConstraints::SetSessionMode(sqlite3* db, const QString& schema, std::optional<bool> deferred) {
  if (deferred && !*deferred) Set(db, schema, {}, true, false);
  FSession = deferred;
  FSet.clear();
  FAll = deferred;
}

}  // namespace oradb
