/*
 * Gathers the words of GRANT, REVOKE, COMMENT ON, sequence and schema statements into nodes, then
 * breaks them into lines. The functions called as grammar actions append tokens to a node's raw
 * list in source order and also record the few words that matter for layout in named fields or
 * lists. The ppv3_linebreak methods later read those fields and set breaks on the same token
 * objects. A token must therefore be added once and in its place, or the statement's words come
 * out wrong.
 */
#include "dialects/db2/Db2NameWords.h"
#include "dialects/db2/Db2CatalogStatements.h"

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2TokenCodes.h"
#include "dialects/oracle/OracleGrammarActions.h"
#include "model/Parser.h"
#include "tree/DummyNode.h"

// The raw tokens of the kept-as-words base hold the whole statement; the tags stay those of a
// statement kept as its words, so a body walks these nodes as it walks that one.
_TDb2GrantStmt::_TDb2GrantStmt(TLzComponent* AOwner) : _TDb2DummyStmt(AOwner) {}

_TDb2CommentOnStmt::_TDb2CommentOnStmt(TLzComponent* AOwner) : _TDb2DummyStmt(AOwner) {}

_TDb2SequenceStmt::_TDb2SequenceStmt(TLzComponent* AOwner) : _TDb2DummyStmt(AOwner) {}

namespace {

// Null tokens are skipped, so a rule can pass an optional word without testing it.
void AddTokens(TLz_Node* node, std::initializer_list<TSourceToken*> tokens)
{
    for (TSourceToken* t : tokens)
        if (t)
            AddRawToken(node, t);
}

}  // namespace

// Changes the token in place and hands the same pointer back, so the call can be nested in the
// argument list of another action.
TSourceToken* Db2CatalogKeyword(TSourceToken* word)
{
    if (word)
        word->TokenType = ttKeyWord;
    return word;
}

TSourceToken* Db2PrivilegeWord(TLz_DummyNode* before, TSourceToken* word)
{
    const int n = before ? before->RawTokenCount() : 0;
    // Only the last word gathered so far counts. In GRANT ROLE admin the run ends in ROLE when
    // admin arrives, so admin is treated as a name; with an empty run or any other last word the
    // new word becomes a keyword.
    if (n > 0 && LzSameText(before->RawToken(n - 1)->SourceCode, u"ROLE"))
        return Db2Named(word);
    return Db2CatalogKeyword(word);
}

TSourceToken* Db2CatalogName(TSourceToken* word)
{
    if (word && (LzSameText(word->SourceCode, u"PUBLIC") || LzSameText(word->SourceCode, u"DATABASE")))
        return Db2CatalogKeyword(word);
    return Db2Named(word);
}

TLz_DummyNode* Db2WordRun(TLzCustomParser* p, std::initializer_list<TSourceToken*> tokens)
{
    return Db2MoreRun(p->yaccmakenode<TLz_DummyNode>(), tokens);
}

// Extends the given run and returns that same run, not a copy, so a rule can keep adding to it as
// it reads on.
TLz_DummyNode* Db2MoreRun(TLz_DummyNode* words, std::initializer_list<TSourceToken*> tokens)
{
    AddTokens(words, tokens);
    return words;
}

// The order of the arguments is the order of the words: those of more go after those already in
// words.
TLz_DummyNode* Db2MoreRun(TLz_DummyNode* words, TLz_DummyNode* more)
{
    AppendRawTokens(words, more);
    return words;
}

TLz_Node* Db2Grant(TLzCustomParser* p, TSourceToken* verb, TLz_DummyNode* privileges, TLz_DummyNode* on,
                   TSourceToken* to, TLz_DummyNode* grantees, TLz_DummyNode* tail)
{
    auto* g = p->yaccmakenode<_TDb2GrantStmt>();
    g->_stVerb = verb;
    AddRawToken(g, verb);
    AppendRawTokens(g, privileges);
    // An empty run counts as no ON part. _stOn then stays null, and RawToken(0) is not asked of a
    // run that has no tokens.
    if (on && on->RawTokenCount() > 0) {
        g->_stOn = on->RawToken(0);
        AppendRawTokens(g, on);
    }
    g->_stTo = to;
    AddRawToken(g, to);
    AppendRawTokens(g, grantees);
    // The tail is WITH ... OPTION, or BY ALL and RESTRICT in either presence.
    for (int i = 0; tail && i < tail->RawTokenCount(); ++i) {
        TSourceToken* t = tail->RawToken(i);
        // WITH counts only as the tail's first word, while BY is taken wherever it stands. For
        // WITH GRANT OPTION the first pass sets _stWith; for BY ALL RESTRICT it sets _stBy. Every
        // tail token is added to the raw list, marked or not.
        if (i == 0 && t->TokenCode == db2::RW_WITH)
            g->_stWith = t;
        if (t->TokenCode == db2::RW_BY)
            g->_stBy = t;
        AddRawToken(g, t);
    }
    return g;
}

