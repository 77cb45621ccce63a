// The argument nodes of the SQL/XML functions: what stands between the parentheses of
// XMLQUERY, XMLSERIALIZE, XMLELEMENT and XMLROOT. The function call writes its name and
// parentheses and asks its argument node for the rest. The nodes set no layout marks of their
// own; their expressions are laid out on the call's line.
#pragma once

#include <string>

#include "tree/Node.h"

class TLz_TypeName;

// 'xquery' [PASSING [BY VALUE] expr] RETURNING CONTENT
class TLz_XmlQueryParam : public TLz_Node {
public:
    explicit TLz_XmlQueryParam(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_XmlQueryParam; }
    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    TSourceToken* _stXQueryString = nullptr;
    TSourceToken* _stReturning = nullptr;
    TSourceToken* _stContent = nullptr;
    TSourceToken* _stPassing = nullptr;
    TSourceToken* _stBy = nullptr;
    TSourceToken* _stValue = nullptr;
    TLz_Node* _ndExpr = nullptr;
};

// CONTENT|DOCUMENT expr [AS type] [ENCODING e] [VERSION v] [[NO] INDENT [SIZE = n]] [HIDE DEFAULTS]
class TLz_XmlSerialize : public TLz_Node {
public:
    explicit TLz_XmlSerialize(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_XmlSerialize; }
    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    TSourceToken* _stDocumentContent = nullptr;
    TSourceToken* _stAs = nullptr;
    TSourceToken* _stEncoding = nullptr;
    TSourceToken* _stXmlEncodingSpec = nullptr;
    TSourceToken* _stVersion = nullptr;
    TSourceToken* _stVersionStringLiteral = nullptr;
    TSourceToken* _stNo = nullptr;
    TSourceToken* _stIndent = nullptr;
    TSourceToken* _stSize = nullptr;
    TSourceToken* _stEqual = nullptr;
    TSourceToken* _stSizeNumber = nullptr;
    TSourceToken* _stHideShow = nullptr;
    TSourceToken* _stDefaults = nullptr;
    TLz_TypeName* _ndDataType = nullptr;
    TLz_Node* _ndExpr = nullptr;
};

// expr , VERSION 'v' [STANDALONE value]
class TLz_XmlRoot : public TLz_Node {
public:
    explicit TLz_XmlRoot(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_XmlRoot; }
    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;
    // Marks nothing.
    void doParse(TLzNodeStatement*, TLz_Node*, TLzOwnerLocation) {}

    TSourceToken* _stVersion = nullptr;
    TSourceToken* _stVersionStringLiteral = nullptr;
    TSourceToken* _stComma = nullptr;
    TSourceToken* _stStandalone = nullptr;
    TSourceToken* _stStandaloneValue = nullptr;
    TLz_Node* _ndExpr = nullptr;
};

// The pieces the argument nodes write and lay themselves out with (shared with the XMLELEMENT
// node of the statement model, model/XmlElementNode.h).
namespace xmlargs {
// A blank and a part's text; an absent part writes nothing but the blank, as a required part
// that is missing would.
void Add(std::u16string& s, TSourceToken* t);
void Add(std::u16string& s, TLz_Node* n);
std::u16string Text(TSourceToken* t);
std::u16string Text(TLz_Node* n);
// An argument's expression laid out on the line of the call; a target list's values likewise.
void LayOut(TLz_Node* parent, TLz_Node* expr);
void LayOutTargets(TLz_Node* parent, TLz_List* targets);
}  // namespace xmlargs
