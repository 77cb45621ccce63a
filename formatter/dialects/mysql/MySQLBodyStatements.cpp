/*
 * Parses, walks and lays out the simple statements of a routine body. Each class takes its parts
 * from the node Root() returns and skips them when that node is missing or of another kind.
 * Iterate hands tokens to the visitor in source order, and the ppv3 methods set breaks and indents
 * on the same parts, so a part added to one usually matters to the other. DECLARE alone makes
 * child statements, in DoParseStatement, and its walk and layout then use them. A child or
 * expression that fails to parse is dropped or left as it was, and the statement still counts as
 * parsed.
 */
#include "dialects/mysql/MySQLAdminWords.h"
#include "dialects/mysql/MySQLBodyStatements.h"

#include <exception>

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mysql/MySQLPrinters.h"
#include "dialects/mysql/MySQLRoutineNodes.h"
#include "statements/SelectStatement.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"

// ----------------------------------------------------------------------------------- DECLARE

TMySQLDeclare::TMySQLDeclare(TDbVendor pDbVendor) : TCustomMySQLStmt(pDbVendor, sstMySQLDeclare) {}

TMySQLDeclare::~TMySQLDeclare() { FreeChildren(); }

// Both pointers are nulled after the delete, so a reset followed by the destructor, or by another
// parse, does not free a child twice.
void TMySQLDeclare::FreeChildren()
{
    delete SelectStmt;
    SelectStmt = nullptr;
    delete _sqlstmt;
    _sqlstmt = nullptr;
}

void TMySQLDeclare::ResetModel()
{
    TCustomMySQLStmt::ResetModel();
    FreeChildren();
}

// A printer that is already set is kept, so calling this again allocates nothing.
void TMySQLDeclare::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMySQLDeclarePP(this));
}

_TMysqlDeclare* TMySQLDeclare::Node() const { return dynamic_cast<_TMysqlDeclare*>(Root()); }

int TMySQLDeclare::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    // A second parse would overwrite the pointers, so the earlier children are freed first or they
    // would leak.
    FreeChildren();
    _TMysqlDeclare* d = Node();
    if (d && (d->_DeclareType == 3 || d->_DeclareType == 4)) {
        try {
            TCustomSqlStatement* s = MakeMySQLChildStatement(this, d->_ndStmt);
            // At most one pointer is set. A cursor whose child is not a TSelectSqlStatement goes
            // to _sqlstmt, and so does a handler's statement even when it is a SELECT: kind 4
            // never fills SelectStmt.
            auto* query = d->_DeclareType == 3 ? dynamic_cast<TSelectSqlStatement*>(s) : nullptr;
            if (query)
                SelectStmt = query;
            else
                _sqlstmt = s;
        } catch (const std::exception&) {
            // The declaration stands without its child.
        }
    }
    // Reached after a caught exception too, so callers get 0 and cannot tell from it that the
    // child is missing.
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
        // This node carries two parts: token1 is the keyword and node1 the value after it.
        if (d->_ndDefaultValue) {
            LzVisit(d->_ndDefaultValue->token1, pVisitor);
            LzVisit(d->_ndDefaultValue->node1, pVisitor);
        }
        // One list serves every kind of declaration, in written order: a cursor gives its name,
        // CURSOR, FOR, while a handler gives its type, HANDLER, FOR.
        for (TSourceToken* t : {d->_sthandlerType, d->_stHandler, d->_stConditionName, d->_stCondition,
                                d->_stCursorName, d->_stCursor, d->_stFor})
            LzVisit(t, pVisitor);
        if (d->_ndNamedCondition)
            d->_ndNamedCondition->IterateAllTokens(pVisitor);
        // A null list gives no turns. The separator belongs to the item after it, so three
        // conditions visit separators at i = 1 and i = 2 and none before the first.
        for (int i = 0; d->_lstHandlerConditions && i < d->_lstHandlerConditions->Count(); ++i) {
            if (i > 0)
                LzVisit(d->_lstHandlerConditions->Items(i).tokenBefore(), pVisitor);
            if (auto* c = dynamic_cast<TLz_DummyNode*>(d->_lstHandlerConditions->NodeAt(i)))
                c->IterateAllTokens(pVisitor);
        }
        // The children's text follows FOR, so they come after the words above and before the
        // closing semicolon.
        VisitMySQLChild(SelectStmt, pVisitor);
        VisitMySQLChild(_sqlstmt, pVisitor);
        VisitSemicolon(pVisitor);
    });
}

