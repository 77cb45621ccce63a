/*
 * Gives the routine nodes their extent in the source, and the parameter and option nodes also
 * their plain text and visiting order. Fields are null where a part was not written, so each end
 * token is found by trying the possible last parts from the back of the syntax forwards. Text and
 * visits follow the written order. Parameters also add to their parent's alignment tokens and hand
 * their default value to the statement. The procedure node finds its parentheses and AS by index
 * in its raw tokens, so it relies on the order in which they were added.
 */
#include "dialects/mssql/MssqlRoutineNodes.h"

#include "dialects/mssql/MssqlNodeWords.h"
#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlControlNodes.h"
#include "model/CustomSqlStatement.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/TypeName.h"

// ---- parameters

_TMssql_opt_declaration_expr::_TMssql_opt_declaration_expr(TLzComponent* AOwner) : _TMssqlElement(AOwner)
{
    FNodetype = T_Mssql_opt_declaration_expr;
}

TSourceToken* _TMssql_opt_declaration_expr::GetStartToken()
{
    // Parts are tried in written order: VARYING, then "=", then the mode. For = 5 OUTPUT the tail
    // starts at "=".
    if (_stVarying)
        return _stVarying;
    return _equal ? _equal : _stOut;
}

TSourceToken* _TMssql_opt_declaration_expr::GetEndToken()
{
    // The reverse of the start: mode, default, the ")" held as token3 of the precision, then
    // VARYING. VARYING (3) alone ends at ")", and with = 5 after it at the default's last token.
    if (_stOut)
        return _stOut;
    if (_expr)
        return _expr->EndToken();
    return _ndVaryingPrecison ? _ndVaryingPrecison->token3 : _stVarying;
}

std::u16string _TMssql_opt_declaration_expr::GetAsText()
{
    std::u16string s;
    // Puts one blank between parts that are present, so an absent part leaves neither a leading
    // nor a double blank.
    auto add = [&s](const std::u16string& part) {
        if (!part.empty())
            s += (s.empty() ? u"" : u" ") + part;
    };
    add(MssqlText(_stVarying));
    // Appended directly instead of through add, so that the parentheses stay tight against
    // VARYING, as in VARYING(3).
    if (_ndVaryingPrecison)
        s += MssqlText(_ndVaryingPrecison->token1) + MssqlText(_ndVaryingPrecison->token2) + MssqlText(_ndVaryingPrecison->token3);
    add(MssqlText(_equal));
    // The indent is the column where the default will begin: the length of the last line so far
    // plus the blank that add puts in. After "VARYING =" that is 9 + 1 = 10. It has to be worked
    // out before add changes s.
    if (_expr)
        add(IndentLines(_expr->AsText(), LastLineLength(s) + 1));
    add(MssqlText(_stOut));
    return s;
}

void _TMssql_opt_declaration_expr::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stVarying, pVisitor);
        if (_ndVaryingPrecison)
            MssqlVisitWords(_ndVaryingPrecison, pVisitor);
        LzVisit(_equal, pVisitor);
        LzVisit(_expr, pVisitor);
        LzVisit(_stOut, pVisitor);
    });
}

void _TMssql_opt_declaration_expr::ppv3_subnodes()
{
    if (_expr)
        _expr->ppv3(this, false, 0, 0, _equal, elUnknown);
}

_TMssql_ParameterDecl::_TMssql_ParameterDecl(TLzComponent* AOwner) : _TMssqlElement(AOwner)
{
    FNodetype = T_Mssql_ParameterDecl;
}

TSourceToken* _TMssql_ParameterDecl::GetEndToken()
{
    if (_opt_declaration_expr)
        return _opt_declaration_expr->EndToken();
    if (_datatype)
        return _datatype->EndToken();
    // Reached only without a type and without a tail, as for a parameter that is just a name and
    // CURSOR.
    return MssqlLastOf({_parameter_name, _stAs, _stCursor});
}

std::u16string _TMssql_ParameterDecl::GetAsText()
{
    std::u16string s = MssqlText(_parameter_name);
    if (_stAs)
        s += u" " + _stAs->AsText();
    if (_datatype)
        s += u" " + _datatype->AsText();
    if (_stCursor)
        s += u" " + _stCursor->AsText();
    // The tail may hold a default of several lines, so it is indented to its own starting column,
    // counted on the last line of s because the type's text comes before it.
    if (_opt_declaration_expr)
        s += u" " + IndentLines(_opt_declaration_expr->AsText(), LastLineLength(s) + 1);
    return s;
}

void _TMssql_ParameterDecl::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_parameter_name, pVisitor);
        LzVisit(_stAs, pVisitor);
        LzVisit(_datatype, pVisitor);
        LzVisit(_stCursor, pVisitor);
        LzVisit(_opt_declaration_expr, pVisitor);
    });
}

void _TMssql_ParameterDecl::ppv3_addaligntokens()
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    // Wrapped parameters do not stand one below the other, so there is no column to align. Without
    // a parent there is no list to add to.
    if (o.Parameters_Style() == asWrapped || !o.Parameters_align_datatype() || !upLevelNode)
        return;
    // Each parameter gives at most one token, the first one after its name: AS if written, else
    // the start of the type, else CURSOR. The parent's list thereby holds the tokens that should
    // share a column.
    TSourceToken* t = _stAs ? _stAs : (_datatype ? _datatype->StartToken() : _stCursor);
    if (t)
        upLevelNode->p3_aligntokens()->Add(t);
}

