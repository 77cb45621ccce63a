/*
 * Finds the last token of the T-SQL control-flow nodes and gives a declared variable its walk,
 * text, layout and parse step. An end is looked for from the back: a statement's own ";" from
 * stTA(), then the part that comes last in the text, then earlier parts when that one was not
 * written. The keyword statements share one such routine and supply just their last part through
 * LastPartEnd. In the variable's walk, text, layout and parse step, a table variable branches off
 * to helpers of its own.
 */
#include "dialects/mssql/MssqlControlNodes.h"

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "model/StmtFields.h"
#include "tree/ConstraintLists.h"
#include "tree/DummyNode.h"
#include "tree/DottedName.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"
#include "tree/TypeName.h"

TSourceToken* MssqlNodeEnd(TLz_Node* statementNode)
{
    if (!statementNode)
        return nullptr;
    return statementNode->stTA() ? statementNode->stTA() : statementNode->EndToken();
}

// The expression is a shell: the call hangs in its lexpr and the name in the call. A name with
// further parts is no match, and the arguments are not looked at.
bool MssqlIsUpdateCall(TLz_Node* n)
{
    auto* e = dynamic_cast<TLzCustomExpression*>(n);
    if (!e || e->oper != Expr_FuncCall)
        return false;
    auto* call = dynamic_cast<TLz_FuncCall*>(e->lexpr);
    TLz_Attr* name = call ? call->funcname() : nullptr;
    return name && name->relname && name->PartCount() == 0 && LzCompareTextInvariant(name->relname->SourceCode, u"update") == 0;
}

namespace {

// Takes the last solid token, so tokens of other sorts after it do not move the end. Null when no
// raw token is solid.
TSourceToken* LastRaw(TLz_Node* n)
{
    TSourceToken* last = nullptr;
    if (n->HasRawTokens())
        for (TSourceToken* t : *n->RawTokens())
            if (t->IsSolidToken())
                last = t;
    return last;
}

}  // namespace

_TMssqlBlock::_TMssqlBlock(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlBlock; }

TSourceToken* _TMssqlBlock::GetEndToken() { return MssqlLastOf({_stEnd, _stTry2, _stCatch2, stTA()}); }

_TMssqlIfElse::_TMssqlIfElse(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlIfelse; }

TSourceToken* _TMssqlIfElse::GetEndToken()
{
    if (stTA())
        return stTA();
    // The flag picks the branch, not the pointer: with _haselse set and no ELSE statement the
    // result is null, without falling back to the first branch. IF @a = 1 PRINT 'x' ELSE PRINT 'y'
    // ends at 'y'.
    auto* last = dynamic_cast<_TMssqlStmt*>(_haselse ? _elsestmt : _ifstmt);
    return last ? MssqlNodeEnd(last->_sqlstmtnode) : nullptr;
}

_TMssql_declare_var::_TMssql_declare_var(TLzComponent* AOwner) : _TMssqlElement(AOwner)
{
    FNodetype = T_Mssql_declare_var;
}

TSourceToken* _TMssql_declare_var::GetEndToken()
{
    if (_ndValue)
        return _ndValue->EndToken();
    if (_stRparen)
        return _stRparen;
    if (_datatype)
        return _datatype->EndToken();
    return MssqlLastOf({_var_name, _withas});
}

void _TMssql_declare_var::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_var_name, pVisitor);
        LzVisit(_withas, pVisitor);
        // The name and AS are shared by both forms; from here a table variable is walked by
        // IterateTable, and its type and value fields are not visited.
        if (_vartype == dvtTable) {
            IterateTable(pVisitor);
            return;
        }
        LzVisit(_datatype, pVisitor);
        LzVisit(_stEqual, pVisitor);
        LzVisit(_ndValue, pVisitor);
    });
}

std::u16string _TMssql_declare_var::GetAsText()
{
    std::u16string s = _var_name ? _var_name->AsText() + u" " : std::u16string();
    if (_withas)
        s += u" " + _withas->AsText() + u" ";
    if (_vartype == dvtTable)
        return TableText(s);
    if (_datatype)
        s += IndentLines(_datatype->AsText(), LastLineLength(s));
    if (_ndValue) {
        // Added by a statement of its own so that the length measured next includes it: for @a int
        // = 5 the measured line is "@a int =", 8 characters.
        s += u" =";
        s += u" " + IndentLines(_ndValue->AsText(), LastLineLength(s));
    }
    return s;
}

