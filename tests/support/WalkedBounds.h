#pragma once
// What the plain token walk finds as a node's bounds, and a bound as text, for the tests that
// compare the nodes' own answers with the walk.
#include <string>

#include "support/Utf8Decode.h"
#include "tree/Node.h"
#include "tree/NodeTextVisitor.h"
#include "core/SourceToken.h"

// The token walk over a node's own tokens (first token, or last solid one), without any answer
// the node keeps.
inline TSourceToken* WalkedBound(TLz_Node* n, int tokenPos)
{
    TLzGetTokenVisitor v;
    v.ParseTree = n;
    v.TokenPos = tokenPos;
    v.FindToken();
    return v.ResultToken;
}

inline std::string BoundText(TSourceToken* t)
{
    return t ? Utf8(t->SourceCode) + "@" + std::to_string(t->posinlist) : std::string("-");
}
