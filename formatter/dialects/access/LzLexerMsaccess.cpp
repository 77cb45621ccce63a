#include "dialects/access/LzLexerMsaccess.h"

#include <array>
#include <cstdint>

#include "core/SourceToken.h"
#include "dialects/access/AccessKeywords.h"
#include "dialects/access/AccessTokenCodes.h"
#include "model/LzLiteralScan.h"

using namespace msaccess;

namespace {

enum : uint16_t {
    cOp = 1 << 0,          // ! # $ % & * + - . / : < = > ? @ ^ | ~ `
    cSelf = 1 << 1,        // , ( ) [ ] . ; $ : + - * / % ^ < > =
    cNameStart = 1 << 2,   // A-Z a-z 0-9 _ # $ U+0080..U+00FF, and the letters beyond (ClassOf)
    cNameChar = 1 << 3,    // name-start, @
    cDigit = 1 << 4,
    cSignKeeper = 1 << 5,  // ~ ! @ # ^ & | ? $ % `: an operator holding one keeps its trailing signs
    cBindChar = 1 << 6,    // 0-9 A-Z a-z _
    cVarChar = 1 << 7,     // A-Z a-z _ # $ @ U+0080..U+00FF (no digits)
    cDateChar = 1 << 8,    // blank - / : 0-9 A-Z a-z _
    cLetter = 1 << 9       // a name start that competes with no other rule
};

constexpr std::array<uint16_t, 256> MakeClasses()
{
    std::array<uint16_t, 256> t{};
    auto add = [&t](const char* chars, uint16_t flag) {
        for (const char* c = chars; *c; ++c) t[static_cast<unsigned char>(*c)] |= flag;
    };
    add("!#$%&*+-./:<=>?@^|~`", cOp);
    // "\\" divides whole numbers: a token of its own, as "/" is.
    add(",()[].;$:+-*/%^<>=\\", cSelf);
    add("~!@#^&|?$%`", cSignKeeper);
    add("0123456789", cDigit | cNameStart | cNameChar | cBindChar | cDateChar);
    for (int c = 'A'; c <= 'Z'; ++c) t[c] |= cNameStart | cNameChar | cBindChar | cVarChar | cDateChar | cLetter;
    for (int c = 'a'; c <= 'z'; ++c) t[c] |= cNameStart | cNameChar | cBindChar | cVarChar | cDateChar | cLetter;
    add("_", cNameStart | cNameChar | cBindChar | cVarChar | cDateChar | cLetter);
    add("#$", cNameStart | cNameChar | cVarChar);
    add("@", cNameChar | cVarChar);
    add(" -/:", cDateChar);
    for (int c = 0x80; c <= 0xFF; ++c) t[c] |= cNameStart | cNameChar | cVarChar | cLetter;
    return t;
}

constexpr std::array<uint16_t, 256> kClass = MakeClasses();

// For each ASCII character: its capital when it goes on a name, else NUL (the name ends).
constexpr std::array<char, 128> kWordFold = LzMakeWordFold([](int c) { return (kClass[c] & cNameChar) != 0; });

inline uint16_t ClassOf(char16_t c) { return LzClassOf(kClass, c); }
inline bool Is(char16_t c, uint16_t flag) { return (ClassOf(c) & flag) != 0; }

}  // namespace

TLzLexerMsaccess::TLzLexerMsaccess(TLzComponent* AOwner) : TLzLiteralLexer(AOwner, ACC_VARIABLE) {}

bool TLzLexerMsaccess::IsKeyword(std::u16string_view id, int& token) { return AccessKeywords::IsKeyword(id, token); }

int TLzLexerMsaccess::yylex()
{
    lastMatchOpen = false;
    int shared = 0;
    if (ScanSharedStart(shared)) return shared;
    const std::u16string_view in = fInput;
    const std::size_t p = fPos;
    const char16_t c = in[p];
    const char16_t next = At(p + 1);
    if (c == u'\'') return ScanAccessString(p, 1);
    if (c == u'N' && next == u'\'') return ScanAccessString(p, 2);
    if (c == u'"') return ScanQuotedName(p, u'"', true);
    if (c == u'[') return ScanQuotedName(p, u']', false);
    if (c == u'/' && next == u'*') return ScanComment(p);
    // A word that starts with a letter or "_" competes with no other rule: it is read (and folded
    // for the keyword lookup) at once.
    if (Is(c, cLetter)) {
        TLzKeywordTable::TKey key;
        key.Add(c);
        const std::size_t j = LzReadWord(in, p + 1, kWordFold, key, [](char16_t x) { return Is(x, cNameChar); });
        SetMatchInLine(p, j - p);
        const TRWord* row = AccessKeywords::Table().Find(key);
        return row ? TLzKeywordTable::Value(*row) : static_cast<int>(TC_IDENT);
    }
    // "(", ")", ",", ";" and "]" start no longer match: the character is the token.
    if ((ClassOf(c) & (cSelf | cOp | cDigit)) == cSelf) {
        SetMatchInLine(p, 1);
        return c;
    }
    return ContestRules(p);
}

