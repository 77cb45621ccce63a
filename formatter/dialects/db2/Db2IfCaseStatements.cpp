/*
 * Turns the parse nodes of DB2's IF and CASE statements into statement objects whose branches hold
 * child statements, then walks, lays out and prints them. DoParseStatement makes a body for each
 * ELSEIF branch and WHEN arm and leaves a plain pointer to it in the branch's node, where later
 * passes find it. The statement object owns the bodies, so ResetModel clears those pointers before
 * it drops them. Layout comes in two parts: ppv3_linebreak breaks lines before keywords, and
 * ppv3_subnodes lays out conditions and bodies. BuildSqlDesc puts the text together separately,
 * with its own lines and indents.
 */
#include "dialects/db2/Db2IfCaseStatements.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2PlNodes.h"
#include "tree/DummyNode.h"

// ------------------------------------------------------------------------------------- IF

TDb2IfStmt::TDb2IfStmt(TDbVendor pDbVendor) : TCustomDb2Stmt(pDbVendor, sstDb2IfStmt) {}

namespace {

// Gives null for a list item that is not an ELSEIF node, so callers test the result and skip such
// an item. The list itself must not be null.
_TDb2ElseIf* ElseIfAt(TLz_List* l, int i) { return dynamic_cast<_TDb2ElseIf*>(l->NodeAt(i)); }

}  // namespace

void TDb2IfStmt::ResetModel()
{
    TCustomDb2Stmt::ResetModel();
    // These two bodies are made with the object and only emptied here; the ELSEIF bodies are
    // dropped, since their number changes with each parse.
    ThenSqlStatements->Clear();
    ElseSqlStatements->Clear();
    // A parse again starts the ELSEIF branches afresh; the nodes no longer point at them.
    if (auto* n = RootAs<_TDb2IfStmt>(T_Db2IfStmt); n && n->_lstIfElseStmt)
        for (int i = 0; i < n->_lstIfElseStmt->Count(); ++i)
            if (_TDb2ElseIf* e = ElseIfAt(n->_lstIfElseStmt, i))
                e->SqlStatements = nullptr;
    // Has to come after the loop above: the nodes hold plain pointers to these bodies, which would
    // dangle otherwise.
    ElseIfSqlStatements.clear();
}

// The root node is looked up only after the base parse. Without an IF node the base result is
// passed on; with one the method returns 0, whatever the base returned and even if a branch threw.
int TDb2IfStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int result = TCustomDb2Stmt::DoParseStatement(pSql);
    auto* n = RootAs<_TDb2IfStmt>(T_Db2IfStmt);
    if (!n)
        return result;
    try {
        AddDb2ChildStatements(this, n->_lstThenStmt, *ThenSqlStatements);
        for (int i = 0; n->_lstIfElseStmt && i < n->_lstIfElseStmt->Count(); ++i)
            if (_TDb2ElseIf* e = ElseIfAt(n->_lstIfElseStmt, i)) {
                ElseIfSqlStatements.push_back(NewDb2Body());
                // The vector owns the body and the node borrows it. Growing the vector moves the
                // owners, not the bodies, so pointers in earlier nodes stay valid. Later passes go
                // through the node because positions may differ: if items 0 and 2 of the list are
                // ELSEIF nodes and item 1 is not, their bodies are at 0 and 1.
                e->SqlStatements = ElseIfSqlStatements.back().get();
                AddDb2ChildStatements(this, e->_lstStmt, *e->SqlStatements);
            }
        if (n->_ndElseStmt)
            AddDb2ChildStatements(this, n->_ndElseStmt->list1, *ElseSqlStatements);
        // Only an IF that is no child takes its terminator from its own node; for a child,
        // _semicolon is left as it is.
        if (!IsChild)
            _semicolon = n->stTA();
    } catch (const std::exception&) {
        // The branches made so far stay.
    }
    IsParsed = true;
    return 0;
}

// Visits everything in the order it is written. The statements of a branch are reached through its
// body of child statements, not through the node's own statement list.
void TDb2IfStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2IfStmt>(T_Db2IfStmt);
    if (!n)
        return TCustomDb2Stmt::Iterate(pVisitor);
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(n->_stIf, pVisitor);
        LzVisit(n->_ndSearchCondition, pVisitor);
        LzVisit(n->_stThen, pVisitor);
        VisitDb2Body(ThenSqlStatements.get(), pVisitor);
        for (int i = 0; n->_lstIfElseStmt && i < n->_lstIfElseStmt->Count(); ++i)
            if (_TDb2ElseIf* e = ElseIfAt(n->_lstIfElseStmt, i)) {
                LzVisit(e->_stElseIf, pVisitor);
                LzVisit(e->_ndCondition, pVisitor);
                LzVisit(e->_stThen, pVisitor);
                VisitDb2Body(e->SqlStatements, pVisitor);
            }
        if (n->_ndElseStmt) {
            LzVisit(n->_ndElseStmt->token1, pVisitor);
            VisitDb2Body(ElseSqlStatements.get(), pVisitor);
        }
        LzVisit(n->_stEnd, pVisitor);
        LzVisit(n->_stEndIf, pVisitor);
        VisitSemicolon(pVisitor);
    });
}

