/*
 * Keeps views over other schemas' objects as catalogue rows and works out whether they still read.
 * ReadViewQuery turns the text into a list of reads and a qualified query; CreateCrossView tests
 * the owner's rights on those reads, describes the query for its columns and stores it all.
 * CrossViewStatus repeats both tests from the stored row, and CheckCrossViews copies its answer to
 * SYS.OBJ$. Rights are asked for the view's owner, not for the user of the session.
 */
#include "db/ddl/CrossViewDdl.h"

#include "db/CrossSchemaViews.h"
#include "db/OraPrivileges.h"
#include "db/SqlWords.h"
#include "db/SqliteUtil.h"
#include "db/ddl/DdlContext.h"
#include "db/ddl/ViewWrites.h"
#include "db/tree/StatementOutline.h"

#include <QStringList>

#include <algorithm>
#include <set>

namespace oradb::ddl {
namespace {

// The server's type of a column the engine gives no declared type for.
QString typeOf(const OraColumn& c) {
  if (!c.declaredType.isEmpty()) return c.declaredType;
  switch (c.type) {
    case ftInteger:
    case ftLargeint:
    case ftFloat: return QStringLiteral("NUMBER");
    case ftDateTime: return QStringLiteral("DATE");
    case ftOraTimeStamp: return QStringLiteral("TIMESTAMP(6)");
    case ftOraClob: return QStringLiteral("CLOB");
    default: return QStringLiteral("VARCHAR2(4000)");
  }
}

// The names of a column list as written: "(a, "b")".
QStringList listedNames(const QString& columns) {
  QStringList names;
  for (const SyntaxWord& w : WordsOf(columns))
    if (oradb::IsName(w)) names << NameOf(TextOf(columns, w.span));
  return names;
}

// The view's columns, "NAME<TAB>TYPE" a line, from its query described; checked:
// read with the rights its owner was found to have, not the session's.
QString shapeOf(DdlContext& ctx, const QString& columns, const QString& query, std::vector<OraBind> binds, bool checked) {
  OraExecOptions describe;
  describe.describeOnly = true;
  const auto cursor = checked ? ctx.host().runChecked(query, binds, describe) : ctx.host().run(query, binds, describe);
  const QStringList listed = listedNames(columns);
  QString shape;
  int k = 0;
  for (const OraColumn& c : cursor->Columns()) {
    if (c.hidden) continue;
    // Listed names come first and the query's own fill in: the list (A) over columns X NUMBER and
    // Y DATE gives A as NUMBER and Y as DATE. A hidden column does not advance k, so the names
    // stay with the columns that show.
    shape += (k < listed.size() ? listed[k] : c.name) + u'\t' + typeOf(c) + u'\n';
    ++k;
  }
  return shape;
}

}  // namespace

std::optional<ViewQuery> ReadViewQuery(const QString& query, const QString& owner) {
  const std::optional<StatementOutline> o = OutlineFromTree(query);
  if (!o) return std::nullopt;
  std::set<QString> withNames;
  for (const StatementOutline::WithEntry& e : o->withEntries) withNames.insert(e.table);
  ViewQuery q;
  std::set<int> seen;
  std::vector<int> cuts;
  for (const StatementOutline::Query& block : o->queries)
    for (const StatementOutline::Query::Source& src : block.joined) {
      // A source is known by where it starts, so one that turns up under two blocks is taken once;
      // a second cut there would write the owner in front of it twice.
      if (src.kind != StatementOutline::Query::Source::Table || src.table.isEmpty() || !seen.insert(src.span.first).second) continue;
      if (src.schema.isEmpty()) {
        // Only an unqualified name can mean a WITH entry or DUAL here; with a schema in front it
        // counts as a read.
        if (withNames.count(src.table) || src.table == u"DUAL") continue;
        cuts.push_back(src.span.first);
      }
      q.reads.push_back({src.schema.isEmpty() ? owner : src.schema, src.table});
      q.at.push_back(src.span.first);
    }
  q.qualified = query;
  // Inserting from the back keeps the earlier offsets true. In SELECT * FROM A, B the names start
  // at 14 and 17: the owner goes in at 17 first, which leaves 14 where it was. q.at keeps the
  // offsets of the text as written, for error positions.
  std::sort(cuts.rbegin(), cuts.rend());
  for (int at : cuts) q.qualified.insert(at, QuoteName(owner) + u'.');
  return q;
}

bool ReadsCrossView(sqlite3* db, const ViewQuery& q) {
  return std::any_of(q.reads.begin(), q.reads.end(), [&](const auto& r) { return IsCrossView(db, r.first, r.second); });
}

void CreateCrossView(DdlContext& ctx, DdlStatement& s, const CrossViewWords& w, const ViewQuery& q) {
  sqlite3* db = ctx.db();
  QString reads, shape, status = QStringLiteral("VALID");
  // With FORCE the loop goes on past a refusal, so the stored list of reads is whole.
  for (size_t k = 0; k < q.reads.size(); ++k) {
    const auto& [owner, name] = q.reads[k];
    reads += owner + u'.' + name + u'\n';
    if (owner == w.owner || OwnerMayRead(db, w.owner, owner, name, false)) continue;
    if (!w.force) throw EOraError(oraInsufficientPrivileges, QStringLiteral("insufficient privileges"), w.queryAt + q.at[k]);
    status = QStringLiteral("INVALID");  // FORCE: kept with errors
  }
  // The query is described only when the rights hold. Otherwise, or when describing fails under
  // FORCE, the shape is stored empty, and CrossViewStatus fills it once the view reads.
  if (status == u"VALID") try {
    shape = shapeOf(ctx, w.columns, q.qualified, s.binds, false);
  } catch (EOraError& e) {
    if (!w.force) {
      e.SetErrorOffset(w.queryAt + qMax(0, e.ErrorOffset()));
      throw;
    }
    status = QStringLiteral("INVALID");  // FORCE: kept with errors
  }
  Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.XVIEW$ VALUES (?, ?, ?, ?, ?, ?)"),
       {w.owner, w.name, w.columns, q.qualified, shape, reads});
  Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.VIEWTEXT$ VALUES (?, ?, ?)"), {w.owner, w.name, w.query});
  ctx.recordObject(w.owner, w.name, QStringLiteral("VIEW"), status);
  ctx.host().schemasChanged();
}

