#include "dialects/oracle/LzLexerOracle.h"
#include "dialects/oracle/LzLexerOracleMatch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/OracleKeywords.h"
#include "model/TokenCodes.h"

using namespace LzOracleScan;

namespace {

// The two-character comparison operators read as one comparison ("<=", "<>", "!=", "^=", ...).
bool IsComparisonPair(char16_t first, char16_t second)
{
    return (first == u'!' && (second == u'<' || second == u'=' || second == u'>')) ||
           (first == u'<' && (second == u'=' || second == u'>')) ||
           ((first == u'>' || first == u'^') && second == u'=');
}

// The raw value of a word: its keyword value, or the name code.
int NameOrKeyword(std::u16string_view word)
{
    int rw = 0;
    return OracleKeywords::IsKeyword(word, rw) ? rw : static_cast<int>(TC_IDENT);
}

}  // namespace

TLzLexerOracle::TLzLexerOracle(TLzComponent* AOwner) : TLzCustomLexer(AOwner) {}

char16_t TLzLexerOracle::QQuoteClose(char16_t open)
{
    switch (open) {
    case u'[': return u']';
    case u'{': return u'}';
    case u'(': return u')';
    case u'<': return u'>';
    default: return open;
    }
}

bool TLzLexerOracle::IsKeyword(const std::u16string& id, int& token) { return OracleKeywords::IsKeyword(id, token); }

int TLzLexerOracle::EndLiteral(std::size_t start, std::size_t end, int code)
{
    SetMatch(start, end - start);
    yysstate = ssNormal;
    return code;
}

int TLzLexerOracle::EndQuoted(std::size_t start, std::size_t end, int code, bool lineEnd)
{
    if (lineEnd) return EndLiteral(start, end, code);
    // No line end in it: the position moves without counting lines.
    SetMatchInLine(start, end - start);
    yysstate = ssNormal;
    return code;
}

int TLzLexerOracle::yylex() { return Match(static_cast<TRawMatch*>(nullptr)); }

