/*
 * Helper functions that the data-change statements call while parsing, laying out and rendering.
 * They keep no state of their own: the parsing ones store the hint, the WHERE condition and its
 * CURRENT OF tokens in the statement, and the text, XML, layout and walk functions read them back,
 * so parsing comes first. Separators, line breaks and alignment depend on GlobalFmtOpt. An absent
 * clause arrives as a null pointer and comes out as empty text or no visit.
 */
#include "statements/DmlShared.h"

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "model/Dialect.h"
#include "model/StmtClauses.h"
#include "model/StmtFields.h"
#include "model/StmtJoins.h"
#include "tree/ClauseNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "tree/QueryNodes.h"

void DmlScanOracleHint(TCustomSqlStatement* S, TSourceToken* keyword)
{
    // Cleared before the early returns, so a second parse of text without a hint does not keep the
    // old one.
    S->OracleHint.clear();
    if (!keyword || !DialectOf(S->DBVendor()).ReadsOptimizerHints())
        return;
    TSourceToken* t = keyword->NextSolidToken(1, true);
    if (!t)
        return;
    const bool hint = (t->TokenType == ttSlashStarComment && StartsWithText(u"/*+", t->SourceCode)) ||
                      (t->TokenType == ttDoublehyphenComment && StartsWithText(u"--+", t->SourceCode));
    if (hint) {
        t->DBObjType = ttObjOracleHint;
        S->OracleHint = t->SourceCode;
    }
}

std::u16string DmlHintText(TCustomSqlStatement* S, bool leadingBlank)
{
    if (S->OracleHint.empty() || !DialectOf(S->DBVendor()).ReadsOptimizerHints())
        return {};
    std::u16string s = (leadingBlank ? u" " : u"") + S->OracleHint + u" ";
    if (StartsWithText(u"--+", S->OracleHint))
        s += u"\r\n";
    return s;
}

void DmlBuildWhere(TCustomSqlStatement* S, TLz_Node* condition, TLz_DummyNode* holder)
{
    // Both tokens are reset first because later code takes a non-null _stCurrent as the sign of
    // WHERE CURRENT OF, even when this statement has no condition.
    S->_stCurrent = nullptr;
    S->_stOf = nullptr;
    S->WhereClause = dynamic_cast<TLzCustomExpression*>(condition);
    if (!S->WhereClause)
        return;
    S->WhereClause->Location = elWhere;
    // Three raw tokens are WHERE, CURRENT and OF, so 1 and 2 are the words to keep. Any other
    // count is an ordinary condition and is parsed.
    if (holder && holder->RawTokenCount() == 3) {
        S->_stCurrent = holder->RawToken(1);
        S->_stOf = holder->RawToken(2);
    } else {
        S->WhereClause->doParse(S, elWhere, true, nullptr);
    }
}

std::u16string DmlWhereText(TCustomSqlStatement* S)
{
    // A set text is returned as it is, without the "current of " prefix, so whoever sets it for a
    // cursor must include those words.
    if (!S->WhereClauseText.empty())
        return S->WhereClauseText;
    if (!S->WhereClause)
        return {};
    return (S->_stCurrent ? u"current of " : u"") + S->WhereClause->AsText();
}

void DmlLayoutWhere(TCustomSqlStatement* S, TSourceToken* whereKeyword, bool mayStartNewLine)
{
    TLzCustomExpression* where = S->WhereClause;
    if (!where)
        return;
    const TLzFmtOpt& o = *GlobalFmtOpt;
    bool newLine = false;
    // A comment right after WHERE moves the condition down even when the option is off. On a new
    // line the condition is placed by the indent length and gets no keyword; otherwise it is
    // placed from the WHERE token.
    if (mayStartNewLine) {
        TSourceToken* next = whereKeyword ? whereKeyword->NextSolidToken(1, true) : nullptr;
        newLine = o.WhereClauseInNewline() || (next && IsCommentTokenType(next->TokenType));
    }
    if (newLine)
        where->ppv3(S, true, o.IndentLen(), 0, nullptr, elWhere);
    else
        where->ppv3(S, false, 0, 0, whereKeyword, elWhere);
    // Tests the option and not newLine, so a condition moved down only because of a comment still
    // gets its AND and OR placed under WHERE.
    if (o.AndOrUnderWhere() && !o.WhereClauseInNewline())
        where->p3_indentAndOrUnderWhere(4);
    where->p3_alignExprAfterAndOr();
}

namespace {

// The list join of the data-change statements: each item's text (continuation lines under the
// item's first character when `indent`), between two items the next one's TokenBefore (else ","),
// a line break placed by `style` and the comma option unless `styled` is false.
template <class List>
std::u16string JoinItems(List& items, bool pretty, bool indent, bool styled, TAlignStyle style)
{
    std::u16string s;
    for (int i = 0; i < items.Count(); ++i) {
        auto* item = items.Items(i);
        // The first item's TokenBefore is ignored, since a separator is written only between two
        // items. An empty list gives an empty string.
        if (i > 0) {
            TSourceToken* sep = item->TokenBefore;
            const std::u16string comma = sep ? LzTokText(sep, pretty) : u",";
            if (!styled || style == asWrapped) {
                s += comma;
            } else {
                // For items a and b: lfAfterComma gives "a," then "b" on the next line,
                // lfBeforeComma gives "a" then ",b", lfbeforeCommaWithSpace gives "a" then ", b",
                // and the default gives "a,b".
                switch (GlobalFmtOpt->LinefeedsComma_option()) {
                case lfAfterComma: s = EnsureTrailingLineBreak(s + comma); break;
                case lfBeforeComma: s = EnsureTrailingLineBreak(s) + comma; break;
                case lfbeforeCommaWithSpace: s = EnsureTrailingLineBreak(s) + comma + u" "; break;
                default: s += comma; break;
                }
            }
        }
        const std::u16string text = pretty ? item->AsPrettyText() : item->AsText();
        // The indent is the length of the last line so far, so it must be measured after the
        // separator is added. After a break and ", " that is 2, which puts continuation lines
        // under the item's first character.
        s += indent ? IndentLines(text, LastLineLength(s)) : text;
    }
    return s;
}

}  // namespace

