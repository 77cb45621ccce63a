#pragma once
// The names read as values that the server calls: a stored function without
// arguments may be written without parentheses (`SELECT f FROM dual`,
// `pkg.f`, `schema.f`). The server reads such a name as a column when a row
// source in scope has a column of that name, and calls the function only
// otherwise; the scopes are read from the grammar's view of the statement.
#include "db/SqlTranslator.h"

#include "tidewell/SyntaxView.h"

#include <QString>

#include <map>

namespace oradb::translate {

// The names of the statement whose view is `root` that call a stored function
// (options.storedFunction tells which names are functions; none without it):
// by the offset where each one's last word ends, the offset where that word
// begins. A name read in a scope whose columns are not all known here stays a
// column (the engine then finds it or refuses it).
std::map<int, int> BareFunctionCalls(const QString& text, const tidewell::SyntaxNode& root, const TranslateOptions& options);

}  // namespace oradb::translate
