// The printers of PL/SQL units and of their declaration parts: blocks, subprograms and their
// headings, packages, triggers, the DECLARE section and each kind of declaration, parameters,
// statement lists and exception handlers, and the printer of a PL/SQL unit as one statement of a
// script (the SQL*Plus command line printer is in SqlplusCmdPrinter.h). Each is made once by its node's CreatePP, owned by the node, and
// writes the node's pretty text anew on every call from the node's tokens and the pretty texts
// of its children (a child without a printer gives its plain text), by the conventions of
// PlsqlPrintLayout.h.
//
// Name columns: a parent that aligns the names of its parameters or declarations hands the
// width to each child printer through its dummyint1 just before asking for the child's text;
// the child pads its name to that width.
#pragma once

#include <string>

#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlCollection.h"
#include "dialects/oracle/plsql/PlsqlDeclarations.h"
#include "dialects/oracle/plsql/PlsqlExecImmediate.h"
#include "dialects/oracle/plsql/PlsqlPackage.h"
#include "dialects/oracle/plsql/PlsqlStatement.h"
#include "dialects/oracle/plsql/PlsqlSubprogram.h"
#include "dialects/oracle/plsql/PlsqlTrigger.h"
#include "tree/Printer.h"

// One printer class per owner class; it takes only an owner of that class.
#define LZ_PLSQL_UNIT_PRINTER(Class, Owner)                                          \
    class Class : public TNodePP<Owner> {                                            \
    public:                                                                          \
        explicit Class(Owner* AOwner) : TNodePP<Owner>(AOwner) {}                    \
                                                                                     \
    protected:                                                                       \
        std::u16string Print(Owner& node) override;                                  \
    }

// The printers whose owner-test text spells the expected class its own way ("TLzPlsql_trigger",
// "TLzPlsql_PragmaDeclstmt"): they make the test themselves.
#define LZ_PLSQL_SPELLED_PRINTER(Class, Owner)                                       \
    class Class : public TCustomPP {                                                 \
    public:                                                                          \
        explicit Class(Owner* AOwner);                                               \
        std::u16string GetAsPrettyText() override;                                   \
    }

LZ_PLSQL_UNIT_PRINTER(TLzPlsql_BlockPP, TLzPlsql_Block);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_SubProgramPP, TLzPlsql_SubProgram);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_ProcedureSpecStmtPP, TLzPlsql_ProcedureSpecStmt);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_PackagePP, TLzPlsql_Package);
LZ_PLSQL_SPELLED_PRINTER(TLzPlsql_TriggerPP, TLzPlsql_Trigger);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_DeclPP, TLzPlsql_Decl);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_VarDeclStmtPP, TLzPlsql_VarDeclStmt);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_CursorDeclStmtPP, TLzPlsql_CursorDeclStmt);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_CursorParamDeclPP, TLzPlsql_CursorParamDecl);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_ParameterDeclPP, TLzPlsql_ParameterDecl);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_opt_declaration_exprPP, TLzPlsql_opt_declaration_expr);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_TableTypeDefStmtPP, TLzPlsql_TableTypeDefStmt);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_VarrayTypeDefStmtPP, TLzPlsql_VarrayTypeDefStmt);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_RecordTypeDefStmtPP, TLzPlsql_RecordTypeDefStmt);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_FieldDeclPP, TLzPlsql_FieldDecl);
LZ_PLSQL_SPELLED_PRINTER(TLzPlsql_PragmaDeclStmtPP, TLzPlsql_PragmaDeclStmt);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_ProcSectPP, TlzPlsql_ProcSect);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_ExceptionhandlerPP, TLzPlsql_Exceptionhandler);
LZ_PLSQL_UNIT_PRINTER(TPlsqlStatementPP, TPlsqlStatement);

#undef LZ_PLSQL_UNIT_PRINTER
#undef LZ_PLSQL_SPELLED_PRINTER
