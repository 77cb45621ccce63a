#include "dialects/mysql/MySQLRoutineStatements.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/SourceToken.h"
#include "dialects/mysql/MySQLRoutineNodes.h"
#include "statements/RoutineParameters.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"

// ------------------------------------------------------------------------------------ blocks

void VisitMySQLBlock(TLz_MySQLBlock* block, TLzStatementList& body, TLzVisitorAbs* pVisitor)
{
    LzVisit(block->_stStartLabel, pVisitor);
    LzVisit(block->_stBegin, pVisitor);
    VisitMySQLBody(body, pVisitor);
    LzVisit(block->_stEnd, pVisitor);
    LzVisit(block->_stEndLabel, pVisitor);
}

void BreakMySQLBlock(TLz_MySQLBlock* block)
{
    BreakBefore(block->_stStartLabel);
    BreakBefore(block->_stBegin);
    BreakBefore(block->_stEnd);
}

TMySQLBlockStmt::TMySQLBlockStmt(TDbVendor pDbVendor) : TCustomMySQLStmt(pDbVendor, sstUnknown) {}

TLz_MySQLBlock* TMySQLBlockStmt::Node() const
{
    auto* n = dynamic_cast<TLz_MySQLBlock*>(Root());
    return n && n->Nodetype() == T_MySQLBlock ? n : nullptr;
}

int TMySQLBlockStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    if (TLz_MySQLBlock* b = Node()) {
        SqlStatements->Clear();
        AddMySQLChildStatements(this, b->_lstStmt, *SqlStatements);
    }
    IsParsed = true;
    return 0;
}

void TMySQLBlockStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        if (TLz_MySQLBlock* b = Node())
            VisitMySQLBlock(b, *SqlStatements, pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TMySQLBlockStmt::ppv3_linebreak()
{
    if (TLz_MySQLBlock* b = Node())
        BreakMySQLBlock(b);
}

void TMySQLBlockStmt::ppv3_subnodes() { LayoutMySQLBody(this, *SqlStatements); }

// ---------------------------------------------------------------------------------- routines

TMySQLCreateRoutine::TMySQLCreateRoutine(TDbVendor pDbVendor, TSqlStatementType type)
    : TCustomMySQLStmt(pDbVendor, type)
{
}

_TMySQLCreateRoutine* TMySQLCreateRoutine::Node() const { return dynamic_cast<_TMySQLCreateRoutine*>(Root()); }

int TMySQLCreateRoutine::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    _TMySQLCreateRoutine* r = Node();
    if (!r)
        return 0;
    try {
        SqlStatements->Clear();
        if (r->_ndSqlBlock)
            AddMySQLChildStatements(this, r->_ndSqlBlock->_lstStmt, *SqlStatements);
        else if (TCustomSqlStatement* s = MakeMySQLChildStatement(this, r->_ndSingleStmt))
            SqlStatements->Add(s);
    } catch (const std::exception&) {
        // The children made so far stay.
    }
    IsParsed = true;
    return 0;
}

void TMySQLCreateRoutine::Iterate(TLzVisitorAbs* pVisitor)
{
    _TMySQLCreateRoutine* r = Node();
    if (!r || !IsParsed) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(r->_stCreate, pVisitor);
        if (r->_ndDefiner)
            for (TSourceToken* t : *r->_ndDefiner->RawTokens())
                LzVisit(t, pVisitor);
        LzVisit(r->_stKind, pVisitor);
        LzVisit(r->_ndName, pVisitor);
        LzVisit(r->_stLparen, pVisitor);
        if (r->_lstParameters)
            IterateListWithSeparators(r->_lstParameters, pVisitor);
        LzVisit(r->_stRparen, pVisitor);
        LzVisit(r->_stReturns, pVisitor);
        LzVisit(r->_ndTypename, pVisitor);
        for (TSourceToken* t : {r->_stAction, r->_stEvent, r->_stOn})
            LzVisit(t, pVisitor);
        LzVisit(r->_ndObjName, pVisitor);
        for (TSourceToken* t : {r->_stFor, r->_stEach, r->_stRow})
            LzVisit(t, pVisitor);
        if (r->_lstCharacteristic)
            for (int i = 0; i < r->_lstCharacteristic->Count(); ++i)
                if (auto* c = dynamic_cast<TLz_DummyNode*>(r->_lstCharacteristic->NodeAt(i)))
                    c->IterateAllTokens(pVisitor);
        if (r->_ndSqlBlock)
            VisitMySQLBlock(r->_ndSqlBlock, *SqlStatements, pVisitor);
        else
            VisitMySQLBody(*SqlStatements, pVisitor);
    });
}

void TMySQLCreateRoutine::ppv3_linebreak()
{
    _TMySQLCreateRoutine* r = Node();
    if (!r)
        return;
    BreakBefore(r->_stReturns);
    BreakBefore(r->_stOn);
    BreakBefore(r->_stFor);
    if (r->_lstCharacteristic)
        for (int i = 0; i < r->_lstCharacteristic->Count(); ++i)
            if (auto* c = dynamic_cast<TLz_DummyNode*>(r->_lstCharacteristic->NodeAt(i)))
                BreakBefore(c->token1);
    BreakRoutineParameters(this, r->_stLparen, r->_lstParameters, r->_stRparen);
    if (r->_ndSqlBlock)
        BreakMySQLBlock(r->_ndSqlBlock);
}

void TMySQLCreateRoutine::ppv3_subnodes()
{
    _TMySQLCreateRoutine* r = Node();
    if (!r)
        return;
    LayoutRoutineParameters(this, r->_lstParameters);
    // A trigger's body has no blank lines between its statements.
    LayoutMySQLBody(this, *SqlStatements, r->Nodetype() != T_MySQLCreateTrigger);
}
