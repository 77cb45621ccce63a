/*
 * Copies the parts of a CREATE or ALTER TABLE syntax tree into the flat lists of a
 * StatementOutline, keeping text positions rather than text. The walk starts at the root's direct
 * children: a column definition is read together with its own children, and other nodes are
 * offered to the constraint and table action readers, which ignore kinds they do not handle.
 * Entries are only appended, so a second pass over the same outline would duplicate them.
 */
#include "db/tree/OutlineColumns.h"

namespace oradb {

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;
using Span = StatementOutline::Span;

Span spanOf(const tidewell::SyntaxSpan& s) { return {s.begin, s.end}; }

// A key's or a check's own parts, a column's or the table's.
void readConstraint(const SyntaxNode& n, StatementOutline& o) {
  // Columns of all keys land in one flat list; the grouping by constraint is kept only in the
  // entries readConstraintPart makes.
  if (n.kind == SyntaxKind::PrimaryKey) {
    o.primaryKeyWords.push_back(n.keyword.begin);
    for (const tidewell::SyntaxSpan& c : n.operands) o.keyColumns.push_back(spanOf(c));
  } else if (n.kind == SyntaxKind::Check && !n.operands.empty()) {
    o.checkConditions.push_back(spanOf(n.operands.front()));
  }
}

// Any constraint part, a column's (its entry in columnDefinitions) or the table's (-1).
void readConstraintPart(const SyntaxNode& n, int column, StatementOutline& o) {
  using C = StatementOutline::Constraint;
  C c;
  switch (n.kind) {
  case SyntaxKind::NotNull: c.kind = C::NotNull; break;
  case SyntaxKind::Null: c.kind = C::Null; break;
  case SyntaxKind::PrimaryKey: c.kind = C::PrimaryKey; break;
  case SyntaxKind::Unique: c.kind = C::Unique; break;
  case SyntaxKind::References: c.kind = C::References; break;
  case SyntaxKind::Check: c.kind = C::Check; break;
  // Callers pass nodes of any kind, so a data type or a default ends here without leaving an
  // entry.
  default: return;
  }
  c.span = spanOf(n.span), c.name = spanOf(n.constraintName), c.column = column;
  if (n.kind == SyntaxKind::Check) {
    // A check's first operand is its condition, while the operands of the other kinds are column
    // names.
    if (!n.operands.empty()) c.condition = spanOf(n.operands.front());
  } else {
    for (const tidewell::SyntaxSpan& s : n.operands) c.columns.push_back(spanOf(s));
  }
  if (n.kind == SyntaxKind::References) {
    c.referenced = spanOf(n.op), c.deleteRule = spanOf(n.op2);
    for (const tidewell::SyntaxSpan& s : n.referencedColumns) c.referencedColumns.push_back(spanOf(s));
  }
  o.constraints.push_back(std::move(c));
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
      // ON NULL is known only by the node's op span being non-empty.
      c.defaultWord = p.keyword.begin, c.defaultOnNull = !p.op.empty();
      if (!p.operands.empty()) c.defaultValue = spanOf(p.operands.front());
      break;
    case SyntaxKind::NotNull: c.notNull = true; break;
    case SyntaxKind::PrimaryKey: c.primaryKey = true; break;
    case SyntaxKind::DropIdentity: c.dropIdentity = spanOf(p.span); break;
    case SyntaxKind::Identity:
      c.identity = spanOf(p.span), c.identityKind = spanOf(p.op), c.identityOptions = spanOf(p.op2);
      for (const SyntaxNode& option : p.children) {
        if (option.kind != SyntaxKind::SequenceOption) continue;
        // An option without an operand gets -1, -1, so that readers can tell it from a real
        // position.
        c.identityOptionList.push_back({spanOf(option.span), spanOf(option.keyword),
                                        option.operands.empty() ? Span{-1, -1} : spanOf(option.operands.front()), spanOf(option.op)});
      }
      break;
    default: break;
    }
    readConstraint(p, o);
    // The column is appended only after this function returns, so the current size is the index it
    // will get: with two columns stored, the third one's constraints carry 2. Appending it earlier
    // would shift that link by one.
    readConstraintPart(p, int(o.columnDefinitions.size()), o);
  }
  return c;
}

// An action of ALTER TABLE that drops or renames.
void readTableAction(const SyntaxNode& n, StatementOutline& o) {
  using A = StatementOutline::TableAction;
  A a;
  switch (n.kind) {
  case SyntaxKind::DropColumns: a.kind = A::DropColumns; break;
  case SyntaxKind::DropConstraint: a.kind = A::DropConstraint; break;
  case SyntaxKind::RenameColumn: a.kind = A::RenameColumn; break;
  case SyntaxKind::RenameConstraint: a.kind = A::RenameConstraint; break;
  // Constraints and other nodes reach this function too and add no action.
  default: return;
  }
  a.span = spanOf(n.span), a.word = n.keyword.begin, a.what = spanOf(n.op), a.name = spanOf(n.constraintName);
  for (const tidewell::SyntaxSpan& s : n.operands) a.columns.push_back(spanOf(s));
  o.tableActions.push_back(std::move(a));
}

}  // namespace

void readColumnDefinitions(const SyntaxNode& root, StatementOutline& o) {
  for (const SyntaxNode& n : root.children) {
    // The argument is evaluated before push_back runs, which columnOf relies on when it numbers
    // its constraints.
    if (n.kind == SyntaxKind::ColumnDefinition) o.columnDefinitions.push_back(columnOf(n, o));
    else readConstraint(n, o), readConstraintPart(n, -1, o), readTableAction(n, o);
  }
}

}  // namespace oradb
