// The executable PL/SQL statements that hold no statement list of their own: the procedure
// call (any expression used as a statement, NULL among them), the assignment and its left
// side, the SQL statement inside PL/SQL, EXIT, GOTO, RAISE, RETURN, CLOSE, OPEN, OPEN FOR,
// FETCH, PIPE ROW and NULL.
#pragma once

#include "dialects/oracle/plsql/PlsqlBase.h"

class TLz_Attr;
class TLzCustomExpression;

// The expression is the whole statement: the printer writes the label, _expr and the semicolon,
// and looks at no raw token. With a null _expr it writes the label alone, without a semicolon.
class TLzPlsql_ProcBasicStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_ProcBasicStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TLz_Node* _expr = nullptr;
};

// The left side prints from _ndExpr alone; the other fields do not reach the formatted text, so a
// change to the target must be made in _ndExpr to be seen there.
class TLzPlsql_ExprLeftSide : public TLzPlsql_Node {
public:
    explicit TLzPlsql_ExprLeftSide(TLzComponent* AOwner = nullptr);
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_subnodes() override;
    int DoParse(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TSourceToken* _varname = nullptr;
    TLz_Node* _varattr = nullptr;
    TLz_List* _funclist = nullptr;
    bool _isFunction = false;
    TSourceToken* _tokencoma = nullptr;
    TLzCustomExpression* _ndExpr = nullptr;
};

// The operator is kept in neither side: it is raw token 0 of the statement, and the printer sets
// it between _leftside and _rightside with one blank before it.
class TLzPlsql_AssignStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_AssignStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_space() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TLz_Node* _leftside = nullptr;
    TLz_Node* _rightside = nullptr;
};

// A SQL statement inside PL/SQL; the statement object belongs to the unit.
class TLzPlsql_SqlStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_SqlStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    // Held as a plain node because it need not be a TCustomSqlStatement. The printer tests the
    // class: a statement object is parsed on demand and asked for its own text, while another node
    // is printed like the rest of the tree.
    TLz_Node* _sqlstmt = nullptr;
};

// EXIT, GOTO, RAISE and CLOSE: a keyword and a name.
class TLzPlsql_ExitStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_ExitStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int ResetNodes() override;

    // Handed to PlsqlAppendWord without a null test in the printer, so the helper has to cope with
    // an EXIT that names no loop.
    TSourceToken* _labelnamenode = nullptr;
    // The condition after WHEN, null when none is written. WHEN itself is raw token 1, and the
    // printer asks for it only if this field is set.
    TLz_Node* _expr = nullptr;
};

class TLzPlsql_GotoStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_GotoStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    int ResetNodes() override;

    TSourceToken* _labelnamenode = nullptr;
};

class TLzPlsql_RaiseStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_RaiseStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    int ResetNodes() override;

    // A node and not a single token, as in CLOSE, OPEN and FETCH, so the name is printed through
    // PlsqlAppendChild; EXIT, GOTO and OPEN FOR keep a token and use PlsqlAppendWord.
    TLz_Attr* _labelnamenode = nullptr;
};

class TLzPlsql_CloseStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_CloseStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    int ResetNodes() override;

    TLz_Attr* _labelnamenode = nullptr;
};

class TLzPlsql_ReturnStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_ReturnStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    // Null for a bare RETURN, which is then printed as keyword and semicolon only.
    TLz_Node* _expr = nullptr;
};

class TLzPlsql_OpenStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_OpenStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TLz_Attr* _ndlabelnamenode = nullptr;
    // Tells the printer whether arguments are there, while the text comes from NameListExpr. The
    // two have to be set and reset together. The parentheses are raw tokens 1 and 2, and are only
    // read when this list is set.
    TLz_List* _name_list = nullptr;
    TLzCustomExpression* NameListExpr = nullptr;
};

// Raw tokens are counted in written order: OPEN is 0, FOR is 1 and USING is 2. The last one is
// read only when _expr_list is set.
class TLzPlsql_OpenforStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_OpenforStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TSourceToken* _labelnamenode = nullptr;
    // The query given as an expression, printed behind FOR on the same line. A query written out
    // stands in _selectstmt instead and starts on a line of its own. The printer tests each field
    // by itself, so if both were set, both would be written.
    TLz_Node* _expr = nullptr;
    TLz_List* _expr_list = nullptr;
    TLz_Node* _selectstmt = nullptr;
    // The printable form of _expr_list: the list decides whether USING is written, this expression
    // supplies the text after it.
    TLzCustomExpression* ExprListExpr = nullptr;
};

// INTO is raw token 1 whether or not BULK COLLECT is written, since the optional words have fields
// of their own and do not move the raw token numbers.
class TLzPlsql_FetchStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_FetchStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    int ResetNodes() override;

    TLz_Attr* _labelnamenode = nullptr;
    TLz_List* _name_list = nullptr;
    // Stands for the pair: if it is set, the printer writes _stCollect too without testing it.
    // _stLimit vouches for _stRows in the same way.
    TSourceToken* _stBulk = nullptr;
    TSourceToken* _stCollect = nullptr;
    TSourceToken* _stLimit = nullptr;
    TSourceToken* _stRows = nullptr;
    TLzCustomExpression* NameListExpr = nullptr;
};

// The only class here that declares no CreatePP, so it relies on what its base provides for
// printing. Its words and parentheses each have a named field instead of being reached by raw
// token number.
class TLzPlsql_PipeRowStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_PipeRowStmt(TDbVendor pDbVendor);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;

    TSourceToken* _stPipe = nullptr;
    TSourceToken* _stRow = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_Node* _ndExpr = nullptr;
};

// Needs no fields: label, keyword (raw token 0) and semicolon all come from the base statement.
class TLzPlsql_NullStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_NullStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_linebreak() override;
};
