#pragma once
// What a write meets in a column's default (TableShape::defaults): a
// GENERATED ALWAYS identity takes no value written (ORA-32795 for an insert,
// ORA-32796 for an update), a DEFAULT ON NULL column takes its default in
// place of a NULL inserted, and SET column = DEFAULT writes the default (NULL
// for a column without one). A virtual column takes no value written at all
// (ORA-54013 for an insert, ORA-54017 for an update).
#include "db/SqlTranslator.h"
#include "db/translate/TranslateTokens.h"

namespace oradb::translate {

// The value an insert writes into column: COALESCE(value, default) for a
// DEFAULT ON NULL column, the value itself otherwise.
Toks InsertedValue(const Toks& value, const TableShape& shape, const QString& column, const OTok& at);

// A column an UPDATE's SET names.
void CheckUpdatedColumn(const TableShape& shape, const QString& column, const OTok& at);

// The column's default as an operand.
Toks DefaultValue(const TableShape& shape, const QString& column, const OTok& at);

}  // namespace oradb::translate
