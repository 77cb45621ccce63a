/*
 * Gives the sort, GROUP BY, WITH and locking clauses of a statement their texts, their visits and
 * their layout. Plain text prefers a stored text where the clause has one and is otherwise rebuilt
 * with fixed words, while pretty text is put together from the clause's own tokens. Visits hand
 * over keywords, items and separators in the order they are written. For layout, the linebreak
 * methods set breaks and spaces at separators or at AS, and the subnodes methods place the child
 * nodes relative to their clause. The comma and line styles come from the shared GlobalFmtOpt, so
 * the same tree can give different text when those options change.
 */
#include "model/StmtClauses.h"

#include <unordered_map>

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/LzUnquote.h"
#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "model/Dialect.h"
#include "tree/ClauseNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ValueNodes.h"
#include "tree/ListRoutines.h"
#include "tree/Printer.h"

namespace {

// Makes a token that belongs to no list and no parse node; the caller owns it. TLzOrderBy uses
// such tokens for a direction word when there is no parsed one to take.
std::unique_ptr<TSourceToken> OwnedToken(const char16_t* text)
{
    auto t = std::make_unique<TSourceToken>(nullptr);
    t->SourceCode = text;
    return t;
}

// A separator joined by a list style (stacked lists break at their commas).
std::u16string JoinByStyle(const std::u16string& text, const std::u16string& sep, TAlignStyle style)
{
    // The wrapped style adds the separator alone, with no blank: "a" and "b" become "a,b". In a
    // stacked list the option decides the side of the break: lfAfterComma ends the line after
    // "a,", while lfBeforeComma ends it after "a" and starts the next one with ",".
    if (style == asWrapped)
        return text + sep;
    switch (GlobalFmtOpt->LinefeedsComma_option()) {
    case lfAfterComma: return EnsureTrailingLineBreak(text + sep);
    case lfBeforeComma: return EnsureTrailingLineBreak(text) + sep;
    case lfbeforeCommaWithSpace: return EnsureTrailingLineBreak(text) + sep + u" ";
    default: return text + sep;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TLzOrderBy

TLzOrderBy::TLzOrderBy(TLzComponent* AOwner)
    : TLzModelNode(AOwner), _stAsc(OwnedToken(u"asc")), _stDesc(OwnedToken(u"desc")),
      _dnNulls(std::make_unique<TLz_DummyNode>(nullptr))
{
}

TLzOrderBy::~TLzOrderBy() = default;

// SortItemType decides which of the two pointers counts. Any other kind answers null, which the
// XML and layout code test before they use the result.
TLz_Node* TLzOrderBy::Item() const
{
    if (SortItemType == sitSubquery)
        return sortSubquery;
    if (SortItemType == sitExpression)
        return SortExpr;
    return nullptr;
}

// _OrderType selects the form: 1 is a sort item with its direction, 2 is "order of" a table and 3
// is "input sequence". Any other value, or a sort item of kind sitNone, gives an empty text. The
// stored text is used for the plain form only.
std::u16string TLzOrderBy::Text(bool pretty)
{
    if (!pretty && !StoredText().empty())
        return StoredText();
    if (_OrderType == 2)
        return pretty ? LzTokText(_stOrder, true) + u" " + LzTokText(_stof, true) + u" " + LzNodeText(_ndTablename, true)
                      : u"order of " + LzNodeText(_ndTablename, false);
    if (_OrderType == 3)
        return pretty ? LzTokText(_stInput, true) + u" " + LzTokText(_stSequence, true) : u"input " + LzTokText(_stSequence, false);
    if (_OrderType != 1 || SortItemType == sitNone)
        return {};
    std::u16string s = LzNodeText(Item(), pretty);
    // An item that came from the parser takes its direction and nulls words from the parse node.
    // One without such a node uses the tokens it owns, chosen by SortType, and the tokens held in
    // _dnNulls.
    if (auto* src = dynamic_cast<TLz_SortGroupBy*>(orignode)) {
        if ((SortType == srtAsc || SortType == srtDesc) && src->useOp)
            s += u" " + LzTokText(src->useOp, pretty);
        else if (src->_stUsingOp)
            s += u" " + LzTokText(src->useOp, pretty) + u" " + LzTokText(src->_stUsingOp, pretty);
        // The nulls option is two words, such as NULLS LAST, so raw tokens 0 and 1 are written
        // after the direction.
        if (src->HasNulls())
            s += u" " + LzTokText(src->_usenulls->RawToken(0), pretty) + u" " + LzTokText(src->_usenulls->RawToken(1), pretty);
    } else {
        if (SortType == srtAsc)
            s += u" " + (pretty ? _stAsc->AsPrettyText() : u"asc");
        else if (SortType == srtDesc)
            s += u" " + (pretty ? _stDesc->AsPrettyText() : u"desc");
        // _dnNulls starts out as an empty node, so an item that was given no nulls option adds
        // nothing here.
        for (int i = 0; i < _dnNulls->RawTokenCount(); ++i)
            s += u" " + LzTokText(_dnNulls->RawToken(i), pretty);
    }
    return s;
}

std::u16string TLzOrderBy::GetAsXmlText()
{
    auto* src = dynamic_cast<TLz_SortGroupBy*>(orignode);
    std::u16string order, nulls;
    if (src) {
        // A SortType other than srtAsc and srtDesc leaves the attribute empty; the attribute
        // itself is still written.
        order = SortType == srtAsc ? u"asc" : SortType == srtDesc ? u"desc" : u"";
        // Only the second word of the option goes into the attribute, for instance "last" of
        // "nulls last".
        if (src->HasNulls())
            nulls = LzTokText(src->_usenulls->RawToken(1), false);
    }
    std::u16string s = u"<orderbyitem sortorder=\"" + order + u"\" sortnull=\"" + nulls + u"\">";
    s = EnsureTrailingLineBreak(s);
    if (_OrderType == 1) {
        if (TLz_Node* item = Item())
            s += item->AsXmlText();
    } else if (_OrderType == 2) {
        s += LzTokText(_stOrder, false) + u" " + LzTokText(_stof, false) + u" " + LzNodeText(_ndTablename, false);
    } else if (_OrderType == 3) {
        s += LzTokText(_stInput, false) + u" " + LzTokText(_stSequence, false);
    }
    return s + u"</orderbyitem>";
}

// Branches on the same _OrderType values as Text and keeps its order: item, direction, nulls
// words. A change to the parts of one form has to be made in both methods.
void TLzOrderBy::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        if (_OrderType == 1) {
            LzVisit(Item(), pVisitor);
            if (auto* src = dynamic_cast<TLz_SortGroupBy*>(orignode)) {
                if (SortType == srtAsc || SortType == srtDesc) {
                    LzVisit(src->useOp, pVisitor);
                } else if (src->_stUsingOp) {
                    LzVisit(src->useOp, pVisitor);
                    LzVisit(src->_stUsingOp, pVisitor);
                }
                if (src->HasNulls()) {
                    LzVisit(src->_usenulls->RawToken(0), pVisitor);
                    LzVisit(src->_usenulls->RawToken(1), pVisitor);
                }
            } else {
                // Only the owned token that matches SortType is visited; the other one exists but
                // is not part of the item.
                if (SortType == srtAsc)
                    LzVisit(_stAsc.get(), pVisitor);
                else if (SortType == srtDesc)
                    LzVisit(_stDesc.get(), pVisitor);
                for (int i = 0; i < _dnNulls->RawTokenCount(); ++i)
                    LzVisit(_dnNulls->RawToken(i), pVisitor);
            }
        } else if (_OrderType == 2) {
            LzVisit(_stOrder, pVisitor);
            LzVisit(_stof, pVisitor);
            LzVisit(_ndTablename, pVisitor);
        } else if (_OrderType == 3) {
            LzVisit(_stInput, pVisitor);
            LzVisit(_stSequence, pVisitor);
        }
    });
}

