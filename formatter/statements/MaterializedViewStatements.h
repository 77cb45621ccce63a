// CREATE MATERIALIZED VIEW and CREATE MATERIALIZED VIEW LOG. The view reads its twin and makes a
// select statement of its own for its query; each clause starts a line and the query follows
// AS. The log keeps no model: its text and layout put each storage option, the parallel clause,
// the WITH list and the new-values clause on lines of their own.
#pragma once

#include <string>

#include "statements/OracleObjectStatements.h"

class TSelectSqlStatement;
class _TOracleCreateMaterializedViewStmt;
class _TOracleCreateMaterializedViewLogStmt;

class TOracleCreateMaterializedViewStmt : public TCustomOracleSqlStmt {
public:
    explicit TOracleCreateMaterializedViewStmt(TDbVendor pDbVendor);

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    TSelectSqlStatement* SubQuery = nullptr;

private:
    _TOracleCreateMaterializedViewStmt* Twin() const;
    std::u16string Text(bool pretty);
};

class TOracleCreateMaterializedViewLogStmt : public TCustomOracleSqlStmt {
public:
    explicit TOracleCreateMaterializedViewLogStmt(TDbVendor pDbVendor);

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

private:
    _TOracleCreateMaterializedViewLogStmt* Twin() const;
};
