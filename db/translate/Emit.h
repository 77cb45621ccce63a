#pragma once
// The engine's text of the final tokens, with the map of its offsets to the source.
#include "db/SqlTranslator.h"
#include "db/translate/TranslateTokens.h"

namespace oradb::translate {

// The tokens as the engine's text (tr.sql) and its map of offsets (tr.map).
void EmitSql(const Toks& v, Translation& tr);

}  // namespace oradb::translate
