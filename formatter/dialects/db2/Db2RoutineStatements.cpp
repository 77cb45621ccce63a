/*
 * Turns the parse trees of CREATE PROCEDURE, CREATE FUNCTION and CREATE TRIGGER into statements
 * that can be walked, laid out and described as text. DoParseStatement runs the base parse, makes
 * the child statements of the body from the tree and only then sets IsParsed, which Iterate
 * requires before it uses them. A procedure takes the items of its block into its own
 * SqlStatements, while a function and a trigger each own one child statement. The ppv3 methods set
 * breaks and offsets on the tokens themselves; BuildSqlDesc composes a separate text from the same
 * nodes. When the root is not the expected node, the methods fall back to the base class or do
 * nothing.
 */
#include "dialects/db2/Db2RoutineStatements.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2RoutineNodes.h"
#include "statements/RoutineParameters.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"

namespace {

// Parameters are visited together with their separators, between the two parentheses, so that the
// visitor meets the tokens in source order.
void VisitParams(TSourceToken* lparen, TLz_List* params, TSourceToken* rparen, TLzVisitorAbs* pVisitor)
{
    LzVisit(lparen, pVisitor);
    if (params)
        IterateListWithSeparators(params, pVisitor);
    LzVisit(rparen, pVisitor);
}

// Options follow one another without separators, so a plain loop over the nodes is enough.
// Procedures and functions share it.
void VisitOptions(TLz_List* options, TLzVisitorAbs* pVisitor)
{
    for (int i = 0; options && i < options->Count(); ++i)
        LzVisit(options->NodeAt(i), pVisitor);
}

// Each option on a line of its own, one indent in.
void LayoutOptions(TLz_Node* self, TLz_List* options)
{
    for (int i = 0; options && i < options->Count(); ++i)
        if (TLz_Node* o = options->NodeAt(i)) {
            // The line break goes on the option's first token, and the ppv3 call then gives the
            // option its indent.
            Db2BreakBefore(o->StartToken());
            o->ppv3(self, true, GlobalFmtOpt->IndentLen(), 0, nullptr, elUnknown);
        }
}

// The heading up to "(", the parameters one per line and the options one per line, indented.
void DescHead(TDb2Desc& d, TLz_List* params, TSourceToken* rparen, TLz_List* options)
{
    const int indent = GlobalFmtOpt->IndentLen();
    std::u16string block;
    for (int i = 0; params && i < params->Count(); ++i) {
        // The comma closes the line of the parameter before it, and the break comes after the
        // comma: "IN a INT" and "OUT b INT" give "IN a INT," and then "OUT b INT". A plain comma
        // stands in when the item has no token before it.
        if (i > 0)
            block = EnsureTrailingLineBreak(block + (params->Items(i).tokenBefore() ? params->Items(i).tokenBefore()->SourceCode : u","));
        block += LzTrim(params->NodeAt(i) ? params->NodeAt(i)->AsText() : std::u16string());
    }
    d.Block(block, indent);
    d.W(rparen);
    std::u16string opts;
    // The break is added before each option but the first, so the block does not end with one of
    // its own making.
    for (int i = 0; options && i < options->Count(); ++i)
        if (TLz_Node* o = options->NodeAt(i))
            opts = (opts.empty() ? u"" : EnsureTrailingLineBreak(opts)) + o->AsText();
    d.Block(opts, indent);
}

}  // namespace

// ------------------------------------------------------------------------ CREATE PROCEDURE

TDb2CreateProcedure::TDb2CreateProcedure(TDbVendor pDbVendor) : TCustomDb2Stmt(pDbVendor, sstDb2CreateProcedure) {}

void TDb2CreateProcedure::ResetModel()
{
    TCustomDb2Stmt::ResetModel();
    // DoParseStatement adds the body's items to this list, so items of an earlier parse must not
    // remain in it.
    SqlStatements->Clear();
}

int TDb2CreateProcedure::DoParseStatement(TCustomSqlStatement* pSql)
{
    // The base result is passed on only when the root is not a CREATE PROCEDURE node; with that
    // root the method ends with 0.
    const int result = TCustomDb2Stmt::DoParseStatement(pSql);
    auto* r = RootAs<_TDb2CreateProcedure>(T_Db2CreateProcedure);
    if (!r)
        return result;
    // The body block gets no statement of its own: its items are the procedure's.
    AddDb2BlockChildren(this, Db2BlockPartsOf(r->_ndCompoundSQL), *SqlStatements);
    // The printer's LeftToOthers looks at this field: while it is null, the statement's semicolon
    // is left to the script, otherwise the printer writes it.
    _semicolon = r->stTA();
    IsParsed = true;
    return 0;
}

