#pragma once
// Old-style outer joins: the (+) markers of each query block become LEFT JOINs.
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

Toks OuterJoins(TranslateState& state, const Toks& v);

}  // namespace oradb::translate
