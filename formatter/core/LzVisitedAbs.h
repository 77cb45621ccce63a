// The double-dispatch walk shared by tokens, token lists and parse nodes: a visited object calls
// the visitor's PreExecute, Execute and PostExecute around its own children.
#pragma once

#include <memory>
#include <vector>

#include "core/LzComponent.h"
#include "core/LzTypes.h"

class TLzVisitorAbs;
class TLz_Node;
class TSourceToken;

class TLzVisitedAbs : public TLzComponent {
public:
    explicit TLzVisitedAbs(TLzComponent* AOwner = nullptr) : TLzComponent(AOwner) {}
    // The base walk of one object without children; a visitor's exception ends only this visit.
    virtual void Iterate(TLzVisitorAbs* pVisitor);

    // What a visited object is, without a dynamic_cast: walks ask it for every object.
    virtual TLz_Node* AsNode() { return nullptr; }
    virtual TSourceToken* AsToken() { return nullptr; }

    // The flag itself sits in the base's flag byte.
    bool SelfIterate() const { return FbSelfIterate; }
    void SetSelfIterate(bool v) { FbSelfIterate = v; }
};

class TLzVisitorAbs {
public:
    TLzVisitorAbs() = default;
    virtual ~TLzVisitorAbs() = default;

    virtual bool AcceptVisited() { return true; }
    virtual TLzVisitedAbs* GetVisited() const { return FVisited; }
    virtual void SetVisited(TLzVisitedAbs* value) { FVisited = value; }
    virtual void Execute(TLzVisitedAbs* pVisited) { SetVisited(pVisited); }
    virtual void PreExecute(TLzVisitedAbs*) {}
    virtual void PostExecute(TLzVisitedAbs*) {}
    // The visit of a token, which has no children: the frame of TLzVisitedAbs::Iterate (a token
    // has no walk of its own). A visitor for which that frame does nothing beyond Execute may
    // answer a token straight away; the walks of nodes reach their tokens through LzVisit.
    virtual void VisitToken(TSourceToken* token);

    bool ContinueVisiting = true;
    int FiDepth = 0;
    int Depth() const { return FiDepth; }
    TVisitorIterateDirection IterateDirection = vidTopDown;
    TLzVisitedAbs* VisitedsOwner = nullptr;
    // Set by PreExecute to the object being entered when the visitor already knows what its
    // children would tell it; walks that honour it go straight to PostExecute. A walk that does
    // not honour it still visits them, so a visitor only uses it where a second look is harmless.
    TLzVisitedAbs* SkipChildrenOf = nullptr;

private:
    TLzVisitedAbs* FVisited = nullptr;
};

// The frame every Iterate override follows: returns false (do nothing) when the visitor has
// stopped; otherwise raises Depth for the lifetime of the guard.
class TLzVisitDepthGuard {
public:
    explicit TLzVisitDepthGuard(TLzVisitorAbs* v) : v_(v) { ++v_->FiDepth; }
    ~TLzVisitDepthGuard() { --v_->FiDepth; }
    TLzVisitDepthGuard(const TLzVisitDepthGuard&) = delete;
    TLzVisitDepthGuard& operator=(const TLzVisitDepthGuard&) = delete;

private:
    TLzVisitorAbs* v_;
};
