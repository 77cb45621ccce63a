// The declarations of a DB2 block: variables, conditions, return codes (SQLSTATE, SQLCODE),
// statement names, cursors and handlers. A cursor's query and a handler's statement are child
// statements; the return clause and FOR of a cursor, and the conditions of a handler, start
// lines of their own, a handler's statement one indent in below them.
#pragma once

#include "dialects/db2/Db2StmtBase.h"

class TDb2SqlVariableDeclaration : public TCustomDb2Stmt {
public:
    explicit TDb2SqlVariableDeclaration(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;
};

class TDb2ConditionDeclaration : public TCustomDb2Stmt {
public:
    explicit TDb2ConditionDeclaration(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void BuildSqlDesc() override;
};

class TDb2ReturnCodesDeclaration : public TCustomDb2Stmt {
public:
    explicit TDb2ReturnCodesDeclaration(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;
};

class TDb2StatementDeclaration : public TCustomDb2Stmt {
public:
    explicit TDb2StatementDeclaration(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void BuildSqlDesc() override;
};

class TDb2DeclareCursorStatement : public TCustomDb2Stmt {
public:
    explicit TDb2DeclareCursorStatement(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;

    std::unique_ptr<TCustomSqlStatement> SelectStmt;
};

// A handler without its statement (one that could not be made) is walked, described and laid
// out without it.
class TDb2HandlerDeclaration : public TCustomDb2Stmt {
public:
    explicit TDb2HandlerDeclaration(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;

    std::unique_ptr<TCustomSqlStatement> _sqlstmt;
};

// The default clause's expression after DEFAULT.
void LayoutDb2Default(TLz_Node* self, TLz_DummyNode* defaultValue);
