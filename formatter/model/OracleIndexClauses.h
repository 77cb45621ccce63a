// The Oracle clauses of an index: the index properties of CREATE INDEX and USING INDEX, the
// local and global partitioned index clauses with their partition, subpartition and storage
// parts, the domain and XMLIndex clauses with their LOCAL partition parameters, the index
// attributes and the EXCEPTIONS INTO clause. Each node keeps the tokens of its clause, writes the
// clause back as text (nested parts aligned under their first character, comma lists broken
// after each comma) and visits its tokens and children in source order.
#pragma once

#include <string>

#include "tree/OracleElement.h"

class TLz_Attr;
class TLz_List;

// Declares the constructor, the text and the walk of one clause class.
#define LZ_ORACLE_INDEX_CLAUSE(Class, Tag)                                               \
public:                                                                                   \
    explicit Class(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner) { FNodetype = Tag; } \
    std::u16string GetAsPrettyText() override;                                            \
    void Iterate(TLzVisitorAbs* pVisitor) override

// INDEXTYPE IS domain/XMLIndex clause, or one or two of the partitioned index clauses and the
// index attributes.
class _TOracleIndexProperties : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleIndexProperties, T_OracleIndexProperties);

    TSourceToken* _stIndexType = nullptr;
    TSourceToken* _stIs = nullptr;
    TLz_Node* domain_index_clause = nullptr;
    TLz_Node* XMLIndex_clause = nullptr;
    TLz_List* _lstOptions = nullptr;
};

// ---- partitioned indexes

class _TOracleLocal_partitioned_index : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleLocal_partitioned_index, T_OracleLocal_partitioned_index);

    TSourceToken* _stLocal = nullptr;
    TLz_Node* _ndOn_range_partitioned_table = nullptr;
    TLz_Node* _ndOn_list_partitioned_table = nullptr;
    TLz_Node* _ndOn_hash_partitioned_table = nullptr;
    TLz_Node* _ndOn_comp_partitioned_table = nullptr;
};

class _TOracleGlobal_partitioned_index : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleGlobal_partitioned_index, T_OracleGlobal_partitioned_index);

    TSourceToken* _stGlobal = nullptr;
    TSourceToken* _stPartition = nullptr;
    TSourceToken* _stBy = nullptr;
    TSourceToken* _stRange = nullptr;
    TSourceToken* _stHash = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stLparen2 = nullptr;
    TSourceToken* _stRparen2 = nullptr;
    TLz_List* _lstColumnList = nullptr;
    TLz_Node* _ndIndex_partitioning_clause = nullptr;
    TLz_Node* _ndindividual_hash_partitions = nullptr;
    TLz_Node* _ndhash_partitions_by_quantity = nullptr;
};

class _TOracleOn_range_partitioned_table : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleOn_range_partitioned_table, T_OracleOn_range_partitioned_table);

    TSourceToken* _stLParen = nullptr;
    TSourceToken* _stRParen = nullptr;
    TLz_List* _lstItems = nullptr;
};

// PARTITION [name] [segment attributes] [index subpartition clause]
class _TOracleOn_range_partitioned_table_item : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleOn_range_partitioned_table_item, T_OracleOn_range_partitioned_table_item);

    TSourceToken* _stPartition = nullptr;
    TSourceToken* _stPartitionName = nullptr;
    TLz_List* _lstOptions = nullptr;
    TLz_Node* _ndIndex_subpartition_clause = nullptr;
};

// STORE IN ( ... ) [( PARTITION ..., ... )]
class _TOracleOn_hash_partitioned_table : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleOn_hash_partitioned_table, T_OracleOn_hash_partitioned_table);

    TLz_Node* _ndStoreintablespace = nullptr;
    TSourceToken* _stLParen = nullptr;
    TSourceToken* _stRParen = nullptr;
    TLz_List* _lstItems = nullptr;
};

class _TOracleIndex_subpartition_clause : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleIndex_subpartition_clause, T_OracleIndex_subpartition_clause);

    TSourceToken* _stLParen = nullptr;
    TSourceToken* _stRParen = nullptr;
    TLz_Node* _ndStoreintablespace = nullptr;
    TLz_List* _lstIndex_subpartition_clause = nullptr;
};

