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

#include "model/LzLiteralLexer.h"

class TLzLexerMsaccess : public TLzLiteralLexer {
public:
    explicit TLzLexerMsaccess(TLzComponent* AOwner = nullptr);

    int yylex() override;

    // Keyword lookup: true with code * 1000 + kind in token; false leaves token unchanged.
    static bool IsKeyword(std::u16string_view id, int& token);

protected:
    // "<<" and ">>" have codes of their own.
    int OperatorCode(std::u16string_view text) const override;

private:
    // The rules past the quick paths: every rule that may start here competes.
    int ContestRules(std::size_t p);
    // Where a #date# literal starting at p ends (past its closing "#"), or 0 when none does.
    std::size_t DateEnd(std::size_t p) const;
    // '\' is the string that holds one backslash; other strings are the shared ones.
    int ScanAccessString(std::size_t start, std::size_t prefix);
    int OperatorRule(std::size_t start, std::size_t len);
};
