/*
 * Splits DB2 text into tokens in two layers. yylex finds where the next match ends and gives its
 * code: literals, plain words and lone punctuation are settled at once, and whatever is left goes
 * to ContestRules, where the longest candidate wins. LexInto then calls yylex and fills in a
 * token's code and types, turning some operators into codes of their own. The character classes in
 * kClass steer both the quick paths and the contest, so a change to one class can move characters
 * from one path to the other. lastMatchOpen is reset by each yylex call and set again only by
 * OpenLiteral.
 */
#include "dialects/db2/LzLexerDb2.h"

#include <array>
#include <cstdint>

#include "core/SourceToken.h"
#include "dialects/db2/Db2Keywords.h"
#include "dialects/db2/Db2TokenCodes.h"
#include "model/LzLiteralScan.h"

using namespace db2;

namespace {

// One bit per class, so a character can be in several: "$" is an operator, a token of its own, a
// sign keeper, a name start and a name character. The quick paths in yylex test for the absence of
// bits as well as their presence.
enum : uint16_t {
    cOp = 1 << 0,          // ! # $ % & * + - . / : < = > ? @ \ ^ ` | ~
    cSelf = 1 << 1,        // $ % ( ) * + , - . / : ; < = > [ \ ] ^
    cNameStart = 1 << 2,   // A-Z a-z _ # $ U+0080..U+00FF, and the letters beyond (ClassOf)
    cNameChar = 1 << 3,    // name-start and digits
    cDigit = 1 << 4,
    cSignKeeper = 1 << 5,  // ~ ! @ # ^ & | ` ? $ %: an operator holding one keeps its trailing signs
    cBindChar = 1 << 6,    // 0-9 A-Z a-z _ #
    cSubstChar = 1 << 7,   // 0-9 A-Z a-z _
    cBlank = 1 << 8,       // tab, form feed, space
    cLowerHex = 1 << 9     // 0-9 a-f
};

constexpr std::array<uint16_t, 256> MakeClasses()
{
    std::array<uint16_t, 256> t{};
    // Flags are or-ed in, so the calls below add to each other and their order does not matter.
    // The cast keeps the index from going negative where char is signed.
    auto add = [&t](const char* chars, uint16_t flag) {
        for (const char* c = chars; *c; ++c) t[static_cast<unsigned char>(*c)] |= flag;
    };
    add("!#$%&*+-./:<=>?@\\^`|~", cOp);
    add("$%()*+,-./:;<=>[\\]^", cSelf);
    add("~!@#^&|`?$%", cSignKeeper);
    add("0123456789", cDigit | cNameChar | cBindChar | cSubstChar | cLowerHex);
    add("abcdef", cLowerHex);
    for (int c = 'A'; c <= 'Z'; ++c) t[c] |= cNameStart | cNameChar | cBindChar | cSubstChar;
    for (int c = 'a'; c <= 'z'; ++c) t[c] |= cNameStart | cNameChar | cBindChar | cSubstChar;
    add("_", cNameStart | cNameChar | cBindChar | cSubstChar);
    add("#", cNameStart | cNameChar | cBindChar);
    add("$", cNameStart | cNameChar);
    add("\t\f ", cBlank);
    for (int c = 0x80; c <= 0xFF; ++c) t[c] |= cNameStart | cNameChar;
    return t;
}

constexpr std::array<uint16_t, 256> kClass = MakeClasses();

// For each ASCII character: its capital when it goes on a name, else NUL (the name ends).
constexpr std::array<char, 128> kWordFold = LzMakeWordFold([](int c) { return (kClass[c] & cNameChar) != 0; });

inline uint16_t ClassOf(char16_t c) { return LzClassOf(kClass, c); }
inline bool Is(char16_t c, uint16_t flag) { return (ClassOf(c) & flag) != 0; }

inline bool IsStringPrefix(char16_t c)
{
    // A prefix counts only when a quote follows, which yylex checks; otherwise the letter starts
    // an ordinary name.
    return c == u'g' || c == u'G' || c == u'n' || c == u'N' || c == u'x' || c == u'X';
}

inline bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// The second character of a two-character comparison after its first (blanks between them are
// spaces only).
inline bool ClosesComparison(char16_t first, char16_t second)
{
    // Pairs not listed here, such as "^" with ">", are left to the operator run.
    switch (first) {
    case u'>':
    case u'^': return second == u'=';
    case u'<': return second == u'=' || second == u'>';
    case u'!': return second == u'<' || second == u'=' || second == u'>';
    default: return false;
    }
}

// A lone operator character that is a token of its own.
inline bool IsSingleOperator(char16_t c)
{
    switch (c) {
    case u',': case u'(': case u')': case u'[': case u']': case u'.': case u';': case u'$': case u':':
    case u'+': case u'-': case u'*': case u'/': case u'%': case u'^': case u'<': case u'>': case u'=':
    case u'@': return true;
    default: return false;
    }
}

}  // namespace

