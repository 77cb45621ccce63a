#include "tree/NodeTextVisitor.h"

#include "tree/Node.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"

namespace {

bool IsOpaque(TLz_Node* n) { return !n->StoredText().empty() || n->WritesOwnText(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// TLzAsTextVisitor

int TLzAsTextVisitor::Convert()
{
    if (!ParseTree)
        return 0;
    Sqltext.clear();
    ParseTree->Iterate(this);
    return 0;
}

bool TLzAsTextVisitor::AcceptVisited()
{
    return dynamic_cast<TSourceToken*>(GetVisited()) != nullptr && AcceptedUnderThisNode;
}

void TLzAsTextVisitor::PreExecute(TLzVisitedAbs* pVisited)
{
    auto* node = dynamic_cast<TLz_Node*>(pVisited);
    if (!node)
        return;
    PPInfo = PPInfoStack.empty() ? nullptr : PPInfoStack.back();
    node->SetSelfIterate(PPInfo ? PPInfo->SelfIterate() : true);
    if (IsOpaque(node))
        node->SetSelfIterate(false);
    AcceptedUnderThisNode = node->SelfIterate();
    PPInfoStack.push_back(node);
}

void TLzAsTextVisitor::Execute(TLzVisitedAbs* pVisited)
{
    TLzVisitorAbs::Execute(pVisited);
    if (!AcceptVisited())
        return;
    PPInfo = PPInfoStack.empty() ? nullptr : PPInfoStack.back();
    if (PPInfo)
        PPInfo->AsTextToken(static_cast<TSourceToken*>(pVisited), Sqltext);
}

void TLzAsTextVisitor::PostExecute(TLzVisitedAbs* pVisited)
{
    auto* node = dynamic_cast<TLz_Node*>(pVisited);
    if (!node)
        return;
    if (!PPInfoStack.empty())
        PPInfoStack.pop_back();
    PPInfo = PPInfoStack.empty() ? nullptr : PPInfoStack.back();
    AcceptedUnderThisNode = PPInfo ? PPInfo->SelfIterate() : true;
    if (!AcceptedUnderThisNode)
        return;
    if (node->WritesOwnText()) {
        Sqltext += u' ';
        Sqltext += node->AsText();
        Sqltext += u' ';
    } else if (!node->StoredText().empty()) {
        if (!Sqltext.empty())
            Sqltext += u' ';
        Sqltext += node->StoredText();
    }
}

// ---------------------------------------------------------------------------------------------
// TLzGetTokenVisitor

int TLzGetTokenVisitor::FindToken()
{
    ResultToken = nullptr;
    SkipChildrenOf = nullptr;
    if (ParseTree)
        ParseTree->Iterate(this);
    return 0;
}

void TLzGetTokenVisitor::PreExecute(TLzVisitedAbs* pVisited)
{
    if (SkipChildrenOf || pVisited == ParseTree)
        return;
    if (TokenPos == 1) {
        // A child whose first token a walk already found: its walk here would find the same
        // one first, so the search ends with it. Layout asks children before their parents,
        // so a parent's walk stops at its first child instead of going down to the first token.
        TLz_Node* node = !ResultToken && pVisited ? pVisited->AsNode() : nullptr;
        TSourceToken* known = node ? node->KnownWalkedStartToken() : nullptr;
        if (!known)
            return;
        ResultToken = known;
        ContinueVisiting = false;
        SkipChildrenOf = pVisited;
        return;
    }
    if (TokenPos != 2)
        return;
    TLz_Node* node = pVisited ? pVisited->AsNode() : nullptr;
    TSourceToken* known = node ? node->KnownEndToken() : nullptr;
    if (!known)
        return;
    // The child's tokens would leave its last solid token, or its first token when none is
    // solid: the same as taking its known end. Should a walk visit the children anyway, taking
    // them again changes nothing.
    if (!ResultToken || known->IsSolidToken())
        ResultToken = known;
    SkipChildrenOf = pVisited;
}

void TLzGetTokenVisitor::PostExecute(TLzVisitedAbs* pVisited)
{
    if (pVisited == SkipChildrenOf)
        SkipChildrenOf = nullptr;
}

bool TLzGetTokenVisitor::AcceptVisited() { return GetVisited() && GetVisited()->AsToken(); }

void TLzGetTokenVisitor::Execute(TLzVisitedAbs* pVisited)
{
    TLzVisitorAbs::Execute(pVisited);
    TSourceToken* token = pVisited ? pVisited->AsToken() : nullptr;
    if (token)
        TakeToken(token);
}

// PreExecute and PostExecute pass a token over (it is neither a node nor a skipped child).
void TLzGetTokenVisitor::VisitToken(TSourceToken* token)
{
    if (ContinueVisiting)
        TakeToken(token);
}

bool TLzEndFromParts::Part(TLzVisitedAbs* part)
{
    if (!part || Over())
        return Over();
    if (TSourceToken* t = part->AsToken()) {
        // A token the walk passes over (no list) or keeps only when nothing solid follows.
        if (t->Container && t->IsSolidToken())
            FFound = t;
    } else if (TLz_Node* n = part->AsNode()) {
        // A node's end is its last solid token, or its first one when it has none solid.
        TSourceToken* end = n->EndToken();
        if (end && end->IsSolidToken())
            FFound = end;
    } else {
        FStopped = true;
    }
    return Over();
}

TSourceToken* TLzEndFromParts::EndOf(TLz_Node* node) const
{
    if (TSourceToken* end = Found()) {
        node->SetEndToken(end);
        return end;
    }
    return node->TLz_Node::GetEndToken();
}

TSourceToken* TLzStartFromParts::StartOf(TLz_Node* node) const
{
    if (TSourceToken* start = Found()) {
        node->SetWalkedStartToken(start);
        return start;
    }
    return node->TLz_Node::GetStartToken();
}

bool TLzStartFromParts::Part(TLzVisitedAbs* part)
{
    if (!part || Over())
        return Over();
    if (TSourceToken* t = part->AsToken()) {
        if (t->Container)
            FFound = t;
    } else if (TLz_Node* n = part->AsNode()) {
        // A part not asked yet is asked now: its answer counts when it is the walk's.
        FFound = n->KnownWalkedStartToken();
        if (!FFound && n->StartToken())
            FFound = n->KnownWalkedStartToken();
        FStopped = !FFound;
    } else {
        FStopped = true;
    }
    return Over();
}

void TLzGetTokenVisitor::TakeToken(TSourceToken* token)
{
    if (!token->Container)
        return;
    if (!ResultToken)
        ResultToken = token;
    if (TokenPos == 1) {
        ContinueVisiting = false;
        return;
    }
    if (IsSolidTokenType(token->TokenType))
        ResultToken = token;
}
