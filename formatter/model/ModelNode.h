// TLzModelNode: the base of the statement-model objects read from a parse node (fields, tables,
// joins, ORDER BY, GROUP BY and FOR UPDATE items). Only they keep the node they were read from:
// a parse makes a node for nearly every token and none of those needs the link, so it is kept
// here rather than on every node.
#pragma once

#include "tree/Node.h"

class TLzModelNode : public TLz_Node {
public:
    using TLz_Node::TLz_Node;

    // The parse node the object was read from (null for one made by hand); it stands for the
    // object in walks and layout (GetRawNode).
    TLz_Node* orignode = nullptr;
};
