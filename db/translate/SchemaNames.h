#pragma once
// Names used as "X." prefixes: schemas mapped to the engine's database names,
// calls of stored functions, and the prefixes listed for the session.
#include "db/translate/TranslatePass.h"

namespace oradb::translate {

// Calls of stored functions, then "schema." prefixes as the engine's database names
// (only with TranslateOptions::schemaName).
void SchemaNames(TranslateState& state, Toks& v);
// schema.view of another user's view over other users' objects as the
// connection's temporary view that stands for it (TranslateOptions::crossView);
// run once the row sources are where the engine reads them.
void CrossSchemaViewNames(const TranslateOptions& options, Toks& v);
// The names used as "X." prefixes, the candidate schemas.
void CollectQualifiers(const Toks& v, Translation& tr);

}  // namespace oradb::translate
