// DROP TABLE, VIEW and PROCEDURE, DROP INDEX, GRANT and REVERT: statements laid out on their
// keyword's line, whose names are read for the statement (a dropped table or view is reported).
#pragma once

#include <vector>

#include "dialects/mssql/MssqlBlockStatements.h"

class TLz_Attr;
class TLz_AttrList;
class TLz_List;

// What DROP TABLE, VIEW and PROCEDURE share: the reading of the root, the text and the walk.
class TMssqlDropNames : public TMssqlStatement {
public:
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

protected:
    TMssqlDropNames(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag);
    // Reads the dropped names into the model; false when one is no name.
    virtual bool ReadNames(TLz_List* names) = 0;
    // Marks every name as dropped at `location` and reports it; false when one is no name.
    bool MarkNames(TLz_List* names, TLzOwnerLocation location);
};

class TMssqlDropTable : public TMssqlDropNames {
public:
    explicit TMssqlDropTable(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    void ResetModel() override;

    // The first dropped name.
    TLz_Attr* ndTable = nullptr;

protected:
    bool ReadNames(TLz_List* names) override;
};

class TMssqlDropView : public TMssqlDropNames {
public:
    explicit TMssqlDropView(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer

protected:
    bool ReadNames(TLz_List* names) override;
};

class TMssqlDropProcedure : public TMssqlDropNames {
public:
    explicit TMssqlDropProcedure(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    ~TMssqlDropProcedure() override;
    TMssqlDropProcedure(const TMssqlDropProcedure&) = delete;
    TMssqlDropProcedure& operator=(const TMssqlDropProcedure&) = delete;
    void ResetModel() override;

    // The dropped names, in order: the tree's, not owned and not marked.
    TLz_AttrList* lstProcedures;

protected:
    bool ReadNames(TLz_List* names) override;
};

class TMssqlDropIndex : public TMssqlStatement {
public:
    explicit TMssqlDropIndex(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // No operation names one index for the whole statement; the items name theirs.
    TLz_Attr* ndIndex = nullptr;
    // The root's two lists (the tree's).
    TLz_List* _lstDropIndexItemList = nullptr;
    TLz_List* _lstDropIndexWithClauseItemList = nullptr;
};

class TMssqlGrant : public TMssqlStatement {
public:
    explicit TMssqlGrant(TDbVendor pDbVendor);
    ~TMssqlGrant() override;
    TMssqlGrant(const TMssqlGrant&) = delete;
    TMssqlGrant& operator=(const TMssqlGrant&) = delete;
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;

    // With object permissions: the name after ON.
    TLz_Attr* securable = nullptr;
    // The names after TO, in order: the tree's, not owned.
    TLz_AttrList* principals;
};

class TMssqlRevert : public TMssqlStatement {
public:
    explicit TMssqlRevert(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
};

void RegisterMssqlSecurityStatements();
// The DROP TABLE, VIEW or PROCEDURE statement of the statement type.
TCustomSqlStatement* NewMssqlDropStatement(TDbVendor vendor, TSqlStatementType type);
