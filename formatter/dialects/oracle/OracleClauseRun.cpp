/*
 * Holds an Oracle clause as an ordered run of parts, each a token, a token span, a node or a list,
 * and reads, visits and lays it out from that sequence. The rule actions at the end build it: each
 * takes the run so far, or makes one, and adds to it in source order, and the Attach functions
 * hang the result on a table reference or a query. Text, visiting and layout then walk the same
 * parts. For layout, ppv3_linebreak breaks before lead parts and stacks lists, while ppv3_subnodes
 * hands nodes and list items their own layout.
 */
#include "dialects/oracle/OracleClauseRun.h"

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/Parser.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"
#include "tree/NodeCast.h"
#include "tree/QueryNodes.h"

namespace {

// The tokens a span walks: what a node would visit (no blanks, line breaks or comments).
bool SpanVisits(const TSourceToken* t)
{
    return t && IsSolidTokenType(t->TokenType) && !IsCommentTokenType(t->TokenType);
}

// Joins with one space except after an opening bracket or before a closing one or a comma: the
// pieces "(", "a", ",", "b", ")" give "(a, b)". An empty piece adds nothing, not even the space.
void Glue(std::u16string& s, const std::u16string& piece)
{
    if (piece.empty())
        return;
    const bool glue = s.empty() || s.back() == u'(' || s.back() == u'[' || piece == u")" || piece == u"]" ||
                      piece == u",";
    s += (glue ? u"" : u" ") + piece;
}

}  // namespace

void TOracleClauseRun::AddToken(TSourceToken* t)
{
    if (t)
        FParts.push_back(Part{t});
}

// A lead part starts a new line in ppv3_linebreak when it stands after the body part.
void TOracleClauseRun::AddLead(TSourceToken* t)
{
    if (t) {
        FParts.push_back(Part{t});
        FParts.back().lead = true;
    }
}

void TOracleClauseRun::AddNode(TLz_Node* n)
{
    if (n) {
        FParts.push_back(Part{});
        FParts.back().node = n;
    }
}

// Only the two ends are stored; the tokens between are looked up in their container each time the
// span is read, so both ends must be in the same token list.
void TOracleClauseRun::AddSpan(TSourceToken* first, TSourceToken* last)
{
    if (!first || !last)
        return;
    FParts.push_back(Part{first, last});
}

void TOracleClauseRun::AddList(TLz_List* list, TListKind kind)
{
    // An empty list makes no part, so every part added here has a first item to measure and stack
    // from.
    if (!list || list->Count() == 0)
        return;
    FParts.push_back(Part{});
    FParts.back().list = list;
    FParts.back().kind = kind;
}

void TOracleClauseRun::Append(const TOracleClauseRun* other)
{
    if (!other)
        return;
    // The body index must be shifted before the insert, while FParts.size() is still this run's
    // own length: with 3 parts here and the other's body at 1, it becomes 4. A body already set
    // here wins.
    if (other->FBodyPart >= 0 && FBodyPart < 0)
        FBodyPart = static_cast<int>(FParts.size()) + other->FBodyPart;
    FParts.insert(FParts.end(), other->FParts.begin(), other->FParts.end());
}

TSourceToken* TOracleClauseRun::FirstTokenOf(const Part& p)
{
    if (p.token)
        return p.token;
    if (p.node)
        return p.node->StartToken();
    return p.list ? p.list->StartToken() : nullptr;
}

std::u16string TOracleClauseRun::SpanText(const Part& p) const
{
    std::u16string s;
    const TSourceTokenList* list = p.token->Container;
    // Without a common container the positions can't be compared, so the span shrinks to its first
    // token. VisitSpan falls back the same way, which keeps text and visit in step.
    if (!list || !p.spanEnd || p.spanEnd->Container != list)
        return p.token->SourceCode;
    for (int i = p.token->posinlist; i <= p.spanEnd->posinlist && i < list->Count(); ++i)
        if (TSourceToken* t = list->GetItem(i); SpanVisits(t))
            Glue(s, t->SourceCode);
    return s;
}

