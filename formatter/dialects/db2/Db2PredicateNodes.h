// The PREDICATES option of a DB2 function: WHEN operator constant (or EXPRESSION AS name), with
// a data filter (FILTER USING ...) and an index exploitation (SEARCH BY [EXACT] INDEX EXTENSION
// name WHEN KEY ( key ) USE method ( names ) ...), in either order.
#pragma once

#include <string>

#include "dialects/db2/Db2PlNodes.h"

class _TDb2PredicateSpecification : public TLz_Node {
public:
    explicit _TDb2PredicateSpecification(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_Db2PredicateSpecification;
    }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The WHEN line two blanks in on a line of its own, each clause after it indented.
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }

    TSourceToken* _stPredicate = nullptr;
    TSourceToken* _stWhen = nullptr;
    TSourceToken* _stOp = nullptr;
    TSourceToken* _stExpression = nullptr;
    TSourceToken* _stAs = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stExpressionName = nullptr;
    TLz_Node* _stConst = nullptr;
    TLz_Node* _ndDataFilter = nullptr;
    TLz_Node* _ndIndexExploitation = nullptr;
    int _order = 1;  // 2 when the index exploitation is written first

private:
    std::u16string Text(bool pretty);
};

// FILTER USING a function call or a CASE expression.
class _TDb2DataFilter : public _TDb2CustomStmt {
public:
    explicit _TDb2DataFilter(TLzComponent* AOwner = nullptr) : _TDb2CustomStmt(AOwner) { FNodetype = T_Db2DataFilter; }
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stFilter = nullptr;
    TSourceToken* _stUsing = nullptr;
    TLz_Node* _ndExpr = nullptr;
};

class _TDb2IndexExploitation : public _TDb2CustomStmt {
public:
    explicit _TDb2IndexExploitation(TLzComponent* AOwner = nullptr) : _TDb2CustomStmt(AOwner)
    {
        FNodetype = T_Db2IndexExploitation;
    }
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stSearch = nullptr;
    TSourceToken* _stBy = nullptr;
    TSourceToken* _stIndex = nullptr;
    TSourceToken* _stExtension = nullptr;
    TSourceToken* _stIndexExtensionName = nullptr;
    TSourceToken* _stExact = nullptr;
    TLz_List* _lstExploitationRules = nullptr;  // _TDb2ExploitationRuleItem, at least one
};

// WHEN KEY ( key ) USE method ( names ).
class _TDb2ExploitationRuleItem : public _TDb2CustomStmt {
public:
    explicit _TDb2ExploitationRuleItem(TLzComponent* AOwner = nullptr) : _TDb2CustomStmt(AOwner)
    {
        FNodetype = T_Db2ExploitationRuleItem;
    }
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stWhen = nullptr;
    TSourceToken* _stKey = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stLparen2 = nullptr;
    TSourceToken* _stRparen2 = nullptr;
    TSourceToken* _stKeyName = nullptr;
    TSourceToken* _stUse = nullptr;
    TSourceToken* _stSearchMethodName = nullptr;
    TLz_List* _lstParameters = nullptr;  // name tokens
};

class TLzCustomParser;
class TLz_DummyNode;

// PREDICATES ( WHEN op subject ... ): the subject holds the constant in node1 or EXPRESSION AS
// name in token1 .. token3; `order` 2 when the index exploitation is written first.
TLz_Node* Db2Predicates(TLzCustomParser* p, TSourceToken* predicates, TSourceToken* lparen, TSourceToken* when,
                        TSourceToken* op, TLz_DummyNode* subject, TLz_Node* filter, TLz_Node* exploitation, int order,
                        TSourceToken* rparen);
TLz_Node* Db2IndexExploitation(TLzCustomParser* p, TSourceToken* search, TSourceToken* by, TSourceToken* exact,
                               TSourceToken* index, TSourceToken* extension, TSourceToken* name, TLz_List* rules);
