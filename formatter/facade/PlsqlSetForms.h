#pragma once
// The multiset forms within a PL/SQL expression (MEMBER OF, SUBMULTISET, IS
// EMPTY, IS A SET, the MULTISET operators, CARDINALITY, SET, CAST (MULTISET
// (query) AS type) and the brackets around their operands) as parts of the
// public PL/SQL view, nested by the operands that hold them.
#include "tidewell/PlsqlView.h"

#include <functional>
#include <string>
#include <vector>

class TLz_Node;
class TSourceToken;

namespace tidewell {

// Where a token stands in the unit's text; throws std::logic_error when it cannot be placed.
using PlsqlTokenPlace = std::function<SyntaxSpan(TSourceToken*)>;

// The forms within the expression `expr` (whose span is `whole`), in the order of the text;
// forms inside another form's operand are that operand's children. A query inside the
// expression is not entered: its SQL is read by its own grammar.
std::vector<PlsqlPart> PlsqlSetForms(TLz_Node* expr, SyntaxSpan whole, const std::u16string& text, const PlsqlTokenPlace& place);

}  // namespace tidewell
