// The T-SQL keyword table (rows in mssql_keywords.def) and the system-variable table (rows in
// mssql_sysvars.def), with their lookups.
#pragma once

#include <string_view>

#include "model/KeywordTable.h"

namespace MssqlKeywords {

const TRWord* Rows();
int RowCount();

// A word without regard to case: code * 1000 + kind (SELECT gives 301013, GO 463012); false,
// token untouched, when the word is no keyword.
bool IsKeyword(std::u16string_view id, int& token);
// The keyword table itself, for a scanner that folds the word as it reads it.
const TLzKeywordTable& Table();
// "@@name": false unless the text is longer than two characters and starts with "@@"; then the
// name after the "@@" is looked up and code is the row's code alone.
bool Issystemvariables(std::u16string_view id, int& code);

}  // namespace MssqlKeywords
