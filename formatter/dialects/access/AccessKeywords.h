// The MS Access keyword table (rows in access_keywords.def) and its lookup.
#pragma once

#include <string_view>

#include "model/KeywordTable.h"

namespace AccessKeywords {

int RowCount();

// A word without regard to case: code * 1000 + kind (SELECT gives 301013, COUNT 538012); false,
// token untouched, when the word is no keyword.
bool IsKeyword(std::u16string_view id, int& token);
// The keyword table itself, for a scanner that folds the word as it reads it.
const TLzKeywordTable& Table();
// Whether a keyword never stands for a name, not even where the grammar could read one.
bool NeverName(int code);

}  // namespace AccessKeywords
