// Object member access, array element access (also the model cell name[...] used as an
// operand), the RETURNING ... INTO clause, and the routines that turn a list into one
// right-nested comma expression.
#pragma once

#include <memory>
#include <string>

#include "tree/Node.h"

class TLz_Attr;
class TLz_FuncCall;
class TLzCustomExpression;

class TLzObjectAccess : public TLz_Node {
public:
    explicit TLzObjectAccess(TLzComponent* AOwner = nullptr);
    ~TLzObjectAccess() override;

    void doParse(TLzNodeStatement* pSql, TLz_Node* Sender, TLzOwnerLocation pLocation);
    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // Lays out the object expression under this node.
    void ppv3_subnodes() override;

    TLzCustomExpression* expr = nullptr;
    TLz_List* exprList = nullptr;
    TLz_Attr* attr_name = nullptr;
    TLz_Attr* attr_name2 = nullptr;
    TLz_FuncCall* methodCall = nullptr;
    TLz_List* functionList = nullptr;  // owned

private:
    std::unique_ptr<TLz_List> fFunctionList;
};

class TLzArrayAccess : public TLz_Node {
public:
    explicit TLzArrayAccess(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_ArrayAccess; }

    void doParse(TLzNodeStatement*, TLz_Node*, TLzOwnerLocation) {}
    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TLzCustomExpression* axis1 = nullptr;
    TLzCustomExpression* axis2 = nullptr;
    TSourceToken* _stDot = nullptr;
    TLz_Attr* array_name = nullptr;
    TLz_Attr* attr_name = nullptr;
    // A model cell name [ e1, e2, ... ]: its brackets and subscripts (then axis1 and axis2
    // are the first two subscripts and the text and walk follow the written form).
    TSourceToken* _stLBracket = nullptr;
    TSourceToken* _stRBracket = nullptr;
    TLz_List* subscripts = nullptr;
};

class TLzReturningClause : public TLz_Node {
public:
    explicit TLzReturningClause(TLzComponent* AOwner = nullptr);
    ~TLzReturningClause() override;

    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TLz_List* RowList = nullptr;
    TLz_List* NameList = nullptr;
    int IntoType = 1;
    TSourceToken* _stReturning = nullptr;
    TSourceToken* _stInto = nullptr;
    TSourceToken* _stBulk = nullptr;
    TSourceToken* _stCollect = nullptr;

private:
    std::u16string Text(bool pretty);
    std::unique_ptr<TSourceToken> fWords[4];
};

// Each answers one expression built with the given owner (nil for a nil or empty list).
TLzCustomExpression* TokenListToCommaExpr(TLzComponent* owner, TLz_List* list);
TLzCustomExpression* AttrListToCommaExpr(TLzComponent* owner, TLz_List* list);
TLzCustomExpression* ExprListToCommaExpr(TLzComponent* owner, TLz_List* list);
TLzCustomExpression* NameListToCommaExpr(TLzComponent* owner, TLz_List* list);

// Where comma-list expressions are registered for freeing: the callers that build trees pass a
// registry (the parser's) so the new nodes get an owner; without one the owner component is used.
using TLzNodeSink = void (*)(void* context, TLz_Node* node);
TLzCustomExpression* ExprListToCommaExpr(TLz_List* list, TLzNodeSink sink, void* context);
