// The DB2 loops (FOR, WHILE, REPEAT, LOOP), the jumps (ITERATE, LEAVE, GOTO) and RETURN. A
// loop's statements are its children, one indent in, an empty line between them (none in
// REPEAT); END starts a line at the level of the loop's keyword (in REPEAT, UNTIL does).
#pragma once

#include "dialects/db2/Db2StmtBase.h"

class _TDb2LoopStmtBase;

class TDb2ForStmt : public TCustomDb2Stmt {
public:
    explicit TDb2ForStmt(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;

    std::unique_ptr<TCustomSqlStatement> SelectStmt;
    TDb2Body SqlStatements = NewDb2Body();
};

// WHILE, REPEAT and LOOP share their model; the node's tag tells which.
class TDb2LoopStmtBase : public TCustomDb2Stmt {
public:
    TDb2LoopStmtBase(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;

    TDb2Body SqlStatements = NewDb2Body();

protected:
    _TDb2LoopStmtBase* Node() const;

private:
    TNodeTag fTag;
};

class TDb2WhileStmt : public TDb2LoopStmtBase {
public:
    explicit TDb2WhileStmt(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
};
class TDb2RepeatStmt : public TDb2LoopStmtBase {
public:
    explicit TDb2RepeatStmt(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
};
class TDb2LoopStmt : public TDb2LoopStmtBase {
public:
    explicit TDb2LoopStmt(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
};

// ITERATE, LEAVE and GOTO label.
class TDb2JumpStmtBase : public TCustomDb2Stmt {
public:
    TDb2JumpStmtBase(TDbVendor pDbVendor, TSqlStatementType type);
    void Iterate(TLzVisitorAbs* pVisitor) override;
};
class TDb2IterateStmt : public TDb2JumpStmtBase {
public:
    explicit TDb2IterateStmt(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
};
class TDb2LeaveStmt : public TDb2JumpStmtBase {
public:
    explicit TDb2LeaveStmt(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
};
class TDb2GotoStmt : public TDb2JumpStmtBase {
public:
    explicit TDb2GotoStmt(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
};

// RETURN expression or RETURN query: the operand stays on RETURN's line.
class TDb2ReturnStmt : public TCustomDb2Stmt {
public:
    explicit TDb2ReturnStmt(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;

    std::unique_ptr<TCustomSqlStatement> SelectStmt;
};
