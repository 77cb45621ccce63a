// TDeleteSqlStatement: the statement object of DELETE [FROM] target [WHERE ...] [RETURNING ...].
// It reads the DELETE parse record into the statement model (the target table, WHERE and WHERE
// CURRENT OF, RETURNING), lays it out and describes itself as text, XML and a visitor walk.
#pragma once

#include "statements/Db2DmlClauses.h"
#include "statements/MssqlDmlClauses.h"
#include <string>

#include "model/CustomSqlStatement.h"

class TLz_DeleteStmt;
class TLzReturningClause;

class TDeleteSqlStatement : public TCustomSqlStatement {
public:
    explicit TDeleteSqlStatement(TDbVendor pDbVendor);
    ~TDeleteSqlStatement() override;

    void ResetModel() override;
    void CreatePP() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;

    void ppv3_linebreak() override;
    void ppv3_keywordalign() override;
    void ppv3_subnodes() override;

    void BuildSqlDesc() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    bool IsHasFrom() const { return FIsHasFrom; }
    std::u16string TableText();
    void SetTableText(const std::u16string& v) { FTableText = v; }
    std::u16string ReturningClauseText();
    void SetReturningClauseText(const std::u16string& v) { FReturningClauseText = v; }

    TLz_DeleteStmt* DeleteRoot() const;
    TLzReturningClause* ReturningClause() const { return FReturningClause; }
    void SetReturningClause(TLzReturningClause* v) { FReturningClause = v; }

    // DB2's INCLUDE columns and isolation clause.
    TLzDb2DmlClauses& Db2Clauses() { return FDb2Clauses; }
    std::u16string IncludeColumnsText() { return FDb2Clauses.IncludeColumnsText(); }
    std::u16string IsolationClauseText() { return FDb2Clauses.IsolationClauseText(); }

private:
    TSourceToken* WhereKeyword() const;

    bool FIsHasFrom = true;
    std::u16string FTableText;
    std::u16string FReturningClauseText;
    TLzReturningClause* FReturningClause = nullptr;
    // T-SQL: OUTPUT, FROM and OPTION.
    TLzMssqlDmlClauses FMssqlClauses;
    TLzDb2DmlClauses FDb2Clauses;
};
