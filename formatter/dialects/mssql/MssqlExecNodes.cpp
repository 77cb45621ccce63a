/*
 * Gives the T-SQL EXECUTE nodes their token range and gives an EXECUTE parameter its text,
 * visiting order and layout. A node's start and end tokens are worked out from whichever optional
 * parts are present, so the order of the tests decides the result. A parameter hands its equals
 * sign to the parent node for alignment and lays out its value as its own child.
 */
#include "dialects/mssql/MssqlExecNodes.h"

#include "dialects/mssql/MssqlNodeWords.h"
#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/DummyNode.h"

TLz_MssqlExecParam::TLz_MssqlExecParam(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlExecParam; }

TSourceToken* TLz_MssqlExecParam::GetStartToken()
{
    if (_stParamVar)
        return _stParamVar;
    return _ndParamValue ? _ndParamValue->StartToken() : _stOutput;
}

TSourceToken* TLz_MssqlExecParam::GetEndToken()
{
    if (_stOutput)
        return _stOutput;
    // Without OUTPUT the value ends the parameter; without a value the end comes from the name and
    // the equals sign.
    return _ndParamValue ? _ndParamValue->EndToken() : MssqlLastOf({_stParamVar, _stEqual});
}

std::u16string TLz_MssqlExecParam::GetAsText()
{
    std::u16string s;
    if (_stParamVar)
        s = _stParamVar->AsText() + u" " + (_stEqual ? _stEqual->AsText() : std::u16string()) + u" ";
    if (_ndParamValue)
        s += _ndParamValue->AsText();
    if (_stOutput)
        s += u" " + _stOutput->AsText();
    return s;
}

std::u16string TLz_MssqlExecParam::GetAsPrettyText()
{
    std::u16string s;
    if (_stParamVar)
        s = _stParamVar->AsPrettyText() + u" " + (_stEqual ? _stEqual->AsPrettyText() : std::u16string()) + u" ";
    // Later lines of a value are indented by the width of what precedes it. For @p = the prefix is
    // 5 characters with its spaces, so a second line starts under the value's first character;
    // without a name the width is 0.
    if (_ndParamValue)
        s += IndentLines(_ndParamValue->AsPrettyText(), LastLineLength(s));
    if (_stOutput)
        s += u" " + _stOutput->AsPrettyText();
    return s;
}

void TLz_MssqlExecParam::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stParamVar, pVisitor);
        LzVisit(_stEqual, pVisitor);
        LzVisit(_ndParamValue, pVisitor);
        LzVisit(_stOutput, pVisitor);
    });
}

void TLz_MssqlExecParam::ppv3_addaligntokens()
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    // The equals signs line up through a list on the parent, so a parameter without a parent or
    // without an equals sign adds nothing. Wrapped style and the switched-off option add nothing
    // either.
    if (o.exec_parameters_style() == asWrapped || !o.exec_parameters_align_value() || !upLevelNode || !_stEqual)
        return;
    upLevelNode->p3_aligntokens()->Add(_stEqual);
}

void TLz_MssqlExecParam::ppv3_subnodes()
{
    if (_ndParamValue)
        _ndParamValue->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

_TMssqlExecute::_TMssqlExecute(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlExecute; }

TSourceToken* _TMssqlExecute::GetStartToken() { return _kwExecute ? _kwExecute : _stStarttoken; }

TSourceToken* _TMssqlExecute::GetEndToken()
{
    if (stTA())
        return stTA();
    // These clauses follow the procedure and its parameters, so they are tested before them;
    // otherwise the range would stop short of a trailing WITH or AT part.
    if (TSourceToken* t = MssqlLastOf({_stAs, _stLogin_or_user, _stEqual, _stLogin_or_user_name, _stAt, _stLinkedServer,
                                  _kwWith, _kwCompile}))
        return t;
    // The string form ends at its second raw token, so it must be built with at least two.
    if (_execType == metExecStringCmd)
        return RawToken(1);
    if (_lstParams && _lstParams->Count() > 0)
        return _lstParams->EndToken();
    // A procedure name is held either as a node or as a single token, and the node is preferred.
    if (_ndProcName)
        return _ndProcName->node1 ? _ndProcName->node1->EndToken() : _ndProcName->token1;
    return _kwExecute ? _kwExecute : _stStarttoken;
}

_TMssqlExecuteAs::_TMssqlExecuteAs(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlExecuteAs; }

TSourceToken* _TMssqlExecuteAs::GetEndToken()
{
    if (stTA())
        return stTA();
    return MssqlLastOf({_kwExecute, _kwAs, _kwLoginUserCaller, _stEqual, _stName, _stWith, _stNo, _stRevert, _stCookie, _stInto,
                   _stVariable});
}