std::u16string DmlJoinFields(TLzFieldList& fields, bool pretty, bool indent, bool styled, TAlignStyle style)
{
    return JoinItems(fields, pretty, indent, styled, style);
}

std::u16string DmlJoinJoins(TLzJoinList& joins, bool pretty, bool styled)
{
    return JoinItems(joins, pretty, true, styled, GlobalFmtOpt->Select_fromclause_Style());
}

std::u16string DmlJoinOrderBy(TLzOrderByList& items, bool pretty)
{
    return JoinItems(items, pretty, false, true, GlobalFmtOpt->Select_Orderby_Style());
}

void DmlPadKeyword(TSourceToken* keyword, int width)
{
    const bool left = GlobalFmtOpt->Select_keywords_alignOption() == aloLeft;
    // A keyword written against the next token ("values(") is padded as if one blank followed
    // it, as it does in the answer: otherwise a second formatting pads it one column further.
    if (keyword && left && keyword->pp_spaceafter() < 1)
        keyword->Setpp_spaceafter(1);
    LzPadKeyword(keyword, width, left);
}

int DmlColumn(TCustomSqlStatement* S, TSourceToken* token) { return token ? LzTokenColumn(token, S->StartToken()) : 0; }

std::u16string DmlTextOr(const std::u16string& set, TLz_Node* node)
{
    // An empty set text counts as not set, so a clause cannot be hidden by setting its text to the
    // empty string.
    if (!set.empty())
        return set;
    return node ? node->AsText() : std::u16string();
}

std::u16string DmlWhereXml(TCustomSqlStatement* S)
{
    if (!S->WhereClause)
        return {};
    std::u16string s = u"<whereclause>";
    if (S->_stCurrent && S->_stOf)
        s += S->_stCurrent->AsXmlText() + S->_stOf->AsXmlText();
    return s + S->WhereClause->AsXmlText() + u"</whereclause>";
}

void DmlVisitIsolation(TLz_DummyNode* isolation, TLzVisitorAbs* pVisitor)
{
    for (int i = 0; isolation && i < isolation->RawTokenCount(); ++i)
        LzVisit(isolation->RawToken(i), pVisitor);
}

void DmlBreakIsolation(TLz_DummyNode* isolation)
{
    // Only the first word starts a line; the rest of the clause follows it on the same line.
    if (isolation && isolation->RawTokenCount() > 0)
        isolation->RawToken(0)->Setpp_linebreakbefore(1);
}

void DmlVisitWhere(TCustomSqlStatement* S, TLz_DummyNode* holder, TLzVisitorAbs* pVisitor)
{
    if (!S->WhereClause || !holder)
        return;
    // The holder supplies either WHERE alone or WHERE, CURRENT and OF, so this one loop serves
    // both forms and visits the words ahead of the condition or cursor name.
    for (int i = 0; i < holder->RawTokenCount(); ++i)
        LzVisit(holder->RawToken(i), pVisitor);
    LzVisit(S->WhereClause, pVisitor);
}

void DmlAssignmentsToFields(TCustomSqlStatement* S, TLz_List* assignments, TLzFieldList& into)
{
    for (int i = 0; assignments && i < assignments->Count(); ++i) {
        // Entries that are not expressions are skipped, so a field's index may differ from its
        // assignment's index.
        auto* e = dynamic_cast<TLzCustomExpression*>(assignments->NodeAt(i));
        if (!e)
            continue;
        auto* f = new TLzField(S);
        f->FieldType = lftExpression;
        f->FieldExpr = e;
        f->orignode = e;
        // Kept so that the list join can write the separator as it stood in the source.
        f->TokenBefore = e->TokenBefore;
        e->doParse(S, elfieldbyexpr, true, nullptr);
        // The handler runs after the expression is parsed and before the field is added, so it
        // sees a complete field that is not yet in the list.
        if (const auto* events = S->EventsIfAny(); events && events->OnStatementField)
            events->OnStatementField(S, S, f);
        into.Add(f);
    }
}

TSourceToken* DmlOrderKeyword(TLz_DummyNode* sort)
{
    // A holder without an item list counts as no ORDER BY, even when it has raw tokens.
    return sort && sort->list1 && sort->RawTokenCount() > 0 ? sort->RawToken(0) : nullptr;
}

TSourceToken* DmlLimitKeyword(TLz_Node* limit)
{
    auto* l = dynamic_cast<TLz_SelectLimitClause*>(limit);
    return l ? l->_limitToken : nullptr;
}

// LOW_PRIORITY IGNORE gives "LOW_PRIORITY IGNORE ", with the closing blank, so the caller can
// append the next word directly. Without modifiers the result is empty and adds no blank.
std::u16string DmlModifierText(TLz_DummyNode* modifiers)
{
    std::u16string s;
    for (int i = 0; modifiers && i < modifiers->RawTokenCount(); ++i)
        if (TSourceToken* t = modifiers->RawToken(i))
            s += t->AsText() + u" ";
    return s;
}

void DmlVisitModifiers(TLz_DummyNode* modifiers, TLzVisitorAbs* pVisitor)
{
    for (int i = 0; modifiers && i < modifiers->RawTokenCount(); ++i)
        LzVisit(modifiers->RawToken(i), pVisitor);
}
