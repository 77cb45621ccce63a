#include "db/translate/LogicRuns.h"

#include "db/SqlLimits.h"

#include <algorithm>
#include <vector>

namespace oradb::translate {
namespace {

// Words that end the expression before them: a run of AND or OR never spans
// one (a clause's word, a CASE's parts, a statement's parts).
bool breaksRun(const OTok& t) {
  if (t.kind == K::Comma || t.kind == K::Semicolon) return true;
  if (t.kind != K::Ident) return false;
  for (const char* w : {"SELECT", "FROM", "WHERE", "GROUP", "HAVING", "ORDER", "BY", "LIMIT", "OFFSET", "UNION", "INTERSECT", "EXCEPT",
                        "MINUS", "ON", "USING", "JOIN", "SET", "VALUES", "INTO", "RETURNING", "CASE", "WHEN", "THEN", "ELSE", "END",
                        "BEGIN", "DO", "WINDOW", "OVER", "FILTER", "CHECK", "DEFAULT", "AS", "WITH", "CONSTRAINT"})
    if (t.word(w)) return true;
  return false;
}

class LogicRunWriter {
public:
  explicit LogicRunWriter(const Toks& v) : v(v), opens(v.size() + 1, 0), closes(v.size() + 1, 0) {}

  Toks write() {
    level(0, int(v.size()));
    Toks out;
    out.reserve(v.size() + v.size() / 2);
    for (size_t k = 0; k <= v.size(); ++k) {
      const OTok& at = k < v.size() ? v[k] : v.back();
      for (int c = 0; c < closes[k]; ++c) out.push_back(make(K::RParen, QStringLiteral(")"), at));
      for (int c = 0; c < opens[k]; ++c) out.push_back(make(K::LParen, QStringLiteral("("), at));
      if (k < v.size()) out.push_back(v[k]);
    }
    return out;
  }

private:
  // The operators of one level [a, b) (brackets are levels of their own):
  // each run of OR, and each run of AND between them, its operands grouped.
  void level(int a, int b) {
    std::vector<int> ors, ands;
    int betweens = 0;  // BETWEENs whose AND is still to come
    for (int k = a; k < b; ++k) {
      const OTok& t = v[k];
      if (t.kind == K::LParen) {
        const int j = matchForward(v, k, b);
        level(k + 1, j);
        k = j;
      } else if (t.word("OR")) {
        endRun(ands);
        ors.push_back(k);
      } else if (t.word("BETWEEN")) {
        ++betweens;
      } else if (t.word("AND")) {
        if (betweens > 0) --betweens;
        else ands.push_back(k);
      } else if (breaksRun(t)) {
        endRun(ands);
        endRun(ors);
        betweens = 0;
      }
    }
    endRun(ands);
    endRun(ors);
  }

  // A run's operators at `ops`: the operands between the first and the last
  // one grouped when the run is long; the run then starts over.
  void endRun(std::vector<int>& ops) {
    if (int(ops.size()) >= kLongLogicRun) {
      std::vector<std::pair<int, int>> inner;  // [first, last] token of each operand
      for (size_t k = 0; k + 1 < ops.size(); ++k) inner.push_back({ops[k] + 1, ops[k + 1] - 1});
      group(inner, 0, int(inner.size()));
    }
    ops.clear();
  }

  // Operands [l, r) in one bracket, in at most kLogicRunFanOut brackets of
  // their own, each grouped the same way.
  void group(const std::vector<std::pair<int, int>>& operands, int l, int r) {
    if (r - l < 2) return;
    ++opens[size_t(operands[size_t(l)].first)];
    ++closes[size_t(operands[size_t(r - 1)].second + 1)];
    if (r - l <= kLogicRunFanOut) return;
    const int size = (r - l + kLogicRunFanOut - 1) / kLogicRunFanOut;
    for (int s = l; s < r; s += size) group(operands, s, std::min(r, s + size));
  }

  const Toks& v;
  std::vector<int> opens, closes;  // brackets written before each token
};

}  // namespace

Toks LogicRuns(const Toks& v) {
  int operators = 0;
  for (const OTok& t : v) operators += t.word("OR") || t.word("AND");
  if (operators < kLongLogicRun || v.empty()) return v;
  return LogicRunWriter(v).write();
}

}  // namespace oradb::translate
