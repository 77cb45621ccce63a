#include "db/ddl/TableDdl.h"

#include "db/ddl/DdlContext.h"
#include "db/ddl/RecycleBin.h"
#include "db/ddl/TableRebuild.h"
#include "db/ddl/TableTriggers.h"

#include <algorithm>

namespace oradb::ddl {

// Tables are the engine's own; the catalogue notes when.
std::unique_ptr<OraCursor> CreateTable(DdlContext& ctx, DdlStatement& s) {
  size_t k = s.at(s.kindAt, "GLOBAL") ? s.kindAt + 3 : s.kindAt + 1;
  QString owner, name;
  ObjectName(s.t, k, ctx.schema(), owner, name, s.sql);
  ctx.commitFirst();
  auto c = ctx.host().run(s.sql, s.binds, {});
  ctx.recordObject(owner, name, QStringLiteral("TABLE"));
  ctx.checkViews(owner);
  return ctx.finish(std::move(c));
}

std::unique_ptr<OraCursor> DropTable(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  const QString& sql = s.sql;
  sqlite3* db = ctx.db();
  const QString& schema = ctx.schema();
  size_t i = s.kindAt + 1;
  QString owner, name;
  ObjectName(t, i, schema, owner, name, sql);
  bool purge = false, cascade = false;
  while (i < t.size()) {
    if (s.at(i, "CASCADE") && s.at(i + 1, "CONSTRAINTS")) i += 2, cascade = true;
    else if (s.at(i, "PURGE")) purge = true, ++i;
    else NotProperlyEnded(t, i, sql);
  }
  ctx.commitFirst();
  const QString target = SchemaPrefix(owner, schema);
  const QString alias = SchemaAlias(owner, schema);
  std::vector<OraBind> none;
  ctx.host().runChecked(QStringLiteral("SELECT 1 FROM %1%2 WHERE 1 = 0").arg(target, QuoteName(name)), none, {});  // attaches, or ORA-00942
  ctx.InvalidateDependents(owner, name);
  // Foreign keys of other tables that reference this one: refused, or dropped with CASCADE CONSTRAINTS.
  std::vector<std::pair<QString, QString>> children;  // table, constraint
  {
    SqliteStmt refs(db, QStringLiteral("SELECT c.TABLE_NAME, c.CONSTRAINT_NAME FROM temp.\"ORA$CONS\" c JOIN temp.\"ORA$CONS\" p"
                                       " ON p.OWNER = c.R_OWNER AND p.CONSTRAINT_NAME = c.R_CONSTRAINT_NAME"
                                       " WHERE c.CONSTRAINT_TYPE = 'R' AND p.OWNER = ? AND p.TABLE_NAME = ? AND c.TABLE_NAME <> p.TABLE_NAME"));
    refs.Bind(1, owner).Bind(2, name);
    while (refs.Step()) children.push_back({refs.Text(0), refs.Text(1)});
  }
  if (!children.empty() && !cascade)
    throw EOraError(2449, QStringLiteral("unique/primary keys in table referenced by foreign keys"), t[2].pos);
  for (const auto& [child, constraint] : children)
    RebuildTable(db, alias, owner, child, [&](TableModel& m) {
      m.constraints.erase(std::remove_if(m.constraints.begin(), m.constraints.end(),
                                         [&](const ParsedConstraint& c) { return c.name == constraint; }),
                          m.constraints.end());
    });
  if (purge) {
    ctx.host().runChecked(QStringLiteral("DROP TABLE %1%2").arg(target, QuoteName(name)), none, {});
  } else {
    DropToRecycleBin(ctx, owner, name, alias);
    ctx.checkViews(owner);
    return ctx.finish();
  }
  Step(db, QStringLiteral("DELETE FROM SYS.COM$ WHERE OWNER = ? AND TABLE_NAME = ?"), {owner, name});
  DropTriggers(ctx, owner, name);
  ctx.dropObject(owner, name, QStringLiteral("TABLE"));
  ctx.checkViews(owner);
  return ctx.finish();
}

std::unique_ptr<OraCursor> AnalyzeTable(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  const QString& sql = s.sql;
  sqlite3* db = ctx.db();
  const QString& schema = ctx.schema();
  size_t i = 2;
  QString owner, name;
  ObjectName(t, i, schema, owner, name, sql);
  ctx.commitFirst();
  std::vector<OraBind> none;
  auto c = ctx.host().runChecked(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(SchemaPrefix(owner, schema), QuoteName(name)), none, {});
  std::vector<std::vector<QVariant>> rows;
  c->Fetch(1, rows);
  Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.STATS$ VALUES (?, ?, ?, ?)"), {owner, name, rows.at(0).at(0), Now()});
  return ctx.finish();
}

}  // namespace oradb::ddl
