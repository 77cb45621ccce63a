/*
 * Turns reductions of the Oracle grammar into tree nodes for queries, joins, expressions, calls,
 * datatypes and table references. Small builders return a node or a TLz_DummyNode holder, and a
 * later builder or setter reads the holder's slots, or its raw tokens by position, into the final
 * node. Written words survive as token pointers, in named fields or as raw tokens, where order
 * matters. A query block is finished in steps: MakeQueryBlock, SetQueryTail, then the trailing
 * clauses, parentheses and WITH. Many setters leave a null node, or one of another kind,
 * unchanged.
 */
#include "dialects/oracle/OracleGrammarActions.h"

#include <climits>
#include <stdexcept>

#include "tree/DottedName.h"
#include "tree/FuncCall.h"
#include "core/LzText.h"
#include "tree/NodeCast.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/StmtClauses.h"
#include "tree/CaseExpression.h"
#include "tree/ClauseNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ObjectAccess.h"
#include "tree/OracleElement.h"
#include "tree/OracleTableClauses.h"
#include "tree/QueryNodes.h"
#include "tree/TableSample.h"
#include "tree/ValueNodes.h"
#include "model/XmlElementNode.h"
#include "tree/XmlFuncNodes.h"

namespace {

// Skips a null node or token, so optional words need no test at the call. A skipped word leaves no
// gap: the tokens after it move up one index, which matters to code that reads raw tokens by
// position.
void AddRaw(TLz_Node* node, TSourceToken* t)
{
    if (node && t)
        node->AddRawToken(t);
}

}  // namespace

// Unpacks the operand wrappers, so a rule can pass a node or another accepted operand directly and
// still reach yaccmakeA_Expr with plain pointers.
TLz_Node* E(TLzCustomParser* p, TLzOpType oper, TLzOpTok op, TLzOperand left, TLzOperand right)
{
    return p->yaccmakeA_Expr(oper, op.t, left.n, right.n);
}

void Raw(TLzYYSType& target, const TLzYYSType& a) { AddRaw(target.yyTLz_Node, a.yyTSourceToken); }
// The longer overloads forward to the shorter ones from left to right, so the tokens are added in
// argument order.
void Raw(TLzYYSType& target, const TLzYYSType& a, const TLzYYSType& b)
{
    Raw(target, a);
    Raw(target, b);
}
void Raw(TLzYYSType& target, const TLzYYSType& a, const TLzYYSType& b, const TLzYYSType& c)
{
    Raw(target, a, b);
    Raw(target, c);
}
void Raw(TLzYYSType& target, const TLzYYSType& a, const TLzYYSType& b, const TLzYYSType& c, const TLzYYSType& d)
{
    Raw(target, a, b, c);
    Raw(target, d);
}

// The words become raw tokens, not token1 to token3. Readers such as MakeOver therefore fetch them
// with RawToken(0) and RawToken(1).
TLz_DummyNode* MakeHolder(TLzCustomParser* p, TSourceToken* t1, TSourceToken* t2, TSourceToken* t3)
{
    auto* d = p->yaccmakenode<TLz_DummyNode>();
    AddRaw(d, t1);
    AddRaw(d, t2);
    AddRaw(d, t3);
    return d;
}

// The separator is stored on the item that follows it, not as a list entry, so Count() counts
// items alone: a, b gives two entries, with the comma on b.
TLz_List* AppendItem(TLzCustomParser* p, TLz_List* list, TSourceToken* comma, TLz_Node* item)
{
    if (item)
        item->TokenBefore = comma;
    return p->yacclappend(list, item, true);
}

TLz_List* AppendItem(TLzCustomParser* p, TLz_List* list, TSourceToken* separator, TSourceToken* item)
{
    if (item)
        item->SetTokenBefore(separator);
    return p->yacclappend(list, item, true);
}

// The comma after the new first argument belongs to the item that was first until now. For a, b, c
// with b, c as rest, b receives the comma and then a is put in front.
TLz_List* PrependArgument(TLzCustomParser* p, TLz_Node* first, TSourceToken* comma, TLz_List* rest)
{
    if (rest && rest->Count() > 0) {
        // List entries can be nodes or bare tokens, so the token is tried when no node is found.
        // This must happen before the lists are joined, while the old first item is still at index
        // 0.
        if (TLz_Node* second = rest->NodeAt(0))
            second->TokenBefore = comma;
        else if (TSourceToken* word = rest->TokenAt(0))
            word->SetTokenBefore(comma);
    }
    return p->yaccnconc(p->yaccmakeList1(first, true), rest);
}

TLz_Node* MakeDistinct(TLzCustomParser* p, TDistinctType kind, TSourceToken* keyword)
{
    auto* d = p->yaccmakenode<TLz_SelectDistinct>();
    d->DistinctType = kind;
    d->st = keyword;
    AddRaw(d, keyword);
    return d;
}

TLz_Node* MakeQueryBlock(TLzCustomParser* p, TSourceToken* selectTok, TLz_Node* distinct, TLz_List* targets,
                         TLz_DummyNode* into, TLz_DummyNode* from, TLz_DummyNode* where)
{
    auto* s = p->yaccmakenode<TLz_SelectStmt>();
    s->SelectToken = selectTok;
    s->SelectDistinct = LzNodeCast<TLz_SelectDistinct>(distinct);
    s->targetList = targets;
    // The holder keeps the INTO clause as written and intoclause its list. An int1 of 2 in the
    // holder marks a bulk INTO. FROM and WHERE below are stored in the same double form.
    s->_intoclauseNode = into;
    s->intoclause = into ? into->list1 : nullptr;
    s->_isbulkinto = into && into->int1 == 2;
    s->_fromClauseNode = from;
    s->fromClause = from ? from->list1 : nullptr;
    s->_whereClauseNode = where;
    s->whereClause = where ? where->node1 : nullptr;
    // GROUP BY and HAVING come with the query's tail (SetQueryTail, which every rule that makes a
    // query block calls right after): no holders are made here only to be dropped there.
    AddRaw(s, selectTok);
    return s;
}

// Adds ORDER BY and a locking clause to a query that is already built, possibly inside
// parentheses. A node that is no select statement is ignored.
void AttachTrailing(TLz_Node* query, TLz_DummyNode* sortHolder, TLz_Node* forUpdate)
{
    auto* s = LzNodeCast<TLz_SelectStmt>(query);
    if (!s)
        return;
    MergeSelectOptions(s, sortHolder ? sortHolder->list1 : nullptr, forUpdate, nullptr);
    // The parentheses counted so far enclose the part before the trailing clause; a locking
    // clause alone keeps them too, as ORDER BY does.
    if (s->subqueryNested > 0) {
        // For (SELECT ...) ORDER BY x, the count 1 moves to subqueryNestedBeforeOrderby and
        // subqueryNested restarts at 0. Parentheses added later then count as enclosing the ORDER
        // BY as well.
        s->subqueryNestedBeforeOrderby += s->subqueryNested;
        s->subqueryNested = 0;
    }
    // An earlier sort holder stays in place when this call brings none.
    if (sortHolder)
        s->_sortclauseNode = sortHolder;
}

