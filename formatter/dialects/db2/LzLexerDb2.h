// TLzLexerDb2: the DB2 scanner.
//
// Longest match over the DB2 rule list, ties to the earlier rule. Literals (block comments,
// which nest; strings with or without a G, N or X prefix, where a backslash takes the character
// after it; "quoted" names) are scanned to their end in one step: an opener inside a literal is
// its text, line breaks stay inside, and names keep their full length. A literal still open at
// the end of the input is one token of its kind holding all the rest of the text. A name may
// hold hyphens when a letter follows them (a-b, a--b); "name:" is a label; ":x" a host
// variable; "&x" a substitution name; "@" is the statement delimiter while the delimiter is "@".
#pragma once

#include <cstddef>
#include <string_view>

#include "model/LzCustomLexer.h"

class TLzLexerDb2 : public TLzCustomLexer {
public:
    explicit TLzLexerDb2(TLzComponent* AOwner = nullptr);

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
    int ScanComment(std::size_t start);
    // A string from its opening quote at `quote`; the match starts at `start` (a prefix before).
    int ScanString(std::size_t start, std::size_t quote);
    int ScanQuotedName(std::size_t start);
    int OperatorRule(std::size_t start, std::size_t len);
    // The literal from start runs to the end of the input: one token of its kind.
    int OpenLiteral(std::size_t start, int code);
    // Where a name that starts at p ends: its hyphen part only when a name start closes it.
    std::size_t NameEnd(std::size_t p) const;
};
