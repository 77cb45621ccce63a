// User-defined collection and record types: TYPE t IS TABLE OF ... [INDEX BY ...]
// (TLzPlsql_TableTypeDefStmt), TYPE t IS VARRAY(n) OF ... (TLzPlsql_VarrayTypeDefStmt), both
// also as CREATE TYPE units, and TYPE r IS RECORD (...) with its fields (TLzPlsql_RecordTypeDefStmt,
// TLzPlsql_FieldDecl) and the INDEX BY clause (TLzPlSql_TableTypeDef_IndexBy). The bounds of a
// FORALL (TLzPlSql_bounds_clause) are with FORALL.
#pragma once

#include "dialects/oracle/plsql/PlsqlBase.h"

class TLz_TypeName;
class TLz_DummyNode;

class TLzPlsql_TableTypeDefStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_TableTypeDefStmt(TDbVendor pDbVendor);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    int ResetNodes() override;

    TLz_Node* _qualified_name = nullptr;
    TSourceToken* _isas = nullptr;
    bool _notnull = false;
    TLz_DummyNode* _notnullnode = nullptr;
    TLz_TypeName* _element_type = nullptr;
    TLz_Node* _indexbybinaryinteger = nullptr;
    TSourceToken* _stOid = nullptr;
    TSourceToken* _stObjectIdentifier = nullptr;
    TLz_Node* _ndCreateOrReplace = nullptr;
    // AUTHID and its word of a CREATE TYPE unit (a holder), nil elsewhere.
    TLz_DummyNode* _authid = nullptr;
};

class TLzPlsql_VarrayTypeDefStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_VarrayTypeDefStmt(TDbVendor pDbVendor);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    int ResetNodes() override;

    TLz_Node* _qualified_name = nullptr;
    TSourceToken* _isas = nullptr;
    TSourceToken* _arraylength = nullptr;
    bool _notnull = false;
    TLz_DummyNode* _notnullnode = nullptr;
    TLz_TypeName* _element_type = nullptr;
    int _subtype = 1;
    TSourceToken* _stOid = nullptr;
    TSourceToken* _stObjectIdentifier = nullptr;
    TLz_Node* _ndCreateOrReplace = nullptr;
    TLz_DummyNode* _authid = nullptr;
};

class TLzPlsql_RecordTypeDefStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_RecordTypeDefStmt(TDbVendor pDbVendor);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TLz_Node* _qualified_name = nullptr;
    TLz_List* _field_declartions = nullptr;
};

class TLzPlsql_FieldDecl : public TLzPlsql_Node {
public:
    explicit TLzPlsql_FieldDecl(TLzComponent* AOwner = nullptr);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    void ppv3_subnodes() override;
    void ppv3_addaligntokens() override;
    int DoParse(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TSourceToken* _field_name = nullptr;
    TLz_TypeName* _plsql_datatype = nullptr;
    bool _isnotnull = false;
    TLz_DummyNode* _isnotnullnode = nullptr;
    TLz_Node* _opt_declaration_expr = nullptr;
};

class TLzPlSql_TableTypeDef_IndexBy : public TLzPlsql_Node {
public:
    explicit TLzPlSql_TableTypeDef_IndexBy(TLzComponent* AOwner = nullptr);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    // Nothing to parse: the key type is a type word.
    int DoParse(TCustomSqlStatement*) override { return 0; }

    TLz_Node* _ndType = nullptr;
    TSourceToken* _stIndex = nullptr;
    TSourceToken* _stBy = nullptr;
};

