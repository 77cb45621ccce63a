// The binary operators || + - * / as the engine's calls, placed by the
// outline's operator chains, with the token road for what it cannot place.
#include "db/translate/OperatorCalls.h"

#include "db/translate/OperatorChainWriter.h"
#include "db/translate/Operands.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace oradb::translate {
namespace {

using Chain = StatementOutline::OperatorChain;
using Span = StatementOutline::Span;

// Whether the character values the type pass found include the operand that
// runs from the token at `first` to the one at `last`.
bool knownText(const TypeConversions& types, const OTok& first, const OTok& last) {
  const std::pair<int, int> span{first.src, last.src};
  return std::binary_search(types.textOperands.begin(), types.textOperands.end(), span);
}

int parenStep(const OTok& t) { return t.kind == K::LParen ? 1 : t.kind == K::RParen ? -1 : 0; }

class OperatorCallPass : TranslatePass {
public:
  OperatorCallPass(TranslateState& state, const Toks& v, const StatementOutline& outline) : TranslatePass(state), v(v) {
    for (const Chain& c : outline.operatorChains) starts[c.span.first].push_back(&c);
    // Where two chains start at one place, the longer one is tried first.
    for (auto& [at, chains] : starts)
      std::sort(chains.begin(), chains.end(), [](const Chain* a, const Chain* b) {
        return a->span.second - a->span.first > b->span.second - b->span.first;
      });
  }

  Toks run() {
    Toks out;
    copyRange(0, int(v.size()), {INT_MIN, INT_MAX}, out);
    return out;
  }

private:
  const Toks& v;
  std::unordered_map<int, std::vector<const Chain*>> starts;

  // The tokens [a, b) into out, each chain that lies within `bound` and
  // whose tokens stand where its spans say as calls; the others as they are.
  void copyRange(int a, int b, Span bound, Toks& out) {
    for (int i = a; i < b;) {
      if (const int next = chainAt(i, b, bound, out); next > i) {
        i = next;
        continue;
      }
      out.push_back(v[i++]);
    }
  }

  // The chain that starts at token i as calls into out, and the index past
  // it; i when none is placed there.
  int chainAt(int i, int b, Span bound, Toks& out) {
    const auto it = starts.find(v[i].src);
    if (it == starts.end()) return i;
    for (const Chain* c : it->second) {
      if (c->span.first < bound.first || c->span.second > bound.second) continue;
      std::vector<int> cuts;
      if (!place(*c, i, b, cuts)) continue;
      write(*c, cuts, out);
      return cuts.back();
    }
    return i;
  }

  // The tokens of chain c from token i on, before b: cuts holds where its
  // first operand starts, each operator, and the end of its last operand.
  // False when the tokens do not stand where the spans say (an earlier pass
  // moved or rewrote them): each operand's tokens start at its span, stay
  // within it and close their parentheses, each operator is the token at its
  // span, and the last operand ends with the token that ends its span.
  bool place(const Chain& c, int i, int b, std::vector<int>& cuts) const {
    const size_t n = c.operators.size();
    cuts.assign(1, i);
    int k = i;
    for (size_t p = 0; p <= n; ++p) {
      const Span s = c.operands[p];
      const int first = k;
      int depth = 0;
      for (;; ++k) {
        if (k >= b) return false;
        if (p < n && depth == 0 && v[k].kind == K::Op && v[k].src == c.operators[p].first) break;
        if (v[k].src < s.first || v[k].src >= s.second) return false;
        depth += parenStep(v[k]);
        if (depth < 0) return false;
        if (p == n && depth == 0 && v[k].srcEnd >= s.second) {
          ++k;
          break;
        }
      }
      if (k == first || depth != 0 || v[first].src != s.first) return false;
      // After the last operand comes text outside it, the alias a select
      // item was given, or the bracket closing a call a conversion put around
      // the chain; another token from inside it there means its tokens were
      // rewritten into more than the span tells.
      if (p == n && k < b && v[k].src >= s.first && v[k].src < s.second && !v[k].word("AS") && v[k].kind != K::RParen) return false;
      cuts.push_back(k);
      if (p < n) ++k;
    }
    return true;
  }

  // Operand p of the chain whose cuts are given: its tokens [first, end).
  static std::pair<int, int> operand(const std::vector<int>& cuts, size_t p) {
    return {p == 0 ? cuts[0] : cuts[p] + 1, cuts[p + 1]};
  }

