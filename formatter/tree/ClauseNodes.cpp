/*
 * Turns sort items, row limits and hierarchical conditions into plain or pretty text, walks their
 * parts for a visitor, and files trailing clauses into a query record. In each of the three node
 * classes Text and Iterate branch on the same fields, so a visitor meets the parts in the order
 * the text shows them; a change to one needs the matching change in the other. MergeSelectOptions
 * works on the query record instead, and throws when a sort or locking clause is already filed
 * there.
 */
#include "tree/ClauseNodes.h"

#include <stdexcept>
#include <utility>

#include "tree/DottedName.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/QueryNodes.h"
#include "tree/ListRoutines.h"

// ---------------------------------------------------------------------------------------------
// TLz_SortGroupBy

bool TLz_SortGroupBy::HasNulls() const { return _usenulls && _usenulls->int1 != 0 && _usenulls->int1 != -9999; }

// _type selects which fields count: 1 an expression with its optional operators and NULLS words, 2
// two keywords and a table name, 3 two keywords alone. Other values give an empty string.
std::u16string TLz_SortGroupBy::Text(bool pretty)
{
    switch (_type) {
    case 1: {
        std::u16string s;
        // A SELECT statement as the item is left out of the text; Iterate and ppv3_subnodes make
        // the same test, so the three stay in step.
        if (node && node->Nodetype() != T_SelectStmt)
            s = LzNodeText(node, pretty);
        if (useOp)
            s += u" " + LzTokText(useOp, pretty);
        if (_stUsingOp)
            s += u" " + LzTokText(_stUsingOp, pretty);
        // HasNulls is true only for a non-null _usenulls whose int1 is neither 0 nor -9999, so the
        // pointer can be used here without another check.
        if (HasNulls())
            s += u" " + LzTokText(_usenulls->RawToken(0), pretty) + u" " + LzTokText(_usenulls->RawToken(1), pretty);
        return s;
    }
    case 2:
        return LzTokText(_stOrder, pretty) + u" " + LzTokText(_stof, pretty) + u" " + LzNodeText(_ndTablename, pretty);
    case 3:
        return LzTokText(_stInput, pretty) + u" " + LzTokText(_stSequence, pretty);
    default:
        return {};
    }
}

void TLz_SortGroupBy::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        switch (_type) {
        case 1:
            if (node && node->Nodetype() != T_SelectStmt)
                LzVisit(node, pVisitor);
            LzVisit(useOp, pVisitor);
            LzVisit(_stUsingOp, pVisitor);
            if (HasNulls()) {
                LzVisit(_usenulls->RawToken(0), pVisitor);
                LzVisit(_usenulls->RawToken(1), pVisitor);
            }
            break;
        case 2:
            LzVisit(_stOrder, pVisitor);
            LzVisit(_stof, pVisitor);
            LzVisit(_ndTablename, pVisitor);
            break;
        case 3:
            LzVisit(_stInput, pVisitor);
            LzVisit(_stSequence, pVisitor);
            break;
        default:
            break;
        }
    });
}

