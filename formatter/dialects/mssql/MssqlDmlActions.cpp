/*
 * Builds the tree nodes for T-SQL INSERT, UPDATE, DELETE, MERGE and OUTPUT from the tokens and
 * subnodes that a grammar rule passes in. The statement builders first call the shared Make
 * functions and then fill in the T-SQL fields, such as TOP, OUTPUT and OPTION. An INSERT is built
 * in two steps: a source helper stores rows, an EXECUTE or DEFAULT VALUES in an insert_rest node,
 * and MssqlInsert copies those fields to the statement. Optional parts arrive as null or as
 * holders without tokens, and the helpers tell the two apart where it matters.
 */
#include "dialects/mssql/MssqlDmlActions.h"
#include "dialects/mssql/MssqlStmtWrapper.h"

#include "tree/DottedName.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlMergeClause.h"
#include "dialects/mssql/MssqlOutputClause.h"
#include "dialects/mssql/MssqlGrammarActions.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "dialects/oracle/OracleDmlActions.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "model/DmlNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/ValueClause.h"
#include "tree/ValueNodes.h"

namespace {

TLz_List* Items(TLz_DummyNode* holder) { return holder ? holder->list1 : nullptr; }

// Only a FROM that is written counts: the empty rule gives a holder without tokens.
TLz_DummyNode* Written(TLz_DummyNode* holder) { return holder && holder->RawTokenCount() > 0 ? holder : nullptr; }

}  // namespace

// The four statement types share no base that holds these fields, so a generic lambda writes them
// to whichever type the casts find. A null statement or a node of another type is left untouched.
// The semicolon before WITH is kept in _stCommaBeforeWith.
void SetDmlWith(TLz_Node* statement, TSourceToken* semicolon, TSourceToken* with, TLz_List* entries)
{
    auto set = [&](auto* s) {
        s->_stWith = with;
        s->_stCommaBeforeWith = semicolon;
        s->_lstCommon_table_expressions = entries;
    };
    if (auto* i = dynamic_cast<TLz_InsertStmt*>(statement))
        set(i);
    else if (auto* u = dynamic_cast<TLz_UpdateStmt*>(statement))
        set(u);
    else if (auto* d = dynamic_cast<TLz_DeleteStmt*>(statement))
        set(d);
    else if (auto* m = dynamic_cast<TLz_MergeStmt*>(statement))
        set(m);
}

TLz_Node* MssqlRowValue(TLzCustomParser* p, TSourceToken* lparen, TLz_List* targets, TSourceToken* rparen)
{
    auto* row = p->yaccmakenode<TLz_RowValueExpressionListNode>();
    row->_stLparen = lparen;
    row->RowValueExpressionList = targets;
    row->_stRparen = rparen;
    return row;
}

TLz_Node* MssqlInsertRows(TLzCustomParser* p, TSourceToken* values, TLz_List* rows)
{
    // Only a list of exactly one parenthesised row is unwrapped. VALUES (1, 2) passes its
    // parentheses and two values to MakeInsertValues, while VALUES (1, 2), (3, 4) has a count of
    // 2, leaves first null and keeps both rows as the source's list below.
    auto* first = rows && rows->Count() == 1 ? dynamic_cast<TLz_RowValueExpressionListNode*>(rows->NodeAt(0)) : nullptr;
    if (first)
        return MakeInsertValues(p, values, first->_stLparen, first->RowValueExpressionList, first->_stRparen);
    auto* r = p->yaccmakenode<TLzinsert_rest>();
    r->_lstMultiTarget = rows;
    // VALUES has no field of its own on this path, so it is attached as a raw token to stay part
    // of the node.
    AddRawToken(r, values);
    return r;
}

TLz_Node* MssqlDefaultValues(TLzCustomParser* p, TSourceToken* defaultTok, TSourceToken* values)
{
    auto* r = p->yaccmakenode<TLzinsert_rest>();
    // MssqlInsert copies this flag to the statement; the two words themselves stay on the source
    // node as raw tokens.
    r->_IsMssqlDefaultValues = true;
    AddRawToken(r, defaultTok);
    AddRawToken(r, values);
    return r;
}

