// Clauses the engine writes otherwise: NULLS ordering, FOR UPDATE, RETURNING ... INTO,
// and the row identity added to a single-table query.
#include "db/translate/Clauses.h"

#include "db/ReservedWords.h"

#include <map>

namespace oradb::translate {

Toks NullsOrdering(const Toks& v) {
  const int n = int(v.size());
  std::map<int, bool> add;  // index after the item → NULLS FIRST (true) or LAST
  for (int i = 0; i + 1 < n; ++i) {
    if (!(v[i].word("ORDER") && v[i + 1].word("BY"))) continue;
    if (i > 0 && v[i - 1].word("SIBLINGS")) continue;
    int depth = 0, start = i + 2, k = i + 2;
    auto item = [&](int a, int b) {
      if (b <= a) return;
      for (int j = a; j < b; ++j)
        if (v[j].word("NULLS")) return;
      add[b] = v[b - 1].word("DESC");
    };
    for (; k < n; ++k) {
      const OTok& t = v[k];
      if (t.kind == K::LParen) ++depth;
      else if (t.kind == K::RParen) {
        if (depth == 0) break;
        --depth;
      } else if (depth == 0 && t.kind == K::Comma) item(start, k), start = k + 1;
      else if (depth == 0 && (t.word("LIMIT") || t.word("FOR") || t.word("OFFSET") || t.word("FETCH") ||
                              t.word("UNION") || t.word("MINUS") || t.word("INTERSECT") || t.word("EXCEPT") ||
                              t.word("ROWS") || t.word("RANGE")))
        break;
    }
    item(start, k);
  }
  if (add.empty()) return v;
  Toks out;
  for (int i = 0; i <= n; ++i) {
    auto it = add.find(i);
    if (it != add.end()) {
      out.push_back(word("NULLS", v[i - 1]));
      out.push_back(it->second ? word("FIRST", v[i - 1]) : word("LAST", v[i - 1]));
    }
    if (i < n) out.push_back(v[i]);
  }
  return out;
}

Toks DropForUpdate(const Toks& v) {
  Toks out;
  const int n = int(v.size());
  for (int i = 0; i < n; ++i) {
    if (v[i].word("FOR") && i + 1 < n && v[i + 1].word("UPDATE")) {
      int depth = 0, k = i;
      for (; k < n; ++k) {
        if (v[k].kind == K::LParen) ++depth;
        else if (v[k].kind == K::RParen && --depth < 0) break;
      }
      i = k - 1;
      continue;
    }
    out.push_back(v[i]);
  }
  return out;
}

Toks ReturningInto(const Toks& v, Translation& tr) {
  int depth = 0;
  const int n = int(v.size());
  for (int i = 0; i < n; ++i) {
    if (v[i].kind == K::LParen) ++depth;
    else if (v[i].kind == K::RParen) --depth;
    else if (depth == 0 && (v[i].word("RETURNING") || v[i].word("RETURN"))) {
      for (int k = i + 1; k < n; ++k) {
        if (v[k].kind == K::LParen) ++depth;
        else if (v[k].kind == K::RParen) --depth;
        else if (depth == 0 && v[k].word("INTO")) {
          for (int j = k + 1; j < n; ++j)
            if (v[j].kind == K::Bind) tr.intoParams.push_back(v[j].text.mid(1).toUpper());
            else if (v[j].kind != K::Comma)
              throw EOraError(oraInvalidSql, QStringLiteral("invalid SQL statement"), v[j].src);
          Toks out(v.begin(), v.begin() + k);
          out[i].text = QStringLiteral("RETURNING");
          return out;
        }
      }
      break;
    }
  }
  return v;
}

Toks EmptyGrouping(const Toks& v) {
  const int n = int(v.size());
  for (int g = 0; g + 3 < n; ++g) {
    if (!(v[g].word("GROUP") && v[g + 1].word("BY") && v[g + 2].kind == K::LParen && v[g + 3].kind == K::RParen)) continue;
    if (g + 4 < n && !(v[g + 4].kind == K::RParen || v[g + 4].word("HAVING") || v[g + 4].word("ORDER") || v[g + 4].word("UNION") ||
                       v[g + 4].word("MINUS") || v[g + 4].word("INTERSECT") || v[g + 4].word("FETCH") || v[g + 4].word("OFFSET")))
      continue;
    // The block's SELECT: the nearest one before on the same level.
    int s = g - 1;
    for (int depth = 0; s >= 0; --s) {
      if (v[s].kind == K::RParen) ++depth;
      else if (v[s].kind == K::LParen && --depth < 0) break;
      else if (depth == 0 && v[s].word("SELECT")) break;
    }
    bool aggregate = false;
    for (int k = s + 1; k < g && !aggregate; ++k)
      if (aggregateName(v[k]) && k + 1 < g && v[k + 1].kind == K::LParen) {
        const int after = callTail(v, matchForward(v, k + 1, g), g);
        aggregate = !(after < g && v[after].word("OVER"));
      }
    if (!aggregate)
      throw EOraError(3001, QStringLiteral("unimplemented feature: GROUP BY () without an aggregate in the embedded database"), v[g].src);
    Toks out(v.begin(), v.begin() + g);
    out.insert(out.end(), v.begin() + g + 4, v.end());
    return EmptyGrouping(out);
  }
  return v;
}

bool AddRowId(Toks& v) {
  const int n = int(v.size());
  if (n < 4 || !v[0].word("SELECT") || v[1].word("DISTINCT") || v[1].word("UNIQUE")) return false;
  int depth = 0, from = -1;
  static const char* const aggregates[] = {"COUNT", "SUM", "AVG", "MIN", "MAX", "LISTAGG", "STDDEV",
                                           "VARIANCE", "MEDIAN", "GROUP_CONCAT", "TOTAL",
                                           "PERCENTILE_CONT", "PERCENTILE_DISC"};
  for (int i = 1; i < n; ++i) {
    const OTok& t = v[i];
    if (t.kind == K::LParen) ++depth;
    else if (t.kind == K::RParen) --depth;
    else if (depth == 0) {
      if (t.word("FROM") && from < 0) from = i;
      for (const char* w : {"GROUP", "HAVING", "UNION", "MINUS", "INTERSECT", "EXCEPT", "CONNECT", "JOIN"})
        if (t.word(w)) return false;
      if (t.kind == K::Comma && from >= 0) return false;
      if (from < 0 && i + 1 < n && v[i + 1].kind == K::LParen)
        for (const char* a : aggregates)
          if (t.word(a)) return false;
    }
  }
  if (from < 0 || from + 1 >= n) return false;
  // [schema.]table [alias]
  int k = from + 1;
  auto nameAt = [&](int j) { return j < n && (v[j].quoted() || (v[j].kind == K::Ident && !IsReservedWord(v[j].text))); };
  if (!nameAt(k)) return false;
  Toks ref{v[k]};
  ++k;
  if (k + 1 < n && v[k].kind == K::Dot && nameAt(k + 1)) ref = {v[k - 1], v[k], v[k + 1]}, k += 2;
  if (ref.back().word("DUAL")) return false;
  if (nameAt(k)) ref = {v[k]}, ++k;
  if (k < n && !(v[k].word("WHERE") || v[k].word("ORDER"))) return false;
  const OTok& o = v[from];
  Toks add{make(K::Comma, QStringLiteral(","), o)};
  for (const OTok& t : ref) add.push_back(make(t.kind, t.text, o));
  add.push_back(make(K::Dot, QStringLiteral("."), o));
  add.push_back(word("ROWID", o));
  add.push_back(word("AS", o));
  add.push_back(make(K::QuotedIdent, QStringLiteral("\"ROWID$\""), o));
  v.insert(v.begin() + from, add.begin(), add.end());
  return true;
}

}  // namespace oradb::translate
