// The public syntax view (include/tidewell/SyntaxView.h) over the Oracle
// grammar's parse: the parts the view names are collected from the tree with
// their places in the text, then nested by the text they cover (a clause in
// its query, a condition's terms in its WHERE, an operand in its set operation).
#include "tidewell/SyntaxView.h"

#include "facade/SyntaxCalls.h"
#include "facade/SyntaxColumns.h"
#include "facade/SyntaxConditions.h"
#include "facade/SyntaxParse.h"
#include "facade/SyntaxPlaces.h"
#include "facade/SyntaxValues.h"

#include "core/LzVisitedAbs.h"
#include "core/SourceToken.h"
#include "core/LzText.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "model/DmlNodes.h"
#include "statements/SelectStatement.h"
#include "statements/SimpleStatements.h"
#include "tree/ClauseNodes.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"
#include "tree/Node.h"
#include "tree/ObjectAccess.h"
#include "tree/PivotNodes.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/ValueNodes.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace tidewell {
namespace {

// A word that may name something: a name, quoted or not, or a keyword.
bool IsName(TSourceToken* t)
{
    switch (t->TokenType) {
    case ttIdentifier:
    case ttDQString:
    case ttKeyWord:
    case ttKeyWord_NotUsed:
    case ttReservedWord:
    case ttPlsqlKeyword: return true;
    default: return false;
    }
}

// a || b, a + b, a - b, a * b or a / b with both its operands.
bool BinaryOperation(TLzCustomExpression* e)
{
    return (e->oper == Expr_ConcatenationOP || e->oper == Expr_Arithmetic) && e->lexpr && e->rexpr && e->opname;
}

// Every query block, row change, outer-join marker and PRIOR of a parse tree,
// and, when the view is asked for expressions' parts, its ORs, INs and names
// read as values. A
// query nested in the statement (in FROM, in a condition, in a select list, in
// a WITH entry) stands in the tree as a statement of its own: its query block
// is queued and walked after the current one, so that no walk nests deeper
// than the grammar's own tree. So are the values a row change writes (its SET
// items, its VALUES, its rows' query) and its own WHERE, which its node does
// not walk.
class Collector : public TLzVisitorAbs {
public:
    Collector(bool expressions, SyntaxValues* values, bool calls = false)
        : fExpressions(expressions), fValues(values), fCalls(calls) {}

    std::vector<TLz_SelectStmt*> selects;
    std::vector<TLz_Node*> writes;
    std::vector<TLzCustomExpression*> markers;
    std::vector<TLzCustomExpression*> priors;
    std::vector<TLzCustomExpression*> roots;  // CONNECT_BY_ROOT operand
    std::vector<TLz_FuncCall*> paths;         // SYS_CONNECT_BY_PATH ( ... )
    std::vector<TLzCustomExpression*> ors, ins, columns;  // when the expressions' parts are asked for
    std::vector<TLzCustomExpression*> operators;  // || + - * /
    std::vector<TLz_FuncCall*> calls;             // when the calls are asked for
    std::vector<TLz_Node*> pending;

    // PRIOR operand: a prefix operator the grammar keeps as its word.
    static bool IsPrior(TLzCustomExpression* e) { return IsPrefix(e, u"PRIOR"); }
    static bool IsPrefix(TLzCustomExpression* e, const char16_t* word)
    {
        return e->oper == Expr_Other && e->opname && !e->lexpr && e->rexpr && LzCompareText(e->opname->SourceCode, word) == 0;
    }
    // SYS_CONNECT_BY_PATH with its argument list (not a member of a package or an object).
    static bool IsPath(TLz_FuncCall* call)
    {
        return call->args && call->_stLparen && call->_stRparen && call->funcname() && call->GetFunctionPrefix().empty() &&
               LzCompareText(call->GetFunctionName(), u"SYS_CONNECT_BY_PATH") == 0;
    }

    void Walk(TLz_Node* root)
    {
        root->Iterate(this);
        Drain();
        // A row change's own WHERE, which its node does not walk, is walked as
        // any condition once the statement's queue is empty: its calls, names,
        // values and markers are parts as anywhere, and each query within it is
        // queued as a block of its own (its AND terms are placed from the row
        // change itself). The queue drains after each WHERE.
        for (size_t i = 0; i < fWheres.size(); ++i) {
            ContinueVisiting = true;
            fWheres[i]->Iterate(this);
            Drain();
        }
    }

    void PreExecute(TLzVisitedAbs* visited) override
    {
        TLz_Node* node = visited ? visited->AsNode() : nullptr;
        if (!node) return;
        if (fValues) {
            if (auto* v = dynamic_cast<TLzCustomExpression*>(node)) fValues->Note(v);
            else if (auto* ref = dynamic_cast<TLz_TableRef*>(node)) fValues->NoteRowSource(ref->name);
            else if (auto* c = dynamic_cast<TLz_Const*>(node)) fValues->NoteLiteral(c);
        }
        if (TLz_FuncCall* call = fCalls ? node->AsFuncCall() : nullptr; call && IsSyntaxCall(call) && !IsPath(call))
            if (fSeen.insert(call).second) calls.push_back(call);
        if (auto* s = dynamic_cast<TLz_SelectStmt*>(node)) {
            if (fSeen.insert(s).second) selects.push_back(s), LimitCounts(s->_ndFetchFirst);
        } else if (auto* u = dynamic_cast<TLz_UpdateStmt*>(node)) {
            writes.push_back(node);
            QueueTarget(u->_tableref);
            Queue(u->targetList);
            QueueReturned(u->returningClause);
            if (u->whereClause) fWheres.push_back(u->whereClause);
        } else if (auto* d = dynamic_cast<TLz_DeleteStmt*>(node)) {
            writes.push_back(node);
            QueueTarget(d->_tableref);
            QueueReturned(d->returningClause);
            if (d->whereClause) fWheres.push_back(d->whereClause);
        } else if (auto* i = dynamic_cast<TLz_InsertStmt*>(node); i && i->WithInto) {
            writes.push_back(node);  // an INSERT into one table
            Queue(i->targetList);
            QueueReturned(i->returningClause);
            if (i->selectStmt && !fSeen.count(i->selectStmt)) pending.push_back(i->selectStmt);
        } else if (auto* e = dynamic_cast<TLzCustomExpression*>(node); e && e->oper == Expr_OuterJoin) {
            if (fSeen.insert(e).second) markers.push_back(e);
        } else if (e && IsPrior(e)) {
            if (fSeen.insert(e).second) priors.push_back(e);
        } else if (e && IsPrefix(e, u"CONNECT_BY_ROOT")) {
            if (fSeen.insert(e).second) roots.push_back(e);
        } else if (e && fExpressions && ExpressionPart(e)) {
            if (fSeen.insert(e).second) PartsOf(e->oper).push_back(e);
        } else if (TLz_FuncCall* call = node->AsFuncCall(); call && IsPath(call)) {
            if (fSeen.insert(call).second) paths.push_back(call);
        } else if (auto* q = dynamic_cast<TSelectSqlStatement*>(node)) {
            // A nested query: its own tree, not the statement's model, is read.
            if (TLz_SelectStmt* root = q->SelectRoot(); root && !fSeen.count(root)) pending.push_back(root);
            SkipChildrenOf = visited;
        }
    }

private:
    std::vector<TLzCustomExpression*>& PartsOf(TLzOpType oper)
    {
        switch (oper) {
        case Expr_OR: return ors;
        case Expr_Attr: return columns;
        case Expr_ConcatenationOP:
        case Expr_Arithmetic: return operators;
        default: return ins;
        }
    }

