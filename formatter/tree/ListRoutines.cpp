/*
 * Turns the items of a list into text, hands them to a visitor, or runs the expression parse over
 * them. Items are walked front to back, and the gap between two items is settled from the later
 * one through its tokenBefore(). The variants differ mainly in what stands in when that token is
 * null: a literal comma, a comma token kept by the item or by the list, or nothing. For a null
 * list the text routines return an empty string and the others do nothing. Several entry points
 * only forward, so a change in ListText or IterateNodeList reaches every routine built on it.
 */
#include "tree/ListRoutines.h"

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "tree/NameListNodes.h"
#include "tree/Node.h"
#include "core/SourceToken.h"
#include "tree/Expression.h"

std::u16string LzTokText(TSourceToken* t, bool pretty)
{
    if (!t)
        return {};
    return pretty ? t->AsPrettyText() : t->SourceCode;
}

std::u16string LzNodeText(TLz_Node* n, bool pretty)
{
    if (!n)
        return {};
    return pretty ? n->AsPrettyText() : n->AsText();
}

namespace {

// The node wins when an item has both; with neither set, LzTokText gets null and the item adds an
// empty string.
std::u16string ItemText(const TLzListItem& item, bool pretty)
{
    return item.node ? LzNodeText(item.node, pretty) : LzTokText(item.token, pretty);
}

// Calls sepText once per gap with the item after the gap, so three items give two calls and
// nothing follows the last item.
template <typename SepText>
std::u16string Join(TLz_List* list, bool pretty, SepText sepText)
{
    std::u16string s;
    if (!list)
        return s;
    for (int i = 0; i < list->Count(); ++i) {
        s += ItemText(list->Items(i), pretty);
        if (i + 1 < list->Count())
            s += sepText(list->Items(i + 1));
    }
    return s;
}

}  // namespace

std::u16string FormatSelectListComma(const std::u16string& item, const std::u16string& comma)
{
    // Without format options the list counts as stacked with the break after the comma. The
    // wrapped style returns before the comma option is looked at.
    const TAlignStyle style = GlobalFmtOpt ? GlobalFmtOpt->Select_Columnlist_Style() : asStacked;
    const TLinefeedsCommaOption lf = GlobalFmtOpt ? GlobalFmtOpt->LinefeedsComma_option() : lfAfterComma;
    if (style == asWrapped)
        return item + comma;
    // For item "a" and comma ",", lfAfterComma gives "a," and then the break, while lfBeforeComma
    // gives "a", the break and ",". The spaced variant adds a blank after that comma, so the next
    // item starts two characters in.
    switch (lf) {
    case lfAfterComma:
        return EnsureTrailingLineBreak(item + comma);
    case lfBeforeComma:
        return EnsureTrailingLineBreak(item) + comma;
    case lfbeforeCommaWithSpace:
        return EnsureTrailingLineBreak(item) + comma + u" ";
    default:
        return item + comma;
    }
}

void IterateExprList(TLz_List* list, TLzVisitorAbs* visitor) { IterateNodesWithSeparators(list, visitor); }

void IterateNodesWithSeparators(TLz_List* list, TLzVisitorAbs* visitor)
{
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        const TLzListItem& item = list->Items(i);
        if (i > 0) {
            TSourceToken* sep = item.tokenBefore();
            // Only a node item has a comma of its own to fall back on, so sep can still be null
            // for a token item when it goes to LzVisit.
            if (!sep && item.node)
                sep = item.node->stComma();
            LzVisit(sep, visitor);
        }
        LzVisit(item.object(), visitor);
    }
}

void IterateTokenList(TLz_List* list, TLzVisitorAbs* visitor, bool withSeparators) { IterateNodeList(list, visitor, withSeparators); }

void IterateListWithSeparators(TLz_List* list, TLzVisitorAbs* visitor) { IterateNodeList(list, visitor, true); }

void IterateNodeList(TLz_List* list, TLzVisitorAbs* visitor, bool withSeparators)
{
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        const TLzListItem& item = list->Items(i);
        if (i > 0 && withSeparators) {
            TSourceToken* sep = item.tokenBefore();
            // One token of the list stands in for every missing separator: with three items that
            // have none, LzVisit gets it twice.
            LzVisit(sep ? sep : list->stComma(), visitor);
        }
        LzVisit(item.object(), visitor);
    }
}

void IterateNodeListSeparated(TLz_List* list, TLzVisitorAbs* visitor) { IterateExprList(list, visitor); }

void DoParseExprList(TLz_List* list, TLzNodeStatement* pSql, TLz_Node*, TLzOwnerLocation location)
{
    ParseExprList(list, pSql, location);
}

void ParseExprList(TLz_List* list, TLzNodeStatement* pSql, TLzOwnerLocation location)
{
    if (!list)
        return;
    // The cast gives null for a null node as well as for a node of another class, so items that
    // are no expressions are passed over without an error.
    for (int i = 0; i < list->Count(); ++i)
        if (auto* e = dynamic_cast<TLzCustomExpression*>(list->NodeAt(i)))
            e->doParse(pSql, location, true, nullptr);
}

