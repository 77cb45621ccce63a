#include "dialects/mssql/LzLexerMssql.h"

#include <array>
#include <cstdint>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlKeywords.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "model/LzLiteralScan.h"

using namespace mssql;

namespace {

enum : uint16_t {
    cOp = 1 << 0,          // ! # $ % & * + - . / : < = > ? @ ^ ` |
    cSelf = 1 << 1,        // $ % & ( ) * + , - . / : ; < = > [ ] ^ ~ |
    cNameStart = 1 << 2,   // # $ A-Z a-z _ U+0080..U+00FF, and the letters beyond (ClassOf)
    cNameChar = 1 << 3,    // name-start, digits, @
    cBlank = 1 << 4,       // space, tab, form feed
    cLineBreak = 1 << 5,   // CR, LF
    cDigit = 1 << 6,
    cSignKeeper = 1 << 7,  // ~ ! @ # ^ & ? $ % ` |
    cBindChar = 1 << 8     // 0-9 A-Z a-z _
};

constexpr std::array<uint16_t, 256> MakeClasses()
{
    std::array<uint16_t, 256> t{};
    auto add = [&t](const char* chars, uint16_t flag) {
        for (const char* c = chars; *c; ++c) t[static_cast<unsigned char>(*c)] |= flag;
    };
    add("!#$%&*+-./:<=>?@^`|", cOp);
    add("$%&()*+,-./:;<=>[]^~|", cSelf);
    add("~!@#^&?$%`|", cSignKeeper);
    add(" \t\f", cBlank);
    add("\r\n", cLineBreak);
    add("0123456789", cDigit | cNameChar | cBindChar);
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

bool IsSingleReturned(char16_t c)
{
    switch (c) {
    case u',': case u'(': case u')': case u'[': case u']': case u'.': case u';': case u'$': case u':':
    case u'+': case u'-': case u'*': case u'/': case u'%': case u'^': case u'<': case u'>': case u'=':
    case u'@': return true;
    default: return false;
    }
}

}  // namespace

TLzLexerMssql::TLzLexerMssql(TLzComponent* AOwner) : TLzCustomLexer(AOwner) {}

bool TLzLexerMssql::IsKeyword(const std::u16string& id, int& token) { return MssqlKeywords::IsKeyword(id, token); }

bool TLzLexerMssql::Issystemvariables(const std::u16string& id, int& code)
{
    return MssqlKeywords::Issystemvariables(id, code);
}

std::size_t TLzLexerMssql::RunOf(std::size_t i, uint16_t flag) const
{
    return RunWhile(i, [flag](char16_t x) { return Is(x, flag); });
}

bool TLzLexerMssql::ScanQuick(std::size_t p, int& code)
{
    const std::u16string_view in = fInput;
    const std::size_t n = in.size();
    const char16_t c = in[p];
    const char16_t next = At(p + 1);
    const uint16_t cls = ClassOf(c);
    if (c == u'\'') return (code = ScanDelimited(p, 1, u'\'', TC_SCONST)), true;
    if ((c == u'N' || c == u'n') && next == u'\'') return (code = ScanDelimited(p, 2, u'\'', TC_SCONST)), true;
    if (c == u'"') return (code = ScanDelimited(p, 1, u'"', TC_IDENT)), true;
    if (c == u'[') return (code = ScanDelimited(p, 1, u']', TC_IDENT)), true;
    if (c == u'{') return (code = ScanDelimited(p, 1, u'}', TC_IDENT)), true;
    if (c == u'/' && next == u'*') return (code = ScanComment(p)), true;
    // A letter (or "_", or a letter beyond Latin-1) starts no other rule than a name's, but for
    // a label ("name:") and a numbered procedure ("sp...;1"): every other word, the commonest
    // token, skips the contest of the rules below (ties go to the name's rule). The word is
    // folded for the keyword lookup in the loop that finds its end.
    const bool sp = (c == u's' || c == u'S') && (next == u'p' || next == u'P');
    if ((cls & (cNameStart | cOp | cSelf)) == cNameStart && !sp) {
        TLzKeywordTable::TKey key;
        key.Add(c);
        const std::size_t j = LzReadWord(in, p + 1, kWordFold, key, [](char16_t x) { return Is(x, cNameChar); });
        if (j == n || in[j] != u':') {
            SetMatchInLine(p, j - p);
            const TRWord* row = MssqlKeywords::Table().Find(key);
            code = row ? TLzKeywordTable::Value(*row) : static_cast<int>(TC_IDENT);
            return true;
        }
    }
    // "(", ")", ",", ";", "]" and "~" start no rule longer than the one character (no operator
    // run, number, name, variable or comparison takes them): the character is the token.
    if ((cls & (cSelf | cOp | cNameStart | cDigit)) == cSelf) {
        SetMatchInLine(p, 1);
        code = c;
        return true;
    }
    return false;
}

// Numbers: 29 [$]digits; 30 [$]digits.[digits] or [$].digits; 31 exponent or 0x hex.
void TLzLexerMssql::ConsiderNumbers(std::size_t p, TLzRuleMatch& best) const
{
    const char16_t c = At(p);
    const std::size_t q = c == u'$' ? p + 1 : p;
    const std::size_t d = RunOf(q, cDigit);
    std::size_t frac = 0;
    if (At(q + d) == u'.') {
        const std::size_t f = RunOf(q + d + 1, cDigit);
        if (d > 0 || f > 0) frac = q + d + 1 + f - p;
    }
    best.Consider(d ? q + d - p : 0, 29);
    best.Consider(frac, 30);
    if (c == u'$') return;
    const std::size_t mant = frac ? frac : d;
    if (mant && (At(p + mant) == u'e' || At(p + mant) == u'E')) {
        std::size_t e = mant + 1;
        if (At(p + e) == u'+' || At(p + e) == u'-') ++e;
        const std::size_t ed = RunOf(p + e, cDigit);
        if (ed) best.Consider(e + ed, 31);
    }
    if (c == u'0' && (At(p + 1) == u'x' || At(p + 1) == u'X')) {
        std::size_t e = 2;
        for (char16_t h = At(p + e); (h >= u'0' && h <= u'9') || (h >= u'a' && h <= u'f') || (h >= u'A' && h <= u'F');
             h = At(p + e))
            ++e;
        best.Consider(e, 31);
    }
}

// 32 a name, 35 a label "name:", 36 a numbered procedure "sp...;1"; 33 a variable, 34 a bind
// variable. Answers the name's length (0 when no name starts here).
std::size_t TLzLexerMssql::ConsiderNames(std::size_t p, TLzRuleMatch& best) const
{
    const char16_t c = At(p);
    const char16_t next = At(p + 1);
    std::size_t nameLen = 0;
    if (ClassOf(c) & cNameStart) {
        nameLen = 1 + RunOf(p + 1, cNameChar);
        best.Consider(nameLen, 32);
        if (At(p + nameLen) == u':') best.Consider(nameLen + 1, 35);
        if ((c == u's' || c == u'S') && (next == u'p' || next == u'P') && Is(At(p + 2), cNameStart)) {
            const std::size_t k = p + 3 + RunOf(p + 3, cNameChar);
            if (At(k) == u';') {
                const std::size_t d = RunOf(k + 1, cDigit);
                if (d) best.Consider(k + 1 + d - p, 36);
            }
        }
    }
    if (c == u'@') {
        const std::size_t k = RunOf(p + 1, cNameChar);
        if (k) best.Consider(1 + k, 33);
    }
    if (c == u'$' && next == u'(') {
        const std::size_t k = RunOf(p + 2, cNameChar);
        if (k && At(p + 2 + k) == u')') best.Consider(3 + k, 33);
    }
    if (c == u':') {
        const std::size_t k = RunOf(p + 1, cBindChar);
        if (k) best.Consider(1 + k, 34);
    }
    return nameLen;
}

// 24 a "--" comment, 25 "::", 26 a character of its own, 27 a comparison written with blanks
// inside ("! =", "< >"), 28 an operator run.
void TLzLexerMssql::ConsiderOperators(std::size_t p, TLzRuleMatch& best) const
{
    const char16_t c = At(p);
    const char16_t next = At(p + 1);
    if (c == u'-' && next == u'-') {
        std::size_t j = p + 2;
        while (j < fInput.size() && fInput[j] != u'\r' && fInput[j] != u'\n') ++j;
        best.Consider(j - p, 24);
    }
    if (c == u':' && next == u':') best.Consider(2, 25);
    if (ClassOf(c) & cSelf) best.Consider(1, 26);
    if (c == u'!' || c == u'<' || c == u'>') {
        std::size_t j = p + 1;
        while (At(j) == u' ') ++j;
        const char16_t s = At(j);
        const bool ok = (c == u'!' && (s == u'<' || s == u'=' || s == u'>')) ||
                        (c == u'<' && (s == u'=' || s == u'>')) || (c == u'>' && s == u'=');
        if (ok) best.Consider(j + 1 - p, 27);
    }
    if (ClassOf(c) & cOp) best.Consider(RunOf(p, cOp), 28);
}

int TLzLexerMssql::TakeRule(std::size_t p, const TLzRuleMatch& best, std::size_t nameLen)
{
    const char16_t c = fInput[p];
    switch (best.rule) {
    case 24:
        SetMatch(p, best.len);
        return TC_CMT_DOUBLEHYPHEN;
    case 25:
        SetMatch(p, 2);
        return MS_DOUBLECOLON;
    case 26:
        SetMatch(p, 1);
        return c;
    case 27:
        SetMatch(p, best.len);
        return TC_CMPOP;
    case 28:
        return OperatorRule(p, best.len);
    case 29:
        SetMatch(p, best.len);
        return TC_ICONST;
    case 30:
        // "1..5": a number ending in its point before a second point gives the point back.
        if (fInput[p + best.len - 1] == u'.' && At(p + best.len) == u'.') {
            SetMatch(p, best.len - 1);
            return TC_ICONST;
        }
        SetMatch(p, best.len);
        return TC_FCONST;
    case 31:
        SetMatch(p, best.len);
        return TC_FCONST;
    case 35:
        // "name::" is the name and a "::"; "name:" alone is a label.
        if (At(p + best.len) != u':') {
            SetMatch(p, best.len);
            return MS_LABEL;
        }
        [[fallthrough]];
    case 32: {
        SetMatch(p, nameLen);
        int rw = 0;
        if (MssqlKeywords::IsKeyword(yylvalStr, rw)) return rw;
        return TC_IDENT;
    }
    case 33: {
        SetMatch(p, best.len);
        int code = 0;
        if (MssqlKeywords::Issystemvariables(yylvalStr, code)) return code;
        return c == u'$' ? static_cast<int>(TC_IDENT) : static_cast<int>(MS_VARIABLE);
    }
    case 34:
        SetMatch(p, best.len);
        return TC_BINDVAR;
    case 36:
        SetMatch(p, best.len);
        return TC_IDENT;
    default:
        SetMatch(p, 1);
        return TC_SINGLECHAR;
    }
}

int TLzLexerMssql::yylex()
{
    int code = 0;
    if (ScanSharedStart(code)) return code;
    const std::size_t p = fPos;
    if (ScanQuick(p, code)) return code;
    // The longest match of the rules, ties to the earlier rule; 37 any one character.
    TLzRuleMatch best;
    best.Consider(1, 37);
    ConsiderOperators(p, best);
    ConsiderNumbers(p, best);
    const std::size_t nameLen = ConsiderNames(p, best);
    return TakeRule(p, best, nameLen);
}

int TLzLexerMssql::OperatorRule(std::size_t start, std::size_t len)
{
    const std::u16string_view in = fInput;
    // 1, 2. Up to a comment opener or a double hyphen; trailing signs go to what follows.
    std::size_t n = LzOperatorLength(in, start, len, [](char16_t c) { return Is(c, cSignKeeper); });
    const char16_t first = in[start];
    auto one = [this, start, first]() {
        SetMatch(start, 1);
        return static_cast<int>(first);
    };
    auto op = [this, start](std::size_t len2) {
        SetMatch(start, len2);
        return TC_OP;
    };
    // 3. A single character.
    if (n == 1) return IsSingleReturned(first) ? one() : op(1);
    const char16_t last = in[start + n - 1];
    const char16_t beforeLast = in[start + n - 2];
    // 4. "x." and "x.y": the first character alone.
    if (beforeLast == u'.') return one();
    // 5. An arithmetic or comparison character followed by ":" or ".".
    if ((last == u':' || last == u'.') && (beforeLast == u'*' || beforeLast == u'+' || beforeLast == u'-' ||
                                           beforeLast == u'/' || beforeLast == u'<' || beforeLast == u'=' ||
                                           beforeLast == u'>')) {
        --n;
        return n == 1 ? one() : op(n);
    }
    // 6. A trailing "@" starts a variable.
    if (last == u'@') {
        if (n == 2) return one();
        if (beforeLast == u'@') return n == 3 ? one() : op(n - 2);
        return op(n - 1);
    }
    // 7. "||" and what follows.
    if (n > 2 && first == u'|' && in[start + 1] == u'|') return op(2);
    // 8. ".*" and ".#".
    if (first == u'.' && (in[start + 1] == u'*' || in[start + 1] == u'#')) return one();
    // 9. "=x" other than "=*".
    if (n == 2 && first == u'=' && in[start + 1] != u'*') return one();
    return op(n);
}

int TLzLexerMssql::OpenLiteral(std::size_t start)
{
    if (OnParseErrorHandle)
        OnParseErrorHandle(spTokenlize, u"unknown", u"token not termincated correctly", yylineno_p(), yycolno_p());
    SetMatch(start, fInput.size() - start);
    yysstate = ssNormal;
    return TC_SCONST;
}

int TLzLexerMssql::ScanComment(std::size_t start)
{
    const std::size_t end = LzNestedCommentEnd(fInput, start, xcdepth);
    if (end == std::u16string_view::npos) return OpenLiteral(start);
    SetMatch(start, end - start);
    yysstate = ssNormal;
    return TC_CMT_SLASHSTAR;
}

int TLzLexerMssql::ScanDelimited(std::size_t start, std::size_t prefix, char16_t close, int code)
{
    const std::size_t end = LzDelimitedEnd(fInput, start + prefix, close, true);
    if (end == std::u16string_view::npos) return OpenLiteral(start);
    SetMatch(start, end - start);
    yysstate = ssNormal;
    return code;
}

// Both scans fill through this: yylexwrap a token, yylexscan a record of the match.
template <class Token>
int TLzLexerMssql::LexInto(Token* token)
{
    int kind = -1;
    int code = FillMatchedToken(token, TLzLexerMssql::yylex(), kind);
    if (code == 0) return 0;

    switch (code) {
    case TC_OP: {
        token->TokenType = ttMultiCharOperator;
        token->WordType = wtOperator;
        const std::u16string_view s = token->SourceCode;
        if (s == u"?") {
            if (isqmarktoident) code = TC_IDENT;
        } else if (s == u"<<") {
            code = TC_LABEL_BEGIN;
            token->TokenType = ttLabelBegin;
        } else if (s == u">>") {
            code = TC_LABEL_END;
            token->TokenType = ttLabelEnd;
        } else if (s == u":=") {
            code = TC_ASSIGN;
        } else if (s == u"*=") {
            code = MS_STAR_EQ;
        } else if (s == u"=*") {
            code = MS_EQ_STAR;
        }
        token->TokenCode = code;
        return code;
    }
    case TC_BINDVAR:
        token->TokenType = ttBindVar;
        token->WordType = wtReservedWordDirective;
        return code;
    case MS_VARIABLE:
        token->TokenType = ttSqlVar;
        token->WordType = wtReservedWordDirective;
        return code;
    default: break;
    }
    FillSharedToken(token, code, kind);
    return code;
}

int TLzLexerMssql::yylexwrap(TSourceToken* token) { return LexInto(token); }

int TLzLexerMssql::yylexscan(TLzScannedToken& token) { return LexInto(&token); }
