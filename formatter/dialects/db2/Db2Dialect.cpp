/*
 * Hands out the one shared DB2 dialect object and leaves lexer creation and the keyword test to
 * TLzLexerDb2.
 */
#include "dialects/db2/Db2Dialect.h"

#include "dialects/db2/LzLexerDb2.h"

const TLzDialect& Db2Dialect()
{
    static const TDb2Dialect dialect;
    return dialect;
}

TLzCustomLexer* TDb2Dialect::NewLexer() const { return new TLzLexerDb2(nullptr); }

bool TDb2Dialect::IsKeyword(std::u16string_view word, int& code) const { return TLzLexerDb2::IsKeyword(word, code); }
