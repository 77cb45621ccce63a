// The Oracle keyword table (rows in oracle_keywords.def) and its lookup.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/LzTypes.h"
#include "model/KeywordTable.h"

namespace OracleKeywords {

// All rows, in the order of the keyword list.
const TRWord* Rows();
int RowCount();

// The lookup, which the scanner runs on every word it reads: the rows laid out at compile time in
// a table with a fixed address (no guard, no indirection), found from the word's length and its
// first, second and last letters and checked against the word where it stands in the input, so
// that reading a word makes no folded copy of it. Of two rows with the same word, the earlier
// answers.
struct TWordSlot {
    int16_t token = 0;  // the row's code; 0 marks an empty slot (keyword codes start at 301)
    TTokenType tokentype = ttUnknown;
    uint8_t length = 0;
    uint16_t at = 0;  // where the row's word, folded to capitals, starts in TWordTable::chars
};
struct TWordTable {
    static constexpr std::size_t kSlots = 4096;
    static constexpr std::size_t kChars = 8192;
    // The slot a word's search starts at, from its folded letters.
    static constexpr std::size_t Start(std::size_t length, char first, char second, char last)
    {
        const uint32_t x = static_cast<uint8_t>(first) | static_cast<uint32_t>(static_cast<uint8_t>(second)) << 8 |
                           static_cast<uint32_t>(static_cast<uint8_t>(last)) << 16 |
                           static_cast<uint32_t>(length) << 24;
        return (x * 0x9E3779B1u) >> 20;
    }
    std::array<TWordSlot, kSlots> slots{};
    std::array<char, kChars> chars{};
};
static_assert(TWordTable::kSlots == std::size_t{1} << 12, "Start answers twelve bits");
extern const TWordTable kWordTable;

// The slot of a word of plain ASCII name characters (length from 1), or nullptr; fold gives
// each of its characters' capital.
inline const TWordSlot* FindWord(const char16_t* word, std::size_t length, const std::array<char, 128>& fold)
{
    if (length > TLzKeywordTable::kMaxWord) return nullptr;
    const char first = fold[word[0]];
    const char second = fold[word[length > 1 ? 1 : 0]];
    const char last = fold[word[length - 1]];
    for (std::size_t at = TWordTable::Start(length, first, second, last);; at = (at + 1) & (TWordTable::kSlots - 1)) {
        const TWordSlot& slot = kWordTable.slots[at];
        if (slot.token == 0) return nullptr;
        if (slot.length != length) continue;
        const char* chars = kWordTable.chars.data() + slot.at;
        std::size_t i = 0;
        while (i < length && fold[word[i]] == chars[i]) ++i;
        if (i == length) return &slot;
    }
}

// Looks any text up without regard to case, in the same table. On success sets token to code * 1000 + kind
// (SELECT gives 301013) and answers true; otherwise leaves token alone.
bool IsKeyword(std::u16string_view id, int& token);

}  // namespace OracleKeywords
