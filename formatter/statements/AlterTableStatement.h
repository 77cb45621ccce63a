// TAlterTableStatement: the statement object of ALTER TABLE. It reads the table and the list
// of actions (ADD, MODIFY, DROP, RENAME, ENABLE/DISABLE) from the parse record, gives each
// added or modified column a field, lays every action out on a line of its own and describes
// itself as text and as a visitor walk.
#pragma once

#include <string>
#include <vector>

#include "model/CustomSqlStatement.h"
#include "statements/AlterTableOptionList.h"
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
    // Makes the statement's printer once; the formatting road never asks for it.
    void CreatePP() override;

    TLz_alterTableStmt* AlterRoot() const;
    std::u16string Tablename() const;
    const TLzAlterTableOptionList& AlterTableOptionList() const { return FAlterTableOptionList; }
    TSourceToken* NewTableName() const { return FNewTableName; }
    // A caller's own text for the closing ENABLE / DISABLE clauses: when set, the description
    // writes it in place of the clauses read. Parsing leaves it empty.
    std::u16string OracleEnableDisableClause;


private:
    // Refers to the parse tree's actions; does not own them.
    TLzAlterTableOptionList FAlterTableOptionList{false};
    TSourceToken* FNewTableName = nullptr;
};