std::u16string NodeListAsText(TLz_List* list) { return ListToText(list, false); }

std::u16string NodeListToText(TLz_List* list) { return ListToText(list, false); }

namespace {

std::u16string ListText(TLz_List* list, bool pretty, bool lineBreaks)
{
    std::u16string s;
    if (!list)
        return s;
    for (int i = 0; i < list->Count(); ++i) {
        const TLzListItem& item = list->Items(i);
        if (i > 0) {
            TSourceToken* sep = item.tokenBefore();
            s += sep ? LzTokText(sep, pretty) : std::u16string(u",");
            // The break comes after the separator, so items a and b without a separator token give
            // "a,", a break and "b".
            if (lineBreaks)
                s = EnsureTrailingLineBreak(s);
        }
        s += ItemText(item, pretty);
    }
    return s;
}

}  // namespace

std::u16string ListToText(TLz_List* list, bool lineBreaks) { return ListText(list, false, lineBreaks); }

std::u16string ListToPrettyText(TLz_List* list, bool lineBreaks) { return ListText(list, true, lineBreaks); }

std::u16string ListToXmlText(TLz_List* list)
{
    std::u16string s;
    if (!list)
        return s;
    for (int i = 0; i < list->Count(); ++i) {
        const TLzListItem& item = list->Items(i);
        if (item.node)
            s += item.node->AsXmlText();
        else if (item.token)
            s += item.token->AsXmlText();
    }
    return s;
}

std::u16string ListToStackedPrettyText(TLz_List* list, TLzOwnerLocation location)
{
    std::u16string s;
    if (!list)
        return s;
    // Only a GROUP BY list with format options can leave asWrapped. For the rest lf is read but
    // has no effect, because the wrapped test comes first below.
    const TAlignStyle style =
        location == elgroupby && GlobalFmtOpt ? GlobalFmtOpt->Select_Groupby_Style() : asWrapped;
    const TLinefeedsCommaOption lf = GlobalFmtOpt ? GlobalFmtOpt->LinefeedsComma_option() : lfAfterComma;
    for (int i = 0; i < list->Count(); ++i) {
        const TLzListItem& item = list->Items(i);
        if (i > 0) {
            TSourceToken* sep = item.tokenBefore();
            const std::u16string k = sep ? sep->AsPrettyText() : std::u16string(u",");
            if (style == asWrapped || lf == lfNolinebreakComma)
                s += k;
            else if (lf == lfAfterComma)
                s = EnsureTrailingLineBreak(s + k);
            else if (lf == lfBeforeComma)
                s = EnsureTrailingLineBreak(s) + k;
            else
                s = EnsureTrailingLineBreak(s) + k + u" ";
        }
        // The length is taken after the separator has been added: when the last line of s is ", "
        // it is 2, and the item is indented by 2.
        s += IndentLines(ItemText(item, true), LastLineLength(s));
    }
    return s;
}

// Only pointers are copied, so both lists refer to the same nodes afterwards; an attrs that owns
// its objects will delete them.
void ListToAttrList(TLz_List* list, TLz_AttrList* attrs)
{
    if (!list || !attrs)
        return;
    for (int i = 0; i < list->Count(); ++i)
        if (auto* attr = dynamic_cast<TLz_Attr*>(list->NodeAt(i)))
            attrs->Add(attr);
}

std::u16string ExprListAsText(TLz_List* list) { return NodeListAsText(list); }

// A missing separator adds nothing here, so such items a and b run together as "ab", whereas
// ListToPrettyText puts a comma between them.
std::u16string NodeListAsPrettyText(TLz_List* list)
{
    return Join(list, true, [](const TLzListItem& next) {
        TSourceToken* sep = next.tokenBefore();
        return sep ? sep->AsPrettyText() : std::u16string();
    });
}

std::u16string ExprListAsPrettyText(TLz_List* list)
{
    return Join(list, true, [](const TLzListItem& next) {
        TSourceToken* sep = next.tokenBefore();
        if (!sep && next.node)
            sep = next.node->stComma();
        return sep ? sep->AsPrettyText() : std::u16string();
    });
}

// The separators in the source are ignored: each gap gets a bare comma without a blank, as in
// "a,b".
std::u16string NodeListAsCommaText(TLz_List* list)
{
    return Join(list, false, [](const TLzListItem&) { return std::u16string(u","); });
}

std::u16string TokenListAsCommaText(TLz_List* list) { return NodeListAsCommaText(list); }

// No separators are written, and the break goes in ahead of each later item, so none is added
// after the last one.
std::u16string ItemsOnLines(TLz_List* items, bool pretty)
{
    std::u16string s;
    for (int i = 0; items && i < items->Count(); ++i) {
        if (i > 0)
            s = EnsureTrailingLineBreak(s);
        s += LzNodeText(items->NodeAt(i), pretty);
    }
    return s;
}
