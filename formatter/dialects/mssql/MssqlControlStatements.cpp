#include "dialects/mssql/MssqlControlStatements.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlControlNodes.h"
#include "dialects/mssql/MssqlDeclareSet.h"
#include "tree/Expression.h"

namespace {

const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::MssqlBlock, [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlBlock(v); });
    RegisterStatementClass(TLzStmtClass::MssqlIfElse,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlIfElse(v); });
    RegisterStatementClass(TLzStmtClass::MssqlDeclare,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlDeclare(v); });
    RegisterStatementClass(TLzStmtClass::MssqlSet, [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlSet(v); });
    RegisterStatementClass(TLzStmtClass::MssqlReturn, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TMssqlKeywordStatement(v, sstMssqlReturn, T_MssqlReturn);
    });
    RegisterStatementClass(TLzStmtClass::MssqlPrint, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TMssqlKeywordStatement(v, sstMssqlPrint, T_MssqlPrint);
    });
    RegisterStatementClass(TLzStmtClass::MssqlUse, [](TDbVendor v) -> TCustomSqlStatement* {
        return new TMssqlKeywordStatement(v, sstMssqlUse, T_MssqlUse);
    });
    return true;
}();

}  // namespace

void RegisterMssqlControlStatements() { (void)gRegistered; }

TMssqlKeywordStatement::TMssqlKeywordStatement(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag)
    : TMssqlStatement(pDbVendor, type, tag)
{
}

void TMssqlKeywordStatement::ResetModel()
{
    expr = nullptr;
    dbname = nullptr;
    TCustomSqlStatement::ResetModel();
}

int TMssqlKeywordStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    TLz_Node* root = OwnRoot();
    if (!root)
        return -1;
    try {
        if (auto* ret = dynamic_cast<_TMssqlReturn*>(root)) {
            expr = ret->_expr;
            if (auto* e = dynamic_cast<TLzCustomExpression*>(expr))
                e->doParse(this, elmssqlreturn, true, nullptr);
        } else if (auto* print = dynamic_cast<_TMssqlPrint*>(root)) {
            // PRINT's values are written, not read: nothing in them is marked.
            expr = print->_lstParams;
        } else if (auto* use = dynamic_cast<_TMssqlUse*>(root)) {
            dbname = use->_dbname;
        }
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

void TMssqlKeywordStatement::BuildSqlDesc()
{
    TLz_Node* root = OwnRoot();
    if (!root)
        return;
    std::u16string s = root->RawToken(0) ? root->RawToken(0)->AsText() : std::u16string();
    if (dbname)
        s += u" " + dbname->AsText();
    if (expr)
        s += u" " + IndentLines(expr->AsText(), LastLineLength(s) + 1);
    FSqlDesc = s;
}

void TMssqlKeywordStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    TLz_Node* root = OwnRoot();
    LzIterateFrame(pVisitor, this, [&] {
        if (!root)
            return;
        LzVisit(root->RawToken(0), pVisitor);
        LzVisit(dbname, pVisitor);
        LzVisit(expr, pVisitor);
    });
}

void TMssqlKeywordStatement::ppv3_subnodes()
{
    TLz_Node* root = OwnRoot();
    if (root && expr)
        expr->ppv3(this, false, 0, 0, root->RawToken(0), elUnknown);
}
