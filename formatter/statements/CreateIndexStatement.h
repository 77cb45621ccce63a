// TCreateIndexSqlStatement: the statement object of CREATE INDEX. It reads the index record into
// its model (the index kind words, the index name, the indexed table, one field per column, the
// index properties), puts ON on its own indented line and the column list below it, and
// describes itself as text and as a visitor walk.
#pragma once

#include <memory>
#include <string>

#include "model/CustomSqlStatement.h"
#include "tree/ObjectDdlNodes.h"

class TLz_Attr;
class TLzCustomExpression;
class TLzJoinList;
class TLzTable;

class TCreateIndexSqlStatement : public TCustomSqlStatement {
public:
    explicit TCreateIndexSqlStatement(TDbVendor pDbVendor);
    ~TCreateIndexSqlStatement() override;

    void ResetModel() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;
    // The statement's printer (made once, owned by the statement).
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetName() const override { return IndexName(); }

    // The text of the index name; empty without one.
    std::u16string IndexName() const;
    void SetIndexName(const std::u16string& v) { FIndexName = v; }
    TLzTable* IndexTable() const { return FIndexTable; }
    // The kind words met (UNIQUE, BITMAP, CLUSTERED ...), one bit per TCreateIndexOption.
    unsigned CreateIndexOptions() const { return FCreateIndexOptions; }
    bool HasOption(TCreateIndexOption o) const { return (FCreateIndexOptions >> o) & 1u; }
    // The filter of a filtered index (WHERE ...), its names read as fields; nil without one.
    TLzCustomExpression* WhereCondition() const { return FWhereCondition; }
    // The joined tables of CREATE JOIN INDEX ... FOR (one join); empty otherwise.
    TLzJoinList& JoinTables() const { return *FJoinTables; }

    TLz_Attr* qi_name = nullptr;

protected:
    // Whether the columns start a line of their own below ON (else they follow their "(" and
    // only their continuation lines are indented). T-SQL scripts keep them on the line of ON.
    virtual bool ColumnsOnOwnLine() const { return DBVendor() != DbVMssql; }

private:
    TLz_CreateIndexSqlStatement* IndexRoot() const;

    std::u16string FIndexName;
    unsigned FCreateIndexOptions = 0;
    TLzTable* FIndexTable = nullptr;
    TLzCustomExpression* FWhereCondition = nullptr;
    std::unique_ptr<TLzJoinList> FJoinTables;
};
