#pragma once
// Clauses the engine writes otherwise: NULLS ordering, FOR UPDATE, RETURNING ... INTO,
// and the row identity added to a single-table query.
#include "db/SqlTranslator.h"
#include "db/translate/TranslateTokens.h"

namespace oradb::translate {

// The server sorts NULLs as the largest values: last ascending, first descending.
Toks NullsOrdering(const Toks& v);
// The engine has no row locks: the session takes the schema's write lock for
// FOR UPDATE [OF ...] [NOWAIT|WAIT n|SKIP LOCKED] before the query runs, and the clause goes.
Toks DropForUpdate(const Toks& v);
Toks ReturningInto(const Toks& v, Translation& tr);
// GROUP BY () makes the whole row set one group: with an aggregate in the
// query block the clause goes (the engine answers one row, as the server
// does even for no rows); without one it is refused.
Toks EmptyGrouping(const Toks& v);
// Single-table queries carry their row identity as a last column.
bool AddRowId(Toks& v);

}  // namespace oradb::translate
