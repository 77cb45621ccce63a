// Procedures and functions: TLzPlsql_SubProgram (with a body, or an external implementation
// type after USING), TLzPlsql_ProcedureSpecStmt (a heading alone: a forward declaration, a
// member of a package's public part or of an object type) and their parameters
// (TLzPlsql_ParameterDecl). A subprogram is the root of CREATE PROCEDURE / FUNCTION units and an
// item of declaration sections, package bodies and type bodies.
//
// The words between the return type (or the parameters) and IS/AS - DETERMINISTIC,
// PARALLEL_ENABLE, RESULT_CACHE, PIPELINED, AGGREGATE, AUTHID, ACCESSIBLE BY - come in several
// orders in real code. Each has its field, and all of them are also kept in source order in one
// holder (_words), which the walk and the text follow.
#pragma once

#include <memory>

#include "dialects/oracle/plsql/PlsqlBase.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_TypeName;
class TlzPlsql_ProcSect;

// The fields a body and a heading share.
class TLzPlsql_SubprogramHeading {
public:
    TLz_Attr* _procedure_name() const { return _fprocedure_name; }
    // Stores the name and marks its last token a function or a procedure.
    void Set_procedure_name(TLz_Attr* v);

    TLz_Attr* _fprocedure_name = nullptr;
    TLz_List* _parameters = nullptr;
    TLz_DummyNode* _parametersnode = nullptr;
    TLz_DummyNode* _opt_funchint = nullptr;
    TLz_Node* _opt_authid = nullptr;
    bool _isFunction = false;
    TLz_TypeName* _plsql_datatype = nullptr;
    TSourceToken* _tokenreturn = nullptr;
    // AS and RESULT of RETURN SELF AS RESULT (object type constructors).
    TSourceToken* _stSelfAs = nullptr;
    TSourceToken* _stSelfResult = nullptr;
    TSourceToken* _stMember_or_static = nullptr;
    TSourceToken* _stMap_or_order = nullptr;
    // OVERRIDING, FINAL, INSTANTIABLE (each maybe after NOT) before a type body's method: holders.
    TLz_List* _inheritance = nullptr;
    TSourceToken* _stPipelined = nullptr;
    TSourceToken* _stAggregate = nullptr;
    // Every heading word in source order (RawTokens), nil without words.
    TLz_DummyNode* _words = nullptr;

protected:
    // MAP/ORDER, MEMBER/STATIC, the keyword, the name, the parameters, RETURN and its type,
    // the heading words.
    void IterateHeading(TLz_Node* self, TLzVisitorAbs* pVisitor);
    // The text of the heading words (AUTHID starts a line when breakAuthid).
    std::u16string WordsText(bool breakAuthid) const;
    std::u16string ReturnText() const;
    // Marks of the parameter list by the parameter options (bodies).
    void BreakParameters(TLz_Node* self, const TLzOwnerLocations& locations);
    void LayoutParameters(TLz_Node* self, bool startNewline, int offset);
};

class TLzPlsql_SubProgram : public TLzPlsql_Stmt, public TLzPlsql_SubprogramHeading {
public:
    explicit TLzPlsql_SubProgram(TDbVendor pDbVendor);
    ~TLzPlsql_SubProgram() override;

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;
    // A subprogram is known by the last part of its name to the names inside it.
    TSourceToken* ScopeToken() override;

    TLz_List* _decl_stmts = nullptr;
    TLz_List* _proc_sect = nullptr;
    TLz_List* _opt_exception_clause = nullptr;
    TSourceToken* _opt_labelname = nullptr;
    TSourceToken* _stUsing = nullptr;
    TLz_Attr* _ndImplementionType = nullptr;
    TSourceToken* _isas = nullptr;
    TSourceToken* _tokenexception = nullptr;
    TLz_Node* _CreateNode = nullptr;
    std::unique_ptr<TlzPlsql_ProcSect> procsect;
};

class TLzPlsql_ProcedureSpecStmt : public TLzPlsql_Stmt, public TLzPlsql_SubprogramHeading {
public:
    explicit TLzPlsql_ProcedureSpecStmt(TDbVendor pDbVendor);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int ResetNodes() override;
};

class TLzPlsql_ParameterDecl : public TLzPlsql_Node {
public:
    explicit TLzPlsql_ParameterDecl(TLzComponent* AOwner = nullptr);
    ~TLzPlsql_ParameterDecl() override;

    void Iterate(TLzVisitorAbs* pVisitor) override;
    void CreatePP() override;
    std::u16string GetAsText() override;
    void ppv3_subnodes() override;
    void ppv3_addaligntokens() override;
    int DoParse(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    bool HasName() const;

    TSourceToken* _parameter_name = nullptr;
    TLz_TypeName* _plsql_datatype = nullptr;
    int _inouttype = 1;
    TLz_Node* _opt_declaration_expr = nullptr;
    TSourceToken* _stNoCopy = nullptr;
    // The empty name DoParse gives a parameter of "( )".
    std::unique_ptr<TSourceToken> FEmptyName;
};

// Shared by subprograms, packages and compound trigger sections: the handlers of an exception
// section laid out under their owner (each WHEN on its own line), and their text.
void PlsqlLayoutHandlers(TLz_Node* owner, TLz_List* handlers, int offset, int indent);
std::u16string PlsqlHandlersText(TLz_List* handlers);
// The declarations of a list laid out one a line, moved right by indent.
void PlsqlLayoutDeclarations(TLz_Node* owner, TLz_List* decls, int indent);
// The visits of a node's RawTokens in order, and of the nodes of a list without separators.
void PlsqlVisitRawTokens(TLz_Node* n, TLzVisitorAbs* pVisitor);
void PlsqlVisitNodes(TLz_List* list, TLzVisitorAbs* pVisitor);
// A statement section and its exception handlers: the walk (the section's statements when
// there are any, then EXCEPTION and the handlers) and the parse (the section's result).
void PlsqlVisitBody(TlzPlsql_ProcSect* procsect, TLz_List* stmts, TSourceToken* exception, TLz_List* handlers,
                    TLzVisitorAbs* pVisitor);
int PlsqlParseBody(TlzPlsql_ProcSect* procsect, TLz_List* stmts, TLz_List* handlers, TCustomSqlStatement* pSql);
