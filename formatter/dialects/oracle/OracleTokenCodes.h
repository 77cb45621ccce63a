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
