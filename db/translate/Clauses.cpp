// Clauses the engine writes otherwise: NULLS ordering, FOR UPDATE, RETURNING ... INTO,
// GROUP BY () and the row identity added to a single-table query. Each pass
// places the clauses by the statement's outline; the token road stays for a
// text the grammar does not read. A sort key an earlier pass moved or copied
// is found by its span wherever it stands; the ORDER BY of one it wrote anew
// is read from the tokens.
#include "db/translate/Clauses.h"

#include "db/ReservedWords.h"
#include "db/translate/OutlineSpans.h"
#include "db/translate/TranslatePass.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace oradb::translate {
namespace {

using Range = std::pair<int, int>;
using Query = StatementOutline::Query;

// Where NULLS FIRST (true) or LAST goes: the index after each sort item.
using NullsPlaces = std::map<int, bool>;

// The items of the ORDER BY at i, read from its tokens.
void scannedSortItems(const Toks& v, int i, NullsPlaces& add) {
  const int n = int(v.size());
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

// Whether the run [first, end) of a sort key already has its NULLS ordering
// after it: a pass that copied the key wrote it (a hierarchy's siblings).
bool nullsWritten(const Toks& v, int first, int end) {
  return (end < int(v.size()) && v[end].word("NULLS")) ||
         (end - first > 2 && v[end - 2].word("NULLS") && (v[end - 1].word("FIRST") || v[end - 1].word("LAST")));
}

// Where the NULLS ordering of a sort key goes: after each run of the tokens
// that stand for its item, wherever an earlier pass moved or copied it (a
// ROWNUM limit's ordered row source, a hierarchy's row source in its walk);
// the first token of each run in `starts`. False when no run stands for it.
bool placeKey(const Toks& v, const SpanRuns& runs, StatementOutline::Span item, bool written, bool descending, NullsPlaces& add,
              std::set<int>& starts) {
  const std::vector<std::pair<int, int>> found = runs.Of(item);
  for (const auto& [first, end] : found) {
    starts.insert(first);
    if (!written && !nullsWritten(v, first, end)) add[end] = descending;
  }
  return !found.empty();
}

// The sort keys the outline has, a query's or a set operation's and those of
// the calls' OVER, WITHIN GROUP and KEEP, placed among the tokens (their
// first tokens in `starts`); false when an earlier pass rewrote one away.
bool treeSortItems(const Toks& v, const StatementOutline& o, NullsPlaces& add, std::set<int>& starts) {
  const SpanRuns runs(v);
  bool all = true;
  for (const StatementOutline::SortKey& key : o.sortKeys) all = placeKey(v, runs, key.item, key.nulls, key.descending, add, starts) && all;
  for (const StatementOutline::Call& call : o.calls)
    for (const StatementOutline::CallClause& c : call.clauses)
      for (const StatementOutline::CallKey& key : c.keys)
        all = placeKey(v, runs, key.item, key.nullsFirst >= 0, key.descending, add, starts) && all;
  return all;
}

// The FOR UPDATE clauses as the outline places them; nullopt when one is not
// there, or the tokens show one the outline does not place.
std::optional<std::vector<Range>> treeForUpdates(const Toks& v, const StatementOutline& o) {
  std::vector<Range> clauses;
  for (const StatementOutline::Span& span : o.forUpdates) {
    const std::optional<Range> r = spanTokens(v, 0, span);
    if (!r || r->first + 1 >= r->second || !v[r->first].word("FOR") || !v[r->first + 1].word("UPDATE")) return std::nullopt;
    clauses.push_back(*r);
  }
  std::sort(clauses.begin(), clauses.end());
  for (int i = 0; i + 1 < int(v.size()); ++i)
    if (v[i].word("FOR") && v[i + 1].word("UPDATE") &&
        std::none_of(clauses.begin(), clauses.end(), [i](const Range& r) { return r.first == i; }))
      return std::nullopt;
  for (size_t c = 1; c < clauses.size(); ++c)
    if (clauses[c].first < clauses[c - 1].second) return std::nullopt;
  return clauses;
}

[[noreturn]] void invalidInto(const OTok& t) {
  throw EOraError(oraInvalidSql, QStringLiteral("invalid SQL statement"), t.src);
}

// RETURNING ... INTO as the outline places it: the statement up to INTO, each
// target a bind; nullopt when the tokens do not stand there (or for BULK
// COLLECT INTO, which the tokens' road refuses).
std::optional<Toks> treeReturning(const Toks& v, const StatementOutline::Write& w, Translation& tr) {
  const int n = int(v.size());
  const int r = indexAt(v, 0, w.returning);
  if (r >= n || v[r].src != w.returning || !v[r].word("RETURNING")) return std::nullopt;
  const int into = indexAt(v, r, w.into);
  if (into >= n || v[into].src != w.into || !v[into].word("INTO")) return std::nullopt;
  int at = into + 1;
  std::vector<QString> params;
  for (const StatementOutline::Span& target : w.intoTargets) {
    const std::optional<Range> t = spanTokens(v, at, target);
    if (!t || (t->first != at && !(t->first == at + 1 && v[at].kind == K::Comma))) return std::nullopt;
    for (int j = t->first; j < t->second; ++j)
      if (v[j].kind != K::Bind) invalidInto(v[j]);
    if (t->second - t->first != 1) invalidInto(v[t->first + 1]);
    params.push_back(v[t->first].text.mid(1).toUpper());
    at = t->second;
  }
  if (at < n) invalidInto(v[at]);
  tr.intoParams.insert(tr.intoParams.end(), params.begin(), params.end());
  return Toks(v.begin(), v.begin() + into);
}

// RETURNING or RETURN ... INTO from the tokens.
Toks scannedReturning(const Toks& v, Translation& tr) {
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
          if (k + 1 == n) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), v[k].srcEnd);
          for (int j = k + 1; j < n; ++j)
            if (v[j].kind == K::Bind) tr.intoParams.push_back(v[j].text.mid(1).toUpper());
            else if (v[j].kind != K::Comma) invalidInto(v[j]);
          Toks out(v.begin(), v.begin() + k);
          out[i].text = QStringLiteral("RETURNING");
          return out;
        }
      }
      // A row change returns its values into variables or binds only (RETURN
      // and RETURNING may also name a column: a qualified name, or one SET
      // writes into).
      const bool clause = v[i].word("RETURNING") && v[i - 1].kind != K::Dot && v[i - 1].kind != K::Comma &&
                          !v[i - 1].word("SET") && !(i + 1 < n && (v[i + 1].kind == K::Op || v[i + 1].kind == K::Dot));
      if (clause && (v[0].word("INSERT") || v[0].word("UPDATE") || v[0].word("DELETE")))
        throw EOraError(925, QStringLiteral("missing INTO keyword"), v[n - 1].srcEnd);
      break;
    }
  }
  return v;
}