TLz_Node* MssqlInsertExec(TLzCustomParser* p, TLz_Node* execute)
{
    auto* wrapper = p->yaccmakenode<_TMssqlStmt>();
    wrapper->_sqlstmtnode = execute;
    wrapper->_startsLine = true;
    // The same wrapper is reachable in two ways: as the function source made here and through
    // execstmt, which MssqlInsert copies to the statement's execStmt. The cast below relies on
    // MakeInsertFuncSource returning a TLzinsert_rest.
    TLz_Node* source = MakeInsertFuncSource(p, nullptr, wrapper);
    static_cast<TLzinsert_rest*>(source)->execstmt = wrapper;
    return source;
}

TLz_Node* MssqlMergeSource(TLzCustomParser* p, TSourceToken* lparen, TLz_Node* merge, TSourceToken* rparen,
                           TLz_Node* alias)
{
    TLz_Node* ref = MakeTableRef(p, merge, alias);
    if (auto* t = dynamic_cast<TLz_TableRef*>(ref)) {
        t->SetstTableLparen(lparen);
        t->SetstTableRparen(rparen);
    }
    return ref;
}

void MssqlSetInsertColumns(TLz_Node* target, TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen)
{
    auto* t = dynamic_cast<TLz_TableRef*>(target);
    // Read before SetInsertColumns runs, because that call works on the same node and the flag has
    // to be put back afterwards. A true value also implies that t is not null, which the last step
    // relies on.
    const bool hinted = t && t->mshintlist();
    SetInsertColumns(target, lparen, columns, rparen);
    // t WITH ( hints ) ( columns ): the hints' WITH still stands.
    if (hinted)
        t->_haswith = true;
}

TLz_Node* MssqlInsert(TLzCustomParser* p, TSourceToken* insert, TLz_Node* top, TSourceToken* into, TLz_Node* target,
                      TLz_Node* output, TLz_Node* source)
{
    auto* s = static_cast<TLz_InsertStmt*>(MakeInsert(p, insert, into, target, source, nullptr));
    s->_ndTopClause = top;
    s->_ndOutputClause = output;
    // A null source, or one that is not a TLzinsert_rest, fails the cast, and the three fields
    // keep the values the shared builder gave them.
    if (auto* rest = dynamic_cast<TLzinsert_rest*>(source)) {
        s->_lstMultiTarget = rest->_lstMultiTarget;
        s->execStmt = rest->execstmt;
        s->_IsMssqlDefaultValues = rest->_IsMssqlDefaultValues;
    }
    return s;
}

namespace {

// TOP, OUTPUT, the FROM list and OPTION of an UPDATE or DELETE node.
template <class S>
TLz_Node* SetTailParts(S* s, TLz_Node* top, TLz_Node* output, TLz_DummyNode* from, TLz_Node* option)
{
    s->_ndTopClause = top;
    s->_ndOutputClause = output;
    // An empty FROM rule yields a holder without tokens, which Written turns into null. Both the
    // node and the list taken from it are then null, so a later test for a FROM sees none.
    s->_fromlistnode = Written(from);
    s->_fromlist = Items(s->_fromlistnode);
    s->_ndOptionClause = option;
    return s;
}

}  // namespace

TLz_Node* MssqlUpdate(TLzCustomParser* p, TSourceToken* update, TLz_Node* top, TLz_List* targets, TSourceToken* set,
                      TLz_List* assignments, TLz_Node* output, TLz_DummyNode* from, TLz_DummyNode* where,
                      TLz_Node* option)
{
    TLz_Node* first = targets && targets->Count() > 0 ? targets->NodeAt(0) : nullptr;
    // UPDATE t gives one table reference, which becomes the statement's target. With two entries,
    // or one entry that is not a plain table reference, MakeUpdate gets a null target and the
    // whole list goes to _tablerefs instead, so the two forms are never both set here.
    const bool oneTable = targets && targets->Count() == 1 && dynamic_cast<TLz_TableRef*>(first);
    auto* s = static_cast<TLz_UpdateStmt*>(MakeUpdate(p, update, oneTable ? first : nullptr, set, assignments, Written(where), nullptr));
    if (!oneTable)
        s->_tablerefs = targets;
    return SetTailParts(s, top, output, from, option);
}

void MssqlSetReturning(TLz_Node* statement, TLz_Node* returning)
{
    // The early return keeps a clause set before from being overwritten with null.
    if (!returning)
        return;
    if (auto* i = dynamic_cast<TLz_InsertStmt*>(statement))
        i->returningClause = returning;
    else if (auto* u = dynamic_cast<TLz_UpdateStmt*>(statement))
        u->returningClause = returning;
    else if (auto* d = dynamic_cast<TLz_DeleteStmt*>(statement))
        d->returningClause = returning;
}

