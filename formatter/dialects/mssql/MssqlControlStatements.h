// RETURN [value], PRINT value, ... and USE [database]: a keyword and the
// parts after it, laid out on the keyword's line with continuation lines under the part's start.
#pragma once

#include <vector>

#include "dialects/mssql/MssqlBlockStatements.h"

class TMssqlKeywordStatement : public TMssqlStatement {
public:
    TMssqlKeywordStatement(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // A query returned without parentheses starts the next line, one indent in.
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    // RETURN's and PRINT's value (PRINT's values as one list); USE's database.
    TLz_Node* expr = nullptr;
    TSourceToken* dbname = nullptr;

private:
    // The parts after the keyword in text order: tokens and nodes.
    struct TPart {
        TSourceToken* token = nullptr;
        TLz_Node* node = nullptr;
    };
    std::vector<TPart> FParts;
    void ReadParts(TLz_Node* root);
};

// RETURN, PRINT and USE, each a class of its own so that its printer takes only its statement.
// TRUNCATE TABLE is a statement of its own (MssqlLoadStatements.h).
class TMssqlReturn : public TMssqlKeywordStatement {
public:
    explicit TMssqlReturn(TDbVendor pDbVendor) : TMssqlKeywordStatement(pDbVendor, sstMssqlReturn, T_MssqlReturn) {}
    void CreatePP() override;  // defined with its printer
};

class TMssqlPrint : public TMssqlKeywordStatement {
public:
    explicit TMssqlPrint(TDbVendor pDbVendor) : TMssqlKeywordStatement(pDbVendor, sstMssqlPrint, T_MssqlPrint) {}
    void CreatePP() override;  // defined with its printer
};

class TMssqlUse : public TMssqlKeywordStatement {
public:
    explicit TMssqlUse(TDbVendor pDbVendor) : TMssqlKeywordStatement(pDbVendor, sstMssqlUse, T_MssqlUse) {}
    void CreatePP() override;  // defined with its printer
};
