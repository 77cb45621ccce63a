// TLzKeywordTable: a dialect's keyword rows looked up by word without regard to case.
//
// Every dialect keeps its rows in a .def file (LZ_KEYWORD(word, code, kind, classes)) and
// answers a lookup as code * 1000 + kind. The rows are hashed by their folded word (open
// addressing, at least twice as many slots as rows), so a miss ends after a few probes. A
// lookup cannot fail: a word that is empty, too long or not plain ASCII is simply no keyword.
//
// Every word the scanner reads is looked up, so a scanner builds the lookup's key (the word
// folded to capitals, zero-padded) in the same loop that finds the word's end; the lookup hashes
// the key eight characters at a time and compares a slot's hash and length before its characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Each ASCII character folded to capitals (NUL stays NUL: no keyword holds it).
struct TLzKeywordFoldTable {
    char at[128];
    constexpr char operator[](char16_t c) const { return at[c]; }
};
constexpr TLzKeywordFoldTable MakeLzKeywordFold()
{
    TLzKeywordFoldTable t{};
    for (int c = 0; c < 128; ++c) t.at[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return t;
}
inline constexpr TLzKeywordFoldTable LzKeywordFold = MakeLzKeywordFold();

class TLzKeywordTable {
public:
    // Keywords are at most this long.
    static constexpr std::size_t kMaxWord = 32;

    // A word as the lookup reads it: folded to capitals and zero after its end, so that it
    // hashes and compares eight characters at a time. A word with a character beyond ASCII, a
    // NUL or more than kMaxWord characters can be no keyword: it is marked and no longer kept.
    struct TKey {
        alignas(8) char chars[kMaxWord] = {};
        std::size_t length = 0;
        bool plain = true;

        void Add(char16_t c)
        {
            const char f = c < 0x80 ? LzKeywordFold[c] : '\0';
            if (f == '\0' || length >= kMaxWord) {
                plain = false;
                return;
            }
            chars[length++] = f;
        }
        // A character the caller folded already (not NUL).
        void AddFolded(char f)
        {
            if (length >= kMaxWord) {
                plain = false;
                return;
            }
            chars[length++] = f;
        }
        std::uint32_t Hash() const
        {
            std::uint64_t h = length;
            for (std::size_t i = 0; i < length; i += 8) {
                std::uint64_t x;
                std::memcpy(&x, chars + i, 8);
                h = (h ^ x) * 0x9E3779B97F4A7C15ull;
                h ^= h >> 29;
            }
            return static_cast<std::uint32_t>(h >> 32);
        }
    };

    TLzKeywordTable(const TRWord* rows, int count);

    // The row of a word, or nullptr.
    const TRWord* Find(std::u16string_view id) const;
    const TRWord* Find(const TKey& key) const
    {
        if (!key.plain || key.length == 0)
            return nullptr;
        const std::uint32_t hash = key.Hash();
        for (std::size_t at = hash & fMask;; at = (at + 1) & fMask) {
            const TSlot& slot = fSlots[at];
            if (!slot.row)
                return nullptr;
            if (slot.hash == hash && slot.length == key.length && SameChars(slot.folded, key.chars, key.length))
                return slot.row;
        }
    }
    // code * 1000 + kind of a row (SELECT gives 301013).
    static int Value(const TRWord& row) { return row.token * 1000 + static_cast<int>(row.tokentype); }
    // code * 1000 + kind of a word; false, token untouched, when none.
    bool IsKeyword(std::u16string_view id, int& token) const;

private:
    // A slot keeps the row's word folded to capitals and zero-padded like a key, so that a
    // lookup compares it eight characters at a time as it stands.
    struct TSlot {
        const TRWord* row = nullptr;
        std::uint32_t hash = 0;
        std::uint8_t length = 0;
        alignas(8) char folded[kMaxWord] = {};
    };
    // Both sides are zero after their common length: whole eight-character words compare.
    static bool SameChars(const char* a, const char* b, std::size_t n)
    {
        for (std::size_t i = 0; i < n; i += 8) {
            std::uint64_t x;
            std::uint64_t y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y)
                return false;
        }
        return true;
    }

    std::vector<TSlot> fSlots;
    std::size_t fMask = 0;
};

// For each ASCII character: its capital when `inWord` takes it on a word, else NUL (the word
// ends there); the table LzReadWord reads.
template <class InWord>
constexpr std::array<char, 128> LzMakeWordFold(InWord inWord)
{
    std::array<char, 128> t{};
    for (int c = 1; c < 128; ++c)
        if (inWord(c)) t[c] = LzKeywordFold[static_cast<char16_t>(c)];
    return t;
}

// Reads a word on from `at` into `key` and answers where it ends: an ASCII character goes on
// while `fold` gives its capital (NUL ends the word), a wider one while `wide` takes it (a word
// holding one is no keyword). The scanners' loop for their commonest token, so it is inline.
template <class Wide>
inline std::size_t LzReadWord(std::u16string_view in, std::size_t at, const std::array<char, 128>& fold,
                              TLzKeywordTable::TKey& key, Wide wide)
{
    const std::size_t n = in.size();
    // The characters go in without a bound check each: past kMaxWord they wrap over the kept
    // ones, and the key is then marked no keyword (its characters are never read).
    std::size_t length = key.length;
    for (; at < n; ++at) {
        const char16_t x = in[at];
        if (x < 0x80) {
            const char f = fold[x];
            if (f == '\0') break;
            key.chars[length % TLzKeywordTable::kMaxWord] = f;
            ++length;
        } else {
            if (!wide(x)) break;
            key.plain = false;
        }
    }
    if (length > TLzKeywordTable::kMaxWord) {
        key.plain = false;
        length = TLzKeywordTable::kMaxWord;
    }
    key.length = length;
    return at;
}
