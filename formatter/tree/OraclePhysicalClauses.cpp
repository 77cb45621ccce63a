/*
 * Turns the storage-related clauses of Oracle DDL into text, visitor walks and line layout. The
 * nodes nest: physical properties hold segment attributes, whose items may hold physical
 * attributes, whose items may hold a storage clause, and each level hands text, walk and layout
 * down to the next. Text is built from the bottom up, and an outer clause indents the finished
 * text of an inner one to the column where it starts. The layout passes work on the tokens
 * instead, setting break flags and offsets. The list clauses share three helpers, one each for
 * text, walk and layout.
 */
#include "tree/OraclePhysicalClauses.h"

#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/OracleTableOrganization.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"

namespace {

// Source texts: the pretty text of a token carries the line break the layout gave it.
std::u16string T(TSourceToken* t) { return LzTokText(t, false); }
// A missing node gives an empty string, so callers can join optional clauses without testing them
// first.
std::u16string N(TLz_Node* n) { return n ? n->AsPrettyText() : std::u16string(); }

}  // namespace

// Items one after another, each after the first on a line of its own.
std::u16string ClauseItemsOnLines(TLz_List* items)
{
    std::u16string s;
    if (!items)
        return s;
    for (int i = 0; i < items->Count(); ++i) {
        s += N(items->NodeAt(i));
        // The break goes only between items. The last item gets none, so the caller decides what
        // follows the clause.
        if (i + 1 < items->Count())
            s = EnsureTrailingLineBreak(s);
    }
    return s;
}

void VisitClauseItems(TLz_List* items, TLzVisitorAbs* pVisitor)
{
    if (items)
        for (int i = 0; i < items->Count(); ++i)
            LzVisit(items->NodeAt(i), pVisitor);
}

namespace {

// The flag i > 0 is false for the item at index 0, which stays where its owner begins, and true
// for the later ones. It depends on the index, so a null first entry does not make the second item
// count as the first.
void LayOutItemsOnLines(TLz_Node* self, TLz_List* items)
{
    if (items)
        for (int i = 0; i < items->Count(); ++i)
            if (TLz_Node* item = items->NodeAt(i))
                item->ppv3(self, i > 0, 0, 0, nullptr, elUnknown);
}

}  // namespace

std::u16string _TOracleLoggingClause::GetAsPrettyText() { return T(_stLogging); }

void _TOracleLoggingClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] { LzVisit(_stLogging, pVisitor); });
}

std::u16string _TOracleKey_table_compression::GetAsPrettyText()
{
    // The first ROW STORE token decides for the pair: when it is set, both are written before the
    // compression word.
    std::u16string s = _stRowStore[0] ? T(_stRowStore[0]) + u" " + T(_stRowStore[1]) + u" " + T(_stCompress) : T(_stCompress);
    if (_stCompressValue)
        s += u" " + T(_stCompressValue);
    // ALL, DIRECT_LOAD and OPERATIONS are written only under FOR. With _stFor, _stAll and
    // _stOperations set, COMPRESS grows to COMPRESS FOR ALL OPERATIONS.
    if (_stFor) {
        s += u" " + T(_stFor);
        if (_stAll)
            s += u" " + T(_stAll);
        if (_stDirect_Load)
            s += u" " + T(_stDirect_Load);
        if (_stOperations)
            s += u" " + T(_stOperations);
    }
    return s;
}

