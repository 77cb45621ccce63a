#include "db/ddl/TableDdl.h"

#include "db/ddl/DdlContext.h"
#include "db/ddl/IdentityColumns.h"
#include "db/ddl/RecycleBin.h"
#include "db/ddl/TableCompression.h"
#include "db/ddl/TableRebuild.h"
#include "db/ddl/TableStorage.h"
#include "db/ddl/TableTriggers.h"
#include "db/dictionary/OraDictionary.h"

#include <algorithm>

namespace oradb::ddl {

namespace {

// The foreign keys of other tables that reference [owner.]table: (table,
// constraint) pairs, read from the dictionary's current snapshot.
std::vector<std::pair<QString, QString>> referencingKeys(sqlite3* db, const QString& owner, const QString& table) {
  std::vector<std::pair<QString, QString>> children;
  SqliteStmt refs(db, QStringLiteral("SELECT c.TABLE_NAME, c.CONSTRAINT_NAME FROM temp.\"ORA$CONS\" c JOIN temp.\"ORA$CONS\" p"
                                     " ON p.OWNER = c.R_OWNER AND p.CONSTRAINT_NAME = c.R_CONSTRAINT_NAME"
                                     " WHERE c.CONSTRAINT_TYPE = 'R' AND p.OWNER = ? AND p.TABLE_NAME = ? AND c.TABLE_NAME <> p.TABLE_NAME"));
  refs.Bind(1, owner).Bind(2, table);
  while (refs.Step()) children.push_back({refs.Text(0), refs.Text(1)});
  return children;
}

}  // namespace

// Tables are the engine's own; the catalogue notes when.
std::unique_ptr<OraCursor> CreateTable(DdlContext& ctx, DdlStatement& s) {
  const auto [owner, name, end] = s.nameAt(s.at(s.kindAt, "GLOBAL") ? s.kindAt + 3 : s.kindAt + 1, ctx.schema());
  // CREATE TABLE t AS query: the query's select items name the columns.
  if (s.at(end, "AS") && end + 1 < s.t.size())
    CheckQueryColumnNames(s.sql.mid(s.t.Begin(int(end) + 1)), s.t.Begin(int(end) + 1));
  ctx.commitFirst();
  // Identity columns run as defaults drawing from their system sequences, made once the table is.
  std::vector<IdentityColumn> identities;
  std::optional<QString> compressFor;
  TableStorage storage;
  const QString text =
      TakeStorage(ctx.db(), TakeCompression(PlanIdentityColumns(ctx.db(), s, end, owner, identities), end, compressFor), end, storage);
  auto c = ctx.host().run(text, s.binds, {});
  CreateIdentitySequences(ctx.db(), owner, identities);
  RecordCompression(ctx.db(), owner, name, compressFor.value_or(QString()));
  // A table goes to its owner's default tablespace when it names none.
  if (!storage.tablespace) storage.tablespace = DefaultTablespace(ctx.db(), owner);
  ForgetStorage(ctx.db(), owner, name);
  RecordStorage(ctx.db(), owner, name, storage);
  ctx.recordObject(owner, name, QStringLiteral("TABLE"));
  ctx.checkViews(owner);
  return ctx.finish(std::move(c));
}

std::unique_ptr<OraCursor> DropTable(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  sqlite3* db = ctx.db();
  const auto [owner, name, end] = s.nameAt(s.next, ctx.schema());
  bool purge = false, cascade = false;
  for (size_t i = end; i < t.size();) {
    if (s.at(i, "CASCADE") && s.at(i + 1, "CONSTRAINTS")) i += 2, cascade = true;
    else if (s.at(i, "PURGE")) purge = true, ++i;
    else s.notEnded(i);
  }
  ctx.commitFirst();
  const QString alias = SchemaAlias(owner, ctx.schema());
  ctx.reachTable(owner, name);
  ctx.InvalidateDependents(owner, name);
  // Foreign keys of other tables that reference this one: refused, or dropped with CASCADE CONSTRAINTS.
  const std::vector<std::pair<QString, QString>> children = referencingKeys(db, owner, name);
  if (!children.empty() && !cascade)
    throw EOraError(2449, QStringLiteral("unique/primary keys in table referenced by foreign keys"), t.Begin(2));
  for (const auto& [child, constraint] : children)
    RebuildTable(db, alias, owner, child, [&](TableModel& m) {
      m.constraints.erase(std::remove_if(m.constraints.begin(), m.constraints.end(),
                                         [&](const ParsedConstraint& c) { return c.name == constraint; }),
                          m.constraints.end());
    });
  if (purge) {
    DropIdentitySequences(db, alias, owner, name);
    // The table's indexes go with it, and what they were declared with.
    Step(db, QStringLiteral("DELETE FROM SYS.INDSTORAGE$ WHERE OWNER = ? AND INDEX_NAME IN (SELECT name FROM %1.sqlite_schema"
                            " WHERE type = 'index' AND tbl_name = ?)").arg(QuoteName(alias)),
         {owner, name});
    std::vector<OraBind> none;
    ctx.host().runChecked(QStringLiteral("DROP TABLE %1%2").arg(SchemaPrefix(owner, ctx.schema()), QuoteName(name)), none, {});
  } else {
    DropToRecycleBin(ctx, owner, name, alias);
    ctx.checkViews(owner);
    return ctx.finish();
  }
  Step(db, QStringLiteral("DELETE FROM SYS.COM$ WHERE OWNER = ? AND TABLE_NAME = ?"), {owner, name});
  RecordCompression(db, owner, name, QString());
  ForgetStorage(db, owner, name);
  DropTriggers(ctx, owner, name);
  ctx.dropObject(owner, name, QStringLiteral("TABLE"));
  ctx.checkViews(owner);
  return ctx.finish();
}

std::unique_ptr<OraCursor> AnalyzeTable(DdlContext& ctx, DdlStatement& s) {
  const auto [owner, name, end] = s.nameAt(s.next, ctx.schema());
  ctx.commitFirst();
  std::vector<OraBind> none;
  auto c = ctx.host().runChecked(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(SchemaPrefix(owner, ctx.schema()), QuoteName(name)), none, {});
  std::vector<std::vector<QVariant>> rows;
  c->Fetch(1, rows);
  Step(ctx.db(), QStringLiteral("INSERT OR REPLACE INTO SYS.STATS$ VALUES (?, ?, ?, ?)"), {owner, name, rows.at(0).at(0), Now()});
  return ctx.finish();
}

std::unique_ptr<OraCursor> TruncateTable(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  const auto [owner, name, end] = s.nameAt(s.next, ctx.schema());
  for (size_t i = end; i < t.size();) {
    if ((s.at(i, "PRESERVE") || s.at(i, "PURGE")) && s.at(i + 1, "MATERIALIZED") && s.at(i + 2, "VIEW") && s.at(i + 3, "LOG")) i += 4;
    else if (s.at(i, "DROP") && s.at(i + 1, "ALL") && s.at(i + 2, "STORAGE")) i += 3;
    else if ((s.at(i, "DROP") || s.at(i, "REUSE")) && s.at(i + 1, "STORAGE")) i += 2;
    else if (s.at(i, "CASCADE"))
      throw EOraError(3001, QStringLiteral("unimplemented feature: TRUNCATE ... CASCADE in the embedded database"), t.Begin(i));
    else s.notEnded(i);
  }
  ctx.commitFirst();
  ctx.reachTable(owner, name);
  ctx.dictionary().Refresh();
  if (!referencingKeys(ctx.db(), owner, name).empty())
    throw EOraError(2266, QStringLiteral("unique/primary keys in table referenced by enabled foreign keys"), t.Begin(2));
  EmptyTable(ctx.db(), SchemaAlias(owner, ctx.schema()), owner, name);
  ctx.recordObject(owner, name, QStringLiteral("TABLE"));
  return ctx.finish();
}

std::unique_ptr<OraCursor> TruncateOther(DdlContext&, DdlStatement& s) {
  if (s.at(1, "CLUSTER"))
    throw EOraError(3001, QStringLiteral("unimplemented feature: TRUNCATE CLUSTER in the embedded database"), s.t.Begin(1));
  throw EOraError(3290, QStringLiteral("Invalid truncate command - missing CLUSTER or TABLE keyword"), s.pos(1));
}

}  // namespace oradb::ddl
