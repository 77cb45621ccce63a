/*
 * Turns the nodes of an SQL PL body into child statements, then visits, lays out and describes
 * them. MakeDb2ChildStatement picks a class by node tag, sets root, semicolon and events, and
 * parses; the Add functions collect the results in a list. The Visit, Layout and Text functions
 * walk that list in order, with the block's own tokens, taken from its node as TDb2BlockParts,
 * around it. IsChild decides whether a statement finds its bounds through its node walk or as a
 * top-level statement.
 */
#include "dialects/db2/Db2StmtBase.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/db2/Db2RoutineNodes.h"
#include "tree/DummyNode.h"
#include "statements/ChildStatementTokens.h"
#include "tree/ListRoutines.h"

TCustomDb2Stmt::TCustomDb2Stmt(TDbVendor pDbVendor, TSqlStatementType type) : TCustomSqlStatement(pDbVendor)
{
    SqlStatementType = type;
}

TSourceToken* TCustomDb2Stmt::GetStartToken()
{
    // The qualified call goes past the TCustomSqlStatement version straight to the node's, which
    // works from the walk and not from a token list of the statement.
    return IsChild ? TLz_Node::GetStartToken() : TCustomSqlStatement::GetStartToken();
}

TSourceToken* TCustomDb2Stmt::GetEndToken()
{
    return IsChild ? TLz_Node::GetEndToken() : TCustomSqlStatement::GetEndToken();
}

void TCustomDb2Stmt::ppv3_stmt()
{
    if (!IsChild)
        TCustomSqlStatement::ppv3_stmt();
}

void TCustomDb2Stmt::BuildSqlDesc() { FSqlDesc = LzTrim(TLz_Node::GetAsText()); }

TDb2Body NewDb2Body() { return std::make_unique<TLzStatementList>(true); }

namespace {

struct SharedKind {
    TLzStmtClass kind;
    TSqlStatementType type;
};

// The shared statement classes a body's node may be; a CREATE FUNCTION or TRIGGER node, or
// anything else without a class, is kept as typed.
SharedKind SharedKindOf(const TLz_Node* node)
{
    switch (node->Nodetype()) {
    case T_SelectStmt: return {TLzStmtClass::Select, sstSelect};
    case T_InsertStmt: return {TLzStmtClass::Insert, sstInsert};
    case T_UpdateStmt: return {TLzStmtClass::Update, sstUpdate};
    case T_DeleteStmt: return {TLzStmtClass::Delete, sstDelete};
    case T_MergeStmt: return {TLzStmtClass::Merge, sstMerge};
    case T_AlterTableStmt: return {TLzStmtClass::AlterTable, sstAlterTable};
    case T_CreateTableStmt: return {TLzStmtClass::CreateTable, sstCreateTable};
    case T_CreateViewStmt: return {TLzStmtClass::CreateView, sstCreateView};
    default: return {TLzStmtClass::Unknown, sstUnknown};
    }
}

}  // namespace

// The DB2 class of a body node's tag (Db2Cmds.cpp), or nothing.
TCustomDb2Stmt* NewDb2BodyStatement(TNodeTag tag, TDbVendor vendor);

// Tries the DB2 classes first, then the shared ones. The caller owns the result. A statement whose
// parse reports an error is still returned, without IsParsed being set here, so callers must test
// that flag; only a null argument, a missing class or an exception gives nothing.
TCustomSqlStatement* MakeDb2ChildStatement(TCustomSqlStatement* owner, TLz_Node* node)
{
    if (!node || !owner)
        return nullptr;
    // Declared outside the try so that a statement half built when an exception strikes is
    // destroyed on the way out.
    std::unique_ptr<TCustomSqlStatement> s;
    try {
        if (TCustomDb2Stmt* d = NewDb2BodyStatement(node->Nodetype(), owner->DBVendor())) {
            // Must be set before the parse: ParseWithChildQuery reads it to decide whether the
            // statement sets its own semicolon.
            d->IsChild = true;
            s.reset(d);
        } else {
            const SharedKind k = SharedKindOf(node);
            s.reset(NewStatement(k.kind, owner->DBVendor(), k.type));
        }
        if (!s)
            return nullptr;
        // The root has to be in place before DoParseStatement, because RootAs looks there for the
        // node to read.
        s->SetRoot(node);
        s->_semicolon = node->stTA();
        // Copied ahead of the parse, so the owner's handlers are already in place while the child
        // is parsed.
        if (const TLzStatementEvents* events = owner->EventsIfAny())
            s->Events() = *events;
        if (s->DoParseStatement(owner) == 0)
            s->IsParsed = true;
        // Tokens come from the outermost statement. DB2 children are left out because they own
        // none, and queries are left out as well.
        if (s->IsParsed && !dynamic_cast<TCustomDb2Stmt*>(s.get()) && s->StatementClass != TLzStmtClass::Select)
            GiveChildStatementTokens(s.get(), node, TopStatementOf(owner));
    } catch (const std::exception&) {
        return nullptr;
    }
    return s.release();
}

