// ROWNUM in a query block's WHERE: its limits become LIMIT, other uses a numbered source.
#include "db/translate/RownumLimits.h"

#include "db/translate/RownumParts.h"

#include <algorithm>
#include <optional>

namespace oradb::translate {
namespace {

class RownumPass : TranslatePass {
public:
  // `outline` places the clauses and the ROWNUM words; null reads them from the tokens.
  RownumPass(TranslateState& state, const StatementOutline* outline)
      : TranslatePass(state), FOutline(outline), FValues(outline, state.text) {}

  // "WHERE ... AND ROWNUM <= n" → the same block with "LIMIT n". The block's
  // clauses are placed by the parse tree; only a text the grammar does not
  // read has them found from its tokens. Several bounds of one WHERE limit
  // the rows together: the server numbers a row only once every term lets it
  // through, so the rows run out at the first number one of them refuses.
  Toks rownumLimits(Toks v) {
    // Where the grammar read the statement, a bound is only ever a word the
    // outline reads as ROWNUM: without one there is nothing to limit.
    if (FOutline && std::none_of(FOutline->pseudoColumns.begin(), FOutline->pseudoColumns.end(),
                                 [](const StatementOutline::PseudoColumn& p) { return !p.names.empty() && p.names.front() == u"ROWNUM"; }))
      return v;
    for (int i = 0; i < int(v.size()); ++i) {
      if (!v[i].word("WHERE")) continue;
      std::optional<WhereParts> tree = TreeWhere(v, i, FOutline);
      const WhereParts w = tree ? std::move(*tree) : ScannedWhere(v, i);
      if (w.unsure) continue;  // ROWNUM under OR has no LIMIT form
      std::vector<std::pair<int, int>> rest;
      std::vector<Toks> limits;
      for (size_t c = 0; c < w.conj.size(); ++c) {
        const std::optional<RownumBound> bound = BoundOf(v, w, c, FOutline ? &FValues : nullptr);
        if (bound) limits.push_back(limitOf(*bound, v[w.conj[c].first]));
        else rest.push_back(w.conj[c]);
      }
      // Where the block ends: the LIMIT goes there (none when a pass wrote one).
      if (limits.empty() || (w.stop < int(v.size()) && v[w.stop].word("LIMIT"))) continue;
      const OTok& o = v[i];
      Toks limit = limits.front();
      if (limits.size() > 1) {
        limit = Toks{word("LEAST", o), make(K::LParen, QStringLiteral("("), o)};
        for (size_t k = 0; k < limits.size(); ++k) {
          if (k > 0) limit.push_back(make(K::Comma, QStringLiteral(","), o));
          append(limit, limits[k]);
        }
        limit.push_back(make(K::RParen, QStringLiteral(")"), o));
      }
      // The server numbers rows as the FROM clause yields them, before
      // grouping, DISTINCT, aggregates, ORDER BY and the block's own OFFSET
      // and FETCH: the numbered rows become the block's row source.
      if (numbersBeforeGrouping(v, w) || limitedBlock(v, w)) v = rownumSource(v, i, w, rest, limit);
      else v = limitedWhere(v, i, w, rest, limit);
    }
    return v;
  }

  // The block with the terms of `rest` left in its WHERE (none: no WHERE) and
  // LIMIT n at its end. OFFSET keeps the engine from merging the block into a
  // query around it (a view, a subquery) and taking the first rows after that
  // one sorts.
  static Toks limitedWhere(const Toks& v, int where, const WhereParts& w, const std::vector<std::pair<int, int>>& rest,
                           const Toks& limit) {
    const OTok& o = v[where];
    Toks out(v.begin(), v.begin() + where);
    for (size_t r = 0; r < rest.size(); ++r) {
      out.push_back(r == 0 ? v[where] : word("AND", o));
      out.insert(out.end(), v.begin() + rest[r].first, v.begin() + rest[r].second);
    }
    out.insert(out.end(), v.begin() + w.end, v.begin() + w.stop);
    out.push_back(word("LIMIT", o));
    append(out, limit);
    out.insert(out.end(), {word("OFFSET", o), make(K::Number, QStringLiteral("0"), o)});
    out.insert(out.end(), v.begin() + w.stop, v.end());
    return out;
  }

  // Whether the block has an OFFSET or FETCH of its own (the outline's, else
  // the words at its end), which counts the rows ROWNUM lets through.
  bool limitedBlock(const Toks& v, const WhereParts& w) const {
    if (const StatementOutline* o = FOutline; o && w.select >= 0)
      for (const StatementOutline::RowLimit& r : o->rowLimits)
        if (r.query >= 0 && o->queries[size_t(r.query)].select == v[w.select].src) return true;
    return w.stop < int(v.size()) && (v[w.stop].word("OFFSET") || v[w.stop].word("FETCH"));
  }

