/*
 * Turns the parse nodes of MySQL routines and nested BEGIN ... END blocks into statements that can
 * be walked and laid out. DoParseStatement builds child statements from the body's nodes into
 * SqlStatements. Iterate then takes the head's words from the parse node and the body from those
 * children, while ppv3_linebreak and ppv3_subnodes place the breaks and lay out the body. Parsing
 * has to come first, because the walk and the layout read the body only from SqlStatements. The
 * three routine kinds share one base and differ in the hooks for the words after the parameter
 * list.
 */
#include "dialects/mysql/MySQLRoutineStatements.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/SourceToken.h"
#include "dialects/mysql/MySQLPrinters.h"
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

// The closing label gets no break here: a nested block leaves it as it is, and a routine adds that
// break for its own outermost block.
void BreakMySQLBlock(TLz_MySQLBlock* block)
{
    BreakBefore(block->_stStartLabel);
    BreakBefore(block->_stBegin);
    BreakBefore(block->_stEnd);
}

TMySQLBlockStmt::TMySQLBlockStmt(TDbVendor pDbVendor) : TCustomMySQLStmt(pDbVendor, sstUnknown) {}

// Both the class and the node tag must match; otherwise the result is null and callers skip the
// block part.
TLz_MySQLBlock* TMySQLBlockStmt::Node() const
{
    auto* n = dynamic_cast<TLz_MySQLBlock*>(Root());
    return n && n->Nodetype() == T_MySQLBlock ? n : nullptr;
}

int TMySQLBlockStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    if (TLz_MySQLBlock* b = Node()) {
        // Clearing first makes a second parse replace the children instead of appending
        // duplicates.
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
        // Stands outside the test for the node, so the semicolon is visited last whether or not
        // there is a block.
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

// A body is either a block, whose list yields many children, or a single statement, which yields
// at most one. With a root of another class the method returns before setting IsParsed itself.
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
    // Also reached after a caught exception, so Iterate still walks the head and whichever
    // children were made.
    IsParsed = true;
    return 0;
}

// Visits in text order. For CREATE FUNCTION f (a INT) RETURNS INT DETERMINISTIC RETURN a, that is
// CREATE, FUNCTION, f, the parenthesised parameters, RETURNS INT from VisitHeadTail,
// DETERMINISTIC, then the body's child.
void TMySQLCreateRoutine::Iterate(TLzVisitorAbs* pVisitor)
{
    _TMySQLCreateRoutine* r = Node();
    // Before parsing there are no children, and the walk below would leave out the body, so the
    // base class's walk is used.
    if (!r || !IsParsed) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(r->_stCreate, pVisitor);
        if (r->_ndDefiner)
            for (TSourceToken* t : *r->_ndDefiner->RawTokens())
                LzVisit(t, pVisitor);
        LzVisit(r->KindWord(), pVisitor);
        LzVisit(r->RoutineName(), pVisitor);
        LzVisit(r->_stLparen, pVisitor);
        if (r->_lstParameters)
            IterateListWithSeparators(r->_lstParameters, pVisitor);
        LzVisit(r->_stRparen, pVisitor);
        VisitHeadTail(pVisitor);
        if (r->_lstCharacteristic)
            for (int i = 0; i < r->_lstCharacteristic->Count(); ++i)
                if (auto* c = dynamic_cast<TLz_DummyNode*>(r->_lstCharacteristic->NodeAt(i)))
                    c->IterateAllTokens(pVisitor);
        // BEGIN, END and the labels belong to the block node, not to a child, so only this branch
        // visits them.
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
    BreakHeadTail();
    if (r->_lstCharacteristic)
        for (int i = 0; i < r->_lstCharacteristic->Count(); ++i)
            if (auto* c = dynamic_cast<TLz_DummyNode*>(r->_lstCharacteristic->NodeAt(i)))
                BreakBefore(c->token1);
    // Only the first word of a characteristic was given a break above, so READS SQL DATA is broken
    // before READS and not between its words.
    BreakRoutineParameters(this, r->_stLparen, r->_lstParameters, r->_stRparen);
    if (r->_ndSqlBlock) {
        BreakMySQLBlock(r->_ndSqlBlock);
        // A routine body's closing label stands on a line of its own under END.
        BreakBefore(r->_ndSqlBlock->_stEndLabel);
    }
}

