// TLz_DummyNode: the one general-purpose node for the small clauses that have no class of their
// own. Its slots mean what the rule that fills them says; it owns nothing it points to.
#pragma once

#include <string>

#include "tree/Node.h"

class TLz_DummyNode : public TLz_Node {
public:
    explicit TLz_DummyNode(TLzComponent* AOwner = nullptr);

    void setAllTokens(TSourceToken* p_token1, TSourceToken* p_token2, TSourceToken* p_token3, TSourceToken* p_token4,
                      TSourceToken* p_token5, TSourceToken* p_token6, TSourceToken* p_token7, TSourceToken* p_token8);
    std::u16string AllTokensAsPrettyText();
    void IterateAllTokens(TLzVisitorAbs* pVisitor);
    bool DropsWithArena() const noexcept override
    {
        return LzPlainNodeDrops(this) && LzTextInPlace(str1) && LzTextInPlace(str2);
    }

    // token1, else the first raw token, else node1's start token.
    TSourceToken* GetStartToken() override;
    // The last raw token (the slots are not consulted).
    TSourceToken* GetEndToken() override;

    int int1 = -9999;
    int int2 = -9999;
    int int3 = -9999;
    int int4 = -9999;
    std::u16string str1;
    std::u16string str2;
    TLz_Node* node1 = nullptr;
    TLz_Node* node2 = nullptr;
    TLz_Node* node3 = nullptr;
    TLz_Node* node4 = nullptr;
    TLz_List* list1 = nullptr;
    TLz_List* list2 = nullptr;
    TSourceToken* token1 = nullptr;
    TSourceToken* token2 = nullptr;
    TSourceToken* token3 = nullptr;
    TSourceToken* token4 = nullptr;
    TSourceToken* token5 = nullptr;
    TSourceToken* token6 = nullptr;
    TSourceToken* token7 = nullptr;
    TSourceToken* token8 = nullptr;
};
