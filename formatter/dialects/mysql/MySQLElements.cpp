#include "dialects/mysql/MySQLElements.h"

#include "core/FmtOpt.h"
#include "core/SourceToken.h"

namespace {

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
        if (!s.empty())
            s += u' ';
        s += TokenText(_stTypename, pretty);
    }
    if (_stLParen) {
        s += TokenText(_stLParen, pretty) + TokenText(_stPrecision, pretty);
        if (_stScale)
            s += TokenText(_stComma, pretty) + TokenText(_stScale, pretty);
        s += TokenText(_stRParen, pretty);
    }
    return s;
}

void _TMySQLCastTypename::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stSigned, pVisitor);
        LzVisit(_stTypename, pVisitor);
        if (!_stLParen)
            return;
        LzVisit(_stLParen, pVisitor);
        LzVisit(_stPrecision, pVisitor);
        if (_stScale) {
            LzVisit(_stComma, pVisitor);
            LzVisit(_stScale, pVisitor);
        }
        LzVisit(_stRParen, pVisitor);
    });
}

void _TMySQLCastTypename::ppv3_space()
{
    if (!_stLParen)
        return;
    // Spaced as a column's data type is: the parentheses follow the word, a comma has one blank
    // after it, and the blanks inside the parentheses follow the type-name padding option.
    const int inner = GlobalFmtOpt && GlobalFmtOpt->WSPadding_ParenthesesOfTypename() ? 1 : 0;
    _stLParen->Setpp_spacebefore_afterprevtoken(0);
    _stLParen->Setpp_spaceafter(inner);
    if (_stComma) {
        _stComma->Setpp_spacebefore_afterprevtoken(0);
        _stComma->Setpp_spaceafter(1);
    }
    if (_stRParen)
        _stRParen->Setpp_spacebefore_afterprevtoken(inner);
}
