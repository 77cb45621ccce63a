// The printers of single T-SQL statements: SET, EXEC, RETURN, PRINT, USE, GO, RAISERROR, FETCH,
// DROP TABLE (VIEW, PROCEDURE), GRANT, the statements kept as their words (DBCC, BACKUP,
// RESTORE, REVOKE, READTEXT, other DROP forms, OPEN, CLOSE ...) and the stretch of text that
// failed to parse. The shared rules are in MssqlRoutinePrinters.h; none writes its statement's
// semicolon.
//
// Each printer takes only its own statement class (RETURN, PRINT, USE, FETCH and each DROP form
// have one). EXEC of a single string literal lays the string's SQL out anew (model/DynamicSql:
// undoubled, formatted by a nested run, doubled again, kept only when it scans back to the same
// tokens); anything else is written token by token.
#pragma once

#include <string>

#include "dialects/mssql/MssqlControlStatements.h"
#include "dialects/mssql/MssqlDeclareSet.h"
#include "dialects/mssql/MssqlExecute.h"
#include "dialects/mssql/MssqlFetch.h"
#include "dialects/mssql/MssqlGo.h"
#include "dialects/mssql/MssqlRaiserror.h"
#include "dialects/mssql/MssqlRawStatements.h"
#include "dialects/mssql/MssqlSecurityStatements.h"
#include "printers/PrinterSupport.h"

// Printers that parse on demand and mark their statement.
#define LZ_MSSQL_PARSING_PRINTER(Class, Stmt)                                         \
    class Class : public TStatementPP<Stmt> {                                         \
    public:                                                                           \
        explicit Class(Stmt* AOwner) : TStatementPP(AOwner) {}                        \
                                                                                      \
    protected:                                                                        \
        std::u16string PrintParsed(Stmt& s) override;                                 \
    }

LZ_MSSQL_PARSING_PRINTER(TMssqlSetPP, TMssqlSet);
LZ_MSSQL_PARSING_PRINTER(TMssqlExecutePP, TMssqlExecute);
LZ_MSSQL_PARSING_PRINTER(TMssqlReturnPP, TMssqlReturn);
LZ_MSSQL_PARSING_PRINTER(TMssqlPrintPP, TMssqlPrint);
LZ_MSSQL_PARSING_PRINTER(TMssqlUsePP, TMssqlUse);
LZ_MSSQL_PARSING_PRINTER(TMssqlFetchPP, TMssqlFetch);
LZ_MSSQL_PARSING_PRINTER(TMssqlErrprStmtPP, TMssqlErrorStmt);
LZ_MSSQL_PARSING_PRINTER(TMssqlGoPP, TMssqlGo);

#undef LZ_MSSQL_PARSING_PRINTER

// Printers that read the parse tree of a parsed statement and never parse: the empty text
// (outcome NotParsed) without one.
template <class Stmt>
class TMssqlParsedPP : public TNodePP<Stmt> {
public:
    explicit TMssqlParsedPP(Stmt* AOwner) : TNodePP<Stmt>(AOwner) {}

protected:
    std::u16string Print(Stmt& s) final
    {
        if (!s.Root()) {
            this->SetOutcome(TPrintOutcome::NotParsed);
            return {};
        }
        return PPWithoutTrailingWhiteSpace(PrintParsed(s));
    }
    TSourceToken* LeftToOthers(Stmt& s) override { return PPStatementSemicolon(s); }
    virtual std::u16string PrintParsed(Stmt& s) = 0;
};

#define LZ_MSSQL_PARSED_PRINTER(Class, Stmt)                                          \
    class Class : public TMssqlParsedPP<Stmt> {                                       \
    public:                                                                           \
        explicit Class(Stmt* AOwner) : TMssqlParsedPP(AOwner) {}                      \
                                                                                      \
    protected:                                                                        \
        std::u16string PrintParsed(Stmt& s) override;                                 \
    }

LZ_MSSQL_PARSED_PRINTER(TMssqlRaiserrorPP, TMssqlRaiserror);
LZ_MSSQL_PARSED_PRINTER(TMssqlDummyStmtPP, TMssqlDummyStmt);
LZ_MSSQL_PARSED_PRINTER(TMssqlGrantPP, TMssqlGrant);
// DROP TABLE, and DROP VIEW and PROCEDURE written the same way.
LZ_MSSQL_PARSED_PRINTER(TMssqlDropTablePP, TMssqlDropTable);
LZ_MSSQL_PARSED_PRINTER(TMssqlDropViewPP, TMssqlDropView);
LZ_MSSQL_PARSED_PRINTER(TMssqlDropProcedurePP, TMssqlDropProcedure);

#undef LZ_MSSQL_PARSED_PRINTER
