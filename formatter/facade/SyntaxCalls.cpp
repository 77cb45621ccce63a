// The function calls for the public syntax view, placed in the text from the
// parse's call nodes.
#include "facade/SyntaxCalls.h"

#include "facade/SyntaxColumns.h"
#include "facade/SyntaxPlaces.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/ClauseNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"
#include "tree/OracleElement.h"
#include "tree/Node.h"
#include "tree/DottedName.h"
#include "tree/TypeName.h"
#include "tree/ValueNodes.h"

#include <algorithm>
#include <stdexcept>

namespace tidewell {
namespace {

// The one argument of a special form: "x AS type", "field FROM x" or "c FROM s".
TLzCustomExpression* FormArgument(TLz_FuncCall* call)
{
    // Null for anything but a single argument that the parse made one expression with a joining
    // word and both sides. CAST(x AS t) gives the expression whose opname is AS; TRIM(x) and f(a,
    // b) give null, which callers must expect.
    if (!call->args || call->args->Count() != 1) return nullptr;
    auto* e = dynamic_cast<TLzCustomExpression*>(call->args->NodeAt(0));
    return e && e->oper == Expr_Other && e->opname && e->lexpr && e->rexpr ? e : nullptr;
}

// The word after the closing parenthesis that opens what follows it: IGNORE,
// KEEP, WITHIN or OVER.
TSourceToken* After(TSourceToken* rparen)
{
    // The search starts one past the parenthesis in its own token list, so posinlist must match
    // that list. A token without a list falls through to the throw.
    TSourceTokenList* list = rparen->Container;
    for (int i = rparen->posinlist + 1; list && i < list->Count(); ++i)
        if (TSourceToken* t = (*list)[i]; IsSolidTokenType(t->TokenType)) return t;
    throw std::logic_error("nothing after the call");
}

// Fills n.operands, and op2 when a special form has a joining word. CAST, and the FROM forms,
// return early with exactly two operands; everything else drops to the loop at the end.
void Arguments(SyntaxPlaces& at, TLz_FuncCall* call, SyntaxNode& n)
{
    switch (call->FuncType) {
    case fntCast:
        if (!call->castExpr() || !call->funcTypename() || !FormArgument(call)) throw std::logic_error("CAST without its parts");
        n.operands = {at.Of(call->castExpr()), at.Of(call->funcTypename())};
        n.op2 = at.Of(FormArgument(call)->opname);
        return;
    case fntExtract:
    case fntTrim:
        // TRIM(x) has no FROM and is listed like an ordinary call's argument, so a missing form is
        // no error for it.
        if (TLzCustomExpression* e = FormArgument(call); e && LzCompareText(e->opname->SourceCode, u"FROM") == 0) {
            n.operands = {at.Of(e->lexpr), at.Of(e->rexpr)};
            n.op2 = at.Of(e->opname);
            return;
        }
        // EXTRACT with arguments must have matched above; with no argument list it passes on and
        // gets no operands.
        if (call->FuncType == fntExtract && call->args) throw std::logic_error("EXTRACT without FROM");
        break;
    default: break;
    }
    // An item holds either a node or a bare token, and either one becomes an operand, keeping the
    // written order.
    for (int i = 0; call->args && i < call->args->Count(); ++i) {
        const TLzListItem& item = call->args->Items(i);
        if (item.node) n.operands.push_back(at.Of(item.node));
        else if (item.token) n.operands.push_back(at.Of(item.token));
        else throw std::logic_error("an argument without its text");
    }
}

// A SortItem per key of an ORDER BY holder: the item, its expression, its NULLS FIRST | LAST.
void SortKeys(SyntaxPlaces& at, TLz_DummyNode* order, SyntaxNode& clause)
{
    // A missing holder or an empty list adds nothing, so callers pass their sort clause unchecked.
    for (int i = 0; order && order->list1 && i < order->list1->Count(); ++i) {
        auto* sort = dynamic_cast<TLz_SortGroupBy*>(order->list1->NodeAt(i));
        if (!sort || !sort->node) throw std::logic_error("a sort key without its expression");
        SyntaxNode item;
        item.kind = SyntaxKind::SortItem;
        item.span = at.Of(sort);
        if (sort->useOp) item.op = at.Of(sort->useOp);
        SyntaxNode value;
        value.span = at.Of(sort->node);
        item.children.push_back(value);
        // The count is tested before the two words are read, since RawToken(1) needs a second
        // token.
        if (TLz_DummyNode* nulls = sort->HasNulls() && sort->_usenulls->RawTokenCount() >= 2 ? sort->_usenulls : nullptr) {
            SyntaxNode n;
            n.kind = SyntaxKind::Nulls;
            n.span = at.Of(nulls->RawToken(0), nulls->RawToken(1));
            n.keyword = at.Of(nulls->RawToken(0));
            n.op = at.Of(nulls->RawToken(1));
            // The sort node's own span may stop before NULLS LAST, so the item is widened to keep
            // this child inside it.
            item.span.end = std::max(item.span.end, n.span.end);
            item.children.push_back(n);
        }
        clause.children.push_back(std::move(item));
    }
}

// Covers the opening word through the closing parenthesis; the caller adds op, operands and sort
// keys afterwards through out.back().
SyntaxNode Clause(SyntaxPlaces& at, SyntaxKind kind, TSourceToken* first, TSourceToken* lparen, TSourceToken* rparen)
{
    SyntaxNode c;
    c.kind = kind;
    c.keyword = at.Of(first);
    c.arguments = at.Of(lparen, rparen);
    c.span = {c.keyword.begin, c.arguments.end};
    return c;
}

// KEEP, WITHIN GROUP and OVER after the call's parenthesis, in the order of the text.
void Clauses(SyntaxPlaces& at, TLz_AnalyticFunction* a, std::vector<SyntaxNode>& out)
{
    if (auto* keep = dynamic_cast<TLz_KeepDenseRankClause*>(a->_ndKeepDenseRank); keep && keep->_stLparen && keep->_stRparen) {
        out.push_back(Clause(at, SyntaxKind::Keep, keep->_stKeep, keep->_stLparen, keep->_stRparen));
        if (keep->_stFirst) out.back().op = at.Of(keep->_stFirst);
        SortKeys(at, keep->_ndSortClause, out.back());
    }
    if (a->_stWithin && a->_stLparen2 && a->_stRparen2) {
        out.push_back(Clause(at, SyntaxKind::WithinGroup, a->_stWithin, a->_stLparen2, a->_stRparen2));
        SortKeys(at, a->_withingroupsortclause, out.back());
    }
    // OVER with a window name makes no Over clause here, though SyntaxCall still counts the
    // analytic node's end in the call's span.
    if (a->_stOver && a->_stLparen && a->_stRparen && !a->_stWindowName) {
        out.push_back(Clause(at, SyntaxKind::Over, a->_stOver, a->_stLparen, a->_stRparen));
        for (int i = 0; a->_partitionExprList && i < a->_partitionExprList->Count(); ++i)
            if (TLz_Node* e = a->_partitionExprList->NodeAt(i)) out.back().operands.push_back(at.Of(e));
        SortKeys(at, a->_sortclause, out.back());
        if (a->_ndWindAggr && a->_ndWindAggr->token1) out.back().op = at.Of(a->_ndWindAggr->token1);
    }
}

}  // namespace

// Must hold before SyntaxCall is used, because that function reads the name and both parentheses
// without testing them.
bool IsSyntaxCall(TLz_FuncCall* call)
{
    switch (call->FuncType) {
    case fntNormal:
    case fntCast:
    case fntExtract:
    case fntTrim:
    case fntTranslate: break;
    default: return false;
    }
    return call->funcname() && call->_stLparen && call->_stRparen;
}

SyntaxNode SyntaxCall(SyntaxPlaces& at, TLz_FuncCall* call)
{
    SyntaxNode n;
    n.kind = SyntaxKind::Call;
    n.keyword = at.Of(call->funcname());
    n.arguments = at.Of(call->_stLparen, call->_stRparen);
    if (TSourceToken* prefix = call->stArgPrefix()) n.op = at.Of(prefix);
    Arguments(at, call, n);
    // Starts at the closing parenthesis and can only grow, as each part found after it pushes it
    // further.
    int end = n.arguments.end;
    // The pair is recorded wherever it stands, but only one written after the parenthesis moves
    // the end.
    if (call->stIgnore() && call->stNulls()) n.nulls = {at.Begin(call->stIgnore()), at.End(call->stNulls())};
    if (call->IgnoreNullsAfter() && call->stNulls()) end = std::max(end, at.End(call->stNulls()));
    if (TLz_AnalyticFunction* analytic = call->analyticFunction(); analytic && analytic->StartToken()) {
        end = std::max(end, at.Of(analytic).end);
        Clauses(at, analytic, n.clauses);
    }
    // For SUM(x) OVER (ORDER BY y), end has moved to the last parenthesis, so analytic runs from
    // OVER to there. For a bare f(x) the ends are equal and After is not asked, since it would
    // return an unrelated word or throw.
    if (end > n.arguments.end) n.analytic = {at.Begin(After(call->_stRparen)), end};
    n.span = {n.keyword.begin, end};
    return n;
}

std::optional<SyntaxNode> SyntaxCastType(SyntaxPlaces& at, TLz_FuncCall* call)
{
    if (call->FuncType != fntCast) return std::nullopt;
    auto* type = dynamic_cast<TLz_TypeName*>(call->funcTypename());
    if (!type || !type->StartToken()) return std::nullopt;
    // The type's own first token serves as the first word. CAST(x AS NUMBER(10,-2)) gives the
    // operands 10 and -2, the sign being part of the scale's span.
    return SyntaxDataType(at, at.Of(type->StartToken()), type);
}

}  // namespace tidewell
