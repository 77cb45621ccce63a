#pragma once
// The edges of an operand or of one side of a comparison, found from any token
// inside it: across calls, parentheses, CASE, arithmetic and ||.
#include "db/translate/TranslateTokens.h"

namespace oradb::translate {

// One side of a comparison: the expression that ends at j (or starts at j),
// across arithmetic, ||, calls, parentheses and CASE, up to a keyword, a
// comma, another comparison or the enclosing parenthesis. -1 when empty.
bool sideStop(const OTok& t);
int sideStart(const Toks& v, int j);
int sideEnd(const Toks& v, int j);
// Whether [a, b) may be evaluated once more to learn its type: not when it
// takes a sequence value (each evaluation would take another).
bool repeatable(const Toks& v, int a, int b);
// Start of the atom that ends at j, or -1.
int atomStart(const Toks& v, int j);
// End of the atom that starts at j, or -1.
int atomEnd(const Toks& v, int j);
// The operands of the operator at k: where the left one starts (with its
// unary sign and any * / . chain) and where the right one ends.
int operandStart(const Toks& v, int k);
int operandEnd(const Toks& v, int k);

}  // namespace oradb::translate
