// Literals read as the server reads them: strings compared with dates, and LIKE's ESCAPE.
#include "db/translate/Literals.h"

#include "db/translate/Operands.h"
#include "db/translate/OutlineSpans.h"

#include "db/OraFormat.h"

#include <algorithm>
#include <map>
#include <optional>

namespace oradb::translate {
namespace {

class LiteralPass : TranslatePass {
public:
  using TranslatePass::TranslatePass;

  // A string literal compared with a value, written in the session's date
  // format, is read as a date when the value is a date (the server converts
  // the text to the other side's type), whatever expression yields the value:
  // a column, date arithmetic, TRUNC(...), NVL(...), the other side of
  // BETWEEN or of IN (...). 'lit' → ORA_DATE_TEXT(expression, 'lit'). The
  // outline's comparisons place the value (a literal in none of them is
  // compared with nothing); the tokens do where an earlier pass moved a
  // comparison's tokens, or when the grammar does not read the text.
  Toks dateLiterals(const Toks& v) {
    const int n = int(v.size());
    const StatementOutline* outline = wholeOutline(v);
    std::map<int, std::pair<int, int>> wrap;  // literal index → expression range
    for (int i = 0; i < n; ++i) {
      if (v[i].kind != K::String || !dateText(v[i])) continue;
      std::optional<std::pair<int, int>> side = outline ? placedSide(v, i, *outline) : std::nullopt;
      if (!side) side = scannedSide(v, i);
      if (side->first >= 0 && repeatable(v, side->first, side->second)) wrap[i] = *side;
    }
    if (wrap.empty()) return v;
    Toks out;
    for (int i = 0; i < n; ++i) {
      auto it = wrap.find(i);
      if (it == wrap.end()) {
        out.push_back(v[i]);
        continue;
      }
      const OTok& o = v[i];
      out.push_back(make(K::Ident, QStringLiteral("ORA_DATE_TEXT"), o));
      out.push_back(make(K::LParen, QStringLiteral("("), o));
      out.insert(out.end(), v.begin() + it->second.first, v.begin() + it->second.second);
      out.push_back(make(K::Comma, QStringLiteral(","), o));
      out.push_back(o);
      out.push_back(make(K::RParen, QStringLiteral(")"), o));
    }
    return out;
  }

private:
  using Span = StatementOutline::Span;
  static constexpr std::pair<int, int> kNone{-1, -1};

