// TUpdateSqlStatement: the statement object of UPDATE target SET assignments [WHERE ...]
// [RETURNING ...]. It reads the UPDATE parse record into the statement model (the target table,
// one field per assignment, WHERE and WHERE CURRENT OF, RETURNING), lays it out and describes
// itself as text, XML and a visitor walk.
#pragma once

#include "statements/Db2DmlClauses.h"
#include "statements/DmlSortLimit.h"
#include "statements/MssqlDmlClauses.h"
#include <memory>
#include <string>

#include "model/CustomSqlStatement.h"

class TLz_UpdateStmt;
class TLzReturningClause;
class TLzJoinList;

class TUpdateSqlStatement : public TCustomSqlStatement {
public:
    explicit TUpdateSqlStatement(TDbVendor pDbVendor);
    ~TUpdateSqlStatement() override;

    void ResetModel() override;
    void CreatePP() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;

    void ppv3_linebreak() override;
    void ppv3_keywordalign() override;
    void ppv3_subnodes() override;

    void BuildSqlDesc() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // The target: the list of targets joined when there is one, else the one table.
    std::u16string TableText();
    std::u16string GetUpdateClauseText();
    std::u16string GetUpdateClauseAsPrettyText();
    void SetTableText(const std::u16string& v) { FTableText = v; }
    std::u16string SetClauseText();
    void SetSetClauseText(const std::u16string& v) { FSetClauseText = v; }
    std::u16string SetClauseAsPrettyText();
    std::u16string ReturningClauseText();
    void SetReturningClauseText(const std::u16string& v) { FReturningClauseText = v; }

    TLz_UpdateStmt* UpdateRoot() const;
    // The targets, when the grammar gives a list of them (one join each); Table is the first.
    TLzJoinList& UpdateTables() { return *FUpdateTables; }
    int UpdateTablesCount() const override;
    TLzReturningClause* ReturningClause() const { return FReturningClause; }
    void SetReturningClause(TLzReturningClause* v) { FReturningClause = v; }

    // MySQL's ORDER BY and LIMIT.
    TLzOrderByList* SortClause() const { return FSortLimit.SortClause; }
    TLz_SelectLimitClause* limitClause() const { return FSortLimit.limitClause; }
    std::u16string SortClauseText() { return FSortLimit.SortClauseText(); }
    void SetSortClauseText(const std::u16string& v) { FSortLimit.SetSortClauseText(v); }
    std::u16string SortClauseAsPrettyText() { return FSortLimit.SortClauseAsPrettyText(); }
    std::u16string limitclauseText() { return FSortLimit.limitclauseText(); }
    void SetlimitclauseText(const std::u16string& v) { FSortLimit.SetlimitclauseText(v); }

    // DB2's INCLUDE columns and isolation clause.
    TLzDb2DmlClauses& Db2Clauses() { return FDb2Clauses; }
    std::u16string IncludeColumnsText() { return FDb2Clauses.IncludeColumnsText(); }
    std::u16string IsolationClauseText() { return FDb2Clauses.IsolationClauseText(); }

private:
    TSourceToken* UpdateKeyword() const;
    TSourceToken* SetKeyword() const;
    TSourceToken* WhereKeyword() const;

    std::u16string FReturningClauseText;
    std::u16string FTableText;
    TLzReturningClause* FReturningClause = nullptr;
    std::unique_ptr<TLzJoinList> FUpdateTables;
    // T-SQL: OUTPUT, FROM and OPTION.
    TLzMssqlDmlClauses FMssqlClauses;
    TLzDb2DmlClauses FDb2Clauses;
    TLzDmlSortLimit FSortLimit;
    std::u16string FSetClauseText;
};
