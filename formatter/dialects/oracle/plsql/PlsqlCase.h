// CASE in PL/SQL: one node serves the CASE expression (arms holding expressions) and the body
// of the CASE statement (arms holding statement lists); the CASE statement wraps it with the
// CASE after END, an optional label and its ";". The arms start their own lines
// Indent_CaseFromSwitch further in; THEN stays on the WHEN line unless CaseWhenThenInSameLine
// is off; ELSE and END start lines.
#pragma once

#include <memory>

#include "dialects/oracle/plsql/PlsqlBase.h"
#include "tree/Expression.h"

class TLz_DummyNode;
class TlzPlsql_ProcSect;
class TLzStatementList;

class TLzPlsql_CaseExpr : public TLzCustomExpression {
public:
    explicit TLzPlsql_CaseExpr(TLzComponent* AOwner = nullptr);
    void CreatePP() override;
    ~TLzPlsql_CaseExpr() override;

    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_space() override {}
    void ppv3_subnodes() override;
    TLz_Node* ppv3_leadchild() override { return nullptr; }
    TSourceToken* GetStartToken() override { return TLz_Node::GetStartToken(); }
    TSourceToken* GetEndToken() override { return TLz_Node::GetEndToken(); }
    // Parses the statement lists of the arms only; the selector and the arms' expressions are
    // not walked. Anything but a statement as pSql leaves the lists unparsed.
    void doParse(TLzNodeStatement* pSql, TLzOwnerLocation pLocation, bool pTopExpr,
                 TLzCustomExpression* pParentExpr) override;
    void LayoutBranchStatements(TLzStatementList* pList, int pIndent);

    TLz_Node* _case_arg = nullptr;
    TLz_List* _when_clause_list = nullptr;
    TLz_List* _case_default = nullptr;
    TLz_Node* _elseexpr = nullptr;
    TLz_DummyNode* _case_defaultnode = nullptr;
    std::unique_ptr<TlzPlsql_ProcSect> casedefaultprocsect;
};

class TLzPlsql_CaseExprWhenClause : public TLzPlsql_Node {
public:
    explicit TLzPlsql_CaseExprWhenClause(TLzComponent* AOwner = nullptr);
    void CreatePP() override;
    ~TLzPlsql_CaseExprWhenClause() override;

    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParse(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TLz_Node* _expr = nullptr;
    TLz_Node* _thenexpr = nullptr;
    TLz_List* _stmt_list = nullptr;
    std::unique_ptr<TlzPlsql_ProcSect> procsect;
};

class TLzPlsql_CaseStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_CaseStmt(TDbVendor pDbVendor);
    void CreatePP() override;

    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TLz_Node* _expr = nullptr;
    TSourceToken* _caselabelnamenode = nullptr;
};
