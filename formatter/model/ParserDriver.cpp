// The retries, in order: a keyword the grammar cannot take where an identifier fits is pushed as
// an identifier at once (no re-parse). A statement that still fails is parsed again up to four
// times, each time reading one more keyword before the error as a name (never a word the
// dialect reserves, such as Oracle's reserved words or CAST and XMLQUERY); the first error is
// reported if none succeeds. Only after all of them, a grammar with an error alternative
// (TLzGrammar::ErrorRecovery) reads the statement once more with recovery allowed. A word pushed
// as a keyword takes keyword letter case; the grammar's name rules (Named()) give keywords read
// as names the name case. The expected-tokens text lists ";" first, then up to 20 display names
// in capitals.
#include "model/ParserDriver.h"

#include <algorithm>
#include <memory>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/Parser.h"
#include "model/TokenCodes.h"

// A syntax error held back while the driver may still read the statement another way.
struct TLzHeldSyntaxError {
    bool held = false;
    std::u16string expected;
    std::u16string offending;
    int line = -1;
    int column = -1;
    // The token the grammar stopped at (null at the end of input) and what it could take there.
    TSourceToken* token = nullptr;
    std::vector<int> expectedCodes;
};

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
    parser.yyerrormsg = msg;
    if (!parser.OnParseErrorHandle)
        return;
    TSourceToken* t = parser.CurrentSourceToken();
    parser.OnParseErrorHandle(spError, msg, t ? t->SourceCode : std::u16string(), t ? t->XPosition : -1,
                              t ? t->YPosition : -1);
}

// A failure of the error recovery, with its own kind and detail text.
void RecordFailure(TLzCustomParser& parser, TLzParseErrorType type, const std::u16string& msg,
                   const std::u16string& detail)
{
    ++parser.syntaxErrors;
    if (!parser.OnParseErrorHandle)
        return;
    TSourceToken* t = parser.CurrentSourceToken();
    parser.OnParseErrorHandle(type, msg, detail, t ? t->XPosition : -1, t ? t->YPosition : -1);
}

struct StateGuard {
    TLzGrammar& grammar;
    void* state;
    ~StateGuard() { grammar.DeleteState(state); }
};


// How one attempt reads keywords: those in `asNames` as identifiers; when `candidates` is
// given, it collects the keywords read as keywords where an identifier would have fitted too.
struct AttemptPlan {
    const std::vector<TSourceToken*>* asNames = nullptr;
    std::vector<TSourceToken*>* candidates = nullptr;
};

bool IsListed(const std::vector<TSourceToken*>* tokens, const TSourceToken* t)
{
    return tokens && std::find(tokens->begin(), tokens->end(), t) != tokens->end();
}

// Retries after a syntax error, each reading one more keyword as a name.
constexpr int kMaxKeywordRetries = 4;

int RunAttempt(TLzCustomParser& parser, TLzGrammar& grammar, const AttemptPlan& plan);

// A reserved word read as a name, with which of ';', ')' and the numbers the grammar could take there.
void NoteReservedName(TLzCustomParser& parser, TLzGrammar& grammar, void* state, TSourceToken* t)
{
    parser.syntaxStop.reservedName = t;
    for (int code : {int(';'), int(')'), int(TC_ICONST), int(TC_FCONST)})
        if (grammar.Accepts(state, code))
            parser.syntaxStop.expectedBeforeName.push_back(code);
}

void HoldAbortedRule(TLzCustomParser& parser)
{
    TLzHeldSyntaxError* held = parser.heldError;
    if (!held || held->held)
        return;
    const TSourceToken* t = parser.CurrentSourceToken();
    const bool atEnd = !t || parser.yychar == 0;
    *held = TLzHeldSyntaxError{true, parser.yyerrormsg.empty() ? std::u16string(u"syntax error") : parser.yyerrormsg,
                                  atEnd ? std::u16string(u"end of input") : std::u16string(t->SourceCode),
                                  t ? t->XPosition : -1, t ? t->YPosition : -1,
                                  atEnd ? nullptr : const_cast<TSourceToken*>(t), {}};
}

}  // namespace

