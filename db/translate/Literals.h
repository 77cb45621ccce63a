#pragma once
// Literals read as the server reads them: strings compared with dates, and LIKE's ESCAPE.
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

Toks DateLiterals(TranslateState& state, const Toks& v);
Toks LikeEscapes(TranslateState& state, Toks v);

}  // namespace oradb::translate