void _TOracleKey_table_compression::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {_stRowStore[0], _stRowStore[1], _stCompress, _stCompressValue, _stFor, _stAll, _stDirect_Load,
                                _stOperations})
            LzVisit(t, pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// _TOracleStorageClause

std::u16string _TOracleStorageClause::GetAsPrettyText()
{
    // The items are gathered in u first and indented as one block, because the indent depends on
    // the length of the opening text in s. No blank is put between the word and the parenthesis.
    std::u16string s = T(_stStorage) + T(_stLparen);
    std::u16string u;
    const int n = _lstItems ? _lstItems->Count() : 0;
    for (int i = 0; i < n; ++i) {
        // An entry that is not a TLz_DummyNode holds no item words and is passed over, here as in
        // Iterate and ppv3_linebreak.
        auto* item = dynamic_cast<TLz_DummyNode*>(_lstItems->NodeAt(i));
        if (!item)
            continue;
        u = AppendWithSpace(u, T(item->token1));
        if (item->token2)
            u = AppendWithSpace(u, T(item->token2));
        if (item->token3) {
            // K and M are written against their number; other units after a blank.
            const std::u16string unit = LzLowerCase(T(item->token3));
            // The comparison is made in lower case, but the unit is written as it stands in the
            // source. The words INITIAL, 64 and K give INITIAL 64K, while a unit G gives INITIAL
            // 64 G.
            if (unit != u"k" && unit != u"m")
                u += u" ";
            u += T(item->token3);
        }
        if (i + 1 < n)
            u = EnsureTrailingLineBreak(u);
    }
    // The opening text STORAGE( is 8 characters long, so the indent passed for the items is 7.
    return s + IndentLines(u, LastLineLength(s) - 1) + T(_stRparen);
}

void _TOracleStorageClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stStorage, pVisitor);
        LzVisit(_stLparen, pVisitor);
        if (_lstItems)
            for (int i = 0; i < _lstItems->Count(); ++i)
                if (auto* item = dynamic_cast<TLz_DummyNode*>(_lstItems->NodeAt(i))) {
                    LzVisit(item->token1, pVisitor);
                    LzVisit(item->token2, pVisitor);
                    LzVisit(item->token3, pVisitor);
                }
        LzVisit(_stRparen, pVisitor);
    });
}

void _TOracleStorageClause::ppv3_linebreak()
{
    // Starts at 1 so that the first item stays behind the opening parenthesis. The break is set on
    // token1, the word that begins an item.
    if (_lstItems)
        for (int i = 1; i < _lstItems->Count(); ++i)
            if (auto* item = dynamic_cast<TLz_DummyNode*>(_lstItems->NodeAt(i)); item && item->token1)
                item->token1->Setpp_linebreakbefore(1);
}

void _TOracleStorageClause::ppv3_subnodes()
{
    // A single item has no later line to align with it.
    if (!_lstItems || _lstItems->Count() < 2)
        return;
    auto* first = dynamic_cast<TLz_DummyNode*>(_lstItems->NodeAt(0));
    auto* last = dynamic_cast<TLz_DummyNode*>(_lstItems->NodeAt(_lstItems->Count() - 1));
    if (!first || !last || !first->token1 || !last->token1)
        return;
    // The column of the first item's first word, measured from the clause's start token, is the
    // one the later items are lined up to. The range handed on ends at the last item's first word,
    // since no item line begins after it.
    const int column = LzTokenColumn(first->token1, StartToken());
    LzAdjustOffset(first->token1, last->token1, this, nullptr, true, column, 0, false);
}

// ---------------------------------------------------------------------------------------------
// Physical attributes

std::u16string _TOraclePhysical_attributes_clause_item::GetAsPrettyText()
{
    // A storage clause takes the place of the name and value pair, as in PCTFREE 10; an item is
    // written as one or the other.
    if (_ndStorage)
        return N(_ndStorage);
    return T(_stAttrName) + u" " + T(_stAttrValue);
}

void _TOraclePhysical_attributes_clause_item::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stAttrName, pVisitor);
        LzVisit(_stAttrValue, pVisitor);
        LzVisit(_ndStorage, pVisitor);
    });
}

void _TOraclePhysical_attributes_clause_item::ppv3_subnodes()
{
    // The name and value are plain tokens, so only a storage clause has a layout to pass on.
    if (_ndStorage)
        _ndStorage->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

std::u16string _TOraclePhysical_attributes_clause::GetAsPrettyText() { return ClauseItemsOnLines(_lstItems); }

void _TOraclePhysical_attributes_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] { VisitClauseItems(_lstItems, pVisitor); });
}

void _TOraclePhysical_attributes_clause::ppv3_subnodes() { LayOutItemsOnLines(this, _lstItems); }

// ---------------------------------------------------------------------------------------------
// Segment attributes

