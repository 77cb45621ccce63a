// A write through an inline view becomes a write of one base table:
//   UPDATE t "ORA$T" SET b = (SELECT value FROM (view with the row's ROWID) alias
//                             WHERE "ORA$RID" = "ORA$T".ROWID), ...
//     WHERE "ORA$T".ROWID IN (SELECT "ORA$RID" FROM (view with the ROWID) alias WHERE condition)
//   DELETE FROM t "ORA$T" WHERE "ORA$T".ROWID IN (...the same...)
//   INSERT INTO t (b, ...) VALUES (...) | query
// The statement's own condition and values stay as written over the view's
// columns, so nothing of them is rewritten; every piece copied from the
// statement keeps its place for the offsets of the errors raised in it.
#include "db/tree/QueryTargets.h"

#include "db/OraError.h"
#include "db/SqlWords.h"
#include "db/tree/StatementOutline.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace oradb {

int MappedText::SourceOffset(int offset) const {
  if (offset == 0) return 0;  // no place: the statement as a whole
  for (const Piece& p : pieces)
    if (offset >= p.at && offset < p.at + p.length) return p.from + (offset - p.at);
  return origin;
}

namespace {

using Span = StatementOutline::Span;
using Query = StatementOutline::Query;
using Write = StatementOutline::Write;

const QString kRowId = QStringLiteral("\"ORA$RID\"");
const QString kTarget = QStringLiteral("\"ORA$T\"");

[[noreturn]] void refuse(int code, const QString& message, int at) { throw EOraError(code, message, at); }

[[noreturn]] void unsupported(const QString& what, int at) {
  refuse(3001, QStringLiteral("unimplemented feature: %1 in the embedded database").arg(what), at);
}

[[noreturn]] void notLegal(int at) { refuse(1732, QStringLiteral("data manipulation operation not legal on this view"), at); }

bool contains(Span outer, Span inner) { return inner.first >= outer.first && inner.second <= outer.second; }

// A column of the view: what it is called, and for a plain column of a base
// table the table (an index into the view's tables) and the column's name as written.
struct ViewColumn {
  QString name;
  int table = -1;       // -1: a virtual column (an expression), or a plain name the engine cannot place
  Span base{-1, -1};    // the base column's name as written
  bool plain = false;   // a name, not an expression
};

struct View {
  StatementOutline outline;            // of the query alone
  const Query* query = nullptr;
  Span target{-1, -1};                 // ( query ), parentheses included
  std::vector<Query::Source> tables;   // the base tables, in the order of FROM
  std::vector<ViewColumn> columns;     // the named items
  int starTable = -1;                  // a * of one table: any other name is a column of it
  bool star = false;                   // a * the engine cannot place (over several tables)
  bool bareStar = false;               // SELECT * (no table named before it)
  Span items{-1, -1};                  // the select list to the query's end
  std::vector<bool> preserved;         // per table: key-preserved
  bool joinsKnown = true;              // every join condition was read
};

const char* const kAggregates[] = {"AVG", "COUNT", "MAX", "MIN", "SUM", "STDDEV", "VARIANCE", "MEDIAN", "LISTAGG",
                                   "COLLECT", "CORR", "COVAR_POP", "COVAR_SAMP", "STDDEV_POP", "STDDEV_SAMP", "VAR_POP",
                                   "VAR_SAMP", "XMLAGG", "APPROX_COUNT_DISTINCT", "JSON_ARRAYAGG", "JSON_OBJECTAGG",
                                   "RANK", "DENSE_RANK", "PERCENTILE_CONT", "PERCENTILE_DISC", "CUME_DIST", "PERCENT_RANK"};

// The view's query block, refused as the server refuses a view it cannot write through.
const Query& viewQuery(const StatementOutline& o, Span target, int& index) {
  const Query* found = nullptr;
  for (size_t k = 0; k < o.queries.size(); ++k) {
    const Query& q = o.queries[k];
    if (q.parent == -1 && contains(target, q.span)) {
      if (found || q.setOperand) notLegal(target.first);
      found = &q;
      index = int(k);
    }
  }
  if (!found) unsupported(QStringLiteral("this write through a query"), target.first);
  return *found;
}

// What the server refuses in any view it is asked to write through (ORA-01732).
void checkLegal(const StatementOutline& o, const Query& q, int index, Span target) {
  const int at = target.first;
  if (q.distinct || q.group >= 0 || !q.groupKeys.empty() || q.having.first >= 0 || q.hierarchy) notLegal(at);
  for (const Query::Call& c : q.calls)
    if (c.analytic || std::any_of(std::begin(kAggregates), std::end(kAggregates), [&](const char* a) { return c.name == QLatin1String(a); }))
      notLegal(at);
  for (const Query::Column& c : q.columns)
    if (c.names.size() == 1 && c.names.front() == u"ROWNUM") notLegal(at);
  for (const StatementOutline::RowLimit& l : o.rowLimits)
    if (l.query == index || contains(target, l.span)) notLegal(at);
}

void checkUpdatable(const StatementOutline& o, const Query& q, int index, const QString& sql, Span target) {
  const int at = target.first;
  checkLegal(o, q, index, target);
  if (q.with.first >= 0) unsupported(QStringLiteral("a WITH clause in the query written through"), at);
  for (Span f : o.forUpdates)
    if (contains(target, f)) unsupported(QStringLiteral("FOR UPDATE in the query written through"), at);
  // Anything between the block's end and the closing parenthesis (WITH CHECK OPTION, WITH READ ONLY).
  if (q.sources.empty()) unsupported(QStringLiteral("a write through a query without FROM"), at);
  for (const Query::Source& s : q.joined)
    if (s.kind != Query::Source::Table || s.table.isEmpty())
      unsupported(QStringLiteral("a write through a query over a row source other than a table"), at);
  for (const Query::Source& s : q.sources)
    if (s.kind == Query::Source::Other) unsupported(QStringLiteral("a write through this row source"), at);
  for (const Query::Term& t : q.terms)
    if (!t.markers.empty()) unsupported(QStringLiteral("a write through an outer join"), at);
  if (!q.strayMarkers.empty()) unsupported(QStringLiteral("a write through an outer join"), at);
  for (const SyntaxWord& w : WordsOf(sql.mid(q.fromList.first, q.fromList.second - q.fromList.first)))
    for (const char* word : {"LEFT", "RIGHT", "FULL", "OUTER", "CROSS", "NATURAL", "USING", "APPLY", "LATERAL", "PARTITION"})
      if (IsWord(sql.mid(q.fromList.first, q.fromList.second - q.fromList.first), w, word))
        unsupported(QStringLiteral("a write through this join"), at);
}

// The table a qualifier names, -1 for none.
int tableNamed(const View& v, const QString& qualifier) {
  for (size_t k = 0; k < v.tables.size(); ++k)
    if (v.tables[k].name == qualifier) return int(k);
  return -1;
}

// The view's columns from its select list: plain names, expressions and *.
void readColumns(const QString& sql, View& v) {
  for (const Query::Item& item : v.query->items) {
    const int valueEnd = item.alias.first >= 0 ? item.alias.first : item.span.second;
    const QString value = sql.mid(item.span.first, valueEnd - item.span.first);
    std::vector<SyntaxWord> w = WordsOf(value);
    if (!w.empty() && IsWord(value, w.back(), "AS")) w.pop_back();
    const bool lastStar = !w.empty() && IsSymbol(value, w.back(), "*");
    if (lastStar) {
      if (w.size() == 1 && v.tables.size() == 1) v.starTable = 0;
      else if (w.size() == 3 && IsName(w[0]) && tableNamed(v, NameOf(TextOf(value, w[0].span))) >= 0 && v.tables.size() == 1)
        v.starTable = 0;
      else v.star = true;
      continue;
    }
    ViewColumn c;
    const bool dotted = w.size() == 3 && IsName(w[0]) && IsSymbol(value, w[1], ".") && IsName(w[2]);
    // schema.table.column: a plain column the engine does not place (its table named with its schema)
    const bool schemaDotted = w.size() == 5 && IsName(w[0]) && IsSymbol(value, w[1], ".") && IsName(w[2]) &&
                              IsSymbol(value, w[3], ".") && IsName(w[4]);
    c.plain = (w.size() == 1 && IsName(w[0])) || dotted || schemaDotted;
    if (c.plain) {
      const SyntaxWord& last = w.back();
      c.base = {item.span.first + last.span.begin, item.span.first + last.span.end};
      const QString column = NameOf(TextOf(value, last.span));
      if (column == u"ROWID" || column == u"ROWNUM" || column == u"LEVEL" || column == u"SYSDATE" || column == u"USER")
        c.plain = false;
      c.table = dotted ? tableNamed(v, NameOf(TextOf(value, w[0].span))) : (w.size() == 1 && v.tables.size() == 1 ? 0 : -1);
      c.name = item.alias.first >= 0 ? item.aliasName : column;
    } else {
      c.name = item.alias.first >= 0 ? item.aliasName : NameOf(value.simplified().remove(u' '));
    }
    v.columns.push_back(std::move(c));
  }
}

// An equality of two qualified columns, q1.c1 = q2.c2, as (table, column) twice.
struct Equality {
  int left = -1, right = -1;
  QString leftColumn, rightColumn;
};

// The conjuncts of a condition's top-level AND chain, as texts.
std::vector<QString> conjunctsOf(const QString& condition, bool& known) {
  std::vector<QString> out;
  const std::vector<SyntaxWord> w = WordsOf(condition);
  int depth = 0, start = 0;
  for (size_t k = 0; k < w.size(); ++k) {
    if (IsSymbol(condition, w[k], "(")) ++depth;
    else if (IsSymbol(condition, w[k], ")")) --depth;
    else if (depth == 0 && IsWord(condition, w[k], "OR")) {
      known = false;  // no term of an OR binds the rows
      return {};
    }
    else if (depth == 0 && IsWord(condition, w[k], "AND")) {
      out.push_back(condition.mid(start, w[k].span.begin - start));
      start = w[k].span.end;
    }
  }
  out.push_back(condition.mid(start));
  return out;
}

void readEquality(const View& v, const QString& text, std::vector<Equality>& out, bool& known) {
  const std::vector<SyntaxWord> w = WordsOf(text);
  const bool shaped = w.size() == 7 && IsName(w[0]) && IsSymbol(text, w[1], ".") && IsName(w[2]) && IsSymbol(text, w[3], "=") &&
                      IsName(w[4]) && IsSymbol(text, w[5], ".") && IsName(w[6]);
  if (!shaped) {
    // A condition that is no equality of columns cannot make a table key-preserved;
    // an equality the engine cannot place might.
    if (w.size() >= 3 && std::any_of(w.begin(), w.end(), [&](const SyntaxWord& x) { return IsSymbol(text, x, "="); })) known = false;
    return;
  }
  Equality e{tableNamed(v, NameOf(TextOf(text, w[0].span))), tableNamed(v, NameOf(TextOf(text, w[4].span))),
             NameOf(TextOf(text, w[2].span)), NameOf(TextOf(text, w[6].span))};
  if (e.left < 0 || e.right < 0) known = false;
  else if (e.left != e.right) out.push_back(e);
}

// The join conditions: each ON of the FROM list and the WHERE condition.
std::vector<Equality> equalitiesOf(const QString& sql, View& v) {
  std::vector<Equality> out;
  const Query& q = *v.query;
  const QString from = sql.mid(q.fromList.first, q.fromList.second - q.fromList.first);
  const std::vector<SyntaxWord> w = WordsOf(from);
  int depth = 0, on = -1;
  auto close = [&](int end) {
    if (on < 0) return;
    for (const QString& c : conjunctsOf(from.mid(on, end - on), v.joinsKnown)) readEquality(v, c, out, v.joinsKnown);
    on = -1;
  };
  for (const SyntaxWord& x : w) {
    if (IsSymbol(from, x, "(")) ++depth;
    else if (IsSymbol(from, x, ")")) --depth;
    else if (depth == 0 && IsWord(from, x, "ON")) close(x.span.begin), on = x.span.end;
    else if (depth == 0 && (IsWord(from, x, "JOIN") || IsWord(from, x, "INNER") || IsSymbol(from, x, ","))) close(x.span.begin);
  }
  close(int(from.size()));
  if (q.condition.first >= 0) {
    QString condition = sql.mid(q.condition.first, q.condition.second - q.condition.first);
    const std::vector<SyntaxWord> cw = WordsOf(condition);
    if (!cw.empty() && IsWord(condition, cw.front(), "WHERE")) condition = condition.mid(cw.front().span.end);
    for (const QString& c : conjunctsOf(condition, v.joinsKnown)) readEquality(v, c, out, v.joinsKnown);
  }
  return out;
}

// A table is key-preserved when each other table is reached from it through
// equalities that cover a unique key of the table reached: each of its rows
// then stands in the join at most once.
void readPreserved(const QString& sql, const UniqueKeysOf& keysOf, View& v) {
  const size_t n = v.tables.size();
  v.preserved.assign(n, n == 1);
  if (n == 1) return;
  const std::vector<Equality> eq = equalitiesOf(sql, v);
  std::vector<std::vector<QStringList>> keys;
  for (const Query::Source& t : v.tables) keys.push_back(keysOf(t.schema, t.table));
  for (size_t root = 0; root < n; ++root) {
    std::vector<bool> reached(n, false);
    reached[root] = true;
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t u = 0; u < n; ++u) {
        if (reached[u]) continue;
        std::set<QString> bound;
        for (const Equality& e : eq) {
          if (e.left == int(u) && reached[size_t(e.right)]) bound.insert(e.leftColumn);
          if (e.right == int(u) && reached[size_t(e.left)]) bound.insert(e.rightColumn);
        }
        for (const QStringList& key : keys[u])
          if (!key.isEmpty() && std::all_of(key.begin(), key.end(), [&](const QString& c) { return bound.count(c) > 0; })) {
            reached[u] = grew = true;
            break;
          }
      }
    }
    v.preserved[root] = std::all_of(reached.begin(), reached.end(), [](bool r) { return r; });
  }
}

