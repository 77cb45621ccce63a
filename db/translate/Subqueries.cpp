// Subqueries standing for one value, and comparisons with ANY / SOME / ALL,
// placed by the statement's outline; by their tokens for a text the grammar
// does not read or whose tokens an earlier pass moved.
#include "db/translate/Subqueries.h"

#include "db/translate/Operands.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <optional>

namespace oradb::translate {
namespace {

// The most tokens a scalar subquery may have after its own rewrite.
constexpr size_t kMaxScalarTokens = 100000;

class SubqueryPass {
public:
  explicit SubqueryPass(const StatementOutline* outline) : FOutline(outline) {}

  // A subquery standing for one value (compared, computed with, an argument,
  // a select item, a value written) must yield at most one row: (q) →
  // ORA_SCALAR((SELECT COUNT(*) FROM (SELECT 1 FROM (q) LIMIT 2)), (q)),
  // which raises ORA-01427 otherwise.
  Toks scalarSubqueries(const Toks& v) {
    FByOutline = FOutline && placeScalars(v);
    return scalars(v);
  }

private:
  // The outline's scalar subqueries by the source offset of their "(": true
  // when every one of them still has its "(" among the tokens.
  bool placeScalars(const Toks& v) {
    for (const StatementOutline::Span& s : FOutline->scalarQueries) {
      const bool found = std::any_of(v.begin(), v.end(), [&](const OTok& t) { return t.kind == K::LParen && t.src == s.first; });
      if (!found) return false;
      FScalars[s.first] = s.second;
    }
    return true;
  }

  Toks scalars(const Toks& v) {
    const int n = int(v.size());
    Toks out;
    for (int i = 0; i < n; ++i) {
      const bool sub = v[i].kind == K::LParen && i + 1 < n && (v[i + 1].word("SELECT") || v[i + 1].word("WITH"));
      if (!sub || i == 0) {
        out.push_back(v[i]);
        continue;
      }
      const int close = matchForward(v, i, n);
      bool scalar = false;
      if (FByOutline) {
        const auto it = FScalars.find(v[i].src);
        scalar = it != FScalars.end() && v[close].srcEnd == it->second;
      } else {
        scalar = scannedScalar(v, i);
      }
      Toks inner = scalars(Toks(v.begin() + i + 1, v.begin() + close));
      // A scalar subquery is written twice below (its row count and its
      // value), so nested ones double at every level: past a size SQLite's
      // parser could never take, the text is refused before it grows further.
      if (scalar && inner.size() > kMaxScalarTokens)
        throw EOraError(oraNestingTooDeep, QStringLiteral("unimplemented feature: scalar subqueries nested this deep in the embedded database"),
                        v[i].src);
      if (!scalar) {
        out.push_back(v[i]);
        append(out, inner);
        out.push_back(v[close]);
        i = close;
        continue;
      }
      const OTok& o = v[i];
      auto lp = [&] { return make(K::LParen, QStringLiteral("("), o); };
      auto rp = [&] { return make(K::RParen, QStringLiteral(")"), o); };
      out.push_back(make(K::Ident, QStringLiteral("ORA_SCALAR"), o));
      out.push_back(lp());
      for (const OTok& t : {lp(), word("SELECT", o), make(K::Ident, QStringLiteral("COUNT"), o), lp(), make(K::Op, QStringLiteral("*"), o),
                            rp(), word("FROM", o), lp(), word("SELECT", o), make(K::Number, QStringLiteral("1"), o), word("FROM", o), lp()})
        out.push_back(t);
      append(out, inner);
      for (const OTok& t : {rp(), word("LIMIT", o), make(K::Number, QStringLiteral("2"), o), rp(), rp(),
                            make(K::Comma, QStringLiteral(","), o), lp()})
        out.push_back(t);
      append(out, inner);
      out.push_back(rp());
      out.push_back(make(K::RParen, QStringLiteral(")"), v[close]));
      i = close;
    }
    return out;
  }