int TLzParserDriver::Run(TLzCustomParser& parser, TLzGrammar& grammar)
{
    // A keyword that the grammar could take as a keyword and as a name is read as a keyword; when
    // the statement then fails (a column named CURSOR, say), it is read again with the latest
    // such keyword before the error taken as a name, a few times at most. The first attempt's
    // syntax error is the one reported when no reading succeeds.
    TLzHeldSyntaxError first;
    // The parser's held error comes back as it was however the attempts end.
    struct Restore {
        TLzCustomParser& parser;
        TLzHeldSyntaxError* outer;
        ~Restore() { parser.heldError = outer; }
    } const restore{parser, parser.heldError};
    parser.heldError = &first;
    parser.syntaxStop = {};
    const int start = parser.curtokenpos;
    int result = RunAttempt(parser, grammar, AttemptPlan{});
    std::vector<TSourceToken*> asNames;
    for (int retry = 0; result != 0 && first.held && retry < kMaxKeywordRetries; ++retry) {
        std::vector<TSourceToken*> candidates;
        TLzHeldSyntaxError again;
        parser.heldError = &again;
        parser.curtokenpos = start;
        parser.RecoverToken = nullptr;
        RunAttempt(parser, grammar, AttemptPlan{&asNames, &candidates});
        auto next = std::find_if(candidates.rbegin(), candidates.rend(),
                                 [&](TSourceToken* t) { return !IsListed(&asNames, t); });
        if (!again.held || next == candidates.rend())
            break;
        asNames.push_back(*next);
        TLzHeldSyntaxError attempt;
        parser.heldError = &attempt;
        parser.curtokenpos = start;
        parser.RecoverToken = nullptr;
        parser.syntaxErrors = 0;
        result = RunAttempt(parser, grammar, AttemptPlan{&asNames, nullptr});
        if (result != 0 && !attempt.held)
            break;
    }
    // No reading succeeded: a grammar with an error recovery reads the statement once more and
    // makes an error statement of what it cannot read.
    TLzErrorRecovery* recovery = result != 0 && first.held ? grammar.ErrorRecovery() : nullptr;
    bool reportFirst = result != 0;
    if (recovery) {
        TLzHeldSyntaxError recovering;
        parser.heldError = &recovering;
        parser.curtokenpos = start;
        parser.RecoverToken = nullptr;
        parser.syntaxErrors = 0;
        recovery->AllowRecovery(true);
        result = RunAttempt(parser, grammar, AttemptPlan{});
        recovery->AllowRecovery(false);
        reportFirst = result != 0 || recovery->ReportsRecoveredError();
    }
    parser.heldError = restore.outer;
    parser.syntaxErrors = 0;
    if (reportFirst && first.held) {
        parser.syntaxStop.stopped = true;
        parser.syntaxStop.token = first.token;
        parser.syntaxStop.expected = first.expectedCodes;
        ++parser.syntaxErrors;
        if (parser.OnParseErrorHandle)
            parser.OnParseErrorHandle(spSyntaxError, first.expected, first.offending, first.line, first.column);
    }
    if (recovery && result != 0) {
        // The recovery found no place for an error statement, or the text ended while it was
        // still passing over tokens.
        if (!recovery->RecoveredStatement())
            RecordFailure(parser, spError, u"error recover failed", u"error");
        RecordFailure(parser, spFatalAbort, u"abort !!! ", u"error 1001");
    }
    return result;
}

namespace {

// One parse of the statement's tokens: 0 when accepted, 1 otherwise.
int RunAttempt(TLzCustomParser& parser, TLzGrammar& grammar, const AttemptPlan& plan)
{
    StateGuard guard{grammar, grammar.NewState()};
    if (!guard.state)
        return 1;
    while (true) {
        int code = 0;
        do {
            code = parser.yylexwrap(true);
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
        parser.SetCurrentSourceToken(value.yyTSourceToken);
        parser.yychar = code;
        if (code >= kFirstKeywordCode && parser.KeywordAsIdentifier) {
            TSourceToken* t = value.yyTSourceToken;
            if (IsListed(plan.asNames, t)) {
                code = LzTokenCode::Identifier;
            } else if (!grammar.Accepts(guard.state, code)) {
                if (grammar.Accepts(guard.state, LzTokenCode::Identifier)) {
                    if (!plan.asNames && grammar.IsReservedWord(code) && !parser.syntaxStop.reservedName)
                        NoteReservedName(parser, grammar, guard.state, t);
                    code = LzTokenCode::Identifier;
                }
            } else if (plan.candidates && !grammar.IsReservedWord(code) &&
                       grammar.Accepts(guard.state, LzTokenCode::Identifier)) {
                plan.candidates->push_back(t);
            }
        }
        // A word the scanner lays out as a name (JOIN, LEFT, OVER...) that the grammar takes as a
        // keyword is laid out as a keyword; the grammar's name rules turn a keyword it takes as a
        // name back into a name.
        if (code >= kFirstKeywordCode && value.yyTSourceToken && value.yyTSourceToken->TokenType == ttIdentifier)
            value.yyTSourceToken->TokenType = ttKeyWord;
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
            if (code == 0)
                return 1;
            continue;
        case TLzGrammar::Accepted:
            return 0;
        case TLzGrammar::Exhausted:
        {
            // Too deeply nested for the parse stack: recorded, so the statement is not valid.
            const std::vector<TLzFailureReport> reports = grammar.StackOverflowReports();
            if (reports.empty())
                RecordFailure(parser, u"yyparse stack overflow");
            for (const TLzFailureReport& r : reports)
                RecordFailure(parser, r.type, r.message, r.detail);
            return 1;
        }
        default:
            // A rule that checks a word and gives up aborts without the generator's syntax
            // error: the statement is refused all the same, so the error is held like one.
            HoldAbortedRule(parser);
            return 1;
        }
    }
}

}  // namespace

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
    TSourceToken* t = parser.CurrentSourceToken();
    const std::u16string offending =
        lookaheadCode == 0 || !t ? u"end of input" + grammar.EndOfInputNote(parser) : t->SourceCode;
    if (TLzHeldSyntaxError* held = parser.heldError) {
        // Held back: reported by Run when no other reading of the statement succeeds.
        if (!held->held)
            *held = TLzHeldSyntaxError{true,
                                          ExpectedTokensText(grammar, expectedCodes),
                                          offending,
                                          t ? t->XPosition : -1,
                                          t ? t->YPosition : -1,
                                          lookaheadCode == 0 ? nullptr : t,
                                          expectedCodes};
        return;
    }
    parser.syntaxStop.stopped = true;
    parser.syntaxStop.token = lookaheadCode == 0 ? nullptr : t;
    parser.syntaxStop.expected = expectedCodes;
    ++parser.syntaxErrors;
    if (!parser.OnParseErrorHandle)
        return;
    parser.OnParseErrorHandle(spSyntaxError, ExpectedTokensText(grammar, expectedCodes), offending,
                              t ? t->XPosition : -1, t ? t->YPosition : -1);
}