void TLz_SortGroupBy::ppv3_subnodes()
{
    if (_type == 1 && node && node->Nodetype() != T_SelectStmt)
        node->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

void TLz_SortGroupBy::doParse(TLzNodeStatement* pSql, TLz_Node*, TLzOwnerLocation pLocation)
{
    if (_type != 1)
        return;
    // The cast gives null for a missing node as well as for one that is not an expression, so both
    // are skipped.
    if (auto* e = dynamic_cast<TLzCustomExpression*>(node))
        e->doParse(pSql, pLocation, true, nullptr);
}

// ---------------------------------------------------------------------------------------------
// TLz_SelectLimitClause

std::u16string TLz_SelectLimitClause::Text(bool pretty)
{
    // With _offsetToken set the count comes first, as in "10 OFFSET 5"; otherwise the offset leads
    // and the comma follows without blanks, as in "5,10". A count alone gives "10". The LIMIT
    // keyword is not part of the text.
    if (_offsetToken)
        return LzTokText(_rowcount, pretty) + u" " + LzTokText(_offsetToken, pretty) + u" " + LzTokText(_offset, pretty);
    std::u16string s;
    if (_offset)
        s = LzTokText(_offset, pretty) + LzTokText(_commaToken, pretty);
    return s + LzTokText(_rowcount, pretty);
}

void TLz_SelectLimitClause::Iterate(TLzVisitorAbs* pVisitor)
{
    if (!pVisitor)
        return;
    if (_offsetToken) {
        LzVisit(_rowcount, pVisitor);
        LzVisit(_offsetToken, pVisitor);
        LzVisit(_offset, pVisitor);
        return;
    }
    if (_offset) {
        LzVisit(_offset, pVisitor);
        LzVisit(_commaToken, pVisitor);
    }
    LzVisit(_rowcount, pVisitor);
}

// ---------------------------------------------------------------------------------------------
// TLz_hierarchial_query_clause

void TLz_hierarchial_query_clause::setElement(TSourceToken* p_stStart, TSourceToken* p_stWith,
                                              TSourceToken* p_stConnect, TSourceToken* p_stBy,
                                              TSourceToken* p_stNoCycle, TLz_Node* p_connectby,
                                              TLz_Node* p_startwith, bool p_beginstartwith)
{
    _stStart = p_stStart;
    _stWith = p_stWith;
    _stConnect = p_stConnect;
    _stBy = p_stBy;
    _stNoCycle = p_stNoCycle;
    connectby = p_connectby;
    startwith = p_startwith;
    _beginstartwith = p_beginstartwith;
}

std::u16string TLz_hierarchial_query_clause::Text(bool pretty)
{
    // Pretty text passes IndentLines the length of the line built so far, which is where the
    // condition starts: after "CONNECT BY " that is 11. The keyword's trailing blank must be in s
    // before the call, or the width is one short.
    auto cond = [&](TLz_Node* n, const std::u16string& soFar) {
        const std::u16string t = LzNodeText(n, pretty);
        return pretty ? IndentLines(t, LastLineLength(soFar)) : t;
    };
    std::u16string s;
    auto connectPart = [&] {
        s += LzTokText(_stConnect, pretty) + u" " + LzTokText(_stBy, pretty);
        if (_stNoCycle)
            s += u" " + LzTokText(_stNoCycle, pretty);
        s += u" ";
        s += cond(connectby, s);
    };
    auto startPart = [&] {
        s += LzTokText(_stStart, pretty) + u" " + LzTokText(_stWith, pretty) + u" ";
        s += cond(startwith, s);
    };
    // Pretty text puts the second part on a line of its own, in the order it was written.
    auto between = [&] { s = pretty ? EnsureTrailingLineBreak(s) : s + u" "; };
    // With START WITH first, both parts are written without a test. In the other order START WITH
    // is optional, and a null startwith drops its keywords and the separator too.
    if (_beginstartwith) {
        startPart();
        between();
        connectPart();
    } else {
        connectPart();
        if (startwith) {
            between();
            startPart();
        }
    }
    return s;
}

void TLz_hierarchial_query_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        auto connectPart = [&] {
            LzVisit(_stConnect, pVisitor);
            LzVisit(_stBy, pVisitor);
            LzVisit(_stNoCycle, pVisitor);
            LzVisit(connectby, pVisitor);
        };
        auto startPart = [&] {
            LzVisit(_stStart, pVisitor);
            LzVisit(_stWith, pVisitor);
            LzVisit(startwith, pVisitor);
        };
        if (_beginstartwith) {
            startPart();
            connectPart();
        } else {
            connectPart();
            if (startwith)
                startPart();
        }
    });
}

void TLz_hierarchial_query_clause::ppv3_subnodes()
{
    // Both conditions are handed the clause's first keyword: _stStart when START WITH was written
    // first, otherwise _stConnect.
    if (_beginstartwith) {
        if (startwith)
            startwith->ppv3(this, false, 0, 0, _stStart, elUnknown);
        if (connectby)
            connectby->ppv3(this, false, 0, 0, _stStart, elUnknown);
    } else {
        if (connectby)
            connectby->ppv3(this, false, 0, 0, _stConnect, elUnknown);
        if (startwith)
            startwith->ppv3(this, false, 0, 0, _stConnect, elUnknown);
    }
}

void TLz_hierarchial_query_clause::ExecuteAfterVisit(TLz_Node* pNode)
{
    if (pNode)
        pNode->ppText() += std::as_const(*this).ppText();
}

// ---------------------------------------------------------------------------------------------

void MergeSelectOptions(TLz_SelectStmt* select, TLz_List* sortClause, TLz_Node* lockingClause, TLz_Node* limitClause,
                        TLz_Node*)
{
    if (!select)
        return;
    // A clause attached outside the parentheses of a query: the pairs counted so far enclose the
    // part before the clause. ORDER BY and the locking clause are treated alike, so that
    // "(SELECT ...) FOR UPDATE" keeps its parentheses as "(SELECT ...) ORDER BY" does.
    if ((sortClause || lockingClause) && select->subqueryNested > 0) {
        // Adds rather than assigns, so pairs moved by an earlier call are kept: with 1 already
        // moved and 2 newly counted, the counters become 3 and 0. The reset stops the same pairs
        // from being moved twice.
        select->subqueryNestedBeforeOrderby += select->subqueryNested;
        select->subqueryNested = 0;
    }
    if (sortClause) {
        if (select->sortClause)
            throw std::runtime_error("Multiple ORDER BY clauses not allowed");
        select->sortClause = sortClause;
    }
    if (lockingClause) {
        if (select->forUpdate)
            throw std::runtime_error("Multiple FOR UPDATE clauses not allowed");
        if (lockingClause->Nodetype() == T_for_update_clause)
            select->forUpdate = lockingClause;
    }
    // A null limit leaves an earlier one in place; a non-null one replaces it without an error,
    // unlike a second ORDER BY.
    if (limitClause)
        select->_selectlimitclause = limitClause;
}
