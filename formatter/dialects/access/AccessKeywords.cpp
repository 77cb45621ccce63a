/*
 * Expands access_keywords.def twice, once into the rows behind the lookup table and once into a
 * sorted list of codes that NeverName searches. Both are built on first use and shared from then
 * on.
 */
#include "dialects/access/AccessKeywords.h"

#include <algorithm>
#include <array>

namespace {

constexpr TRWord kRows[] = {
#define LZ_KEYWORD(word, code, kind, classes) {#word, code, static_cast<TTokenType>(kind)},
#include "dialects/access/access_keywords.def"
#undef LZ_KEYWORD
};

}  // namespace

namespace AccessKeywords {

int RowCount() { return static_cast<int>(sizeof(kRows) / sizeof(kRows[0])); }

const TLzKeywordTable& Table()
{
    static const TLzKeywordTable table(kRows, RowCount());
    return table;
}

bool IsKeyword(std::u16string_view id, int& token) { return Table().IsKeyword(id, token); }

bool NeverName(int code)
{
    static const auto codes = [] {
        // Sized for every row although only some are stored; n counts those, and the zeros behind
        // them stay out of both sort and search.
        std::array<int, sizeof(kRows) / sizeof(kRows[0])> c{};
        std::size_t n = 0;
#define LZ_KEYWORD(word, code, kind, classes) \
    if (!((classes) & 1)) c[n++] = code;
#include "dialects/access/access_keywords.def"
#undef LZ_KEYWORD
        // The binary search below depends on this order.
        std::sort(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(n));
        return std::pair{c, n};
    }();
    const auto begin = codes.first.begin();
    return std::binary_search(begin, begin + static_cast<std::ptrdiff_t>(codes.second), code);
}

}  // namespace AccessKeywords
