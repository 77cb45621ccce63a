// Where the parts of a query block with ROWNUM in its WHERE stand: from the
// statement's outline, or from the tokens for a text the grammar does not read.
#include "db/translate/RownumParts.h"

#include <algorithm>
#include <tuple>

namespace oradb::translate {
namespace {

using Span = StatementOutline::Span;

// The SELECT and FROM of the query block whose WHERE is at `where` (-1 when not found).
std::pair<int, int> blockHead(const Toks& v, int where) {
  int from = -1, depth = 0;
  for (int j = where - 1; j >= 0; --j) {
    if (v[j].kind == K::RParen) ++depth;
    else if (v[j].kind == K::LParen) {
      if (depth == 0) break;
      --depth;
    } else if (depth == 0 && from < 0 && v[j].word("FROM")) from = j;
    else if (depth == 0 && v[j].word("SELECT")) return {j, from};
  }
  return {-1, -1};
}

using Source = StatementOutline::Query::Source;

// The token of the name a row source goes by: its alias, else a table's own
// name ([schema.]table); -1 for none, -2 when the tokens no longer stand where
// the outline places them.
int sourceNameAt(const Toks& v, int from, const Source& s) {
  if (s.alias.first >= 0) {
    const int at = indexAt(v, from, s.alias.first);
    return at < int(v.size()) && v[at].src == s.alias.first ? at : -2;
  }
  if (s.kind != Source::Table) return -1;
  const int at = indexAt(v, from, s.span.second) - 1;
  return at > from && nameTok(v[at]) && v[at].srcEnd == s.span.second ? at : -2;
}

// Whether the block's select list calls an aggregate or an analytic
// function: its rows are then numbered before they are aggregated.
bool aggregates(const StatementOutline::Query& q) {
  return std::any_of(q.calls.begin(), q.calls.end(), [&](const StatementOutline::Query::Call& c) {
    const bool aggregate = c.analytic || (!c.name.isEmpty() && aggregateWord(c.name));
    return aggregate && std::any_of(q.items.begin(), q.items.end(), [&](const StatementOutline::Query::Item& i) {
             return i.span.first <= c.span.first && c.span.second <= i.span.second;
           });
  });
}

// The block's row sources and the names they go by, as the outline has them.
void treeSources(const Toks& v, const StatementOutline& o, int whereAt, WhereParts& w) {
  const auto q = std::find_if(o.queries.begin(), o.queries.end(), [&](const StatementOutline::Query& x) { return x.where == whereAt; });
  if (q == o.queries.end() || q->sources.empty() || w.from < 0) return;
  w.aggregates = aggregates(*q);
  w.sourcesKnown = true;
  w.joined = q->sources.size() > 1 || q->sources.front().kind == Source::Join;
  if (!w.joined) {
    w.sourceName = sourceNameAt(v, w.from, q->sources.front());
    if (w.sourceName == -2) w.sourcesKnown = false, w.sourceName = -1;
    return;
  }
  for (const Source& s : q->joined) {
    const int at = s.kind == Source::Table ? sourceNameAt(v, w.from, s) : -1;
    if (at == -2) {
      w.sourcesKnown = false;
      return;
    }
    if (at < 0) w.joinRefused = true;
    else w.joinNames.push_back(at);
  }
}

// The relation a comparison operator gives the limit, ROWNUM on its left or on its right.
QString relation(const QString& op, bool rownumLeft) {
  if (rownumLeft)
    return op == u"<=" ? QStringLiteral("LE") : op == u"<" ? QStringLiteral("LT") : op == u"=" ? QStringLiteral("EQ")
         : op == u">" ? QStringLiteral("GT") : op == u">=" ? QStringLiteral("GE") : QString();
  // ROWNUM > n and ROWNUM >= n: no row passes once n exceeds 1 (the first row would be number 1).
  return op == u">=" ? QStringLiteral("LE") : op == u">" ? QStringLiteral("LT") : op == u"=" ? QStringLiteral("EQ")
       : op == u"<" ? QStringLiteral("GT") : op == u"<=" ? QStringLiteral("GE") : QString();
}

bool rownumAlone(const Toks& v, int a, int b, const ValuePlaces* places) { return b == a + 1 && IsRownum(v[a], places); }

// The bound from the outline's operator; nullopt when the tokens no longer stand there.
std::optional<RownumBound> treeBound(const Toks& v, int s, int e, Span op, Span between, const ValuePlaces* places) {
  const int at = indexAt(v, s, op.first);
  if (at >= e || v[at].src != op.first) return std::nullopt;
  const int after = indexAt(v, at, op.second);
  RownumBound b;
  if (between.first >= 0) {
    const int andAt = indexAt(v, after, between.first);
    if (andAt >= e || v[andAt].src != between.first || !v[andAt].word("AND") || !v[at].word("BETWEEN")) return std::nullopt;
    if (!rownumAlone(v, s, at, places)) return RownumBound{};
    b.kind = QStringLiteral("BETWEEN");
    b.expr.assign(v.begin() + after, v.begin() + andAt);
    b.high.assign(v.begin() + andAt + 1, v.begin() + e);
    return b;
  }
  QString text;
  for (int k = at; k < after; ++k) text += v[k].text;
  if (rownumAlone(v, s, at, places)) b.kind = relation(text, true), b.expr.assign(v.begin() + after, v.begin() + e);
  else if (rownumAlone(v, after, e, places)) b.kind = relation(text, false), b.expr.assign(v.begin() + s, v.begin() + at);
  return b;
}

// The bound from the term's tokens.
RownumBound scannedBound(const Toks& v, int s, int e, const ValuePlaces* places) {
  RownumBound b;
  if (IsRownum(v[s], places) && v[s + 1].word("BETWEEN")) {
    int between = -1;
    for (int j = s + 2, depth = 0; j < e && between < 0; ++j) {
      if (v[j].kind == K::LParen) ++depth;
      else if (v[j].kind == K::RParen) --depth;
      else if (depth == 0 && v[j].word("AND")) between = j;
    }
    if (between > s + 2 && between + 1 < e) {
      b.kind = QStringLiteral("BETWEEN");
      b.expr.assign(v.begin() + s + 2, v.begin() + between);
      b.high.assign(v.begin() + between + 1, v.begin() + e);
    }
  } else if (IsRownum(v[s], places) && v[s + 1].kind == K::Op) {
    b.kind = relation(v[s + 1].text, true);
    b.expr.assign(v.begin() + s + 2, v.begin() + e);
  } else if (IsRownum(v[e - 1], places) && v[e - 2].kind == K::Op) {
    b.kind = relation(v[e - 2].text, false);
    b.expr.assign(v.begin() + s, v.begin() + e - 2);
  }
  return b;
}

// The WHERE's terms that still stand after it, each with its term's index
// among the outline's: the outer-join pass moves a term with (+) into its
// join's ON and leaves the others, in their order, one AND between two.
// Nullopt when a token of the condition stands where no term does (an
// earlier pass rewrote a term in place).
std::optional<std::vector<std::pair<size_t, std::pair<int, int>>>> standingTerms(const Toks& v, int where,
                                                                                  const std::vector<Span>& spans) {
  const int n = int(v.size());
  std::vector<std::pair<size_t, std::pair<int, int>>> terms;
  int k = where + 1;
  for (size_t c = 0; c < spans.size(); ++c) {
    const int first = !terms.empty() && k < n && v[k].word("AND") ? k + 1 : k;
    if (first >= n || v[first].src != spans[c].first) continue;  // moved away
    const int e = indexAt(v, first, spans[c].second);
    if (e <= first) return std::nullopt;
    terms.push_back({c, {first, e}});
    k = e;
  }
  if (spans.empty() || k >= n) return terms;
  const bool inCondition = v[k].src > v[where].src && v[k].src < spans.back().second;
  if (inCondition || v[k].word("AND")) return std::nullopt;
  return terms;
}

}  // namespace

std::optional<WhereParts> TreeWhere(const Toks& v, int where, const StatementOutline* o) {
  if (!o) return std::nullopt;
  for (const StatementOutline::Block& b : o->blocks) {
    if (b.where != v[where].src) continue;
    const auto terms = standingTerms(v, where, b.conjuncts);
    if (!terms) return std::nullopt;
    WhereParts w;
    for (const auto& [c, range] : *terms) {
      w.conj.push_back(range);
      if (b.comparisons.size() == b.conjuncts.size()) w.comparison.push_back(b.comparisons[c]);
      if (b.operators.size() == b.conjuncts.size()) w.operators.push_back(b.operators[c]);
    }
    w.end = w.conj.empty() ? where + 1 : w.conj.back().second;
    w.stop = indexAt(v, w.end, b.stop);
    for (int j = where - 1; j >= 0 && b.select >= 0 && (w.select < 0 || w.from < 0); --j) {
      if (w.from < 0 && v[j].src == b.from && v[j].word("FROM")) w.from = j;
      if (v[j].src == b.select && v[j].word("SELECT")) w.select = j;
    }
    if (b.select >= 0 && (w.select < 0 || w.from < 0)) return std::nullopt;
    w.groupsOrOrders = b.distinct || b.groups || b.orders || b.setOperand;
    treeSources(v, *o, b.where, w);
    return w;
  }
  return std::nullopt;
}

WhereParts ScannedWhere(const Toks& v, int where) {
  const int n = int(v.size());
  WhereParts w;
  int depth = 0, end = where + 1, start = where + 1;
  bool between = false;
  for (; end < n; ++end) {
    const OTok& t = v[end];
    if (t.kind == K::LParen) ++depth;
    else if (t.kind == K::RParen) {
      if (depth == 0) break;
      --depth;
    } else if (depth == 0 && clauseEnd(t)) break;
    else if (depth == 0 && t.word("BETWEEN")) between = true;
    else if (depth == 0 && t.word("AND")) {
      if (between) between = false;
      else w.conj.push_back({start, end}), start = end + 1;
    }
  }
  w.conj.push_back({start, end});
  w.end = end;
  for (int k = where + 1; k < end; ++k) w.unsure = w.unsure || v[k].word("OR");
  int stop = end;
  depth = 0;
  for (; stop < n; ++stop) {
    const OTok& t = v[stop];
    if (t.kind == K::LParen) ++depth;
    else if (t.kind == K::RParen) {
      if (depth == 0) break;
      --depth;
    } else if (depth == 0 && (blockEnd(t) || t.word("LIMIT"))) break;
  }
  w.stop = stop;
  std::tie(w.select, w.from) = blockHead(v, where);
  for (const char* op : {"UNION", "INTERSECT", "MINUS", "EXCEPT"})  // an operand of a set operation
    if ((stop < n && v[stop].word(op)) || (w.select > 0 && v[w.select - 1].word(op)) ||
        (w.select > 1 && v[w.select - 1].word("ALL") && v[w.select - 2].word(op)))
      w.groupsOrOrders = true;
  if (w.select >= 0 && (v[w.select + 1].word("DISTINCT") || v[w.select + 1].word("UNIQUE"))) w.groupsOrOrders = true;
  depth = 0;
  for (int j = end; j < stop; ++j) {
    if (v[j].kind == K::LParen) ++depth;
    else if (v[j].kind == K::RParen) --depth;
    else if (depth == 0 && (v[j].word("GROUP") || v[j].word("ORDER") || v[j].word("HAVING"))) w.groupsOrOrders = true;
  }
  return w;
}

bool IsRownum(const OTok& t, const ValuePlaces* places) {
  return places ? places->PseudoColumn(t) == u"ROWNUM" : t.word("ROWNUM");
}

std::optional<RownumBound> BoundOf(const Toks& v, const WhereParts& w, size_t term, const ValuePlaces* places) {
  const auto [s, e] = w.conj[term];
  if (e - s < 3 || (term < w.comparison.size() && !w.comparison[term])) return std::nullopt;
  std::optional<RownumBound> b;
  if (term < w.operators.size() && w.operators[term].first.first >= 0)
    b = treeBound(v, s, e, w.operators[term].first, w.operators[term].second, places);
  if (!b) b = scannedBound(v, s, e, places);
  auto rownum = [places](const OTok& t) { return IsRownum(t, places); };
  if (b->kind.isEmpty() || std::any_of(b->expr.begin(), b->expr.end(), rownum) || std::any_of(b->high.begin(), b->high.end(), rownum))
    return std::nullopt;
  return b;
}

}  // namespace oradb::translate
