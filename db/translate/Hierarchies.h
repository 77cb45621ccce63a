#pragma once
// START WITH / CONNECT BY blocks become a depth-first recursive common table expression.
#include "db/translate/TranslateTokens.h"
#include "db/tree/StatementOutline.h"

namespace oradb::translate {

struct TranslateState;

Toks Hierarchies(TranslateState& state, const Toks& v);
// The same with the outline given (null: the tokens alone place everything).
Toks Hierarchies(TranslateState& state, const Toks& v, const StatementOutline* outline);

}  // namespace oradb::translate
