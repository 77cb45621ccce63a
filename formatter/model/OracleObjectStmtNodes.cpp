/*
 * Fills the Oracle materialized view and materialized view log statement nodes from the parts
 * handed to setElements, then writes and walks the clauses hanging below them. Optional phrases
 * arrive packed in TLz_DummyNode carriers, and setElements unpacks their numbered slots into named
 * fields. Those fields decide the output: GetAsPrettyText picks a form by testing which of them
 * are set, and Iterate passes the same tokens and nodes to the visitor. The view alias clause also
 * has a semantic pass, which runs from the clause through its items to the tables named by foreign
 * key references.
 */
#include "model/OracleObjectStmtNodes.h"

#include "model/CustomSqlStatement.h"
#include "tree/DottedName.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/DdlNodes.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"

namespace {

std::u16string T(TSourceToken* t) { return LzTokText(t, false); }
// A null node gives an empty string, so optional parts can be concatenated without a test at each
// call.
std::u16string N(TLz_Node* n) { return n ? n->AsPrettyText() : std::u16string(); }

// The words that are there, joined by single blanks.
std::u16string Words(std::initializer_list<TSourceToken*> tokens)
{
    // Null entries are skipped, so a caller can list every word a clause might hold in its written
    // order; {ON, null, COMMIT} gives "ON COMMIT".
    std::u16string s;
    for (TSourceToken* t : tokens)
        if (t)
            s = AppendWithSpace(s, T(t));
    return s;
}

// Accepts a null list, and passes on only the nodes themselves. Lists whose commas must be visited
// go through IterateNodesWithSeparators or IterateTokenList instead.
void VisitAll(TLz_List* items, TLzVisitorAbs* pVisitor)
{
    if (items)
        for (int i = 0; i < items->Count(); ++i)
            LzVisit(items->NodeAt(i), pVisitor);
}

// The semantic pass of a constraint written in a view's alias list: the table a reference
// names is a table of the statement.
void ParseViewConstraint(TLz_Node* node, TCustomSqlStatement* psql, TLz_Node* sender)
{
    // The cast yields null both for a null node and for a node that is not a constraint, so
    // callers pass list entries and optional fields unchecked. A constraint without a reference
    // clause or a referenced name is left alone too.
    auto* c = dynamic_cast<TLzConstraint*>(node);
    if (c && c->RefClause() && c->RefClause()->q_name && psql)
        c->RefClause()->q_name->doParse(psql, sender, elForeignKeyRefTable);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Roots

void _TOracleCreateMaterializedViewStmt::setElements(
    TSourceToken* p_stcreate, TSourceToken* p_stmaterialized, TSourceToken* p_stview, TLz_Attr* p_ndmaterializedview,
    TLz_Node* p_ndviewclause, TLz_Node* p_ndschemaobjecttype, TLz_Node* p_onprebuilttable,
    TLz_Node* p_ndphysical_properties, TLz_Node* p_ndmaterialized_view_props, TLz_Node* p_nduisngindexclause,
    TLz_Node* p_ndcreate_mv_refresh, TLz_Node* p_ndforupdate, TLz_Node* p_ndquerywrite, TSourceToken* p_stAs,
    TLz_Node* p_ndquery)
{
    _stCreate = p_stcreate;
    _stMaterialized = p_stmaterialized;
    _stView = p_stview;
    _ndMaterializedView = p_ndmaterializedview;
    _ndAliasClauses = p_ndviewclause;
    // A carrier that is null or of another type fails the cast, and the fields it would fill keep
    // the values they had. The same holds for each carrier below.
    if (auto* of = dynamic_cast<TLz_DummyNode*>(p_ndschemaobjecttype)) {
        _stOf = of->token1;
        _ndSchema_object_type = dynamic_cast<TLz_Attr*>(of->node1);
    }
    // The slots follow the order of the words in the phrase, so a change to how the carrier is
    // filled must be matched here.
    if (auto* pre = dynamic_cast<TLz_DummyNode*>(p_onprebuilttable)) {
        _stOn = pre->token1;
        _stPrebuilt = pre->token2;
        _stTable = pre->token3;
        _stWith = pre->token4;
        _stReduced = pre->token5;
        _stPrecision = pre->token6;
    }
    _ndPhysical_properties = p_ndphysical_properties;
    if (auto* props = dynamic_cast<TLz_DummyNode*>(p_ndmaterialized_view_props)) {
        // Tested on its own because this carrier can be present for the parallel or build part
        // alone; a null token1 must not overwrite _stCache.
        if (props->token1)
            _stCache = props->token1;
        _ndParallelClause = props->node1;
        // The build words sit in a second carrier nested in node2 of the first, so they are
        // reached only when the outer cast succeeded.
        if (auto* build = dynamic_cast<TLz_DummyNode*>(props->node2)) {
            _stBuild = build->token1;
            _stimmediate_or_deferred = build->token2;
        }
    }
    _ndUsingIndexClause = p_nduisngindexclause;
    _ndCreateMvRefresh = p_ndcreate_mv_refresh;
    if (auto* fu = dynamic_cast<TLz_DummyNode*>(p_ndforupdate)) {
        _stFor = fu->token1;
        _stUpdate = fu->token2;
    }
    if (auto* qr = dynamic_cast<TLz_DummyNode*>(p_ndquerywrite)) {
        _stDisable_or_Enable = qr->token1;
        _stQuery = qr->token2;
        _stRewrite = qr->token3;
    }
    _stAs = p_stAs;
    _ndQuery = p_ndquery;
}

void _TOracleCreateMaterializedViewLogStmt::setElements(
    TSourceToken* p_stcreate, TSourceToken* p_stmaterialized, TSourceToken* p_stview, TSourceToken* p_stLog,
    TSourceToken* p_stOn, TLz_Attr* p_ndTableName, TLz_List* p_lstCreatematerializedviewlog_options,
    TLz_Node* p_ndParallel_clause, TLz_DummyNode* p_creatematerializedviewlog_with,
    TLz_DummyNode* p_opt_new_values_clause)
{
    _stCreate = p_stcreate;
    _stMaterialized = p_stmaterialized;
    _stView = p_stview;
    _stLog = p_stLog;
    _stOn = p_stOn;
    _ndTablename = p_ndTableName;
    _lstCreatematerializedviewlog_options = p_lstCreatematerializedviewlog_options;
    _ndParallel_clause = p_ndParallel_clause;
    // These two carriers are already typed as TLz_DummyNode, so a null test replaces the cast used
    // for the view statement.
    if (p_creatematerializedviewlog_with) {
        _stWith = p_creatematerializedviewlog_with->token1;
        // The WITH options come as a list in list1, and each entry writes its own leading comma.
        _lstCreatematerializedviewlog_withoptions = p_creatematerializedviewlog_with->list1;
    }
    if (p_opt_new_values_clause) {
        _stIncluding_or_Excluding = p_opt_new_values_clause->token1;
        _stNew = p_opt_new_values_clause->token2;
        _stValue = p_opt_new_values_clause->token3;
    }
}

// ---------------------------------------------------------------------------------------------
// View alias clause

std::u16string _TOracleViewAliasClause::GetAsPrettyText()
{
    std::u16string items;
    if (_lstItems)
        for (int i = 0; i < _lstItems->Count(); ++i) {
            TLz_Node* item = _lstItems->NodeAt(i);
            // The comma is held by the later item as its TokenBefore, so it is written before the
            // line break and the item after it: two items a and b give "a," and then "b" on the
            // next line.
            if (i > 0)
                items += T(item ? item->TokenBefore : nullptr) + u"\r\n";
            items += N(item);
        }
    // The indent of 1 is the width of the opening parenthesis, which lines up later items under
    // the first.
    return T(_stLparen) + IndentLines(items, 1) + T(_stRparen);
}

void _TOracleViewAliasClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stLparen, pVisitor);
        IterateNodesWithSeparators(_lstItems, pVisitor);
        LzVisit(_stRparen, pVisitor);
    });
}

