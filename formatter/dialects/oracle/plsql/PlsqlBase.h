// The bases of the PL/SQL tree. Everything that is a statement in PL/SQL (a block, a
// declaration, an assignment ...) is a TLzPlsql_Stmt, itself a full statement object with its
// type, error list and parse flag, laid out through the statement's guarded ppv3. Everything
// else (sections, parameters, default clauses, handlers) is a TLzPlsql_Node.
//
// Children are referred to, never owned: every statement object and node the grammar makes
// belongs to the unit statement's list of parser-made objects. A class owns only the statement
// sections its constructor makes.
#pragma once

#include <string>

#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"

class TLzStatementList;
class TLz_DummyNode;

// Small helpers of the PL/SQL classes: raw token i of a node (nil when there is none), a
// token's text (empty for nil), a line break before a token.
TSourceToken* PlsqlRaw(TLz_Node* n, int i);
std::u16string PlsqlText(TSourceToken* t);
void PlsqlBreakBefore(TSourceToken* t);
// The text so far, a blank and a nested text whose further lines follow on under its start.
std::u16string PlsqlContinued(const std::u16string& s, const std::u16string& part);

// The visits shared by the PL/SQL classes.
void PlsqlVisitToken(TSourceToken* t, TLzVisitorAbs* pVisitor);
void PlsqlVisitNode(TLz_Node* n, TLzVisitorAbs* pVisitor);
// The items of a list, each after its separator (the item's TokenBefore).
void PlsqlVisitList(TLz_List* list, TLzVisitorAbs* pVisitor);
// A gathered SQL statement and the ";" it was gathered with, when its own walk leaves it out.
void PlsqlVisitGathered(TLz_Node* stmt, TLzVisitorAbs* pVisitor);
// The expression pass of a statement over one expression (a CASE expression gets no location).
void PlsqlParseExpr(TLz_Node* expr, TLzNodeStatement* owner, TLzOwnerLocation location);
// The parse of an embedded SQL statement object: its own grammar, errors to the outermost
// statement; the result of its ParseStatement.
int PlsqlParseEmbedded(TLz_Node* stmt, TCustomSqlStatement* parent);

class TLzPlsql_Stmt : public TCustomSqlStatement {
public:
    explicit TLzPlsql_Stmt(TDbVendor pDbVendor);
    ~TLzPlsql_Stmt() override;

    // The bounds are those of the walk: the statement's own token list is empty.
    TSourceToken* GetStartToken() override { return TLz_Node::GetStartToken(); }
    TSourceToken* GetEndToken() override { return TLz_Node::GetEndToken(); }
    // A PL/SQL statement sets no marks of a top-level statement.
    void ppv3_stmt() override {}
    // A PL/SQL statement has no SqlDesc: its text is its AsText.
    void BuildSqlDesc() override { FSqlDesc.clear(); }
    int DoParseStatement(TCustomSqlStatement* pSql) override;

    virtual std::u16string GetLabelName();
    std::u16string LabelName() { return GetLabelName(); }
    void SetLabelName(const std::u16string& v) { FLabelName = v; }
    std::u16string LabelNameAsText();
    std::u16string LabelNameAsPrettyText();
    virtual int ResetNodes();

    // The "<<label>>" in front of the statement.
    void IterateHeaderLabel(TLzVisitorAbs* pVisitor);
    // The header label's own line.
    void BreakAfterHeaderLabel();
    // The text of the header label with a line break after it, or nothing.
    std::u16string HeaderLabelText();
    // Lays out the statements of a branch under this statement.
    void LayoutBranchStatements(TLzStatementList* pList, int pIndent);
    // The ";" text when the statement has one.
    std::u16string SemicolonText() const;

    std::u16string FLabelName;
    std::u16string FLabelNameAsPrettyText;
    std::u16string FLabelNameAsText;
    TSourceToken* _header_label_name = nullptr;
    TSourceToken* _tailer_label_name = nullptr;
    TSourceToken* _begintoken = nullptr;
    TSourceToken* _endtoken = nullptr;
};

class TLzPlsql_Node : public TLz_Node {
public:
    explicit TLzPlsql_Node(TLzComponent* AOwner = nullptr);
    ~TLzPlsql_Node() override;

    virtual int DoParse(TCustomSqlStatement* pSql);
    virtual int ResetNodes() { return 0; }
    void LayoutBranchStatements(TLzStatementList* pList, int pIndent);

    TSourceToken* _semicolon = nullptr;
};

// Lays out the statements of a branch under parent (the routine both bases share).
void PlsqlLayoutBranch(TLz_Node* parent, TLzStatementList* pList, int pIndent);

// A declaration or statement the grammar could not read: its text through its ";".
class TLzPlsql_DummyStmt : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_DummyStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;

    TSourceTokenList _sourcetokenlist{false};
};
