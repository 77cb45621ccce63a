// SQL*Plus lines in Oracle scripts: the command words, the SET that opens a SQL statement
// instead, and how a command line goes on over a line break. Read by the Oracle tokenizing pass
// and by the scans that follow command lines as that pass finds them.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "dialects/oracle/LzLexerOracle.h"

class TLzCustomLexer;

// Whether a word is a SQL*Plus command word (without regard to case).
bool IsSqlplusCommandWord(std::u16string_view word);

// SET TRANSACTION, SET ROLE and SET CONSTRAINT(S) are SQL statements, not SQL*Plus settings, and
// EXECUTE IMMEDIATE is PL/SQL, not the SQL*Plus EXECUTE of a call: the word after the command word
// on the same line decides, read from the text before the scanner reads the rest of the line as
// one command token.
bool CommandWordOpensSqlStatement(const TLzCustomLexer& lexer, const std::u16string& word);

// A SQL*Plus command line ending in "-" goes on on the next line...
inline bool ContinuesCommand(const std::u16string& text) { return !text.empty() && text.back() == u'-'; }

// ...unless that line is empty: the command ends there and what follows is a statement of its own.
bool HoldsEmptyLine(const std::u16string& lineBreaks);

// Whether the line after the line break the scanner has just read holds only blanks: it ends a
// continued command as an empty line does. The passes must look ahead for it, as the blanks and
// breaks after a line break are joined to its token only after they have read it.
bool BlankLineFollows(const TLzCustomLexer& lexer);

// The scanner when it is exactly the Oracle one (whose match the loops run in line), else null.
inline TLzLexerOracle* ExactOracleScanner(TLzCustomLexer* lexer)
{
    return lexer && typeid(*lexer) == typeid(TLzLexerOracle) ? static_cast<TLzLexerOracle*>(lexer) : nullptr;
}
