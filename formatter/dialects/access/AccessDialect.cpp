/*
 * Shares one dialect object, built on the first call, whose lexer and keyword lookup both come
 * from TLzLexerMsaccess.
 */
#include "dialects/access/AccessDialect.h"

#include "dialects/access/LzLexerMsaccess.h"

const TLzDialect& AccessDialect()
{
    static const TAccessDialect dialect;
    return dialect;
}

TLzCustomLexer* TAccessDialect::NewLexer() const { return new TLzLexerMsaccess(nullptr); }

bool TAccessDialect::IsKeyword(std::u16string_view word, int& code) const
{
    return TLzLexerMsaccess::IsKeyword(word, code);
}