// Form 3 consists of tokens alone, so there is no child node to place. Forms 1 and 2 place their
// item or table name at offset 0.
void TLzOrderBy::ppv3_subnodes()
{
    if (_OrderType == 1) {
        if (TLz_Node* item = Item())
            item->ppv3(this, false, 0, 0, nullptr, elUnknown);
    } else if (_OrderType == 2 && _ndTablename) {
        _ndTablename->ppv3(this, false, 0, 0, nullptr, elUnknown);
    }
}

std::u16string TLzOrderByList::GetAsXmlText()
{
    std::u16string s = u"<orderbyclause>";
    // The line break is ensured before each item and not after it, so the closing tag follows the
    // last item directly and an empty list stays on one line.
    for (TLzOrderBy* o : FItems)
        s = EnsureTrailingLineBreak(s) + o->AsXmlText();
    return s + u"</orderbyclause>";
}

void TLzOrderByList::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (std::size_t i = 0; i < FItems.size(); ++i) {
            // A separator is stored with the item that follows it, so the first item is passed
            // over. An item without TokenBefore offers its own stComma() instead.
            if (i > 0)
                LzVisit(FItems[i]->TokenBefore ? FItems[i]->TokenBefore : FItems[i]->stComma(), pVisitor);
            LzVisit(FItems[i], pVisitor);
        }
    });
}

