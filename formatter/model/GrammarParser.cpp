#include "model/GrammarParser.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"

int TLzGrammarParser::yyparse()
{
    if (TLzCustomParser::yyparse() == -1)
        return 1;
    syntaxErrors = 0;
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
