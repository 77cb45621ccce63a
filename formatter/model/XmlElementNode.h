// The XMLELEMENT argument node: name-expr [, XMLATTRIBUTES ( targets )] [, targets]. Unlike
// the other SQL/XML argument nodes (tree/XmlFuncNodes.h) it turns its attributes and values
// into fields of the statement's model, so it stands in the model layer.
#pragma once

#include <string>

#include "tree/Node.h"

class TLzFieldList;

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
    void ParseInto(TCustomSqlStatement* stmt) override;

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
