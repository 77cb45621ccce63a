/*
 * Writes PIVOT and UNPIVOT operators as plain text, pretty text and XML, walks them for visitors
 * and sets the layout of their tokens. Operators on one table reference form a chain through
 * _ndNextPivot: AttachPivot builds it, and the texts, the walk and the layout pass from each
 * operator to the next, so a call on the first covers the chain. The clause node overrides no
 * layout method; the operator node reaches into it to place FOR and the IN list. Where an
 * aggregate list is set, it takes precedence over the single call.
 */
#include "tree/PivotNodes.h"

#include "core/LayoutEngine.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/DottedName.h"
#include "tree/ListRoutines.h"
#include "tree/QueryNodes.h"

namespace {

// Overloads for tokens and nodes, so that the Text methods can pass either kind of part with the
// same flag.
std::u16string PartText(TSourceToken* t, bool pretty) { return LzTokText(t, pretty); }
std::u16string PartText(TLz_Node* n, bool pretty) { return LzNodeText(n, pretty); }

}  // namespace

// ---- the clause

std::vector<TLz_Node*> TLz_MssqlPivotClause::Aggregates() const
{
    std::vector<TLz_Node*> calls;
    if (!_lstAggregates) {
        if (_ndFunc)
            calls.push_back(_ndFunc);
        return calls;
    }
    // A list entry that is a result target gives its inner call, without the alias; another node
    // counts as the call itself. Null entries and targets without a value are skipped, so the
    // result holds no null but can be shorter than the list.
    for (int i = 0; i < _lstAggregates->Count(); ++i) {
        TLz_Node* item = _lstAggregates->NodeAt(i);
        TLz_ResTarget* target = item ? item->AsResTarget() : nullptr;
        if (TLz_Node* call = target ? target->val : item)
            calls.push_back(call);
    }
    return calls;
}

std::u16string TLz_MssqlPivotClause::Text(bool pretty)
{
    // Nothing stands between the parenthesis and the aggregate in the pretty text; the plain
    // text puts a blank there.
    const std::u16string gap = pretty ? u"" : u" ";
    std::u16string s = PartText(_stLparen, pretty);
    if (_lstAggregates)
        s += gap + ListToPrettyText(_lstAggregates, false);
    else if (_ndFunc)
        s += gap + PartText(_ndFunc, pretty);
    if (_stValueColumn)
        s += gap + PartText(_stValueColumn, pretty);
    else if (_ndValueColumns)
        s += gap + PartText(_ndValueColumns, pretty);
    s = EnsureTrailingLineBreak(s);
    if (pretty)
        s += u" ";
    // The single column wins over the parenthesised list; the same choice is made for the XML.
    TLz_Node* columns = _stPivotColumn ? static_cast<TLz_Node*>(_stPivotColumn) : _ndPivotColumns;
    s += PartText(_stFor, pretty) + u" " + PartText(columns, pretty) + u" " + PartText(_stIn, pretty) + u" " +
         PartText(_stLparen2, pretty) + u" " + ListToPrettyText(_lstColumnlist, false) + u" " +
         PartText(_stRparen2, pretty) + u" " + PartText(_stRparen, pretty);
    return s;
}

std::u16string TLz_MssqlPivotClause::GetAsXmlText()
{
    std::u16string s = u"<pivotclause>";
    if (_lstAggregates)
        s += u" " + ListToXmlText(_lstAggregates);
    else if (_ndFunc)
        s += u" " + _ndFunc->AsXmlText();
    if (TLz_Node* values = _stValueColumn ? static_cast<TLz_Node*>(_stValueColumn) : _ndValueColumns)
        s += u" " + values->AsXmlText();
    TLz_Node* columns = _stPivotColumn ? static_cast<TLz_Node*>(_stPivotColumn) : _ndPivotColumns;
    s += u" " + (columns ? columns->AsXmlText() : std::u16string());
    s += u" <sourcetokenlist>" + ListToXmlText(_lstColumnlist) + u"</sourcetokenlist> </pivotclause>";
    return s;
}

void TLz_MssqlPivotClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stLparen, pVisitor);
        // _ndFunc may be the first call of the list as well, so visiting both would reach that
        // call twice.
        if (_lstAggregates)
            IterateListWithSeparators(_lstAggregates, pVisitor);
        else
            LzVisit(_ndFunc, pVisitor);
        LzVisit(_stValueColumn, pVisitor);
        LzVisit(_ndValueColumns, pVisitor);
        LzVisit(_stFor, pVisitor);
        LzVisit(_stPivotColumn, pVisitor);
        LzVisit(_ndPivotColumns, pVisitor);
        LzVisit(_stIn, pVisitor);
        LzVisit(_stLparen2, pVisitor);
        IterateListWithSeparators(_lstColumnlist, pVisitor);
        LzVisit(_stRparen2, pVisitor);
        LzVisit(_stRparen, pVisitor);
    });
}

