// The Oracle-only statements on schema objects that read a twin node of their own: COMMENT ON,
// CREATE SEQUENCE and CREATE SYNONYM (the materialized view and its log are in
// MaterializedViewStatements.h). Each reads its twin into its model, marks the names it names,
// and describes itself as text and as a visitor walk.
#pragma once

#include <string>

#include "model/CustomSqlStatement.h"

class TLz_Attr;
class _TOracleCommentOnSqlStmt;
class _TOracleCreateSequenceStmt;
class _TOracleCreateSynonymStmt;

// Groups the Oracle statements; adds nothing of its own.
class TCustomOracleSqlStmt : public TCustomSqlStatement {
public:
    explicit TCustomOracleSqlStmt(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor) {}
};

class TOracleCommentOnSqlStmt : public TCustomOracleSqlStmt {
public:
    explicit TOracleCommentOnSqlStmt(TDbVendor pDbVendor);

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TLz_Attr* objectName = nullptr;
    std::u16string messageText;
    TDBObjType dbObjType = ttObjUnknown;

private:
    _TOracleCommentOnSqlStmt* Twin() const;
    std::u16string Text(bool pretty);
};

class TOracleCreateSequenceStmt : public TCustomOracleSqlStmt {
public:
    explicit TOracleCreateSequenceStmt(TDbVendor pDbVendor);

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // Each option starts a line, indented by the indentation width.
    void ppv3_linebreak() override;

    TLz_Attr* sequenceName = nullptr;
    TLz_List* options = nullptr;

private:
    _TOracleCreateSequenceStmt* Twin() const;
};

class TOracleCreateSynonymStmt : public TCustomOracleSqlStmt {
public:
    explicit TOracleCreateSynonymStmt(TDbVendor pDbVendor);

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TLz_Attr* synonymName = nullptr;
    TLz_Attr* forName = nullptr;
    bool isPublic = false;

private:
    _TOracleCreateSynonymStmt* Twin() const;
};
