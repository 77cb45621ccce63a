/*
 * Splits MySQL text into tokens, one per yylex call. Literals, plain words and unambiguous single
 * characters are settled at once by their first characters; whatever is left goes to ContestRules,
 * where each rule that can start there offers a length and the longest wins. Character tests go
 * through one table of flag bits per character. The two wrappers around yylex only adjust the type
 * of a label token afterwards.
 */
#include "dialects/mysql/LzLexerMySQL.h"

#include <array>
#include <cstdint>

#include "core/SourceToken.h"
#include "dialects/mysql/MySQLKeywords.h"
#include "dialects/mysql/MySQLTokenCodes.h"
#include "model/LzLiteralScan.h"
#include "model/ScannedToken.h"

using namespace mysql;

namespace {

// One character may hold several flags: "$" is an operator, a self token, a sign keeper, a name
// start and a name character.
enum : uint16_t {
    cOp = 1 << 0,          // ! # $ % & * + - . / : < = > ? @ ^ | ~
    cSelf = 1 << 1,        // , ( ) [ ] . ; $ : + - * / % ^ < > =
    cNameStart = 1 << 2,   // A-Z a-z _ # $ U+0080..U+00FF, and the letters beyond (ClassOf)
    cNameChar = 1 << 3,    // name-start, digits, @
    cDigit = 1 << 4,
    cSignKeeper = 1 << 5,  // ~ ! @ # ^ & | ? $ % `: an operator holding one keeps its trailing signs
    cBindChar = 1 << 6,    // 0-9 A-Z a-z _
    cHexDigit = 1 << 7
};

constexpr std::array<uint16_t, 256> MakeClasses()
{
    std::array<uint16_t, 256> t{};
    auto add = [&t](const char* chars, uint16_t flag) {
        // The flag is or-ed in, so later calls add to a character's class. The cast keeps the
        // index from going negative where char is signed.
        for (const char* c = chars; *c; ++c) t[static_cast<unsigned char>(*c)] |= flag;
    };
    add("!#$%&*+-./:<=>?@^|~", cOp);
    add(",()[].;$:+-*/%^<>=", cSelf);
    add("~!@#^&|?$%`", cSignKeeper);
    add("0123456789", cDigit | cNameChar | cBindChar | cHexDigit);
    add("abcdefABCDEF", cHexDigit);
    for (int c = 'A'; c <= 'Z'; ++c) t[c] |= cNameStart | cNameChar | cBindChar;
    for (int c = 'a'; c <= 'z'; ++c) t[c] |= cNameStart | cNameChar | cBindChar;
    add("_", cNameStart | cNameChar | cBindChar);
    add("#$", cNameStart | cNameChar);
    add("@", cNameChar);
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
    return c == u'b' || c == u'B' || c == u'n' || c == u'N' || c == u'x' || c == u'X';
}

}  // namespace

TLzLexerMySQL::TLzLexerMySQL(TLzComponent* AOwner) : TLzLiteralLexer(AOwner, MY_VARIABLE) {}

int TLzLexerMySQL::yylexwrap(TSourceToken* psourcetoken)
{
    const int code = TLzLiteralLexer::yylexwrap(psourcetoken);
    // The returned code stays MY_LABEL; only the token's type changes. yylexscan makes the same
    // change for the other token form, and the two must stay alike.
    if (code == MY_LABEL && psourcetoken->TokenType == ttKeyWord) {
        psourcetoken->TokenType = ttIdentifier;
        psourcetoken->WordType = wtIdentifier;
    }
    return code;
}

int TLzLexerMySQL::yylexscan(TLzScannedToken& token)
{
    const int code = TLzLiteralLexer::yylexscan(token);
    if (code == MY_LABEL && token.TokenType == ttKeyWord) {
        token.TokenType = ttIdentifier;
        token.WordType = wtIdentifier;
    }
    return code;
}

bool TLzLexerMySQL::IsKeyword(std::u16string_view id, int& token) { return MySQLKeywords::IsKeyword(id, token); }

int TLzLexerMySQL::yylex()
{
    // Cleared on every call, so the state of one token does not carry over to the next.
    lastMatchOpen = false;
    int shared = 0;
    if (ScanSharedStart(shared)) return shared;
    const std::u16string_view in = fInput;
    const std::size_t p = fPos;
    const char16_t c = in[p];
    const char16_t next = At(p + 1);
    const uint16_t cls = ClassOf(c);
    if (c == u'\'') return ScanString(p, 1);
    // The second argument counts the opener's characters, prefix included: 1 for ' and 2 for x'.
    // This test has to precede the word path, which would otherwise read x'1F' as the word x
    // followed by a string.
    if (IsStringPrefix(c) && next == u'\'') return ScanString(p, 2);
    if (c == u'"') return ScanQuotedName(p, u'"', true);
    if (c == u'`') return ScanQuotedName(p, u'`', true);
    if (c == u'[') return ScanQuotedName(p, u']', false);
    if (c == u'/' && next == u'*') return ScanComment(p);
    // A word that starts with a letter or "_" competes with no other rule but the label's: it
    // is read (and folded for the keyword lookup) at once.
    if ((cls & (cNameStart | cOp)) == cNameStart) {
        TLzKeywordTable::TKey key;
        key.Add(c);
        const std::size_t j = LzReadWord(in, p + 1, kWordFold, key, [](char16_t x) { return Is(x, cNameChar); });
        // No colon, so this is a keyword or a name. For "loop1:" the match below takes six
        // characters, colon included, and no keyword lookup is made.
        if (At(j) != u':') {
            SetMatchInLine(p, j - p);
            const TRWord* row = MySQLKeywords::Table().Find(key);
            return row ? TLzKeywordTable::Value(*row) : static_cast<int>(TC_IDENT);
        }
        SetMatchInLine(p, j + 1 - p);
        return MY_LABEL;
    }
    // "(", ")", ",", ";" and "]" start no longer match: the character is the token.
    if ((cls & (cSelf | cOp | cDigit)) == cSelf) {
        SetMatchInLine(p, 1);
        return c;
    }
    return ContestRules(p);
}

