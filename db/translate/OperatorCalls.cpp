// The binary operators || + - * / as the engine's calls, placed by the
// outline's operator chains, with the token road for what it cannot place.
#include "db/translate/OperatorCalls.h"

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

// The call an arithmetic operator becomes; empty for ||.
QString callOf(const OTok& op) {
  if (op.op("+")) return QStringLiteral("ORA_ADD");
  if (op.op("-")) return QStringLiteral("ORA_SUB");
  if (op.op("*")) return QStringLiteral("ORA_MUL");
  if (op.op("/")) return QStringLiteral("ORA_DIV");
  return QString();
}

// name( of a call, or of a || run with the given mask: ORA_CONCAT_AS('mask',
// when an operand is a character value, else ORA_CONCAT(.
void opening(const QString& name, const QString& mask, const OTok& o, Toks& out) {
  const bool masked = name.isEmpty() && mask.contains(u'T');
  out.push_back(make(K::Ident, !name.isEmpty() ? name : masked ? QStringLiteral("ORA_CONCAT_AS") : QStringLiteral("ORA_CONCAT"), o));
  out.push_back(make(K::LParen, QStringLiteral("("), o));
  if (masked) {
    out.push_back(make(K::String, sqlString(mask), o));
    out.push_back(make(K::Comma, QStringLiteral(","), o));
  }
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

  // One call of the chain: the operators first..last (a run of || or one
  // arithmetic operator), the call of an arithmetic one (empty for ||), and
  // per operand of a run of || whether it is a character value (T) or not (X).
  struct Call {
    size_t first, last;
    QString name, mask;
  };

  // The engine takes at most 127 arguments a call: a longer run of || joins
  // runs of this many, each a character value joined as written.
  static constexpr int kRun = 100;

  std::vector<Call> callsOf(const std::vector<int>& cuts, size_t n) const {
    std::vector<Call> calls;
    for (size_t p = 0; p < n;) {
      Call call{p, p, callOf(v[cuts[p + 1]]), QString()};
      if (call.name.isEmpty()) {
        while (call.last + 1 < n && v[cuts[call.last + 2]].op("||")) ++call.last;
        // The left operand is everything before the run; the right ones are the chain's own.
        call.mask += knownText(FTypes, v[cuts[0]], v[cuts[p + 1] - 1]) ? u'T' : u'X';
        for (size_t q = p + 1; q <= call.last + 1; ++q) {
          const auto [s, e] = operand(cuts, q);
          call.mask += knownText(FTypes, v[s], v[e - 1]) ? u'T' : u'X';
        }
      }
      calls.push_back(call);
      p = call.last + 1;
    }
    return calls;
  }

  // Up to this many calls (one per arithmetic operator and run of ||) a
  // chain nests them; a longer one is flat (see writeFlat), since SQLite's
  // parser takes only about thirty calls nested in one another.
  static constexpr size_t kNestedCalls = 4;
  // The operators of one ORA_CHAIN call: with its spelling and first operand,
  // 102 arguments, within the 127 SQLite takes.
  static constexpr size_t kChunk = 100;

  // The chain as calls, left to right: each call's name and parenthesis
  // first (the last call outermost), then the first operand, and for each
  // call its right operands and its closing parenthesis. Linear in the
  // chain's length however many calls nest.
  void write(const Chain& c, const std::vector<int>& cuts, Toks& out) {
    const std::vector<Call> calls = callsOf(cuts, c.operators.size());
    const bool arithmetic = std::any_of(calls.begin(), calls.end(), [](const Call& call) { return !call.name.isEmpty(); });
    if (arithmetic && calls.size() > kNestedCalls) return writeFlat(c, cuts, calls, out);
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
      const OTok& o = v[cuts[it->first + 1]];
      if (it->mask.size() > kRun) opening(QString(), QString((it->mask.size() + kRun - 1) / kRun, u'T'), o, out);
      opening(it->name, it->mask.left(kRun), o, out);
    }
    const auto [s0, e0] = operand(cuts, 0);
    copyRange(s0, e0, c.operands[0], out);
    for (const Call& call : calls) {
      const OTok& o = v[cuts[call.first + 1]];
      for (size_t q = call.first + 1; q <= call.last + 1; ++q) {
        const int j = int(q - call.first);  // the operand's place in its call
        if (j % kRun == 0) {
          out.push_back(make(K::RParen, QStringLiteral(")"), o));
          out.push_back(make(K::Comma, QStringLiteral(","), o));
          opening(QString(), call.mask.mid(j, kRun), o, out);
        } else {
          out.push_back(make(K::Comma, QStringLiteral(","), o));
        }
        const auto [s, e] = operand(cuts, q);
        copyRange(s, e, c.operands[q], out);
      }
      out.push_back(make(K::RParen, QStringLiteral(")"), o));
      if (call.mask.size() > kRun) out.push_back(make(K::RParen, QStringLiteral(")"), o));
    }
  }

  // How ORA_CHAIN spells a call: + - * /, or | with the mask letters of its
  // left operand and of its right one (a run's right operands joined are text).
  static QString spelled(const Call& call) {
    if (call.name == u"ORA_ADD") return QStringLiteral("+");
    if (call.name == u"ORA_SUB") return QStringLiteral("-");
    if (call.name == u"ORA_MUL") return QStringLiteral("*");
    if (call.name == u"ORA_DIV") return QStringLiteral("/");
    return QStringLiteral("|") + call.mask[0] + (call.last == call.first ? call.mask[1] : u'T');
  }

  // A long chain flat: ORA_CHAIN('ops', x0, x1, ...) of kChunk operators,
  // each call the first operand of the next (the last one outermost), so the
  // text nests one level per chunk rather than one per operator. A run of
  // || with more than one right operand is one operand, its right operands
  // joined (as ORA_CONCAT joins them, of runs of kRun): joining text is
  // associative, so the run answers what it did.
  void writeFlat(const Chain& c, const std::vector<int>& cuts, const std::vector<Call>& calls, Toks& out) {
    const size_t n = calls.size();
    for (size_t k = (n + kChunk - 1) / kChunk; k-- > 0;) {
      QString ops;
      for (size_t j = k * kChunk; j < std::min(n, (k + 1) * kChunk); ++j) ops += spelled(calls[j]);
      const OTok& o = v[cuts[calls[k * kChunk].first + 1]];
      out.push_back(make(K::Ident, QStringLiteral("ORA_CHAIN"), o));
      out.push_back(make(K::LParen, QStringLiteral("("), o));
      out.push_back(make(K::String, sqlString(ops), o));
      out.push_back(make(K::Comma, QStringLiteral(","), o));
    }
    const auto [s0, e0] = operand(cuts, 0);
    copyRange(s0, e0, c.operands[0], out);
    for (size_t j = 0; j < n; ++j) {
      const Call& call = calls[j];
      const OTok& o = v[cuts[call.first + 1]];
      if (j > 0 && j % kChunk == 0) out.push_back(make(K::RParen, QStringLiteral(")"), o));
      out.push_back(make(K::Comma, QStringLiteral(","), o));
      if (call.last == call.first) {
        const auto [s, e] = operand(cuts, call.first + 1);
        copyRange(s, e, c.operands[call.first + 1], out);
      } else {
        writeRun(c, cuts, call, o, out);
      }
    }
    out.push_back(make(K::RParen, QStringLiteral(")"), v[cuts[calls.back().first + 1]]));
  }

  // The right operands of a run of || joined: ORA_CONCAT of them, or of
  // ORA_CONCAT calls of kRun operands each when there are more.
  void writeRun(const Chain& c, const std::vector<int>& cuts, const Call& call, const OTok& o, Toks& out) {
    const QString mask = call.mask.mid(1);
    const bool grouped = mask.size() > kRun;
    if (grouped) opening(QString(), QString((mask.size() + kRun - 1) / kRun, u'T'), o, out);
    for (qsizetype j = 0; j < mask.size(); ++j) {
      if (j % kRun == 0) {
        if (j > 0) {
          out.push_back(make(K::RParen, QStringLiteral(")"), o));
          out.push_back(make(K::Comma, QStringLiteral(","), o));
        }
        opening(QString(), mask.mid(j, kRun), o, out);
      } else {
        out.push_back(make(K::Comma, QStringLiteral(","), o));
      }
      const size_t q = call.first + 1 + size_t(j);
      const auto [s, e] = operand(cuts, q);
      copyRange(s, e, c.operands[q], out);
    }
    out.push_back(make(K::RParen, QStringLiteral(")"), o));
    if (grouped) out.push_back(make(K::RParen, QStringLiteral(")"), o));
  }
};

