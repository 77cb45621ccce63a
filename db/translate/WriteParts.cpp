// Where the parts of a write stand among its tokens: from the statement's
// outline, or from the tokens for a text the grammar does not read.
#include "db/translate/WriteParts.h"

namespace oradb::translate {
namespace {

using Write = StatementOutline::Write;

// A table alias written without AS (the engine needs the AS).
bool bareAlias(const Toks& v, int k) {
  if (k >= int(v.size()) || !nameTok(v[k])) return false;
  for (const char* w : {"SET", "WHERE", "VALUES", "SELECT", "WITH", "RETURNING", "RETURN", "LOG", "PARTITION", "AS"})
    if (v[k].word(w)) return false;
  return true;
}

// The target at k as the outline places it: the names where its span begins,
// the alias (bare, or after AS) where the outline has it.
bool treeTarget(const Toks& v, int k, const StatementOutline* o, WriteTarget& t) {
  if (!o || !o->target || k >= int(v.size()) || v[k].src != o->target->name.first) return false;
  const StatementOutline::Target& target = *o->target;
  const int end = indexAt(v, k, target.name.second);
  if (end <= k) return false;
  int alias = -1;
  if (target.alias.first >= 0) {
    alias = end < int(v.size()) && v[end].word("AS") ? end + 1 : end;
    if (alias >= int(v.size()) || v[alias].src != target.alias.first) return false;
  }
  t = {target.schema, target.table, end, alias};
  return true;
}

// The target at k from its tokens: [schema.]table and a bare alias.
bool tokenTarget(const Toks& v, int k, WriteTarget& t) {
  if (!tableRef(v, k, t.schema, t.table)) return false;
  t.end = k;
  t.alias = bareAlias(v, k) ? k : -1;
  return true;
}

// RETURNING or RETURN outside parentheses, from the tokens.
int returningFromTokens(const Toks& v) {
  int depth = 0;
  for (int j = 0; j < int(v.size()); ++j) {
    if (v[j].kind == K::LParen) ++depth;
    else if (v[j].kind == K::RParen) --depth;
    else if (depth == 0 && (v[j].word("RETURNING") || v[j].word("RETURN"))) return j;
  }
  return -1;
}

// The RETURNING keyword the outline places at or after `from`; -2 when the tokens do not have it there.
int treeReturning(const Toks& v, int from, const Write& w) {
  if (w.returning < 0) return -1;
  const int at = indexAt(v, from, w.returning);
  return at < int(v.size()) && v[at].src == w.returning && v[at].word("RETURNING") ? at : -2;
}

bool treeInsertSource(const Toks& v, const Write& w, InsertParts& p) {
  const int n = int(v.size());
  int k = p.next;
  if (w.columnList.first >= 0) {
    if (k >= n || v[k].kind != K::LParen || v[k].src != w.columnList.first) return false;
    p.open = k;
    p.close = indexAt(v, k, w.columnList.second) - 1;
    if (p.close <= k || v[p.close].kind != K::RParen) return false;
    for (const Write::Column& c : w.columns) {
      const std::optional<Range> r = spanTokens(v, k, c.span);
      if (!r || r->second > p.close) return false;
      p.columns.push_back(*r);
      p.names.push_back(c.name.isEmpty() ? nameOf(v[r->second - 1]) : c.name);
      k = r->second;
    }
    k = p.close + 1;
  }
  if (w.values >= 0) {
    if (k + 1 >= n || !v[k].word("VALUES") || v[k].src != w.values || v[k + 1].kind != K::LParen) return false;
    p.values = k;
    p.valuesClose = indexAt(v, k + 1, w.valueList.second) - 1;
    if (p.valuesClose <= k + 1 || v[p.valuesClose].kind != K::RParen) return false;
    for (int at = k + 2; const StatementOutline::Span& item : w.valueItems) {
      const std::optional<Range> r = spanTokens(v, at, item);
      if (!r || r->second > p.valuesClose) return false;
      p.items.push_back(*r);
      at = r->second;
    }
  } else if (w.query) {
    p.query = k;
  }
  return true;
}

void tokenInsertSource(const Toks& v, InsertParts& p) {
  const int n = int(v.size());
  int k = p.next;
  if (k < n && v[k].kind == K::LParen && !(k + 1 < n && (v[k + 1].word("SELECT") || v[k + 1].word("WITH")))) {
    p.open = k;
    p.close = matchForward(v, k, n);
    for (auto [a, b] : splitCommas(v, k + 1, p.close)) {
      p.columns.push_back({a, b});
      p.names.push_back(b > a ? nameOf(v[b - 1]) : QString());
    }
    k = p.close + 1;
  }
  if (k + 1 < n && v[k].word("VALUES") && v[k + 1].kind == K::LParen) {
    p.values = k;
    p.valuesClose = matchForward(v, k + 1, n);
    p.items = splitCommas(v, k + 2, p.valuesClose);
  } else if (k < n && (v[k].word("SELECT") || v[k].word("WITH") || v[k].kind == K::LParen)) {
    p.query = k;
  }
}

// The SET items as the outline places them; false when the tokens do not stand there.
bool treeSetItems(const Toks& v, const Write& w, UpdateParts& p) {
  const int n = int(v.size());
  if (w.assignments.empty()) return false;
  int at = p.set + 1;
  for (const Write::Assignment& a : w.assignments) {
    if (!p.items.empty()) {
      if (at >= n || v[at].kind != K::Comma) return false;
      ++at;
    }
    const std::optional<Range> r = spanTokens(v, at, a.span);
    if (!r || r->first != at) return false;
    UpdateParts::Item item{r->first, r->second, r->second};
    if (a.value.first >= 0) {
      const int value = indexAt(v, r->first, a.value.first);
      if (value > r->first && value < r->second && v[value - 1].op("=")) item.eq = value - 1;
    }
    p.items.push_back(item);
    at = r->second;
  }
  p.end = at;
  p.returning = treeReturning(v, p.end, w);
  return p.returning != -2;
}

void tokenSetItems(const Toks& v, UpdateParts& p) {
  const int n = int(v.size());
  int end = p.set + 1;
  for (int depth = 0; end < n; ++end) {
    if (v[end].kind == K::LParen) ++depth;
    else if (v[end].kind == K::RParen) --depth;
    else if (depth == 0 && (v[end].word("WHERE") || v[end].word("RETURNING") || v[end].word("RETURN") || v[end].word("LOG")))
      break;
  }
  p.end = end;
  for (auto [a, b] : splitCommas(v, p.set + 1, end)) {
    int eq = a;
    for (int d = 0; eq < b; ++eq) {
      if (v[eq].kind == K::LParen) ++d;
      else if (v[eq].kind == K::RParen) --d;
      else if (d == 0 && v[eq].op("=")) break;
    }
    p.items.push_back({a, eq, b});
  }
}

const Write* writeOf(const StatementOutline* o, Write::Kind kind) {
  return o && o->write && o->write->kind == kind ? &*o->write : nullptr;
}

// A query written as the target (UPDATE (SELECT ...) SET ...): such a write
// is lowered to one of its base table before translation
// (db/tree/QueryTargets.h), so there are no parts to place here and the text
// goes on as written, for the engine to refuse.
bool queryTarget(const StatementOutline* o) {
  return o && o->target && o->target->query;
}

}  // namespace

bool InsertTargetOf(const Toks& v, const StatementOutline* outline, InsertParts& p) {
  const int n = int(v.size());
  if (n < 3 || !v[0].word("INSERT") || !v[1].word("INTO")) return false;
  if (!(writeOf(outline, Write::Insert) && !queryTarget(outline) && treeTarget(v, 2, outline, p.target))) {
    if (!tokenTarget(v, 2, p.target)) return false;
    const int k = p.target.end;
    if (p.target.alias < 0 && k + 1 < n && v[k].word("AS")) p.target.alias = k + 1;
  }
  p.next = p.target.alias >= 0 ? p.target.alias + 1 : p.target.end;
  return true;
}

void InsertSource(const Toks& v, const StatementOutline* outline, InsertParts& p) {
  const Write* w = writeOf(outline, Write::Insert);
  if (w && outline->target && v[2].src == outline->target->name.first) {
    InsertParts tree = p;
    if (treeInsertSource(v, *w, tree)) {
      p = std::move(tree);
      return;
    }
  }
  tokenInsertSource(v, p);
}

bool UpdatePartsOf(const Toks& v, const StatementOutline* outline, UpdateParts& p) {
  const int n = int(v.size());
  if (n < 3 || !v[0].word("UPDATE") || queryTarget(outline)) return false;
  const Write* w = writeOf(outline, Write::Update);
  const bool tree = w && treeTarget(v, 1, outline, p.target);
  if (!tree && !tokenTarget(v, 1, p.target)) return false;
  const int k = p.target.alias >= 0 ? p.target.alias + 1 : p.target.end;
  p.set = k < n && v[k].word("SET") ? k : -1;
  if (tree && p.set >= 0) {
    UpdateParts read = p;
    if (treeSetItems(v, *w, read)) {
      p = std::move(read);
      return true;
    }
  }
  if (p.set >= 0) tokenSetItems(v, p);
  p.returning = returningFromTokens(v);
  return true;
}

bool DeletePartsOf(const Toks& v, const StatementOutline* outline, DeleteParts& p) {
  if (v.size() < 3 || !v[0].word("DELETE") || queryTarget(outline)) return false;
  const int k = v[1].word("FROM") ? 2 : 1;
  const Write* w = writeOf(outline, Write::Delete);
  if (w && treeTarget(v, k, outline, p.target)) {
    p.returning = treeReturning(v, p.target.end, *w);
    if (p.returning != -2) return true;
  } else if (!tokenTarget(v, k, p.target)) {
    return false;
  }
  p.returning = returningFromTokens(v);
  return true;
}

}  // namespace oradb::translate
