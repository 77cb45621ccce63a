/*
 * Builds the DB2 keyword rows from a .def file at compile time and looks words up in one shared
 * table.
 */
#include "dialects/db2/Db2Keywords.h"

namespace {

constexpr TRWord kRows[] = {
#define LZ_KEYWORD(word, code, kind, classes) {#word, code, static_cast<TTokenType>(kind)},
#include "dialects/db2/db2_keywords.def"
#undef LZ_KEYWORD
};

}  // namespace

namespace Db2Keywords {

const TRWord* Rows() { return kRows; }
int RowCount() { return static_cast<int>(sizeof(kRows) / sizeof(kRows[0])); }

const TLzKeywordTable& Table()
{
    // Made on the first call and kept; later calls share it.
    static const TLzKeywordTable table(kRows, RowCount());
    return table;
}

bool IsKeyword(std::u16string_view id, int& token) { return Table().IsKeyword(id, token); }

}  // namespace Db2Keywords
