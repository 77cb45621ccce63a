#pragma once
// The first pass: the statement's tokens as the later passes read them (names upper-cased,
// '' as NULL, date literals as the engine's texts, sequences as calls, named
// arguments in place), and the type conversions the expressions ask for read.
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

// The significant tokens of the statement made ready for the other passes;
// the type pass's findings go into state.types.
Toks Normalize(TranslateState& state, SqlTokens tokens);
// The same with the forms the grammar's reading places taken from `placed`
// (the statement's outline, read from state.text), the tokens placing the
// others; null places every form by the tokens.
Toks Normalize(TranslateState& state, SqlTokens tokens, const StatementOutline* placed);

}  // namespace oradb::translate
