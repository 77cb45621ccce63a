// IF ... THEN ... [ELSEIF ...] [ELSE ...] END IF and the CASE statement (simple or searched) of
// DB2 SQL PL. Conditions stay on their keyword's line, THEN too; every branch's statements are
// its children, one indent in; ELSEIF, ELSE and END start lines at the level of IF, the WHEN
// arms and ELSE of a CASE one indent in.
#pragma once

#include <vector>

#include "dialects/db2/Db2StmtBase.h"

class TDb2IfStmt : public TCustomDb2Stmt {
public:
    explicit TDb2IfStmt(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;

    TDb2Body ThenSqlStatements = NewDb2Body();
    TDb2Body ElseSqlStatements = NewDb2Body();
    // The statements of each ELSEIF branch, in order (the branch node points at its list).
    std::vector<TDb2Body> ElseIfSqlStatements;
};

class TDb2CaseStmt : public TCustomDb2Stmt {
public:
    explicit TDb2CaseStmt(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;

    // The statements of each WHEN arm, in order, and of ELSE.
    std::vector<TDb2Body> WhenSqlStatements;
    TDb2Body ElseSqlStatements = NewDb2Body();
};
