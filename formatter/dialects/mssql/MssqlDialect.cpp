/*
 * Supplies the T-SQL side of the dialect interface: one shared dialect object, its lexer, its
 * keyword test and the choice of statement object for a class and type. MssqlDialect() runs the
 * statement registrations before it hands the object out, so callers should reach the dialect
 * through it. NewStatement picks between its own GO, drop and raw statements and the base class,
 * then marks the classes whose text is kept when the grammar cannot read them. The remaining
 * methods are small tests on token codes or statement types.
 */
#include "dialects/mssql/MssqlDialect.h"

#include "dialects/mssql/LzLexerMssql.h"
#include "dialects/mssql/MssqlBlockStatements.h"
#include "dialects/mssql/MssqlExecute.h"
#include "dialects/mssql/MssqlGo.h"
#include "dialects/mssql/MssqlBrokerStatements.h"
#include "dialects/mssql/MssqlRaiserror.h"
#include "dialects/mssql/MssqlRawStatements.h"
#include "dialects/mssql/MssqlStatistics.h"
#include "dialects/mssql/MssqlRoutineStatements.h"
#include "dialects/mssql/MssqlSecurityStatements.h"
#include "dialects/mssql/MssqlKeywords.h"
#include "model/CustomSqlStatement.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "dialects/mssql/MssqlLoadStatements.h"
#include "dialects/mssql/MssqlSequenceStatement.h"
#include "dialects/mssql/MssqlTranStatements.h"

const TLzDialect& MssqlDialect()
{
    // A function-local static is built once, on the first call, and later calls return the same
    // object. The registrations below are not guarded by it: they run on each call, so a
    // registration added here must bear being repeated.
    static const TMssqlDialect dialect;
    RegisterMssqlControlStatements();
    RegisterMssqlRoutineStatements();
    RegisterMssqlExecuteStatements();
    RegisterMssqlSecurityStatements();
    RegisterMssqlTranStatements();
    RegisterMssqlLoadStatements();
    RegisterMssqlRaiserror();
    RegisterMssqlStatistics();
    RegisterMssqlBrokerStatements();
    RegisterMssqlSequence();
    return dialect;
}

TLzCustomLexer* TMssqlDialect::NewLexer() const { return new TLzLexerMssql(nullptr); }

bool TMssqlDialect::IsKeyword(std::u16string_view word, int& code) const
{
    return MssqlKeywords::IsKeyword(word, code);
}

TCustomSqlStatement* TMssqlDialect::NewStatement(TLzStmtClass kind, TSqlStatementType type) const
{
    // Statements of no grammar (routines, definitions the grammar does not read yet) are
    // written as typed, never joined onto one line and re-cased, and so is every statement
    // the control statements the grammar cannot read whole (a block holding a statement it
    // does not read yet); a query or a data change the grammar refuses makes the whole text
    // not valid.
    TCustomSqlStatement* s = nullptr;
    // Unknown alone is not enough for a GO statement; the type must be sstMssqlGo too. An Unknown
    // statement of another type falls through to the base class in the last branch.
    if (kind == TLzStmtClass::Unknown && type == sstMssqlGo) {
        s = new TMssqlGo(Vendor());
        s->StatementClass = kind;
    } else if (kind == TLzStmtClass::MssqlDropNames) {
        s = NewMssqlDropStatement(Vendor(), type);
    } else if (kind == TLzStmtClass::MssqlDummy) {
        s = NewMssqlRawStatement(Vendor(), type);
    } else {
        s = TLzDialect::NewStatement(kind, type);
    }
    // The flag is set after creation, so it applies whichever branch built the object. The listed
    // classes dereference s without a test, so creation must give an object for each of them. A
    // class left out of the list keeps the flag as its constructor set it, and a new statement
    // class that should survive unread has to be added here.
    switch (kind) {
    case TLzStmtClass::Unknown: case TLzStmtClass::MssqlDummy: case TLzStmtClass::MssqlBlock:
    case TLzStmtClass::MssqlIfElse: case TLzStmtClass::MssqlDeclare: case TLzStmtClass::MssqlSet:
    case TLzStmtClass::MssqlReturn: case TLzStmtClass::MssqlPrint: case TLzStmtClass::MssqlUse:
    case TLzStmtClass::MssqlRaiserror: case TLzStmtClass::MssqlTruncateTable:
    case TLzStmtClass::MssqlCreateProcedure: case TLzStmtClass::MssqlCreateFunction:
    case TLzStmtClass::MssqlCreateTrigger: case TLzStmtClass::MssqlExecute: case TLzStmtClass::MssqlExecuteAs:
    case TLzStmtClass::MssqlDropNames: case TLzStmtClass::MssqlDropIndex: case TLzStmtClass::MssqlGrant:
    case TLzStmtClass::MssqlRevert:
    case TLzStmtClass::MssqlBeginTran:
    case TLzStmtClass::MssqlSaveTran: case TLzStmtClass::MssqlCommit: case TLzStmtClass::MssqlRollback:
    case TLzStmtClass::MssqlUpdateText: case TLzStmtClass::MssqlDisableTrigger: case TLzStmtClass::MssqlBulkInsert:
    case TLzStmtClass::CreateTable: case TLzStmtClass::AlterTable: case TLzStmtClass::CreateIndex:
    case TLzStmtClass::CreateView:
    case TLzStmtClass::MssqlDropDbObject: case TLzStmtClass::MssqlCreateStatistics: case TLzStmtClass::MssqlBeginDialog:
    case TLzStmtClass::MssqlSendOnConversation: case TLzStmtClass::MssqlEndConversation:
    case TLzStmtClass::MssqlSequence: case TLzStmtClass::MssqlStmtStub: case TLzStmtClass::MssqlUpdateStatistics:
        s->KeptAsTypedWhenUnread = true;
        break;
    default: break;
    }
    return s;
}

bool TMssqlDialect::KeepsKeywordOnParseError(int code) const { return code == mssql::RW_IDENTITY; }

bool TMssqlDialect::JoinsStatementRun(TSqlStatementType prev, TSqlStatementType cur) const
{
    // Both types must be equal: SET after SET joins, SET after DECLARE does not, and neither do
    // two equal statements of another type.
    return prev == cur && (cur == sstMssqlSet || cur == sstMssqlDeclare);
}

bool TMssqlDialect::IsPseudoColumn(int code) const
{
    return code == mssql::RW_RANK || code == mssql::RW_SYSTEM_USER || code == mssql::RW_KEY;
}

bool TMssqlDialect::IsPseudoTable(int code) const { return code == mssql::RW_INSERTED || code == mssql::RW_DELETED; }
