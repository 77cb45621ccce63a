// TCreateTableSqlStatement: the statement object of CREATE TABLE. It reads the CREATE TABLE
// parse record into the model (the table, one field per column with its data type and
// constraints, the table constraints, the query of CREATE TABLE ... AS), lays the statement out
// (columns one per line, data types aligned, table constraints on lines of their own, storage
// clauses after the list) and describes itself as text and as a visitor walk.
#pragma once

#include <string>
#include <vector>

#include "model/CustomSqlStatement.h"
#include "tree/DdlNodes.h"

class TLz_CreateTableStmt;
class TSelectSqlStatement;

class TCreateTableSqlStatement : public TCustomSqlStatement {
public:
    explicit TCreateTableSqlStatement(TDbVendor pDbVendor);
    ~TCreateTableSqlStatement() override;

    void ResetModel() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;

    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void ppv3_align() override;

    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // Makes the statement's printer once; the formatting road never asks for it.
    void CreatePP() override;

    TlzTempTableType TempTableType() const { return FTempTableType; }
    void SetTempTableType(TlzTempTableType v) { FTempTableType = v; }
    TSelectSqlStatement* SelectStmt() const { return FSelectStmt; }
    void SetSelectStmt(TSelectSqlStatement* v) { FSelectStmt = v; }
    TLz_CreateTableStmt* CreateRoot() const;

    TLzConstraintList TableConstraints;
    TLz_DummyNode* opt_oncommitclause = nullptr;
    TLz_Node* opt_physical_properties = nullptr;
    TLz_Node* opt_Create_table_properties = nullptr;
    bool IsCreate_table_propertiesAhead = false;
    TSourceToken* _stAs = nullptr;
    // PARTITION BY ... and the properties written after it, or nil.
    TLz_Node* opt_partitioning = nullptr;

private:
    TSourceToken* ListParen(int i) const;
    void ReadElementList(TLz_CreateTableStmt* root);
    void ParseConstraint(TLzConstraint* constraint);
    void ParseConstraintState(TLzConstraint* constraint);
    void ReadColumnNameList(TLz_CreateTableStmt* root);

    TlzTempTableType FTempTableType = tttnone;
    TSelectSqlStatement* FSelectStmt = nullptr;
};

// The computed-column parts of a column definition (AS expression, PERSISTED, NOT NULL, SPARSE)
// copied to the column's field.
void FillComputedColumn(TLzField* f, const TLzColumnDef& column);
