// The base of the MySQL statement classes of stored code, and what they share: the child
// statements a body's nodes become (the query and data-change classes for their nodes, the
// MySQL classes for theirs, a statement kept as typed for anything else), the walk of a body
// and its layout one indent further in.
#pragma once

#include <memory>

#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"

class TLz_List;
class TLz_Node;
class TMySQLTextStyle;

class TCustomMySQLStmt : public TCustomSqlStatement {
public:
    TCustomMySQLStmt(TDbVendor pDbVendor, TSqlStatementType type);

    // A child statement owns no tokens: its bounds are those of its walk.
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
    // The statement's description: its composition (MySQLStmtTexts.h) with plain texts.
    void BuildSqlDesc() override;
    // The statement written in a style: a class with stored-code parts composes its own; the
    // base writes its tokens as the node's text.
    virtual std::u16string ComposeText(const TMySQLTextStyle& x);
    // A child sets no marks of a top-level statement.
    void ppv3_stmt() override;

    // Made from a body's node rather than cut from the text.
    bool IsChild = false;
    // The statement that made a child.
    TCustomSqlStatement* Parent = nullptr;

protected:
    // The ";" that ends a body statement, when it has one.
    void VisitSemicolon(TLzVisitorAbs* pVisitor) { LzVisit(_semicolon, pVisitor); }
};

// The statement a body's node becomes, parsed, or nothing when it could not be made.
TCustomSqlStatement* MakeMySQLChildStatement(TCustomSqlStatement* owner, TLz_Node* node);
// The statement of one body node, appended to a list that owns it.
void AddMySQLChildStatement(TCustomSqlStatement* owner, TLz_Node* node, TLzStatementList& into);
// The same into a node list that frees its items (the arms of a CASE statement).
void AddMySQLBranchStatement(TCustomSqlStatement* owner, TLz_Node* node, TLz_List* into);
// The statements of a list of body nodes, in order, each as AddMySQLChildStatement and
// AddMySQLBranchStatement make it.
void AddMySQLChildStatements(TCustomSqlStatement* owner, TLz_List* nodes, TLzStatementList& into);
void AddMySQLBranchStatements(TCustomSqlStatement* owner, TLz_List* nodes, TLz_List* into);
// Visits a body's statements in order; one child statement with its ";".
void VisitMySQLChild(TCustomSqlStatement* s, TLzVisitorAbs* pVisitor);
void VisitMySQLBody(TLzStatementList& body, TLzVisitorAbs* pVisitor);
// Lays out a body's statements under self, each on a line of its own one indent in; with
// blankLines a blank line between them.
void LayoutMySQLChild(TLz_Node* self, TCustomSqlStatement* s);
void LayoutMySQLBody(TLz_Node* self, TLzStatementList& body, bool blankLines = false);
// Lays out an expression after the keyword it follows, on the keyword's line.
void LayoutAfterKeyword(TLz_Node* self, TLz_Node* expr, TSourceToken* keyword);
void BreakBefore(TSourceToken* t);

// Frees what a statement owns when the statement goes.
using TMySQLBody = std::unique_ptr<TLzStatementList>;
TMySQLBody NewMySQLBody();