// Operators and openers whose rule is known before the contest: true with the code when one is.
inline bool TLzLexerOracle::KnownRule(std::size_t p, char16_t c, char16_t next, int& code)
{
    switch (c) {
    case u'-':
        // "--" opens a comment to the line's end: no operator run from the first "-" is longer.
        if (next == u'-') {
            const std::u16string_view in = fInput;
            std::size_t j = p + 2;
            while (j < in.size() && in[j] != u'\r' && in[j] != u'\n' && in[j] != u'\0') ++j;
            SetMatchInLine(p, j - p);
            code = TC_CMT_DOUBLEHYPHEN;
            return true;
        }
        return false;
    case u'|':
        // "||" before a character that cannot go on the operator run.
        if (next == u'|' && !Is(At(p + 2), cOp)) {
            SetMatchInLine(p, 2);
            code = TC_CONCAT;
            return true;
        }
        return false;
    case u'/':
        // "/*" opens a comment: the operator run from the "/" is never longer than the opener.
        if (next == u'*') {
            code = ScanComment(p);
            return true;
        }
        return false;
    case u'<':
    case u'>':
    case u'^':
        // The one character, when no operator run or comparison (over spaces) goes on from it.
        if (!Is(next, cOp)) {
            std::size_t j = p + 1;
            while (At(j) == u' ') ++j;
            if (!IsComparisonPair(c, At(j))) {
                SetMatchInLine(p, 1);
                code = c;
                return true;
            }
        }
        return false;
    case u':':
        // A bind variable whose name starts at once with a letter, a digit or "_" (none of
        // which goes on an operator run).
        if ((ClassOf(next) & (cBindChar | cOp)) == cBindChar) {
            SetMatch(p, 1 + RunWhile(p + 1, [](char16_t x) { return Is(x, cBindChar); }));
            code = TC_BINDVAR;
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The number rules, for a digit or a point before one. 27: digits; 28: digits "." digits with
// digits on a side, or any decimal form with a binary float or double suffix (f, F, d, D); 29:
// exponent or hex. The suffix belongs to integers and exponents too ("2d", "1e3f"): read apart,
// it would turn into an alias. As the server reads it, the longest match takes the suffix
// whatever follows: "2dm" is 2d with the alias m, "99.5fx" is 99.5f with the alias x.
inline void TLzLexerOracle::ContestNumber(std::size_t p, char16_t c, char16_t next, TLzRuleMatch& best)
{
    auto at = [this](std::size_t i) { return At(i); };
    auto digits = [this](std::size_t i) { return RunWhile(i, [](char16_t x) { return Is(x, cDigit); }); };
    auto suffixed = [&](std::size_t len) -> std::size_t {
        const char16_t s = at(p + len);
        const bool isSuffix = s == u'f' || s == u'F' || s == u'd' || s == u'D';
        return isSuffix ? len + 1 : 0;
    };
    std::size_t num28 = 0, num29 = 0;
    const std::size_t d = digits(p);
    if (d) num28 = suffixed(d);
    std::size_t base = 0;
    if (at(p + d) == u'.') {
        const std::size_t f = digits(p + d + 1);
        if (d + f > 0) base = d + 1 + f;
    }
    if (base) num28 = std::max(base, suffixed(base));
    const std::size_t mant = base ? base : d;
    if (mant && (at(p + mant) == u'e' || at(p + mant) == u'E')) {
        std::size_t e = mant + 1;
        if (at(p + e) == u'+' || at(p + e) == u'-') ++e;
        const std::size_t ed = digits(p + e);
        if (ed) num29 = std::max(e + ed, suffixed(e + ed));
    }
    if (c == u'0' && (next == u'x' || next == u'X')) {
        std::size_t e = 2;
        for (char16_t h = at(p + e); (h >= u'0' && h <= u'9') || (h >= u'a' && h <= u'f'); h = at(p + e)) ++e;
        if (e > num29) num29 = e;
    }
    best.Consider(d, 27);
    best.Consider(num28, 28);
    best.Consider(num29, 29);
}

// The rules besides the numbers: comments, single characters, comparisons over blanks,
// operator runs, words, the outer-join mark, bind and substitution variables.
inline void TLzLexerOracle::ContestOtherRules(std::size_t p, char16_t c, char16_t next, uint16_t cls,
                                              TLzRuleMatch& best)
{
    const std::u16string_view in = fInput;
    const std::size_t n = in.size();
    auto at = [this](std::size_t i) { return At(i); };
    auto runOf = [this](std::size_t i, uint16_t flag) { return RunWhile(i, [flag](char16_t x) { return Is(x, flag); }); };
    if (c == u'/' && next == u'*') best.Consider(2 + runOf(p + 2, cOp), 3);
    if (c == u'-' && next == u'-') {
        std::size_t j = p + 2;
        while (j < n && in[j] != u'\r' && in[j] != u'\n' && in[j] != u'\0') ++j;
        best.Consider(j - p, 23);
    }
    if (cls & cSelf) best.Consider(1, 24);
    if (c == u'!' || c == u'<' || c == u'>' || c == u'^') {
        std::size_t j = p + 1;
        while (at(j) == u' ') ++j;
        const char16_t s = at(j);
        if (IsComparisonPair(c, s)) best.Consider(j + 1 - p, 25);
    }
    if (cls & cOp) best.Consider(runOf(p, cOp), 26);
    if (cls & cIdStart) best.Consider(1 + runOf(p + 1, cIdChar), 30);
    if (c == u'(') {
        std::size_t j = p + 1;
        while (Is(at(j), cBlank | cLineBreak)) ++j;
        if (at(j) == u'+') {
            ++j;
            while (Is(at(j), cBlank | cLineBreak)) ++j;
            if (at(j) == u')') best.Consider(j + 1 - p, 31);
        }
    }
    if (c == u':') {
        std::size_t j = p + 1;
        while (at(j) == u' ') ++j;
        if (Is(at(j), cBindChar)) {
            best.Consider(j + runOf(j, cBindChar) - p, 32);
        } else if (at(j) == u'"') {
            // A quoted bind name holds what a quoted name may hold, blanks included.
            std::size_t k = j + 1;
            while (k < n && in[k] != u'"' && in[k] != u'\0') ++k;
            if (k > j + 1 && at(k) == u'"') best.Consider(k + 1 - p, 32);
        }
    }
    if (c == u'&') {
        const std::size_t j = p + (next == u'&' ? 2 : 1);
        const std::size_t k = runOf(j, cSubstChar);
        if (k) {
            std::size_t end = j + k;
            // The "." that ends a variable's name belongs to it, also where nothing follows, and
            // so does the text glued to it ("&owner..orders", "&prefix._data"): the variable's
            // value is put before it. The glued text is a name's letters and points only, so a
            // ";", "," or ")" after it stays a token of its own.
            if (at(end) == u'.') {
                std::size_t e = end + 1;
                while (e < n && (Is(in[e], cSubstChar) || in[e] == u'.')) ++e;
                end = e;
            }
            best.Consider(end - p, 33);
        }
    }
}

// The token the contest's winner makes.
inline int TLzLexerOracle::EndContest(std::size_t p, char16_t c, const TLzRuleMatch& best)
{
    switch (best.rule) {
    case 3:
        return ScanComment(p);
    case 23:
        SetMatchInLine(p, best.len);
        return TC_CMT_DOUBLEHYPHEN;
    case 24:
        SetMatchInLine(p, 1);
        return c;
    case 25:
        SetMatchInLine(p, best.len);
        return TC_CMPOP;
    case 26:
        return OperatorRule(p, best.len);
    case 27:
    case 28:
    case 29:
        return NumberRule(p, best.len, best.rule);
    case 30:
        SetMatchInLine(p, best.len);
        return NameOrKeyword(yylvalStr);
    case 31:
        SetMatch(p, best.len);
        return TC_OUTERJOIN;
    case 32:
        SetMatch(p, best.len);
        return TC_BINDVAR;
    case 33:
        SetMatch(p, best.len);
        return TC_IDENT;
    default:
        SetMatch(p, 1);
        return TC_SINGLECHAR;
    }
}

// What none of the quick paths above takes: the longest match of the rules that can start with
// the character. Out of line, so that the common tokens above are read by a small function.
int TLzLexerOracle::ContestRules(std::size_t p, char16_t c, char16_t next, uint16_t cls)
{
    int code = 0;
    if (KnownRule(p, c, next, code)) return code;
    TLzRuleMatch best;
    best.Consider(1, 34);
    if ((cls & cDigit) || (c == u'.' && Is(next, cDigit))) ContestNumber(p, c, next, best);
    ContestOtherRules(p, c, next, cls, best);
    return EndContest(p, c, best);
}

int TLzLexerOracle::NumberRule(std::size_t start, std::size_t len, int rule)
{
    if (rule == 27) {
        SetMatchInLine(start, len);
        return TC_ICONST;
    }
    // "1..10": a number ending in its point before a second point gives the point back.
    if (rule == 28 && fInput[start + len - 1] == u'.' && start + len < fInput.size() && fInput[start + len] == u'.') {
        SetMatchInLine(start, len - 1);
        return TC_ICONST;
    }
    SetMatchInLine(start, len);
    return TC_FCONST;
}

int TLzLexerOracle::OperatorRule(std::size_t start, std::size_t len)
{
    const std::u16string_view t = std::u16string_view(fInput).substr(start, len);
    std::size_t n = len;
    // A comment opener inside the run ends the operator before it.
    const std::size_t slashStar = t.find(u"/*");
    const std::size_t dashDash = t.find(u"--");
    const std::size_t cut = slashStar < dashDash ? slashStar : dashDash;
    if (cut != std::u16string_view::npos) n = cut > 0 ? cut : 1;
    // A trailing sign belongs to the next token unless the run holds an operator-only character.
    while (n > 1 && (t[n - 1] == u'+' || t[n - 1] == u'-')) {
        bool opOnly = false;
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (Is(t[i], cOpOnly)) opOnly = true;
        if (opOnly) break;
        --n;
    }
    // A comparison cut short by a comment ("!=-- c") is the comparison, as it is on its own.
    if (n == 2 && n < len && IsComparisonPair(t[0], t[1])) {
        SetMatch(start, 2);
        return TC_CMPOP;
    }
    if (n == 1 && (Is(t[0], cSelfTest) || t[0] == u'@')) {
        SetMatch(start, 1);
        return t[0];
    }
    if (n >= 2) {
        const char16_t a = t[n - 2];
        const char16_t b = t[n - 1];
        const bool opBefore = a == u'*' || a == u'+' || a == u'-' || a == u'/' || a == u'<' || a == u'=' || a == u'>';
        if (opBefore && (b == u'.' || b == u':' || b == u'&')) {
            // ".*" left after the cut is a dot and a star (a.b.c.*.d), as it is on its own.
            if (n == 3 && t[0] == u'.' && a == u'*') {
                SetMatch(start, 1);
                return u'.';
            }
            SetMatch(start, n - 1);
            // What is left of ":=:new" is the assignment, as ":=" on its own.
            if (n == 3 && t[0] == u':' && t[1] == u'=')
                return TC_ASSIGN;
            // What is left of "<=:n" is the comparison, as "<=" on its own (read as a bare
            // operator, "x = <=:n" passed for valid and its answer did not).
            if (n == 3 && IsComparisonPair(t[0], t[1]))
                return TC_CMPOP;
            return n == 2 ? static_cast<int>(t[0]) : static_cast<int>(TC_OP);
        }
    }
    if (n == 2 && t[0] == u'.' && t[1] == u'*') {
        SetMatch(start, 1);
        return u'.';
    }
    if (n >= 2 && t[0] == u'@') {
        SetMatch(start, 1);
        return u'@';
    }
    if (n >= 2 && t[0] == u'|' && t[1] == u'|') {
        SetMatch(start, 2);
        return TC_CONCAT;
    }
    if (n >= 2 && t[0] == u':' && t[1] == u'=') {
        SetMatch(start, 2);
        return TC_ASSIGN;
    }
    SetMatch(start, n);
    return TC_OP;
}

int TLzLexerOracle::ScanComment(std::size_t start)
{
    const std::u16string_view in = fInput;
    const std::size_t n = in.size();
    std::size_t i = start + 2;
    int depth = 0;
    yysstate = ssComment;
    while (i < n) {
        const char16_t ch = in[i];
        if (ch == u'*') {
            std::size_t j = i;
            while (j < n && in[j] == u'*') ++j;
            if (j < n && in[j] == u'/') {
                i = j + 1;
                if (depth > 0) {
                    --depth;
                    continue;
                }
                xcdepth = 0;
                return EndLiteral(start, i, TC_CMT_SLASHSTAR);
            }
            i = j;
        } else if (ch == u'/' && i + 1 < n && in[i + 1] == u'*') {
            // Only an opener that is exactly "/*+" nests (an optimizer hint inside a comment).
            std::size_t k = i + 2;
            while (k < n && Is(in[k], cOp)) ++k;
            if (k == i + 3 && in[i + 2] == u'+') {
                xcdepth = ++depth;
                i += 2;
            } else {
                i += 1;
            }
        } else if (ch == u'\0') {
            FailAt(i, "NUL character in a comment");
        } else {
            ++i;
        }
    }
    // Still open at the end of the input: the comment keeps all its text.
    xcdepth = 0;
    return EndLiteral(start, n, TC_CMT_SLASHSTAR);
}

int TLzLexerOracle::ScanString(std::size_t start, std::size_t prefix)
{
    const std::u16string_view in = fInput;
    const std::size_t n = in.size();
    std::size_t i = start + prefix;
    bool lineEnd = false;
    yysstate = ssString;
    while (i < n) {
        const char16_t ch = in[i];
        // Most of a string's characters are none of the four below, all of which come before
        // the quote.
        if (ch > u'\'') {
            ++i;
            continue;
        }
        if (ch == u'\'') {
            if (i + 1 < n && in[i + 1] == u'\'') {
                i += 2;
                continue;
            }
            return EndQuoted(start, i + 1, TC_SCONST, lineEnd);
        }
        if (ch == u'\r' || ch == u'\n') {
            // On a SQL*Plus command line a string ends with its line.
            if (insqlpluscmd()) return EndLiteral(start, i, TC_SCONST);
            lineEnd = true;
        } else if (ch == u'\0') {
            FailAt(i, "NUL character in a string");
        }
        ++i;
    }
    return EndQuoted(start, n, TC_SCONST, lineEnd);
}

int TLzLexerOracle::ScanQString(std::size_t start, std::size_t prefix)
{
    const std::u16string_view in = fInput;
    const std::size_t n = in.size();
    yysstate = ssQString;
    std::size_t i = start + prefix;
    if (i >= n) return EndLiteral(start, n, TC_SCONST);
    if (in[i] == u'\0') FailAt(i, "NUL character in a string");
    const char16_t close = TLzLexerOracle::QQuoteClose(in[i]);
    for (++i; i < n; ++i) {
        if (in[i] == close && i + 1 < n && in[i + 1] == u'\'') return EndLiteral(start, i + 2, TC_SCONST);
        if (in[i] == u'\0') FailAt(i, "NUL character in a string");
    }
    return EndLiteral(start, n, TC_SCONST);
}

int TLzLexerOracle::ScanQuotedName(std::size_t start)
{
    const std::u16string_view in = fInput;
    const std::size_t n = in.size();
    std::size_t i = start + 1;
    bool lineEnd = false;
    yysstate = ssQuotedName;
    while (i < n) {
        const char16_t ch = in[i];
        if (ch > u'"') {
            ++i;
            continue;
        }
        if (ch == u'"') {
            if (i + 1 < n && in[i + 1] == u'"') {
                i += 2;
                continue;
            }
            return EndQuoted(start, i + 1, TC_IDENT, lineEnd);
        }
        if (ch == u'\r' || ch == u'\n') {
            if (insqlpluscmd()) return EndLiteral(start, i, TC_SCONST);
            lineEnd = true;
        } else if (ch == u'\0') {
            FailAt(i, "NUL character in a quoted name");
        }
        ++i;
    }
    return EndQuoted(start, n, TC_IDENT, lineEnd);
}

// A bind variable written over lines (:"a<CR LF>b") is read without its CR LF line ends; the
// token keeps the text as it was read beside it. Out of line: the string it builds would weigh
// on every match of the scan.
template <class Token>
[[gnu::noinline]] void TLzLexerOracle::RewriteBindVariable(Token* token)
{
    const std::u16string_view src = yylvalStr;
    // Only a quoted name spread over lines holds a CR: any other bind variable keeps the text
    // it was read as (a slice of the input, no copy), and that text is also the text as read.
    if (src.find(u'\r') == std::u16string_view::npos) {
        if constexpr (std::is_same_v<Token, TSourceToken>)
            token->SetPrevSourceCode(std::u16string(src));
        else
            token->PrevText = token->SourceCode;
        return;
    }
    std::u16string s;
    for (std::size_t i = 0; i < src.size(); ++i) {
        if (src[i] == u'\r' && i + 1 < src.size() && src[i + 1] == u'\n') {
            ++i;
            continue;
        }
        s += src[i];
    }
    SetRewrittenText(token, std::move(s));
}
// The tokenizing pass and the scan of written text run the match in line (LzLexerOracleMatch.h).
template void TLzLexerOracle::RewriteBindVariable<TSourceToken>(TSourceToken*);
template void TLzLexerOracle::RewriteBindVariable<TLzScannedToken>(TLzScannedToken*);

// Both scans fill through this: yylexwrap a token, yylexscan a record of the match.
template <class Token>
int TLzLexerOracle::LexInto(Token* token)
{
    return Match(token);
}

int TLzLexerOracle::yylexwrap(TSourceToken* token) { return LexInto(token); }

int TLzLexerOracle::yylexscan(TLzScannedToken& token) { return LexInto(&token); }
