// DROP TABLE, VIEW and PROCEDURE, DROP INDEX, GRANT and REVERT: statements laid out on their
// keyword's line, whose names are read for the statement (a dropped table or view is reported).
#pragma once

#include <vector>

#include "dialects/mssql/MssqlBlockStatements.h"

class TLz_Attr;
class TLz_List;

class TMssqlDropNames : public TMssqlStatement {
public:
    explicit TMssqlDropNames(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // DROP TABLE: the first name.
    TLz_Attr* ndTable = nullptr;
    // DROP PROCEDURE: the dropped names, in order (the tree's; not marked).
    std::vector<TLz_Attr*> lstProcedures;
};

class TMssqlDropIndex : public TMssqlStatement {
public:
    explicit TMssqlDropIndex(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // No operation names one index for the whole statement; the items name theirs.
    TLz_Attr* ndIndex = nullptr;
    // The root's two lists (the tree's).
    TLz_List* _lstDropIndexItemList = nullptr;
    TLz_List* _lstDropIndexWithClauseItemList = nullptr;
};

class TMssqlGrant : public TMssqlStatement {
public:
    explicit TMssqlGrant(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    std::vector<TLz_Attr*> principals;
    TLz_Node* securable = nullptr;
};

class TMssqlRevert : public TMssqlStatement {
public:
    explicit TMssqlRevert(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
};

void RegisterMssqlSecurityStatements();
