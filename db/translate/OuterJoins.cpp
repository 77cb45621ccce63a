// Old-style outer joins: the (+) markers of each query block become LEFT JOINs.
// The blocks, their row sources and names, the terms of their WHERE, the
// markers each term carries (with an OR or IN over them), the columns each
// term reads and the refusals that follow from them come from the statement's
// outline (the library's parse); the tokens are only what the pass edits. A
// text the grammar does not read, or whose tokens the earlier passes moved
// away from the outline, takes the token road, which finds the same structure
// by brackets and keywords.
#include "db/translate/OuterJoins.h"

#include "db/translate/JoinBlockRewrite.h"
#include "db/translate/OuterJoinTokens.h"
#include "db/tree/StatementOutline.h"

#include <optional>
#include <set>

namespace oradb::translate {
namespace {

// The structure read from the statement's outline.
class TreeRoad : TranslatePass, JoinBlockRewrite {
  using Query = StatementOutline::Query;

public:
  using TranslatePass::TranslatePass;

  // Each block with markers rewritten, inner blocks first; nullopt when the
  // grammar did not read the text or its tokens cannot be placed.
  std::optional<Toks> outerJoins(const Toks& v) {
    const StatementOutline* o = outline(true);
    if (!o || o->markersOutsideQueries > 0) return std::nullopt;
    int markers = 0;
    for (const Query& q : o->queries) {
      markers += int(q.strayMarkers.size());
      for (const Query::Term& t : q.terms) markers += int(t.markers.size());
    }
    int written = 0;
    for (int k = 0; k < int(v.size()); ++k) written += marker(v, k) ? 1 : 0;
    if (markers != written) return std::nullopt;
    for (const Query& q : o->queries) refuse(*o, q);
    Toks w = v;
    for (auto q = o->queries.rbegin(); q != o->queries.rend(); ++q) {
      std::optional<Toks> next = joinQuery(w, *q);
      if (!next) return std::nullopt;
      w = std::move(*next);
    }
    return w;
  }

private:
  static bool named(const Query& q, const QString& name) {
    for (const Query::Source& s : q.sources)
      if (s.name == name) return true;
    return false;
  }

  // What the server refuses in a block's markers, before any block is
  // rewritten: a marker in a block that joins with ANSI syntax (ORA-25156),
  // outside the WHERE condition (ORA-30563), or on a column of an enclosing
  // block's table (ORA-01705).
  static void refuse(const StatementOutline& o, const Query& q) {
    int first = q.strayMarkers.empty() ? -1 : q.strayMarkers.front().marker.first;
    for (const Query::Term& t : q.terms)
      if (!t.markers.empty() && (first < 0 || t.markers.front().marker.first < first)) first = t.markers.front().marker.first;
    if (first < 0) return;
    for (const Query::Source& s : q.sources)
      if (s.kind == Query::Source::Join)
        throw EOraError(25156, QStringLiteral("old style outer join (+) cannot be used with ANSI joins"), first);
    if (!q.strayMarkers.empty() || q.from < 0 || q.where < 0)
      throw EOraError(30563, QStringLiteral("outer join operator (+) is not allowed here"), first);
    for (const Query::Term& t : q.terms)
      for (const Query::Marker& m : t.markers) {
        if (m.table.isEmpty() || named(q, m.table)) continue;
        for (int p = q.parent; p >= 0; p = o.queries[size_t(p)].parent)
          if (named(o.queries[size_t(p)], m.table))
            throw EOraError(1705, QStringLiteral("an outer join cannot be specified on a correlation column"), m.marker.first);
      }
  }

  // The token at a source offset that is the word given; -1 when none is.
  static int wordAt(const Toks& v, int src, const char* w) {
    for (int k = 0; k < int(v.size()); ++k)
      if (v[k].src == src && v[k].word(w)) return k;
    return -1;
  }

  // The FROM items the columns of [span) read: a.b names a's item, a.b.c b's
  // item (a naming a schema) or else a's.
  static std::set<int> readsOf(const Query& q, StatementOutline::Span span, const JoinTables& j) {
    std::set<int> reads;
    for (const Query::Column& c : q.columns) {
      if (c.span.first < span.first || c.span.second > span.second || c.names.size() < 2) continue;
      int item = j.itemOf(c.names[c.names.size() - 2]);
      if (item < 0 && c.names.size() == 3) item = j.itemOf(c.names.front());
      if (item >= 0) reads.insert(item);
    }
    return reads;
  }

  std::optional<Toks> joinQuery(const Toks& v, const Query& q) {
    bool marked = !q.strayMarkers.empty();
    for (const Query::Term& t : q.terms) marked = marked || !t.markers.empty();
    if (!marked) return v;
    const int from = wordAt(v, q.from, "FROM");
    const int where = wordAt(v, q.where, "WHERE");
    if (from < 0 || where < from) return std::nullopt;
    JoinTables j;
    int next = from + 1;
    for (const Query::Source& source : q.sources) {
      const auto range = spanTokens(v, next, source.span);
      if (!range || (range->first != next)) return std::nullopt;
      j.items.push_back({range->first, range->second, source.name});
      next = range->second + 1;  // past the comma
      if (range->second < where && v[range->second].kind != K::Comma) return std::nullopt;
    }
    if (j.items.empty() || j.items.back().b != where) return std::nullopt;
    startJoin(j);
    std::vector<StatementOutline::Span> spans;
    for (const Query::Term& t : q.terms) spans.push_back(t.span);
    const std::optional<std::vector<std::pair<int, int>>> terms = conjunctTokens(v, where, spans);
    if (!terms) return std::nullopt;
    for (size_t c = 0; c < terms->size(); ++c) {
      const auto [first, end] = (*terms)[c];
      Term t;
      for (const Query::Marker& m : q.terms[c].markers) {
        const int at = indexAt(v, first, m.marker.first);
        if (at >= end || !marker(v, at)) return std::nullopt;
        t.marks.push_back({at, m.table.isEmpty() ? -1 : j.itemOf(m.table)});
        if (t.orIn < 0) t.orIn = m.orIn;
      }
      if (!t.marks.empty()) t.reads = readsOf(q, q.terms[c].span, j);
      joinCondition(v, first, end, t, j);
    }
    const int whereEnd = terms->empty() ? where + 1 : terms->back().second;
    if (whereEnd != indexAt(v, where, q.condition.second)) return std::nullopt;
    return rewritten(v, from, where, whereEnd, j);
  }
};

}  // namespace

Toks OuterJoins(TranslateState& state, const Toks& v) {
  bool any = false;
  for (int k = 0; k < int(v.size()) && !any; ++k) any = marker(v, k);
  if (!any) return v;
  if (std::optional<Toks> w = TreeRoad(state).outerJoins(v)) return *w;
  return OuterJoinsFromTokens(v);
}

}  // namespace oradb::translate
