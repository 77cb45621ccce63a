// The base of the DB2 statement classes of SQL PL, and what they share: the child statements a
// body's nodes become (the query and data-change classes for their nodes, the DB2 classes for
// theirs, a statement kept as typed for anything else), the walk and layout of a body, and the
// builder of their description texts.
#pragma once

#include <memory>
#include <string>

#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"

class TLz_List;

class TCustomDb2Stmt : public TCustomSqlStatement {
public:
    TCustomDb2Stmt(TDbVendor pDbVendor, TSqlStatementType type);

    // A child statement owns no tokens: its bounds are those of its walk.
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
    // A child sets no marks of a top-level statement.
    void ppv3_stmt() override;
    // The statement's tokens as its walk visits them; the classes with a description of their
    // own build it from their parts.
    void BuildSqlDesc() override;

    // Made from a body's node rather than cut from the text.
    bool IsChild = false;

protected:
    // The root when it is the node of the tag the statement reads, else nothing.
    template <typename T>
    T* RootAs(TNodeTag tag) const
    {
        TLz_Node* r = Root();
        return r && r->Nodetype() == tag ? dynamic_cast<T*>(r) : nullptr;
    }
    // The ";" that ends the statement, when it has one.
    void VisitSemicolon(TLzVisitorAbs* pVisitor) { LzVisit(_semicolon, pVisitor); }
    // The parse of a statement whose model is the one query its node holds (DECLARE CURSOR,
    // RETURN): the query becomes a child statement, and a top-level statement ends at the
    // node's ";".
    template <typename T>
    int ParseWithChildQuery(TCustomSqlStatement* pSql, TNodeTag tag, std::unique_ptr<TCustomSqlStatement>& query)
    {
        const int result = TCustomDb2Stmt::DoParseStatement(pSql);
        T* n = RootAs<T>(tag);
        if (!n)
            return result;
        query.reset(MakeDb2ChildStatement(this, n->_ndQuery));
        if (!IsChild)
            _semicolon = n->stTA();
        IsParsed = true;
        return 0;
    }
};

// A list of child statements, owning them.
using TDb2Body = std::unique_ptr<TLzStatementList>;
TDb2Body NewDb2Body();

// The statement a body's node becomes, parsed, or nothing when it could not be made.
TCustomSqlStatement* MakeDb2ChildStatement(TCustomSqlStatement* owner, TLz_Node* node);
// The statement model's reading of DB2's table sources (registered with the grammar): a query in
// FROM, kept by the grammar as its parse node, becomes a subquery table with its statement;
// FINAL | NEW | OLD TABLE ( change ) a table of its own kind holding the change as a statement.
class TLzTable;
bool Db2DataChangeTableSource(TCustomSqlStatement* S, TLzTable* table, TLz_Node* source);
// Makes the statement of a node and appends it to a list, which owns it from then on.
void AddDb2ChildStatement(TCustomSqlStatement* owner, TLz_Node* node, TLzStatementList& list);
// The statements of every item of a list of body nodes.
void AddDb2ChildStatements(TCustomSqlStatement* owner, TLz_List* nodes, TLzStatementList& list);
// Visits a body's statements in order (a shared statement class's ";" after it).
void VisitDb2Body(TLzStatementList* body, TLzVisitorAbs* pVisitor);
void VisitDb2Child(TCustomSqlStatement* child, TLzVisitorAbs* pVisitor);
// Lays out a body's statements under self, each on a line of its own one indent in; with
// blankLines (and InsertBlankLineInBatchSqls) an empty line between them.
void LayoutDb2Body(TLz_Node* self, TLzStatementList* body, bool blankLines);
// One child on a line of its own, one indent in.
void LayoutDb2Child(TLz_Node* self, TCustomSqlStatement* child);
void Db2BreakBefore(TSourceToken* t);
// An empty line after every statement of a body but the last, unless its end already breaks
// (and InsertBlankLineInBatchSqls is set).
void Db2BlankLinesBetween(TLzStatementList* body);

// The parts of a BEGIN ... END block, of either kind: label, BEGIN, ATOMIC (or NOT ATOMIC), the
// declarations and statements, END and the end label.
struct TDb2BlockParts {
    TSourceToken* label = nullptr;
    TSourceToken* begin = nullptr;
    TSourceToken* atomic1 = nullptr;
    TSourceToken* atomic2 = nullptr;
    TLz_List* declares = nullptr;
    TLz_List* stmts = nullptr;
    TSourceToken* end = nullptr;
    TSourceToken* endLabel = nullptr;
};
// The parts of a block node; all empty for any other node.
TDb2BlockParts Db2BlockPartsOf(TLz_Node* block);
// The block's declarations, then its statements, as children of owner (those made before an
// error stay).
void AddDb2BlockChildren(TCustomSqlStatement* owner, const TDb2BlockParts& block, TLzStatementList& list);
// The block's tokens with its children in between.
void VisitDb2Block(const TDb2BlockParts& block, TLzStatementList* body, TLzVisitorAbs* pVisitor);
// BEGIN [ATOMIC] with its label, the children indented, END with its label.
std::u16string Db2BlockText(const TDb2BlockParts& block, TLzStatementList* body);

// A description text: words joined by single blanks, lists without line breaks, blocks on
// lines of their own indented.
class TDb2Desc {
public:
    TDb2Desc& W(TSourceToken* t);
    TDb2Desc& W(std::initializer_list<TSourceToken*> tokens);
    TDb2Desc& N(TLz_Node* n);
    // A list of names or expressions, each after the first behind its separator.
    TDb2Desc& L(TLz_List* l);
    // The token's text with no blank before it (the ";").
    TDb2Desc& Tail(TSourceToken* t);
    TDb2Desc& Line();
    // A text after a blank, its further lines under its first character.
    TDb2Desc& Aligned(const std::u16string& text);
    // A block of text on the next line, indented.
    TDb2Desc& Block(const std::u16string& text, int indent);
    std::u16string s;
};
// The texts of a body's statements, one per line.
std::u16string Db2BodyText(TLzStatementList* body);
