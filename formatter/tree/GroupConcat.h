// The argument part of MySQL's GROUP_CONCAT([DISTINCT] values [ORDER BY items] [SEPARATOR 's']):
// the function-call node holds it as its one argument and writes, visits and lays it out.
#pragma once

#include "tree/Node.h"

class TLz_List;
class TLzNodeStatement;

class TLz_MySQLGroupConcat : public TLz_Node {
public:
    explicit TLz_MySQLGroupConcat(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) {}

    // Marks the concatenated values for the statement; the ORDER BY items are left alone.
    void doParse(TLzNodeStatement* psql, TLz_Node* sender, TLzOwnerLocation pLocation);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The values and the ORDER BY items are laid out as the expressions they are.
    void ppv3_subnodes() override;

    TSourceToken* _stDistinct = nullptr;
    TSourceToken* _stOrder = nullptr;
    TSourceToken* _stBy = nullptr;
    TSourceToken* _stAsc = nullptr;
    TSourceToken* _stSeparator = nullptr;
    TSourceToken* _stSeparatorConst = nullptr;
    TLz_List* _lstOrderbylist = nullptr;
    TLz_List* _lstNamelist = nullptr;
};
