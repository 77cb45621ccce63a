// The simple statements of a routine body: DECLARE (variables, conditions, cursors and
// handlers; a cursor's query and a handler's statement are child statements), the statements
// kept as their words (SET, SHOW, CALL ...), RETURN, OPEN (with CLOSE, ITERATE and LEAVE) and
// FETCH.
#pragma once

#include <memory>

#include "dialects/mysql/MySQLStmtBase.h"

class _TMysqlDeclare;
class TSelectSqlStatement;

class TMySQLDeclare : public TCustomMySQLStmt {
public:
    explicit TMySQLDeclare(TDbVendor pDbVendor);
    ~TMySQLDeclare() override;

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void CreatePP() override;
    std::u16string ComposeText(const TMySQLTextStyle& x) override;

    // The cursor's query (kind 3) and the handler's statement (kind 4); each owned.
    TSelectSqlStatement* SelectStmt = nullptr;
    TCustomSqlStatement* _sqlstmt = nullptr;

private:
    _TMysqlDeclare* Node() const;
    void FreeChildren();
};

// A statement kept as its words (SET, SHOW, CALL, USE, ALTER or DROP of a routine, SIGNAL ...):
// walked in their order, it keeps the spacing the layout's preparation gives it.
class TMySQLSet : public TCustomMySQLStmt {
public:
    explicit TMySQLSet(TDbVendor pDbVendor, TSqlStatementType type = sstMySQLSet);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // GRANT and REVOKE over clause lines, the option words of the other administrative
    // statements as keywords (MySQLAdminWords.h).
    void ppv3_linebreak() override;
    void CreatePP() override;
    std::u16string ComposeText(const TMySQLTextStyle& x) override;
};

// OPEN, CLOSE, ITERATE or LEAVE and a name.
class TMySQLOpenCursor : public TCustomMySQLStmt {
public:
    explicit TMySQLOpenCursor(TDbVendor pDbVendor);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string ComposeText(const TMySQLTextStyle& x) override;
};

// FETCH [[NEXT] FROM] cursor INTO names.
class TMySQLFetchCursor : public TCustomMySQLStmt {
public:
    explicit TMySQLFetchCursor(TDbVendor pDbVendor);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string ComposeText(const TMySQLTextStyle& x) override;
};

// RETURN expr: the expression stays on RETURN's line.
class TMySQLReturn : public TCustomMySQLStmt {
public:
    explicit TMySQLReturn(TDbVendor pDbVendor);
    // The returned expression is parsed as a condition is, so that a subquery in it is a
    // parsed statement.
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;
    void CreatePP() override;
    std::u16string ComposeText(const TMySQLTextStyle& x) override;
};
