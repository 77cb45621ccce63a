#pragma once
// Comparisons that the type pass found to need the server's collation
// (CHAR blank-padding and the like) get it.
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

Toks Collations(TranslateState& state, const Toks& v);

}  // namespace oradb::translate