    // An OR, an IN, a || or an arithmetic operator, or a name read as a value.
    static bool ExpressionPart(TLzCustomExpression* e)
    {
        switch (e->oper) {
        case Expr_OR: return e->lexpr && e->rexpr;
        case Expr_ConcatenationOP:
        case Expr_Arithmetic: return BinaryOperation(e);
        case Expr_In:
        case Expr_NotIn: return true;
        case Expr_Attr: return e->lexpr && e->lexpr->AsAttr() && !e->rexpr && !e->opname;
        default: return false;
        }
    }

    // The counts of OFFSET and FETCH, which the select's own walk does not enter: each is
    // walked as an expression of its own, so the binds, names, calls and operators of a
    // longer count (FETCH FIRST :n + 1 ROWS ONLY) are parts as they are anywhere else.
    void LimitCounts(TLz_DummyNode* limit)
    {
        if (!limit || !(fExpressions || fValues || fCalls)) return;
        for (TLz_Node* part : {limit->node1, limit->node2})
            if (auto* clause = dynamic_cast<TLz_DummyNode*>(part); clause && clause->node1) pending.push_back(clause->node1);
    }

    void Drain()
    {
        while (!pending.empty()) {
            TLz_Node* next = pending.back();
            pending.pop_back();
            ContinueVisiting = true;
            next->Iterate(this);
        }
    }

    void Queue(TLz_List* items)
    {
        for (int k = 0; items && k < items->Count(); ++k)
            if (TLz_Node* item = items->NodeAt(k)) pending.push_back(item);
    }

    // A row change's target written as a query, UPDATE (SELECT ...) SET ...,
    // which its node does not walk: the query is a block of its own and a
    // row source, as one in FROM is, not a value (TABLE ( query ) is none).
    void QueueTarget(TLz_TableRef* ref)
    {
        auto* e = ref && !ref->IsTable ? dynamic_cast<TLzCustomExpression*>(ref->name) : nullptr;
        if (!e || e->oper != Expr_subquery) return;
        if (fValues) fValues->NoteRowSource(e);
        pending.push_back(e);
    }

    // The values a row change's RETURNING returns, which its node does not
    // walk either: each is an expression as a SET value is.
    void QueueReturned(TLz_Node* returning)
    {
        if (auto* r = dynamic_cast<TLzReturningClause*>(returning)) Queue(r->RowList);
    }

    bool fExpressions;
    SyntaxValues* fValues;  // null unless the values within expressions are asked for
    bool fCalls;
    std::vector<TLz_Node*> fWheres;  // the WHEREs of row changes, walked after the statement
    std::set<TLz_Node*> fSeen;
};

// The parts found, before they are nested.
class Parts {
public:
    Parts(SyntaxPlaces& at, SyntaxSpan whole) : fAt(at), fWhole(whole) {}

    void Add(SyntaxKind kind, SyntaxSpan span, SyntaxSpan keyword = {}, bool distinct = false)
    {
        SyntaxNode n;
        n.kind = kind, n.span = span, n.keyword = keyword, n.distinct = distinct;
        fNodes.push_back(std::move(n));
    }
    void Add(SyntaxNode n) { fNodes.push_back(std::move(n)); }

    // A condition: the terms of AND chains, each one comparison, BETWEEN or something else.
    // A chain of AND is one part with its terms inside, taken in a loop, not
    // a call each: a generated condition may hold tens of thousands of them.
    void Condition(TLz_Node* root)
    {
        std::vector<TLz_Node*> pending{root};
        while (!pending.empty()) {
            TLz_Node* node = pending.back();
            pending.pop_back();
            auto* e = dynamic_cast<TLzCustomExpression*>(node);
            if (e && e->oper == Expr_AND && e->lexpr && e->rexpr) {
                if (node == root) {
                    Add(SyntaxKind::And, fAt.Of(node));
                    fNodes.back().condition = IsSyntaxCondition(node);
                }
                pending.push_back(e->rexpr);
                pending.push_back(e->lexpr);
                continue;
            }
            Term(node, e);
        }
    }

    // One term of a condition: a comparison, a BETWEEN or something else.
    void Term(TLz_Node* node, TLzCustomExpression* e)
    {
        const bool comparison = e && e->oper == Expr_Comparison;
        const bool between = e && e->oper == Expr_Between;
        Add(comparison ? SyntaxKind::Comparison : between ? SyntaxKind::Between : SyntaxKind::Other, fAt.Of(node));
        fNodes.back().condition = IsSyntaxCondition(node);
        if ((comparison || between) && e->opname) fNodes.back().op = fAt.Of(e->opname);
        if (auto* bounds = between ? dynamic_cast<TLzCustomExpression*>(e->rexpr) : nullptr; bounds && bounds->opname)
            fNodes.back().op2 = fAt.Of(bounds->opname);
    }

    void Query(TLz_SelectStmt* s)
    {
        if (s->op != sltNone) {
            Add(SyntaxKind::SetOperation, WithTail(s));
            if (s->_settoken) fNodes.back().op = fAt.Of(s->_settoken);
            if (s->_all) fNodes.back().op2 = fAt.Of(s->_all);
            if (s->sortClause) {
                Add(SyntaxKind::OrderBy, fAt.Of(s->sortClause));
                SortItems(s->sortClause);
            }
            RowLimit(s->_ndFetchFirst);
            ForUpdate(s->forUpdate);
            return;
        }
        const bool distinct =
            s->SelectDistinct && s->SelectDistinct->DistinctType != dtNone && s->SelectDistinct->DistinctType != dtAll;
        Add(SyntaxKind::Query, WithTail(s), s->SelectToken ? fAt.Of(s->SelectToken) : SyntaxSpan{}, distinct);
        if (s->_stWith && s->SelectToken) Add(SyntaxKind::With, {fAt.Begin(s->_stWith), EndBefore(s->SelectToken)}, fAt.Of(s->_stWith));
        SelectItems(s);
        if (s->fromClause) {
            Add(SyntaxKind::From, fAt.Of(s->fromClause), fAt.Before(s->fromClause));
            for (int i = 0; i < s->fromClause->Count(); ++i) RowSource(s->fromClause->NodeAt(i));
        }
        if (s->whereClause) {
            Add(SyntaxKind::Where, fAt.Of(s->whereClause), fAt.Before(s->whereClause));
            Condition(s->whereClause);
        }
        if (auto* h = dynamic_cast<TLz_hierarchial_query_clause*>(s->hierarchial_query_clause)) Hierarchy(h);
        else if (s->hierarchial_query_clause) Add(SyntaxKind::Hierarchy, fAt.Of(s->hierarchial_query_clause));
        if (s->groupClause) {
            Add(SyntaxKind::GroupBy, fAt.Of(s->groupClause), KeywordBefore(s->groupClause, u"GROUP"));
            for (int i = 0; i < s->groupClause->Count(); ++i)
                if (TLz_Node* item = s->groupClause->NodeAt(i); item && item->StartToken()) fNodes.back().operands.push_back(fAt.Of(item));
        }
        if (s->havingClause) Add(SyntaxKind::Having, fAt.Of(s->havingClause), KeywordBefore(s->havingClause, u"HAVING"));
        if (s->sortClause) {
            Add(SyntaxKind::OrderBy, fAt.Of(s->sortClause), KeywordBefore(s->sortClause, u"ORDER"));
            SortItems(s->sortClause);
        }
        RowLimit(s->_ndFetchFirst);
        ForUpdate(s->forUpdate);
    }

