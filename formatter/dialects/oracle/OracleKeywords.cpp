#include "dialects/oracle/OracleKeywords.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr TRWord kRows[] = {
#define LZ_KEYWORD(word, code, kind, classes) {#word, code, static_cast<TTokenType>(kind)},
#include "dialects/oracle/oracle_keywords.def"
#undef LZ_KEYWORD
};
constexpr int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));
constexpr std::size_t kMaxWord = 32;

static_assert(ttIdentifier == 12 && ttKeyWord == 13 && ttKeyWord_NotUsed == 14,
              "the keyword kinds are stored by number");

// Upper case of an ASCII character; keywords match without regard to the case of letters.
inline char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

inline std::uint32_t Hash(const char* s, std::size_t n)
{
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ static_cast<unsigned char>(s[i])) * 16777619u;
    return h;
}

// The rows by the hash of their folded word, open addressing with linear probing; the table is
// at least twice the row count, so a miss ends at an empty slot after a few probes.
struct TKeywordTable {
    static constexpr std::size_t kSize = [] {
        std::size_t n = 1;
        while (n < 2 * static_cast<std::size_t>(kRowCount)) n *= 2;
        return n;
    }();
    struct TSlot {
        const TRWord* row = nullptr;
        std::uint8_t length = 0;
    };
    std::array<TSlot, kSize> slots{};

    TKeywordTable()
    {
        for (const TRWord& row : kRows) {
            const std::size_t n = std::strlen(row.words);
            if (n == 0 || n > kMaxWord) continue;  // no looked-up word can match it
            char word[kMaxWord];
            for (std::size_t i = 0; i < n; ++i) word[i] = Fold(row.words[i]);
            std::size_t at = Hash(word, n) & (kSize - 1);
            while (slots[at].row) at = (at + 1) & (kSize - 1);
            slots[at] = TSlot{&row, static_cast<std::uint8_t>(n)};
        }
    }

    const TRWord* Find(const char* word, std::size_t n) const
    {
        for (std::size_t at = Hash(word, n) & (kSize - 1);; at = (at + 1) & (kSize - 1)) {
            const TSlot& slot = slots[at];
            if (!slot.row) return nullptr;
            if (slot.length != n) continue;
            std::size_t i = 0;
            while (i < n && Fold(slot.row->words[i]) == word[i]) ++i;
            if (i == n) return slot.row;
        }
    }
};

const TKeywordTable& Table()
{
    static const TKeywordTable table;
    return table;
}

}  // namespace

namespace OracleKeywords {

const TRWord* Rows() { return kRows; }
int RowCount() { return kRowCount; }

bool IsKeyword(std::u16string_view id, int& token)
{
    // Keywords are plain ASCII words; anything longer or wider is not one.
    if (id.empty() || id.size() > kMaxWord) return false;
    char word[kMaxWord];
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char16_t c = id[i];
        if (c >= 0x80 || c == 0) return false;
        word[i] = Fold(static_cast<char>(c));
    }
    const TRWord* row = Table().Find(word, id.size());
    if (!row) return false;
    token = row->token * 1000 + static_cast<int>(row->tokentype);
    return true;
}

}  // namespace OracleKeywords
