// Statements without a clause model: text no grammar parses (unknown statements, SQL*Plus
// command lines and the "/" that ends a PL/SQL unit, ALTER SESSION) and the transaction and
// call statements of PL/SQL bodies.
#pragma once

#include "model/CustomSqlStatement.h"

class TUnknownSqlStatement : public TCustomSqlStatement {
public:
    explicit TUnknownSqlStatement(TDbVendor pDbVendor);
    std::u16string GetAsPrettyText() override;
    void BuildSqlDesc() override;
    int DoCheckSyntax() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
};

class TSqlplusCmdStatement : public TCustomSqlStatement {
public:
    explicit TSqlplusCmdStatement(TDbVendor pDbVendor);
    void CreatePP() override;
    std::u16string GetAsXmlText() override;
    void BuildSqlDesc() override;
    std::u16string GetPreparedSqlText() const;
    int DoCheckSyntax() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
};

class TAlterSessionStatement : public TCustomSqlStatement {
public:
    explicit TAlterSessionStatement(TDbVendor pDbVendor);
    void CreatePP() override;
    void BuildSqlDesc() override;
    int DoCheckSyntax() override;
};

// Texts of the tokens up to the first end token, comments left out.
class TCommitSqlStatement : public TCustomSqlStatement {
public:
    explicit TCommitSqlStatement(TDbVendor pDbVendor);
    std::u16string GetAsPrettyText() override;
    void BuildSqlDesc() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
};

class TRollbackSqlStatement : public TCustomSqlStatement {
public:
    explicit TRollbackSqlStatement(TDbVendor pDbVendor);
    std::u16string GetAsPrettyText() override;
    void BuildSqlDesc() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
};

class TSavepointSqlStatement : public TCustomSqlStatement {
public:
    explicit TSavepointSqlStatement(TDbVendor pDbVendor);
    std::u16string GetAsPrettyText() override;
    void BuildSqlDesc() override;
};

class TSetTranscationSqlStatement : public TSavepointSqlStatement {
public:
    explicit TSetTranscationSqlStatement(TDbVendor pDbVendor);
};

class TLockTableSqlStatement : public TSavepointSqlStatement {
public:
    explicit TLockTableSqlStatement(TDbVendor pDbVendor);
};

class TOracleCallSqlStatement : public TSavepointSqlStatement {
public:
    explicit TOracleCallSqlStatement(TDbVendor pDbVendor);
    std::u16string GetAsPrettyText() override;
    void BuildSqlDesc() override;
};

// Registers the classes above as the makers of their statement kinds; the dialects'
// registration calls it once, before any statement is made.
void RegisterSharedStatementClasses();
