// T-SQL statements kept as the tokens they were written with: a keyword and a raw run (DBCC,
// RESTORE, BACKUP, REVOKE, READTEXT, a DROP no DROP form reads), statements known by their
// first words only (stubs), and the stretch of tokens the error recovery could fit into no
// statement. None has a layout of its own: they are placed as a whole, as typed.
#pragma once

#include "statements/SimpleStatements.h"

class TMssqlDummyStmt : public TUnknownSqlStatement {
public:
    explicit TMssqlDummyStmt(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    // Read by the T-SQL grammar (the keyword and its raw run).
    int DoCheckSyntax() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    // Nested in a block it has no tokens of its own: its words are its first and last.
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
    // The solid raw tokens joined by one blank (none around a ".").
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // DENY and REVOKE are laid out over lines as GRANT is.
    void ppv3_linebreak() override;

    // Declared for the cursor and transaction statements that share the node; FETCH fills the
    // first two (MssqlFetch.h).
    TSourceToken* cursor_name = nullptr;
    bool hasglobal = false;
    int transtype = 0;
    TSourceToken* transname = nullptr;
};

class TMssqlStmtStub : public TUnknownSqlStatement {
public:
    explicit TMssqlStmtStub(TDbVendor pDbVendor);
    int DoCheckSyntax() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    // Nested in a block it has no tokens of its own: its words are its first and last.
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The administrative statements among the stubs (ALTER DATABASE, logins, users, roles,
    // partitioning, ALTER INDEX, synonyms) are laid out over clause lines.
    void ppv3_linebreak() override;
};

class TMssqlErrorStmt : public TUnknownSqlStatement {
public:
    explicit TMssqlErrorStmt(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoCheckSyntax() override;
    // Takes the stretch of error tokens from where the recovery began into its own token list.
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    // The error tokens as typed, with the comment before them and what follows on their last line.
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // A comment belongs before the first error token / after the last; a blank stands before
    // the first. All false without tokens or when the tokens belong to no list.
    bool IsCmtBeforeStmt();
    bool IsCmtAfterStmt();
    bool IsSpaceBeforeStmt();
};

// Names the classes so a program that links the static library registers them.
void RegisterMssqlRawStatements();

// A statement kept as its words, of the class its type has (FETCH's own, MssqlFetch.h, else
// TMssqlDummyStmt).
TCustomSqlStatement* NewMssqlRawStatement(TDbVendor vendor, TSqlStatementType type);
