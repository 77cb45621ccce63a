/*
 * Registers the statement classes for UPDATE STATISTICS, CREATE STATISTICS and the generic DROP,
 * and supplies their parsing, text and layout on top of a root node built by the grammar. UPDATE
 * STATISTICS and DROP share a base that works straight from the root's raw token list: parsing
 * looks there for the closing semicolon, and the text forms and the visitor walk the same list.
 * CREATE STATISTICS reads the typed fields of its node instead. The root must be set before any of
 * this: without it the raw token parse returns -1 and the text is empty.
 */
#include "dialects/mssql/MssqlStatistics.h"

#include <exception>
#include <stdexcept>

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlAdminWords.h"
#include "dialects/mssql/MssqlStatisticsNodes.h"

namespace {

const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::MssqlDropDbObject,
                           // A DROP of another object kind is always a T-SQL statement, whatever vendor asked for it.
                           [](TDbVendor) -> TCustomSqlStatement* { return new TMssqlDropDbObject(DbVMssql); });
    RegisterStatementClass(TLzStmtClass::MssqlUpdateStatistics,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlUpdateStatistics(v); });
    RegisterStatementClass(TLzStmtClass::MssqlCreateStatistics,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlCreateStatistics(v); });
    return true;
}();

bool IsBlankOrComment(const TSourceToken* t)
{
    return t->TokenType == ttReturn || t->TokenType == ttWhiteSpace || t->TokenType == ttSlashStarComment ||
           t->TokenType == ttDoublehyphenComment;
}

// A missing root and a root of another node type both end in the exception, because dynamic_cast
// yields null for either. The four accessors at the end rely on this and do no check of their own.
_TMssqlCreatestatistics& Node(const TMssqlCreateStatistics* s)
{
    auto* n = dynamic_cast<_TMssqlCreatestatistics*>(s->Root());
    if (!n)
        throw std::logic_error("CREATE STATISTICS without its parse tree");
    return *n;
}

}  // namespace

void RegisterMssqlStatistics() { (void)gRegistered; }

// ---- statements written as their raw tokens

TMssqlRawTokenStatement::TMssqlRawTokenStatement(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag)
    : TMssqlStatement(pDbVendor, type, tag)
{
}

int TMssqlRawTokenStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    TLz_Node* root = OwnRoot();
    if (!root)
        return -1;
    try {
        // A semicolon the node already holds is taken first; one found at the end of the raw run
        // below replaces it.
        if (root->stTA())
            SemiColonEnded = root->stTA();
        if (!root->HasRawTokens())
            return 0;
        TSourceTokenList& raw = *root->RawTokens();
        // Only the last solid token counts, so the walk goes backwards and stops at it. In "UPDATE
        // STATISTICS t ; -- x" the comment and the blank are skipped and ";" is recorded; in
        // "UPDATE STATISTICS t" the walk stops at t and records nothing.
        for (int i = raw.Count() - 1; i >= 0; --i) {
            TSourceToken* t = raw.GetItem(i);
            if (IsBlankOrComment(t))
                continue;
            if (t->TokenType == ttSemicolon) {
                // The node needs the semicolon as well as the statement, since its GetEndToken
                // asks stTA() first.
                root->SetstTA(t);
                SemiColonEnded = t;
            }
            break;
        }
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

std::u16string TMssqlRawTokenStatement::Text(bool pretty)
{
    TLz_Node* root = OwnRoot();
    std::u16string s;
    if (!root || !root->HasRawTokens())
        return s;
    const TSourceToken* prev = nullptr;
    for (TSourceToken* t : *root->RawTokens()) {
        if (IsBlankOrComment(t))
            continue;
        if (t->TokenType == ttSemicolon)
            break;
        if (prev && prev->TokenType != ttDot && t->TokenType != ttDot)
            s += u' ';
        s += pretty ? t->AsPrettyText() : t->AsText();
        prev = t;
    }
    return s;
}

void TMssqlRawTokenStatement::BuildSqlDesc()
{
    if (OwnRoot())
        FSqlDesc = Text(false);
}

std::u16string TMssqlRawTokenStatement::GetAsPrettyText() { return Text(true); }

void TMssqlRawTokenStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    TLz_Node* root = OwnRoot();
    LzIterateFrame(pVisitor, this, [&] {
        if (!root || !root->HasRawTokens())
            return;
        for (TSourceToken* t : *root->RawTokens())
            if (t->TokenType != ttSemicolon)
                LzVisit(t, pVisitor);
    });
}

TMssqlDropDbObject::TMssqlDropDbObject(TDbVendor pDbVendor)
    : TMssqlRawTokenStatement(pDbVendor, sstMssqlDropDbObject, T_MssqlDropDbObject)
{
}

TMssqlUpdateStatistics::TMssqlUpdateStatistics(TDbVendor pDbVendor)
    : TMssqlRawTokenStatement(pDbVendor, sstMssqlUpdateStatistics, T_Mssqlupdatestatistics)
{
}

namespace {

// Copies the pointers, not the tokens, so layout works on the tokens of the tree itself. A null
// root gives an empty list.
std::vector<TSourceToken*> RawTokensOf(TLz_Node* root)
{
    std::vector<TSourceToken*> tokens;
    if (root && root->HasRawTokens())
        for (TSourceToken* t : *root->RawTokens())
            tokens.push_back(t);
    return tokens;
}

}  // namespace

int TMssqlUpdateStatistics::DoCheckSyntax()
{
    const int r = TMssqlRawTokenStatement::DoCheckSyntax();
    // Dropping the root is what marks an incomplete statement as not read. The result stays 0, so
    // a caller has to look at the root to notice.
    if (r == 0 && OwnRoot() && !MssqlAdminStatementIsWhole(RawTokensOf(OwnRoot())))
        SetRoot(nullptr);
    return r;
}

void TMssqlUpdateStatistics::ppv3_linebreak() { MssqlLayOutAdminStatement(RawTokensOf(OwnRoot())); }

// ---- CREATE STATISTICS

TMssqlCreateStatistics::TMssqlCreateStatistics(TDbVendor pDbVendor)
    : TMssqlStatement(pDbVendor, sstMssqlCreateStatistics, T_MssqlCreatestatistics)
{
}

int TMssqlCreateStatistics::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    if (TLz_Node* root = OwnRoot())
        SemiColonEnded = root->stTA();
    // _TMssqlStmt::DoParse sets IsParsed only on 0, so this statement is kept there without that
    // mark.
    return -1;
}

TLz_Attr* TMssqlCreateStatistics::statistics_name() const { return Node(this).statistics_name; }

TLz_Attr* TMssqlCreateStatistics::table_name() const { return Node(this).table_name; }

TLz_List* TMssqlCreateStatistics::_lstColumnlist() const { return Node(this)._lstColumnlist; }

TLz_Node* TMssqlCreateStatistics::filter_predicate() const { return Node(this).filter_predicate; }
