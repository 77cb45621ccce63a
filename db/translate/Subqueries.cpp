// Subqueries standing for one value, and comparisons with ANY / SOME / ALL.
#include "db/translate/Subqueries.h"

#include "db/translate/Operands.h"

#include <QSet>

namespace oradb::translate {
namespace {

// The most tokens a scalar subquery may have after its own rewrite.
constexpr size_t kMaxScalarTokens = 100000;

class SubqueryPass {
public:
  // A subquery standing for one value (compared, computed with, or a select
  // item) must yield at most one row: (q) → ORA_SCALAR((SELECT COUNT(*) FROM
  // (SELECT 1 FROM (q) LIMIT 2)), (q)), which raises ORA-01427 otherwise.
  Toks scalarSubqueries(const Toks& v) {
    const int n = int(v.size());
    Toks out;
    for (int i = 0; i < n; ++i) {
      const bool sub = v[i].kind == K::LParen && i + 1 < n && (v[i + 1].word("SELECT") || v[i + 1].word("WITH"));
      if (!sub || i == 0) {
        out.push_back(v[i]);
        continue;
      }
      const OTok& p = v[i - 1];
      bool scalar = (comparison(p) && !(i >= 2 && v[i - 2].kind == K::RParen && p.op("="))) || p.op("+") || p.op("-") ||
                    p.op("*") || p.op("/") || p.op("||") || p.word("SELECT");
      if (!scalar && p.kind == K::LParen) scalar = valueArgumentList(v, i - 1);
      if (!scalar && p.kind == K::Comma) {  // a select item, not a FROM list entry
        int depth = 0;
        for (int k = i - 1; k >= 0; --k) {
          if (v[k].kind == K::RParen) ++depth;
          else if (v[k].kind == K::LParen) {
            if (depth-- == 0) {
              scalar = valueArgumentList(v, k);
              break;
            }
          } else if (depth == 0 && (v[k].word("FROM") || v[k].word("BY") || v[k].word("VALUES") || v[k].word("IN"))) break;
          else if (depth == 0 && v[k].word("SELECT")) {
            scalar = true;
            break;
          }
        }
      }
      const int close = matchForward(v, i, n);
      Toks inner = scalarSubqueries(Toks(v.begin() + i + 1, v.begin() + close));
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
      const bool all = v[q].word("ALL");
      const OTok& op = v[q - 1];
      int s = atomStart(v, q - 2);
      while (s >= 2 && v[s - 1].kind == K::Dot && nameTok(v[s - 2])) s -= 2;
      if (s < 0) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), op.src);
      const Toks x(v.begin() + s, v.begin() + q - 1);
      const int close = matchForward(v, q + 1, n);
      const OTok& o = v[q];
      Toks r{make(K::LParen, QStringLiteral("("), o)};
      if (v[q + 2].word("SELECT") || v[q + 2].word("WITH")) {
        Toks inner = namedSingleColumn(Toks(v.begin() + q + 2, v.begin() + close), o);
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
        const auto parts = splitCommas(v, q + 2, close);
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
};

}  // namespace

Toks ScalarSubqueries(const Toks& v) { return SubqueryPass().scalarSubqueries(v); }

Toks Quantified(Toks v) { return SubqueryPass().quantified(std::move(v)); }

}  // namespace oradb::translate
