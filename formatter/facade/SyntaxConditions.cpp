// Whether an expression of a parse is a condition or a value, for the public
// syntax view's condition flag.
#include "facade/SyntaxConditions.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"

#include <string>
#include <string_view>
#include <vector>

namespace tidewell {

// A call of one of the functions that are conditions, not values.
static bool IsConditionCall(TLz_Node* node)
{
    TLz_FuncCall* call = node ? node->AsFuncCall() : nullptr;
    if (!call || (call->funcname() && !call->GetFunctionPrefix().empty())) return false;
    return IsOracleConditionFunction(call->GetFunctionName());
}

// Whether an expression is a condition rather than a value. AND and OR
// chains, NOT and parentheses are followed from a work list, not by
// recursion, so a long chain costs no stack.
bool IsSyntaxCondition(TLz_Node* node)
{
    std::vector<TLz_Node*> due{node};
    while (!due.empty()) {
        auto* e = dynamic_cast<TLzCustomExpression*>(due.back());
        due.pop_back();
        if (!e) return false;
        switch (e->oper) {
        case Expr_Comparison:
        case Expr_Assign:  // a = b in a select list
        case Expr_Between:
        case Expr_NotBetween:
        case Expr_In:
        case Expr_NotIn:
        case Expr_Like:
        case Expr_NotLike:
        case Expr_IsNull:
        case Expr_IsNotNull:
        case Expr_Exists:
        case Expr_isoftype: break;
        case Expr_AND:
        case Expr_OR:
            if (!e->lexpr || !e->rexpr) return false;
            due.push_back(e->lexpr), due.push_back(e->rexpr);
            break;
        case Expr_NOT: due.push_back(e->rexpr); break;
        case Expr_Parenthesis: due.push_back(e->lexpr); break;  // a list (a, b) is no condition
        case Expr_OP: {  // IS JSON, IS [NOT] A SET, IS EMPTY, MEMBER OF, SUBMULTISET OF
            const std::u16string_view op = e->opname ? std::u16string_view(e->opname->SourceCode) : std::u16string_view();
            if (LzCompareText(op, u"IS") != 0 && LzCompareText(op, u"MEMBER") != 0 && LzCompareText(op, u"SUBMULTISET") != 0)
                return false;
            break;
        }
        case Expr_FuncCall:
            if (e->opname || !IsConditionCall(e->lexpr)) return false;
            break;
        default: return false;
        }
    }
    return true;
}

}  // namespace tidewell
