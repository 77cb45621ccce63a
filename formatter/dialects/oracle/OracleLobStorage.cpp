/*
 * Turns the nodes of an Oracle LOB storage clause back into text and walks them for a visitor.
 * Both jobs descend the same way, from the column properties through the clause and its parameter
 * block to the single parameters. Text is joined from the tokens' own texts with fixed spacing, so
 * the source's line breaks and comments between tokens are not carried over. The column properties
 * and the single parameters choose by their type number, the two levels between by which pointers
 * are set.
 */
#include "dialects/oracle/OracleLobStorage.h"

#include "core/SourceToken.h"
#include "tree/ListRoutines.h"
#include "tree/OraclePhysicalClauses.h"

namespace {

// A null token gives empty text, but the spaces its callers join around it stay.
std::u16string A(TSourceToken* t) { return t ? t->AsText() : std::u16string(); }

}  // namespace

std::u16string _TOracleLob_parameters_item::GetAsText()
{
    switch (itemtype) {
    case 1: return A(_stEnable) + u" " + A(_stStorage) + u" " + A(_stIn) + u" " + A(_stRow);
    case 2: return A(_stDisable) + u" " + A(_stStorage) + u" " + A(_stIn) + u" " + A(_stRow);
    case 3: return A(_stChunk) + u" " + A(_stChunkValue);
    case 4: return A(_stPctversion) + u" " + A(_stPctversionValue);
    case 5: return A(_stFreepools) + u" " + A(_stFreepoolsValue);
    case 6: return A(_stNocache);
    case 7: return A(_stCache);
    case 8: return A(_stLogging);
    case 9: {
        // Each value brings its own leading space, so a lone word ends without one: RETENTION, MIN
        // and 3600 give "RETENTION MIN 3600".
        std::u16string s = A(_stOption);
        for (TSourceToken* t : {_stOptionValue, _stOptionValue2})
            if (t) s += u" " + A(t);
        return s;
    }
    default: return u"";
    }
}

void _TOracleLob_parameters_item::Iterate(TLzVisitorAbs* pVisitor)
{
    // These are the numbers GetAsText has a text for; with another one the visitor is not even
    // given the frame.
    if (itemtype < 1 || itemtype > 9)
        return;
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : {_stEnable, _stDisable, _stStorage, _stIn, _stRow, _stChunk, _stChunkValue,
                                _stPctversion, _stPctversionValue, _stFreepools, _stFreepoolsValue, _stNocache,
                                _stCache, _stLogging, _stOption, _stOptionValue, _stOptionValue2})
            LzVisit(t, pVisitor);
    });
}

std::u16string _TOracleLob_Storage_parameters_item::GetAsText()
{
    std::u16string s;
    if (_stTableSpace)
        s = A(_stTableSpace) + u" " + A(_stTableSpaceName);
    // Each parameter is preceded by a space, so without TABLESPACE the text starts with one: "
    // CHUNK 8192".
    if (_lstLob_parameters)
        for (int i = 0; i < _lstLob_parameters->Count(); ++i)
            if (TLz_Node* p = _lstLob_parameters->NodeAt(i))
                s += u" " + p->AsText();
    if (_ndStorage_clause)
        s += u" " + _ndStorage_clause->AsText();
    return s;
}

void _TOracleLob_Storage_parameters_item::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stTableSpace, pVisitor);
        LzVisit(_stTableSpaceName, pVisitor);
        VisitClauseItems(_lstLob_parameters, pVisitor);
        LzVisit(_ndStorage_clause, pVisitor);
    });
}

std::u16string _TOracleLob_storage_clause::GetAsText()
{
    std::u16string s = A(_stLob) + A(_stLparen) + TokenListAsCommaText(_lstLob_items) + A(_stRparen) + u" " +
                       A(_stStore) + u" " + A(_stAs);
    if (_stFileKind)
        s += u" " + A(_stFileKind);
    if (_stLob_segname)
        s += u" " + A(_stLob_segname);
    // The parentheses are written only around parameters, with no space before the first:
    // "seg1(TABLESPACE ts1)".
    if (_ndLob_storage_parameters)
        s += A(_stLparen2) + _ndLob_storage_parameters->AsText() + A(_stRparen2);
    return s;
}

void _TOracleLob_storage_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stLob, pVisitor);
        LzVisit(_stLparen, pVisitor);
        IterateTokenList(_lstLob_items, pVisitor, true);
        LzVisit(_stRparen, pVisitor);
        LzVisit(_stStore, pVisitor);
        LzVisit(_stAs, pVisitor);
        LzVisit(_stFileKind, pVisitor);
        LzVisit(_stLob_segname, pVisitor);
        if (_ndLob_storage_parameters) {
            LzVisit(_stLparen2, pVisitor);
            LzVisit(_ndLob_storage_parameters, pVisitor);
            LzVisit(_stRparen2, pVisitor);
        }
    });
}

std::u16string _TOraclecolumn_properties::GetAsText()
{
    return ItemType == 1 && _ndLob_storage_clause ? _ndLob_storage_clause->AsText() : std::u16string();
}

void _TOraclecolumn_properties::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // Unlike in the single parameters, the frame is entered whatever the type number is; only
        // the clause inside depends on it.
        if (ItemType == 1)
            LzVisit(_ndLob_storage_clause, pVisitor);
    });
}
