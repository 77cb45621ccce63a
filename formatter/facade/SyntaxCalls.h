#pragma once
// The function calls for the public syntax view (SyntaxOptions::calls): each
// call's name, its parentheses, its arguments and the words of the special
// forms (CAST, EXTRACT, TRIM), and what follows its parenthesis (IGNORE NULLS,
// KEEP, WITHIN GROUP, OVER).
#include "tidewell/SyntaxView.h"

#include <optional>

class TLz_FuncCall;

namespace tidewell {

class SyntaxPlaces;

// Whether the view shows a Call for the call: an ordinary call or one of the
// special forms above, written with its parentheses.
bool IsSyntaxCall(TLz_FuncCall* call);
// The Call part of a call; std::logic_error when the view cannot place it.
SyntaxNode SyntaxCall(SyntaxPlaces& at, TLz_FuncCall* call);
// The type of CAST ( x AS type ) as a DataType part (its numbers and the CHAR
// or BYTE of a length); nullopt for any other call, or a type the grammar
// reads as no type name.
std::optional<SyntaxNode> SyntaxCastType(SyntaxPlaces& at, TLz_FuncCall* call);

}  // namespace tidewell