TLzLexerDb2::TLzLexerDb2(TLzComponent* AOwner) : TLzCustomLexer(AOwner) {}

bool TLzLexerDb2::IsKeyword(std::u16string_view id, int& token) { return Db2Keywords::IsKeyword(id, token); }

int TLzLexerDb2::TextEndsOpen(std::u16string_view text)
{
    SetInput(text);
    // Holds the flag of the last real token. The closing yylex call, which returns 0, has already
    // cleared lastMatchOpen, so the member can't be read after the loop. Empty text gives 0.
    bool open = false;
    while (yylex() != 0) open = lastMatchOpen;
    return open ? 1 : 0;
}

std::size_t TLzLexerDb2::NameEnd(std::size_t p) const
{
    std::size_t j = p + 1 + RunWhile(p + 1, [](char16_t x) { return Is(x, cNameChar); });
    if (At(j) != u'-') return j;
    // a-b, a--b, x-1y: hyphens, digits and name characters up to the last name start.
    std::size_t k = j;
    // 0 means that no name start was found after the first hyphen; a real end is at least 2. With
    // "a-b-1" the "b" sets last to 3, and the "1" leaves it there, so the name is "a-b". With
    // "a-1" last stays 0 and the name is "a".
    std::size_t last = 0;
    for (char16_t x = At(k); x == u'-' || Is(x, cNameChar); x = At(++k))
        if (Is(x, cNameStart)) last = k + 1;
    return last ? last : j;
}

int TLzLexerDb2::yylex()
{
    lastMatchOpen = false;
    int shared = 0;
    if (ScanSharedStart(shared)) return shared;
    const std::u16string_view in = fInput;
    const std::size_t p = fPos;
    const char16_t c = in[p];
    const char16_t next = At(p + 1);
    const uint16_t cls = ClassOf(c);
    if (c == u'\'') return ScanString(p, p);
    // Must come before the word path, or N'abc' would be read as the name N and then a string.
    // Spaces may stand between prefix and quote, so N 'abc' is one token too.
    if (IsStringPrefix(c)) {
        const std::size_t q = p + 1 + RunWhile(p + 1, [](char16_t x) { return x == u' '; });
        if (At(q) == u'\'') return ScanString(p, q);
    }
    if (c == u'"') return ScanQuotedName(p);
    if (c == u'/' && next == u'*') return ScanComment(p);
    // A word that starts with a letter or "_" competes with no other rule but the label's.
    if ((cls & (cNameStart | cOp)) == cNameStart) {
        TLzKeywordTable::TKey key;
        key.Add(c);
        const std::size_t j = LzReadWord(in, p + 1, kWordFold, key, [](char16_t x) { return Is(x, cNameChar); });
        // Checked before the keyword lookup, so a keyword directly followed by ":" is a label as
        // well. The colon is part of the match.
        if (At(j) == u':') {
            SetMatchInLine(p, j + 1 - p);
            return DB2_LABEL;
        }
        if (At(j) == u'-') {
            // A hyphenated name is returned without a keyword lookup, even when its first part is
            // a keyword. When NameEnd finds no hyphen part, as in "a-1", e equals j and the word
            // alone is taken.
            const std::size_t e = NameEnd(p);
            if (e > j) {
                SetMatchInLine(p, e - p);
                return TC_IDENT;
            }
        }
        SetMatchInLine(p, j - p);
        const TRWord* row = Db2Keywords::Table().Find(key);
        return row ? TLzKeywordTable::Value(*row) : static_cast<int>(TC_IDENT);
    }
    // ")", ",", ";", "[" and "]" start no longer match: the character is the token.
    if ((cls & (cSelf | cOp | cDigit)) == cSelf && c != u'(') {
        SetMatchInLine(p, 1);
        return c;
    }
    return ContestRules(p);
}

