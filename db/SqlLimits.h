#pragma once
// The server's limits on what one SQL statement may be written with, checked
// on its tokens before it is translated: names of at most 128 bytes that are
// never empty and hold no double quote (ORA-00972, ORA-01741, ORA-00904),
// string literals of at most 4,000 bytes (ORA-01704) and lists of at most
// 1,000 expressions after IN (ORA-01795). The engine would take each of them.
#include "db/SqlLexer.h"

#include <vector>

namespace oradb {

// Raises EOraError at the offending token; tokens as SignificantTokens gives them.
void CheckSqlLimits(const std::vector<SqlToken>& tokens);

}  // namespace oradb
