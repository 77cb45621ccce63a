// The one grammar driver shared by every dialect. A dialect's generated grammar is a pure push
// parser; it offers the driver the few operations below (TLzGrammar) and the driver does the
// rest: it fetches the statement's tokens, reads a keyword as an identifier when the grammar
// cannot take the keyword where it stands but can take an identifier (the one-shot keyword
// retry), feeds the tokens one by one, and turns the outcome into the parse result and the
// error reports (a syntax error with the expected tokens, a stack overflow). A statement that
// fails is read again a few times, each time with one more keyword that could also have been a
// name read as a name (the latest such keyword before the error).
#pragma once

#include <string>
#include <vector>

#include "model/ParserValue.h"
#include "core/SyntaxError.h"

class TLzCustomParser;
class TSourceToken;

// What a dialect whose grammar reads an unreadable statement as an error statement offers the
// driver. The driver tries every other reading first (the keyword retries); only when all of
// them fail is the statement read once more with the recovery allowed.
class TLzErrorRecovery {
public:
    virtual ~TLzErrorRecovery() = default;
    // Lets the grammar's error alternative build its statement (on) or end the reading (off).
    virtual void AllowRecovery(bool on) = 0;
    // After a reading with the recovery allowed: whether an error statement was made.
    virtual bool RecoveredStatement() const = 0;
    // Whether the syntax error that started the recovery is reported (a statement whose very
    // first token can start nothing reports through its error statement instead).
    virtual bool ReportsRecoveredError() const = 0;
};

// One report of a parse that failed outright: its kind, message and detail text.
struct TLzFailureReport {
    TSyntaxParseError type;
    std::u16string message;
    std::u16string detail;
};

class TLzGrammar {
public:
    enum PushResult { Accepted = 0, Aborted = 1, Exhausted = 2, More = 4 };

    virtual ~TLzGrammar() = default;
    virtual void* NewState() = 0;
    virtual void DeleteState(void* state) = 0;
    virtual int Push(void* state, int tokenCode, const TLzYYSType& value) = 0;
    // Whether the token could be shifted next (after any reductions it would cause).
    virtual bool Accepts(void* state, int tokenCode) = 0;
    // The display name of a token in the expected-tokens text; false when it has none.
    virtual bool TokenDisplayName(int tokenCode, std::u16string& name) const = 0;
    // A word the dialect reserves: never read as a name when a statement is read again.
    virtual bool IsReservedWord(int /*tokenCode*/) const { return false; }
    // What a dialect adds to "end of input" in the report of a statement that ends too early.
    virtual std::u16string EndOfInputNote(TLzCustomParser& /*parser*/) const { return {}; }
    // The dialect's error recovery, when its grammar has one.
    virtual TLzErrorRecovery* ErrorRecovery() { return nullptr; }
    // The reports of a statement nested deeper than the parse stack holds. None given: one error
    // "yyparse stack overflow" that names the token where the stack ran out.
    virtual std::vector<TLzFailureReport> StackOverflowReports() const { return {}; }
};

class TLzParserDriver {
public:
    // Parses the parser's token list from its current position: 0 when accepted, 1 otherwise.
    static int Run(TLzCustomParser& parser, TLzGrammar& grammar);

    // Called by a grammar when it meets a token it cannot take: builds the expected-tokens text
    // ("IDENTIFIER ( ..." in capitals, ";" first) and reports one syntax error.
    static void ReportSyntaxError(TLzCustomParser& parser, const TLzGrammar& grammar,
                                  const std::vector<int>& expectedCodes, int lookaheadCode);
    static std::u16string ExpectedTokensText(const TLzGrammar& grammar, const std::vector<int>& expectedCodes);
};
