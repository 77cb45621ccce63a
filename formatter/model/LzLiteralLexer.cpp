/*
 * Scans literals, comparisons and numbers for the dialects built on it, and fills tokens from the
 * matches. The literal scans find an end and hand it to MatchLiteral, which marks the match and
 * records whether it was left open; TextEndsOpen reads that flag after each match. ConsiderNumbers
 * only proposes lengths to the rule contest, and MatchNumber marks the winner. LexInto then
 * settles code and kinds, for tokens and records alike.
 */
#include "model/LzLiteralLexer.h"

#include "core/SourceToken.h"
#include "model/LzLiteralScan.h"
#include "model/ScannedToken.h"

int TLzLiteralLexer::TextEndsOpen(std::u16string_view text)
{
    // This replaces the scanner's input, so a scan under way cannot go on afterwards.
    SetInput(text);
    bool open = false;
    while (yylex() != 0) open = lastMatchOpen;
    return open ? 1 : 0;
}

int TLzLiteralLexer::OperatorCode(std::u16string_view s) const
{
    if (s == u"?") return isqmarktoident ? static_cast<int>(TC_IDENT) : static_cast<int>(TC_OP);
    if (s == u":=") return TC_ASSIGN;
    if (s == u"..") return TC_DOUBLEDOT;
    return TC_OP;
}

int TLzLiteralLexer::MatchLiteral(std::size_t start, std::size_t end, int code)
{
    // An end of npos means no closing mark was found; the match then runs to the end of the input.
    lastMatchOpen = end == std::u16string_view::npos;
    SetMatch(start, (lastMatchOpen ? fInput.size() : end) - start);
    yysstate = ssNormal;
    return code;
}

int TLzLiteralLexer::ScanComment(std::size_t start)
{
    return MatchLiteral(start, LzNestedCommentEnd(fInput, start, xcdepth), TC_CMT_SLASHSTAR);
}

// The prefix counts the characters up to and including the opening quote. In 'it''s' the quotes at
// 3 and 4 are passed as a pair and the one at 6 closes, so the match is 7 long.
int TLzLiteralLexer::ScanString(std::size_t start, std::size_t prefix)
{
    const std::u16string_view in = fInput;
    const std::size_t n = in.size();
    for (std::size_t i = start + prefix; i < n; ++i) {
        if (in[i] == u'\\') {
            ++i;  // the escaped character, a quote included
        } else if (in[i] == u'\'') {
            if (i + 1 < n && in[i + 1] == u'\'') {
                ++i;
                continue;
            }
            return MatchLiteral(start, i + 1, TC_SCONST);
        }
    }
    return MatchLiteral(start, std::u16string_view::npos, TC_SCONST);
}

int TLzLiteralLexer::ScanQuotedName(std::size_t start, char16_t close, bool doubled)
{
    return MatchLiteral(start, LzDelimitedEnd(fInput, start + 1, close, doubled), TC_IDENT);
}

namespace {

inline bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

void TLzLiteralLexer::ConsiderComparison(TLzRuleMatch& best, std::size_t p, int comparisonRule) const
{
    // Spaces between the two characters become part of the match: "< =" is 3 long if the pair is
    // accepted.
    std::size_t j = p + 1;
    while (At(j) == u' ') ++j;
    if (LzClosesComparison(At(p), At(j))) best.Consider(j + 1 - p, comparisonRule);
}

// For "12.5e3" the three rules are offered 2, 4 and 6 characters. "1e+" is offered as 1 only,
// since an exponent needs a digit.
void TLzLiteralLexer::ConsiderNumbers(TLzRuleMatch& best, std::size_t p, int intRule, int realRule, int expRule) const
{
    const std::size_t d = RunWhile(p, IsDigit);
    best.Consider(d, intRule);
    std::size_t mantissa = d;
    if (At(p + d) == u'.') {
        const std::size_t f = RunWhile(p + d + 1, IsDigit);
        if (d > 0 || f > 0) {
            mantissa = d + 1 + f;
            best.Consider(mantissa, realRule);
        }
    }
    if (mantissa && (At(p + mantissa) == u'e' || At(p + mantissa) == u'E')) {
        std::size_t e = mantissa + 1;
        if (At(p + e) == u'+' || At(p + e) == u'-') ++e;
        const std::size_t ed = RunWhile(p + e, IsDigit);
        if (ed) best.Consider(e + ed, expRule);
    }
}

int TLzLiteralLexer::MatchNumber(std::size_t p, const TLzRuleMatch& best, int intRule, int realRule)
{
    std::size_t len = best.len;
    int code = best.rule == intRule ? TC_ICONST : TC_FCONST;
    // "1..5": a number ending in its point before a second point gives the point back.
    if (best.rule == realRule && At(p + len - 1) == u'.' && At(p + len) == u'.') {
        --len;
        code = TC_ICONST;
    }
    SetMatchInLine(p, len);
    return code;
}

// Both scans fill through this: yylexwrap a token, yylexscan a record of the match.
template <class Token>
int TLzLiteralLexer::LexInto(Token* token)
{
    int kind = -1;
    int code = FillMatchedToken(token, yylex(), kind);
    if (code == 0) return 0;
    if (code == TC_OP) {
        // These stay the operator kinds even when a "?" is given TC_IDENT below.
        token->TokenType = ttMultiCharOperator;
        token->WordType = wtOperator;
        code = OperatorCode(token->SourceCode);
        token->TokenCode = code;
        return code;
    }
    // FillSharedToken has no case for a bind variable and would lay it out as a keyword, so it is
    // caught before that call.
    if (code == TC_BINDVAR || code == fVariableCode) {
        token->TokenType = code == TC_BINDVAR ? ttBindVar : ttSqlVar;
        token->WordType = wtReservedWordDirective;
        return code;
    }
    FillSharedToken(token, code, kind);
    return code;
}

int TLzLiteralLexer::yylexwrap(TSourceToken* token) { return LexInto(token); }

int TLzLiteralLexer::yylexscan(TLzScannedToken& token) { return LexInto(&token); }
