#pragma once
// CREATE TABLE ... AS query: a column that copies a plain column of a table
// takes that column's declared type (its length, precision and scale) and its
// NOT NULL, as on the server; no other constraint and no default comes with it.
// A CAST's column takes the type it names, and any other expression's the type
// the server gives it where the type pass knows its kind: NUMBER, DATE, a
// literal's CHAR(n) (its values blank-padded), VARCHAR2 as long as its
// operands make it (4000 where that is not known).
#include <QString>

namespace oradb::ddl {

class DdlContext;
struct DdlStatement;

// owner.name was just made from the query that begins at s.t[queryAt].
void TakeQueriedColumnTypes(DdlContext& ctx, const DdlStatement& s, size_t queryAt, const QString& owner, const QString& name);

}  // namespace oradb::ddl
