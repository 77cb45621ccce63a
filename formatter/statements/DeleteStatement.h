// TDeleteSqlStatement: the statement object of DELETE [FROM] target [WHERE ...] [RETURNING ...].
// It reads the DELETE parse record into the statement model (the target table, WHERE and WHERE
// CURRENT OF, RETURNING), lays it out and describes itself as text, XML and a visitor walk.
#pragma once

#include <memory>

#include "statements/Db2DmlClauses.h"
#include "statements/DmlSortLimit.h"
#include "statements/MssqlDmlClauses.h"
#include <string>

#include "model/CustomSqlStatement.h"

class TLz_DeleteStmt;
class TLzJoinList;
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

    // MySQL: the tables rows are deleted from, and the tables of FROM or USING they are joined
    // with (empty for DELETE FROM t).
    TLzJoinList& DeletedTables() { return *FDeletedTables; }
    // MySQL: the reference tables follow USING rather than FROM.
    bool _IsUsing = false;
    TLzJoinList& JoinTables() { return *FJoinTables; }
    std::u16string DeletedTableText();
    std::u16string RefTableText();
    std::u16string FromClauseAsText() { return RefTableText(); }
    std::u16string FromClauseAsPrettyText();

    TLz_DeleteStmt* DeleteRoot() const;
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
    TSourceToken* WhereKeyword() const;
    bool IsMySQL() const;
    // MySQL: the keyword before the reference tables (USING, else FROM), nil without them.
    TSourceToken* RefKeyword() const;
    void ParseMySQLTables(TLz_DeleteStmt* root);
    void LayoutMySQLTables(TLz_DeleteStmt* root);
    void VisitMySQLTables(TLz_DeleteStmt* root, TLzVisitorAbs* pVisitor);
    std::u16string MySQLDesc();
    std::u16string MySQLTablesXml();

    bool FIsHasFrom = true;
    std::unique_ptr<TLzJoinList> FDeletedTables;
    std::unique_ptr<TLzJoinList> FJoinTables;
    std::u16string FTableText;
    std::u16string FReturningClauseText;
    TLzReturningClause* FReturningClause = nullptr;
    // T-SQL: OUTPUT, FROM and OPTION.
    TLzMssqlDmlClauses FMssqlClauses;
    TLzDb2DmlClauses FDb2Clauses;
    TLzDmlSortLimit FSortLimit;
};
