#include "engine/KeywordTable.h"

#include <cstring>

namespace {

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

}  // namespace

TLzKeywordTable::TLzKeywordTable(const TRWord* rows, int count)
{
    std::size_t size = 1;
    while (size < 2 * static_cast<std::size_t>(count)) size *= 2;
    fSlots.resize(size);
    fMask = size - 1;
    for (int r = 0; r < count; ++r) {
        const TRWord& row = rows[r];
        const std::size_t n = std::strlen(row.words);
        if (n == 0 || n > kMaxWord) continue;  // no looked-up word can match it
        char word[kMaxWord];
        for (std::size_t i = 0; i < n; ++i) word[i] = Fold(row.words[i]);
        std::size_t at = Hash(word, n) & fMask;
        while (fSlots[at].row) at = (at + 1) & fMask;
        TSlot& slot = fSlots[at];
        slot.row = &row;
        slot.length = static_cast<std::uint8_t>(n);
        std::memcpy(slot.folded, word, n);
    }
}

const TRWord* TLzKeywordTable::Find(std::u16string_view id) const
{
    // Keywords are plain ASCII words; anything longer or wider is not one.
    if (id.empty() || id.size() > kMaxWord) return nullptr;
    // Folded and hashed in one pass (the same hash as Hash).
    char word[kMaxWord];
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char16_t c = id[i];
        if (c >= 0x80 || c == 0) return nullptr;
        word[i] = Fold(static_cast<char>(c));
        h = (h ^ static_cast<unsigned char>(word[i])) * 16777619u;
    }
    const std::size_t n = id.size();
    for (std::size_t at = h & fMask;; at = (at + 1) & fMask) {
        const TSlot& slot = fSlots[at];
        if (!slot.row) return nullptr;
        if (slot.length == n && std::memcmp(slot.folded, word, n) == 0) return slot.row;
    }
}

bool TLzKeywordTable::IsKeyword(std::u16string_view id, int& token) const
{
    const TRWord* row = Find(id);
    if (!row) return false;
    token = row->token * 1000 + static_cast<int>(row->tokentype);
    return true;
}
