#pragma once
// OFFSET / FETCH FIRST row limits as LIMIT ... OFFSET.
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

// OFFSET n ROWS / FETCH FIRST|NEXT n [PERCENT] ROWS ONLY|WITH TIES → LIMIT n
// OFFSET m, each count any expression; PERCENT and WITH TIES counted by a
// query over the block's rows. Each clause and the block it limits are read
// from the statement's outline; a text the grammar does not read, or whose
// clause an earlier pass moved, has them found from its tokens.
Toks RowLimits(TranslateState& state, const Toks& v);
// The same with the outline given (null: the tokens alone place the clauses).
Toks RowLimits(const Toks& v, const StatementOutline* outline);

}  // namespace oradb::translate
