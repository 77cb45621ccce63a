/*
 * Builds the tree nodes of Oracle INSERT, UPDATE, DELETE and MERGE from parts the grammar has
 * already reduced. Work runs bottom up: targets, sources, conditions and branches come first, then
 * a statement builder stores pointers to them. An INSERT source travels in a TLzinsert_rest that
 * MakeInsert unpacks. MERGE branches travel in TLz_DummyNode holders, whose slots must be filled
 * and read alike by the branch builders, SetMergeArmCondition and MakeMerge. Optional words arrive
 * as null tokens.
 */
#include "dialects/oracle/OracleDmlActions.h"

#include "tree/DottedName.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "model/DmlNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/NodeCast.h"
#include "tree/ObjectAccess.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/ValueNodes.h"

namespace {

// A null node or token is skipped, so callers pass optional words untested. Tokens land in the
// list in call order.
void AddRaw(TLz_Node* node, TSourceToken* t)
{
    if (node && t)
        node->RawTokens()->Add(t);
}

}  // namespace

// Returns null, not an empty list, when rows is null or has no entries. An entry itself must not
// be null, since its separator is read at once.
TLz_List* MakeRowTargets(TLzCustomParser* p, TLz_List* rows)
{
    TLz_List* items = nullptr;
    for (int i = 0; rows && i < rows->Count(); ++i) {
        TLz_Node* row = rows->NodeAt(i);
        TLz_Node* t = MakeTarget(p, row, nullptr);
        // MakeTarget wraps the row in a new node, so the separator has to be carried over to stay
        // reachable from the list item. For (1), (2) the second target gets the comma.
        t->TokenBefore = row->TokenBefore;
        items = items ? p->yacclappend(items, t, true) : p->yaccmakeList1(t, true);
    }
    return items;
}

// VALUES and the parentheses stay on this node as raw tokens. MakeInsert takes over targetList but
// not those tokens, which is why it also keeps the node itself.
TLz_Node* MakeInsertValues(TLzCustomParser* p, TSourceToken* values, TSourceToken* lparen, TLz_List* items,
                           TSourceToken* rparen)
{
    auto* r = p->yaccmakenode<TLzinsert_rest>();
    r->targetList = items;
    AddRaw(r, values);
    AddRaw(r, lparen);
    AddRaw(r, rparen);
    return r;
}

TLz_Node* MakeInsertQuery(TLzCustomParser* p, TLz_Node* query)
{
    auto* r = p->yaccmakenode<TLzinsert_rest>();
    r->selectStmt = query;
    return r;
}

// VALUES goes into _stValues here, not into the raw tokens as in MakeInsertValues, so MakeInsert
// can hand the word to the statement along with the call.
TLz_Node* MakeInsertFuncSource(TLzCustomParser* p, TSourceToken* values, TLz_Node* call)
{
    auto* r = p->yaccmakenode<TLzinsert_rest>();
    r->_stValues = values;
    r->_ndFuncTable = call;
    return r;
}

TLz_Node* MakeInsertRecordSource(TLzCustomParser* p, TSourceToken* values, TLz_Attr* record)
{
    auto* r = p->yaccmakenode<TLzinsert_rest>();
    r->_stValues = values;
    r->_ndRecordName = record;
    return r;
}

TLz_Node* MakeInsertTarget(TLzCustomParser* p, TLz_Node* name, TLz_Node* alias)
{
    auto* t = p->yaccmakenode<TLz_TableRef>();
    t->name = name;
    t->_newalias = LzNodeCast<TLz_AliasClause>(alias);
    return t;
}

// Completes a target made earlier; one that is no table reference is left as it is. In t (a, b)
// the parentheses list columns, so _IsFunction is cleared, the opposite of MakeCallTarget.
void SetInsertColumns(TLz_Node* target, TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen)
{
    TLz_TableRef* t = target ? target->AsTableRef() : nullptr;
    if (!t)
        return;
    t->SetstInsertLparen(lparen);
    t->SetlstInsertColumns(columns);
    t->SetstInsertRparen(rparen);
    t->_haswith = false;
    t->_IsFunction = false;
}

