// Parse nodes of the Oracle-only statements on schema objects: the roots of COMMENT ON, CREATE
// SEQUENCE, CREATE SYNONYM, CREATE MATERIALIZED VIEW and CREATE MATERIALIZED VIEW LOG (each the
// twin of its statement class, read by it), and their clause nodes: the view alias clause, the
// refresh clause of a materialized view and the options and WITH items of a materialized-view
// log. The roots only hold what the grammar found; the clause nodes write and walk themselves.
#pragma once

#include <string>

#include "tree/Node.h"
#include "tree/OracleElement.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;

// ---- statement roots

class _TOracleCommentOnSqlStmt : public TLz_Node {
public:
    explicit _TOracleCommentOnSqlStmt(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_OracleCommentOnSqlStmt;
    }

    TDBObjType dbObjType = ttObjUnknown;
    TSourceToken* _stComment = nullptr;
    TSourceToken* _stOn = nullptr;
    TSourceToken* _stTable = nullptr;
    TSourceToken* _stColumn = nullptr;
    TSourceToken* _stOperator = nullptr;
    TSourceToken* _stIndextype = nullptr;
    TSourceToken* _stIs = nullptr;
    TSourceToken* _stContent = nullptr;
    TSourceToken* _stMaterialized = nullptr;
    TSourceToken* _stView = nullptr;
    TSourceToken* _stMining = nullptr;
    TSourceToken* _stModel = nullptr;
    TLz_Attr* _ndTablename = nullptr;
    TLz_Attr* _ndColumnname = nullptr;
    TLz_Attr* _ndOperator = nullptr;
    TLz_Attr* _ndIndextype = nullptr;
    TLz_Attr* _ndMaterializedView = nullptr;
    TLz_Attr* _ndModel = nullptr;
};

class _TOracleCreateSequenceStmt : public TLz_Node {
public:
    explicit _TOracleCreateSequenceStmt(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_OracleCreateSequenceStmt;
    }

    TSourceToken* _stCreate = nullptr;
    TSourceToken* _stSequence = nullptr;
    TLz_Attr* _ndSequenceName = nullptr;
    TLz_List* _lstOptions = nullptr;
};

class _TOracleCreateSynonymStmt : public TLz_Node {
public:
    explicit _TOracleCreateSynonymStmt(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_OracleCreateSynonymStmt;
    }

    TSourceToken* _stCreate = nullptr;
    TSourceToken* _stOr = nullptr;
    TSourceToken* _stReplace = nullptr;
    TSourceToken* _stPublic = nullptr;
    TSourceToken* _stSynonym = nullptr;
    TSourceToken* _stFor = nullptr;
    TLz_Attr* _ndSynonymName = nullptr;
    TLz_Attr* _ndForName = nullptr;
};

class _TOracleCreateMaterializedViewStmt : public TLz_Node {
public:
    explicit _TOracleCreateMaterializedViewStmt(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_OracleCreateMaterializedViewStmt;
    }
    // Takes the clause holders of the grammar apart into the fields.
    void setElements(TSourceToken* p_stcreate, TSourceToken* p_stmaterialized, TSourceToken* p_stview,
                     TLz_Attr* p_ndmaterializedview, TLz_Node* p_ndviewclause, TLz_Node* p_ndschemaobjecttype,
                     TLz_Node* p_onprebuilttable, TLz_Node* p_ndphysical_properties,
                     TLz_Node* p_ndmaterialized_view_props, TLz_Node* p_nduisngindexclause,
                     TLz_Node* p_ndcreate_mv_refresh, TLz_Node* p_ndforupdate, TLz_Node* p_ndquerywrite,
                     TSourceToken* p_stAs, TLz_Node* p_ndquery);

    TSourceToken* _stCreate = nullptr;
    TSourceToken* _stMaterialized = nullptr;
    TSourceToken* _stView = nullptr;
    TLz_Attr* _ndMaterializedView = nullptr;
    TLz_Node* _ndAliasClauses = nullptr;
    TSourceToken* _stOf = nullptr;
    TLz_Attr* _ndSchema_object_type = nullptr;
    TSourceToken* _stOn = nullptr;
    TSourceToken* _stPrebuilt = nullptr;
    TSourceToken* _stTable = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stReduced = nullptr;
    TSourceToken* _stPrecision = nullptr;
    TLz_Node* _ndPhysical_properties = nullptr;
    TLz_Node* _ndParallelClause = nullptr;
    TSourceToken* _stCache = nullptr;
    TSourceToken* _stBuild = nullptr;
    TSourceToken* _stimmediate_or_deferred = nullptr;
    TLz_Node* _ndUsingIndexClause = nullptr;
    TLz_Node* _ndCreateMvRefresh = nullptr;
    TSourceToken* _stFor = nullptr;
    TSourceToken* _stUpdate = nullptr;
    TSourceToken* _stDisable_or_Enable = nullptr;
    TSourceToken* _stQuery = nullptr;
    TSourceToken* _stRewrite = nullptr;
    TSourceToken* _stAs = nullptr;
    TLz_Node* _ndQuery = nullptr;
};

