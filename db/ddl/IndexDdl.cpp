#include "db/ddl/IndexDdl.h"

#include "db/FaultPoint.h"
#include "db/ddl/CheckValues.h"
#include "db/ddl/DdlContext.h"
#include "db/ddl/DdlTransaction.h"
#include "db/ddl/PrivateTemporaryTables.h"
#include "db/ddl/TemporaryTables.h"
#include "db/ddl/TableStorage.h"
#include "db/ddl/TableRebuild.h"

#include "db/SqlTranslator.h"

namespace oradb::ddl {
namespace {

// CREATE INDEX over the very columns, in the same order, of an index the
// table has (its key's included) is ORA-01408 on the server; the engine would
// keep two. An index over expressions or with DESC is left to the engine.
void refuseIndexedAlready(sqlite3* db, const QString& alias, const QString& table, const Toks& t, size_t open, size_t close) {
  QStringList wanted;
  int depth = 0;
  for (size_t k = open + 1; k < close; ++k) {
    if (t.IsSymbol(k, ",") && depth == 0) continue;
    if (t.IsSymbol(k, "(")) ++depth;
    if (t.IsSymbol(k, ")")) --depth;
    if (depth > 0 || !IsName(t, k) || t.IsWord(k, "DESC") || t.IsWord(k, "ASC")) return;
    if (k + 1 < close && !t.IsSymbol(k + 1, ",")) return;
    wanted << t.Name(k);
  }
  if (wanted.isEmpty()) return;
  QStringList indexes;
  {
    SqliteStmt q(db, QStringLiteral("SELECT name FROM %1.sqlite_schema WHERE type = 'index' AND tbl_name = ?").arg(QuoteName(alias)));
    q.Bind(1, table);
    while (q.Step()) indexes << q.Text(0);
  }
  std::vector<QStringList> lists;
  for (const QString& index : indexes) {
    QStringList cols;
    SqliteStmt q(db, QStringLiteral("SELECT name FROM pragma_index_info(?, ?) ORDER BY seqno"));
    q.Bind(1, index).Bind(2, alias);
    while (q.Step()) cols << q.Text(0);
    lists.push_back(cols);
  }
  // A key of one whole-number column is the engine's row id: no index of its own.
  {
    SqliteStmt q(db, QStringLiteral("SELECT name FROM pragma_table_info(?, ?) WHERE pk = 1 AND upper(type) = 'INTEGER'"
                                    " AND (SELECT COUNT(*) FROM pragma_table_info(?, ?) WHERE pk > 0) = 1"));
    q.Bind(1, table).Bind(2, alias).Bind(3, table).Bind(4, alias);
    if (q.Step()) lists.push_back({q.Text(0)});
  }
  for (const QStringList& cols : lists)
    if (cols == wanted) throw EOraError(1408, QStringLiteral("such column list already indexed"), t.Begin(open));
}

// The engine's text of one indexed expression, translated as a virtual
// column's is, so the index holds the values the server's functions and
// operators give. A value that is not the row's (the clock, the session's
// user, a sequence) is the server's ORA-01743, here or when the engine makes the index.
QString engineExpression(const QString& written, int at) {
  const QString column = QStringLiteral("ORA$INDEXED");
  Translation tr;
  try {
    tr = TranslateSql(QStringLiteral("CREATE TABLE \"ORA$INDEX\" (%1 AS (%2))").arg(QuoteName(column), written));
  } catch (const EOraError& e) {
    if (e.ErrorCode() != 54002 && e.ErrorCode() != 2287) throw;
    throw EOraError(1743, QStringLiteral("only pure functions can be indexed"), at);
  }
  const QString generated = GeneratedDefinition(tr.sql, column);
  const WordText g(generated);
  const int as = g.TopLevelWord(0, "AS");
  const int close = as < g.Count() && g.IsSymbol(as + 1, "(") ? g.Closing(as + 1) : -1;
  if (close < 0) return written;
  return generated.mid(g.End(as + 1), g.Begin(close) - g.End(as + 1)).trimmed();
}

// The index's list (t[open] to t[close], both parentheses) in the engine's
// words: a column stays as written; an expression goes translated, followed
// by a note of its text as written, which the dictionary shows.
QString engineColumns(const QString& sql, const Toks& t, size_t open, size_t close) {
  QStringList items;
  for (size_t a = open + 1; a < close;) {
    size_t b = a;
    for (int depth = 0; b < close && !(depth == 0 && t.IsSymbol(b, ",")); ++b)
      depth += t.IsSymbol(b, "(") ? 1 : t.IsSymbol(b, ")") ? -1 : 0;
    size_t e = b;
    if (e > a + 1 && (t.IsWord(e - 1, "ASC") || t.IsWord(e - 1, "DESC"))) --e;
    const QString order = e < b ? u' ' + t.Str(int(e)) : QString();
    if (e == a + 1 && IsName(t, a) && !SessionValueAt(t, a)) {
      items << Span(sql, t, a, b);
    } else {
      const QString written = Span(sql, t, a, e);
      items << engineExpression(written, t.Begin(int(a))) + QStringLiteral(" /*ORA$INDEXED ") +
                   QString(written).replace(QStringLiteral("*/"), QStringLiteral("* /")) + QStringLiteral(" */") + order;
    }
    a = b + 1;
  }
  return u'(' + items.join(QStringLiteral(", ")) + u')';
}

}  // namespace

std::unique_ptr<OraCursor> CreateIndex(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  const QString& sql = s.sql;
  sqlite3* db = ctx.db();
  const QString& schema = ctx.schema();
  size_t k = s.kindAt + 1;
  QString owner, name;
  ObjectName(t, k, schema, owner, name, sql);
  ctx.commitFirst();
  // The engine names the index's database on the index, never on its table.
  if (!s.at(k, "ON")) NotProperlyEnded(t, k, sql);
  ++k;
  QString towner, tname;
  ObjectName(t, k, owner, towner, tname, sql);
  // A private temporary table has no indexes.
  if (SessionHoldsPrivateTable(ctx, towner, tname))
    throw EOraError(14451, QStringLiteral("unsupported feature with temporary table"), t.Begin(k - 1));
  if (towner != owner) throw EOraError(1408, QStringLiteral("index must be in the schema of its table"), t.Begin(k - 1));
  if (TemporaryDuration(db, towner, tname) && TemporaryTableInUse(ctx.host().folder, towner, tname))
    throw EOraError(14452, QStringLiteral("attempt to create, alter or drop an index on temporary table already in use"), t.Begin(k - 1));
  if (!(k < t.size() && t.IsSymbol(k, "("))) NotProperlyEnded(t, k, sql);
  const size_t close = MatchingClose(t, k, t.size());
  if (close >= t.size()) throw EOraError(907, QStringLiteral("missing right parenthesis"), int(sql.size()));
  TableStorage storage = ReadIndexAttributes(db, t, close + 1, t.size());
  if (!storage.tablespace) storage.tablespace = DefaultTablespace(db, owner);
  ctx.reachTable(owner, tname);  // attaches another schema when the index goes there
  const QString columns = engineColumns(sql, t, k, close);
  refuseIndexedAlready(db, SchemaAlias(owner, schema), tname, t, k, close);
  // The index and its catalogue rows: all or none.
  DdlTransaction steps(ctx, ForeignKeys::Kept);
  Exec(db, QStringLiteral("CREATE %1INDEX %2.%3 ON %4 %5")
               .arg(s.uniqueIndex ? QStringLiteral("UNIQUE ") : QString(), QuoteName(SchemaAlias(owner, schema)), QuoteName(name),
                    QuoteName(tname), columns));
  FaultPoint("create-index:made");
  RecordIndexStorage(db, owner, name, storage);
  ctx.recordObject(owner, name, QStringLiteral("INDEX"));
  auto done = ctx.finish();
  steps.commit();
  return done;
}

std::unique_ptr<OraCursor> DropIndex(DdlContext& ctx, DdlStatement& s) {
  const auto [owner, name, end] = s.nameAt(s.next, ctx.schema());
  ctx.commitFirst();
  ctx.host().run(s.sql, s.binds, {});
  RecordIndexStorage(ctx.db(), owner, name, TableStorage());
  ctx.dropObject(owner, name, QStringLiteral("INDEX"));
  return ctx.finish();
}

}  // namespace oradb::ddl
