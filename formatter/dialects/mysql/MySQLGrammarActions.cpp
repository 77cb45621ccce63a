/*
 * Builds the parse-tree nodes for MySQL's own statement forms from the tokens and subtrees the
 * grammar hands over. The builders allocate through the parser, while the functions that take a
 * finished node cast it and file one more part into it, so they must run after the builder whose
 * result they extend. Some forms take two steps: a holder or run node carries tokens until a later
 * builder reads them back. Other functions test whether words that arrive as plain names are the
 * keywords MySQL expects there, and mark them as keywords once they match.
 */
#include "dialects/mysql/MySQLGrammarActions.h"

#include "tree/NodeCast.h"
#include "core/SourceToken.h"
#include "core/LzText.h"
#include "tree/DummyNode.h"
#include "dialects/mysql/MySQLElements.h"
#include "dialects/mysql/MySQLRoutineActions.h"
#include "dialects/mysql/MySQLTokenCodes.h"
#include "dialects/oracle/OracleDdlObjectActions.h"
#include "dialects/oracle/OracleDmlActions.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "tree/ClauseNodes.h"
#include "model/DmlNodes.h"
#include "model/StmtClauses.h"
#include "tree/ObjectDdlNodes.h"
#include "tree/DdlNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"
#include "tree/GroupConcat.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/ValueNodes.h"
#include "tree/DottedName.h"
#include "dialects/mysql/MySQLRoutineActions.h"
#include "core/LzText.h"

#include <algorithm>
#include <array>
#include <string_view>

TLz_Node* MySQLLimit(TLzCustomParser* p, TSourceToken* limit, TSourceToken* first, TSourceToken* separator,
                     TSourceToken* second)
{
    auto* l = p->yaccmakenode<TLz_SelectLimitClause>();
    l->_limitToken = limit;
    if (!separator) {
        l->_rowcount = first;
    } else if (separator->SourceCode == u",") {
        // The comma form puts the offset first: LIMIT 10, 5 stores offset 10 and row count 5, the
        // same two values that LIMIT 5 OFFSET 10 gives below.
        l->_offset = first;
        l->_commaToken = separator;
        l->_rowcount = second;
    } else {
        // A separator that is not a comma is taken to be the OFFSET word without a further test.
        l->_rowcount = first;
        l->_offsetToken = separator;
        l->_offset = second;
    }
    return l;
}

void MySQLQueryTail(TLz_Node* query, TLz_DummyNode* sort, TLz_Node* limit, TLz_Node* locking)
{
    auto* s = LzNodeCast<TLz_SelectStmt>(query);
    if (!s)
        return;
    // The parentheses counted so far enclose the part before the tail, whichever clause it has.
    if (s->subqueryNested > 0) {
        // The count is moved, not copied: with 2 in subqueryNested and 1 already here, the fields
        // end as 0 and 3, so a second tail on the same query does not count the same parentheses
        // again.
        s->subqueryNestedBeforeOrderby += s->subqueryNested;
        s->subqueryNested = 0;
    }
    MergeSelectOptions(s, sort ? sort->list1 : nullptr, locking, limit);
    // A tail with only LIMIT or a locking clause skips this assignment, which would otherwise put
    // null in the field.
    if (sort)
        s->_sortclauseNode = sort;
}

TLz_Node* MySQLLocking(TLzCustomParser* p, int type, TSourceToken* w1, TSourceToken* w2, TSourceToken* w3,
                       TSourceToken* w4)
{
    TLz_Node* f = MakeForUpdate(p, type, nullptr, nullptr);
    AddRawToken(f, w1);
    AddRawToken(f, w2);
    AddRawToken(f, w3);
    AddRawToken(f, w4);
    return f;
}

TLz_Node* MySQLSelectHint(TLzCustomParser* p, TLz_Node* hints, TSourceToken* word)
{
    // Null, or a node of another type, starts a new hints node, so the caller has to pass the
    // result of one call into the next to collect the words together.
    auto* h = dynamic_cast<_TMySQLSelectHints*>(hints);
    if (!h)
        h = p->yaccmakenode<_TMySQLSelectHints>();
    h->_lstHints = h->_lstHints ? p->yacclappend(h->_lstHints, word, true) : p->yaccmakeList1(word, true);
    return h;
}