TLz_Node* MssqlDelete(TLzCustomParser* p, TSourceToken* del, TLz_Node* top, TSourceToken* from, TLz_Node* target,
                      TLz_Node* output, TLz_DummyNode* fromList, TLz_DummyNode* where, TLz_Node* option)
{
    // WHERE goes through Written as FROM does, so an empty WHERE rule is passed on as null rather
    // than as an empty holder.
    return SetTailParts(static_cast<TLz_DeleteStmt*>(MakeDelete(p, del, from, target, Written(where), nullptr)), top,
                        output, fromList, option);
}

TLz_Node* MakeOutputClause(TLzCustomParser* p, TSourceToken* output, TLz_List* items)
{
    auto* c = p->yaccmakenode<TMssqlOutputClause>();
    c->_stOutput = c->AddPart(output);
    c->_lstdml_select_list = items;
    c->AddListPart(items);
    return c;
}

// With INTO, the first OUTPUT fills the fields ending in 2 and the second OUTPUT fills the plain
// ones. For OUTPUT a INTO t OUTPUT b, a lands in _lstdml_select_list2 and b in
// _lstdml_select_list. A reader looking for the items that go to the table must therefore use the
// 2 fields. The parts are added in text order.
TLz_Node* MakeOutputInto(TLzCustomParser* p, TSourceToken* output, TLz_List* items, TSourceToken* into,
                         TLz_Attr* target, TLz_DummyNode* columns, TSourceToken* output2, TLz_List* items2)
{
    auto* c = p->yaccmakenode<TMssqlOutputClause>();
    c->_stOutput2 = c->AddPart(output);
    c->_lstdml_select_list2 = items;
    c->AddListPart(items);
    c->_stInto = c->AddPart(into);
    c->_ndOutputTable = c->AddPart(target);
    if (columns) {
        // The parentheses are the holder's raw tokens 0 and 1; the count is tested first so that a
        // holder with fewer tokens gives null instead of an index out of range.
        c->_stLparen = c->AddPart(columns->RawTokenCount() > 0 ? columns->RawToken(0) : nullptr);
        c->_lstColunmList = columns->list1;
        c->AddListPart(columns->list1);
        c->_stRparen = c->AddPart(columns->RawTokenCount() > 1 ? columns->RawToken(1) : nullptr);
    }
    c->_stOutput = c->AddPart(output2);
    c->_lstdml_select_list = items2;
    c->AddListPart(items2);
    return c;
}

TLz_Node* MakeOutputItem(TLzCustomParser* p, TLz_Node* expr, TLz_Node* alias)
{
    auto* item = p->yaccmakenode<_TMssqlOutputClauseSelectItem>();
    item->_ndScalarExpr = item->AddPart(expr);
    item->_ndAlias = dynamic_cast<TLz_AliasClause*>(item->AddPart(alias));
    return item;
}

TLz_Node* MssqlMerge(TLzCustomParser* p, TSourceToken* merge, TLz_Node* top, TSourceToken* into, TLz_Attr* target,
                     TLz_DummyNode* hints, TLz_Node* alias, TSourceToken* usingTok, TLz_DummyNode* source,
                     TSourceToken* on, TLz_Node* condition, TLz_List* clauses, TLz_Node* output, TLz_Node* option)
{
    // The source holder carries alternatives. For _ndTableRef2 below, node4 is preferred, then the
    // name, then the query, which is wrapped in a subquery expression first. With none of them the
    // field stays as MakeMerge left it.
    auto* sourceName = source ? dynamic_cast<TLz_Attr*>(source->node1) : nullptr;
    TLz_Node* sourceQuery = source ? source->node2 : nullptr;
    TLz_Node* sourceAlias = source ? source->node3 : nullptr;
    auto* s = static_cast<TLz_MergeStmt*>(MakeMerge(p, merge, into, target, alias, usingTok, sourceName, sourceQuery,
                                                    sourceAlias, on, condition, nullptr));
    // Hints on a MERGE target stand before its alias, so the reference is marked before SetHints
    // attaches them.
    if (hints && s->_ndTableRef1)
        s->_ndTableRef1->_withBeforeAlias = true;
    if (hints)
        SetHints(p, s->_ndTableRef1, hints->RawTokenCount() > 0 ? hints->RawToken(0) : nullptr,
                 hints->RawTokenCount() > 1 ? hints->RawToken(1) : nullptr, hints->list1,
                 hints->RawTokenCount() > 2 ? hints->RawToken(2) : nullptr);
    // The source also as a table reference, so that the statement lists it among its tables.
    if (source && source->node4)
        s->_ndTableRef2 = dynamic_cast<TLz_TableRef*>(source->node4);
    else if (sourceName)
        s->_ndTableRef2 = dynamic_cast<TLz_TableRef*>(MakeTableRef(p, sourceName, sourceAlias));
    else if (sourceQuery)
        s->_ndTableRef2 = dynamic_cast<TLz_TableRef*>(
            MakeTableRef(p, p->yaccmakeA_Expr(Expr_subquery, nullptr, sourceQuery, nullptr), sourceAlias));
    s->_ndTopClause = top;
    s->_lstMergeClause = clauses;
    s->_ndOutputClause = output;
    s->_ndQueryHint = option;
    return s;
}