    // The entries of the WITH in front of a query or set operation: each one's name and columns; its query
    // nests inside it. An entry's node holds no tokens of its own: its text runs from its name to its query's
    // closing parenthesis, or to the end of a recursive entry's SEARCH and CYCLE clauses.
    void WithEntries(TLz_SelectStmt* s)
    {
        if (!s->_lstCommon_table_expressions) return;
        for (int i = 0; i < s->_lstCommon_table_expressions->Count(); ++i) {
            auto* entry = dynamic_cast<TLz_Common_table_expression*>(s->_lstCommon_table_expressions->NodeAt(i));
            if (!entry || !entry->_ndTablename || !entry->_ndSelect_with_parens) continue;
            auto* query = dynamic_cast<TLz_SelectStmt*>(entry->_ndSelect_with_parens);
            const SyntaxSpan name = fAt.Of(entry->_ndTablename);
            const int end = query ? WithTail(query).end : fAt.Of(entry->_ndSelect_with_parens).end;
            Add(SyntaxKind::WithEntry, {name.begin, SearchCycleEnd(entry->_ndSelect_with_parens->EndToken(), end)}, name);
            if (TLz_List* names = entry->_lstNamelist)
                for (int c = 0; c < names->Count(); ++c)
                    if (TSourceToken* column = names->TokenAt(c)) fNodes.back().operands.push_back(fAt.Of(column));
        }
    }

    // The end of the SEARCH ... SET name and CYCLE ... DEFAULT value clauses after a recursive entry's query
    // (`last` a token of it, `end` where its text ends), `end` when none follows.
    int SearchCycleEnd(TSourceToken* last, int end)
    {
        TSourceToken* t = last;
        // Its node may end before its row-limiting clause: on to the last token of its text.
        for (TSourceToken* n = t ? t->NextSolidToken(1, false) : nullptr; n && fAt.Begin(n) < end; n = n->NextSolidToken(1, false)) t = n;
        while (TSourceToken* word = t ? t->NextSolidToken(1, false) : nullptr) {
            const bool search = LzCompareText(word->SourceCode, u"SEARCH") == 0;
            if (!search && LzCompareText(word->SourceCode, u"CYCLE") != 0) break;
            // SEARCH's clause ends with the name after SET, CYCLE's with the value after DEFAULT.
            TSourceToken* stop = word;
            while (stop && LzCompareText(stop->SourceCode, search ? u"SET" : u"DEFAULT") != 0) stop = stop->NextSolidToken(1, false);
            if (!stop || !(t = stop->NextSolidToken(1, false))) throw std::logic_error("recursive entry without its end");
            end = fAt.End(t);
        }
        return end;
    }

    // A query's text, its row-limiting and locking clauses included (its node's tokens may end before them).
    SyntaxSpan WithTail(TLz_SelectStmt* s)
    {
        SyntaxSpan span = fAt.Of(s);
        if (TLz_DummyNode* limit = s->_ndFetchFirst; limit && limit->RawTokenCount() > 0)
            span.end = std::max(span.end, fAt.End(limit->RawToken(limit->RawTokenCount() - 1)));
        if (auto* f = dynamic_cast<TLz_for_update_clause*>(s->forUpdate); f && IsForUpdate(f))
            span.end = std::max(span.end, ForUpdateSpan(f).end);
        return span;
    }

    // FOR UPDATE with or without OF (not FOR READ ONLY), with its FOR and UPDATE words.
    static bool IsForUpdate(TLz_for_update_clause* f) { return f->updatetype != 2 && f->RawTokenCount() >= 2; }

    // FOR to the last word of its columns or its wait.
    SyntaxSpan ForUpdateSpan(TLz_for_update_clause* f)
    {
        SyntaxSpan span = fAt.Of(f->RawToken(0), f->RawToken(f->RawTokenCount() - 1));
        if (f->updatelist && f->updatelist->Count() > 0) span.end = std::max(span.end, fAt.Of(f->updatelist).end);
        if (TLz_DummyNode* w = f->waitoption; w && w->RawTokenCount() > 0)
            span.end = std::max(span.end, fAt.End(w->RawToken(w->RawTokenCount() - 1)));
        return span;
    }

    // FOR UPDATE [OF columns] [NOWAIT | WAIT n | SKIP LOCKED]: its columns and its wait.
    void ForUpdate(TLz_Node* clause)
    {
        auto* f = dynamic_cast<TLz_for_update_clause*>(clause);
        if (!f || !IsForUpdate(f)) return;
        Add(SyntaxKind::ForUpdate, ForUpdateSpan(f), fAt.Of(f->RawToken(0)));
        for (int i = 0; f->updatelist && i < f->updatelist->Count(); ++i) Column(f->updatelist->NodeAt(i));
        TLz_DummyNode* w = f->waitoption;
        if (!w || w->RawTokenCount() == 0) return;
        TSourceToken* first = w->RawToken(0);
        TSourceToken* last = w->RawToken(w->RawTokenCount() - 1);
        Add(SyntaxKind::Wait, fAt.Of(first, last), fAt.Of(first));
        if (LzCompareText(first->SourceCode, u"WAIT") == 0 && last != first) Add(SyntaxKind::Other, fAt.Of(last));
    }

