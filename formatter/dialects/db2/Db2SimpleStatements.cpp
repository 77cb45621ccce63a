/*
 * Gives DB2's simple statements their parsing, tree walk and one-string description. The methods
 * work from the root node, which RootAs yields only if it is of the kind the statement expects.
 * Iterate visits the node's tokens and sublists in the order they are written, then the semicolon,
 * inside the frame LzIterateFrame sets up. The BuildSqlDesc overrides collect the same pieces in a
 * TDb2Desc and store the text in FSqlDesc, or fall back to the base class when the root is of
 * another kind. Parsing must come first, since it settles _semicolon, which both the walk and the
 * description use.
 */
#include "dialects/db2/Db2SimpleStatements.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/db2/Db2PlNodes.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"

// ------------------------------------------------------------------------------------- CALL

TDb2CallStmt::TDb2CallStmt(TDbVendor pDbVendor) : TCustomDb2Stmt(pDbVendor, sstDb2CallStmt) {}

// The base class parses first, because the root node is looked up only afterwards. Its result is
// not passed on: the method returns 0 and sets IsParsed even when the root is not a CALL node.
int TDb2CallStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomDb2Stmt::DoParseStatement(pSql);
    if (auto* n = RootAs<_TDb2CallStmt>(T_Db2CallStmt)) {
        // The arguments name tables and columns like any function's.
        if (n->_lstExprList)
            ParseExprList(n->_lstExprList, this, elfuncArg);
        // Only a statement that stands alone takes its node's stTA() as its semicolon; for a
        // child, _semicolon stays as the base parse left it.
        if (!IsChild)
            _semicolon = n->stTA();
    }
    IsParsed = true;
    return 0;
}

// Visits CALL, the name, the opening parenthesis, the arguments with their separators and the
// closing parenthesis, so a visitor meets the tokens in source order.
void TDb2CallStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2CallStmt>(T_Db2CallStmt);
    LzIterateFrame(pVisitor, this, [&] {
        if (n) {
            LzVisit(n->_stCall, pVisitor);
            LzVisit(n->_ndCallName, pVisitor);
            LzVisit(n->_stLparen, pVisitor);
            if (n->_lstExprList)
                IterateNodesWithSeparators(n->_lstExprList, pVisitor);
            LzVisit(n->_stRparen, pVisitor);
        }
        // Stands outside the node test, so the semicolon is still visited when the root is of
        // another kind.
        VisitSemicolon(pVisitor);
    });
}

// Arguments are set off from both parentheses by a space, so CALL p(a, b) has "( a, b )" after its
// name. With an empty list the parentheses are written with nothing between them.
void TDb2CallStmt::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2CallStmt>(T_Db2CallStmt);
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    TDb2Desc d;
    d.W(n->_stCall).N(n->_ndCallName);
    if (n->_stLparen && n->_lstExprList)
        d.W(n->_stLparen).s += u' ' + NodeListAsText(n->_lstExprList) + u' ' + n->_stRparen->SourceCode;
    else
        d.W({n->_stLparen, n->_stRparen});
    FSqlDesc = d.Tail(_semicolon).s;
}

// ----------------------------------------------------------------------- SIGNAL, RESIGNAL

TDb2SignalStatement::TDb2SignalStatement(TDbVendor pDbVendor) : TCustomDb2Stmt(pDbVendor, sstDb2SignalStatement) {}

// The walk is left to the node itself, which knows its own parts; this method adds only the frame
// and the semicolon.
void TDb2SignalStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        if (auto* n = RootAs<_TDb2SignalStatement>(T_Db2SignalStatement))
            n->Iterate(pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TDb2SignalStatement::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2SignalStatement>(T_Db2SignalStatement);
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    TDb2Desc d;
    d.W({n->_stSignal, n->_stSqlState, n->_stValue, n->_stSqlStateValue, n->_stConditionName});
    // The signal information is a generic node: its up to three tokens come first, then node1, and
    // this order has to be kept for the text to read as written.
    if (TLz_DummyNode* info = n->_ndSignalInformation)
        d.W({info->token1, info->token2, info->token3}).N(info->node1);
    FSqlDesc = d.Tail(_semicolon).s;
}

// --------------------------------------------------------------------------------- cursors