// SUBPARTITION [name] [TABLESPACE name] [key compression]
class _TOracleOn_index_subpartition_clause_item : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleOn_index_subpartition_clause_item, T_OracleOn_index_subpartition_clause_item);

    TSourceToken* _stSubpartition = nullptr;
    TSourceToken* _stSubpartitionName = nullptr;
    TSourceToken* _stTablespace = nullptr;
    TSourceToken* _stTablespaceName = nullptr;
    TLz_Node* _ndKeyCompression = nullptr;
};

// ---- partition storage

// STORE IN ( tablespace, ... ): the names are tokens, each later one with its comma before it.
class _TOracleStoreintablespace : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleStoreintablespace, T_OracleStoreintablespace);

    TSourceToken* _stStore = nullptr;
    TSourceToken* _stIn = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_List* _lstTablespaces = nullptr;
};

class _TOracleOverflowstoreintablespace : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleOverflowstoreintablespace, T_OracleOverflowstoreintablespace);

    TSourceToken* _stOverflow = nullptr;
    TLz_Node* _ndStoreintablespace = nullptr;
};

// PARTITION [name] VALUES LESS THAN constant, ... [segment attributes]
class _TOracleIndex_partitioning_clause : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleIndex_partitioning_clause, T_OracleIndex_partitioning_clause);

    TSourceToken* _stPartition = nullptr;
    TSourceToken* _stPartitionName = nullptr;
    TSourceToken* _stValues = nullptr;
    TSourceToken* _stLess = nullptr;
    TSourceToken* _stThan = nullptr;
    TLz_List* _lstLiteralList = nullptr;
    TLz_Node* _ndSegment_attributes_clause = nullptr;
};

class _TOracleIndividual_hash_partitions : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleIndividual_hash_partitions, T_OracleIndividual_hash_partitions);

    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_List* _lstItems = nullptr;
};

class _TOracleIndividual_hash_partition_item : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleIndividual_hash_partition_item, T_OracleIndividual_hash_partition_item);

    TSourceToken* _stPartition = nullptr;
    TSourceToken* _stPartitionName = nullptr;
    TLz_Node* _ndPartitioning_storage_clause = nullptr;
};

// PARTITIONS quantity [store-in, compression or overflow store-in options]
class _TOracleHash_partitions_by_quantity : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleHash_partitions_by_quantity, T_OracleHash_partitions_by_quantity);

    TSourceToken* _stPartitions = nullptr;
    TSourceToken* _stHash_partition_quantity = nullptr;
    TLz_List* _lstHash_partitions_by_quantity_options = nullptr;
};

class _TOraclePartitioning_storage_clause : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOraclePartitioning_storage_clause, T_OraclePartitioning_storage_clause);

    TLz_List* _lstItems = nullptr;
};

// One of: TABLESPACE name, OVERFLOW, a table compression, a LOB partition storage, or
// VARRAY item STORE AS [SECUREFILE | BASICFILE] LOB segment.
class _TOraclePartitioning_storage_clause_item : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOraclePartitioning_storage_clause_item, T_OraclePartitioning_storage_clause_item);

    TSourceToken* _stTablespace = nullptr;
    TSourceToken* _stTablespaceName = nullptr;
    TSourceToken* _stOverflow = nullptr;
    TSourceToken* _stVarray = nullptr;
    TSourceToken* _stVarray_item = nullptr;
    TSourceToken* _stStore = nullptr;
    TSourceToken* _stAs = nullptr;
    TSourceToken* _stLob = nullptr;
    TSourceToken* _stLobSegname = nullptr;
    TSourceToken* _stLobstorefile = nullptr;
    TLz_Node* _ndKey_table_compression = nullptr;
    TLz_Node* _ndLOB_partitioning_storage = nullptr;
};

