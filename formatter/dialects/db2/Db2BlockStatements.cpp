/*
 * Builds, walks, describes and lays out BEGIN ... END blocks and the labelled wrapper around one
 * block item. Parsing runs the base class first, then makes child statements from the items under
 * the root and keeps them in SqlStatements or _sqlstmt. The walk, the description and the layout
 * afterwards combine those children with tokens read from the root. A block's walk and description
 * ask Parts first and fall back to the base class when the root is not the block node they expect.
 */
#include "dialects/db2/Db2BlockStatements.h"

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2PlNodes.h"
#include "tree/DummyNode.h"

// ------------------------------------------------------------------------------- blocks

TDb2BlockStmtBase::TDb2BlockStmtBase(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag)
    : TCustomDb2Stmt(pDbVendor, type), fTag(tag)
{
}

// The tag given to the constructor decides which root is accepted. A root of the right kind fills
// parts even when the result is false for want of a BEGIN token, so callers must go by the result
// and not by the contents of parts.
bool TDb2BlockStmtBase::Parts(TDb2BlockParts& parts) const
{
    TLz_Node* r = Root();
    if (!r || r->Nodetype() != fTag)
        return false;
    parts = Db2BlockPartsOf(r);
    return parts.begin != nullptr;
}

// Empties the list but keeps the list object. Children left from an earlier parse would otherwise
// stand in front of the ones DoParseStatement adds.
void TDb2BlockStmtBase::ResetModel()
{
    TCustomDb2Stmt::ResetModel();
    SqlStatements->Clear();
}

int TDb2BlockStmtBase::DoParseStatement(TCustomSqlStatement* pSql)
{
    // Must come before Parts, which reads the root this call leaves behind.
    const int result = TCustomDb2Stmt::DoParseStatement(pSql);
    TDb2BlockParts b;
    if (!Parts(b))
        return result;
    // A block standing in a script has its ";" from the splitter; a nested one has none (the
    // wrapper around it holds it).
    IsParsed = true;
    AddDb2BlockChildren(this, b, *SqlStatements);
    return result;
}

void TDb2BlockStmtBase::Iterate(TLzVisitorAbs* pVisitor)
{
    TDb2BlockParts b;
    if (!Parts(b))
        return TCustomDb2Stmt::Iterate(pVisitor);
    // The semicolon is visited last and inside the frame, so a visitor meets it as part of this
    // statement, after END.
    LzIterateFrame(pVisitor, this, [&] {
        VisitDb2Block(b, SqlStatements.get(), pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TDb2BlockStmtBase::BuildSqlDesc()
{
    TDb2BlockParts b;
    if (!Parts(b))
        return TCustomDb2Stmt::BuildSqlDesc();
    // The semicolon follows the block text without a blank, as in "END;". A nested block has none
    // and adds nothing.
    FSqlDesc = Db2BlockText(b, SqlStatements.get()) + (_semicolon ? _semicolon->SourceCode : std::u16string());
}

TDb2ProcedureCompoundStatement::TDb2ProcedureCompoundStatement(TDbVendor pDbVendor)
    : TDb2BlockStmtBase(pDbVendor, sstDb2ProcedureCompoundStatement, T_Db2ProcedureCompoundStatement)
{
}

void TDb2ProcedureCompoundStatement::ppv3_linebreak()
{
    TDb2BlockParts b;
    if (Parts(b))
        Db2BreakBefore(b.end);
}

// Passes true where the dynamic block passes false. That block sets its blank lines itself, in
// ppv3_linebreak.
void TDb2ProcedureCompoundStatement::ppv3_subnodes() { LayoutDb2Body(this, SqlStatements.get(), true); }

TDb2DynamicCompoundStatement::TDb2DynamicCompoundStatement(TDbVendor pDbVendor)
    : TDb2BlockStmtBase(pDbVendor, sstDb2DynamicCompoundStatement, T_Db2DynamicCompoundStatement)
{
}

void TDb2DynamicCompoundStatement::ppv3_linebreak()
{
    TDb2BlockParts b;
    if (!Parts(b))
        return;
    Db2BreakBefore(b.end);
    // Blank lines are set in this step, so they are already on the tokens if the children's layout
    // runs after it.
    Db2BlankLinesBetween(SqlStatements.get());
}

void TDb2DynamicCompoundStatement::ppv3_subnodes() { LayoutDb2Body(this, SqlStatements.get(), false); }

// ----------------------------------------------------------------------------- wrapper

TDb2SqlProcedureStatement::TDb2SqlProcedureStatement(TDbVendor pDbVendor)
    : TCustomDb2Stmt(pDbVendor, sstDb2SqlProcedureStatement)
{
}

void TDb2SqlProcedureStatement::ResetModel()
{
    TCustomDb2Stmt::ResetModel();
    // Destroys the child statement, so pointers taken from _sqlstmt do not outlive a reset.
    _sqlstmt.reset();
}

int TDb2SqlProcedureStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int result = TCustomDb2Stmt::DoParseStatement(pSql);
    auto* w = RootAs<_TDb2SqlProcedureStatement>(T_Db2SqlProcedureStatement);
    if (!w)
        return result;
    // The new child replaces and destroys any earlier one. It may be null, and the wrapper still
    // counts as parsed, which is why the layout and the description test _sqlstmt before using it.
    _sqlstmt.reset(MakeDb2ChildStatement(this, w->_ndStmt));
    IsParsed = true;
    return 0;
}

void TDb2SqlProcedureStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    // Unlike a block, the wrapper does not fall back to the base walk: without a wrapper root only
    // the label is left out.
    auto* w = RootAs<_TDb2SqlProcedureStatement>(T_Db2SqlProcedureStatement);
    LzIterateFrame(pVisitor, this, [&] {
        if (w)
            LzVisit(w->_stdb2label, pVisitor);
        VisitDb2Child(_sqlstmt.get(), pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TDb2SqlProcedureStatement::ppv3_linebreak()
{
    // A labelled statement starts the line after its label.
    auto* w = RootAs<_TDb2SqlProcedureStatement>(T_Db2SqlProcedureStatement);
    // Without a label the child's first token also opens the wrapper, so no break is set here.
    if (w && w->_stdb2label && _sqlstmt)
        Db2BreakBefore(_sqlstmt->StartToken());
}

void TDb2SqlProcedureStatement::ppv3_subnodes()
{
    // A child that was not parsed gets no layout of its own.
    if (_sqlstmt && _sqlstmt->IsParsed)
        _sqlstmt->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

void TDb2SqlProcedureStatement::BuildSqlDesc()
{
    auto* w = RootAs<_TDb2SqlProcedureStatement>(T_Db2SqlProcedureStatement);
    TDb2Desc d;
    if (w)
        d.W(w->_stdb2label);
    // The blank goes in only after label text: "lbl" and " SET a = 1 " give "lbl SET a = 1", while
    // without a label the trimmed child text stands alone.
    if (_sqlstmt) {
        if (!d.s.empty())
            d.s += u' ';
        d.s += LzTrim(_sqlstmt->AsText());
    }
    d.Tail(_semicolon);
    FSqlDesc = d.s;
}
