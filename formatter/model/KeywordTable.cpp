/*
 * Builds a hash table over a dialect's keyword rows once, in the constructor, and then answers
 * lookups from it. Slots point into the caller's rows, so these must outlive the table.
 */
#include "model/KeywordTable.h"

static_assert(ttIdentifier == 12 && ttKeyWord == 13 && ttKeyWord_NotUsed == 14,
              "the keyword kinds are stored by number");

TLzKeywordTable::TLzKeywordTable(const TRWord* rows, int count)
{
    // A power of two lets a mask wrap the probe, and the spare slots guarantee an empty one that
    // ends a miss: 100 rows give 256 slots and mask 255.
    std::size_t size = 1;
    while (size < 2 * static_cast<std::size_t>(count)) size *= 2;
    fSlots.resize(size);
    fMask = size - 1;
    for (int r = 0; r < count; ++r) {
        const TRWord& row = rows[r];
        const std::size_t n = std::strlen(row.words);
        if (n == 0 || n > kMaxWord) continue;  // no looked-up word can match it
        TKey key;
        for (std::size_t i = 0; i < n; ++i) key.Add(static_cast<unsigned char>(row.words[i]));
        const std::uint32_t hash = key.Hash();
        // Of two rows with the same folded word, the earlier sits first on the probe path and is
        // the one found.
        std::size_t at = hash & fMask;
        while (fSlots[at].row) at = (at + 1) & fMask;
        TSlot& slot = fSlots[at];
        slot.row = &row;
        slot.hash = hash;
        slot.length = static_cast<std::uint8_t>(n);
        std::memcpy(slot.folded, key.chars, sizeof slot.folded);
    }
}

const TRWord* TLzKeywordTable::Find(std::u16string_view id) const
{
    // Keywords are plain ASCII words; anything longer or wider is not one.
    if (id.empty() || id.size() > kMaxWord) return nullptr;
    TKey key;
    for (const char16_t c : id) key.Add(c);
    return Find(key);
}

bool TLzKeywordTable::IsKeyword(std::u16string_view id, int& token) const
{
    const TRWord* row = Find(id);
    if (!row) return false;
    token = Value(*row);
    return true;
}
