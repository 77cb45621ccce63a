// Parse records of the DDL statements on schema objects other than tables: CREATE VIEW, CREATE
// INDEX, DROP TABLE / INDEX / VIEW, TRUNCATE TABLE and CREATE DATABASE, and the sequence option
// of CREATE SEQUENCE. The grammars fill their public fields; the statement classes read them.
#pragma once

#include <cstdint>
#include <string>

#include "tree/Node.h"
#include "tree/DdlNodes.h"

class TLz_Attr;
class TLz_DummyNode;

enum TCreateIndexOption : uint8_t {
    ctoNone,
    ctoUnique,
    ctoBitmap,
    ctoclustered,
    ctononclustered,
    ctoFullText,
    ctoSpatial,
    ctoJoin
};

enum TForceOptionType : uint8_t { fotNone, fotForce, fotNoForce };
enum TReplaceOptionType : uint8_t { rotNone, rotReplace };
enum TViewRestrictionType : uint8_t {
    vrtNone,
    vrtWithReadOnly,
    vrtWithCheckOption,
    vrtWithCascadedCheckOption,
    vrtWithLocalCheckOption
};

// CREATE [OR REPLACE] [FORCE | NOFORCE] VIEW name [alias clause] AS query [restriction].
// Raw tokens: CREATE, VIEW, AS, then OR and REPLACE.
class TLz_CreateViewSqlStatement : public TLz_Node {
public:
    explicit TLz_CreateViewSqlStatement(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_CreateViewStmt;
    }
    // Files the view clause by its kind (alias, object view or XMLType view clause).
    void SetViewClause(TLz_Node* pNode);

    TLz_Attr* q_name = nullptr;
    TForceOptionType ForceOption = fotNone;
    TReplaceOptionType ReplaceOption = rotNone;
    std::u16string ViewName;
    TLz_Node* SubQuery = nullptr;
    TLz_List* column_list = nullptr;
    TLz_DummyNode* _column_listNode = nullptr;
    TLz_Node* _ndViewAliasClause = nullptr;
    TLz_Node* _ndObject_view_clause = nullptr;
    TLz_Node* _ndXMLType_view_clause = nullptr;
    TViewRestrictionType ViewRestriction = vrtNone;
    std::u16string FRestrinctionCntName;
    TSourceToken* _tokenForce = nullptr;
    TLz_DummyNode* _ViewRestrictionNode = nullptr;
    TLz_DummyNode* _ndAlgo = nullptr;
    TLz_DummyNode* _ndDefiner = nullptr;
    TLz_DummyNode* _ndSqlSecurity = nullptr;
    TLz_Node* _ndViewAttribute = nullptr;
};

// CREATE [UNIQUE | BITMAP] INDEX name ON table ( columns ) [index properties]. Each column is a
// holder: node1 the expression, token1 ASC or DESC, int1 0 / 1 ASC / 2 DESC.
class TLz_CreateIndexSqlStatement : public TLz_Node {
public:
    explicit TLz_CreateIndexSqlStatement(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_CreateIndexStmt;
    }

    TLz_Attr* qi_name = nullptr;
    TLz_Attr* qt_name = nullptr;
    TLz_List* column_list = nullptr;
    TCreateIndexOption CreateIndexOption = ctoNone;
    TSourceToken* _TokenIndex = nullptr;
    TLz_DummyNode* _ndMySQLUsingName = nullptr;
    TSourceToken* _stCluster = nullptr;
    TSourceToken* _stColumnstore = nullptr;  // T-SQL COLUMNSTORE
    TLz_Node* _ndMssqlCreateIndexOption = nullptr;
    TLz_Node* _ndIndexProperties = nullptr;
    TSourceToken* _stOn = nullptr;
    TSourceToken* _stFor = nullptr;
    TSourceToken* _stJoin = nullptr;
    TSourceToken* _stCreate = nullptr;
    TSourceToken* _stIndex = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_DummyNode* _ndWhereClause = nullptr;
    TLz_Node* _ndJoinClause = nullptr;
};

// DROP TABLE name [CASCADE CONSTRAINTS] [PURGE]; raw tokens DROP, TABLE.
class TLz_DropTableStmt : public TLz_Node {
public:
    explicit TLz_DropTableStmt(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_DropTableStmt; }

