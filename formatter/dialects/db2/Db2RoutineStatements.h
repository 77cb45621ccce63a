// CREATE PROCEDURE, CREATE FUNCTION and CREATE TRIGGER of DB2. The routine's parameters are
// laid out by the shared parameter layout (statements/RoutineParameters.h); each option starts
// a line one indent in; a procedure's body block is indented as a whole, its declarations and
// statements (the procedure's children) one indent further, an empty line between them. A
// function's RETURNS clause and body, and a trigger's clauses and action, start lines one indent
// in.
#pragma once

#include "dialects/db2/Db2StmtBase.h"

class TDb2CreateProcedure : public TCustomDb2Stmt {
public:
    explicit TDb2CreateProcedure(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;

    TDb2Body SqlStatements = NewDb2Body();
};

class TDb2CreateFunction : public TCustomDb2Stmt {
public:
    explicit TDb2CreateFunction(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;

    std::unique_ptr<TCustomSqlStatement> FunctionBody;
};

class TDb2CreateTrigger : public TCustomDb2Stmt {
public:
    explicit TDb2CreateTrigger(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;

    std::unique_ptr<TCustomSqlStatement> TriggerAction;
};
