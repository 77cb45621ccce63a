#include "dialects/oracle/LzLexerOracle.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/OracleKeywords.h"
#include "engine/TokenCodes.h"

namespace {

// Character classes, indexed by the character as the rules see it (above U+00FF: "?").
enum : uint16_t {
    cOp = 1 << 0,        // ! # $ % & * + - . / : < = > ? @ \ ^ ` | ~
    cSelf = 1 << 1,      // $ % ( ) * + , - . / : ; < = > [ ] ^
    cIdStart = 1 << 2,   // A-Z a-z _ # $ U+0080..U+00FF, and the letters beyond (ClassOf)
    cIdChar = 1 << 3,    // ident-start and digits
    cBlank = 1 << 4,     // space, tab, form feed
    cLineBreak = 1 << 5, // CR, LF
    cDigit = 1 << 6,
    cOpOnly = 1 << 7,    // ~ ! @ # ^ & | ` ? $ %
    cSelfTest = 1 << 8,  // , ( ) [ ] . ; $ : + - * / % ^ < > = !
    cBindChar = 1 << 9,  // A-Z a-z 0-9 _ # $ and the letters beyond ASCII
    cSubstChar = 1 << 10 // A-Z a-z 0-9 _ $ and the letters beyond ASCII
};

constexpr std::array<uint16_t, 256> MakeClasses()
{
    std::array<uint16_t, 256> t{};
    auto add = [&t](const char* chars, uint16_t flag) {
        for (const char* c = chars; *c; ++c) t[static_cast<unsigned char>(*c)] |= flag;
    };
    add("!#$%&*+-./:<=>?@\\^`|~", cOp);
    add("$%()*+,-./:;<=>[]^", cSelf);
    add("~!@#^&|`?$%", cOpOnly);
    add(",()[].;$:+-*/%^<>=!", cSelfTest);
    add(" \t\f", cBlank);
    add("\r\n", cLineBreak);
    add("0123456789", cDigit | cIdChar | cBindChar | cSubstChar);
    for (int c = 'A'; c <= 'Z'; ++c) t[c] |= cIdStart | cIdChar | cBindChar | cSubstChar;
    for (int c = 'a'; c <= 'z'; ++c) t[c] |= cIdStart | cIdChar | cBindChar | cSubstChar;
    add("_", cIdStart | cIdChar | cBindChar | cSubstChar);
    add("#$", cIdStart | cIdChar | cBindChar);
    add("$", cSubstChar);
    // Bind and substitution variables take every letter a name takes: ":abéc" is one token.
    for (int c = 0x80; c <= 0xFF; ++c) t[c] |= cIdStart | cIdChar | cBindChar | cSubstChar;
    return t;
}

constexpr std::array<uint16_t, 256> kClass = MakeClasses();

// For each ASCII character: its capital when it goes on a name, else NUL (the name ends).
constexpr std::array<char, 128> kWordFold = LzMakeWordFold([](int c) { return (kClass[c] & cIdChar) != 0; });

inline uint16_t ClassOf(char16_t c)
{
    if (c > 0xFF)
        return LzIsWideSpace(c) ? kClass[u'?'] : kClass[0xE9];
    return kClass[c];
}
inline bool Is(char16_t c, uint16_t flag) { return (ClassOf(c) & flag) != 0; }

char16_t PartnerOf(char16_t open)
{
    switch (open) {
    case u'[': return u']';
    case u'{': return u'}';
    case u'(': return u')';
    case u'<': return u'>';
    default: return open;
    }
}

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

bool TLzLexerOracle::IsKeyword(const std::u16string& id, int& token) { return OracleKeywords::IsKeyword(id, token); }

[[gnu::always_inline]] inline void TLzLexerOracle::PassOverBlanks()
{
    const std::size_t j = BlankRunEnd(fPos);
    // A run to the end of the input is answered as a record of its own.
    if (j < fInput.size()) fPos = j;
}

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

template <class Token>
[[gnu::always_inline]] inline int TLzLexerOracle::EndShared(Token* token, std::size_t start, int code)
{
    if constexpr (std::is_same_v<Token, TRawMatch>) {
        return code;
    } else {
        if (code == 0) return EndValue(token, code);
        // Blanks and line breaks, about half of all tokens, are always slices of the input and
        // of one kind each.
        FillSliceToken(token, code, start);
        token->TokenType = code == TC_WHITESPACE ? ttWhiteSpace : ttReturn;
        token->WordType = wtReservedWordDirective;
        if constexpr (std::is_same_v<Token, TLzScannedToken>) {
            // The indentation after a line break goes with it when the reader wants no blanks
            // (the record keeps the line break's own text and place).
            if (code == TC_LINEBREAK && fBlanksPassedOver) PassOverBlanks();
        }
        return code;
    }
}

template <class Token>
[[gnu::always_inline]] inline int TLzLexerOracle::EndWord(Token* token, std::size_t start, const TRWord* row)
{
    if constexpr (std::is_same_v<Token, TRawMatch>) {
        return row ? TLzKeywordTable::Value(*row) : static_cast<int>(TC_IDENT);
    } else {
        // A word is a slice of the input that starts with a letter: a plain name, or a keyword
        // of its row's code (no keyword row has a code the shared filling treats apart).
        int code = row ? row->token : static_cast<int>(TC_IDENT);
        FillSliceToken(token, code, start);
        if (!row) {
            token->TokenType = PlainNameKind(token);
            token->WordType = wtIdentifier;
            return code;
        }
        token->TokenType = KeywordKind(token, code, static_cast<int>(row->tokentype));
        token->WordType = wtReservedWord;
        return code;
    }
}

template <class Token>
[[gnu::always_inline]] inline int TLzLexerOracle::EndSlice(Token* token, std::size_t start, int code, TTokenType type,
                                                           TWordType word)
{
    if constexpr (std::is_same_v<Token, TRawMatch>) {
        return code;
    } else {
        FillSliceToken(token, code, start);
        token->TokenType = type;
        token->WordType = word;
        return code;
    }
}

template <class Token>
[[gnu::always_inline]] inline int TLzLexerOracle::EndValue(Token* token, int value)
{
    if constexpr (std::is_same_v<Token, TRawMatch>) {
        return value;
    } else {
        int kind = -1;
        int code = FillMatchedToken(token, value, kind);
        if (code == 0) return 0;

        switch (code) {
        case TC_OP:
            token->TokenType = ttMultiCharOperator;
            token->WordType = wtOperator;
            if (token->SourceCode == u"?" && isqmarktoident) {
                code = TC_IDENT;
            } else if (token->SourceCode == u"<<") {
                code = TC_LABEL_BEGIN;
                token->TokenType = ttLabelBegin;
            } else if (token->SourceCode == u">>") {
                code = TC_LABEL_END;
                token->TokenType = ttLabelEnd;
            } else if (token->SourceCode == u"..") {
                code = TC_DOUBLEDOT;
            }
            token->TokenCode = code;
            return code;
        case TC_BINDVAR:
            token->TokenType = ttBindVar;
            token->WordType = wtReservedWordDirective;
            RewriteBindVariable(token);
            return code;
        case TC_CONCAT:
            token->TokenType = ttConcatenationOP;
            token->WordType = wtOperator;
            return code;
        default:
            break;
        }
        // Keywords, ":=", "(+)" and the other codes of the Oracle rules.
        FillSharedToken(token, code, kind);
        return code;
    }
}

template <class Token>
[[gnu::always_inline]] inline int TLzLexerOracle::Match(Token* token)
{
    const std::u16string_view in = fInput;
    const std::size_t n = in.size();
    std::size_t p = fPos;
    int shared = 0;
    if (ScanSharedStart(shared)) {
        if constexpr (std::is_same_v<Token, TLzScannedToken>) {
            // Blanks between two tokens on a line, about a third of the records, are not
            // answered when the reader wants none: the match goes on with what follows them.
            if (shared != TC_WHITESPACE || !fBlanksPassedOver || fPos >= n) return EndShared(token, p, shared);
            p = fPos;
            if (ScanSharedStart(shared)) return EndShared(token, p, shared);
        } else {
            return EndShared(token, p, shared);
        }
    }
    const char16_t c = in[p];
    const char16_t next = At(p + 1);
    const uint16_t cls = ClassOf(c);
    if (insqlpluscmd()) {
        // The rest of a SQL*Plus command line is one token, written as typed: its blanks, a
        // "/*" in a REM line or a "/" in a connect string mean nothing to SQL. Trailing blanks
        // stay apart.
        std::size_t e = p;
        while (e < n && !Is(in[e], cLineBreak) && in[e] != u'\0') ++e;
        while (e > p && Is(in[e - 1], cBlank)) --e;
        SetMatch(p, e - p);
        return EndValue(token, TC_IDENT);
    }
    // A letter (or "_", or a letter beyond Latin-1) can start no other rule than a name's, so
    // the commonest token skips the contest of the rules below (ties go to the name's rule),
    // unless it is the N or Q of a quoted string. The word is folded for the keyword lookup in
    // the loop that finds its end.
    if ((cls & (cIdStart | cOp | cSelf)) == cIdStart) {
        if (next == u'\'') {
            if (c == u'N' || c == u'n') return EndSlice(token, p, ScanString(p, 2), ttSQString, wtBuiltInConstant);
            if (c == u'Q' || c == u'q') return EndValue(token, ScanQString(p));
        }
        if constexpr (std::is_same_v<Token, TLzScannedToken>) {
            // The keyword lookup is most of a word's cost; a reader that reads no word's code
            // gets every word as a name.
            if (fWordsUnclassified) {
                SetMatchInLine(p, 1 + RunWhile(p + 1, [](char16_t x) { return Is(x, cIdChar); }));
                return EndSlice(token, p, TC_IDENT, ttIdentifier, wtIdentifier);
            }
        }
        TLzKeywordTable::TKey key;
        key.Add(c);
        const std::size_t j = LzReadWord(in, p + 1, kWordFold, key, [](char16_t x) { return Is(x, cIdChar); });
        SetMatchInLine(p, j - p);
        return EndWord(token, p, OracleKeywords::Table().Find(key));
    }
    if (c == u'\'') return EndSlice(token, p, ScanString(p, 1), ttSQString, wtBuiltInConstant);
    if (c == u'"') return EndValue(token, ScanQuotedName(p));

    // ")", ",", ";", "[" and "]" start no rule longer than the one character (an operator run
    // takes none of them, nor does a number, a name or "(+)"): the character is the token. So
    // does "(" that no "+" (after blanks) follows.
    if ((cls & (cSelf | cOp | cIdStart | cDigit)) == cSelf &&
        (c != u'(' || (next != u'+' && !Is(next, cBlank | cLineBreak)))) {
        SetMatchInLine(p, 1);
        return EndSlice(token, p, c, SingleCharKind(c), wtOperator);
    }
    // "%", "*", "+", "-", ".", "/" and "=" before a character that cannot go on an operator run:
    // the one-character rule wins the tie with the run's, and no comment opener, comparison,
    // number ("." before a digit), bind variable or name starts there.
    if ((cls & (cSelf | cOp | cIdStart)) == (cSelf | cOp) && c != u':' && c != u'<' && c != u'>' && c != u'^' &&
        !Is(next, cOp) && !(c == u'.' && Is(next, cDigit))) {
        SetMatchInLine(p, 1);
        return EndSlice(token, p, c, SingleCharKind(c), wtOperator);
    }
    // Digits, with a fraction or not ("12", "12.25"), that no exponent, float or double suffix
    // or hex marker follows: no rule but the number rules starts with a digit, and their
    // contest answers the same.
    if (cls & cDigit) {
        auto digit = [](char16_t x) { return x >= u'0' && x <= u'9'; };
        std::size_t len = RunWhile(p, digit);
        int code = TC_ICONST;
        if (At(p + len) == u'.') {
            const std::size_t fraction = RunWhile(p + len + 1, digit);
            // "1." and "1..2" are the contest's.
            if (fraction == 0) return EndValue(token, ContestRules(p, c, next, cls));
            len += 1 + fraction;
            code = TC_FCONST;
        }
        switch (At(p + len)) {
        case u'e': case u'E': case u'f': case u'F': case u'd': case u'D': case u'x': case u'X':
            return EndValue(token, ContestRules(p, c, next, cls));
        default:
            SetMatchInLine(p, len);
            return EndSlice(token, p, code, ttNumber, wtBuiltInConstant);
        }
    }
    return EndValue(token, ContestRules(p, c, next, cls));
}

int TLzLexerOracle::yylex() { return Match(static_cast<TRawMatch*>(nullptr)); }

// What none of the quick paths above takes: the longest match of the rules that can start with
// the character. Out of line, so that the common tokens above are read by a small function.
int TLzLexerOracle::ContestRules(std::size_t p, char16_t c, char16_t next, uint16_t cls)
{
    // Operators and openers whose rule is known before the contest.
    switch (c) {
    case u'|':
        // "||" before a character that cannot go on the operator run.
        if (next == u'|' && !Is(At(p + 2), cOp)) {
            SetMatchInLine(p, 2);
            return TC_CONCAT;
        }
        break;
    case u'/':
        // "/*" opens a comment: the operator run from the "/" is never longer than the opener.
        if (next == u'*') return ScanComment(p);
        break;
    case u'<':
    case u'>':
    case u'^':
        // The one character, when no operator run or comparison (over spaces) goes on from it.
        if (!Is(next, cOp)) {
            std::size_t j = p + 1;
            while (At(j) == u' ') ++j;
            if (!IsComparisonPair(c, At(j))) {
                SetMatchInLine(p, 1);
                return c;
            }
        }
        break;
    case u':':
        // A bind variable whose name starts at once with a letter, a digit or "_" (none of
        // which goes on an operator run).
        if ((ClassOf(next) & (cBindChar | cOp)) == cBindChar) {
            SetMatch(p, 1 + RunWhile(p + 1, [](char16_t x) { return Is(x, cBindChar); }));
            return TC_BINDVAR;
        }
        break;
    default:
        break;
    }
    const std::u16string_view in = fInput;
    const std::size_t n = in.size();
    auto at = [this](std::size_t i) { return At(i); };
    auto runOf = [this](std::size_t i, uint16_t flag) { return RunWhile(i, [flag](char16_t x) { return Is(x, flag); }); };
    TLzRuleMatch best;
    best.Consider(1, 34);
    std::size_t num27 = 0, num28 = 0, num29 = 0;
    if ((cls & cDigit) || (c == u'.' && Is(next, cDigit))) {
        // 27: digits; 28: digits "." digits with digits on a side, or any decimal form with a
        // binary float or double suffix (f, F, d, D); 29: exponent or hex. The suffix belongs to
        // integers and exponents too ("2d", "1e3f"): read apart, it would turn into an alias.
        auto suffixed = [&](std::size_t len) -> std::size_t {
            const char16_t s = at(p + len);
            const bool isSuffix = s == u'f' || s == u'F' || s == u'd' || s == u'D';
            return isSuffix && !Is(at(p + len + 1), cIdChar) ? len + 1 : 0;
        };
        const std::size_t d = runOf(p, cDigit);
        num27 = d;
        if (d) num28 = suffixed(d);
        std::size_t base = 0;
        if (at(p + d) == u'.') {
            const std::size_t f = runOf(p + d + 1, cDigit);
            if (d + f > 0) base = d + 1 + f;
        }
        if (base) num28 = std::max(base, suffixed(base));
        const std::size_t mant = base ? base : d;
        if (mant && (at(p + mant) == u'e' || at(p + mant) == u'E')) {
            std::size_t e = mant + 1;
            if (at(p + e) == u'+' || at(p + e) == u'-') ++e;
            const std::size_t ed = runOf(p + e, cDigit);
            if (ed) num29 = std::max(e + ed, suffixed(e + ed));
        }
        if (c == u'0' && (next == u'x' || next == u'X')) {
            std::size_t e = 2;
            for (char16_t h = at(p + e); (h >= u'0' && h <= u'9') || (h >= u'a' && h <= u'f'); h = at(p + e)) ++e;
            if (e > num29) num29 = e;
        }
        best.Consider(num27, 27);
        best.Consider(num28, 28);
        best.Consider(num29, 29);
    }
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
            std::size_t k = j + 1;
            while (Is(at(k), cBindChar | cLineBreak)) ++k;
            if (k > j + 1 && at(k) == u'"') best.Consider(k + 1 - p, 32);
        }
    }
    if (c == u'&') {
        const std::size_t j = p + (next == u'&' ? 2 : 1);
        const std::size_t k = runOf(j, cSubstChar);
        if (k) {
            std::size_t end = j + k;
            if (at(end) == u'.') {
                std::size_t e = end + 1;
                while (e < n && in[e] != u' ' && in[e] != u'\r' && in[e] != u'\n' && in[e] != u'\0') ++e;
                if (e > end + 1) end = e;
            }
            best.Consider(end - p, 33);
        }
    }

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

int TLzLexerOracle::ScanQString(std::size_t start)
{
    const std::u16string_view in = fInput;
    const std::size_t n = in.size();
    yysstate = ssQString;
    std::size_t i = start + 2;
    if (i >= n) return EndLiteral(start, n, TC_SCONST);
    if (in[i] == u'\0') FailAt(i, "NUL character in a string");
    const char16_t close = PartnerOf(in[i]);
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

// Both scans fill through this: yylexwrap a token, yylexscan a record of the match.
template <class Token>
int TLzLexerOracle::LexInto(Token* token)
{
    return Match(token);
}

int TLzLexerOracle::yylexwrap(TSourceToken* token) { return LexInto(token); }

int TLzLexerOracle::yylexscan(TLzScannedToken& token) { return LexInto(&token); }