// IF and THEN get no break, which keeps a condition between them on one line. IF a THEN ... ELSEIF
// b THEN ... ELSE ... END IF gets three breaks: before ELSEIF, ELSE and END.
void TDb2IfStmt::ppv3_linebreak()
{
    auto* n = RootAs<_TDb2IfStmt>(T_Db2IfStmt);
    if (!n)
        return;
    for (int i = 0; n->_lstIfElseStmt && i < n->_lstIfElseStmt->Count(); ++i)
        if (_TDb2ElseIf* e = ElseIfAt(n->_lstIfElseStmt, i))
            Db2BreakBefore(e->_stElseIf);
    if (n->_ndElseStmt)
        Db2BreakBefore(n->_ndElseStmt->token1);
    Db2BreakBefore(n->_stEnd);
}

void TDb2IfStmt::ppv3_subnodes()
{
    auto* n = RootAs<_TDb2IfStmt>(T_Db2IfStmt);
    if (!n)
        return;
    if (n->_ndSearchCondition)
        n->_ndSearchCondition->ppv3(this, false, 0, 0, n->_stIf, elUnknown);
    LayoutDb2Body(this, ThenSqlStatements.get(), false);
    for (int i = 0; n->_lstIfElseStmt && i < n->_lstIfElseStmt->Count(); ++i)
        if (_TDb2ElseIf* e = ElseIfAt(n->_lstIfElseStmt, i)) {
            // Each condition is laid out against the keyword that opens its own branch, here
            // ELSEIF and not the leading IF.
            if (e->_ndCondition)
                e->_ndCondition->ppv3(this, false, 0, 0, e->_stElseIf, elUnknown);
            LayoutDb2Body(this, e->SqlStatements, false);
        }
    // Needs no test for ELSE: the body exists from construction and stays empty when the statement
    // has no ELSE.
    LayoutDb2Body(this, ElseSqlStatements.get(), false);
}

void TDb2IfStmt::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2IfStmt>(T_Db2IfStmt);
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    const int indent = GlobalFmtOpt->IndentLen();
    TDb2Desc d;
    // Block sets the statements one indent in, while the Line calls below bring ELSEIF, ELSE and
    // END back to the level of IF.
    d.W(n->_stIf).N(n->_ndSearchCondition).W(n->_stThen).Block(Db2BodyText(ThenSqlStatements.get()), indent);
    for (int i = 0; n->_lstIfElseStmt && i < n->_lstIfElseStmt->Count(); ++i)
        if (_TDb2ElseIf* e = ElseIfAt(n->_lstIfElseStmt, i))
            d.Line().W(e->_stElseIf).N(e->_ndCondition).W(e->_stThen).Block(Db2BodyText(e->SqlStatements), indent);
    if (n->_ndElseStmt)
        d.Line().W(n->_ndElseStmt->token1).Block(Db2BodyText(ElseSqlStatements.get()), indent);
    FSqlDesc = d.Line().W({n->_stEnd, n->_stEndIf}).Tail(_semicolon).s;
}

// ----------------------------------------------------------------------------------- CASE

TDb2CaseStmt::TDb2CaseStmt(TDbVendor pDbVendor) : TCustomDb2Stmt(pDbVendor, sstDb2CaseStmt) {}

namespace {

// The arms hang on one of two members: CASE x WHEN 1 uses the simple one, CASE WHEN x = 1 the
// searched one. Callers see both as the same type; the result is null when neither is set.
_TDb2CaseBranches* BranchesOf(_TDb2CaseStmt* n)
{
    if (n->_ndSimpleWhenClause)
        return n->_ndSimpleWhenClause;
    return n->_ndSearchedWhenClause;
}

_TDb2CaseStmtWhenClause* ArmAt(TLz_List* l, int i) { return dynamic_cast<_TDb2CaseStmtWhenClause*>(l->NodeAt(i)); }

}  // namespace

void TDb2CaseStmt::ResetModel()
{
    TCustomDb2Stmt::ResetModel();
    // A parse again starts the WHEN arms afresh; the nodes no longer point at their lists.
    if (auto* n = RootAs<_TDb2CaseStmt>(T_Db2CaseStmt))
        if (_TDb2CaseBranches* b = BranchesOf(n)) {
            for (int i = 0; b->_lstWhenlist && i < b->_lstWhenlist->Count(); ++i)
                if (_TDb2CaseStmtWhenClause* w = ArmAt(b->_lstWhenlist, i))
                    w->SqlStatements = nullptr;
            // The ELSE body itself survives the reset and is emptied below; the next parse links
            // it to the node again.
            b->ElseSqlStatements = nullptr;
        }
    WhenSqlStatements.clear();
    ElseSqlStatements->Clear();
}

