#include "db/DeferredConstraints.h"

#include "db/OraError.h"
#include "db/SqliteUtil.h"
#include "db/ddl/TableRebuild.h"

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

QStringList primaryKeyOf(sqlite3* db, const QString& alias, const QString& table) {
  SqliteStmt q(db, QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'table' AND name = ?").arg(QuoteName(alias)));
  if (!q.Bind(1, table).Step()) return {};
  for (const ParsedConstraint& c : ParseCreateTable(q.Text(0)).constraints)
    if (c.type == 'P') return c.columns;
  return {};
}

}  // namespace

void DeferredConstraints::Sync(sqlite3* db, const QString& schema, const QString& key) {
  if (key == FKey) return;
  FEntries.clear();
  for (const Database& d : databases(db, schema))
    forEachConstraint(db, d, QStringLiteral(" AND sql LIKE '%DEFERRABLE%'"), [&](const QString& table, const ParsedConstraint& c) {
      if (!c.deferrable || c.notNull) return;
      Entry e{d.owner, d.alias, table, c, c.refColumns};
      if (c.type == 'R' && e.parentColumns.isEmpty()) e.parentColumns = primaryKeyOf(db, d.alias, c.refTable);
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
  const auto set = FSet.constFind(e.owner + u'.' + e.c.name);
  if (set != FSet.constEnd()) return *set;
  return FAll.value_or(FSession.value_or(e.c.initiallyDeferred));
}

// A row that breaks the constraint, found by a query: a child row whose
// parent is not there, two rows of one key, a row the CHECK finds false.
void DeferredConstraints::check(sqlite3* db, const Entry& e, const QString& written) const {
  if (e.c.type != 'R') return checkRows(db, e);
  QStringList set, match;
  for (qsizetype k = 0; k < e.c.columns.size(); ++k) {
    const QString child = QStringLiteral("c.") + QuoteName(e.c.columns[k]);
    set << child + QStringLiteral(" IS NOT NULL");
    match << QStringLiteral("p.%1 = %2").arg(QuoteName(e.parentColumns[k]), child);
  }
  const QString db_ = QuoteName(e.alias);
  SqliteStmt q(db, QStringLiteral("SELECT 1 FROM %1.%2 c WHERE %3 AND NOT EXISTS (SELECT 1 FROM %1.%4 p WHERE %5) LIMIT 1")
                       .arg(db_, QuoteName(e.table), set.join(QStringLiteral(" AND ")), QuoteName(e.c.refTable),
                            match.join(QStringLiteral(" AND "))));
  if (!q.Step()) return;
  const QString name = e.owner + u'.' + e.c.name;
  if (written == e.owner + u'.' + e.c.refTable && e.c.refTable != e.table)
    throw EOraError(2292, QStringLiteral("integrity constraint (%1) violated - child record found").arg(name));
  throw EOraError(2291, QStringLiteral("integrity constraint (%1) violated - parent key not found").arg(name));
}

void DeferredConstraints::checkRows(sqlite3* db, const Entry& e) const {
  SqliteStmt q(db, BrokenRowQuery(e.alias, e.table, e.c));
  if (!q.Step()) return;
  const QString name = e.owner + u'.' + e.c.name;
  if (e.c.type == 'C') throw EOraError(2290, QStringLiteral("check constraint (%1) violated").arg(name));
  throw EOraError(1, QStringLiteral("unique constraint (%1) violated").arg(name));
}

// Whether a check of the entry may find a broken row: a foreign key only
// while the engine counts such rows.
bool DeferredConstraints::mayBeBroken(sqlite3* db, const Entry& e) const { return e.c.type != 'R' || keysBroken(db); }

void DeferredConstraints::CheckStatement(sqlite3* db, const QString&, const QString& written) {
  for (const Entry& e : FEntries)
    if (!deferredNow(e) && mayBeBroken(db, e) && (e.c.type == 'R' || written.isEmpty() || written == e.owner + u'.' + e.table))
      check(db, e, written);
}

void DeferredConstraints::CheckCommit(sqlite3* db, const QString&) {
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
      const QString key = n.contains(u'.') ? n : schema + u'.' + n;
      const Entry* found = nullptr;
      for (const Entry& e : FEntries)
        if (e.owner + u'.' + e.c.name == key) found = &e;
      if (!found) {
        // Not deferrable: one of another kind, or none at all.
        bool exists = false;
        for (const Database& d : databases(db, schema))
          if (key.section(u'.', 0, 0) == d.owner)
            forEachConstraint(db, d, QString(), [&](const QString&, const ParsedConstraint& c) { exists = exists || d.owner + u'.' + c.name == key; });
        if (!exists) throw EOraError(2448, QStringLiteral("constraint does not exist"));
        if (deferred) throw EOraError(2447, QStringLiteral("cannot defer a constraint that is not deferrable"));
        continue;
      }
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
