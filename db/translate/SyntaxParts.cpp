/*
 * Finds a query's row sources by looking at direct children only, and returns pointers into the
 * caller's tree, which must outlive them unchanged.
 */
#include "db/translate/SyntaxParts.h"

namespace oradb::translate {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

const SyntaxNode* ChildOf(const SyntaxNode& n, SyntaxKind kind) {
  for (const SyntaxNode& c : n.children)
    if (c.kind == kind) return &c;
  return nullptr;
}

bool IsRowSource(SyntaxKind k) {
  return k == SyntaxKind::Table || k == SyntaxKind::Subquery || k == SyntaxKind::Join || k == SyntaxKind::Other ||
         k == SyntaxKind::Pivot || k == SyntaxKind::Unpivot;
}

std::vector<const SyntaxNode*> FromSources(const SyntaxNode& query) {
  std::vector<const SyntaxNode*> out;
  // A query without a FROM gives an empty list.
  if (const SyntaxNode* from = ChildOf(query, SyntaxKind::From))
    for (const SyntaxNode& c : from->children)
      if (IsRowSource(c.kind)) out.push_back(&c);
  return out;
}

std::vector<const SyntaxNode*> LeafRowSources(std::vector<const SyntaxNode*> open) {
  std::vector<const SyntaxNode*> out;
  // The by-value list serves as a stack, so nested joins open without recursion: A, Join(Join(B,
  // C), D) gives D, C, B, A.
  while (!open.empty()) {
    const SyntaxNode* s = open.back();
    open.pop_back();
    if (s->kind != SyntaxKind::Join) {
      // A subquery counts as a leaf; its own FROM is not entered.
      out.push_back(s);
      continue;
    }
    for (const SyntaxNode& c : s->children)
      if (IsRowSource(c.kind)) open.push_back(&c);
  }
  return out;
}

}  // namespace oradb::translate