void SetSelectHints(TLz_Node* query, TLz_Node* hints)
{
    if (auto* s = LzNodeCast<TLz_SelectStmt>(query))
        s->_ndMysqlSelectHints = hints;
}

TLz_Node* MySQLGroupItem(TLzCustomParser* p, TLz_Node* expr, TSourceToken* order)
{
    TLz_Node* item = MakeGroupItem(p, expr);
    // _stAsc takes whichever word was written, so DESC lands here too, and null means no order was
    // given.
    if (auto* g = LzNodeCast<TLzGroupByItem>(item))
        g->_stAsc = order;
    return item;
}

TLz_DummyNode* MySQLIndexPrefix(TLzCustomParser* p, TLz_Node* column, TSourceToken* lparen, TSourceToken* length,
                                TSourceToken* rparen)
{
    TLz_DummyNode* h = MakeIndexColumn(p, column, nullptr);
    // token1 stays free for the ASC or DESC that SetIndexColumnOrder files afterwards, which is
    // why the prefix length starts at token2.
    h->token2 = lparen;
    h->token3 = length;
    h->token4 = rparen;
    return h;
}

void SetIndexColumnOrder(TLz_DummyNode* column, TSourceToken* order)
{
    column->token1 = order;
    // The direction is coded as 0 for no word, 1 for ASC and 2 for a word that is not ASC, so the
    // caller must pass nothing but ASC, DESC or null. The column itself must not be null.
    column->int1 = !order ? 0 : (LzSameText(order->SourceCode.str(), u"ASC") ? 1 : 2);
}

TLz_Node* MySQLGroupAlias(TLz_Node* item, TLz_Node* alias)
{
    // The cast turns an alias of another node type into null, so such a call clears the item's
    // alias.
    if (auto* g = LzNodeCast<TLzGroupByItem>(item))
        g->_ndAlias = dynamic_cast<TLz_AliasClause*>(alias);
    return item;
}

TLz_Node* MySQLNamedWindow(TLz_Node* window, TSourceToken* name)
{
    if (auto* a = LzNodeCast<TLz_AnalyticFunction>(window))
        a->_stWindowName = name;
    return window;
}

TLz_Node* MySQLWindow(TSourceToken* word, TLz_Node* window)
{
    if (auto* a = LzNodeCast<TLz_AnalyticFunction>(window))
        a->_stOver = word;
    return window;
}

void SetMySQLWindowClause(TLz_Node* query, TLz_DummyNode* clause)
{
    if (auto* s = LzNodeCast<TLz_SelectStmt>(query))
        s->_ndWindowClause = clause;
}

TLz_Node* MySQLIndexHint(TLzCustomParser* p, TSourceToken* verb, TSourceToken* indexOrKey, TLz_DummyNode* scope,
                         TSourceToken* lparen, TLz_List* names, TSourceToken* rparen)
{
    auto* h = p->yaccmakenode<_TMySQLIndexHint>();
    h->_stUseIgnoreForce = verb;
    h->_stIndexOrKey = indexOrKey;
    h->_ndForOption = scope;
    h->_stLparen = lparen;
    h->_lstIndexNameList = names;
    h->_stRparen = rparen;
    return h;
}

TLz_Node* MySQLHintedTableRef(TLz_Node* ref, TLz_List* hints)
{
    if (auto* t = dynamic_cast<TLz_TableRef*>(ref))
        t->SetlstMySQLHints(hints);
    return ref;
}

