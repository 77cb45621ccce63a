/*
 * Rule actions that build the nodes for UPDATE STATISTICS, CREATE STATISTICS, the generic DROP and
 * the statement stubs, and the code that finds where such a node ends. For the forms kept as
 * words, an action stores the leading words, adds them to the raw tokens and hands the node to
 * make_stmt with the last word read. CREATE STATISTICS comes with its parts already parsed, so its
 * action only files them in fields. End tokens are worked out on request, from the semicolon if
 * there is one and otherwise from the last part present.
 */
#include "dialects/mssql/MssqlStatisticsNodes.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlNodeWords.h"
#include "dialects/mssql/MssqlRawNodes.h"
#include "dialects/mssql/MssqlSqlParser.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/Node.h"

namespace {

// The last solid raw token of a node kept as its words and a raw run.
TSourceToken* LastSolidRaw(TLz_Node* n)
{
    // The whole list is walked and each match replaces the one before, so trailing blanks and
    // comments do not move the result. It stays null when there is no solid token.
    TSourceToken* last = nullptr;
    if (n->HasRawTokens())
        for (TSourceToken* t : *n->RawTokens())
            if (IsSolidTokenType(t->TokenType))
                last = t;
    return last;
}

// The object kinds DROP keeps as their words and a raw run (APPLICATION ROLE, ASYMMETRIC KEY and
// COUNTER SIGNATURE by their first word).
constexpr const char16_t* kDropKinds[] = {
    u"aggregate", u"application", u"assembly", u"asymmetric", u"certificate", u"contract", u"counter",  u"credential",
    u"database",  u"default",     u"endpoint", u"event",      u"fulltext",    u"function", u"login",    u"master",
    u"message",   u"partition",   u"proc",     u"procedure",  u"queue",       u"remote",   u"role",     u"route",
    u"rule",      u"schema",      u"service",  u"signature",  u"statistics",  u"symmetric", u"synonym", u"trigger",
    u"type",      u"user",        u"xml"};

bool IsDropKind(const TSourceToken* kind)
{
    for (const char16_t* k : kDropKinds)
        if (LzCompareTextInvariant(kind->SourceCode, k) == 0)
            return true;
    return false;
}

}  // namespace

_TMssqlUpdatestatistics::_TMssqlUpdatestatistics(TLzComponent* AOwner) : _TMssqlElement(AOwner)
{
    FNodetype = T_Mssqlupdatestatistics;
}

TSourceToken* _TMssqlUpdatestatistics::GetEndToken() { return stTA() ? stTA() : LastSolidRaw(this); }

_TMssqlCreatestatistics::_TMssqlCreatestatistics(TLzComponent* AOwner) : _TMssqlElement(AOwner)
{
    FNodetype = T_MssqlCreatestatistics;
}

TSourceToken* _TMssqlCreatestatistics::GetEndToken()
{
    // The parts are tried from the back of the statement to the front. "CREATE STATISTICS s ON t
    // (a) WHERE a > 1" ends at the filter's last token; without WHERE and WITH the last solid raw
    // token is the closing parenthesis.
    if (stTA())
        return stTA();
    if (_lstOptions)
        return _lstOptions->EndToken();
    if (filter_predicate)
        return filter_predicate->EndToken();
    return LastSolidRaw(this);
}

_TMssqlDropDbObject::_TMssqlDropDbObject(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlDropDbObject; }

TSourceToken* _TMssqlDropDbObject::GetEndToken() { return stTA() ? stTA() : LastSolidRaw(this); }

TLz_Node* MssqlUpdateStatistics(TLzParserMssqlSql* parser, TSourceToken* update, TSourceToken* statistics)
{
    auto* n = parser->yaccmakenode<_TMssqlUpdatestatistics>();
    n->_stUpdate = update;
    n->_ststatistics = statistics;
    // The keywords go in before make_stmt runs, which keeps the raw list in source order with the
    // run behind them.
    n->RawTokens()->Add(update);
    n->RawTokens()->Add(statistics);
    parser->make_stmt(n, statistics);
    return n;
}

TLz_Node* MssqlCreateStatistics(TLzParserMssqlSql* parser, TSourceToken* create, TSourceToken* statistics, TLz_Attr* name,
                                TSourceToken* on, TLz_Attr* table, TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen,
                                TLz_DummyNode* where, TLz_DummyNode* with)
{
    auto* n = parser->yaccmakenode<_TMssqlCreatestatistics>();
    // The order matters: GetStartToken returns raw token 0, which must be CREATE, and GetEndToken
    // falls back on the last solid raw token, which must be the closing parenthesis when no clause
    // follows.
    for (TSourceToken* t : {create, statistics, on, lparen, rparen})
        n->RawTokens()->Add(t);
    n->statistics_name = name;
    n->table_name = table;
    n->_lstColumnlist = columns;
    // A holder without a filter is passed over with its raw tokens, so the closing parenthesis
    // stays last in the raw list.
    if (where && where->node1) {
        n->filter_predicate = where->node1;
        if (where->HasRawTokens())
            for (TSourceToken* t : *where->RawTokens())
                n->RawTokens()->Add(t);
    }
    // WITH is kept in its own field and not among the raw tokens; the end of the clause comes from
    // the option list.
    if (with) {
        n->_stWith = with->token1;
        n->_lstOptions = with->list1;
    }
    return n;
}

TLz_Node* MssqlDropOther(TLzParserMssqlSql* parser, TSourceToken* drop, TSourceToken* kind)
{
    if (!IsDropKind(kind)) {
        auto* n = parser->yaccmakenode<_TMssqlDummyStmt>();
        // KindOf in MssqlStmtWrapper.cpp turns this tag into sstMssqlDrop. Under the plain
        // T_MssqlDummyStmt tag the type would come from _reportedType instead.
        n->SetNodetype(T_MssqlDrop);
        n->RawTokens()->Add(drop);
        parser->make_stmt(n, kind);
        return n;
    }
    auto* n = parser->yaccmakenode<_TMssqlDropDbObject>();
    n->_stDrop = drop;
    n->_stDbObject = kind;
    n->RawTokens()->Add(drop);
    n->RawTokens()->Add(kind);
    parser->make_stmt(n, kind);
    return n;
}

TLz_Node* MssqlStub(TLzParserMssqlSql* parser, TNodeTag tag, std::initializer_list<TSourceToken*> words)
{
    auto* n = parser->yaccmakenode<_TMssqlStmtStub>();
    // Ends up as the last leading word, the point from which make_stmt goes on; an empty word list
    // would pass it null.
    TSourceToken* last = nullptr;
    for (TSourceToken* t : words) {
        n->RawTokens()->Add(t);
        last = t;
    }
    // The caller's tag is on the node only while make_stmt runs, because how far the run reaches
    // can depend on it. Afterwards the stub tag replaces it, so KindOf gives every such node the
    // MssqlStmtStub class whatever words it began with.
    n->SetNodetype(tag);
    parser->make_stmt(n, last);
    n->SetNodetype(T_MssqlStmtStub);
    return n;
}
