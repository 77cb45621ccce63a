#pragma once
// Oracle token codes: RW_<word> for every keyword of the Oracle keyword table and the
// context codes of the Oracle tokenizing pass. Shared codes are in model/TokenCodes.h.
#include "model/TokenCodes.h"

enum TLzOracleTokenCode : int {
#define LZ_KEYWORD(word, code, kind, classes) RW_##word = code,
#include "dialects/oracle/oracle_keywords.def"
#undef LZ_KEYWORD
#define LZ_TOKEN(name, code) name = code,
#include "dialects/oracle/oracle_tokens.def"
#undef LZ_TOKEN
};

// The shared classifier steps read these words by the codes of model/TokenCodes.h.
static_assert(static_cast<int>(RW_SELECT) == static_cast<int>(KW_SELECT));
static_assert(static_cast<int>(RW_VALUES) == static_cast<int>(KW_VALUES));
static_assert(static_cast<int>(RW_GO) == static_cast<int>(KW_GO));
static_assert(static_cast<int>(RW_EXEC) == static_cast<int>(KW_EXEC));
static_assert(static_cast<int>(RW_EXECUTE) == static_cast<int>(KW_EXECUTE));
static_assert(static_cast<int>(RW_AS) == static_cast<int>(KW_AS));
static_assert(static_cast<int>(RW_DELETE) == static_cast<int>(KW_DELETE));
static_assert(static_cast<int>(RW_MERGE) == static_cast<int>(KW_MERGE));
static_assert(static_cast<int>(RW_INSERT) == static_cast<int>(KW_INSERT));
static_assert(static_cast<int>(RW_UPDATE) == static_cast<int>(KW_UPDATE));
static_assert(static_cast<int>(RW_WITH) == static_cast<int>(KW_WITH));
static_assert(static_cast<int>(RW_UNION) == static_cast<int>(KW_UNION));
static_assert(static_cast<int>(RW_INTERSECT) == static_cast<int>(KW_INTERSECT));
static_assert(static_cast<int>(RW_MINUS) == static_cast<int>(KW_MINUS));
static_assert(static_cast<int>(RW_EXCEPT) == static_cast<int>(KW_EXCEPT));
static_assert(static_cast<int>(RW_RETURN) == static_cast<int>(KW_RETURN));
static_assert(static_cast<int>(RW_ALL) == static_cast<int>(KW_ALL));
static_assert(static_cast<int>(RW_ON) == static_cast<int>(KW_ON));
static_assert(static_cast<int>(RW_FOR) == static_cast<int>(KW_FOR));
