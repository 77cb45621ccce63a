#pragma once
// Clauses the engine writes otherwise: NULLS ordering, FOR UPDATE, RETURNING ... INTO,
// GROUP BY () and the row identity added to a single-table query. Each clause
// is placed by the statement's outline (the library's parse), a sort key an
// earlier pass moved or copied wherever its tokens stand now; a text the
// grammar does not read, or a clause an earlier pass wrote anew or moved, is
// found from its tokens.
#include "db/SqlTranslator.h"
#include "db/translate/TranslateTokens.h"

namespace oradb::translate {

struct TranslateState;

// The server sorts NULLs as the largest values: last ascending, first descending.
Toks NullsOrdering(TranslateState& state, const Toks& v);
// The engine has no row locks: the session takes the schema's write lock for
// FOR UPDATE [OF ...] [NOWAIT|WAIT n|SKIP LOCKED] before the query runs, and the clause goes.
Toks DropForUpdate(TranslateState& state, const Toks& v);
// RETURNING ... INTO :a, :b: the binds go to the translation's intoParams, INTO and them go.
Toks ReturningInto(TranslateState& state, const Toks& v, Translation& tr);
// GROUP BY () makes the whole row set one group: with an aggregate in the
// query block the clause goes (the engine answers one row, as the server
// does even for no rows); without one it is refused.
Toks EmptyGrouping(TranslateState& state, const Toks& v);
// Single-table queries carry their row identity as a last column.
bool AddRowId(TranslateState& state, Toks& v);

}  // namespace oradb::translate
