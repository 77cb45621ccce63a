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

#include "tree/Printer.h"

// One printer class per owner class; `Expected` is the owner class named in the owner-test text.
#define LZ_PLSQL_UNIT_PRINTER(Class)                                                 \
    class Class : public TCustomPP {                                                 \
    public:                                                                          \
        explicit Class(TLzComponent* AOwner = nullptr) : TCustomPP(AOwner) {}       \
        std::u16string GetAsPrettyText() override;                                   \
    }

LZ_PLSQL_UNIT_PRINTER(TLzPlsql_BlockPP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_SubProgramPP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_ProcedureSpecStmtPP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_PackagePP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_TriggerPP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_DeclPP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_VarDeclStmtPP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_CursorDeclStmtPP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_CursorParamDeclPP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_ParameterDeclPP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_opt_declaration_exprPP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_TableTypeDefStmtPP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_VarrayTypeDefStmtPP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_RecordTypeDefStmtPP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_FieldDeclPP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_PragmaDeclStmtPP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_ProcSectPP);
LZ_PLSQL_UNIT_PRINTER(TLzPlsql_ExceptionhandlerPP);
LZ_PLSQL_UNIT_PRINTER(TPlsqlStatementPP);

#undef LZ_PLSQL_UNIT_PRINTER
