/*
 * Writes Oracle constraint states, key-drop tails and ENABLE/DISABLE clauses back as text, and
 * walks, lays out and parses them. The two list nodes hand their items to ItemsOnLines for text
 * and to VisitItems for the walk, while their layout and parse passes reach through each item to
 * the clauses it holds. Text and Iterate of a node test or list the same fields in the same order,
 * so a field added to one must go into the other at the same place.
 */
#include "tree/OracleConstraintState.h"

#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/ListRoutines.h"

namespace {

// The semantic pass of the clauses an item holds; answers the last failure, or 0.
int ParseClauses(std::initializer_list<TLz_Node*> clauses, TCustomSqlStatement* psql)
{
    int result = 0;
    // A failure does not stop the loop, so later clauses are still parsed: results 3, 0, 5 answer
    // 5, and 3, 0 answer 3. The cast yields null for a null child, so callers may pass unset
    // clauses.
    for (TLz_Node* child : clauses)
        if (auto* element = dynamic_cast<_TOracleElement*>(child))
            if (const int r = element->DoParse(psql); r != 0)
                result = r;
    return result;
}

void VisitItems(TLz_List* items, TLzVisitorAbs* pVisitor)
{
    // A null list is an item list that was never filled, and nothing is visited.
    if (items)
        for (int i = 0; i < items->Count(); ++i)
            LzVisit(items->NodeAt(i), pVisitor);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// State items and the state

_TOracleConstraintStateItem::_TOracleConstraintStateItem(TLzComponent* AOwner) : _TOracleElement(AOwner)
{
    FNodetype = T_OracleConstraintStateItem;
}

std::u16string _TOracleConstraintStateItem::Text(bool pretty)
{
    auto T = [pretty](TSourceToken* t) { return LzTokText(t, pretty); };
    // The tests run in a fixed order and the first field set decides the whole text. NOT counts
    // only together with DEFERRABLE; INITIALLY only together with DEFERRED or IMMEDIATE.
    if (_stDeferrable)
        return _stNot ? T(_stNot) + u" " + T(_stDeferrable) : T(_stDeferrable);
    if (_stdeferred)
        return T(_stInitially) + u" " + T(_stdeferred);
    if (_stImmediate)
        return T(_stInitially) + u" " + T(_stImmediate);
    // One-word states: the first token set is the entire text, and any later one is ignored.
    for (TSourceToken* t : {_stRely, _stNoRely, _stEnableDisable, _stValidate, _stNoValidate})
        if (t)
            return T(t);
    if (_ndExceptionsClause)
        return LzNodeText(_ndExceptionsClause, pretty);
    if (_ndUsingIndexClause)
        return LzNodeText(_ndUsingIndexClause, pretty);
    // An item with no deciding field set gives an empty string.
    return {};
}

void _TOracleConstraintStateItem::Iterate(TLzVisitorAbs* pVisitor)
{
    // The branches mirror the order of tests in Text, so the visitor sees the same tokens that the
    // text shows.
    LzIterateFrame(pVisitor, this, [&] {
        if (_stDeferrable) {
            LzVisit(_stNot, pVisitor);
            LzVisit(_stDeferrable, pVisitor);
        } else if (_stdeferred || _stImmediate) {
            LzVisit(_stInitially, pVisitor);
            // DEFERRED wins if both are set, as in Text.
            LzVisit(_stdeferred ? _stdeferred : _stImmediate, pVisitor);
        } else if (TSourceToken* t = _stRely       ? _stRely
                                     : _stNoRely       ? _stNoRely
                                     : _stEnableDisable ? _stEnableDisable
                                     : _stValidate      ? _stValidate
                                                        : _stNoValidate) {
            LzVisit(t, pVisitor);
        } else if (_ndExceptionsClause) {
            LzVisit(_ndExceptionsClause, pVisitor);
        } else {
            LzVisit(_ndUsingIndexClause, pVisitor);
        }
    });
}

_TOracleConstraintState::_TOracleConstraintState(TLzComponent* AOwner) : _TOracleElement(AOwner)
{
    FNodetype = T_OracleConstraintState;
}

std::u16string _TOracleConstraintState::Text(bool pretty) { return ItemsOnLines(_lstItems, pretty); }

void _TOracleConstraintState::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] { VisitItems(_lstItems, pVisitor); });
}