TLz_Node* MySQLLateralRef(TLzCustomParser* p, TSourceToken* lateral, TSourceToken* lparen, TLz_Node* query,
                          TSourceToken* rparen, TLz_Node* alias)
{
    // The query is a subquery expression, laid out over its lines as a derived table's is.
    TLz_Node* subquery = p->yaccmakeA_Expr(Expr_subquery, nullptr, query, nullptr);
    // The cast is unchecked, so MakeTableRef has to answer a TLz_TableRef for a subquery
    // expression.
    auto* t = static_cast<TLz_TableRef*>(MakeTableRef(p, subquery, alias));
    t->IsTable = true;
    t->SetstTable(lateral);
    t->_stLparen = lparen;
    t->_stRparen = rparen;
    return t;
}

bool MySQLIsOneOf(const TSourceToken* word, std::initializer_list<const char16_t*> words)
{
    // A null word matches nothing, and neither does an empty list.
    for (const char16_t* w : words)
        if (word && LzCompareTextInvariant(word->SourceCode, w) == 0)
            return true;
    return false;
}

TLz_Node* MySQLExportWords(TLzCustomParser* p, std::initializer_list<TSourceToken*> words)
{
    auto* run = p->yaccmakenode<TLzPartsNode>();
    for (TSourceToken* w : words)
        run->AddPart(w);
    return run;
}

TLz_Node* MySQLExportJoin(TLz_Node* run, TLz_Node* next)
{
    // Both arguments must be runs made by MySQLExportWords, since the casts are unchecked. The
    // first run is extended in place and returned, so joining the options from left to right keeps
    // the words in source order.
    auto* target = static_cast<TLzPartsNode*>(run);
    target->AppendPartsOf(*static_cast<TLzPartsNode*>(next));
    return target;
}

void SetIntoAfterFrom(TLz_Node* query, TLz_DummyNode* into)
{
    auto* s = LzNodeCast<TLz_SelectStmt>(query);
    // Without an INTO holder the query keeps its clause and its flag, so a null from an absent
    // clause does no harm to an INTO filed before.
    if (!s || !into)
        return;
    s->_intoclauseNode = into;
    s->intoclause = into->list1;
    s->_isIntoAfterFrom = true;
}

TLz_Node* MySQLInterval(TLzCustomParser* p, TSourceToken* interval, TLz_Node* value, TSourceToken* unit)
{
    auto* c = p->yaccmakenode<TLz_Const>();
    c->valtype = T_MySQLInterval;
    c->SetInterval(interval, value, unit);
    // The interval's three parts sit in one constant node, and the expression around it lets the
    // whole stand as an operand, as in d + INTERVAL 1 DAY.
    return p->yaccmakeA_Expr(Expr_Const, nullptr, c, nullptr);
}

bool MySQLNoDistinct(TLz_Node* distinct)
{
    auto* d = dynamic_cast<TLz_SelectDistinct*>(distinct);
    // A missing node, or one of another type, counts as no word, the same as a DISTINCT node whose
    // token is null.
    return !d || !d->st;
}

TLz_Node* MySQLTimestampCall(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TSourceToken* unit,
                             TSourceToken* comma1, TLz_Node* a, TSourceToken* comma2, TLz_Node* b, TSourceToken* rparen)
{
    // The unit is wrapped as a constant expression so that it can be the first item of the
    // argument list: TIMESTAMPDIFF(DAY, a, b) ends with the three items DAY, a and b.
    TLz_List* args =
        p->yaccmakeList1(p->yaccmakeA_Expr(Expr_Const, nullptr, MakeConst(p, T_Ident, unit), nullptr), true);
    // The result is dropped here, so this relies on AppendItem extending the list it is given.
    // Each comma goes in together with the item after it.
    AppendItem(p, args, comma1, a);
    AppendItem(p, args, comma2, b);
    return MakeCall(p, p->yaccmakeAttrFromSourceToken(Named(name)), lparen, nullptr, args, rparen);
}

TLz_Node* MySQLInsertRows(TLzCustomParser* p, TSourceToken* values, TLz_List* rows)
{
    // Each row is one item of the VALUES list: a parenthesised comma chain.
    return MakeInsertValues(p, values, nullptr, MakeRowTargets(p, rows), nullptr);
}

