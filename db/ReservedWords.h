#pragma once
// The server's reserved words (those it never takes as a name: DATE, SIZE,
// COMMENT, NUMBER, MODE, ...) written unquoted where a statement names a
// column, an alias or a table. The server reads them as keywords there and
// answers with a syntax error; the engine underneath would take most of them
// as names, so they are refused on the statement's tokens before it is
// translated. Quoted ("DATE") they are names like any other.
#include "db/SqlLexer.h"

#include <QString>

namespace oradb {

// Whether an upper-case word is one the server reserves.
bool IsOracleReservedWord(const QString& upperWord);

// Raises the server's error for a reserved word where a name stands:
// ORA-00936 as an operand, ORA-00923 or ORA-00933 as an alias, ORA-00903 as a
// table, ORA-01747 after a dot, ORA-00904 as a column being defined.
// Queries, DML, and the tables and views DDL defines are checked; tokens as
// SignificantTokens gives them.
void CheckReservedWords(const SqlTokens& tokens);

}  // namespace oradb
