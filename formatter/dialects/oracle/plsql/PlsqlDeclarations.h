// The declarations of a declaration section: variables, constants, subtypes, exceptions and
// PRAGMA EXCEPTION_INIT (TLzPlsql_VarDeclStmt, told apart by its kind), cursors and REF CURSOR
// types (TLzPlsql_CursorDeclStmt) with their parameters (TLzPlsql_CursorParamDecl), and the
// ":=" / DEFAULT clause of a value (TLzPlsql_opt_declaration_expr).
#pragma once

#include "dialects/oracle/plsql/PlsqlBase.h"

class TLz_TypeName;
class TLz_DummyNode;
class TLz_Attr;

enum TDeclStmtType : int { dstVar, dstConst, dstSubtype, dstException, dstExcepInit, dstType, dstPragma };

class TLzPlsql_opt_declaration_expr : public TLzPlsql_Node {
public:
    explicit TLzPlsql_opt_declaration_expr(TLzComponent* AOwner = nullptr);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    void ppv3_space() override;
    void ppv3_subnodes() override;
    int DoParse(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TLz_Node* _expr = nullptr;
    int _mode = 0;
};

class TLzPlsql_VarDeclStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_VarDeclStmt(TDbVendor pDbVendor);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    void ppv3_subnodes() override;
    void ppv3_addaligntokens() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    std::u16string VarNameAsText();
    std::u16string VarNameAsPrettyText();
    TLz_TypeName* VarDataType();
    bool IsNotNull();

    bool FIsNotNull = false;
    std::u16string FVarName;
    TLz_TypeName* FVarDataType = nullptr;
    std::u16string FVarNameAsText;
    std::u16string FVarNameAsPrettyText;
    TSourceToken* _varname = nullptr;
    TLz_TypeName* _typename = nullptr;
    bool _notnull = false;
    TLz_Node* _declaration_expr = nullptr;
    TDeclStmtType _declType = dstVar;
    TLz_DummyNode* _notnullnode = nullptr;
    TSourceToken* _stRange = nullptr;
    TLz_Node* _ndBoundClause = nullptr;
};

class TLzPlsql_CursorParamDecl : public TLzPlsql_Node {
public:
    explicit TLzPlsql_CursorParamDecl(TLzComponent* AOwner = nullptr);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    void ppv3_subnodes() override;
    void ppv3_addaligntokens() override;
    int ResetNodes() override;

    TSourceToken* _parametername = nullptr;
    TLz_Node* _datatype = nullptr;
    TLz_Node* _declaration_expr = nullptr;
    TSourceToken* _isin = nullptr;
};

class TLzPlsql_CursorDeclStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_CursorDeclStmt(TDbVendor pDbVendor);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TSourceToken* _cursorname = nullptr;
    TLz_DummyNode* _cursor_parameters_declaration = nullptr;
    TLz_Node* _returntype = nullptr;
    // The query: a statement object owned by the unit, as every statement object of a parse.
    TLz_Node* _selectstmt = nullptr;
    bool _isref = false;
    TLz_Node* _refqname = nullptr;
    TSourceToken* _istoken = nullptr;
    TSourceToken* _returntoken = nullptr;
    TSourceToken* _reftoken = nullptr;
    TSourceToken* _cursortoken = nullptr;
};