// The tail holder has fixed slots: node1 the sort holder, node2 the row limit, node3 the locking
// clause. The first two are cast unchecked, so they must be TLz_DummyNode or null. AttachTrailing
// runs even if only a limit is present, so the parentheses counted so far move in that case too.
void AttachRowLimit(TLz_Node* query, TLz_DummyNode* tail)
{
    auto* s = LzNodeCast<TLz_SelectStmt>(query);
    if (!s || !tail)
        return;
    AttachTrailing(s, static_cast<TLz_DummyNode*>(tail->node1), tail->node3);
    auto* limit = static_cast<TLz_DummyNode*>(tail->node2);
    // A limit holder built with raw tokens alone gets its first word in token1 as well; a token1
    // set earlier is kept.
    if (limit && !limit->token1)
        limit->token1 = limit->RawToken(0);
    s->_ndFetchFirst = limit;
}

TLz_Node* MakeSortItem(TLzCustomParser* p, TLz_Node* expr, TSourceToken* order, TLz_DummyNode* nulls)
{
    auto* item = p->yaccmakenode<TLz_SortGroupBy>();
    item->node = expr;
    item->useOp = order;
    item->_usenulls = nulls;
    // 0 stands for no NULLS part; otherwise the holder's int1 tells which one was written.
    item->usenulls = nulls ? nulls->int1 : 0;
    return item;
}

TLz_Node* MakeForUpdate(TLzCustomParser* p, int type, TLz_List* columns, TLz_DummyNode* wait)
{
    auto* f = p->yaccmakenode<TLz_for_update_clause>();
    f->updatetype = type;
    f->updatelist = columns;
    f->waitoption = wait;
    return f;
}

// startFirst records whether START WITH was written before CONNECT BY; the two conditions are
// passed in a fixed order and do not show it.
TLz_Node* MakeHierarchy(TLzCustomParser* p, TSourceToken* start, TSourceToken* with, TSourceToken* connect,
                        TSourceToken* by, TSourceToken* nocycle, TLz_Node* connectBy, TLz_Node* startWith,
                        bool startFirst)
{
    auto* h = p->yaccmakenode<TLz_hierarchial_query_clause>();
    h->setElement(start, with, connect, by, nocycle, connectBy, startWith, startFirst);
    return h;
}

// Packs two optional clauses into one value for SetQueryTail: node1 is GROUP BY, node2 HAVING, and
// either can be null.
TLz_DummyNode* MakeGroupHaving(TLzCustomParser* p, TLz_DummyNode* group, TLz_DummyNode* having)
{
    auto* pair = p->yaccmakenode<TLz_DummyNode>();
    pair->node1 = group;
    pair->node2 = having;
    return pair;
}

TLz_Node* MakeGroupItem(TLzCustomParser* p, TLz_Node* expr)
{
    auto* item = p->yaccmakenode<TLzGroupByItem>();
    item->_ndExpr = expr;
    return item;
}

// Unpacks the pair from MakeGroupHaving. A null pair means that neither clause was written.
void SetQueryTail(TLz_Node* query, TLz_Node* hierarchy, TLz_DummyNode* groupHaving)
{
    SetQueryTail(query, hierarchy, groupHaving ? LzNodeCast<TLz_DummyNode>(groupHaving->node1) : nullptr,
                 groupHaving ? LzNodeCast<TLz_DummyNode>(groupHaving->node2) : nullptr);
}

// Assigns all five fields, so a second call replaces the earlier tail and a null argument clears
// its clause.
void SetQueryTail(TLz_Node* query, TLz_Node* hierarchy, TLz_DummyNode* group, TLz_DummyNode* having)
{
    auto* s = LzNodeCast<TLz_SelectStmt>(query);
    if (!s)
        return;
    s->hierarchial_query_clause = hierarchy;
    s->_groupClausenode = group;
    s->groupClause = group ? group->list1 : nullptr;
    s->_havingClauseNode = having;
    s->havingClause = having ? having->node1 : nullptr;
}

TLz_Node* MakeJoin(TLzCustomParser* p, TJoinType type, TLz_Node* left, TLz_Node* right, TLz_Node* qual,
                   TLz_DummyNode* typeHolder)
{
    auto* j = p->yaccmakenode<TLz_JoinExpr>();
    // A holder from MakeJoinType overrules the type argument, which counts only when the holder is
    // null.
    j->jointype = typeHolder ? static_cast<TJoinType>(typeHolder->int1) : type;
    j->larg = left;
    j->rarg = right;
    j->quals = qual;
    j->_join_type = typeHolder;
    return j;
}

TLz_DummyNode* MakeJoinType(TLzCustomParser* p, TJoinType plain, TJoinType outer, TSourceToken* word,
                            TSourceToken* outerTok)
{
    auto* d = p->yaccmakenode<TLz_DummyNode>();
    // The word OUTER picks between two join types: LEFT JOIN gets the plain value and LEFT OUTER
    // JOIN the outer one, so the written form can be told from int1 alone.
    d->int1 = outerTok ? outer : plain;
    d->token1 = word;
    d->token2 = outerTok;
    return d;
}

// kind tells which of the two is meaningful, the name list or the condition; both are stored as
// passed.
TLz_Node* MakeJoinQual(TLzCustomParser* p, int kind, TLz_List* names, TLz_Node* condition)
{
    auto* q = p->yaccmakenode<TLz_JoinQual>();
    q->joinqualtype = kind;
    q->namelist = names;
    q->expr = condition;
    return q;
}

TLz_Node* MakeCte(TLzCustomParser* p, TLz_Attr* name, TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen,
                  TSourceToken* asTok, TLz_Node* query)
{
    auto* c = p->yaccmakenode<TLz_Common_table_expression>();
    c->_ndTablename = name;
    c->_stlparen = lparen;
    c->_lstNamelist = columns;
    c->_strparen = rparen;
    c->_stAs = asTok;
    c->_ndSelect_with_parens = query;
    return c;
}

// A query that is no select statement loses the clause without an error.
void SetWith(TLz_Node* query, TSourceToken* with, TLz_List* entries)
{
    if (auto* s = LzNodeCast<TLz_SelectStmt>(query)) {
        s->_stWith = with;
        s->_lstCommon_table_expressions = entries;
    }
}

void SetWithDeclarations(TLzCustomParser* p, TLz_Node* query, TSourceToken* with, TLz_Node* declarations,
                         TLz_List* entries)
{
    // The query's WITH list is read even when it has no entries, so that the declarations have
    // their place before them.
    SetWith(query, with, entries ? entries : p->yaccmakenode<TLz_List>());
    if (auto* s = LzNodeCast<TLz_SelectStmt>(query))
        s->_ndWithDeclarations = declarations;
}