// Whether the block [select, group) calls an aggregate (not as a window function).
bool callsAggregate(const Toks& v, int select, int group) {
  for (int k = select + 1; k < group; ++k)
    if (aggregateName(v[k]) && k + 1 < group && v[k + 1].kind == K::LParen) {
      const int after = callTail(v, matchForward(v, k + 1, group), group);
      if (!(after < group && v[after].word("OVER"))) return true;
    }
  return false;
}

[[noreturn]] void refuseEmptyGrouping(const OTok& at) {
  throw EOraError(3001, QStringLiteral("unimplemented feature: GROUP BY () without an aggregate in the embedded database"), at.src);
}

// GROUP BY () of each block as the outline places it: the GROUP of each
// clause to drop; nullopt when a GROUP BY of the outline, or one the tokens
// show, is not where the outline says.
std::optional<std::vector<int>> treeEmptyGroupings(const Toks& v, const StatementOutline& o) {
  const int n = int(v.size());
  std::set<int> placed;
  std::vector<int> drops;
  for (const Query& q : o.queries) {
    if (q.group < 0) continue;
    const int g = indexAt(v, 0, q.group);
    if (g + 2 >= n || v[g].src != q.group || !v[g].word("GROUP") || !v[g + 1].word("BY")) return std::nullopt;
    placed.insert(g);
    const bool empty = g + 3 < n && v[g + 2].kind == K::LParen && v[g + 2].src == q.groupBy.first &&
                       v[g + 3].kind == K::RParen && v[g + 3].srcEnd == q.groupBy.second;
    if (!empty) continue;
    const int s = indexAt(v, 0, q.select);
    if (s >= g || v[s].src != q.select || !v[s].word("SELECT")) return std::nullopt;
    if (!callsAggregate(v, s, g)) refuseEmptyGrouping(v[g]);
    drops.push_back(g);
  }
  for (int g = 0; g + 1 < n; ++g)
    if (v[g].word("GROUP") && v[g + 1].word("BY") && !placed.count(g)) return std::nullopt;
  std::sort(drops.begin(), drops.end());
  return drops;
}

