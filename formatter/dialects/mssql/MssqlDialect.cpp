#include "dialects/mssql/MssqlDialect.h"

#include "dialects/mssql/LzLexerMssql.h"
#include "dialects/mssql/MssqlKeywords.h"

const TLzDialect& MssqlDialect()
{
    static const TMssqlDialect dialect;
    return dialect;
}

TLzCustomLexer* TMssqlDialect::NewLexer() const { return new TLzLexerMssql(nullptr); }

bool TMssqlDialect::IsKeyword(std::u16string_view word, int& code) const
{
    return MssqlKeywords::IsKeyword(word, code);
}