// LOB ( item ) STORE AS [SECUREFILE | BASICFILE] [segment] [( TABLESPACE name )]
class _TOracleLOB_partitioning_storage : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleLOB_partitioning_storage, T_OracleLOB_partitioning_storage);

    TSourceToken* _stLob = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stLobItem = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stStore = nullptr;
    TSourceToken* _stAs = nullptr;
    TSourceToken* _stLparen2 = nullptr;
    TSourceToken* _stRparen2 = nullptr;
    TSourceToken* _stTablespace = nullptr;
    TSourceToken* _stTablespaceName = nullptr;
    TSourceToken* _stLob_segname = nullptr;
    TSourceToken* _stLobstorefile = nullptr;
};

// ---- domain and XML indexes, index attributes, exceptions

// indextype [LOCAL ...] [parallel] [PARAMETERS ( 'string' )]
class _TOracleDomain_index_clause : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleDomain_index_clause, T_OracleDomain_index_clause);

    TSourceToken* _stIndextype = nullptr;
    TSourceToken* _stParameters = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stODCI_parameters = nullptr;
    TLz_Node* _ndLocal_domain_index_clause = nullptr;
    TLz_Node* _ndParallel_clause = nullptr;
};

// LOCAL [( PARTITION ..., ... )] of a domain index; the XMLIndex form shares the shape.
class _TOracleLocal_domain_index_clause : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleLocal_domain_index_clause, T_OracleLocal_domain_index_clause);

    TSourceToken* _stLocal = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_List* _lstParameters = nullptr;
};

class _TOraclelocal_XMLIndex_clause : public _TOracleLocal_domain_index_clause {
public:
    explicit _TOraclelocal_XMLIndex_clause(TLzComponent* AOwner = nullptr) : _TOracleLocal_domain_index_clause(AOwner)
    {
        FNodetype = T_Oraclelocal_XMLIndex_clause;
    }
};

// [XDB .] XMLINDEX [LOCAL ...] [parallel] [PARAMETERS ( 'string' )]
class _TOracleXMLIndex_clause : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleXMLIndex_clause, T_OracleXMLIndex_clause);

    TSourceToken* _stXMLIndex = nullptr;
    TSourceToken* _stParameters = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stXMLIndex_parameters = nullptr;
    TSourceToken* _stXDB = nullptr;
    TSourceToken* _stDot = nullptr;
    TLz_Node* _ndLocal_XMLIndex_clause = nullptr;
    TLz_Node* _ndParallel_clause = nullptr;
};

// PARTITION name [PARAMETERS 'string' | PARAMETERS ( 'string' )]
class _TOraclePartition_parameters_item : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOraclePartition_parameters_item, T_OraclePartition_parameters_item);

    TSourceToken* _stPartition = nullptr;
    TSourceToken* _stPartitionName = nullptr;
    TSourceToken* _stParameters = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stXMLIndex_parameters = nullptr;
};

class _TOracleIndexAttributes : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleIndexAttributes, T_OracleIndexAttributes);

    TLz_List* _lstItems = nullptr;
};

// Exactly one of: ONLINE/SORT/NOSORT/REVERSE/VISIBLE/INVISIBLE/COMPUTE STATISTICS (the second
// word in _stOptionSecond), physical attributes, logging, TABLESPACE name, key compression,
// parallel clause.
class _TOracleIndexAttribute : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleIndexAttribute, T_OracleIndexAttribute);

    TSourceToken* _stTablespace = nullptr;
    TSourceToken* _stTablespaceName = nullptr;
    TSourceToken* _stOption = nullptr;
    TSourceToken* _stOptionSecond = nullptr;
    TLz_Node* _ndPhysical_attributes_clause = nullptr;
    TLz_Node* _ndLogging_clause = nullptr;
    TLz_Node* _ndKey_compression = nullptr;
    TLz_Node* _ndParallel_clause = nullptr;
};

// EXCEPTIONS INTO table: its semantic pass marks the table.
class _TOracleExceptionsClause : public _TOracleElement {
    LZ_ORACLE_INDEX_CLAUSE(_TOracleExceptionsClause, T_OracleExceptionsClause);
    int DoParse(TCustomSqlStatement* psql) override;

    TSourceToken* _stExceptions = nullptr;
    TSourceToken* _stInto = nullptr;
    TLz_Attr* _ndTalbe = nullptr;
};

#undef LZ_ORACLE_INDEX_CLAUSE
