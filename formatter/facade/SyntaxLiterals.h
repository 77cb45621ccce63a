#pragma once
// The INTERVAL and character literals of the public syntax view, each made
// from the grammar's constant; a constant the view cannot place throws
// std::logic_error, which leaves that one part out.
#include "tidewell/SyntaxView.h"

class TLz_Const;

namespace tidewell {

class SyntaxPlaces;

// Whether a constant is one of these literals (an INTERVAL or a character literal).
bool IsShownLiteral(const TLz_Const* c);
// Its IntervalLiteral (with an IntervalField per field) or StringLiteral part.
SyntaxNode LiteralPart(SyntaxPlaces& at, TLz_Const* c);

}  // namespace tidewell
