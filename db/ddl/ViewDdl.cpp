#include "db/ddl/ViewDdl.h"

#include "db/FaultPoint.h"
#include "db/CrossSchemaViews.h"
#include "db/ddl/CrossViewDdl.h"
#include "db/ddl/DdlContext.h"
#include "db/ddl/DdlTransaction.h"
#include "db/ddl/PrivateTemporaryTables.h"
#include "db/ddl/ViewWrites.h"
#include "db/SqliteUtil.h"
#include "db/dictionary/ConstraintNames.h"

namespace oradb::ddl {
namespace {

// A view's query with "owner." taken off the names of the view's own schema:
// the engine reads a view's unqualified names in the view's own file, which
// each session knows under another name (its own schema's file is "main").
// Left as written when the owner's name is also an alias in the query.
QString ownNamesBare(const QString& query, const QString& owner) {
  const Toks k(query);
  std::vector<size_t> cut;
  for (size_t i = 0; i < k.size(); ++i) {
    if (!IsName(k, i) || k.Name(i) != owner) continue;
    if (i + 2 < k.size() && k.IsSymbol(i + 1, ".") && IsName(k, i + 2) && (i == 0 || !k.IsSymbol(i - 1, "."))) cut.push_back(i);
    else return query;
  }
  QString out = query;
  for (auto it = cut.rbegin(); it != cut.rend(); ++it) out.remove(k.Begin(*it), k.Begin(*it + 2) - k.Begin(*it));
  return out;
}

std::unique_ptr<OraCursor> keepCrossView(DdlContext& ctx, DdlStatement& s, const CrossViewWords& w, const ViewQuery& q,
                                         DdlTransaction& steps, bool readOnly, const QString& constraint) {
  CreateCrossView(ctx, s, w, q);
  MarkViewReadOnly(ctx.db(), w.owner, w.name, readOnly, constraint);
  auto done = ctx.finish();
  steps.commit();
  return done;
}

}  // namespace

std::unique_ptr<OraCursor> CreateView(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  const QString& sql = s.sql;
  sqlite3* db = ctx.db();
  const QString& schema = ctx.schema();
  const auto [owner, name, i] = s.nameAt(s.next, schema);
  const size_t as = size_t(t.TopLevelWord(int(i), "AS"));
  if (as + 1 >= t.size()) NotProperlyEnded(t, as, sql);
  const QString columns = sql.mid(t.Begin(i - 1) + t.Length(i - 1), t.Begin(as) - t.Begin(i - 1) - t.Length(i - 1)).trimmed();
  // WITH READ ONLY and WITH CHECK OPTION [CONSTRAINT name] are no part of the
  // query; the engine writes through no view, so CHECK OPTION holds as it is,
  // and READ ONLY is kept to answer a write as the server does.
  size_t last = t.size() - 1;
  QString constraint;
  if (last > as + 3 && t.IsWord(last - 1, "CONSTRAINT") && (t.IsWord(last - 2, "OPTION") || t.IsWord(last - 2, "ONLY")) &&
      IsName(t, last))
    constraint = t.Name(last), last -= 2;
  const bool readOnly = last > as + 3 && t.IsWord(last - 2, "WITH") && t.IsWord(last - 1, "READ") && t.IsWord(last, "ONLY");
  if (last > as + 3 && t.IsWord(last - 2, "WITH") && (readOnly || (t.IsWord(last - 1, "CHECK") && t.IsWord(last, "OPTION"))))
    last -= 3;
  const QString query = sql.mid(t.Begin(as + 1), t.Begin(last) + t.Length(last) - t.Begin(as + 1));
  // A private temporary table is no object of the schema's: a view cannot read one.
  for (size_t k = as + 1; k <= last; ++k)
    if (t.IsName(int(k)) && IsPrivateTemporaryName(t.Name(int(k))))
      throw EOraError(942, QStringLiteral("table or view does not exist"), t.Begin(k));
  if (!s.orReplace && IsCrossView(db, owner, name))
    throw EOraError(oraNameInUse, QStringLiteral("name is already used by an existing object"), t.Begin(i - 1));
  ctx.commitFirst();
  const QString target = owner == schema ? QString() : QuoteName(owner) + u'.';
  const std::optional<ViewQuery> read = ReadViewQuery(query, owner);
  const CrossViewWords cross{owner, name, columns, query, t.Begin(as + 1), s.force};
  // A query that does not compile leaves everything as it was (the view
  // it would replace included), as on the server: the engine itself would
  // store a view over a missing column.
  if (columns.isEmpty()) CheckQueryColumnNames(query, t.Begin(as + 1));
  if (!s.force && owner == schema) {
    std::vector<OraBind> copy = s.binds;
    OraExecOptions describe;
    describe.describeOnly = true;
    try {
      ctx.host().run(query, copy, describe);
    } catch (EOraError& e) {
      e.SetErrorOffset(e.ErrorOffset() + t.Begin(as + 1));  // where it is in the whole statement
      throw;
    }
  }
  // The view it replaces, the view and its catalogue rows: all or none.
  DdlTransaction steps(ctx, ForeignKeys::Kept);
  // The view it replaces may be one over other users' objects, which no file holds.
  const bool replacesCross = s.orReplace && IsCrossView(db, owner, name);
  if (replacesCross) Step(db, QStringLiteral("DELETE FROM SYS.XVIEW$ WHERE OWNER = ? AND VIEW_NAME = ?"), {owner, name});
  // A view over a view of other users' objects is one too: no file can hold it.
  if (read && ReadsCrossView(db, *read)) return keepCrossView(ctx, s, cross, *read, steps, readOnly, constraint);
  if (s.orReplace && !replacesCross) {
    std::vector<OraBind> none;
    try {
      ctx.host().run(QStringLiteral("DROP VIEW %1%2").arg(target, QuoteName(name)), none, {});
    } catch (const EOraError& e) {
      if (e.ErrorCode() != oraTableNotFound && e.ErrorCode() != oraInternal) throw;
    }
  }
  std::vector<OraBind> copy = s.binds;
  const QString bare = ownNamesBare(query, owner);
  QString text = QStringLiteral("CREATE VIEW %1%2 %3 AS %4").arg(target, QuoteName(name), columns, bare);
  try {
    ctx.host().run(text, copy, {});
  } catch (EOraError& e) {
    // Over another user's objects: kept in the catalogue, read through each connection's temporary view.
    if (e.ErrorCode() == 3001 && read) return keepCrossView(ctx, s, cross, *read, steps, readOnly, constraint);
    // A view over another user's table: the point in the query is the one in the statement's own.
    if (e.ErrorCode() == 3001) e.SetErrorOffset(t.Begin(as + 1) + qMax(0, e.ErrorOffset() - int(text.size() - bare.size())));
    if (!s.force) throw;
    // FORCE: stored even though it does not compile; it cannot be read.
    throw EOraError(4063, QStringLiteral("view \"%1\".\"%2\" has errors").arg(owner, name));
  }
  FaultPoint("create-view:made");
  MarkViewReadOnly(db, owner, name, readOnly, constraint);
  Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.VIEWTEXT$ VALUES (?, ?, ?)"), {owner, name, query});
  // A FORCE view over what is not there is kept with errors, as on the server.
  const bool reads = ViewReads(db, SchemaAlias(owner, schema), name);
  ctx.recordObject(owner, name, QStringLiteral("VIEW"), reads ? QStringLiteral("VALID") : QStringLiteral("INVALID"));
  ctx.host().schemasChanged();
  auto done = ctx.finish();
  steps.commit();
  return done;
}

// The view's stored units go INVALID; its text and record go with it.
std::unique_ptr<OraCursor> DropView(DdlContext& ctx, DdlStatement& s) {
  const auto [owner, name, end] = s.nameAt(s.next, ctx.schema());
  ctx.commitFirst();
  if (DropCrossView(ctx, owner, name)) return ctx.finish();
  ctx.InvalidateDependents(owner, name);
  ctx.host().run(s.sql, s.binds, {});
  Step(ctx.db(), QStringLiteral("DELETE FROM SYS.VIEWTEXT$ WHERE OWNER = ? AND VIEW_NAME = ?"), {owner, name});
  ForgetViewOptions(ctx.db(), owner, name);
  ctx.dropObject(owner, name, QStringLiteral("VIEW"));
  return ctx.finish();
}

std::unique_ptr<OraCursor> CommentOnMaterializedView(DdlContext&, DdlStatement& s) {
  throw EOraError(12003, QStringLiteral("materialized view does not exist"), s.pos(2));
}

}  // namespace oradb::ddl