// WITH CHECK OPTION or WITH READ ONLY at the query's end.
void checkConstraint(const QString& sql, Span target) {
  const QString text = sql.mid(target.first, target.second - target.first);
  const std::vector<SyntaxWord> words = WordsOf(text);
  int depth = 0;
  for (size_t k = 0; k + 1 < words.size(); ++k) {
    if (IsSymbol(text, words[k], "(")) ++depth;
    else if (IsSymbol(text, words[k], ")")) --depth;
    else if (depth == 1 && IsWord(text, words[k], "WITH") && (IsWord(text, words[k + 1], "CHECK") || IsWord(text, words[k + 1], "READ")))
      unsupported(QStringLiteral("a constraint on the query written through"), target.first);
  }
}

// The view's query read on its own, at its place in the text (the rest blanked).
void readView(View& v, const StatementOutline& o, const QString& sql, const UniqueKeysOf& keys) {
  v.target = o.target->name;
  checkConstraint(sql, v.target);
  QString alone(sql.size(), u' ');
  alone.replace(v.target.first + 1, v.target.second - v.target.first - 2, sql.mid(v.target.first + 1, v.target.second - v.target.first - 2));
  std::optional<StatementOutline> own = OutlineFromTree(alone);
  if (!own) unsupported(QStringLiteral("this write through a query"), v.target.first);
  v.outline = std::move(*own);
  int index = -1;
  v.query = &viewQuery(v.outline, v.target, index);
  checkUpdatable(v.outline, *v.query, index, sql, v.target);
  v.tables = v.query->joined;
  readColumns(sql, v);
  if (v.query->items.empty()) unsupported(QStringLiteral("this write through a query"), v.target.first);
  // To the closing parenthesis, the query's own end included.
  v.items = {v.query->items.front().span.first, v.target.second - 1};
  while (v.items.second > v.items.first && sql[v.items.second - 1].isSpace()) --v.items.second;
  v.bareStar = sql.mid(v.items.first, 1) == u"*";
  readPreserved(sql, keys, v);
}

