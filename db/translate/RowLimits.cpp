// OFFSET / FETCH FIRST row limits as LIMIT ... OFFSET: each clause, its counts
// and the block it limits read from the statement's outline; the token road
// kept for a text the grammar does not read.
#include "db/translate/RowLimits.h"

#include "db/SqlTokens.h"
#include "db/SqlWords.h"

#include <optional>

namespace oradb::translate {
namespace {

using Range = std::pair<int, int>;  // tokens [first, end)

// One row-limiting clause among the tokens, and for PERCENT or WITH TIES the
// parts of the block it limits.
struct LimitClause {
  int first = -1, end = -1;  // the clause's tokens
  Toks skip, take;           // OFFSET's count; FETCH's count (empty without FETCH)
  bool percent = false, ties = false;
  bool plainBlock = false;   // it limits one query block without DISTINCT
  Range body{-1, -1};        // the block from its FROM on, before ORDER BY
  Toks keys;                 // the ORDER BY keys as the count reads them; empty without ORDER BY
  Range rows{-1, -1};        // a DISTINCT block's own text before ORDER BY, whose rows a share counts
};

[[noreturn]] void refuseCounted(const OTok& o) {
  throw EOraError(3001, QStringLiteral("unimplemented feature: FETCH ... PERCENT or WITH TIES of this query in the embedded database"), o.src);
}

// FETCH ... PERCENT and WITH TIES: the LIMIT is counted by a query over the
// rows of the block the clause ends (from its FROM on): COUNT(*) for a
// share of the rows, and for ties the running count over the ORDER BY keys
// up to the last rank taken, so the rows tied with the last one come too.
// The share is of all the block's rows, OFFSET or not: the server takes that
// many after the rows it skips. A share of a DISTINCT block counts its
// distinct rows; other blocks than one query block, and ties of a DISTINCT
// one, are refused.
Toks countedLimit(const Toks& v, const LimitClause& c) {
  const OTok& o = v[c.first];
  bool ties = c.ties;
  const bool distinctShare = c.rows.first >= 0 && c.percent && !c.ties;
  if (!distinctShare && (!c.plainBlock || c.body.first < 0)) refuseCounted(o);
  // Without ORDER BY no row ties with another: WITH TIES takes n rows.
  if (ties && c.keys.empty()) {
    if (!c.percent) return c.take;
    ties = false;
  }
  Toks body;
  if (distinctShare) {
    body = snippet("FROM (", o);
    body.insert(body.end(), v.begin() + c.rows.first, v.begin() + c.rows.second);
    append(body, snippet(")", o));
  } else {
    body.assign(v.begin() + c.body.first, v.begin() + c.body.second);
  }
  const Toks& keys = c.keys;
  auto lex = [&](const char* text) {
    Toks out;
    for (const SqlToken& t : SignificantTokens(QString::fromLatin1(text)))
      out.push_back(make(t.kind, t.kind == K::Ident ? t.text.toUpper() : t.text, o));
    return out;
  };
  // The arithmetic is written as the engine's calls: no later pass places
  // operators this pass writes by the outline.
  Toks share = lex("CEIL(ORA_DIV(ORA_MUL(");  // CEIL(rows * (p) / 100)
  append(share, lex(ties ? "COUNT(*) OVER ()," : "COUNT(*),"));
  append(share, paren(c.take, o));
  append(share, lex("), 100))"));
  Toks r = lex("SELECT");
  if (!ties) {
    append(r, share);
    append(r, lex("FROM (SELECT 1"));
    append(r, body);
    append(r, lex(")"));
    return paren(r, o);
  }
  // the last rank taken: n after the offset, or the share
  Toks last = c.percent ? share : paren(c.take, o);
  if (!c.skip.empty()) {
    Toks sum = lex("ORA_ADD(");
    append(sum, last);
    append(sum, lex(","));
    append(sum, paren(c.skip, o));
    append(sum, lex(")"));
    last = std::move(sum);
  }
  if (!c.skip.empty()) append(r, lex("ORA_SUB("));
  append(r, lex("COALESCE(MAX(\"ORA$C\"), 0)"));
  if (!c.skip.empty()) {
    append(r, lex(","));
    append(r, paren(c.skip, o));
    append(r, lex(")"));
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
  return paren(r, o);
}

// LIMIT take OFFSET skip in place of the clause. The server takes the whole
// part of a count and no rows for a negative one (the engine would take every
// row): MAX(0, TRUNC(n)); and no rows for a NULL count, taken or skipped (the
// engine refuses a NULL).
void emitLimit(Toks& out, const Toks& v, const LimitClause& c) {
  const OTok& o = v[c.first];
  const Toks take = c.percent || c.ties ? countedLimit(v, c) : c.take;
  auto whole = [&](const Toks& count, const char* ifNull) {
    append(out, snippet("COALESCE(MAX(0, TRUNC(", o));
    append(out, count);
    append(out, snippet("))", o));
    append(out, snippet(ifNull, o));
  };
  out.push_back(word("LIMIT", o));
  if (take.empty()) out.push_back(make(K::Number, QStringLiteral("-1"), o));
  else whole(take, ", 0)");
  if (!c.skip.empty()) {
    out.push_back(word("OFFSET", o));
    whole(c.skip, ", 9223372036854775807)");
  }
}

// The index of ROW, ROWS or PERCENT at this depth from k; -1 when none is.
int countEnd(const Toks& v, int k) {
  for (int depth = 0; k < int(v.size()); ++k) {
    if (v[k].kind == K::LParen) ++depth;
    else if (v[k].kind == K::RParen && --depth < 0) break;
    else if (depth == 0 && (v[k].word("ROW") || v[k].word("ROWS") || v[k].word("PERCENT"))) return k;
  }
  return -1;
}

bool fetchAt(const Toks& v, int i) {
  return v[i].word("FETCH") && i + 1 < int(v.size()) && (v[i + 1].word("FIRST") || v[i + 1].word("NEXT"));
}

// Where the token road sees a clause begin: FETCH FIRST|NEXT, or OFFSET
// followed by a count and ROW|ROWS.
bool clauseAt(const Toks& v, int i) {
  return fetchAt(v, i) || (v[i].word("OFFSET") && i > 0 && countEnd(v, i + 1) >= 0);
}

// The block the clause at `at` ends, from its tokens: back to the parenthesis
// that opens it, its FROM and ORDER BY at its own depth.
void scanBlock(const Toks& v, int at, LimitClause& c) {
  int start = at;
  for (int depth = 0; start > 0; --start) {
    const OTok& t = v[start - 1];
    if (t.kind == K::RParen) ++depth;
    else if (t.kind == K::LParen && depth-- == 0) break;
  }
  int from = -1, order = -1;
  c.plainBlock = v[start].word("SELECT");
  for (int j = start, depth = 0; j < at; ++j) {
    if (v[j].kind == K::LParen) ++depth;
    else if (v[j].kind == K::RParen) --depth;
    else if (depth == 0 && (v[j].word("UNION") || v[j].word("MINUS") || v[j].word("INTERSECT") || v[j].word("EXCEPT") ||
                            v[j].word("DISTINCT") || v[j].word("UNIQUE")))
      c.plainBlock = false;
    else if (depth == 0 && from < 0 && v[j].word("FROM")) from = j;
    else if (depth == 0 && v[j].word("ORDER") && j + 1 < at && v[j + 1].word("BY")) order = j;
  }
  if (from < 0) return;
  c.body = {from, order < 0 ? at : order};
  if (order < 0 || !c.ties) return;  // a share alone counts rows, whatever their order
  c.keys.assign(v.begin() + order + 2, v.begin() + at);
  for (const OTok& key : c.keys)
    if (key.kind == K::Number) refuseCounted(key);  // a position names a select item the count does not have
}

// The clause at i from its tokens; nullopt when OFFSET there is a name.
std::optional<LimitClause> scannedClause(const Toks& v, int i) {
  const int n = int(v.size());
  LimitClause c;
  c.first = i;
  int k = i;
  if (!fetchAt(v, i)) {
    const int r = countEnd(v, k + 1);
    if (r < 0) return std::nullopt;
    c.skip.assign(v.begin() + k + 1, v.begin() + r);
    k = r + 1;
  }
  if (k < n && fetchAt(v, k)) {
    const int r = countEnd(v, k + 2);
    if (r < 0) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[k].src);
    c.percent = v[r].word("PERCENT");
    c.ties = (r + 2 < n && v[r + 1].word("WITH") && v[r + 2].word("TIES")) ||
             (c.percent && r + 3 < n && v[r + 2].word("WITH") && v[r + 3].word("TIES"));
    c.take.assign(v.begin() + k + 2, v.begin() + r);
    if (c.take.empty()) c.take.push_back(make(K::Number, QStringLiteral("1"), v[k]));
    k = r + 1;
    // FETCH's count ends in ROW or ROWS (after PERCENT too), then ONLY or WITH
    // TIES: the server takes no clause without them.
    const auto missingKeyword = [&] {
      throw EOraError(905, QStringLiteral("missing keyword"), k < n ? v[k].src : v[n - 1].srcEnd);
    };
    if (c.percent && k < n && (v[k].word("ROW") || v[k].word("ROWS"))) ++k;
    else if (c.percent) missingKeyword();
    if (k < n && v[k].word("ONLY")) ++k;
    else if (k + 1 < n && v[k].word("WITH") && v[k + 1].word("TIES")) k += 2;
    else missingKeyword();
    if (c.percent || c.ties) scanBlock(v, i, c);
  }
  c.end = k;
  return c;
}

// The tokens of a source span, as a token list; nullopt when they no longer stand there.
std::optional<Toks> tokensOf(const Toks& v, int from, StatementOutline::Span span) {
  const std::optional<Range> r = spanTokens(v, from, span);
  if (!r) return std::nullopt;
  return Toks(v.begin() + r->first, v.begin() + r->second);
}

// The value of the select item an ORDER BY key names by its position or its
// alias (the count's query has no select list to name); the key itself for
// any other. Nullopt when the tokens no longer stand where the outline says.
std::optional<Toks> keyValue(const Toks& v, const StatementOutline::Query& q, const Toks& key, int keyAt) {
  const StatementOutline::Query::Item* item = nullptr;
  if (key.size() == 1 && key[0].kind == K::Number) {
    bool ok = false;
    const int n = key[0].text.toInt(&ok);
    if (!ok || n < 1 || n > int(q.items.size())) refuseCounted(key[0]);
    // A * (or t.*) up to the item stands for columns the count does not name.
    for (int k = 0; k < n; ++k) {
      const std::optional<Range> r = spanTokens(v, 0, q.items[size_t(k)].span);
      if (!r) return std::nullopt;
      if (v[r->second - 1].op("*") && (r->second - 1 == r->first || v[r->second - 2].kind == K::Dot)) refuseCounted(key[0]);
    }
    item = &q.items[size_t(n - 1)];
  } else if (key.size() == 1 && nameTok(key[0]) && !q.items.empty()) {
    // An alias, which the server reads before a column of the same name.
    for (const StatementOutline::Query::Item& i : q.items)
      if (i.alias.first >= 0 && i.aliasName == NameOf(key[0].text)) item = &i;
  }
  if (!item) return key;
  const int first = indexAt(v, 0, item->span.first);
  if (first >= keyAt || v[first].src != item->span.first) return std::nullopt;
  int end = indexAt(v, first, item->alias.first >= 0 ? item->alias.first : item->span.second);
  if (item->alias.first >= 0 && end > first && v[end - 1].word("AS")) --end;
  // the heading an earlier pass gave an item without an alias
  if (item->alias.first < 0 && end - first > 2 && v[end - 2].word("AS") && v[end - 1].kind == K::QuotedIdent) end -= 2;
  if (end <= first) return std::nullopt;
  return paren(Toks(v.begin() + first, v.begin() + end), key[0]);
}

// The keys of the block's ORDER BY as the count reads them, each item with its
// ASC, DESC and NULLS ...; false when the tokens no longer stand there.
bool treeKeys(const Toks& v, const StatementOutline::Query& q, int order, LimitClause& c) {
  for (size_t k = 0; k < q.orderItems.size() && k < q.orderKeys.size(); ++k) {
    const std::optional<Range> item = spanTokens(v, order, q.orderItems[k]);
    std::optional<Range> key = spanTokens(v, order, q.orderKeys[k]);
    if (!item || !key || key->first != item->first || key->second > item->second || item->second > c.first) return false;
    // the NULLS ordering an earlier pass wrote stands where the key's last word does
    while (key->second - key->first > 2 && v[key->second - 2].word("NULLS") &&
           (v[key->second - 1].word("FIRST") || v[key->second - 1].word("LAST")))
      key->second -= 2;
    const std::optional<Toks> value = keyValue(v, q, Toks(v.begin() + key->first, v.begin() + key->second), key->first);
    if (!value) return false;
    if (k > 0) c.keys.push_back(make(K::Comma, QStringLiteral(","), v[key->first]));
    append(c.keys, *value);
    c.keys.insert(c.keys.end(), v.begin() + key->second, v.begin() + item->second);  // ASC, DESC, NULLS ...
  }
  return !c.keys.empty();
}

// The block's FROM and ORDER BY as the outline places them.
bool treeBlock(const Toks& v, const StatementOutline::Query& q, LimitClause& c) {
  c.plainBlock = !q.distinct && q.from >= 0;
  if (q.distinct && q.from >= 0 && c.percent && !c.ties) {
    const int select = indexAt(v, 0, q.select);
    const int end = q.order >= 0 ? indexAt(v, select, q.order) : c.first;
    if (select >= end || end > c.first || v[select].src != q.select || !v[select].word("SELECT")) return false;
    if (q.order >= 0 && (v[end].src != q.order || !v[end].word("ORDER"))) return false;
    c.rows = {select, end};
  }
  if (!c.plainBlock) return true;
  const int from = indexAt(v, 0, q.from);
  if (from >= c.first || v[from].src != q.from || !v[from].word("FROM")) return false;
  int order = -1;
  if (q.order >= 0) {
    order = indexAt(v, from, q.order);
    if (order + 1 >= c.first || v[order].src != q.order || !v[order].word("ORDER") || !v[order + 1].word("BY")) return false;
    if (c.ties && !treeKeys(v, q, order, c)) return false;  // a share alone counts rows, whatever their order
  }
  c.body = {from, order < 0 ? c.first : order};
  return true;
}

// One clause as the outline places it; nullopt when an earlier pass moved its tokens.
std::optional<LimitClause> treeClause(const Toks& v, const StatementOutline& o, const StatementOutline::RowLimit& r) {
  LimitClause c;
  c.first = indexAt(v, 0, r.span.first);
  c.end = indexAt(v, c.first, r.span.second);
  if (c.first >= c.end || v[c.first].src != r.span.first || !clauseAt(v, c.first)) return std::nullopt;
  const OTok& last = v[c.end - 1];
  if (!(last.word("ROW") || last.word("ROWS") || last.word("ONLY") || last.word("TIES"))) return std::nullopt;
  if (r.offset >= 0) {
    std::optional<Toks> skip = tokensOf(v, c.first, r.offsetCount);
    if (!skip) return std::nullopt;
    c.skip = std::move(*skip);
  }
  if (r.fetch >= 0) {
    if (r.fetchCount.first >= 0) {
      std::optional<Toks> take = tokensOf(v, c.first, r.fetchCount);
      if (!take) return std::nullopt;
      c.take = std::move(*take);
    } else {
      c.take.push_back(make(K::Number, QStringLiteral("1"), v[c.first]));
    }
  }
  c.percent = r.percent, c.ties = r.ties;
  if ((c.percent || c.ties) && r.query >= 0 && !treeBlock(v, o.queries[size_t(r.query)], c)) return std::nullopt;
  return c;
}

// Every clause the outline has, placed among the tokens; nullopt when one of
// them, or a clause the tokens show, is not where the outline says.
std::optional<std::vector<LimitClause>> treeClauses(const Toks& v, const StatementOutline& o) {
  std::vector<LimitClause> clauses;
  for (const StatementOutline::RowLimit& r : o.rowLimits) {
    std::optional<LimitClause> c = treeClause(v, o, r);
    if (!c || (!clauses.empty() && c->first < clauses.back().end)) return std::nullopt;
    clauses.push_back(std::move(*c));
  }
  size_t next = 0;
  for (int i = 0; i < int(v.size()); ++i) {
    while (next < clauses.size() && clauses[next].end <= i) ++next;
    const bool inside = next < clauses.size() && clauses[next].first <= i;
    if (!inside && clauseAt(v, i)) return std::nullopt;
  }
  return clauses;
}

class RowLimitPass {
public:
  Toks run(const Toks& v, const StatementOutline* o) const {
    if (o)
      if (std::optional<std::vector<LimitClause>> clauses = treeClauses(v, *o)) return rewrite(v, *clauses);
    return scanned(v);
  }

private:
  static Toks rewrite(const Toks& v, const std::vector<LimitClause>& clauses) {
    Toks out;
    int at = 0;
    for (const LimitClause& c : clauses) {
      out.insert(out.end(), v.begin() + at, v.begin() + c.first);
      emitLimit(out, v, c);
      at = c.end;
    }
    out.insert(out.end(), v.begin() + at, v.end());
    return out;
  }

  // The token road, for a text the grammar does not read.
  static Toks scanned(const Toks& v) {
    Toks out;
    for (int i = 0; i < int(v.size()); ++i) {
      std::optional<LimitClause> c = clauseAt(v, i) ? scannedClause(v, i) : std::nullopt;
      if (!c) {
        out.push_back(v[i]);
        continue;
      }
      emitLimit(out, v, *c);
      i = c->end - 1;
    }
    return out;
  }
};

}  // namespace

Toks RowLimits(TranslateState& state, const Toks& v) { return RowLimits(v, state.Outline()); }

Toks RowLimits(const Toks& v, const StatementOutline* outline) { return RowLimitPass().run(v, outline); }

}  // namespace oradb::translate