// Keeps the raw tokens ordered as opening parentheses from outer to inner, closing ones from inner
// to outer, then the query's own tokens. The query node itself is reused; only its counters and
// tokens show the nesting.
void WrapQueryInParens(TLzCustomParser*, TLz_Node* query, TSourceToken* lparen, TSourceToken* rparen,
                       TLz_DummyNode* restriction)
{
    auto* s = LzNodeCast<TLz_SelectStmt>(query);
    if (!s)
        return;
    TSourceTokenList* raw = s->RawTokens();
    // Each earlier pair takes two places at the front, and both counters are needed because
    // AttachTrailing moves pairs from one to the other. With no pair, SELECT becomes ( ) SELECT.
    // With one pair the position is 2, and the result is (2 (1 )1 )2 SELECT.
    const int pos = 2 * (s->subqueryNested + s->subqueryNestedBeforeOrderby);
    // The closing parenthesis goes in first, because the position was computed before the opening
    // one shifts the list by one. The bound covers a list shorter than the counters suggest.
    raw->Insert(pos < raw->Count() ? pos : raw->Count(), rparen);
    raw->Insert(0, lparen);
    if (restriction)
        s->_ndSubqueryRestrictionClause = restriction;
    ++s->subqueryNested;
}

TLz_DummyNode* MakeRestriction(TLzCustomParser* p, int kind, TSourceToken* with, TSourceToken* w2, TSourceToken* w3,
                               TLz_DummyNode* constraint)
{
    TLz_DummyNode* h = MakeHolder(p, with, w2, w3);
    h->int1 = kind;
    if (constraint) {
        // The constraint's words follow the WITH words in the same raw list, and its second raw
        // token, the name, is also kept as text in str1. Without a constraint str1 is not
        // assigned.
        for (int i = 0; i < constraint->RawTokenCount(); ++i)
            h->RawTokens()->Add(constraint->RawToken(i));
        if (TSourceToken* name = constraint->RawToken(1))
            h->str1 = name->SourceCode;
    }
    return h;
}

TLz_Node* MakeDistinctOn(TLzCustomParser* p, TSourceToken* distinct, TSourceToken* on, TSourceToken* lparen,
                         TLz_List* exprs, TSourceToken* rparen)
{
    // Has the same layout as MakeDistinct, with the keyword both in st and first among the raw
    // tokens. The expressions go into exprlist, their parentheses into the raw tokens.
    auto* d = p->yaccmakenode<TLz_SelectDistinct>();
    d->DistinctType = dtDistinctOn;
    d->st = distinct;
    d->exprlist = exprs;
    AddRaw(d, distinct);
    AddRaw(d, on);
    AddRaw(d, lparen);
    AddRaw(d, rparen);
    return d;
}

TLz_Node* MakeTableRef(TLzCustomParser* p, TLz_Node* name, TLz_Node* alias)
{
    auto* t = p->yaccmakenode<TLz_TableRef>();
    t->name = name;
    t->_newalias = LzNodeCast<TLz_AliasClause>(alias);
    return t;
}

TLz_Node* MakeAlias(TLzCustomParser* p, TSourceToken* asTok, TLz_List* nameParts, TSourceToken* stringTok)
{
    auto* a = p->yaccmakenode<TLz_AliasClause>();
    // Records whether the word AS was written, apart from whether there is an alias at all.
    a->_withas = asTok != nullptr;
    if (asTok)
        a->_stAs = asTok;
    a->_aliastoken = stringTok;
    a->_alias = nameParts;
    return a;
}

TLz_Node* MakeTarget(TLzCustomParser* p, TLz_Node* expr, TLz_Node* alias)
{
    auto* t = p->yaccmakenode<TLz_ResTarget>();
    t->val = expr;
    t->aliascluase = LzNodeCast<TLz_AliasClause>(alias);
    // Set by the presence of an alias, with or without the word AS. Whether AS was written is kept
    // in _withas of the alias clause.
    t->withas = t->aliascluase != nullptr;
    return t;
}

TLz_Node* MakeGroupCompare(TLzCustomParser* p, TSourceToken* op, TLz_Node* left, TLz_DummyNode* anySomeAll,
                           TLz_Node* right)
{
    TLzCustomExpression* e = p->yaccmakeA_Expr(Expr_Comparison, op, left, right);
    // Without ANY, SOME or ALL this stays an ordinary comparison. Otherwise the holder's int1 must
    // be a valid TLzOPGroupCompareType, since it is cast unchecked.
    if (anySomeAll) {
        e->groupcompareType = static_cast<TLzOPGroupCompareType>(anySomeAll->int1);
        e->Setsub_type(anySomeAll->token1);
    }
    return e;
}

// The list is the left operand, and the parentheses are kept in fields of the expression, not as
// raw tokens. SetParens fills the same two fields on an existing expression, replacing what was
// there.
TLz_Node* MakeParenthesis(TLzCustomParser* p, TSourceToken* lparen, TLz_List* items, TSourceToken* rparen)
{
    TLzCustomExpression* e = p->yaccmakeA_Expr(Expr_Parenthesis, nullptr, items, nullptr);
    e->_stLparen = lparen;
    e->_stRparen = rparen;
    return e;
}

void SetParens(TLz_Node* expr, TSourceToken* lparen, TSourceToken* rparen)
{
    if (auto* e = AsExpr(expr)) {
        e->_stLparen = lparen;
        e->_stRparen = rparen;
    }
}

TLz_Node* MakeModelCell(TLzCustomParser* p, TLz_Attr* name, TSourceToken* lbracket, TLz_List* subscripts,
                        TSourceToken* rbracket)
{
    auto* a = p->yaccmakenode<TLzArrayAccess>();
    a->array_name = name;
    a->_stLBracket = lbracket;
    a->_stRBracket = rbracket;
    a->subscripts = subscripts;
    // axis1 and axis2 repeat the first two subscripts as expressions. For m[a, b, c] they are a
    // and b, and c is reached through subscripts alone. A null or empty list assigns neither.
    if (subscripts && subscripts->Count() > 0)
        a->axis1 = AsExpr(subscripts->NodeAt(0));
    if (subscripts && subscripts->Count() > 1)
        a->axis2 = AsExpr(subscripts->NodeAt(1));
    return p->yaccmakeA_Expr(Expr_ArrayAccess, nullptr, a, nullptr);
}

TLz_Node* MakeCase(TLzCustomParser* p, TSourceToken* caseTok, TLz_Node* operand, TLz_List* arms,
                   TLz_DummyNode* elseHolder, TSourceToken* endTok)
{
    auto* c = p->yaccmakenode<TLzCaseExpression>();
    // CASE WHEN ... has no operand, so no condition expression is set; CASE x WHEN ... sets x.
    // CASE and END are raw tokens 0 and 1.
    if (operand)
        c->SetConditionExpr(AsExpr(operand));
    c->WhenThenList = arms;
    c->SetElseExpr(elseHolder);
    AddRaw(c, caseTok);
    AddRaw(c, endTok);
    return c;
}

// WHEN and THEN are raw tokens, the two expressions are fields; AsExpr converts the nodes to the
// expression type that the setters take.
TLz_Node* MakeCaseWhen(TLzCustomParser* p, TSourceToken* whenTok, TLz_Node* when, TSourceToken* thenTok, TLz_Node* then)
{
    auto* w = p->yaccmakenode<TLzCaseWhen>();
    w->SetWhenExpr(AsExpr(when));
    w->SetThenExpr(AsExpr(then));
    AddRaw(w, whenTok);
    AddRaw(w, thenTok);
    return w;
}