// The text being made, with the pieces copied from the statement.
class Text {
 public:
  explicit Text(const QString& sql, int origin) : fSql(sql) { fOut.origin = origin; }
  Text& add(const QString& s) {
    fOut.sql += s;
    return *this;
  }
  Text& copy(Span s) {
    fOut.pieces.push_back({int(fOut.sql.size()), s.second - s.first, s.first});
    fOut.sql += fSql.mid(s.first, s.second - s.first);
    return *this;
  }
  MappedText take() { return std::move(fOut); }

 private:
  const QString& fSql;
  MappedText fOut;
};

// The table's [schema.]table as written in the view (its alias left out).
Span tableName(const QString& sql, const Query::Source& t) {
  Span s = t.alias.first >= 0 ? Span{t.span.first, t.alias.first} : t.span;
  while (s.second > s.first && sql[s.second - 1].isSpace()) --s.second;
  return s;
}

// The view with the written table's ROWID first, then the statement's alias.
void addView(Text& out, const QString& sql, const View& v, int table, const StatementOutline& o) {
  // The table is named as the view names it (its alias, else its last name), copied for the errors' places.
  const Query::Source& t = v.tables[size_t(table)];
  Span name = t.alias;
  if (name.first < 0) {
    const Span whole = tableName(sql, t);
    const std::vector<SyntaxWord> w = WordsOf(sql.mid(whole.first, whole.second - whole.first));
    if (w.empty()) unsupported(QStringLiteral("this write through a query"), o.target->name.first);
    name = {whole.first + w.back().span.begin, whole.first + w.back().span.end};
  }
  out.add(QStringLiteral("(SELECT ")).copy(name).add(QStringLiteral(".ROWID %1, ").arg(kRowId));
  if (v.bareStar) out.copy(name).add(QStringLiteral("."));
  out.copy(v.items).add(QStringLiteral(")"));
  if (o.target->alias.first >= 0) out.add(QStringLiteral(" ")).copy(o.target->alias);
}

