// Old-style outer joins: the (+) markers of each query block become LEFT JOINs.
// The blocks, their row sources and names, the terms of their WHERE and the
// markers each term carries come from the statement's outline (the library's
// parse); the tokens are only what the pass edits. A text the grammar does not
// read, or whose tokens the earlier passes moved away from the outline, takes
// the token road, which finds the same structure by brackets and keywords.
#include "db/translate/OuterJoins.h"

#include "db/tree/StatementOutline.h"

#include <optional>
#include <set>

namespace oradb::translate {
namespace {

// A column marked (+) in a term: the index of the marker's first token, and
// the FROM item its qualifier names (-1 when unqualified or unknown).
struct Mark {
  int at;
  int item;
};

// What both roads share: the rewrite of one block once its FROM items, its
// WHERE terms and their markers are known. "a.x = b.y(+)" makes b the
// optional side: the block's FROM list becomes its inner tables followed by
// LEFT JOINs of the optional ones, the conditions that carry (+) going into
// their ON clause.
class JoinBlockRewrite {
public:
  struct FromItem {
    int a, b;      // its tokens
    QString name;  // alias, else table name
  };

  // The tables of a block with (+) joins and the conditions that join them.
  struct JoinTables {
    std::vector<FromItem> items;
    std::vector<Toks> on;             // each optional table's ON condition
    std::vector<std::set<int>> needs;  // optional table → tables its ON clause reads
    std::vector<bool> optional;
    Toks rest;  // the conditions left in WHERE
    int itemOf(const QString& name) const {
      for (size_t t = 0; t < items.size(); ++t)
        if (items[t].name == name) return int(t);
      return -1;
    }
  };

  static int firstMarker(const Toks& v, int x, int y) {
    for (int k = x; k < y; ++k)
      if (marker(v, k)) return k;
    return -1;
  }

  // The FROM list's tables, each with the name the conditions call it by.
  static std::vector<FromItem> joinItems(const Toks& v, int from, int fromEnd) {
    std::vector<FromItem> items;
    for (auto [s, e] : splitCommas(v, from + 1, fromEnd)) {
      if (e <= s) throw joinError(903, "invalid table name", v[from]);
      for (int k = s; k < e; ++k)
        if (v[k].word("JOIN") || v[k].word("ON") || v[k].word("USING"))
          throw joinError(25156, "old style outer join (+) cannot be used with ANSI joins", v[k]);
      const OTok& last = v[e - 1];
      items.push_back({s, e, nameOf(last.kind == K::RParen ? v[s] : last)});
    }
    return items;
  }

  // The conditions joined by AND on the WHERE clause's level.
  static std::vector<std::pair<int, int>> whereConjuncts(const Toks& v, int where, int whereEnd) {
    std::vector<std::pair<int, int>> conj;
    bool between = false;
    int s = where + 1, depth = 0;
    for (int i = where + 1; i < whereEnd; ++i) {
      if (v[i].kind == K::LParen) ++depth;
      else if (v[i].kind == K::RParen) --depth;
      else if (depth == 0 && v[i].word("BETWEEN")) between = true;
      else if (depth == 0 && v[i].word("AND")) {
        if (between) between = false;
        else conj.push_back({s, i}), s = i + 1;
      }
    }
    conj.push_back({s, whereEnd});
    return conj;
  }

  // One condition [ca, cb) with its markers: left in WHERE, or the ON condition of the one table it marks (+).
  static void joinCondition(const Toks& v, int ca, int cb, const std::vector<Mark>& marks, JoinTables& j) {
    if (marks.empty()) {
      if (!j.rest.empty()) j.rest.push_back(word("AND", v[ca]));
      j.rest.insert(j.rest.end(), v.begin() + ca, v.begin() + cb);
      return;
    }
    for (int k = ca; k < cb; ++k)
      if (v[k].word("OR") || (v[k].word("IN") && k + 1 < cb && v[k + 1].kind == K::LParen))
        throw joinError(1719, "outer join operator (+) not allowed in operand of OR or IN", v[k]);
    int outerT = -1;
    std::set<int> reads;
    Toks cond;
    size_t next = 0;
    for (int k = ca; k < cb; ++k) {
      if (next < marks.size() && marks[next].at == k) {
        const int q = marks[next++].item;
        if (q < 0) {
          if (j.items.size() != 1)
            throw joinError(904, "invalid identifier: a column marked (+) needs its table's name or alias", v[k]);
          outerT = 0;
        } else if (outerT >= 0 && outerT != q) {
          throw joinError(1468, "a predicate may reference only one outer-joined table", v[k]);
        } else {
          outerT = q;
        }
        k += 2;
        continue;
      }
      if ((v[k].kind == K::Ident || v[k].quoted()) && k + 2 < cb && v[k + 1].kind == K::Dot &&
          (k == ca || v[k - 1].kind != K::Dot)) {
        // The table of a.b.c is b when a names a schema.
        int q = j.itemOf(nameOf(v[k]));
        if (k + 4 < cb && v[k + 3].kind == K::Dot && j.itemOf(nameOf(v[k + 2])) >= 0) q = j.itemOf(nameOf(v[k + 2]));
        const bool marked = marker(v, k + 3) || (k + 5 < cb && v[k + 3].kind == K::Dot && marker(v, k + 5));
        if (q >= 0 && !marked) reads.insert(q);
      }
      cond.push_back(v[k]);
    }
    if (reads.count(outerT)) reads.erase(outerT);
    j.optional[outerT] = true;
    j.needs[outerT].insert(reads.begin(), reads.end());
    if (!j.on[outerT].empty()) j.on[outerT].push_back(word("AND", v[ca]));
    j.on[outerT].insert(j.on[outerT].end(), cond.begin(), cond.end());
  }

