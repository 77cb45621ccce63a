/*
 * Rewrites a statement's text until no PIVOT or UNPIVOT is left in it, by splicing a plain query
 * over one operator per round. A round parses the current text, picks an operator that holds no
 * other, collects its parts from the syntax tree and builds the replacement from slices of the
 * same text. Node positions are offsets into exactly the text that was parsed, so a tree, its text
 * and the lowering object belong together for one round and are made anew after a splice. Clauses
 * the database would reject end in its error numbers, unsupported ones in ORA-03001, and a tree of
 * unexpected shape raises std::logic_error, which makes the entry point hand back the text as it
 * stands.
 */
#include "db/translate/Pivots.h"

#include "db/OraError.h"
#include "db/SqlWords.h"
#include "db/SqliteUtil.h"
#include "db/translate/RowSourceColumns.h"
#include "db/translate/SyntaxParts.h"

#include "tidewell/SyntaxView.h"

#include <QStringList>

#include <set>
#include <stdexcept>

namespace oradb::translate {

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

[[noreturn]] void refuse(const QString& what, int at) {
  throw EOraError(3001, QStringLiteral("unimplemented feature: %1 in the embedded database").arg(what), at);
}

// Looks at direct children only and keeps their order. The pointers lead into the tree, so they
// are good only while the parsed view lives.
std::vector<const SyntaxNode*> childrenOf(const SyntaxNode& n, SyntaxKind kind) {
  std::vector<const SyntaxNode*> out;
  for (const SyntaxNode& c : n.children)
    if (c.kind == kind) out.push_back(&c);
  return out;
}


// The parts of a Pivot or Unpivot of the view.
struct Parts {
  // The row source operated on, which may itself have been written by an earlier round.
  const SyntaxNode* source = nullptr;
  const SyntaxNode* sourceAlias = nullptr;
  std::vector<const SyntaxNode*> aggregates;  // PIVOT's
  const SyntaxNode* values = nullptr;         // UNPIVOT's value columns
  const SyntaxNode* forColumns = nullptr;
  const SyntaxNode* in = nullptr;
  const SyntaxNode* alias = nullptr;  // the result's
};

// Sorts the children by position and kind: the first is the row source whatever its kind, and a
// Columns node is the FOR list when it carries a keyword, otherwise UNPIVOT's value columns. A
// missing source, FOR list or IN list is a logic_error; missing aggregates or value columns are
// left for the callers to check.
Parts partsOf(const SyntaxNode& p) {
  Parts parts;
  for (const SyntaxNode& c : p.children) {
    if (!parts.source) {
      parts.source = &c;
      parts.sourceAlias = ChildOf(c, SyntaxKind::Alias);
      continue;
    }
    if (c.kind == SyntaxKind::SelectItem) parts.aggregates.push_back(&c);
    else if (c.kind == SyntaxKind::Columns) (c.keyword.empty() ? parts.values : parts.forColumns) = &c;
    else if (c.kind == SyntaxKind::Values) parts.in = &c;
    else if (c.kind == SyntaxKind::Alias) parts.alias = &c;
  }
  if (!parts.source || !parts.forColumns || !parts.in) throw std::logic_error("pivot without its parts");
  return parts;
}

// An aggregate of PIVOT taken apart: name ( [DISTINCT] argument ).
struct Aggregate {
  // The prefix is empty or ends in a space, so it can be written straight before the CASE.
  QString function, prefix, argument, alias;
};

// These aggregates skip nulls, which the rewrite depends on: the CASE has no ELSE, so a row that
// does not match the value gives null and drops out of the result.
bool lowersByCase(const QString& f) {
  for (const char* w : {"COUNT", "SUM", "AVG", "MIN", "MAX", "STDDEV", "VARIANCE", "MEDIAN", "STDDEV_POP", "STDDEV_SAMP",
                        "VAR_POP", "VAR_SAMP"})
    if (f == QLatin1String(w)) return true;
  return false;
}

// Decides only which error is raised: a name listed here is a real aggregate that is not supported
// (ORA-03001), any other name is no aggregate at all (ORA-56902).
bool otherAggregate(const QString& f) {
  for (const char* w : {"LISTAGG", "COLLECT", "CORR", "COVAR_POP", "COVAR_SAMP", "RANK", "DENSE_RANK", "PERCENT_RANK",
                        "CUME_DIST", "PERCENTILE_CONT", "PERCENTILE_DISC", "XMLAGG", "JSON_ARRAYAGG", "JSON_OBJECTAGG",
                        "APPROX_COUNT_DISTINCT", "ANY_VALUE", "STATS_MODE", "GROUPING", "GROUPING_ID"})
    if (f == QLatin1String(w)) return true;
  return f.startsWith(QLatin1String("REGR_"));
}

// A value of PIVOT's IN list must be a literal: its words joined as its
// column's name gives them.
QString constantName(const QString& value, int at) {
  // Accepts one number or string, or a minus sign followed by a number, so -5 is two words that
  // join to the name -5. Whatever is left is sorted into errors below.
  const WordText w(value);
  const bool literal = (w.Count() == 1 && (w.Kind(0) == WordKind::Number || w.Kind(0) == WordKind::String)) ||
                       (w.Count() == 2 && w.IsSymbol(0, "-") && w.Kind(1) == WordKind::Number);
  if (literal) return w.Count() == 1 ? w.Str(0) : w.Str(0) + w.Str(1);
  // A bind anywhere in the value decides the error, so 1 + :b is reported as a bind and not as a
  // non-constant expression.
  for (int k = 0; k < w.Count(); ++k)
    if (w.Kind(k) == WordKind::Bind) throw EOraError(56900, QStringLiteral("bind variable is not supported inside pivot|unpivot operation"), at);
  if (w.Count() == 1 && w.IsWord(0, "NULL")) refuse(QStringLiteral("NULL among the values of PIVOT"), at);
  if (w.IsWord(0, "DATE") || w.IsWord(0, "TIMESTAMP") || w.IsWord(0, "INTERVAL"))
    refuse(QStringLiteral("a datetime literal among the values of PIVOT"), at);
  throw EOraError(56901, QStringLiteral("non-constant expression is not allowed for pivot|unpivot values"), at);
}

// Serves both operators: for PIVOT the values of an item against the FOR columns, for UNPIVOT the
// columns of an item against the value columns and its labels against the FOR columns.
void checkCount(size_t given, size_t wanted, int at) {
  if (given > wanted) throw EOraError(913, QStringLiteral("too many values"), at);
  if (given < wanted) throw EOraError(947, QStringLiteral("not enough values"), at);
}

// The names of the result's columns: each once, each one the server could name.
void checkNames(const std::vector<QString>& names, int at) {
  // Names are compared exactly, case included, because they are written quoted. The length is
  // counted in UTF-16 units.
  std::set<QString> seen;
  for (const QString& n : names) {
    if (!seen.insert(n).second) throw EOraError(918, QStringLiteral("column ambiguously defined"), at);
    if (n.size() > 128 || n.contains(u'"') || n.isEmpty()) refuse(QStringLiteral("a PIVOT column named %1").arg(n), at);
  }
}

QString quotedList(const std::vector<QString>& names) {
  QStringList out;
  for (const QString& n : names) out << QuoteName(n);
  return out.join(QStringLiteral(", "));
}

class Lowering {
public:
  // The text is held by reference, so it must outlive this object and stay unchanged while Pivot
  // or Unpivot runs.
  Lowering(const QString& sql, const SyntaxNode& root, const TranslateOptions& options) : fSql(sql), fColumns(sql, root, options) {}

