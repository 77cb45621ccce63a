#pragma once
// The function calls for the public syntax view (SyntaxOptions::calls): each
// call's name, its parentheses, its arguments and the words of the special
// forms (CAST, EXTRACT, TRIM), and what follows its parenthesis (IGNORE NULLS,
// KEEP, WITHIN GROUP, OVER).
#include "tidewell/SyntaxView.h"

class TLz_FuncCall;

namespace tidewell {

class SyntaxPlaces;

// Whether the view shows a Call for the call: an ordinary call or one of the
// special forms above, written with its parentheses.
bool IsSyntaxCall(TLz_FuncCall* call);
// The Call part of a call; std::logic_error when the view cannot place it.
SyntaxNode SyntaxCall(SyntaxPlaces& at, TLz_FuncCall* call);

}  // namespace tidewell