TLz_Node* MakeCallTarget(TLzCustomParser* p, TLz_Attr* name, TLz_Node* alias, TSourceToken* lparen, TLz_List* args,
                         TSourceToken* rparen)
{
    // The unchecked cast holds because MakeTableRef creates a TLz_TableRef in every case.
    auto* t = static_cast<TLz_TableRef*>(MakeTableRef(p, name, alias));
    t->Setfuncparamslist(args);
    t->_IsFunction = true;
    t->_haswith = false;
    AddRaw(t, lparen);
    AddRaw(t, rparen);
    return t;
}

TLz_Node* MakeInsert(TLzCustomParser* p, TSourceToken* insert, TSourceToken* into, TLz_Node* target,
                     TLz_Node* source, TLz_Node* returning)
{
    auto* s = p->yaccmakenode<TLz_InsertStmt>();
    s->_tableref = target ? target->AsTableRef() : nullptr;
    // The statement repeats the source's fields, so they can be read from it directly, while the
    // source node stays attached as the holder of its own raw tokens. With a null source, or a
    // node of another kind, none of these fields is assigned.
    if (auto* rest = LzNodeCast<TLzinsert_rest>(source)) {
        s->_insert_restnode = rest;
        s->targetList = rest->targetList;
        s->columnList = rest->columnList;
        s->selectStmt = rest->selectStmt;
        s->_stValues = rest->_stValues;
        s->_ndFuncTable = rest->_ndFuncTable;
        s->_ndRecordName = rest->_ndRecordName;
    }
    s->returningClause = returning;
    s->WithInto = into != nullptr;
    AddRaw(s, insert);
    AddRaw(s, into);
    return s;
}

// The statement has no table of its own: targets sit in the INTO clauses, whose INTO words
// MakeInsertInto stores. That is why WithInto is false here.
TLz_Node* MakeMultiInsert(TLzCustomParser* p, TSourceToken* insert, TSourceToken* allOrFirst, TLz_List* whens,
                          TSourceToken* elseTok, TLz_List* intos, TLz_Node* query)
{
    auto* s = p->yaccmakenode<TLz_InsertStmt>();
    s->_stAll_OR_First = allOrFirst;
    s->_lstInsert_clause_when_then_list = whens;
    s->_stElse = elseTok;
    s->_lstInsertIntoValues = intos;
    s->selectStmt = query;
    s->WithInto = false;
    AddRaw(s, insert);
    return s;
}

TLz_Node* MakeInsertInto(TLzCustomParser* p, TSourceToken* into, TLz_Node* target, TLz_Node* values)
{
    auto* n = p->yaccmakenode<TLz_InsertIntoValue>();
    n->_stInto = into;
    // The cast turns a missing target, or one that is no table reference, into null.
    n->_ndInsertTarget = dynamic_cast<TLz_TableRef*>(target);
    n->_ndValue = values;
    return n;
}

TLz_Node* MakeInsertCondition(TLzCustomParser* p, TSourceToken* when, TLz_Node* condition, TSourceToken* then,
                              TLz_List* intos)
{
    auto* n = p->yaccmakenode<TLz_InsertCondition>();
    n->_stWhen = when;
    n->_ndCondition = condition;
    n->_stThen = then;
    n->_lstInsertIntoValues = intos;
    return n;
}

TLz_Node* MakeReturning(TLzCustomParser* p, TSourceToken* returning, TLz_List* rows, TSourceToken* bulk,
                        TSourceToken* collect, TSourceToken* into, TLz_List* names)
{
    auto* r = p->yaccmakenode<TLzReturningClause>();
    r->RowList = rows;
    r->NameList = names;
    r->_stReturning = returning;
    r->_stInto = into;
    // BULK COLLECT INTO gives 2 and a plain INTO gives 1. The COLLECT token is stored only
    // together with BULK.
    r->IntoType = bulk ? 2 : 1;
    if (bulk) {
        r->_stBulk = bulk;
        r->_stCollect = collect;
    }
    return r;
}

