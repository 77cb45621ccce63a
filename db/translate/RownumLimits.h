#pragma once
// ROWNUM in a query block's WHERE: its limits become LIMIT, other uses a numbered source.
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

Toks RownumLimits(TranslateState& state, Toks v);
// The same with the outline given (null: the tokens alone place everything).
Toks RownumLimits(TranslateState& state, Toks v, const StatementOutline* outline);

}  // namespace oradb::translate
