/*
 * Presents each entry of a WITH list as a statement of its own. Entries() builds a node from the
 * entry's tokens, name and query, makes it the root of a new TMssqlWithas and parses that, which
 * only copies the node's parts into fields. Text and visit then follow the node in written order:
 * WITH, name, AS, query.
 */
#include "dialects/mssql/MssqlWithas.h"

#include <exception>

#include "core/SourceToken.h"
#include "dialects/mssql/MssqlNodeWords.h"
#include "statements/SelectStatement.h"
#include "tree/DottedName.h"
#include "tree/ListRoutines.h"

// ---- the entry's name

TSourceToken* TMssqlWithasName::GetStartToken() { return FEntry->ndTablename ? FEntry->ndTablename->StartToken() : FEntry->stlparen; }

TSourceToken* TMssqlWithasName::GetEndToken()
{
    // For b(y) the end is the closing parenthesis; for a plain name it is the name's own end.
    if (FEntry->strparen)
        return FEntry->strparen;
    return FEntry->ndTablename ? FEntry->ndTablename->EndToken() : nullptr;
}

void TMssqlWithasName::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(FEntry->ndTablename, pVisitor);
        if (!FEntry->lstNamelist)
            return;
        LzVisit(FEntry->stlparen, pVisitor);
        IterateTokenList(FEntry->lstNamelist, pVisitor, true);
        LzVisit(FEntry->strparen, pVisitor);
    });
}

// ---- the node

_TMssqlWithas::_TMssqlWithas(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlWithas; }

TSourceToken* _TMssqlWithas::GetEndToken()
{
    // AS ends the node when there is no query or the query has no end token.
    if (_selectstmt && _selectstmt->EndToken())
        return _selectstmt->EndToken();
    return RawToken(1);
}

// ---- the statement

TMssqlWithas::TMssqlWithas(TDbVendor pDbVendor) : TMssqlStatement(pDbVendor, sstMssqlWithas, T_MssqlWithas) {}

int TMssqlWithas::DoParseStatement(TCustomSqlStatement* pSql)
{
    if (ParseOwnRootOnly(pSql) != 0)
        return -1;
    try {
        // The unchecked cast relies on the root being the _TMssqlWithas that Entries() set.
        auto* node = static_cast<_TMssqlWithas*>(OwnRoot());
        expr = node->_expr;
        selectstmt = node->_selectstmt;
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

void TMssqlWithas::ResetModel()
{
    // Both fields point at parts of the node, so they are cleared along with the rest of the
    // model.
    expr = nullptr;
    selectstmt = nullptr;
    TCustomSqlStatement::ResetModel();
}

void TMssqlWithas::BuildSqlDesc()
{
    auto* node = dynamic_cast<_TMssqlWithas*>(OwnRoot());
    if (!node)
        return;
    std::u16string s = MssqlText(node->RawToken(0)) + u" " + (node->_expr ? node->_expr->AsText() : std::u16string());
    s += u" " + MssqlText(node->RawToken(1));
    if (node->_selectstmt)
        s += u" " + node->_selectstmt->AsText();
    FSqlDesc = s;
}

void TMssqlWithas::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* node = dynamic_cast<_TMssqlWithas*>(OwnRoot());
    // The frame is opened even without a node, so the visitor still meets the statement itself.
    LzIterateFrame(pVisitor, this, [&] {
        if (!node)
            return;
        LzVisit(node->RawToken(0), pVisitor);
        LzVisit(node->_expr, pVisitor);
        LzVisit(node->RawToken(1), pVisitor);
        LzVisit(node->_selectstmt, pVisitor);
    });
}

// ---- the list

const std::vector<TMssqlWithas*>& TMssqlWithList::Entries()
{
    const std::vector<TCommonTableExpression*>& read = ctes();
    // Starts after the entries already made: with two made and three read, only index 2 is built.
    // Repeated calls return the same statements.
    for (std::size_t i = FEntries.size(); i < read.size(); ++i) {
        TCommonTableExpression* e = read[i];
        auto* node = new _TMssqlWithas(this);
        // Every entry gets the list's one WITH token, later entries too, so each reads as a
        // complete statement.
        node->RawTokens()->Add(stWith);
        node->RawTokens()->Add(e->stAs);
        node->_expr = new TMssqlWithasName(this, e);
        // A query of another class becomes null here, and the entry's text then ends at AS.
        node->_selectstmt = dynamic_cast<TSelectSqlStatement*>(e->ndSelect_with_parens);
        auto* entry = new TMssqlWithas(DbVMssql);
        InsertComponent(entry);
        // The root must be set before DoParseStatement, which takes its fields from it.
        entry->SetRoot(node);
        entry->DoParseStatement(nullptr);
        FEntries.push_back(entry);
    }
    return FEntries;
}
