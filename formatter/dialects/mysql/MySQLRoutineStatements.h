// CREATE PROCEDURE, CREATE FUNCTION and CREATE TRIGGER (one class, the node's tag tells which),
// and a BEGIN ... END block standing in a body. The routine's head stays on its first lines:
// parameters stacked under the first one with their types aligned, RETURNS and each
// characteristic on lines of their own; BEGIN and END start lines, the body's statements one
// indent in.
#pragma once

#include "dialects/mysql/MySQLStmtBase.h"

class _TMySQLCreateRoutine;
class TLz_MySQLBlock;

class TMySQLCreateRoutine : public TCustomMySQLStmt {
public:
    TMySQLCreateRoutine(TDbVendor pDbVendor, TSqlStatementType type);

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    TMySQLBody SqlStatements = NewMySQLBody();

private:
    _TMySQLCreateRoutine* Node() const;
};

class TMySQLBlockStmt : public TCustomMySQLStmt {
public:
    explicit TMySQLBlockStmt(TDbVendor pDbVendor);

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
