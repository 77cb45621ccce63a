// LOB storage of Oracle CREATE TABLE: LOB ( columns ) STORE AS [segment] [( parameters )], held
// as a column property of the table properties. The texts are written from the tokens' source
// texts.
#pragma once

#include <string>

#include "tree/OracleElement.h"

class TLz_List;
class _TOracleStorageClause;

// ENABLE|DISABLE STORAGE IN ROW, CHUNK n, PCTVERSION n, FREEPOOLS n, CACHE, NOCACHE, the
// SecureFile words
class _TOracleLob_parameters_item : public _TOracleElement {
public:
    explicit _TOracleLob_parameters_item(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleLob_parameters_item;
    }
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override { return GetAsText(); }
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // 1 ENABLE STORAGE IN ROW, 2 DISABLE STORAGE IN ROW, 3 CHUNK, 4 PCTVERSION, 5 FREEPOOLS,
    // 6 NOCACHE, 7 CACHE, 8 LOGGING, NOLOGGING or FILESYSTEM_LIKE_LOGGING, 9 a SecureFile word
    // with the level it takes (COMPRESS HIGH, RETENTION MIN 3600, DEDUPLICATE ...).
    int itemtype = 0;
    TSourceToken* _stOption = nullptr;
    TSourceToken* _stOptionValue = nullptr;
    TSourceToken* _stOptionValue2 = nullptr;
    TSourceToken* _stLogging = nullptr;
    TSourceToken* _stEnable = nullptr;
    TSourceToken* _stDisable = nullptr;
    TSourceToken* _stStorage = nullptr;
    TSourceToken* _stIn = nullptr;
    TSourceToken* _stRow = nullptr;
    TSourceToken* _stChunk = nullptr;
    TSourceToken* _stChunkValue = nullptr;
    TSourceToken* _stPctversion = nullptr;
    TSourceToken* _stPctversionValue = nullptr;
    TSourceToken* _stFreepools = nullptr;
    TSourceToken* _stFreepoolsValue = nullptr;
    TSourceToken* _stNocache = nullptr;
    TSourceToken* _stCache = nullptr;
};

// [TABLESPACE name] [lob parameters] [storage clause], in one of six forms (itemtype 1 .. 6):
// 1 TABLESPACE, 2 TABLESPACE + parameters, 3 TABLESPACE + parameters + storage, 4 parameters,
// 5 parameters + storage, 6 storage.
class _TOracleLob_Storage_parameters_item : public _TOracleElement {
public:
    explicit _TOracleLob_Storage_parameters_item(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleLob_Storage_parameters_item;
    }
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override { return GetAsText(); }
    void Iterate(TLzVisitorAbs* pVisitor) override;

    int itemtype = 0;
    TSourceToken* _stTableSpace = nullptr;
    TSourceToken* _stTableSpaceName = nullptr;
    TLz_List* _lstLob_parameters = nullptr;
    _TOracleStorageClause* _ndStorage_clause = nullptr;
};

class _TOracleLob_storage_clause : public _TOracleElement {
public:
    explicit _TOracleLob_storage_clause(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleLob_storage_clause;
    }
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override { return GetAsText(); }
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stLob = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stLparen2 = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stRparen2 = nullptr;
    TSourceToken* _stStore = nullptr;
    TSourceToken* _stAs = nullptr;
    TSourceToken* _stLob_segname = nullptr;
    TSourceToken* _stFileKind = nullptr;  // SECUREFILE or BASICFILE before the segment name
    TLz_List* _lstLob_items = nullptr;  // column-name tokens, each later one with its comma as TokenBefore
    _TOracleLob_Storage_parameters_item* _ndLob_storage_parameters = nullptr;
};

// A column property of the table properties; ItemType 1 is a LOB storage clause.
class _TOraclecolumn_properties : public _TOracleElement {
public:
    explicit _TOraclecolumn_properties(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_Oraclecolumn_properties;
    }
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override { return GetAsText(); }
    void Iterate(TLzVisitorAbs* pVisitor) override;

    int ItemType = 0;
    _TOracleLob_storage_clause* _ndLob_storage_clause = nullptr;
};
