// The DB2 VALUES clause, VALUES value, value, ... [INTO variable, ...]; without the VALUES word it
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
    // The values are laid out as expressions where they stand.
    void ppv3_subnodes() override;
    // The semantic pass of every value as a top expression.
    void DoParse(TLzNodeStatement* pSql);

    TSourceToken* _stValues = nullptr;  // nullptr for a bare list
    TSourceToken* _stInto = nullptr;
    TLz_List* _lstValueList = nullptr;
    TLz_List* _lstVariables = nullptr;
};
