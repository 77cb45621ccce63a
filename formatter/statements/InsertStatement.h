// TInsertSqlStatement: the statement object of INSERT, single-table (INSERT INTO t [( columns )]
// VALUES ( ... ) | query | VALUES call | VALUES record) and Oracle multi-table (INSERT ALL / FIRST
// with INTO clauses and WHEN branches). It reads the INSERT parse record into the statement
// model, lays it out and describes itself as text, XML and a visitor walk.
#pragma once

#include "statements/Db2DmlClauses.h"
#include "statements/MssqlDmlClauses.h"
#include <memory>
#include <string>
#include <vector>

#include "model/CustomSqlStatement.h"

class TLz_DummyNode;
class TLz_InsertStmt;
class TLzCustomExpression;
class TLzFieldList;
class TLzReturningClause;
class TSelectSqlStatement;

enum TInsertValueType {
    ivtNone,
    ivtValue,
    ivtSubquery,
    ivtMssqlDefaultValues,
    ivtMssqlExec,
    ivtMySQLSetColumns,
    ivtOracleFuncTable,
    ivtOracleRecord,
    ivtMultiTable
};

enum TInsertColumnType { ictNone, ictValue };

// A parenthesised row of values, ( v, ... ), read as a comma chain, as a field list of S: one field
// a value (owned by `owner`), each after the first with its comma as TokenBefore, and the row's
// parentheses as the list's. The caller sets the list's own TokenBefore.
std::unique_ptr<TLzFieldList> ValueRowToFieldList(TCustomSqlStatement* S, TLzComponent* owner,
                                                  TLzCustomExpression* row);

class TInsertSqlStatement : public TCustomSqlStatement {
public:
    explicit TInsertSqlStatement(TDbVendor pDbVendor);
    ~TInsertSqlStatement() override;

    void ResetModel() override;
    void CreatePP() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;

    // Layout.
    void ppv3_linebreak() override;
    void ppv3_keywordalign() override;
    void ppv3_subnodes() override;

    // Texts and walk.
    void BuildSqlDesc() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // Clause texts: reading builds the text unless one was set.
    std::u16string TableText();
    void SetTableText(const std::u16string& v) { FTableText = v; }
    std::u16string ColumnListText();
    void SetColumnListText(const std::u16string& v) { FColumnListText = v; }
    std::u16string ValueListText();
    void SetValueListText(const std::u16string& v) { FValueListText = v; }
    std::u16string ReturningClauseText();
    void SetReturningClauseText(const std::u16string& v) { FReturningClauseText = v; }
    std::u16string GetValueListAsPrettyText();
    // The VALUES rows as written, each in its parentheses; MySQL's SET assignments.
    std::u16string MultiValueListText();
    void SetMultiValueListText(const std::u16string& v) { FMultiValuelistText = v; }
    std::u16string GetMultiValuelistAsPrettyText();
    std::u16string MySQLSetColumnsText();
    void SetMySQLSetColumnsText(const std::u16string& v) { FMySQLSetColumnsText = v; }
    std::u16string MySQLSetColumnsAsPrettyText();
    // DB2's INCLUDE ( column type, ... ) and isolation clause (WITH and the level).
    TLzDb2DmlClauses& Db2Clauses() { return FDb2Clauses; }
    std::u16string IncludeColumnsText() { return FDb2Clauses.IncludeColumnsText(); }
    std::u16string IsolationClauseText() { return FDb2Clauses.IsolationClauseText(); }

    TLz_InsertStmt* InsertRoot() const;
    TLzReturningClause* ReturningClause() const { return FReturningClause; }
    void SetReturningClause(TLzReturningClause* v) { FReturningClause = v; }
    TLzFieldList& Values() { return *FValues; }
    // MySQL's INSERT ... SET a = 1, ...: the assignments.
    TLzFieldList& SetColumns() { return *FSetColumns; }
    // MySQL's ON DUPLICATE KEY UPDATE a = VALUES(a), ...: the assignments.
    TLzFieldList& OnDuplicateColumns() { return *FOnDuplicate; }
    // The VALUES rows of T-SQL, MySQL and DB2: one field list a row (its parentheses, and the comma before it as its
    // TokenBefore); the fields belong to the statement.
    std::vector<std::unique_ptr<TLzFieldList>>& MultiValues() { return FMultiValues; }
    TSelectSqlStatement* subquery = nullptr;
    TInsertValueType ValueType = ivtNone;
    TInsertColumnType ColumnType = ictNone;
    bool WithInto = true;
    TLz_List* InsertIntoValues = nullptr;
    TLz_List* Insert_clause_when_then_list = nullptr;

private:
    // The VALUES rows of MySQL and DB2 (each target a parenthesised list, or in DB2 a bare value)
    // into MultiValues.
    void BuildMultiValues(TLz_List* rows);
    bool RowsInMultiValues() const;
    // The T-SQL VALUES rows: read only as MultiValues, no value in Values.
    bool RowsOnly() const;
    void LayOutRows(bool separate, int indent);
    TSourceToken* InsertKeyword() const;
    TSourceToken* ValuesKeyword() const;
    // The width of the verb: 11 for INSERT INTO, 6 for INSERT (12 and 7 for MySQL's REPLACE).
    int KeywordWidth() const;

    std::u16string FReturningClauseText;
    TLzReturningClause* FReturningClause = nullptr;
    std::u16string FColumnListText;
    std::u16string FValueListText;
    std::u16string FTableText;
    std::unique_ptr<TLzFieldList> FValues;
    std::unique_ptr<TLzFieldList> FSetColumns;
    std::unique_ptr<TLzFieldList> FOnDuplicate;
    std::vector<std::unique_ptr<TLzFieldList>> FMultiValues;
    std::u16string FMultiValuelistText;
    std::u16string FMySQLSetColumnsText;
    TLzDb2DmlClauses FDb2Clauses;
    // T-SQL: OUTPUT, FROM and OPTION.
    TLzMssqlDmlClauses FMssqlClauses;
};