TDb2OpenCursorStmt::TDb2OpenCursorStmt(TDbVendor pDbVendor) : TCustomDb2Stmt(pDbVendor, sstDb2OpenCursorStmt) {}

// The list of names and the descriptor both follow USING and are handled independently, so either
// form of OPEN is walked by the same code.
void TDb2OpenCursorStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2OpenCursorStmt>(T_Db2OpenCursorStmt);
    LzIterateFrame(pVisitor, this, [&] {
        if (n) {
            for (TSourceToken* t : {n->_stOpen, n->_stCursorName, n->_stUsing})
                LzVisit(t, pVisitor);
            if (n->_lstNames)
                IterateListWithSeparators(n->_lstNames, pVisitor);
            LzVisit(n->_stDescriptor, pVisitor);
            LzVisit(n->_stDescriptorName, pVisitor);
        }
        VisitSemicolon(pVisitor);
    });
}

void TDb2OpenCursorStmt::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2OpenCursorStmt>(T_Db2OpenCursorStmt);
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    TDb2Desc d;
    d.W({n->_stOpen, n->_stCursorName, n->_stUsing});
    // The list is appended to the text directly, so the space before it has to be added by hand.
    if (n->_lstNames)
        d.s += u' ' + ListToPrettyText(n->_lstNames, false);
    FSqlDesc = d.W({n->_stDescriptor, n->_stDescriptorName}).Tail(_semicolon).s;
}

TDb2FetchCursorStmt::TDb2FetchCursorStmt(TDbVendor pDbVendor) : TCustomDb2Stmt(pDbVendor, sstDb2FetchCursorStmt) {}

// The names after INTO are visited before USING and its descriptor. BuildSqlDesc writes the parts
// in this same order, so a change to one belongs in the other.
void TDb2FetchCursorStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2FetchCursorStmt>(T_Db2FetchCursorStmt);
    LzIterateFrame(pVisitor, this, [&] {
        if (n) {
            for (TSourceToken* t : {n->_stFetch, n->_stFrom, n->_stCursorName, n->_stInto})
                LzVisit(t, pVisitor);
            if (n->_lstNames)
                IterateListWithSeparators(n->_lstNames, pVisitor);
            for (TSourceToken* t : {n->_stUsing, n->_stDescriptor, n->_stDescriptorName})
                LzVisit(t, pVisitor);
        }
        VisitSemicolon(pVisitor);
    });
}

// Sets a break before INTO only. The line that USING gets in the description is made in
// BuildSqlDesc and has no counterpart here.
void TDb2FetchCursorStmt::ppv3_linebreak()
{
    if (auto* n = RootAs<_TDb2FetchCursorStmt>(T_Db2FetchCursorStmt))
        Db2BreakBefore(n->_stInto);
}

// FETCH FROM c1 INTO a, b is described in two lines, "FETCH FROM c1" and "INTO a, b". The names
// are written only under INTO.
void TDb2FetchCursorStmt::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2FetchCursorStmt>(T_Db2FetchCursorStmt);
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    TDb2Desc d;
    d.W({n->_stFetch, n->_stFrom, n->_stCursorName});
    if (n->_stInto) {
        d.Line().W(n->_stInto);
        if (n->_lstNames)
            d.s += u' ' + ListToPrettyText(n->_lstNames, false);
    }
    // The test keeps Line() from starting a new line when there is no USING part to put on it.
    if (n->_stUsing)
        d.Line().W({n->_stUsing, n->_stDescriptor, n->_stDescriptorName});
    FSqlDesc = d.Tail(_semicolon).s;
}

TDb2CloseCursorStmt::TDb2CloseCursorStmt(TDbVendor pDbVendor) : TCustomDb2Stmt(pDbVendor, sstDb2CloseCursorStmt) {}

void TDb2CloseCursorStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2CloseCursorStmt>(T_Db2CloseCursorStmt);
    LzIterateFrame(pVisitor, this, [&] {
        if (n)
            for (TSourceToken* t : {n->_stClose, n->_stCursorName, n->_stWith, n->_stRelease})
                LzVisit(t, pVisitor);
        VisitSemicolon(pVisitor);
    });
}

// The optional WITH RELEASE is passed along with the other tokens, so both forms of CLOSE share
// one chain.
void TDb2CloseCursorStmt::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2CloseCursorStmt>(T_Db2CloseCursorStmt);
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    FSqlDesc = TDb2Desc().W({n->_stClose, n->_stCursorName, n->_stWith, n->_stRelease}).Tail(_semicolon).s;
}