void TDb2CreateProcedure::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* r = RootAs<_TDb2CreateProcedure>(T_Db2CreateProcedure);
    // Without a parsed model the base class does the walk. The visits below follow the order of
    // the source, so a new token must be added at its written place.
    if (!r || !IsParsed)
        return TCustomDb2Stmt::Iterate(pVisitor);
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(r->_stCreate, pVisitor);
        LzVisit(r->_stOr, pVisitor);
        LzVisit(r->_stReplace, pVisitor);
        LzVisit(r->_stProcedure, pVisitor);
        LzVisit(r->_ndProcedureName, pVisitor);
        VisitParams(r->_stLparen, r->_lstParameters, r->_stRparen, pVisitor);
        VisitOptions(r->_lstCreateProcedureOptions, pVisitor);
        if (r->_ndCompoundSQL)
            VisitDb2Block(Db2BlockPartsOf(r->_ndCompoundSQL), SqlStatements.get(), pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TDb2CreateProcedure::ppv3_linebreak()
{
    auto* r = RootAs<_TDb2CreateProcedure>(T_Db2CreateProcedure);
    if (!r)
        return;
    // END starts a line of its own. A procedure without a compound body has only its parameters
    // broken here.
    if (r->_ndCompoundSQL)
        Db2BreakBefore(r->_ndCompoundSQL->_stEnd);
    BreakRoutineParameters(this, r->_stLparen, r->_lstParameters, r->_stRparen);
}

void TDb2CreateProcedure::ppv3_subnodes()
{
    auto* r = RootAs<_TDb2CreateProcedure>(T_Db2CreateProcedure);
    if (!r)
        return;
    LayoutRoutineParameters(this, r->_lstParameters);
    LayoutOptions(this, r->_lstCreateProcedureOptions);
    if (_TDb2ProcedureCompoundStatement* b = r->_ndCompoundSQL) {
        // The range to be moved takes in the labels where they are written: "p1: BEGIN ... END p1"
        // runs from the first p1 to the last, and without labels it runs from BEGIN to END.
        TSourceToken* start = b->_stdb2label ? b->_stdb2label : b->_stBegin;
        TSourceToken* end = b->_stlabelname ? b->_stlabelname : b->_stEnd;
        // The items are laid out inside the block first; the call below then moves the whole
        // range, items included, in by IndentLen. Both ends of the range are needed for that move.
        LayoutDb2Body(this, SqlStatements.get(), true);
        if (start && end)
            LzAdjustOffset(start, end, this, nullptr, true, 0, GlobalFmtOpt->IndentLen(), true);
    }
}

void TDb2CreateProcedure::BuildSqlDesc()
{
    auto* r = RootAs<_TDb2CreateProcedure>(T_Db2CreateProcedure);
    if (!r)
        return TCustomDb2Stmt::BuildSqlDesc();
    const int indent = GlobalFmtOpt->IndentLen();
    TDb2Desc d;
    // The heading ends with "(", and DescHead goes on from there with the parameters, ")" and the
    // options.
    d.W({r->_stCreate, r->_stOr, r->_stReplace, r->_stProcedure}).N(r->_ndProcedureName).W(r->_stLparen);
    DescHead(d, r->_lstParameters, r->_stRparen, r->_lstCreateProcedureOptions);
    if (r->_ndCompoundSQL)
        d.Block(Db2BlockText(Db2BlockPartsOf(r->_ndCompoundSQL), SqlStatements.get()), indent);
    FSqlDesc = d.Tail(_semicolon).s;
}

// ------------------------------------------------------------------------- CREATE FUNCTION

TDb2CreateFunction::TDb2CreateFunction(TDbVendor pDbVendor) : TCustomDb2Stmt(pDbVendor, sstDb2Createfunction) {}

void TDb2CreateFunction::ResetModel()
{
    TCustomDb2Stmt::ResetModel();
    // The body statement was made from a node of the earlier tree, so it is dropped with the rest
    // of the model.
    FunctionBody.reset();
}

int TDb2CreateFunction::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int result = TCustomDb2Stmt::DoParseStatement(pSql);
    auto* r = RootAs<_TDb2CreateFunction>(T_Db2CreateFunction);
    if (!r)
        return result;
    // The body, a RETURN or a dynamic compound statement, becomes one child statement owned by
    // FunctionBody. This differs from a procedure, whose block is dissolved into its items.
    FunctionBody.reset(MakeDb2ChildStatement(this, r->_ndSQLfunctionbody));
    _semicolon = r->stTA();
    IsParsed = true;
    return 0;
}

