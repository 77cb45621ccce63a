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
