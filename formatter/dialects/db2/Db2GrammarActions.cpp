/*
 * Builds and completes the parse nodes of DB2's queries, data changes and special expressions from
 * the tokens and subnodes it is given. Short clauses such as FETCH FIRST, OPTIMIZE FOR and
 * isolation become word holders, which Db2QueryTail and Db2DmlIsolation can attach to a finished
 * query or statement. VALUES is built as a select node around a value clause; Db2ValuesIntoTargets
 * adds targets to that clause, and Db2InsertSource turns it into plain insert rows when nothing
 * but an isolation clause goes with it.
 */
#include "dialects/db2/Db2GrammarActions.h"

#include <string>

#include "core/SourceToken.h"
#include "dialects/db2/Db2TokenCodes.h"
#include "dialects/oracle/OracleDdlTableActions.h"
#include "dialects/oracle/OracleDmlActions.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "tree/ClauseNodes.h"
#include "tree/DottedName.h"
#include "model/DmlNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/NodeCast.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/ValueClause.h"

namespace {

// A holder whose words stand both in its slots (which the statement model reads) and in its raw
// tokens (which give its bounds and its walk).
TLz_DummyNode* WordHolder(TLzCustomParser* p, std::initializer_list<TSourceToken*> words)
{
    auto* h = p->yaccmakenode<TLz_DummyNode>();
    // Eight is the most words a caller may pass; an offset together with a full fetch clause uses
    // exactly that many.
    TSourceToken* slots[8] = {};
    int n = 0;
    for (TSourceToken* w : words) {
        // Missing words are left out and the rest close up, so a slot tells a word's place among
        // those present. FETCH FIRST ROW ONLY has no count, and ROW then stands in token3 instead
        // of token4.
        if (!w) continue;
        slots[n++] = w;
        AddRawToken(h, w);
    }
    h->setAllTokens(slots[0], slots[1], slots[2], slots[3], slots[4], slots[5], slots[6], slots[7]);
    return h;
}

}  // namespace

TLz_DummyNode* Db2FetchFirst(TLzCustomParser* p, TSourceToken* fetch, TSourceToken* first, TSourceToken* count,
                             TSourceToken* rows, TSourceToken* only)
{
    return WordHolder(p, {fetch, first, count, rows, only});
}

TLz_DummyNode* Db2FetchFirst(TLzCustomParser* p, TLz_DummyNode* fetch, TSourceToken* offset, TSourceToken* count,
                             TSourceToken* rows)
{
    if (!fetch)
        return WordHolder(p, {offset, count, rows});
    // The words of the earlier holder are copied into a new one behind the offset. With OFFSET 10
    // ROWS and FETCH FIRST 5 ROWS ONLY, slots 1 to 3 hold the offset words and slots 4 to 8 the
    // fetch words.
    return WordHolder(p, {offset, count, rows, fetch->token1, fetch->token2, fetch->token3, fetch->token4, fetch->token5});
}

TLz_DummyNode* Db2OptimizeFor(TLzCustomParser* p, TSourceToken* optimize, TSourceToken* forTok, TSourceToken* count,
                              TSourceToken* rows)
{
    return WordHolder(p, {optimize, forTok, count, rows});
}

TLz_DummyNode* Db2Isolation(TLzCustomParser* p, TSourceToken* with, TSourceToken* level, TSourceToken* use,
                            TSourceToken* andTok, TSourceToken* keep, TSourceToken* mode, TSourceToken* locks)
{
    // WITH UR fills two slots, while WITH RS USE AND KEEP SHARE LOCKS fills all seven.
    return WordHolder(p, {with, level, use, andTok, keep, mode, locks});
}

TLz_Node* Db2ForClause(TLzCustomParser* p, int type, TSourceToken* forTok, TSourceToken* word, TSourceToken* of,
                       TLz_List* names, TLz_DummyNode* wait)
{
    TLz_Node* f = MakeForUpdate(p, type, names, wait);
    // The keywords are added after the node is made, in source order. OF is the one that may be
    // missing.
    AddRawToken(f, forTok);
    AddRawToken(f, word);
    if (of) AddRawToken(f, of);
    return f;
}

