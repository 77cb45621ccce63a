#pragma once
// The nodes of a parse tree or statement model in the order a walk enters them, for the tests
// that ask every node of a tree something and compare.
#include <vector>

#include "core/LzVisitedAbs.h"
#include "tree/Node.h"

class EnteredNodes : public TLzVisitorAbs {
public:
    void PreExecute(TLzVisitedAbs* v) override
    {
        if (TLz_Node* n = v->AsNode())
            nodes.push_back(n);
    }
    std::vector<TLz_Node*> nodes;
};

inline std::vector<TLz_Node*> NodesOf(TLz_Node* root)
{
    EnteredNodes v;
    root->Iterate(&v);
    return v.nodes;
}
