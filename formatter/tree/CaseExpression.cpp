/*
 * Writes, lays out, visits and parses CASE expressions and their WHEN arms, and also lays out and
 * visits comma lists of expressions. A CASE puts its own words around its condition, arms and ELSE
 * and leaves each arm to handle its WHEN and THEN. Two paths produce layout: Text builds a string
 * with its own line breaks and blanks, while the ppv3 methods put break and blank counts on the
 * shared source tokens. Parsing also sets DefaultExpr, which the XML reads; text, visit and layout
 * read ElseExpr instead.
 */
#include "tree/CaseExpression.h"

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"

namespace {

// Inserts n blanks after every line break of the text.
std::u16string IndentLines(const std::u16string& s, int n)
{
    // The first line gets no blanks because callers append it to a line already begun. A negative
    // n counts as 0.
    std::u16string out;
    out.reserve(s.size());
    for (char16_t c : s) {
        out += c;
        if (c == u'\n')
            out.append(static_cast<std::size_t>(n > 0 ? n : 0), u' ');
    }
    return out;
}

}  // namespace

// LayResult tests this oper value to recognise a CASE nested as a result.
TLzCaseExpression::TLzCaseExpression(TLzComponent* AOwner) : TLzCustomExpression(AOwner) { oper = Expr_Case; }

std::u16string TLzCaseExpression::Text(bool pretty)
{
    // Stored text wins over the tree, so changes to the arms don't show while it is set.
    if (!StoredText().empty())
        return StoredText();
    if (!WhenThenList)
        return {};
    // Raw token 0 is CASE and raw token 1 is END; Iterate and the layout rely on the same
    // positions.
    TSourceToken* caseTok = RawToken(0);
    TSourceToken* endTok = RawToken(1);
    std::u16string head = LzTokText(caseTok, pretty) + u" ";
    // 5 is the width of "case " and keeps later lines of the condition under its first.
    if (ConditionExpr)
        head += IndentLines(LzNodeText(ConditionExpr, pretty), 5) + u" ";
    std::u16string body;
    for (int i = 0; i < WhenThenList->Count(); ++i) {
        std::u16string arm = LzNodeText(WhenThenList->NodeAt(i), pretty);
        // The last arm gets no break here: IndentLines would add two blanks after it, in front of
        // ELSE or END.
        body += i + 1 < WhenThenList->Count() ? EnsureTrailingLineBreak(arm) : arm;
    }
    std::u16string s = head;
    if (!body.empty())
        s = EnsureTrailingLineBreak(head) + u"  " + IndentLines(body, 2);
    // 7 is the two leading blanks plus "else " (2 + 5), so later lines of the result start under
    // its first character.
    if (ElseExpr)
        s = EnsureTrailingLineBreak(s) + u"  " + LzTokText(ElseExpr->token1, pretty) + u" " +
            IndentLines(LzNodeText(ElseExpr->node1, pretty), 7);
    return EnsureTrailingLineBreak(s) + LzTokText(endTok, pretty);
}

std::u16string TLzCaseExpression::GetAsXmlText()
{
    // Stored text is not consulted here, and the list element is written even for a list with no
    // arms.
    std::u16string s = u"<caseexpr>";
    if (ConditionExpr)
        s = EnsureTrailingLineBreak(s) + ConditionExpr->AsXmlText();
    if (WhenThenList) {
        s += u"<caseexpr_whenclauselist>";
        for (int i = 0; i < WhenThenList->Count(); ++i) {
            if (i > 0)
                s = EnsureTrailingLineBreak(s);
            s += u"<caseexpr_whenclauseitem>";
            s = EnsureTrailingLineBreak(s);
            if (TLz_Node* arm = WhenThenList->NodeAt(i))
                s += arm->AsXmlText();
            s = EnsureTrailingLineBreak(s) + u"</caseexpr_whenclauseitem>";
        }
        s += u"</caseexpr_whenclauselist>";
    }
    // Without a prior doParse that found an ELSE expression, DefaultExpr may be unset although
    // ElseExpr exists.
    if (DefaultExpr)
        s = EnsureTrailingLineBreak(s) + u"<caseexpr_default>" + DefaultExpr->AsXmlText() + u"</caseexpr_default>";
    return EnsureTrailingLineBreak(s) + u"</caseexpr>";
}

void TLzCaseExpression::Iterate(TLzVisitorAbs* pVisitor)
{
    // The visit follows source order, with END last, so a visitor meets the tokens as they were
    // written.
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(RawToken(0), pVisitor);
        LzVisit(ConditionExpr, pVisitor);
        if (WhenThenList)
            for (int i = 0; i < WhenThenList->Count(); ++i)
                LzVisit(WhenThenList->NodeAt(i), pVisitor);
        if (ElseExpr) {
            LzVisit(ElseExpr->token1, pVisitor);
            LzVisit(ElseExpr->node1, pVisitor);
        }
        LzVisit(RawToken(1), pVisitor);
    });
}

