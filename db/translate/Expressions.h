#pragma once
// Expressions in the engine's terms: Oracle functions and special forms and
// binds; the operators OperatorCalls left written go through its token road.
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

Toks RewriteExpressions(TranslateState& state, const Toks& v);

}  // namespace oradb::translate
