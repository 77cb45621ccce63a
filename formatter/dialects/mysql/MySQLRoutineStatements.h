// CREATE PROCEDURE, CREATE FUNCTION and CREATE TRIGGER (one family over a shared base, each with
// its own node class), and a BEGIN ... END block standing in a body. The routine's head stays on
// its first lines: parameters stacked under the first one with their types aligned, RETURNS and
// each characteristic on lines of their own; BEGIN and END start lines, the body's statements one
// indent in.
#pragma once

#include "dialects/mysql/MySQLStmtBase.h"

class _TMySQLCreateRoutine;
class TLz_MySQLBlock;

class TMySQLCreateRoutine : public TCustomMySQLStmt {
public:
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    // The body: the one statement of a body without BEGIN, or the statements of the block.
    TMySQLBody SqlStatements = NewMySQLBody();

protected:
    TMySQLCreateRoutine(TDbVendor pDbVendor, TSqlStatementType type);
    _TMySQLCreateRoutine* Node() const;
    // The head's words after the name and parameters (RETURNS type; the trigger's timing, event,
    // table and FOR EACH ROW), visited in text order and broken onto their lines.
    virtual void VisitHeadTail(TLzVisitorAbs*) {}
    virtual void BreakHeadTail() {}
    // A trigger's body has no blank lines between its statements.
    virtual bool BlankLinesInBody() const { return true; }
};

class TMySQLCreateFunction : public TMySQLCreateRoutine {
public:
    explicit TMySQLCreateFunction(TDbVendor pDbVendor);
    void CreatePP() override;
    std::u16string ComposeText(const TMySQLTextStyle& x) override;

protected:
    void VisitHeadTail(TLzVisitorAbs* pVisitor) override;
    void BreakHeadTail() override;
};

class TMySQLCreateProcedure : public TMySQLCreateRoutine {
public:
    explicit TMySQLCreateProcedure(TDbVendor pDbVendor);
    void CreatePP() override;
    std::u16string ComposeText(const TMySQLTextStyle& x) override;
};

class TMySQLCreateTrigger : public TMySQLCreateRoutine {
public:
    explicit TMySQLCreateTrigger(TDbVendor pDbVendor);
    void CreatePP() override;
    std::u16string ComposeText(const TMySQLTextStyle& x) override;

protected:
    void VisitHeadTail(TLzVisitorAbs* pVisitor) override;
    void BreakHeadTail() override;
    bool BlankLinesInBody() const override { return false; }
};

// The routine statement the command table's type names.
TCustomMySQLStmt* NewMySQLRoutineStatement(TDbVendor pDbVendor, TSqlStatementType type);

class TMySQLBlockStmt : public TCustomMySQLStmt {
public:
    explicit TMySQLBlockStmt(TDbVendor pDbVendor);
    std::u16string ComposeText(const TMySQLTextStyle& x) override;

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    TMySQLBody SqlStatements = NewMySQLBody();

private:
    TLz_MySQLBlock* Node() const;
};

// The walk, line breaks and layout of a block, shared by the routines and nested blocks.
void VisitMySQLBlock(TLz_MySQLBlock* block, TLzStatementList& body, TLzVisitorAbs* pVisitor);
void BreakMySQLBlock(TLz_MySQLBlock* block);
