/*
 * Carries DB2's FOR, WHILE, REPEAT and LOOP statements, the jumps and RETURN from parse node to
 * formatted text. For loops and RETURN, DoParseStatement makes child statements out of the node's
 * query or statement list; the walk, the layout and BuildSqlDesc then combine the node's tokens
 * with those children, so they rely on the parse having run. WHILE, REPEAT and LOOP share one
 * class, and the tag given at construction picks the node and the place of the condition.
 * ResetModel drops the children, so a second parse does not add to those of the first.
 */
#include "dialects/db2/Db2LoopStatements.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2PlNodes.h"

// ------------------------------------------------------------------------------------ FOR

TDb2ForStmt::TDb2ForStmt(TDbVendor pDbVendor) : TCustomDb2Stmt(pDbVendor, sstDb2ForStmt) {}

void TDb2ForStmt::ResetModel()
{
    TCustomDb2Stmt::ResetModel();
    // The query is a single owned child and goes away; the body list stays and is only emptied, as
    // the next parse adds to the same list.
    SelectStmt.reset();
    SqlStatements->Clear();
}

int TDb2ForStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int result = TCustomDb2Stmt::DoParseStatement(pSql);
    auto* n = RootAs<_TDb2ForStmt>(T_Db2ForStmt);
    if (!n)
        return result;
    try {
        // The query is made before the body. If it throws, the body stays empty; if a body
        // statement throws, the query and the statements before it are kept.
        SelectStmt.reset(MakeDb2ChildStatement(this, n->_ndQuery));
        AddDb2ChildStatements(this, n->_lstStmt, *SqlStatements);
        if (!IsChild)
            _semicolon = n->stTA();
    } catch (const std::exception&) {
        // The children made so far stay.
    }
    // Reached after an exception too, so a loop with only part of its children still counts as
    // parsed, and 0 replaces the base result.
    IsParsed = true;
    return 0;
}

