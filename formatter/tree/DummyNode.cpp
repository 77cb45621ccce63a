/*
 * Fills, prints and walks the eight token slots of a general-purpose node in slot order, and
 * answers its bounds, which also draw on the raw tokens and node1.
 */
#include "tree/DummyNode.h"

#include "core/SourceToken.h"

TLz_DummyNode::TLz_DummyNode(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_DummyNode; }

// Overwrites all eight slots at once, so a null argument clears what a slot held before.
void TLz_DummyNode::setAllTokens(TSourceToken* p_token1, TSourceToken* p_token2, TSourceToken* p_token3,
                                 TSourceToken* p_token4, TSourceToken* p_token5, TSourceToken* p_token6,
                                 TSourceToken* p_token7, TSourceToken* p_token8)
{
    token1 = p_token1;
    token2 = p_token2;
    token3 = p_token3;
    token4 = p_token4;
    token5 = p_token5;
    token6 = p_token6;
    token7 = p_token7;
    token8 = p_token8;
}

std::u16string TLz_DummyNode::AllTokensAsPrettyText()
{
    std::u16string s;
    TSourceToken* slots[] = {token1, token2, token3, token4, token5, token6, token7, token8};
    for (int i = 0; i < 8; ++i) {
        // An empty slot adds neither text nor blank: with only token1 and token3 set, one blank
        // stands between them.
        if (!slots[i])
            continue;
        if (i > 0)
            s += u' ';
        s += slots[i]->AsPrettyText();
    }
    return s;
}

void TLz_DummyNode::IterateAllTokens(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {token1, token2, token3, token4, token5, token6, token7, token8})
            LzVisit(t, pVisitor);
    });
}

TSourceToken* TLz_DummyNode::GetStartToken()
{
    if (token1)
        return token1;
    if (RawTokenCount() > 0)
        return RawToken(0);
    return node1 ? node1->GetStartToken() : nullptr;
}

// With no raw tokens the end is null, even where GetStartToken answers token1 or asks node1.
TSourceToken* TLz_DummyNode::GetEndToken() { return RawTokenCount() > 0 ? RawToken(RawTokenCount() - 1) : nullptr; }
