// A PL/SQL block: [<<label>>] [DECLARE declarations] BEGIN statements [EXCEPTION handlers]
// END [label]; as the declaration section (TLzPlsql_Decl), the statement section every class
// with a statement list owns (TlzPlsql_ProcSect) and the block statement (TLzPlsql_Block).
// Laid out with DECLARE, BEGIN, EXCEPTION and END at the block's indentation, declarations
// (types aligned), statements and handlers indented by BEStyle_BlockIndentSize.
#pragma once

#include <memory>

#include "dialects/oracle/plsql/PlsqlBase.h"
#include "model/StatementList.h"

class TLzPlsql_Decl : public TLzPlsql_Node {
public:
    explicit TLzPlsql_Decl(TLzComponent* AOwner = nullptr);
    ~TLzPlsql_Decl() override;

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParse(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TLzStatementList& Stmts() { return *FStmts; }

    std::unique_ptr<TLzStatementList> FStmts;
    TSourceToken* _labelname = nullptr;
    TLz_DummyNode* _labelnamenode = nullptr;
    TSourceToken* _declarenode = nullptr;
    TLz_List* _stmt_list = nullptr;
};

class TlzPlsql_ProcSect : public TLzPlsql_Node {
public:
    explicit TlzPlsql_ProcSect(TLzComponent* AOwner = nullptr);
    ~TlzPlsql_ProcSect() override;

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParse(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TLzStatementList& Stmts() { return *FStmts; }

    std::unique_ptr<TLzStatementList> FStmts;
    TLz_List* _stmt_list = nullptr;
};

class TLzPlsql_Block : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_Block(TDbVendor pDbVendor);
    ~TLzPlsql_Block() override;

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TSourceToken* BlockLabelToken() const { return FBlockLabelToken; }
    void SetBlockLabelToken(TSourceToken* v) { FBlockLabelToken = v; }
    // A block is known by its label to the names inside it.
    TSourceToken* ScopeToken() override { return FBlockLabelToken; }

    TSourceToken* FBlockLabelToken = nullptr;
    TLz_Node* _declSect = nullptr;
    TLz_List* _procSect = nullptr;
    TLz_List* _exception_handler = nullptr;
    TSourceToken* _labelname = nullptr;
    TSourceToken* _tokenexception = nullptr;
    std::unique_ptr<TlzPlsql_ProcSect> procsect;
};
