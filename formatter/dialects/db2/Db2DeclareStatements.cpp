/*
 * Walks, lays out and describes the declaration statements of a DB2 block. The methods fetch the
 * parse node of their own kind through RootAs and, when there is none, fall back on the base class
 * or do without the node's parts. Iterate and BuildSqlDesc go through the same tokens in source
 * order, so a token added to one belongs in the other too. The cursor and the handler also own a
 * child statement: DoParseStatement sets it, ResetModel drops it, and the walk, the layout and the
 * text read it in between.
 */
#include "dialects/db2/Db2DeclareStatements.h"

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2PlNodes.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"

namespace {

// The holder keeps the clause's leading word in token1 and its expression in node1. A null holder
// stands for a declaration without a default, and nothing is visited.
void VisitDefault(TLz_DummyNode* d, TLzVisitorAbs* pVisitor)
{
    if (d) {
        LzVisit(d->token1, pVisitor);
        LzVisit(d->node1, pVisitor);
    }
}

// Writes the clause in the order VisitDefault walks it, straight into the caller's description.
void DescDefault(TDb2Desc& d, TLz_DummyNode* def)
{
    if (def)
        d.W(def->token1).N(def->node1);
}

}  // namespace

void LayoutDb2Default(TLz_Node* self, TLz_DummyNode* defaultValue)
{
    // The clause's leading word is passed along as the token that the expression follows. A
    // missing clause or expression leaves nothing to lay out.
    if (defaultValue && defaultValue->node1)
        defaultValue->node1->ppv3(self, false, 0, 0, defaultValue->token1, elUnknown);
}

// ----------------------------------------------------------------------------- variables

TDb2SqlVariableDeclaration::TDb2SqlVariableDeclaration(TDbVendor pDbVendor)
    : TCustomDb2Stmt(pDbVendor, sstDb2SqlVariableDeclaration)
{
}

void TDb2SqlVariableDeclaration::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2SqlVariableDeclaration>(T_Db2SqlVariableDeclaration);
    // Without a root node the parts are skipped, but the semicolon is still visited inside the
    // frame.
    LzIterateFrame(pVisitor, this, [&] {
        if (n) {
            LzVisit(n->_stDeclare, pVisitor);
            // The separators are visited along with the names, since the commas are tokens of the
            // statement as well.
            if (n->_lstNames)
                IterateListWithSeparators(n->_lstNames, pVisitor);
            LzVisit(n->_ndTypename, pVisitor);
            VisitDefault(n->_ndDefaultValue, pVisitor);
        }
        VisitSemicolon(pVisitor);
    });
}

void TDb2SqlVariableDeclaration::ppv3_subnodes()
{
    if (auto* n = RootAs<_TDb2SqlVariableDeclaration>(T_Db2SqlVariableDeclaration))
        LayoutDb2Default(this, n->_ndDefaultValue);
}

void TDb2SqlVariableDeclaration::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2SqlVariableDeclaration>(T_Db2SqlVariableDeclaration);
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    TDb2Desc d;
    d.W(n->_stDeclare).L(n->_lstNames).N(n->_ndTypename);
    // The default comes after the type and before the tail, so that the semicolon ends the text.
    DescDefault(d, n->_ndDefaultValue);
    FSqlDesc = d.Tail(_semicolon).s;
}

// ---------------------------------------------------------------------------- conditions

TDb2ConditionDeclaration::TDb2ConditionDeclaration(TDbVendor pDbVendor)
    : TCustomDb2Stmt(pDbVendor, sstDb2ConditionDeclaration)
{
}

void TDb2ConditionDeclaration::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2ConditionDeclaration>(T_Db2ConditionDeclaration);
    LzIterateFrame(pVisitor, this, [&] {
        if (n) {
            // The order in this list is the order of the visit, so it has to stay that of the
            // source.
            for (TSourceToken* t : {n->_stDeclare, n->_stConditionName, n->_stCondition, n->_stFor})
                LzVisit(t, pVisitor);
            // A condition declared without a value has no holder, and the walk goes straight on to
            // the semicolon.
            if (TLz_DummyNode* c = n->_ndNamedCondition)
                for (TSourceToken* t : {c->token1, c->token2, c->token3})
                    LzVisit(t, pVisitor);
        }
        VisitSemicolon(pVisitor);
    });
}

