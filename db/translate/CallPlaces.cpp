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

// The clauses after the parenthesis at close that the outline's analytic part
// `an` covers, into p; false when the tokens there are not that text.
bool placeAnalytic(const Toks& v, int close, int b, const Span& an, PlacedCall& p) {
  if (an.first < 0 || an.first >= an.second) return !(close + 1 < b && CallPlaces::ReadClause(v, close + 1, b, false));
  int limit = close + 1;
  while (limit < b && inside(v[limit], an)) ++limit;
  if (limit == close + 1 || v[close + 1].src != an.first || v[limit - 1].srcEnd != an.second) return false;
  for (int k = close + 1; k < limit;) {
    const std::optional<PlacedClause> c = CallPlaces::ReadClause(v, k, limit, false);
    if (!c) return false;
    p.clauses.push_back(*c);
    k = c->close + 1;
  }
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
  for (const StatementOutline::Call& c : outline->calls) FCalls.emplace(c.name.first, &c);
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
  p.analytic = placeAnalytic(v, close, b, c.analytic, p);
  if (!p.analytic) p.clauses.clear();
  return p;
}

}  // namespace oradb::translate
