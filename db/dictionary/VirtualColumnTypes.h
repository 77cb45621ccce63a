#pragma once
// A virtual column written without a type has the type of its expression,
// as the server derives it: NUMBER (no precision) for arithmetic, a character
// type as long as its operands make it (a column's length, the sum for ||,
// the length UPPER, SUBSTR or LPAD give), DATE, and so on. A length that
// cannot be known here is the server's largest (4000 bytes for VARCHAR2).
#include <QString>

#include <utility>
#include <vector>

namespace oradb {

// The declared type text ("NUMBER", "VARCHAR2(14)", "CHAR(3)", "DATE", ...)
// of `expression` (as the user wrote it) over a row of `columns` (name,
// declared type); "VARCHAR2(4000)" when its type is not known here.
QString DerivedColumnType(const QString& expression, const std::vector<std::pair<QString, QString>>& columns);
// The same for an expression whose type the caller knows (`kind`, as
// ExpressionTypeName names it): its length from its operands, which may name
// `columns` as q.name too.
QString DerivedColumnType(const QString& expression, const QString& kind, const std::vector<std::pair<QString, QString>>& columns);

// The expression of a virtual column as the user wrote it, from the engine's
// text after the column's name ([type] GENERATED ALWAYS AS (expression)
// [VIRTUAL]); empty when the text holds none.
QString VirtualExpressionAsWritten(const QString& generated);

// An expression over a row of `columns` as the server shows a virtual
// column's (DATA_DEFAULT): the columns' names quoted, the other names in
// capitals, blanks only between two words ("A"*2, UPPER(SUBSTR("N",1,3))).
QString ShownExpression(const QString& expression, const std::vector<std::pair<QString, QString>>& columns);

}  // namespace oradb
