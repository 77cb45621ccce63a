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

}  // namespace

namespace OracleKeywords {

const TRWord* Rows() { return kRows; }
int RowCount() { return kRowCount; }

bool IsKeyword(std::u16string_view id, int& token) { return Table().IsKeyword(id, token); }

}  // namespace OracleKeywords
