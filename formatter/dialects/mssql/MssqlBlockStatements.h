// The T-SQL statements that hold other statements: BEGIN ... END blocks (TRY and CATCH blocks
// too) and IF ... ELSE / WHILE, with TMssqlStatement, the base of the T-SQL statement classes
// read from a node of their own.
#pragma once

#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"

class _TMssqlStmt;

// A T-SQL statement read by the grammar into a node of `tag`. Nested in another statement it
// has no tokens of its own: its first and last tokens are its node's.
class TMssqlStatement : public TCustomSqlStatement {
public:
    TMssqlStatement(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag);
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;

protected:
    // The root when it is a node of the class's kind.
    TLz_Node* OwnRoot() const;
    // The parse of a statement whose model is its node alone: the inherited step, the root
    // checked, the root's ";" taken. 0, or -1 without a root of the class's kind.
    int ParseOwnRootOnly(TCustomSqlStatement* pSql);
    TNodeTag FTag;
};

class TMssqlBlock : public TMssqlStatement {
public:
    explicit TMssqlBlock(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    ~TMssqlBlock() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    TLzStatementList& SqlStatements() { return FSqlStatements; }

private:
    TLzStatementList FSqlStatements{false};
};

class TMssqlIfElse : public TMssqlStatement {
public:
    explicit TMssqlIfElse(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    TLz_Node* condition = nullptr;
    _TMssqlStmt* ifstmt = nullptr;
    _TMssqlStmt* elsestmt = nullptr;
    bool haselse = false;
    bool iswhile = false;
};

// The statements of a body one after another: blank lines between them and runs of SET or
// DECLARE kept together, as the options say.
void MssqlBodyLineBreaks(TLzStatementList& body);
// After a body statement's layout: a ";" the grammar passed over, typed right in front of the
// statement (";THROW" after a statement already closed by its own ";"), takes the statement's
// place at the start of its line and keeps the statement's first word against it.
void MssqlKeepOpeningSemicolon(TCustomSqlStatement& s);

// Names the classes so a program that links the static library registers them.
void RegisterMssqlControlStatements();