TLz_DummyNode* Db2Wait(TLzCustomParser* p, TSourceToken* wait, TSourceToken* value)
{
    TLz_DummyNode* h = MakeHolder(p, wait, value);
    h->str1 = wait->SourceCode;
    int n = 0;
    // Builds the number digit by digit: 30 gives 3, then 3 * 10 + 0 = 30. Any other character sets
    // it back to 0 and ends the loop, so a value such as 1.5 counts as 0.
    for (char16_t c : std::u16string_view(value->SourceCode)) {
        if (c < u'0' || c > u'9') {
            n = 0;
            break;
        }
        n = n * 10 + (c - u'0');
    }
    h->int1 = n;
    return h;
}

void Db2QueryTail(TLzCustomParser* p, TLz_Node* query, TLz_DummyNode* sort, TLz_DummyNode* fetchFirst, TLz_List* trailing)
{
    (void)p;
    auto* s = LzNodeCast<TLz_SelectStmt>(query);
    // Any other kind of node is left as it is, and the clauses are not attached.
    if (!s) return;
    // The nesting counted so far lies before the clauses that follow, so it moves to the other
    // counter. It is added there, not assigned: counts of 2 and 1 become 0 and 3. Without a clause
    // both stay as they are.
    if (s->subqueryNested > 0 && (sort || fetchFirst || trailing)) {
        s->subqueryNestedBeforeOrderby += s->subqueryNested;
        s->subqueryNested = 0;
    }
    MergeSelectOptions(s, sort ? sort->list1 : nullptr, nullptr, nullptr);
    if (sort) s->_sortclauseNode = sort;
    if (fetchFirst) s->_ndFetchFirst = fetchFirst;
    if (trailing) s->setRead_update_optimize_isolation(trailing);
}

TLz_Node* Db2ValuesQuery(TLzCustomParser* p, TSourceToken* values, TLz_List* rows)
{
    auto* v = p->yaccmakenode<TLz_ValueClause>();
    v->_stValues = values;
    v->_lstValueList = rows;
    auto* q = p->yaccmakenode<TLz_SelectStmt>();
    q->_ndValueClause = v;
    return q;
}

void Db2ValuesIntoTargets(TLz_Node* query, TSourceToken* into, TLz_List* targets)
{
    auto* s = LzNodeCast<TLz_SelectStmt>(query);
    // Both casts have to succeed; a query without a value clause stays unchanged and the targets
    // are not stored.
    if (auto* v = s ? dynamic_cast<TLz_ValueClause*>(s->_ndValueClause) : nullptr) {
        v->_stInto = into;
        v->_lstVariables = targets;
    }
}

TLz_Node* Db2InsertSource(TLzCustomParser* p, TLz_Node* query, TLz_DummyNode*& isolation)
{
    // A bare VALUES query (with at most its isolation clause) gives the statement's rows.
    auto* s = LzNodeCast<TLz_SelectStmt>(query);
    // The test for sltNone keeps a set operation a query, since its other operand could not be
    // held in a list of rows.
    auto* v = s && s->op == sltNone ? dynamic_cast<TLz_ValueClause*>(s->_ndValueClause) : nullptr;
    // Each test rules out something the insert rows have no place for. A clause newly added to the
    // select node needs a test here too, or it would be lost when the rows are taken out.
    const bool rows = v && !v->_stInto && s->subqueryNested == 0 && s->subqueryNestedBeforeOrderby == 0 &&
                      !s->sortClause && !s->_ndFetchFirst && !s->forUpdate && !s->_ndOptimizeFor &&
                      !s->_lstCommon_table_expressions;
    if (!rows) return MakeInsertQuery(p, query);
    // Written on this path alone: the clause goes back to the caller, who can attach it with
    // Db2DmlIsolation. When the query is kept, the clause stays on it and the caller's variable is
    // not touched.
    isolation = s->_ndIsolationClause;
    return MakeInsertValues(p, v->_stValues, nullptr, MakeRowTargets(p, v->_lstValueList), nullptr);
}

TLz_Node* Db2SpecialRegister(TLzCustomParser* p, std::initializer_list<TSourceToken*> words)
{
    // One constant: its first word is the value token, all its words are its tokens.
    auto* c = p->yaccmakenode<TLz_Const>();
    c->valtype = T_Db2SpecialRegister;
    // An empty list gives a constant without a value token.
    c->valtoken = words.size() > 0 ? *words.begin() : nullptr;
    for (TSourceToken* w : words)
        if (w)
            AddRawToken(c, w);
    return p->yaccmakeA_Expr(Expr_Const, nullptr, c, nullptr);
}