// The parentheses and the type list go into a holder, the holder into an Expr_isoftype_list, and
// that becomes the right operand of Expr_isoftype. The items are those made by MakeTypeItem.
TLz_Node* MakeIsOfType(TLzCustomParser* p, TLz_Node* left, TSourceToken* lparen, TLz_List* types, TSourceToken* rparen)
{
    auto* holder = p->yaccmakenode<TLz_DummyNode>();
    holder->token1 = lparen;
    holder->list1 = types;
    holder->token2 = rparen;
    TLzCustomExpression* list = p->yaccmakeA_Expr(Expr_isoftype_list, nullptr, holder, nullptr);
    return p->yaccmakeA_Expr(Expr_isoftype, nullptr, left, list);
}

TLz_Node* MakeTypeItem(TLzCustomParser* p, TSourceToken* only, TLz_Attr* name)
{
    auto* item = p->yaccmakenode<TLz_DummyNode>();
    item->token1 = only;
    item->node1 = name;
    return item;
}

// Changes the token itself, not a copy, so later code sees a keyword used as a name as an
// identifier. Other token types and null pass through, and the argument is returned so that the
// call can stand inside another.
TSourceToken* Named(TSourceToken* word)
{
    if (word && word->TokenType == ttKeyWord)
        word->TokenType = ttIdentifier;
    return word;
}

// Extends the name in place and returns the same pointer; a null name stays null.
TLz_Attr* AppendNamePart(TLzCustomParser*, TLz_Attr* name, TSourceToken* dot, TSourceToken* part)
{
    if (!name)
        return name;
    name->AppendPart(dot, part);
    return name;
}

TLz_Attr* AppendStarPart(TLzCustomParser* p, TLz_Attr* name, TSourceToken* dot, TSourceToken* star, TSourceToken* dot2, TSourceToken* part)
{
    // The check comes before any append, so a refused name is left unchanged. A null name is an
    // error here, although AppendNamePart accepts it.
    if (!name || name->PartCount() < 2)
        throw std::runtime_error("syntax error: \"*\" stands between name parts only after the third part");
    // The inner call runs first, which puts the star with its dot ahead of the last part with
    // dot2.
    return AppendNamePart(p, AppendNamePart(p, name, dot, star), dot2, part);
}

TLz_Attr* SetDbLink(TLz_Attr* name, TSourceToken* at, TLz_Attr* link)
{
    if (name) {
        name->SetdblinkToken(at);
        name->Setdblink(link);
    }
    return name;
}

TLz_Node* MakeCall(TLzCustomParser* p, TLz_Attr* name, TSourceToken* lparen, TSourceToken* argPrefix, TLz_List* args,
                   TSourceToken* rparen)
{
    auto* f = p->yaccmakenode<TLz_FuncCall>();
    f->Setfuncname(name);
    // A name without stored parts has just its relname word, which is added as its raw token.
    // Names with parts or a database link are left alone.
    if (name && name->PartCount() == 0 && name->relname && !name->dblink())
        name->RawTokens()->Add(name->relname);
    f->_stLparen = lparen;
    f->_stRparen = rparen;
    f->args = args;
    f->SetstArgPrefix(argPrefix);
    // COUNT(*) sets agg_star, COUNT(DISTINCT x) agg_distinct and COUNT(ALL x) agg_all; COUNT(x)
    // has no prefix and sets none. Any other prefix token would count as ALL, so the grammar must
    // pass none.
    if (argPrefix) {
        if (argPrefix->SourceCode == u"*")
            f->agg_star = true;
        else if (argPrefix->TokenCode == 338)  // DISTINCT
            f->agg_distinct = true;
        else
            f->agg_all = true;
    }
    return f;
}

// For calls whose name is a single keyword token. The trim word shares the prefix slot with
// DISTINCT in MakeCall but sets no aggregate flag. A null argument leaves args unassigned, which
// the XML builders use because their parameters sit in a node of their own.
TLz_Node* MakeSpecialCall(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLzFuncType type,
                          TSourceToken* trimSpec, TLz_Node* argument, TSourceToken* rparen)
{
    auto* f = p->yaccmakenode<TLz_FuncCall>();
    f->Setfuncname(p->yaccmakeAttrFromSourceToken(name));
    f->FuncType = type;
    f->_stLparen = lparen;
    f->_stRparen = rparen;
    f->SetstArgPrefix(trimSpec);
    if (argument)
        f->args = p->yaccmakeList1(argument, true);
    return f;
}

TLz_Node* MakeOver(TLzCustomParser* p, TSourceToken* over, TSourceToken* lparen, TLz_DummyNode* partition,
                   TLz_DummyNode* orderWindow, TSourceToken* rparen)
{
    auto* a = p->yaccmakenode<TLz_AnalyticFunction>();
    a->_stOver = over;
    a->_stLparen = lparen;
    a->_stRparen = rparen;
    // The holder must have PARTITION and BY as raw tokens 0 and 1 and the expressions in list1.
    if (partition) {
        a->_stPartition = partition->RawToken(0);
        a->_stBy = partition->RawToken(1);
        a->_partitionExprList = partition->list1;
    }
    // Carries a pair: node1 is the sort clause, node2 the window frame. Either can be null.
    if (orderWindow) {
        a->_sortclause = LzNodeCast<TLz_DummyNode>(orderWindow->node1);
        a->_ndWindAggr = LzNodeCast<TLz_DummyNode>(orderWindow->node2);
    }
    return a;
}

// Returns its argument in every case, so it can wrap a builder call; a node that is no analytic
// function comes back unchanged. SetWindowName works the same way.
TLz_Node* SetOverWord(TLz_Node* window, TSourceToken* word)
{
    if (auto* a = LzNodeCast<TLz_AnalyticFunction>(window))
        a->_stOver = word;
    return window;
}

TLz_Node* SetWindowName(TLz_Node* window, TSourceToken* name)
{
    if (auto* a = LzNodeCast<TLz_AnalyticFunction>(window))
        a->_stWindowName = name;
    return window;
}

void SetWindowClause(TLz_Node* query, TLz_DummyNode* clause)
{
    if (auto* s = LzNodeCast<TLz_SelectStmt>(query))
        s->_ndWindowClause = clause;
}

void SetAnalytic(TLz_Node* call, TLz_Node* analytic)
{
    // Replaces an analytic part set earlier. An argument of another kind is cast to null and so
    // clears it.
    if (auto* f = call ? call->AsFuncCall() : nullptr)
        f->SetanalyticFunction(LzNodeCast<TLz_AnalyticFunction>(analytic));
}

void AddRawToken(TLz_Node* node, TSourceToken* token) { AddRaw(node, token); }

// Appends the other node's raw tokens in their order and leaves that node as it was; the tokens
// are then listed by both.
void AppendRawTokens(TLz_Node* node, TLz_Node* from)
{
    if (!from)
        return;
    for (int i = 0; i < from->RawTokenCount(); ++i)
        AddRaw(node, from->RawToken(i));
}