// The statement's own WHERE (keyword and condition) and where the statement's text ends.
Span ownWhere(const StatementOutline& o, const QString& sql, int& end) {
  end = int(sql.size());
  while (end > 0 && (sql[end - 1].isSpace() || sql[end - 1] == u';')) --end;
  if (o.write->returning >= 0) end = o.write->returning;
  for (const StatementOutline::Block& b : o.blocks)
    if (b.select < 0 && b.where > o.target->name.second) return {b.where, end};
  return {-1, -1};
}

// Where the written column stands among the view's columns: its table and its
// base name as written; refused as the server refuses it.
std::pair<int, Span> written(const View& v, const Write::Column& c) {
  if (std::count_if(v.columns.begin(), v.columns.end(), [&](const ViewColumn& vc) { return vc.name == c.name; }) > 1)
    refuse(918, QStringLiteral("column ambiguously defined"), c.span.first);
  for (const ViewColumn& vc : v.columns) {
    if (vc.name != c.name) continue;
    if (!vc.plain) refuse(1733, QStringLiteral("virtual column not allowed here"), c.span.first);
    if (vc.table < 0) unsupported(QStringLiteral("writing a column the engine cannot place in the query"), c.span.first);
    return {vc.table, vc.base};
  }
  if (v.starTable >= 0) return {v.starTable, {c.nameAt, c.span.second}};
  if (v.star) unsupported(QStringLiteral("writing a column of * over a join"), c.span.first);
  refuse(904, QStringLiteral("\"%1\": invalid identifier").arg(c.name), c.span.first);
}

