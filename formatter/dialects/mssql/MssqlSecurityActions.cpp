/*
 * Builds parse-tree nodes for DROP, GRANT and REVERT statements from pieces the grammar has
 * already recognised. The builders get a node from the parser's yaccmakenode and store the tokens
 * and lists they are given. Grouped clauses arrive in a TLz_DummyNode, whose slots are unpacked
 * into the new node. MssqlDropIndexIfExists and MssqlPermissionWord instead amend an existing
 * node, so they must be called after it is made.
 */
#include "dialects/mssql/MssqlSecurityActions.h"

#include "dialects/mssql/MssqlSecurityNodes.h"
#include "dialects/mssql/MssqlSqlParser.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"

TLz_Node* MssqlDropNames(TLzParserMssqlSql* parser, TNodeTag tag, TSourceToken* drop, TSourceToken* kind, TSourceToken* ifWord,
                         TSourceToken* exists, TLz_List* names)
{
    // The base pointer lets one set of assignments serve all three kinds. Any tag other than view
    // or procedure yields a table node, so a new kind needs its own branch.
    _TMssqlDropNames* n = nullptr;
    if (tag == T_MssqlDropView)
        n = parser->yaccmakenode<_TMssqlDropView>();
    else if (tag == T_MssqlDropProcedure)
        n = parser->yaccmakenode<_TMssqlDropProcedure>();
    else
        n = parser->yaccmakenode<_TMssqlDropTable>();
    n->_stDrop = drop;
    n->_stKind = kind;
    n->_stIf = ifWord;
    n->_stExists = exists;
    n->_lstNames = names;
    return n;
}

TLz_Node* MssqlDropIndexItem(TLzParserMssqlSql* parser, TLz_Attr* index, TSourceToken* on, TLz_Attr* object)
{
    auto* n = parser->yaccmakenode<_TMssqlDropIndexItem>();
    n->_ndIndexName = index;
    n->_stOn = on;
    n->_ndObjectName = object;
    return n;
}

TLz_Node* MssqlDropIndex(TLzParserMssqlSql* parser, TSourceToken* drop, TSourceToken* join, TSourceToken* index, TLz_List* items,
                         TLz_DummyNode* with)
{
    auto* n = parser->yaccmakenode<_TMssqlDropIndex>();
    n->_stDrop = drop;
    n->_stJoin = join;
    n->_stIndex = index;
    n->_lstDropIndexItemList = items;
    if (with) {
        n->_stWith = with->token1;
        n->_stLparen = with->token2;
        n->_stRparen = with->token3;
        n->_lstDropIndexWithClauseItemList = with->list1;
    }
    return n;
}

// A null or differently typed node fails the cast and is left unchanged.
void MssqlDropIndexIfExists(TLz_Node* dropIndex, TSourceToken* ifWord, TSourceToken* exists)
{
    if (auto* n = dynamic_cast<_TMssqlDropIndex*>(dropIndex)) {
        n->_stIf = ifWord;
        n->_stExists = exists;
    }
}

TLz_Node* MssqlGrant(TLzParserMssqlSql* parser, int grantType, TSourceToken* grant, TLz_DummyNode* what, TLz_DummyNode* on,
                     TSourceToken* to, TLz_List* accounts, TLz_DummyNode* tail)
{
    auto* n = parser->yaccmakenode<_TMssqlGrant>();
    n->grantType = grantType;
    n->_stGrant = grant;
    // Type 1 files the list under statements; every other type files it under permissions.
    if (what) {
        n->_stAll = what->token1;
        n->_stPrivileges = what->token2;
        (grantType == 1 ? n->_lstStmts : n->_lstPerms) = what->list1;
    }
    n->_ndOnClause = on;
    n->_stInto = to;
    n->_lstAccounts = accounts;
    // The casts are unchecked, so node1 and node2 must each be null or a TLz_DummyNode.
    if (tail) {
        n->_ndWithGrantOption = static_cast<TLz_DummyNode*>(tail->node1);
        n->_ndAsClause = static_cast<TLz_DummyNode*>(tail->node2);
    }
    return n;
}

// Puts the word in the first empty slot from token2 to token4; if token2 is taken, it goes to
// token3. Once all three are full, a further word is kept only in RawTokens.
void MssqlPermissionWord(TLz_DummyNode* permission, TSourceToken* word)
{
    if (!permission || !word)
        return;
    for (TSourceToken** slot : {&permission->token2, &permission->token3, &permission->token4})
        if (!*slot) {
            *slot = word;
            break;
        }
    permission->RawTokens()->Add(word);
}

TLz_Node* MssqlRevert(TLzParserMssqlSql* parser, TSourceToken* revert, TSourceToken* with, TSourceToken* cookie,
                      TSourceToken* equal, TSourceToken* variable)
{
    auto* n = parser->yaccmakenode<_TMssqlRevert>();
    n->_stRevert = revert;
    n->_stWith = with;
    n->_stCookie = cookie;
    n->_stEqual = equal;
    n->_stVar = variable;
    return n;
}
