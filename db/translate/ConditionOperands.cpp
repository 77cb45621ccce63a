/*
 * Walks a statement's syntax tree and throws ORA-00907 at the first condition that makes up a
 * whole call argument or operator operand. Each node is checked before its children and clauses,
 * so an outer misuse is reported ahead of a nested one. A child is matched to an operand by its
 * span, then judged by its kind. Nothing is rewritten: the pass throws or returns.
 */
#include "db/translate/ConditionOperands.h"

#include "db/OraError.h"

#include "tidewell/SyntaxView.h"

namespace oradb::translate {

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;
using tidewell::SyntaxSpan;

bool isCondition(const SyntaxNode& n) {
  switch (n.kind) {
    case SyntaxKind::Compared:
    case SyntaxKind::Comparison:
    case SyntaxKind::Between:
    case SyntaxKind::In:
    case SyntaxKind::Escape:
    case SyntaxKind::Quantified:
    case SyntaxKind::And:
    case SyntaxKind::Or: return true;
    // Brackets are looked through only when the single child begins after the node's own start, as
    // in (a = b).
    case SyntaxKind::Parenthesis: return n.children.size() == 1 && n.children.front().span.begin > n.span.begin && isCondition(n.children.front());
    default: return false;
  }
}

// The operator that makes n a condition: where the server's parser stops.
int stopOf(const SyntaxNode& n) {
  // For (a = b) the error lands on the =, not on the bracket.
  if (n.kind == SyntaxKind::Parenthesis && !n.children.empty()) return stopOf(n.children.front());
  if (!n.op.empty()) return n.op.begin;
  return n.keyword.empty() ? n.span.begin : n.keyword.begin;
}

// Whether part c is the whole operand, inside brackets or not.
bool fills(const SyntaxSpan& operand, const SyntaxNode& c, const QString& text) {
  if (c.span.begin < operand.begin || c.span.end > operand.end) return false;
  auto only = [&](int from, int to, QChar bracket) {
    for (int k = from; k < to; ++k)
      if (text.at(k) != bracket && !text.at(k).isSpace()) return false;
    return true;
  };
  // With c as a = b, the operand ((a = b)) passes, while x + (a = b) fails at the x.
  return only(operand.begin, c.span.begin, u'(') && only(c.span.end, operand.end, u')');
}

void walk(const SyntaxNode& n, const QString& text, int depth) {
  if (depth > 2000) return;  // the limits pass has bounded a realistic statement's height long before
  bool operands = n.kind == SyntaxKind::Operators;
  if (n.kind == SyntaxKind::Call && !n.keyword.empty()) {
    // Only the last part of a dotted name counts, in any letter case.
    const QString name = text.mid(n.keyword.begin, n.keyword.end - n.keyword.begin).section(u'.', -1).trimmed().toUpper();
    operands = name != u"LNNVL";
  }
  if (operands)
    for (const SyntaxSpan& operand : n.operands)
      for (const SyntaxNode& c : n.children)
        if (fills(operand, c, text) && isCondition(c))
          throw EOraError(907, QStringLiteral("missing right parenthesis"), stopOf(c));
  // LNNVL's own arguments are still walked, so a misplaced condition deeper inside them is
  // refused.
  for (const SyntaxNode& c : n.children) walk(c, text, depth + 1);
  for (const SyntaxNode& c : n.clauses) walk(c, text, depth + 1);
}

}  // namespace

void RefuseConditionOperands(const tidewell::SyntaxNode* view, const QString& text) {
  if (view) walk(*view, text, 0);
}

}  // namespace oradb::translate