void TLzOrderByList::ppv3_linebreak()
{
    // Starts at 1 because no separator stands before the first item. An item without TokenBefore
    // is skipped, as there is no token to set the break on.
    for (std::size_t i = 1; i < FItems.size(); ++i)
        if (FItems[i]->TokenBefore)
            LzFormatLfComma(Locations(), FItems[i]->TokenBefore, GlobalFmtOpt->Select_Orderby_Style(),
                            GlobalFmtOpt->Select_Columnlist_Comma(), 0, 0);
}

void TLzOrderByList::ppv3_subnodes()
{
    // With commas at the start of a line the items would stand to the right of the first one,
    // which has no comma before it. The offset evens this out and therefore goes to every item but
    // the first.
    const int offset = LzOffsetDueToLfComma(GlobalFmtOpt->Select_Orderby_Style(), GlobalFmtOpt->Select_Columnlist_Comma());
    for (std::size_t i = 0; i < FItems.size(); ++i)
        FItems[i]->ppv3(this, false, 0, i == 0 ? 0 : offset, nullptr, elUnknown);
}

// ---------------------------------------------------------------------------------------------
// GROUP BY

void TLzGroupByItem::DoParse(TCustomSqlStatement* pSql)
{
    // Only an expression is parsed further, under the elgroupby location; any other kind of node
    // is left as it is.
    if (auto* e = dynamic_cast<TLzCustomExpression*>(_ndExpr))
        e->doParse(pSql, elgroupby, true, nullptr);
}

std::u16string TLzGroupByItem::Text(bool pretty)
{
    // Alias and direction are optional and each brings its own leading blank, so an item without
    // them ends right after the expression.
    std::u16string s = LzNodeText(_ndExpr, pretty);
    if (_ndAlias)
        s += u" " + LzNodeText(_ndAlias, pretty);
    if (_stAsc)
        s += u" " + LzTokText(_stAsc, pretty);
    return s;
}

void TLzGroupByItem::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_ndExpr, pVisitor);
        LzVisit(_ndAlias, pVisitor);
        LzVisit(_stAsc, pVisitor);
    });
}