TLz_Node* MakeMergeClause(TLzCustomParser* p, TSourceToken* when, TSourceToken* notTok, TSourceToken* matched,
                          TSourceToken* by, TSourceToken* targetOrSource, TLz_DummyNode* andCondition,
                          TSourceToken* then, TLz_DummyNode* action, bool updateOrDelete)
{
    auto* c = p->yaccmakenode<_TMssqlMergeMatchClause>();
    c->_stWhen = c->AddPart(when);
    c->_stNot = c->AddPart(notTok);
    c->_stMatched = c->AddPart(matched);
    c->_stBy = c->AddPart(by);
    // Only the SOURCE code is tested; any other token given here is stored as the target word.
    // With neither word written, both fields stay as they were.
    if (targetOrSource) {
        c->AddPart(targetOrSource);
        if (targetOrSource->TokenCode == mssql::RW_SOURCE)
            c->_stSource = targetOrSource;
        else
            c->_stTarget = targetOrSource;
    }
    if (andCondition) {
        c->_stAnd = c->AddPart(andCondition->RawTokenCount() > 0 ? andCondition->RawToken(0) : nullptr);
        c->_ndCondition = c->AddPart(andCondition->node1);
    }
    c->_stThen = c->AddPart(then);
    if (action) {
        // The action's parts in text order: the keywords, then the lists in their parentheses.
        c->AddPart(action->token1);
        c->AddPart(action->token2);
        // Raw tokens come after token1 and token2 and before the lists, which keeps the parts in
        // the order of the text.
        for (int i = 0; i < action->RawTokenCount(); ++i)
            c->AddPart(action->RawToken(i));
        // Either token marks an action with parenthesised lists, whose parts run list1, token3,
        // token4, token5, list2, token6. Testing both matters because one of them can be absent.
        // Without either, list1 simply follows the keywords.
        if (action->token4 || action->token3) {
            c->AddListPart(action->list1);
            c->AddPart(action->token3);
            c->AddPart(action->token4);
            c->AddPart(action->token5);
            c->AddListPart(action->list2);
            c->AddPart(action->token6);
        } else {
            c->AddListPart(action->list1);
        }
        // For other actions node1 is not added as a part of the clause.
        if (action->int1 == kMergeSignalAction)
            c->AddPart(action->node1);
    }
    // The caller's flag decides, not the NOT word. WHEN NOT MATCHED BY SOURCE THEN DELETE has
    // _stNot set, yet its action belongs in _ndMatched.
    if (updateOrDelete)
        c->_ndMatched = action;
    else
        c->_ndNotMatched = action;
    return c;
}

TLz_DummyNode* MakeMergeInsert(TLzCustomParser* p, TSourceToken* insert, TSourceToken* lparen1, TLz_List* columns,
                               TSourceToken* rparen1, TSourceToken* values, TSourceToken* lparen2, TLz_List* items,
                               TSourceToken* rparen2)
{
    // The INSERT part of the shared NOT MATCHED arm, without the arm's WHEN words.
    TLz_DummyNode* arm = MakeMergeNotMatched(p, nullptr, nullptr, nullptr, nullptr, insert, lparen1, columns, rparen1,
                                             values, lparen2, items, rparen2);
    // The arm serves only to get its action holder, which is what MakeMergeClause expects as
    // action; the WHEN words are added there, so null is passed for them above.
    return static_cast<TLz_DummyNode*>(arm->node1);
}