std::u16string _TOracleSegment_attributes_clause_item::GetAsPrettyText()
{
    // The first kind that is set is written and the rest are not looked at, which relies on an
    // item holding just one kind. Compression comes last and doubles as the fallback: an item with
    // nothing set yields an empty string.
    if (_ndPhysical_attributes_clause)
        return N(_ndPhysical_attributes_clause);
    if (_stTablespace)
        return T(_stTablespace) + u" " + T(_stTablespaceName);
    if (_ndLogging_clause)
        return N(_ndLogging_clause);
    if (_stSegment)
        return T(_stSegment) + u" " + T(_stCreation) + u" " + T(_stCreationMode);
    return N(_ndCompress);
}

void _TOracleSegment_attributes_clause_item::Iterate(TLzVisitorAbs* pVisitor)
{
    // No kind is chosen here: the fields are offered in turn, and the tokens of a kind come in the
    // order they are written.
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_ndPhysical_attributes_clause, pVisitor);
        LzVisit(_stTablespace, pVisitor);
        LzVisit(_stTablespaceName, pVisitor);
        LzVisit(_ndLogging_clause, pVisitor);
        LzVisit(_ndCompress, pVisitor);
        LzVisit(_stSegment, pVisitor);
        LzVisit(_stCreation, pVisitor);
        LzVisit(_stCreationMode, pVisitor);
    });
}

void _TOracleSegment_attributes_clause_item::ppv3_subnodes()
{
    // Passes the layout down, so that attribute lists and storage clauses deeper in the tree get
    // their turn.
    if (_ndPhysical_attributes_clause)
        _ndPhysical_attributes_clause->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (_ndLogging_clause)
        _ndLogging_clause->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

std::u16string _TOracleSegment_attributes_clause::GetAsPrettyText() { return ClauseItemsOnLines(_lstItems); }

void _TOracleSegment_attributes_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] { VisitClauseItems(_lstItems, pVisitor); });
}

void _TOracleSegment_attributes_clause::ppv3_subnodes() { LayOutItemsOnLines(this, _lstItems); }

// ---------------------------------------------------------------------------------------------
// _TOraclePhysical_properties

std::u16string _TOraclePhysical_properties::GetAsPrettyText()
{
    std::u16string s;
    if (_stOrganization)
        s = T(_stOrganization);
    if (_stHeap)
        s += u" " + T(_stHeap);
    if (_stIndex)
        s += u" " + T(_stIndex);
    // With nothing written before them the attributes start at column 0. After ORGANIZATION HEAP,
    // which is 17 characters long, they follow a blank and their indent is 18. The length is that
    // of the last line only, so earlier line breaks in s do not count.
    if (_ndSegment_attributes_clause)
        s = s.empty() ? IndentLines(N(_ndSegment_attributes_clause), 0)
                      : s + u" " + IndentLines(N(_ndSegment_attributes_clause), LastLineLength(s) + 1);
    if (_ndIndex_org_table_clause)
        s += u" " + IndentLines(N(_ndIndex_org_table_clause), LastLineLength(s) + 1);
    if (_stExternal) {
        // EXTERNAL is added in a statement of its own because the next line measures s with that
        // word in it: ORGANIZATION EXTERNAL is 21 characters, so the clause is indented by 22.
        s += u" " + T(_stExternal);
        s += u" " + IndentLines(N(_ndExternal_table_clause), LastLineLength(s) + 1);
    }
    // This assigns rather than appends: the cluster form stands alone and replaces whatever was
    // gathered above.
    if (_stCluster)
        s = T(_stCluster) + u" " + T(_stClusterName) + T(_stLparen) + ListToPrettyText(_lstColumnList, false) +
            T(_stRparen);
    return s;
}

