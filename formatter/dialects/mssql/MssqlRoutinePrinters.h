// The printers of T-SQL routines and blocks: CREATE PROCEDURE, FUNCTION and TRIGGER with their
// bodies, BEGIN ... END (TRY and CATCH), IF ... ELSE and WHILE, DECLARE, and the nodes of a
// parameter, a default value, a declared variable and the statement wrapper.
//
// What the T-SQL printers share (here and in MssqlStatementPrinters.h): a statement printer never
// writes its own semicolon; the printer of the body around it writes each child's ";" after the
// child's text, except a BEGIN ... END, which ends with its own. A body is indented by IndentLen
// blanks (never tabs on its first line), one statement a line, an empty line between statements
// under InsertBlankLineInBatchSqls. Parameter and variable lists are stacked or wrapped by
// Parameters_Style and Parameters_Comma, and a stacked list pads its names to one width, which
// the list printer hands to each item's printer in dummyint1.
#pragma once

#include <string>

#include "dialects/mssql/MssqlBlockStatements.h"
#include "dialects/mssql/MssqlControlNodes.h"
#include "dialects/mssql/MssqlDeclareSet.h"
#include "dialects/mssql/MssqlRoutineNodes.h"
#include "dialects/mssql/MssqlRoutineStatements.h"
#include "dialects/mssql/MssqlStmtWrapper.h"
#include "printers/PrinterSupport.h"

class TLzStatementList;

// The statements of a body laid out one under another, each followed by its ";" (a BEGIN ...
// END writes its own), an empty line between two under InsertBlankLineInBatchSqls; the text ends
// with a line break. Every semicolon is written, whatever MssqlIgnoreSemiColon says: a printer
// loses no token.
std::u16string PPMssqlBody(TLzStatementList& body);
// A list of parameters, variables or columns under a style and a comma option: stacked lists
// pad the names to one width (with parametersOnly only parameter declarations count towards
// it), which each item's printer gets in dummyint1.
std::u16string PPMssqlParameterList(TLz_List* list, TAlignStyle style, TLinefeedsCommaOption comma,
                                    bool parametersOnly);

// The node printers: they read a node of a parsed statement and never parse.
#define LZ_MSSQL_NODE_PRINTER(Class, Node)                                            \
    class Class : public TNodePP<Node> {                                              \
    public:                                                                           \
        explicit Class(Node* AOwner) : TNodePP(AOwner) {}                             \
                                                                                      \
    protected:                                                                        \
        std::u16string Print(Node& n) override;                                       \
    }

LZ_MSSQL_NODE_PRINTER(_TMssqlStmtPP, _TMssqlStmt);
LZ_MSSQL_NODE_PRINTER(_TMssql_opt_declaration_exprPP, _TMssql_opt_declaration_expr);
LZ_MSSQL_NODE_PRINTER(_TMssql_ParameterDeclPP, _TMssql_ParameterDecl);
LZ_MSSQL_NODE_PRINTER(_TMssql_declare_varPP, _TMssql_declare_var);

#undef LZ_MSSQL_NODE_PRINTER

// The statement printers: parse on demand, the statement marked while they write; the semicolon
// is the enclosing body's to write.
#define LZ_MSSQL_STATEMENT_PRINTER(Class, Stmt)                                       \
    class Class : public TStatementPP<Stmt> {                                         \
    public:                                                                           \
        explicit Class(Stmt* AOwner) : TStatementPP(AOwner) {}                        \
                                                                                      \
    protected:                                                                        \
        std::u16string PrintParsed(Stmt& s) override;                                 \
    }

LZ_MSSQL_STATEMENT_PRINTER(TMssqlCreateFunctionPP, TMssqlCreateFunction);
LZ_MSSQL_STATEMENT_PRINTER(TMssqlIfElsePP, TMssqlIfElse);
LZ_MSSQL_STATEMENT_PRINTER(TMssqlDeclarePP, TMssqlDeclare);

// A procedure and a trigger end with their body, whose every statement ends its line: the text
// ends with that line break.
#define LZ_MSSQL_ROUTINE_PRINTER(Class, Stmt)                                         \
    class Class : public TStatementPP<Stmt> {                                         \
    public:                                                                           \
        explicit Class(Stmt* AOwner) : TStatementPP(AOwner) {}                        \
                                                                                      \
    protected:                                                                        \
        std::u16string PrintParsed(Stmt& s) override;                                 \
        bool EndsWithLineBreak() const override { return true; }                      \
    }

LZ_MSSQL_ROUTINE_PRINTER(TMssqlCreateProcedurePP, TMssqlCreateProcedure);
LZ_MSSQL_ROUTINE_PRINTER(TMssqlCreateTriggerPP, TMssqlCreateTrigger);

#undef LZ_MSSQL_STATEMENT_PRINTER
#undef LZ_MSSQL_ROUTINE_PRINTER

// BEGIN ... END ends with its own semicolon.
class TMssqlBlockPP : public TStatementPP<TMssqlBlock> {
public:
    explicit TMssqlBlockPP(TMssqlBlock* AOwner) : TStatementPP(AOwner) {}

protected:
    std::u16string PrintParsed(TMssqlBlock& s) override;
    TSourceToken* LeftToOthers(TMssqlBlock&) override { return nullptr; }
};
