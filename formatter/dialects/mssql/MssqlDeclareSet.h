// DECLARE (variables with aligned types, or a cursor with its query) and SET (a variable, a
// cursor variable, or an option setting kept as its words).
#pragma once

#include <memory>

#include "dialects/mssql/MssqlBlockStatements.h"

class TLz_List;

class TMssqlDeclare : public TMssqlStatement {
public:
    explicit TMssqlDeclare(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    ~TMssqlDeclare() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    TLz_List* vars = nullptr;
    TSourceToken* cursorname = nullptr;
    int declaretype = 1;
    std::unique_ptr<TCustomSqlStatement> selectstmt;
};

class TMssqlSet : public TMssqlStatement {
public:
    explicit TMssqlSet(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    ~TMssqlSet() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    std::unique_ptr<TCustomSqlStatement> subquery;
};