class _TOracleCreateMaterializedViewLogStmt : public TLz_Node {
public:
    explicit _TOracleCreateMaterializedViewLogStmt(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_OracleCreateMaterializedViewLogStmt;
    }
    // The WITH holder gives token1 WITH and list1 the items; the new-values holder token1 ..
    // token3 INCLUDING/EXCLUDING, NEW, VALUES.
    void setElements(TSourceToken* p_stcreate, TSourceToken* p_stmaterialized, TSourceToken* p_stview,
                     TSourceToken* p_stLog, TSourceToken* p_stOn, TLz_Attr* p_ndTableName,
                     TLz_List* p_lstCreatematerializedviewlog_options, TLz_Node* p_ndParallel_clause,
                     TLz_DummyNode* p_creatematerializedviewlog_with, TLz_DummyNode* p_opt_new_values_clause);

    TSourceToken* _stCreate = nullptr;
    TSourceToken* _stMaterialized = nullptr;
    TSourceToken* _stView = nullptr;
    TSourceToken* _stLog = nullptr;
    TSourceToken* _stOn = nullptr;
    TLz_Attr* _ndTablename = nullptr;
    TLz_List* _lstCreatematerializedviewlog_options = nullptr;
    TLz_Node* _ndParallel_clause = nullptr;
    TSourceToken* _stWith = nullptr;
    TLz_List* _lstCreatematerializedviewlog_withoptions = nullptr;
    TSourceToken* _stIncluding_or_Excluding = nullptr;
    TSourceToken* _stNew = nullptr;
    TSourceToken* _stValue = nullptr;
};

// ---- clause nodes

// ( item, item ... ): one item a line, each comma ending the line before.
class _TOracleViewAliasClause : public _TOracleElement {
public:
    explicit _TOracleViewAliasClause(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleViewAliasClause;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    int DoParse(TCustomSqlStatement* psql) override;

    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_List* _lstItems = nullptr;
};

// An alias with its inline constraints, or an out-of-line constraint.
class _TOracleViewAliasItem : public _TOracleElement {
public:
    explicit _TOracleViewAliasItem(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleViewAliasItem;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    int DoParse(TCustomSqlStatement* psql) override;

    TSourceToken* _stAlias = nullptr;
    TLz_List* _lstColConstraints = nullptr;
    TLz_Node* _ndTableConstraint = nullptr;
};

// NEVER REFRESH, or REFRESH option ...
class _TOracleCreate_mv_refresh : public _TOracleElement {
public:
    explicit _TOracleCreate_mv_refresh(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleCreate_mv_refresh;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stNever = nullptr;
    TSourceToken* _stRefresh = nullptr;
    TLz_List* _lstOptions = nullptr;
};

// One refresh option; the USING items are holders whose token1 .. token8 are their words.
class _TOracleCreate_mv_refresh_option : public _TOracleElement {
public:
    explicit _TOracleCreate_mv_refresh_option(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleCreate_mv_refresh_option;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stFast = nullptr;
    TSourceToken* _stComplete = nullptr;
    TSourceToken* _stForce = nullptr;
    TSourceToken* _stOn = nullptr;
    TSourceToken* _stDemand = nullptr;
    TSourceToken* _stCommit = nullptr;
    TSourceToken* _stStart = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stNext = nullptr;
    TSourceToken* _stPrimary = nullptr;
    TSourceToken* _stKey = nullptr;
    TSourceToken* _stRowid = nullptr;
    TSourceToken* _stUsing = nullptr;
    TLz_Node* _ndStartWithDate = nullptr;
    TLz_Node* _ndNextDate = nullptr;
    TLz_List* _lstUsingItems = nullptr;
};

// One storage option of a materialized-view log: physical attributes, logging, TABLESPACE
// name, or CACHE / NOCACHE.
class _TOracleCreatematerializedviewlog_option : public _TOracleElement {
public:
    explicit _TOracleCreatematerializedviewlog_option(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleCreatematerializedviewlog_option;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    TLz_Node* _ndPhysical_attributes_clause = nullptr;
    TLz_Node* _ndLogging_clause = nullptr;
    TSourceToken* _stTablespace = nullptr;
    TSourceToken* _stTablespaceName = nullptr;
    TSourceToken* _stCache = nullptr;
};

// One item of the WITH list: OBJECT ID, PRIMARY KEY, ROWID, SEQUENCE or ( columns ).
class _TOracleCreatematerializedviewlog_withoption : public _TOracleElement {
public:
    explicit _TOracleCreatematerializedviewlog_withoption(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleCreatematerializedviewlog_withoption;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stObject = nullptr;
    TSourceToken* _stId = nullptr;
    TSourceToken* _stPrimary = nullptr;
    TSourceToken* _stKey = nullptr;
    TSourceToken* _stRowid = nullptr;
    TSourceToken* _stSequence = nullptr;
    TSourceToken* _stComma = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_List* _lstColumns = nullptr;
};
