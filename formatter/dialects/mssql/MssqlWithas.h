// A T-SQL WITH list (common table expressions) and its entries. T-SQL has no WITH statement of
// its own: the list stands in front of the statement it serves (a query, INSERT, UPDATE, DELETE,
// MERGE), as every dialect's does. TMssqlWithList is that shared list, made for T-SQL statements
// so that it gets the T-SQL list printer. Each entry can be taken as a statement of its own,
// WITH name [(columns)] AS (query) (TMssqlWithas, root _TMssqlWithas), which its printer writes
// and of which the list printer builds its text.
#pragma once

#include <vector>

#include "dialects/mssql/MssqlBlockStatements.h"
#include "dialects/mssql/MssqlStmtWrapper.h"
#include "model/StmtClauses.h"

class TSelectSqlStatement;

// An entry's name with its column list, as one node: name(col, ...).
class TMssqlWithasName : public TLz_Node {
public:
    TMssqlWithasName(TLzComponent* AOwner, TCommonTableExpression* entry) : TLz_Node(AOwner), FEntry(entry) {}
    std::u16string GetAsText() override { return FEntry->NameText(false); }
    std::u16string GetAsPrettyText() override { return FEntry->NameText(true); }
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

private:
    TCommonTableExpression* FEntry;
};

// Raw tokens: the list's WITH, the entry's AS.
class _TMssqlWithas : public _TMssqlElement {
public:
    explicit _TMssqlWithas(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return RawToken(0); }
    TSourceToken* GetEndToken() override;

    // The entry's name with its column list (a TMssqlWithasName).
    TLz_Node* _expr = nullptr;
    // The entry's query, as the statement that read the WITH list made it.
    TSelectSqlStatement* _selectstmt = nullptr;
};

// One entry of a T-SQL WITH list as a statement of its own.
class TMssqlWithas : public TMssqlStatement {
public:
    explicit TMssqlWithas(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    // WITH name AS (query), on one line.
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TLz_Node* expr = nullptr;
    TSelectSqlStatement* selectstmt = nullptr;
};

class TMssqlWithList : public TLzCTE {
public:
    explicit TMssqlWithList(TLzComponent* AOwner = nullptr) : TLzCTE(AOwner) {}
    void CreatePP() override;  // defined with its printer
    // The entries as statements, in order, made (and parsed) on the first call after the list
    // was read; the list owns them. Nothing on the formatting road asks for them.
    const std::vector<TMssqlWithas*>& Entries();

private:
    std::vector<TMssqlWithas*> FEntries;
};
