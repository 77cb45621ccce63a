#pragma once
// Subqueries standing for one value, and comparisons with ANY / SOME / ALL.
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

Toks ScalarSubqueries(TranslateState& state, const Toks& v);
Toks Quantified(TranslateState& state, Toks v);

}  // namespace oradb::translate