    TSourceToken* _stCascade = nullptr;
    TSourceToken* _stConstraints = nullptr;
    TSourceToken* _stPurge = nullptr;
    TLz_DummyNode* _if_exists = nullptr;
    TSourceToken* _restrict_cascade = nullptr;
    TlzTempTableType TempTableType = tttnone;
    TLz_DummyNode* _TempTable = nullptr;
    TLz_List* name_list = nullptr;
    TLz_Attr* qt_name = nullptr;
};

// DROP VIEW name [CASCADE CONSTRAINTS]; raw tokens DROP, VIEW and the two words. MySQL's DROP
// VIEW [IF EXISTS] names [RESTRICT | CASCADE] keeps every name in name_list (the first also in
// qv_name), IF EXISTS in _if_exists (its raw tokens) and the last word in _restrict_cascade.
class TLz_DropViewSqlStatement : public TLz_Node {
public:
    explicit TLz_DropViewSqlStatement(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_DropViewStmt;
    }
    TLz_Attr* qv_name = nullptr;
    bool IsCascade = false;
    TLz_DummyNode* _if_exists = nullptr;
    TLz_List* name_list = nullptr;
    TSourceToken* _restrict_cascade = nullptr;
};

// DROP INDEX name [FORCE]; raw tokens DROP, INDEX and FORCE. MySQL's DROP INDEX name ON table
// keeps ON in _stOn and the table in qt_name.
class TLz_DropIndexSqlStatement : public TLz_Node {
public:
    explicit TLz_DropIndexSqlStatement(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_DropIndexStmt;
    }
    TLz_Attr* qi_name = nullptr;
    bool WithForce = false;
    TSourceToken* _stOn = nullptr;
    TLz_Attr* qt_name = nullptr;
};

// TRUNCATE TABLE name [IMMEDIATE].
class TLz_TruncateTable : public TLz_Node {
public:
    explicit TLz_TruncateTable(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_TruncateTable; }

    TSourceToken* _stTrunacate = nullptr;
    TSourceToken* _stTable = nullptr;
    TSourceToken* _stImmediate = nullptr;
    TLz_Node* _ndTableName = nullptr;
};

// CREATE DATABASE [IF NOT EXISTS] name [CHARACTER SET cs] [COLLATE c].
class TLz_CreateDatabaseStmt : public TLz_Node {
public:
    explicit TLz_CreateDatabaseStmt(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_CreateDatabaseStmt;
    }

    TSourceToken* _stCreate = nullptr;
    TSourceToken* _stDatabase = nullptr;
    TSourceToken* _stIf = nullptr;
    TSourceToken* _stNot = nullptr;
    TSourceToken* _stExists = nullptr;
    TSourceToken* _stDbname = nullptr;
    TLz_DummyNode* _ndCharacterSet = nullptr;
    TLz_DummyNode* _ndCollate = nullptr;
};

enum TSequenceOptionType : uint8_t {
    sot_increment_by,
    sot_start_with,
    sot_maxvalue,
    sot_nomaxvalue,
    sot_minvalue,
    sot_nominvalue,
    sot_cycle,
    sot_nocycle,
    sot_cache,
    sot_nocache,
    sot_order,
    sot_noorder,
    sot_keep,
    sot_nokeep,
    sot_scale,
    sot_noscale,
    sot_extend,
    sot_noextend,
    // Oracle: a sequence's scope.
    sot_global,
    sot_session,
    // T-SQL: RESTART [WITH n] of ALTER SEQUENCE, and AS type.
    sot_restart,
    sot_as_type
};

// One option of CREATE SEQUENCE: its one or two words and, for the options that take one, the
// value (a constant, or a signed constant as a unary expression).
class TLz_SequenceOption : public TLz_Node {
public:
    explicit TLz_SequenceOption(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_SequenceOption; }

    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSequenceOptionType sequenceOptionType = sot_increment_by;
    TSourceToken* _stToken1 = nullptr;
    TSourceToken* _stToken2 = nullptr;
    TLz_Node* _ndValue = nullptr;
};