void TLzCaseExpression::doParse(TLzNodeStatement* pSql, TLzOwnerLocation pLocation, bool, TLzCustomExpression*)
{
    if (ConditionExpr)
        ConditionExpr->doParse(pSql, pLocation, true, nullptr);
    if (WhenThenList)
        for (int i = 0; i < WhenThenList->Count(); ++i)
            if (auto* arm = dynamic_cast<TLzCaseWhen*>(WhenThenList->NodeAt(i)))
                arm->doParse(pSql, pLocation);
    // Reassigned on each parse, so a CASE without ELSE clears an earlier default.
    DefaultExpr = ElseExpr ? AsExpr(ElseExpr->node1) : nullptr;
    if (DefaultExpr)
        DefaultExpr->doParse(pSql, pLocation, true, nullptr);
}

namespace {

// Dereferences the global options unchecked, so they must be set before any ppv3 layout;
// TLzCaseWhen::Text tests for null itself.
TLzFmtOpt& CaseOpt() { return *GlobalFmtOpt; }

TSourceToken* BreakBefore(TSourceToken* t, int spaceBefore)
{
    if (t) {
        t->Setpp_linebreakbefore(1);
        t->Setpp_spacebefore(spaceBefore);
    }
    return t;
}

// A result laid out under its keyword, or on a line of its own under the arms when it is a
// CASE itself or the option asks for it.
void LayResult(TLz_Node* result, TLz_Node* parent, TSourceToken* keyword, bool ownLine)
{
    if (!result)
        return;
    // On its own line the result gets the sum of both indents and no keyword; with 2 and 4 that is
    // 6.
    if (ownLine || (AsExpr(result) && AsExpr(result)->oper == Expr_Case))
        result->ppv3(parent, true, CaseOpt().IndentLen() + CaseOpt().Indent_CaseFromSwitch(), 0, nullptr, elUnknown);
    else
        result->ppv3(parent, false, 0, 0, keyword, elUnknown);
}

}  // namespace

void TLzCaseExpression::ppv3_linebreak()
{
    if (!WhenThenList)
        return;
    const int indent = CaseOpt().Indent_CaseFromSwitch();
    const bool firstOnCaseLine = CaseOpt().CaseWhenInSamelineAsCase();
    for (int i = 0; i < WhenThenList->Count(); ++i) {
        // The first WHEN keeps its place after CASE; later arms still break with the indent.
        if (i == 0 && firstOnCaseLine)
            continue;
        if (TLz_Node* arm = WhenThenList->NodeAt(i))
            BreakBefore(arm->StartToken(), indent);
    }
    // With an indent of 2, ELSE gets 2 blanks when the first WHEN has its own line, and 0 when it
    // shares the CASE line.
    if (ElseExpr)
        BreakBefore(ElseExpr->token1, firstOnCaseLine ? 0 : indent);
    BreakBefore(RawToken(1), 0);
}

void TLzCaseExpression::ppv3_subnodes()
{
    if (ConditionExpr)
        ConditionExpr->ppv3(this, false, 0, 0, RawToken(0), elUnknown);
    if (WhenThenList)
        for (int i = 0; i < WhenThenList->Count(); ++i)
            if (TLz_Node* arm = WhenThenList->NodeAt(i))
                arm->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (ElseExpr)
        LayResult(ElseExpr->node1, this, ElseExpr->token1, CaseOpt().CaseElseExprInNewline());
}

// ---------------------------------------------------------------------------------------------

TLzCaseWhen::TLzCaseWhen(TLzComponent* AOwner) : TLz_Node(AOwner)
{
    FNodetype = T_CaseWhen;
    SqlStatements = new TLz_List(nullptr);
}

TLzCaseWhen::~TLzCaseWhen()
{
    // The arm owns the nodes in SqlStatements. They are reached through the list, so they must be
    // deleted before it.
    for (int i = 0; SqlStatements && i < SqlStatements->Count(); ++i)
        delete SqlStatements->NodeAt(i);
    delete SqlStatements;
}