// Only the expression is a node that gets placed here; the alias and the direction token are not
// handed on.
void TLzGroupByItem::ppv3_subnodes()
{
    if (_ndExpr)
        _ndExpr->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

// The list may mix three kinds of nodes, and each has its own way to be parsed: a group item
// passes the call on to its expression, a sort node is also given this clause, and a bare
// expression is parsed directly. Other nodes are passed over.
void TLzGroupBy::DoParse(TCustomSqlStatement* pSql)
{
    if (!GroupItems)
        return;
    for (int i = 0; i < GroupItems->Count(); ++i) {
        TLz_Node* n = GroupItems->NodeAt(i);
        if (auto* item = dynamic_cast<TLzGroupByItem*>(n))
            item->DoParse(pSql);
        else if (auto* sg = dynamic_cast<TLz_SortGroupBy*>(n))
            sg->doParse(pSql, this, elgroupby);
        else if (auto* e = dynamic_cast<TLzCustomExpression*>(n))
            e->doParse(pSql, elgroupby, true, nullptr);
    }
}

std::u16string TLzGroupBy::ItemsText(bool pretty)
{
    std::u16string s;
    if (!GroupItems)
        return s;
    for (int i = 0; i < GroupItems->Count(); ++i) {
        if (i > 0) {
            // A list entry without a separator token is joined with a plain comma, so a list built
            // without tokens still gives usable text.
            TSourceToken* sep = GroupItems->Items(i).tokenBefore();
            s = JoinByStyle(s, sep ? LzTokText(sep, pretty) : u",", GlobalFmtOpt->Select_Groupby_Style());
        }
        // The indent is the length of the line the item starts on. After "a," it is 2, so the
        // further lines of a second item line up under its first character.
        s += IndentLines(LzNodeText(GroupItems->NodeAt(i), pretty), LastLineLength(s));
    }
    return s;
}

std::u16string TLzGroupBy::GetAsText()
{
    // A stored text is returned unchanged. Otherwise "group by" is written in small letters, while
    // ALL and WITH keep the spelling of their tokens.
    if (!StoredText().empty())
        return StoredText();
    std::u16string s = u"group by";
    if (_stAll)
        s += u" " + _stAll->SourceCode;
    s += u" " + TextWithoutKeyword();
    if (_stWith)
        s += u" " + _stWith->SourceCode + u" " + LzTokText(_stCubeRollup, false);
    return s;
}

std::u16string TLzGroupBy::GetAsPrettyText()
{
    std::u16string s = LzTokText(_stGroup, true) + u" " + LzTokText(_stBy, true);
    if (_stAll)
        s += u" " + LzTokText(_stAll, true);
    s += u" ";
    s += IndentLines(PrettyTextWithoutKeyword(), LastLineLength(s) + 1);
    if (_stWith)
        s += u" " + LzTokText(_stWith, true) + u" " + LzTokText(_stCubeRollup, true);
    return s;
}

void TLzGroupBy::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stGroup, pVisitor);
        LzVisit(_stBy, pVisitor);
        LzVisit(_stAll, pVisitor);
        if (GroupItems)
            for (int i = 0; i < GroupItems->Count(); ++i) {
                // The separator belongs to the entry after it, so it is visited just before that
                // entry and not for the first one.
                if (i > 0)
                    LzVisit(GroupItems->Items(i).tokenBefore(), pVisitor);
                LzVisit(GroupItems->Items(i).object(), pVisitor);
            }
        if (_stWith) {
            LzVisit(_stWith, pVisitor);
            LzVisit(_stCubeRollup, pVisitor);
        }
    });
}

void TLzGroupBy::ppv3_linebreak()
{
    if (!GroupItems)
        return;
    // Entries without a separator token are skipped; the break is set on the token itself, so
    // there must be one.
    for (int i = 1; i < GroupItems->Count(); ++i)
        if (TSourceToken* sep = GroupItems->Items(i).tokenBefore())
            LzFormatLfComma(Locations(), sep, GlobalFmtOpt->Select_Groupby_Style(), GlobalFmtOpt->Select_Columnlist_Comma(),
                            0, 0);
}

