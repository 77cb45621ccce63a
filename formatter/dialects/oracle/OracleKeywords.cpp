#include "dialects/oracle/OracleKeywords.h"

namespace {

constexpr TRWord kRows[] = {
#define LZ_KEYWORD(word, code, kind, classes) {#word, code, static_cast<TTokenType>(kind)},
#include "dialects/oracle/oracle_keywords.def"
#undef LZ_KEYWORD
};
constexpr int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

// The scanner fills a keyword's token straight from its row: no row may have a code that the
// shared filling treats apart (single characters and the shared codes, all below 301).
constexpr bool AllCodesAreKeywordCodes()
{
    for (const TRWord& row : kRows)
        if (row.token < 301) return false;
    return true;
}
static_assert(AllCodesAreKeywordCodes(), "keyword codes start at 301");

// The keyword table, rows in list order along each search, so that of two rows with the same
// word the earlier is found. A row that no read word can equal (empty,
// too long, a character beyond ASCII or NUL) is left out.
constexpr OracleKeywords::TWordTable BuildWordTable()
{
    OracleKeywords::TWordTable t{};
    std::size_t used = 0;
    for (const TRWord& row : kRows) {
        std::size_t n = 0;
        bool plain = true;
        char folded[TLzKeywordTable::kMaxWord] = {};
        for (; row.words[n] != '\0'; ++n) {
            const auto c = static_cast<unsigned char>(row.words[n]);
            if (n >= TLzKeywordTable::kMaxWord || c >= 0x80) {
                plain = false;
                break;
            }
            folded[n] = LzKeywordFold[c];
        }
        if (!plain || n == 0) continue;
        if (used + n > OracleKeywords::TWordTable::kChars) throw "the keyword characters outgrow the table";
        std::size_t at = OracleKeywords::TWordTable::Start(n, folded[0], folded[n > 1 ? 1 : 0], folded[n - 1]);
        while (t.slots[at].token != 0) at = (at + 1) & (OracleKeywords::TWordTable::kSlots - 1);
        OracleKeywords::TWordSlot& slot = t.slots[at];
        slot.token = row.token;
        slot.tokentype = row.tokentype;
        slot.length = static_cast<uint8_t>(n);
        slot.at = static_cast<uint16_t>(used);
        for (std::size_t i = 0; i < n; ++i) t.chars[used + i] = folded[i];
        used += n;
    }
    return t;
}
static_assert(kRowCount * 4 < static_cast<int>(OracleKeywords::TWordTable::kSlots),
              "the scanner's table stays sparse, so that a search ends after a slot or two");

}  // namespace

constexpr OracleKeywords::TWordTable OracleKeywords::kWordTable = BuildWordTable();

namespace OracleKeywords {

const TRWord* Rows() { return kRows; }
int RowCount() { return kRowCount; }

bool IsKeyword(std::u16string_view id, int& token)
{
    // Keywords are plain ASCII: a wider character makes no keyword (a NUL folds to itself and
    // equals no keyword's character).
    static constexpr std::array<char, 128> kFold = [] {
        std::array<char, 128> f{};
        for (int c = 0; c < 128; ++c) f[c] = LzKeywordFold[static_cast<char16_t>(c)];
        return f;
    }();
    if (id.empty()) return false;
    for (const char16_t c : id)
        if (c >= 0x80) return false;
    const TWordSlot* slot = FindWord(id.data(), id.size(), kFold);
    if (!slot) return false;
    token = slot->token * 1000 + static_cast<int>(slot->tokentype);
    return true;
}

}  // namespace OracleKeywords
