#include "dialects/mysql/MySQLControlStatements.h"

#include <exception>

#include "core/SourceToken.h"
#include "dialects/mysql/MySQLBodyStatements.h"
#include "dialects/mysql/MySQLRoutineStatements.h"
#include "dialects/mysql/MySQLRoutineNodes.h"
#include "tree/Expression.h"

namespace {

_TMySQLBranch* BranchAt(TLz_List* branches, int i) { return dynamic_cast<_TMySQLBranch*>(branches->NodeAt(i)); }

void ParseCondition(TLz_Node* expr, TCustomSqlStatement* owner)
{
    if (auto* e = dynamic_cast<TLzCustomExpression*>(expr))
        e->doParse(owner, elmysqlunknown, true, nullptr);
}

}  // namespace

// ----------------------------------------------------------------------------- IF and CASE

TMySQLIfStmt::TMySQLIfStmt(TDbVendor pDbVendor, TSqlStatementType type) : TCustomMySQLStmt(pDbVendor, type) {}

_TMySQLIfStmt* TMySQLIfStmt::Node() const { return dynamic_cast<_TMySQLIfStmt*>(Root()); }

int TMySQLIfStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    Branches.clear();
    _TMySQLIfStmt* n = Node();
    if (n && n->_lstBranches) {
        try {
            for (int i = 0; i < n->_lstBranches->Count(); ++i) {
                Branches.push_back(NewMySQLBody());
                if (_TMySQLBranch* b = BranchAt(n->_lstBranches, i)) {
                    if (n->Nodetype() == T_MySQLIfStmt)
                        ParseCondition(b->_ndCondition, this);
                    AddMySQLChildStatements(this, b->_lstStmt, *Branches.back());
                }
            }
        } catch (const std::exception&) {
            // The branches made so far stay.
        }
    }
    IsParsed = true;
    return 0;
}

void TMySQLIfStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    _TMySQLIfStmt* n = Node();
    LzIterateFrame(pVisitor, this, [&] {
        if (!n)
            return;
        LzVisit(n->_stWord, pVisitor);
        LzVisit(n->_ndOperand, pVisitor);
        for (int i = 0; n->_lstBranches && i < n->_lstBranches->Count(); ++i) {
            _TMySQLBranch* b = BranchAt(n->_lstBranches, i);
            if (!b)
                continue;
            LzVisit(b->_stWord, pVisitor);
            LzVisit(b->_ndCondition, pVisitor);
            LzVisit(b->_stThen, pVisitor);
            if (i < static_cast<int>(Branches.size()))
                VisitMySQLBody(*Branches[i], pVisitor);
        }
        LzVisit(n->_stEnd, pVisitor);
        LzVisit(n->_stEndWord, pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TMySQLIfStmt::ppv3_linebreak()
{
    _TMySQLIfStmt* n = Node();
    if (!n)
        return;
    // IF's own branch follows IF; every other branch word starts a line.
    for (int i = 0; n->_lstBranches && i < n->_lstBranches->Count(); ++i)
        if (_TMySQLBranch* b = BranchAt(n->_lstBranches, i); b && b->_stWord != n->_stWord)
            BreakBefore(b->_stWord);
    BreakBefore(n->_stEnd);
}

void TMySQLIfStmt::ppv3_subnodes()
{
    _TMySQLIfStmt* n = Node();
    if (!n)
        return;
    LayoutAfterKeyword(this, n->_ndOperand, n->_stWord);
    for (int i = 0; n->_lstBranches && i < n->_lstBranches->Count(); ++i) {
        _TMySQLBranch* b = BranchAt(n->_lstBranches, i);
        if (!b)
            continue;
        LayoutAfterKeyword(this, b->_ndCondition, b->_stWord);
        if (i < static_cast<int>(Branches.size()))
            LayoutMySQLBody(this, *Branches[i]);
    }
}

// ------------------------------------------------------------------ LOOP, WHILE and REPEAT

TMySQLLoopStmt::TMySQLLoopStmt(TDbVendor pDbVendor, TSqlStatementType type) : TCustomMySQLStmt(pDbVendor, type) {}

_TMySQLLoopStmt* TMySQLLoopStmt::Node() const { return dynamic_cast<_TMySQLLoopStmt*>(Root()); }

int TMySQLLoopStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    LoopStmt->Clear();
    if (_TMySQLLoopStmt* n = Node()) {
        ParseCondition(n->_ndExpr, this);
        AddMySQLChildStatements(this, n->_lstStmt, *LoopStmt);
    }
    IsParsed = true;
    return 0;
}

void TMySQLLoopStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    _TMySQLLoopStmt* n = Node();
    LzIterateFrame(pVisitor, this, [&] {
        if (!n)
            return;
        const bool repeat = n->Nodetype() == T_MySQLRepeatStmt;
        LzVisit(n->_stStartLabel, pVisitor);
        LzVisit(n->_stWord, pVisitor);
        if (!repeat) {
            LzVisit(n->_ndExpr, pVisitor);
            LzVisit(n->_stDoUntil, pVisitor);
        }
        VisitMySQLBody(*LoopStmt, pVisitor);
        if (repeat) {
            LzVisit(n->_stDoUntil, pVisitor);
            LzVisit(n->_ndExpr, pVisitor);
        }
        LzVisit(n->_stEnd, pVisitor);
        LzVisit(n->_stEndWord, pVisitor);
        LzVisit(n->_stEndLabel, pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TMySQLLoopStmt::ppv3_linebreak()
{
    _TMySQLLoopStmt* n = Node();
    if (!n)
        return;
    // The start label stands alone on its line.
    if (n->_stStartLabel)
        BreakBefore(n->_stWord);
    if (n->Nodetype() == T_MySQLRepeatStmt)
        BreakBefore(n->_stDoUntil);
    BreakBefore(n->_stEnd);
}

void TMySQLLoopStmt::ppv3_subnodes()
{
    _TMySQLLoopStmt* n = Node();
    if (!n)
        return;
    const bool repeat = n->Nodetype() == T_MySQLRepeatStmt;
    if (!repeat)
        LayoutAfterKeyword(this, n->_ndExpr, n->_stWord);
    LayoutMySQLBody(this, *LoopStmt);
    if (repeat)
        LayoutAfterKeyword(this, n->_ndExpr, n->_stDoUntil);
}

// ------------------------------------------------------------------------- the class table

TCustomMySQLStmt* NewMySQLBodyStatement(const TLz_Node* node)
{
    switch (node->Nodetype()) {
    case T_MySQLBlock: return new TMySQLBlockStmt(DbVMysql);
    case T_MySQLDeclare: return new TMySQLDeclare(DbVMysql);
    case T_MySQLSet: return new TMySQLWordsStmt(DbVMysql, sstMySQLSet);
    case T_MySQLOpenCursor: return new TMySQLWordsStmt(DbVMysql, sstMySQLOpenCursor);
    case T_MySQLFetchCursor: return new TMySQLWordsStmt(DbVMysql, sstMySQLFetchCursor);
    case T_MySQLReturn: return new TMySQLReturn(DbVMysql);
    case T_MySQLIfStmt: return new TMySQLIfStmt(DbVMysql, sstMySQLIfStmt);
    case T_MySQLCaseStmt: return new TMySQLIfStmt(DbVMysql, sstMySQLCaseStmt);
    case T_MySQLLoopStmt: return new TMySQLLoopStmt(DbVMysql, sstMySQLLoopStmt);
    case T_MySQLWhileStmt: return new TMySQLLoopStmt(DbVMysql, sstMySQLWhileStmt);
    case T_MySQLRepeatStmt: return new TMySQLLoopStmt(DbVMysql, sstMySQLRepeatStmt);
    default: return nullptr;
    }
}