TLz_Node* Db2CommentOn(TLzCustomParser* p, TSourceToken* comment, TSourceToken* on, TLz_DummyNode* target,
                       TSourceToken* is, TSourceToken* text)
{
    auto* c = p->yaccmakenode<_TDb2CommentOnStmt>();
    AddTokens(c, {comment, on});
    AppendRawTokens(c, target);
    // _lstColumns stays null in this form, and that is how the layout knows to leave the statement
    // on one line.
    c->_stIs = is;
    AddTokens(c, {is, text});
    return c;
}

TLz_Node* Db2CommentOnColumns(TLzCustomParser* p, TSourceToken* comment, TSourceToken* on, TLz_DummyNode* target,
                              TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen)
{
    auto* c = p->yaccmakenode<_TDb2CommentOnStmt>();
    AddTokens(c, {comment, on});
    AppendRawTokens(c, target);
    c->_stLparen = lparen;
    AddRawToken(c, lparen);
    // The holders are kept as well as their tokens, because the layout needs to find where each
    // column starts.
    c->_lstColumns = columns;
    for (int i = 0; columns && i < columns->Count(); ++i) {
        auto* item = static_cast<TLz_DummyNode*>(columns->NodeAt(i));
        // The separator before a later item is kept in that item's TokenBefore and must be added
        // ahead of the item's own words. Two items a and b give a, IS, text, separator, b, IS,
        // text.
        if (i > 0)
            AddRawToken(c, item->TokenBefore);
        AddTokens(c, {item->token1, item->token2, item->token3});
    }
    c->_stRparen = rparen;
    AddRawToken(c, rparen);
    return c;
}

TLz_Node* Db2SequenceDefinition(TLzCustomParser* p, TLz_DummyNode* head, TLz_List* options)
{
    auto* q = p->yaccmakenode<_TDb2SequenceStmt>();
    AppendRawTokens(q, head);
    q->_lstOptions = options;
    // Each option's words go into the node's raw list too, after the head, while _lstOptions keeps
    // the options apart for the layout.
    for (int i = 0; options && i < options->Count(); ++i)
        AppendRawTokens(q, options->NodeAt(i));
    return q;
}

// ------------------------------------------------------------------------------ statements

TDb2GrantStmt::TDb2GrantStmt(TDbVendor pDbVendor, TSqlStatementType type) : TDb2DummyStmt(pDbVendor)
{
    // The base constructor takes only the vendor, so the statement type is set afterwards.
    SqlStatementType = type;
}

void TDb2GrantStmt::ppv3_linebreak()
{
    // The cast gives null for a missing root and for a root of another kind; both leave the layout
    // as it was.
    auto* g = dynamic_cast<_TDb2GrantStmt*>(Root());
    if (!g)
        return;
    // GRANT SELECT ON t TO u WITH GRANT OPTION gets breaks before ON, TO and WITH, which makes
    // four lines.
    for (TSourceToken* t : {g->_stOn, g->_stTo, g->_stWith, g->_stBy})
        Db2BreakBefore(t);
}

TDb2CommentOnStmt::TDb2CommentOnStmt(TDbVendor pDbVendor) : TDb2DummyStmt(pDbVendor)
{
    SqlStatementType = sstDb2Comment;
}

void TDb2CommentOnStmt::ppv3_linebreak()
{
    auto* c = dynamic_cast<_TDb2CommentOnStmt*>(Root());
    if (!c || !c->_lstColumns)
        return;
    const int indent = GlobalFmtOpt->IndentLen();
    for (int i = 0; i < c->_lstColumns->Count(); ++i) {
        TSourceToken* column = static_cast<TLz_DummyNode*>(c->_lstColumns->NodeAt(i))->token1;
        // With an indent of 2, each column name starts a new line two blanks in; IS and the text
        // follow on that line because only token1 is touched.
        column->Setpp_linebreakbefore(1);
        column->Setpp_spacebefore(indent);
    }
    Db2BreakBefore(c->_stRparen);
}

TDb2SequenceStmt::TDb2SequenceStmt(TDbVendor pDbVendor, TSqlStatementType type) : TDb2DummyStmt(pDbVendor)
{
    SqlStatementType = type;
}

void TDb2SequenceStmt::ppv3_linebreak()
{
    auto* q = dynamic_cast<_TDb2SequenceStmt*>(Root());
    if (!q || !q->_lstOptions)
        return;
    const int indent = GlobalFmtOpt->IndentLen();
    // Only the first word of an option is moved. START WITH 1 and INCREMENT BY 1 as two options
    // give two indented lines, and an option without words is passed over.
    for (int i = 0; i < q->_lstOptions->Count(); ++i)
        if (TLz_Node* option = q->_lstOptions->NodeAt(i); option && option->RawTokenCount() > 0) {
            option->RawToken(0)->Setpp_linebreakbefore(1);
            option->RawToken(0)->Setpp_spacebefore(indent);
        }
}
