#pragma once
// Whether an expression of a parse is a condition (a comparison, LIKE, IS ...,
// IN, EXISTS, a Boolean function, or NOT, AND, OR and parentheses over
// conditions) rather than a value, for the public syntax view.
class TLz_Node;

namespace tidewell {

bool IsSyntaxCondition(TLz_Node* node);

}  // namespace tidewell
