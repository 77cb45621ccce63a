#pragma once
// START WITH / CONNECT BY blocks become a depth-first recursive common table expression.
#include "db/translate/TranslateTokens.h"

namespace oradb::translate {

Toks Hierarchies(const Toks& v);

}  // namespace oradb::translate