  QString Pivot(const SyntaxNode& p) const;
  QString Unpivot(const SyntaxNode& p) const;

private:
  // The source exactly as written, without outer blanks; a null node gives an empty string, so
  // optional parts need no test first.
  QString text(const SyntaxNode* n) const { return n ? fSql.mid(n->span.begin, n->span.end - n->span.begin).trimmed() : QString(); }

  // The words between the operator and its parenthesis: XML, INCLUDE NULLS, EXCLUDE NULLS.
  WordText operatorWords(const SyntaxNode& p) const {
    // Reads from the end of the keyword up to the first parenthesis: UNPIVOT INCLUDE NULLS (...
    // gives INCLUDE NULLS, and a plain PIVOT (... gives nothing.
    const WordText w(fSql.mid(p.keyword.end, p.span.end - p.keyword.end));
    int k = 0;
    while (k < w.Count() && !w.IsSymbol(k, "(")) ++k;
    return WordText(w.Text().left(w.Begin(k)));
  }

  // The whole column list is needed because the result also carries the columns the clause does
  // not mention. If it cannot be worked out, the statement is refused, since grouping by an
  // incomplete list would give wrong rows.
  std::vector<QString> sourceColumns(const Parts& parts, const SyntaxNode& p) const {
    if (parts.source->kind != SyntaxKind::Table && parts.source->kind != SyntaxKind::Subquery)
      refuse(QStringLiteral("%1 over this row source").arg(fSql.mid(p.keyword.begin, p.keyword.end - p.keyword.begin).toUpper()), p.keyword.begin);
    const std::optional<std::vector<QString>> columns = fColumns.Of(*parts.source);
    if (!columns) refuse(QStringLiteral("PIVOT or UNPIVOT over a row source whose columns are not all named"), parts.source->span.begin);
    return *columns;
  }

