// The Oracle keyword table (rows in oracle_keywords.def) and its lookup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/LzTypes.h"

// One row: the keyword in capitals, its token code and its kind (ttIdentifier 12,
// ttKeyWord 13 or ttKeyWord_NotUsed 14).
struct TRWord {
    const char* words;
    int16_t token;
    TTokenType tokentype;
};

namespace OracleKeywords {

// All rows, in the order of the keyword list.
const TRWord* Rows();
int RowCount();

// Looks a word up without regard to case. On success sets token to code * 1000 + kind
// (SELECT gives 301013) and answers true; otherwise leaves token alone.
bool IsKeyword(std::u16string_view id, int& token);

}  // namespace OracleKeywords