TLz_DummyNode* MySQLInsertHead(TLzCustomParser* p, TSourceToken* verb, TSourceToken* priority, TSourceToken* ignore,
                               TSourceToken* into, TLz_Node* target)
{
    TLz_DummyNode* h = MakeHolder(p);
    h->token1 = verb;
    h->token2 = priority;
    h->token3 = ignore;
    h->token4 = into;
    h->node1 = target;
    return h;
}

TLz_DummyNode* MySQLRowAlias(TLzCustomParser* p, TSourceToken* as, TSourceToken* name)
{
    TLz_DummyNode* h = MakeHolder(p);
    h->token1 = as;
    h->token2 = Named(name);
    return h;
}

namespace {

bool IsWord(const TSourceToken* t, const char16_t* word)
{
    return t && LzCompareTextInvariant(t->SourceCode, word) == 0;
}

// The modifier's words that the keyword table leaves identifiers must be the ones MySQL reads:
// BOOLEAN after IN, QUERY after WITH, EXPANSION after QUERY.
bool SearchModifierWordsRight(TLz_DummyNode* modifier)
{
    const int n = modifier ? modifier->RawTokenCount() : 0;
    // Each word is judged by the one before it, so the loop starts at the second. A missing
    // modifier or a single word passes.
    for (int i = 1; i < n; ++i) {
        const TSourceToken* t = modifier->RawToken(i);
        const TSourceToken* before = modifier->RawToken(i - 1);
        if (t->TokenCode != TC_IDENT)
            continue;
        // For WITH QUERY EXPANSION, QUERY is checked because WITH precedes it, and EXPANSION falls
        // to the last case because neither IN nor WITH does. WITH followed by another identifier
        // fails at that word.
        const char16_t* expected = before->TokenCode == mysql::RW_IN     ? u"boolean"
                                   : before->TokenCode == mysql::RW_WITH ? u"query"
                                                                  : u"expansion";
        if (!IsWord(t, expected))
            return false;
    }
    return true;
}

}  // namespace

TLz_Node* MySQLMatchAgainst(TLzCustomParser* p, TSourceToken* match, TSourceToken* lparen, TLz_List* columns,
                            TSourceToken* rparen, TSourceToken* against, TSourceToken* lparen2, TLz_Node* search,
                            TLz_DummyNode* modifier, TSourceToken* rparen2)
{
    // All words are checked before the first one is marked as a keyword, so a null answer leaves
    // the tokens as they were.
    if (!IsWord(against, u"against") || !SearchModifierWordsRight(modifier))
        return nullptr;
    // The words MySQL reads as keywords here are written as keywords.
    AsKeyword(against);
    for (int i = 0; modifier && i < modifier->RawTokenCount(); ++i)
        AsKeyword(modifier->RawToken(i));
    // MATCH over its columns reads as a call, so the expression begins with its own first token.
    TLz_Node* matched = p->yaccmakeA_Expr(
        Expr_FuncCall, nullptr, MakeCall(p, p->yaccmakeAttrFromSourceToken(match), lparen, nullptr, columns, rparen), nullptr);
    TLz_Node* argument = search;
    if (const int n = modifier ? modifier->RawTokenCount() : 0; n > 0) {
        // search w1 w2 ... wn: w1 the operator after the search, the later words prefixes in a chain.
        TLz_Node* rest = nullptr;
        // The chain is built from its end so that it reads forwards. For IN BOOLEAN MODE, MODE is
        // made first with nothing after it, then BOOLEAN with MODE as its right side; IN then
        // becomes the operator between the search and that chain. With a single word the chain
        // stays null.
        for (int i = n - 1; i >= 1; --i)
            rest = p->yaccmakeA_Expr(Expr_Other, modifier->RawToken(i), nullptr, rest);
        argument = p->yaccmakeA_Expr(Expr_Other, modifier->RawToken(0), search, rest);
    }
    TLz_Node* searched = MakeParenthesis(p, lparen2, p->yaccmakeList1(argument, true), rparen2);
    return p->yaccmakeA_Expr(Expr_Other, against, matched, searched);
}