// v[s, k) op v[k + 1, e] → name(v[s, k), v[k + 1, e]) in place.
void callAround(Toks& v, int s, int k, int e, const QString& name) {
  const OTok& o = v[k];
  Toks r{make(K::Ident, name, o), make(K::LParen, QStringLiteral("("), o)};
  r.insert(r.end(), v.begin() + s, v.begin() + k);
  r.push_back(make(K::Comma, QStringLiteral(","), o));
  r.insert(r.end(), v.begin() + k + 1, v.begin() + e + 1);
  r.push_back(make(K::RParen, QStringLiteral(")"), o));
  Toks out(v.begin(), v.begin() + s);
  out.insert(out.end(), r.begin(), r.end());
  out.insert(out.end(), v.begin() + e + 1, v.end());
  v = std::move(out);
}

// a / b → ORA_DIV(a, b), a * b → ORA_MUL(a, b), left to right: the engine
// would divide integers as integers and answer NULL for a zero divisor, and
// its binary products miss the decimal ones (1.1 * 3 is 3.3 on the server).
Toks division(Toks v) {
  for (;;) {
    int k = -1;
    for (int i = 1; i + 1 < int(v.size()); ++i)
      if (v[i].op("/") || (v[i].op("*") && (isOperand(v[i - 1]) || v[i - 1].kind == K::RParen || v[i - 1].word("END")) &&
                           v[i + 1].kind != K::RParen && v[i + 1].kind != K::Comma && !v[i + 1].word("FROM"))) {
        k = i;
        break;
      }
    if (k < 0) return v;
    const bool times = v[k].op("*");
    int s = atomStart(v, k - 1);
    while (s >= 2 && v[s - 1].kind == K::Dot && (v[s - 2].kind == K::Ident || v[s - 2].quoted())) s -= 2;
    int e = atomEnd(v, k + 1);
    while (e >= 0 && e + 2 < int(v.size()) && v[e + 1].kind == K::Dot) e = atomEnd(v, e + 2);
    if (s < 0 || e < 0) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[k].src);
    callAround(v, s, k, e, times ? QStringLiteral("ORA_MUL") : QStringLiteral("ORA_DIV"));
  }
}

