/*
 * Walks and writes out the parts of DB2 routine definitions held in the parse tree. The option
 * item, the RETURNS clause and the trigger's WHEN visit their own tokens, and the first two also
 * build their text, through one private Text method that serves both the plain and the pretty
 * form. Iterate and Text of a class go through the same fields in the same order, so a field added
 * to one belongs in the other at the same place. The remaining nodes only set their node type
 * here.
 */
#include "dialects/db2/Db2RoutineNodes.h"

#include <algorithm>

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/TypeName.h"

_TDb2CreateProcedureOptionItem::_TDb2CreateProcedureOptionItem(TLzComponent* AOwner) : _TDb2CustomStmt(AOwner)
{
    FNodetype = T_Db2CreateProcedureOptionItem;
}

void _TDb2CreateProcedureOptionItem::Iterate(TLzVisitorAbs* pVisitor)
{
    // An option that is not a holder is visited as a single node. In a holder, node1 comes between
    // token1 and token2, and list1 between token4 and token5; Text joins the words in this same
    // order.
    LzIterateFrame(pVisitor, this, [&] {
        auto* o = dynamic_cast<TLz_DummyNode*>(_ndOption);
        if (!o) {
            LzVisit(_ndOption, pVisitor);
            return;
        }
        LzVisit(o->token1, pVisitor);
        LzVisit(o->node1, pVisitor);
        for (TSourceToken* t : {o->token2, o->token3, o->token4})
            LzVisit(t, pVisitor);
        if (o->list1)
            IterateListWithSeparators(o->list1, pVisitor);
        LzVisit(o->token5, pVisitor);
        LzVisit(o->token6, pVisitor);
    });
}

std::u16string _TDb2CreateProcedureOptionItem::Text(bool pretty)
{
    auto* o = dynamic_cast<TLz_DummyNode*>(_ndOption);
    if (!o)
        return LzNodeText(_ndOption, pretty);
    std::u16string s = LzTokText(o->token1, pretty);
    // Puts one blank between parts and skips empty ones, so an absent token leaves no double
    // blank. An option with only token1 and token5 comes out as two words with a single blank.
    auto add = [&s](const std::u16string& part) {
        if (!part.empty())
            s += (s.empty() ? u"" : u" ") + part;
    };
    add(LzNodeText(o->node1, pretty));
    for (TSourceToken* t : {o->token2, o->token3, o->token4})
        add(LzTokText(t, pretty));
    if (o->list1)
        add(pretty ? ListToPrettyText(o->list1, false) : ListToText(o->list1, false));
    add(LzTokText(o->token5, pretty));
    add(LzTokText(o->token6, pretty));
    return s;
}

std::u16string _TDb2CreateProcedureOptionItem::GetAsText() { return Text(false); }
std::u16string _TDb2CreateProcedureOptionItem::GetAsPrettyText() { return Text(true); }

_TDb2CreateProcedure::_TDb2CreateProcedure(TLzComponent* AOwner) : _TDb2CustomStmt(AOwner)
{
    // The statement class asks for its root by this node type, in RootAs, and then visits the
    // fields itself.
    FNodetype = T_Db2CreateProcedure;
}

_TDb2FunctionReturns::_TDb2FunctionReturns(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_Db2FunctionReturns; }

void _TDb2FunctionReturns::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {_stReturns, _stRow, _stTable, _stLparen})
            LzVisit(t, pVisitor);
        for (int i = 0; _lstColumns && i < _lstColumns->Count(); ++i) {
            // The separator is kept with the item that follows it, so the first column has none to
            // visit.
            if (i > 0)
                LzVisit(_lstColumns->Items(i).tokenBefore(), pVisitor);
            if (auto* c = dynamic_cast<TLz_DummyNode*>(_lstColumns->NodeAt(i))) {
                LzVisit(c->token1, pVisitor);
                LzVisit(c->node1, pVisitor);
                LzVisit(c->token2, pVisitor);
                LzVisit(c->token3, pVisitor);
            }
        }
        LzVisit(_stRparen, pVisitor);
        LzVisit(_ndTypename, pVisitor);
        LzVisit(_stCast, pVisitor);
        LzVisit(_stFrom, pVisitor);
        LzVisit(_ndTypename2, pVisitor);
        LzVisit(_stAs, pVisitor);
        LzVisit(_stLocator, pVisitor);
    });
}

