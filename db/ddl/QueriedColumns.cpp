#include "db/ddl/QueriedColumns.h"

#include "db/ddl/DdlContext.h"
#include "db/ddl/DdlStatement.h"
#include "db/ddl/DdlSupport.h"
#include "db/ddl/TableRebuild.h"
#include "db/ExpressionTypes.h"
#include "db/SqlWords.h"
#include "db/dictionary/VirtualColumnTypes.h"
#include "db/tree/StatementOutline.h"

#include <algorithm>
#include <map>
#include <optional>

namespace oradb::ddl {
namespace {

bool anyWord(const Toks& t, size_t from, std::initializer_list<const char*> words) {
  for (size_t i = from; i < t.size(); ++i)
    for (const char* w : words)
      if (t.IsWord(i, w)) return true;
  return false;
}

// What a column of the query copies: the declared type, and whether its
// source holds NOT NULL (nullopt: an expression, which keeps the engine's type).
struct Copied {
  QString type;
  bool notNull = false;
};

// The type a select item written as CAST(value AS type) names, for the
// common types; empty for any other item. (The engine's CAST to CHAR does not
// pad: the column's values are padded once there.)
QString castType(const QString& item) {
  const WordText w(item);
  if (w.Count() < 6 || !w.IsWord(0, "CAST") || !w.IsSymbol(1, "(") || w.Closing(1) != w.Count() - 1) return QString();
  const int as = w.TopLevelWord(2, "AS");
  if (as >= w.Count() - 2) return QString();
  for (const char* type : {"VARCHAR2", "NVARCHAR2", "NUMBER", "DATE", "CHAR"})
    if (w.IsWord(as + 1, type)) return item.mid(w.Begin(as + 1), w.End(w.Count() - 2) - w.Begin(as + 1)).simplified().toUpper();
  return QString();
}

// The query's first block: each select item's value as written (its alias
// left out), and the columns of its tables by name, a name two of them give
// different types left out (q.name is read by its name alone). nullopt when
// the items cannot be told: a *, or no outline.
struct QueryItems {
  std::vector<QString> values;
  std::vector<std::pair<QString, QString>> columns;
};

std::optional<QueryItems> queryItems(DdlContext& ctx, const QString& query) {
  const std::optional<StatementOutline> o = OutlineFromTree(query);
  if (!o) return std::nullopt;
  const auto top = std::find_if(o->queries.begin(), o->queries.end(), [](const auto& q) { return q.parent == -1; });
  if (top == o->queries.end()) return std::nullopt;
  QueryItems out;
  for (const auto& item : top->items) {
    const int end = item.alias.first >= 0 ? item.alias.first : item.span.second;
    QString value = query.mid(item.span.first, end - item.span.first).trimmed();
    if (value.endsWith(u'*')) return std::nullopt;
    const WordText w(value);
    if (w.Count() > 0 && w.IsWord(w.Count() - 1, "AS")) value = value.left(w.Begin(w.Count() - 1)).trimmed();
    out.values.push_back(value);
  }
  std::map<QString, std::optional<QString>> types;
  const auto& shapeOf = ctx.host().tableShape;
  for (const auto& source : top->joined) {
    if (source.kind != StatementOutline::Query::Source::Table || !shapeOf) continue;
    if (const std::optional<TableShape> shape = shapeOf(source.schema, source.table))
      for (const auto& [column, type] : shape->columns) {
        const auto known = types.find(column);
        if (known == types.end()) types.emplace(column, type);
        else if (known->second != type) known->second.reset();
      }
  }
  for (const auto& [column, type] : types)
    if (type) out.columns.push_back({column, *type});
  return out;
}

// The type the server gives an expression's column, where the type pass
// knows its kind: NUMBER, DATE, or a character type as long as its operands
// make it; empty where it does not (the engine's own type stays).
QString derivedType(const QString& value, const QString& kind, const QueryItems& items) {
  if (kind != u"NUMBER" && kind != u"DATE" && kind != u"CHAR" && kind != u"VARCHAR2") return QString();
  const QString type = DerivedColumnType(value, kind, items.columns);
  // A blank-padded value of a length not known here: the engine's type stays.
  return kind == u"CHAR" && !type.startsWith(u"CHAR") ? QString() : type;
}

// A CHAR column's values are blank-padded to its length, as the server's are.
void padCharColumn(sqlite3* db, const QString& table, const QString& column, const QString& type) {
  const int length = DescribeDeclaredType(type).charLength;
  if (length <= 0) return;
  const QString c = QuoteName(column);
  Exec(db, QStringLiteral("UPDATE %1 SET %2 = %2 || substr('%3', 1, %4 - length(%2)) WHERE length(%2) < %4")
               .arg(table, c, QString(length, u' ')).arg(length));
}

}  // namespace

void TakeQueriedColumnTypes(DdlContext& ctx, const DdlStatement& s, size_t queryAt, const QString& owner, const QString& name) {
  const Toks& t = s.t;
  // A set operation's column is no one table's (the engine names the first branch's).
  if (queryAt >= t.size() || anyWord(t, queryAt, {"UNION", "INTERSECT", "MINUS", "EXCEPT"})) return;
  // Where a row may come without the column's table (an outer join, a ROLLUP's totals) NULL can be there.
  bool mayBeNull = anyWord(t, queryAt, {"LEFT", "RIGHT", "FULL", "OUTER", "ROLLUP", "CUBE", "GROUPING"});
  for (size_t i = queryAt; i + 2 < t.size() && !mayBeNull; ++i)
    mayBeNull = t.IsSymbol(i, "(") && t.IsSymbol(i + 1, "+") && t.IsSymbol(i + 2, ")");
  std::vector<OraBind> binds = s.binds;
  OraExecOptions describe;
  describe.describeOnly = true;
  const auto cursor = ctx.host().run(s.sql.mid(t.Begin(queryAt)), binds, describe);
  std::vector<std::optional<Copied>> copied;
  std::map<QString, TableModel> sources;
  for (const OraColumn& c : cursor->Columns()) {
    if (c.hidden) continue;
    if (c.table.isEmpty() || c.column.isEmpty() || c.declaredType.isEmpty() || c.schema.isEmpty()) {
      copied.emplace_back();
      continue;
    }
    const QString key = c.schema + u'.' + c.table;
    if (!sources.count(key)) sources.emplace(key, LoadTable(ctx.db(), SchemaAlias(c.schema, ctx.schema()), c.schema, c.table));
    TableModel& source = sources.at(key);
    const TableColumnDef* from = source.column(c.column);
    // A primary key's columns hold no NULL either, and the copy says so as the server's does.
    const bool inKey = std::any_of(source.constraints.begin(), source.constraints.end(), [&](const ParsedConstraint& k) {
      return k.type == 'P' && k.columns.contains(c.column, Qt::CaseInsensitive);
    });
    copied.push_back(Copied{c.declaredType, from && (from->notNull || inKey) && !mayBeNull});
  }
  // CAST(value AS type) gives its column the type it names, any other
  // expression the type the server works out for it.
  std::vector<size_t> padded;
  const QString query = s.sql.mid(t.Begin(queryAt));
  if (const auto items = queryItems(ctx, query); items && items->values.size() == copied.size()) {
    TranslateOptions typing;
    typing.tableShape = ctx.host().tableShape;
    const std::optional<std::vector<QString>> kinds = QueryItemTypeNames(query, typing);
    for (size_t k = 0; k < copied.size(); ++k) {
      if (copied[k]) continue;
      QString type = castType(items->values[k]);
      if (type.isEmpty() && kinds && kinds->size() == copied.size()) type = derivedType(items->values[k], (*kinds)[k], *items);
      if (type.isEmpty()) continue;
      copied[k] = Copied{type, false};
      if (DescribeDeclaredType(type).dataType == u"CHAR") padded.push_back(k);
    }
  }
  if (std::none_of(copied.begin(), copied.end(), [](const std::optional<Copied>& c) { return c.has_value(); })) return;
  // The rows are set aside while the table takes its types: they were read
  // from columns of those very types, so they fit them as they are (the
  // rebuild would judge the change as an ALTER TABLE MODIFY of a filled column).
  sqlite3* db = ctx.db();
  const QString table = QuoteName(SchemaAlias(owner, ctx.schema())) + u'.' + QuoteName(name);
  Exec(db, QStringLiteral("DROP TABLE IF EXISTS temp.\"ORA$QUERIED\""));
  Exec(db, QStringLiteral("CREATE TEMP TABLE \"ORA$QUERIED\" AS SELECT * FROM %1").arg(table));
  Exec(db, QStringLiteral("DELETE FROM %1").arg(table));
  RebuildTable(db, SchemaAlias(owner, ctx.schema()), owner, name, [&](TableModel& m) {
    if (m.columns.size() != copied.size()) return;
    for (size_t k = 0; k < copied.size(); ++k) {
      if (!copied[k] || !m.columns[k].generated.isEmpty()) continue;
      m.columns[k].type = copied[k]->type;
      m.columns[k].notNull = m.columns[k].notNull || copied[k]->notNull;
    }
  });
  Exec(db, QStringLiteral("INSERT INTO %1 SELECT * FROM temp.\"ORA$QUERIED\"").arg(table));
  Exec(db, QStringLiteral("DROP TABLE temp.\"ORA$QUERIED\""));
  const TableModel made = LoadTable(db, SchemaAlias(owner, ctx.schema()), owner, name);
  for (size_t k : padded)
    if (k < made.columns.size()) padCharColumn(db, table, made.columns[k].name, made.columns[k].type);
}

}  // namespace oradb::ddl
