/*
 * Holds the ORDER BY and LIMIT of one statement and serves their text, XML, layout and walk. Read
 * replaces the whole state, and the other methods work from it, treating a missing clause as
 * nothing to do. The two keyword getters act as gates: line breaks, padding, layout and the walk
 * all reach a clause through its keyword. A text set by the caller replaces the parsed clause in
 * the description, but not in the XML or the walk.
 */
#include "statements/DmlSortLimit.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "model/StmtClauses.h"
#include "statements/DmlShared.h"
#include "statements/SelectStatement.h"
#include "tree/ClauseNodes.h"
#include "tree/DummyNode.h"

void TLzDmlSortLimit::Clear()
{
    SortClause = nullptr;
    limitClause = nullptr;
    fSortHolder = nullptr;
    fSortClauseText.clear();
    flimitclauseText.clear();
}

void TLzDmlSortLimit::Read(TCustomSqlStatement* S, TLz_DummyNode* sort, TLz_Node* limit)
{
    // Drops the previous clauses and any texts set by a caller, so those texts have to be set
    // again after each read.
    Clear();
    limitClause = dynamic_cast<TLz_SelectLimitClause*>(limit);
    if (sort && sort->list1) {
        fSortHolder = sort;
        SortClause = BuildOrderByList(S, sort->list1, S);
    }
}

// A non-null result implies that SortClause and fSortHolder are both set, which is why Layout and
// Visit use them without further checks.
TSourceToken* TLzDmlSortLimit::OrderKeyword() const { return SortClause ? DmlOrderKeyword(fSortHolder) : nullptr; }

TSourceToken* TLzDmlSortLimit::LimitKeyword() const { return limitClause ? limitClause->_limitToken : nullptr; }

std::u16string TLzDmlSortLimit::SortText(bool pretty) { return SortClause ? DmlJoinOrderBy(*SortClause, pretty) : u""; }

std::u16string TLzDmlSortLimit::SortClauseText()
{
    return fSortClauseText.empty() ? SortText(false) : fSortClauseText;
}

std::u16string TLzDmlSortLimit::SortClauseAsPrettyText() { return SortText(true); }

std::u16string TLzDmlSortLimit::limitclauseText()
{
    // Covers two cases at once: a set text wins, and with neither a set text nor a clause the
    // returned member is simply empty.
    if (!flimitclauseText.empty() || !limitClause)
        return flimitclauseText;
    return limitClause->AsPrettyText();
}

std::u16string TLzDmlSortLimit::AddToDescription(std::u16string s)
{
    // "Delete from t" with order text a and limit text 5 becomes three lines: "Delete from t",
    // "Order by a" and "limit 5". Empty or single-blank texts add no line.
    auto present = [](const std::u16string& t) { return !t.empty() && t != u" "; };
    if (const std::u16string order = SortClauseText(); present(order))
        s = EnsureTrailingLineBreak(s) + u"Order by " + order;
    if (const std::u16string limit = limitclauseText(); present(limit))
        s = EnsureTrailingLineBreak(s) + u"limit " + limit;
    return s;
}

std::u16string TLzDmlSortLimit::AsXmlText()
{
    std::u16string s;
    if (SortClause)
        s += SortClause->AsXmlText();
    if (limitClause)
        s += limitClause->AsXmlText();
    return s;
}

void TLzDmlSortLimit::LineBreaks()
{
    for (TSourceToken* t : {OrderKeyword(), LimitKeyword()})
        if (t)
            t->Setpp_linebreakbefore(1);
}

// ORDER and LIMIT take the width of the statement's other clause keywords, so the items start in
// the column the SET list and the WHERE condition start in.
void TLzDmlSortLimit::PadKeywords(int width)
{
    DmlPadKeyword(OrderKeyword(), width);
    DmlPadKeyword(LimitKeyword(), width);
}

void TLzDmlSortLimit::Layout(TCustomSqlStatement* S)
{
    if (TSourceToken* order = OrderKeyword())
        SortClause->ppv3(S, false, 0, 0, order, elorderby);
    if (TSourceToken* keyword = LimitKeyword())
        limitClause->ppv3(S, false, 0, 0, keyword, elUnknown);
}

void TLzDmlSortLimit::Visit(TLzVisitorAbs* pVisitor)
{
    if (TSourceToken* order = OrderKeyword()) {
        LzVisit(order, pVisitor);
        // Token 1 is BY, visited only when the holder has it.
        if (fSortHolder->RawTokenCount() > 1)
            LzVisit(fSortHolder->RawToken(1), pVisitor);
        LzVisit(SortClause, pVisitor);
    }
    if (TSourceToken* keyword = LimitKeyword()) {
        LzVisit(keyword, pVisitor);
        LzVisit(limitClause, pVisitor);
    }
}
