#include "dialects/mysql/MySQLBodyStatements.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mysql/MySQLRoutineNodes.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"

namespace {

void VisitTokens(TLz_Node* n, TLzVisitorAbs* pVisitor)
{
    if (n)
        for (TSourceToken* t : *n->RawTokens())
            LzVisit(t, pVisitor);
}

}  // namespace

// ----------------------------------------------------------------------------------- DECLARE

TMySQLDeclare::TMySQLDeclare(TDbVendor pDbVendor) : TCustomMySQLStmt(pDbVendor, sstMySQLDeclare) {}

_TMysqlDeclare* TMySQLDeclare::Node() const { return dynamic_cast<_TMysqlDeclare*>(Root()); }

int TMySQLDeclare::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    Child->Clear();
    if (_TMysqlDeclare* d = Node())
        if (TCustomSqlStatement* s = MakeMySQLChildStatement(this, d->_ndStmt))
            Child->Add(s);
    IsParsed = true;
    return 0;
}

void TMySQLDeclare::Iterate(TLzVisitorAbs* pVisitor)
{
    _TMysqlDeclare* d = Node();
    LzIterateFrame(pVisitor, this, [&] {
        if (!d)
            return;
        LzVisit(d->_stDeclare, pVisitor);
        IterateListWithSeparators(d->_lstName_list, pVisitor);
        LzVisit(d->_ndTypename, pVisitor);
        if (d->_ndDefaultValue) {
            LzVisit(d->_ndDefaultValue->token1, pVisitor);
            LzVisit(d->_ndDefaultValue->node1, pVisitor);
        }
        for (TSourceToken* t : {d->_sthandlerType, d->_stName, d->_stKindWord, d->_stFor})
            LzVisit(t, pVisitor);
        if (d->_ndNamedCondition)
            d->_ndNamedCondition->IterateAllTokens(pVisitor);
        for (int i = 0; d->_lstHandlerConditions && i < d->_lstHandlerConditions->Count(); ++i) {
            if (i > 0)
                LzVisit(d->_lstHandlerConditions->Items(i).tokenBefore(), pVisitor);
            if (auto* c = dynamic_cast<TLz_DummyNode*>(d->_lstHandlerConditions->NodeAt(i)))
                c->IterateAllTokens(pVisitor);
        }
        VisitMySQLBody(*Child, pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TMySQLDeclare::ppv3_subnodes()
{
    _TMysqlDeclare* d = Node();
    if (!d)
        return;
    if (d->_ndDefaultValue)
        LayoutAfterKeyword(this, d->_ndDefaultValue->node1, d->_ndDefaultValue->token1);
    // A cursor's query starts under DECLARE, one indent in; a handler's statement stays on the
    // line of its conditions when it is one line, a block goes under it.
    if (Child->Count() == 0)
        return;
    TCustomSqlStatement* s = Child->GetStatement(0);
    if (d->_DeclareType == 3)
        LayoutMySQLBody(this, *Child);
    else if (s)
        s->ppv3(this, false, 0, 0, d->_stFor, elUnknown);
}

// ------------------------------------------------------------------------------------ words

TMySQLWordsStmt::TMySQLWordsStmt(TDbVendor pDbVendor, TSqlStatementType type) : TCustomMySQLStmt(pDbVendor, type) {}

void TMySQLWordsStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        VisitTokens(Root(), pVisitor);
        if (auto* f = dynamic_cast<_TMysqlFetchCursor*>(Root())) {
            LzVisit(f->_stInto, pVisitor);
            IterateListWithSeparators(f->_lstVariables, pVisitor);
        }
        VisitSemicolon(pVisitor);
    });
}

// ------------------------------------------------------------------------------------ RETURN

TMySQLReturn::TMySQLReturn(TDbVendor pDbVendor) : TCustomMySQLStmt(pDbVendor, sstMySQLReturn) {}

void TMySQLReturn::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        if (auto* r = dynamic_cast<_TMySQLReturn*>(Root())) {
            LzVisit(r->_stReturn, pVisitor);
            LzVisit(r->_expr, pVisitor);
        }
        VisitSemicolon(pVisitor);
    });
}

void TMySQLReturn::ppv3_subnodes()
{
    if (auto* r = dynamic_cast<_TMySQLReturn*>(Root()))
        LayoutAfterKeyword(this, r->_expr, r->_stReturn);
}
