// The function calls of a statement's outline found among a pass's tokens.
#include "db/translate/CallPlaces.h"

namespace oradb::translate {
namespace {

using Span = StatementOutline::Span;

bool inside(const OTok& t, const Span& s) { return s.first <= t.src && t.srcEnd <= s.second; }

int parenStep(const OTok& t) { return t.kind == K::LParen ? 1 : t.kind == K::RParen ? -1 : 0; }

// The tokens between the parentheses at open and close into p's arguments,
// prefix, separator and IGNORE | RESPECT NULLS; false when they do not stand where c's spans say.
bool split(const Toks& v, int open, int close, const StatementOutline::Call& c, PlacedCall& p) {
  const std::vector<Span>& spans = c.arguments;
  size_t n = 0;  // the argument read now, or due next
  int start = -1, depth = 0;
  for (int k = open + 1; k < close; ++k) {
    const OTok& t = v[k];
    if (start >= 0 && inside(t, spans[n])) {
      if ((depth += parenStep(t)) < 0) return false;
      continue;
    }
    if (depth > 0) return false;  // an argument's parenthesis left open
    if (start >= 0) p.arguments.push_back({start, k}), ++n, start = -1;
    if (n < spans.size() && inside(t, spans[n])) {
      start = k;
      if ((depth += parenStep(t)) < 0) return false;
      continue;
    }
    // A word between the arguments.
    if (t.kind == K::Comma && n > 0 && n < spans.size() && spans[n - 1].second <= t.src && t.srcEnd <= spans[n].first) continue;
    if (p.prefix < 0 && n == 0 && t.src == c.prefix.first && t.srcEnd == c.prefix.second) {
      p.prefix = k;
      continue;
    }
    if (p.nulls < 0 && n == 1 && k + 1 < close && (t.word("IGNORE") || t.word("RESPECT")) && v[k + 1].word("NULLS") &&
        !inside(v[k + 1], spans[0]) && (n == spans.size() || v[k + 1].srcEnd <= spans[n].first)) {
      p.nulls = k++;
      continue;
    }
    if (p.separator < 0 && t.src == c.separator.first && t.srcEnd == c.separator.second) {
      p.separator = k;
      continue;
    }
    return false;
  }
  if (depth != 0) return false;
  if (start >= 0) p.arguments.push_back({start, close}), ++n;
  return n == spans.size();
}

// The tokens from k on that lie within s, their parentheses balanced: the
// index after them (k when none does).
int runWithin(const Toks& v, int k, int close, const Span& s) {
  int e = k, depth = 0;
  while (e < close && inside(v[e], s) && (depth += parenStep(v[e])) >= 0) ++e;
  return depth == 0 ? e : k;
}

// What stands inside the clause c's parentheses where the outline's clause oc
// says: DENSE_RANK FIRST | LAST of KEEP, the PARTITION BY expressions, each
// sort key with its ASC, DESC and NULLS words, the frame's first word. False
// leaves c to the tokens.
bool placeInside(const Toks& v, const StatementOutline::CallClause& oc, PlacedClause& c) {
  int k = c.open + 1;
  // The two words a b at k, stepped over.
  const auto words = [&](const char* a, const char* b) {
    if (k + 1 >= c.close || !v[k].word(a) || !v[k + 1].word(b)) return false;
    k += 2;
    return true;
  };
  if (oc.kind == StatementOutline::CallClause::Keep && !words("DENSE_RANK", oc.last ? "LAST" : "FIRST")) return false;
  for (size_t i = 0; i < oc.partition.size(); ++i) {
    if (i == 0 ? !words("PARTITION", "BY") : v[k++].kind != K::Comma) return false;
    const int e = runWithin(v, k, c.close, oc.partition[i]);
    if (e == k) return false;
    c.partition.push_back({k, e});
    k = e;
  }
  for (size_t i = 0; i < oc.keys.size(); ++i) {
    if (i == 0) {
      c.order = k;
      if (!words("ORDER", "BY")) return false;
    } else if (k >= c.close || v[k++].kind != K::Comma) {
      return false;
    }
    PlacedKey key;
    key.first = k;
    key.end = runWithin(v, k, c.close, oc.keys[i].expression);
    // Words an earlier pass wrote after the key stem from its last token: they are its words, not its expression.
    while (key.end - 1 > k && (v[key.end - 1].word("ASC") || v[key.end - 1].word("DESC") || v[key.end - 1].word("NULLS") ||
                               v[key.end - 1].word("FIRST") || v[key.end - 1].word("LAST")))
      --key.end;
    if (key.end == k) return false;
    for (k = key.end; k < c.close && (v[k].word("ASC") || v[k].word("DESC") || v[k].word("NULLS") || v[k].word("FIRST") ||
                                      v[k].word("LAST"));
         ++k) {
      if (v[k].word("DESC")) key.descending = true;
      if (v[k].word("FIRST") || v[k].word("LAST")) key.nullsFirst = v[k].word("FIRST") ? 1 : 0;
    }
    c.keys.push_back(key);
  }
  if (oc.frame.first >= 0) {
    if (k >= c.close || v[k].src != oc.frame.first) return false;
    if (v[k].word("ROWS") || v[k].word("RANGE")) c.frame = k;
    k = c.close;
  }
  return k == c.close;
}

// The clauses after the parenthesis at close that the outline's analytic part
// `an` covers, into p, each placed inside where the outline's clause says;
// false when the tokens there are not that text.
bool placeAnalytic(const Toks& v, int close, int b, const StatementOutline::Call& call, PlacedCall& p) {
  const Span& an = call.analytic;
  if (an.first < 0 || an.first >= an.second) return !(close + 1 < b && CallPlaces::ReadClause(v, close + 1, b, false));
  if (close + 1 >= b || v[close + 1].src != an.first) return false;
  // The clauses one after the other up to the one that ends the part: a
  // token written after it from its last one (a heading's alias) is no clause.
  int k = close + 1;
  for (; k == close + 1 || v[k - 1].srcEnd != an.second;) {
    std::optional<PlacedClause> c = k < b && inside(v[k], an) ? CallPlaces::ReadClause(v, k, b, false) : std::nullopt;
    if (!c) return false;
    for (int j = k; j <= c->close; ++j)
      if (!inside(v[j], an)) return false;  // a token moved in from elsewhere
    for (const StatementOutline::CallClause& oc : call.clauses)
      if (c->kind != PlacedClause::Nulls && oc.span.first == v[c->first].src && oc.span.second == v[c->close].srcEnd) {
        c->outlined = placeInside(v, oc, *c);
        if (!c->outlined) c->order = c->frame = -1, c->keys.clear(), c->partition.clear();
      }
    p.clauses.push_back(*c);
    k = c->close + 1;
  }
  // What a pass wrote after the part from its last token stands at that
  // token's place; any other token of the part left after it was moved there.
  for (int j = k; j < b && inside(v[j], an); ++j)
    if (v[j].src != v[k - 1].src) return false;
  return true;
}

}  // namespace

std::optional<PlacedClause> CallPlaces::ReadClause(const Toks& v, int k, int b, bool strict) {
  if (k < 0 || k + 1 >= b) return std::nullopt;
  PlacedClause c;
  c.first = k;
  if ((v[k].word("IGNORE") || v[k].word("RESPECT")) && v[k + 1].word("NULLS")) {
    c.kind = PlacedClause::Nulls;
    c.close = k + 1;
    return c;
  }
  if (v[k].word("KEEP") && v[k + 1].kind == K::LParen) c.kind = PlacedClause::Keep, c.open = k + 1;
  else if (v[k].word("OVER") && v[k + 1].kind == K::LParen) c.kind = PlacedClause::Over, c.open = k + 1;
  else if (k + 2 < b && v[k].word("WITHIN") && v[k + 1].word("GROUP") && v[k + 2].kind == K::LParen) c.kind = PlacedClause::WithinGroup, c.open = k + 2;
  else return std::nullopt;
  if (strict) {
    c.close = matchForward(v, c.open, b);
    return c;
  }
  for (int j = c.open, depth = 0; j < b && c.close < 0; ++j)
    if ((depth += parenStep(v[j])) == 0) c.close = j;
  if (c.close < 0) return std::nullopt;
  return c;
}

CallPlaces::CallPlaces(const StatementOutline* outline) {
  if (!outline) return;
  for (const StatementOutline::Call& c : outline->calls) {
    FCalls.emplace(c.name.first, &c);
    for (const StatementOutline::CallClause& oc : c.clauses)
      if (oc.kind == StatementOutline::CallClause::Over) FOvers.emplace(oc.span.first, &oc);
  }
}

std::optional<PlacedClause> CallPlaces::PlaceOver(const Toks& v, int k, int b) const {
  const auto it = k >= 0 && k < b ? FOvers.find(v[k].src) : FOvers.end();
  if (it == FOvers.end()) return std::nullopt;
  std::optional<PlacedClause> c = ReadClause(v, k, b, false);
  if (!c || c->kind != PlacedClause::Over || v[c->close].srcEnd != it->second->span.second) return std::nullopt;
  c->outlined = placeInside(v, *it->second, *c);
  if (!c->outlined) return std::nullopt;
  return c;
}

std::optional<PlacedCall> CallPlaces::Place(const Toks& v, int i, int b) const {
  if (FCalls.empty() || i + 1 >= b) return std::nullopt;
  const auto it = FCalls.find(v[i].src);
  if (it == FCalls.end()) return std::nullopt;
  const StatementOutline::Call& c = *it->second;
  const OTok& name = v[i];
  const OTok& open = v[i + 1];
  if (name.kind != K::Ident || name.srcEnd != c.name.second || open.kind != K::LParen || open.src != c.parentheses.first) return std::nullopt;
  int close = -1;
  for (int k = i + 1, depth = 0; k < b && close < 0; ++k)
    if ((depth += parenStep(v[k])) == 0) close = k;
  if (close < 0 || v[close].srcEnd != c.parentheses.second || v[close].src != c.parentheses.second - 1) return std::nullopt;
  PlacedCall p;
  p.close = close;
  if (!split(v, i + 1, close, c, p)) return std::nullopt;
  p.analytic = placeAnalytic(v, close, b, c, p);
  if (!p.analytic) p.clauses.clear();
  return p;
}

}  // namespace oradb::translate
