#pragma once
// Expressions in the engine's terms: Oracle functions and special forms and
// binds; the operators OperatorCalls left written go through its token road.
// A call's arguments and the words of CAST, EXTRACT and TRIM are placed by
// the outline's calls when it holds the whole statement and the tokens stand
// where it says; by the tokens otherwise.
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

Toks RewriteExpressions(TranslateState& state, const Toks& v);

}  // namespace oradb::translate
