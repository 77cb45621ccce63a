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

#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlCase.h"
#include "dialects/oracle/plsql/PlsqlControl.h"
#include "dialects/oracle/plsql/PlsqlExecImmediate.h"
#include "dialects/oracle/plsql/PlsqlSimpleStatements.h"
#include "tree/Printer.h"

// One printer class per owner class; it takes only an owner of that class.
#define LZ_PLSQL_STATEMENT_PRINTER(Owner)                                            \
    class Owner##PP : public TNodePP<Owner> {                                        \
    public:                                                                          \
        explicit Owner##PP(Owner* AOwner) : TNodePP<Owner>(AOwner) {}                \
                                                                                     \
    protected:                                                                       \
        std::u16string Print(Owner& node) override;                                  \
    }

LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_AssignStmt);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_ExprLeftSide);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_IfStmt);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_ElsifStmt);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_LoopStmt);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_ForallStmt);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_CaseStmt);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_CaseExpr);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_CaseExprWhenClause);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_ExitStmt);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_GotoStmt);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_RaiseStmt);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_ReturnStmt);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_NullStmt);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_OpenStmt);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_OpenforStmt);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_FetchStmt);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_CloseStmt);
// Dynamic SQL given as one plain string literal is laid out by a nested run of the Oracle
// dialect (model/DynamicSql.h) and kept only when the literal still holds the same SQL; any
// other expression is written as typed.
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_ExecImmeStmt);
// Parses its statement on first use when the statement is not parsed yet.
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_SqlStmt);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_ProcBasicStmt);
LZ_PLSQL_STATEMENT_PRINTER(TLzPlsql_DummyStmt);

#undef LZ_PLSQL_STATEMENT_PRINTER
