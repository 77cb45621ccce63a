#pragma once
// The binary operators || + - * / as the engine's calls: a || b || c →
// ORA_CONCAT(a, b, c) (ORA_CONCAT_AS with a mask when the type pass found
// operands that are character values), a + b → ORA_ADD(a, b), a - b →
// ORA_SUB, a * b → ORA_MUL, a / b → ORA_DIV. The engine stores dates as texts
// and would divide integers as integers, so only these calls, which see the
// values, can tell date arithmetic and exact numbers from the engine's own.
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

// Each chain of operators the statement's outline places becomes calls, read
// from the left as the grammar reads it (((a op b) op c) ...), each run of ||
// one call; the operands come from the chain's spans. A chain whose tokens an
// earlier pass moved, and every operator of a text the grammar does not read,
// stays written for OperatorTokens.
Toks OperatorCalls(TranslateState& state, const Toks& v);
// The same with the chains of the given outline (a table definition's, whose
// statement the passes read no outline of).
Toks OperatorCalls(TranslateState& state, const Toks& v, const StatementOutline& outline);

// The token road for what OperatorCalls left written, over the tokens of one
// bracket level whose inner levels are rewritten already: * and / bind
// tighter than || and then + and -, each found left to right with its
// operands read from the tokens around it.
Toks OperatorTokens(const TypeConversions& types, Toks v);

}  // namespace oradb::translate
