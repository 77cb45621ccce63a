// The printers of the statements inside PL/SQL bodies and branches: assignment, IF and its
// ELSIF arms, the loops, FORALL, the CASE statement and expression with their WHEN arms, EXIT,
// GOTO, RAISE, RETURN, NULL, the cursor statements, EXECUTE IMMEDIATE, SQL statements inside
// PL/SQL, expression statements and statements kept as their tokens.
//
// Each is made once by its node's CreatePP and owned by the node. It writes the node's own
// keyword tokens as their pretty text and its children as theirs (a child without a printer
// gives its plain text), with the line breaks and indentation of the PL/SQL unit printers, and
// keeps nothing between calls. Given an owner of another class it answers which class it
// expected, and raises nothing.
#pragma once

#include <string>

#include "tree/Printer.h"

#define LZ_PLSQL_STATEMENT_PRINTER(Class)                                             \
    class Class : public TCustomPP {                                                  \
    public:                                                                           \
        explicit Class(TLzComponent* AOwner = nullptr) : TCustomPP(AOwner) {}         \
        std::u16string GetAsPrettyText() override;                                    \
    }

LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_AssignStmtPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_ExprLeftSidePP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_IfStmtPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_ElsifStmtPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_LoopStmtPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_ForallStmtPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_CaseStmtPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_CaseExprPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_CaseExprWhenClausePP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_ExitStmtPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_GotoStmtPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_RaiseStmtPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_ReturnStmtPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_NullStmtPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_OpenStmtPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_OpenforStmtPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_FetchStmtPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_CloseStmtPP);
// Dynamic SQL given as one plain string literal is laid out by a nested run of the Oracle
// dialect (model/DynamicSql.h) and kept only when the literal still holds the same SQL; any
// other expression is written as typed.
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_ExecImmeStmtPP);
// Parses its statement on first use when the statement is not parsed yet.
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_SqlStmtPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_ProcBasicStmtPP);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_DummyStmtPP);

#undef LZ_PLSQL_STATEMENT_PRINTER
