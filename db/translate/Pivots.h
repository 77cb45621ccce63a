#pragma once
// PIVOT and UNPIVOT, lowered before the other passes to the Oracle SQL the
// server means by them, read from the library's syntax view of the statement.
// Each pivoted row source becomes a query in parentheses standing where it
// stood, under the alias it had, so it may be joined, filtered, ordered or
// read from a subquery, a view or a WITH query like any other:
//   PIVOT: the source's columns the clause does not name are grouped by, and
//     each value of the IN list gives one column per aggregate, the aggregate
//     of its argument over the rows whose FOR columns equal the value
//     (agg(CASE WHEN col = value THEN arg END)); the columns are named as the
//     server names them (the value's alias or text, "_" and the aggregate's
//     alias).
//   UNPIVOT: a UNION ALL of one branch per item of the IN list, giving the
//     columns the clause does not name, the item's label in the FOR columns
//     and its columns' values in the value columns, in the server's order
//     (each source row's items in the order of the list), without the rows
//     whose values are all null unless INCLUDE NULLS is written.
// Errors are the server's: ORA-00918 for a column named twice, ORA-01748 for
// a qualified column, ORA-56900 for a bind among the values, ORA-56901 for a
// value that is no constant, ORA-56902 for a PIVOT without an aggregate,
// ORA-00913 / ORA-00947 for an item with more or fewer values than columns.
// PIVOT XML and what the engine cannot name exactly are refused (ORA-03001).
#include "db/SqlTranslator.h"

#include <QString>

namespace oradb::translate {

// The text with every PIVOT and UNPIVOT lowered; the text itself when it has
// none, or when the grammar does not read it (the type pass refuses those).
QString LowerPivots(const QString& sql, const TranslateOptions& options);

}  // namespace oradb::translate