// The one table the written columns belong to, key-preserved.
int writtenTable(const View& v, const std::vector<std::pair<int, Span>>& columns, const std::vector<int>& at) {
  int table = -1;
  for (size_t k = 0; k < columns.size(); ++k) {
    if (table >= 0 && columns[k].first != table)
      refuse(1776, QStringLiteral("cannot modify more than one base table through a join view"), at[k]);
    table = columns[k].first;
  }
  for (size_t k = 0; k < columns.size(); ++k)
    if (!v.preserved[size_t(table)]) {
      if (!v.joinsKnown) unsupported(QStringLiteral("a write through a join whose conditions the engine cannot read"), at[k]);
      refuse(1779, QStringLiteral("cannot modify a column which maps to a non key-preserved table"), at[k]);
    }
  return table;
}

// RETURNING over the view's columns reads the base table's columns by the same names.
void checkReturning(const View& v, const StatementOutline& o, const QString& sql, int table) {
  const Write& w = *o.write;
  if (w.returning < 0) return;
  const int end = w.into >= 0 ? w.into : int(sql.size());
  const QString text = sql.mid(w.returning, end - w.returning);
  const std::vector<SyntaxWord> words = WordsOf(text);
  for (size_t k = 1; k < words.size(); ++k) {
    const bool name = k % 2 == 1;
    if (name ? !IsName(words[k]) : !IsSymbol(text, words[k], ","))
      unsupported(QStringLiteral("RETURNING other than columns of the query written through"), w.returning + words[k].span.begin);
    if (!name) continue;
    const QString n = NameOf(TextOf(text, words[k].span));
    const auto c = std::find_if(v.columns.begin(), v.columns.end(), [&](const ViewColumn& vc) { return vc.name == n; });
    const bool same = c != v.columns.end() ? c->plain && c->table == table && NameOf(QStringView(sql).mid(c->base.first, c->base.second - c->base.first)) == n
                                           : v.starTable == table;
    if (!same) unsupported(QStringLiteral("RETURNING other than columns of the query written through"), w.returning + words[k].span.begin);
  }
}