std::u16string TOracleClauseRun::GetAsText()
{
    std::u16string s;
    for (const Part& p : FParts) {
        if (p.token)
            Glue(s, p.spanEnd ? SpanText(p) : p.token->SourceCode);
        else if (p.node)
            Glue(s, LzTrim(LzNodeText(p.node, false)));
        else if (p.list)
            for (int i = 0; i < p.list->Count(); ++i) {
                // The separator is the token stored before the item, or a comma when the item has
                // none.
                if (i > 0)
                    Glue(s, p.list->Items(i).tokenBefore() ? p.list->Items(i).tokenBefore()->SourceCode : u",");
                Glue(s, LzTrim(LzNodeText(p.list->NodeAt(i), false)));
            }
    }
    return s;
}

void TOracleClauseRun::VisitSpan(const Part& p, TLzVisitorAbs* pVisitor)
{
    const TSourceTokenList* list = p.token->Container;
    if (!list || !p.spanEnd || p.spanEnd->Container != list) {
        LzVisit(p.token, pVisitor);
        return;
    }
    for (int i = p.token->posinlist; i <= p.spanEnd->posinlist && i < list->Count(); ++i)
        if (TSourceToken* t = list->GetItem(i); SpanVisits(t))
            LzVisit(t, pVisitor);
}

void TOracleClauseRun::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (const Part& p : FParts) {
            if (p.token && p.spanEnd)
                VisitSpan(p, pVisitor);
            else if (p.token)
                LzVisit(p.token, pVisitor);
            else if (p.node)
                LzVisit(p.node, pVisitor);
            else
                IterateListWithSeparators(p.list, pVisitor);
        }
    });
}

// One item a line under the first; the commas where the list's options put them.
void TOracleClauseRun::StackList(const Part& p)
{
    // Leaves the first item in place and lines up the later ones under it, at the column where the
    // list starts. With the asWrapped style the list gets no breaks from here.
    const TLzFmtOpt& o = *GlobalFmtOpt;
    const bool likeSelect = p.kind == TListKind::StackedLikeSelectList;
    const TAlignStyle style = likeSelect ? o.Select_Columnlist_Style() : o.DefaultAlignType();
    const TLinefeedsCommaOption comma = likeSelect ? o.Select_Columnlist_Comma() : o.DefaultCommaOption();
    if (style == asWrapped)
        return;
    const int column = LzTokenColumn(p.list->StartToken(), StartToken());
    for (int i = 1; i < p.list->Count(); ++i) {
        TSourceToken* sep = p.list->Items(i).tokenBefore();
        TLz_Node* item = p.list->NodeAt(i);
        // An item with no separator token stays where it is, since the break is set through the
        // separator.
        if (!sep || !item)
            continue;
        LzFormatLfComma(Locations(), sep, style, comma, column, i - 1);
        // When the comma ends the line, the item after it opens the next one and needs the
        // indentation itself.
        if (sep->pp_linebreakafter() > 0)
            if (TSourceToken* first = item->StartToken())
                first->Setpp_spacebefore(column);
    }
}

void TOracleClauseRun::ppv3_linebreak()
{
    TSourceToken* start = StartToken();
    if (!start)
        return;
    if (FOwnLine) {
        start->Setpp_linebreakbefore(1);
        start->Setpp_spacebefore(0);
    }
    // Leads line up under the body part, or under the first part when no valid body is set. The
    // loop starts one past it, so the body part and whatever comes before it stay on the opening
    // line.
    const int from = FBodyPart >= 0 && FBodyPart < static_cast<int>(FParts.size()) ? FBodyPart : 0;
    const int body = LzTokenColumn(FirstTokenOf(FParts[static_cast<std::size_t>(from)]), start);
    for (std::size_t i = static_cast<std::size_t>(from) + 1; i < FParts.size(); ++i)
        if (FParts[i].lead) {
            FParts[i].token->Setpp_linebreakbefore(1);
            FParts[i].token->Setpp_spacebefore(body);
        }
    // Lists come after the leads because StackList measures the column its list starts at, and a
    // lead before the list may just have moved to a new line.
    for (const Part& p : FParts)
        if (p.list && p.kind != TListKind::Inline)
            StackList(p);
}