std::size_t TLzLexerMsaccess::DateEnd(std::size_t p) const
{
    if (At(p) != u'#') return 0;
    const std::size_t j = p + 1 + RunWhile(p + 1, [](char16_t x) { return x <= 0xFF && Is(x, cDateChar); });
    return (j > p + 1 && At(j) == u'#') ? j + 1 : 0;
}

int TLzLexerMsaccess::ContestRules(std::size_t p)
{
    const std::u16string_view in = fInput;
    const std::size_t n = in.size();
    auto at = [this](std::size_t i) { return At(i); };
    auto runOf = [this](std::size_t i, uint16_t flag) { return RunWhile(i, [flag](char16_t x) { return Is(x, flag); }); };
    const char16_t c = in[p];
    const char16_t next = at(p + 1);
    const uint16_t cls = ClassOf(c);

    TLzRuleMatch best;
    best.Consider(1, 34);
    if (c == u'-' && next == u'-') {
        std::size_t j = p + 2;
        while (j < n && in[j] != u'\r' && in[j] != u'\n') ++j;
        best.Consider(j - p, 23);
    }
    if (cls & cSelf) best.Consider(1, 24);
    ConsiderComparison(best, p, 25);
    if (cls & cOp) best.Consider(runOf(p, cOp), 26);
    ConsiderNumbers(best, p, 27, 28, 29);
    if (const std::size_t date = DateEnd(p)) best.Consider(date - p, 30);
    if (cls & cNameStart) best.Consider(1 + runOf(p + 1, cNameChar), 31);
    if (c == u'@') best.Consider(1 + runOf(p + 1, cVarChar), 32);
    if (c == u':') {
        const std::size_t k = runOf(p + 1, cBindChar);
        if (k) best.Consider(1 + k, 33);
    }

    if (best.rule == 26) return OperatorRule(p, best.len);
    if (best.rule >= 27 && best.rule <= 29) return MatchNumber(p, best, 27, 28);
    // The other rules' matches are their tokens as they stand.
    SetMatchInLine(p, best.len);
    int rw = 0;
    switch (best.rule) {
    case 23: return TC_CMT_DOUBLEHYPHEN;
    case 24: return c;
    case 25: return TC_CMPOP;
    case 30: return TC_SCONST;
    case 31: return IsKeyword(yylvalStr, rw) ? rw : static_cast<int>(TC_IDENT);
    case 32: return ACC_VARIABLE;
    case 33: return TC_BINDVAR;
    default: return TC_SINGLECHAR;
    }
}

int TLzLexerMsaccess::OperatorRule(std::size_t start, std::size_t len)
{
    const std::u16string_view in = fInput;
    // Up to a comment opener or a double hyphen; trailing signs go to what follows.
    std::size_t n = LzOperatorLength(in, start, len, [](char16_t c) { return Is(c, cSignKeeper); });
    // A date literal is never part of an operator: "d<#1/1/2000#" compares d with a date.
    for (std::size_t i = 1; i < n; ++i)
        if (DateEnd(start + i)) {
            n = i;
            break;
        }
    const char16_t first = in[start];
    auto one = [this, start, first]() {
        SetMatchInLine(start, 1);
        return static_cast<int>(first);
    };
    auto op = [this, start](std::size_t l) {
        SetMatchInLine(start, l);
        return static_cast<int>(TC_OP);
    };
    if (n == 1) return (Is(first, cSelf) || first == u'@') ? one() : op(1);
    // What is left before a date may be a comparison ("<>#1/1/2000#").
    if (n == 2 && n < len && LzClosesComparison(first, in[start + 1])) {
        SetMatchInLine(start, 2);
        return TC_CMPOP;
    }
    const char16_t last = in[start + n - 1];
    const char16_t beforeLast = in[start + n - 2];
    // An arithmetic or comparison character before ":" or "@": that one starts what follows.
    if ((last == u':' || last == u'@') && (beforeLast == u'*' || beforeLast == u'+' || beforeLast == u'-' ||
                                           beforeLast == u'/' || beforeLast == u'<' || beforeLast == u'=' ||
                                           beforeLast == u'>'))
        return n == 2 ? one() : op(n - 1);
    // ".*" of t.*, "=#" before a date, "@" before other operator characters: the first stands alone.
    if ((n == 2 && first == u'.' && in[start + 1] == u'*') || (first == u'=' && in[start + 1] == u'#') ||
        first == u'@')
        return one();
    // "||" and what follows.
    if (n > 2 && first == u'|' && in[start + 1] == u'|') return op(2);
    return op(n);
}

int TLzLexerMsaccess::ScanAccessString(std::size_t start, std::size_t prefix)
{
    const std::size_t i = start + prefix;
    if (At(i) == u'\\' && At(i + 1) == u'\'') return MatchLiteral(start, i + 2, TC_SCONST);
    return ScanString(start, prefix);
}

int TLzLexerMsaccess::OperatorCode(std::u16string_view text) const
{
    if (text == u"<<") return TC_LABEL_BEGIN;
    if (text == u">>") return TC_LABEL_END;
    return TLzLiteralLexer::OperatorCode(text);
}
