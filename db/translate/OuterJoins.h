#pragma once
// Old-style outer joins: the (+) markers of each query block become LEFT JOINs.
#include "db/translate/TranslateTokens.h"

namespace oradb::translate {

Toks OuterJoins(const Toks& v);

}  // namespace oradb::translate