void _TOraclePhysical_properties::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stOrganization, pVisitor);
        LzVisit(_stHeap, pVisitor);
        LzVisit(_stIndex, pVisitor);
        LzVisit(_ndSegment_attributes_clause, pVisitor);
        LzVisit(_ndTable_compression, pVisitor);
        LzVisit(_ndIndex_org_table_clause, pVisitor);
        // The external clause is reached only through its keyword, the same condition that the
        // text and the layout use.
        if (_stExternal) {
            LzVisit(_stExternal, pVisitor);
            LzVisit(_ndExternal_table_clause, pVisitor);
        }
        if (_stCluster) {
            LzVisit(_stCluster, pVisitor);
            LzVisit(_stClusterName, pVisitor);
            LzVisit(_stLparen, pVisitor);
            IterateTokenList(_lstColumnList, pVisitor, true);
            LzVisit(_stRparen, pVisitor);
        }
    });
}

void _TOraclePhysical_properties::ppv3_subnodes()
{
    // The start token of the whole clause is passed as the reference token for each inner clause,
    // where the other clauses here pass none.
    if (_ndSegment_attributes_clause)
        _ndSegment_attributes_clause->ppv3(this, false, 0, 0, StartToken(), elUnknown);
    if (_ndIndex_org_table_clause)
        _ndIndex_org_table_clause->ppv3(this, false, 0, 0, StartToken(), elUnknown);
    if (_stExternal && _ndExternal_table_clause)
        _ndExternal_table_clause->ppv3(this, false, 0, 0, StartToken(), elUnknown);
}

// ---------------------------------------------------------------------------------------------
// Table properties

std::u16string _TOracleParallel_clause::GetAsPrettyText()
{
    // The degree is optional: PARALLEL 4 with a value, the bare word without.
    return _stValue ? T(_stParallel) + u" " + T(_stValue) : T(_stParallel);
}

void _TOracleParallel_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stParallel, pVisitor);
        LzVisit(_stValue, pVisitor);
    });
}

// Here the plain text is the one built and the pretty text calls it, the reverse of the base
// class. Both are overridden together; with only the pretty one forwarding, the base's GetAsText
// would call it back without end.
std::u16string _TOracleCreate_table_properties::GetAsText()
{
    std::u16string s;
    // The cache word and the parallel clause are alternatives, so each assigns s instead of adding
    // to it.
    if (_stCache)
        s = _stCache->AsText();
    if (_ndParallelClause)
        s = _ndParallelClause->AsText();
    if (_lstColumn_properties)
        for (int i = 0; i < _lstColumn_properties->Count(); ++i)
            if (TLz_Node* p = _lstColumn_properties->NodeAt(i))
                s += (i > 0 ? u" " : u"") + p->AsText();
    // These may follow any of the other kinds or stand alone, so the blank depends on whether
    // anything has been written, not on the index.
    if (_lstMoreProperties)
        for (int i = 0; i < _lstMoreProperties->Count(); ++i)
            if (TLz_Node* p = _lstMoreProperties->NodeAt(i))
                s += (s.empty() ? u"" : u" ") + p->AsText();
    return s;
}

void _TOracleCreate_table_properties::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stCache, pVisitor);
        LzVisit(_ndParallelClause, pVisitor);
        VisitClauseItems(_lstColumn_properties, pVisitor);
        VisitClauseItems(_lstMoreProperties, pVisitor);
    });
}

// Only flags on start tokens are set here, and a property without a start token is skipped. The
// first of the further properties breaks only if a cache word, a parallel clause or a column list
// is present; alone it stays on the line where the properties begin.
void _TOracleCreate_table_properties::ppv3_linebreak()
{
    // Every LOB storage clause after the first begins a line.
    if (_lstColumn_properties)
        for (int i = 1; i < _lstColumn_properties->Count(); ++i)
            if (TLz_Node* p = _lstColumn_properties->NodeAt(i))
                if (TSourceToken* st = p->StartToken())
                    st->Setpp_linebreakbefore(1);
    // So does every property written after the first.
    if (_lstMoreProperties)
        for (int i = 0; i < _lstMoreProperties->Count(); ++i)
            if (TLz_Node* p = _lstMoreProperties->NodeAt(i))
                if (TSourceToken* st = p->StartToken(); st && (i > 0 || _stCache || _ndParallelClause || _lstColumn_properties))
                    st->Setpp_linebreakbefore(1);
}
