// The control statements of a routine body: IF and the CASE statement (branches with their
// statements), LOOP, WHILE and REPEAT with their labels. Each branch's or loop's statements are
// child statements one indent in; ELSEIF, ELSE, WHEN, UNTIL and END start lines of their own,
// a start label stands alone on its line and an end label follows the closing words.
#pragma once

#include <vector>

#include "dialects/mysql/MySQLStmtBase.h"

class _TMySQLIfStmt;
class _TMySQLLoopStmt;

class TMySQLIfStmt : public TCustomMySQLStmt {
public:
    TMySQLIfStmt(TDbVendor pDbVendor, TSqlStatementType type);

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    // The statements of each branch, in the order of the node's branches.
    std::vector<TMySQLBody> Branches;

private:
    _TMySQLIfStmt* Node() const;
};

class TMySQLLoopStmt : public TCustomMySQLStmt {
public:
    TMySQLLoopStmt(TDbVendor pDbVendor, TSqlStatementType type);

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    TMySQLBody LoopStmt = NewMySQLBody();

private:
    _TMySQLLoopStmt* Node() const;
};
