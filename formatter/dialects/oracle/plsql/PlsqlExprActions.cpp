/*
 * Each helper builds a payload node, such as an object access, array access or call, and hands it
 * to yaccmakeA_Expr as the left operand of a tagged expression. Separators are mostly hung on the
 * node that follows them, as TokenBefore, instead of becoming nodes of their own. Parsed pieces
 * are linked into the new nodes, not copied, so setting a separator changes the node passed in.
 */
#include "dialects/oracle/plsql/PlsqlExprActions.h"

#include "tree/DottedName.h"
#include "tree/FuncCall.h"
#include "core/SourceToken.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "dialects/oracle/plsql/PlsqlParser.h"
#include "tree/Expression.h"
#include "tree/ObjectAccess.h"

namespace {

TLzCustomExpression* Parenthesised(TLzParserOraclePlsql* p, TSourceToken* lparen, TLz_Node* inner, TSourceToken* rparen)
{
    TLzCustomExpression* e = p->yaccmakeA_Expr(Expr_Parenthesis, nullptr, inner, nullptr);
    SetParens(e, lparen, rparen);
    return e;
}

}  // namespace

TLz_List* PlsqlPrependItem(TLzParserOraclePlsql* p, TLz_Node* first, TSourceToken* comma, TLz_List* rest)
{
    TLz_List* list = p->yaccmakeList1(first, true);
    if (!rest)
        return list;
    // Rest's items move over one by one, and only its first lacks a separator. For a, b, c the
    // list starts as a, then b receives this comma and c keeps the one it came with.
    for (int i = 0; i < rest->Count(); ++i) {
        TLz_Node* item = rest->NodeAt(i);
        if (i == 0 && item)
            item->TokenBefore = comma;
        list = p->yacclappend(list, item, true);
    }
    return list;
}

TLz_Node* PlsqlMakeObjectAccess(TLzParserOraclePlsql* p, TSourceToken* lparen, TLz_Node* expr, TSourceToken* rparen,
                                TSourceToken* dot, TLz_Attr* member, TSourceToken* callLparen, TLz_List* args,
                                TSourceToken* callRparen, bool isCall)
{
    auto* access = p->yaccmakenode<TLzObjectAccess>();
    access->expr = Parenthesised(p, lparen, expr, rparen);
    // The flag decides, not args, since m() may come with null args and is still a call. A call
    // goes into functionList and a plain member into attr_name, and the dot sits before whichever
    // was built.
    if (isCall) {
        TLz_Node* call = MakeCall(p, member, callLparen, nullptr, args, callRparen);
        call->TokenBefore = dot;
        access->functionList->Add(call);
    } else {
        member->TokenBefore = dot;
        access->attr_name = member;
    }
    return p->yaccmakeA_Expr(Expr_ObjectAccess, nullptr, access, nullptr);
}

TLz_Node* PlsqlMakeCallMembers(TLzParserOraclePlsql* p, TLz_Node* call, TSourceToken* dot, TLz_List* members)
{
    auto* access = p->yaccmakenode<TLzObjectAccess>();
    access->expr = p->yaccmakeA_Expr(Expr_FuncCall, nullptr, call, nullptr);
    if (members && members->Count() > 0)
        members->NodeAt(0)->TokenBefore = dot;
    access->exprList = members;
    return p->yaccmakeA_Expr(Expr_ObjectAccess, nullptr, access, nullptr);
}

TLz_Node* PlsqlMakeMemberCall(TLzParserOraclePlsql* p, TSourceToken* member, TSourceToken* lparen, TLz_List* args,
                              TSourceToken* rparen)
{
    TLz_Node* call = MakeCall(p, p->yaccmakeAttrFromSourceToken(member), lparen, nullptr, args, rparen);
    return p->yaccmakeA_Expr(Expr_FuncCall, nullptr, call, nullptr);
}

TLz_Node* PlsqlMakeArrayAccess(TLzParserOraclePlsql* p, TLz_Attr* name, TSourceToken* lparen1, TLz_List* first,
                               TSourceToken* rparen1, TSourceToken* lparen2, TLz_Node* second, TSourceToken* rparen2,
                               TSourceToken* dot, TLz_Attr* member)
{
    auto* access = p->yaccmakenode<TLzArrayAccess>();
    access->array_name = name;
    // In a(1)(2) the 1 is taken out of its list and parenthesised directly, giving axis1 the same
    // shape as axis2. In a(1, 2)(3) the list goes to MakeParenthesis whole, as does a null or
    // empty one.
    if (first && first->Count() == 1)
        access->axis1 = Parenthesised(p, lparen1, first->NodeAt(0), rparen1);
    else
        access->axis1 = AsExpr(MakeParenthesis(p, lparen1, first, rparen1));
    access->axis2 = Parenthesised(p, lparen2, second, rparen2);
    access->_stDot = dot;
    access->attr_name = member;
    return p->yaccmakeA_Expr(Expr_ArrayAccess, nullptr, access, nullptr);
}

TLz_Node* PlsqlMakeDoubleStar(TLzParserOraclePlsql* p, TLz_Node* operand, TSourceToken* star1, TSourceToken* star2,
                              TSourceToken* number)
{
    TLzCustomExpression* e = p->yaccmakeA_Expr(Expr_DoubleStar, star1, operand, p->yaccmakeAttrExprFromColId(number));
    // The operator slot holds one token, so the second star is kept only through the raw tokens.
    // Add them in source order.
    e->RawTokens()->Add(star1);
    e->RawTokens()->Add(star2);
    return e;
}
