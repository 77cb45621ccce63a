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

// The shared classifier steps read these words by the codes of model/TokenCodes.h.
static_assert(static_cast<int>(mysql::RW_SELECT) == static_cast<int>(KW_SELECT));
static_assert(static_cast<int>(mysql::RW_VALUES) == static_cast<int>(KW_VALUES));
static_assert(static_cast<int>(mysql::RW_AS) == static_cast<int>(KW_AS));
static_assert(static_cast<int>(mysql::RW_DELETE) == static_cast<int>(KW_DELETE));
static_assert(static_cast<int>(mysql::RW_MERGE) == static_cast<int>(KW_MERGE));
static_assert(static_cast<int>(mysql::RW_INSERT) == static_cast<int>(KW_INSERT));
static_assert(static_cast<int>(mysql::RW_UPDATE) == static_cast<int>(KW_UPDATE));
static_assert(static_cast<int>(mysql::RW_WITH) == static_cast<int>(KW_WITH));
static_assert(static_cast<int>(mysql::RW_UNION) == static_cast<int>(KW_UNION));
static_assert(static_cast<int>(mysql::RW_INTERSECT) == static_cast<int>(KW_INTERSECT));
static_assert(static_cast<int>(mysql::RW_MINUS) == static_cast<int>(KW_MINUS));
static_assert(static_cast<int>(mysql::RW_RETURN) == static_cast<int>(KW_RETURN));
static_assert(static_cast<int>(mysql::RW_ALL) == static_cast<int>(KW_ALL));
static_assert(static_cast<int>(mysql::RW_ON) == static_cast<int>(KW_ON));
static_assert(static_cast<int>(mysql::RW_FOR) == static_cast<int>(KW_FOR));