void TLzGroupBy::ppv3_subnodes()
{
    if (!GroupItems || GroupItems->Count() == 0)
        return;
    // As in the ORDER BY list, only the entries after the first get the comma offset, since only
    // they have a separator before them.
    const int offset = LzOffsetDueToLfComma(GlobalFmtOpt->Select_Groupby_Style(), GlobalFmtOpt->Select_Columnlist_Comma());
    for (int i = 0; i < GroupItems->Count(); ++i)
        if (TLz_Node* n = GroupItems->NodeAt(i))
            n->ppv3(this, false, 0, i == 0 ? 0 : offset, nullptr, elUnknown);
    // The second step moves all the entries as one block, from the first token of the first entry
    // to the last token of the last one. It comes after the entries are placed and needs both end
    // nodes.
    TLz_Node* first = GroupItems->NodeAt(0);
    TLz_Node* last = GroupItems->NodeAt(GroupItems->Count() - 1);
    if (!first || !last)
        return;
    TSourceToken* start = first->StartToken();
    TSourceToken* end = last->EndToken();
    // With the clause's items on a new line the block is indented by IndentLen. Otherwise the
    // offset is the column of the first item measured from the clause's first token, so that
    // further lines stand under that item.
    if (GlobalFmtOpt->GroupByClauseInNewline())
        LzAdjustOffset(start, end, nullptr, nullptr, true, 0, GlobalFmtOpt->IndentLen(), true);
    else
        LzAdjustOffset(start, end, nullptr, nullptr, true, LzTokenColumn(start, StartToken()), 0, false);
}

// ---------------------------------------------------------------------------------------------
// WITH clause

// The entries' name tokens by key, the first entry of each key only; `indexed` entries read.
struct TLzCTE::TNameIndex {
    // Counts the entries read and not the names stored: entries without a name, or with a repeated
    // one, count too. FindName uses it as the place to go on from.
    std::size_t indexed = 0;
    // The tokens are borrowed from the entries' names and are not freed with the index.
    std::unordered_map<std::u16string, TSourceToken*> names;
};

TLzCTE::TLzCTE(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_CTE; }
// Has to stand below TNameIndex: FNames holds it through unique_ptr, and deleting it needs the
// complete type.
TLzCTE::~TLzCTE() = default;

namespace {

// Two names are the same when their keys are: LzSameText compares letter by letter in capitals.
std::u16string CteNameKey(std::u16string_view name, bool unquoted)
{
    // Without unquoting, the quotes stay in the key, so "ab" in double quotes and a bare ab are
    // two names. With unquoting both become AB.
    return unquoted ? LzUpperCase(LzUnquotedView(name)) : LzUpperCase(LzLowerCase(name));
}

}  // namespace

// Answers the name token of the first entry with this name, or null. The index is built on the
// first call and extended later, so entries already read must keep their names and places; a
// change to them that leaves the count alone is not noticed.
TSourceToken* TLzCTE::FindName(std::u16string_view name, bool unquoted)
{
    // The two kinds of key differ for quoted names, so each has its own index, made when it is
    // first asked for.
    std::unique_ptr<TNameIndex>& slot = FNames[unquoted ? 1 : 0];
    if (!slot)
        slot = std::make_unique<TNameIndex>();
    TNameIndex& ix = *slot;
    // Fewer entries than were read means that some were removed, and the index may hold their
    // tokens, so it starts again from nothing.
    if (ix.indexed > Fctes.size()) {
        ix.indexed = 0;
        ix.names.clear();
    }
    // Reads only what was added since the last call: with 2 entries read and 3 in the list, just
    // the third is looked at.
    for (; ix.indexed < Fctes.size(); ++ix.indexed) {
        TCommonTableExpression* e = Fctes[ix.indexed];
        // The last token of a dotted name is the name proper. try_emplace leaves an existing key
        // alone, which is what makes the first of two equal names win.
        if (TSourceToken* own = e && e->ndTablename ? e->ndTablename->LastToken() : nullptr)
            ix.names.try_emplace(CteNameKey(own->SourceCode.view(), unquoted), own);
    }
    const auto hit = ix.names.find(CteNameKey(name, unquoted));
    return hit == ix.names.end() ? nullptr : hit->second;
}

