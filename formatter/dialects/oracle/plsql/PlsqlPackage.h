// Packages and the pragmas of a declaration section. TLzPlsql_Package is a package's
// public part (CREATE PACKAGE) or its body (the root of a CREATE PACKAGE [BODY] unit): its items one a line,
// IndentLen further in, and for a body the initialization part after BEGIN.
// TLzPlsql_PragmaDeclStmt is PRAGMA AUTONOMOUS_TRANSACTION, SERIALLY_REUSABLE,
// RESTRICT_REFERENCES(...), TIMESTAMP('...') or INLINE(...) (EXCEPTION_INIT is a variable
// declaration).
#pragma once

#include <memory>

#include "dialects/oracle/plsql/PlsqlBase.h"

class TLz_Attr;
class TLzCustomExpression;
class TlzPlsql_ProcSect;

class TLzPlsql_Package : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_Package(TDbVendor pDbVendor);
    ~TLzPlsql_Package() override;

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TLz_Attr* _package_name() const { return _fpackage_name; }
    // Stores the name and marks its last token a package.
    void Set_package_name(TLz_Attr* v);

    TLz_Attr* _fpackage_name = nullptr;
    int _isCreate = 2;
    TLz_Node* _CreateNode = nullptr;
    TSourceToken* _isas = nullptr;
    TLz_Node* _opt_authid = nullptr;
    TLz_List* _definitions = nullptr;
    bool _isBody = false;
    TLz_List* _proc_sect = nullptr;
    TLz_List* _opt_exception_clause = nullptr;
    TSourceToken* _opt_labelname = nullptr;
    TSourceToken* _tokenexception = nullptr;
    TSourceToken* _stBegin = nullptr;
    TSourceToken* _stEnd = nullptr;
    // The public part's heading words (AUTHID, ACCESSIBLE BY) in source order.
    TLz_DummyNode* _words = nullptr;
    std::unique_ptr<TlzPlsql_ProcSect> procsect;

private:
    // Whether item i is set one empty line apart from item i + 1.
    bool WantsEmptyLineAfter(int i) const;
};

class TLzPlsql_PragmaDeclStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_PragmaDeclStmt(TDbVendor pDbVendor);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TLz_List* _name_list = nullptr;
    TLzCustomExpression* NameListExpr = nullptr;
    bool _istimestamp = false;
    // The arguments of PRAGMA INLINE (expressions, commas in TokenBefore).
    TLz_List* _arg_list = nullptr;
};