  // The number of rows the bound lets through, as the LIMIT's count.
  static Toks limitOf(const RownumBound& b, const OTok& o) {
    // The number of rows ROWNUM <= n lets through: FLOOR(n), never below
    // zero (the engine reads a negative LIMIT as none, a fraction not at
    // all), none for NULL; for ROWNUM < n CEIL(n) - 1, written as the
    // engine's call (no later pass places the operators this pass writes).
    auto count = [&](const Toks& n, bool below) {
      Toks r = snippet(below ? "COALESCE(MAX(0, ORA_SUB(CEIL" : "COALESCE(MAX(0, FLOOR", o);
      append(r, paren(n, o));
      append(r, snippet(below ? ", 1)), 0)" : "), 0)", o));
      return r;
    };
    if (b.kind == u"LE") return count(b.expr, false);
    if (b.kind == u"LT") return count(b.expr, true);
    Toks limit{word("CASE", o), word("WHEN", o)};
    append(limit, paren(b.expr, o));
    if (b.kind == u"BETWEEN") {
      // ROWNUM BETWEEN a AND b: the first b rows when a <= 1, else none.
      limit.insert(limit.end(), {make(K::Op, QStringLiteral("<="), o), make(K::Number, QStringLiteral("1"), o), word("THEN", o)});
      append(limit, count(b.high, false));
      limit.insert(limit.end(), {word("ELSE", o), make(K::Number, QStringLiteral("0"), o), word("END", o)});
      return limit;
    }
    // EQ: one row when n = 1; GT/GE: all rows when n < 1 (n <= 1), else none.
    const char* test = b.kind == u"EQ" ? "=" : b.kind == u"GT" ? "<" : "<=";
    const char* pass = b.kind == u"EQ" ? "1" : "9223372036854775807";
    for (const OTok& t : {make(K::Op, QString::fromLatin1(test), o), make(K::Number, QStringLiteral("1"), o), word("THEN", o),
                          make(K::Number, QString::fromLatin1(pass), o), word("ELSE", o), make(K::Number, QStringLiteral("0"), o),
                          word("END", o)})
      limit.push_back(t);
    return limit;
  }

  // Whether the block groups, aggregates, orders or removes duplicates, so
  // that a LIMIT at its end would count the wrong rows.
  static bool numbersBeforeGrouping(const Toks& v, const WhereParts& w) {
    if (w.select < 0 || w.from < 0) return false;
    if (w.groupsOrOrders) return true;
    if (w.aggregates >= 0) return w.aggregates;  // the outline's calls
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
    const OTok& o = v[where];
    OTok alias = make(K::QuotedIdent, QStringLiteral("\"ORA$R\""), o);
    if (w.sourcesKnown) {  // the outline's row sources
      if (w.joined) {
        if (w.joinRefused || w.joinNames.size() < 2) refuseJoin(o);
        Toks names;
        for (int at : w.joinNames) names.push_back(v[at]);
        return rownumJoin(v, where, whereEnd, rest, limit, a, b, names);
      }
      if (w.sourceName >= 0) alias = v[w.sourceName];
    } else {
      int depth = 0;
      for (int j = a; j < b; ++j) {
        if (v[j].kind == K::LParen) ++depth;
        else if (v[j].kind == K::RParen) --depth;
        else if (depth == 0 && (v[j].kind == K::Comma || v[j].word("JOIN")))
          return rownumJoin(v, where, whereEnd, rest, limit, a, b, scannedJoinNames(v, a, b, o));
      }
      if (b - a == 1 && nameTok(v[a])) alias = v[a];                                          // t
      else if (b - a == 3 && v[a + 1].kind == K::Dot) alias = v[a + 2];                        // s.t
      else if (b - a >= 2 && nameTok(v[b - 1]) && v[b - 2].kind != K::Dot) alias = v[b - 1];  // src alias
    }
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
  // Subqueries in FROM (their rows have no identity) are refused.
  [[noreturn]] static void refuseJoin(const OTok& o) {
    throw EOraError(3001, QStringLiteral("unimplemented feature: ROWNUM over this join with grouping or ordering in the embedded database"),
                    o.src);
  }

  // The names the joined tables go by, from the FROM list's tokens [a, b),
  // for a text the grammar does not read.
  static Toks scannedJoinNames(const Toks& v, int a, int b, const OTok& o) {
    auto refuse = [&] { refuseJoin(o); };
    Toks qualifiers;
    int j = a;
    while (j < b) {
      while (j < b && (v[j].word("INNER") || v[j].word("CROSS") || v[j].word("JOIN") || v[j].word("LEFT") || v[j].word("RIGHT") ||
                       v[j].word("FULL") || v[j].word("OUTER") || v[j].word("NATURAL") || v[j].kind == K::Comma))
        ++j;
      if (j >= b) break;
      if (v[j].kind == K::LParen) refuse();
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
    return qualifiers;
  }

  Toks rownumJoin(const Toks& v, int where, int whereEnd, const std::vector<std::pair<int, int>>& rest, const Toks& limit, int a, int b,
                  const Toks& qualifiers) {
    const OTok& o = v[where];
    Toks tuple{make(K::LParen, QStringLiteral("("), o)};
    for (size_t q = 0; q < qualifiers.size(); ++q) {  // COALESCE(x.ROWID, 0): an outer join's missing row is one too
      if (q > 0) tuple.push_back(make(K::Comma, QStringLiteral(","), o));
      tuple.insert(tuple.end(), {word("COALESCE", o), make(K::LParen, QStringLiteral("("), o), qualifiers[q],
                                 make(K::Dot, QStringLiteral("."), o), word("ROWID", o), make(K::Comma, QStringLiteral(","), o),
                                 make(K::Number, QStringLiteral("0"), o), make(K::RParen, QStringLiteral(")"), o)});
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

private:
  const StatementOutline* FOutline;
  ValuePlaces FValues;
};

}  // namespace

Toks RownumLimits(TranslateState& state, Toks v) { return RownumLimits(state, std::move(v), state.Outline()); }

Toks RownumLimits(TranslateState& state, Toks v, const StatementOutline* outline) {
  return RownumPass(state, outline).rownumLimits(std::move(v));
}

}  // namespace oradb::translate