TLz_Node* Db2SequenceValue(TLzCustomParser* p, TSourceToken* which, TSourceToken* value, TSourceToken* forTok,
                           TLz_Attr* sequence)
{
    // One constant without a value token: NEXT | PREVIOUS VALUE FOR and the sequence's name parts
    // with the dots between them.
    auto* c = p->yaccmakenode<TLz_Const>();
    c->valtype = T_Db2SequenceValue;
    for (TSourceToken* t : {which, value, forTok})
        AddRawToken(c, t);
    if (sequence) {
        AddRawToken(c, sequence->relname);
        for (int i = 0; i < sequence->PartCount(); ++i) {
            TSourceToken* part = sequence->Part(i);
            // The separator before the first part comes from the name node, and later ones from
            // the part itself. For s.q with s in relname, the tokens go in as s, the dot and q.
            AddRawToken(c, i == 0 ? sequence->TokenSep() : part->TokenBefore());
            AddRawToken(c, part);
        }
    }
    return p->yaccmakeA_Expr(Expr_Const, nullptr, c, nullptr);
}

// Turns the equals signs of a select item into assignments, in place. The walk goes on through =
// and CONCAT and ends at any other operator, so an = beneath one of those stays a comparison.
void Db2SelectItemAssign(TLz_Node* item)
{
    TLzCustomExpression* e = AsExpr(item);
    while (e && e->opname) {
        if (e->oper == Expr_Comparison && e->opname->TokenCode == '=' && e->groupcompareType == gctNone) {
            e->oper = Expr_Assign;
        } else if (!(e->oper == Expr_Other && e->opname->TokenCode == db2::RW_CONCAT)) {
            return;
        }
        // A chain of "=" nests to the right, one of CONCAT to the left: each side may go on.
        Db2SelectItemAssign(e->lexpr);
        // The left side is handled by recursion and the right side by the loop, so a long chain of
        // = does not deepen the calls.
        e = AsExpr(e->rexpr);
    }
}

TLz_Node* Db2Duration(TLzCustomParser* p, TLz_Node* value, TSourceToken* unit)
{
    // A duration such as 3 DAYS has the value on its left, the unit as a name on its right, and no
    // operator token.
    return p->yaccmakeA_Expr(Expr_Other, nullptr, value, p->yaccmakeAttrExprFromColId(unit));
}

void Db2DmlIsolation(TLz_Node* statement, TLz_DummyNode* isolation)
{
    // A missing clause leaves the statement as it was. One that is not an insert, update or delete
    // takes no isolation here.
    if (!isolation) return;
    if (auto* i = LzNodeCast<TLz_InsertStmt>(statement)) i->_ndIsolationClause = isolation;
    else if (auto* u = LzNodeCast<TLz_UpdateStmt>(statement)) u->_ndIsolationClause = isolation;
    else if (auto* d = LzNodeCast<TLz_DeleteStmt>(statement)) d->_ndIsolationClause = isolation;
}

TLzPartsNode* Db2AppendNames(TLzCustomParser* p, TLzPartsNode* run, TLz_List* names, TSourceToken* rparen)
{
    for (int i = 0; names && i < names->Count(); ++i) {
        // The comma is read from the name that follows it, so a name with none before it adds just
        // itself. Each append returns the run to go on with, and that result must be carried into
        // the next call.
        TSourceToken* t = names->TokenAt(i);
        if (TSourceToken* comma = t->TokenBefore()) run = AppendDdlParts(p, run, {comma});
        run = AppendDdlParts(p, run, {t});
    }
    return AppendDdlParts(p, run, {rparen});
}

TLz_Node* Db2Merge(TLzCustomParser* p, TSourceToken* merge, TSourceToken* into, TLz_Attr* target, TLz_Node* alias,
                   TSourceToken* usingTok, TLz_DummyNode* source, TSourceToken* on, TLz_Node* condition,
                   TLz_List* clauses, TLz_DummyNode* elseIgnore)
{
    // The source holder must not be null, as its three nodes are unpacked here. A node1 that is
    // not a TLz_Attr is passed on as null.
    auto* s = static_cast<TLz_MergeStmt*>(MakeMerge(p, merge, into, target, alias, usingTok,
                                                    dynamic_cast<TLz_Attr*>(source->node1), source->node2,
                                                    source->node3, on, condition, nullptr));
    s->_ndMergeWhenClauses = clauses;
    // The statement reads and lays out the WHEN clauses from the shared list.
    s->_lstMergeClause = clauses;
    s->_ndElseIgnore = elseIgnore;
    return s;
}
