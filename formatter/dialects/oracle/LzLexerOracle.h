// TLzLexerOracle: the Oracle SQL scanner.
//
// Longest match over the Oracle rule list, ties to the earlier rule, with the literal states
// (block comment, quoted string, q-quoted string, quoted name) scanned to their end in one go.
// Inside a literal only that literal's own rules apply, so "&1." or "--" in a string stay
// string text. A literal still open at the end of the input is answered as a token of its
// kind with the text it has; a NUL character stops the scan with an error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/LzCustomLexer.h"

namespace OracleKeywords {
struct TWordSlot;
}

class TLzLexerOracle : public TLzCustomLexer {
public:
    explicit TLzLexerOracle(TLzComponent* AOwner = nullptr);

    int yylex() override;
    int yylexwrap(TSourceToken* psourcetoken) override;
    int yylexscan(TLzScannedToken& token) override;
    // yylexwrap's and yylexscan's match and filling without the call: for a pass that includes
    // LzLexerOracleMatch.h and reads every token of a text.
    int ReadToken(TSourceToken* token);
    int ReadRecord(TLzScannedToken& token);

    // The keyword lookup: code * 1000 + kind in token, true when found.
    static bool IsKeyword(const std::u16string& id, int& token);
    // The delimiter that closes a q-quoted string opened with `open` (q'[...]', q'!...!').
    static char16_t QQuoteClose(char16_t open);

    // Start states: 0 after a reset, 2 after a literal; the literal states are internal.
    enum : int { ssInitial = 0, ssNormal = 2, ssComment = 4, ssQuotedName = 6, ssString = 8, ssQString = 10 };

    // Nesting depth of "/*+" openers inside the last block comment.
    int xcdepth = 0;

private:
    // yylex's match has no token: it answers the raw value.
    struct TRawMatch {};
    // One match: inline into yylex and both scans, so that a token's match and its filling run
    // as one function. Each way a match can end fills the token (or answers the raw value for
    // TRawMatch) from what that way knows, so the common tokens skip the filling that works the
    // kind out from the code.
    template <class Token>
    int Match(Token* token);
    template <class Token>
    int LexInto(Token* token);
    // The ends of a match starting at start: a blank or line-break run (or the end of the
    // input, code 0), a word (row: its keyword row, or none for a name), a token of a known kind
    // that is a slice of the input (one character, a quoted string, a number), and any other
    // value.
    template <class Token>
    int EndShared(Token* token, std::size_t start, int code);
    template <class Token>
    int EndWord(Token* token, std::size_t start, const OracleKeywords::TWordSlot* row);
    template <class Token>
    int EndSlice(Token* token, std::size_t start, int code, TTokenType type, TWordType word);
    template <class Token>
    int EndValue(Token* token, int value);
    template <class Token>
    void RewriteBindVariable(Token* token);
    [[gnu::noinline]] int ContestRules(std::size_t p, char16_t c, char16_t next, std::uint16_t cls);
    // The contest's steps: a rule known from the first two characters, the number rules, the
    // others, and the token the longest match makes.
    bool KnownRule(std::size_t p, char16_t c, char16_t next, int& code);
    void ContestNumber(std::size_t p, char16_t c, char16_t next, TLzRuleMatch& best);
    void ContestOtherRules(std::size_t p, char16_t c, char16_t next, std::uint16_t cls, TLzRuleMatch& best);
    int EndContest(std::size_t p, char16_t c, const TLzRuleMatch& best);
    int ScanComment(std::size_t start);
    int ScanString(std::size_t start, std::size_t prefix);
    // A Q-quoted string whose opening quote ends a prefix of `prefix` characters (Q' or NQ').
    int ScanQString(std::size_t start, std::size_t prefix);
    int ScanQuotedName(std::size_t start);
    int OperatorRule(std::size_t start, std::size_t len);
    int NumberRule(std::size_t start, std::size_t len, int rule);
    // Moves the reading position over the blanks at it (not in the line bookkeeping: blanks
    // hold no line end) unless they run to the end of the input (SetBlanksPassedOver).
    void PassOverBlanks();
    // For a record scan: whether the run of blanks or line breaks just matched (`shared`, from
    // ScanSharedStart) is left out, the reading position moved past it and, past a line break,
    // the blanks after it (SetBlanksPassedOver, SetBreaksPassedOver).
    bool PassesOver(int shared);
    // Ends the current match as a literal token of the given code (back to state 2).
    int EndLiteral(std::size_t start, std::size_t end, int code);
    // The same for a quoted string or name, told whether a line end was seen in it.
    int EndQuoted(std::size_t start, std::size_t end, int code, bool lineEnd);
};