  // Whether a text literal reads as a date in the session's format (and is
  // not already the engine's own form of a date).
  bool dateText(const OTok& t) const {
    const QString inner = t.text.mid(1, t.text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    QDateTime dt;
    if (IsoToDateTime(inner, dt) && inner.size() >= 19) return false;
    try {
      ParseOraDate(inner, FOptions.dateFormat);
    } catch (const EOraError&) {
      return false;
    }
    return true;
  }

  // The tokens of the value the literal at i is compared with, by the
  // outline: the other side of a comparison, or the tested value of BETWEEN,
  // IN or ANY / SOME / ALL whose bound or list item the literal is; kNone
  // when the literal is no whole operand there, or no comparison of the
  // outline holds it (an argument, a DECODE's search value, a format: it is
  // compared with nothing). nullopt when the comparison's tokens do not stand
  // where its spans say.
  std::optional<std::pair<int, int>> placedSide(const Toks& v, int i, const StatementOutline& outline) const {
    const Span lit{v[i].src, v[i].srcEnd};
    const std::optional<Holder> holder = holderOf(lit, outline);
    if (!holder) return kNone;
    const auto at = std::find(holder->operands.begin(), holder->operands.end(), lit);
    if (at == holder->operands.end()) return kNone;
    const size_t p = size_t(at - holder->operands.begin());
    if (holder->comparison && holder->operands.size() != 2) return kNone;
    if (p == 0) {  // the literal is the tested value: only a comparison's other side is read
      if (!holder->comparison || i + 2 >= int(v.size()) || !comparison(v[i + 1])) return kNone;
      const int e = spanStartingAt(v, i + 2, holder->operands[1]);
      return e < 0 ? std::nullopt : std::optional(std::pair{i + 2, e});
    }
    const Span a = holder->operands.front();
    int j = i - 1;
    while (j >= 0 && v[j].src >= a.second && v[j].srcEnd <= lit.first) --j;
    if (holder->comparison && (j != i - 2 || !comparison(v[i - 1]))) return kNone;
    const int s = spanEndingAt(v, j, a);
    return s < 0 ? std::nullopt : std::optional(std::pair{s, j + 1});
  }

  // The innermost comparison, BETWEEN, IN or comparison with ANY / SOME /
  // ALL over a list that holds the span: its tested value first, then the
  // others.
  struct Holder {
    Span span;
    std::vector<Span> operands;
    bool comparison = false;
  };
  static std::optional<Holder> holderOf(Span lit, const StatementOutline& outline) {
    std::optional<Holder> best;
    auto consider = [&](Span span, std::vector<Span> operands, bool comparison) {
      if (span.first > lit.first || span.second < lit.second) return;
      if (!best || span.second - span.first <= best->span.second - best->span.first) best = Holder{span, std::move(operands), comparison};
    };
    for (const StatementOutline::Compared& c : outline.compared)
      consider(c.span, c.operands, c.kind == StatementOutline::Compared::Comparison);
    for (const StatementOutline::Quantified& q : outline.quantified) {
      if (q.query) continue;
      std::vector<Span> operands{q.left};
      operands.insert(operands.end(), q.items.begin(), q.items.end());
      consider(q.span, std::move(operands), false);
    }
    return best;
  }

  // The same by the tokens around the literal.
  static std::pair<int, int> scannedSide(const Toks& v, int i) {
    const int n = int(v.size());
    auto before = [&](int j) -> std::pair<int, int> {  // the side ending at j
      const int s = j >= 0 ? sideStart(v, j) : -1;
      return s >= 0 ? std::pair{s, j + 1} : kNone;
    };
    // The literal must be a whole side, not an operand inside one ('01-DEC-80' + 30 is a number).
    const bool endsSide = i + 1 == n || v[i + 1].kind == K::RParen || sideStop(v[i + 1]);
    const bool startsSide = i == 0 || v[i - 1].kind == K::LParen || sideStop(v[i - 1]);
    if (!endsSide || !startsSide) return kNone;
    if (i >= 2 && comparison(v[i - 1])) return before(i - 2);
    if (i + 2 < n && comparison(v[i + 1])) {
      const int e = sideEnd(v, i + 2);
      return e >= 0 ? std::pair{i + 2, e} : kNone;
    }
    if (i >= 2 && v[i - 1].word("BETWEEN")) return before(v[i - 2].word("NOT") ? i - 3 : i - 2);
    if (i >= 4 && v[i - 1].word("AND") && v[i - 2].kind == K::String && v[i - 3].word("BETWEEN"))
      return before(v[i - 4].word("NOT") ? i - 5 : i - 4);
    if (i >= 1 && (v[i - 1].kind == K::LParen || v[i - 1].kind == K::Comma) && i + 1 < n &&
        (v[i + 1].kind == K::Comma || v[i + 1].kind == K::RParen)) {
      // An item of "x [NOT] IN (list)".
      int open = i - 1;
      while (open >= 0 && v[open].kind != K::LParen) {
        if (v[open].kind == K::RParen) open = matchBackward(v, open, 0);
        --open;
      }
      if (open >= 1 && v[open - 1].word("IN") && !v[open + 1].word("SELECT"))
        return before(open >= 2 && v[open - 2].word("NOT") ? open - 3 : open - 2);
    }
    return kNone;
  }

public:
  // x LIKE pattern ESCAPE e → ... ESCAPE ORA_LIKE_ESCAPE(e, pattern): the
  // server refuses an escape that is not one character (ORA-01425) and a
  // pattern where it is followed by anything but %, _ or itself (ORA-01424);
  // the engine would take the first or match nothing. The outline's LIKE
  // ... ESCAPE places the pattern and the character; the tokens do for an
  // ESCAPE in none of them, or when the grammar does not read the text.
  Toks likeEscapes(Toks v) {
    const StatementOutline* outline = wholeOutline(v);
    for (int i = 1; i + 1 < int(v.size()); ++i) {
      if (!v[i].word("ESCAPE") || v[i - 1].kind == K::Dot) continue;
      std::optional<std::pair<int, int>> parts = outline ? placedEscape(v, i, *outline) : std::nullopt;
      if (!parts) parts = scannedEscape(v, i);
      const auto [k, e] = *parts;  // the pattern starts after k; the character ends before e
      if (k < 0) continue;
      const OTok& o = v[i];
      Toks r{make(K::Ident, QStringLiteral("ORA_LIKE_ESCAPE"), o), make(K::LParen, QStringLiteral("("), o)};
      r.insert(r.end(), v.begin() + i + 1, v.begin() + e);
      r.push_back(make(K::Comma, QStringLiteral(","), o));
      r.insert(r.end(), v.begin() + k + 1, v.begin() + i);
      r.push_back(make(K::RParen, QStringLiteral(")"), o));
      v.erase(v.begin() + i + 1, v.begin() + e);
      v.insert(v.begin() + i + 1, r.begin(), r.end());
      i += int(r.size());
    }
    return v;
  }

private:
  // The token before the pattern and the end of the escape character of the
  // ESCAPE at i, by the outline; kNone when the grammar reads that ESCAPE as
  // no LIKE's. nullopt when no LIKE ... ESCAPE of the outline holds it, or
  // its tokens do not stand where its spans say.
  std::optional<std::pair<int, int>> placedEscape(const Toks& v, int i, const StatementOutline& outline) const {
    bool held = false;
    for (const StatementOutline::Escape& x : outline.escapes) {
      held = held || (x.span.first <= v[i].src && v[i].srcEnd <= x.span.second);
      if (x.escape.first != v[i].src) continue;
      const int s = spanEndingAt(v, i - 1, x.pattern);
      const int e = spanStartingAt(v, i + 1, x.character);
      if (s < 1 || e < 0) return std::nullopt;
      return std::pair{s - 1, e};
    }
    return held ? std::optional(kNone) : std::nullopt;
  }

  // The same by the tokens around the ESCAPE: back to its LIKE, on to the end of the side.
  static std::pair<int, int> scannedEscape(const Toks& v, int i) {
    int k = i - 1;
    while (k >= 0 && !v[k].word("LIKE")) {
      if (v[k].kind == K::RParen) k = matchBackward(v, k, 0) - 1;
      else if (v[k].kind == K::LParen || v[k].kind == K::Comma || (sideStop(v[k]) && !v[k].op("||"))) k = -1;
      else --k;
    }
    const int e = sideEnd(v, i + 1);
    if (k < 0 || k + 1 >= i || e < 0) return kNone;
    return {k, e};
  }
};

}  // namespace

Toks DateLiterals(TranslateState& state, const Toks& v) { return LiteralPass(state).dateLiterals(v); }

Toks LikeEscapes(TranslateState& state, Toks v) { return LiteralPass(state).likeEscapes(std::move(v)); }

}  // namespace oradb::translate