void AddDb2ChildStatement(TCustomSqlStatement* owner, TLz_Node* node, TLzStatementList& list)
{
    // A node that gives no statement is dropped, so the list can be shorter than the node list and
    // their indexes need not match.
    if (TCustomSqlStatement* s = MakeDb2ChildStatement(owner, node))
        list.Add(s);
}

void AddDb2ChildStatements(TCustomSqlStatement* owner, TLz_List* nodes, TLzStatementList& list)
{
    for (int i = 0; nodes && i < nodes->Count(); ++i)
        AddDb2ChildStatement(owner, nodes->NodeAt(i), list);
}

void VisitDb2Child(TCustomSqlStatement* child, TLzVisitorAbs* pVisitor)
{
    if (!child)
        return;
    child->Iterate(pVisitor);
    // The shared statement classes stop before their ";".
    if (!dynamic_cast<TCustomDb2Stmt*>(child))
        LzVisit(child->_semicolon, pVisitor);
}

void VisitDb2Body(TLzStatementList* body, TLzVisitorAbs* pVisitor)
{
    for (int i = 0; body && i < body->Count(); ++i)
        VisitDb2Child(body->GetStatement(i), pVisitor);
}

void Db2BreakBefore(TSourceToken* t)
{
    if (t)
        t->Setpp_linebreakbefore(1);
}

void LayoutDb2Child(TLz_Node* self, TCustomSqlStatement* child)
{
    // A child that failed to parse gets no layout and not even the line break before it.
    if (!child || !child->IsParsed)
        return;
    // Each statement starts its line, whatever its own layout does with its first token.
    Db2BreakBefore(child->StartToken());
    child->ppv3(self, true, GlobalFmtOpt->IndentLen(), 0, nullptr, elUnknown);
}

void LayoutDb2Body(TLz_Node* self, TLzStatementList* body, bool blankLines)
{
    for (int i = 0; body && i < body->Count(); ++i)
        LayoutDb2Child(self, body->GetStatement(i));
    // Tested after the children's own layout, which may already break after their end.
    if (blankLines)
        Db2BlankLinesBetween(body);
}

void Db2BlankLinesBetween(TLzStatementList* body)
{
    if (!GlobalFmtOpt->InsertBlankLineInBatchSqls())
        return;
    // Stops one short of the end, so the last statement gets no blank line and a body of one or
    // none is left alone.
    for (int i = 0; body && i + 1 < body->Count(); ++i)
        if (TCustomSqlStatement* s = body->GetStatement(i)) {
            // The semicolon is preferred because the shared classes end before it; a break set on
            // their last token would fall between the statement and its ";".
            TSourceToken* end = s->_semicolon ? s->_semicolon : s->EndToken();
            if (end && end->pp_linebreakafter() == 0)
                end->Setpp_linebreakafter(2);
        }
}


TDb2BlockParts Db2BlockPartsOf(TLz_Node* block)
{
    TDb2BlockParts p;
    if (auto* b = dynamic_cast<_TDb2ProcedureCompoundStatement*>(block)) {
        // The values are matched to the fields of TDb2BlockParts by position, so reordering that
        // struct breaks both assignments. The two nulls are the ATOMIC slots, filled below when
        // the node has them.
        p = {b->_stdb2label, b->_stBegin, nullptr, nullptr, b->_lstDeclares, b->_lstStmt, b->_stEnd, b->_stlabelname};
        if (b->_ndAtomic) {
            p.atomic1 = b->_ndAtomic->token1;
            p.atomic2 = b->_ndAtomic->token2;
        }
    } else if (auto* d = dynamic_cast<_TDb2DynamicCompoundStatement*>(block)) {
        p = {d->_stdb2label, d->_stBegin, d->_stAtomic, nullptr, d->_lstDeclares, d->_lstStmt, d->_stEnd, d->_stlabelname};
    }
    return p;
}

