// The DB2 blocks: BEGIN ... END of a procedure or standing in a body (its items wrapped), BEGIN
// ATOMIC ... END of a function or trigger (its statements not wrapped), and the wrapper of one
// block item (an optional label and the statement). A block's declarations and statements are
// its children, each on a line of its own one indent in, an empty line between them; END starts
// a line at the block's level.
#pragma once

#include "dialects/db2/Db2StmtBase.h"

class TDb2ProcedureCompoundStatement : public TCustomDb2Stmt {
public:
    explicit TDb2ProcedureCompoundStatement(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;

    TDb2Body SqlStatements = NewDb2Body();
};

class TDb2DynamicCompoundStatement : public TCustomDb2Stmt {
public:
    explicit TDb2DynamicCompoundStatement(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;

    TDb2Body SqlStatements = NewDb2Body();
};

// A wrapper without an inner statement (one that could not be made) is skipped by the walk,
// the description and the layout.
class TDb2SqlProcedureStatement : public TCustomDb2Stmt {
public:
    explicit TDb2SqlProcedureStatement(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;

    std::unique_ptr<TCustomSqlStatement> _sqlstmt;
};