// Makes an expression without operands: the attribute word is the operator, and the whole text
// lives in the raw tokens. pkg.c1%FOUND gives pkg, the dot, c1, %, FOUND.
TLz_Node* CursorAttribute(TLzCustomParser* p, TLz_Attr* name, TSourceToken* percent, TSourceToken* attribute)
{
    TLz_Node* attr = p->yaccmakeA_Expr(Expr_Plsql_sql_condition, attribute, nullptr, nullptr);
    TSourceToken* first = name ? name->StartToken() : nullptr;
    TSourceToken* last = name ? name->EndToken() : nullptr;
    // SQL%ROWCOUNT: SQL is the keyword here, laid out as one.
    if (first && first == last && LzCompareText(first->SourceCode, u"SQL") == 0)
        first->TokenType = ttKeyWord;
    // Positions can be compared only within one token list. There the range takes in the dots, and
    // tokens that are not solid are passed over. If the ends have no common list, just the first
    // token is added.
    if (first && last && first->Container && first->Container == last->Container) {
        for (int i = first->posinlist; i <= last->posinlist; ++i)
            if (TSourceToken* t = (*first->Container)[i]; t && t->IsSolidToken())
                AddRaw(attr, t);
    } else {
        AddRaw(attr, first);
    }
    AddRaw(attr, percent);
    AddRaw(attr, attribute);
    return attr;
}

void SetIgnoreNulls(TLz_Node* call, TSourceToken* ignore, TSourceToken* nulls)
{
    if (auto* f = call ? call->AsFuncCall() : nullptr) {
        f->SetstIgnore(ignore);
        f->SetstNulls(nulls);
    }
}

TLz_Node* MakeConst(TLzCustomParser* p, TNodeTag kind, TSourceToken* value, TSourceToken* leading)
{
    auto* c = p->yaccmakenode<TLz_Const>();
    c->valtype = kind;
    c->valtoken = value;
    // A leading word must come before the value, as written. It also rules out the single-token
    // form below, which has room for one token.
    AddRaw(c, leading);
    // A constant of one token (most of them) answers it as its raw tokens, with no list.
    if (value && !leading)
        c->SetSoleRawToken();
    else
        AddRaw(c, value);
    return c;
}

// A host variable and its indicator form one constant. valtoken is not set, so the parts are found
// in the raw tokens: three with the keyword, two without it.
TLz_Node* MakeBindPair(TLzCustomParser* p, TSourceToken* host, TSourceToken* indicatorKw, TSourceToken* indicator)
{
    auto* c = p->yaccmakenode<TLz_Const>();
    c->valtype = T_BindV;
    AddRaw(c, host);
    AddRaw(c, indicatorKw);
    AddRaw(c, indicator);
    return c;
}

TLz_Node* MakeInterval(TLzCustomParser* p, TNodeTag kind, TSourceToken* intervalTok, TSourceToken* value,
                       TSourceToken* unit, TLz_DummyNode* precision, TLz_DummyNode* endField)
{
    auto* c = p->yaccmakenode<TLz_Const>();
    c->valtype = kind;
    AddRaw(c, intervalTok);
    AddRaw(c, value);
    AddRaw(c, unit);
    // The precision and the end field add their tokens in the order written; a null holder is
    // skipped. Their computed numbers are not carried over, so the constant keeps the text alone.
    for (TLz_DummyNode* part : {precision, endField})
        if (part)
            for (int i = 0; i < part->RawTokenCount(); ++i)
                AddRaw(c, part->RawToken(i));
    return c;
}

bool IsWord(const TSourceToken* t, const std::u16string& word) { return t && LzSameText(t->SourceCode, word); }

// Reads an unsigned decimal number and answers 0 for a null or empty token, for any character that
// is no digit, as in *, and for a value above INT_MAX. 0 can therefore also mean that there was no
// usable number.
int PrecisionValue(const TSourceToken* t)
{
    if (!t || t->SourceCode.empty())
        return 0;
    long long v = 0;
    for (char16_t ch : t->SourceCode) {
        if (ch < u'0' || ch > u'9')
            return 0;
        v = v * 10 + (ch - u'0');
        // Testing after each digit stops long before the long long could overflow. 2147483647 is
        // accepted; 2147483648 gives 0.
        if (v > INT_MAX)
            return 0;
    }
    return static_cast<int>(v);
}

TLz_DummyNode* MakePrecision(TLzCustomParser* p, TSourceToken* lparen, TSourceToken* n1, TSourceToken* comma,
                             TSourceToken* n2, TSourceToken* rparen)
{
    auto* d = p->yaccmakenode<TLz_DummyNode>();
    d->int1 = PrecisionValue(n1);
    // -9999 marks a missing second number, which tells (10) from (10,0), where int2 is 0.
    d->int2 = n2 ? PrecisionValue(n2) : -9999;
    // Null tokens are skipped, so (10) leaves three raw tokens and (10,2) five. SetLength tells
    // the forms apart by these counts.
    for (TSourceToken* t : {lparen, n1, comma, n2, rparen})
        AddRaw(d, t);
    return d;
}

TLz_DummyNode* MakeSignedPrecision(TLzCustomParser* p, TSourceToken* lparen, TSourceToken* n1, TSourceToken* comma,
                                   TSourceToken* minus, TSourceToken* n2, TSourceToken* rparen)
{
    auto* d = p->yaccmakenode<TLz_DummyNode>();
    d->int1 = PrecisionValue(n1);
    // The sign is applied here because the minus is a token of its own: (5,-2) gives 5 and -2. All
    // six tokens are kept, the count by which SetLength recognises a signed scale.
    d->int2 = -PrecisionValue(n2);
    for (TSourceToken* t : {lparen, n1, comma, minus, n2, rparen})
        AddRaw(d, t);
    return d;
}

TLz_DummyNode* MakeEndField(TLzCustomParser* p, int unit, TSourceToken* toTok, TSourceToken* unitTok,
                            TSourceToken* lparen, TSourceToken* n, TSourceToken* rparen)
{
    auto* d = p->yaccmakenode<TLz_DummyNode>();
    d->int1 = unit;
    // Uses the same mark for a missing precision as MakePrecision. TO SECOND(2) gives 2 and five
    // raw tokens, TO SECOND gives -9999 and two.
    d->int2 = n ? PrecisionValue(n) : -9999;
    for (TSourceToken* t : {toTok, unitTok, lparen, n, rparen})
        AddRaw(d, t);
    return d;
}

// ---------------------------------------------------------------------------------------------
// Datatypes

TLz_TypeName* MakeTypeName(TLzCustomParser* p, TLzFieldDataType kind, TSourceToken* word)
{
    auto* t = p->yaccmakenode<TLz_TypeName>();
    t->ft = kind;
    t->Set_stTypename(word);
    return t;
}

// NATIONAL and VARYING are optional and arrive as null when not written; kind is decided by the
// caller, not from these words.
TLz_TypeName* MakeCharType(TLzCustomParser* p, TLzFieldDataType kind, TSourceToken* national, TSourceToken* word,
                           TSourceToken* varying)
{
    TLz_TypeName* t = MakeTypeName(p, kind, word);
    t->_stNational = national;
    t->_stVarying = varying;
    return t;
}