void TDb2ConditionDeclaration::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2ConditionDeclaration>(T_Db2ConditionDeclaration);
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    TDb2Desc d;
    d.W({n->_stDeclare, n->_stConditionName, n->_stCondition, n->_stFor});
    if (TLz_DummyNode* c = n->_ndNamedCondition)
        d.W({c->token1, c->token2, c->token3});
    FSqlDesc = d.Tail(_semicolon).s;
}

// -------------------------------------------------------------------------- return codes

TDb2ReturnCodesDeclaration::TDb2ReturnCodesDeclaration(TDbVendor pDbVendor)
    : TCustomDb2Stmt(pDbVendor, sstDb2ReturnCodesDeclaration)
{
}

void TDb2ReturnCodesDeclaration::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2ReturnCodesDeclaration>(T_Db2ReturnCodesDeclaration);
    LzIterateFrame(pVisitor, this, [&] {
        if (n) {
            // One list covers both forms, DECLARE SQLSTATE CHARACTER (n) and DECLARE SQLCODE
            // INTEGER. The words of either form stand in their source order within it, so the walk
            // needs no test for which one was written.
            for (TSourceToken* t : {n->_stDeclare, n->_stSqlState, n->_stCharacter, n->_stLparen, n->_stLen,
                                    n->_stRparen, n->_stSqlCode, n->_stInteger})
                LzVisit(t, pVisitor);
            VisitDefault(n->_ndDefaultValue, pVisitor);
        }
        VisitSemicolon(pVisitor);
    });
}

void TDb2ReturnCodesDeclaration::ppv3_subnodes()
{
    if (auto* n = RootAs<_TDb2ReturnCodesDeclaration>(T_Db2ReturnCodesDeclaration))
        LayoutDb2Default(this, n->_ndDefaultValue);
}

void TDb2ReturnCodesDeclaration::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2ReturnCodesDeclaration>(T_Db2ReturnCodesDeclaration);
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    TDb2Desc d;
    d.W({n->_stDeclare, n->_stSqlState, n->_stCharacter, n->_stLparen, n->_stLen, n->_stRparen, n->_stSqlCode,
         n->_stInteger});
    if (TLz_DummyNode* def = n->_ndDefaultValue) {
        // The expression goes in as text through Aligned, where a variable's default is passed as
        // a node. A missing expression counts as empty text.
        d.W(def->token1).Aligned(def->node1 ? def->node1->AsText() : std::u16string());
    }
    FSqlDesc = d.Tail(_semicolon).s;
}

// ------------------------------------------------------------------------ statement names

TDb2StatementDeclaration::TDb2StatementDeclaration(TDbVendor pDbVendor)
    : TCustomDb2Stmt(pDbVendor, sstDb2StatementDeclaration)
{
}

void TDb2StatementDeclaration::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2StatementDeclaration>(T_Db2StatementDeclaration);
    LzIterateFrame(pVisitor, this, [&] {
        if (n) {
            LzVisit(n->_stDeclare, pVisitor);
            // The names stand between the two keywords, as in DECLARE s1, s2 STATEMENT, so the
            // list has to be visited between them.
            if (n->_lstStmt)
                IterateListWithSeparators(n->_lstStmt, pVisitor);
            LzVisit(n->_stStatement, pVisitor);
        }
        VisitSemicolon(pVisitor);
    });
}

void TDb2StatementDeclaration::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2StatementDeclaration>(T_Db2StatementDeclaration);
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    TDb2Desc d;
    FSqlDesc = d.W(n->_stDeclare).L(n->_lstStmt).W(n->_stStatement).Tail(_semicolon).s;
}

// -------------------------------------------------------------------------------- cursors

TDb2DeclareCursorStatement::TDb2DeclareCursorStatement(TDbVendor pDbVendor)
    : TCustomDb2Stmt(pDbVendor, sstDb2DeclareCursorStatement)
{
}