void addBase(Text& out, const QString& sql, const View& v, int table) {
  out.copy(tableName(sql, v.tables[size_t(table)])).add(u' ' + kTarget);
}

void addRows(Text& out, const QString& sql, const View& v, int table, const StatementOutline& o) {
  int end = 0;
  const Span where = ownWhere(o, sql, end);
  out.add(QStringLiteral(" WHERE %1.ROWID IN (SELECT %2 FROM ").arg(kTarget, kRowId));
  addView(out, sql, v, table, o);
  if (where.first >= 0) out.add(QStringLiteral(" ")).copy(where);
  out.add(QStringLiteral(")"));
  if (o.write->returning >= 0) {
    int last = int(sql.size());
    while (last > 0 && (sql[last - 1].isSpace() || sql[last - 1] == u';')) --last;
    out.add(QStringLiteral(" ")).copy({o.write->returning, last});
  }
}

// SELECT the values FROM the view WHERE 1 = 0 AND ( the condition ).
MappedText checkText(const StatementOutline& o, const QString& sql, const View& v, int table, const std::vector<Span>& values) {
  Text out(sql, o.target->name.first);
  out.add(QStringLiteral("SELECT "));
  for (Span value : values) out.copy(value).add(QStringLiteral(", "));
  out.add(QStringLiteral("1 FROM "));
  addView(out, sql, v, table, o);
  out.add(QStringLiteral(" WHERE 1 = 0"));
  int end = 0;
  const Span where = ownWhere(o, sql, end);
  if (where.first >= 0) out.add(QStringLiteral(" AND (")).copy({where.first + 5, where.second}).add(QStringLiteral(")"));
  return out.take();
}