// Text(true) is only the fallback; a clause that has a printer answers with the printer's text.
std::u16string TLzCTE::GetAsPrettyText() { return PrettyPrinter() ? PrettyPrinter()->AsPrettyText() : Text(true); }

std::u16string TLzCTE::Text(bool pretty)
{
    std::u16string s = declarations ? LzNodeText(declarations, pretty) : std::u16string();
    for (std::size_t i = 0; i < Fctes.size(); ++i) {
        // Declarations end their line before the first entry. Without them the text is still empty
        // here and no break is added, so the first entry follows WITH directly.
        if (!s.empty() && i == 0)
            s = EnsureTrailingLineBreak(s);
        if (i > 0) {
            // The plain text uses a comma whatever the token says, and so does the pretty text
            // when the entry has no separator token. The break after it puts each entry on its own
            // line.
            TSourceToken* sep = Fctes[i]->TokenBefore;
            s = EnsureTrailingLineBreak(s + (pretty && sep ? sep->AsPrettyText() : u","));
        }
        s += LzNodeText(Fctes[i], pretty);
    }
    // The 6 is the length of ";with " including the blank, so further lines start under the first
    // entry.
    if (stCommaBeforeWith)
        return (pretty ? LzTokText(stCommaBeforeWith, true) + LzTokText(stWith, true) : u";with") + u" " + IndentLines(s, 6);
    std::u16string with = pretty ? LzTokText(stWith, true) : u"with";
    if (stRecursive)
        with += u" " + (pretty ? LzTokText(stRecursive, true) : u"recursive");
    // The first line follows the keyword and the others are indented to match: "with" gives 5, and
    // "with recursive" gives 15.
    return with + u" " + IndentLines(s, static_cast<int>(with.size()) + 1);
}

std::u16string TLzCTE::GetAsXmlText()
{
    std::u16string s = u"<withcteclause>";
    for (TCommonTableExpression* e : Fctes)
        s = EnsureTrailingLineBreak(s) + u"<cteitem>" + e->AsXmlText() + u"</cteitem>";
    return s + u"</withcteclause>";
}

void TLzCTE::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(stCommaBeforeWith, pVisitor);
        LzVisit(stWith, pVisitor);
        LzVisit(stRecursive, pVisitor);
        LzVisit(declarations, pVisitor);
        for (std::size_t i = 0; i < Fctes.size(); ++i) {
            // The separator is taken from the entry that follows it, so the first entry has none
            // to visit.
            if (i > 0)
                LzVisit(Fctes[i]->TokenBefore, pVisitor);
            LzVisit(Fctes[i], pVisitor);
        }
    });
}

