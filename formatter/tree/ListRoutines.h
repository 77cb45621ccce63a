// Joining, visiting and semantic passes over the items of a list node or a token list. The
// separator between item i and item i+1 is always taken from item i+1 (its TokenBefore).
#pragma once

#include <string>

#include "tree/NodeStatement.h"

class TLz_AttrList;
class TLz_List;
class TLz_Node;
class TSourceToken;
class TLzVisitorAbs;

// The text of a token or a node as written, or as laid out when `pretty`; empty for none.
std::u16string LzTokText(TSourceToken* t, bool pretty);
std::u16string LzNodeText(TLz_Node* n, bool pretty);

std::u16string FormatSelectListComma(const std::u16string& item, const std::u16string& comma);
void IterateExprList(TLz_List* list, TLzVisitorAbs* visitor);
void IterateTokenList(TLz_List* list, TLzVisitorAbs* visitor, bool withSeparators);
void IterateNodeList(TLz_List* list, TLzVisitorAbs* visitor, bool withSeparators);
void IterateNodeListSeparated(TLz_List* list, TLzVisitorAbs* visitor);
void DoParseExprList(TLz_List* list, TLzNodeStatement* pSql, TLz_Node* sender, TLzOwnerLocation location);
std::u16string NodeListAsText(TLz_List* list);
std::u16string ExprListAsText(TLz_List* list);
std::u16string NodeListAsPrettyText(TLz_List* list);
std::u16string ExprListAsPrettyText(TLz_List* list);
std::u16string NodeListAsCommaText(TLz_List* list);
std::u16string TokenListAsCommaText(TLz_List* list);

// The list routines of the statement model. A list holds nodes and source tokens; the separator
// before item i + 1 is its TokenBefore.
// Visits each item; between two items the second item's TokenBefore, else the list's stComma().
void IterateListWithSeparators(TLz_List* list, TLzVisitorAbs* visitor);
// Visits each item; between two items the second item's TokenBefore, else that item's stComma().
void IterateNodesWithSeparators(TLz_List* list, TLzVisitorAbs* visitor);
// The items' texts with the separators ("," for an item without one); with lineBreaks every item
// after the first starts a line, the separator ending the line before.
std::u16string ListToText(TLz_List* list, bool lineBreaks);
std::u16string ListToPrettyText(TLz_List* list, bool lineBreaks);
std::u16string NodeListToText(TLz_List* list);
// The items' XML texts, one after the other.
std::u16string ListToXmlText(TLz_List* list);
// The items' pretty texts, each indented to where it starts; a GROUP BY list is joined by its
// list style and comma option, any other list stays on its lines.
std::u16string ListToStackedPrettyText(TLz_List* list, TLzOwnerLocation location);
// Appends every dotted-name item of the list to attrs.
void ListToAttrList(TLz_List* list, TLz_AttrList* attrs);
// The semantic pass of every expression item, as a top expression.
void ParseExprList(TLz_List* list, TLzNodeStatement* pSql, TLzOwnerLocation location);
// The items' texts (plain or pretty), each after the first on a line of its own.
std::u16string ItemsOnLines(TLz_List* items, bool pretty);
