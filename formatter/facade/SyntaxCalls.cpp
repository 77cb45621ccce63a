// The function calls for the public syntax view, placed in the text from the
// parse's call nodes.
#include "facade/SyntaxCalls.h"

#include "facade/SyntaxPlaces.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"
#include "tree/Node.h"
#include "tree/DottedName.h"
#include "tree/ValueNodes.h"

#include <algorithm>
#include <stdexcept>

namespace tidewell {
namespace {

// The one argument of a special form: "x AS type", "field FROM x" or "c FROM s".
TLzCustomExpression* FormArgument(TLz_FuncCall* call)
{
    if (!call->args || call->args->Count() != 1) return nullptr;
    auto* e = dynamic_cast<TLzCustomExpression*>(call->args->NodeAt(0));
    return e && e->oper == Expr_Other && e->opname && e->lexpr && e->rexpr ? e : nullptr;
}

// The word after the closing parenthesis that opens what follows it: IGNORE,
// KEEP, WITHIN or OVER.
TSourceToken* After(TSourceToken* rparen)
{
    TSourceTokenList* list = rparen->Container;
    for (int i = rparen->posinlist + 1; list && i < list->Count(); ++i)
        if (TSourceToken* t = (*list)[i]; IsSolidTokenType(t->TokenType)) return t;
    throw std::logic_error("nothing after the call");
}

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
        if (TLzCustomExpression* e = FormArgument(call); e && LzCompareText(e->opname->SourceCode, u"FROM") == 0) {
            n.operands = {at.Of(e->lexpr), at.Of(e->rexpr)};
            n.op2 = at.Of(e->opname);
            return;
        }
        if (call->FuncType == fntExtract && call->args) throw std::logic_error("EXTRACT without FROM");
        break;
    default: break;
    }
    for (int i = 0; call->args && i < call->args->Count(); ++i) {
        const TLzListItem& item = call->args->Items(i);
        if (item.node) n.operands.push_back(at.Of(item.node));
        else if (item.token) n.operands.push_back(at.Of(item.token));
        else throw std::logic_error("an argument without its text");
    }
}

}  // namespace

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
    int end = n.arguments.end;
    if (call->IgnoreNullsAfter() && call->stNulls()) end = std::max(end, at.End(call->stNulls()));
    if (TLz_Node* analytic = call->analyticFunction(); analytic && analytic->StartToken())
        end = std::max(end, at.Of(analytic).end);
    if (end > n.arguments.end) n.analytic = {at.Begin(After(call->_stRparen)), end};
    n.span = {n.keyword.begin, end};
    return n;
}

}  // namespace tidewell
