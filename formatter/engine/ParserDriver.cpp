/*
 * Drives a push grammar with the tokens of one parser. Run reads codes until one matters to the
 * grammar, makes its token the parser's current one and pushes it, then goes on until the grammar
 * accepts or stops. It returns 0 only on acceptance. RecordFailure and ReportSyntaxError both take
 * the place of an error from the current token and hand it to OnParseErrorHandle when one is set.
 */
#include "engine/ParserDriver.h"

#include <algorithm>
#include <memory>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "engine/Parser.h"

namespace {

constexpr int kFirstKeywordCode = 300;
constexpr int kMaxExpectedNames = 20;

bool SkippedByGrammar(int code)
{
    return code == LzTokenCode::SlashStarComment || code == LzTokenCode::DoubleHyphenComment ||
           code == LzTokenCode::Blanks || code == LzTokenCode::LineBreak || code == LzTokenCode::SqlPlusCommand;
}

// A failure of the parse itself (not a syntax error): recorded as an error of the statement.
void RecordFailure(TLzCustomParser& parser, const std::u16string& msg)
{
    // The message is kept even when no handler is set. Without a current token the text is empty
    // and both positions are -1.
    parser.yyerrormsg = msg;
    if (!parser.OnParseErrorHandle)
        return;
    TSourceToken* t = parser.CurrentSourceToken();
    parser.OnParseErrorHandle(spError, msg, t ? t->SourceCode : std::u16string(), t ? t->XPosition : -1,
                              t ? t->YPosition : -1);
}

struct StateGuard {
    TLzGrammar& grammar;
    void* state;
    // Frees the parse state on each way out of Run, including the returns from the catch blocks.
    ~StateGuard() { grammar.DeleteState(state); }
};

}  // namespace

int TLzParserDriver::Run(TLzCustomParser& parser, TLzGrammar& grammar)
{
    StateGuard guard{grammar, grammar.NewState()};
    if (!guard.state)
        return 1;
    while (true) {
        int code = 0;
        do {
            code = parser.yylexwrap(true);
            // A negative code is treated as the end of input.
            if (code < 0)
                code = 0;
        } while (code != 0 && SkippedByGrammar(code));
        TLzYYSType value;
        if (code == 0) {
            // The end of input is a token of its own, with no text, that is not put into the list.
            value.yyTSourceToken = parser.EndOfInputToken();
        } else {
            value.yyTSourceToken = parser.CurrentSourceToken();
        }
        // Must precede the push, since RecordFailure reads the current token if the push throws.
        parser.SetCurrentSourceToken(value.yyTSourceToken);
        // Keeps the code as read, before a keyword may be swapped for an identifier.
        parser.yychar = code;
        // A keyword becomes a name only where the grammar refuses the keyword and would take an
        // identifier. If it takes neither, the keyword itself is pushed.
        if (code >= kFirstKeywordCode && parser.KeywordAsIdentifier && !grammar.Accepts(guard.state, code) &&
            grammar.Accepts(guard.state, LzTokenCode::Identifier))
            code = LzTokenCode::Identifier;
        int result = TLzGrammar::Aborted;
        try {
            result = grammar.Push(guard.state, code, value);
        } catch (const std::exception& e) {
            const std::string what = e.what();
            RecordFailure(parser, std::u16string(what.begin(), what.end()));
            return 1;
        } catch (...) {
            RecordFailure(parser, u"fatal error");
            return 1;
        }
        switch (result) {
        case TLzGrammar::More:
            // After the end of input nothing is left to push, so a grammar that still wants more
            // has failed.
            if (code == 0)
                return 1;
            continue;
        case TLzGrammar::Accepted:
            return 0;
        case TLzGrammar::Exhausted:
            // Too deeply nested for the parse stack: recorded, so the statement is not valid.
            RecordFailure(parser, u"yyparse stack overflow");
            return 1;
        default:
            return 1;
        }
    }
}

// Builds the list in code order with ";" moved to the front. Each name is followed by a blank, so
// ";" and "select" give "; SELECT ".
std::u16string TLzParserDriver::ExpectedTokensText(const TLzGrammar& grammar, const std::vector<int>& expectedCodes)
{
    std::vector<int> codes = expectedCodes;
    std::sort(codes.begin(), codes.end());
    std::vector<std::u16string> names;
    if (std::find(codes.begin(), codes.end(), ';') != codes.end())
        names.push_back(u";");
    for (int code : codes) {
        if (code == ';')
            continue;
        // The limit counts names, not codes: codes without a display name use up no place, but ";"
        // does.
        if (names.size() >= kMaxExpectedNames)
            break;
        std::u16string name;
        if (grammar.TokenDisplayName(code, name))
            names.push_back(name);
    }
    if (names.empty())
        return u"Unknown";
    std::u16string text;
    for (const std::u16string& n : names)
        text += LzUpperCase(n) + u" ";
    return text;
}

void TLzParserDriver::ReportSyntaxError(TLzCustomParser& parser, const TLzGrammar& grammar,
                                        const std::vector<int>& expectedCodes, int lookaheadCode)
{
    ++parser.yynerrs;
    if (!parser.OnParseErrorHandle)
        return;
    TSourceToken* t = parser.CurrentSourceToken();
    // At the end of input there is no offending text to quote, so a fixed phrase stands in for it.
    const std::u16string offending = lookaheadCode == 0 || !t ? std::u16string(u"end of input") : t->SourceCode;
    parser.OnParseErrorHandle(spSyntaxError, ExpectedTokensText(grammar, expectedCodes), offending,
                              t ? t->XPosition : -1, t ? t->YPosition : -1);
}
