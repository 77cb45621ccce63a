#include "dialects/oracle/OracleKeywords.h"

#include <algorithm>
#include <array>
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

// Sort key of one character: case folded, "_" before digits and letters.
inline unsigned Key(unsigned c)
{
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c == '_') return 1;
    return c;
}

int CompareKey(const char* a, std::size_t alen, const char* b)
{
    std::size_t i = 0;
    for (; i < alen && b[i] != 0; ++i) {
        const unsigned x = Key(static_cast<unsigned char>(a[i]));
        const unsigned y = Key(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (i == alen) return b[i] == 0 ? 0 : -1;
    return 1;
}

// The rows in lookup order (the .def keeps them so; sorting once guards the search).
const std::array<const TRWord*, kRowCount>& SortedRows()
{
    static const auto rows = [] {
        std::array<const TRWord*, kRowCount> r{};
        for (int i = 0; i < kRowCount; ++i) r[static_cast<std::size_t>(i)] = &kRows[i];
        std::sort(r.begin(), r.end(), [](const TRWord* a, const TRWord* b) {
            return CompareKey(a->words, std::strlen(a->words), b->words) < 0;
        });
        return r;
    }();
    return rows;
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
        word[i] = static_cast<char>(c);
    }
    const auto& rows = SortedRows();
    int lo = 0;
    int hi = kRowCount - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const TRWord* row = rows[static_cast<std::size_t>(mid)];
        const int c = CompareKey(word, id.size(), row->words);
        if (c == 0) {
            token = row->token * 1000 + static_cast<int>(row->tokentype);
            return true;
        }
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return false;
}

}  // namespace OracleKeywords
