// The simple statements of a routine body: DECLARE (variables, conditions, cursors and
// handlers; a cursor's query and a handler's statement are child statements), the statements
// kept as their words (SET, SHOW, CALL ...), RETURN, and OPEN, CLOSE, ITERATE, LEAVE and FETCH.
#pragma once

#include "dialects/mysql/MySQLStmtBase.h"

class _TMysqlDeclare;

class TMySQLDeclare : public TCustomMySQLStmt {
public:
    explicit TMySQLDeclare(TDbVendor pDbVendor);

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    // The cursor's query or the handler's statement.
    TMySQLBody Child = NewMySQLBody();

private:
    _TMysqlDeclare* Node() const;
};

// A statement whose node holds only tokens (its raw tokens and, for FETCH, the INTO list): it
// is walked in their order and keeps the spacing the layout's preparation gives it.
class TMySQLWordsStmt : public TCustomMySQLStmt {
public:
    TMySQLWordsStmt(TDbVendor pDbVendor, TSqlStatementType type);
    void Iterate(TLzVisitorAbs* pVisitor) override;
};

// RETURN expr: the expression stays on RETURN's line.
class TMySQLReturn : public TCustomMySQLStmt {
public:
    explicit TMySQLReturn(TDbVendor pDbVendor);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;
};
