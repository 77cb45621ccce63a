// The two table organizations of Oracle CREATE TABLE that carry more than a keyword: ORGANIZATION
// INDEX with its index-organized clause (PCTTHRESHOLD, MAPPING TABLE / NOMAPPING, [INCLUDING c]
// OVERFLOW [segment attributes]) and ORGANIZATION EXTERNAL with its external clause (access
// driver, default directory, access parameters, locations, reject limit). Each node visits its
// tokens in source order and gives its clause text.
#pragma once

#include <string>

#include "tree/OracleElement.h"

class TLz_List;
class TSourceTokenList;
class _TOracleKey_table_compression;
class _TOracleSegment_attributes_clause;

class _TOracleMapping_table_clause : public _TOracleElement {
public:
    explicit _TOracleMapping_table_clause(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleMapping_table_clause;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stMapping = nullptr;  // MAPPING or NOMAPPING
    TSourceToken* _stTable = nullptr;
};

// [INCLUDING column] OVERFLOW [segment attributes]
class _TOracleIndex_org_overflow_clause : public _TOracleElement {
public:
    explicit _TOracleIndex_org_overflow_clause(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleIndex_org_overflow_clause;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stOverflow = nullptr;
    TSourceToken* _stIncluding = nullptr;
    TSourceToken* _stColumnName = nullptr;
    _TOracleSegment_attributes_clause* _ndSegment_attributes_clause = nullptr;
};

// One of: PCTTHRESHOLD n, a mapping table clause, an overflow clause.
class _TOracleIndex_org_table_clause_item : public _TOracleElement {
public:
    explicit _TOracleIndex_org_table_clause_item(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleIndex_org_table_clause_item;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stPctThreshold = nullptr;
    TSourceToken* _stValue = nullptr;
    _TOracleMapping_table_clause* _ndMapping_table_clause = nullptr;
    _TOracleKey_table_compression* _ndKey_compression = nullptr;
    _TOracleIndex_org_overflow_clause* _ndIndex_org_overflow_clause = nullptr;
};

// The items one per line.
class _TOracleIndex_org_table_clause : public _TOracleElement {
public:
    explicit _TOracleIndex_org_table_clause(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleIndex_org_table_clause;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    TLz_List* _lstItems = nullptr;
};

// [directory :] 'file'
class _TOracleDirectory_location : public _TOracleElement {
public:
    explicit _TOracleDirectory_location(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleDirectory_location;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stDirectoryName = nullptr;
    TSourceToken* _stColon = nullptr;
    TSourceToken* _stLocation_specifier = nullptr;
};

// The unparsed text of ACCESS PARAMETERS ( ... ): every token between the parentheses, blanks,
// line breaks and comments included. Its lines stay the lines they were written on.
class _TOracleOpaque_format_spec : public _TOracleElement {
public:
    explicit _TOracleOpaque_format_spec(TLzComponent* AOwner = nullptr);
    ~_TOracleOpaque_format_spec() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;

    TSourceTokenList* _lstTokens = nullptr;
};

// DEFAULT DIRECTORY d [ACCESS PARAMETERS ( opaque ) | ACCESS PARAMETERS USING CLOB query]
// LOCATION ( location, ... )
class _TOracleExternal_data_properties : public _TOracleElement {
public:
    explicit _TOracleExternal_data_properties(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleExternal_data_properties;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    // Reads the USING CLOB query into a select statement of the calling statement (which frees
    // it); a second run replaces the one made before.
    int DoParse(TCustomSqlStatement* psql) override;

    TSourceToken* _stDefault = nullptr;
    TSourceToken* _stDirectory = nullptr;
    TSourceToken* _stDirectoryName = nullptr;
    TSourceToken* _stLocation = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stLparen2 = nullptr;
    TSourceToken* _stRparen2 = nullptr;
    TSourceToken* _stAccess = nullptr;
    TSourceToken* _stParameters = nullptr;
    TSourceToken* _stUsing = nullptr;
    TSourceToken* _stCLob = nullptr;
    TLz_Node* _ndQuery = nullptr;
    _TOracleOpaque_format_spec* _ndOpaque_format_spec = nullptr;
    TLz_List* _lstDirectory_location_list = nullptr;
    // The query, a select statement of the CREATE TABLE's model (made by DoParse, which the
    // statement layer defines).
    TLz_Node* SelectStmt = nullptr;
};

// ( [TYPE driver] data properties ) [REJECT LIMIT n | UNLIMITED]
class _TOracleExternal_table_clause : public _TOracleElement {
public:
    explicit _TOracleExternal_table_clause(TLzComponent* AOwner = nullptr) : _TOracleElement(AOwner)
    {
        FNodetype = T_OracleExternal_table_clause;
    }
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The data properties begin a line one column inside "(", ")" and REJECT LIMIT lines of
    // their own.
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stType = nullptr;
    TSourceToken* _stReject = nullptr;
    TSourceToken* _stLimit = nullptr;
    TSourceToken* _stIconstAndUnlimited = nullptr;
    TSourceToken* _stAccess_driver_type = nullptr;
    _TOracleExternal_data_properties* _ndExternal_data_properties = nullptr;
};
