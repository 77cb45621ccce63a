/*
 * Hands out the one shared MySQL dialect object and routes lexer creation and keyword lookup to
 * the MySQL lexer class.
 */
#include "dialects/mysql/MySQLDialect.h"

#include "dialects/mysql/LzLexerMySQL.h"

const TLzDialect& MySQLDialect()
{
    static const TMySQLDialect dialect;
    return dialect;
}

TLzCustomLexer* TMySQLDialect::NewLexer() const { return new TLzLexerMySQL(nullptr); }

bool TMySQLDialect::IsKeyword(std::u16string_view word, int& code) const { return TLzLexerMySQL::IsKeyword(word, code); }
