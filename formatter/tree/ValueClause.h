// Rows written with VALUES: one parenthesised row ( value, value, ... ) of a VALUES list, and the
// DB2 VALUES clause, VALUES value, value, ... [INTO variable, ...], which without the VALUES word
// is also the dimension list of ORGANIZE BY.
#pragma once

#include <string>

#include "tree/Node.h"

class TLz_List;
class TLzNodeStatement;
class TSourceToken;

class TLz_ValueClause : public TLz_Node {
public:
    explicit TLz_ValueClause(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_ValueClause; }

    // The values on one line, joined by "," without blanks.
    std::u16string GetAsText() override;
    // Every value after the first on a line of its own, under the first; INTO starts a line.
    std::u16string GetAsPrettyText() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The values are laid out as expressions; with the VALUES word every value after the first
    // starts a line under the first.
    void ppv3_subnodes() override;
    // The semantic pass of every value as a top expression.
    void DoParse(TLzNodeStatement* pSql);

    TSourceToken* _stValues = nullptr;  // nullptr for a bare list
    TSourceToken* _stInto = nullptr;
    TLz_List* _lstValueList = nullptr;
    TLz_List* _lstVariables = nullptr;
};

// One row of a VALUES list, ( value, value, ... ), as the grammars that write rows build it; the
// statements that take VALUES lists read its values.
class TLz_RowValueExpressionListNode : public TLz_Node {
public:
    explicit TLz_RowValueExpressionListNode(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_RowValueExpressionListNode;
    }

    // The parentheses and the values with the commas between them, in the order written.
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_List* RowValueExpressionList = nullptr;
};
