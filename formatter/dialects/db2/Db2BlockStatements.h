// The DB2 blocks: BEGIN ... END of a procedure or standing in a body (its items wrapped), BEGIN
// ATOMIC ... END of a function or trigger (its statements not wrapped), and the wrapper of one
// block item (an optional label and the statement). A block's declarations and statements are
// its children, each on a line of its own one indent in, an empty line between them; END starts
// a line at the block's level.
#pragma once

#include "dialects/db2/Db2StmtBase.h"

// What the two kinds of block share: their children, walk and description.
class TDb2BlockStmtBase : public TCustomDb2Stmt {
public:
    TDb2BlockStmtBase(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void BuildSqlDesc() override;

    TDb2Body SqlStatements = NewDb2Body();

protected:
    // The root's parts when it is the block node of the statement's kind.
    bool Parts(TDb2BlockParts& parts) const;

private:
    TNodeTag fTag;
};

// The blank lines between the children are tested after their own layout.
class TDb2ProcedureCompoundStatement : public TDb2BlockStmtBase {
public:
    explicit TDb2ProcedureCompoundStatement(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
};

// The blank lines between the children are set before their own layout.
class TDb2DynamicCompoundStatement : public TDb2BlockStmtBase {
public:
    explicit TDb2DynamicCompoundStatement(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
};

// A wrapper without an inner statement (one that could not be made) is skipped by the walk,
// the description and the layout.
class TDb2SqlProcedureStatement : public TCustomDb2Stmt {
public:
    explicit TDb2SqlProcedureStatement(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;

    std::unique_ptr<TCustomSqlStatement> _sqlstmt;
};
