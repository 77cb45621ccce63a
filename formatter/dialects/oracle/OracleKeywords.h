// The Oracle keyword table (rows in oracle_keywords.def) and its lookup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/LzTypes.h"
#include "engine/KeywordTable.h"

namespace OracleKeywords {

// All rows, in the order of the keyword list.
const TRWord* Rows();
int RowCount();

// The lookup table itself, for the scanner that folds each word while it reads it (inline: the
// scanner asks for it once per word).
inline const TLzKeywordTable& Table()
{
    static const TLzKeywordTable table(Rows(), RowCount());
    return table;
}

// Looks a word up without regard to case. On success sets token to code * 1000 + kind
// (SELECT gives 301013) and answers true; otherwise leaves token alone.
bool IsKeyword(std::u16string_view id, int& token);

}  // namespace OracleKeywords