TLz_TypeName* MakeIntervalType(TLzCustomParser* p, TLzFieldDataType kind, TSourceToken* interval, TSourceToken* from,
                               TLz_DummyNode* fromPrecision, TSourceToken* to, TSourceToken* toUnit,
                               TLz_DummyNode* secondsPrecision)
{
    auto* t = p->yaccmakenode<TLz_TypeName>();
    t->ft = kind;
    t->_stIntervalFrom1 = interval;
    t->_stIntervalFrom2 = from;
    t->_stIntervalTo1 = to;
    t->_stIntervalTo2 = toUnit;
    // The first precision uses the ordinary length fields, the one for seconds the second pair of
    // parentheses and _stScale. INTERVAL DAY(3) TO SECOND(2) thus has 3 in _stPrecision and 2 in
    // _stScale.
    SetLength(t, fromPrecision);
    // Only the form of one number in parentheses is taken, so that the three fixed indexes below
    // are valid.
    if (secondsPrecision && secondsPrecision->RawTokenCount() == 3) {
        t->_stLparen2 = secondsPrecision->RawToken(0);
        t->_stScale = secondsPrecision->RawToken(1);
        t->_stRparen2 = secondsPrecision->RawToken(2);
    }
    return t;
}

// Copies the tokens of a length holder into a datatype, choosing the form by their count: 3 for
// (n), 5 for (n,m), 6 for (n,-m). Any other count leaves the datatype unchanged.
void SetLength(TLz_TypeName* type, TLz_DummyNode* length)
{
    if (!type || !length)
        return;
    const int n = length->RawTokenCount();
    if (n != 3 && n != 5 && n != 6)
        return;
    type->_stLparen = length->RawToken(0);
    type->_stPrecision = length->RawToken(1);
    if (n >= 5) {
        type->SetstComma(length->RawToken(2));
        if (n == 6)
            type->_stScaleSign = length->RawToken(3);
        // Counting from the end fits both long forms. For (10,2) the scale is at 3 and the closing
        // parenthesis at 4; for (10,-2) they are at 4 and 5, with the sign at 3.
        type->_stScale = length->RawToken(n - 2);
    }
    type->_stRparen = length->RawToken(n - 1);
    // This word comes from token4, outside the raw tokens. As a raw token it would give (10 CHAR)
    // a count of four, and the length would be refused.
    type->_stByteChar = length->token4;
}

void SetCharset(TLz_TypeName* type, TLz_DummyNode* charset)
{
    // Demands exactly three words, because they are read by fixed index; otherwise the datatype
    // keeps what it had.
    if (!type || !charset || charset->RawTokenCount() != 3)
        return;
    type->_stCharacterSet1 = charset->RawToken(0);
    type->_stCharacterSet2 = charset->RawToken(1);
    type->_stCharacterSet3 = charset->RawToken(2);
}

void SetTimeZone(TLz_TypeName* type, TLz_DummyNode* zone)
{
    if (!type || !zone)
        return;
    type->_stWith = zone->token1;
    type->_stLocal = zone->token2;
    type->_stTime = zone->token3;
    type->_stZone = zone->token4;
    // Overrides the kind given when the datatype was made: WITH LOCAL TIME ZONE has a token2 and
    // becomes lfdTimeStampWithLTZ, WITH TIME ZONE becomes lfdTimeStampWithTZ. Call it after the
    // datatype exists, or the kind is not corrected.
    type->ft = zone->token2 ? lfdTimeStampWithLTZ : lfdTimeStampWithTZ;
}

void AddArrayBound(TLzCustomParser* p, TLz_TypeName* type, TSourceToken* bound)
{
    if (!type)
        return;
    // The bound values are made by their own constructor; registering them with the parse gives
    // them the tree's lifetime.
    auto* v = new TLzValue(nullptr);
    p->RegisterNode(v);
    v->SetNodetype(T_Integer);
    v->SourceToken = bound;
    // A bound left out comes as null: the entry is still added, so the number of dimensions is
    // right, but without text.
    if (bound)
        v->ValueStr = bound->SourceCode;
    // The first bound creates the list; later ones are appended, which keeps the dimensions in
    // written order.
    if (!type->arrayBounds)
        type->arrayBounds = p->yaccmakeList1(v, true);
    else
        type->arrayBounds->Add(v);
}

// The datatype is wrapped as Expr_Typename so it can be an operand: the operand stands left, the
// type right, and the cast operator between them in an Expr_Other.
TLz_Node* MakeTypecast(TLzCustomParser* p, TLz_Node* operand, TSourceToken* typecast, TLz_TypeName* type)
{
    TLz_Node* typeExpr = p->yaccmakeA_Expr(Expr_Typename, nullptr, type, nullptr);
    return p->yaccmakeA_Expr(Expr_Other, typecast, operand, typeExpr);
}

TLz_Node* MakeCast(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_Node* operand, TSourceToken* asTok,
                   TLz_TypeName* type, TSourceToken* rparen)
{
    TLz_Node* typeExpr = p->yaccmakeA_Expr(Expr_Typename, nullptr, type, nullptr);
    // CAST(x AS t) has a single argument, an Expr_Other with AS as its operator, the same shape as
    // in MakeTypecast. The call also points to x and t directly below; both routes share the same
    // nodes, so a replacement must be made in both.
    TLz_Node* castArg = p->yaccmakeA_Expr(Expr_Other, asTok, operand, typeExpr);
    auto* f = static_cast<TLz_FuncCall*>(MakeSpecialCall(p, name, lparen, fntCast, nullptr, castArg, rparen));
    f->SetcastExpr(operand);
    f->SetfuncTypename(type);
    return f;
}

// ---------------------------------------------------------------------------------------------
// KEEP and WITHIN GROUP

TLz_Node* MakeKeepDenseRank(TLzCustomParser* p, TSourceToken* keep, TSourceToken* lparen, TSourceToken* denseRank,
                            TSourceToken* firstLast, TLz_DummyNode* sort, TSourceToken* rparen)
{
    auto* k = p->yaccmakenode<TLz_KeepDenseRankClause>();
    k->_stKeep = keep;
    k->_stLparen = lparen;
    k->_stDenseRank = denseRank;
    // Takes whichever of FIRST and LAST was written; the token itself tells them apart.
    k->_stFirst = firstLast;
    k->_ndSortClause = sort;
    k->_stRparen = rparen;
    return k;
}

TLz_Node* MakeKeepAnalytic(TLzCustomParser* p, TLz_Node* keep, TLz_Node* over)
{
    auto* a = LzNodeCast<TLz_AnalyticFunction>(over);
    // KEEP without OVER still needs an analytic node to hang on, so one is made with a null
    // _stOver. If OVER is there, its node is reused and gains the KEEP part.
    if (!a) {
        a = p->yaccmakenode<TLz_AnalyticFunction>();
        a->_stOver = nullptr;
    }
    a->_ndKeepDenseRank = keep;
    return a;
}

TLz_Node* MakeWithinGroup(TLzCustomParser* p, TSourceToken* within, TSourceToken* group, TSourceToken* lparen,
                          TLz_DummyNode* sort, TSourceToken* rparen)
{
    auto* a = p->yaccmakenode<TLz_AnalyticFunction>();
    a->_stOver = nullptr;
    a->_stWithin = within;
    a->_stGroup = group;
    // The second pair of parenthesis fields is used, which keeps the first pair free for an OVER
    // that AddWithinGroupOver may add to the same node.
    a->_stLparen2 = lparen;
    a->_withingroupsortclause = sort;
    a->_stRparen2 = rparen;
    return a;
}

