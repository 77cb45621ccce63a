// The control statements that hold statement lists: IF with its ELSIF arms and ELSE branch,
// the loops (LOOP, WHILE, numeric FOR both ways, cursor FOR over a query or a cursor) and
// FORALL with its bounds. The branches of IF are laid out by the branch routine (indented by
// BEStyle_IfElseSingleStmtIndentSize, or as a block); a loop body is a statement section
// indented by BEStyle_BlockIndentSize.
#pragma once

#include <memory>

#include "dialects/oracle/plsql/PlsqlBase.h"

class TLz_Attr;
class TLzCustomExpression;
class TlzPlsql_ProcSect;

class TLzPlsql_ElsifStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_ElsifStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    ~TLzPlsql_ElsifStmt() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TLz_Node* _condition = nullptr;
    TLz_List* _stmt_list = nullptr;
    std::unique_ptr<TlzPlsql_ProcSect> procsect;
};

class TLzPlsql_IfStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_IfStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    ~TLzPlsql_IfStmt() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TLz_Node* _condition = nullptr;
    TLz_List* _then_stmt_list = nullptr;
    TLz_List* _else_stmt_list = nullptr;
    TLz_List* _elsif_list = nullptr;
    std::unique_ptr<TlzPlsql_ProcSect> thenprocsect;
    std::unique_ptr<TlzPlsql_ProcSect> elseprocsect;

private:
    // The raw tokens after THEN: ELSE (when there is one), END, IF.
    TSourceToken* ElseToken();
    TSourceToken* EndToken_();
};

class TLzPlsql_LoopStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_LoopStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    ~TLzPlsql_LoopStmt() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    // The raw token that is END for the loop's form (the one that starts the END LOOP line).
    TSourceToken* EndKeyword();

    int _looptype = 1;
    TLz_Node* _while_condition = nullptr;
    TSourceToken* _for_ColIdnodename = nullptr;
    TLz_List* _loop_stmt_list = nullptr;
    TLz_Node* _lowerbound = nullptr;
    TLz_Node* _higherbound = nullptr;
    bool _isreverse = false;
    TLz_Node* _subquery = nullptr;
    TLz_Attr* _ndCursorname = nullptr;
    TSourceToken* _identnode = nullptr;
    TLz_List* _cursor_parameters_declaration = nullptr;
    TSourceToken* _opt_labelname = nullptr;
    TLz_List* _expr_list = nullptr;
    TLzCustomExpression* NameListExpr = nullptr;
    std::unique_ptr<TlzPlsql_ProcSect> loopprocsect;
};

// The range of a FORALL (and of a subtype): low .. high, INDICES OF collection [BETWEEN low
// AND high], or VALUES OF collection.
class TLzPlSql_bounds_clause : public TLzPlsql_Node {
public:
    explicit TLzPlSql_bounds_clause(TLzComponent* AOwner = nullptr);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override { return GetAsText(); }
    void ppv3_subnodes() override;
    int DoParse(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TLz_Node* _ndLowerBound = nullptr;
    TLz_Node* _ndHigherBound = nullptr;
    TSourceToken* _stDoubleDot = nullptr;
    TSourceToken* _stIndices = nullptr;
    TSourceToken* _stOf = nullptr;
    TSourceToken* _stCollection = nullptr;
    TSourceToken* _stBetween = nullptr;
    TSourceToken* _stAnd = nullptr;
    TSourceToken* _stValues = nullptr;
};

class TLzPlsql_ForallStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_ForallStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override { BreakAfterHeaderLabel(); }
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TSourceToken* _for_ColIdnodename = nullptr;
    TSourceToken* _stSave = nullptr;
    TSourceToken* _stExceptions = nullptr;
    TLzPlSql_bounds_clause* bounds_clause = nullptr;
    TLz_Node* _selectstmt = nullptr;
};
