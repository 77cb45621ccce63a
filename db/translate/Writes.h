#pragma once
// Writes into tables: aliases, value counts, column defaults and the checks of
// the values stored (types, sizes, row-id keys).
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

Toks Writes(TranslateState& state, Toks v);

}  // namespace oradb::translate
