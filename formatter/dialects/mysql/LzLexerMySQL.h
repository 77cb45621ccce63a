// TLzLexerMySQL: the MySQL scanner.
//
// Longest match over the MySQL rule list, ties to the earlier rule. Literals (block comments,
// which nest; strings with or without a b, n or x prefix, where a backslash takes the character
// after it; "quoted", [bracketed] and `back-quoted` names) are scanned to their end in one step:
// an opener inside a literal is its text, line breaks stay inside, and names keep their full
// length. A literal still open at the end of the input is one token of its kind holding all the
// rest of the text. Words take letters beyond Latin-1; a word directly followed by ":" is a
// label; "@x", "@@x" and "?x" are variables; "0x1F" is one number.
#pragma once

#include <cstddef>
#include <string_view>

#include "model/LzLiteralLexer.h"

class TLzLexerMySQL : public TLzLiteralLexer {
public:
    explicit TLzLexerMySQL(TLzComponent* AOwner = nullptr);

    int yylex() override;
    // A label (a word and its ":") is a name: it is cased as the name that closes its block.
    int yylexwrap(TSourceToken* psourcetoken) override;
    int yylexscan(TLzScannedToken& token) override;

    // Keyword lookup: true with code * 1000 + kind in token; false leaves token unchanged.
    static bool IsKeyword(std::u16string_view id, int& token);

private:
    // The rules past the quick paths: every rule that may start here competes.
    int ContestRules(std::size_t p);
    int OperatorRule(std::size_t start, std::size_t len);
};
