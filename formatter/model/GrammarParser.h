// TLzGrammarParser: the SQL parser of a dialect whose generated grammar runs through the shared
// driver. A statement hands it its token list and calls yyparse; the grammar builds the parse
// tree and leaves its root in Root(). A dialect derives from it, names its grammar in
// MakeGrammar and registers the class with the parser factory (RegisterGrammarParser).
#pragma once

#include <memory>
#include <string>

#include "core/LzComponent.h"
#include "core/LzTypes.h"
#include "model/Parser.h"
#include "model/ParserDriver.h"
#include "model/ParserFactory.h"

class TLzLookaheadAnswers;

class TLzGrammarParser : public TLzCustomParser {
public:
    explicit TLzGrammarParser(TLzComponent* AOwner = nullptr) : TLzCustomParser(AOwner) {}

    // 0 when the statement was accepted, 1 otherwise (a statement of only blanks and comments
    // is not parsed and gives 1 without a report).
    int yyparse() override;
    // The next token for the grammar (blanks and comments passed over when IsIgnore), or 0.
    // In line: a dialect's own reading calls it for every token.
    int yylexwrap(bool IsIgnore) override
    {
        TSourceToken* token = TakeGrammarToken(IsIgnore);
        if (!token)
            return 0;
        yylval = TLzYYSType{};
        yylval.yyTSourceToken = token;
        return GrammarCode(token->TokenCode);
    }
    // Stores the message; the driver reports what needs reporting.
    void ReportSyntaxError(const std::u16string& msg) override { yyerrormsg = msg; }

    TLz_Node* temp_node = nullptr;
    TLz_List* temp_list = nullptr;
    TLzYYSType yylval;
    // The look-ahead answers of the grammar's parse state in use (model/GrammarGlue.inc).
    TLzLookaheadAnswers* lookaheadAnswers = nullptr;

protected:
    // The dialect's generated grammar, bound to this parser.
    virtual std::unique_ptr<TLzGrammar> MakeGrammar() = 0;
    // A token code as the grammar reads it (a dialect may read some codes as others).
    virtual int GrammarCode(int code) const { return code; }
};

// A row of a dialect's display names for the expected-tokens text of a syntax error.
struct TLzDisplayName {
    int code;
    const char16_t* name;
};

// The first row of a table with the code.
template <std::size_t N>
bool FindDisplayName(const TLzDisplayName (&table)[N], int code, std::u16string& name)
{
    for (const TLzDisplayName& d : table)
        if (d.code == code) {
            name = d.name;
            return true;
        }
    return false;
}

// Runs a parser made by the factory over a statement's tokens (the factory's runner).
int RunGrammarParser(TLzCustomParser* parser, TCustomSqlStatement* stmt, TSourceTokenList* tokens, TLz_Node** root);

// Makes parser class P the factory's SQL grammar of a vendor; `parse` runs it (a dialect may
// wrap the shared runner).
template <class P>
void RegisterGrammarParser(TDbVendor vendor, decltype(TLzYaccEntry::parse) parse = &RunGrammarParser)
{
    TLzYaccEntry entry;
    entry.create = [](TLzComponent* owner, TDbVendor) -> TLzCustomParser* {
        auto* p = new P(nullptr);
        if (owner)
            owner->InsertComponent(p);
        return p;
    };
    entry.parse = parse;
    TLzParserFactory::RegisterYacc(vendor, entry);
}
