#pragma once
// The words the engine does not take as names, in one place:
// - the server's SQL reserved words (DATE, SIZE, COMMENT, NUMBER, MODE, ...),
//   which it never takes as a name unquoted where a statement names a
//   column, an alias, a table or view, an index, a sequence, a user, a role,
//   a synonym or a grantee: it reads them as keywords there and answers with
//   a syntax error. The engine underneath would take most of them as names,
//   so they are refused on the statement's tokens before it runs;
// - PL/SQL's reserved words (BEGIN, CURSOR, TYPE, SQL, ...), no name of a
//   variable, constant, parameter, cursor, exception, type or subprogram;
// - the translator's clause words, which never end an expression as an alias.
// Quoted ("DATE") any of them is a name like any other, and keywords that
// are not reserved (NAME, TEXT, LEVEL in PL/SQL) are names unquoted too.
#include <QString>

namespace oradb {

class WordText;

// Whether an upper-case word is one the server reserves in SQL.
bool IsOracleReservedWord(const QString& upperWord);

// Whether an upper-case word is one PL/SQL reserves.
bool IsPlsqlReservedWord(const QString& upperWord);

// Reserved words that never name a column alias or stand as an operand in
// the translator's reading.
bool IsReservedWord(const QString& upperName);

// Raises the server's error for a reserved word where a name stands:
// ORA-00936 as an operand, ORA-00923 or ORA-00933 as an alias, ORA-00903 as a
// table, view or synonym (or what a synonym stands for), ORA-01747 after a
// dot, ORA-00904 as a column being defined, ORA-00953 as an index,
// ORA-02277 as a sequence, ORA-01935 as a user, ORA-01937 as a role,
// ORA-00987 as a grantee. Queries, DML, DDL, GRANT and REVOKE are checked.
void CheckReservedWords(const WordText& words);

}  // namespace oradb
