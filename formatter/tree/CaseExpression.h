// CASE expressions with their WHEN ... THEN arms, the (empty) typed arm list, and the node that
// walks an existing list of expressions.
#pragma once

#include <string>

#include "tree/Expression.h"

class TLz_DummyNode;
class TLzCaseWhenList;

class TLzCaseExpression : public TLzCustomExpression {
public:
    explicit TLzCaseExpression(TLzComponent* AOwner = nullptr);

    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void doParse(TLzNodeStatement* pSql, TLzOwnerLocation pLocation, bool pTopExpr,
                 TLzCustomExpression* pParentExpr) override;
    // Layout: each arm, ELSE and END on their own lines under CASE (the case options).
    void ppv3_linebreak() override;
    void ppv3_space() override {}
    void ppv3_subnodes() override;
    TLz_Node* ppv3_leadchild() override { return nullptr; }
    // The grammars store the operand and the ELSE part through these.
    void SetConditionExpr(TLzCustomExpression* e) { ConditionExpr = e; }
    void SetElseExpr(TLz_DummyNode* e) { ElseExpr = e; }

    TLzCustomExpression* ConditionExpr = nullptr;
    // ELSE holder: token1 the ELSE keyword, node1 the ELSE expression.
    TLz_DummyNode* ElseExpr = nullptr;
    TLzCustomExpression* DefaultExpr = nullptr;
    TLzCaseWhenList* WhenThenClause = nullptr;  // nothing fills it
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
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void SetWhenExpr(TLzCustomExpression* e) { WhenExpr = e; }
    void SetThenExpr(TLzCustomExpression* e) { ThenExpr = e; }

    TLzCustomExpression* ThenExpr = nullptr;
    TLzCustomExpression* WhenExpr = nullptr;
    TLz_List* SqlStatements = nullptr;
    TLz_List* _lstStmt = nullptr;

private:
    std::u16string Text(bool pretty);
};

// A typed list of CASE arms that holds nothing: adding leaves it empty, and its enumerator
// yields nothing. Nothing in the library makes one; it is offered to callers.
class TLzCaseWhenList;
class TLzCaseWhenEnumerator {
public:
    explicit TLzCaseWhenEnumerator(TLzCaseWhenList* list) : lcList(list) {}
    bool MoveNext();
    TLzCaseWhen* GetCurrent() const;

private:
    int lcIndex = -1;
    TLzCaseWhenList* lcList;
};

class TLzCaseWhenList {
public:
    explicit TLzCaseWhenList(bool IsOwnsObjects = false) : fOwns(IsOwnsObjects) {}
    int Count() const { return 0; }
    void Clear() {}
    void Add(TLzCaseWhen*) {}
    TLzCaseWhen* First() const { return nullptr; }
    int IndexOf(const TLzCaseWhen*) const { return 0; }
    void Insert(int, TLzCaseWhen*) {}
    TLzCaseWhen* ExtractFirst() { return nullptr; }
    TLzCaseWhen* Extract(int) { return nullptr; }
    void Remove(int) {}
    TLzCaseWhen* GetValue(int) const { return nullptr; }
    TLzCaseWhenEnumerator GetEnumerator() { return TLzCaseWhenEnumerator(this); }
    bool OwnsObjects() const { return fOwns; }

private:
    bool fOwns;
};

// A list of expressions given to the constructor, walked with its separators; not owned.
class TLzExpressionList : public TLz_Node {
public:
    explicit TLzExpressionList(TLz_List* pexprlist) : TLz_Node(nullptr), fcList(pexprlist) {}
    int Count() const { return fcList ? fcList->Count() : 0; }
    TLzCustomExpression* GetExpression(int piIndex) const { return AsExpr(fcList->NodeAt(piIndex)); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

private:
    TLz_List* fcList;
};
