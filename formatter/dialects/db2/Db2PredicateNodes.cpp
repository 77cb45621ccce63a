#include "dialects/db2/Db2PredicateNodes.h"

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/Parser.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"

std::u16string _TDb2PredicateSpecification::Text(bool pretty)
{
    const auto tok = [pretty](TSourceToken* t) { return LzTokText(t, pretty); };
    // A piece after a blank, its further lines under its first character.
    const auto after = [](std::u16string& s, const std::u16string& piece) {
        s += u" " + IndentLines(piece, LastLineLength(s) + 1);
    };
    std::u16string when = tok(_stWhen) + u" " + tok(_stOp);
    if (_stConst) after(when, LzNodeText(_stConst, pretty));
    if (_stExpression) {
        after(when, tok(_stExpression));
        after(when, tok(_stAs));
        after(when, tok(_stExpressionName));
    }
    std::u16string s = tok(_stPredicate) + u" " + tok(_stLparen);
    s = EnsureTrailingLineBreak(s) + u"  " + IndentLines(when, 2);
    const int indent = GlobalFmtOpt->IndentLen();
    TLz_Node* first = _order == 1 ? _ndDataFilter : _ndIndexExploitation;
    TLz_Node* second = _order == 1 ? _ndIndexExploitation : _ndDataFilter;
    for (TLz_Node* clause : {first, second})
        if (clause)
            s = EnsureTrailingLineBreak(s) + std::u16string(static_cast<std::size_t>(indent), u' ') +
                IndentLines(LzNodeText(clause, pretty), indent);
    return s + u" " + tok(_stRparen);
}

void _TDb2PredicateSpecification::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {_stPredicate, _stLparen, _stWhen, _stOp})
            LzVisit(t, pVisitor);
        LzVisit(_stConst, pVisitor);
        for (TSourceToken* t : {_stExpression, _stAs, _stExpressionName})
            LzVisit(t, pVisitor);
        LzVisit(_order == 1 ? _ndDataFilter : _ndIndexExploitation, pVisitor);
        LzVisit(_order == 1 ? _ndIndexExploitation : _ndDataFilter, pVisitor);
        LzVisit(_stRparen, pVisitor);
    });
}

void _TDb2DataFilter::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stFilter, pVisitor);
        LzVisit(_stUsing, pVisitor);
        LzVisit(_ndExpr, pVisitor);
    });
}

void _TDb2IndexExploitation::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {_stSearch, _stBy, _stExact, _stIndex, _stExtension, _stIndexExtensionName})
            LzVisit(t, pVisitor);
        for (int i = 0; _lstExploitationRules && i < _lstExploitationRules->Count(); ++i)
            LzVisit(_lstExploitationRules->NodeAt(i), pVisitor);
    });
}

void _TDb2ExploitationRuleItem::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {_stWhen, _stKey, _stLparen, _stKeyName, _stRparen, _stUse, _stSearchMethodName, _stLparen2})
            LzVisit(t, pVisitor);
        IterateTokenList(_lstParameters, pVisitor, true);
        LzVisit(_stRparen2, pVisitor);
    });
}

TLz_Node* Db2Predicates(TLzCustomParser* p, TSourceToken* predicates, TSourceToken* lparen, TSourceToken* when,
                        TSourceToken* op, TLz_DummyNode* subject, TLz_Node* filter, TLz_Node* exploitation, int order,
                        TSourceToken* rparen)
{
    auto* s = p->yaccmakenode<_TDb2PredicateSpecification>();
    s->_stPredicate = predicates, s->_stLparen = lparen, s->_stWhen = when, s->_stOp = op, s->_stRparen = rparen;
    if (subject) {
        s->_stConst = subject->node1;
        s->_stExpression = subject->token1, s->_stAs = subject->token2, s->_stExpressionName = subject->token3;
    }
    s->_ndDataFilter = filter, s->_ndIndexExploitation = exploitation, s->_order = order;
    return s;
}

TLz_Node* Db2IndexExploitation(TLzCustomParser* p, TSourceToken* search, TSourceToken* by, TSourceToken* exact,
                               TSourceToken* index, TSourceToken* extension, TSourceToken* name, TLz_List* rules)
{
    auto* x = p->yaccmakenode<_TDb2IndexExploitation>();
    x->_stSearch = search, x->_stBy = by, x->_stExact = exact, x->_stIndex = index, x->_stExtension = extension;
    x->_stIndexExtensionName = name, x->_lstExploitationRules = rules;
    return x;
}