  // Inner tables first, in their order, then each optional table once all
  // the tables its ON clause reads are placed; out receives the FROM list.
  static void placeJoinTables(const Toks& v, JoinTables& j, Toks& out) {
    std::vector<bool> placed(j.items.size(), false);
    bool firstItem = true;
    for (size_t t = 0; t < j.items.size(); ++t) {
      if (j.optional[t]) continue;
      if (!firstItem) out.push_back(make(K::Comma, QStringLiteral(","), v[j.items[t].a]));
      out.insert(out.end(), v.begin() + j.items[t].a, v.begin() + j.items[t].b);
      placed[t] = true;
      firstItem = false;
    }
    for (size_t round = 0; round < j.items.size(); ++round) {
      bool progress = false;
      for (size_t t = 0; t < j.items.size(); ++t) {
        if (placed[t]) continue;
        bool ready = true;
        for (int r : j.needs[t]) ready = ready && placed[r];
        if (!ready) continue;
        const OTok& o = v[j.items[t].a];
        placed[t] = true;
        progress = true;
        if (firstItem) {
          // Nothing to join to: the server ignores the marker.
          out.insert(out.end(), v.begin() + j.items[t].a, v.begin() + j.items[t].b);
          if (!j.rest.empty()) j.rest.push_back(word("AND", o));
          j.rest.insert(j.rest.end(), j.on[t].begin(), j.on[t].end());
          firstItem = false;
          continue;
        }
        out.push_back(word("LEFT", o));
        out.push_back(word("JOIN", o));
        out.insert(out.end(), v.begin() + j.items[t].a, v.begin() + j.items[t].b);
        out.push_back(word("ON", o));
        out.insert(out.end(), j.on[t].begin(), j.on[t].end());
      }
      if (!progress) break;
    }
    for (size_t t = 0; t < j.items.size(); ++t)
      if (!placed[t]) throw joinError(1416, "two tables cannot be outer-joined to each other", v[j.items[t].a]);
  }

  // The block [0, from] + its FROM list and WHERE rest + [whereEnd, n) of v.
  static Toks rewritten(const Toks& v, int from, int where, int whereEnd, JoinTables& j) {
    Toks out(v.begin(), v.begin() + from + 1);
    placeJoinTables(v, j, out);
    if (!j.rest.empty()) {
      out.push_back(v[where]);
      out.insert(out.end(), j.rest.begin(), j.rest.end());
    }
    out.insert(out.end(), v.begin() + whereEnd, v.end());
    return out;
  }

  static void startJoin(JoinTables& j) {
    j.on.resize(j.items.size());
    j.needs.resize(j.items.size());
    j.optional.assign(j.items.size(), false);
  }
};

// The structure found in the tokens themselves, for texts the grammar does not read.
class TokenRoad : JoinBlockRewrite {
public:
  // Each query block found by its parentheses and keywords, inner blocks first.
  Toks outerJoins(const Toks& v, int a, int b) {
    Toks w;
    bool any = false;
    for (int i = a; i < b; ++i) {
      if (v[i].kind == K::LParen && !marker(v, i)) {
        const int j = matchForward(v, i, b);
        w.push_back(v[i]);
        Toks inner = outerJoins(v, i + 1, j);
        w.insert(w.end(), inner.begin(), inner.end());
        w.push_back(v[j]);
        i = j;
        continue;
      }
      w.push_back(v[i]);
    }
    for (int k = 0; k < int(w.size()) && !any; ++k) any = marker(w, k);
    // Markers inside an expression's parentheses belong to the enclosing block.
    bool query = false;
    for (int k = 0, d = 0; k < int(w.size()) && !query; ++k) {
      if (w[k].kind == K::LParen) ++d;
      else if (w[k].kind == K::RParen) --d;
      else query = d == 0 && w[k].word("SELECT");
    }
    if (!any || (!query && a > 0)) return w;
    // The blocks of this level: from each SELECT to the next set operator.
    return eachQueryBlock(w, [this](Toks block) { return joinBlock(block); });
  }

private:
  // The marks of [ca, cb), each with the item its qualifier names.
  static std::vector<Mark> marksIn(const Toks& v, int ca, int cb, const JoinTables& j) {
    std::vector<Mark> marks;
    for (int k = ca; k < cb; ++k)
      if (marker(v, k)) {
        marks.push_back({k, k >= 3 && v[k - 2].kind == K::Dot ? j.itemOf(nameOf(v[k - 3])) : -1});
        k += 2;
      }
    return marks;
  }

