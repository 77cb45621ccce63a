// The printers of MySQL stored code: CREATE FUNCTION, PROCEDURE and TRIGGER, and the statements
// of their bodies (CASE, DECLARE, FETCH, IF, LOOP, OPEN, REPEAT, RETURN, SET, WHILE).
//
// Each is made once by its statement's CreatePP and owned by the statement. It reads no
// formatting option: a nested body is always two blanks in, a parameter list stays on one line
// as written, and the statements of a body follow each other on consecutive lines. Every word it
// writes is a token of the source. The routine printers parse their statement on demand (and
// give the empty text when it does not parse); the others need a parsed statement, as every
// statement of a parsed routine body is, and give the empty text without one. Given an owner of
// another class a printer answers which class it expected, and raises nothing.
#pragma once

#include <string>

#include "tree/Printer.h"

#define LZ_MYSQL_PRINTER(Class)                                                      \
    class Class : public TCustomPP {                                                 \
    public:                                                                          \
        explicit Class(TLzComponent* AOwner = nullptr) : TCustomPP(AOwner) {}        \
        std::u16string GetAsPrettyText() override;                                   \
    }

LZ_MYSQL_PRINTER(TMySQLCreateFunctionPP);
LZ_MYSQL_PRINTER(TMySQLCreateProcedurePP);
LZ_MYSQL_PRINTER(TMySQLCreateTriggerPP);
LZ_MYSQL_PRINTER(TMySQLCaseStmtPP);
LZ_MYSQL_PRINTER(TMySQLDeclarePP);
LZ_MYSQL_PRINTER(TMySQLFetchCursorPP);
LZ_MYSQL_PRINTER(TMySQLIfStmtPP);
LZ_MYSQL_PRINTER(TMySQLLoopStmtPP);
LZ_MYSQL_PRINTER(TMySQLOpenCursorPP);
LZ_MYSQL_PRINTER(TMySQLRepeatStmtPP);
LZ_MYSQL_PRINTER(TMySQLReturnPP);
LZ_MYSQL_PRINTER(TMySQLSetPP);
LZ_MYSQL_PRINTER(TMySQLWhileStmtPP);

#undef LZ_MYSQL_PRINTER