int TLzLexerDb2::ContestRules(std::size_t p)
{
    // Each rule that fits offers its length and number. The number settles ties, not the order of
    // the calls: "+" is offered with length 1 by rules 32, 21 and 23, and 21 wins. Renumbering a
    // rule therefore changes what is matched.
    const std::u16string_view in = fInput;
    const std::size_t n = in.size();
    auto at = [this](std::size_t i) { return At(i); };
    auto runOf = [this](std::size_t i, uint16_t flag) { return RunWhile(i, [flag](char16_t x) { return Is(x, flag); }); };
    const char16_t c = in[p];
    const char16_t next = at(p + 1);
    const uint16_t cls = ClassOf(c);

    TLzRuleMatch best;
    if (c != u'\n') best.Consider(1, 32);
    if (c == u'-' && next == u'-') {
        std::size_t j = p + 2;
        while (j < n && !IsLineBreak(in[j])) ++j;
        // The comment stops before the line break. An operator run from the same place can't be
        // longer, since it holds no line break either, and on equal length rule 20 comes first.
        best.Consider(j - p, 20);
    }
    if (cls & cSelf) best.Consider(1, 21);
    {
        std::size_t j = p + 1;
        while (at(j) == u' ') ++j;
        // "> =" has length 3 and beats the one-character run ">". "<=" ties with the operator run
        // at 2, and the lower number makes it a comparison.
        if (ClosesComparison(c, at(j))) best.Consider(j + 1 - p, 22);
    }
    // A lone "+" goes to rule 21, but "@" and "?" are not in cSelf and reach OperatorRule even
    // when they stand alone.
    if (cls & cOp) best.Consider(runOf(p, cOp), 23);
    // Numbers: 24 digits; 25 with a point; 26 0x and lower-case hexadecimal digits, or an exponent.
    const std::size_t d = runOf(p, cDigit);
    best.Consider(d, 24);
    // Length of the number before an exponent: 2 for "12", 4 for "12.5", 2 for ".5". A lone "."
    // leaves it 0, which also rules out an exponent.
    std::size_t mantissa = d;
    if (at(p + d) == u'.') {
        const std::size_t f = runOf(p + d + 1, cDigit);
        if (d > 0 || f > 0) {
            mantissa = d + 1 + f;
            best.Consider(mantissa, 25);
        }
    }
    if (c == u'0' && next == u'x') best.Consider(2 + runOf(p + 2, cLowerHex), 26);
    if (mantissa && (at(p + mantissa) == u'e' || at(p + mantissa) == u'E')) {
        std::size_t e = mantissa + 1;
        if (at(p + e) == u'+' || at(p + e) == u'-') ++e;
        const std::size_t ed = runOf(p + e, cDigit);
        // An exponent needs a digit: "1e+5" gives 4, while "1e+" offers nothing here and the
        // number stays "1".
        if (ed) best.Consider(e + ed, 26);
    }
    // Only names that start with "#" or "$" get this far, because yylex has already returned every
    // other word.
    if (cls & cNameStart) {
        best.Consider(NameEnd(p) - p, 27);
        const std::size_t base = 1 + runOf(p + 1, cNameChar);
        if (at(p + base) == u':') best.Consider(base + 1, 30);
    }
    if (c == u'(') {
        // Blanks, but no line breaks, may stand inside the mark: "( + )" matches with length 5.
        // Without the closing ")" the "(" is left to rule 21.
        std::size_t j = p + 1 + runOf(p + 1, cBlank);
        if (at(j) == u'+') {
            j += 1 + runOf(j + 1, cBlank);
            if (at(j) == u')') best.Consider(j + 1 - p, 28);
        }
    }
    if (c == u':') {
        // Digits count, so ":1" is a host variable. A ":" with no such character after it remains
        // an operator or a token of its own.
        const std::size_t k = runOf(p + 1, cBindChar);
        if (k) best.Consider(1 + k, 29);
    }
    if (c == u'&') {
        // Both "&x" and "&&x" are taken, with lengths 2 and 3.
        const std::size_t amp = next == u'&' ? 2 : 1;
        const std::size_t k = runOf(p + amp, cSubstChar);
        if (k) best.Consider(amp + k, 31);
    }

    switch (best.rule) {
    case 20:
        SetMatchInLine(p, best.len);
        return TC_CMT_DOUBLEHYPHEN;
    case 21:
        SetMatchInLine(p, 1);
        return c;
    case 22:
        SetMatchInLine(p, best.len);
        return TC_CMPOP;
    case 23:
        return OperatorRule(p, best.len);
    case 24:
        SetMatchInLine(p, best.len);
        return TC_ICONST;
    case 25:
        // "1..5": a number ending in its point before a second point gives the point back.
        if (in[p + best.len - 1] == u'.' && at(p + best.len) == u'.') {
            // Only the digits are taken, so the next scan starts at the first of the two points.
            SetMatchInLine(p, best.len - 1);
            return TC_ICONST;
        }
        [[fallthrough]];
    case 26:
        SetMatchInLine(p, best.len);
        return TC_FCONST;
    case 27: {
        SetMatchInLine(p, best.len);
        int rw = 0;
        // The lookup reads yylvalStr, so the match has to be set first.
        if (IsKeyword(yylvalStr, rw)) return rw;
        return TC_IDENT;
    }
    case 28:
        SetMatchInLine(p, best.len);
        return TC_OUTERJOIN;
    case 29:
        SetMatchInLine(p, best.len);
        return TC_BINDVAR;
    case 30:
        SetMatchInLine(p, best.len);
        return DB2_LABEL;
    case 31:
        SetMatchInLine(p, best.len);
        return TC_IDENT;
    default:
        SetMatchInLine(p, 1);
        return TC_SINGLECHAR;
    }
}

