// EXECUTE IMMEDIATE string [[BULK COLLECT] INTO targets] [USING binds] [RETURN[ING] INTO
// names] (TLzPlsql_ExecImmeStmt), and one WHEN ... THEN handler of an exception section
// (TLzPlsql_Exceptionhandler). The dynamic SQL text is an ordinary expression that is neither
// parsed as SQL nor laid out: its tokens are written as they stand.
#pragma once

#include <memory>

#include "dialects/oracle/plsql/PlsqlBase.h"

class TLzCustomExpression;
class TLzExpressionList;
class TLzNameList;
class TlzPlsql_ProcSect;

class TLzPlsql_ExecImmeStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_ExecImmeStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    ~TLzPlsql_ExecImmeStmt() override;

    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TLz_Node* _expr = nullptr;
    TLz_List* _into_list = nullptr;
    TLz_List* _using_list = nullptr;
    TLz_DummyNode* _returnnode = nullptr;
    TLzCustomExpression* IntoExprList = nullptr;
    TSourceToken* _tokeninto = nullptr;
    TSourceToken* _tokenusing = nullptr;
    TSourceToken* _stBulk = nullptr;
    TSourceToken* _stCollect = nullptr;
    TLzCustomExpression* ReturnNameList = nullptr;
    std::unique_ptr<TLzExpressionList> p3_intolist;
    std::unique_ptr<TLzNameList> p3_returnnamelist;

private:
    TLz_List* ReturnNames() const;
};

class TLzPlsql_Exceptionhandler : public TLzPlsql_Node {
public:
    explicit TLzPlsql_Exceptionhandler(TLzComponent* AOwner = nullptr);
    ~TLzPlsql_Exceptionhandler() override;

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    void ppv3_subnodes() override;
    int DoParse(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    int _exceptionnametype = 1;
    TLz_Node* _ndNameExpr = nullptr;
    TLz_List* _stmt_list = nullptr;
    std::unique_ptr<TlzPlsql_ProcSect> procsect;
};