// The child is chosen as DoParseStatement stored it: a cursor without a SelectStmt falls back to
// _sqlstmt.
void TMySQLDeclare::ppv3_subnodes()
{
    _TMysqlDeclare* d = Node();
    if (!d)
        return;
    if (d->_ndDefaultValue)
        LayoutAfterKeyword(this, d->_ndDefaultValue->node1, d->_ndDefaultValue->token1);
    // A cursor's query and a handler's statement start under DECLARE, one indent in.
    LayoutMySQLChild(this, d->_DeclareType == 3 && SelectStmt ? SelectStmt : _sqlstmt);
}

// Limited to kind 4, so a cursor's FOR gets no break here.
void TMySQLDeclare::ppv3_linebreak()
{
    // A handler's conditions start a line of their own with FOR.
    if (_TMysqlDeclare* d = Node(); d && d->_DeclareType == 4)
        BreakBefore(d->_stFor);
}

// -------------------------------------------------------------------------------------- SET

namespace {

void VisitTokens(TLz_Node* n, TLzVisitorAbs* pVisitor)
{
    if (n)
        for (TSourceToken* t : *n->RawTokens())
            LzVisit(t, pVisitor);
}

}  // namespace

// The type comes from the caller because one class stands for many statements, GRANT and SHOW
// among them.
TMySQLSet::TMySQLSet(TDbVendor pDbVendor, TSqlStatementType type) : TCustomMySQLStmt(pDbVendor, type) {}

void TMySQLSet::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        VisitTokens(Root(), pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TMySQLSet::ppv3_linebreak()
{
    TLz_Node* n = Root();
    if (!n || !n->HasRawTokens())
        return;
    // The words are copied in order from the first one, which the layout needs to tell GRANT or
    // REVOKE from a statement it leaves alone, such as SET.
    std::vector<TSourceToken*> tokens;
    for (TSourceToken* t : *n->RawTokens())
        tokens.push_back(t);
    MySQLLayOutAdminStatement(tokens);
}

void TMySQLSet::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMySQLSetPP(this));
}

// ------------------------------------------------------------------------- OPEN and FETCH

TMySQLOpenCursor::TMySQLOpenCursor(TDbVendor pDbVendor) : TCustomMySQLStmt(pDbVendor, sstMySQLOpenCursor) {}

void TMySQLOpenCursor::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        if (auto* n = dynamic_cast<_TMysqlOpenCursor*>(Root())) {
            // For CLOSE, ITERATE and LEAVE this token is that word, not OPEN.
            LzVisit(n->_stOpen, pVisitor);
            LzVisit(n->_stCursorName, pVisitor);
        }
        VisitSemicolon(pVisitor);
    });
}

void TMySQLOpenCursor::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMySQLOpenCursorPP(this));
}

TMySQLFetchCursor::TMySQLFetchCursor(TDbVendor pDbVendor) : TCustomMySQLStmt(pDbVendor, sstMySQLFetchCursor) {}

void TMySQLFetchCursor::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        if (auto* n = dynamic_cast<_TMysqlFetchCursor*>(Root())) {
            // The order is that of the full form, FETCH NEXT FROM c INTO; the names and their
            // commas follow from the list.
            for (TSourceToken* t : {n->_stFetch, n->_stNext, n->_stFrom, n->_stCursorName, n->_stInto})
                LzVisit(t, pVisitor);
            IterateListWithSeparators(n->_lstName, pVisitor);
        }
        VisitSemicolon(pVisitor);
    });
}

void TMySQLFetchCursor::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMySQLFetchCursorPP(this));
}

// ------------------------------------------------------------------------------------ RETURN

TMySQLReturn::TMySQLReturn(TDbVendor pDbVendor) : TCustomMySQLStmt(pDbVendor, sstMySQLReturn) {}

int TMySQLReturn::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    try {
        // The expression is parsed in place on the node, so Iterate and the layout reach it
        // through the same _expr whether or not this succeeds.
        if (auto* r = dynamic_cast<_TMySQLReturn*>(Root()))
            if (auto* e = dynamic_cast<TLzCustomExpression*>(r->_expr))
                e->doParse(this, elmysqlunknown, true, nullptr);
    } catch (const std::exception&) {
        // The statement stands without a parsed expression.
    }
    IsParsed = true;
    return 0;
}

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

// The expression is placed relative to the RETURN token, which keeps a long one aligned with its
// keyword's line.
void TMySQLReturn::ppv3_subnodes()
{
    if (auto* r = dynamic_cast<_TMySQLReturn*>(Root()))
        LayoutAfterKeyword(this, r->_expr, r->_stReturn);
}

void TMySQLReturn::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TMySQLReturnPP(this));
}