int _TOracleViewAliasClause::DoParse(TCustomSqlStatement* psql)
{
    // The inherited pass runs before the items, and its result alone is returned; what the items
    // return is dropped.
    const int r = _TOracleElement::DoParse(psql);
    if (_lstItems)
        for (int i = 0; i < _lstItems->Count(); ++i)
            if (auto* item = dynamic_cast<_TOracleViewAliasItem*>(_lstItems->NodeAt(i)))
                item->DoParse(psql);
    return r;
}

std::u16string _TOracleViewAliasItem::GetAsPrettyText()
{
    // An entry is either a table constraint or an alias with its column constraints. The
    // constraint is tested first and, when set, is the whole text.
    if (_ndTableConstraint)
        return N(_ndTableConstraint);
    std::u16string s = T(_stAlias);
    if (_lstColConstraints)
        for (int i = 0; i < _lstColConstraints->Count(); ++i)
            s += u" " + N(_lstColConstraints->NodeAt(i));
    return s;
}

void _TOracleViewAliasItem::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stAlias, pVisitor);
        VisitAll(_lstColConstraints, pVisitor);
        LzVisit(_ndTableConstraint, pVisitor);
    });
}

int _TOracleViewAliasItem::DoParse(TCustomSqlStatement* psql)
{
    const int r = _TOracleElement::DoParse(psql);
    // Column constraints and the table constraint get the same treatment, with this item as the
    // sender. The table constraint may be null here, which ParseViewConstraint accepts.
    if (_lstColConstraints)
        for (int i = 0; i < _lstColConstraints->Count(); ++i)
            ParseViewConstraint(_lstColConstraints->NodeAt(i), psql, this);
    ParseViewConstraint(_ndTableConstraint, psql, this);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Refresh clause

std::u16string _TOracleCreate_mv_refresh::GetAsPrettyText()
{
    std::u16string s;
    if (_stNever)
        s = T(_stNever) + u" ";
    s += T(_stRefresh);
    std::u16string options;
    if (_lstOptions)
        for (int i = 0; i < _lstOptions->Count(); ++i)
            options = AppendWithSpace(options, N(_lstOptions->NodeAt(i)));
    // Continuation lines of the options are indented to the column after the keyword and its
    // blank: 8 for "REFRESH" (7 characters + 1), 14 for "NEVER REFRESH" (13 + 1).
    return s + u" " + IndentLines(options, LastLineLength(s) + 1);
}

void _TOracleCreate_mv_refresh::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stNever, pVisitor);
        LzVisit(_stRefresh, pVisitor);
        VisitAll(_lstOptions, pVisitor);
    });
}

