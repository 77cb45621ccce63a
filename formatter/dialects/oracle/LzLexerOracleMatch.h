// The Oracle scanner's match, in line wherever a pass reads tokens with it: the character
// classes it reads by and the ways a match ends. Included by the scanner and by the Oracle
// tokenizing pass, which reads every token of a script and so runs it without a call each.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/LzLexerOracle.h"
#include "dialects/oracle/OracleKeywords.h"
#include "model/KeywordTable.h"
#include "model/TokenCodes.h"

namespace LzOracleScan {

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
    cSubstChar = 1 << 10 // A-Z a-z 0-9 _ # $ and the letters beyond ASCII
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
    add("#$", cSubstChar);
    // Bind and substitution variables take every letter a name takes: ":abéc" is one token.
    for (int c = 0x80; c <= 0xFF; ++c) t[c] |= cIdStart | cIdChar | cBindChar | cSubstChar;
    return t;
}

inline constexpr std::array<uint16_t, 256> kClass = MakeClasses();

// For each ASCII character: its capital when it goes on a name, else NUL (the name ends).
inline constexpr std::array<char, 128> kWordFold = LzMakeWordFold([](int c) { return (kClass[c] & cIdChar) != 0; });

inline uint16_t ClassOf(char16_t c) { return LzClassOf(kClass, c); }
inline bool Is(char16_t c, uint16_t flag) { return (ClassOf(c) & flag) != 0; }

}  // namespace LzOracleScan

[[gnu::always_inline]] inline void TLzLexerOracle::PassOverBlanks()
{
    const std::size_t j = BlankRunEnd(fPos);
    // A run to the end of the input is answered as a record of its own.
    if (j < fInput.size()) fPos = j;
}

[[gnu::always_inline]] inline bool TLzLexerOracle::PassesOver(int shared)
{
    const std::size_t n = fInput.size();
    if (shared == TC_WHITESPACE) return fBlanksPassedOver && fPos < n;
    if (shared != TC_LINEBREAK || !fBreaksPassedOver) return false;
    // The line breaks are counted already; the blanks after them hold none.
    const std::size_t j = BlankRunEnd(fPos);
    if (j >= n) return false;
    fPos = j;
    fBreakPassed = true;
    return true;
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
[[gnu::always_inline]] inline int TLzLexerOracle::EndWord(Token* token, std::size_t start,
                                                          const OracleKeywords::TWordSlot* row)
{
    if constexpr (std::is_same_v<Token, TRawMatch>) {
        return row ? row->token * 1000 + static_cast<int>(row->tokentype) : static_cast<int>(TC_IDENT);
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
    using namespace LzOracleScan;
    const std::u16string_view in = fInput;
    const std::size_t n = in.size();
    std::size_t p = fPos;
    int shared = 0;
    if (ScanSharedStart(shared)) {
        if constexpr (std::is_same_v<Token, TLzScannedToken>) {
            // Blanks between two tokens on a line, about a third of the records, are not
            // answered when the reader wants none: the match goes on with what follows them.
            // Nor are line breaks and the indentation after them when the reader wants them
            // only as line ends.
            if (!PassesOver(shared)) return EndShared(token, p, shared);
            p = fPos;
            while (ScanSharedStart(shared)) {
                if (!PassesOver(shared)) return EndShared(token, p, shared);
                p = fPos;
            }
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
    // unless it is the N or Q of a quoted string. The keyword lookup reads the word where it
    // stands, so the loop that finds its end only tests its characters.
    if ((cls & (cIdStart | cOp | cSelf)) == cIdStart) {
        if (next == u'\'') {
            if (c == u'N' || c == u'n') return EndSlice(token, p, ScanString(p, 2), ttSQString, wtBuiltInConstant);
            if (c == u'Q' || c == u'q') return EndValue(token, ScanQString(p, 2));
        }
        // NQ'...': a national string with its own delimiters.
        if ((c == u'N' || c == u'n') && (next == u'Q' || next == u'q') && At(p + 2) == u'\'')
            return EndValue(token, ScanQString(p, 3));
        // Only a word of ASCII characters can be a keyword.
        bool plain = c < 0x80;
        std::size_t j = p + 1;
        for (; j < n; ++j) {
            const char16_t x = in[j];
            if (x < 0x80) {
                if (kWordFold[x] == '\0') break;
            } else {
                if (!Is(x, cIdChar)) break;
                plain = false;
            }
        }
        SetMatchInLine(p, j - p);
        if constexpr (std::is_same_v<Token, TLzScannedToken>) {
            // The keyword lookup is a good part of a word's cost; a reader that reads no word's
            // code gets every word as a name.
            if (fWordsUnclassified) return EndSlice(token, p, TC_IDENT, ttIdentifier, wtIdentifier);
        }
        return EndWord(token, p, plain ? OracleKeywords::FindWord(in.data() + p, j - p, kWordFold) : nullptr);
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

[[gnu::always_inline]] inline int TLzLexerOracle::ReadToken(TSourceToken* token) { return Match(token); }
[[gnu::always_inline]] inline int TLzLexerOracle::ReadRecord(TLzScannedToken& token) { return Match(&token); }
