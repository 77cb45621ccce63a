// Visitors over a node's tokens: the text-rebuilding visitor behind TLz_Node::AsText and the
// token-finding visitor behind StartToken and EndToken.
#pragma once

#include <string>
#include <vector>

#include "core/LzVisitedAbs.h"

class TLz_Node;
class TSourceToken;

// Writes a node as the text of its tokens, each followed by the white space that followed it
// in the input (comments become one blank). Nodes with a stored text, tables, fields and
// nested SELECT statements are written whole by their own text.
class TLzAsTextVisitor : public TLzVisitorAbs {
public:
    TLzAsTextVisitor() = default;

    int Convert();
    bool AcceptVisited() override;
    void Execute(TLzVisitedAbs* pVisited) override;
    void PreExecute(TLzVisitedAbs* pVisited) override;
    void PostExecute(TLzVisitedAbs* pVisited) override;

    std::vector<TLz_Node*> PPInfoStack;
    bool AcceptedUnderThisNode = true;
    TLz_Node* ParseTree = nullptr;
    TLz_Node* PPInfo = nullptr;
    std::u16string Sqltext;
};

// Finds a node's first token (TokenPos 1) or its last solid token (TokenPos 2, or the first
// token visited when none is solid). A child node whose answer is already known is not walked
// again: its known end stands for its tokens, and its first token found by an earlier walk ends
// the search for the first one. Layout asks children before their parents, so each token is
// walked about once instead of once per level.
class TLzGetTokenVisitor : public TLzVisitorAbs {
public:
    TLzGetTokenVisitor() = default;

    int FindToken();
    bool AcceptVisited() override;
    void Execute(TLzVisitedAbs* pVisited) override;
    void PreExecute(TLzVisitedAbs* pVisited) override;
    void PostExecute(TLzVisitedAbs* pVisited) override;
    // A token's frame does nothing here beyond Execute: it is taken straight away.
    void VisitToken(TSourceToken* token) override;

    TLz_Node* ParseTree = nullptr;
    TSourceToken* ResultToken = nullptr;
    int TokenPos = 1;

private:
    void TakeToken(TSourceToken* token);
};

// What the searches below share: the token found, or that the search stopped without one.
class TLzBoundFromParts {
public:
    // A part the search cannot read: it ends without an answer.
    bool Stop()
    {
        FStopped = true;
        return true;
    }
    bool Over() const { return FFound || FStopped; }
    TSourceToken* Found() const { return FStopped ? nullptr : FFound; }

protected:
    TSourceToken* FFound = nullptr;
    bool FStopped = false;
};

// A node's last token read from its parts, asked last first in the order its walk visits them:
// the walk for the end keeps the last solid token it meets, a part whose end is known standing
// for that part, so the first part with a solid end of its own gives the walk's answer and the
// parts before it need no walk. A part that is neither a token nor a node ends the search.
class TLzEndFromParts : public TLzBoundFromParts {
public:
    // Takes the next part back (a token, or a node answering its own end); answers Over().
    bool Part(TLzVisitedAbs* part);
    // The node's end: the one found, kept with the node, else what the node's walk finds.
    TSourceToken* EndOf(TLz_Node* node) const;
};

// A node's first token read from its parts, in the order its walk visits them: the walk for the
// start takes the first token it meets in a list, or the first token an earlier walk found in a
// part. A part whose start is not the walk's (set by hand, or by a rule of its own) ends the
// search without an answer (the node then walks), as does a part that is neither a token nor a
// node.
class TLzStartFromParts : public TLzBoundFromParts {
public:
    // Takes the next part; answers Over().
    bool Part(TLzVisitedAbs* part);
    // The node's start: the one found, kept with the node as the walk's, else the node's walk.
    TSourceToken* StartOf(TLz_Node* node) const;
};