// The bare name is wrapped as an Expr_Attr so that both sides of the assignment are expressions: a
// = 1 becomes Expr_Assign over Expr_Attr a and the value 1.
TLz_Node* MakeSetAssign(TLzCustomParser* p, TLz_Attr* name, TSourceToken* op, TLz_Node* value)
{
    TLz_Node* column = p->yaccmakeA_Expr(Expr_Attr, nullptr, name, nullptr);
    return p->yaccmakeA_Expr(Expr_Assign, op, column, value);
}

// The result is an Expr_Comparison, not the Expr_Assign of MakeSetAssign, so code that walks the
// assignments of an UPDATE must expect both. For (a, b) = (SELECT ...) the left side is an
// Expr_Parenthesis and the right side an Expr_subquery.
TLz_Node* MakeSetRowAssign(TLzCustomParser* p, TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen,
                           TSourceToken* op, TLz_Node* query)
{
    TLz_Node* left = MakeParenthesis(p, lparen, columns, rparen);
    TLz_Node* right = p->yaccmakeA_Expr(Expr_subquery, nullptr, query, nullptr);
    return p->yaccmakeA_Expr(Expr_Comparison, op, left, right);
}

TLz_Node* MakeUpdate(TLzCustomParser* p, TSourceToken* update, TLz_Node* target, TSourceToken* set,
                     TLz_List* assignments, TLz_DummyNode* where, TLz_Node* returning)
{
    auto* s = p->yaccmakenode<TLz_UpdateStmt>();
    s->_tableref = dynamic_cast<TLz_TableRef*>(target);
    s->targetList = assignments;
    // The holder and the bare condition from its node1 are two views of one WHERE; replace them
    // together. Without a WHERE both are null.
    s->_whereClauseNode = where;
    s->whereClause = where ? where->node1 : nullptr;
    s->returningClause = returning;
    AddRaw(s, update);
    AddRaw(s, set);
    return s;
}

TLz_Node* MakeDelete(TLzCustomParser* p, TSourceToken* del, TSourceToken* from, TLz_Node* target,
                     TLz_DummyNode* where, TLz_Node* returning)
{
    auto* s = p->yaccmakenode<TLz_DeleteStmt>();
    s->_stDelete = del;
    s->_stFrom = from;
    // DELETE t, written without FROM, gives a null _stFrom and ignorefrom true. Unlike INSERT and
    // UPDATE, the statement's words go into fields, not raw tokens.
    s->ignorefrom = from == nullptr;
    s->_tableref = dynamic_cast<TLz_TableRef*>(target);
    s->_whereClauseNode = where;
    s->whereClause = where ? where->node1 : nullptr;
    s->returningClause = returning;
    return s;
}

TLz_Node* MakeMerge(TLzCustomParser* p, TSourceToken* merge, TSourceToken* into, TLz_Attr* target,
                    TLz_Node* targetAlias, TSourceToken* usingTok, TLz_Attr* sourceName, TLz_Node* sourceQuery,
                    TLz_Node* sourceAlias, TSourceToken* on, TLz_Node* condition, TLz_DummyNode* branches)
{
    auto* s = p->yaccmakenode<TLz_MergeStmt>();
    s->_kwMerge = merge;
    s->_kwInto = into;
    s->_kwUsing = usingTok;
    s->_kwOn = on;
    // The target name gets a table reference of its own, whereas the source's name, query and
    // alias are stored straight on the statement.
    auto* ref = p->yaccmakenode<TLz_TableRef>();
    ref->name = target;
    ref->_newalias = dynamic_cast<TLz_AliasClause*>(targetAlias);
    s->_ndTableRef1 = ref;
    s->_NdUsingName = sourceName;
    s->_NdUsingQuery = sourceQuery;
    s->_AlsUsingAlias = dynamic_cast<TLz_AliasClause*>(sourceAlias);
    s->_NdConditionExpr = condition;
    // Copy the written branches into the record's own holders; an absent branch leaves its
    // holder empty.
    auto copy = [](TLz_DummyNode* to, TLz_Node* from) {
        auto* f = dynamic_cast<TLz_DummyNode*>(from);
        if (!f)
            return;
        // These five slots are what an arm fills, so a slot added to an arm must be copied here
        // too. The inner part behind node1 is shared, not cloned, so a condition set on it shows
        // through both holders.
        to->token1 = f->token1;
        to->token2 = f->token2;
        to->token3 = f->token3;
        to->token4 = f->token4;
        to->node1 = f->node1;
    };
    if (branches) {
        copy(s->_NdWhenMatchedThan, branches->node1);
        copy(s->_NdWhenNotMatchedThen, branches->node2);
        // The flag is true unless int1 is 1, so a MERGE with just a NOT MATCHED branch also
        // reports true: MakeMergeBranches then leaves int1 at 0.
        s->isMatchFirst = branches->int1 != 1;
    }
    return s;
}

