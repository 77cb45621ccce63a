// The tokens that stand for a span of the statement's outline.
#include "db/translate/OutlineSpans.h"

namespace oradb::translate {
namespace {

bool within(const OTok& t, StatementOutline::Span s) { return t.src >= s.first && t.srcEnd <= s.second; }

bool balanced(const Toks& v, int a, int b) {
  int depth = 0;
  for (int k = a; k < b; ++k) {
    depth += v[k].kind == K::LParen ? 1 : v[k].kind == K::RParen ? -1 : 0;
    if (depth < 0) return false;
  }
  return depth == 0;
}

// The end of the longest balanced run of tokens from k that stand within s.
int balancedRunWithin(const Toks& v, int k, StatementOutline::Span s) {
  const int n = int(v.size());
  int e = k;
  while (e < n && within(v[e], s)) ++e;
  while (e > k + 1 && !balanced(v, k, e)) --e;
  return e;
}

}  // namespace

int spanEndingAt(const Toks& v, int j, StatementOutline::Span s) {
  if (j < 0 || j >= int(v.size()) || s.first < 0 || v[j].srcEnd != s.second || !within(v[j], s)) return -1;
  int a = j;
  while (a > 0 && within(v[a - 1], s)) --a;
  // A token written before the part from its first token (a conversion's
  // name and parenthesis) belongs to it only with what closes it.
  while (a < j && !balanced(v, a, j + 1)) ++a;
  return v[a].src == s.first && balanced(v, a, j + 1) ? a : -1;
}

int spanStartingAt(const Toks& v, int k, StatementOutline::Span s) {
  const int n = int(v.size());
  if (k < 0 || k >= n || s.first < 0 || v[k].src != s.first) return -1;
  const int e = balancedRunWithin(v, k, s);
  return e > k && v[e - 1].srcEnd == s.second && balanced(v, k, e) ? e : -1;
}

std::vector<std::pair<int, int>> SpanRuns::Of(StatementOutline::Span s) const {
  if (!FRead) {
    for (int k = 0; k < int(FV.size()); ++k) FStarts[FV[k].src].push_back(k);
    FRead = true;
  }
  std::vector<std::pair<int, int>> runs;
  const auto it = FStarts.find(s.first);
  if (s.first < 0 || it == FStarts.end()) return runs;
  for (const int k : it->second) {
    if (!runs.empty() && k < runs.back().second) continue;  // inside the run before
    if (const int e = spanStartingAt(FV, k, s); e >= 0) runs.push_back({k, e});
  }
  return runs;
}

int spanRunFrom(const Toks& v, int k, StatementOutline::Span s) {
  const int n = int(v.size());
  if (k < 0 || k >= n || s.first < 0 || !within(v[k], s)) return -1;
  const int e = balancedRunWithin(v, k, s);
  bool first = false, last = false;
  for (int x = k; x < e; ++x) first = first || v[x].src == s.first, last = last || v[x].srcEnd == s.second;
  return first && last && balanced(v, k, e) ? e : -1;
}

}  // namespace oradb::translate
