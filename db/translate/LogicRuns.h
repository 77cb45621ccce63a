#pragma once
// A long run of AND or of OR, as the engine writes it. The engine holds a run
// as a tree one level deeper per operator and refuses a tree more than a
// thousand levels high, though generated SQL writes runs of thousands of
// arms. Both operators are associative in SQL's three-valued logic, so the
// operands between a long run's first and last operator are written in
// brackets of a few operands each, nested: the run stands as high as the
// logarithm of its length (LogicRunHeight), and answers as written.
#include "db/translate/TranslateTokens.h"

namespace oradb::translate {

Toks LogicRuns(const Toks& v);

}  // namespace oradb::translate
