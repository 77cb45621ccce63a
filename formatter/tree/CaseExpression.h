// CASE expressions with their WHEN ... THEN arms, the (empty) typed arm list, and the node that
// walks an existing list of expressions.
#pragma once

#include <string>

#include "tree/Expression.h"

class TLz_DummyNode;

class TLzCaseExpression : public TLzCustomExpression {
public:
    explicit TLzCaseExpression(TLzComponent* AOwner = nullptr);

    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void doParse(TLzNodeStatement* pSql, TLzOwnerLocation pLocation, bool pTopExpr,
                 TLzCustomExpression* pParentExpr) override;

    TLzCustomExpression* ConditionExpr = nullptr;
    // ELSE holder: token1 the ELSE keyword, node1 the ELSE expression.
    TLz_DummyNode* ElseExpr = nullptr;
    TLzCustomExpression* DefaultExpr = nullptr;
    TLz_List* WhenThenList = nullptr;

private:
    std::u16string Text(bool pretty);
};

class TLzCaseWhen : public TLz_Node {
public:
    explicit TLzCaseWhen(TLzComponent* AOwner = nullptr);
    ~TLzCaseWhen() override;

    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void doParse(TLzNodeStatement* pSql, TLzOwnerLocation pLocation);

    TLzCustomExpression* ThenExpr = nullptr;
    TLzCustomExpression* WhenExpr = nullptr;
    TLz_List* SqlStatements = nullptr;
    TLz_List* _lstStmt = nullptr;

private:
    std::u16string Text(bool pretty);
};

// A list of expressions given to the constructor, walked with its separators; not owned.
class TLzExpressionList : public TLz_Node {
public:
    explicit TLzExpressionList(TLz_List* pexprlist) : TLz_Node(nullptr), fcList(pexprlist) {}
    int Count() const { return fcList ? fcList->Count() : 0; }
    TLzCustomExpression* GetExpression(int piIndex) const { return AsExpr(fcList->NodeAt(piIndex)); }
    void Iterate(TLzVisitorAbs* pVisitor) override;

private:
    TLz_List* fcList;
};
