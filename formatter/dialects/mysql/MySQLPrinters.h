// The printers of MySQL stored code: CREATE FUNCTION, PROCEDURE and TRIGGER, and the statements
// of their bodies (CASE, DECLARE, FETCH, IF, LOOP, OPEN, REPEAT, RETURN, SET, WHILE).
//
// Each is made once by its statement's CreatePP and owned by the statement. It reads no
// formatting option: a nested body is always two blanks in, a parameter list stays on one line
// as written, and the statements of a body follow each other on consecutive lines. Every word it
// writes is a token of the source. The routine printers parse their statement on demand (and
// give the empty text when it does not parse); the others need a parsed statement, as every
// statement of a parsed routine body is, and give the empty text without one. The printer contract
// (TNodePP) answers an owner of another class with the class it expected.
#pragma once

#include <string>

#include "dialects/mysql/MySQLBodyStatements.h"
#include "dialects/mysql/MySQLControlStatements.h"
#include "dialects/mysql/MySQLRoutineStatements.h"
#include "printers/PrinterSupport.h"

// The routine printers: parse on demand, the statement marked while they write.
#define LZ_MYSQL_ROUTINE_PRINTER(Class, Stmt)                                         \
    class Class : public TStatementPP<Stmt> {                                         \
    public:                                                                           \
        explicit Class(Stmt* AOwner) : TStatementPP(AOwner) {}                        \
                                                                                      \
    protected:                                                                        \
        std::u16string PrintParsed(Stmt& s) override;                                 \
    }

LZ_MYSQL_ROUTINE_PRINTER(TMySQLCreateFunctionPP, TMySQLCreateFunction);
LZ_MYSQL_ROUTINE_PRINTER(TMySQLCreateProcedurePP, TMySQLCreateProcedure);
LZ_MYSQL_ROUTINE_PRINTER(TMySQLCreateTriggerPP, TMySQLCreateTrigger);

#undef LZ_MYSQL_ROUTINE_PRINTER

// The printers of body statements: they read the parse tree of a parsed statement (the empty
// text, outcome NotParsed, without one) and end with the statement's ";" when it has one.
template <class Stmt>
class TMySQLBodyPP : public TNodePP<Stmt> {
public:
    explicit TMySQLBodyPP(Stmt* AOwner) : TNodePP<Stmt>(AOwner) {}

protected:
    std::u16string Print(Stmt& s) final
    {
        if (!s.IsParsed) {
            this->SetOutcome(TPrintOutcome::NotParsed);
            return {};
        }
        TPrettyPrintMark mark(&s);
        return PrintParsed(s);
    }
    virtual std::u16string PrintParsed(Stmt& s) = 0;
};

#define LZ_MYSQL_BODY_PRINTER(Class, Stmt)                                            \
    class Class : public TMySQLBodyPP<Stmt> {                                         \
    public:                                                                           \
        explicit Class(Stmt* AOwner) : TMySQLBodyPP(AOwner) {}                        \
                                                                                      \
    protected:                                                                        \
        std::u16string PrintParsed(Stmt& s) override;                                 \
    }

LZ_MYSQL_BODY_PRINTER(TMySQLCaseStmtPP, TMySQLCaseStmt);
LZ_MYSQL_BODY_PRINTER(TMySQLDeclarePP, TMySQLDeclare);
LZ_MYSQL_BODY_PRINTER(TMySQLFetchCursorPP, TMySQLFetchCursor);
LZ_MYSQL_BODY_PRINTER(TMySQLIfStmtPP, TMySQLIfStmt);
LZ_MYSQL_BODY_PRINTER(TMySQLLoopStmtPP, TMySQLLoopStmt);
LZ_MYSQL_BODY_PRINTER(TMySQLOpenCursorPP, TMySQLOpenCursor);
LZ_MYSQL_BODY_PRINTER(TMySQLRepeatStmtPP, TMySQLRepeatStmt);
LZ_MYSQL_BODY_PRINTER(TMySQLReturnPP, TMySQLReturn);
LZ_MYSQL_BODY_PRINTER(TMySQLSetPP, TMySQLSet);
LZ_MYSQL_BODY_PRINTER(TMySQLWhileStmtPP, TMySQLWhileStmt);

#undef LZ_MYSQL_BODY_PRINTER
