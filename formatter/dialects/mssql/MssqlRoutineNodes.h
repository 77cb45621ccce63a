// Parse nodes of the T-SQL routine definitions: CREATE / ALTER PROCEDURE, FUNCTION and TRIGGER,
// the parameter declarations procedures and functions share and their WITH options. The grammar
// fills them; the statement classes of MssqlRoutineStatements.h read them.
#pragma once

#include <cstdint>

#include "dialects/mssql/MssqlStmtWrapper.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_TypeName;

// @name [AS] type [VARYING [( n )]] [= default] [OUTPUT | OUT | READONLY].
class _TMssql_opt_declaration_expr : public _TMssqlElement {
public:
    explicit _TMssql_opt_declaration_expr(TLzComponent* AOwner = nullptr);
    void CreatePP() override;  // defined with its printer
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    TLz_Node* _expr = nullptr;
    TSourceToken* _equal = nullptr;
    TSourceToken* _stVarying = nullptr;
    TSourceToken* _stOut = nullptr;
    TLz_DummyNode* _ndVaryingPrecison = nullptr;
};

class _TMssql_ParameterDecl : public _TMssqlElement {
public:
    explicit _TMssql_ParameterDecl(TLzComponent* AOwner = nullptr);
    void CreatePP() override;  // defined with its printer
    TSourceToken* GetStartToken() override { return _parameter_name; }
    TSourceToken* GetEndToken() override;
    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_addaligntokens() override;
    void ppv3_subnodes() override;
    // Marks the default value for the statement.
    int DoParse(TCustomSqlStatement* psql) override;

    TSourceToken* _parameter_name = nullptr;
    TLz_TypeName* _datatype = nullptr;
    TSourceToken* _stCursor = nullptr;  // CURSOR in place of a type (an output cursor)
    _TMssql_opt_declaration_expr* _opt_declaration_expr = nullptr;
    TSourceToken* _stAs = nullptr;
};

// WITH option, ...: each option a carrier whose words are its raw tokens (int1: 1 RECOMPILE,
// 2 ENCRYPTION, 3 the others).
class _TMssqlWithFunctionOption : public _TMssqlElement {
public:
    explicit _TMssqlWithFunctionOption(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stWith; }
    TSourceToken* GetEndToken() override;
    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stWith = nullptr;
    TLz_List* _lstOptions = nullptr;
};

// The parts every routine header has: CREATE [OR ALTER] or ALTER, the routine's name, its
// parameters and options.
class _TMssqlRoutineElement : public _TMssqlElement {
public:
    explicit _TMssqlRoutineElement(TLzComponent* AOwner = nullptr) : _TMssqlElement(AOwner) {}
    TSourceToken* GetStartToken() override { return _col; }

    TSourceToken* _col = nullptr;     // CREATE or ALTER
    TSourceToken* _stOr = nullptr;    // OR of CREATE OR ALTER
    TSourceToken* _stAlter = nullptr; // ALTER of CREATE OR ALTER
    TLz_Node* _opt_createprocedure_withopt = nullptr;
    TLz_List* _procedure_parameters_declaration = nullptr;
};

// Raw tokens: the ";" of a numbered header, the "(" and ")" of a parenthesised one, then AS.
class _TMssqlCreateProcedure : public _TMssqlRoutineElement {
public:
    explicit _TMssqlCreateProcedure(TLzComponent* AOwner = nullptr);
    TSourceToken* GetEndToken() override;
    // The parentheses and AS by the raw tokens' fixed layout (nullptr when absent).
    TSourceToken* LeftParen();
    TSourceToken* RightParen();
    TSourceToken* AsWord();

    TSourceToken* _prockeyword = nullptr;
    TLz_Attr* _procedurename = nullptr;
    int _opt_createprocedure_forrep = 0;
    TLz_DummyNode* _opt_createprocedure_forrep_node = nullptr;
    TLz_List* _procSect = nullptr;
    TSourceToken* _groupnumber = nullptr;
    bool _withparens = false;
    TSourceToken* _stExternal = nullptr;
    TSourceToken* _stName = nullptr;
    TLz_Attr* _ndMethodName = nullptr;
};

enum TLzUDFType : std::uint8_t { uftScalar = 1, uftInlineTableValued = 2, uftMultiStatementTableValued = 3 };

// Raw tokens: FUNCTION, "(", ")", RETURNS.
class _TMssqlCreateFunction : public _TMssqlRoutineElement {
public:
    explicit _TMssqlCreateFunction(TLzComponent* AOwner = nullptr);
    TSourceToken* GetEndToken() override;

    TLz_Attr* _functionname = nullptr;
    TLz_Node* _stmt = nullptr;       // the body: a block or a RETURN node
    _TMssqlStmt* _bodyWrapper = nullptr;  // the body wrapped for its statement object
    TLz_TypeName* _returntype = nullptr;
    TLzUDFType _functiontype = uftScalar;
    int _bodytype = 1;
    TSourceToken* _withas = nullptr;
    TLz_DummyNode* _table = nullptr;  // TABLE (int1 2), or @var TABLE ( elements ) (int1 3)
};

enum TMssqlTriggerType : std::uint8_t { mttDMLTrigger = 0, mttDDLTrigger = 1, mttLogonTrigger = 2 };

class _TMssqlCreatetrigger : public _TMssqlElement {
public:
    explicit _TMssqlCreatetrigger(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stCreate; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _stCreate = nullptr;
    TSourceToken* _stOr = nullptr;
    TSourceToken* _stAlter = nullptr;
    TSourceToken* _stTrigger = nullptr;
    TSourceToken* _stOn = nullptr;
    TSourceToken* _stDatabase = nullptr;
    TSourceToken* _stAs = nullptr;
    TLz_DummyNode* _ndForafterinstead = nullptr;
    TLz_Attr* _ndTriggername = nullptr;
    TLz_Attr* _ndTableName = nullptr;
    TLz_DummyNode* _ndOptWithencryption = nullptr;
    TLz_DummyNode* _ndWithAppend = nullptr;
    TLz_DummyNode* _ndNotForReplication = nullptr;
    TLz_DummyNode* _ndOptIfupdatecolumn = nullptr;
    TLz_DummyNode* _ndOptIfcolumnsupdated = nullptr;
    TLz_List* _stmts = nullptr;
    TLz_List* _ndInsertdeleteupdate = nullptr;
    TMssqlTriggerType triggerType = mttDMLTrigger;
    TLz_DummyNode* _ndwith_ddl_trigger_option_list = nullptr;
    TLz_List* _lstevent_type_group_list = nullptr;
};
