/*
 * Resolves, writes out and lays out a parsed OUTPUT clause. doParse needs the holding statement,
 * since columns and the INTO target are reported through that statement's events. The list that
 * goes INTO a target hangs on _stOutput2 and _lstdml_select_list2, the plain one on _stOutput and
 * _lstdml_select_list; when both are present the INTO one comes first in the text. The ppv3
 * methods work on the tokens and lists already in the tree and do not depend on what doParse
 * marks.
 */
#include "dialects/mssql/MssqlOutputClause.h"

#include "tree/DottedName.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "model/CustomSqlStatement.h"
#include "model/StmtTables.h"
#include "tree/Expression.h"
#include "tree/SmallNodes.h"
#include "tree/ValueNodes.h"

namespace {

void Break(TSourceToken* t)
{
    if (t)
        t->Setpp_linebreakbefore(1);
}

// Items joined by their commas and a blank.
std::u16string ListText(TLz_List* list, bool pretty)
{
    std::u16string s;
    if (!list)
        return s;
    for (int i = 0; i < list->Count(); ++i) {
        TLz_Node* item = list->NodeAt(i);
        if (!item)
            continue;
        // The separator belongs to the item after it, as its TokenBefore; an item without one gets
        // a plain comma, so a and b still give "a, b".
        if (i > 0)
            s += (item->TokenBefore ? item->TokenBefore->SourceCode : u",") + u" ";
        s += pretty ? item->AsPrettyText() : item->AsText();
    }
    return s;
}

// The first character decides: @t is a table variable, #t and ##t are temporary tables, and an
// empty or other name is a plain table.
TDBObjType TargetKind(const TSourceToken* t)
{
    if (!t->SourceCode.empty() && t->SourceCode[0] == u'@')
        return ttobjTableVar;
    if (!t->SourceCode.empty() && t->SourceCode[0] == u'#')
        return ttobjTableTemp;
    return ttObjTable;
}

}  // namespace

_TMssqlOutputClauseSelectItem::_TMssqlOutputClauseSelectItem(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner)
{
    FNodetype = T_MssqlElement;
}

std::u16string _TMssqlOutputClauseSelectItem::GetAsText()
{
    std::u16string s = _ndScalarExpr ? _ndScalarExpr->AsText() : std::u16string();
    if (_ndAlias)
        s.append(u" ").append(_ndAlias->AsText());
    return s;
}

std::u16string _TMssqlOutputClauseSelectItem::GetAsPrettyText()
{
    std::u16string s = _ndScalarExpr ? _ndScalarExpr->AsPrettyText() : std::u16string();
    if (_ndAlias)
        s.append(u" ").append(_ndAlias->AsPrettyText());
    return s;
}

// Lays out the expression alone; the alias is not passed on.
void _TMssqlOutputClauseSelectItem::ppv3_subnodes()
{
    if (_ndScalarExpr)
        _ndScalarExpr->ppv3(this, false, 0, 0, nullptr, elMssqlOutputClause);
}

TMssqlOutputClause::TMssqlOutputClause(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner)
{
    FNodetype = T_MssqlOutputClause;
}

