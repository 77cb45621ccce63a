// The physical storage clauses of Oracle DDL: physical properties, segment attributes (items of
// physical attributes, TABLESPACE, logging and compression), physical attributes (PCTFREE,
// PCTUSED, INITRANS, MAXTRANS, STORAGE) and the storage clause. Each node visits its tokens in
// source order and gives its clause text; the storage clause and the attribute lists also lay
// their items out one per line.
#pragma once

#include <string>

#include "tree/OracleElement.h"

class TLz_List;

// The pretty texts of a list's nodes one after another, each after the first on a line of its
// own; and the walk over the nodes.
std::u16string ClauseItemsOnLines(TLz_List* items);
void VisitClauseItems(TLz_List* items, TLzVisitorAbs* pVisitor);

class _TOracleLoggingClause : public _TOracleElement {
public:
    explicit _TOracleLoggingClause(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleLoggingClause;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stLogging = nullptr;
};

// COMPRESS [n], NOCOMPRESS, COMPRESS FOR ALL OPERATIONS, COMPRESS FOR DIRECT_LOAD OPERATIONS:
// the words in token order.
class _TOracleKey_table_compression : public _TOracleElement {
public:
    explicit _TOracleKey_table_compression(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleKey_table_compression;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stRowStore[2] = {nullptr, nullptr};  // ROW STORE before COMPRESS BASIC | ADVANCED
    TSourceToken* _stCompress = nullptr;
    TSourceToken* _stCompressValue = nullptr;
    TSourceToken* _stFor = nullptr;
    TSourceToken* _stAll = nullptr;
    TSourceToken* _stDirect_Load = nullptr;
    TSourceToken* _stOperations = nullptr;
};

// STORAGE ( item ... ); each item a holder: int1 the item's keyword code, token1 .. token3 its words.
class _TOracleStorageClause : public _TOracleElement {
public:
    explicit _TOracleStorageClause(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleStorageClause;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    TSourceToken* _stStorage = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_List* _lstItems = nullptr;
};

class _TOraclePhysical_attributes_clause_item : public _TOracleElement {
public:
    explicit _TOraclePhysical_attributes_clause_item(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OraclePhysical_attributes_clause_item;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    TSourceToken* _stAttrName = nullptr;
    TSourceToken* _stAttrValue = nullptr;
    _TOracleStorageClause* _ndStorage = nullptr;
};

class _TOraclePhysical_attributes_clause : public _TOracleElement {
public:
    explicit _TOraclePhysical_attributes_clause(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OraclePhysical_attributes_clause;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    TLz_List* _lstItems = nullptr;
};

// Exactly one of: physical attributes, TABLESPACE name, logging, compression.
class _TOracleSegment_attributes_clause_item : public _TOracleElement {
public:
    explicit _TOracleSegment_attributes_clause_item(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleSegment_attributes_clause_item;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    TSourceToken* _stTablespace = nullptr;
    TSourceToken* _stTablespaceName = nullptr;
    _TOracleLoggingClause* _ndLogging_clause = nullptr;
    _TOraclePhysical_attributes_clause* _ndPhysical_attributes_clause = nullptr;
    _TOracleKey_table_compression* _ndCompress = nullptr;
    // SEGMENT CREATION IMMEDIATE | DEFERRED, an item of its own.
    TSourceToken* _stSegment = nullptr;
    TSourceToken* _stCreation = nullptr;
    TSourceToken* _stCreationMode = nullptr;
};

class _TOracleSegment_attributes_clause : public _TOracleElement {
public:
    explicit _TOracleSegment_attributes_clause(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleSegment_attributes_clause;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    TLz_List* _lstItems = nullptr;
};

class _TOracleExternal_table_clause;
class _TOracleIndex_org_table_clause;

// The physical properties of CREATE TABLE: segment attributes, ORGANIZATION HEAP | INDEX |
// EXTERNAL with their clauses, or CLUSTER name ( columns ).
class _TOraclePhysical_properties : public _TOracleElement {
public:
    explicit _TOraclePhysical_properties(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OraclePhysical_properties;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    TSourceToken* _stOrganization = nullptr;
    TSourceToken* _stHeap = nullptr;
    TSourceToken* _stIndex = nullptr;
    TSourceToken* _stExternal = nullptr;
    TSourceToken* _stCluster = nullptr;
    TSourceToken* _stClusterName = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_List* _lstColumnList = nullptr;  // name tokens, each later one with its comma as TokenBefore
    _TOracleSegment_attributes_clause* _ndSegment_attributes_clause = nullptr;
    TLz_Node* _ndTable_compression = nullptr;
    _TOracleExternal_table_clause* _ndExternal_table_clause = nullptr;
    _TOracleIndex_org_table_clause* _ndIndex_org_table_clause = nullptr;
};

// PARALLEL [n] or NOPARALLEL.
class _TOracleParallel_clause : public _TOracleElement {
public:
    explicit _TOracleParallel_clause(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleParallel_clause;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stParallel = nullptr;
    TSourceToken* _stValue = nullptr;
};

// The table properties of CREATE TABLE: CACHE or NOCACHE, a parallel clause, or one or more
// column properties (LOB storage clauses), each of these on a line of its own; then the further
// properties written after them (word runs that begin lines of their own).
class _TOracleCreate_table_properties : public _TOracleElement {
public:
    explicit _TOracleCreate_table_properties(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleCreate_table_properties;
    }
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override { return GetAsText(); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;

    TSourceToken* _stCache = nullptr;
    _TOracleParallel_clause* _ndParallelClause = nullptr;
    TLz_List* _lstColumn_properties = nullptr;
    TLz_List* _lstMoreProperties = nullptr;
};
