// The printers of DB2 SQL PL: CREATE PROCEDURE, FUNCTION and TRIGGER, the compound statements,
// the declarations (variables, conditions, return codes, statements, cursors, handlers) and the
// control statements (CALL, CASE, FOR, IF, WHILE, REPEAT, LOOP, ITERATE, LEAVE, GOTO, RETURN,
// SET, SIGNAL, OPEN, FETCH, CLOSE, and the statements kept as their words).
//
// Each parses its statement on demand, marks it while it writes and ends with the statement's
// own semicolon. A block is the next line, IndentLen blanks in (never tabs on its first line);
// a body is one statement a line, each ending with its own ";". The only option read is
// IndentLen. VALUES ... INTO has no printer.
#pragma once

#include <string>

#include "dialects/db2/Db2BlockStatements.h"
#include "dialects/db2/Db2DeclareStatements.h"
#include "dialects/db2/Db2IfCaseStatements.h"
#include "dialects/db2/Db2LoopStatements.h"
#include "dialects/db2/Db2RoutineStatements.h"
#include "dialects/db2/Db2SimpleStatements.h"
#include "printers/PrinterSupport.h"

// A DB2 printer writes its statement's semicolon; one the statement does not hold itself (the
// last token of a statement split from a script) is left to the script.
template <class Stmt>
class TDb2StatementPP : public TStatementPP<Stmt> {
public:
    explicit TDb2StatementPP(Stmt* AOwner) : TStatementPP<Stmt>(AOwner) {}

protected:
    TSourceToken* LeftToOthers(Stmt& s) override { return s._semicolon ? nullptr : PPStatementSemicolon(s); }
};

#define LZ_DB2_PRINTER(Class, Stmt)                                                   \
    class Class : public TDb2StatementPP<Stmt> {                                      \
    public:                                                                           \
        explicit Class(Stmt* AOwner) : TDb2StatementPP(AOwner) {}                     \
                                                                                      \
    protected:                                                                        \
        std::u16string PrintParsed(Stmt& s) override;                                 \
    }

LZ_DB2_PRINTER(TDb2CallStmtPP, TDb2CallStmt);
LZ_DB2_PRINTER(TDb2CaseStmtPP, TDb2CaseStmt);
LZ_DB2_PRINTER(TDb2CloseCursorStmtPP, TDb2CloseCursorStmt);
LZ_DB2_PRINTER(TDb2ConditionDeclarationPP, TDb2ConditionDeclaration);
LZ_DB2_PRINTER(TDb2CreateFunctionPP, TDb2CreateFunction);
LZ_DB2_PRINTER(TDb2CreateProcedurePP, TDb2CreateProcedure);
LZ_DB2_PRINTER(TDb2CreateTriggerPP, TDb2CreateTrigger);
LZ_DB2_PRINTER(TDb2DeclareCursorStatementPP, TDb2DeclareCursorStatement);
LZ_DB2_PRINTER(TDb2DummyStmtPP, TDb2DummyStmt);
LZ_DB2_PRINTER(TDb2DynamicCompoundStatementPP, TDb2DynamicCompoundStatement);
LZ_DB2_PRINTER(TDb2FetchCursorStmtPP, TDb2FetchCursorStmt);
LZ_DB2_PRINTER(TDb2ForStmtPP, TDb2ForStmt);
LZ_DB2_PRINTER(TDb2GotoStmtPP, TDb2GotoStmt);
LZ_DB2_PRINTER(TDb2HandlerDeclarationPP, TDb2HandlerDeclaration);
LZ_DB2_PRINTER(TDb2IfStmtPP, TDb2IfStmt);
LZ_DB2_PRINTER(TDb2IterateStmtPP, TDb2IterateStmt);
LZ_DB2_PRINTER(TDb2LeaveStmtPP, TDb2LeaveStmt);
LZ_DB2_PRINTER(TDb2LoopStmtPP, TDb2LoopStmt);
LZ_DB2_PRINTER(TDb2OpenCursorStmtPP, TDb2OpenCursorStmt);
LZ_DB2_PRINTER(TDb2ProcedureCompoundStatementPP, TDb2ProcedureCompoundStatement);
LZ_DB2_PRINTER(TDb2RepeatStmtPP, TDb2RepeatStmt);
LZ_DB2_PRINTER(TDb2ReturnCodesDeclarationPP, TDb2ReturnCodesDeclaration);
LZ_DB2_PRINTER(TDb2ReturnStmtPP, TDb2ReturnStmt);
LZ_DB2_PRINTER(TDb2SetVariableStatementPP, TDb2SetVariableStatement);
LZ_DB2_PRINTER(TDb2SignalStatementPP, TDb2SignalStatement);
LZ_DB2_PRINTER(TDb2SqlProcedureStatementPP, TDb2SqlProcedureStatement);
LZ_DB2_PRINTER(TDb2SqlVariableDeclarationPP, TDb2SqlVariableDeclaration);
LZ_DB2_PRINTER(TDb2StatementDeclarationPP, TDb2StatementDeclaration);
LZ_DB2_PRINTER(TDb2WhileStmtPP, TDb2WhileStmt);

#undef LZ_DB2_PRINTER