// Extends the node from MakeWithinGroup in place and returns it. The cast is unchecked, so the
// argument must be that node and not null. Just a partition is accepted, with its words at raw
// tokens 0 and 1, as in MakeOver.
TLz_Node* AddWithinGroupOver(TLzCustomParser*, TLz_Node* analytic, TSourceToken* over, TSourceToken* lparen,
                             TLz_DummyNode* partition, TSourceToken* rparen)
{
    auto* a = static_cast<TLz_AnalyticFunction*>(analytic);
    a->_stOver = over;
    a->_stLparen = lparen;
    a->_stRparen = rparen;
    if (partition) {
        a->_stPartition = partition->RawToken(0);
        a->_stBy = partition->RawToken(1);
        a->_partitionExprList = partition->list1;
    }
    return a;
}

// ---------------------------------------------------------------------------------------------
// Table-reference extras

TLz_Node* MakePxGranule(TLzCustomParser* p, TSourceToken* kw, TSourceToken* lparen, TLz_Node* expr,
                        TSourceToken* comma1, TSourceToken* blockRange, TSourceToken* comma2, TSourceToken* dynamic,
                        TSourceToken* rparen)
{
    auto* g = p->yaccmakenode<TLz_PxGranuleClause>();
    g->_stPx_Granule = kw;
    g->_stLparen = lparen;
    // The expression is the clause's one node; the remaining arguments are words and commas, each
    // in its own field.
    g->_ndExpr1 = expr;
    g->_stComma1 = comma1;
    g->_stBlockRange = blockRange;
    g->_stComma2 = comma2;
    g->_stDynamic = dynamic;
    g->_stRparen = rparen;
    return g;
}

// Does nothing for a node that is no table reference; on a table reference a null argument clears
// the clause.
void SetPxGranule(TLz_Node* tableRef, TLz_Node* pxGranule)
{
    if (auto* t = tableRef ? tableRef->AsTableRef() : nullptr)
        t->SetndPxGranule(pxGranule);
}

// Returns a holder, not the sample itself, because the alias has to travel along until the table
// reference is made: node1 is the sample, node2 the alias. The sample uses the fields numbered 2;
// those numbered 1 belong to PARTITION BY, those numbered 3 to SEED.
TLz_DummyNode* MakeSample(TLzCustomParser* p, TSourceToken* sample, TSourceToken* block, TSourceToken* lparen,
                          TLz_Node* expr, TSourceToken* rparen, TLz_Node* alias)
{
    auto* s = p->yaccmakenode<TLz_TableSample>();
    s->SetDBVendor(DbVOracle);
    s->_stSample = sample;
    s->_stBlock = block;
    s->_stLparen2 = lparen;
    s->_ndExpr2 = expr;
    s->_stRparen2 = rparen;
    auto* holder = p->yaccmakenode<TLz_DummyNode>();
    holder->node1 = s;
    holder->node2 = alias;
    return holder;
}

// Completes a sample inside its holder. A null holder, or one without a sample in node1, is
// ignored.
void SetSampleSeed(TLz_DummyNode* sample, TSourceToken* seed, TSourceToken* lparen, TLz_Node* expr,
                   TSourceToken* rparen)
{
    auto* s = sample ? LzNodeCast<TLz_TableSample>(sample->node1) : nullptr;
    if (!s)
        return;
    s->_stSeed = seed;
    s->_stLparen3 = lparen;
    s->_ndExpr3 = expr;
    s->_stRparen3 = rparen;
}

TLz_DummyNode* MakePartitionPart(TLzCustomParser* p, TSourceToken* word, TSourceToken* by, TSourceToken* lparen,
                                 TLz_Node* expr, TSourceToken* rparen)
{
    auto* d = p->yaccmakenode<TLz_DummyNode>();
    d->token1 = word;
    d->token2 = by;
    d->token3 = lparen;
    d->token4 = rparen;
    d->node1 = expr;
    return d;
}

// PARTITION BY is stored inside the sample node, so one without SAMPLE gets a sample node with
// empty words. The alias argument is used only then; a given holder keeps the alias it already has
// in node2.
TLz_DummyNode* AddPartitionPart(TLzCustomParser* p, TLz_DummyNode* partition, TLz_DummyNode* sample, TLz_Node* alias)
{
    if (!sample)
        sample = MakeSample(p, nullptr, nullptr, nullptr, nullptr, nullptr, alias);
    auto* s = static_cast<TLz_TableSample*>(sample->node1);
    s->SetDBVendor(DbVOracle);
    if (partition) {
        s->_stPartition = partition->token1;
        s->_stBy = partition->token2;
        s->_stLparen1 = partition->token3;
        s->_ndExpr1 = partition->node1;
        s->_stRparen1 = partition->token4;
    }
    return sample;
}

TLz_Node* MakeSampledTableRef(TLzCustomParser* p, TLz_Attr* name, TLz_Node* pxGranule, TLz_DummyNode* sampled)
{
    // The alias is taken from the holder, so a null holder yields a reference with neither sample
    // nor alias.
    auto* t = static_cast<TLz_TableRef*>(MakeTableRef(p, name, sampled ? sampled->node2 : nullptr));
    t->SetndPxGranule(pxGranule);
    if (sampled)
        t->SetndTableSample(sampled->node1);
    return t;
}

namespace {

// Sets the part shared by both flashback forms. SCN and TIMESTAMP have a field each, and the one
// not written is passed as null.
TLz_FlashbackClause* MakeFlashback(TLzCustomParser* p, TSourceToken* scn, TSourceToken* timestamp)
{
    auto* f = p->yaccmakenode<TLz_FlashbackClause>();
    f->_stScn = scn;
    f->_stTimestamp = timestamp;
    return f;
}

}  // namespace

TLz_Node* MakeFlashbackAsOf(TLzCustomParser* p, TSourceToken* as, TSourceToken* of, TSourceToken* scn,
                            TSourceToken* timestamp, TLz_Node* expr)
{
    // AS OF has one expression and leaves the second free; VERSIONS BETWEEN uses _ndExpr1 for the
    // lower and _ndExpr2 for the upper bound.
    TLz_FlashbackClause* f = MakeFlashback(p, scn, timestamp);
    f->_stAs = as;
    f->_stOf = of;
    f->_ndExpr1 = expr;
    return f;
}

TLz_Node* MakeFlashbackVersions(TLzCustomParser* p, TSourceToken* versions, TSourceToken* between, TSourceToken* scn,
                                TSourceToken* timestamp, TLz_Node* low, TSourceToken* andTok, TLz_Node* high)
{
    TLz_FlashbackClause* f = MakeFlashback(p, scn, timestamp);
    f->_stVersions = versions;
    f->_stBetween = between;
    f->_ndExpr1 = low;
    f->_stAnd = andTok;
    f->_ndExpr2 = high;
    return f;
}

