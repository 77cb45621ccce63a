#pragma once
// Small readings of the library's syntax view the tree passes share: a part's
// first child of a kind, whether a part is a row source of a FROM, and the
// row sources a list of them stands for once joins are opened.
#include "tidewell/SyntaxView.h"

#include <vector>

namespace oradb::translate {

// The first child of `n` of the kind; null when it has none.
const tidewell::SyntaxNode* ChildOf(const tidewell::SyntaxNode& n, tidewell::SyntaxKind kind);
// A table, subquery, join, table function (Other), PIVOT or UNPIVOT of a FROM.
bool IsRowSource(tidewell::SyntaxKind kind);
// The row sources of a query's FROM, as written (joins whole).
std::vector<const tidewell::SyntaxNode*> FromSources(const tidewell::SyntaxNode& query);
// The row sources of `open` with every join opened into its sides, joins
// themselves left out; the last of `open` comes first, and a join's right
// side before its left.
std::vector<const tidewell::SyntaxNode*> LeafRowSources(std::vector<const tidewell::SyntaxNode*> open);

}  // namespace oradb::translate