bool IsMySQLWord(const TSourceToken* word, std::u16string_view text)
{
    return word && LzCompareTextInvariant(word->SourceCode, text) == 0;
}

bool IsMySQLDelayed(const TSourceToken* word) { return IsMySQLWord(word, u"delayed"); }

bool MySQLLockWait(TSourceToken* first, TSourceToken* second)
{
    // The second token decides the form: a lone word must be NOWAIT, and a pair must be SKIP
    // followed by LOCKED.
    const bool ok = second ? IsMySQLWord(first, u"skip") && IsMySQLWord(second, u"locked") : IsMySQLWord(first, u"nowait");
    if (ok) {
        AsKeyword(first);
        // For NOWAIT the second token is null, so AsKeyword has to accept null. Neither word is
        // marked unless the whole form matched.
        AsKeyword(second);
    }
    return ok;
}

bool MySQLRecursiveWord(TSourceToken* word)
{
    if (!IsMySQLWord(word, u"recursive"))
        return false;
    AsKeyword(word);
    return true;
}

void MySQLDmlWith(TLz_Node* statement, TSourceToken* with, TLz_List* entries)
{
    // The update and delete nodes are different types with the same two field names, so a generic
    // lambda serves both. A statement of another type is left without the WITH.
    auto set = [&](auto* s) {
        s->_stWith = with;
        s->_lstCommon_table_expressions = entries;
    };
    if (auto* u = LzNodeCast<TLz_UpdateStmt>(statement))
        set(u);
    else if (auto* d = LzNodeCast<TLz_DeleteStmt>(statement))
        set(d);
}

TLz_Node* MySQLInsert(TLzCustomParser* p, TLz_DummyNode* head, TLz_Node* source, TSourceToken* set,
                      TLz_List* assignments, TLz_DummyNode* onDuplicate)
{
    // The head's slots are read back here as MySQLInsertHead filled them: the verb, INTO and the
    // target go to the shared builder, and the priority and IGNORE words are filed below. The head
    // must not be null.
    TLz_Node* n = MakeInsert(p, head->token1, head->token4, head->node1, source, nullptr);
    if (auto* s = LzNodeCast<TLz_InsertStmt>(n)) {
        s->_stSet = set;
        s->_lstSetColumns = assignments;
        s->_stPriority = head->token2;
        s->_stIgnore = head->token3;
        s->_ndOnDuplicate = onDuplicate;
    }
    return n;
}

namespace {

// The statement's target: the first table named, the leftmost table of a join when the list
// starts with one (UPDATE t1 JOIN t2 ..., DELETE t1 FROM t1 JOIN t2 ...).
TLz_Node* FirstTable(TLz_List* tables)
{
    // A null or empty list gives no target, and the walk below then ends at once with null.
    TLz_Node* first = tables && tables->Count() > 0 ? tables->NodeAt(0) : nullptr;
    // For (t1 JOIN t2) JOIN t3 the first step goes to t1 JOIN t2 and the second to t1, which is no
    // join and ends the walk.
    while (auto* j = LzNodeCast<TLz_JoinExpr>(first))
        first = j->larg;
    return first;
}

}  // namespace

TLz_Node* MySQLUpdate(TLzCustomParser* p, TSourceToken* update, TLz_List* tables, TSourceToken* set,
                      TLz_List* assignments, TLz_DummyNode* where, TLz_DummyNode* sort, TLz_Node* limit)
{
    TLz_Node* n = MakeUpdate(p, update, FirstTable(tables), set, assignments, where, nullptr);
    if (auto* s = LzNodeCast<TLz_UpdateStmt>(n)) {
        // The shared builder received just the leftmost table as target, so the full list is kept
        // here; without it the other tables of UPDATE t1 JOIN t2 would be lost.
        s->_tablerefs = tables;
        s->_sortclausenode = sort;
        s->_limitClause = limit;
    }
    return n;
}