int TDb2CaseStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int result = TCustomDb2Stmt::DoParseStatement(pSql);
    auto* n = RootAs<_TDb2CaseStmt>(T_Db2CaseStmt);
    _TDb2CaseBranches* b = n ? BranchesOf(n) : nullptr;
    if (!b)
        return result;
    try {
        // A simple CASE has its operand on the branches node. It is copied up to the CASE node
        // because the walk, the layout and the text read it there, right after the word CASE.
        if (n->_ndSimpleWhenClause)
            n->_ndExpr = n->_ndSimpleWhenClause->_ndExpr;
        for (int i = 0; b->_lstWhenlist && i < b->_lstWhenlist->Count(); ++i)
            if (_TDb2CaseStmtWhenClause* w = ArmAt(b->_lstWhenlist, i)) {
                // The body is stored and linked before it is filled, so an arm whose statements
                // throw halfway keeps the ones already made.
                WhenSqlStatements.push_back(NewDb2Body());
                w->SqlStatements = WhenSqlStatements.back().get();
                AddDb2ChildStatements(this, w->_lstStmt, *w->SqlStatements);
            }
        // Linked even without an ELSE, so the node then points at an empty body. An exception in
        // an arm above skips this step and leaves the pointer as ResetModel set it.
        b->ElseSqlStatements = ElseSqlStatements.get();
        if (b->_ndCaseDefault)
            AddDb2ChildStatements(this, b->_ndCaseDefault->list1, *ElseSqlStatements);
    } catch (const std::exception&) {
        // The arms made so far stay.
    }
    IsParsed = true;
    return 0;
}

void TDb2CaseStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2CaseStmt>(T_Db2CaseStmt);
    if (!n)
        return TCustomDb2Stmt::Iterate(pVisitor);
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(n->_stCase, pVisitor);
        LzVisit(n->_ndExpr, pVisitor);
        // The arms are left to the branches node, which got the pointers to their bodies in
        // DoParseStatement.
        LzVisit(BranchesOf(n), pVisitor);
        LzVisit(n->_stEnd, pVisitor);
        LzVisit(n->_stEndCase, pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TDb2CaseStmt::ppv3_linebreak()
{
    if (auto* n = RootAs<_TDb2CaseStmt>(T_Db2CaseStmt))
        Db2BreakBefore(n->_stEnd);
}

void TDb2CaseStmt::ppv3_subnodes()
{
    auto* n = RootAs<_TDb2CaseStmt>(T_Db2CaseStmt);
    if (!n)
        return;
    if (n->_ndExpr)
        n->_ndExpr->ppv3(this, false, 0, 0, n->_stCase, elUnknown);
    if (_TDb2CaseBranches* b = BranchesOf(n)) {
        // Starts the arms on a line of their own, under CASE; the call below lays them out with
        // one indent.
        Db2BreakBefore(b->StartToken());
        b->ppv3(this, true, GlobalFmtOpt->IndentLen(), 0, nullptr, elUnknown);
    }
}

void TDb2CaseStmt::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2CaseStmt>(T_Db2CaseStmt);
    _TDb2CaseBranches* b = n ? BranchesOf(n) : nullptr;
    if (!b)
        return TCustomDb2Stmt::BuildSqlDesc();
    const int indent = GlobalFmtOpt->IndentLen();
    // The arms are collected apart so that they can be moved in together. With an indent of 4,
    // WHEN and ELSE stand at 4, the statements of WHEN at 8 and those of ELSE at 6.
    TDb2Desc arms;
    for (int i = 0; b->_lstWhenlist && i < b->_lstWhenlist->Count(); ++i)
        if (_TDb2CaseStmtWhenClause* w = ArmAt(b->_lstWhenlist, i))
            arms.Line().W(w->_stWhen).N(w->_ndCondition).W(w->_stThen).Block(Db2BodyText(w->SqlStatements), indent);
    // The ELSE statements stand two blanks in, whatever the indent.
    if (b->_ndCaseDefault)
        arms.Line().W(b->_ndCaseDefault->token1).Block(Db2BodyText(ElseSqlStatements.get()), 2);
    TDb2Desc d;
    // The trim removes the blanks and line breaks around the collected arms, so the block starts
    // right at its first word.
    d.W(n->_stCase).N(n->_ndExpr).Block(LzTrim(arms.s), indent);
    FSqlDesc = d.Line().W({n->_stEnd, n->_stEndCase}).Tail(_semicolon).s;
}
