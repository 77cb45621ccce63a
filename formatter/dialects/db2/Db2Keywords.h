// The DB2 keyword table (rows in db2_keywords.def) and its lookup.
#pragma once

#include <string_view>

#include "model/KeywordTable.h"

namespace Db2Keywords {

const TRWord* Rows();
int RowCount();

// A word without regard to case: code * 1000 + kind (SELECT gives 301013, ASC 584012); false,
// token untouched, when the word is no keyword.
bool IsKeyword(std::u16string_view id, int& token);
// The keyword table itself, for a scanner that folds the word as it reads it.
const TLzKeywordTable& Table();

}  // namespace Db2Keywords
