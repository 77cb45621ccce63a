#include "dialects/mssql/MssqlDialect.h"

#include "dialects/mssql/LzLexerMssql.h"
#include "dialects/mssql/MssqlKeywords.h"
#include "model/CustomSqlStatement.h"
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

TCustomSqlStatement* TMssqlDialect::NewStatement(TLzStmtClass kind, TSqlStatementType type) const
{
    // Statements of no grammar (control flow, routines, definitions the grammar does not read
    // yet) are written as typed, never joined onto one line and re-cased, and so are the
    // keyword-led statements whose reading gives up; a statement of a grammar that fails to
    // read it still makes the whole text not valid.
    TCustomSqlStatement* s = TLzDialect::NewStatement(kind, type);
    if (kind == TLzStmtClass::Unknown || kind == TLzStmtClass::MssqlDummy) s->KeptAsTypedWhenUnread = true;
    return s;
}

bool TMssqlDialect::KeepsKeywordOnParseError(int code) const { return code == mssql::RW_IDENTITY; }

bool TMssqlDialect::JoinsStatementRun(TSqlStatementType prev, TSqlStatementType cur) const
{
    return prev == cur && (cur == sstMssqlSet || cur == sstMssqlDeclare);
}

bool TMssqlDialect::IsPseudoColumn(int code) const
{
    return code == mssql::RW_RANK || code == mssql::RW_SYSTEM_USER || code == mssql::RW_KEY;
}

bool TMssqlDialect::IsPseudoTable(int code) const { return code == mssql::RW_INSERTED || code == mssql::RW_DELETED; }
