#include "db/dictionary/ConstraintNames.h"

#include "db/OraError.h"
#include "db/SqlLexer.h"
#include "db/SqliteUtil.h"
#include "db/ddl/TableRebuild.h"
#include "db/dictionary/TableDdlParser.h"

#include <sqlite3.h>

#include <vector>

namespace oradb {
namespace {

struct NamedConstraint {
  ParsedConstraint c;
  QString table;
};

QString aliasOf(const QString& owner, const QString& user) { return owner == user ? QStringLiteral("main") : owner; }

// The constraints of the tables of one schema (all of them when table is empty),
// named as the dictionary names them.
std::vector<NamedConstraint> constraintsOf(sqlite3* db, const QString& owner, const QString& user, const QString& table) {
  std::vector<NamedConstraint> out;
  try {
    SqliteStmt q(db, QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'table' AND name LIKE ?1 ESCAPE '!'"
                                    " AND name NOT LIKE 'BIN$%'")
                         .arg(QuoteName(aliasOf(owner, user))));
    q.Bind(1, table.isEmpty() ? QStringLiteral("%") : QString(table).replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_")));
    while (q.Step()) {
      int index = 0;
      for (const ParsedConstraint& c : ParseCreateTable(q.Text(1)).constraints) {
        ++index;
        NamedConstraint k{c, q.Text(0)};
        if (k.c.name.isEmpty()) k.c.name = GeneratedConstraintName(owner, k.table, index);
        out.push_back(k);
      }
    }
  } catch (const EOraError&) {
    // A schema that cannot be read names nothing.
  }
  return out;
}

bool sameColumns(const QStringList& a, const QStringList& b) {
  if (a.size() != b.size()) return false;
  for (int i = 0; i < a.size(); ++i)
    if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
  return true;
}

QString uniqueName(sqlite3* db, const QString& owner, const QString& user, const QString& detail) {
  // "T.A, T.B": the table and the key's columns.
  QString table;
  QStringList columns;
  for (const QString& part : detail.split(u',')) {
    const QString p = part.trimmed();
    const int dot = int(p.lastIndexOf(u'.'));
    table = p.left(dot);
    columns << p.mid(dot + 1);
  }
  for (const NamedConstraint& k : constraintsOf(db, owner, user, table))
    if ((k.c.type == 'P' || k.c.type == 'U') && sameColumns(k.c.columns, columns)) return k.c.name;
  // A unique index of its own.
  try {
    SqliteStmt il(db, QStringLiteral("SELECT name FROM pragma_index_list(?1, ?2) WHERE \"unique\" = 1 AND origin = 'c'"));
    il.Bind(1, table).Bind(2, aliasOf(owner, user));
    while (il.Step()) {
      QStringList indexed;
      SqliteStmt ix(db, QStringLiteral("SELECT name FROM pragma_index_info(?1, ?2) ORDER BY seqno"));
      ix.Bind(1, il.Text(0)).Bind(2, aliasOf(owner, user));
      while (ix.Step()) indexed << ix.Text(0);
      if (sameColumns(indexed, columns)) return il.Text(0);
    }
  } catch (const EOraError&) {
  }
  return QString();
}

}  // namespace

void WrittenTable(const QString& source, const QString& user, QString& owner, QString& table) {
  const std::vector<SqlToken> t = SignificantTokens(source);
  size_t i = 0;
  if (i < t.size() && (t[i].isWord("INSERT") || t[i].isWord("MERGE"))) i += 2;  // INTO
  else if (i < t.size() && t[i].isWord("UPDATE")) i += 1;
  else if (i < t.size() && t[i].isWord("DELETE")) i += i + 1 < t.size() && t[i + 1].isWord("FROM") ? 2 : 1;
  else return;
  if (i >= t.size()) return;
  owner = user;
  table = t[i].name();
  if (i + 2 < t.size() && t[i + 1].kind == SqlToken::Dot) owner = table, table = t[i + 2].name();
}

QString ViolatedConstraintName(sqlite3* db, const QString& user, const QString& source, const ViolatedConstraint& what) {
  QString owner, table;
  WrittenTable(source, user, owner, table);
  if (owner.isEmpty()) owner = user;
  QString name;
  switch (what.type) {
    case 'P':
    case 'U': name = uniqueName(db, owner, user, what.detail); break;
    case 'C': {
      for (const NamedConstraint& k : constraintsOf(db, owner, user, table))
        if (k.c.type == 'C' && !k.c.notNull &&
            (k.c.name.compare(what.detail, Qt::CaseInsensitive) == 0 || k.c.condition.simplified() == what.detail.simplified()))
          name = k.c.name;
      break;
    }
    case 'R': {
      // The one foreign key that can have failed: the written table's own, or
      // (rows deleted) the one of another table pointing at it.
      int found = 0;
      for (const NamedConstraint& k : constraintsOf(db, owner, user, what.deleting ? QString() : table))
        if (k.c.type == 'R' && (!what.deleting || k.c.refTable.compare(table, Qt::CaseInsensitive) == 0)) name = k.c.name, ++found;
      if (found != 1) name.clear();
      break;
    }
    default: break;
  }
  return name.isEmpty() ? QString() : owner + u'.' + name;
}

}  // namespace oradb
