// TLzLexerMsaccess: the MS Access scanner.
//
// Longest match over the MS Access rule list, ties to the earlier rule. Literals (block comments,
// which nest; strings, with an upper-case N prefix or none, where a backslash takes the character
// after it; "quoted" and [bracketed] names) are scanned to their end in one step: an opener inside
// a literal is its text, line breaks stay inside, and names keep their full length. A literal
// still open at the end of the input is one token of its kind holding all the rest of the text.
// #date# literals are strings; a word may start with a digit, "#" or "$"; letters beyond Latin-1
// are name characters; "@x" is a variable and ":x" a bind variable.
#pragma once

#include <cstddef>
#include <string_view>

#include "model/LzCustomLexer.h"

class TLzLexerMsaccess : public TLzCustomLexer {
public:
    explicit TLzLexerMsaccess(TLzComponent* AOwner = nullptr);

    int yylex() override;
    int yylexwrap(TSourceToken* psourcetoken) override;
    int yylexscan(TLzScannedToken& token) override;

    // Whether the text ends inside a comment, string or quoted name (1 or 0).
    int TextEndsOpen(std::u16string_view text) override;

    // Keyword lookup: true with code * 1000 + kind in token; false leaves token unchanged.
    static bool IsKeyword(std::u16string_view id, int& token);

    // Start states: 0 after a reset, 2 after a literal.
    enum : int { ssInitial = 0, ssNormal = 2 };

    // Nesting depth reached inside the last block comment.
    int xcdepth = 0;
    // The last match was a literal the input ended in.
    bool lastMatchOpen = false;

private:
    template <class Token>
    int LexInto(Token* token);
    // The rules past the quick paths: every rule that may start here competes.
    int ContestRules(std::size_t p);
    // Where a #date# literal starting at p ends (past its closing "#"), or 0 when none does.
    std::size_t DateEnd(std::size_t p) const;
    int ScanComment(std::size_t start);
    int ScanString(std::size_t start, std::size_t prefix);
    int ScanQuotedName(std::size_t start, char16_t close, bool doubled);
    int OperatorRule(std::size_t start, std::size_t len);
    // The literal from start runs to the end of the input: one token of its kind.
    int OpenLiteral(std::size_t start, int code);
};
