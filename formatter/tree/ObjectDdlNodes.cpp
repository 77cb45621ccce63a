/*
 * Files a view clause in the CREATE VIEW record by its node type, and writes back and walks one
 * sequence option, both as first word, second word, value.
 */
#include "tree/ObjectDdlNodes.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/ListRoutines.h"

void TLz_CreateViewSqlStatement::SetViewClause(TLz_Node* pNode)
{
    // Clearing all three first leaves at most one set after repeated calls; a null node or another
    // node type leaves all three null.
    _ndViewAliasClause = nullptr;
    _ndObject_view_clause = nullptr;
    _ndXMLType_view_clause = nullptr;
    if (!pNode)
        return;
    switch (pNode->Nodetype()) {
    case T_OracleXMLType_view_clause: _ndXMLType_view_clause = pNode; break;
    case T_OracleObject_view_clause: _ndObject_view_clause = pNode; break;
    case T_OracleViewAliasClause: _ndViewAliasClause = pNode; break;
    default: break;
    }
}

std::u16string TLz_SequenceOption::GetAsText()
{
    std::u16string s = LzTokText(_stToken1, false);
    if (_stToken2)
        s += u" " + LzTokText(_stToken2, false);
    if (_ndValue)
        s += u" " + _ndValue->AsText();
    return s;
}

void TLz_SequenceOption::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stToken1, pVisitor);
        LzVisit(_stToken2, pVisitor);
        LzVisit(_ndValue, pVisitor);
    });
}