  // The columns of a Columns or of an item: each must be a name alone.
  std::vector<QString> simpleNames(const SyntaxNode& holder) const {
    std::vector<QString> names;
    for (const SyntaxNode* c : childrenOf(holder, SyntaxKind::Other)) {
      // A qualified name such as t.a is more than one word and so raises ORA-01748.
      const WordText w(text(c));
      if (w.Count() != 1 || !w.IsName(0)) throw EOraError(1748, QStringLiteral("only simple column names allowed here"), c->span.begin);
      names.push_back(w.Name(0));
    }
    if (names.empty()) throw std::logic_error("columns without a column");
    return names;
  }

  // The result under the alias the row source has.
  QString aliased(const QString& query, const Parts& parts) const {
    // An alias written after the operator wins over the row source's own; with neither, the query
    // stands without one.
    const SyntaxNode* alias = parts.alias ? parts.alias : parts.sourceAlias;
    return u'(' + query + u')' + (alias ? u' ' + text(alias) : QString());
  }

  Aggregate aggregate(const SyntaxNode& item) const;

  const QString& fSql;
  RowSourceColumns fColumns;
};

Aggregate Lowering::aggregate(const SyntaxNode& item) const {
  const SyntaxNode* call = ChildOf(item, SyntaxKind::Other);
  const WordText w(text(call));
  const int at = item.span.begin;
  // Tested before the shape check, because SUM(x) OVER (...) does not end at the call's own
  // parenthesis and would otherwise be reported as no aggregate.
  for (int k = 0; k < w.Count(); ++k)
    if (w.IsWord(k, "OVER") || w.IsWord(k, "WITHIN") || w.IsWord(k, "KEEP")) refuse(QStringLiteral("this aggregate in PIVOT"), at);
  // The parenthesis opened after the name must close at the last word, so SUM(a) + 1 is rejected.
  if (!w.IsName(0) || !w.IsSymbol(1, "(") || w.Closing(1) != w.Count() - 1)
    throw EOraError(56902, QStringLiteral("expect aggregate function inside pivot operation"), at);
  Aggregate a;
  a.function = w.Name(0);
  if (!lowersByCase(a.function)) {
    if (otherAggregate(a.function)) refuse(QStringLiteral("%1 in PIVOT").arg(a.function), at);
    throw EOraError(56902, QStringLiteral("expect aggregate function inside pivot operation"), at);
  }
  QString inner = w.Text().mid(w.End(1), w.Begin(w.Count() - 1) - w.End(1)).trimmed();
  const WordText iw(inner);
  // The quantifier has to stand outside the CASE: COUNT(DISTINCT x) becomes COUNT(DISTINCT CASE
  // WHEN ... THEN x END).
  if (iw.IsWord(0, "DISTINCT") || iw.IsWord(0, "UNIQUE") || iw.IsWord(0, "ALL")) {
    a.prefix = iw.Str(0) + u' ';
    inner = inner.mid(iw.End(0)).trimmed();
  }
  const WordText arg(inner);
  // Only a comma outside nested parentheses separates arguments, so SUM(NVL(a, 0)) passes.
  for (int k = 0, depth = 0; k < arg.Count(); ++k) {
    if (arg.IsSymbol(k, "(")) ++depth;
    else if (arg.IsSymbol(k, ")")) --depth;
    else if (depth == 0 && arg.IsSymbol(k, ",")) refuse(QStringLiteral("an aggregate of several arguments in PIVOT"), at);
  }
  if (arg.Empty()) throw EOraError(56902, QStringLiteral("expect aggregate function inside pivot operation"), at);
  // A star cannot be the result of a CASE. COUNT(*) becomes a count of the constant 1, which is
  // non-null for every matching row and so counts the same rows.
  a.argument = arg.Count() == 1 && arg.IsSymbol(0, "*") && a.function == u"COUNT" && a.prefix.isEmpty() ? QStringLiteral("1") : inner;
  if (const SyntaxNode* alias = ChildOf(item, SyntaxKind::Alias)) a.alias = NameOf(text(alias));
  return a;
}

// Builds one grouped SELECT: first the columns the clause does not name, then for each IN item one
// conditional aggregate per aggregate of the clause.
QString Lowering::Pivot(const SyntaxNode& p) const {
  const Parts parts = partsOf(p);
  const WordText words = operatorWords(p);
  if (!words.Empty()) refuse(QStringLiteral("PIVOT XML"), p.keyword.begin);
  const std::vector<QString> forNames = simpleNames(*parts.forColumns);
  std::vector<QString> forTexts;
  // Runs parallel to forNames over the same children: the names are compared with the source's
  // columns, the texts go into the conditions as written.
  for (const SyntaxNode* c : childrenOf(*parts.forColumns, SyntaxKind::Other)) forTexts.push_back(text(c));
  // The columns the clause names are the aggregates' and the FOR columns; the others are grouped by.
  std::set<QString> named(forNames.begin(), forNames.end());
  std::vector<Aggregate> aggregates;
  for (const SyntaxNode* item : parts.aggregates) {
    aggregates.push_back(aggregate(*item));
    // Picks up the columns used inside the aggregate. A word before a parenthesis is a function
    // and one before a dot a qualifier, so SUM(s.AMOUNT) names AMOUNT alone. A column missed here
    // would be grouped by and split the groups.
    const WordText w(text(ChildOf(*item, SyntaxKind::Other)));
    for (int k = 0; k < w.Count(); ++k)
      if (w.IsName(k) && !w.IsSymbol(k + 1, "(") && !w.IsSymbol(k + 1, ".")) named.insert(w.Name(k));
  }
  if (aggregates.empty()) throw EOraError(56902, QStringLiteral("expect aggregate function inside pivot operation"), p.keyword.begin);
  std::vector<QString> group;
  for (const QString& c : sourceColumns(parts, p))
    if (!named.count(c)) group.push_back(c);
  std::vector<QString> names = group;
  QStringList items;
  if (!group.empty()) items << quotedList(group);
  for (const SyntaxNode* item : childrenOf(*parts.in, SyntaxKind::SelectItem)) {
    const std::vector<const SyntaxNode*> values = childrenOf(*item, SyntaxKind::Other);
    // Guards the loop below, which reads forTexts by the value's index.
    checkCount(values.size(), forNames.size(), item->span.begin);
    QStringList valueNames, terms;
    for (size_t i = 0; i < values.size(); ++i) {
      valueNames << constantName(text(values[i]), values[i]->span.begin);
      terms << forTexts[i] + QStringLiteral(" = ") + text(values[i]);
    }
    const SyntaxNode* alias = ChildOf(*item, SyntaxKind::Alias);
    // Without an alias the values are joined by an underscore, so the item (1, 2) is named 1_2.
    const QString valueName = alias ? NameOf(text(alias)) : valueNames.join(u'_');
    for (const Aggregate& a : aggregates) {
      // The aggregate's alias is added only when there is one. Two aggregates without aliases
      // therefore give the same name, which checkNames reports as ORA-00918.
      const QString name = a.alias.isEmpty() ? valueName : valueName + u'_' + a.alias;
      names.push_back(name);
      // With FOR Q IN (1 AS Q1) and SUM(X) AS S this gives SUM(CASE WHEN Q = 1 THEN X END) named
      // Q1_S. All five texts are filled in by one arg call, so a %1 inside a literal of the
      // statement is not taken for a placeholder.
      items << QStringLiteral("%1(%2CASE WHEN %3 THEN %4 END) AS %5")
                   .arg(a.function, a.prefix, terms.join(QStringLiteral(" AND ")), a.argument, QuoteName(name));
    }
  }
  checkNames(names, p.keyword.begin);
  QString query = QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + text(parts.source);
  // When the clause names every source column there is no GROUP BY, and the aggregates run over
  // the whole source to give a single row.
  if (!group.empty()) query += QStringLiteral(" GROUP BY ") + quotedList(group);
  return aliased(query, parts);
}

QString Lowering::Unpivot(const SyntaxNode& p) const {
  const Parts parts = partsOf(p);
  const WordText words = operatorWords(p);
  // EXCLUDE NULLS and no words at all mean the same: rows whose values are all null are dropped.
  const bool includeNulls = words.IsWord(0, "INCLUDE");
  if (!parts.values) throw std::logic_error("UNPIVOT without its value columns");
  const std::vector<QString> valueNames = simpleNames(*parts.values);
  const std::vector<QString> forNames = simpleNames(*parts.forColumns);
  struct Item {
    std::vector<QString> columns;
    QStringList labels;
  };
  std::vector<Item> items;
  std::set<QString> used;
  for (const SyntaxNode* node : childrenOf(*parts.in, SyntaxKind::SelectItem)) {
    Item item{simpleNames(*node), {}};
    checkCount(item.columns.size(), valueNames.size(), node->span.begin);
    // The labels are the item's Alias children, kept as written because they become select
    // expressions.
    for (const SyntaxNode* label : childrenOf(*node, SyntaxKind::Alias)) item.labels << text(label);
    if (item.labels.isEmpty()) {
      if (forNames.size() != 1) refuse(QStringLiteral("an UNPIVOT item without labels for several columns"), node->span.begin);
      QStringList joined;
      for (const QString& c : item.columns) joined << c;
      // The default label is a string literal of the column names, so the item (A, B) gets 'A_B'.
      // Quotes within a name are doubled to keep the literal whole.
      item.labels << u'\'' + joined.join(u'_').replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    checkCount(size_t(item.labels.size()), forNames.size(), node->span.begin);
    // A set, so a column may appear in several items and still be left out of the kept columns
    // once.
    used.insert(item.columns.begin(), item.columns.end());
    items.push_back(std::move(item));
  }
  if (items.empty()) throw std::logic_error("UNPIVOT without items");
  std::vector<QString> kept;
  for (const QString& c : sourceColumns(parts, p))
    if (!used.count(c)) kept.push_back(c);
  // Kept columns, then FOR columns, then value columns. The branches below list their cells in the
  // same order, as UNION ALL matches columns by position.
  std::vector<QString> names = kept;
  names.insert(names.end(), forNames.begin(), forNames.end());
  names.insert(names.end(), valueNames.begin(), valueNames.end());
  checkNames(names, p.keyword.begin);
  // Each source row's items in the order of the list, as the server gives them.
  QStringList branches;
  for (size_t i = 0; i < items.size(); ++i) {
    QStringList cells;
    if (!kept.empty()) cells << quotedList(kept);
    for (size_t k = 0; k < forNames.size(); ++k) cells << items[i].labels[int(k)] + QStringLiteral(" AS ") + QuoteName(forNames[k]);
    for (size_t k = 0; k < valueNames.size(); ++k) cells << QuoteName(items[i].columns[k]) + QStringLiteral(" AS ") + QuoteName(valueNames[k]);
    // Two helper columns restore the order: the source row's number within its branch and the
    // item's place in the list. For two rows and two items the branches give (1,1), (2,1) and
    // (1,2), (2,2), which sort to (1,1), (1,2), (2,1), (2,2). This needs every branch to read the
    // source rows in the same order.
    cells << QStringLiteral("ROWNUM AS \"ORA$ROW\"") << QString::number(i + 1) + QStringLiteral(" AS \"ORA$ITEM\"");
    branches << QStringLiteral("SELECT ") + cells.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + text(parts.source);
  }
  // The outer query selects by name, which keeps the two helper columns out of the result while
  // its ORDER BY can still use them.
  QString query = QStringLiteral("SELECT ") + quotedList(names) + QStringLiteral(" FROM (") + branches.join(QStringLiteral(" UNION ALL ")) + u')';
  if (!includeNulls) {
    QStringList any;
    // Joined by OR, so one value is enough to keep a row: (NULL, 5) stays and (NULL, NULL) goes.
    for (const QString& v : valueNames) any << QuoteName(v) + QStringLiteral(" IS NOT NULL");
    query += QStringLiteral(" WHERE ") + any.join(QStringLiteral(" OR "));
  }
  query += QStringLiteral(" ORDER BY \"ORA$ROW\", \"ORA$ITEM\"");
  return aliased(query, parts);
}

// The first PIVOT or UNPIVOT (in the order of the text) with none inside it.
const SyntaxNode* innermost(const SyntaxNode& root) {
  // The stack does not visit nodes in the order of the text, so all operators are gathered first
  // and the earliest is chosen by its offset.
  std::vector<const SyntaxNode*> pivots, open{&root};
  while (!open.empty()) {
    const SyntaxNode* n = open.back();
    open.pop_back();
    if (n->kind == SyntaxKind::Pivot || n->kind == SyntaxKind::Unpivot) pivots.push_back(n);
    for (const SyntaxNode& c : n->children) open.push_back(&c);
  }
  const SyntaxNode* best = nullptr;
  for (const SyntaxNode* p : pivots) {
    // An operator whose span encloses another one is passed over. When one PIVOT reads the result
    // of another, the outer one waits until its source is a plain query.
    bool holds = false;
    for (const SyntaxNode* q : pivots)
      holds = holds || (q != p && p->span.begin <= q->span.begin && q->span.end <= p->span.end);
    if (!holds && (!best || p->span.begin < best->span.begin)) best = p;
  }
  return best;
}

// A statement the grammar does not read: a bind or a name among the values
// of a PIVOT's IN list gets the server's error (the grammar takes constants only).
void checkUnreadValues(const QString& sql) {
  // Works on words alone, as there is no tree to use. It returns quietly when it finds nothing to
  // report, and the caller then passes the text on unchanged.
  const WordText w(sql);
  for (int k = 0; k < w.Count(); ++k) {
    if (!w.IsWord(k, "PIVOT") || !w.IsSymbol(k + 1, "(")) continue;
    const int close = w.Closing(k + 1);
    int in = k + 2;
    // Finds the clause's own IN list: an IN within nested parentheses, such as one inside an
    // aggregate's argument, is stepped over.
    for (int depth = 0; in < close && !(depth == 0 && w.IsWord(in, "IN") && w.IsSymbol(in + 1, "(")); ++in) {
      if (w.IsSymbol(in, "(")) ++depth;
      else if (w.IsSymbol(in, ")")) --depth;
    }
    if (in >= close) continue;
    const int end = w.Closing(in + 1);
    for (int v = in + 2; v < end; ++v) {
      // Only a word right after a parenthesis or comma is tested, as that is where a value starts.
      // In IN (1 AS q, x) the words 1 and x are looked at, and q is not mistaken for a value.
      const bool starts = w.IsSymbol(v - 1, "(") || w.IsSymbol(v - 1, ",");
      if (!starts) continue;
      if (w.Kind(v) == WordKind::Bind)
        throw EOraError(56900, QStringLiteral("bind variable is not supported inside pivot|unpivot operation"), w.Begin(v));
      // NULL and the datetime words begin constants, so they are not reported as non-constant
      // here.
      if (w.IsName(v) && !w.IsWord(v, "NULL") && !w.IsWord(v, "DATE") && !w.IsWord(v, "TIMESTAMP") && !w.IsWord(v, "INTERVAL"))
        throw EOraError(56901, QStringLiteral("non-constant expression is not allowed for pivot|unpivot values"), w.Begin(v));
    }
  }
}

// CREATE [OR REPLACE] [[NO]FORCE] VIEW name [( columns )] AS query: where
// the query begins (the grammar reads it alone); -1 for any other statement.
int viewQuery(const QString& sql) {
  const WordText w(sql);
  if (!w.IsWord(0, "CREATE")) return -1;
  // The longest accepted form, CREATE OR REPLACE NO FORCE VIEW, has VIEW as word 5 counted from 0,
  // which is where the search stops.
  int k = 1;
  while (k < 5 && !w.IsWord(k, "VIEW")) ++k;
  if (!w.IsWord(k, "VIEW")) return -1;
  // The first AS outside parentheses starts the query, so the column list is skipped and a later
  // AS, in a WITH clause for example, is never reached.
  for (int depth = 0; ++k < w.Count();) {
    if (w.IsSymbol(k, "(")) ++depth;
    else if (w.IsSymbol(k, ")")) --depth;
    else if (depth == 0 && w.IsWord(k, "AS")) return k + 1 < w.Count() ? w.Begin(k + 1) : -1;
  }
  return -1;
}

}  // namespace

QString LowerPivots(const QString& sql, const TranslateOptions& options) {
  // A cheap test that spares most statements the parse. It also finds UNPIVOT, which contains the
  // same letters.
  if (!sql.contains(QLatin1String("PIVOT"), Qt::CaseInsensitive)) return sql;
  // The part before a view's query is kept as it is and only the query is lowered.
  if (const int query = viewQuery(sql); query > 0) return sql.left(query) + LowerPivots(sql.mid(query), options);
  QString text = sql;
  // One operator at a time, the innermost first: the next one reads the columns it left.
  for (int round = 0; round < 64; ++round) {
    // Parsed again each round, since the splice moves everything behind it and the old offsets no
    // longer fit. The parser gets UTF-16, the unit QString counts in, so spans can be used
    // directly as string positions.
    const std::optional<tidewell::SyntaxNode> view = tidewell::ParseOracleSyntax(text.toStdU16String());
    if (!view) {
      // Only the statement as it was given is checked; in later rounds the text already holds
      // generated queries.
      if (round == 0) checkUnreadValues(text);
      return text;
    }
    try {
      const SyntaxNode* p = innermost(*view);
      if (!p) return text;
      const Lowering lowering(text, *view, options);
      const QString lowered = p->kind == SyntaxKind::Pivot ? lowering.Pivot(*p) : lowering.Unpivot(*p);
      // UNPIVOT repeats its row source once per item, but an innermost operator has none inside
      // it, so each splice leaves one operator fewer. The text is assigned only after the lowering
      // succeeds, so a logic_error leaves the last complete round's result.
      text = text.left(p->span.begin) + lowered + text.mid(p->span.end);
    } catch (const std::logic_error&) {  // a view shape the lowering does not know: the type pass refuses it
      return text;
    }
  }
  refuse(QStringLiteral("more than 64 PIVOT and UNPIVOT operators in one statement"), 0);
}

}  // namespace oradb::translate
