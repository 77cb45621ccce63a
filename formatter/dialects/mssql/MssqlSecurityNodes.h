// Parse nodes of the T-SQL DROP statements the grammar reads whole (DROP TABLE, VIEW,
// PROCEDURE and INDEX), GRANT and REVERT. The grammar fills them; the statement classes of
// MssqlSecurityStatements.h read them.
#pragma once

#include "dialects/mssql/MssqlStmtWrapper.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;

// DROP TABLE | VIEW | PROCEDURE [IF EXISTS] name, ...: the node type tells which
// (T_MssqlDropTable, T_MssqlDropView, T_MssqlDropProcedure).
class _TMssqlDropNames : public _TMssqlElement {
public:
    explicit _TMssqlDropNames(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stDrop; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _stDrop = nullptr;
    TSourceToken* _stKind = nullptr;  // TABLE, VIEW, PROCEDURE or PROC
    TSourceToken* _stIf = nullptr;
    TSourceToken* _stExists = nullptr;
    TLz_List* _lstNames = nullptr;
};

// The three kinds under the names their readers use for them.
class _TMssqlDropTable : public _TMssqlDropNames {
public:
    explicit _TMssqlDropTable(TLzComponent* AOwner = nullptr);
    TSourceToken*& _stTable = _stKind;
    TLz_List*& _lstTableNames = _lstNames;
};

class _TMssqlDropView : public _TMssqlDropNames {
public:
    explicit _TMssqlDropView(TLzComponent* AOwner = nullptr);
    TSourceToken*& _stView = _stKind;
    TLz_List*& _lstViewNames = _lstNames;
};

class _TMssqlDropProcedure : public _TMssqlDropNames {
public:
    explicit _TMssqlDropProcedure(TLzComponent* AOwner = nullptr);
    TSourceToken*& _stProcedure = _stKind;  // PROCEDURE or PROC
    TLz_List*& _lstProcedures = _lstNames;
};

// index [ON object].
class _TMssqlDropIndexItem : public _TMssqlElement {
public:
    explicit _TMssqlDropIndexItem(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;

    TLz_Attr* _ndIndexName = nullptr;
    TSourceToken* _stOn = nullptr;
    TLz_Attr* _ndObjectName = nullptr;
};

// DROP [JOIN] INDEX item, ... [WITH ( option, ... )]: each option a carrier whose tokens are
// its raw tokens.
class _TMssqlDropIndex : public _TMssqlElement {
public:
    explicit _TMssqlDropIndex(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stDrop; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _stDrop = nullptr;
    TSourceToken* _stIndex = nullptr;
    TSourceToken* _stJoin = nullptr;
    TSourceToken* _stIf = nullptr;  // IF EXISTS after INDEX
    TSourceToken* _stExists = nullptr;
    // Kept for the index name of a single-index form; the grammar names each index in its item.
    TLz_Node* _ndIndexName = nullptr;
    TLz_List* _lstDropIndexItemList = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stLparen = nullptr;
    TLz_List* _lstDropIndexWithClauseItemList = nullptr;
    TSourceToken* _stRparen = nullptr;
};

// GRANT ALL | statement permissions TO principals (grantType 1), GRANT ALL [PRIVILEGES] |
// permissions ON securable TO principals [WITH GRANT OPTION] [AS name] (grantType 2). The ON
// clause: int1 0 ON securable, 1 ( columns ) ON securable, 2 ON securable ( columns ); token1
// ON, node1 the securable, list1 the columns, "(" and ")" its raw tokens.
class _TMssqlGrant : public _TMssqlElement {
public:
    explicit _TMssqlGrant(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stGrant; }
    TSourceToken* GetEndToken() override;

    int grantType = 1;
    TSourceToken* _stGrant = nullptr;
    TSourceToken* _stAll = nullptr;
    TSourceToken* _stPrivileges = nullptr;
    TSourceToken* _stInto = nullptr;  // TO
    TLz_List* _lstStmts = nullptr;
    TLz_List* _lstPerms = nullptr;
    TLz_List* _lstAccounts = nullptr;
    TLz_DummyNode* _ndOnClause = nullptr;
    TLz_DummyNode* _ndWithGrantOption = nullptr;
    TLz_DummyNode* _ndAsClause = nullptr;
};

// REVERT [WITH COOKIE = @v].
class _TMssqlRevert : public _TMssqlElement {
public:
    explicit _TMssqlRevert(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stRevert; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _stRevert = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stCookie = nullptr;
    TSourceToken* _stEqual = nullptr;
    TSourceToken* _stVar = nullptr;
};
