// RETURN [value], PRINT value, ... and USE [database]: a keyword and what follows it, laid out
// on the keyword's line with continuation lines under the value's start.
#pragma once

#include "dialects/mssql/MssqlBlockStatements.h"

class TMssqlKeywordStatement : public TMssqlStatement {
public:
    TMssqlKeywordStatement(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    // RETURN's and PRINT's value (PRINT's values as one list), USE's database.
    TLz_Node* expr = nullptr;
    TSourceToken* dbname = nullptr;
};