void TDb2CreateFunction::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* r = RootAs<_TDb2CreateFunction>(T_Db2CreateFunction);
    if (!r || !IsParsed)
        return TCustomDb2Stmt::Iterate(pVisitor);
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(r->_stCreate, pVisitor);
        LzVisit(r->_stOr, pVisitor);
        LzVisit(r->_stReplace, pVisitor);
        LzVisit(r->_stFunction, pVisitor);
        LzVisit(r->_ndFunctionName, pVisitor);
        VisitParams(r->_stLparen, r->_lstParameters, r->_stRparen, pVisitor);
        // RETURNS stands between the closing parenthesis and the options, and the body comes after
        // them all.
        LzVisit(r->_ndFunctionReturns, pVisitor);
        VisitOptions(r->_lstCreateFunctionOptions, pVisitor);
        VisitDb2Child(FunctionBody.get(), pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TDb2CreateFunction::ppv3_linebreak()
{
    // Only the parameters are broken here. RETURNS and the options get their breaks in
    // ppv3_subnodes, right before they are laid out.
    if (auto* r = RootAs<_TDb2CreateFunction>(T_Db2CreateFunction))
        BreakRoutineParameters(this, r->_stLparen, r->_lstParameters, r->_stRparen);
}

void TDb2CreateFunction::ppv3_subnodes()
{
    auto* r = RootAs<_TDb2CreateFunction>(T_Db2CreateFunction);
    if (!r)
        return;
    LayoutRoutineParameters(this, r->_lstParameters);
    // RETURNS is laid out like an option: on its own line, IndentLen in.
    if (TLz_Node* ret = r->_ndFunctionReturns) {
        Db2BreakBefore(ret->StartToken());
        ret->ppv3(this, true, GlobalFmtOpt->IndentLen(), 0, nullptr, elUnknown);
    }
    LayoutOptions(this, r->_lstCreateFunctionOptions);
    LayoutDb2Child(this, FunctionBody.get());
}

void TDb2CreateFunction::BuildSqlDesc()
{
    auto* r = RootAs<_TDb2CreateFunction>(T_Db2CreateFunction);
    if (!r)
        return TCustomDb2Stmt::BuildSqlDesc();
    const int indent = GlobalFmtOpt->IndentLen();
    TDb2Desc d;
    d.W({r->_stCreate, r->_stOr, r->_stReplace, r->_stFunction}).N(r->_ndFunctionName).W(r->_stLparen);
    // The options are held back from this call because RETURNS has to be written between ")" and
    // them. The second DescHead call below passes the options alone.
    DescHead(d, r->_lstParameters, r->_stRparen, nullptr);
    if (r->_ndFunctionReturns)
        d.Block(LzTrim(r->_ndFunctionReturns->AsText()), indent);
    DescHead(d, nullptr, nullptr, r->_lstCreateFunctionOptions);
    if (FunctionBody)
        d.Block(LzTrim(FunctionBody->AsText()), indent);
    FSqlDesc = d.Tail(_semicolon).s;
}

// -------------------------------------------------------------------------- CREATE TRIGGER

TDb2CreateTrigger::TDb2CreateTrigger(TDbVendor pDbVendor) : TCustomDb2Stmt(pDbVendor, sstDb2CreateTrigger) {}

void TDb2CreateTrigger::ResetModel()
{
    TCustomDb2Stmt::ResetModel();
    // DoParseStatement fills this only when the tree has an action, so without the reset a
    // statement from an earlier parse could stay behind.
    TriggerAction.reset();
}

int TDb2CreateTrigger::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int result = TCustomDb2Stmt::DoParseStatement(pSql);
    auto* r = RootAs<_TDb2CreateTrigger>(T_Db2CreateTrigger);
    if (!r)
        return result;
    // Only the triggered statement becomes a child. The WHEN condition stays a tree node and is
    // visited and laid out from there.
    if (r->_ndTriggerAction)
        TriggerAction.reset(MakeDb2ChildStatement(this, r->_ndTriggerAction->_ndStmt));
    _semicolon = r->stTA();
    IsParsed = true;
    return 0;
}