    // OFFSET count ROWS and FETCH FIRST|NEXT [count [PERCENT]] ROWS ONLY|WITH TIES, from the
    // parts the grammar keeps (OracleRowLimitActions.h).
    void RowLimit(TLz_DummyNode* limit)
    {
        if (!limit) return;
        if (auto* offset = dynamic_cast<TLz_DummyNode*>(limit->node1)) {
            if (!offset->token1 || !offset->token2 || !offset->node1) throw std::logic_error("OFFSET without its parts");
            Add(SyntaxKind::Offset, {fAt.Begin(offset->token1), fAt.End(offset->token2)}, fAt.Of(offset->token1));
            Add(SyntaxKind::Other, Between(offset->token1, offset->token2));
        }
        if (auto* fetch = dynamic_cast<TLz_DummyNode*>(limit->node2)) {
            if (!fetch->token1 || !fetch->token2 || !fetch->token4 || !fetch->token5) throw std::logic_error("FETCH without its parts");
            TSourceToken* last = fetch->token6 ? fetch->token6 : fetch->token5;
            Add(SyntaxKind::Fetch, {fAt.Begin(fetch->token1), fAt.End(last)}, fAt.Of(fetch->token1));
            if (fetch->node1) Add(SyntaxKind::Other, Between(fetch->token2, fetch->token3 ? fetch->token3 : fetch->token4));
            if (fetch->token3) Add(SyntaxKind::Percent, fAt.Of(fetch->token3));
            if (fetch->token6) Add(SyntaxKind::WithTies, {fAt.Begin(fetch->token5), fAt.End(fetch->token6)}, fAt.Of(fetch->token5));
        }
    }

    // The keys of an ORDER BY: each item (with its ASC, DESC, NULLS ...) and its expression.
    void SortItems(TLz_List* items)
    {
        for (int i = 0; i < items->Count(); ++i) {
            auto* sort = dynamic_cast<TLz_SortGroupBy*>(items->NodeAt(i));
            if (!sort || !sort->node) continue;
            SyntaxSpan item = fAt.Of(sort);
            TLz_DummyNode* nulls = sort->HasNulls() && sort->_usenulls->RawTokenCount() >= 2 ? sort->_usenulls : nullptr;
            if (nulls) item.end = std::max(item.end, fAt.End(nulls->RawToken(1)));
            Add(SyntaxKind::SortItem, item);
            if (sort->useOp) fNodes.back().op = fAt.Of(sort->useOp);
            Add(SyntaxKind::Other, fAt.Of(sort->node));
            if (!nulls) continue;
            Add(SyntaxKind::Nulls, fAt.Of(nulls->RawToken(0), nulls->RawToken(1)), fAt.Of(nulls->RawToken(0)));
            fNodes.back().op = fAt.Of(nulls->RawToken(1));
        }
    }

    // START WITH and CONNECT BY, each from its keyword to the end of its condition.
    void Hierarchy(TLz_hierarchial_query_clause* h)
    {
        if (!h->_stConnect || !h->connectby) throw std::logic_error("hierarchy without CONNECT BY");
        const SyntaxSpan connect{fAt.Begin(h->_stConnect), fAt.Of(h->connectby).end};
        SyntaxSpan whole = connect;
        if (h->startwith && h->_stStart) {
            const SyntaxSpan start{fAt.Begin(h->_stStart), fAt.Of(h->startwith).end};
            whole = {std::min(start.begin, connect.begin), std::max(start.end, connect.end)};
            Add(SyntaxKind::Hierarchy, whole);
            Add(SyntaxKind::StartWith, start, fAt.Of(h->_stStart));
            Condition(h->startwith);
        } else {
            Add(SyntaxKind::Hierarchy, whole);
        }
        Add(SyntaxKind::ConnectBy, connect, fAt.Of(h->_stConnect));
        Condition(h->connectby);
    }

    // The clause word in front of a clause's first part (GROUP of GROUP BY,
    // ORDER of ORDER [SIBLINGS] BY), at most three words back; none when it is not there.
    SyntaxSpan KeywordBefore(TLz_Node* n, const char16_t* word)
    {
        TSourceToken* t = n ? n->StartToken() : nullptr;
        if (!t || !t->Container) return {};
        for (int i = t->posinlist - 1, words = 0; i >= 0 && words < 3; --i) {
            TSourceToken* p = (*t->Container)[i];
            if (!IsSolidTokenType(p->TokenType)) continue;
            if (LzCompareText(p->SourceCode, word) == 0) return fAt.Of(p);
            ++words;
        }
        return {};
    }

    // PRIOR operand: the operand is its child. The grammar binds PRIOR as
    // tightly as a sign, as the server does ("PRIOR a + 1 = b" is ((PRIOR a) + 1) = b).
    void Prior(TLzCustomExpression* e)
    {
        TLz_Node* operand = e->rexpr;
        const SyntaxSpan word = fAt.Of(e->opname);
        Add(SyntaxKind::Prior, {word.begin, fAt.Of(operand).end}, word);
        Add(SyntaxKind::Other, fAt.Of(operand));
    }

    // CONNECT_BY_ROOT operand: the operand is its child.
    void Root(TLzCustomExpression* e)
    {
        const SyntaxSpan word = fAt.Of(e->opname);
        Add(SyntaxKind::ConnectByRoot, {word.begin, fAt.Of(e->rexpr).end}, word);
        Add(SyntaxKind::Other, fAt.Of(e->rexpr));
    }

    // SYS_CONNECT_BY_PATH ( value, separator ): an Other per argument.
    void Path(TLz_FuncCall* call)
    {
        TSourceToken* name = call->funcname()->StartToken();
        if (!name) throw std::logic_error("call without its name");
        Add(SyntaxKind::ConnectByPath, {fAt.Begin(name), fAt.End(call->_stRparen)}, fAt.Of(name));
        for (int i = 0; i < call->args->Count(); ++i)
            if (TLz_Node* arg = call->args->NodeAt(i)) Add(SyntaxKind::Other, fAt.Of(arg));
    }

    // The words strictly between two words of one list (a count between FIRST and ROWS).
    SyntaxSpan Between(TSourceToken* before, TSourceToken* after)
    {
        TSourceToken* first = nullptr;
        TSourceToken* last = nullptr;
        for (int i = before->posinlist + 1; before->Container && before->Container == after->Container && i < after->posinlist; ++i)
            if (TSourceToken* t = (*before->Container)[i]; IsSolidTokenType(t->TokenType)) {
                if (!first) first = t;
                last = t;
            }
        if (!first) throw std::logic_error("count without its words");
        return fAt.Of(first, last);
    }

    // The end of the last word before t.
    int EndBefore(TSourceToken* t)
    {
        for (int i = t->posinlist - 1; t->Container && i >= 0; --i)
            if (TSourceToken* p = (*t->Container)[i]; IsSolidTokenType(p->TokenType)) return fAt.End(p);
        throw std::logic_error("no word before the token");
    }

    // The select list's items, each with its alias when it has one.
    void SelectItems(TLz_SelectStmt* s)
    {
        for (int i = 0; s->targetList && i < s->targetList->Count(); ++i) {
            auto* target = dynamic_cast<TLz_ResTarget*>(s->targetList->NodeAt(i));
            if (!target || !target->StartToken()) continue;  // * or a form with no value of its own
            Add(SyntaxKind::SelectItem, fAt.Of(target));
            fNodes.back().condition = target->val && IsSyntaxCondition(target->val);
            if (TSourceToken* a = target->aliascluase ? target->aliascluase->AliasToken() : nullptr)
                Add(SyntaxKind::Alias, fAt.Of(a));
        }
    }

