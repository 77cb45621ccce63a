// The statements of UPDATETEXT, BULK INSERT and ENABLE / DISABLE TRIGGER. UPDATETEXT puts its
// offset and its data on lines of their own; BULK INSERT puts FROM and WITH on lines of their
// own and its options one a line between parentheses on lines of their own.
#pragma once

#include "dialects/mssql/MssqlBlockStatements.h"

class TLz_Attr;

class TMssqlUpdateText : public TMssqlStatement {
public:
    explicit TMssqlUpdateText(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;

private:
    template <typename FToken, typename FNode>
    std::u16string Text(FToken token, FNode node);
};

class TMssqlDisableTrigger : public TMssqlStatement {
public:
    explicit TMssqlDisableTrigger(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
};

class TMssqlBulkInsert : public TMssqlStatement {
public:
    explicit TMssqlBulkInsert(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

private:
    template <typename FToken, typename FNode>
    std::u16string Text(FToken token, FNode node);
};

// TRUNCATE TABLE name [WITH ( PARTITIONS ( ranges ) )]: the name is a table (a temporary one
// when it begins with "#"), reported through the table-token event.
class TMssqlTruncateTable : public TMssqlStatement {
public:
    explicit TMssqlTruncateTable(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // Copies of the root's parts, set by DoParseStatement.
    TSourceToken* stTruncate = nullptr;
    TSourceToken* stTable = nullptr;
    TLz_Attr* stTableName = nullptr;

private:
    template <typename FToken, typename FNode>
    std::u16string Text(FToken token, FNode node);
};

// Names the classes so a program that links the static library registers them.
void RegisterMssqlLoadStatements();
