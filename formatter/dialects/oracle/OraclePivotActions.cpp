/*
 * Turns the parts of a PIVOT or UNPIVOT into tree nodes, storing the tokens and subtrees it is
 * given without reading further input. The clause node takes the item list, and the operator node
 * then takes the clause. A column part goes into one of two fields, by whether it is a lone name,
 * so a reader must look at both.
 */
#include "dialects/oracle/OraclePivotActions.h"

#include "core/SourceToken.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "model/Parser.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/PivotNodes.h"
#include "tree/QueryNodes.h"
#include "tree/ValueNodes.h"

namespace {

// A column written alone is a name node; a parenthesised list stays an expression.
TLz_Attr* SingleColumn(TLz_Node* columns)
{
    // For FOR dept the expression wraps one name, which is returned; (a, b) gives null, as does a
    // null input, and the caller then keeps the whole node.
    TLzCustomExpression* e = columns ? columns->AsExpression() : nullptr;
    return e && e->oper == Expr_Attr && e->lexpr ? e->lexpr->AsAttr() : nullptr;
}

}  // namespace

TLz_Node* MakeOraclePivotClause(TLzCustomParser* p, TSourceToken* lparen, TLz_List* aggregates, TLz_Node* valueColumns,
                                TSourceToken* forTok, TLz_Node* columns, TSourceToken* in, TSourceToken* lparen2,
                                TLz_List* items, TSourceToken* rparen2, TSourceToken* rparen)
{
    auto* c = p->yaccmakenode<TLz_MssqlPivotClause>();
    c->_stLparen = lparen;
    if (aggregates && aggregates->Count() > 0) {
        // One aggregate without an alias is the T-SQL form; otherwise the list is kept and the
        // first call is the clause's aggregate.
        TLz_ResTarget* first = aggregates->NodeAt(0) ? aggregates->NodeAt(0)->AsResTarget() : nullptr;
        c->_ndFunc = first ? first->val : nullptr;
        // SUM(x) alone sets only _ndFunc; SUM(x) AS s, or two calls, sets the list too, since the
        // alias or second call would otherwise be lost.
        if (aggregates->Count() > 1 || (first && first->aliascluase))
            c->_lstAggregates = aggregates;
    }
    // PIVOT passes no value columns, so the else branch stores null.
    if (TLz_Attr* value = SingleColumn(valueColumns))
        c->_stValueColumn = value;
    else
        c->_ndValueColumns = valueColumns;
    c->_stFor = forTok;
    if (TLz_Attr* column = SingleColumn(columns))
        c->_stPivotColumn = column;
    else
        c->_ndPivotColumns = columns;
    c->_stIn = in;
    c->_stLparen2 = lparen2;
    c->_lstColumnlist = items;
    c->_stRparen2 = rparen2;
    c->_stRparen = rparen;
    return c;
}

TLz_Node* MakeOraclePivotTable(TLzCustomParser* p, TSourceToken* op, TLz_DummyNode* words, TLz_Node* clause,
                               TLz_Node* alias)
{
    auto* t = p->yaccmakenode<TLz_MssqlPivotTable>();
    t->_stPivot = op;
    // XML comes alone; INCLUDE | EXCLUDE comes with NULLS.
    if (words && !words->token2) {
        t->_stXml = words->token1;
    } else if (words) {
        t->_stNullsMode = words->token1;
        t->_stNulls = words->token2;
    }
    // A clause that is null or of another node type is stored as null.
    t->_ndPivotclause = dynamic_cast<TLz_MssqlPivotClause*>(clause);
    t->_ndAlias = alias;
    return t;
}

TLz_Node* MakeUnpivotItem(TLzCustomParser* p, TLz_Node* columns, TSourceToken* as, TSourceToken* label,
                          TSourceToken* lparen, TLz_List* labels, TSourceToken* rparen)
{
    TLz_Node* alias = nullptr;
    // Without AS the alias stays null, and label and labels are not used.
    if (as) {
        auto* a = static_cast<TLz_AliasClause*>(MakeAlias(p, as, nullptr, label));
        if (labels) {
            a->SetstLparen(lparen);
            a->SetlstAliasColumns(labels);
            a->SetstRParen(rparen);
        }
        alias = a;
    }
    return MakeTarget(p, columns, alias);
}
