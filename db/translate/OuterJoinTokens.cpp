// The token road of the (+) rewrite: for a text the grammar does not read (or
// whose tokens the earlier passes moved away from its outline), the query
// blocks, their FROM items, the terms of their WHERE and what each term holds
// are found by brackets and keywords; the rewrite itself is the tree road's.
#include "db/translate/OuterJoinTokens.h"

#include "db/translate/JoinBlockRewrite.h"

#include <algorithm>

namespace oradb::translate {
namespace {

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

  // What the term [ca, cb) holds: its markers, each with the item its
  // qualifier names, an OR or IN anywhere in it, the items its other
  // qualified columns name.
  static Term termOf(const Toks& v, int ca, int cb, const JoinTables& j) {
    Term t;
    for (int k = ca; k < cb; ++k)
      if (marker(v, k)) {
        t.marks.push_back({k, k >= 3 && v[k - 2].kind == K::Dot ? j.itemOf(nameOf(v[k - 3])) : -1});
        k += 2;
      }
    if (t.marks.empty()) return t;
    for (int k = ca; k < cb && t.orIn < 0; ++k)
      if (v[k].word("OR") || (v[k].word("IN") && k + 1 < cb && v[k + 1].kind == K::LParen)) t.orIn = v[k].src;
    for (int k = ca; k < cb; ++k) {
      if (!((v[k].kind == K::Ident || v[k].quoted()) && k + 2 < cb && v[k + 1].kind == K::Dot &&
            (k == ca || v[k - 1].kind != K::Dot)))
        continue;
      // The table of a.b.c is b when a names a schema.
      int q = j.itemOf(nameOf(v[k]));
      if (k + 4 < cb && v[k + 3].kind == K::Dot && j.itemOf(nameOf(v[k + 2])) >= 0) q = j.itemOf(nameOf(v[k + 2]));
      const bool marked = marker(v, k + 3) || (k + 5 < cb && v[k + 3].kind == K::Dot && marker(v, k + 5));
      if (q >= 0 && !marked) t.reads.insert(q);
    }
    return t;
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
    for (auto [ca, cb] : whereConjuncts(v, where, whereEnd)) joinCondition(v, ca, cb, termOf(v, ca, cb, j), j);
    return rewritten(v, from, where, whereEnd, j);
  }
};

}  // namespace

Toks OuterJoinsFromTokens(const Toks& v) {
  return TokenRoad().outerJoins(v, 0, int(v.size()));
}

}  // namespace oradb::translate