    // One row source of a FROM clause: a table, a query in parentheses or a
    // join of two row sources; any other (a TABLE ( ... ) call, a pivot) is an Other.
    void RowSource(TLz_Node* item)
    {
        if (!item) return;
        if (auto* ref = dynamic_cast<TLz_TableRef*>(item)) {
            if (ref->ndPivotTable()) {
                Pivoted(ref);
                return;
            }
            auto* e = dynamic_cast<TLzCustomExpression*>(ref->name);
            const bool query = e && e->oper == Expr_subquery;
            const bool table = ref->name && ref->name->AsAttr() && !ref->IsTable;
            Add(query ? SyntaxKind::Subquery : table ? SyntaxKind::Table : SyntaxKind::Other, fAt.Of(ref));
            if (table) Names(ref->name, 2);
            if (TSourceToken* a = ref->_newalias ? ref->_newalias->AliasToken() : nullptr) Add(SyntaxKind::Alias, fAt.Of(a));
            return;
        }
        auto* join = dynamic_cast<TLz_JoinExpr*>(item);
        if (!join) {
            Add(SyntaxKind::Other, fAt.Of(item));
            return;
        }
        Add(SyntaxKind::Join, fAt.Of(join));
        RowSource(join->larg);
        RowSource(join->rarg);
        if (TSourceToken* a = join->newalias ? join->newalias->AliasToken() : nullptr) Add(SyntaxKind::Alias, fAt.Of(a));
        auto* qual = dynamic_cast<TLz_JoinQual*>(join->quals);
        if (!qual) return;
        TSourceToken* word = qual->RawTokenCount() > 0 ? qual->RawToken(0) : nullptr;
        if (qual->expr) {
            Add(SyntaxKind::On, word ? SyntaxSpan{fAt.Begin(word), fAt.End(qual->expr->EndToken())} : fAt.Of(qual->expr),
                word ? fAt.Of(word) : SyntaxSpan{});
            Condition(qual->expr);
        } else if (qual->namelist) {
            Add(SyntaxKind::Using, word ? SyntaxSpan{fAt.Begin(word), fAt.End(qual->RawToken(qual->RawTokenCount() - 1))}
                                        : fAt.Of(qual->namelist),
                word ? fAt.Of(word) : SyntaxSpan{});
            for (int i = 0; i < qual->namelist->Count(); ++i)
                if (TSourceToken* column = qual->namelist->TokenAt(i)) Add(SyntaxKind::Name, fAt.Of(column));
        }
    }

    // A row source under PIVOT or UNPIVOT: the source up to the operator's
    // word, then the clause's parts (see ParseOracleSyntax).
    void Pivoted(TLz_TableRef* ref)
    {
        TLz_MssqlPivotTable* op = ref->ndPivotTable();
        TLz_MssqlPivotClause* clause = op->_ndPivotclause;
        if (!op->_stPivot || !clause || op->_ndNextPivot || !clause->_stFor || !clause->_stIn || !clause->_stLparen2 ||
            !clause->_stRparen2)
            throw std::logic_error("pivot without its parts");
        const bool pivot = !clause->_stValueColumn && !clause->_ndValueColumns;
        const SyntaxSpan whole = fAt.Of(ref);
        Add(pivot ? SyntaxKind::Pivot : SyntaxKind::Unpivot, whole, fAt.Of(op->_stPivot));
        auto* e = dynamic_cast<TLzCustomExpression*>(ref->name);
        const bool query = e && e->oper == Expr_subquery;
        const bool table = ref->name && ref->name->AsAttr() && !ref->IsTable;
        Add(query ? SyntaxKind::Subquery : table ? SyntaxKind::Table : SyntaxKind::Other, {whole.begin, EndBefore(op->_stPivot)});
        if (table) Names(ref->name, 2);
        if (TSourceToken* a = ref->_newalias ? ref->_newalias->AliasToken() : nullptr) Add(SyntaxKind::Alias, fAt.Of(a));
        if (pivot) {
            for (int i = 0; clause->_lstAggregates && i < clause->_lstAggregates->Count(); ++i) Item(clause->_lstAggregates->NodeAt(i));
            if (!clause->_lstAggregates && clause->_ndFunc) {
                Add(SyntaxKind::SelectItem, fAt.Of(clause->_ndFunc));
                Add(SyntaxKind::Other, fAt.Of(clause->_ndFunc));
            }
        } else {
            TLz_Node* values = clause->_stValueColumn ? clause->_stValueColumn : clause->_ndValueColumns;
            Add(SyntaxKind::Columns, fAt.Of(values));
            PivotColumns(values);
        }
        TLz_Node* columns = clause->_stPivotColumn ? clause->_stPivotColumn : clause->_ndPivotColumns;
        if (!columns) throw std::logic_error("pivot without its columns");
        Add(SyntaxKind::Columns, {fAt.Begin(clause->_stFor), fAt.Of(columns).end}, fAt.Of(clause->_stFor));
        PivotColumns(columns);
        Add(SyntaxKind::Values, {fAt.Begin(clause->_stIn), fAt.End(clause->_stRparen2)}, fAt.Of(clause->_stIn));
        for (int i = 0; clause->_lstColumnlist && i < clause->_lstColumnlist->Count(); ++i)
            if (TLz_Node* item = clause->_lstColumnlist->NodeAt(i)) Item(item);  // ANY of PIVOT XML is a word
        if (TSourceToken* a = AliasOf(op->_ndAlias)) Add(SyntaxKind::Alias, fAt.Of(a));
    }

    static TSourceToken* AliasOf(TLz_Node* alias)
    {
        if (auto* a = dynamic_cast<TLz_AliasClause*>(alias)) return a->AliasToken();
        return alias ? alias->StartToken() : nullptr;
    }

    // The items of a parenthesised list (its comma chain a, (b, c) side by
    // side, without recursion); none for any other node.
    static std::vector<TLz_Node*> ParenthesisItems(TLz_Node* node)
    {
        auto* e = dynamic_cast<TLzCustomExpression*>(node);
        if (!e || e->oper != Expr_Parenthesis || !e->lexpr) return {};
        std::vector<TLz_Node*> items;
        TLz_Node* rest = e->lexpr;
        for (auto* comma = dynamic_cast<TLzCustomExpression*>(rest); comma && comma->oper == Expr_Comma;
             comma = dynamic_cast<TLzCustomExpression*>(rest)) {
            if (!comma->lexpr || !comma->rexpr) throw std::logic_error("list without its items");
            items.push_back(comma->lexpr);
            rest = comma->rexpr;
        }
        items.push_back(rest);
        return items;
    }