int TLzLexerMySQL::ContestRules(std::size_t p)
{
    const std::u16string_view in = fInput;
    const std::size_t n = in.size();
    auto at = [this](std::size_t i) { return At(i); };
    auto runOf = [this](std::size_t i, uint16_t flag) { return RunWhile(i, [flag](char16_t x) { return Is(x, flag); }); };
    const char16_t c = in[p];
    const char16_t next = at(p + 1);
    const uint16_t cls = ClassOf(c);

    TLzRuleMatch best;
    // The fallback: any character matches it with length 1, so there is always a winner, and a tie
    // goes to the rules numbered lower.
    best.Consider(1, 37);
    // "#" opens a comment only before a blank, tab or form feed; "#x" stays a name. A bare "--" is
    // two long both as comment and as operator, and the earlier rule 26 wins.
    if ((c == u'-' && next == u'-') || (c == u'#' && (next == u' ' || next == u'\t' || next == u'\f'))) {
        std::size_t j = p + 2;
        while (j < n && in[j] != u'\r' && in[j] != u'\n') ++j;
        best.Consider(j - p, 26);
    }
    if (cls & cSelf) best.Consider(1, 27);
    ConsiderComparison(best, p, 28);
    // A lone "+" ties with rule 27 at length 1 and is returned as its own character; "||" is
    // longer here and becomes an operator.
    if (cls & cOp) best.Consider(runOf(p, cOp), 29);
    // Numbers: 30 digits or 0x and hexadecimal digits; 31 with a point; 32 with an exponent.
    ConsiderNumbers(best, p, 30, 31, 32);
    if (c == u'0' && (next == u'x' || next == u'X')) {
        // "0x1F" has h = 2 and so a length of 4. A bare "0x" has h = 0 and makes no offer here.
        const std::size_t h = runOf(p + 2, cHexDigit);
        if (h) best.Consider(2 + h, 30);
    }
    std::size_t nameLen = 0;
    if (cls & cNameStart) {
        // Reached for names starting with "#" or "$": "#tmp" offers 4 as a name, and "#tmp:"
        // offers 5 as a label, which wins by length.
        nameLen = 1 + runOf(p + 1, cNameChar);
        best.Consider(nameLen, 33);
        if (at(p + nameLen) == u':') best.Consider(nameLen + 1, 35);
    }
    if (c == u'@' || c == u'?') {
        // "@" is itself a name character, so "@@x" has k = 2 and length 3. A lone "@" or "?" has k
        // = 0 and is left to the other rules.
        const std::size_t k = runOf(p + 1, cNameChar);
        if (k) best.Consider(1 + k, 34);
    }
    if (c == u':') {
        // cBindChar is narrower than cNameChar: ":a1" matches whole, but ":a$b" stops after ":a".
        const std::size_t k = runOf(p + 1, cBindChar);
        if (k) best.Consider(1 + k, 36);
    }

    switch (best.rule) {
    case 26:
        SetMatchInLine(p, best.len);
        return TC_CMT_DOUBLEHYPHEN;
    case 27:
        SetMatchInLine(p, 1);
        return c;
    case 28:
        SetMatchInLine(p, best.len);
        return TC_CMPOP;
    case 29:
        return OperatorRule(p, best.len);
    case 30:
    case 31:
    case 32:
        return MatchNumber(p, best, 30, 31);
    case 33: {
        SetMatchInLine(p, best.len);
        int rw = 0;
        // Keywords are looked up only once the name rule has won; rw is returned only when the
        // lookup succeeds.
        if (IsKeyword(yylvalStr, rw)) return rw;
        return TC_IDENT;
    }
    case 34:
        SetMatchInLine(p, best.len);
        return MY_VARIABLE;
    case 35:
        SetMatchInLine(p, best.len);
        return MY_LABEL;
    case 36:
        SetMatchInLine(p, best.len);
        return TC_BINDVAR;
    default:
        SetMatchInLine(p, 1);
        return TC_SINGLECHAR;
    }
}

int TLzLexerMySQL::OperatorRule(std::size_t start, std::size_t len)
{
    const TLzOperatorMatch m = LzOperatorToken(
        fInput, start, len, [](char16_t c) { return Is(c, cSignKeeper); }, [](char16_t c) { return Is(c, cSelf) || c == u'@'; },
        [](char16_t c) { return c == u':' || c == u'@'; });
    // The match takes the helper's length, which need not be the whole run. A single match returns
    // the character as its own code, as rule 27 does.
    SetMatchInLine(start, m.len);
    return m.single ? static_cast<int>(fInput[start]) : static_cast<int>(TC_OP);
}
