#pragma once
// The token road of the (+) rewrite, for texts the grammar does not read.
#include "db/translate/TranslateTokens.h"

namespace oradb::translate {

// Each query block found by its parentheses and keywords, inner blocks first,
// with its (+) markers made LEFT JOINs.
Toks OuterJoinsFromTokens(const Toks& v);

}  // namespace oradb::translate
