#pragma once
// The server's column headings for a query's unnamed select items.
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

Toks Headings(TranslateState& state, const Toks& v);

}  // namespace oradb::translate
