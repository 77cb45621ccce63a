/*
 * Passes parsing, visiting and layout of the argument on to its item lists; only the visit also
 * reaches the keyword tokens.
 */
#include "tree/GroupConcat.h"

#include "tree/ListRoutines.h"
#include "tree/NodeCast.h"

namespace {

// A null list or a null entry is skipped; each item starts with no new line and zero offsets.
void LayoutItems(TLz_Node* self, TLz_List* list)
{
    for (int i = 0; list && i < list->Count(); ++i)
        if (TLz_Node* item = list->NodeAt(i))
            item->ppv3(self, false, 0, 0, nullptr, elUnknown);
}

}  // namespace

void TLz_MySQLGroupConcat::doParse(TLzNodeStatement* psql, TLz_Node* /*sender*/, TLzOwnerLocation pLocation)
{
    ParseExprList(_lstNamelist, psql, pLocation);
}

void TLz_MySQLGroupConcat::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stDistinct, pVisitor);
        IterateNodesWithSeparators(_lstNamelist, pVisitor);
        // The list decides for the whole clause: without it, the ORDER, BY and direction tokens go
        // unvisited even if set.
        if (_lstOrderbylist) {
            LzVisit(_stOrder, pVisitor);
            LzVisit(_stBy, pVisitor);
            IterateNodesWithSeparators(_lstOrderbylist, pVisitor);
            LzVisit(_stAsc, pVisitor);
        }
        if (_stSeparatorConst) {
            LzVisit(_stSeparator, pVisitor);
            LzVisit(_stSeparatorConst, pVisitor);
        }
    });
}

void TLz_MySQLGroupConcat::ppv3_subnodes()
{
    LayoutItems(this, _lstNamelist);
    LayoutItems(this, _lstOrderbylist);
}
