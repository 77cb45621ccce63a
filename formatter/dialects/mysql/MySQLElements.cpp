/*
 * Writes the MySQL-only clause nodes back as text and walks their tokens for visitors. Where a
 * node has a Text(pretty) routine, it serves both text forms, the flag choosing between a token's
 * pretty text and its source code. Iterate goes through the same parts in the same order as the
 * text, so a part added to one belongs in the other too. Optional parts are null when not written.
 */
#include "dialects/mysql/MySQLElements.h"

#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "tree/DummyNode.h"
#include "tree/ListRoutines.h"

namespace {

// A null token gives an empty string, so optional parts can be joined untested; a caller that puts
// a blank before the part still has to test it, or the blank would stay behind alone.
std::u16string TokenText(TSourceToken* t, bool pretty)
{
    if (!t)
        return {};
    return pretty ? t->AsPrettyText() : t->SourceCode;
}

}  // namespace

_TMySQLCastTypename::_TMySQLCastTypename(TLzComponent* AOwner) : _TMySQLElement(AOwner)
{
    FNodetype = T_MySQLCastTypename;
}

std::u16string _TMySQLCastTypename::Text(bool pretty) const
{
    std::u16string s = TokenText(_stSigned, pretty);
    if (_stTypename) {
        // The blank depends on a first word being there: UNSIGNED and INTEGER give "UNSIGNED
        // INTEGER", while DATE alone gets no leading blank.
        if (!s.empty())
            s += u' ';
        s += TokenText(_stTypename, pretty);
    }
    if (_stLParen) {
        s += TokenText(_stLParen, pretty) + TokenText(_stPrecision, pretty);
        // The scale decides whether the comma is written: CHAR(10) stops after the precision,
        // DECIMAL with 10 and 2 has the source form "DECIMAL(10,2)".
        if (_stScale)
            s += TokenText(_stComma, pretty) + TokenText(_stScale, pretty);
        s += TokenText(_stRParen, pretty);
    }
    // The array is in text order. CHARSET name leaves the second token null, and the test keeps
    // that gap from adding a blank.
    for (TSourceToken* t : {_stCharset, _stCharsetSet, _stCharsetName, _stArray})
        if (t)
            s += u' ' + TokenText(t, pretty);
    return s;
}

void _TMySQLCastTypename::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stSigned, pVisitor);
        LzVisit(_stTypename, pVisitor);
        // Nested under the same conditions as in Text, so a visitor meets no precision, comma or
        // scale that the text leaves out.
        if (_stLParen) {
            LzVisit(_stLParen, pVisitor);
            LzVisit(_stPrecision, pVisitor);
            if (_stScale) {
                LzVisit(_stComma, pVisitor);
                LzVisit(_stScale, pVisitor);
            }
            LzVisit(_stRParen, pVisitor);
        }
        for (TSourceToken* t : {_stCharset, _stCharsetSet, _stCharsetName, _stArray})
            LzVisit(t, pVisitor);
    });
}

void _TMySQLCastTypename::ppv3_space()
{
    if (!_stLParen)
        return;
    // Spaced as a column's data type is: the parentheses follow the word, a comma has one blank
    // after it, and the blanks inside the parentheses follow the type-name padding option.
    const int inner = GlobalFmtOpt && GlobalFmtOpt->WSPadding_ParenthesesOfTypename() ? 1 : 0;
    // Without global options the padding is 0, as in DECIMAL(10, 2); with the option on it is 1,
    // as in DECIMAL( 10, 2 ).
    _stLParen->Setpp_spacebefore_afterprevtoken(0);
    _stLParen->Setpp_spaceafter(inner);
    if (_stComma) {
        _stComma->Setpp_spacebefore_afterprevtoken(0);
        _stComma->Setpp_spaceafter(1);
    }
    if (_stRParen)
        _stRParen->Setpp_spacebefore_afterprevtoken(inner);
}

// ---------------------------------------------------------------------------------- hints

_TMySQLSelectHints::_TMySQLSelectHints(TLzComponent* AOwner) : _TMySQLElement(AOwner)
{
    FNodetype = T_MySQLSelectHints;
}