std::u16string _TOracleCreate_mv_refresh_option::GetAsPrettyText()
{
    // _stStart must be tested before the general case at the end, because _stWith is shared: it
    // belongs to START WITH here, but also to WITH PRIMARY KEY and WITH ROWID there.
    if (_stStart)
        return Words({_stStart, _stWith}) + u" " + N(_ndStartWithDate);
    if (_stNext)
        return T(_stNext) + u" " + N(_ndNextDate);
    if (_stUsing) {
        std::u16string s = T(_stUsing);
        // Each USING item is a carrier of up to eight words, of which the null ones are skipped.
        // Entries of another type are left out here and in Iterate alike.
        if (_lstUsingItems)
            for (int i = 0; i < _lstUsingItems->Count(); ++i)
                if (auto* item = dynamic_cast<TLz_DummyNode*>(_lstUsingItems->NodeAt(i)))
                    s += u" " + Words({item->token1, item->token2, item->token3, item->token4, item->token5,
                                       item->token6, item->token7, item->token8});
        return s;
    }
    // One node holds one option, so most of these are null and the list order only has to suit
    // each single form, such as ON DEMAND or WITH PRIMARY KEY.
    return Words({_stFast, _stComplete, _stForce, _stOn, _stDemand, _stCommit, _stWith, _stPrimary, _stKey, _stRowid});
}

