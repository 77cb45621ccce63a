#pragma once
// OFFSET / FETCH FIRST row limits as LIMIT ... OFFSET.
#include "db/translate/TranslateTokens.h"

namespace oradb::translate {

// OFFSET n ROWS / FETCH FIRST|NEXT n ROWS ONLY → LIMIT n OFFSET m. PERCENT
// and WITH TIES are refused rather than answered differently.
Toks RowLimits(const Toks& v);

}  // namespace oradb::translate
