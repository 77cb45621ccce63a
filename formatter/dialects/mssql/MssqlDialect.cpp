#include "dialects/mssql/MssqlDialect.h"

#include "dialects/mssql/LzLexerMssql.h"
#include "dialects/mssql/MssqlKeywords.h"
#include "dialects/mssql/MssqlTokenCodes.h"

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

bool TMssqlDialect::KeepsKeywordOnParseError(int code) const { return code == mssql::RW_IDENTITY; }

bool TMssqlDialect::JoinsStatementRun(TSqlStatementType prev, TSqlStatementType cur) const
{
    return prev == cur && (cur == sstMssqlSet || cur == sstMssqlDeclare);
}
