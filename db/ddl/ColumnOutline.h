#pragma once
// A column ALTER TABLE's ADD or MODIFY writes, and a constraint its ADD
// writes, as the grammar's outline places them: the roads ColumnClause
// takes when the outline holds every word of the item, each part standing
// on the item's tokens.
#include "db/ddl/ColumnClause.h"
#include "db/tree/StatementOutline.h"

#include <optional>
#include <vector>

namespace oradb::ddl {

// The column written in t[a, b) from its definition in the outline; nullopt
// when the outline has none there, or one a word of which no part covers.
std::optional<ColumnClause> ColumnFromOutline(const QString& sql, const Toks& t, size_t a, size_t b, const StatementOutline& o);

// The table's constraint written in t[a, b) ([CONSTRAINT n] PRIMARY KEY,
// UNIQUE, FOREIGN KEY or CHECK); nullopt when the outline places none over
// exactly those words.
std::optional<ParsedConstraint> ConstraintFromOutline(const QString& sql, const Toks& t, size_t a, size_t b, const StatementOutline& o);

}  // namespace oradb::ddl
