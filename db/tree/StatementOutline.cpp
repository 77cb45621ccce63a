#include "db/tree/StatementOutline.h"

#include "db/SqlWords.h"

#include "tidewell/SyntaxView.h"

#include <algorithm>

namespace oradb {

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

StatementOutline::Span spanOf(const tidewell::SyntaxSpan& s) {
  return {s.begin, s.end};
}

const SyntaxNode* part(const SyntaxNode& n, SyntaxKind kind) {
  for (const SyntaxNode& c : n.children)
    if (c.kind == kind) return &c;
  return nullptr;
}

// The terms of a top-level AND chain.
void conjuncts(const SyntaxNode& term, StatementOutline::Block& b) {
  if (term.kind == SyntaxKind::And) {
    for (const SyntaxNode& side : term.children) conjuncts(side, b);
    return;
  }
  b.conjuncts.push_back(spanOf(term.span));
  b.comparisons.push_back(term.kind == SyntaxKind::Comparison || term.kind == SyntaxKind::Between);
}

// A WHERE clause's place and terms; false when the view has no condition in it.
bool readWhere(const SyntaxNode& where, StatementOutline::Block& b) {
  if (where.children.empty() || where.keyword.empty()) return false;
  b.where = where.keyword.begin;
  conjuncts(where.children.front(), b);
  b.stop = where.span.end;
  return true;
}

void readQuery(const SyntaxNode& q, bool setOperand, StatementOutline& o) {
  const SyntaxNode* from = part(q, SyntaxKind::From);
  const SyntaxNode* where = part(q, SyntaxKind::Where);
  if (!from || !where || q.keyword.empty() || from->keyword.empty()) return;
  StatementOutline::Block b;
  if (!readWhere(*where, b)) return;
  b.select = q.keyword.begin;
  b.from = from->keyword.begin;
  for (SyntaxKind k : {SyntaxKind::Hierarchy, SyntaxKind::GroupBy, SyntaxKind::Having, SyntaxKind::OrderBy})
    if (const SyntaxNode* clause = part(q, k)) b.stop = std::max(b.stop, clause->span.end);
  b.distinct = q.distinct;
  b.groups = part(q, SyntaxKind::GroupBy) || part(q, SyntaxKind::Having);
  b.orders = part(q, SyntaxKind::OrderBy);
  b.setOperand = setOperand;
  o.blocks.push_back(std::move(b));
}

// The table an UPDATE or DELETE writes into, and its own WHERE as a block
// without SELECT and FROM. Returns false for a target that is no [schema.]table.
bool readWrite(const SyntaxNode& w, const QString& sql, StatementOutline& o) {
  const SyntaxNode* name = part(w, SyntaxKind::Target);
  if (!name) return false;
  StatementOutline::Target t;
  t.name = spanOf(name->span);
  // The view names the parts of a plain [schema.]table only.
  std::vector<QString> names;
  for (const SyntaxNode& c : name->children)
    if (c.kind == SyntaxKind::Name) names.push_back(NameOf(TextOf(sql, c.span)));
  if (names.empty() || names.size() > 2) return false;
  if (names.size() == 2) t.schema = names.front();
  t.table = names.back();
  if (const SyntaxNode* alias = part(w, SyntaxKind::Alias)) {
    t.alias = spanOf(alias->span);
    t.aliasName = NameOf(TextOf(sql, alias->span));
  }
  if (!o.target) o.target = t;
  if (const SyntaxNode* where = part(w, SyntaxKind::Where)) {
    StatementOutline::Block b;
    if (readWhere(*where, b)) o.blocks.push_back(std::move(b));
  }
  return true;
}

bool read(const SyntaxNode& n, bool setOperand, const QString& sql, StatementOutline& o) {
  if (n.kind == SyntaxKind::Query) readQuery(n, setOperand, o);
  if ((n.kind == SyntaxKind::Update || n.kind == SyntaxKind::Delete) && !readWrite(n, sql, o)) return false;
  for (const SyntaxNode& c : n.children)
    if (!read(c, n.kind == SyntaxKind::SetOperation, sql, o)) return false;
  return true;
}

}  // namespace

std::optional<StatementOutline> OutlineFromTree(const QString& sql) {
  const std::optional<SyntaxNode> view = tidewell::ParseOracleSyntax(sql.toStdU16String());
  if (!view) return std::nullopt;
  StatementOutline o;
  if (!read(*view, false, sql, o)) return std::nullopt;
  return o;
}

}  // namespace oradb