// Words after which a sign starts an operand rather than subtracting.
bool signLeadWord(const OTok& t) {
  for (const char* w : {"RETURN", "MINVALUE", "MAXVALUE", "INTERVAL", "LIMIT", "OFFSET"})
    if (t.word(w)) return true;
  return false;
}

// a + b, a - b → ORA_ADD(a, b), ORA_SUB(a, b), left to right. The engine
// stores dates as texts, so only the values can tell date arithmetic
// (date ± days, date - date) from numeric arithmetic.
Toks arithmetic(Toks v) {
  for (;;) {
    int k = -1;
    for (int i = 1; i < int(v.size()); ++i) {
      if (!(v[i].op("+") || v[i].op("-"))) continue;
      const OTok& prev = v[i - 1];
      const bool binary = prev.kind == K::RParen || prev.word("END") || (isOperand(prev) && !signLeadWord(prev));
      if (binary && i + 1 < int(v.size())) {
        k = i;
        break;
      }
    }
    if (k < 0) return v;
    const int s = operandStart(v, k);
    const int e = operandEnd(v, k);
    if (s == k || e == k) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[k].src);
    callAround(v, s, k, e, v[k].text == u"+" ? QStringLiteral("ORA_ADD") : QStringLiteral("ORA_SUB"));
  }
}

// a || b || c → ORA_CONCAT(a, b, c) (NULL-tolerant, as the server's || is),
// or ORA_CONCAT_AS('mask', a, b, c) when
// the type pass found operands that are character values: the mask says per
// operand whether it joins as written (T) or converted (a date in the
// session's format) like any other (X).
Toks concat(const TypeConversions& types, Toks v) {
  for (;;) {
    int k = -1;
    for (int i = 0; i < int(v.size()); ++i)
      if (v[i].op("||")) {
        k = i;
        break;
      }
    if (k < 0) return v;
    const int s = operandStart(v, k);
    if (s == k) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[k].src);
    std::vector<std::pair<int, int>> ops{{s, k}};
    int e = k;
    for (;;) {
      const int end = operandEnd(v, e);
      if (end == e) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[e].src);
      ops.push_back({e + 1, end + 1});
      e = end + 1;
      if (e >= int(v.size()) || !v[e].op("||")) break;
    }
    const OTok& o = v[k];
    QString mask;
    for (const auto& [a, b] : ops) mask += knownText(types, v[a], v[b - 1]) ? u'T' : u'X';
    Toks r;
    opening(QString(), mask, o, r);
    for (size_t p = 0; p < ops.size(); ++p) {
      if (p) r.push_back(make(K::Comma, QStringLiteral(","), o));
      r.insert(r.end(), v.begin() + ops[p].first, v.begin() + ops[p].second);
    }
    r.push_back(make(K::RParen, QStringLiteral(")"), o));
    Toks out(v.begin(), v.begin() + s);
    out.insert(out.end(), r.begin(), r.end());
    out.insert(out.end(), v.begin() + e, v.end());
    v = std::move(out);
  }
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

Toks OperatorTokens(const TypeConversions& types, Toks v) { return arithmetic(concat(types, division(std::move(v)))); }

}  // namespace oradb::translate
