#include "dialects/db2/Db2BlockStatements.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2PlNodes.h"
#include "tree/DummyNode.h"

// ------------------------------------------------------------------- procedure compound

TDb2ProcedureCompoundStatement::TDb2ProcedureCompoundStatement(TDbVendor pDbVendor)
    : TCustomDb2Stmt(pDbVendor, sstDb2ProcedureCompoundStatement)
{
}

void TDb2ProcedureCompoundStatement::ResetModel()
{
    TCustomDb2Stmt::ResetModel();
    SqlStatements->Clear();
}

int TDb2ProcedureCompoundStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int result = TCustomDb2Stmt::DoParseStatement(pSql);
    auto* b = RootAs<_TDb2ProcedureCompoundStatement>(T_Db2ProcedureCompoundStatement);
    if (!b)
        return result;
    IsParsed = true;
    try {
        AddDb2ChildStatements(this, b->_lstDeclares, *SqlStatements);
        AddDb2ChildStatements(this, b->_lstStmt, *SqlStatements);
    } catch (const std::exception&) {
        // The children made so far stay.
    }
    return result;
}

void TDb2ProcedureCompoundStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* b = RootAs<_TDb2ProcedureCompoundStatement>(T_Db2ProcedureCompoundStatement);
    if (!b) {
        TCustomDb2Stmt::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(b->_stdb2label, pVisitor);
        LzVisit(b->_stBegin, pVisitor);
        if (b->_ndAtomic) {
            LzVisit(b->_ndAtomic->token1, pVisitor);
            LzVisit(b->_ndAtomic->token2, pVisitor);
        }
        VisitDb2Body(SqlStatements.get(), pVisitor);
        LzVisit(b->_stEnd, pVisitor);
        LzVisit(b->_stlabelname, pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TDb2ProcedureCompoundStatement::ppv3_linebreak()
{
    if (auto* b = RootAs<_TDb2ProcedureCompoundStatement>(T_Db2ProcedureCompoundStatement))
        Db2BreakBefore(b->_stEnd);
}

void TDb2ProcedureCompoundStatement::ppv3_subnodes() { LayoutDb2Body(this, SqlStatements.get(), true); }

void TDb2ProcedureCompoundStatement::BuildSqlDesc()
{
    auto* b = RootAs<_TDb2ProcedureCompoundStatement>(T_Db2ProcedureCompoundStatement);
    if (!b) {
        TCustomDb2Stmt::BuildSqlDesc();
        return;
    }
    TDb2Desc d;
    d.W(b->_stdb2label).W(b->_stBegin);
    if (b->_ndAtomic)
        d.W({b->_ndAtomic->token1, b->_ndAtomic->token2});
    d.Block(Db2BodyText(SqlStatements.get()), GlobalFmtOpt->IndentLen());
    d.Line().W(b->_stEnd).W(b->_stlabelname).Tail(_semicolon);
    FSqlDesc = d.s;
}

// --------------------------------------------------------------------- dynamic compound

TDb2DynamicCompoundStatement::TDb2DynamicCompoundStatement(TDbVendor pDbVendor)
    : TCustomDb2Stmt(pDbVendor, sstDb2DynamicCompoundStatement)
{
}

void TDb2DynamicCompoundStatement::ResetModel()
{
    TCustomDb2Stmt::ResetModel();
    SqlStatements->Clear();
}

int TDb2DynamicCompoundStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int result = TCustomDb2Stmt::DoParseStatement(pSql);
    auto* b = RootAs<_TDb2DynamicCompoundStatement>(T_Db2DynamicCompoundStatement);
    if (!b)
        return result;
    IsParsed = true;
    try {
        AddDb2ChildStatements(this, b->_lstDeclares, *SqlStatements);
        AddDb2ChildStatements(this, b->_lstStmt, *SqlStatements);
    } catch (const std::exception&) {
        // The children made so far stay.
    }
    return result;
}

void TDb2DynamicCompoundStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* b = RootAs<_TDb2DynamicCompoundStatement>(T_Db2DynamicCompoundStatement);
    if (!b) {
        TCustomDb2Stmt::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(b->_stdb2label, pVisitor);
        LzVisit(b->_stBegin, pVisitor);
        LzVisit(b->_stAtomic, pVisitor);
        VisitDb2Body(SqlStatements.get(), pVisitor);
        LzVisit(b->_stEnd, pVisitor);
        LzVisit(b->_stlabelname, pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TDb2DynamicCompoundStatement::ppv3_linebreak()
{
    auto* b = RootAs<_TDb2DynamicCompoundStatement>(T_Db2DynamicCompoundStatement);
    if (!b)
        return;
    Db2BreakBefore(b->_stEnd);
    Db2BlankLinesBetween(SqlStatements.get());
}

void TDb2DynamicCompoundStatement::ppv3_subnodes() { LayoutDb2Body(this, SqlStatements.get(), false); }

void TDb2DynamicCompoundStatement::BuildSqlDesc()
{
    auto* b = RootAs<_TDb2DynamicCompoundStatement>(T_Db2DynamicCompoundStatement);
    if (!b) {
        TCustomDb2Stmt::BuildSqlDesc();
        return;
    }
    TDb2Desc d;
    d.W(b->_stdb2label).W(b->_stBegin).W(b->_stAtomic);
    d.Block(Db2BodyText(SqlStatements.get()), GlobalFmtOpt->IndentLen());
    d.Line().W(b->_stEnd).W(b->_stlabelname).Tail(_semicolon);
    FSqlDesc = d.s;
}

// ----------------------------------------------------------------------------- wrapper

TDb2SqlProcedureStatement::TDb2SqlProcedureStatement(TDbVendor pDbVendor)
    : TCustomDb2Stmt(pDbVendor, sstDb2SqlProcedureStatement)
{
}

void TDb2SqlProcedureStatement::ResetModel()
{
    TCustomDb2Stmt::ResetModel();
    _sqlstmt.reset();
}

int TDb2SqlProcedureStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int result = TCustomDb2Stmt::DoParseStatement(pSql);
    auto* w = RootAs<_TDb2SqlProcedureStatement>(T_Db2SqlProcedureStatement);
    if (!w)
        return result;
    _sqlstmt.reset(MakeDb2ChildStatement(this, w->_ndStmt));
    IsParsed = true;
    return 0;
}

void TDb2SqlProcedureStatement::Iterate(TLzVisitorAbs* pVisitor)
{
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
    if (w && w->_stdb2label && _sqlstmt)
        Db2BreakBefore(_sqlstmt->StartToken());
}

void TDb2SqlProcedureStatement::ppv3_subnodes()
{
    if (_sqlstmt && _sqlstmt->IsParsed)
        _sqlstmt->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

void TDb2SqlProcedureStatement::BuildSqlDesc()
{
    auto* w = RootAs<_TDb2SqlProcedureStatement>(T_Db2SqlProcedureStatement);
    TDb2Desc d;
    if (w)
        d.W(w->_stdb2label);
    if (_sqlstmt) {
        if (!d.s.empty())
            d.s += u' ';
        d.s += LzTrim(_sqlstmt->AsText());
    }
    d.Tail(_semicolon);
    FSqlDesc = d.s;
}
