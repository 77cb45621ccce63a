/*
 * Writes out, walks and spaces three kinds of small parse node. Iterate hands a node's tokens and
 * children to a visitor in a fixed order inside LzIterateFrame. A DISTINCT ON clause also takes
 * part in pretty printing: ppv3_space sets the blanks around its tokens and ppv3_subnodes lays out
 * its expressions. Keywords and parentheses are found by raw-token position, so what an index
 * means depends on the node's type field.
 */
#include "tree/SmallNodes.h"

#include "core/SourceToken.h"
#include "tree/ClauseNodes.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/ValueNodes.h"

std::u16string TLz_SelectDistinct::Text(bool pretty)
{
    auto tok = [&](int i) {
        TSourceToken* t = RawToken(i);
        if (!t)
            return std::u16string();
        return pretty ? t->AsPrettyText() : t->SourceCode;
    };
    switch (DistinctType) {
    case dtNone:
        return {};
    case dtDistinctOn:
        // Raw tokens 0 to 3 are DISTINCT, ON, "(" and ")", so one expression a gives DISTINCT
        // ON(a).
        return tok(0) + u" " + tok(1) + tok(2) + NodeListAsPrettyText(exprlist) + tok(3);
    default:
        // Every remaining kind is written as its single keyword.
        return tok(0);
    }
}

void TLz_SelectDistinct::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        if (DistinctType == dtNone)
            return;
        LzVisit(RawToken(0), pVisitor);
        if (DistinctType == dtDistinctOn) {
            LzVisit(RawToken(1), pVisitor);
            LzVisit(RawToken(2), pVisitor);
            IterateNodeListSeparated(exprlist, pVisitor);
            LzVisit(RawToken(3), pVisitor);
        }
    });
}

void TLz_SelectDistinct::ppv3_space()
{
    if (DistinctType != dtDistinctOn)
        return;
    if (TSourceToken* on = RawToken(1))
        on->Setpp_spaceafter(1);
    if (TSourceToken* lparen = RawToken(2))
        lparen->Setpp_spaceafter(0);
    if (TSourceToken* rparen = RawToken(3)) {
        rparen->Setpp_spacebefore_afterprevtoken(0);
        rparen->Setpp_spaceafter(1);
    }
    if (!exprlist)
        return;
    // A comma belongs to the item it precedes, so the loop starts at 1: three expressions have
    // their two commas on items 1 and 2.
    for (int i = 1; i < exprlist->Count(); ++i)
        if (TSourceToken* comma = exprlist->Items(i).tokenBefore()) {
            comma->Setpp_spacebefore_afterprevtoken(0);
            comma->Setpp_spaceafter(1);
        }
}

void TLz_SelectDistinct::ppv3_subnodes()
{
    if (DistinctType != dtDistinctOn || !exprlist)
        return;
    for (int i = 0; i < exprlist->Count(); ++i)
        if (TLz_Node* e = exprlist->NodeAt(i))
            e->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

void TLz_TrimList::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // The single expr and raw token 0 go ahead of the list, and only for trtBoth.
        if (trimtype == trtBoth) {
            LzVisit(expr, pVisitor);
            LzVisit(RawToken(0), pVisitor);
        }
        if (exprlist)
            for (int i = 0; i < exprlist->Count(); ++i) {
                if (i > 0)
                    LzVisit(exprlist->Items(i).tokenBefore(), pVisitor);
                LzVisit(exprlist->Items(i).object(), pVisitor);
            }
    });
}

void TLz_JoinExpr::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // A nested join is "(", the inner join, ")" and its alias; the return keeps the two-sided
        // walk below from running.
        if (jointype == JOIN_NESTED) {
            LzVisit(RawToken(0), pVisitor);
            LzVisit(larg, pVisitor);
            LzVisit(RawToken(1), pVisitor);
            LzVisit(newalias, pVisitor);
            return;
        }
        LzVisit(larg, pVisitor);
        if (_join_type) {
            // The join-type holder is read as token3, token1, token2; visiting it in numeric order
            // would change the order of the tokens.
            LzVisit(_join_type->token3, pVisitor);
            LzVisit(_join_type->token1, pVisitor);
            LzVisit(_join_type->token2, pVisitor);
        }
        for (int i = 0; i < RawTokenCount(); ++i)
            LzVisit(RawToken(i), pVisitor);
        LzVisit(rarg, pVisitor);
        // The qualifier's parts are visited straight from here, not through the qualifier node.
        // Type 1 is a keyword and a parenthesised name list; other types are a keyword and a
        // condition. A null quals fails the cast and takes the last branch.
        if (auto* q = dynamic_cast<TLz_JoinQual*>(quals)) {
            if (q->joinqualtype == 1) {
                LzVisit(q->RawToken(0), pVisitor);
                LzVisit(q->RawToken(1), pVisitor);
                IterateTokenList(q->namelist, pVisitor, true);
                LzVisit(q->RawToken(2), pVisitor);
            } else {
                LzVisit(q->RawToken(0), pVisitor);
                LzVisit(q->expr, pVisitor);
            }
        } else {
            LzVisit(quals, pVisitor);
        }
    });
}