void TOracleClauseRun::ppv3_subnodes()
{
    TSourceToken* start = StartToken();
    for (const Part& p : FParts) {
        // Each node and item is laid out relative to the run's first token.
        if (p.node)
            p.node->ppv3(this, false, 0, 0, start, elUnknown);
        for (int i = 0; p.list && i < p.list->Count(); ++i) {
            TLz_Node* item = p.list->NodeAt(i);
            // An item with an alias lays out its expression (a CASE over its lines); the alias
            // follows it.
            if (auto* target = dynamic_cast<TLz_ResTarget*>(item); target && target->val)
                item = target->val;
            if (item)
                item->ppv3(this, false, 0, 0, start, elUnknown);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Rule actions

TOracleClauseRun* ClauseRun(TLzCustomParser* p, TLz_Node* run)
{
    // Passing null starts a new run. A node of another type is not taken into the new run either,
    // so callers must pass what an earlier action returned.
    if (auto* r = dynamic_cast<TOracleClauseRun*>(run))
        return r;
    return p->yaccmakenode<TOracleClauseRun>();
}

TOracleClauseRun* RunTokens(TLzCustomParser* p, TLz_Node* run, std::initializer_list<TSourceToken*> tokens)
{
    TOracleClauseRun* r = ClauseRun(p, run);
    for (TSourceToken* t : tokens)
        r->AddToken(t);
    return r;
}

// The lead is the first token that is present: for {null, A, B} the null is skipped, A becomes the
// lead and B a plain token. This lets a rule pass an optional first word.
TOracleClauseRun* RunLead(TLzCustomParser* p, TLz_Node* run, std::initializer_list<TSourceToken*> tokens)
{
    TOracleClauseRun* r = ClauseRun(p, run);
    bool first = true;
    for (TSourceToken* t : tokens) {
        if (first && t)
            r->AddLead(t);
        else
            r->AddToken(t);
        first = first && !t;
    }
    return r;
}

TOracleClauseRun* RunJoin(TLzCustomParser* p, TLz_Node* run, TLz_Node* other)
{
    TOracleClauseRun* r = ClauseRun(p, run);
    // Joining a run to itself is skipped, as Append would insert a vector's own range into it. The
    // parts are copied, so the other run keeps its own.
    if (auto* o = dynamic_cast<TOracleClauseRun*>(other); o && o != r)
        r->Append(o);
    return r;
}

TOracleClauseRun* RunHolder(TLzCustomParser* p, TLz_Node* run, TLz_Node* holder)
{
    TOracleClauseRun* r = ClauseRun(p, run);
    auto* h = dynamic_cast<TLz_DummyNode*>(holder);
    if (!h)
        return r;
    // The holder's raw tokens all go before its list, the first as a lead; the list is Inline, so
    // ppv3_linebreak doesn't stack it.
    for (int i = 0; i < h->RawTokenCount(); ++i) {
        if (i == 0)
            r->AddLead(h->RawToken(i));
        else
            r->AddToken(h->RawToken(i));
    }
    r->AddList(h->list1, TOracleClauseRun::TListKind::Inline);
    return r;
}

void AttachRowPattern(TLz_Node* tableRef, TLz_Node* run)
{
    if (TLz_TableRef* ref = tableRef ? tableRef->AsTableRef() : nullptr)
        ref->SetndRowPattern(run);
}

void AttachModelClause(TLz_Node* query, TLz_Node* run)
{
    // A null run leaves the query's present model clause alone, whereas AttachRowPattern passes
    // null on.
    if (auto* q = LzNodeCast<TLz_SelectStmt>(query); q && run)
        q->_ndModelClause = run;
}

TLz_Node* LeadRun(TLz_Node* run)
{
    if (auto* r = dynamic_cast<TOracleClauseRun*>(run))
        r->LeadFirstPart();
    return run;
}

// The rules stack by the default alignment and comma options, not the select list's. With no rules
// the list adds no part and the parentheses stand side by side.
TOracleClauseRun* RulesRun(TLzCustomParser* p, TLz_Node* run, std::initializer_list<TSourceToken*> words,
                           TSourceToken* lparen, TLz_List* rules, TSourceToken* rparen)
{
    TOracleClauseRun* r = RunTokens(p, run, words);
    r->AddToken(lparen);
    r->AddList(rules, TOracleClauseRun::TListKind::StackedByDefault);
    r->AddToken(rparen);
    return r;
}