Toks scannedEmptyGrouping(const Toks& v) {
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
    if (!callsAggregate(v, s, g)) refuseEmptyGrouping(v[g]);
    Toks out(v.begin(), v.begin() + g);
    out.insert(out.end(), v.begin() + g + 4, v.end());
    return scannedEmptyGrouping(out);
  }
  return v;
}

// An aggregate called in the select list [1, from) outside parentheses.
bool aggregateItem(const Toks& v, int from) {
  static const char* const aggregates[] = {"COUNT", "SUM", "AVG", "MIN", "MAX", "LISTAGG", "STDDEV",
                                           "VARIANCE", "MEDIAN", "GROUP_CONCAT", "TOTAL",
                                           "PERCENTILE_CONT", "PERCENTILE_DISC"};
  for (int i = 1, depth = 0; i + 1 < from; ++i) {
    if (v[i].kind == K::LParen) ++depth;
    else if (v[i].kind == K::RParen) --depth;
    else if (depth == 0 && v[i + 1].kind == K::LParen)
      for (const char* a : aggregates)
        if (v[i].word(a)) return true;
  }
  return false;
}

// ", ref.ROWID AS "ROWID$"" in front of FROM at `from`.
void insertRowId(Toks& v, int from, const Toks& ref) {
  const OTok& o = v[from];
  Toks add{make(K::Comma, QStringLiteral(","), o)};
  for (const OTok& t : ref) add.push_back(make(t.kind, t.text, o));
  add.push_back(make(K::Dot, QStringLiteral("."), o));
  add.push_back(word("ROWID", o));
  add.push_back(word("AS", o));
  add.push_back(make(K::QuotedIdent, QStringLiteral("\"ROWID$\""), o));
  v.insert(v.begin() + from, add.begin(), add.end());
}

bool plainName(const OTok& t) {
  return t.quoted() || (t.kind == K::Ident && !IsReservedWord(t.text));
}

// The statement's query block and its one table as the outline places them:
// whether the row id was added; nullopt when the tokens do not stand there.
// As on the tokens' road, a block with a second ORDER BY key gets none.
std::optional<bool> treeRowId(Toks& v, const StatementOutline& o) {
  const int n = int(v.size());
  if (o.queries.empty() || o.queries.front().select != v[0].src) return std::nullopt;
  const Query& q = o.queries.front();
  if (q.distinct || q.setOperand || q.group >= 0 || q.having.first >= 0 || q.hierarchy || q.from < 0 || q.orderKeys.size() > 1 ||
      q.sources.size() != 1 || q.sources.front().kind != Query::Source::Table)
    return false;
  const Query::Source& s = q.sources.front();
  const int from = indexAt(v, 0, q.from);
  if (from + 1 >= n || v[from].src != q.from || !v[from].word("FROM") || v[from + 1].src != s.span.first) return std::nullopt;
  const int nameEnd = indexAt(v, from + 1, s.alias.first >= 0 ? s.alias.first : s.span.second);
  const int end = indexAt(v, from + 1, s.span.second);
  if (nameEnd > end || (s.alias.first >= 0 && (nameEnd >= n || v[nameEnd].src != s.alias.first || end != nameEnd + 1)))
    return std::nullopt;
  Toks ref(v.begin() + from + 1, v.begin() + nameEnd);
  const bool plain = (ref.size() == 1 && plainName(ref[0])) ||
                     (ref.size() == 3 && plainName(ref[0]) && ref[1].kind == K::Dot && plainName(ref[2]));
  if (!plain || ref.back().word("DUAL") || (s.alias.first >= 0 && !plainName(v[nameEnd]))) return false;
  if (end < n && !(v[end].word("WHERE") || v[end].word("ORDER"))) return false;
  if (aggregateItem(v, from)) return false;
  if (s.alias.first >= 0) ref = {v[nameEnd]};
  insertRowId(v, from, ref);
  return true;
}