void _TOracleCreate_mv_refresh_option::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // _stWith comes after _stStart and ahead of both the start date and _stPrimary, so this
        // one sequence gives source order for START WITH as well as for WITH PRIMARY KEY.
        for (TSourceToken* t : {_stFast, _stComplete, _stForce, _stOn, _stDemand, _stCommit, _stStart, _stWith})
            LzVisit(t, pVisitor);
        LzVisit(_ndStartWithDate, pVisitor);
        LzVisit(_stNext, pVisitor);
        LzVisit(_ndNextDate, pVisitor);
        for (TSourceToken* t : {_stPrimary, _stKey, _stRowid, _stUsing})
            LzVisit(t, pVisitor);
        if (_lstUsingItems)
            for (int i = 0; i < _lstUsingItems->Count(); ++i)
                if (auto* item = dynamic_cast<TLz_DummyNode*>(_lstUsingItems->NodeAt(i)))
                    LzIterateFrame(pVisitor, item, [&] {
                        for (TSourceToken* t : {item->token1, item->token2, item->token3, item->token4, item->token5,
                                                item->token6, item->token7, item->token8})
                            LzVisit(t, pVisitor);
                    });
    });
}

// ---------------------------------------------------------------------------------------------
// Materialized-view log options

std::u16string _TOracleCreatematerializedviewlog_option::GetAsPrettyText()
{
    // The first field found set decides the text, and the cache word is the fallback; if that is
    // null as well, it rests on T to handle it.
    if (_ndPhysical_attributes_clause)
        return N(_ndPhysical_attributes_clause);
    if (_ndLogging_clause)
        return N(_ndLogging_clause);
    if (_stTablespace)
        return T(_stTablespace) + u" " + T(_stTablespaceName);
    return T(_stCache);
}

void _TOracleCreatematerializedviewlog_option::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_ndPhysical_attributes_clause, pVisitor);
        LzVisit(_ndLogging_clause, pVisitor);
        LzVisit(_stTablespace, pVisitor);
        LzVisit(_stTablespaceName, pVisitor);
        LzVisit(_stCache, pVisitor);
    });
}

void _TOracleCreatematerializedviewlog_option::ppv3_subnodes()
{
    // Only the two clause nodes have anything to lay out further, the physical attributes taking
    // precedence as in GetAsPrettyText. A TABLESPACE or cache option holds just tokens, so nothing
    // is called.
    if (TLz_Node* clause = _ndPhysical_attributes_clause ? _ndPhysical_attributes_clause : _ndLogging_clause)
        clause->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

std::u16string _TOracleCreatematerializedviewlog_withoption::GetAsPrettyText()
{
    std::u16string s;
    // The forms are told apart by their leading token; with none of the four set, the option is
    // taken to be a parenthesised column list.
    if (_stObject)
        s = T(_stObject) + u" " + T(_stId);
    else if (_stPrimary)
        s = T(_stPrimary) + u" " + T(_stKey);
    else if (_stRowid)
        s = T(_stRowid);
    else if (_stSequence)
        s = T(_stSequence);
    else
        s = T(_stLparen) + ListToPrettyText(_lstColumns, false) + T(_stRparen);
    // The comma stands before its option, so a later entry supplies its own separator: comma and
    // ROWID give ", ROWID", while the first entry, without one, gives "ROWID".
    return _stComma ? T(_stComma) + u" " + s : s;
}

void _TOracleCreatematerializedviewlog_withoption::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {_stComma, _stObject, _stId, _stPrimary, _stKey, _stRowid, _stSequence})
            LzVisit(t, pVisitor);
        // The parentheses are visited only together with a column list, between the comma and the
        // end of the option.
        if (_lstColumns) {
            LzVisit(_stLparen, pVisitor);
            IterateTokenList(_lstColumns, pVisitor, true);
            LzVisit(_stRparen, pVisitor);
        }
    });
}
