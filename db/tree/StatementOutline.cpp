/*
 * Parses an SQL statement into a syntax tree and flattens it into lists of character spans and
 * names, so that later passes can edit the text by position. Three walks fill one
 * StatementOutline: read takes WHERE blocks and the written target, readQueries takes query blocks
 * with what stands in them, and readValues takes literals, calls, binds and names. Only the first
 * walk can reject a statement, and then there is no outline at all. Spans are offsets into the
 * statement passed in, so they hold only while that text is unchanged. Nested query blocks refer
 * to their parent by index into the queries list.
 */
#include "db/tree/StatementOutline.h"

#include "db/tree/OutlineColumns.h"

#include "db/SqlWords.h"

#include "tidewell/SyntaxView.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <atomic>

namespace oradb {

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

// Begin and end are copied as they are, so a part the view did not place stays unplaced in the
// outline.
StatementOutline::Span spanOf(const tidewell::SyntaxSpan& s) {
  return {s.begin, s.end};
}

// Looks at direct children only and returns the first match, or null. The pointer leads into the
// tree, so it must not outlive the tree. Many callers use the result as a plain yes or no.
const SyntaxNode* part(const SyntaxNode& n, SyntaxKind kind) {
  for (const SyntaxNode& c : n.children)
    if (c.kind == kind) return &c;
  return nullptr;
}

// The terms of a top-level AND chain.
void conjuncts(const SyntaxNode& term, StatementOutline::Block& b) {
  // An AND below an AND is taken apart as well, so a = 1 AND b = 2 AND c = 3 gives three terms
  // however the tree nests them. An OR is not opened: a = 1 OR b = 2 stays one term.
  if (term.kind == SyntaxKind::And) {
    for (const SyntaxNode& side : term.children) conjuncts(side, b);
    return;
  }
  // The three lists run in parallel: index i in conjuncts, comparisons and operators means the
  // same term. Any new path that adds a term must push to all three.
  b.conjuncts.push_back(spanOf(term.span));
  b.comparisons.push_back(term.kind == SyntaxKind::Comparison || term.kind == SyntaxKind::Between);
  b.operators.push_back({spanOf(term.op), spanOf(term.op2)});
}

// A WHERE clause's place and terms; false when the view has no condition in it.
bool readWhere(const SyntaxNode& where, StatementOutline::Block& b) {
  // Nothing has been written to the block yet at this point, so a caller can drop it on false.
  if (where.children.empty() || where.keyword.empty()) return false;
  b.where = where.keyword.begin;
  conjuncts(where.children.front(), b);
  // A first value only: for a query block, readQuery moves it past the clauses that follow the
  // WHERE.
  b.stop = where.span.end;
  return true;
}

// Records a block only when SELECT, FROM and WHERE are all present and placed. A query without a
// WHERE gives no entry here, though readQueries still lists it among the queries.
void readQuery(const SyntaxNode& q, bool setOperand, StatementOutline& o) {
  const SyntaxNode* from = part(q, SyntaxKind::From);
  const SyntaxNode* where = part(q, SyntaxKind::Where);
  if (!from || !where || q.keyword.empty() || from->keyword.empty()) return;
  StatementOutline::Block b;
  if (!readWhere(*where, b)) return;
  b.select = q.keyword.begin;
  b.from = from->keyword.begin;
  // The furthest end wins, so the result does not depend on the order in which the clauses are
  // listed. With a WHERE ending at 60, a GROUP BY at 75 and an ORDER BY at 90, stop is 90.
  for (SyntaxKind k : {SyntaxKind::Hierarchy, SyntaxKind::GroupBy, SyntaxKind::Having, SyntaxKind::OrderBy})
    if (const SyntaxNode* clause = part(q, k)) b.stop = std::max(b.stop, clause->span.end);
  b.distinct = q.distinct;
  // HAVING counts as grouping by itself, since it makes the block an aggregate query even without
  // GROUP BY.
  b.groups = part(q, SyntaxKind::GroupBy) || part(q, SyntaxKind::Having);
  b.orders = part(q, SyntaxKind::OrderBy);
  b.setOperand = setOperand;
  o.blocks.push_back(std::move(b));
}

// The names of a part's Name children, as the engine names them.
std::vector<QString> namesOf(const SyntaxNode& n, const QString& sql) {
  std::vector<QString> names;
  for (const SyntaxNode& c : n.children)
    if (c.kind == SyntaxKind::Name) names.push_back(NameOf(TextOf(sql, c.span)));
  return names;
}

using Write = StatementOutline::Write;

// Names are read from the right: for hr.emp.sal the name comes from sal and the qualifier from
// emp, and hr is dropped. A part with no Name children keeps its span but an empty name, which is
// how a caller can tell that it is no plain column.
Write::Column columnOf(const SyntaxNode& n, const QString& sql) {
  Write::Column c;
  c.span = spanOf(n.span);
  const std::vector<QString> names = namesOf(n, sql);
  if (!names.empty()) c.name = names.back();
  if (names.size() >= 2) c.qualifier = names[names.size() - 2];
  // Each pass overwrites the last, so nameAt ends at the start of the final name, the column's
  // own, and not at its qualifier.
  for (const SyntaxNode& name : n.children)
    if (name.kind == SyntaxKind::Name) c.nameAt = name.span.begin;
  return c;
}

// An INSERT's columns, values and query, an UPDATE's SET items, and the RETURNING of either.
void readWritten(const SyntaxNode& w, const QString& sql, Write& out) {
  // Direct children only, so what a nested query contains is not taken for something the statement
  // itself writes.
  for (const SyntaxNode& c : w.children) {
    switch (c.kind) {
      case SyntaxKind::Columns:
        out.columnList = spanOf(c.span);
        for (const SyntaxNode& column : c.children) out.columns.push_back(columnOf(column, sql));
        break;
      case SyntaxKind::Values:
        out.values = c.keyword.begin;
        out.valueList = spanOf(c.span);
        for (const SyntaxNode& value : c.children) out.valueItems.push_back(spanOf(value.span));
        break;
      // Only the presence of a query is noted here; its blocks are picked up by the walks that go
      // down the tree.
      case SyntaxKind::Query:
      case SyntaxKind::SetOperation: out.query = true; break;
      case SyntaxKind::Assignment: {
        Write::Assignment a;
        a.span = spanOf(c.span);
        // The order of the children decides their role: the first gives the column or columns, a
        // later one the value. In SET sal = 5 the empty column list sends sal to columns, and 5
        // then finds the list filled and becomes the value.
        for (const SyntaxNode& part : c.children) {
          if (part.kind == SyntaxKind::Compared) continue;  // ( a, b ) = ( query ) read as a comparison
          if (part.kind == SyntaxKind::Columns) {
            // Marks the form with a column list in parentheses, where one value supplies several
            // columns. It cannot be told from the number of columns, as the list may hold just
            // one.
            a.row = true;
            for (const SyntaxNode& column : part.children) a.columns.push_back(columnOf(column, sql));
          } else if (a.columns.empty()) {
            a.columns.push_back(columnOf(part, sql));
          } else {
            a.value = spanOf(part.span);
          }
        }
        out.assignments.push_back(std::move(a));
        break;
      }
      case SyntaxKind::Returning:
        out.returning = c.keyword.begin;
        // INTO is looked up inside the RETURNING part, so into and its targets stay unset when
        // RETURNING stands alone.
        if (const SyntaxNode* into = part(c, SyntaxKind::IntoList)) {
          out.into = into->keyword.begin;
          for (const SyntaxNode& target : into->children) out.intoTargets.push_back(spanOf(target.span));
        }
        break;
      default: break;
    }
  }
}

// The table an INSERT, UPDATE or DELETE writes into, what it writes, and an
// UPDATE's or DELETE's own WHERE as a block without SELECT and FROM. Returns
// false for an UPDATE or DELETE whose target is neither a [schema.]table nor
// a query (a query's blocks are read as any nested query's).
bool readWrite(const SyntaxNode& w, const QString& sql, StatementOutline& o) {
  const SyntaxNode* name = part(w, SyntaxKind::Target);
  // Applies to an INSERT too: without a Target part the whole outline is given up.
  if (!name) return false;
  Write written;
  written.kind = w.kind == SyntaxKind::Insert ? Write::Insert : w.kind == SyntaxKind::Update ? Write::Update : Write::Delete;
  readWritten(w, sql, written);
  // The first write met is kept. The walk visits a statement before what is nested in it, so the
  // outermost write wins; the target below follows the same rule.
  if (!o.write) o.write = std::move(written);
  StatementOutline::Target t;
  t.name = spanOf(name->span);
  // The view names the parts of a plain [schema.]table only.
  const std::vector<QString> names = namesOf(*name, sql);
  // A query target: a query block, a set operation, or an INSERT's (whose
  // query the view does not place within its target).
  t.query = names.empty() && TextOf(sql, name->span).startsWith(u'(');
  // With three or more names, or none that can be read, an INSERT still succeeds but has no target
  // in the outline, so callers must be ready for a write without a target. An UPDATE or DELETE
  // fails here, and with it the whole outline.
  if (!t.query && (names.empty() || names.size() > 2)) return w.kind == SyntaxKind::Insert;
  // For hr.emp the schema is the first name and the table the last; for emp alone the schema stays
  // empty.
  if (names.size() == 2) t.schema = names.front();
  if (!t.query) t.table = names.back();
  if (const SyntaxNode* alias = part(w, SyntaxKind::Alias)) {
    t.alias = spanOf(alias->span);
    t.aliasName = NameOf(TextOf(sql, alias->span));
  }
  if (!o.target) o.target = t;
  if (const SyntaxNode* where = part(w, SyntaxKind::Where)) {
    StatementOutline::Block b;
    if (readWhere(*where, b)) o.blocks.push_back(std::move(b));
  }
  return true;
}

// Visits a node before its children, so blocks of an outer query come before those nested in it.
// One false ends the walk at once and is passed up to OutlineFromTree. The setOperand flag holds
// for direct children of a set operation only, not for queries deeper inside an operand.
bool read(const SyntaxNode& n, bool setOperand, const QString& sql, StatementOutline& o) {
  if (n.kind == SyntaxKind::Query) readQuery(n, setOperand, o);
  if ((n.kind == SyntaxKind::Update || n.kind == SyntaxKind::Delete || n.kind == SyntaxKind::Insert) && !readWrite(n, sql, o))
    return false;
  for (const SyntaxNode& c : n.children)
    if (!read(c, n.kind == SyntaxKind::SetOperation, sql, o)) return false;
  return true;
}

using Query = StatementOutline::Query;

// The source's name is what columns can be qualified with: the alias if there is one, otherwise
// the last part of the written name. A source with neither, such as an unaliased subquery, keeps
// an empty name.
Query::Source sourceOf(const SyntaxNode& n, const QString& sql) {
  Query::Source s;
  s.span = spanOf(n.span);
  switch (n.kind) {
    case SyntaxKind::Table: s.kind = Query::Source::Table; break;
    case SyntaxKind::Subquery: s.kind = Query::Source::Query; break;
    case SyntaxKind::Join: s.kind = Query::Source::Join; break;
    default: s.kind = Query::Source::Other; break;
  }
  if (const SyntaxNode* alias = part(n, SyntaxKind::Alias)) {
    s.name = NameOf(TextOf(sql, alias->span));
    s.alias = spanOf(alias->span);
  } else if (const std::vector<QString> names = namesOf(n, sql); !names.empty()) s.name = names.back();
  // Schema and table are filled only for a plain table of one or two names. A longer name still
  // sets the source's name above, but leaves the table empty, so a caller must not take an empty
  // table to mean a subquery.
  if (const std::vector<QString> names = namesOf(n, sql); n.kind == SyntaxKind::Table && !names.empty() && names.size() <= 2) {
    s.table = names.back();
    if (names.size() == 2) s.schema = names.front();
  }
  return s;
}

// A row source, a join's taken apart into the row sources it joins.
void joinedOf(const SyntaxNode& n, const QString& sql, Query& q) {
  if (n.kind != SyntaxKind::Join) {
    q.joined.push_back(sourceOf(n, sql));
    return;
  }
  // The alias and the ON and USING parts are children of the join but no row sources. For a JOIN b
  // ON x JOIN c ON y the result is a, b and c, whichever way the joins nest.
  for (const SyntaxNode& c : n.children)
    if (c.kind != SyntaxKind::Alias && c.kind != SyntaxKind::On && c.kind != SyntaxKind::Using) joinedOf(c, sql, q);
}

// Splits at AND just as conjuncts does, but into the query's own terms, which readMarker later
// searches by span. The terms must not overlap, as a marker goes to the first one that contains
// it.
void termsOf(const SyntaxNode& term, Query& q) {
  if (term.kind == SyntaxKind::And) {
    for (const SyntaxNode& side : term.children) termsOf(side, q);
    return;
  }
  Query::Term t;
  t.span = spanOf(term.span);
  t.comparison = term.kind == SyntaxKind::Comparison || term.kind == SyntaxKind::Between;
  q.terms.push_back(std::move(t));
}

// The PRIOR operands under a part of a CONNECT BY condition, not those of a query within it.
void priorsOf(const SyntaxNode& n, Query::Hierarchy& h) {
  for (const SyntaxNode& c : n.children) {
    if (c.kind == SyntaxKind::Query || c.kind == SyntaxKind::SetOperation) continue;
    // A PRIOR without exactly one operand is passed over. The walk goes on below a recorded one
    // too, so nested operands are also found.
    if (c.kind == SyntaxKind::Prior && c.children.size() == 1) h.priors.push_back({c.keyword.begin, spanOf(c.children.front().span)});
    priorsOf(c, h);
  }
}

// Where the block's clauses begin and end, and its hierarchy's parts.
void clausesOf(const SyntaxNode& n, Query& q) {
  // The block's own span is the least it can be; the clauses below may push the end further, as a
  // clause's span can reach beyond it.
  q.end = n.span.end;
  for (const SyntaxNode& c : n.children) {
    switch (c.kind) {
      case SyntaxKind::From:
      case SyntaxKind::Where:
      case SyntaxKind::GroupBy:
      case SyntaxKind::Having:
      case SyntaxKind::OrderBy:
        q.clauses.push_back(c.keyword.begin);  // -1 when the view did not place it
        q.end = std::max(q.end, c.span.end);
        break;
      case SyntaxKind::Hierarchy: {
        Query::Hierarchy h;
        for (const SyntaxNode& p : c.children) {
          if (p.kind == SyntaxKind::StartWith) h.start = p.keyword.begin;
          if (p.kind == SyntaxKind::ConnectBy) {
            h.connect = p.keyword.begin;
            priorsOf(p, h);
            // Taken from the first part of the CONNECT BY, the root of its condition; without any
            // part it stays false.
            h.relational = !p.children.empty() && p.children.front().condition;
          }
          if (p.kind == SyntaxKind::StartWith || p.kind == SyntaxKind::ConnectBy) q.clauses.push_back(p.keyword.begin);
        }
        // A hierarchy exists only with a placed CONNECT BY. A START WITH by itself adds its
        // keyword to the clauses but leaves the hierarchy unset.
        if (h.connect >= 0) q.hierarchy = std::move(h);
        q.end = std::max(q.end, c.span.end);
        break;
      }
      default: break;
    }
  }
  // START WITH may be written before or after CONNECT BY, so the order of the tree is not relied
  // on. Clauses that were not placed carry -1 and sort to the front, where a search for the next
  // clause after an offset passes them by.
  std::sort(q.clauses.begin(), q.clauses.end());
}

// The select list's items, the grouping and the ordering keys of a query block.
void itemsOf(const SyntaxNode& n, const QString& sql, Query& q) {
  for (const SyntaxNode& c : n.children) {
    if (c.kind == SyntaxKind::SelectItem) {
      const SyntaxNode* alias = part(c, SyntaxKind::Alias);
      Query::Item item;
      item.span = spanOf(c.span);
      if (alias) item.alias = spanOf(alias->span), item.aliasName = NameOf(TextOf(sql, alias->span));
      q.items.push_back(std::move(item));
    } else if (c.kind == SyntaxKind::GroupBy) {
      q.group = c.keyword.begin;
      q.groupBy = spanOf(c.span);
      // Grouping keys are spans in the part's operands, not child nodes as the ORDER BY keys are.
      for (const tidewell::SyntaxSpan& key : c.operands) q.groupKeys.push_back(spanOf(key));
    } else if (c.kind == SyntaxKind::Having) {
      q.having = spanOf(c.span);
    } else if (c.kind == SyntaxKind::OrderBy) {
      q.order = c.keyword.begin;
      // The key's expression and the whole item, with its direction and NULLS words, are pushed
      // together, so orderKeys and orderItems share an index. An item whose key was not found goes
      // into neither list.
      for (const SyntaxNode& item : c.children)
        if (const SyntaxNode* key = item.kind == SyntaxKind::SortItem ? part(item, SyntaxKind::Other) : nullptr)
          q.orderKeys.push_back(spanOf(key->span)), q.orderItems.push_back(spanOf(item.span));
    }
  }
}

// One query block's own clauses; its markers are placed once the parts within it are read.
Query queryOf(const SyntaxNode& n, int parent, const QString& sql) {
  // Columns, calls, markers and hierarchical operators are not filled here; readQueries adds them
  // while it walks the block's children. The terms must be complete on return, because markers are
  // matched against them.
  Query q;
  q.select = n.keyword.begin;
  q.span = spanOf(n.span);
  q.parent = parent;
  q.distinct = n.distinct;
  if (const SyntaxNode* from = part(n, SyntaxKind::From)) {
    q.from = from->keyword.begin;
    q.fromList = spanOf(from->span);
    // Each row source is entered twice: in sources as written, where a join is one entry, and in
    // joined with joins taken apart. FROM a JOIN b ON x, c gives two sources but three joined.
    for (const SyntaxNode& c : from->children)
      if (c.kind != SyntaxKind::Alias) q.sources.push_back(sourceOf(c, sql)), joinedOf(c, sql, q);
  }
  if (const SyntaxNode* where = part(n, SyntaxKind::Where); where && !where->children.empty()) {
    q.where = where->keyword.begin;
    q.condition = spanOf(where->span);
    termsOf(where->children.front(), q);
  }
  if (const SyntaxNode* with = part(n, SyntaxKind::With)) q.with = spanOf(with->span);
  clausesOf(n, q);
  itemsOf(n, sql, q);
  return q;
}

// Both ends are inclusive, so a span lies within itself.
bool within(const StatementOutline::Span& inner, const StatementOutline::Span& outer) {
  return outer.first <= inner.first && inner.second <= outer.second;
}

// The OFFSET and FETCH of a query block or set operation, when it has them.
void rowLimitOf(const SyntaxNode& n, int query, StatementOutline& o) {
  StatementOutline::RowLimit r;
  r.query = query;
  r.owner = spanOf(n.span);
  for (const SyntaxNode& c : n.children) {
    if (c.kind != SyntaxKind::Offset && c.kind != SyntaxKind::Fetch) continue;
    // The span starts at the first of the two clauses and ends at the last one seen. With OFFSET
    // at 100 to 113 and FETCH at 114 to 137 it is 100 to 137, one stretch that can be cut out as a
    // whole.
    if (r.span.first < 0) r.span.first = c.span.begin;
    r.span.second = c.span.end;
    const SyntaxNode* count = part(c, SyntaxKind::Other);
    if (c.kind == SyntaxKind::Offset) {
      r.offset = c.keyword.begin;
      if (count) r.offsetCount = spanOf(count->span);
    } else {
      r.fetch = c.keyword.begin;
      if (count) r.fetchCount = spanOf(count->span);
      r.percent = part(c, SyntaxKind::Percent);
      r.ties = part(c, SyntaxKind::WithTies);
    }
  }
  // A negative start means neither clause was met, and then nothing is recorded.
  if (r.span.first >= 0) o.rowLimits.push_back(r);
}

// A column marked (+) of block q, under the OR or IN whose keyword is orIn.
void readMarker(const SyntaxNode& n, int orIn, const QString& sql, Query& q) {
  Query::Marker m;
  m.marker = spanOf(n.keyword);
  m.orIn = orIn;
  const std::vector<QString> names = namesOf(n, sql);
  // The name just before the column: for hr.emp.id (+) it comes from emp. It stays empty for an
  // unqualified column, whose table the text alone does not tell.
  if (names.size() >= 2) m.table = names[names.size() - 2];
  for (Query::Term& t : q.terms)
    if (within(m.marker, t.span)) {
      t.markers.push_back(m);
      return;
    }
  // Reached when no WHERE term holds the marker, for example when it stands in the select list or
  // in an ON condition.
  q.strayMarkers.push_back(m);
}

// Names and nameSpans are filled in step, so index i in both is the same word; the whole column's
// span covers them all.
Query::Column readColumn(const SyntaxNode& n, const QString& sql) {
  Query::Column c;
  c.span = spanOf(n.span);
  for (const SyntaxNode& name : n.children)
    if (name.kind == SyntaxKind::Name) c.names.push_back(NameOf(TextOf(sql, name.span))), c.nameSpans.push_back(spanOf(name.span));
  return c;
}

// The keys of an ORDER BY, unless it orders siblings (ORDER SIBLINGS BY).
void sortKeysOf(const SyntaxNode& order, const QString& sql, StatementOutline& o) {
  if (!order.keyword.empty() && !order.children.empty()) {
    // Looks only at the text between the keyword and the first key. A key that is itself a column
    // named siblings lies after that stretch and is not mistaken for the keyword.
    const QStringView head = TextOf(sql, {order.keyword.end, order.children.front().span.begin}).trimmed();
    if (head.startsWith(QLatin1String("SIBLINGS"), Qt::CaseInsensitive)) return;
  }
  for (const SyntaxNode& item : order.children) {
    if (item.kind != SyntaxKind::SortItem) continue;
    StatementOutline::SortKey k;
    k.item = spanOf(item.span);
    // No direction word means ascending, which is SQL's default.
    k.descending = !item.op.empty() && TextOf(sql, item.op).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
    k.nulls = part(item, SyntaxKind::Nulls);
    o.sortKeys.push_back(k);
  }
}

// The parts of the hierarchical operators in a block's own text.
void readHierarchical(const SyntaxNode& n, Query& q) {
  // Both operators are taken only from parts inside a query block, and each belongs to the
  // innermost one, since the caller passes that block.
  if (n.kind == SyntaxKind::ConnectByRoot && n.children.size() == 1)
    q.roots.push_back({n.keyword.begin, spanOf(n.children.front().span)});
  if (n.kind == SyntaxKind::ConnectByPath) {
    Query::Path p{n.keyword.begin, spanOf(n.span), {}};
    for (const SyntaxNode& argument : n.children) p.arguments.push_back(spanOf(argument.span));
    q.paths.push_back(std::move(p));
  }
}

// A set operation's word, operands and ORDER BY keys.
StatementOutline::SetOperation setOperationOf(const SyntaxNode& n) {
  StatementOutline::SetOperation s;
  s.span = spanOf(n.span);
  s.word = spanOf(n.op);
  for (const SyntaxNode& c : n.children) {
    // Only direct operands are listed. A set operation nested as an operand counts as one here and
    // gets an entry of its own when the walk reaches it.
    if (c.kind == SyntaxKind::Query || c.kind == SyntaxKind::SetOperation) s.operands.push_back(spanOf(c.span));
    if (c.kind != SyntaxKind::OrderBy) continue;
    for (const SyntaxNode& item : c.children)
      if (const SyntaxNode* key = item.kind == SyntaxKind::SortItem ? part(item, SyntaxKind::Other) : nullptr)
        s.orderKeys.push_back(spanOf(key->span)), s.orderItems.push_back(spanOf(item.span));
  }
  return s;
}

// The query blocks under a part, each marker and column going to the block it
// stands in; orIn is the keyword of the OR or IN the part stands in (-1 for none).
void readQueries(const SyntaxNode& n, int parent, int orIn, const QString& sql, StatementOutline& o, bool setOperand = false) {
  // A chain needs one operand more than it has operators: a + b - c has three and two. Otherwise
  // operators could not be matched to the operands on either side, so the chain is left out, while
  // the walk still goes on below it.
  if (n.kind == SyntaxKind::Operators && !n.operators.empty() && n.operands.size() == n.operators.size() + 1) {
    StatementOutline::OperatorChain c;
    c.span = spanOf(n.span);
    for (const tidewell::SyntaxSpan& s : n.operands) c.operands.push_back(spanOf(s));
    for (const tidewell::SyntaxSpan& s : n.operators) c.operators.push_back(spanOf(s));
    o.operatorChains.push_back(std::move(c));
  }
  if (n.kind == SyntaxKind::OuterJoin) {
    // A marker with no block around it, as in the WHERE of a plain UPDATE or DELETE, has no query
    // to belong to and is only counted.
    if (parent < 0) ++o.markersOutsideQueries;
    else readMarker(n, orIn, sql, o.queries[size_t(parent)]);
    // The walk stops here, so the marked column does not also appear among the block's columns.
    return;
  }
  if (n.kind == SyntaxKind::Column) {
    // Columns outside any query block, such as those in the SET list of an UPDATE, are not
    // recorded by this walk.
    if (parent >= 0) o.queries[size_t(parent)].columns.push_back(readColumn(n, sql));
    return;
  }
  // A call's arguments hold parts of their own (columns, nested calls and
  // queries), so the walk goes on into them.
  if (n.kind == SyntaxKind::Call && parent >= 0 && !n.keyword.empty()) {
    const QStringView name = TextOf(sql, n.keyword);
    static const QRegularExpression over(QStringLiteral("\\bOVER\\b"), QRegularExpression::CaseInsensitiveOption);
    // The part after a call's arguments is not enough to call it analytic; the word OVER must
    // stand in it. The word boundaries keep a longer name that merely contains those letters from
    // matching.
    const bool analytic = !n.analytic.empty() && over.match(TextOf(sql, n.analytic).toString()).hasMatch();
    // A call with a dotted name is listed with an empty name, so a package function pkg.max cannot
    // be taken for the built-in MAX.
    o.queries[size_t(parent)].calls.push_back({spanOf(n.span), name.contains(u'.') ? QString() : NameOf(name), analytic});
  }
  if (n.kind == SyntaxKind::OrderBy) sortKeysOf(n, sql, o);
  if (n.kind == SyntaxKind::ForUpdate) o.forUpdates.push_back(spanOf(n.span));
  // Must come before parent changes below, so that an operator goes to the block it stands in.
  if (parent >= 0) readHierarchical(n, o.queries[size_t(parent)]);
  if (n.kind == SyntaxKind::Query) {
    // The block is added before its children are read, so a parent's index is always lower than
    // those of its nested blocks. Blocks are reached by index and not by a held reference, because
    // adding a nested one can move the whole list.
    o.queries.push_back(queryOf(n, parent, sql));
    o.queries.back().setOperand = setOperand;
    parent = int(o.queries.size()) - 1;
    rowLimitOf(n, parent, o);
    // An OR or IN around a subquery says nothing about markers inside it, so the search starts
    // anew in each block.
    orIn = -1;
  } else if ((n.kind == SyntaxKind::Or || n.kind == SyntaxKind::In) && orIn < 0) {
    // Set only while none is known, so the outermost OR or IN in the block is the one reported.
    // Where its keyword was not placed, the start of the whole part stands in.
    orIn = n.keyword.empty() ? n.span.begin : n.keyword.begin;
  }
  if (n.kind == SyntaxKind::SetOperation) {
    // A limit on a set operation belongs to no single block, hence -1 for the query; its owner
    // span tells where it applies.
    rowLimitOf(n, -1, o);
    o.setOperations.push_back(setOperationOf(n));
  }
  for (const SyntaxNode& c : n.children) readQueries(c, parent, orIn, sql, o, n.kind == SyntaxKind::SetOperation);
}

// A name read as a value that is a sequence's NEXTVAL or CURRVAL: [schema.]sequence.pseudo-column,
// the pseudo-column's word unquoted.
std::optional<StatementOutline::SequenceValue> sequenceValueOf(const SyntaxNode& n, const QString& sql) {
  StatementOutline::SequenceValue s = readColumn(n, sql);
  // Two names are seq.NEXTVAL, three are hr.seq.NEXTVAL. A lone NEXTVAL is an ordinary column name
  // here.
  if (s.names.size() < 2 || s.names.size() > 3) return std::nullopt;
  // Compared as written, quotes included, so a column called "NEXTVAL" in quotes does not match.
  const QStringView pseudo = TextOf(sql, {s.nameSpans.back().first, s.nameSpans.back().second});
  if (pseudo.compare(u"NEXTVAL", Qt::CaseInsensitive) != 0 && pseudo.compare(u"CURRVAL", Qt::CaseInsensitive) != 0) return std::nullopt;
  return s;
}

// A name read as a value that is a pseudo-column: one unquoted word of those
// the engine answers itself, the session's clock and time zones among them (a
// column of such a name in scope is quoted before any pass places by this).
std::optional<StatementOutline::PseudoColumn> pseudoColumnOf(const SyntaxNode& n, const QString& sql) {
  static const QStringList words = {QStringLiteral("ROWNUM"), QStringLiteral("LEVEL"), QStringLiteral("SYSDATE"),
                                    QStringLiteral("SYSTIMESTAMP"), QStringLiteral("USER"), QStringLiteral("UID"),
                                    QStringLiteral("CONNECT_BY_ISLEAF"), QStringLiteral("CONNECT_BY_ISCYCLE"),
                                    QStringLiteral("ROWID"), QStringLiteral("ORA_ROWSCN"), QStringLiteral("CURRENT_DATE"),
                                    QStringLiteral("CURRENT_TIMESTAMP"), QStringLiteral("LOCALTIMESTAMP"),
                                    QStringLiteral("SESSIONTIMEZONE"), QStringLiteral("DBTIMEZONE")};
  StatementOutline::PseudoColumn p = readColumn(n, sql);
  // A row source's ROWID ([[schema.]table.]ROWID) is placed by its last word.
  if (p.names.size() >= 2 && p.names.size() == p.nameSpans.size()) {
    // For e.ROWID only the last word is returned, with its own span, so a pass that replaces it
    // has to deal with the qualifier itself. Another word after a qualifier, as in e.LEVEL, is an
    // ordinary column.
    const StatementOutline::Span last = p.nameSpans.back();
    if (TextOf(sql, {last.first, last.second}).compare(u"ROWID", Qt::CaseInsensitive) != 0) return std::nullopt;
    return StatementOutline::PseudoColumn{last, {QStringLiteral("ROWID")}, {last}};
  }
  // The column's span must be exactly the one name; if it covers more text, the part is not a bare
  // word.
  if (p.names.size() != 1 || p.nameSpans.front() != p.span) return std::nullopt;
  const QStringView word = TextOf(sql, n.span);
  if (!words.contains(word.toString(), Qt::CaseInsensitive) || word.startsWith(u'"')) return std::nullopt;
  // Stored in upper case, so sysdate and SysDate can both be compared with SYSDATE.
  p.names.front() = word.toString().toUpper();
  return p;
}

// The KEEP, WITHIN GROUP and OVER of a Call, with their keys and partitions.
std::vector<StatementOutline::CallClause> callClauses(const SyntaxNode& call, const QString& sql) {
  std::vector<StatementOutline::CallClause> out;
  for (const SyntaxNode& c : call.clauses) {
    StatementOutline::CallClause k;
    k.kind = c.kind == SyntaxKind::Keep ? StatementOutline::CallClause::Keep
           : c.kind == SyntaxKind::WithinGroup ? StatementOutline::CallClause::WithinGroup
                                               : StatementOutline::CallClause::Over;
    k.span = spanOf(c.span);
    k.parentheses = spanOf(c.arguments);
    // The same field of the part means different things by kind: for KEEP it is the word FIRST or
    // LAST, for OVER, two lines down, the window frame.
    k.last = c.kind == SyntaxKind::Keep && !c.op.empty() && TextOf(sql, c.op).compare(u"LAST", Qt::CaseInsensitive) == 0;
    for (const tidewell::SyntaxSpan& p : c.operands) k.partition.push_back(spanOf(p));
    if (c.kind == SyntaxKind::Over && !c.op.empty()) k.frame = spanOf(c.op);
    for (const SyntaxNode& item : c.children) {
      if (item.kind != SyntaxKind::SortItem || item.children.empty()) continue;
      StatementOutline::CallKey key;
      key.item = spanOf(item.span);
      key.expression = spanOf(item.children.front().span);
      key.descending = !item.op.empty() && TextOf(sql, item.op).compare(u"DESC", Qt::CaseInsensitive) == 0;
      // Set only when NULLS is written: 1 for NULLS FIRST, 0 for NULLS LAST. Otherwise the key
      // keeps its initial value, so the server's default order can be told from a written one.
      if (item.children.size() > 1 && !item.children[1].op.empty())
        key.nullsFirst = TextOf(sql, item.children[1].op).compare(u"FIRST", Qt::CaseInsensitive) == 0 ? 1 : 0;
      k.keys.push_back(key);
    }
    out.push_back(std::move(k));
  }
  return out;
}

// An INTERVAL literal with its fields.
StatementOutline::IntervalLiteral intervalLiteralOf(const SyntaxNode& n) {
  // Needs at least one operand, since front is undefined on an empty list; readValues checks this
  // before the call.
  StatementOutline::IntervalLiteral l{spanOf(n.span), spanOf(n.keyword), spanOf(n.operands.front()), {}};
  for (const SyntaxNode& f : n.children) {
    if (f.kind != SyntaxKind::IntervalField) continue;
    StatementOutline::IntervalField field{spanOf(f.keyword), {}};
    // A field written without a precision keeps an empty list, which differs from a precision of
    // 0.
    for (const tidewell::SyntaxSpan& p : f.operands) field.precision.push_back(spanOf(p));
    l.fields.push_back(std::move(field));
  }
  return l;
}

// The type of a CAST: the DataType inside its Call over its second argument.
const SyntaxNode* castTypeOf(const SyntaxNode& call) {
  if (call.op2.empty() || call.operands.size() != 2) return nullptr;
  // The type is recognised by having exactly the second argument's span, so a data type elsewhere
  // in the call is not mistaken for it.
  for (const SyntaxNode& c : call.children)
    if (c.kind == SyntaxKind::DataType && c.span.begin == call.operands[1].begin && c.span.end == call.operands[1].end) return &c;
  return nullptr;
}

// The words of a call's name, its prefix's included (the blanks and comments
// between them left out).
void readFunctionNames(const tidewell::SyntaxSpan& name, const QString& sql, StatementOutline& o) {
  if (name.empty()) return;
  // Word positions count from the start of this copy, so name.begin is added back below. For
  // pkg.run at offset 40, run stands at 4 to 7 in the copy and at 44 to 47 in the statement.
  const QString text = sql.mid(name.begin, name.end - name.begin);
  for (const SyntaxWord& w : WordsOf(text))
    if (IsName(w)) o.functionNames.push_back({{name.begin + w.span.begin, name.begin + w.span.end}, NameOf(TextOf(text, w.span))});
}

// The values within expressions, anywhere under a part.
void readValues(const SyntaxNode& n, const QString& sql, StatementOutline& o) {
  // Copies spans from index skip on; a skip past the end gives an empty list.
  const auto spans = [](const std::vector<tidewell::SyntaxSpan>& from, size_t skip) {
    std::vector<StatementOutline::Span> out;
    for (size_t i = skip; i < from.size(); ++i) out.push_back(spanOf(from[i]));
    return out;
  };
  switch (n.kind) {
    case SyntaxKind::ScalarQuery: o.scalarQueries.push_back(spanOf(n.span)); break;
    case SyntaxKind::Query:
    case SyntaxKind::SetOperation:
      // A query used as a value is marked by a flag on the query itself, not only by a ScalarQuery
      // part, so both forms end in the same list.
      if (n.scalar) o.scalarQueries.push_back(spanOf(n.span));
      break;
    case SyntaxKind::Quantified:
      // The first operand is the side being compared and the rest are what follows the quantifier,
      // so fewer than two leave nothing to compare.
      if (n.operands.size() >= 2)
        o.quantified.push_back({spanOf(n.span), spanOf(n.keyword), spanOf(n.op), spanOf(n.operands.front()), spans(n.operands, 1), n.overQuery});
      break;
    case SyntaxKind::Escape:
      if (n.operands.size() == 3)
        o.escapes.push_back({spanOf(n.span), spanOf(n.keyword), spanOf(n.operands[0]), spanOf(n.operands[1]), spanOf(n.operands[2])});
      break;
    case SyntaxKind::Compared: {
      StatementOutline::Compared c;
      const QString word = n.keyword.empty() ? QString() : TextOf(sql, n.keyword).toString().toUpper();
      // A leading NOT does not tell the two forms apart, nor does the operand count: x NOT IN (1,
      // 2) and x NOT BETWEEN 1 AND 2 both have three operands. The text between the first two
      // operands decides, as BETWEEN stands there in the second form only.
      const bool between = word == u"BETWEEN" || (word == u"NOT" && n.operands.size() == 3 &&
                                                 TextOf(sql, {n.operands[0].end, n.operands[1].begin}).contains(u"BETWEEN", Qt::CaseInsensitive));
      c.kind = word == u"IN" || (word == u"NOT" && !between) ? StatementOutline::Compared::In
             : between                                      ? StatementOutline::Compared::Between
                                                            : StatementOutline::Compared::Comparison;
      c.span = spanOf(n.span);
      c.operands = spans(n.operands, 0);
      c.keyword = spanOf(n.keyword);
      if (!c.operands.empty()) o.compared.push_back(std::move(c));
      break;
    }
    case SyntaxKind::DatetimeLiteral:
      if (n.operands.size() == 1) o.datetimeLiterals.push_back({spanOf(n.keyword), spanOf(n.operands.front())});
      break;
    case SyntaxKind::IntervalLiteral:
      if (n.operands.size() == 1) o.intervalLiterals.push_back(intervalLiteralOf(n));
      break;
    // The flag marks Oracle's alternative quoting and tests the end of the prefix, so both q and
    // nq set it. Inside such a literal a single quote is not doubled, which matters to whoever
    // decodes or rewrites it.
    case SyntaxKind::StringLiteral:
      if (n.operands.size() == 1)
        o.stringLiterals.push_back({spanOf(n.span), spanOf(n.operands.front()), !n.keyword.empty() && TextOf(sql, n.keyword).endsWith(u'Q', Qt::CaseInsensitive)});
      break;
    case SyntaxKind::Column:
      if (std::optional<StatementOutline::SequenceValue> s = sequenceValueOf(n, sql)) o.sequenceValues.push_back(std::move(*s));
      if (std::optional<StatementOutline::PseudoColumn> p = pseudoColumnOf(n, sql)) o.pseudoColumns.push_back(std::move(*p));
      break;
    case SyntaxKind::Bind: o.binds.push_back(spanOf(n.span)); break;
    case SyntaxKind::WithEntry: {
      // An entry without its query keeps no span for it: its places are not known.
      const SyntaxNode* q = part(n, SyntaxKind::Query);
      if (!q) q = part(n, SyntaxKind::SetOperation);
      StatementOutline::WithEntry w{spanOf(n.keyword), NameOf(TextOf(sql, n.keyword)), {}, q ? spanOf(q->span) : StatementOutline::Span{-1, -1}};
      for (const tidewell::SyntaxSpan& c : n.operands) w.columns.push_back(NameOf(TextOf(sql, c)));
      o.withEntries.push_back(std::move(w));
      break;
    }
    case SyntaxKind::Name:
    // Collected in the order of the walk; OutlineFromTree sorts the list by position at the end.
    case SyntaxKind::Alias: o.names.push_back({spanOf(n.span), NameOf(TextOf(sql, n.span))}); break;
    case SyntaxKind::Call:
      readFunctionNames(n.keyword, sql, o);
      o.calls.push_back({spanOf(n.span), spanOf(n.keyword), spanOf(n.arguments), spans(n.operands, 0), spanOf(n.op), spanOf(n.op2),
                         spanOf(n.analytic), spanOf(n.nulls), callClauses(n, sql)});
      if (const SyntaxNode* type = castTypeOf(n)) o.castTypes.push_back({spanOf(type->span), spanOf(type->keyword), spans(type->operands, 0), spanOf(type->op)});
      break;
    default: break;
  }
  // Runs for every kind, including those handled above, so a call inside another call's argument
  // or a literal inside a nested query is found too.
  for (const SyntaxNode& c : n.children) readValues(c, sql, o);
}

}  // namespace

