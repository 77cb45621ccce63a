/*
 * Checks, finds and removes foreign keys whose parent table belongs to another schema. A new key
 * passes two stages: CheckReferencesGranted works from the statement's words and attaches the
 * parent's file, then CheckKeysToOtherSchemas loads the stored table and tests columns, types,
 * grants and rows. Removal starts from childKeys, which joins the dictionary's temp tables and so
 * needs a current snapshot; RevokeReferences refreshes it itself, the two plain lookups do not.
 */
#include "db/ddl/CrossSchemaKeys.h"

#include "db/OraNumber.h"
#include "db/OraPrivileges.h"
#include "db/SqliteUtil.h"
#include "db/ddl/DdlContext.h"
#include "db/ddl/DdlSupport.h"
#include "db/ddl/TableRebuild.h"
#include "db/dictionary/OraDictionary.h"

#include <QSet>

#include <algorithm>

namespace oradb::ddl {
namespace {

// REFERENCES on the table granted to one of `grantees` (as on the server,
// a role's grant does not let a key be made).
bool grantedOnTable(sqlite3* db, const QStringList& grantees, const QString& parentOwner, const QString& table) {
  for (const QString& grantee : grantees)
    if (Exists(db, QStringLiteral("SELECT 1 FROM SYS.TABPRIV$ WHERE GRANTEE = ? AND OWNER = ? AND TABLE_NAME = ? AND PRIVILEGE = 'REFERENCES'"),
               {grantee, parentOwner, table}))
      return true;
  return false;
}

// The table's columns REFERENCES is granted on to one of `grantees`.
QSet<QString> grantedColumns(sqlite3* db, const QStringList& grantees, const QString& parentOwner, const QString& table) {
  // The grants of all the names are pooled: with column A granted to the owner and B to PUBLIC, a
  // key on both is covered.
  QSet<QString> columns;
  for (const QString& grantee : grantees) {
    SqliteStmt q(db, QStringLiteral("SELECT COLUMN_NAME FROM SYS.COLPRIV$ WHERE GRANTEE = ? AND OWNER = ? AND TABLE_NAME = ?"
                                    " AND PRIVILEGE = 'REFERENCES'"));
    q.Bind(1, grantee).Bind(2, parentOwner).Bind(3, table);
    while (q.Step()) columns.insert(q.Text(0));
  }
  return columns;
}

// Whether a key of owner's on the parent key's `columns` may be made through
// the grants to `grantees`: on the table, or on each of the columns.
bool referencesGranted(sqlite3* db, const QStringList& grantees, const QString& parentOwner, const QString& table, const QStringList& columns) {
  if (grantedOnTable(db, grantees, parentOwner, table)) return true;
  const QSet<QString> granted = grantedColumns(db, grantees, parentOwner, table);
  // all_of is true for an empty list, so without the first test a key with no known columns would
  // pass with no grant at all.
  return !columns.isEmpty() && std::all_of(columns.begin(), columns.end(), [&](const QString& c) { return granted.contains(c); });
}

// The kind of value a declared type holds: the types a key and its parent
// key may differ in (lengths, precisions) compare alike.
QString typeFamily(const QString& declared) {
  switch (OraColumnFit::FromDeclared(declared).kind) {
    case OraColumnFit::Number: return QStringLiteral("NUMBER");
    case OraColumnFit::Varchar:
    case OraColumnFit::Char: return QStringLiteral("CHAR");
    case OraColumnFit::Date: return QStringLiteral("DATE");
    case OraColumnFit::Timestamp: return QStringLiteral("TIMESTAMP");
    default: break;
  }
  QString base = declared.section(u'(', 0, 0).trimmed().toUpper();
  return base.remove(u'"');
}

// The parent key a key to another schema's table references: its columns,
// or the server's error when the parent has no such key.
QStringList parentKeyColumns(const TableModel& parent, const ParsedConstraint& k, int pos) {
  for (const ParsedConstraint& p : parent.constraints) {
    if (k.refColumns.isEmpty() && p.type == 'P') return p.columns;
    // Order does not matter for the match: (B, A) finds a key on (A, B). The sizes are compared
    // first because this form of is_permutation reads as many elements from the second list as the
    // first one has. The result is refColumns, not the key's own order, since checkKey pairs it by
    // position with the child's columns.
    if (!k.refColumns.isEmpty() && (p.type == 'P' || p.type == 'U') && p.columns.size() == k.refColumns.size() &&
        std::is_permutation(p.columns.begin(), p.columns.end(), k.refColumns.begin()))
      return k.refColumns;
  }
  if (k.refColumns.isEmpty()) throw EOraError(2268, QStringLiteral("referenced table does not have a primary key"), pos);
  throw EOraError(2270, QStringLiteral("no matching unique or primary key for this column-list"), pos);
}

// Tests one key and links the two schemas only at the end, so a key that fails adds no link row.
// The order decides which error comes out: parent key, column count, types, grants, then rows. The
// count must come before the loop, which indexes both lists by the same i.
void checkKey(DdlContext& ctx, TableModel& child, const ParsedConstraint& k, int pos) {
  sqlite3* db = ctx.db();
  const QString alias = SchemaAlias(child.owner, ctx.schema()), parentAlias = SchemaAlias(k.refOwner, ctx.schema());
  TableModel parent = LoadTable(db, parentAlias, k.refOwner, k.refTable);
  const QStringList columns = parentKeyColumns(parent, k, pos);
  if (columns.size() != k.columns.size())
    throw EOraError(2256, QStringLiteral("number of referencing columns must match referenced columns"), pos);
  for (qsizetype i = 0; i < columns.size(); ++i) {
    const TableColumnDef* mine = child.column(k.columns[i]);
    const TableColumnDef* theirs = parent.column(columns[i]);
    if (!mine || !theirs) throw EOraError(oraInvalidIdentifier, QStringLiteral("\"%1\": invalid identifier").arg(k.columns[i]), pos);
    if (typeFamily(mine->type) != typeFamily(theirs->type))
      throw EOraError(2267, QStringLiteral("column type incompatible with referenced column type"), pos);
  }
  if (!referencesGranted(db, {child.owner, QStringLiteral("PUBLIC")}, k.refOwner, k.refTable, columns))
    throw EOraError(oraInsufficientPrivileges, QStringLiteral("insufficient privileges"), pos);
  // The copy gets the parent columns written out, as k has none when it relies on the primary key.
  ParsedConstraint key = k;
  key.refColumns = columns;
  if (SqliteStmt(db, BrokenRowQuery(alias, child.name, key, parentAlias)).Step())
    throw EOraError(2298, QStringLiteral("cannot validate (%1.%2) - parent keys not found").arg(child.owner, k.name), pos);
  Step(db, QStringLiteral("INSERT OR IGNORE INTO SYS.XKEY$ (OWNER, R_OWNER) VALUES (?, ?)"), {child.owner, k.refOwner});
}

// In `where`, c is the child's constraint and p the parent key; `args` fill its question marks in
// order. The inner ORDER BY lists the parent key's columns by position.
std::vector<ChildKey> childKeys(sqlite3* db, const QString& where, const QVariantList& args) {
  std::vector<ChildKey> keys;
  SqliteStmt q(db, QStringLiteral("SELECT c.OWNER, c.TABLE_NAME, c.CONSTRAINT_NAME, (SELECT group_concat(COLUMN_NAME, ' ') FROM"
                                  " (SELECT COLUMN_NAME FROM temp.\"ORA$CONSCOLS\" k WHERE k.OWNER = p.OWNER AND k.CONSTRAINT_NAME ="
                                  " p.CONSTRAINT_NAME ORDER BY POSITION)) FROM temp.\"ORA$CONS\" c JOIN temp.\"ORA$CONS\" p"
                                  " ON p.OWNER = c.R_OWNER AND p.CONSTRAINT_NAME = c.R_CONSTRAINT_NAME WHERE c.CONSTRAINT_TYPE = 'R' AND ") +
                       where);
  for (int i = 0; i < args.size(); ++i) q.Bind(i + 1, args[i]);
  while (q.Step()) keys.push_back({q.Text(0), q.Text(1), q.Text(2), q.Text(3).split(u' ', Qt::SkipEmptyParts)});
  return keys;
}

}  // namespace

// Call it once for each key. With owner A and schema B, REFERENCES A.T has its owner cleared; a
// second call would take that for an unqualified name and make it B. The schema is filled in
// before the comparison, so an unqualified parent is cleared too when A is the current schema.
void SettleKeyOwner(ParsedConstraint& k, const QString& owner, const QString& schema) {
  if (k.type != 'R') return;
  if (k.refOwner.isEmpty()) k.refOwner = schema;
  if (k.refOwner == owner) k.refOwner.clear();
}

void CheckReferencesGranted(DdlContext& ctx, const DdlStatement& s, size_t from, size_t end, const QString& owner) {
  const OraPrivileges* p = ctx.host().privileges;
  for (size_t i = from; i < end && i < s.t.size(); ++i) {
    if (!s.at(i, "REFERENCES") || i + 1 >= s.t.size()) continue;
    const NamedObject parent = s.nameAt(i + 1, ctx.schema());
    if (parent.owner == owner) continue;
    const int pos = s.t.Begin(int(i) + 1);
    const bool table = Exists(ctx.db(), QStringLiteral("SELECT 1 FROM SYS.OBJ$ WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'TABLE'"),
                              {parent.owner, parent.name});
    const QStringList grantees{owner, QStringLiteral("PUBLIC")};
    // (A grant on columns alone shows the table too; the key's columns are asked for once it is read.)
    const bool onColumns = table && !grantedColumns(ctx.db(), grantees, parent.owner, parent.name).isEmpty();
    // A table that does not exist and one the session may not see give the same error, so the
    // answer does not tell which it was. Without a privileges object the visibility test is left
    // out, but the grant is still required below.
    if (!table || (p && !p->SeesObject(parent.owner, parent.name) && !onColumns))
      throw EOraError(oraTableNotFound, QStringLiteral("table or view does not exist"), pos);
    if (!onColumns && !grantedOnTable(ctx.db(), grantees, parent.owner, parent.name))
      throw EOraError(oraInsufficientPrivileges, QStringLiteral("insufficient privileges"), pos);
    ctx.reachTable(parent.owner, parent.name);
  }
}

void CheckKeysToOtherSchemas(DdlContext& ctx, const QString& owner, const QString& table, const QStringList& names, int pos) {
  TableModel child = LoadTable(ctx.db(), SchemaAlias(owner, ctx.schema()), owner, table);
  for (const ParsedConstraint k : child.constraints)
    if (k.type == 'R' && !k.refOwner.isEmpty() && (names.isEmpty() || names.contains(k.name))) checkKey(ctx, child, k, pos);
}

// Keys from other tables of the same schema count too; only a table's keys to itself are left out.
std::vector<ChildKey> ReferencingKeys(DdlContext& ctx, const QString& owner, const QString& table) {
  return childKeys(ctx.db(), QStringLiteral("p.OWNER = ? AND p.TABLE_NAME = ? AND (c.OWNER <> p.OWNER OR c.TABLE_NAME <> p.TABLE_NAME)"),
                   {owner, table});
}

std::vector<ChildKey> KeysFromOtherSchemas(DdlContext& ctx, const QString& owner) {
  return childKeys(ctx.db(), QStringLiteral("p.OWNER = ? AND c.OWNER <> p.OWNER"), {owner});
}

void DropChildKeys(DdlContext& ctx, const std::vector<ChildKey>& keys) {
  for (const ChildKey& k : keys) {
    // The rebuild works through the schema's alias, so another schema's file is attached first.
    if (k.owner != ctx.schema()) ctx.reachTable(k.owner, k.table);
    RebuildTable(ctx.db(), SchemaAlias(k.owner, ctx.schema()), k.owner, k.table, [&](TableModel& m) {
      m.constraints.erase(std::remove_if(m.constraints.begin(), m.constraints.end(),
                                         [&](const ParsedConstraint& c) { return c.name == k.constraint; }),
                          m.constraints.end());
    });
    // The stored state goes with the key, or a later constraint of that name would meet the old
    // row.
    Step(ctx.db(), QStringLiteral("DELETE FROM SYS.CONSTATE$ WHERE OWNER = ? AND CONSTRAINT_NAME = ?"), {k.owner, k.constraint});
  }
}

void DropKeysToOtherSchemas(DdlContext& ctx, const QString& owner, const QString& table) {
  const QString alias = SchemaAlias(owner, ctx.schema());
  const auto toOther = [](const ParsedConstraint& c) { return c.type == 'R' && !c.refOwner.isEmpty(); };
  const TableModel m = LoadTable(ctx.db(), alias, owner, table);
  // Asked first to spare a table without such keys the rebuild.
  if (std::none_of(m.constraints.begin(), m.constraints.end(), toOther)) return;
  RebuildTable(ctx.db(), alias, owner, table, [&](TableModel& model) {
    model.constraints.erase(std::remove_if(model.constraints.begin(), model.constraints.end(), toOther), model.constraints.end());
  });
}

void RevokeReferences(DdlContext& ctx, const QString& owner, const QString& object, const QString& grantee, bool cascade, int pos) {
  sqlite3* db = ctx.db();
  // childKeys reads the snapshot, so a key made since the last refresh would be missed without
  // this.
  ctx.dictionary().Refresh();
  std::vector<ChildKey> keys = childKeys(db, QStringLiteral("p.OWNER = ? AND p.TABLE_NAME = ? AND c.OWNER <> p.OWNER"), {owner, object});
  // The keys whose owners hold REFERENCES by this grant alone: not by their own or PUBLIC's other one.
  keys.erase(std::remove_if(keys.begin(), keys.end(),
                            [&](const ChildKey& k) {
                              // A grant to a named user supports that user's keys alone; one to
                              // PUBLIC may support any schema's, so then no key is set aside here.
                              if (grantee != u"PUBLIC" && k.owner != grantee) return true;
                              QStringList others{k.owner, QStringLiteral("PUBLIC")};
                              // The grantee is taken out, so its own rows do not count even if
                              // still stored. Revoking from B keeps B's key when PUBLIC holds
                              // REFERENCES on the table or on all the key's columns; revoking from
                              // PUBLIC asks what B holds itself.
                              others.removeAll(grantee);
                              return referencesGranted(db, others, owner, object, k.parentColumns);
                            }),
             keys.end());
  if (keys.empty()) return;
  if (!cascade) throw EOraError(1981, QStringLiteral("CASCADE CONSTRAINTS must be specified to perform this revoke"), pos);
  DropChildKeys(ctx, keys);
}

}  // namespace oradb::ddl