bool DropCrossView(DdlContext& ctx, const QString& owner, const QString& name) {
  sqlite3* db = ctx.db();
  if (!IsCrossView(db, owner, name)) return false;
  const OraPrivileges* p = ctx.host().privileges;
  if (p && owner != p->User() && !p->HasSystem(QStringLiteral("DROP ANY VIEW")))
    throw EOraError(p->SeesObject(owner, name) ? oraInsufficientPrivileges : oraTableNotFound,
                    p->SeesObject(owner, name) ? QStringLiteral("insufficient privileges") : QStringLiteral("table or view does not exist"));
  // Done while the view's own rows still stand, as it refreshes the dictionary before it looks for
  // dependents.
  ctx.InvalidateDependents(owner, name);
  Step(db, QStringLiteral("DELETE FROM SYS.XVIEW$ WHERE OWNER = ? AND VIEW_NAME = ?"), {owner, name});
  Step(db, QStringLiteral("DELETE FROM SYS.VIEWTEXT$ WHERE OWNER = ? AND VIEW_NAME = ?"), {owner, name});
  ForgetViewOptions(db, owner, name);
  ctx.dropObject(owner, name, QStringLiteral("VIEW"));
  ctx.host().schemasChanged();
  return true;
}

QString CrossViewStatus(DdlContext& ctx, const QString& owner, const QString& name) {
  QString query, columns;
  CrossView view;
  {
    SqliteStmt q(ctx.db(), QStringLiteral("SELECT QUERY, COALESCE(COLUMNS, ''), COALESCE(READS, '') FROM SYS.XVIEW$"
                                          " WHERE OWNER = ? AND VIEW_NAME = ?"));
    if (!q.Bind(1, owner).Bind(2, name).Step()) return QString();
    query = q.Text(0), columns = q.Text(1), view.reads = q.Text(2);
  }
  // The rights come first because the query is then run as already checked: a grant the owner has
  // lost must be caught here.
  for (const auto& [o, n] : view.Reads())
    if (o != owner && !OwnerMayRead(ctx.db(), owner, o, n, false)) return QStringLiteral("INVALID");
  QString shape;
  try {
    shape = shapeOf(ctx, columns, query, {}, true);
  } catch (const EOraError&) {
    return QStringLiteral("INVALID");
  }
  // A view kept with errors (FORCE) has its columns once it reads.
  Step(ctx.db(), QStringLiteral("UPDATE SYS.XVIEW$ SET SHAPE = ? WHERE OWNER = ? AND VIEW_NAME = ? AND COALESCE(SHAPE, '') = ''"),
       {shape, owner, name});
  return QStringLiteral("VALID");
}

void CheckCrossViews(DdlContext& ctx) {
  for (const CrossView& v : ReadCrossViews(ctx.db())) {
    const QString now = CrossViewStatus(ctx, v.owner, v.name);
    // ?1 is the new status again, so a view whose status has not changed is not written.
    Step(ctx.db(), QStringLiteral("UPDATE SYS.OBJ$ SET STATUS = ? WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'VIEW'"
                                  " AND STATUS <> ?1"),
         {now, v.owner, v.name});
  }
}

void CheckCrossViewGrant(DdlContext& ctx, const QString& owner, const QString& name, const QString& grantee, int pos) {
  if (grantee == owner) return;
  const std::vector<CrossView> views = ReadCrossViews(ctx.db());
  // The owner's own such views it reads count with what they read.
  std::vector<QString> todo{name};
  // Guards the walk against views reached twice. Granting V, which reads the owner's W, which
  // reads B.T, asks for the grant option on B.T: W is pushed as an own object and its reads are
  // followed in turn. An own name that is no such view matches nothing below and drops out.
  std::set<QString> seen;
  while (!todo.empty()) {
    const QString view = todo.back();
    todo.pop_back();
    if (!seen.insert(view).second) continue;
    for (const CrossView& v : views) {
      if (v.owner != owner || v.name != view) continue;
      for (const auto& [o, n] : v.Reads()) {
        if (o == owner) todo.push_back(n);
        else if (!OwnerMayRead(ctx.db(), owner, o, n, true))
          throw EOraError(1720, QStringLiteral("grant option does not exist for '%1.%2'").arg(o, n), pos);
      }
    }
  }
}

}  // namespace oradb::ddl
