#pragma once
// Expressions in the engine's terms: Oracle functions and special forms,
// binds, date arithmetic, division and ||.
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

Toks RewriteExpressions(TranslateState& state, const Toks& v);

}  // namespace oradb::translate
