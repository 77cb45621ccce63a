// The Oracle clauses that only a table reference carries: PX_GRANULE ( e , name , name ),
// the flashback query (AS OF SCN|TIMESTAMP e, VERSIONS BETWEEN SCN|TIMESTAMP e AND e) and the
// partition extension of a subquery (PARTITION|SUBPARTITION [BY] ( ... )).
#pragma once

#include <string>

#include "tree/OracleElement.h"

class TLz_Attr;

// Spacing of a parenthesised part of a clause: one blank between the word and "(" (none when
// blankBefore is false), none inside the parentheses.
void LzSpaceParenthesisedPart(TSourceToken* word, TSourceToken* lparen, TSourceToken* rparen, bool blankBefore = true);

class TLz_PxGranuleClause : public _TOracleElement {
public:
    explicit TLz_PxGranuleClause(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_PxGranuleClause;
    }

    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // Written like a call: no blank before "(" and none inside the parentheses.
    void ppv3_space() override;
    // The expression is laid out against the PX_GRANULE word.
    void ppv3_subnodes() override;

    TSourceToken* _stPx_Granule = nullptr;
    TSourceToken* _stBlockRange = nullptr;
    TSourceToken* _stDynamic = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stComma1 = nullptr;
    TSourceToken* _stComma2 = nullptr;
    TLz_Node* _ndExpr1 = nullptr;

private:
    std::u16string Text(bool pretty);
};

class TLz_FlashbackClause : public _TOracleElement {
public:
    explicit TLz_FlashbackClause(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_FlashbackClause;
    }

    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The bounds are laid out as expressions on the clause's line.
    void ppv3_subnodes() override;

    TSourceToken* _stAs = nullptr;
    TSourceToken* _stOf = nullptr;
    TSourceToken* _stScn = nullptr;
    TSourceToken* _stTimestamp = nullptr;
    TSourceToken* _stVersions = nullptr;
    TSourceToken* _stBetween = nullptr;
    TSourceToken* _stAnd = nullptr;
    TSourceToken* _stMinValue = nullptr;
    TSourceToken* _stMaxValue = nullptr;
    TLz_Node* _ndExpr1 = nullptr;
    TLz_Node* _ndExpr2 = nullptr;

private:
    std::u16string Text(bool pretty);
};

class _TOraclePartition_extension_clause : public _TOracleElement {
public:
    explicit _TOraclePartition_extension_clause(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OraclePartition_extension_clause;
    }

    // Written with the tokens' own texts and no blanks around the parentheses; the pretty text
    // is the same.
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override { return GetAsText(); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_space() override;

    TSourceToken* _stPartition = nullptr;
    TSourceToken* _stBy = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_Attr* _ndPartitionName = nullptr;
    TLz_List* _lstPartitionKeyValues = nullptr;
};
