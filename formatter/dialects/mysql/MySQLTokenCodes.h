#pragma once
// MySQL token codes: RW_<word> for every keyword of the MySQL keyword table and the codes of the
// MySQL scanner. Shared codes are in engine/TokenCodes.h. The grammar and these constants come
// from the same data files; they live in their own namespace so that they can stand beside the
// other dialects' constants.
#include "model/TokenCodes.h"

namespace mysql {

enum TLzMySQLTokenCode : int {
#define LZ_KEYWORD(word, code, kind, classes) RW_##word = code,
#include "dialects/mysql/mysql_keywords.def"
#undef LZ_KEYWORD
#define LZ_TOKEN(name, code) name = code,
#include "dialects/mysql/mysql_tokens.def"
#undef LZ_TOKEN
};

}  // namespace mysql