void _TMssql_ParameterDecl::ppv3_subnodes()
{
    if (_datatype)
        _datatype->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (_opt_declaration_expr)
        _opt_declaration_expr->ppv3(this, false, 0, 0, nullptr, elUnknown);
}

int _TMssql_ParameterDecl::DoParse(TCustomSqlStatement* psql)
{
    SetOwnerStmt(psql);
    // A default that is not an expression node is passed over without an error, and the method
    // returns 0 in either case.
    if (_opt_declaration_expr)
        if (auto* value = dynamic_cast<TLzCustomExpression*>(_opt_declaration_expr->_expr))
            value->doParse(psql, elmssqlDeclareVar, true, nullptr);
    return 0;
}

// ---- WITH options

_TMssqlWithFunctionOption::_TMssqlWithFunctionOption(TLzComponent* AOwner) : _TMssqlElement(AOwner)
{
    FNodetype = T_MssqlWithFunctionOption;
}

TSourceToken* _TMssqlWithFunctionOption::GetEndToken()
{
    // An empty list counts like a missing one, so the end falls back to WITH and is not asked of a
    // list that has no nodes.
    return _lstOptions && _lstOptions->Count() > 0 ? _lstOptions->EndToken() : _stWith;
}

std::u16string _TMssqlWithFunctionOption::GetAsText()
{
    std::u16string s = MssqlText(_stWith) + u" ";
    for (int i = 0; _lstOptions && i < _lstOptions->Count(); ++i) {
        TLz_Node* option = _lstOptions->NodeAt(i);
        // The separator is the token before the option, taken from the second option on, since the
        // first has only WITH before it. No blank is added after it, so two options read as WITH
        // RECOMPILE,ENCRYPTION.
        if (i > 0 && option->TokenBefore)
            s += option->TokenBefore->AsText();
        s += MssqlWords(option);
    }
    return s;
}

void _TMssqlWithFunctionOption::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stWith, pVisitor);
        for (int i = 0; _lstOptions && i < _lstOptions->Count(); ++i) {
            TLz_Node* option = _lstOptions->NodeAt(i);
            if (i > 0)
                LzVisit(option->TokenBefore, pVisitor);
            // An option is a carrier whose words are raw tokens, so its words are visited through
            // the helper, and the separator before it is visited here to keep source order.
            MssqlVisitWords(option, pVisitor);
        }
    });
}

// ---- routines

_TMssqlCreateProcedure::_TMssqlCreateProcedure(TLzComponent* AOwner) : _TMssqlRoutineElement(AOwner)
{
    FNodetype = T_MssqlCreateprocedure;
}

// A group number means that ";" is raw token 0 and shifts the parentheses by one: "(" is at 1 and
// ")" at 2 in p;2 (@a int), but at 0 and 1 in p (@a int). This holds only if ";" and the number
// are set together.
TSourceToken* _TMssqlCreateProcedure::LeftParen() { return _withparens ? RawToken(_groupnumber ? 1 : 0) : nullptr; }

TSourceToken* _TMssqlCreateProcedure::RightParen() { return _withparens ? RawToken(_groupnumber ? 2 : 1) : nullptr; }

// AS is the last raw token added, so its index varies with the header: 3 with number and
// parentheses, 0 with neither.
TSourceToken* _TMssqlCreateProcedure::AsWord() { return RawTokenCount() > 0 ? RawToken(RawTokenCount() - 1) : nullptr; }

TSourceToken* _TMssqlCreateProcedure::GetEndToken()
{
    // A token from stTA() takes precedence over anything worked out from the parts.
    if (stTA())
        return stTA();
    // The body's items are wrappers, so the end is taken from the statement node inside the last
    // one. An empty body, or a last item of another class, falls through to the external method
    // name and then to AS.
    if (_procSect && _procSect->Count() > 0)
        if (auto* last = dynamic_cast<_TMssqlStmt*>(_procSect->NodeAt(_procSect->Count() - 1)))
            return MssqlNodeEnd(last->_sqlstmtnode);
    if (_ndMethodName)
        return _ndMethodName->EndToken();
    return AsWord();
}

_TMssqlCreateFunction::_TMssqlCreateFunction(TLzComponent* AOwner) : _TMssqlRoutineElement(AOwner)
{
    FNodetype = T_MssqlCreatefunction;
}

TSourceToken* _TMssqlCreateFunction::GetEndToken()
{
    if (stTA())
        return stTA();
    // There is no fallback to a header token as in the procedure, so a function without a body has
    // a null end token.
    return _stmt ? MssqlNodeEnd(_stmt) : nullptr;
}

_TMssqlCreatetrigger::_TMssqlCreatetrigger(TLzComponent* AOwner) : _TMssqlElement(AOwner)
{
    FNodetype = T_MssqlCreatetrigger;
}

TSourceToken* _TMssqlCreatetrigger::GetEndToken()
{
    if (stTA())
        return stTA();
    // Works as for a procedure, but AS has its own field here, so an empty body ends at _stAs
    // without any index into raw tokens.
    if (_stmts && _stmts->Count() > 0)
        if (auto* last = dynamic_cast<_TMssqlStmt*>(_stmts->NodeAt(_stmts->Count() - 1)))
            return MssqlNodeEnd(last->_sqlstmtnode);
    return _stAs;
}
