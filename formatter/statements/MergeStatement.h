// TMergeSqlStatement: the statement object of MERGE INTO target USING source ON condition with
// a WHEN MATCHED THEN UPDATE arm and a WHEN NOT MATCHED THEN INSERT arm, in either order. It reads
// the MERGE parse record into the statement model (the target table, the USING query, the arms'
// field lists and the DELETE condition), lays it out and describes itself as text and a walk.
#pragma once

#include "statements/MssqlDmlClauses.h"
#include <memory>
#include <string>

#include "model/CustomSqlStatement.h"

class TLz_DummyNode;
class TLz_MergeStmt;
class TSelectSqlStatement;

class TMergeSqlStatement : public TCustomSqlStatement {
public:
    explicit TMergeSqlStatement(TDbVendor pDbVendor);
    ~TMergeSqlStatement() override;

    void ResetModel() override;
    void CreatePP() override;
    // -1 when the parse tree is missing or is no MERGE record: nothing is built then, and
    // nothing is laid out.
    int DoParseStatement(TCustomSqlStatement* pSql) override;

    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TLz_MergeStmt* MergeRoot() const;

    TSelectSqlStatement* subquery = nullptr;
    TLzFieldList& InsertValues() { return *FInsertValues; }
    TLzFieldList& UpdateFields() { return *FUpdateFields; }
    TLzFieldList& InsertColumns() { return *FInsertColumns; }
    bool isMatchFirst = true;
    TLzTable* InsertTable = nullptr;
    TLzTable* UsingTable = nullptr;
    TSourceToken* _stDelete = nullptr;
    TSourceToken* _stDeleteWhere = nullptr;  // WHERE of DELETE WHERE, when written
    TLzCustomExpression* _ndWhere_of_delete = nullptr;

private:
    // T-SQL's form: its source is a table reference, its WHEN clauses a list of their own.
    bool IsMssqlForm() const;
    std::u16string MssqlDesc(TLz_MergeStmt* root) const;
    void IterateMssql(TLz_MergeStmt* root, TLzVisitorAbs* pVisitor);

    // The arms' parts: the UPDATE part of the MATCHED arm and the INSERT part of the NOT
    // MATCHED arm (nil when the arm is absent).
    TLz_DummyNode* UpdatePart() const;
    TLz_DummyNode* InsertPart() const;

    std::unique_ptr<TLzFieldList> FInsertValues;
    std::unique_ptr<TLzFieldList> FUpdateFields;
    std::unique_ptr<TLzFieldList> FInsertColumns;
    // T-SQL: the WHEN clauses, OUTPUT and OPTION.
    TLzMssqlDmlClauses FMssqlClauses;
};
