#pragma once
// Subqueries standing for one value, and comparisons with ANY / SOME / ALL.
#include "db/translate/TranslateTokens.h"

namespace oradb::translate {

Toks ScalarSubqueries(const Toks& v);
Toks Quantified(Toks v);

}  // namespace oradb::translate