  // Whether the subquery at i stands for one value, by the tokens around it.
  static bool scannedScalar(const Toks& v, int i) {
    const OTok& p = v[i - 1];
    bool scalar = (comparison(p) && !(i >= 2 && v[i - 2].kind == K::RParen && p.op("="))) || p.op("+") || p.op("-") ||
                  p.op("*") || p.op("/") || p.op("||") || p.word("SELECT");
    if (!scalar && p.kind == K::LParen) scalar = valueArgumentList(v, i - 1);
    if (!scalar && p.kind == K::Comma) {  // a select item, not a FROM list entry
      int depth = 0;
      for (int k = i - 1; k >= 0; --k) {
        if (v[k].kind == K::RParen) ++depth;
        else if (v[k].kind == K::LParen) {
          if (depth-- == 0) return valueArgumentList(v, k);
        } else if (depth == 0 && (v[k].word("FROM") || v[k].word("BY") || v[k].word("VALUES") || v[k].word("IN"))) break;
        else if (depth == 0 && v[k].word("SELECT")) return true;
      }
    }
    return scalar;
  }

  // The parenthesis at `open` holds values, each of them one value: a VALUES
  // row, the value a written column is checked through (ORA_FIT, ORA_KEY),
  // or the arguments of an everyday single-row function. A subquery there
  // must give at most one row, as one after "=" must.
  static bool valueArgumentList(const Toks& v, int open) {
    if (open < 1 || v[open].kind != K::LParen) return false;
    const OTok& f = v[open - 1];
    if (f.word("VALUES")) return true;
    if (f.kind != K::Ident || (open >= 2 && v[open - 2].kind == K::Dot)) return false;
    static const QSet<QString> names = [] {
      QSet<QString> s;
      for (const char* w : {"ORA_FIT", "ORA_KEY", "NVL", "NVL2", "COALESCE", "DECODE", "NULLIF", "TO_CHAR", "TO_NUMBER",
                            "TO_DATE", "ROUND", "TRUNC", "ABS", "UPPER", "LOWER", "LENGTH", "SUBSTR", "GREATEST", "LEAST",
                            "ORA_NUMBER_KEY"})
        s.insert(QString::fromLatin1(w));
      return s;
    }();
    return names.contains(f.text);
  }

public:
  // x op ANY|SOME|ALL (list or subquery). Lists become OR/AND chains; a
  // subquery's one column is named ORA$V and tested with [NOT] EXISTS.
  Toks quantified(Toks v) {
    for (;;) {
      const int n = int(v.size());
      int q = -1;
      for (int i = 2; i + 1 < n; ++i)
        if ((v[i].word("ANY") || v[i].word("SOME") || v[i].word("ALL")) && comparison(v[i - 1]) && v[i + 1].kind == K::LParen) {
          q = i;
          break;
        }
      if (q < 0) return v;
      const StatementOutline::Quantified* at = placed(v, q);
      const bool all = v[q].word("ALL");
      const OTok& op = v[q - 1];
      const int s = at ? leftStart(v, q, at->left) : scannedLeftStart(v, q);
      if (s < 0) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), op.src);
      const Toks x(v.begin() + s, v.begin() + q - 1);
      const int close = matchForward(v, q + 1, n);
      if (close == q + 2) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[close].src);
      const OTok& o = v[q];
      Toks r{make(K::LParen, QStringLiteral("("), o)};
      if (at ? at->query : v[q + 2].word("SELECT") || v[q + 2].word("WITH")) {
        Toks inner(v.begin() + q + 2, v.begin() + close);
        inner = namedByOutline(inner, o).value_or(Toks());
        if (inner.empty()) inner = namedSingleColumn(Toks(v.begin() + q + 2, v.begin() + close), o);
        if (all) r.push_back(word("NOT", o));
        for (const OTok& t : {word("EXISTS", o), make(K::LParen, QStringLiteral("("), o), word("SELECT", o), make(K::Number, QStringLiteral("1"), o),
                              word("FROM", o), make(K::LParen, QStringLiteral("("), o)})
          r.push_back(t);
        append(r, inner);
        r.push_back(make(K::RParen, QStringLiteral(")"), o));
        r.push_back(word("WHERE", o));
        r.push_back(make(K::LParen, QStringLiteral("("), o));
        append(r, x);
        r.push_back(op);
        r.push_back(make(K::QuotedIdent, QStringLiteral("\"ORA$V\""), o));
        r.push_back(make(K::RParen, QStringLiteral(")"), o));
        if (all) r.push_back(word("IS", o)), r.push_back(word("NOT", o)), r.push_back(make(K::Number, QStringLiteral("1"), o));
        r.push_back(make(K::RParen, QStringLiteral(")"), o));
      } else {
        const auto parts = at ? listItems(v, q + 1, close, at->items) : splitCommas(v, q + 2, close);
        for (size_t p = 0; p < parts.size(); ++p) {
          if (p) r.push_back(word(all ? "AND" : "OR", o));
          append(r, x);
          r.push_back(op);
          r.push_back(make(K::LParen, QStringLiteral("("), o));
          r.insert(r.end(), v.begin() + parts[p].first, v.begin() + parts[p].second);
          r.push_back(make(K::RParen, QStringLiteral(")"), o));
        }
      }
      r.push_back(make(K::RParen, QStringLiteral(")"), o));
      Toks out(v.begin(), v.begin() + s);
      append(out, r);
      out.insert(out.end(), v.begin() + close + 1, v.end());
      v = std::move(out);
    }
  }