LoweredWrite lowerUpdate(const StatementOutline& o, const QString& sql, const View& v) {
  const Write& w = *o.write;
  std::vector<std::pair<int, Span>> columns;
  std::vector<int> at;
  for (const Write::Assignment& a : w.assignments) {
    if (a.row || a.columns.size() != 1) unsupported(QStringLiteral("SET ( columns ) = ( query ) through a query"), a.span.first);
    const Write::Column& c = a.columns.front();
    if (!c.qualifier.isEmpty() && c.qualifier != o.target->aliasName)
      refuse(904, QStringLiteral("\"%1\".\"%2\": invalid identifier").arg(c.qualifier, c.name), c.span.first);
    columns.push_back(written(v, c));
    at.push_back(c.span.first);
  }
  const int table = writtenTable(v, columns, at);
  checkReturning(v, o, sql, table);
  // The values are read from the view's row as each row is written: a view
  // reading the written table twice would see rows this statement changed.
  for (size_t k = 0; k < v.tables.size(); ++k)
    if (int(k) != table && v.tables[k].table == v.tables[size_t(table)].table)
      unsupported(QStringLiteral("an UPDATE through a query that reads the updated table twice"), o.target->name.first);
  for (const Write::Assignment& a : w.assignments) {
    const QString value = sql.mid(a.value.first, a.value.second - a.value.first);
    for (const SyntaxWord& word : WordsOf(value))
      if (IsWord(value, word, "NEXTVAL") || IsWord(value, word, "CURRVAL"))
        unsupported(QStringLiteral("a sequence's value written through a query"), a.value.first + word.span.begin);
  }
  std::vector<Span> values;
  for (const Write::Assignment& a : w.assignments)
    if (sql.mid(a.value.first, a.value.second - a.value.first).trimmed().compare(QLatin1String("DEFAULT"), Qt::CaseInsensitive) != 0)
      values.push_back(a.value);
  LoweredWrite lowered;
  lowered.check = checkText(o, sql, v, table, values);
  Text out(sql, o.target->name.first);
  out.add(QStringLiteral("UPDATE "));
  addBase(out, sql, v, table);
  out.add(QStringLiteral(" SET "));
  for (size_t k = 0; k < w.assignments.size(); ++k) {
    const Write::Assignment& a = w.assignments[k];
    out.add(k ? QStringLiteral(", ") : QString()).copy(columns[k].second).add(QStringLiteral(" = "));
    if (sql.mid(a.value.first, a.value.second - a.value.first).trimmed().compare(QLatin1String("DEFAULT"), Qt::CaseInsensitive) == 0) {
      out.copy(a.value);
      continue;
    }
    out.add(QStringLiteral("(SELECT ")).copy(a.value).add(QStringLiteral(" FROM "));
    addView(out, sql, v, table, o);
    out.add(QStringLiteral(" WHERE %1 = %2.ROWID)").arg(kRowId, kTarget));
  }
  addRows(out, sql, v, table, o);
  lowered.write = out.take();
  return lowered;
}

LoweredWrite lowerDelete(const StatementOutline& o, const QString& sql, const View& v) {
  int table = -1;
  for (size_t k = 0; k < v.tables.size() && table < 0; ++k)
    if (v.preserved[k]) table = int(k);
  if (table < 0) {
    if (!v.joinsKnown) unsupported(QStringLiteral("a delete through a join whose conditions the engine cannot read"), o.target->name.first);
    refuse(1752, QStringLiteral("cannot delete from view without exactly one key-preserved table"), o.target->name.first);
  }
  checkReturning(v, o, sql, table);
  Text out(sql, o.target->name.first);
  out.add(QStringLiteral("DELETE FROM "));
  addBase(out, sql, v, table);
  addRows(out, sql, v, table, o);
  LoweredWrite lowered;
  lowered.check = checkText(o, sql, v, table, {});
  lowered.write = out.take();
  return lowered;
}

LoweredWrite lowerInsert(const StatementOutline& o, const QString& sql, const View& v) {
  const Write& w = *o.write;
  std::vector<std::pair<int, Span>> columns;
  std::vector<int> at;
  for (const Write::Column& c : w.columns) {
    if (!c.qualifier.isEmpty()) refuse(904, QStringLiteral("\"%1\".\"%2\": invalid identifier").arg(c.qualifier, c.name), c.span.first);
    columns.push_back(written(v, c));
    at.push_back(c.span.first);
  }
  const bool wholeTable = w.columns.empty() && v.columns.empty() && v.starTable >= 0;
  if (w.columns.empty() && !wholeTable) {
    if (v.star) unsupported(QStringLiteral("an INSERT through * over a join"), o.target->name.first);
    if (v.starTable >= 0) unsupported(QStringLiteral("an INSERT without columns through * and other items"), o.target->name.first);
    for (const ViewColumn& vc : v.columns) {
      if (!vc.plain) refuse(1733, QStringLiteral("virtual column not allowed here"), o.target->name.first);
      if (vc.table < 0) unsupported(QStringLiteral("writing a column the engine cannot place in the query"), o.target->name.first);
      columns.push_back({vc.table, vc.base});
      at.push_back(o.target->name.first);
    }
  }
  const int table = wholeTable ? v.starTable : writtenTable(v, columns, at);
  checkReturning(v, o, sql, table);
  const int rest = w.values >= 0 ? w.values : (w.columnList.first >= 0 ? w.columnList.second
                                                : (o.target->alias.first >= 0 ? o.target->alias.second : o.target->name.second));
  int end = int(sql.size());
  while (end > 0 && (sql[end - 1].isSpace() || sql[end - 1] == u';')) --end;
  Text out(sql, o.target->name.first);
  out.add(QStringLiteral("INSERT INTO ")).copy(tableName(sql, v.tables[size_t(table)]));
  if (!wholeTable) {
    out.add(QStringLiteral(" ("));
    for (size_t k = 0; k < columns.size(); ++k) out.add(k ? QStringLiteral(", ") : QString()).copy(columns[k].second);
    out.add(QStringLiteral(")"));
  }
  out.add(QStringLiteral(" ")).copy({rest, end});
  LoweredWrite lowered;
  lowered.write = out.take();
  return lowered;
}

}  // namespace

