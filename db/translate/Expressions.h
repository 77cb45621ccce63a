#pragma once
// Expressions in the engine's terms: Oracle functions and special forms and
// binds; the operators OperatorCalls left written go through its token road.
// A call's arguments and the words of CAST, EXTRACT and TRIM, what stands
// inside OVER, the binds and the pseudo-columns are placed by the outline
// when it holds the whole statement and the tokens stand where it says; by
// the tokens otherwise.
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

Toks RewriteExpressions(TranslateState& state, const Toks& v);
// The same pass placing by `outline` (null: by the tokens alone), which must
// have been read from the state's text.
Toks RewriteExpressions(TranslateState& state, const Toks& v, const StatementOutline* outline);

}  // namespace oradb::translate