  // One query block whose WHERE carries (+) markers on its own level.
  Toks joinBlock(const Toks& v) {
    const int n = int(v.size());
    int from = -1, where = -1, whereEnd = n, fromEnd = -1;
    int depth = 0;
    for (int i = 0; i < n; ++i) {
      if (v[i].kind == K::LParen) ++depth;
      else if (v[i].kind == K::RParen) --depth;
      else if (depth == 0 && v[i].word("FROM") && from < 0) from = i;
      else if (depth == 0 && v[i].word("WHERE") && from >= 0 && where < 0) where = i, fromEnd = i;
      else if (depth == 0 && from >= 0 && clauseEnd(v[i])) {
        if (where >= 0 && whereEnd == n) whereEnd = i;
        if (fromEnd < 0) fromEnd = i;
      }
    }
    if (from < 0 || where < 0) {
      const int k = firstMarker(v, 0, n);
      if (k < 0) return v;
      throw joinError(30563, "outer join operator (+) is not allowed here", v[k]);
    }
    if (const int k = std::max(firstMarker(v, 0, where), firstMarker(v, whereEnd, n)); k >= 0)
      throw joinError(30563, "outer join operator (+) is not allowed here", v[k]);
    JoinTables j;
    j.items = joinItems(v, from, fromEnd);
    startJoin(j);
    for (auto [ca, cb] : whereConjuncts(v, where, whereEnd)) joinCondition(v, ca, cb, marksIn(v, ca, cb, j), j);
    return rewritten(v, from, where, whereEnd, j);
  }
};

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
    Toks w = v;
    for (auto q = o->queries.rbegin(); q != o->queries.rend(); ++q) {
      std::optional<Toks> next = joinQuery(w, *q);
      if (!next) return std::nullopt;
      w = std::move(*next);
    }
    return w;
  }

private:
  // The token at a source offset that is the word given; -1 when none is.
  static int wordAt(const Toks& v, int src, const char* w) {
    for (int k = 0; k < int(v.size()); ++k)
      if (v[k].src == src && v[k].word(w)) return k;
    return -1;
  }

  // The tokens of a span from index `from` on: [first, end), nullopt when empty.
  static std::optional<std::pair<int, int>> tokensOf(const Toks& v, int from, StatementOutline::Span s) {
    const int a = indexAt(v, from, s.first);
    const int b = indexAt(v, a, s.second);
    if (a >= int(v.size()) || v[a].src != s.first || b <= a) return std::nullopt;
    return std::make_pair(a, b);
  }

  std::optional<Toks> joinQuery(const Toks& v, const Query& q) {
    bool marked = !q.strayMarkers.empty();
    for (const Query::Term& t : q.terms) marked = marked || !t.markers.empty();
    if (!marked) return v;
    if (!q.strayMarkers.empty() || q.from < 0 || q.where < 0) {
      const int at = q.strayMarkers.empty() ? firstTermMarker(q) : q.strayMarkers.front().marker.first;
      throw EOraError(30563, QStringLiteral("outer join operator (+) is not allowed here"), at);
    }
    const int from = wordAt(v, q.from, "FROM");
    const int where = wordAt(v, q.where, "WHERE");
    if (from < 0 || where < from) return std::nullopt;
    JoinTables j;
    int next = from + 1;
    for (const Query::Source& source : q.sources) {
      const auto range = tokensOf(v, next, source.span);
      if (!range || (range->first != next)) return std::nullopt;
      if (source.kind == Query::Source::Join) joinItems(v, range->first - 1, range->second);  // refuses the join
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
      std::vector<Mark> marks;
      for (const Query::Marker& m : q.terms[c].markers) {
        const int at = indexAt(v, first, m.marker.first);
        if (at >= end || !marker(v, at)) return std::nullopt;
        marks.push_back({at, m.table.isEmpty() ? -1 : j.itemOf(m.table)});
      }
      joinCondition(v, first, end, marks, j);
    }
    const int whereEnd = terms->empty() ? where + 1 : terms->back().second;
    if (whereEnd != indexAt(v, where, q.condition.second)) return std::nullopt;
    return rewritten(v, from, where, whereEnd, j);
  }

  static int firstTermMarker(const Query& q) {
    for (const Query::Term& t : q.terms)
      if (!t.markers.empty()) return t.markers.front().marker.first;
    return -1;
  }
};

}  // namespace

Toks OuterJoins(TranslateState& state, const Toks& v) {
  bool any = false;
  for (int k = 0; k < int(v.size()) && !any; ++k) any = marker(v, k);
  if (!any) return v;
  if (std::optional<Toks> w = TreeRoad(state).outerJoins(v)) return *w;
  return TokenRoad().outerJoins(v, 0, int(v.size()));
}

}  // namespace oradb::translate