    // A column or a parenthesised list of them: an Other per column.
    void PivotColumns(TLz_Node* columns)
    {
        const std::vector<TLz_Node*> items = ParenthesisItems(columns);
        if (items.empty()) Column(columns);
        for (TLz_Node* item : items) Column(item);
    }

    // An aggregate or an item of the IN list: its value (an Other per value
    // of a parenthesised row), then its alias or labels.
    void Item(TLz_Node* node)
    {
        auto* target = dynamic_cast<TLz_ResTarget*>(node);
        if (!target || !target->val) throw std::logic_error("pivot item without its value");
        Add(SyntaxKind::SelectItem, fAt.Of(target));
        const std::vector<TLz_Node*> items = ParenthesisItems(target->val);
        for (TLz_Node* value : items) Add(SyntaxKind::Other, fAt.Of(value));
        if (items.empty()) Add(SyntaxKind::Other, fAt.Of(target->val));
        TLz_AliasClause* alias = target->aliascluase;
        if (!alias) return;
        if (alias->lstAliasColumns()) {
            for (int i = 0; i < alias->lstAliasColumns()->Count(); ++i)
                if (TSourceToken* t = alias->lstAliasColumns()->TokenAt(i)) Add(SyntaxKind::Alias, fAt.Of(t));
        } else if (TSourceToken* t = alias->AliasToken()) {
            Add(SyntaxKind::Alias, fAt.Of(t));
        }
    }

    // column (+): the column's names, placed by the marker.
    void Marker(TLzCustomExpression* e)
    {
        if (!e->lexpr || !e->opname) throw std::logic_error("outer-join marker without its column");
        Add(SyntaxKind::OuterJoin, fAt.Of(e), fAt.Of(e->opname));
        Names(e->lexpr, 3);
    }

    void Write(TLz_Node* write)
    {
        TLz_TableRef* ref = nullptr;
        TLz_Node* name = nullptr;
        TLz_Node* where = nullptr;
        TLz_Node* returning = nullptr;
        TLz_Attr* alias = nullptr;
        SyntaxKind kind = SyntaxKind::Delete;
        SyntaxSpan keyword;
        if (auto* u = dynamic_cast<TLz_UpdateStmt*>(write)) {
            kind = SyntaxKind::Update;
            ref = u->_tableref, name = ref ? ref->name : u->UpdateStmt_expr;
            alias = u->alias, where = u->whereClause, returning = u->returningClause;
        } else if (auto* d = dynamic_cast<TLz_DeleteStmt*>(write)) {
            ref = d->_tableref, name = ref ? ref->name : d->DeleteStmt_expr;
            alias = d->alias, where = d->whereClause, returning = d->returningClause;
        } else if (auto* i = dynamic_cast<TLz_InsertStmt*>(write)) {
            kind = SyntaxKind::Insert;
            ref = i->_tableref, name = ref ? ref->name : nullptr;
            returning = i->returningClause;
            if (i->RawTokenCount() > 0) keyword = fAt.Of(i->RawToken(0));
        }
        if (!name) throw std::logic_error("write without its table");
        // The row change is the statement (its node's tokens need not span it).
        Add(kind, fWhole, keyword);
        Add(SyntaxKind::Target, fAt.Of(name));
        Names(name, 2);
        TLz_AliasClause* aliasClause = ref ? ref->_newalias : nullptr;
        if (TSourceToken* a = aliasClause ? aliasClause->AliasToken() : alias ? alias->StartToken() : nullptr)
            Add(SyntaxKind::Alias, fAt.Of(a));
        if (auto* i = dynamic_cast<TLz_InsertStmt*>(write)) InsertSource(i);
        if (auto* u = dynamic_cast<TLz_UpdateStmt*>(write)) Assignments(u->targetList);
        if (where) {
            Add(SyntaxKind::Where, fAt.Of(where), fAt.Before(where));
            Condition(where);
        }
        if (auto* r = dynamic_cast<TLzReturningClause*>(returning); r && r->_stReturning && r->NameList) {
            Add(SyntaxKind::Returning, {fAt.Begin(r->_stReturning), fAt.Of(r->NameList).end}, fAt.Of(r->_stReturning));
            for (int i = 0; r->RowList && i < r->RowList->Count(); ++i)
                if (TLz_Node* value = r->RowList->NodeAt(i)) Add(SyntaxKind::Other, fAt.Of(value));
            // The clause's own INTO and BULK need not be the statement's tokens: the words before the targets are.
            if (const SyntaxSpan into = KeywordBefore(r->NameList, r->IntoType == 2 ? u"BULK" : u"INTO"); !into.empty()) {
                Add(SyntaxKind::IntoList, {into.begin, fAt.Of(r->NameList).end}, into);
                for (int i = 0; i < r->NameList->Count(); ++i)
                    if (TLz_Node* target = r->NameList->NodeAt(i)) {
                        Add(SyntaxKind::Other, fAt.Of(target));
                        Names(target, 3);
                    }
            }
        }
    }

    // An INSERT's column list and its VALUES (its query is a query block of its own).
    void InsertSource(TLz_InsertStmt* s)
    {
        TLz_TableRef* ref = s->_tableref;
        if (ref && ref->lstInsertColumns()) {
            if (!ref->stInsertLparen() || !ref->stInsertRparen()) throw std::logic_error("column list without its parentheses");
            Add(SyntaxKind::Columns, fAt.Of(ref->stInsertLparen(), ref->stInsertRparen()), fAt.Of(ref->stInsertLparen()));
            for (int c = 0; c < ref->lstInsertColumns()->Count(); ++c) Column(ref->lstInsertColumns()->NodeAt(c));
        }
        TLzinsert_rest* rest = s->_insert_restnode;
        if (!rest || !rest->targetList) return;
        if (rest->RawTokenCount() < 3) throw std::logic_error("VALUES without its parentheses");
        Add(SyntaxKind::Values, fAt.Of(rest->RawToken(1), rest->RawToken(2)), fAt.Of(rest->RawToken(0)));
        for (int v = 0; v < rest->targetList->Count(); ++v) Add(SyntaxKind::Other, fAt.Of(rest->targetList->NodeAt(v)));
    }

    // A column written into: an Other with the Names of a plain dotted name.
    void Column(TLz_Node* column)
    {
        if (!column) throw std::logic_error("column without its name");
        Add(SyntaxKind::Other, fAt.Of(column));
        Names(column, 3);
    }

