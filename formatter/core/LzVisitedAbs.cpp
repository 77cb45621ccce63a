#include "core/LzVisitedAbs.h"

#include "core/SourceToken.h"

namespace {

void VisitLeaf(TLzVisitedAbs* visited, TLzVisitorAbs* pVisitor)
{
    if (!pVisitor || !pVisitor->ContinueVisiting)
        return;
    TLzVisitDepthGuard depth(pVisitor);
    try {
        pVisitor->PreExecute(visited);
        pVisitor->Execute(visited);
        pVisitor->PostExecute(visited);
    } catch (...) {
        // A visitor reports problems through its own fields; the walk goes on.
    }
}

}  // namespace

void TLzVisitedAbs::Iterate(TLzVisitorAbs* pVisitor) { VisitLeaf(this, pVisitor); }

void TLzVisitorAbs::VisitToken(TSourceToken* token) { VisitLeaf(token, this); }
