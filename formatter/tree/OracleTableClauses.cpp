/*
 * Handles the Oracle clauses attached to a table reference: PX_GRANULE, the flashback query and
 * the partition extension. For each, the text method and Iterate test the same fields in the same
 * order, so what is written matches what a visitor sees. Spacing for the token layout is set
 * separately, through one helper that the two parenthesised clauses share.
 */
#include "tree/OracleTableClauses.h"

#include "tree/DottedName.h"
#include "core/SourceToken.h"
#include "tree/ListRoutines.h"

void LzSpaceParenthesisedPart(TSourceToken* word, TSourceToken* lparen, TSourceToken* rparen, bool blankBefore)
{
    // Unless both parentheses are present no spacing is touched, not even that of the word.
    if (!lparen || !rparen)
        return;
    if (word)
        word->Setpp_spaceafter(blankBefore ? 1 : 0);
    // The gap before the parenthesis is governed by the word's side alone: 1 or 0 after the word,
    // and 0 here, so the blank is not asked for twice.
    lparen->Setpp_spacebefore(0);
    lparen->Setpp_spaceafter(0);
    rparen->Setpp_spacebefore_afterprevtoken(0);
}

// ---------------------------------------------------------------------------------------------
// PX_GRANULE

std::u16string TLz_PxGranuleClause::Text(bool pretty)
{
    // Blanks follow the two commas and appear nowhere else, as in PX_GRANULE(0, BLOCK_RANGE,
    // DYNAMIC).
    return LzTokText(_stPx_Granule, pretty) + LzTokText(_stLparen, pretty) + LzNodeText(_ndExpr1, pretty) + LzTokText(_stComma1, pretty) +
           u" " + LzTokText(_stBlockRange, pretty) + LzTokText(_stComma2, pretty) + u" " + LzTokText(_stDynamic, pretty) +
           LzTokText(_stRparen, pretty);
}

void TLz_PxGranuleClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stPx_Granule, pVisitor);
        LzVisit(_stLparen, pVisitor);
        LzVisit(_ndExpr1, pVisitor);
        LzVisit(_stComma1, pVisitor);
        LzVisit(_stBlockRange, pVisitor);
        LzVisit(_stComma2, pVisitor);
        LzVisit(_stDynamic, pVisitor);
        LzVisit(_stRparen, pVisitor);
    });
}

void TLz_PxGranuleClause::ppv3_space() { LzSpaceParenthesisedPart(_stPx_Granule, _stLparen, _stRparen, false); }

void TLz_PxGranuleClause::ppv3_subnodes()
{
    if (_ndExpr1)
        _ndExpr1->ppv3(this, false, 0, 0, _stPx_Granule, elUnknown);
}

// ---------------------------------------------------------------------------------------------
// Flashback

std::u16string TLz_FlashbackClause::Text(bool pretty)
{
    std::u16string s;
    // Adds a blank and the token, or nothing for a null one, so optional words leave no double
    // blanks.
    auto word = [&](TSourceToken* t) {
        if (t)
            s += u" " + LzTokText(t, pretty);
    };
    // Each bound is either a keyword or an expression. With _stScn, _stMinValue and _stMaxValue
    // set this gives VERSIONS BETWEEN SCN MINVALUE AND MAXVALUE; with expressions, _ndExpr1 is the
    // lower bound and _ndExpr2 the upper.
    if (_stVersions) {
        s = LzTokText(_stVersions, pretty);
        word(_stBetween);
        word(_stScn);
        word(_stTimestamp);
        word(_stMinValue);
        if (_ndExpr1)
            s += u" " + LzNodeText(_ndExpr1, pretty);
        s += u" " + LzTokText(_stAnd, pretty);
        word(_stMaxValue);
        if (_ndExpr2)
            s += u" " + LzNodeText(_ndExpr2, pretty);
    }
    // The AS OF form reads _stScn, _stTimestamp and _ndExpr1 as well, so these fields have no
    // meaning apart from the form that is set. It has one expression and leaves _ndExpr2 alone.
    if (_stAs) {
        if (!s.empty())
            s += u" ";
        s += LzTokText(_stAs, pretty) + u" " + LzTokText(_stOf, pretty);
        word(_stScn);
        word(_stTimestamp);
        s += u" " + LzNodeText(_ndExpr1, pretty);
    }
    return s;
}

void TLz_FlashbackClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        if (_stVersions) {
            LzVisit(_stVersions, pVisitor);
            LzVisit(_stBetween, pVisitor);
            LzVisit(_stScn, pVisitor);
            LzVisit(_stTimestamp, pVisitor);
            LzVisit(_stMinValue, pVisitor);
            LzVisit(_ndExpr1, pVisitor);
            LzVisit(_stAnd, pVisitor);
            LzVisit(_stMaxValue, pVisitor);
            LzVisit(_ndExpr2, pVisitor);
        }
        if (_stAs) {
            LzVisit(_stAs, pVisitor);
            LzVisit(_stOf, pVisitor);
            LzVisit(_stScn, pVisitor);
            LzVisit(_stTimestamp, pVisitor);
            LzVisit(_ndExpr1, pVisitor);
        }
    });
}

void TLz_FlashbackClause::ppv3_subnodes()
{
    // The bounds are laid out against the word that opens the clause: VERSIONS if it is there,
    // otherwise AS. The AS OF form has no second bound, hence the null test.
    TSourceToken* word = _stVersions ? _stVersions : _stAs;
    for (TLz_Node* bound : {_ndExpr1, _ndExpr2})
        if (bound)
            bound->ppv3(this, false, 0, 0, word, elUnknown);
}

// ---------------------------------------------------------------------------------------------
// Partition extension

void _TOraclePartition_extension_clause::ppv3_space()
{
    // The blank belongs after the word next to the parenthesis, which is BY when it is written and
    // the partition word otherwise.
    LzSpaceParenthesisedPart(_stBy ? _stBy : _stPartition, _stLparen, _stRparen);
}

std::u16string _TOraclePartition_extension_clause::GetAsText()
{
    std::u16string s = LzTokText(_stPartition, false);
    if (_stBy)
        s += u" " + LzTokText(_stBy, false);
    s += LzTokText(_stLparen, false);
    // A partition name takes precedence over key values. With neither, the parentheses are written
    // empty.
    if (_ndPartitionName)
        s += _ndPartitionName->AsText();
    else if (_lstPartitionKeyValues)
        s += NodeListAsText(_lstPartitionKeyValues);
    return s + LzTokText(_stRparen, false);
}

void _TOraclePartition_extension_clause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stPartition, pVisitor);
        LzVisit(_stBy, pVisitor);
        LzVisit(_stLparen, pVisitor);
        // Makes the same choice as GetAsText, so key values are visited only when there is no
        // partition name.
        if (_ndPartitionName)
            _ndPartitionName->Iterate(pVisitor);
        else
            IterateNodeList(_lstPartitionKeyValues, pVisitor, true);
        LzVisit(_stRparen, pVisitor);
    });
}