void _TOracleConstraintState::ppv3_subnodes()
{
    if (!_lstItems)
        return;
    // The cast skips null entries and other node types before the clause is read. This state is
    // passed to ppv3 as the first argument, not the item between them.
    for (int i = 0; i < _lstItems->Count(); ++i)
        if (auto* item = dynamic_cast<_TOracleConstraintStateItem*>(_lstItems->NodeAt(i)); item && item->_ndUsingIndexClause)
            item->_ndUsingIndexClause->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

int _TOracleConstraintState::DoParse(TCustomSqlStatement* psql)
{
    int result = 0;
    // Every item is parsed even after a failure, and the last nonzero result is kept. Within one
    // item the exceptions clause comes second, so its failure replaces that of USING INDEX.
    for (int i = 0; _lstItems && i < _lstItems->Count(); ++i)
        if (auto* item = dynamic_cast<_TOracleConstraintStateItem*>(_lstItems->NodeAt(i)))
            if (const int r = ParseClauses({item->_ndUsingIndexClause, item->_ndExceptionsClause}, psql); r != 0)
                result = r;
    return result;
}

// ---------------------------------------------------------------------------------------------
// CASCADE / KEEP INDEX / DROP INDEX

_TOracleCascade_keepdropIndex::_TOracleCascade_keepdropIndex(TLzComponent* AOwner) : _TOracleElement(AOwner)
{
    FNodetype = T_OracleCascade_keepdropIndex;
}

std::u16string _TOracleCascade_keepdropIndex::Text(bool pretty)
{
    auto T = [pretty](TSourceToken* t) { return LzTokText(t, pretty); };
    std::u16string s;
    for (TSourceToken* t : {_stCascade, _stKeep, _stDrop, _stIndex})
        if (t)
            s += (s.empty() ? u"" : u" ") + T(t);
    return s;
}

void _TOracleCascade_keepdropIndex::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {_stCascade, _stKeep, _stDrop, _stIndex})
            LzVisit(t, pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// ENABLE / DISABLE

_TOracleEnable_disable_clause_item::_TOracleEnable_disable_clause_item(TLzComponent* AOwner)
    : _TOracleElement(AOwner)
{
    FNodetype = T_OracleEnable_disable_clause_item;
}

std::u16string _TOracleEnable_disable_clause_item::Text(bool pretty)
{
    auto T = [pretty](TSourceToken* t) { return LzTokText(t, pretty); };
    // ENABLE or DISABLE is written without a test, which lets each later word put its own space in
    // front.
    std::u16string s = T(_stAble);
    // The array order is the output order, not the declaration order of the fields: VALIDATE must
    // precede UNIQUE, CONSTRAINT and PRIMARY to give, for example, ENABLE VALIDATE PRIMARY KEY.
    for (TSourceToken* t : {_stTable, _stLock, _stAll, _stTriggers, _stRow, _stMovement, _stValidate, _stUnique,
                            _stConstraint, _stConstraintName, _stPrimary, _stKey})
        if (t)
            s += u" " + T(t);
    if (_lstColumns) {
        s += u" " + T(_stLparen);
        for (int i = 0; i < _lstColumns->Count(); ++i) {
            TSourceToken* name = _lstColumns->TokenAt(i);
            // Each later name brings its own comma token; a plain comma stands in when there is
            // none. No space is added here, so names a and b give a,b between the parentheses.
            if (i > 0)
                s += name && name->TokenBefore() ? T(name->TokenBefore()) : std::u16string(u",");
            s += T(name);
        }
        s += T(_stRparen);
    }
    for (TLz_Node* n : {_ndUsing_index_clause, _ndException_clause, _ndCascade_keepdropIndex})
        if (n)
            s = EnsureTrailingLineBreak(s) + LzNodeText(n, pretty);
    return s;
}

void _TOracleEnable_disable_clause_item::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // Same word order as in Text; the columns and then the three trailing clauses follow.
        for (TSourceToken* t : {_stAble, _stTable, _stLock, _stAll, _stTriggers, _stRow, _stMovement, _stValidate,
                                _stUnique, _stConstraint, _stConstraintName, _stPrimary, _stKey})
            LzVisit(t, pVisitor);
        if (_lstColumns) {
            LzVisit(_stLparen, pVisitor);
            IterateTokenList(_lstColumns, pVisitor, true);
            LzVisit(_stRparen, pVisitor);
        }
        LzVisit(_ndUsing_index_clause, pVisitor);
        LzVisit(_ndException_clause, pVisitor);
        LzVisit(_ndCascade_keepdropIndex, pVisitor);
    });
}

_TOracleEnable_disable_clause::_TOracleEnable_disable_clause(TLzComponent* AOwner) : _TOracleElement(AOwner)
{
    FNodetype = T_OracleEnable_disable_clause;
}

std::u16string _TOracleEnable_disable_clause::Text(bool pretty) { return ItemsOnLines(_lstItems, pretty); }

void _TOracleEnable_disable_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] { VisitItems(_lstItems, pVisitor); });
}

void _TOracleEnable_disable_clause::ppv3_linebreak()
{
    if (!_lstItems)
        return;
    // Starts at 1 because the first item's line start is not this clause's to set: with three
    // items, the second and third get a break. Items without a start token are skipped.
    for (int i = 1; i < _lstItems->Count(); ++i)
        if (TLz_Node* item = _lstItems->NodeAt(i))
            if (TSourceToken* first = item->StartToken())
                first->Setpp_linebreakbefore(1);
}

void _TOracleEnable_disable_clause::ppv3_subnodes()
{
    if (!_lstItems)
        return;
    // Only items that hold a USING INDEX clause need work here; the clause is laid out with this
    // node as the first argument.
    for (int i = 0; i < _lstItems->Count(); ++i)
        if (auto* item = dynamic_cast<_TOracleEnable_disable_clause_item*>(_lstItems->NodeAt(i)); item && item->_ndUsing_index_clause)
            item->_ndUsing_index_clause->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

int _TOracleEnable_disable_clause::DoParse(TCustomSqlStatement* psql)
{
    int result = 0;
    // The null test sits in the loop condition, so a missing list answers 0. Otherwise all items
    // are parsed and the last failure is answered.
    for (int i = 0; _lstItems && i < _lstItems->Count(); ++i)
        if (auto* item = dynamic_cast<_TOracleEnable_disable_clause_item*>(_lstItems->NodeAt(i)))
            if (const int r = ParseClauses({item->_ndUsing_index_clause, item->_ndException_clause}, psql); r != 0)
                result = r;
    return result;
}