void TMySQLCreateRoutine::ppv3_subnodes()
{
    _TMySQLCreateRoutine* r = Node();
    if (!r)
        return;
    LayoutRoutineParameters(this, r->_lstParameters);
    // A trigger's body has no blank lines between its statements.
    LayoutMySQLBody(this, *SqlStatements, BlankLinesInBody());
}

// ------------------------------------------------------------------- function, procedure, trigger

TMySQLCreateFunction::TMySQLCreateFunction(TDbVendor pDbVendor) : TMySQLCreateRoutine(pDbVendor, sstMySQLCreateFunction)
{
}

// A printer already set is kept, so repeated calls create only one.
void TMySQLCreateFunction::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMySQLCreateFunctionPP(this));
}

void TMySQLCreateFunction::VisitHeadTail(TLzVisitorAbs* pVisitor)
{
    if (auto* f = dynamic_cast<_TMySQLCreateFunction*>(Node())) {
        LzVisit(f->_stReturns, pVisitor);
        LzVisit(f->_ndTypename, pVisitor);
    }
}

void TMySQLCreateFunction::BreakHeadTail()
{
    if (auto* f = dynamic_cast<_TMySQLCreateFunction*>(Node()))
        BreakBefore(f->_stReturns);
}

TMySQLCreateProcedure::TMySQLCreateProcedure(TDbVendor pDbVendor)
    : TMySQLCreateRoutine(pDbVendor, sstMySQLCreateProcedure)
{
}

void TMySQLCreateProcedure::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMySQLCreateProcedurePP(this));
}

TMySQLCreateTrigger::TMySQLCreateTrigger(TDbVendor pDbVendor) : TMySQLCreateRoutine(pDbVendor, sstMySQLCreateTrigger) {}

void TMySQLCreateTrigger::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMySQLCreateTriggerPP(this));
}

// The table name is a node, not a token, so it splits the words into two loops. _stAction goes
// before _stEvent, the reverse of their declaration in the node, to follow the text.
void TMySQLCreateTrigger::VisitHeadTail(TLzVisitorAbs* pVisitor)
{
    auto* t = dynamic_cast<_TMySQLCreateTrigger*>(Node());
    if (!t)
        return;
    for (TSourceToken* w : {t->_stAction, t->_stEvent, t->_stOn})
        LzVisit(w, pVisitor);
    LzVisit(t->_ndObjName, pVisitor);
    for (TSourceToken* w : {t->_stFor, t->_stEach, t->_stRow, t->_stOrder})
        LzVisit(w, pVisitor);
    LzVisit(t->_ndOrderTrigger, pVisitor);
}

// Breaks fall before ON and FOR only, giving CREATE TRIGGER t BEFORE INSERT, then ON x, then FOR
// EACH ROW with any FOLLOWS clause after it.
void TMySQLCreateTrigger::BreakHeadTail()
{
    if (auto* t = dynamic_cast<_TMySQLCreateTrigger*>(Node())) {
        BreakBefore(t->_stOn);
        BreakBefore(t->_stFor);
    }
}

// Never returns null: any type other than function or trigger yields a procedure statement, so the
// caller must pass only routine types.
TCustomMySQLStmt* NewMySQLRoutineStatement(TDbVendor pDbVendor, TSqlStatementType type)
{
    switch (type) {
    case sstMySQLCreateFunction: return new TMySQLCreateFunction(pDbVendor);
    case sstMySQLCreateTrigger: return new TMySQLCreateTrigger(pDbVendor);
    default: return new TMySQLCreateProcedure(pDbVendor);
    }
}