void TMssqlOutputClause::doParse(TCustomSqlStatement* psql)
{
    if (!psql)
        return;
    SetOwnerStmt(psql);
    // Null when the statement has no named target table; the columns below are then reported with
    // no table token.
    TSourceToken* tableToken =
        psql->Table && psql->Table->TableAttr ? psql->Table->TableAttr->GetLastToken() : nullptr;
    // One list is walked: the plain one when written, else the one that goes INTO the target.
    TLz_List* walked = _stOutput ? _lstdml_select_list : _lstdml_select_list2;
    for (int i = 0; walked && i < walked->Count(); ++i) {
        auto* item = dynamic_cast<_TMssqlOutputClauseSelectItem*>(walked->NodeAt(i));
        auto* expr = item ? dynamic_cast<TLzCustomExpression*>(item->_ndScalarExpr) : nullptr;
        if (!expr)
            continue;
        expr->PreOrderTraverse([&](TLz_Node* node, bool) {
            auto* e = dynamic_cast<TLzCustomExpression*>(node);
            auto* name = e && e->oper == Expr_Attr ? dynamic_cast<TLz_Attr*>(e->lexpr) : nullptr;
            // A name without a qualifier is passed over, so a bare column stays unmarked here.
            if (!name || !name->relname)
                return true;
            TSourceToken* last = name->GetLastToken();
            // INSERTED.* names no single column, so there is no field to report.
            if (!last || last->SourceCode == u"*")
                return true;
            // The qualifier decides. In INSERTED.qty the last token, qty, becomes a field of the
            // statement's target table; in s.qty the qualifier is neither INSERTED nor DELETED, so
            // the name goes through its own doParse.
            const int first = name->relname->TokenCode;
            if (first == mssql::RW_INSERTED || first == mssql::RW_DELETED) {
                last->DBObjType = ttObjField;
                last->Location = elMssqlOutputClause;
                psql->DoOnFieldTokenEvent(name, last, tableToken, true);
            } else {
                last->DBObjType = ttObjUnknown;
                name->doParse(psql, this, elMssqlOutputClause);
            }
            return true;
        });
    }
    if (!_stOutput2)
        return;
    auto* target = dynamic_cast<TLz_Attr*>(_ndOutputTable);
    // The last part of the name stands for the target: for dbo.log that is log. Without it the
    // column list is not reported either.
    TSourceToken* targetToken = target ? target->GetLastToken() : nullptr;
    if (!targetToken)
        return;
    // The kind is set before the event, so that a handler already finds it on the token.
    targetToken->DBObjType = TargetKind(targetToken);
    psql->DoOnTableTokenEvent(target, targetToken, true);
    for (int i = 0; _lstColunmList && i < _lstColunmList->Count(); ++i) {
        TLz_Node* column = _lstColunmList->NodeAt(i);
        auto* e = dynamic_cast<TLzCustomExpression*>(column);
        // A column comes either wrapped in an expression, whose lexpr is the name, or as the bare
        // name.
        auto* name = e ? dynamic_cast<TLz_Attr*>(e->lexpr) : dynamic_cast<TLz_Attr*>(column);
        TSourceToken* t = name ? name->GetLastToken() : nullptr;
        if (!t)
            continue;
        t->Location = elMssqlOutputClauseIntoColumn;
        // These columns belong to the INTO target, so they are reported with its token and not
        // with the statement's table.
        psql->DoOnFieldTokenEvent(name, t, targetToken, true);
    }
}

std::u16string TMssqlOutputClause::Text(bool pretty)
{
    std::u16string s;
    if (_stOutput2) {
        s = _stOutput2->SourceCode + u" " + ListText(_lstdml_select_list2, pretty);
        if (_stInto)
            s += u" " + _stInto->SourceCode;
        if (_ndOutputTable)
            s.append(u" ").append((pretty ? _ndOutputTable->AsPrettyText() : _ndOutputTable->AsText()));
        // The columns are written with blanks inside the parentheses: id and qty give "( id, qty
        // )".
        if (_stLparen) {
            s += u" (";
            for (int i = 0; _lstColunmList && i < _lstColunmList->Count(); ++i)
                if (TLz_Node* c = _lstColunmList->NodeAt(i))
                    s += (i > 0 ? u", " : u" ") + (pretty ? c->AsPrettyText() : c->AsText());
            s += u" )";
        }
    }
    if (_stOutput) {
        // When the INTO form was written too, the plain clause starts on a line of its own after
        // it.
        if (!s.empty())
            s = EnsureTrailingLineBreak(s);
        s += _stOutput->SourceCode + u" " + ListText(_lstdml_select_list, pretty);
    }
    return s;
}

std::u16string TMssqlOutputClause::GetAsText() { return Text(true); }

std::u16string TMssqlOutputClause::GetAsPrettyText() { return Text(true); }

// Break skips a word that was not written, so one pass serves either form or both.
void TMssqlOutputClause::ppv3_linebreak()
{
    Break(_stOutput2);
    Break(_stInto);
    Break(_stOutput);
    MssqlBreakItemCommas(Locations(), _lstdml_select_list2);
    MssqlBreakItemCommas(Locations(), _lstdml_select_list);
}

void TMssqlOutputClause::ppv3_subnodes()
{
    MssqlLayoutItemBlock(this, _lstdml_select_list2, elMssqlOutputClause);
    MssqlLayoutItemBlock(this, _lstdml_select_list, elMssqlOutputClause);
}
