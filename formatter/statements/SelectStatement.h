// TSelectSqlStatement: the statement object of a query (a query block or a set operation over
// two queries), top-level or nested (subqueries, WITH entries, set operands). It reads its parse
// tree into the statement model, lays its clauses out and describes itself as text.
// TCommonTableExpression is one entry of a WITH clause.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "model/CustomSqlStatement.h"

class TLz_AliasClause;
class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_ValueClause;
class TLz_SelectDistinct;
class TLz_SelectStmt;
class TLzForUpdate;
class TLzGroupBy;
class TLzJoinList;
class TLzOrderByList;

class TSelectSqlStatement : public TCustomSqlStatement {
public:
    explicit TSelectSqlStatement(TDbVendor pDbVendor);
    ~TSelectSqlStatement() override;

    TLzModelKind ModelKind() const override { return TLzModelKind::SelectStatement; }
    bool HasParseErrors() const override { return !IsParsed; }
    void ParseAsSubquery(TLzNodeStatement* pSql) override;

    void ResetModel() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    // The token that declares the select-list entry a column token names, or nil.
    TSourceToken* isFieldInFields(TSourceToken* pfieldtoken, bool pInCludingFieldAlias);
    TSourceToken* FieldInSelectList(TSourceToken* column, bool includingAlias) override
    {
        return isFieldInFields(column, includingAlias);
    }
    std::pair<TCustomSqlStatement*, TCustomSqlStatement*> SetOperands() override;

    // Layout.
    void ppv3_stmt() override;
    void ppv3_linebreak() override;
    void ppv3_keywordalign() override;
    void ppv3_subnodes() override;
    // A set operation lays its left operand out first and plainly when nothing of it comes
    // before that operand (no WITH list, no parentheses to measure from): a chain of thousands
    // of UNION arms is then laid out link after link, each link's wrap scan taken up where its
    // left operand's ended instead of measuring every arm before it again.
    TLz_Node* ppv3_leadchild() override;
    void ppv3_subnodes_afterlead() override;
    void LayoutAfterLeftOperand(TLz_SelectStmt* root, int inner, int outer);
    void LayoutClosingClauses(TLz_SelectStmt* root, int outer, bool forUpdateOnNewLine);
    // Lays out the trailing clauses only T-SQL writes (COMPUTE, FOR, OPTION) at a column.
    void LayoutTrailingClauses(TLz_SelectStmt* root, int column);
    void StartDb2ClauseLines(TLz_SelectStmt* root, int column);
    static std::array<TLz_DummyNode*, 2> TrailingDb2Clauses(TLz_SelectStmt* root);

    // Texts and walk.
    void BuildSqlDesc() override;
    std::u16string GetAsText() override;
    // The plain text, printer or not: the PL/SQL printers write an embedded query as laid out
    // by the layout engine; the query's own printer is read through PrettyPrinter().
    std::u16string GetAsPrettyText() override { return GetAsText(); }
    // Makes the statement's printer (TSelectSqlStatementPP) on first request; FormatSQL never asks.
    void CreatePP() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;

    std::u16string SelectClauseText();
    void SetSelectClauseText(const std::u16string& v) { ClauseTexts().FSelectClauseText = v; }
    std::u16string FromClauseText();
    void SetFromClauseText(const std::u16string& v) { ClauseTexts().FFromClauseText = v; }
    std::u16string IntoClauseAsText();
    // The INTO list as the printer classes lay it out.
    std::u16string IntoClauseAsPrettyText();
    // The select list as the printer classes lay it out: aliases aligned when asked, each
    // field's pretty text after its separator's pretty text, joined by the list style.
    std::u16string SelectClausePPText();
    std::u16string ConnectByClauseText();
    std::u16string StartwithClauseText();
    std::u16string GroupbyClauseText();
    std::u16string HavingClauseText();
    std::u16string SortClauseText();
    void SetSortClauseText(const std::u16string& v) { ClauseTexts().FSortClauseText = v; }
    std::u16string SortClauseAsPrettyText();
    std::u16string ForUpdateClauseText();
    std::u16string SelectDistinctText();
    std::u16string limitclauseText();
    std::u16string FromClauseAsPrettyText();
    std::u16string SubqueryRestrictionClauseText();
    // DB2's FETCH FIRST, OPTIMIZE FOR and isolation clauses: their words joined by blanks.
    std::u16string FetchFirstClauseText();
    std::u16string OptimizeForClauseText();
    std::u16string IsolationClauseText();

    TLzJoinList& JoinTables() { return *FJoinTables; }
    TLz_SelectStmt* SelectRoot() const;