void _TMssql_declare_var::ppv3_addaligntokens()
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    if (o.declare_list_style() == asWrapped || !o.Parameters_align_datatype() || !upLevelNode)
        return;
    // AS stands before the type, so it is the token to align when written: @a int and @b AS int
    // give int and AS. A table variable without AS gives none.
    TSourceToken* t = _withas ? _withas : (_vartype != dvtTable && _datatype ? _datatype->StartToken() : nullptr);
    if (t)
        upLevelNode->p3_aligntokens()->Add(t);
}

void _TMssql_declare_var::ppv3_subnodes()
{
    if (_vartype == dvtTable) {
        LayOutTableElements();
        return;
    }
    if (_datatype)
        _datatype->ppv3(this, false, 0, 0, nullptr, elUnknown);
    // The value's further lines stand under its first token: they are shifted by the distance
    // from the variable's name, where this node's lines begin.
    if (_ndValue)
        _ndValue->ppv3(this, false, 0, 0, _var_name ? _var_name : _stEqual, elUnknown);
}

int _TMssql_declare_var::DoParse(TCustomSqlStatement* psql)
{
    SetOwnerStmt(psql);
    if (_vartype == dvtTable)
        ParseTableElements(psql);
    if (auto* value = dynamic_cast<TLzCustomExpression*>(_ndValue))
        value->doParse(psql, elmssqlDeclareVar, true, nullptr);
    return 0;
}

_TMssqlDeclare::_TMssqlDeclare(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlDeclare; }

TSourceToken* _TMssqlDeclare::GetEndToken()
{
    if (stTA())
        return stTA();
    if (_declaretype == 2)
        return _selectstmt ? _selectstmt->EndToken() : nullptr;
    return _vars ? _vars->EndToken() : RawToken(0);
}

_TMssqlSet::_TMssqlSet(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlSet; }

TSourceToken* _TMssqlSet::GetEndToken()
{
    if (stTA())
        return stTA();
    // The words of an option setting are in its raw tokens and not in the node fields below, so
    // SET NOCOUNT ON ends at ON.
    if (_setType == mstSetCmd)
        return LastRaw(this);
    if (_ndSubquery)
        return _ndSubquery->EndToken();
    if (_ndExpr)
        return _ndExpr->EndToken();
    return _ndFunc ? _ndFunc->EndToken() : _kwset;
}

TSourceToken* _TMssqlKeywordElement::GetEndToken()
{
    if (stTA())
        return stTA();
    TSourceToken* last = LastPartEnd();
    return last ? last : RawToken(0);
}

_TMssqlReturn::_TMssqlReturn(TLzComponent* AOwner) : _TMssqlKeywordElement(AOwner) { FNodetype = T_MssqlReturn; }

TSourceToken* _TMssqlReturn::LastPartEnd() { return _expr ? _expr->EndToken() : nullptr; }

_TMssqlPrint::_TMssqlPrint(TLzComponent* AOwner) : _TMssqlKeywordElement(AOwner) { FNodetype = T_MssqlPrint; }

// The end comes from _lstParams and not from _expr, so a value put in _expr alone would leave
// PRINT ending at its keyword.
TSourceToken* _TMssqlPrint::LastPartEnd() { return _lstParams ? _lstParams->EndToken() : nullptr; }

_TMssqlUse::_TMssqlUse(TLzComponent* AOwner) : _TMssqlKeywordElement(AOwner) { FNodetype = T_MssqlUse; }

_TMssqlRaiserror::_TMssqlRaiserror(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlRaiserror; }

TSourceToken* _TMssqlRaiserror::GetEndToken()
{
    if (stTA())
        return stTA();
    if (_lstWithOptions)
        return _lstWithOptions->EndToken();
    if (_lstSybaseParams)
        return _lstSybaseParams->EndToken();
    return MssqlLastOf({_stRaiserror, _stMsgId, _stComma, _stMsgStr, _stRparen});
}

_TMssqlTruncateTable::_TMssqlTruncateTable(TLzComponent* AOwner) : _TMssqlKeywordElement(AOwner)
{
    FNodetype = T_MSsqlTruncateTable;
}

TSourceToken* _TMssqlTruncateTable::LastPartEnd()
{
    // token6 closes the WITH clause, after the ")" of the ranges in token5. Without it the table's
    // name is the end, and without a name the word TABLE.
    if (_ndWithPartitions && _ndWithPartitions->token6)
        return _ndWithPartitions->token6;
    return _ndTableName ? _ndTableName->EndToken() : _stTable;
}