int TLzLexerDb2::OperatorRule(std::size_t start, std::size_t len)
{
    const TLzOperatorMatch m = LzOperatorToken(
        fInput, start, len, [](char16_t c) { return Is(c, cSignKeeper); }, [](char16_t c) { return IsSingleOperator(c); },
        [](char16_t c) { return c == u'&' || c == u':' || c == u'?'; });
    // The match takes m.len, not the length of the whole run, so characters the operator does not
    // keep are scanned again as the next token. A single operator's code is the character itself.
    SetMatchInLine(start, m.len);
    return m.single ? static_cast<int>(fInput[start]) : static_cast<int>(TC_OP);
}

int TLzLexerDb2::OpenLiteral(std::size_t start, int code)
{
    lastMatchOpen = true;
    // The length comes from the input's size and not from the caller's position, which ScanString
    // may have moved past the end.
    SetMatch(start, fInput.size() - start);
    yysstate = ssNormal;
    return code;
}

int TLzLexerDb2::ScanComment(std::size_t start)
{
    const std::size_t end = LzNestedCommentEnd(fInput, start, xcdepth);
    if (end == std::u16string_view::npos) return OpenLiteral(start, TC_CMT_SLASHSTAR);
    SetMatch(start, end - start);
    yysstate = ssNormal;
    return TC_CMT_SLASHSTAR;
}

