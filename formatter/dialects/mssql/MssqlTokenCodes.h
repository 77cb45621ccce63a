#pragma once
// T-SQL token codes: RW_<word> for every keyword of the T-SQL keyword table, SV_<name> for the
// system variables and the codes of the T-SQL scanner and tokenizing pass. Shared codes are in
// model/TokenCodes.h. The grammar and these constants come from the same data files.
#include "model/TokenCodes.h"

namespace mssql {

enum TLzMssqlTokenCode : int {
#define LZ_KEYWORD(word, code, kind, classes) RW_##word = code,
#include "dialects/mssql/mssql_keywords.def"
#undef LZ_KEYWORD
#define LZ_TOKEN(name, code) name = code,
#include "dialects/mssql/mssql_tokens.def"
#undef LZ_TOKEN
#define LZ_SYSVAR(name, code) SV_##name = code,
#include "dialects/mssql/mssql_sysvars.def"
#undef LZ_SYSVAR
};

}  // namespace mssql

// The shared classifier steps read these words by the codes of model/TokenCodes.h.
static_assert(static_cast<int>(mssql::RW_SELECT) == static_cast<int>(KW_SELECT));
static_assert(static_cast<int>(mssql::RW_VALUES) == static_cast<int>(KW_VALUES));
static_assert(static_cast<int>(mssql::RW_GO) == static_cast<int>(KW_GO));
static_assert(static_cast<int>(mssql::RW_EXEC) == static_cast<int>(KW_EXEC));
static_assert(static_cast<int>(mssql::RW_EXECUTE) == static_cast<int>(KW_EXECUTE));
static_assert(static_cast<int>(mssql::RW_AS) == static_cast<int>(KW_AS));
static_assert(static_cast<int>(mssql::RW_DELETE) == static_cast<int>(KW_DELETE));
static_assert(static_cast<int>(mssql::RW_MERGE) == static_cast<int>(KW_MERGE));
static_assert(static_cast<int>(mssql::RW_INSERT) == static_cast<int>(KW_INSERT));
static_assert(static_cast<int>(mssql::RW_UPDATE) == static_cast<int>(KW_UPDATE));
static_assert(static_cast<int>(mssql::RW_WITH) == static_cast<int>(KW_WITH));
static_assert(static_cast<int>(mssql::RW_UNION) == static_cast<int>(KW_UNION));
static_assert(static_cast<int>(mssql::RW_INTERSECT) == static_cast<int>(KW_INTERSECT));
static_assert(static_cast<int>(mssql::RW_MINUS) == static_cast<int>(KW_MINUS));
static_assert(static_cast<int>(mssql::RW_EXCEPT) == static_cast<int>(KW_EXCEPT));
static_assert(static_cast<int>(mssql::RW_RETURN) == static_cast<int>(KW_RETURN));
static_assert(static_cast<int>(mssql::RW_ALL) == static_cast<int>(KW_ALL));
static_assert(static_cast<int>(mssql::RW_ON) == static_cast<int>(KW_ON));
static_assert(static_cast<int>(mssql::RW_FOR) == static_cast<int>(KW_FOR));
