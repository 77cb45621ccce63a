/*
 * Expands the two .def lists into constant row arrays and answers look-ups from one table built
 * over each. Each table is made on its first use and then shared by all callers.
 */
#include "dialects/mssql/MssqlKeywords.h"

namespace {

constexpr TRWord kRows[] = {
#define LZ_KEYWORD(word, code, kind, classes) {#word, code, static_cast<TTokenType>(kind)},
#include "dialects/mssql/mssql_keywords.def"
#undef LZ_KEYWORD
};
constexpr int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

constexpr TRWord kSysVars[] = {
#define LZ_SYSVAR(name, code) {#name, code, ttIdentifier},
#include "dialects/mssql/mssql_sysvars.def"
#undef LZ_SYSVAR
};
constexpr int kSysVarCount = static_cast<int>(sizeof(kSysVars) / sizeof(kSysVars[0]));

const TLzKeywordTable& Keywords()
{
    // A function-local static lives until the program ends, so Table() can hand out a reference to
    // it.
    static const TLzKeywordTable table(kRows, kRowCount);
    return table;
}

const TLzKeywordTable& SysVars()
{
    static const TLzKeywordTable table(kSysVars, kSysVarCount);
    return table;
}

}  // namespace

namespace MssqlKeywords {

const TRWord* Rows() { return kRows; }
int RowCount() { return kRowCount; }

bool IsKeyword(std::u16string_view id, int& token) { return Keywords().IsKeyword(id, token); }

const TLzKeywordTable& Table() { return Keywords(); }

bool Issystemvariables(std::u16string_view id, int& code)
{
    // The length test comes first, so reading id[1] is in range. "@@" alone fails, while
    // "@@rowcount" is looked up as "rowcount"; code is written only when a row is found.
    if (id.size() <= 2 || id[0] != u'@' || id[1] != u'@') return false;
    const TRWord* row = SysVars().Find(id.substr(2));
    if (!row) return false;
    code = row->token;
    return true;
}

}  // namespace MssqlKeywords