TLz_Node* MySQLDelete(TLzCustomParser* p, TSourceToken* del, TSourceToken* from, TLz_List* deleted,
                      TSourceToken* fromOrUsing, TLz_List* referenced, TLz_DummyNode* where, TLz_DummyNode* sort,
                      TLz_Node* limit)
{
    // DELETE FROM t has its own FROM and takes t as target. In DELETE t1 FROM t1 JOIN t2, from is
    // null, so the later FROM becomes the statement's FROM, and the target is the leftmost table
    // of the referenced list.
    TLz_Node* n = MakeDelete(p, del, from ? from : fromOrUsing, FirstTable(referenced ? referenced : deleted), where,
                             nullptr);
    if (auto* s = LzNodeCast<TLz_DeleteStmt>(n)) {
        s->ignorefrom = false;
        s->_lstDeletedTables = deleted;
        s->_lstRefTables = referenced;
        // This is filed only when both words are present, as in DELETE FROM t1 USING t1 JOIN t2.
        // With from null, the second word already serves as the statement's FROM.
        if (fromOrUsing && from) s->_stUsing = fromOrUsing;
        s->_sortclausenode = sort;
        s->_limitClause = limit;
    }
    return n;
}

TLz_Node* MySQLModifiers(TLz_Node* statement, TLz_DummyNode* modifiers)
{
    if (auto* u = LzNodeCast<TLz_UpdateStmt>(statement))
        u->_ndMySQLModifiers = modifiers;
    else if (auto* d = LzNodeCast<TLz_DeleteStmt>(statement))
        d->_ndMySQLModifiers = modifiers;
    return statement;
}

TLz_Node* MySQLAliasedJoin(TLz_Node* join, TLz_Node* alias)
{
    if (auto* j = dynamic_cast<TLz_JoinExpr*>(join))
        j->newalias = dynamic_cast<TLz_AliasClause*>(alias);
    return join;
}

TLz_Node* MySQLConditionlessJoin(TLz_Node* join)
{
    auto* outer = dynamic_cast<TLz_JoinExpr*>(join);
    auto* right = outer ? dynamic_cast<TLz_JoinExpr*>(outer->rarg) : nullptr;
    // A plain table on the right needs no regrouping, and a JOIN_NESTED join must stay one unit
    // because its parentheses fix the grouping.
    if (!right || right->jointype == JOIN_NESTED)
        return join;
    // For t JOIN ((a JOIN b) JOIN c), the outer join first takes a JOIN b as its right side. The
    // recursive call turns that into (t JOIN a) JOIN b, which becomes the left side of the join
    // with c. The right side's left branch must be read before the next line overwrites it. The
    // top node changes, so the caller has to use the returned one.
    outer->rarg = right->larg;
    right->larg = MySQLConditionlessJoin(outer);
    return right;
}

TLz_Node* MySQLDropTable(TLzCustomParser* p, TSourceToken* drop, TSourceToken* temporary, TSourceToken* table,
                         TLz_DummyNode* ifExists, TLz_List* names, TSourceToken* behavior)
{
    auto* s = p->yaccmakenode<TLz_DropTableStmt>();
    s->TempTableType = temporary ? tttTemporary : tttnone;
    if (temporary) {
        // The word itself, for the walks and printers that write the statement back.
        s->_TempTable = p->yaccmakenode<TLz_DummyNode>();
        s->_TempTable->token1 = temporary;
    }
    s->_if_exists = ifExists;
    s->name_list = names;
    s->_restrict_cascade = behavior;
    // DROP and TABLE have no fields of their own here and are kept as raw tokens in the order
    // written.
    AddRawToken(s, drop);
    AddRawToken(s, table);
    return s;
}

TLz_Node* MySQLGroupConcat(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TSourceToken* distinct,
                           TLz_List* values, TLz_DummyNode* order, TLz_DummyNode* separator, TSourceToken* rparen)
{
    auto* parts = p->yaccmakenode<TLz_MySQLGroupConcat>();
    parts->_stDistinct = distinct;
    parts->_lstNamelist = values;
    if (order) {
        parts->_stOrder = order->token1;
        parts->_stBy = order->token2;
        parts->_lstOrderbylist = order->list1;
    }
    if (separator) {
        parts->_stSeparator = separator->token1;
        parts->_stSeparatorConst = separator->token2;
    }
    // The parts go in as a single argument, so GROUP_CONCAT(a, b SEPARATOR ';') is a call with one
    // argument whose name list holds both values.
    return MakeCall(p, p->yaccmakeAttrFromSourceToken(name), lparen, nullptr, p->yaccmakeList1(parts, true), rparen);
}