// ---- the operator

std::u16string TLz_MssqlPivotTable::Text(bool pretty)
{
    std::u16string s = PartText(_stPivot, pretty);
    // At most two of these are written together, as in UNPIVOT INCLUDE NULLS; skipping the null
    // ones keeps stray blanks out.
    for (TSourceToken* word : {_stXml, _stNullsMode, _stNulls})
        if (word)
            s += u" " + PartText(word, pretty);
    s = EnsureTrailingLineBreak(s) + PartText(_ndPivotclause, pretty);
    if (_ndAlias)
        s += u" " + PartText(_ndAlias, pretty);
    if (_ndNextPivot)
        s = EnsureTrailingLineBreak(s) + PartText(_ndNextPivot, pretty);
    return s;
}

std::u16string TLz_MssqlPivotTable::GetAsXmlText()
{
    // The operator keeps its letter case as written.
    std::u16string s = u"<pivottable pivottype=\"" + (_stPivot ? _stPivot->SourceCode : std::u16string()) + u"\">";
    s = EnsureTrailingLineBreak(s);
    if (_ndPivotclause)
        s += _ndPivotclause->AsXmlText();
    if (_ndAlias)
        s += _ndAlias->AsXmlText();
    s += u"</pivottable>";
    // A further operator follows the closing tag as a sibling element; it is not nested in this
    // one.
    return _ndNextPivot ? s + _ndNextPivot->AsXmlText() : s;
}

void TLz_MssqlPivotTable::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stPivot, pVisitor);
        LzVisit(_stXml, pVisitor);
        LzVisit(_stNullsMode, pVisitor);
        LzVisit(_stNulls, pVisitor);
        LzVisit(_ndPivotclause, pVisitor);
        LzVisit(_ndAlias, pVisitor);
        LzVisit(_ndNextPivot, pVisitor);
    });
}

void TLz_MssqlPivotTable::ppv3_linebreak()
{
    if (_stPivot) {
        _stPivot->Setpp_linebreakbefore(1);
        _stPivot->Setpp_spacebefore(0);
    }
    TLz_MssqlPivotClause* clause = _ndPivotclause;
    // FOR is indented by the distance of the clause's "(" from the node's start token, so it
    // follows that parenthesis when the words before it change in length.
    if (clause && clause->_stFor) {
        clause->_stFor->Setpp_linebreakbefore(1);
        clause->_stFor->Setpp_spacebefore(LzTokenColumn(clause->_stLparen, StartToken()));
    }
}

void TLz_MssqlPivotTable::ppv3_subnodes()
{
    TLz_MssqlPivotClause* clause = _ndPivotclause;
    if (clause && clause->_lstColumnlist && clause->_stLparen2) {
        // The offset is that of the first item: past the parenthesis (1) and the blanks after it.
        // With "(" at 12 and one blank after it, items continue at 12 + 1 + 1 = 14.
        const int offset = LzTokenColumn(clause->_stLparen2, StartToken()) + clause->_stLparen2->pp_spaceafter() + 1;
        clause->_lstColumnlist->ppv3(this, false, 0, offset, nullptr, elUnknown);
    }
    if (_ndNextPivot)
        _ndNextPivot->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

void AttachPivot(TLz_Node* tableRef, TLz_Node* pivot)
{
    TLz_TableRef* ref = tableRef ? tableRef->AsTableRef() : nullptr;
    // The cast gives null for a null pivot as well as for another node type, so the test below
    // ignores both without an error.
    auto* operation = dynamic_cast<TLz_MssqlPivotTable*>(pivot);
    if (!ref || !operation)
        return;
    TLz_MssqlPivotTable* last = ref->ndPivotTable();
    if (!last) {
        ref->SetndPivotTable(operation);
        return;
    }
    // Appending at the tail keeps the order of the calls: attaching A, B, C gives A, then B, then
    // C. An operator must not be attached twice, since the chain would then loop and this walk
    // would not end.
    while (last->_ndNextPivot)
        last = last->_ndNextPivot;
    last->_ndNextPivot = operation;
}
