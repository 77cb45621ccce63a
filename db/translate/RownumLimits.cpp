// ROWNUM in a query block's WHERE: its limits become LIMIT, other uses a numbered source.
#include "db/translate/RownumLimits.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace oradb::translate {
namespace {

class RownumPass : TranslatePass {
public:
  using TranslatePass::TranslatePass;

  // The parts of the query block whose WHERE is at index where.
  struct WhereParts {
    int end = -1;                            // the index after the condition
    std::vector<std::pair<int, int>> conj;   // the terms of its top-level AND chain
    std::vector<bool> comparison;            // whether each term is one comparison (empty: not known)
    bool unsure = false;                     // an OR whose level is not known
    int select = -1, from = -1;              // the block's SELECT and FROM (-1 when not found)
    int stop = -1;                           // the index a LIMIT of the block goes before
    bool groupsOrOrders = false;             // DISTINCT, GROUP BY, HAVING or ORDER BY, or a set operation's operand
  };

  // The block's parts as the parse tree has them; nullopt when the grammar did
  // not read the text or the earlier passes rewrote the block's WHERE.
  std::optional<WhereParts> treeWhere(const Toks& v, int where) const {
    const StatementOutline* o = outline();
    if (!o) return std::nullopt;
    for (const StatementOutline::Block& b : o->blocks) {
      if (b.where != v[where].src) continue;
      std::optional<std::vector<std::pair<int, int>>> terms = conjunctTokens(v, where, b.conjuncts);
      if (!terms) return std::nullopt;
      WhereParts w;
      w.conj = std::move(*terms);
      w.end = w.conj.empty() ? where + 1 : w.conj.back().second;
      w.comparison = b.comparisons;
      w.stop = indexAt(v, w.end, b.stop);
      for (int j = where - 1; j >= 0 && b.select >= 0 && (w.select < 0 || w.from < 0); --j) {
        if (w.from < 0 && v[j].src == b.from && v[j].word("FROM")) w.from = j;
        if (v[j].src == b.select && v[j].word("SELECT")) w.select = j;
      }
      if (b.select >= 0 && (w.select < 0 || w.from < 0)) return std::nullopt;
      w.groupsOrOrders = b.distinct || b.groups || b.orders || b.setOperand;
      return w;
    }
    return std::nullopt;
  }

