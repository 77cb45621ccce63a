#include "model/GrammarParser.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"

int TLzGrammarParser::yyparse()
{
    if (TLzCustomParser::yyparse() == -1)
        return 1;
    yynerrs = 0;
    yyerrflag = 0;
    yychar = -1;
    std::unique_ptr<TLzGrammar> grammar = MakeGrammar();
    // The statement's holding arena stays the same while the grammar runs (it is set around the
    // statement's parse); the nodes the rule actions make go to it directly.
    TCustomSqlStatement* stmt = SqlStatement ? SqlStatement->AsSqlStatement() : nullptr;
    struct HoldingForRun {
        TLzNodeArena*& slot;
        ~HoldingForRun() { slot = nullptr; }
    } holding{fHoldingArena};
    fHoldingArena = stmt ? stmt->HoldingArena() : nullptr;
    return TLzParserDriver::Run(*this, *grammar);
}

namespace {

// Blanks, line breaks and comments: passed over when the grammar asks for its next token.
bool IsLayoutForGrammar(const TSourceToken* t)
{
    return t->TokenType == ttWhiteSpace || t->TokenType == ttReturn || t->TokenCode == LzTokenCode::SlashStarComment ||
           t->TokenCode == LzTokenCode::DoubleHyphenComment;
}

// The next plain token for the grammar, read here, in line, as GetASourceToken reads it, or null
// when the general road must take it: a token given back for a retry, a parser with a token hook,
// a bind or host variable (prepared on that road), or the end of the list (the position is then
// where that road starts again, so it finds what this walk passed over).
TSourceToken* NextPlainToken(TLzCustomParser& p, TSourceTokenList& list, bool IsIgnore)
{
    if (p.RecoverToken || p.OnParserToken)
        return nullptr;
    const int start = p.curtokenpos;
    const int count = list.Count();
    TSourceToken* const* items = count > 0 ? &*list.begin() : nullptr;
    for (int i = start; i < count; ++i) {
        TSourceToken* t = items[i];
        if (!t || t->TokenStatus == tsIgnoreByYacc || t->TokenStatus == tsDeleted)
            continue;
        if (IsIgnore && IsLayoutForGrammar(t))
            continue;
        if (t->TokenType == ttBindVar || t->TokenType == ttSqlVar)
            return nullptr;
        p.curtokenpos = i + 1;
        return t;
    }
    return nullptr;
}

}  // namespace

int TLzGrammarParser::yylexwrap(bool IsIgnore)
{
    TSourceTokenList* list = SourceTokenList();
    if (!list)
        return 0;
    TSourceToken* token = NextPlainToken(*this, *list, IsIgnore);
    if (!token)
        token = GetASourceToken(IsIgnore);
    if (!token || token->TokenCode == 0)
        return 0;
    yylval = TLzYYSType{};
    yylval.yyTSourceToken = token;
    token->Tag = 0;
    SetCurrentSourceToken(token);
    return GrammarCode(token->TokenCode);
}

int RunGrammarParser(TLzCustomParser* parser, TCustomSqlStatement* stmt, TSourceTokenList* tokens, TLz_Node** root)
{
    // Everything it needs is on the parser base, so it serves every grammar's parser.
    TLzCustomParser* p = parser;
    if (!p)
        return -1;
    p->SetSourceTokenList(tokens);
    p->curtokenpos = 0;
    p->SqlStatement = stmt;
    if (stmt)
        p->OnParseErrorHandle = [stmt](TLzParseErrorType type, const std::u16string& msg, const std::u16string& text,
                                       int x, int y) { stmt->ParseErrorMessageHandle(type, msg, text, x, y); };
    const int r = p->yyparse();
    if (root)
        *root = p->Root();
    return r;
}