void TDb2CreateTrigger::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* r = RootAs<_TDb2CreateTrigger>(T_Db2CreateTrigger);
    if (!r || !IsParsed)
        return TCustomDb2Stmt::Iterate(pVisitor);
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(r->_stCreate, pVisitor);
        LzVisit(r->_stOr, pVisitor);
        LzVisit(r->_stReplace, pVisitor);
        LzVisit(r->_stTrigger, pVisitor);
        LzVisit(r->_ndTriggerName, pVisitor);
        if (TLz_DummyNode* t = r->_ndTriggerOption)
            t->IterateAllTokens(pVisitor);
        // The event's words come first, then the column list of UPDATE OF with its commas, as in
        // UPDATE OF a, b. ON and the table name follow outside the holder.
        if (TLz_DummyNode* e = r->_ndTriggerEvent) {
            LzVisit(e->token1, pVisitor);
            LzVisit(e->token2, pVisitor);
            if (e->list1)
                IterateListWithSeparators(e->list1, pVisitor);
        }
        LzVisit(r->_stOn, pVisitor);
        LzVisit(r->_ndObjectName, pVisitor);
        if (TLz_DummyNode* ref = r->_ndTriggerReferencing) {
            LzVisit(ref->token1, pVisitor);
            // The items have no separators between them; each is its OLD or NEW word followed by
            // the alias.
            for (int i = 0; ref->list1 && i < ref->list1->Count(); ++i)
                if (auto* item = dynamic_cast<TLz_DummyNode*>(ref->list1->NodeAt(i))) {
                    LzVisit(item->token1, pVisitor);
                    LzVisit(item->node1, pVisitor);
                }
        }
        if (TLz_DummyNode* f = r->_ndTriggerFor)
            f->IterateAllTokens(pVisitor);
        // Just the WHEN part is taken from the action node. Its _ndStmt is reached through
        // TriggerAction on the next visit, and visiting it here too would report its tokens twice.
        if (r->_ndTriggerAction)
            LzVisit(r->_ndTriggerAction->_ndTriggerWhen, pVisitor);
        VisitDb2Child(TriggerAction.get(), pVisitor);
        VisitSemicolon(pVisitor);
    });
}

void TDb2CreateTrigger::ppv3_linebreak()
{
    auto* r = RootAs<_TDb2CreateTrigger>(T_Db2CreateTrigger);
    if (!r)
        return;
    const int indent = GlobalFmtOpt->IndentLen();
    // The time words and the granularity are plain holders, so their break and indent are set
    // straight on the first token. No break is set here before the event, which follows the time
    // words.
    if (r->_ndTriggerOption && r->_ndTriggerOption->token1) {
        r->_ndTriggerOption->token1->Setpp_linebreakbefore(1);
        r->_ndTriggerOption->token1->Setpp_spacebefore(indent);
    }
    if (TLz_DummyNode* ref = r->_ndTriggerReferencing) {
        Db2BreakBefore(ref->token1);
        // Starts at 1 because the first item stays on the line of REFERENCING: for OLD o NEW n
        // only NEW gets a break.
        for (int i = 1; ref->list1 && i < ref->list1->Count(); ++i)
            if (auto* item = dynamic_cast<TLz_DummyNode*>(ref->list1->NodeAt(i)))
                Db2BreakBefore(item->token1);
    }
    if (r->_ndTriggerFor && r->_ndTriggerFor->token1) {
        r->_ndTriggerFor->token1->Setpp_linebreakbefore(1);
        r->_ndTriggerFor->token1->Setpp_spacebefore(indent);
    }
}