void TLzCTE::ppv3_subnodes()
{
    // "; WITH" is written ";WITH": the ";" is a part of the clause's first word, and the entries
    // below are measured from it.
    if (stCommaBeforeWith && stWith && stCommaBeforeWith->pp_linebreakafter() <= 0 && stWith->pp_linebreakbefore() <= 0) {
        // Both sides of the gap are set to 0, since either token can carry the blank. This is done
        // only when no line break stands between the two.
        stCommaBeforeWith->Setpp_spaceafter(0);
        stWith->Setpp_spacebefore(0);
    }
    // Declared functions and procedures go first, on WITH's line; the entries follow under them.
    if (declarations)
        declarations->ppv3(this, false, 0, 0, stWith, elUnknown);
    for (std::size_t i = 0; i < Fctes.size(); ++i) {
        // A first entry pushed to the next line (by a comment after WITH) lines up with the rest.
        TSourceToken* start = i == 0 && !declarations ? Fctes[i]->StartToken() : nullptr;
        // The line break can be recorded on either side of the gap: before the entry's first token
        // or after the token preceding it. Looking at one side alone would miss half of the cases.
        TSourceToken* before = start ? start->NextSolidToken(-1, true) : nullptr;
        const bool ownLine = start && (start->pp_linebreakbefore() > 0 || (before && before->pp_linebreakafter() > 0));
        // A ";" typed before WITH (";WITH") moves the entries one column right, under the first
        // entry's name.
        const int shift = stCommaBeforeWith ? static_cast<int>(stCommaBeforeWith->SourceCode.size()) : 0;
        // Only a first entry that stays on WITH's line is placed here. With RECURSIVE it is moved
        // by 10, the 9 letters and a blank. Every other entry gets a line of its own, indented by
        // 5, the width of "with ", or by 6 when a ";" stands before WITH.
        if (i == 0 && !ownLine && !declarations)
            // After WITH RECURSIVE the entry stands one word further right; the entry is measured
            // from the ";" when one stands before WITH.
            Fctes[i]->ppv3(this, false, 0, stRecursive ? static_cast<int>(stRecursive->SourceCode.size()) + 1 : 0,
                           stCommaBeforeWith ? stCommaBeforeWith : stWith, elUnknown);
        else
            Fctes[i]->ppv3(this, true, 5 + shift, 0, nullptr, elUnknown);
    }
}

// ---------------------------------------------------------------------------------------------
// Locking clause

void TLzForUpdate::DoParse(TCustomSqlStatement* pSql)
{
    if (UpdateList)
        UpdateList->doParse(pSql, elforupdateclause, true, nullptr);
}

std::vector<TSourceToken*> TLzForUpdate::LeadTokens()
{
    std::vector<TSourceToken*> v;
    if (!orignode)
        return v;
    // The number of leading words depends on the type, for instance 4 for LOCK IN SHARE MODE. A
    // type not listed keeps 0 and gives no tokens.
    int n = 0;
    switch (ForUpdateType) {
    case futReadOnly: n = 3; break;
    case futUpdateonly: n = 2; break;
    case futLockInShareMode: n = 4; break;
    case futUpdate: n = 3; break;
    }
    // The second bound matters when the parse node holds fewer tokens than the type calls for;
    // then just those present are returned.
    for (int i = 0; i < n && i < orignode->RawTokenCount(); ++i)
        v.push_back(orignode->RawToken(i));
    return v;
}

// Answers an empty list unless the parse node is a locking clause with a wait option and WaitType
// is one of the two wait kinds, so callers can loop over the result without a test.
std::vector<TSourceToken*> TLzForUpdate::WaitTokens()
{
    std::vector<TSourceToken*> v;
    auto* clause = dynamic_cast<TLz_for_update_clause*>(orignode);
    if (!clause || !clause->waitoption || (WaitType != fwtNowait && WaitType != fwtWait))
        return v;
    for (int i = 0; i < clause->waitoption->RawTokenCount(); ++i)
        v.push_back(clause->waitoption->RawToken(i));
    return v;
}

std::u16string TLzForUpdate::GetAsPrettyText()
{
    // Without a parse node there are no keyword tokens to write, so the text is empty even if a
    // stored text exists. Otherwise the stored text wins, here for the pretty form too.
    if (!orignode)
        return {};
    if (!StoredText().empty())
        return StoredText();
    std::u16string s;
    for (TSourceToken* t : LeadTokens())
        s += (s.empty() ? u"" : u" ") + LzTokText(t, true);
    // Only futUpdate has a list after its leading words; a list held by a clause of another type
    // is not written.
    if (ForUpdateType == futUpdate && UpdateList) {
        s += u" ";
        s += IndentLines(UpdateList->AsPrettyText(), LastLineLength(s) + 1);
    }
    // The wait words belong to the two update types. For read-only and share-mode locks they are
    // left out even if WaitTokens would find some.
    if (ForUpdateType == futUpdate || ForUpdateType == futUpdateonly)
        for (TSourceToken* t : WaitTokens())
            s += u" " + LzTokText(t, true);
    return s;
}

