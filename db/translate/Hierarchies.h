#pragma once
// START WITH / CONNECT BY blocks become a depth-first recursive common table expression.
#include "db/translate/TranslateTokens.h"

namespace oradb::translate {

struct TranslateState;

Toks Hierarchies(TranslateState& state, const Toks& v);

}  // namespace oradb::translate