// -------------------------------------------------------------------------------------- SET

TDb2SetVariableStatement::TDb2SetVariableStatement(TDbVendor pDbVendor) : TCustomDb2Stmt(pDbVendor, sstDb2Set) {}

// Unlike CALL, this does not hand its expressions to ParseExprList; beyond the base parse it only
// picks up the semicolon of a statement that is not a child.
int TDb2SetVariableStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomDb2Stmt::DoParseStatement(pSql);
    if (auto* n = RootAs<_TDb2SetVariableStatement>(T_Db2SetVariableStatement); n && !IsChild)
        _semicolon = n->stTA();
    IsParsed = true;
    return 0;
}

void TDb2SetVariableStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2SetVariableStatement>(T_Db2SetVariableStatement);
    LzIterateFrame(pVisitor, this, [&] {
        if (n) {
            LzVisit(n->_stSet, pVisitor);
            if (n->_lstExprList)
                IterateNodesWithSeparators(n->_lstExprList, pVisitor);
            // Assignments are in the expression list, while a SET kept as its words has them as
            // raw tokens. SET is visited separately above, so the raw tokens must not include it
            // or it would be walked twice, and written twice by BuildSqlDesc.
            for (int i = 0; i < n->RawTokenCount(); ++i)
                LzVisit(n->RawToken(i), pVisitor);
        }
        VisitSemicolon(pVisitor);
    });
}

void TDb2SetVariableStatement::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2SetVariableStatement>(T_Db2SetVariableStatement);
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    TDb2Desc d;
    d.W(n->_stSet);
    if (n->_lstExprList)
        d.s += u' ' + NodeListAsText(n->_lstExprList);
    for (int i = 0; i < n->RawTokenCount(); ++i)
        d.W(n->RawToken(i));
    FSqlDesc = d.Tail(_semicolon).s;
}

// ---------------------------------------------------------------------- kept as their words

TDb2DummyStmt::TDb2DummyStmt(TDbVendor pDbVendor) : TCustomDb2Stmt(pDbVendor, sstDb2DummyStmt) {}

// Follows the same steps as SET: the base parse, then the semicolon for a statement that is not a
// child.
int TDb2DummyStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomDb2Stmt::DoParseStatement(pSql);
    if (auto* n = RootAs<_TDb2DummyStmt>(T_Db2DummyStmt); n && !IsChild)
        _semicolon = n->stTA();
    IsParsed = true;
    return 0;
}

void TDb2DummyStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2DummyStmt>(T_Db2DummyStmt);
    LzIterateFrame(pVisitor, this, [&] {
        // The test of n in the loop condition covers a root of another kind: the loop then runs
        // zero times and only the semicolon is visited.
        for (int i = 0; n && i < n->RawTokenCount(); ++i)
            LzVisit(n->RawToken(i), pVisitor);
        VisitSemicolon(pVisitor);
    });
}

// Joins the raw tokens one by one through W, so the spacing comes from TDb2Desc and not from the
// source text.
void TDb2DummyStmt::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2DummyStmt>(T_Db2DummyStmt);
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    TDb2Desc d;
    for (int i = 0; i < n->RawTokenCount(); ++i)
        d.W(n->RawToken(i));
    FSqlDesc = d.Tail(_semicolon).s;
}

// ------------------------------------------------------------------------------ VALUES INTO

TDb2ValuesIntoStmt::TDb2ValuesIntoStmt(TDbVendor pDbVendor) : TCustomDb2Stmt(pDbVendor, sstDb2ValuesInto) {}

// Hands over the node as a whole instead of listing its tokens. BuildSqlDesc is not overridden for
// this class, so its description is the base class's.
void TDb2ValuesIntoStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2ValuesInto>(T_Db2ValuesIntoStmt);
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(n, pVisitor);
        VisitSemicolon(pVisitor);
    });
}

// Without a matching root node no break is set and the layout stays as the other rules make it.
void TDb2ValuesIntoStmt::ppv3_linebreak()
{
    if (auto* n = RootAs<_TDb2ValuesInto>(T_Db2ValuesIntoStmt))
        Db2BreakBefore(n->_stInto);
}