  // The block's parts found from the tokens, for a text the grammar does not read.
  static WhereParts scannedWhere(const Toks& v, int where) {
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

  // "WHERE ... AND ROWNUM <= n" → the same block with "LIMIT n". The block's
  // clauses are placed by the parse tree; only a text the grammar does not
  // read has them found from its tokens.
  Toks rownumLimits(Toks v) {
    for (int i = 0; i < int(v.size()); ++i) {
      if (!v[i].word("WHERE")) continue;
      const int n = int(v.size());
      std::optional<WhereParts> tree = treeWhere(v, i);
      const WhereParts w = tree ? std::move(*tree) : scannedWhere(v, i);
      const int end = w.end;
      const std::vector<std::pair<int, int>>& conj = w.conj;
      if (w.unsure) continue;  // ROWNUM under OR has no LIMIT form
      for (size_t c = 0; c < conj.size(); ++c) {
        auto [s, e] = conj[c];
        if (e - s < 3 || (c < w.comparison.size() && !w.comparison[c])) continue;
        Toks limit;
        const OTok& o = v[s];
        auto rel = [&](const OTok& op, bool rownumLeft) -> QString {
          const QString t = op.text;
          if (rownumLeft) return t == u"<=" ? QStringLiteral("LE") : t == u"<" ? QStringLiteral("LT") : t == u"=" ? QStringLiteral("EQ") : QString();
          return t == u">=" ? QStringLiteral("LE") : t == u">" ? QStringLiteral("LT") : t == u"=" ? QStringLiteral("EQ") : QString();
        };
        // ROWNUM > n and ROWNUM >= n: no row passes once n exceeds 1 (the first row would be number 1).
        auto lower = [&](const OTok& op, bool rownumLeft) -> QString {
          const QString t = op.text;
          if (rownumLeft) return t == u">" ? QStringLiteral("GT") : t == u">=" ? QStringLiteral("GE") : QString();
          return t == u"<" ? QStringLiteral("GT") : t == u"<=" ? QStringLiteral("GE") : QString();
        };
        QString kind;
        Toks expr, high;
        if (v[s].word("ROWNUM") && v[s + 1].word("BETWEEN")) {
          int between = -1;
          for (int j = s + 2, depth = 0; j < e && between < 0; ++j) {
            if (v[j].kind == K::LParen) ++depth;
            else if (v[j].kind == K::RParen) --depth;
            else if (depth == 0 && v[j].word("AND")) between = j;
          }
          if (between > s + 2 && between + 1 < e) {
            kind = QStringLiteral("BETWEEN");
            expr.assign(v.begin() + s + 2, v.begin() + between);
            high.assign(v.begin() + between + 1, v.begin() + e);
          }
        } else if (v[s].word("ROWNUM") && v[s + 1].kind == K::Op) {
          kind = rel(v[s + 1], true);
          if (kind.isEmpty()) kind = lower(v[s + 1], true);
          expr.assign(v.begin() + s + 2, v.begin() + e);
        } else if (v[e - 1].word("ROWNUM") && v[e - 2].kind == K::Op) {
          kind = rel(v[e - 2], false);
          if (kind.isEmpty()) kind = lower(v[e - 2], false);
          expr.assign(v.begin() + s, v.begin() + e - 2);
        }
        auto rownum = [](const OTok& t) { return t.word("ROWNUM"); };
        if (kind.isEmpty() || std::any_of(expr.begin(), expr.end(), rownum) || std::any_of(high.begin(), high.end(), rownum))
          continue;
        auto paren = [&](const Toks& x) {
          Toks r{make(K::LParen, QStringLiteral("("), o)};
          r.insert(r.end(), x.begin(), x.end());
          r.push_back(make(K::RParen, QStringLiteral(")"), o));
          return r;
        };
        // The number of rows ROWNUM <= n lets through: FLOOR(n), never below
        // zero (the engine reads a negative LIMIT as none, a fraction not at
        // all); for ROWNUM < n CEIL(n) - 1.
        auto count = [&](const Toks& n, bool below) {
          Toks r{word("MAX", o), make(K::LParen, QStringLiteral("("), o), make(K::Number, QStringLiteral("0"), o),
                 make(K::Comma, QStringLiteral(","), o), word(below ? "CEIL" : "FLOOR", o)};
          append(r, paren(n));
          if (below) r.insert(r.end(), {make(K::Op, QStringLiteral("-"), o), make(K::Number, QStringLiteral("1"), o)});
          r.push_back(make(K::RParen, QStringLiteral(")"), o));
          return r;
        };
        if (kind == u"LE") limit = count(expr, false);
        else if (kind == u"LT") limit = count(expr, true);
        else if (kind == u"BETWEEN") {
          // ROWNUM BETWEEN a AND b: the first b rows when a <= 1, else none.
          limit = {word("CASE", o), word("WHEN", o)};
          append(limit, paren(expr));
          limit.insert(limit.end(), {make(K::Op, QStringLiteral("<="), o), make(K::Number, QStringLiteral("1"), o), word("THEN", o)});
          append(limit, count(high, false));
          limit.insert(limit.end(), {word("ELSE", o), make(K::Number, QStringLiteral("0"), o), word("END", o)});
        } else {
          // EQ: one row when n = 1; GT/GE: all rows when n < 1 (n <= 1), else none.
          const char* test = kind == u"EQ" ? "=" : kind == u"GT" ? "<" : "<=";
          const char* pass = kind == u"EQ" ? "1" : "-1";
          limit = {word("CASE", o), word("WHEN", o)};
          Toks p = paren(expr);
          limit.insert(limit.end(), p.begin(), p.end());
          for (const OTok& t : {make(K::Op, QString::fromLatin1(test), o), make(K::Number, QStringLiteral("1"), o),
                                word("THEN", o), make(K::Number, QString::fromLatin1(pass), o), word("ELSE", o),
                                make(K::Number, QStringLiteral("0"), o), word("END", o)})
            limit.push_back(t);
        }
        // Where the block ends: the LIMIT goes there.
        const int blockStop = w.stop;
        if (blockStop < n && v[blockStop].word("LIMIT")) continue;
        if (numbersBeforeGrouping(v, w)) {
          // The server numbers rows as the FROM clause yields them, before
          // grouping, DISTINCT, aggregates and ORDER BY: the numbered rows
          // become the block's row source.
          std::vector<std::pair<int, int>> rest;
          for (size_t r = 0; r < conj.size(); ++r)
            if (r != c) rest.push_back(conj[r]);
          v = rownumSource(v, i, w, rest, limit);
          break;
        }
        Toks out(v.begin(), v.begin() + blockStop);
        out.push_back(word("LIMIT", o));
        out.insert(out.end(), limit.begin(), limit.end());
        // OFFSET keeps the engine from merging the block into a query around
        // it (a view, a subquery) and taking the first rows after that one sorts.
        if (!(blockStop < n && (v[blockStop].word("OFFSET") || v[blockStop].word("FETCH"))))
          out.insert(out.end(), {word("OFFSET", o), make(K::Number, QStringLiteral("0"), o)});
        out.insert(out.end(), v.begin() + blockStop, v.end());
        // Remove the conjunct (with its AND), or the whole WHERE when it was alone.
        if (conj.size() == 1) out.erase(out.begin() + i, out.begin() + end);
        else if (c + 1 < conj.size()) out.erase(out.begin() + s, out.begin() + e + 1);
        else out.erase(out.begin() + s - 1, out.begin() + e);
        v = std::move(out);
        break;
      }
    }
    return v;
  }

  // The SELECT and FROM of the query block whose WHERE is at i (-1 when not found).
  static std::pair<int, int> blockHead(const Toks& v, int where) {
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

  // Whether the block groups, aggregates, orders or removes duplicates, so
  // that a LIMIT at its end would count the wrong rows.
  static bool numbersBeforeGrouping(const Toks& v, const WhereParts& w) {
    if (w.select < 0 || w.from < 0) return false;
    if (w.groupsOrOrders) return true;
    int depth = 0;
    for (int j = w.select + 1; j < w.from; ++j) {
      if (v[j].kind == K::LParen) ++depth;
      else if (v[j].kind == K::RParen) --depth;
      else if (depth == 0 && aggregateName(v[j]) && j + 1 < w.from && v[j + 1].kind == K::LParen) return true;
    }
    return false;
  }

  // FROM src WHERE a AND ROWNUM <= n AND b ... → FROM (SELECT * FROM src WHERE a AND b LIMIT n) alias ...
  Toks rownumSource(const Toks& v, int where, const WhereParts& w, const std::vector<std::pair<int, int>>& rest, const Toks& limit) {
    const int whereEnd = w.end;
    const int a = w.from + 1, b = where;
    int depth = 0;
    for (int j = a; j < b; ++j) {
      if (v[j].kind == K::LParen) ++depth;
      else if (v[j].kind == K::RParen) --depth;
      else if (depth == 0 && (v[j].kind == K::Comma || v[j].word("JOIN"))) return rownumJoin(v, where, whereEnd, rest, limit, a, b);
    }
    const OTok& o = v[where];
    OTok alias;
    if (b - a == 1 && nameTok(v[a])) alias = v[a];                                              // t
    else if (b - a == 3 && v[a + 1].kind == K::Dot) alias = v[a + 2];                            // s.t
    else if (b - a >= 2 && nameTok(v[b - 1]) && v[b - 2].kind != K::Dot) alias = v[b - 1];      // src alias
    else alias = make(K::QuotedIdent, QStringLiteral("\"ORA$R\""), o);
    Toks out(v.begin(), v.begin() + a);
    out.push_back(make(K::LParen, QStringLiteral("("), o));
    out.push_back(word("SELECT", o));
    out.push_back(make(K::Op, QStringLiteral("*"), o));
    out.push_back(word("FROM", o));
    out.insert(out.end(), v.begin() + a, v.begin() + b);
    for (size_t r = 0; r < rest.size(); ++r) {
      out.push_back(r == 0 ? word("WHERE", o) : word("AND", o));
      out.insert(out.end(), v.begin() + rest[r].first, v.begin() + rest[r].second);
    }
    out.push_back(word("LIMIT", o));
    append(out, limit);
    // OFFSET keeps the engine from merging the numbered rows into the block
    // (it would then take the first n rows after the block's ORDER BY).
    out.push_back(word("OFFSET", o));
    out.push_back(make(K::Number, QStringLiteral("0"), o));
    out.push_back(make(K::RParen, QStringLiteral(")"), o));
    out.push_back(alias);
    out.insert(out.end(), v.begin() + whereEnd, v.end());
    return out;
  }

  // Over a join the numbered rows are combinations of the tables' rows: the
  // first n combinations the conditions let through are found by their row
  // identities, and the block reads only those (before it groups or orders):
  // FROM a x JOIN b y ON c WHERE p AND ROWNUM <= n →
  // FROM a x JOIN b y ON c WHERE (x.ROWID, y.ROWID) IN (SELECT x.ROWID, y.ROWID FROM a x JOIN b y ON c WHERE p LIMIT n) AND p.
  // Outer joins (a missing row has no identity) and subqueries in FROM are refused.
  Toks rownumJoin(const Toks& v, int where, int whereEnd, const std::vector<std::pair<int, int>>& rest, const Toks& limit, int a, int b) {
    const OTok& o = v[where];
    auto refuse = [&] {
      throw EOraError(3001, QStringLiteral("unimplemented feature: ROWNUM over this join with grouping or ordering in the embedded database"),
                      o.src);
    };
    std::vector<OTok> qualifiers;
    int j = a;
    while (j < b) {
      while (j < b && (v[j].word("INNER") || v[j].word("CROSS") || v[j].word("JOIN") || v[j].kind == K::Comma)) ++j;
      if (j >= b) break;
      if (v[j].word("LEFT") || v[j].word("RIGHT") || v[j].word("FULL") || v[j].word("OUTER") || v[j].word("NATURAL") ||
          v[j].kind == K::LParen)
        refuse();
      int e = j;  // the table reference runs to ON, USING, a comma or the next join
      while (e < b && !(v[e].word("ON") || v[e].word("USING") || v[e].kind == K::Comma || v[e].word("JOIN") || v[e].word("INNER") ||
                        v[e].word("CROSS") || v[e].word("LEFT") || v[e].word("RIGHT") || v[e].word("FULL") || v[e].word("NATURAL")))
        ++e;
      if (e - j == 1 && nameTok(v[j])) qualifiers.push_back(v[j]);
      else if (e - j == 3 && v[j + 1].kind == K::Dot && nameTok(v[j + 2])) qualifiers.push_back(v[j + 2]);
      else if ((e - j == 2 || (e - j == 4 && v[j + 1].kind == K::Dot)) && nameTok(v[e - 1])) qualifiers.push_back(v[e - 1]);
      else refuse();
      j = e;
      if (j < b && (v[j].word("ON") || v[j].word("USING"))) {  // the join condition, to the next join or comma
        for (int depth = 0; j < b; ++j) {
          if (v[j].kind == K::LParen) ++depth;
          else if (v[j].kind == K::RParen) --depth;
          else if (depth == 0 && (v[j].kind == K::Comma || v[j].word("JOIN") || v[j].word("INNER") || v[j].word("CROSS") ||
                                  v[j].word("LEFT") || v[j].word("RIGHT") || v[j].word("FULL") || v[j].word("NATURAL")))
            break;
        }
      }
    }
    if (qualifiers.size() < 2) refuse();
    Toks tuple{make(K::LParen, QStringLiteral("("), o)};
    for (size_t q = 0; q < qualifiers.size(); ++q) {
      if (q > 0) tuple.push_back(make(K::Comma, QStringLiteral(","), o));
      tuple.push_back(qualifiers[q]);
      tuple.push_back(make(K::Dot, QStringLiteral("."), o));
      tuple.push_back(word("ROWID", o));
    }
    tuple.push_back(make(K::RParen, QStringLiteral(")"), o));
    Toks conditions;
    for (size_t r = 0; r < rest.size(); ++r) {
      conditions.push_back(r == 0 ? word("WHERE", o) : word("AND", o));
      conditions.insert(conditions.end(), v.begin() + rest[r].first, v.begin() + rest[r].second);
    }
    Toks out(v.begin(), v.begin() + b);
    out.push_back(word("WHERE", o));
    append(out, tuple);
    out.push_back(word("IN", o));
    out.push_back(make(K::LParen, QStringLiteral("("), o));
    out.push_back(word("SELECT", o));
    out.insert(out.end(), tuple.begin() + 1, tuple.end() - 1);
    out.push_back(word("FROM", o));
    out.insert(out.end(), v.begin() + a, v.begin() + b);
    append(out, conditions);
    out.push_back(word("LIMIT", o));
    append(out, limit);
    out.push_back(make(K::RParen, QStringLiteral(")"), o));
    for (size_t r = 0; r < rest.size(); ++r) {
      out.push_back(word("AND", o));
      out.insert(out.end(), v.begin() + rest[r].first, v.begin() + rest[r].second);
    }
    out.insert(out.end(), v.begin() + whereEnd, v.end());
    return out;
  }
};

}  // namespace

Toks RownumLimits(TranslateState& state, Toks v) { return RownumPass(state).rownumLimits(std::move(v)); }

}  // namespace oradb::translate