    // The SET items of an UPDATE: column = value, or ( columns ) = ( query ).
    void Assignments(TLz_List* items)
    {
        for (int i = 0; items && i < items->Count(); ++i) {
            auto* e = dynamic_cast<TLzCustomExpression*>(items->NodeAt(i));
            if (!e || !e->lexpr || !e->rexpr) throw std::logic_error("SET item");
            auto* columns = dynamic_cast<TLzCustomExpression*>(e->lexpr);
            const bool row = e->oper == Expr_Comparison && columns && columns->oper == Expr_Parenthesis && columns->lexpr &&
                             columns->_stLparen && columns->_stRparen;
            if (!row && e->oper != Expr_Assign) throw std::logic_error("SET item");
            const SyntaxSpan left = row ? fAt.Of(columns->_stLparen, columns->_stRparen) : fAt.Of(e->lexpr);
            const SyntaxSpan value = fAt.Of(e->rexpr);
            Add(SyntaxKind::Assignment, {left.begin, value.end});
            if (row) {
                Add(SyntaxKind::Columns, left);
                // a, b, c stands as a, (b, c): the items side by side, without recursion
                TLz_Node* rest = columns->lexpr;
                for (auto* comma = dynamic_cast<TLzCustomExpression*>(rest); comma && comma->oper == Expr_Comma;
                     comma = dynamic_cast<TLzCustomExpression*>(rest)) {
                    Column(comma->lexpr);
                    rest = comma->rexpr;
                }
                Column(rest);
            } else {
                Column(e->lexpr);
            }
            Add(SyntaxKind::Other, value);
        }
    }

    // The names of a plain dotted name of at most `most` parts, each a Name;
    // none for any other node.
    void Names(TLz_Node* name, size_t most)
    {
        if (name->StartToken()) fNamed.insert(Key(fAt.Of(name)));
        TSourceToken* first = name->StartToken();
        TSourceToken* last = name->EndToken();
        if (!first || !last || first->Container != last->Container || !first->Container) return;
        std::vector<TSourceToken*> words;
        bool dot = true;  // a name is due
        for (int i = first->posinlist; i <= last->posinlist; ++i) {
            TSourceToken* t = (*first->Container)[i];
            if (!IsSolidTokenType(t->TokenType)) continue;
            const bool isDot = t->SourceCode == u".";
            const bool isName = IsName(t);
            if (dot ? !isName : !isDot) return;
            if (isName) words.push_back(t);
            dot = isDot;
        }
        if (dot || words.size() > most) return;
        for (TSourceToken* w : words) Add(SyntaxKind::Name, fAt.Of(w));
    }

    // The parts within expressions: one Or for a chain of ORs (an OR that is
    // an operand of another is part of its chain), each IN, each bind
    // variable, and each name read as a value but those whose Names a part
    // holds already.
    void Expressions(const Collector& found)
    {
        std::set<TLz_Node*> chained;
        for (TLzCustomExpression* e : found.ors) chained.insert(e->lexpr), chained.insert(e->rexpr);
        for (TLzCustomExpression* e : found.ors)
            if (!chained.count(e)) Add(SyntaxKind::Or, fAt.Of(e), e->opname ? fAt.Of(e->opname) : SyntaxSpan{});
        for (TLzCustomExpression* e : found.ins) Add(SyntaxKind::In, fAt.Of(e), e->opname ? fAt.Of(e->opname) : SyntaxSpan{});
        Chains(found.operators);
        for (TLzCustomExpression* e : found.columns) {
            if (!e->StartToken() || fNamed.count(Key(fAt.Of(e)))) continue;
            if (e->StartToken() == e->EndToken() && e->StartToken()->TokenType == ttBindVar) {
                Add(SyntaxKind::Bind, fAt.Of(e), fAt.Of(e->StartToken()));
                fLeaves.insert(fNodes.size() - 1);
                continue;
            }
            Add(SyntaxKind::Column, fAt.Of(e));
            Names(e, 3);
        }
    }

    // The function calls, CAST's type a DataType inside its Call; a call the
    // view cannot place is left out.
    void Calls(const std::vector<TLz_FuncCall*>& calls)
    {
        for (TLz_FuncCall* call : calls) {
            try {
                SyntaxNode n = SyntaxCall(fAt, call);
                std::optional<SyntaxNode> type = SyntaxCastType(fAt, call);
                fNodes.push_back(std::move(n));
                if (type) fNodes.push_back(std::move(*type));
            } catch (const std::logic_error&) {
            }
        }
    }

    // Parts placed elsewhere (the values within expressions). A query that
    // stands for one value marks the Query or SetOperation of its text.
    void Push(std::vector<SyntaxNode> more)
    {
        // The first Query or SetOperation of each span, found once: a statement
        // of thousands of values looks each up, not through every part.
        std::map<std::pair<int, int>, size_t> queries;
        auto note = [&](size_t i) {
            if (fNodes[i].kind == SyntaxKind::Query || fNodes[i].kind == SyntaxKind::SetOperation)
                queries.emplace(Key(fNodes[i].span), i);
        };
        for (size_t i = 0; i < fNodes.size(); ++i) note(i);
        for (SyntaxNode& n : more) {
            const auto same = n.kind == SyntaxKind::ScalarQuery ? queries.find(Key(n.span)) : queries.end();
            if (same != queries.end()) {
                fNodes[same->second].scalar = true;
            } else {
                fLeaves.insert(fNodes.size());
                fNodes.push_back(std::move(n));
                note(fNodes.size() - 1);
            }
        }
    }

    static bool Spanned(TLz_Node* n) { return n && n->StartToken() && n->EndToken(); }

    // One Operators for each chain of binary operators: an operation that is
    // the left operand of another is a link of its chain, which is read down
    // its left side (a long chain nests no deeper than a short one).
    void Chains(const std::vector<TLzCustomExpression*>& found)
    {
        std::set<TLz_Node*> links;
        for (TLzCustomExpression* e : found) links.insert(e->lexpr);
        for (TLzCustomExpression* e : found) {
            if (links.count(e)) continue;
            std::vector<TLzCustomExpression*> chain{e};
            for (auto* l = dynamic_cast<TLzCustomExpression*>(e->lexpr); l && BinaryOperation(l);
                 l = dynamic_cast<TLzCustomExpression*>(l->lexpr))
                chain.push_back(l);
            std::reverse(chain.begin(), chain.end());
            if (!Spanned(e) || !Spanned(chain.front()->lexpr) ||
                std::any_of(chain.begin(), chain.end(), [](TLzCustomExpression* link) { return !Spanned(link->rexpr); }))
                continue;  // an operand the view cannot place: the caller reads the chain otherwise
            SyntaxNode n;
            n.kind = SyntaxKind::Operators, n.span = fAt.Of(e), n.keyword = fAt.Of(chain.front()->opname);
            n.operands.push_back(fAt.Of(chain.front()->lexpr));
            for (TLzCustomExpression* link : chain) {
                n.operators.push_back(fAt.Of(link->opname));
                n.operands.push_back(fAt.Of(link->rexpr));
            }
            fNodes.push_back(std::move(n));
        }
    }

