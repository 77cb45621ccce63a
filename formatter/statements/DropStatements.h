// The small statements on schema objects that need no layout of their own: DROP TABLE, DROP
// INDEX, DROP VIEW, TRUNCATE TABLE and CREATE DATABASE. Each reads its parse record into its
// model, marks the names it names and describes itself as text and as a visitor walk.
#pragma once

#include <string>

#include "model/CustomSqlStatement.h"
#include "tree/ObjectDdlNodes.h"

class TLz_Attr;

class TDropTableSqlStatement : public TCustomSqlStatement {
public:
    explicit TDropTableSqlStatement(TDbVendor pDbVendor);

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    // The statement's printer (made once, owned by the statement).
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The statement's words as written (its stored text when it has one); SqlDesc describes it.
    std::u16string GetAsText() override;
    std::u16string GetName() const override;

    TlzTempTableType TempTableType = tttnone;
    bool IsRestrict = false;
    bool IsCascade = false;
    bool MySQL_if_exists = false;
    TLz_Attr* qt_name = nullptr;

private:
    TLz_DropTableStmt* DropRoot() const;
};

class TDropIndexSqlStatement : public TCustomSqlStatement {
public:
    explicit TDropIndexSqlStatement(TDbVendor pDbVendor);

    void ResetModel() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    // The statement's printer (made once, owned by the statement).
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetName() const override { return IndexName; }

    bool WithForce = false;
    std::u16string IndexName;
    TLz_Attr* qi_name = nullptr;
    // MySQL's DROP INDEX name ON table: the table (empty and nil without ON).
    std::u16string TableName;
    TLz_Attr* qt_name = nullptr;
};

class TDropViewSqlStatement : public TCustomSqlStatement {
public:
    explicit TDropViewSqlStatement(TDbVendor pDbVendor);

    void ResetModel() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    // The statement's printer (made once, owned by the statement).
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetName() const override { return ViewName; }

    bool IsCascade = false;
    std::u16string ViewName;
    TLz_Attr* qv_name = nullptr;
    // MySQL: DROP VIEW IF EXISTS, the views after the first, and RESTRICT (IsCascade for CASCADE).
    bool IfExists = false;
    bool IsRestrict = false;
    std::u16string ViewNames();
};

class TTruncateTable : public TCustomSqlStatement {
public:
    explicit TTruncateTable(TDbVendor pDbVendor);

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* stTruncate = nullptr;
    TSourceToken* stTable = nullptr;
    TSourceToken* stImmediate = nullptr;
    TLz_Attr* stTableName = nullptr;
};

// CREATE DATABASE: parsed only with its record present.
class TCreateDatabaseSqlStatement : public TCustomSqlStatement {
public:
    explicit TCreateDatabaseSqlStatement(TDbVendor pDbVendor);

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    // The statement's printer (made once, owned by the statement).
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

private:
    TLz_CreateDatabaseStmt* DatabaseRoot() const;
};
