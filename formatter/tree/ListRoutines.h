// Joining, visiting and semantic passes over the items of a list node or a token list. The
// separator between item i and item i+1 is always taken from item i+1 (its TokenBefore).
#pragma once

#include <string>

#include "core/NodeStatement.h"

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
