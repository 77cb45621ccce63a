/*
 * Writes, walks and lays out a KEEP ( DENSE_RANK ... ) clause, and gives the base element a
 * semantic pass that returns 0. Text and Iterate go through the same parts in the same order: the
 * four leading tokens, the sort clause's raw tokens, its items with their separators, then the
 * closing parenthesis. A part added to one belongs in the other too, or the written clause and the
 * visited tokens drift apart.
 */
#include "tree/OracleElement.h"

#include "core/SourceToken.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"

int _TOracleElement::DoParse(TCustomSqlStatement*) { return 0; }

TLz_KeepDenseRankClause::TLz_KeepDenseRankClause(TLzComponent* AOwner) : _TOracleElement(AOwner)
{
    FNodetype = T_KeepDenseRankClause;
}

std::u16string TLz_KeepDenseRankClause::Text(bool pretty)
{
    std::u16string s = LzTokText(_stKeep, pretty);
    s += u" " + LzTokText(_stLparen, pretty) + u" " + LzTokText(_stDenseRank, pretty) + u" " + LzTokText(_stFirst, pretty);
    if (_ndSortClause) {
        // The sort clause's own words come first; its items are held apart from them in list1.
        for (int i = 0; i < _ndSortClause->RawTokenCount(); ++i)
            s += u" " + LzTokText(_ndSortClause->RawToken(i), pretty);
        if (TLz_List* items = _ndSortClause->list1) {
            for (int i = 0; i < items->Count(); ++i) {
                TLz_Node* item = items->NodeAt(i);
                s += u" " + (item ? (pretty ? item->AsPrettyText() : item->AsText()) : std::u16string());
                if (i + 1 < items->Count()) {
                    // The list does not hold the separators: each is the token before the next
                    // item. For two items the comma is found at i = 0 through item 1, and a plain
                    // comma stands in when there is no such token.
                    TSourceToken* sep = items->Items(i + 1).tokenBefore();
                    s += sep ? LzTokText(sep, pretty) : std::u16string(u",");
                }
            }
        }
    }
    s += u" " + LzTokText(_stRparen, pretty);
    return s;
}

void TLz_KeepDenseRankClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stKeep, pVisitor);
        LzVisit(_stLparen, pVisitor);
        LzVisit(_stDenseRank, pVisitor);
        LzVisit(_stFirst, pVisitor);
        if (_ndSortClause) {
            for (int i = 0; i < _ndSortClause->RawTokenCount(); ++i)
                LzVisit(_ndSortClause->RawToken(i), pVisitor);
            if (TLz_List* items = _ndSortClause->list1)
                for (int i = 0; i < items->Count(); ++i) {
                    LzVisit(items->Items(i).object(), pVisitor);
                    if (i + 1 < items->Count())
                        LzVisit(items->Items(i + 1).tokenBefore(), pVisitor);
                }
        }
        LzVisit(_stRparen, pVisitor);
    });
}

void TLz_KeepDenseRankClause::ppv3_subnodes()
{
    // Only the sort items are nodes with a layout of their own, so without them nothing is left to
    // do.
    if (!_ndSortClause || !_ndSortClause->list1)
        return;
    TLz_List* items = _ndSortClause->list1;
    for (int i = 0; i < items->Count(); ++i)
        if (TLz_Node* item = items->NodeAt(i))
            item->ppv3(this, false, 0, 0, _stKeep, static_cast<TLzOwnerLocation>(0));
}
