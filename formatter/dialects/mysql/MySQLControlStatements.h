// The control statements of a routine body: IF (its ELSEIF branches keep their statements in
// their nodes), the CASE statement (its WHEN arms keep theirs in their nodes), LOOP, WHILE and
// REPEAT with their labels. Each branch's or loop's statements are child statements one indent
// in; ELSEIF, ELSE, WHEN, UNTIL and END start lines of their own, a start label stands alone on
// its line and an end label follows the closing words.
#pragma once

#include "dialects/mysql/MySQLStmtBase.h"

class _TMySQLIfStmt;
class _TMysqlCaseStmt;
class _TMySQLLabelledLoop;

class TMySQLIfStmt : public TCustomMySQLStmt {
public:
    explicit TMySQLIfStmt(TDbVendor pDbVendor);

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void CreatePP() override;
    std::u16string ComposeText(const TMySQLTextStyle& x) override;

    TMySQLBody thenStmt = NewMySQLBody();
    TMySQLBody elseStmt = NewMySQLBody();

private:
    _TMySQLIfStmt* Node() const;
};

class TMySQLCaseStmt : public TCustomMySQLStmt {
public:
    explicit TMySQLCaseStmt(TDbVendor pDbVendor);

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void CreatePP() override;
    std::u16string ComposeText(const TMySQLTextStyle& x) override;

    TLzStatementList& elseStatements() { return *FelseStatements; }

private:
    _TMysqlCaseStmt* Node() const;
    TMySQLBody FelseStatements = NewMySQLBody();
};

// What LOOP, WHILE and REPEAT share: the labels, the body and the END line. The head and the
// tail words are each loop's own.
class TMySQLLabelledLoopStmt : public TCustomMySQLStmt {
public:
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    std::u16string ComposeText(const TMySQLTextStyle& x) override;

protected:
    TLzStatementList& Body() { return *FBody; }
    TMySQLLabelledLoopStmt(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag);
    _TMySQLLabelledLoop* Node() const;

    // The loop's keyword, and its condition with the word that goes with it (WHILE c DO,
    // UNTIL c), none for LOOP; and the word after END.
    struct Parts {
        TSourceToken* word = nullptr;
        TLz_Node* expr = nullptr;
        TSourceToken* exprWord = nullptr;
        bool exprAfterBody = false;
        TSourceToken* endWord = nullptr;
    };
    virtual Parts LoopParts() const = 0;

private:
    TNodeTag fTag;
    TMySQLBody FBody = NewMySQLBody();
};

class TMySQLLoopStmt : public TMySQLLabelledLoopStmt {
public:
    explicit TMySQLLoopStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    TLzStatementList& LoopStmt() { return Body(); }

protected:
    Parts LoopParts() const override;
};

class TMySQLRepeatStmt : public TMySQLLabelledLoopStmt {
public:
    explicit TMySQLRepeatStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    TLzStatementList& RepeatStmt() { return Body(); }

protected:
    Parts LoopParts() const override;
};

class TMySQLWhileStmt : public TMySQLLabelledLoopStmt {
public:
    explicit TMySQLWhileStmt(TDbVendor pDbVendor);
    void CreatePP() override;
    TLzStatementList& WhileStmt() { return Body(); }

protected:
    Parts LoopParts() const override;
};
