#include "tree/SmallNodes.h"

#include "core/SourceToken.h"
#include "tree/ListRoutines.h"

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
        return tok(0) + u" " + tok(1) + tok(2) + NodeListAsPrettyText(exprlist) + tok(3);
    default:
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

void TLz_TrimList::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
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