  void write(const Chain& c, const std::vector<int>& cuts, Toks& out) {
    OperatorChainText text;
    for (size_t p = 0; p < c.operators.size(); ++p) text.operators.push_back(&v[cuts[p + 1]]);
    text.operand = [&](size_t q, Toks& o) {
      const auto [s, e] = operand(cuts, q);
      copyRange(s, e, c.operands[q], o);
    };
    text.leftIsText = [&](size_t p) { return knownText(FTypes, v[cuts[0]], v[cuts[p + 1] - 1]); };
    text.operandIsText = [&](size_t q) {
      const auto [s, e] = operand(cuts, q);
      return knownText(FTypes, v[s], v[e - 1]);
    };
    WriteOperatorChain(text, out);
  }
};

// A chain the token road found on one bracket level: its operands' tokens
// [first, end) and its operators' indices, operands[p] before ops[p].
struct TokenChain {
  std::vector<std::pair<int, int>> operands;
  std::vector<int> ops;
};

// The chain's tokens of v as the engine's calls into out, by the writer the
// outline's chains take, so both roads write a chain alike.
void writeTokenChain(const TypeConversions& types, const Toks& v, const TokenChain& c, Toks& out) {
  OperatorChainText text;
  for (const int k : c.ops) text.operators.push_back(&v[k]);
  text.operand = [&](size_t q, Toks& o) { o.insert(o.end(), v.begin() + c.operands[q].first, v.begin() + c.operands[q].second); };
  text.leftIsText = [&](size_t p) { return knownText(types, v[c.operands[0].first], v[c.ops[p] - 1]); };
  text.operandIsText = [&](size_t q) { return knownText(types, v[c.operands[q].first], v[c.operands[q].second - 1]); };
  WriteOperatorChain(text, out);
}

// Whether the * at i multiplies (rather than standing for all columns or
// COUNT's rows): an operand before it and one after it.
bool times(const Toks& v, int i) {
  return v[i].op("*") && (isOperand(v[i - 1]) || v[i - 1].kind == K::RParen || v[i - 1].word("END")) &&
         v[i + 1].kind != K::RParen && v[i + 1].kind != K::Comma && !v[i + 1].word("FROM");
}

bool product(const Toks& v, int i) { return i >= 1 && i + 1 < int(v.size()) && (v[i].op("/") || times(v, i)); }

// The atoms [s, e] around a * or /, across qualified names (t.c).
int productStart(const Toks& v, int k) {
  int s = atomStart(v, k - 1);
  while (s >= 2 && v[s - 1].kind == K::Dot && (v[s - 2].kind == K::Ident || v[s - 2].quoted())) s -= 2;
  return s;
}

int productEnd(const Toks& v, int k) {
  int e = atomEnd(v, k + 1);
  while (e >= 0 && e + 2 < int(v.size()) && v[e + 1].kind == K::Dot) e = atomEnd(v, e + 2);
  return e;
}

// Each run of the operators isOp finds in v, written as one chain read from
// the left. first(k, i): where the operand before the operator at k starts
// (not before i, the first token not yet written); last(op): where the one
// after op ends; either -1 when there is none.
template <class IsOp, class First, class Last>
Toks chains(const TypeConversions& types, const Toks& v, IsOp isOp, First first, Last last) {
  Toks out;
  const int n = int(v.size());
  for (int i = 0; i < n;) {
    int k = i;
    while (k < n && !isOp(v, k)) ++k;
    if (k == n) {
      out.insert(out.end(), v.begin() + i, v.end());
      break;
    }
    const int s = first(k, i);
    if (s < 0 || s == k) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[k].src);
    // The operand before the operator is the one the tokens since i end with.
    for (int j = i; j < s; ++j) out.push_back(v[j]);
    TokenChain c{{{s, k}}, {k}};
    for (;;) {
      const int op = c.ops.back();
      const int e = last(op);
      if (e < 0) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[op].src);
      c.operands.push_back({op + 1, e + 1});
      if (e + 1 >= n || !isOp(v, e + 1)) break;
      c.ops.push_back(e + 1);
    }
    writeTokenChain(types, v, c, out);
    i = c.operands.back().second;
  }
  return out;
}

// a / b → ORA_DIV(a, b), a * b → ORA_MUL(a, b), each run of them one chain
// read from the left: the engine would divide integers as integers and
// answer NULL for a zero divisor, and its binary products miss the decimal
// ones (1.1 * 3 is 3.3 on the server). They bind tighter than || + -.
Toks products(const TypeConversions& types, const Toks& v) {
  return chains(
      types, v, product,
      [&](int k, int i) {
        const int s = productStart(v, k);
        return s < 0 ? -1 : std::max(s, i);
      },
      [&](int op) { return productEnd(v, op); });
}

// Words after which a sign starts an operand rather than subtracting.
bool signLeadWord(const OTok& t) {
  for (const char* w : {"RETURN", "MINVALUE", "MAXVALUE", "INTERVAL", "LIMIT", "OFFSET"})
    if (t.word(w)) return true;
  return false;
}

// Whether the token at i is || or a + or - that adds or subtracts (rather
// than signing what follows it).
bool term(const Toks& v, int i) {
  if (v[i].op("||")) return true;
  if (!(v[i].op("+") || v[i].op("-")) || i == 0 || i + 1 >= int(v.size())) return false;
  const OTok& prev = v[i - 1];
  return prev.kind == K::RParen || prev.word("END") || (isOperand(prev) && !signLeadWord(prev));
}

// a || b + c - d → the engine's calls, read from the left: || + and - bind
// alike, so 1 + 2 || 'x' joins 3 and 'x'. A run of || is one ORA_CONCAT
// (NULL-tolerant, as the server's || is), ORA_CONCAT_AS with a mask when the
// type pass found operands that are character values (T, joined as written;
// X, converted like any other value: a date in the session's format); + and
// - are ORA_ADD and ORA_SUB, since the engine stores dates as texts and only
// the values tell date arithmetic from numeric. A long chain is flat.
Toks terms(const TypeConversions& types, const Toks& v) {
  return chains(
      types, v, term, [&](int k, int i) { return std::max(operandStart(v, k), i); },
      [&](int op) {
        const int e = operandEnd(v, op);
        return e == op ? -1 : e;
      });
}

}  // namespace

Toks OperatorCalls(TranslateState& state, const Toks& v) {
  const StatementOutline* outline = state.Outline();
  if (!outline || outline->operatorChains.empty()) return v;
  return OperatorCallPass(state, v, *outline).run();
}

Toks OperatorCalls(TranslateState& state, const Toks& v, const StatementOutline& outline) {
  if (outline.operatorChains.empty()) return v;
  return OperatorCallPass(state, v, outline).run();
}

Toks OperatorTokens(const TypeConversions& types, Toks v) { return terms(types, products(types, std::move(v))); }

}  // namespace oradb::translate