namespace {
// Shared by all threads that parse, hence atomic.
std::atomic<GrammarRefusalHook> refusalHook{nullptr};
}  // namespace

// The hook replaces any earlier one; null turns it off.
void SetGrammarRefusalHook(GrammarRefusalHook hook) {
  refusalHook.store(hook);
}

std::optional<StatementOutline> OutlineFromTree(const QString& sql) { return OutlineFromTree(sql, nullptr); }

std::optional<StatementOutline> OutlineFromTree(const QString& sql, std::optional<SyntaxNode>* kept) {
  return OutlineFromTree(sql, kept, nullptr);
}

// When kept is given it receives the tree, for callers that need more than the outline. It is
// overwritten on each call: empty if the text did not parse, but filled even when the outline is
// refused afterwards, so a kept tree does not prove there is an outline.
std::optional<StatementOutline> OutlineFromTree(const QString& sql, std::optional<SyntaxNode>* kept,
                                                std::optional<tidewell::SyntaxError>* refusal) {
  tidewell::SyntaxOptions options;
  options.expressions = true;
  options.values = true;
  options.calls = true;
  options.columns = true;
  options.withEntries = true;
  std::optional<SyntaxNode> own;
  // The tree is built straight in the caller's variable when there is one, otherwise in a local
  // that ends with this call. The outline holds copies of spans and names, not pointers into the
  // tree, so it outlives either.
  std::optional<SyntaxNode>& view = kept ? *kept : own;
  // QString and the parser's input are both UTF-16, so the tree's offsets index sql directly, even
  // after characters outside the basic plane. Passing UTF-8 would shift the spans behind any
  // non-ASCII text.
  view = tidewell::ParseOracleSyntax(sql.toStdU16String(), options, refusal);
  if (!view) {
    // The pointer is loaded once into a local, so a hook cleared by another thread between the
    // test and the call cannot lead to a call through null. It runs only for text the parser
    // refused, not when read gives up below.
    if (const GrammarRefusalHook hook = refusalHook.load(std::memory_order_relaxed)) hook(sql);
    return std::nullopt;
  }
  StatementOutline o;
  // Runs first because it alone can refuse; the later walks only add to the outline.
  if (!read(*view, false, sql, o)) return std::nullopt;
  readQueries(*view, -1, -1, sql, o);
  readValues(*view, sql, o);
  readColumnDefinitions(*view, o);
  // The plain search is a cheap filter that saves splitting most statements into words. It also
  // hits MERGE inside a string or a name, so the first word is then checked.
  if (sql.contains(QLatin1String("MERGE"), Qt::CaseInsensitive))
    if (const std::vector<SyntaxWord> w = WordsOf(sql); !w.empty() && IsWord(sql, w.front(), "MERGE")) o.merge = MergeOutlineOf(sql);
  // The tree lists parts by structure, which need not be text order. Sorting by start gives
  // callers names, and below row limits, in the order they are written.
  std::sort(o.names.begin(), o.names.end(), [](const StatementOutline::Name& a, const StatementOutline::Name& b) { return a.span.first < b.span.first; });
  std::sort(o.rowLimits.begin(), o.rowLimits.end(),
            [](const StatementOutline::RowLimit& a, const StatementOutline::RowLimit& b) { return a.span.first < b.span.first; });
  return o;
}

}  // namespace oradb
