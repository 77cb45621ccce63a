// TLzLexerMssql: the T-SQL scanner.
//
// Longest match over the T-SQL rule list, ties to the earlier rule. Literals (block comments,
// which nest, strings with or without the N prefix, "quoted", [bracketed] and {braced} names)
// are scanned to their end in one step, so "--", "/*" or "N'" inside them stay their text, a
// line break right after the opening delimiter stays inside, and names keep their full length.
// A literal still open at the end of the input is reported ("token not termincated
// correctly") and comes back as one string token holding all its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/LzCustomLexer.h"

class TLzLexerMssql : public TLzCustomLexer {
public:
    explicit TLzLexerMssql(TLzComponent* AOwner = nullptr);

    int yylex() override;
    int yylexwrap(TSourceToken* psourcetoken) override;
    int yylexscan(TLzScannedToken& token) override;

    // Keyword lookup: code * 1000 + kind. System variable: "@@name" to its code.
    static bool IsKeyword(const std::u16string& id, int& token);
    static bool Issystemvariables(const std::u16string& id, int& code);

    // Start states: 0 after a reset, 2 after a literal.
    enum : int { ssInitial = 0, ssNormal = 2 };

    // Nesting depth reached inside the last block comment.
    int xcdepth = 0;

private:
    template <class Token>
    int LexInto(Token* token);
    int ScanComment(std::size_t start);
    // A literal closed by `close`, where a doubled closer stands for itself.
    int ScanDelimited(std::size_t start, std::size_t prefix, char16_t close, int code);
    int OperatorRule(std::size_t start, std::size_t len);
    // The literals, the words and the characters that stand alone, read without the contest of
    // the rules; false for anything else.
    bool ScanQuick(std::size_t start, int& code);
    // The candidates of the rule contest at a position.
    void ConsiderOperators(std::size_t start, TLzRuleMatch& best) const;
    void ConsiderNumbers(std::size_t start, TLzRuleMatch& best) const;
    std::size_t ConsiderNames(std::size_t start, TLzRuleMatch& best) const;
    // The token of the rule that won.
    int TakeRule(std::size_t start, const TLzRuleMatch& best, std::size_t nameLen);
    // The length of the run of characters of a class from a position.
    std::size_t RunOf(std::size_t i, uint16_t flag) const;
    // The end of the input reached inside a literal: reported, then one string token.
    int OpenLiteral(std::size_t start);
};
