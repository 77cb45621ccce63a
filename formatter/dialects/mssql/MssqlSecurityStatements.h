// DROP TABLE, VIEW and PROCEDURE, DROP INDEX, GRANT and REVERT: statements laid out on their
// keyword's line, whose names are read for the statement (a dropped table or view is reported).
#pragma once

#include <vector>

#include "dialects/mssql/MssqlBlockStatements.h"

class TLz_Attr;

class TMssqlDropNames : public TMssqlStatement {
public:
    explicit TMssqlDropNames(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // DROP TABLE: the first name.
    TLz_Attr* ndTable = nullptr;
};

class TMssqlDropIndex : public TMssqlStatement {
public:
    explicit TMssqlDropIndex(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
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
