#include "core/LzVisitedAbs.h"

void TLzVisitedAbs::Iterate(TLzVisitorAbs* pVisitor)
{
    if (!pVisitor || !pVisitor->ContinueVisiting)
        return;
    TLzVisitDepthGuard depth(pVisitor);
    try {
        pVisitor->PreExecute(this);
        pVisitor->Execute(this);
        pVisitor->PostExecute(this);
    } catch (...) {
        // A visitor reports problems through its own fields; the walk goes on.
    }
}
