// TCreateViewSqlStatement: the statement object of CREATE VIEW. It reads the view record into
// its model (replace and force options, the view name, the alias clause, the query as a select
// statement of its own, the restriction), puts AS on a line of its own with the query indented
// below it, and describes itself as text and as a visitor walk.
#pragma once

#include <string>

#include "model/CustomSqlStatement.h"
#include "tree/ObjectDdlNodes.h"

class TLz_Attr;
class TLz_DummyNode;
class TSelectSqlStatement;

class TCreateViewSqlStatement : public TCustomSqlStatement {
public:
    explicit TCreateViewSqlStatement(TDbVendor pDbVendor);
    ~TCreateViewSqlStatement() override;

    void ResetModel() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;
    // The statement's printer (made once, owned by the statement).
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetName() const override { return ViewName(); }

    TForceOptionType ForceOption = fotNone;
    TReplaceOptionType ReplaceOption = rotNone;
    TLz_List* column_list = nullptr;
    TSelectSqlStatement* SubQuery = nullptr;
    TViewRestrictionType ViewRestriction = vrtNone;
    std::u16string RestrinctionCntName;
    TLz_Node* AliasClause = nullptr;
    TLz_Attr* q_name = nullptr;
    TLz_DummyNode* Algo = nullptr;
    TLz_DummyNode* Definer = nullptr;
    TLz_DummyNode* SqlSecurity = nullptr;
    // The text of the view's name; empty without one.
    std::u16string ViewName() const;

private:
    TLz_CreateViewSqlStatement* ViewRoot() const;
    void CheckMssqlQuery();
};
