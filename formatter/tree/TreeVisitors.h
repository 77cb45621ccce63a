// Two visitors over a parse tree: one collects the table and field tokens a node names, the
// other writes the tree as XML, one element per visited object.
#pragma once

#include <string>

#include "core/LzVisitedAbs.h"

class TLz_Node;
class TSourceTokenList;

// Adds the table and table-alias tokens of a walked tree to TableTokens and its field tokens
// to FieldTokens (both lists are the caller's).
class TLzGetDbObjectsVisitor : public TLzVisitorAbs {
public:
    TLzGetDbObjectsVisitor() = default;

    int Doit();
    bool AcceptVisited() override { return true; }
    void Execute(TLzVisitedAbs* pVisited) override;

    TLz_Node* ParseTree = nullptr;
    TSourceTokenList* TableTokens = nullptr;
    TSourceTokenList* FieldTokens = nullptr;
};

// Writes a tree as XML: every visited object opens an element named after its class, "_" and
// the walk depth; tokens write their escaped text inside their element. A SELECT, INSERT,
// UPDATE, DELETE or SQL*Plus command statement met in the walk writes its own XML text instead
// of its element unless isRawTree is set.
class TLzParseTree2XMLVisitor : public TLzVisitorAbs {
public:
    TLzParseTree2XMLVisitor() = default;

    int Convert();
    bool AcceptVisited() override { return true; }
    void PreExecute(TLzVisitedAbs* pVisited) override;
    void Execute(TLzVisitedAbs* pVisited) override;
    void PostExecute(TLzVisitedAbs* pVisited) override;

    bool wellformed = false;
    TLz_Node* ParseTree = nullptr;
    std::u16string XmlStr;
    bool isRawTree = false;

private:
    std::u16string ElementName(TLzVisitedAbs* pVisited) const;
    bool WritesOwnXml(TLzVisitedAbs* pVisited) const;
};

// The class name of an object of the tree, as declared (no namespace or template decoration).
std::u16string LzClassName(const TLzComponent* obj);