TLz_DummyNode* MakeMergeBranches(TLzCustomParser* p, TLz_DummyNode* matched, TLz_DummyNode* notMatched,
                                 bool notMatchedFirst)
{
    auto* d = p->yaccmakenode<TLz_DummyNode>();
    d->node1 = matched;
    d->node2 = notMatched;
    // Order means something only when a MATCHED branch exists; without one the flag is dropped,
    // whatever the caller passed.
    d->int1 = notMatchedFirst && matched ? 1 : 0;
    return d;
}

TLz_DummyNode* MakeMergeMatched(TLzCustomParser* p, TSourceToken* when, TSourceToken* matched, TSourceToken* then,
                                TSourceToken* update, TSourceToken* set, TLz_List* assignments,
                                TSourceToken* del, TSourceToken* deleteWhere, TLz_Node* deleteCondition)
{
    // The arm has two levels: the outer holder keeps WHEN MATCHED THEN, and the inner one behind
    // node1 keeps the UPDATE and DELETE pieces. In the inner part node1 is the DELETE condition,
    // which leaves node2 for the UPDATE's own WHERE.
    auto* arm = p->yaccmakenode<TLz_DummyNode>();
    arm->token1 = when;
    arm->token2 = matched;
    arm->token3 = then;
    auto* u = p->yaccmakenode<TLz_DummyNode>();
    u->token1 = update;
    u->token2 = set;
    u->list1 = assignments;
    u->token3 = del;
    // Without DELETE, its WHERE and condition are discarded even if passed.
    u->token4 = del ? deleteWhere : nullptr;
    u->node1 = del ? deleteCondition : nullptr;
    arm->node1 = u;
    return arm;
}

// Call it after the arm is built, since the condition goes into the inner part behind node1. Both
// kinds of arm keep node2 of that part free for it. A null arm is ignored.
void SetMergeArmCondition(TLz_DummyNode* arm, TLz_DummyNode* condition)
{
    if (auto* part = arm ? dynamic_cast<TLz_DummyNode*>(arm->node1) : nullptr)
        part->node2 = condition;
}

TLz_DummyNode* MakeMergeNotMatched(TLzCustomParser* p, TSourceToken* when, TSourceToken* notTok,
                                   TSourceToken* matched, TSourceToken* then, TSourceToken* insert,
                                   TSourceToken* lparen1, TLz_List* columns, TSourceToken* rparen1,
                                   TSourceToken* values, TSourceToken* lparen2, TLz_List* items,
                                   TSourceToken* rparen2)
{
    auto* arm = p->yaccmakenode<TLz_DummyNode>();
    arm->token1 = when;
    arm->token2 = notTok;
    arm->token3 = matched;
    arm->token4 = then;
    // The column list takes token2, list1 and token3, the values token5, list2 and token6. These
    // extra slots are usable because MakeMerge copies just the outer holder and passes this part
    // on by pointer.
    auto* i = p->yaccmakenode<TLz_DummyNode>();
    i->token1 = insert;
    i->token2 = lparen1;
    i->list1 = columns;
    i->token3 = rparen1;
    i->token4 = values;
    i->token5 = lparen2;
    i->list2 = items;
    i->token6 = rparen2;
    arm->node1 = i;
    return arm;
}