void TLzForUpdate::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : LeadTokens())
            LzVisit(t, pVisitor);
        // The same type tests as in GetAsPrettyText, so visitors meet the parts that the text
        // shows.
        if (ForUpdateType == futUpdate)
            LzVisit(UpdateList, pVisitor);
        if (ForUpdateType == futUpdate || ForUpdateType == futUpdateonly)
            for (TSourceToken* t : WaitTokens())
                LzVisit(t, pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// TCommonTableExpression

std::u16string TCommonTableExpression::NameText(bool pretty)
{
    // The column list is optional and its parentheses go with it. The pretty flag governs the name
    // and the parentheses, while the list is made by ListToPrettyText for both forms.
    std::u16string s = LzNodeText(ndTablename, pretty);
    if (lstNamelist)
        s += LzTokText(stlparen, pretty) + ListToPrettyText(lstNamelist, false) + LzTokText(strparen, pretty);
    return s;
}

std::u16string TCommonTableExpression::Text(bool pretty)
{
    if (!pretty && !StoredText().empty())
        return StoredText();
    std::u16string s = NameText(pretty);
    // The plain text keeps AS on the name's line; the pretty text starts a line with it.
    const std::u16string as = stAs ? LzTokText(stAs, pretty) : u"as";
    // Plain text gives "t as (...)" on one line; pretty text ends the line after "t" and starts
    // the next with "as ". This also sets the indent of the query's further lines, which is the
    // length of the last line: 5 for the plain "t as " and 3 for "as ".
    s = pretty ? EnsureTrailingLineBreak(s) + as + u" " : s + u" " + as + u" ";
    if (ndSelect_with_parens)
        s += IndentLines(pretty ? QueryPrettyText() : ndSelect_with_parens->AsText(), LastLineLength(s));
    return s;
}

std::u16string TCommonTableExpression::QueryPrettyText()
{
    // A query statement answers AsPrettyText with its plain text (printer or not), whose clause
    // words are spelled in fixed mixed case ("Select", "From"); the formatted text is its
    // printer's, when it has one.
    TCustomSqlStatement* q = ndSelect_with_parens;
    if (!q)
        return {};
    return q->PrettyPrinter() ? q->PrettyPrinter()->AsPrettyText() : q->AsPrettyText();
}

void TCommonTableExpression::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(ndTablename, pVisitor);
        if (lstNamelist) {
            LzVisit(stlparen, pVisitor);
            // The list is visited together with its separators, between the two parentheses, so
            // the tokens arrive in written order.
            IterateListWithSeparators(lstNamelist, pVisitor);
            LzVisit(strparen, pVisitor);
        }
        LzVisit(stAs, pVisitor);
        LzVisit(ndSelect_with_parens, pVisitor);
    });
}

void TCommonTableExpression::ppv3_linebreak()
{
    // An entry without an AS token has nothing to set breaks or spaces on, although Text still
    // writes the word.
    if (!stAs)
        return;
    // The option chooses between a new line before AS and one blank after the name. The single
    // blank after AS is set in both cases.
    if (GlobalFmtOpt->CTE_NewlineBeforeAs())
        stAs->Setpp_linebreakbefore(1);
    else
        stAs->Setpp_spacebefore_afterprevtoken(1);
    stAs->Setpp_spaceafter(1);
}

void TCommonTableExpression::ppv3_subnodes()
{
    // The query is measured from the first token of the entry's name, not from AS, so its place
    // does not depend on which line AS ends up on. Without a name no reference token is given.
    if (ndSelect_with_parens)
        ndSelect_with_parens->ppv3(this, false, 0, 0, ndTablename ? ndTablename->StartToken() : nullptr, elUnknown);
}
