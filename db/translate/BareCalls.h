#pragma once
// The names read as values that the server calls: a stored function without
// arguments may be written without parentheses (`SELECT f FROM dual`,
// `pkg.f`, `schema.f`). The server reads such a name as a column when a row
// source in scope has a column of that name, and calls the function only
// otherwise; the scopes are read from the grammar's view of the statement.
// The functions SQL itself writes without parentheses (SESSIONTIMEZONE,
// DBTIMEZONE) yield to a column alike.
#include "db/SqlTranslator.h"

#include "tidewell/SyntaxView.h"

#include <QString>

#include <map>
#include <set>

namespace oradb::translate {

struct BareNames {
  // The names that call a stored function (options.storedFunction tells which
  // names are functions; none without it): by the offset where each one's
  // last word ends, the offset where that word begins. A name read in a scope
  // whose columns are not all known here stays a column (the engine then
  // finds it or refuses it).
  std::map<int, int> calls;
  // Where a function of SQL's own written without parentheses stands as a
  // value, by the offset where the word begins: read as a column of a row
  // source in scope that has its name, else as the function. Such a word
  // found in neither stands as a name (a column defined or written into).
  std::set<int> columns, values;
};

// The bare names of the statement whose view is `root`.
BareNames BareFunctionCalls(const QString& text, const tidewell::SyntaxNode& root, const TranslateOptions& options);

}  // namespace oradb::translate