    TSelectSetType SelectSetType = sltNone;
    int WithParenthesis = 0;
    int WithParenthesisBeforeOrderby = 0;
    TSourceToken* SelectToken = nullptr;
    bool isbulkinto = false;
    bool isIntoAfterFrom = false;
    TSelectSqlStatement* LeftStmt = nullptr;
    TSelectSqlStatement* RightStmt = nullptr;
    TLzCustomExpression* IntoClause = nullptr;
    TLzCustomExpression* StartwithClause = nullptr;
    TLzCustomExpression* ConnectByClause = nullptr;
    TLzGroupBy* GroupbyClause = nullptr;
    TLzCustomExpression* HavingClause = nullptr;
    TLzOrderByList* SortClause = nullptr;
    TLzForUpdate* ForUpdateClause = nullptr;
    TLz_SelectDistinct* SelectDistinct = nullptr;
    TLz_Node* limitClause = nullptr;
    TLz_DummyNode* SubqueryRestrictionClause = nullptr;
    // DB2's VALUES rows standing as the query (nothing else of a query block is then read).
    TLz_ValueClause* ValueClause = nullptr;
    // DB2's clauses after the query (FETCH FIRST, OPTIMIZE FOR, WITH isolation; the words of each
    // in token1 ..) and MySQL's select option words; each null when absent.
    TLz_DummyNode* FetchFirstClause = nullptr;
    TLz_DummyNode* OptimizeForClause = nullptr;
    TLz_DummyNode* IsolationClause = nullptr;
    TLz_Node* MySQLSelectHints = nullptr;

protected:
    bool isGroupBeforeHaving = true;
    int SelectClauseTextStartPos = 0;

private:
    int BuildSetOperation(TLz_SelectStmt* root, TCustomSqlStatement* pSql);
    int BuildQueryBlock(TLz_SelectStmt* root, TCustomSqlStatement* pSql);
    void BuildOrderBy(TLz_SelectStmt* root, TCustomSqlStatement* ctx);
    void BuildForUpdate(TLz_SelectStmt* root, TCustomSqlStatement* ctx);
    void ScanOracleHint(TLz_SelectStmt* root);
    TSelectSqlStatement* NewOperand(TLz_Node* root, TCustomSqlStatement* ctx);
    // Columns of the query's clause keywords.
    void Columns(int& inner, int& outer);
    // WITH stands inside the parentheses written around the query: "( WITH ... SELECT ... )".
    bool WithInsideParentheses();
    TSourceToken* ClauseKeyword(TLz_Node* holder) const;
    // The end a walk of a query block would find, read from its last parts; null when the
    // block is not one or its parts cannot tell.
    TSourceToken* EndOfQueryBlockParts();
    TSourceToken* OrderKeyword() const;
    TSourceToken* LimitKeyword() const;
    std::u16string TrailingClausesText();
    // The dialect clause nodes of the tree read into the statement's fields.
    void ReadDialectClauses(TLz_SelectStmt* root);

    std::unique_ptr<TLzJoinList> FJoinTables;
    // Clause texts that stand in for the clauses when set; a script has thousands of
    // statements and almost none sets one, so they live in a record made on first use.
    struct TClauseTexts {
        std::u16string FSelectClauseText;
        std::u16string FFromClauseText;
        std::u16string FSortClauseText;
        std::u16string FGroupbyClauseText;
        std::u16string FHavingClauseText;
        std::u16string FForUpdateClauseText;
        std::u16string FIntoClauseAsText;
        std::u16string FStartwithClauseText;
        std::u16string FConnectByClauseText;
        std::u16string Flimitclausetext;
    };
    // The set text of one clause, or null when none is set.
    const std::u16string* SetClauseText(std::u16string TClauseTexts::*text) const;
    // The set text of one clause, else its node's text (as laid out when `pretty`), else empty.
    std::u16string ClauseTextOr(std::u16string TClauseTexts::*text, TLz_Node* node, bool pretty) const;
    TClauseTexts& ClauseTexts();
    std::unique_ptr<TClauseTexts> FClauseTexts;
};

// The WITH list of statement S's tree read into S's common table expressions (S->cte), each
// query a select statement of its own owned by S; PL/SQL subprograms declared before the entries
// (a unit of the PL/SQL grammar) have their model built for S.
void ParseCommonTableExpressions(TCustomSqlStatement* S, TLz_List* pctelist, TSourceToken* pWithToken,
                                 TSourceToken* pCommaBeforeWith, TLz_Node* declarations = nullptr);

// The ORDER BY items of a sort list read into a new list owned by S: each expression parsed in
// `ctx`, a query item a select statement of S.
TLzOrderByList* BuildOrderByList(TCustomSqlStatement* S, TLz_List* items, TCustomSqlStatement* ctx);

// A new select statement standing for a query node met inside statement S's tree (owned by S).
TSelectSqlStatement* NewSelectSubquery(TCustomSqlStatement* S, TLz_Node* query);
