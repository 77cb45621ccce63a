/*
 * Expands the MySQL keyword list into a constant array and looks words up in one shared table,
 * which is built from that array the first time it is asked for.
 */
#include "dialects/mysql/MySQLKeywords.h"

namespace {

constexpr TRWord kRows[] = {
#define LZ_KEYWORD(word, code, kind, classes) {#word, code, static_cast<TTokenType>(kind)},
#include "dialects/mysql/mysql_keywords.def"
#undef LZ_KEYWORD
};

}  // namespace

namespace MySQLKeywords {

const TRWord* Rows() { return kRows; }
int RowCount() { return static_cast<int>(sizeof(kRows) / sizeof(kRows[0])); }

const TLzKeywordTable& Table()
{
    static const TLzKeywordTable table(kRows, RowCount());
    return table;
}

bool IsKeyword(std::u16string_view id, int& token) { return Table().IsKeyword(id, token); }

}  // namespace MySQLKeywords