void AddDb2BlockChildren(TCustomSqlStatement* owner, const TDb2BlockParts& block, TLzStatementList& list)
{
    try {
        // A single statement that fails inside MakeDb2ChildStatement is just left out, and the
        // ones after it are still added.
        AddDb2ChildStatements(owner, block.declares, list);
        AddDb2ChildStatements(owner, block.stmts, list);
    } catch (const std::exception&) {
        // The children made so far stay.
    }
}

void VisitDb2Block(const TDb2BlockParts& block, TLzStatementList* body, TLzVisitorAbs* pVisitor)
{
    // The tokens go out in source order, and a child block's bounds are taken from this walk, so
    // the label must come first and the end label last.
    for (TSourceToken* t : {block.label, block.begin, block.atomic1, block.atomic2})
        LzVisit(t, pVisitor);
    VisitDb2Body(body, pVisitor);
    LzVisit(block.end, pVisitor);
    LzVisit(block.endLabel, pVisitor);
}

std::u16string Db2BlockText(const TDb2BlockParts& block, TLzStatementList* body)
{
    TDb2Desc d;
    d.W({block.label, block.begin, block.atomic1, block.atomic2});
    // With an indent of 2 and the body "SET a = 1;" the result is BEGIN, then "  SET a = 1;", then
    // END, each on its own line. An empty body adds nothing, and the Line call below still puts
    // END on the next line.
    d.Block(Db2BodyText(body), GlobalFmtOpt->IndentLen());
    return d.Line().W({block.end, block.endLabel}).s;
}

TDb2Desc& TDb2Desc::W(TSourceToken* t)
{
    // An absent token adds neither text nor blank, so optional words can be passed untested. The
    // blank is also left out at the start of the text, of a line, or after another blank.
    if (t) {
        if (!s.empty() && s.back() != u'\n' && s.back() != u' ')
            s += u' ';
        s += t->SourceCode;
    }
    return *this;
}

TDb2Desc& TDb2Desc::W(std::initializer_list<TSourceToken*> tokens)
{
    for (TSourceToken* t : tokens)
        W(t);
    return *this;
}

TDb2Desc& TDb2Desc::N(TLz_Node* n)
{
    if (n) {
        if (!s.empty() && s.back() != u'\n' && s.back() != u' ')
            s += u' ';
        s += LzTrim(n->AsText());
    }
    return *this;
}

TDb2Desc& TDb2Desc::L(TLz_List* l)
{
    if (l) {
        if (!s.empty() && s.back() != u'\n' && s.back() != u' ')
            s += u' ';
        s += ListToText(l, false);
    }
    return *this;
}

TDb2Desc& TDb2Desc::Tail(TSourceToken* t)
{
    if (t)
        s += t->SourceCode;
    return *this;
}

TDb2Desc& TDb2Desc::Line()
{
    s = EnsureTrailingLineBreak(s);
    return *this;
}

TDb2Desc& TDb2Desc::Aligned(const std::u16string& text)
{
    // The added 1 counts the blank written next: after "RETURN", 6 characters long, further lines
    // are indented by 7.
    const int at = LastLineLength(s) + 1;
    s += u' ' + IndentLines(LzTrim(text), at);
    return *this;
}

TDb2Desc& TDb2Desc::Block(const std::u16string& text, int indent)
{
    if (text.empty())
        return *this;
    Line();
    // The first line's indent is written by hand, since IndentLines is relied on only for the
    // lines after it.
    s += std::u16string(static_cast<std::size_t>(indent), u' ') + IndentLines(text, indent);
    return *this;
}

std::u16string Db2BodyText(TLzStatementList* body)
{
    std::u16string s;
    for (int i = 0; body && i < body->Count(); ++i)
        if (TCustomSqlStatement* c = body->GetStatement(i)) {
            // The break is added before the next text and not after each one, so the result does
            // not end in a break of its own making.
            if (!s.empty())
                s = EnsureTrailingLineBreak(s);
            s += LzTrim(c->AsText());
        }
    return s;
}