void TDb2DeclareCursorStatement::ResetModel()
{
    TCustomDb2Stmt::ResetModel();
    // Drops the query of an earlier parse, so that a statement that is reset does not go on
    // showing it.
    SelectStmt.reset();
}

int TDb2DeclareCursorStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    // SelectStmt is handed over to receive the cursor's query. The walk, the layout and the text
    // take the query from that member and not from the root node.
    return ParseWithChildQuery<_TDb2DeclareCursorStatement>(pSql, T_Db2DeclareCursorStatement, SelectStmt);
}

void TDb2DeclareCursorStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2DeclareCursorStatement>(T_Db2DeclareCursorStatement);
    // Unlike the declarations above, a cursor without its node leaves the whole walk to the base
    // class.
    if (!n)
        return TCustomDb2Stmt::Iterate(pVisitor);
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {n->_stDeclare, n->_stCursorName, n->_stCursor, n->_stWith, n->_stHold})
            LzVisit(t, pVisitor);
        // The return clause is optional and has up to four words: WITH RETURN TO CALLER fills all
        // the slots. WITH HOLD is not part of it and was visited with the words before.
        if (TLz_DummyNode* r = n->_ndWithReturn)
            for (TSourceToken* t : {r->token1, r->token2, r->token3, r->token4})
                LzVisit(t, pVisitor);
        LzVisit(n->_stFor, pVisitor);
        // The query is a statement of its own, visited between FOR and the semicolon to keep the
        // tokens in source order.
        VisitDb2Child(SelectStmt.get(), pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TDb2DeclareCursorStatement::ppv3_linebreak()
{
    auto* n = RootAs<_TDb2DeclareCursorStatement>(T_Db2DeclareCursorStatement);
    if (!n)
        return;
    // The return clause and FOR each begin a line, which matches the two Line calls in
    // BuildSqlDesc. A change to one needs the same change in the other.
    if (n->_ndWithReturn)
        Db2BreakBefore(n->_ndWithReturn->token1);
    Db2BreakBefore(n->_stFor);
}

void TDb2DeclareCursorStatement::ppv3_subnodes()
{
    auto* n = RootAs<_TDb2DeclareCursorStatement>(T_Db2DeclareCursorStatement);
    // A query that was made but not parsed gets no layout here, although BuildSqlDesc still adds
    // its text. FOR is passed along as the token that the query follows.
    if (n && SelectStmt && SelectStmt->IsParsed)
        SelectStmt->ppv3(this, false, 0, 0, n->_stFor, elUnknown);
}

void TDb2DeclareCursorStatement::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2DeclareCursorStatement>(T_Db2DeclareCursorStatement);
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    TDb2Desc d;
    d.W({n->_stDeclare, n->_stCursorName, n->_stCursor, n->_stWith, n->_stHold});
    if (TLz_DummyNode* r = n->_ndWithReturn)
        d.Line().W({r->token1, r->token2, r->token3, r->token4});
    d.Line().W(n->_stFor);
    if (SelectStmt)
        d.Aligned(SelectStmt->AsText());
    FSqlDesc = d.Tail(_semicolon).s;
}

// ------------------------------------------------------------------------------- handlers

TDb2HandlerDeclaration::TDb2HandlerDeclaration(TDbVendor pDbVendor)
    : TCustomDb2Stmt(pDbVendor, sstDb2HandlerDeclaration)
{
}

void TDb2HandlerDeclaration::ResetModel()
{
    TCustomDb2Stmt::ResetModel();
    _sqlstmt.reset();
}

int TDb2HandlerDeclaration::DoParseStatement(TCustomSqlStatement* pSql)
{
    // The base class parses first, and the root node is looked up afterwards. The base result is
    // returned just when that node is missing; with the node present the method marks the
    // statement as parsed and returns 0.
    const int result = TCustomDb2Stmt::DoParseStatement(pSql);
    auto* n = RootAs<_TDb2HandlerDeclaration>(T_Db2HandlerDeclaration);
    if (!n)
        return result;
    // The handler owns the statement made here, and reset replaces one from an earlier parse. The
    // pointer may be null, so code that uses it has to allow for that.
    _sqlstmt.reset(MakeDb2ChildStatement(this, n->_ndSqlProcedureStatement));
    IsParsed = true;
    return 0;
}

