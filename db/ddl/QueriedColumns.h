#pragma once
// CREATE TABLE ... AS query: a column that copies a plain column of a table
// takes that column's declared type (its length, precision and scale) and its
// NOT NULL, as on the server; no other constraint and no default comes with it.
#include <QString>

namespace oradb::ddl {

class DdlContext;
struct DdlStatement;

// owner.name was just made from the query that begins at s.t[queryAt].
void TakeQueriedColumnTypes(DdlContext& ctx, const DdlStatement& s, size_t queryAt, const QString& owner, const QString& name);

}  // namespace oradb::ddl
