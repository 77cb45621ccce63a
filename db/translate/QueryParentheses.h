#pragma once
// A query in brackets where a query stands: `(SELECT ...)`, `((SELECT ...))`,
// `(SELECT ...) UNION (SELECT ...)`, `(SELECT ...) ORDER BY 1`, alone or as
// the query of CREATE VIEW. The server reads it as the query in the brackets;
// the engine reads a bracketed query only as a row source, so each such
// operand is written `SELECT * FROM (operand)`, which gives the same rows,
// columns and order.
#include "db/translate/TranslateTokens.h"

namespace oradb::translate {

Toks QueryParentheses(const Toks& v);

}  // namespace oradb::translate
