// _TOracleElement: the base of the parse nodes that hold Oracle-only clauses, and
// TLz_KeepDenseRankClause, the KEEP ( DENSE_RANK FIRST|LAST ORDER BY ... ) of an aggregate.
// Elements own none of their fields: nodes belong to the parse's registry, tokens to the
// token list they were scanned into.
#pragma once

#include <string>

#include "tree/Node.h"

class TCustomSqlStatement;
class TLz_DummyNode;

class _TOracleElement : public TLz_Node {
public:
    explicit _TOracleElement(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) {}

    // Kept for the family's shape; no element answers anything but 0.
    virtual int ElementReserved() { return 0; }
    // The element's semantic pass: the base marks nothing.
    virtual int DoParse(TCustomSqlStatement* psql);

    // Elements have no printer: the plain text is the pretty text.
    std::u16string GetAsText() override { return GetAsPrettyText(); }
};

class TLz_KeepDenseRankClause : public _TOracleElement {
public:
    explicit TLz_KeepDenseRankClause(TLzComponent* AOwner = nullptr);

    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The sort items are laid out under KEEP.
    void ppv3_subnodes() override;

    TSourceToken* _stKeep = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stDenseRank = nullptr;
    TSourceToken* _stFirst = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_DummyNode* _ndSortClause = nullptr;

private:
    std::u16string Text(bool pretty);
};
