// TAlterTableStatement: the statement object of ALTER TABLE. It reads the table and the list
// of actions (ADD, MODIFY, DROP, RENAME, ENABLE/DISABLE) from the parse record, gives each
// added or modified column a field, lays every action out on a line of its own and describes
// itself as text and as a visitor walk.
#pragma once

#include <string>
#include <vector>

#include "engine/CustomSqlStatement.h"
#include "tree/DdlNodes.h"

class TAlterTableStatement : public TCustomSqlStatement {
public:
    explicit TAlterTableStatement(TDbVendor pDbVendor);
    ~TAlterTableStatement() override;

    void ResetModel() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;

    void ppv3_subnodes() override;

    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TLz_alterTableStmt* AlterRoot() const;
    std::u16string Tablename() const;
    const std::vector<TLzAlterTableOption*>& AlterTableOptionList() const { return FAlterTableOptionList; }
    TSourceToken* NewTableName() const { return FNewTableName; }
    // A caller's own text for the closing ENABLE / DISABLE clauses: when set, the description
    // writes it in place of the clauses read. Parsing leaves it empty.
    std::u16string OracleEnableDisableClause;


private:
    std::vector<TLzAlterTableOption*> FAlterTableOptionList;
    TSourceToken* FNewTableName = nullptr;
};
