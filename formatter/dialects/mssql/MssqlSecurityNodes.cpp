/*
 * Sets the type tag of the DROP, GRANT and REVERT nodes and works out where each node ends in the
 * source. An end is found by testing the clauses from the back of the statement forwards, so the
 * first one present decides. The statement's terminator, where set, comes before the clauses, and
 * the keywords are the last resort when the lists are missing or empty.
 */
#include "dialects/mssql/MssqlSecurityNodes.h"

#include "dialects/mssql/MssqlNodeWords.h"
#include "core/SourceToken.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"

namespace {


// Null for a missing or empty list, which lets the callers fall back to the keywords before it.
TSourceToken* ListEnd(TLz_List* list) { return list && list->Count() > 0 ? list->EndToken() : nullptr; }

}  // namespace

// The table tag is only a default: the derived constructors run after this one and store their
// own.
_TMssqlDropNames::_TMssqlDropNames(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlDropTable; }

_TMssqlDropTable::_TMssqlDropTable(TLzComponent* AOwner) : _TMssqlDropNames(AOwner) { FNodetype = T_MssqlDropTable; }

_TMssqlDropView::_TMssqlDropView(TLzComponent* AOwner) : _TMssqlDropNames(AOwner) { FNodetype = T_MssqlDropView; }

_TMssqlDropProcedure::_TMssqlDropProcedure(TLzComponent* AOwner) : _TMssqlDropNames(AOwner) { FNodetype = T_MssqlDropProcedure; }

TSourceToken* _TMssqlDropNames::GetEndToken()
{
    if (stTA())
        return stTA();
    TSourceToken* t = ListEnd(_lstNames);
    return t ? t : MssqlLastOf({_stDrop, _stKind, _stIf, _stExists});
}

_TMssqlDropIndexItem::_TMssqlDropIndexItem(TLzComponent* AOwner) : _TMssqlElement(AOwner)
{
    FNodetype = T_MssqlDropIndexItem;
}

TSourceToken* _TMssqlDropIndexItem::GetStartToken() { return _ndIndexName ? _ndIndexName->StartToken() : _stOn; }

TSourceToken* _TMssqlDropIndexItem::GetEndToken()
{
    // ON counts only through the object name after it; an item with just an index name ends at
    // that name.
    if (_ndObjectName)
        return _ndObjectName->EndToken();
    return _ndIndexName ? _ndIndexName->EndToken() : _stOn;
}

_TMssqlDropIndex::_TMssqlDropIndex(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlDropIndex; }

TSourceToken* _TMssqlDropIndex::GetEndToken()
{
    if (stTA())
        return stTA();
    // The closing parenthesis belongs to WITH, which follows the items, so the item list decides
    // only when there is no such clause.
    if (_stRparen)
        return _stRparen;
    TSourceToken* t = ListEnd(_lstDropIndexItemList);
    return t ? t : MssqlLastOf({_stDrop, _stJoin, _stIndex});
}

_TMssqlGrant::_TMssqlGrant(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlGrant; }

TSourceToken* _TMssqlGrant::GetEndToken()
{
    if (stTA())
        return stTA();
    // AS is written after WITH GRANT OPTION, so it must be tested first; the other way round, a
    // grant with both would end too early.
    if (_ndAsClause)
        return MssqlLastOf({_ndAsClause->token1, _ndAsClause->token2});
    if (_ndWithGrantOption)
        return MssqlLastOf({_ndWithGrantOption->token1, _ndWithGrantOption->token2, _ndWithGrantOption->token3});
    TSourceToken* t = ListEnd(_lstAccounts);
    return t ? t : _stInto;
}

_TMssqlRevert::_TMssqlRevert(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlRevert; }

TSourceToken* _TMssqlRevert::GetEndToken()
{
    if (stTA())
        return stTA();
    return MssqlLastOf({_stRevert, _stWith, _stCookie, _stEqual, _stVar});
}
