// TLzKeywordTable: a dialect's keyword rows looked up by word without regard to case.
//
// Every dialect keeps its rows in a .def file (LZ_KEYWORD(word, code, kind, classes)) and
// answers a lookup as code * 1000 + kind. The rows are hashed by their folded word (open
// addressing, at least twice as many slots as rows), so a miss ends after a few probes. A
// lookup cannot fail: a word that is empty, too long or not plain ASCII is simply no keyword.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/LzTypes.h"

// One row: the keyword in capitals, its token code and its kind (ttIdentifier 12,
// ttKeyWord 13 or ttKeyWord_NotUsed 14).
struct TRWord {
    const char* words;
    int16_t token;
    TTokenType tokentype;
};

class TLzKeywordTable {
public:
    // Keywords are at most this long.
    static constexpr std::size_t kMaxWord = 32;

    TLzKeywordTable(const TRWord* rows, int count);

    // The row of a word, or nullptr.
    const TRWord* Find(std::u16string_view id) const;
    // code * 1000 + kind of a word (SELECT gives 301013); false, token untouched, when none.
    bool IsKeyword(std::u16string_view id, int& token) const;

private:
    // A slot keeps the row's word folded to capitals, so that a lookup compares it as it
    // stands: every word the scanner reads is looked up.
    struct TSlot {
        const TRWord* row = nullptr;
        std::uint8_t length = 0;
        char folded[kMaxWord];
    };
    std::vector<TSlot> fSlots;
    std::size_t fMask = 0;
};