std::u16string TLzCaseWhen::Text(bool pretty)
{
    if (!StoredText().empty())
        return StoredText();
    // An arm lacking either side yields no text at all; both layout methods skip it too.
    if (!WhenExpr || !ThenExpr)
        return {};
    TSourceToken* whenTok = RawToken(0);
    TSourceToken* thenTok = RawToken(1);
    std::u16string t = LzTokText(whenTok, pretty) + u" " + IndentLines(LzNodeText(WhenExpr, pretty), 5);
    // Plain text ignores the option and stays on one line, as does pretty text when no options are
    // set.
    const bool sameLine = !pretty || !GlobalFmtOpt || GlobalFmtOpt->CaseWhenThenInSameLine();
    if (sameLine)
        t += u" " + IndentLines(LzTokText(thenTok, pretty), LastLineLength(t) + 1) + u" ";
    else
        t = EnsureTrailingLineBreak(t) + LzTokText(thenTok, pretty) + u" ";
    // Measured after THEN is added: "when a = 1 then " is 16 long, so later lines of the result
    // get 16 blanks.
    t += IndentLines(LzNodeText(ThenExpr, pretty), LastLineLength(t));
    return t;
}

std::u16string TLzCaseWhen::GetAsXmlText()
{
    // The condition element is written even when empty, whereas the result element is left out
    // without a ThenExpr.
    std::u16string s = u"<caseexpr_whenclauseitemcondition>" + (WhenExpr ? WhenExpr->AsXmlText() : u"") +
                       u"</caseexpr_whenclauseitemcondition>";
    if (ThenExpr)
        s = EnsureTrailingLineBreak(s) + u"<caseexpr_whenclauseitemresult>" + ThenExpr->AsXmlText() +
            u"</caseexpr_whenclauseitemresult>";
    return s;
}

void TLzCaseWhen::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(RawToken(0), pVisitor);
        LzVisit(WhenExpr, pVisitor);
        LzVisit(RawToken(1), pVisitor);
        LzVisit(ThenExpr, pVisitor);
    });
}

void TLzCaseWhen::doParse(TLzNodeStatement* pSql, TLzOwnerLocation pLocation)
{
    if (WhenExpr)
        WhenExpr->doParse(pSql, pLocation, true, nullptr);
    if (ThenExpr)
        ThenExpr->doParse(pSql, pLocation, true, nullptr);
}

void TLzCaseWhen::ppv3_linebreak()
{
    // THEN is indented by the arm's indent plus its own: 2 and 2 put 4 blanks before it.
    if (WhenExpr && ThenExpr && !CaseOpt().CaseWhenThenInSameLine())
        BreakBefore(RawToken(1), CaseOpt().Indent_CaseFromSwitch() + CaseOpt().Indent_Case_Then());
}

void TLzCaseWhen::ppv3_subnodes()
{
    if (!WhenExpr || !ThenExpr)
        return;
    WhenExpr->ppv3(this, false, 0, 0, StartToken(), elUnknown);
    // The result is laid out against the WHEN token, not THEN.
    LayResult(ThenExpr, this, StartToken(), CaseOpt().CaseThenExprInNewline());
}

void TLzExpressionList::ppv3_linebreak()
{
    // Starts at 1 because a separator belongs to the item after it; items without one get no
    // break.
    for (int i = 1; i < Count(); ++i)
        if (TSourceToken* comma = fcList->Items(i).tokenBefore())
            LzFormatLfComma(Locations(), comma, CaseOpt().Createtable_Fieldlist_Style(),
                            CaseOpt().Createtable_Fieldlist_Comma_option(), 0, 0);
}

void TLzExpressionList::ppv3_subnodes()
{
    // Must use the same two options as ppv3_linebreak, or items and commas would be laid out for
    // different styles. The first item has no comma before it and takes no offset.
    const int offset =
        LzOffsetDueToLfComma(CaseOpt().Createtable_Fieldlist_Style(), CaseOpt().Createtable_Fieldlist_Comma_option());
    for (int i = 0; i < Count(); ++i)
        if (TLz_Node* item = fcList->NodeAt(i))
            item->ppv3(this, false, 0, i == 0 ? 0 : offset, nullptr, elUnknown);
}

void TLzExpressionList::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (int i = 0; i < Count(); ++i) {
            LzVisit(fcList->NodeAt(i), pVisitor);
            // The separator is stored on the next item, so it is fetched from i + 1 to be visited
            // between the two.
            if (i + 1 < Count())
                LzVisit(fcList->Items(i + 1).tokenBefore(), pVisitor);
        }
    });
}

bool TLzCaseWhenEnumerator::MoveNext()
{
    // With three arms the index stops at 2 and further calls return false; an empty list makes the
    // limit -1.
    if (lcIndex < lcList->Count() - 1) {
        ++lcIndex;
        return true;
    }
    return false;
}

// The index is passed on unchecked, so call this after MoveNext has returned true.
TLzCaseWhen* TLzCaseWhenEnumerator::GetCurrent() const { return lcList->GetValue(lcIndex); }