TLz_Node* MySQLCastType(TLzCustomParser* p, TSourceToken* sign, TSourceToken* type, TSourceToken* lparen,
                        TSourceToken* precision, TSourceToken* comma, TSourceToken* scale, TSourceToken* rparen)
{
    auto* t = p->yaccmakenode<_TMySQLCastTypename>();
    t->_stSigned = sign;
    t->_stTypename = type;
    t->_stLParen = lparen;
    t->_stPrecision = precision;
    t->_stComma = comma;
    t->_stScale = scale;
    t->_stRParen = rparen;
    return t;
}

TLz_Node* MySQLCastArray(TLz_Node* type, TSourceToken* array)
{
    if (auto* t = dynamic_cast<_TMySQLCastTypename*>(type))
        t->_stArray = array;
    return type;
}

TLz_Node* MySQLCastCharset(TLz_Node* type, TSourceToken* charset, TSourceToken* set, TSourceToken* name)
{
    // When the type is not a MySQL cast type node, the character set words are not filed and the
    // type is returned unchanged.
    if (auto* t = dynamic_cast<_TMySQLCastTypename*>(type)) {
        t->_stCharset = charset;
        t->_stCharsetSet = set;
        t->_stCharsetName = name;
    }
    return type;
}

TLz_Node* MySQLCast(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_Node* value, TSourceToken* as,
                    TLz_Node* type, TSourceToken* rparen)
{
    auto* arg = p->yaccmakenode<TLz_CastArg>();
    arg->_ndexpr = value;
    arg->_stAs = as;
    arg->_ndCastTypename = type;
    auto* f = static_cast<TLz_FuncCall*>(MakeSpecialCall(p, name, lparen, fntCast, nullptr, arg, rparen));
    // The value is reachable both through the argument node and directly from the call, so code
    // that replaces it has to update both places.
    f->SetcastExpr(value);
    return f;
}

TLz_Node* MySQLConvert(TLzCustomParser* p, TSourceToken* name, TSourceToken* lparen, TLz_Node* value,
                       TSourceToken* comma, TLz_Node* type, TSourceToken* rparen)
{
    TLz_List* args = AppendItem(p, p->yaccmakeList1(value, true), comma, type);
    auto* f = static_cast<TLz_FuncCall*>(
        MakeCall(p, p->yaccmakeAttrFromSourceToken(name), lparen, nullptr, args, rparen));
    // MakeCall is not told which function this is, so the kind is set by hand, where MySQLCast
    // passes its kind to MakeSpecialCall.
    f->FuncType = fntConvert;
    // The value is laid out as the expression it is; the type keeps its own spacing.
    f->SetcastExpr(value);
    return f;
}

TLz_Attr* MySQLNiladicWord(TLz_Attr* name)
{
    // The entries must be upper case, because the word is upper-cased before the search. Their
    // order does not matter to the linear search.
    static constexpr std::array<std::u16string_view, 9> words = {
        u"CURRENT_DATE", u"CURRENT_TIME", u"CURRENT_TIMESTAMP", u"CURRENT_USER", u"LOCALTIME",
        u"LOCALTIMESTAMP", u"UTC_DATE", u"UTC_TIME", u"UTC_TIMESTAMP"};
    TSourceToken* word = name ? name->GetStartToken() : nullptr;
    // Only a name of one token qualifies: in t.current_date the first and last tokens differ, so
    // the column name is left as a name. A null name is returned as null.
    if (!word || word != name->GetEndToken())
        return name;
    const std::u16string upper = LzUpperCase(word->SourceCode);
    if (std::find(words.begin(), words.end(), upper) != words.end())
        AsKeyword(word);
    return name;
}