void TDb2CreateTrigger::ppv3_subnodes()
{
    auto* r = RootAs<_TDb2CreateTrigger>(T_Db2CreateTrigger);
    if (!r)
        return;
    const int indent = GlobalFmtOpt->IndentLen();
    if (TLz_DummyNode* ref = r->_ndTriggerReferencing; ref && ref->list1 && ref->list1->Count() > 0) {
        auto* first = dynamic_cast<TLz_DummyNode*>(ref->list1->NodeAt(0));
        auto* last = dynamic_cast<TLz_DummyNode*>(ref->list1->NodeAt(ref->list1->Count() - 1));
        // The clause ends with the alias of the last item. If that alias or the first item's word
        // is absent, neither offset below is applied.
        TSourceToken* end = last && last->node1 ? last->node1->EndToken() : nullptr;
        if (first && first->token1 && end) {
            // The items line up under the first one, which follows REFERENCING.
            LzAdjustOffset(first->token1, end, this, nullptr, true, LzTokenColumn(first->token1, ref->token1), 0, false);
            // The second move covers the whole clause from REFERENCING on, so the items keep the
            // alignment they have just been given while everything goes in by IndentLen.
            LzAdjustOffset(ref->token1, end, this, nullptr, true, 0, indent, true);
        }
    }
    // WHEN gets a line of its own at the same indent as the other clauses, and the triggered
    // statement below does likewise.
    if (_TDb2TriggerAction* a = r->_ndTriggerAction; a && a->_ndTriggerWhen) {
        Db2BreakBefore(a->_ndTriggerWhen->StartToken());
        a->_ndTriggerWhen->ppv3(this, true, indent, 0, nullptr, elUnknown);
    }
    // A child that has not been parsed is left as it is, with no break and no offset.
    if (TriggerAction && TriggerAction->IsParsed) {
        Db2BreakBefore(TriggerAction->StartToken());
        TriggerAction->ppv3(this, true, indent, 0, nullptr, elUnknown);
    }
}

void TDb2CreateTrigger::BuildSqlDesc()
{
    auto* r = RootAs<_TDb2CreateTrigger>(T_Db2CreateTrigger);
    if (!r)
        return TCustomDb2Stmt::BuildSqlDesc();
    const int indent = GlobalFmtOpt->IndentLen();
    TDb2Desc d;
    d.W({r->_stCreate, r->_stOr, r->_stReplace, r->_stTrigger}).N(r->_ndTriggerName);
    // Each clause is a block of its own in this text, the event included, although ppv3_linebreak
    // sets no break before the event.
    if (TLz_DummyNode* t = r->_ndTriggerOption)
        d.Block(TDb2Desc().W({t->token1, t->token2, t->token3}).s, indent);
    if (TLz_DummyNode* e = r->_ndTriggerEvent) {
        // The event is composed apart, because its column list has to come between its words and
        // ON.
        TDb2Desc ev;
        ev.W({e->token1, e->token2});
        if (e->list1)
            ev.s += u' ' + ListToPrettyText(e->list1, false);
        d.Block(ev.W(r->_stOn).N(r->_ndObjectName).s, indent);
    }
    if (TLz_DummyNode* ref = r->_ndTriggerReferencing) {
        std::u16string items;
        for (int i = 0; ref->list1 && i < ref->list1->Count(); ++i)
            if (auto* item = dynamic_cast<TLz_DummyNode*>(ref->list1->NodeAt(i)))
                items = (items.empty() ? u"" : EnsureTrailingLineBreak(items)) + TDb2Desc().W(item->token1).N(item->node1).s;
        // Items after the first are indented by the length of this prefix: "REFERENCING " has 12
        // characters, so NEW starts under OLD. The indent of the clause itself comes from Block.
        std::u16string line = ref->token1->SourceCode + u' ';
        d.Block(line + IndentLines(items, static_cast<int>(line.size())), indent);
    }
    if (TLz_DummyNode* f = r->_ndTriggerFor)
        d.Block(TDb2Desc().W({f->token1, f->token2, f->token3, f->token4, f->token5}).s, indent);
    if (r->_ndTriggerAction && r->_ndTriggerAction->_ndTriggerWhen)
        d.Block(LzTrim(r->_ndTriggerAction->_ndTriggerWhen->AsText()), indent);
    // The child supplies its own text, which is trimmed so that it starts right at the block's
    // indent; Tail then closes the description with the semicolon.
    if (TriggerAction)
        d.Block(LzTrim(TriggerAction->AsText()), indent);
    FSqlDesc = d.Tail(_semicolon).s;
}
