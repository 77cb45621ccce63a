// The T-SQL transaction statements: BEGIN [DISTRIBUTED] TRAN, SAVE TRAN, COMMIT and ROLLBACK,
// and the node BEGIN TRAN is read into. Each is a row of words on one line: its text, pretty
// text and visit all walk the same words.
#pragma once

#include <vector>

#include "dialects/mssql/MssqlBlockStatements.h"
#include "dialects/mssql/MssqlStmtWrapper.h"

class _TMssqlBeginTran : public _TMssqlElement {
public:
    explicit _TMssqlBeginTran(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stBegin; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _stBegin = nullptr;
    TSourceToken* _stTran = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stMark = nullptr;
    TSourceToken* _stDescription = nullptr;
    TSourceToken* _stDistributed = nullptr;
    TSourceToken* _stTransactionName = nullptr;
};

// A transaction statement: its words in text order make its text and its visit.
class TMssqlTranStatement : public TMssqlStatement {
public:
    using TMssqlStatement::TMssqlStatement;
    void BuildSqlDesc() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

protected:
    // The words the statement is written with; none without a root of the class's kind.
    virtual std::vector<TSourceToken*> Words() = 0;
};

class TMssqlBeginTran : public TMssqlTranStatement {
public:
    explicit TMssqlBeginTran(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;

    TSourceToken* TransactionNameToken = nullptr;
    bool isWithMark = false;
    bool isDistributed = false;
    TSourceToken* WithMarkDescriptionToken = nullptr;

protected:
    std::vector<TSourceToken*> Words() override;
};

class TMssqlSaveTran : public TMssqlTranStatement {
public:
    explicit TMssqlSaveTran(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;

    // 3 TRAN, 4 TRANSACTION, 5 SAVE alone.
    int transtype = 0;
    TSourceToken* transname = nullptr;

protected:
    std::vector<TSourceToken*> Words() override;
};

// COMMIT and ROLLBACK [WORK | TRAN[SACTION] [name]].
class TMssqlCommitOrRollback : public TMssqlTranStatement {
public:
    TMssqlCommitOrRollback(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag);
    int DoParseStatement(TCustomSqlStatement* pSql) override;

    TSourceToken* stWork = nullptr;
    TSourceToken* stTran = nullptr;
    TSourceToken* transname = nullptr;

protected:
    std::vector<TSourceToken*> Words() override;
};

class TMssqlCommit : public TMssqlCommitOrRollback {
public:
    explicit TMssqlCommit(TDbVendor pDbVendor);
};

class TMssqlRollback : public TMssqlCommitOrRollback {
public:
    explicit TMssqlRollback(TDbVendor pDbVendor);
};

// Names the classes so a program that links the static library registers them.
void RegisterMssqlTranStatements();
