#pragma once
// DB2 token codes: RW_<word> for every keyword of the DB2 keyword table and the codes of the DB2
// scanner and tokenizing pass. Shared codes are in model/TokenCodes.h. The grammar and these
// constants come from the same data files; they live in their own namespace so that they can
// stand beside the other dialects' constants.
#include "model/TokenCodes.h"

namespace db2 {

enum TLzDb2TokenCode : int {
#define LZ_KEYWORD(word, code, kind, classes) RW_##word = code,
#include "dialects/db2/db2_keywords.def"
#undef LZ_KEYWORD
#define LZ_TOKEN(name, code) name = code,
#include "dialects/db2/db2_tokens.def"
#undef LZ_TOKEN
};

}  // namespace db2