int TLzLexerDb2::ScanString(std::size_t start, std::size_t quote)
{
    const std::u16string_view in = fInput;
    const std::size_t n = in.size();
    // A backslash escapes the character after it inside a run of text; one that starts a run
    // (after the opening quote, a doubled quote or a line break) is text up to the next quote,
    // so '\' is a whole string.
    bool runStart = true;
    std::size_t i = quote + 1;
    while (i < n) {
        const char16_t c = in[i];
        // A doubled quote is text: in 'it''s' the scan steps over both and goes on to the last
        // quote.
        if (c == u'\'') {
            if (i + 1 < n && in[i + 1] == u'\'') {
                i += 2;
                runStart = true;
                continue;
            }
            // The match begins at start, so a prefix and the spaces after it belong to the token.
            SetMatch(start, i + 1 - start);
            yysstate = ssNormal;
            return TC_SCONST;
        }
        if (IsLineBreak(c)) {
            ++i;
            runStart = true;
            continue;
        }
        if (c == u'\\' && runStart) {
            ++i;
            while (i < n && in[i] != u'\'') ++i;
            continue;
        }
        while (i < n && in[i] != u'\n' && in[i] != u'\'' && in[i] != u'\\') ++i;
        // A line feed is stepped over alone, a backslash together with the character after it, so
        // in 'a\'b' the middle quote does not close the string. A backslash at the very end moves
        // i past n, which ends the loop and leaves the literal open.
        if (i < n && in[i] == u'\n') ++i;
        else if (i < n && in[i] == u'\\') i += 2;
        runStart = true;
    }
    return OpenLiteral(start, TC_SCONST);
}

int TLzLexerDb2::ScanQuotedName(std::size_t start)
{
    const std::size_t end = LzDelimitedEnd(fInput, start + 1, u'"', true);
    // TC_IDENT is returned for closed and open names alike, with no keyword lookup, so a quoted
    // keyword stays a name.
    if (end == std::u16string_view::npos) return OpenLiteral(start, TC_IDENT);
    SetMatch(start, end - start);
    yysstate = ssNormal;
    return TC_IDENT;
}

// Both scans fill through this: yylexwrap a token, yylexscan a record of the match.
template <class Token>
int TLzLexerDb2::LexInto(Token* token)
{
    int kind = -1;
    int code = FillMatchedToken(token, TLzLexerDb2::yylex(), kind);
    // 0 is the end of the input, and there is no token to classify.
    if (code == 0) return 0;
    switch (code) {
    case TC_OP: {
        token->TokenType = ttMultiCharOperator;
        token->WordType = wtOperator;
        const std::u16string_view s = token->SourceCode;
        if (s == u"?") {
            // Without isqmarktoident a "?" keeps TC_OP and the operator type set above.
            if (isqmarktoident) {
                code = TC_IDENT;
                token->TokenType = ttQuestionSign;
            }
        } else if (s == u"->") {
            code = DB2_ARROW;
            token->TokenType = ttRefArrow;
        } else if (s == u":=") {
            code = TC_ASSIGN;
        } else if (s == u"..") {
            code = TC_DOUBLEDOT;
        }
        token->TokenCode = code;
        return code;
    }
    case TC_BINDVAR:
        token->TokenType = ttBindVar;
        token->WordType = wtReservedWordDirective;
        return code;
    case u'@':
        // The statement delimiter of scripts and routines.
        if (DelimiterChar == u'@') {
            // The token takes the code and type of a semicolon, so the grammar needs no second
            // delimiter; its text is left as it is.
            code = u';';
            token->TokenCode = code;
            token->TokenType = ttSemicolon;
            token->WordType = wtOperator;
            return code;
        }
        // With another delimiter "@" is filled in like any ordinary token below.
        break;
    case u'\\':
        // A line continuation of the command line processor: kept as written.
        token->TokenType = ttBackSlash;
        token->WordType = wtOperator;
        return code;
    default: break;
    }
    // Reached only by codes that did not return from the switch; those that did have set their own
    // types, which this call must not replace.
    FillSharedToken(token, code, kind);
    return code;
}

int TLzLexerDb2::yylexwrap(TSourceToken* token) { return LexInto(token); }

int TLzLexerDb2::yylexscan(TLzScannedToken& token) { return LexInto(&token); }