bool MayWriteThroughQuery(const QString& sql) {
  // Most texts are told apart by their first characters; a comment among the
  // first words is read with the scanner.
  int i = 0;
  const int n = int(sql.size());
  auto blanks = [&] {
    while (i < n && sql[i].isSpace()) ++i;
    return i + 1 < n && ((sql[i] == u'/' && sql[i + 1] == u'*') || (sql[i] == u'-' && sql[i + 1] == u'-'));
  };
  auto word = [&](const char* w) {
    const int len = int(strlen(w));
    if (QStringView(sql).mid(i, len).compare(QLatin1String(w), Qt::CaseInsensitive) != 0 || (i + len < n && (sql[i + len].isLetterOrNumber() || sql[i + len] == u'_')))
      return false;
    i += len;
    return true;
  };
  bool comment = blanks();
  if (word("INSERT")) {
    comment = comment || blanks();
    if (!comment && !word("INTO")) return false;
  } else if (word("DELETE")) {
    comment = comment || blanks();
    if (!comment) word("FROM");
  } else if (!word("UPDATE") && !comment) {
    return false;
  }
  comment = comment || blanks();
  if (!comment) return i < n && sql[i] == u'(';
  const QString head = sql.left(1024);
  const std::vector<SyntaxWord> w = WordsOf(head);
  size_t k = 1;
  if (w.size() < 2) return false;
  if (IsWord(head, w[0], "INSERT")) {
    if (!IsWord(head, w[1], "INTO")) return false;
    k = 2;
  } else if (IsWord(head, w[0], "DELETE")) {
    if (IsWord(head, w[1], "FROM")) k = 2;
  } else if (!IsWord(head, w[0], "UPDATE")) {
    return false;
  }
  return k < w.size() && IsSymbol(head, w[k], "(");
}

std::optional<LoweredWrite> LowerQueryTargetWrite(const QString& sql, const UniqueKeysOf& keys) {
  const std::optional<StatementOutline> o = OutlineFromTree(sql);
  if (!o || !o->target || !o->target->query || !o->write) return std::nullopt;
  View v;
  readView(v, *o, sql, keys);
  switch (o->write->kind) {
    case Write::Update: return lowerUpdate(*o, sql, v);
    case Write::Delete: return lowerDelete(*o, sql, v);
    case Write::Insert: return lowerInsert(*o, sql, v);
  }
  return std::nullopt;
}

bool QueryWriteNotLegal(const QString& query) {
  // Read as the target of a write, so that the query is judged as one written through.
  const QString sql = QStringLiteral("DELETE (") + query + QStringLiteral("\n)");
  const std::optional<StatementOutline> o = OutlineFromTree(sql);
  if (!o || !o->target) return false;
  try {
    int index = -1;
    const Query& q = viewQuery(*o, o->target->name, index);
    checkLegal(*o, q, index, o->target->name);
  } catch (const EOraError& e) {
    return e.ErrorCode() == 1732;
  }
  return false;
}

}  // namespace oradb