std::u16string _TDb2FunctionReturns::Text(bool pretty)
{
    const auto tok = [pretty](TSourceToken* t) { return LzTokText(t, pretty); };
    std::u16string s = tok(_stReturns);
    // The plain form puts CAST FROM ahead of AS, as Iterate does. ROW and TABLE go past the early
    // return below to their column list.
    if (_ndTypename) {
        s += u" " + LzNodeText(_ndTypename, pretty);
        if (_stCast) s += u" " + tok(_stCast) + u" " + tok(_stFrom) + u" " + LzNodeText(_ndTypename2, pretty);
        if (_stAs) s += u" " + tok(_stAs) + u" " + tok(_stLocator);
    }
    if (!_stRow && !_stTable) return s;
    const int count = _lstColumns ? _lstColumns->Count() : 0;
    int width = 0;
    // Only TABLE measures its names; for ROW the loop ends at once and the width stays 0. With
    // columns ID and NAME the width is 4.
    for (int i = 0; _stTable && i < count; ++i)
        if (auto* c = dynamic_cast<TLz_DummyNode*>(_lstColumns->NodeAt(i)))
            width = std::max(width, static_cast<int>(tok(c->token1).size()));
    const bool padRight = GlobalFmtOpt->Select_keywords_alignOption() == aloLeft;
    std::u16string block;
    for (int i = 0; i < count; ++i) {
        if (auto* c = dynamic_cast<TLz_DummyNode*>(_lstColumns->NodeAt(i))) {
            block += _stTable ? PadText(width, tok(c->token1), padRight) : tok(c->token1);
            block += u" " + LzNodeText(c->node1, pretty);
            if (c->token2) block += u" " + tok(c->token2) + u" " + tok(c->token3);
        }
        if (i + 1 < count) {
            // The comma is written as it stands in the source; a plain one is used where the item
            // has no token before it.
            TSourceToken* comma = _lstColumns->Items(i + 1).tokenBefore();
            block += u" " + (comma ? tok(comma) : std::u16string(u","));
            if (_stTable) block += kLzCrLf;
        }
    }
    s += u" " + tok(_stRow ? _stRow : _stTable) + u" " + tok(_stLparen);
    // Later columns start under the first one. "RETURNS TABLE (" has 15 characters, and the blank
    // after it makes the indent 16.
    s += u" " + (_stTable ? IndentLines(block, LastLineLength(s) + 1) : block);
    return s + u" " + tok(_stRparen);
}

_TDb2CreateFunction::_TDb2CreateFunction(TLzComponent* AOwner) : _TDb2CustomStmt(AOwner) { FNodetype = T_Db2CreateFunction; }

_TDb2TriggerWhen::_TDb2TriggerWhen(TLzComponent* AOwner) : _TDb2CustomStmt(AOwner) { FNodetype = T_Db2TriggerWhen; }

void _TDb2TriggerWhen::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stWhen, pVisitor);
        LzVisit(_stLparen, pVisitor);
        LzVisit(_ndExpr, pVisitor);
        LzVisit(_stRparen, pVisitor);
    });
}

void _TDb2TriggerWhen::ppv3_subnodes()
{
    // Lines the condition breaks onto line up relative to WHEN.
    if (_ndExpr)
        _ndExpr->ppv3(this, false, 0, 0, _stWhen, elUnknown);
}

// TDb2CreateTrigger visits the WHEN part of this node directly and reaches the statement through a
// child statement made from _ndStmt.
_TDb2TriggerAction::_TDb2TriggerAction(TLzComponent* AOwner) : _TDb2CustomStmt(AOwner) { FNodetype = T_Db2TriggerAction; }

_TDb2CreateTrigger::_TDb2CreateTrigger(TLzComponent* AOwner) : _TDb2CustomStmt(AOwner) { FNodetype = T_Db2CreateTrigger; }
