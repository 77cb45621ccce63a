// OFFSET / FETCH FIRST row limits as LIMIT ... OFFSET.
#include "db/translate/RowLimits.h"

#include "db/SqlTokens.h"

namespace oradb::translate {

// FETCH ... PERCENT and WITH TIES: the LIMIT is counted by a query over the
// rows of the block the clause ends (from its FROM on): COUNT(*) for a
// share of the rows, and for ties the running count over the ORDER BY keys
// up to the last rank taken, so the rows tied with the last one come too.
// Blocks other than one plain query block, and a share after OFFSET, are refused.
static Toks countedLimit(const Toks& v, int at, const Toks& count, const Toks& offset, bool percent, bool ties) {
  // Without ORDER BY no row ties with another: WITH TIES takes n rows.
  const OTok& o = v[at];
  auto refuse = [&] {
    throw EOraError(3001, QStringLiteral("unimplemented feature: FETCH ... PERCENT or WITH TIES of this query in the embedded database"), o.src);
  };
  if (percent && !offset.empty()) refuse();
  int start = at;
  for (int depth = 0; start > 0; --start) {
    const OTok& t = v[start - 1];
    if (t.kind == K::RParen) ++depth;
    else if (t.kind == K::LParen && depth-- == 0) break;
  }
  int from = -1, order = -1;
  for (int j = start, depth = 0; j < at; ++j) {
    if (v[j].kind == K::LParen) ++depth;
    else if (v[j].kind == K::RParen) --depth;
    else if (depth == 0 && (v[j].word("UNION") || v[j].word("MINUS") || v[j].word("INTERSECT") || v[j].word("EXCEPT") ||
                            v[j].word("DISTINCT") || v[j].word("UNIQUE")))
      refuse();
    else if (depth == 0 && from < 0 && v[j].word("FROM")) from = j;
    else if (depth == 0 && v[j].word("ORDER") && j + 1 < at && v[j + 1].word("BY")) order = j;
  }
  if (!v[start].word("SELECT") || from < 0) refuse();
  if (ties && order < 0) {
    if (!percent) return count;
    ties = false;
  }
  const Toks body(v.begin() + from, v.begin() + (order < 0 ? at : order));
  const Toks keys = order < 0 ? Toks() : Toks(v.begin() + order + 2, v.begin() + at);
  for (const OTok& key : keys)
    if (key.kind == K::Number) refuse();  // a position names a select item the count does not have
  auto lex = [&](const char* text) {
    Toks out;
    for (const SqlToken& t : SignificantTokens(QString::fromLatin1(text)))
      out.push_back(make(t.kind, t.kind == K::Ident ? t.text.toUpper() : t.text, o));
    return out;
  };
  auto paren = [&](const Toks& inner) {
    Toks out{make(K::LParen, QStringLiteral("("), o)};
    append(out, inner);
    out.push_back(make(K::RParen, QStringLiteral(")"), o));
    return out;
  };
  Toks share = lex("CEIL(");  // CEIL(rows * (p) / 100)
  append(share, lex(ties ? "COUNT(*) OVER () *" : "COUNT(*) *"));
  append(share, paren(count));
  append(share, lex("/ 100)"));
  Toks r = lex("SELECT");
  if (!ties) {
    append(r, share);
    append(r, lex("FROM (SELECT 1"));
    append(r, body);
    append(r, lex(")"));
    return paren(r);
  }
  // the last rank taken: n after the offset, or the share
  Toks last = percent ? share : paren(count);
  if (!offset.empty()) {
    append(last, lex("+"));
    append(last, paren(offset));
  }
  append(r, lex("COALESCE(MAX(\"ORA$C\"), 0)"));
  if (!offset.empty()) {
    append(r, lex("-"));
    append(r, paren(offset));
  }
  append(r, lex("FROM (SELECT RANK() OVER (ORDER BY"));
  append(r, keys);
  append(r, lex(") \"ORA$R\", COUNT(*) OVER (ORDER BY"));
  append(r, keys);
  append(r, lex(") \"ORA$C\","));
  append(r, last);
  append(r, lex("\"ORA$N\""));
  append(r, body);
  append(r, lex(") WHERE \"ORA$R\" <= \"ORA$N\""));
  return paren(r);
}

Toks RowLimits(const Toks& v) {
  const int n = int(v.size());
  Toks out;
  for (int i = 0; i < n; ++i) {
    const bool offset = v[i].word("OFFSET") && i > 0;
    const bool fetch = v[i].word("FETCH") && i + 1 < n && (v[i + 1].word("FIRST") || v[i + 1].word("NEXT"));
    if (!offset && !fetch) {
      out.push_back(v[i]);
      continue;
    }
    auto until = [&](int k) {  // index of ROW/ROWS/PERCENT at this depth from k
      for (int depth = 0; k < n; ++k) {
        if (v[k].kind == K::LParen) ++depth;
        else if (v[k].kind == K::RParen && --depth < 0) break;
        else if (depth == 0 && (v[k].word("ROW") || v[k].word("ROWS") || v[k].word("PERCENT"))) return k;
      }
      return -1;
    };
    Toks skip, take;
    int k = i;
    if (offset) {
      const int r = until(k + 1);
      if (r < 0) {
        out.push_back(v[i]);
        continue;
      }
      skip.assign(v.begin() + k + 1, v.begin() + r);
      k = r + 1;
    }
    if (k + 1 < n && v[k].word("FETCH") && (v[k + 1].word("FIRST") || v[k + 1].word("NEXT"))) {
      const int r = until(k + 2);
      if (r < 0) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[k].src);
      const bool percent = v[r].word("PERCENT");
      const bool ties = (r + 2 < n && v[r + 1].word("WITH") && v[r + 2].word("TIES")) ||
                        (percent && r + 3 < n && v[r + 2].word("WITH") && v[r + 3].word("TIES"));
      take.assign(v.begin() + k + 2, v.begin() + r);
      if (take.empty()) take.push_back(make(K::Number, QStringLiteral("1"), v[k]));
      if (percent || ties) take = countedLimit(v, i, take, skip, percent, ties);
      k = r + 1;
      if (percent && k < n && (v[k].word("ROW") || v[k].word("ROWS"))) ++k;
      if (k < n && v[k].word("ONLY")) ++k;
      else if (k + 1 < n && v[k].word("WITH") && v[k + 1].word("TIES")) k += 2;
    }
    const OTok& o = v[i];
    // The server takes the whole part of a count and no rows for a negative
    // one (the engine would take every row): MAX(0, TRUNC(n)).
    auto whole = [&](const Toks& count) {
      append(out, snippet("MAX(0, TRUNC(", o));
      out.insert(out.end(), count.begin(), count.end());
      append(out, snippet("))", o));
    };
    out.push_back(word("LIMIT", o));
    if (take.empty()) out.push_back(make(K::Number, QStringLiteral("-1"), o));
    else whole(take);
    if (!skip.empty()) {
      out.push_back(word("OFFSET", o));
      whole(skip);
    }
    i = k - 1;
  }
  return out;
}

}  // namespace oradb::translate
