#include "db/tree/OutlineColumns.h"

namespace oradb {

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;
using Span = StatementOutline::Span;

Span spanOf(const tidewell::SyntaxSpan& s) { return {s.begin, s.end}; }

// A key's or a check's own parts, a column's or the table's.
void readConstraint(const SyntaxNode& n, StatementOutline& o) {
  if (n.kind == SyntaxKind::PrimaryKey) {
    o.primaryKeyWords.push_back(n.keyword.begin);
    for (const tidewell::SyntaxSpan& c : n.operands) o.keyColumns.push_back(spanOf(c));
  } else if (n.kind == SyntaxKind::Check && !n.operands.empty()) {
    o.checkConditions.push_back(spanOf(n.operands.front()));
  }
}

StatementOutline::ColumnDefinition columnOf(const SyntaxNode& n, StatementOutline& o) {
  StatementOutline::ColumnDefinition c;
  c.span = spanOf(n.span), c.name = spanOf(n.keyword);
  for (const SyntaxNode& p : n.children) {
    switch (p.kind) {
    case SyntaxKind::DataType:
      c.type = spanOf(p.span), c.typeWord = spanOf(p.keyword), c.unit = spanOf(p.op);
      for (const tidewell::SyntaxSpan& s : p.operands) c.typeNumbers.push_back(spanOf(s));
      break;
    case SyntaxKind::Default:
      c.defaultWord = p.keyword.begin, c.defaultOnNull = !p.op.empty();
      if (!p.operands.empty()) c.defaultValue = spanOf(p.operands.front());
      break;
    case SyntaxKind::NotNull: c.notNull = true; break;
    case SyntaxKind::PrimaryKey: c.primaryKey = true; break;
    default: break;
    }
    readConstraint(p, o);
  }
  return c;
}

}  // namespace

void readColumnDefinitions(const SyntaxNode& root, StatementOutline& o) {
  for (const SyntaxNode& n : root.children) {
    if (n.kind == SyntaxKind::ColumnDefinition) o.columnDefinitions.push_back(columnOf(n, o));
    else readConstraint(n, o);
  }
}

}  // namespace oradb