std::u16string _TMySQLSelectHints::GetAsText()
{
    std::u16string s;
    // A null list ends the loop at once and gives an empty text.
    for (int i = 0; _lstHints && i < _lstHints->Count(); ++i) {
        if (i > 0)
            s += u' ';
        s += TokenText(_lstHints->TokenAt(i), true);
    }
    return s;
}

void _TMySQLSelectHints::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (int i = 0; _lstHints && i < _lstHints->Count(); ++i)
            LzVisit(_lstHints->TokenAt(i), pVisitor);
    });
}

_TMySQLIndexHint::_TMySQLIndexHint(TLzComponent* AOwner) : _TMySQLElement(AOwner) { FNodetype = T_MySQLIndexHint; }

std::u16string _TMySQLIndexHint::Text(bool pretty)
{
    // This blank is written untested, so both words must be set.
    std::u16string s = TokenText(_stUseIgnoreForce, pretty) + u' ' + TokenText(_stIndexOrKey, pretty);
    // FOR JOIN fills two of the three tokens and FOR ORDER BY all three, hence the test on each.
    if (_ndForOption)
        for (TSourceToken* w : {_ndForOption->token1, _ndForOption->token2, _ndForOption->token3})
            if (w)
                s += u' ' + TokenText(w, pretty);
    return s + TokenText(_stLparen, pretty) +
           (pretty ? ExprListAsPrettyText(_lstIndexNameList) : ExprListAsText(_lstIndexNameList)) +
           TokenText(_stRparen, pretty);
}

void _TMySQLIndexHint::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stUseIgnoreForce, pVisitor);
        LzVisit(_stIndexOrKey, pVisitor);
        if (_ndForOption)
            for (TSourceToken* w : {_ndForOption->token1, _ndForOption->token2, _ndForOption->token3})
                LzVisit(w, pVisitor);
        LzVisit(_stLparen, pVisitor);
        IterateNodeList(_lstIndexNameList, pVisitor, true);
        LzVisit(_stRparen, pVisitor);
    });
}

// ------------------------------------------------------------------------------- key parts

std::u16string _TMySQLKeyPart::Text(bool pretty)
{
    // One sequence serves both shapes, as the parts of the other shape are null: name(10) has
    // column and length but no expression, (LOWER(email)) only the expression between the
    // parentheses.
    std::u16string s;
    if (_ndColumn)
        s += pretty ? _ndColumn->AsPrettyText() : _ndColumn->AsText();
    s += TokenText(_stLparen, pretty) + TokenText(_stLength, pretty);
    if (_ndExpr)
        s += pretty ? _ndExpr->AsPrettyText() : _ndExpr->AsText();
    s += TokenText(_stRparen, pretty);
    if (_stOrder)
        s += u' ' + TokenText(_stOrder, pretty);
    return s;
}

void _TMySQLKeyPart::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_ndColumn, pVisitor);
        LzVisit(_stLparen, pVisitor);
        LzVisit(_stLength, pVisitor);
        LzVisit(_ndExpr, pVisitor);
        LzVisit(_stRparen, pVisitor);
        LzVisit(_stOrder, pVisitor);
    });
}

// ---------------------------------------------------------------------------- index options

std::u16string _TMySQLIndexOptions::Text(bool pretty)
{
    std::u16string s;
    for (int i = 0; _lstOptions && i < _lstOptions->Count(); ++i)
        if (TLz_Node* option = _lstOptions->NodeAt(i)) {
            // An option written as one word (VISIBLE) has no name before its blank.
            std::u16string text = pretty ? option->AsPrettyText() : option->AsText();
            // Turns " VISIBLE" into "VISIBLE"; a text of blanks alone is emptied, since npos
            // erases to the end.
            text.erase(0, text.find_first_not_of(u' '));
            // Tests the text so far, not the index, so a null entry at the front of the list
            // causes no leading blank.
            if (!s.empty())
                s += u' ';
            s += text;
        }
    return s;
}

void _TMySQLIndexOptions::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] { IterateNodeList(_lstOptions, pVisitor, true); });
}
