#pragma once
// A CHECK condition compares a CHAR column with a VARCHAR2 column without
// blank-padding, as the server does (padded only when both sides are CHAR or
// literals). The engine gives a CHAR column the RTRIM collation, which such
// a comparison would take from it; the engine's table text marks the
// comparison with an explicit BINARY collation instead, which the dictionary
// and the rebuilds read past.
#include <QString>

namespace oradb::ddl {

// The engine's CREATE TABLE text with each CHECK comparison of a CHAR column
// with a column of another character type marked; the text itself when none is.
QString MarkUnpaddedChecks(const QString& createSql);

// A CHECK condition read from such a text, without the marks.
QString WithoutUnpaddedMarks(const QString& condition);

}  // namespace oradb::ddl