    // The parts nested by the text they cover under a statement part over all
    // of them. A part covering the same text as one found before it (a WHERE
    // and its one comparison) goes inside that one.
    SyntaxNode Nested(SyntaxSpan whole)
    {
        std::vector<size_t> order(fNodes.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const SyntaxSpan &x = fNodes[a].span, &y = fNodes[b].span;
            return x.begin != y.begin ? x.begin < y.begin : x.end > y.end;
        });
        SyntaxNode root;
        root.kind = SyntaxKind::Statement;
        root.span = whole;
        std::vector<std::vector<size_t>> children(fNodes.size() + 1);  // the last: the statement's
        std::vector<size_t> open;
        for (size_t i : order) {
            const SyntaxSpan s = fNodes[i].span;
            while (!open.empty() &&
                   !(fNodes[open.back()].span.begin <= s.begin && s.end <= fNodes[open.back()].span.end))
                open.pop_back();
            children[open.empty() ? fNodes.size() : open.back()].push_back(i);
            if (!fLeaves.count(i)) open.push_back(i);
        }
        Build(root, children, fNodes.size());
        return root;
    }

private:
    void Build(SyntaxNode& into, const std::vector<std::vector<size_t>>& children, size_t at)
    {
        for (size_t c : children[at]) {
            into.children.push_back(fNodes[c]);
            Build(into.children.back(), children, c);
        }
    }

    static std::pair<int, int> Key(SyntaxSpan s) { return {s.begin, s.end}; }

    SyntaxPlaces& fAt;
    SyntaxSpan fWhole;
    std::vector<SyntaxNode> fNodes;
    std::set<std::pair<int, int>> fNamed;  // the spans whose Names are given
    std::set<size_t> fLeaves;  // parts that hold none (the values within expressions)
};

// ALTER SESSION: its SET name = value settings, each value one word, and the
// text after the last one that reads as a setting.
SyntaxNode AlterSession(SyntaxPlaces& at, TSourceTokenList* list, SyntaxSpan whole)
{
    std::vector<TSourceToken*> t;
    for (int i = 0; list && i < list->Count(); ++i)
        if (TSourceToken* k = (*list)[i]; IsSolidTokenType(k->TokenType)) t.push_back(k);
    while (!t.empty() && t.back()->SourceCode == u";") t.pop_back();
    if (t.size() < 2) throw std::logic_error("ALTER SESSION without its words");
    SyntaxNode root;
    root.kind = SyntaxKind::Statement, root.span = whole;
    SyntaxNode alter;
    alter.kind = SyntaxKind::AlterSession, alter.span = {at.Begin(t.front()), at.End(t.back())};
    alter.keyword = at.Of(t.front());
    size_t i = 2;
    if (i < t.size() && IsName(t[i]) && LzCompareText(t[i]->SourceCode, u"SET") == 0) {
        for (++i; i + 2 < t.size() && IsName(t[i]) && t[i + 1]->SourceCode == u"="; i += 3) {
            SyntaxNode setting, name, value;
            setting.kind = SyntaxKind::Setting, setting.span = {at.Begin(t[i]), at.End(t[i + 2])};
            name.kind = SyntaxKind::Name, name.span = at.Of(t[i]);
            value.kind = SyntaxKind::Other, value.span = at.Of(t[i + 2]);
            setting.children = {name, value};
            alter.children.push_back(std::move(setting));
        }
    }
    if (i < t.size()) {
        SyntaxNode rest;
        rest.kind = SyntaxKind::Other, rest.span = {at.Begin(t[i]), at.End(t.back())};
        alter.children.push_back(std::move(rest));
    }
    root.children.push_back(std::move(alter));
    return root;
}

// CALL's INTO :bind after its call (which ends at `end`): an IntoList over
// the two words holding the Bind; none without INTO.
std::vector<SyntaxNode> CallInto(SyntaxPlaces& at, TSourceTokenList* list, int end)
{
    std::vector<TSourceToken*> t;
    for (int i = 0; list && i < list->Count(); ++i)
        if (TSourceToken* k = (*list)[i]; IsSolidTokenType(k->TokenType) && at.Begin(k) >= end) t.push_back(k);
    if (t.size() < 2 || LzCompareText(t[0]->SourceCode, u"INTO") != 0) return {};
    SyntaxNode into, bind;
    into.kind = SyntaxKind::IntoList, into.span = {at.Begin(t[0]), at.End(t[1])}, into.keyword = at.Of(t[0]);
    bind.kind = SyntaxKind::Bind, bind.span = at.Of(t[1]), bind.keyword = bind.span;
    return {into, bind};
}

}  // namespace

std::optional<SyntaxNode> ParseOracleSyntax(const std::u16string& text, const SyntaxOptions& options,
                                            std::optional<SyntaxError>* refusal)
{
    std::optional<SyntaxNode> view;
    if (refusal) refusal->reset();
    WithOracleStatement(text, [&](TCustomSqlStatement* statement) {
        if (dynamic_cast<TAlterSessionStatement*>(statement)) {
            try {
                SyntaxPlaces at(text);
                view = AlterSession(at, statement->SourceTokenList(), {0, int(text.size())});
            } catch (const std::logic_error&) {
            }
            return;
        }
        // CALL is kept as written where scripts are formatted; the view reads it with the grammar.
        const bool call = statement->SqlStatementType == sstOracleCall;
        if (call && !statement->Root() && statement->TCustomSqlStatement::DoCheckSyntax() != 0) return;
        if (!statement->Root()) return;
        try {
            SyntaxValues values;
            // CALL's target is its one call, shown whatever the options ask.
            Collector found(options.expressions, options.values ? &values : nullptr, options.calls || call);
            // A definition's expressions (CREATE TABLE's columns and AS query, CREATE VIEW's
            // query) are walked like a query's, each from the queue.
            for (TLz_Node* n : DefinitionExpressions(statement)) found.pending.push_back(n);
            found.Walk(statement->Root());
            SyntaxPlaces at(text);
            const SyntaxSpan whole{0, int(text.size())};
            Parts parts(at, whole);
            // The row change first: a query that is the whole of a value it writes goes inside that value.
            if (!found.writes.empty()) parts.Write(found.writes.front());
            for (TLz_SelectStmt* s : found.selects) parts.Query(s);
            if (options.withEntries)
                for (TLz_SelectStmt* s : found.selects) parts.WithEntries(s);
            for (TLzCustomExpression* e : found.markers) parts.Marker(e);
            for (TLzCustomExpression* e : found.priors) parts.Prior(e);
            for (TLzCustomExpression* e : found.roots) parts.Root(e);
            for (TLz_FuncCall* call : found.paths) parts.Path(call);
            parts.Expressions(found);
            parts.Calls(found.calls);
            if (call)
                for (SyntaxNode& n : CallInto(at, statement->SourceTokenList(), at.Of(statement->Root()).end))
                    parts.Add(std::move(n));
            if (options.values) parts.Push(values.Parts(at));
            if (options.columns)
                for (SyntaxNode& n : ColumnDefinitionParts(at, statement)) parts.Add(std::move(n));
            view = parts.Nested(whole);
        } catch (const std::logic_error&) {  // a tree shape the view does not know
        }
    }, refusal);
    return view;
}

}  // namespace tidewell