private:
  // The outline's comparison whose ANY, SOME or ALL is at q, its operator
  // before it; null for none (the tokens are read then).
  const StatementOutline::Quantified* placed(const Toks& v, int q) const {
    if (!FOutline) return nullptr;
    for (const StatementOutline::Quantified& c : FOutline->quantified)
      if (c.word.first == v[q].src && c.op.first == v[q - 1].src) return &c;
    return nullptr;
  }

  // Where the left operand of the comparison at q begins: the tokens before
  // its operator that stem from the operand's text (those an earlier pass
  // wrote around it included); by the tokens when none does.
  static int leftStart(const Toks& v, int q, StatementOutline::Span left) {
    int s = q - 1;
    while (s > 0 && v[s - 1].src >= left.first && v[s - 1].srcEnd <= left.second) --s;
    return s < q - 1 && v[s].src == left.first ? s : scannedLeftStart(v, q);
  }

  static int scannedLeftStart(const Toks& v, int q) {
    int s = atomStart(v, q - 2);
    while (s >= 2 && v[s - 1].kind == K::Dot && nameTok(v[s - 2])) s -= 2;
    return s;
  }

  // The tokens of the list's values between the parentheses at open and
  // close, one range per value the outline places; by the commas when the
  // tokens no longer stand where the values do.
  static std::vector<std::pair<int, int>> listItems(const Toks& v, int open, int close, const std::vector<StatementOutline::Span>& items) {
    std::vector<std::pair<int, int>> parts;
    int k = open + 1;
    for (size_t p = 0; p < items.size(); ++p) {
      if (p && (k >= close || v[k].kind != K::Comma)) return splitCommas(v, open + 1, close);
      if (p) ++k;
      // The value runs to the next comma outside its parentheses; an earlier
      // pass may have written a conversion around it (a date's text read
      // through the compared value), so its edges, not each token, stand on
      // the value's span.
      int e = k;
      for (int depth = 0; e < close && (depth > 0 || v[e].kind != K::Comma); ++e)
        depth += v[e].kind == K::LParen ? 1 : v[e].kind == K::RParen ? -1 : 0;
      if (e == k || v[k].src != items[p].first || v[e - 1].srcEnd != items[p].second) return splitCommas(v, open + 1, close);
      parts.push_back({k, e});
      k = e;
    }
    if (k != close) return splitCommas(v, open + 1, close);
    return parts;
  }

  // A subquery whose one select item is renamed "ORA$V", its block's items
  // from the outline (ORA-00913 for more than one); nullopt when the outline
  // does not place the block or its one item.
  std::optional<Toks> namedByOutline(const Toks& q, const OTok& o) const {
    if (!FOutline || q.empty()) return std::nullopt;
    const auto block = std::find_if(FOutline->queries.begin(), FOutline->queries.end(),
                                    [&](const StatementOutline::Query& b) { return b.select == q.front().src; });
    if (block == FOutline->queries.end() || block->items.empty()) return std::nullopt;
    const auto tokenAt = [&](int src) {
      const auto t = std::find_if(q.begin(), q.end(), [&](const OTok& x) { return x.src == src; });
      return int(t - q.begin());
    };
    if (block->items.size() > 1) {
      const int second = tokenAt(block->items[1].span.first);
      const int comma = second > 0 && second < int(q.size()) && q[second - 1].kind == K::Comma ? second - 1 : second;
      throw EOraError(913, QStringLiteral("too many values"), comma < int(q.size()) ? q[comma].src : o.src);
    }
    const StatementOutline::Query::Item& item = block->items.front();
    int cut = -1, resume = -1;
    if (item.alias.first >= 0) {
      const int a = tokenAt(item.alias.first);
      if (a <= 0 || a >= int(q.size())) return std::nullopt;
      cut = q[a - 1].word("AS") ? a - 1 : a, resume = a + 1;
    } else {
      const int from = tokenAt(block->from);
      if (block->from < 0 || from >= int(q.size()) || !q[from].word("FROM")) return std::nullopt;
      cut = resume = from;
    }
    Toks out(q.begin(), q.begin() + cut);
    out.push_back(word("AS", o));
    out.push_back(make(K::QuotedIdent, QStringLiteral("\"ORA$V\""), o));
    out.insert(out.end(), q.begin() + resume, q.end());
    return out;
  }

  // A subquery whose one select item is renamed "ORA$V" (ORA-00913 for more items).
  static Toks namedSingleColumn(Toks q, const OTok& o) {
    int sel = -1, depth = 0;
    for (int k = 0; k < int(q.size()); ++k) {
      if (q[k].kind == K::LParen) ++depth;
      else if (q[k].kind == K::RParen) --depth;
      else if (depth == 0 && q[k].word("SELECT")) {
        sel = k;
        break;
      }
    }
    if (sel < 0) return q;
    int from = -1;
    depth = 0;
    for (int k = sel + 1; k < int(q.size()); ++k) {
      if (q[k].kind == K::LParen) ++depth;
      else if (q[k].kind == K::RParen) --depth;
      else if (depth == 0 && q[k].kind == K::Comma) throw EOraError(913, QStringLiteral("too many values"), q[k].src);
      else if (depth == 0 && q[k].word("FROM")) {
        from = k;
        break;
      }
    }
    if (from < 0) return q;
    int end = from;
    if (end - sel >= 3 && q[end - 2].word("AS")) end -= 2;
    else if (end - sel >= 3 && q[end - 1].quoted() && q[end - 2].kind != K::Dot) end -= 1;
    Toks out(q.begin(), q.begin() + end);
    out.push_back(word("AS", o));
    out.push_back(make(K::QuotedIdent, QStringLiteral("\"ORA$V\""), o));
    out.insert(out.end(), q.begin() + from, q.end());
    return out;
  }

  const StatementOutline* FOutline;
  bool FByOutline = false;
  std::map<int, int> FScalars;  // a scalar subquery's "(" → the end of its ")"
};

}  // namespace

Toks ScalarSubqueries(TranslateState& state, const Toks& v) { return SubqueryPass(state.WholeOutline(v)).scalarSubqueries(v); }

Toks Quantified(TranslateState& state, Toks v) { return SubqueryPass(state.WholeOutline(v)).quantified(std::move(v)); }

}  // namespace oradb::translate
