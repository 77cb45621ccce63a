/*
 * Holds two visitors that are started on ParseTree and fill public results as the tree calls back.
 * One sorts tokens into table and field lists by DBObjType. The other appends XML to XmlStr, with
 * PreExecute opening an element, Execute adding token text and PostExecute closing it.
 */
#include "tree/TreeVisitors.h"

#include <typeinfo>

#include "tree/Node.h"
#include "tree/Printer.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"

// ---------------------------------------------------------------------------------------------
// Table and field tokens

int TLzGetDbObjectsVisitor::Doit()
{
    if (ParseTree)
        ParseTree->Iterate(this);
    return 0;
}

void TLzGetDbObjectsVisitor::Execute(TLzVisitedAbs* pVisited)
{
    TLzVisitorAbs::Execute(pVisited);
    auto* token = dynamic_cast<TSourceToken*>(pVisited);
    // Nodes are walked through but not collected. AcceptVisited is virtual, so a derived visitor
    // can narrow what is taken.
    if (!token || !AcceptVisited())
        return;
    switch (token->DBObjType) {
    case ttObjTable:
    case ttObjTableAlias:
        // Either list may be left null when the caller wants only the other kind.
        if (TableTokens)
            TableTokens->Add(token);
        break;
    case ttObjField:
        if (FieldTokens)
            FieldTokens->Add(token);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// XML

std::u16string LzClassName(const TLzComponent* obj)
{
    // The null test must come first: typeid on a dereferenced null pointer throws. For a real
    // object it gives the run-time class.
    return obj ? LzTypeClassName(typeid(*obj)) : std::u16string();
}

int TLzParseTree2XMLVisitor::Convert()
{
    if (!ParseTree)
        return 0;
    // A root with its own XML replaces XmlStr and is not walked, so no child elements follow it; a
    // walk appends instead.
    if (WritesOwnXml(ParseTree)) {
        XmlStr = ParseTree->AsXmlText();
        return 0;
    }
    ParseTree->Iterate(this);
    return 0;
}

bool TLzParseTree2XMLVisitor::WritesOwnXml(TLzVisitedAbs* pVisited) const
{
    // Raw mode turns the statements' own XML off for the root and for every node met in the walk.
    if (isRawTree)
        return false;
    TLz_Node* node = pVisited ? pVisited->AsNode() : nullptr;
    return node && node->HasOwnXml();
}

std::u16string TLzParseTree2XMLVisitor::ElementName(TLzVisitedAbs* pVisited) const
{
    std::string depth = std::to_string(Depth());
    // A TLz_JoinExpr at depth 3 becomes TLz_JoinExpr_3. Opening and closing tags match only if the
    // depth is the same at both calls.
    return LzClassName(pVisited) + u"_" + std::u16string(depth.begin(), depth.end());
}

void TLzParseTree2XMLVisitor::PreExecute(TLzVisitedAbs* pVisited)
{
    if (WritesOwnXml(pVisited)) {
        // The statement's own XML stands for it; its children's elements follow that text.
        XmlStr += u"\r\n" + pVisited->AsNode()->AsXmlText();
        wellformed = true;
        return;
    }
    XmlStr += u"\r\n<" + ElementName(pVisited) + u">";
}

void TLzParseTree2XMLVisitor::Execute(TLzVisitedAbs* pVisited)
{
    TLzVisitorAbs::Execute(pVisited);
    if (auto* token = dynamic_cast<TSourceToken*>(pVisited))
        XmlStr += u" " + token->PrepareAsTextForXml();
}

void TLzParseTree2XMLVisitor::PostExecute(TLzVisitedAbs* pVisited)
{
    // Repeats the test from PreExecute, so a node that got no opening tag gets no closing one.
    // isRawTree must therefore stay unchanged during a walk.
    if (WritesOwnXml(pVisited)) {
        wellformed = false;
        return;
    }
    XmlStr += u"\r\n</" + ElementName(pVisited) + u">";
}
