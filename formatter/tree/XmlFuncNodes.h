// The argument nodes of the SQL/XML functions: what stands between the parentheses of
// XMLQUERY, XMLSERIALIZE, XMLELEMENT and XMLROOT. The function call writes its name and
// parentheses and asks its argument node for the rest. The nodes set no layout marks of their
// own; their expressions are laid out on the call's line.
#pragma once

#include <string>

#include "tree/Node.h"

class TLzFieldList;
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

// name-expr [, XMLATTRIBUTES ( targets )] [, targets]
class TLz_XmlElement : public TLz_Node {
public:
    // Makes the two field lists, owned by this node as their component owner.
    explicit TLz_XmlElement(TLzComponent* AOwner = nullptr);

    // The attributes and values are written through the field lists; before the semantic pass
    // has filled them, the parsed items are written instead, so no part of the call is lost.
    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;
    // Turns the attribute and value items into fields of statement psql (the sender and the
    // location are not used). Running it again rebuilds the lists.
    void doParse(TLzNodeStatement* psql, TLz_Node* sender, TLzOwnerLocation location);

    TSourceToken* _stXmlAttributes = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stComma = nullptr;
    TSourceToken* _stComma0 = nullptr;
    TLz_List* _lstAttributesTargetList = nullptr;
    TLz_List* _lstTargetList = nullptr;
    TLzFieldList* AttributesValues = nullptr;
    TLzFieldList* values = nullptr;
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