void TDb2ForStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2ForStmt>(T_Db2ForStmt);
    if (!n)
        return TCustomDb2Stmt::Iterate(pVisitor);
    LzIterateFrame(pVisitor, this, [&] {
        // The cursor words stand between AS and the query, as in FOR v AS c CURSOR WITH HOLD FOR
        // SELECT ...; the list keeps that order.
        for (TSourceToken* t : {n->_stdb2label, n->_stFor, n->_stLoopname, n->_stAs, n->_stCursorName, n->_stCursor,
                                n->_stWith, n->_stHold, n->_stCursorFor})
            LzVisit(t, pVisitor);
        VisitDb2Child(SelectStmt.get(), pVisitor);
        LzVisit(n->_stDo, pVisitor);
        VisitDb2Body(SqlStatements.get(), pVisitor);
        for (TSourceToken* t : {n->_stEnd, n->_stEndFor, n->_stlabelname})
            LzVisit(t, pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TDb2ForStmt::ppv3_linebreak()
{
    auto* n = RootAs<_TDb2ForStmt>(T_Db2ForStmt);
    if (!n)
        return;
    // DO leaves the last line of the query, and END the last line of the body.
    Db2BreakBefore(n->_stDo);
    Db2BlankLinesBetween(SqlStatements.get());
    Db2BreakBefore(n->_stEnd);
}

void TDb2ForStmt::ppv3_subnodes()
{
    // A query that was not parsed gets neither the line break nor a layout; the body below is laid
    // out either way.
    if (SelectStmt && SelectStmt->IsParsed) {
        Db2BreakBefore(SelectStmt->StartToken());
        SelectStmt->ppv3(this, true, 0, 0, nullptr, elUnknown);
    }
    LayoutDb2Body(this, SqlStatements.get(), false);
}

void TDb2ForStmt::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2ForStmt>(T_Db2ForStmt);
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    const int indent = GlobalFmtOpt->IndentLen();
    TDb2Desc d;
    d.W({n->_stdb2label, n->_stFor, n->_stLoopname, n->_stAs});
    // Only a loop with a named cursor has this block: for FOR v AS c CURSOR FOR SELECT ..., the
    // words c CURSOR FOR stand one indent in, ahead of the query.
    if (n->_stCursorName)
        d.Block(TDb2Desc().W({n->_stCursorName, n->_stCursor, n->_stWith, n->_stHold, n->_stCursorFor}).s, indent);
    // DO and the body stand one level deeper than the query, the body at the level of DO.
    TDb2Desc inner;
    // Query, DO and body are put together first and then moved in as one block. With an indent of
    // 2, the query stands at 2, DO and the body at 4, and END at 0.
    inner.s = SelectStmt ? LzTrim(SelectStmt->AsText()) : std::u16string();
    inner.Block(TDb2Desc().W(n->_stDo).Line().s + Db2BodyText(SqlStatements.get()), indent);
    d.Block(inner.s, indent);
    FSqlDesc = d.Line().W({n->_stEnd, n->_stEndFor, n->_stlabelname}).Tail(_semicolon).s;
}

// ------------------------------------------------------------------ WHILE, REPEAT and LOOP

TDb2LoopStmtBase::TDb2LoopStmtBase(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag)
    : TCustomDb2Stmt(pDbVendor, type), fTag(tag)
{
}

TDb2WhileStmt::TDb2WhileStmt(TDbVendor pDbVendor) : TDb2LoopStmtBase(pDbVendor, sstDb2WhileStmt, T_Db2WhileStmt) {}
TDb2RepeatStmt::TDb2RepeatStmt(TDbVendor pDbVendor) : TDb2LoopStmtBase(pDbVendor, sstDb2RepeatStmt, T_Db2RepeatStmt) {}
TDb2LoopStmt::TDb2LoopStmt(TDbVendor pDbVendor) : TDb2LoopStmtBase(pDbVendor, sstDb2LoopStmt, T_Db2LoopStmt) {}

// Asks for the node by this object's own tag, so a WHILE object does not take a REPEAT node;
// callers handle the null.
_TDb2LoopStmtBase* TDb2LoopStmtBase::Node() const { return RootAs<_TDb2LoopStmtBase>(fTag); }

void TDb2LoopStmtBase::ResetModel()
{
    TCustomDb2Stmt::ResetModel();
    SqlStatements->Clear();
}

int TDb2LoopStmtBase::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int result = TCustomDb2Stmt::DoParseStatement(pSql);
    _TDb2LoopStmtBase* n = Node();
    if (!n)
        return result;
    try {
        AddDb2ChildStatements(this, n->_lstStmt, *SqlStatements);
        // A loop inside another statement does not set its terminator here; only an outermost one
        // reads it from the node.
        if (!IsChild)
            _semicolon = n->stTA();
    } catch (const std::exception&) {
        // The children made so far stay.
    }
    IsParsed = true;
    return 0;
}

void TDb2LoopStmtBase::Iterate(TLzVisitorAbs* pVisitor)
{
    _TDb2LoopStmtBase* n = Node();
    if (!n)
        return TCustomDb2Stmt::Iterate(pVisitor);
    // REPEAT is the loop that tests after its body: REPEAT ... UNTIL c END REPEAT against WHILE c
    // DO ... END WHILE. _stDoUntil is therefore UNTIL in the first and DO in the second, and it is
    // visited on the matching side of the body.
    const bool repeat = fTag == T_Db2RepeatStmt;
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(n->_stdb2label, pVisitor);
        LzVisit(n->_stWord, pVisitor);
        if (!repeat) {
            LzVisit(n->_ndSearchCondition, pVisitor);
            LzVisit(n->_stDoUntil, pVisitor);
        }
        VisitDb2Body(SqlStatements.get(), pVisitor);
        if (repeat) {
            LzVisit(n->_stDoUntil, pVisitor);
            LzVisit(n->_ndSearchCondition, pVisitor);
        }
        for (TSourceToken* t : {n->_stEnd, n->_stEndWord, n->_stlabelname})
            LzVisit(t, pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TDb2LoopStmtBase::ppv3_linebreak()
{
    _TDb2LoopStmtBase* n = Node();
    if (!n)
        return;
    if (fTag == T_Db2RepeatStmt) {
        // END REPEAT follows the condition.
        Db2BreakBefore(n->_stDoUntil);
        // Leaves before the break at END, which would part END REPEAT from the condition.
        return;
    }
    // Only LOOP moves to a new line after its label; WHILE and REPEAT stay on the label's line.
    if (fTag == T_Db2LoopStmt && n->_stdb2label)
        Db2BreakBefore(n->_stWord);
    Db2BlankLinesBetween(SqlStatements.get());
    Db2BreakBefore(n->_stEnd);
}

void TDb2LoopStmtBase::ppv3_subnodes()
{
    _TDb2LoopStmtBase* n = Node();
    if (!n)
        return;
    // The condition of WHILE is laid out against WHILE, ahead of the body; the one of REPEAT
    // against UNTIL, after it. LOOP has only its body laid out.
    if (fTag == T_Db2WhileStmt && n->_ndSearchCondition)
        n->_ndSearchCondition->ppv3(this, false, 0, 0, n->_stWord, elUnknown);
    LayoutDb2Body(this, SqlStatements.get(), false);
    if (fTag == T_Db2RepeatStmt && n->_ndSearchCondition)
        n->_ndSearchCondition->ppv3(this, false, 0, 0, n->_stDoUntil, elUnknown);
}

void TDb2LoopStmtBase::BuildSqlDesc()
{
    _TDb2LoopStmtBase* n = Node();
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    const int indent = GlobalFmtOpt->IndentLen();
    TDb2Desc d;
    d.W({n->_stdb2label, n->_stWord});
    // A missing condition gives empty text here and for REPEAT below, so the other words are still
    // written.
    if (fTag == T_Db2WhileStmt)
        d.Aligned(n->_ndSearchCondition ? n->_ndSearchCondition->AsText() : std::u16string()).W(n->_stDoUntil);
    d.Block(Db2BodyText(SqlStatements.get()), indent);
    if (fTag == T_Db2RepeatStmt)
        d.Line().W(n->_stDoUntil).Aligned(n->_ndSearchCondition ? n->_ndSearchCondition->AsText() : std::u16string());
    FSqlDesc = d.Line().W({n->_stEnd, n->_stEndWord, n->_stlabelname}).Tail(_semicolon).s;
}

// ---------------------------------------------------------------------------------- jumps

TDb2JumpStmtBase::TDb2JumpStmtBase(TDbVendor pDbVendor, TSqlStatementType type) : TCustomDb2Stmt(pDbVendor, type) {}
TDb2IterateStmt::TDb2IterateStmt(TDbVendor pDbVendor) : TDb2JumpStmtBase(pDbVendor, sstDb2IterateStmt) {}
TDb2LeaveStmt::TDb2LeaveStmt(TDbVendor pDbVendor) : TDb2JumpStmtBase(pDbVendor, sstDb2LeaveStmt) {}
TDb2GotoStmt::TDb2GotoStmt(TDbVendor pDbVendor) : TDb2JumpStmtBase(pDbVendor, sstDb2GotoStmt) {}

// Serves ITERATE, LEAVE and GOTO alike, since each is a word and a name. The cast goes by node
// type instead of tag; without such a node the frame is still opened and the terminator visited.
void TDb2JumpStmtBase::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = dynamic_cast<_TDb2JumpStmt*>(Root());
    LzIterateFrame(pVisitor, this, [&] {
        if (n) {
            LzVisit(n->_stWord, pVisitor);
            LzVisit(n->_stName, pVisitor);
        }
        VisitSemicolon(pVisitor);
    });
}

// --------------------------------------------------------------------------------- RETURN

TDb2ReturnStmt::TDb2ReturnStmt(TDbVendor pDbVendor) : TCustomDb2Stmt(pDbVendor, sstDb2ReturnStmt) {}

void TDb2ReturnStmt::ResetModel()
{
    TCustomDb2Stmt::ResetModel();
    SelectStmt.reset();
}

int TDb2ReturnStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    // The helper gets SelectStmt to hold the child made from a returned query; a plain value stays
    // on the node as _ndExpr.
    return ParseWithChildQuery<_TDb2ReturnStmt>(pSql, T_Db2ReturnStmt, SelectStmt);
}

void TDb2ReturnStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2ReturnStmt>(T_Db2ReturnStmt);
    LzIterateFrame(pVisitor, this, [&] {
        if (n) {
            LzVisit(n->_stReturn, pVisitor);
            LzVisit(n->_ndExpr, pVisitor);
            VisitDb2Child(SelectStmt.get(), pVisitor);
        }
        VisitSemicolon(pVisitor);
    });
}

// Value and query are both laid out against the word RETURN, with no break before either. The
// query has to be parsed for this, while BuildSqlDesc takes its text whenever it exists.
void TDb2ReturnStmt::ppv3_subnodes()
{
    auto* n = RootAs<_TDb2ReturnStmt>(T_Db2ReturnStmt);
    if (!n)
        return;
    if (n->_ndExpr)
        n->_ndExpr->ppv3(this, false, 0, 0, n->_stReturn, elUnknown);
    if (SelectStmt && SelectStmt->IsParsed)
        SelectStmt->ppv3(this, false, 0, 0, n->_stReturn, elUnknown);
}

void TDb2ReturnStmt::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2ReturnStmt>(T_Db2ReturnStmt);
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    TDb2Desc d;
    // RETURN with neither value nor query comes out as just the word and its terminator.
    d.W(n->_stReturn);
    if (n->_ndExpr)
        d.Aligned(n->_ndExpr->AsText());
    if (SelectStmt)
        d.Aligned(SelectStmt->AsText());
    FSqlDesc = d.Tail(_semicolon).s;
}