void TDb2HandlerDeclaration::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = RootAs<_TDb2HandlerDeclaration>(T_Db2HandlerDeclaration);
    if (!n)
        return TCustomDb2Stmt::Iterate(pVisitor);
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {n->_stDeclare, n->_stContinue, n->_stHandler, n->_stFor})
            LzVisit(t, pVisitor);
        // The list may be null, hence the test in the loop condition. A comma belongs to the item
        // after it, as its tokenBefore: for two conditions the visit goes first condition, comma,
        // second condition.
        for (int i = 0; n->_lstSpecificConditionValue && i < n->_lstSpecificConditionValue->Count(); ++i) {
            if (i > 0)
                LzVisit(n->_lstSpecificConditionValue->Items(i).tokenBefore(), pVisitor);
            if (auto* c = dynamic_cast<TLz_DummyNode*>(n->_lstSpecificConditionValue->NodeAt(i)))
                for (TSourceToken* t : {c->token1, c->token2, c->token3})
                    LzVisit(t, pVisitor);
        }
        // A general condition has at most two words: SQLEXCEPTION fills the first slot, NOT FOUND
        // both.
        if (TLz_DummyNode* g = n->_ndGeneralConditionValue) {
            LzVisit(g->token1, pVisitor);
            LzVisit(g->token2, pVisitor);
        }
        VisitDb2Child(_sqlstmt.get(), pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TDb2HandlerDeclaration::ppv3_linebreak()
{
    auto* n = RootAs<_TDb2HandlerDeclaration>(T_Db2HandlerDeclaration);
    if (!n)
        return;
    // Just the first specific condition gets a break, so the others stay on its line. The general
    // condition is looked at when no specific one is listed.
    if (n->_lstSpecificConditionValue && n->_lstSpecificConditionValue->Count() > 0) {
        if (auto* c = dynamic_cast<TLz_DummyNode*>(n->_lstSpecificConditionValue->NodeAt(0)))
            Db2BreakBefore(c->token1);
    } else if (n->_ndGeneralConditionValue) {
        Db2BreakBefore(n->_ndGeneralConditionValue->token1);
    }
}

void TDb2HandlerDeclaration::ppv3_subnodes() { LayoutDb2Child(this, _sqlstmt.get()); }

void TDb2HandlerDeclaration::BuildSqlDesc()
{
    auto* n = RootAs<_TDb2HandlerDeclaration>(T_Db2HandlerDeclaration);
    if (!n)
        return TCustomDb2Stmt::BuildSqlDesc();
    TDb2Desc d;
    d.W({n->_stDeclare, n->_stContinue, n->_stHandler, n->_stFor});
    if (TLz_List* l = n->_lstSpecificConditionValue) {
        // Puts the conditions on a line of their own, as ppv3_linebreak does in the layout.
        d.Line();
        for (int i = 0; i < l->Count(); ++i) {
            if (i > 0)
                d.W(l->Items(i).tokenBefore());
            if (auto* c = dynamic_cast<TLz_DummyNode*>(l->NodeAt(i))) {
                // The next condition follows its comma without a blank.
                if (i > 0)
                    d.s += c->token1 ? c->token1->SourceCode : std::u16string();
                else
                    d.W(c->token1);
                // The second and third words go through W again, so a later condition loses the
                // blank before its first word alone.
                d.W({c->token2, c->token3});
            }
        }
    } else if (TLz_DummyNode* g = n->_ndGeneralConditionValue) {
        d.Line().W({g->token1, g->token2});
    }
    // The statement's text is trimmed first, so that blanks around it do not add to the indent.
    // The width comes from the global format options, so the text depends on the settings in force
    // when it is built.
    if (_sqlstmt)
        d.Block(LzTrim(_sqlstmt->AsText()), GlobalFmtOpt->IndentLen());
    FSqlDesc = d.Tail(_semicolon).s;
}
