#include "dialects/oracle/OracleKeywords.h"

namespace {

constexpr TRWord kRows[] = {
#define LZ_KEYWORD(word, code, kind, classes) {#word, code, static_cast<TTokenType>(kind)},
#include "dialects/oracle/oracle_keywords.def"
#undef LZ_KEYWORD
};
constexpr int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

}  // namespace

namespace OracleKeywords {

const TRWord* Rows() { return kRows; }
int RowCount() { return kRowCount; }

bool IsKeyword(std::u16string_view id, int& token) { return Table().IsKeyword(id, token); }

}  // namespace OracleKeywords