bool scannedRowId(Toks& v) {
  const int n = int(v.size());
  int depth = 0, from = -1;
  for (int i = 1; i < n; ++i) {
    const OTok& t = v[i];
    if (t.kind == K::LParen) ++depth;
    else if (t.kind == K::RParen) --depth;
    else if (depth == 0) {
      if (t.word("FROM") && from < 0) from = i;
      for (const char* w : {"GROUP", "HAVING", "UNION", "MINUS", "INTERSECT", "EXCEPT", "CONNECT", "JOIN"})
        if (t.word(w)) return false;
      if (t.kind == K::Comma && from >= 0) return false;
    }
  }
  if (from < 0 || from + 1 >= n || aggregateItem(v, from)) return false;
  // [schema.]table [alias]
  int k = from + 1;
  auto nameAt = [&](int j) { return j < n && plainName(v[j]); };
  if (!nameAt(k)) return false;
  Toks ref{v[k]};
  ++k;
  if (k + 1 < n && v[k].kind == K::Dot && nameAt(k + 1)) ref = {v[k - 1], v[k], v[k + 1]}, k += 2;
  if (ref.back().word("DUAL")) return false;
  if (nameAt(k)) ref = {v[k]}, ++k;
  if (k < n && !(v[k].word("WHERE") || v[k].word("ORDER"))) return false;
  insertRowId(v, from, ref);
  return true;
}

// The NULLS words written at each place of `add`.
Toks withNulls(const Toks& v, const NullsPlaces& add) {
  const int n = int(v.size());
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

}  // namespace

Toks NullsOrdering(TranslateState& state, const Toks& v) {
  const int n = int(v.size());
  NullsPlaces add;
  std::set<int> starts;  // the first tokens of the items the outline placed
  const StatementOutline* o = state.Outline();
  // The ORDER BYs the passes before write carry their NULLS words (the
  // walk's of a hierarchy), so a statement whose every query block the
  // outline shows has each of its ORDER BYs placed (a query among the keys
  // of a call's OVER, WITHIN GROUP or KEEP is a query block as any). The
  // others are read from the tokens: a text the grammar does not read, and
  // one whose key an earlier pass wrote anew.
  if (o && treeSortItems(v, *o, add, starts) && state.WholeOutline(v)) return withNulls(v, add);
  for (int i = 0; i + 1 < n; ++i) {
    if (!(v[i].word("ORDER") && v[i + 1].word("BY"))) continue;
    if (i > 0 && v[i - 1].word("SIBLINGS")) continue;
    if (!starts.count(i + 2)) scannedSortItems(v, i, add);
  }
  return withNulls(v, add);
}

Toks DropForUpdate(TranslateState& state, const Toks& v) {
  const StatementOutline* o = state.Outline();
  if (std::optional<std::vector<Range>> clauses = o ? treeForUpdates(v, *o) : std::nullopt) {
    Toks out;
    int at = 0;
    for (const Range& r : *clauses) {
      out.insert(out.end(), v.begin() + at, v.begin() + r.first);
      at = r.second;
    }
    out.insert(out.end(), v.begin() + at, v.end());
    return out;
  }
  // The tokens' road: FOR UPDATE to the end of its level.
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

Toks ReturningInto(TranslateState& state, const Toks& v, Translation& tr) {
  const StatementOutline* o = state.Outline();
  if (o && o->write && o->write->into >= 0)
    if (std::optional<Toks> out = treeReturning(v, *o->write, tr)) return *out;
  return scannedReturning(v, tr);
}

Toks EmptyGrouping(TranslateState& state, const Toks& v) {
  const StatementOutline* o = state.Outline();
  if (std::optional<std::vector<int>> drops = o ? treeEmptyGroupings(v, *o) : std::nullopt) {
    if (drops->empty()) return v;
    Toks out;
    int at = 0;
    for (int g : *drops) {
      out.insert(out.end(), v.begin() + at, v.begin() + g);
      at = g + 4;
    }
    out.insert(out.end(), v.begin() + at, v.end());
    return out;
  }
  return scannedEmptyGrouping(v);
}

bool AddRowId(TranslateState& state, Toks& v) {
  if (v.size() < 4 || !v[0].word("SELECT") || v[1].word("DISTINCT") || v[1].word("UNIQUE")) return false;
  if (const StatementOutline* o = state.Outline())
    if (std::optional<bool> added = treeRowId(v, *o)) return *added;
  return scannedRowId(v);
}

}  // namespace oradb::translate
