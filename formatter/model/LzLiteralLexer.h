// TLzLiteralLexer: the part the MySQL and MS Access scanners share. Each reads a literal (a
// nested block comment, a string in which a backslash takes the next character, a quoted name)
// to its end in one step, so that an opener inside it is its text and its line breaks stay in
// it; a literal still open at the end of the input is one token of its kind holding all the
// rest. The filling of a match into a token is shared too: operators, bind variables and the
// dialect's variables get their kinds here, everything else through FillSharedToken.
#pragma once

#include <cstddef>
#include <string_view>

#include "model/LzCustomLexer.h"

class TLzLiteralLexer : public TLzCustomLexer {
public:
    explicit TLzLiteralLexer(TLzComponent* AOwner, int variableCode)
        : TLzCustomLexer(AOwner), fVariableCode(variableCode)
    {
    }

    int yylexwrap(TSourceToken* psourcetoken) override;
    int yylexscan(TLzScannedToken& token) override;

    // Whether the text ends inside a comment, string or quoted name (1 or 0).
    int TextEndsOpen(std::u16string_view text) override;

    // Start states: 0 after a reset, 2 after a literal.
    enum : int { ssInitial = 0, ssNormal = 2 };

    // Nesting depth reached inside the last block comment.
    int xcdepth = 0;
    // The last match was a literal the input ended in.
    bool lastMatchOpen = false;

protected:
    // The code an operator's text is given (the scanner answered TC_OP): "?" a name while
    // isqmarktoident, ":=" TC_ASSIGN, ".." TC_DOUBLEDOT; the dialect may know more.
    virtual int OperatorCode(std::u16string_view text) const;

    // The literal from start ends at end (past its closer); npos: it runs to the end of the input.
    int MatchLiteral(std::size_t start, std::size_t end, int code);
    int ScanComment(std::size_t start);
    // A string whose text starts prefix characters after start: a backslash takes the character
    // after it, a doubled quote stands for one.
    int ScanString(std::size_t start, std::size_t prefix);
    // A name closed by `close`; a doubled closer stands for itself when `doubled`.
    int ScanQuotedName(std::size_t start, char16_t close, bool doubled);

    // The rules of the contest at p that the dialects number alike: a two-character comparison
    // (comparisonRule: > =, < = or >, ! < = or >, ^ =, spaces between), and the numbers: digits
    // (intRule), digits with a point or a point with digits (realRule), either with an exponent
    // (expRule).
    void ConsiderComparison(TLzRuleMatch& best, std::size_t p, int comparisonRule) const;
    void ConsiderNumbers(TLzRuleMatch& best, std::size_t p, int intRule, int realRule, int expRule) const;
    // The match of a number rule the contest chose: TC_ICONST, or TC_FCONST for realRule and
    // the exponent rule; "1..5" gives the point before ".." back and is an integer.
    int MatchNumber(std::size_t p, const TLzRuleMatch& best, int intRule, int realRule);

private:
    template <class Token>
    int LexInto(Token* token);

    int fVariableCode;
};