TLz_Node* MakeFlashbackTableRef(TLzCustomParser* p, TLz_Attr* name, TLz_Node* flashback, TLz_Node* alias)
{
    auto* t = static_cast<TLz_TableRef*>(MakeTableRef(p, name, alias));
    t->SetndFlashbackClause(flashback);
    return t;
}

// One clause serves both ways to pick a partition, by name or by key values; each has its own
// field.
TLz_Node* MakePartitionExtension(TLzCustomParser* p, TSourceToken* word, TSourceToken* by, TSourceToken* lparen,
                                 TLz_Attr* name, TLz_List* keys, TSourceToken* rparen)
{
    auto* e = p->yaccmakenode<_TOraclePartition_extension_clause>();
    e->_stPartition = word;
    e->_stBy = by;
    e->_stLparen = lparen;
    e->_ndPartitionName = name;
    e->_lstPartitionKeyValues = keys;
    e->_stRparen = rparen;
    return e;
}

void SetPartitionExtension(TLz_Node* tableRef, TLz_Node* extension)
{
    if (auto* t = tableRef ? tableRef->AsTableRef() : nullptr)
        t->Setndpartition_extension_clause(extension);
}

TLz_Node* MakeTableCollectionRef(TLzCustomParser* p, TSourceToken* word, TSourceToken* lparen, TLz_Node* source,
                                 TSourceToken* rparen, TLz_Node* alias)
{
    auto* t = static_cast<TLz_TableRef*>(MakeTableRef(p, source, alias));
    // Marks name as a collection expression wrapped in the word TABLE and not a table name. The
    // parentheses go into fields of the reference, unlike those of a call target.
    t->IsTable = true;
    t->SetstTable(word);
    t->_stLparen = lparen;
    t->_stRparen = rparen;
    return t;
}

TLz_Node* MakeNestedJoin(TLzCustomParser* p, TSourceToken* lparen, TLz_Node* join, TSourceToken* rparen,
                         TLz_Node* alias)
{
    auto* j = p->yaccmakenode<TLz_JoinExpr>();
    j->jointype = JOIN_NESTED;
    // The inner join is the left side of a new join of type JOIN_NESTED, with no right side or
    // condition assigned. Each pair of parentheses thus gets its own level and can have its own
    // alias.
    j->larg = join;
    j->newalias = LzNodeCast<TLz_AliasClause>(alias);
    AddRaw(j, lparen);
    AddRaw(j, rparen);
    return j;
}

// ---------------------------------------------------------------------------------------------
// XML functions

namespace {

TLz_FuncCall* MakeXmlCall(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLzFuncType type,
                          TSourceToken* rparen)
{
    // Passes no argument: the parameters of an XML function hang on the call through a setter of
    // their own. The cast holds because MakeSpecialCall creates a TLz_FuncCall.
    return static_cast<TLz_FuncCall*>(MakeSpecialCall(p, name, lparen, type, nullptr, nullptr, rparen));
}

}  // namespace

TLz_Node* MakeXmlQuery(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TSourceToken* xquery,
                       TSourceToken* passing, TSourceToken* by, TSourceToken* value, TLz_Node* expr,
                       TSourceToken* returning, TSourceToken* content, TSourceToken* rparen)
{
    auto* q = p->yaccmakenode<TLz_XmlQueryParam>();
    q->_stXQueryString = xquery;
    q->_stPassing = passing;
    q->_stBy = by;
    q->_stValue = value;
    q->_ndExpr = expr;
    q->_stReturning = returning;
    q->_stContent = content;
    // The parameter node is filled before the call exists and then attached. The other XML
    // builders follow the same order.
    TLz_FuncCall* f = MakeXmlCall(p, name, lparen, fntXmlQuery, rparen);
    f->SetndXmlQueryParam(q);
    return f;
}

TLz_Node* MakeXmlSerialize(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TSourceToken* kind,
                           TLz_Node* expr, TLz_DummyNode* asType, TLz_DummyNode* encoding, TLz_DummyNode* version,
                           TLz_DummyNode* indent, TLz_DummyNode* hide, TSourceToken* rparen)
{
    auto* x = p->yaccmakenode<TLz_XmlSerialize>();
    x->_stDocumentContent = kind;
    x->_ndExpr = expr;
    if (asType) {
        x->_stAs = asType->token1;
        x->_ndDataType = LzNodeCast<TLz_TypeName>(asType->node1);
    }
    if (encoding) {
        x->_stEncoding = encoding->token1;
        x->_stXmlEncodingSpec = encoding->token2;
    }
    if (version) {
        x->_stVersion = version->token1;
        x->_stVersionStringLiteral = version->token2;
    }
    // int1 tells the form: 1 is NO INDENT, where token1 is NO, and 3 is INDENT SIZE = n, with
    // SIZE, = and n in token3 to token5. The word INDENT is in token2 for each form, so it is
    // copied without a test.
    if (indent) {
        if (indent->int1 == 1)
            x->_stNo = indent->token1;
        x->_stIndent = indent->token2;
        if (indent->int1 == 3) {
            x->_stSize = indent->token3;
            x->_stEqual = indent->token4;
            x->_stSizeNumber = indent->token5;
        }
    }
    if (hide) {
        x->_stHideShow = hide->token1;
        x->_stDefaults = hide->token2;
    }
    TLz_FuncCall* f = MakeXmlCall(p, name, lparen, fntXmlSerialize, rparen);
    f->SetndXmlSerialize(x);
    return f;
}

TLz_Node* MakeXmlElement(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_Node* expr,
                         TLz_DummyNode* attributes, TSourceToken* comma, TLz_List* values, TSourceToken* rparen)
{
    auto* e = p->yaccmakenode<TLz_XmlElement>();
    e->_ndExpr = expr;
    // The holder brings the comma before XMLATTRIBUTES as well, so that comma is absent together
    // with the attributes. The separate comma argument is the one before the values.
    if (attributes) {
        e->_stComma0 = attributes->token1;
        e->_stXmlAttributes = attributes->token2;
        e->_stLparen = attributes->token3;
        e->_stRparen = attributes->token4;
        e->_lstAttributesTargetList = attributes->list1;
    }
    e->_stComma = comma;
    e->_lstTargetList = values;
    TLz_FuncCall* f = MakeXmlCall(p, name, lparen, fntXmlElement, rparen);
    f->SetndXmlElement(e);
    return f;
}

TLz_Node* MakeXmlRoot(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_Node* expr,
                      TSourceToken* comma, TSourceToken* version, TSourceToken* versionText,
                      TSourceToken* standalone, TSourceToken* standaloneValue, TSourceToken* rparen)
{
    // VERSION and STANDALONE are each kept as a word and its value, and all of them stay tokens;
    // the expression is the only child node.
    auto* r = p->yaccmakenode<TLz_XmlRoot>();
    r->_ndExpr = expr;
    r->_stComma = comma;
    r->_stVersion = version;
    r->_stVersionStringLiteral = versionText;
    r->_stStandalone = standalone;
    r->_stStandaloneValue = standaloneValue;
    TLz_FuncCall* f = MakeXmlCall(p, name, lparen, fntXmlRoot, rparen);
    f->SetndXmlRoot(r);
    return f;
}
