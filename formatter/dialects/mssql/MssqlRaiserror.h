// RAISERROR in its three forms: ( message, severity, state [, argument ...] ) [WITH option, ...],
// two variables, and a message number with the old-style arguments after it. Its arguments are
// written, never read: nothing in them is marked or reported.
#pragma once

#include <memory>

#include "dialects/mssql/MssqlBlockStatements.h"

class TLzCustomExpression;
class TLzExpressionList;
class TLzNameList;

class TMssqlRaiserror : public TMssqlStatement {
public:
    explicit TMssqlRaiserror(TDbVendor pDbVendor);
    ~TMssqlRaiserror() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The arguments always wrap, whatever style column lists take; the style is given back
    // afterwards on every path.
    void ppv3_subnodes() override;
    void CreatePP() override;  // defined with its printer

    // Form 1: the arguments between the parentheses (the list stays the tree's).
    std::unique_ptr<TLzExpressionList> exprlist;
    // The options after WITH.
    std::unique_ptr<TLzNameList> namelist;
    // Form 3: the arguments after the message number as one comma expression.
    TLzCustomExpression* SybaseExpr = nullptr;
};

void RegisterMssqlRaiserror();
