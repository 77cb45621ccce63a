#include "dialects/mssql/MssqlNodes.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "engine/CustomSqlStatement.h"

TSourceToken* TLzMssqlPartsNode::AddPart(TSourceToken* token)
{
    if (token)
        fParts.emplace_back(token);
    return token;
}

TLz_Node* TLzMssqlPartsNode::AddPart(TLz_Node* node)
{
    if (node)
        fParts.emplace_back(node);
    return node;
}

void TLzMssqlPartsNode::AddListPart(TLz_List* list)
{
    if (list)
        fParts.emplace_back(list);
}

void TLzMssqlPartsNode::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (const auto& part : fParts) {
            if (auto* t = std::get_if<TSourceToken*>(&part)) {
                LzVisit(*t, pVisitor);
            } else if (auto* n = std::get_if<TLz_Node*>(&part)) {
                LzVisit(*n, pVisitor);
            } else if (TLz_List* list = std::get<TLz_List*>(part)) {
                for (int i = 0; i < list->Count(); ++i) {
                    const TLzListItem& item = list->Items(i);
                    if (item.token) {
                        LzVisit(item.token->TokenBefore, pVisitor);
                        LzVisit(item.token, pVisitor);
                    } else if (item.node) {
                        LzVisit(item.node->TokenBefore, pVisitor);
                        LzVisit(item.node, pVisitor);
                    }
                }
            }
        }
    });
}

TSourceToken* TLzMssqlPartsNode::GetStartToken()
{
    if (fParts.empty())
        return TLz_DummyNode::GetStartToken();
    const auto& part = fParts.front();
    if (auto* t = std::get_if<TSourceToken*>(&part))
        return *t;
    if (auto* n = std::get_if<TLz_Node*>(&part))
        return (*n)->GetStartToken();
    TLz_List* list = std::get<TLz_List*>(part);
    return list ? list->GetStartToken() : nullptr;
}

TSourceToken* TLzMssqlPartsNode::GetEndToken()
{
    if (fParts.empty())
        return TLz_DummyNode::GetEndToken();
    const auto& part = fParts.back();
    if (auto* t = std::get_if<TSourceToken*>(&part))
        return *t;
    if (auto* n = std::get_if<TLz_Node*>(&part))
        return (*n)->GetEndToken();
    TLz_List* list = std::get<TLz_List*>(part);
    return list ? list->GetEndToken() : nullptr;
}

TLzTopClause::TLzTopClause(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_TopClause; }

void TLzTopClause::settopexpr(TLz_DummyNode* operand)
{
    if (!operand)
        return;
    _topType = operand->int1;
    _ndExpr = operand->node1;
    _stLparen = operand->token1;
    _stRparen = operand->token2;
}

TLz_MssqlOptionClause::TLz_MssqlOptionClause(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlSelectOption; }
TLz_MssqlCompute::TLz_MssqlCompute(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlCompute; }
TLz_MssqlComputeClause::TLz_MssqlComputeClause(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlComputeClause; }
_TMssqlForClause::_TMssqlForClause(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlForClause; }
_TMssqlTableHintItem::_TMssqlTableHintItem(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlTableHintItem; }
TLz_MssqlTableHints::TLz_MssqlTableHints(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlTableHints; }
TLz_MssqlPivotTable::TLz_MssqlPivotTable(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlPivotTable; }
TMssqlOpenRowSet::TMssqlOpenRowSet(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlOpenRowSet; }
TMssqlOpenXml::TMssqlOpenXml(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlOpenXml; }
TMssqlChangeTable::TMssqlChangeTable(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner) { FNodetype = T_MssqlChangeTable; }
TLz_MsSQLContainFreeTableRef::TLz_MsSQLContainFreeTableRef(TLzComponent* AOwner) : TLzMssqlPartsNode(AOwner)
{
    FNodetype = T_MsSQLContainFreeTableRef;
}

std::u16string TMssqlOpenRowSet::StripQuotes(const std::u16string& literal)
{
    std::size_t from = 0;
    if (!literal.empty() && (literal[0] == u'N' || literal[0] == u'n'))
        from = 1;
    if (literal.size() < from + 2 || literal[from] != u'\'' || literal.back() != u'\'')
        return {};
    return literal.substr(from + 1, literal.size() - from - 2);
}

std::u16string TMssqlOpenRowSet::QueryText() const { return _stQuery ? StripQuotes(_stQuery->SourceCode) : std::u16string(); }

std::u16string TMssqlOpenRowSet::GetAsText()
{
    // The credentials of the provider form are never part of a description text.
    std::u16string s = u"OPENROWSET(";
    if (_stBulk) {
        s += u"BULK " + (_stDatafile ? _stDatafile->SourceCode : std::u16string());
    } else {
        if (_stProviderName)
            s += _stProviderName->SourceCode;
        if (_stDataSource)
            s += u", " + _stDataSource->SourceCode;
        if (_stProviderString)
            s += u", " + _stProviderString->SourceCode;
        if (_stQuery)
            s += u", " + _stQuery->SourceCode;
        else if (_ndObject)
            s += u", " + _ndObject->GetAsText();
    }
    return s + u")";
}
