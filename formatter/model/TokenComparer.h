// TPPTokenComparer: the output check's comparison of the written tokens, fed one at a time,
// with the input's tokens. In a header so that the check's record scan (facade/
// KorvelTokenize.cpp) calls it in line for every record; the parts that run only on a
// difference or once per check are in facade/FormattedText.cpp.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "core/TokenTextEmitter.h"
#include "model/ScannedToken.h"

namespace lzcheck {

inline bool IsEndOfInput(const TSourceToken* t) { return t->TokenCode == 0 && t->SourceCode.empty(); }

inline bool IsOracleHint(const TSourceToken* t) { return t->DBObjType == ttObjOracleHint; }

// Types the output check passes over on both sides: layout only. Every other token is compared,
// [bracketed] and {braced} names too, since a changed delimited name names another object.
inline bool IsCheckSkippedType(TTokenType t) { return t == ttReturn || t == ttWhiteSpace; }

// How a written token's text stands to its input text, found in one pass over the two.
enum class TTextMatch { Same, AsciiCaseOnly, Other };

// Whether four code units (`x`, read from the input) and four (`y`) differ only in the case of
// ASCII letters: where they differ, only in the 0x20 bit, and there `x` is an ASCII letter.
inline bool FourDifferInCaseOnly(std::uint64_t x, std::uint64_t y)
{
    constexpr std::uint64_t kCaseBits = 0x0020002000200020ull;
    const std::uint64_t d = x ^ y;
    if ((d & ~kCaseBits) != 0)
        return false;
    // All ones in each unit that differs, and the small letter there (the other units read 0).
    const std::uint64_t lanes = (d >> 5) * 0xFFFF;
    const std::uint64_t v = (x | kCaseBits) & lanes;
    if ((v & 0xFF80FF80FF80FF80ull) != 0)
        return false;
    // Below 0x80 each unit takes the sums without a carry into the next: 0x80 is set by the first
    // from 'a' on and by the second from '{' on.
    const std::uint64_t need = lanes & 0x0080008000800080ull;
    return ((v + 0x001F001F001F001Full) & ~(v + 0x0005000500050005ull) & need) == need;
}

inline TTextMatch MatchText(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return TTextMatch::Other;
    const std::size_t n = a.size();
    TTextMatch match = TTextMatch::Same;
    if (n >= 4) {
        // Four code units at a time, a re-cased keyword too; the last four overlap the ones
        // before them when the size is not a multiple of four.
        auto four = [&a, &b, &match](std::size_t i) {
            std::uint64_t x, y;
            std::memcpy(&x, a.data() + i, sizeof x);
            std::memcpy(&y, b.data() + i, sizeof y);
            if (x == y)
                return true;
            if (!FourDifferInCaseOnly(x, y))
                return false;
            match = TTextMatch::AsciiCaseOnly;
            return true;
        };
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4)
            if (!four(i))
                return TTextMatch::Other;
        if (i < n && !four(n - 4))
            return TTextMatch::Other;
        return match;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t x = a[i];
        const char16_t y = b[i];
        if (x == y)
            continue;
        const char16_t lx = x | 0x20;
        if (lx != (y | 0x20) || lx < u'a' || lx > u'z')
            return TTextMatch::Other;
        match = TTextMatch::AsciiCaseOnly;
    }
    return match;
}

// SameCheckedText's rules for a text that came back changed (`match` is not Same).
[[gnu::noinline]] bool SameChangedText(const TSourceToken* in, std::u16string_view text, std::u16string_view out,
                                       TTextMatch match);

// Layout and the case of keywords and plain names may change; nothing else may. Literals and
// delimited names ("quoted", [bracketed], {braced}) must come back exactly: no case option
// re-cases them (TokenCaseOption leaves them as typed), so a case change there is a fault.
// Comments may only be re-indented.
inline bool SameCheckedText(const TSourceToken* in, std::u16string_view out)
{
    const std::u16string_view text = in->SourceCode;
    // Nearly every token comes back as typed or re-cased, which one pass tells apart: the same
    // text passes every rule, in line; a change of letter case only where case may change.
    const TTextMatch match = MatchText(text, out);
    if (match == TTextMatch::Same)
        return true;
    // (A re-cased keyword or name, the next commonest, is judged here too.)
    if (match == TTextMatch::AsciiCaseOnly)
        return !IsCaseProtectedTokenType(in->TokenType) && !IsDelimitedNameStart(text.front());
    return SameChangedText(in, text, out, match);
}

// "(line,column)" and the token's text, as a difference is reported.
std::u16string PositionText(int line, int column, std::u16string_view text);
std::u16string PositionText(const TSourceToken* t);

}  // namespace lzcheck

// The comparison fed one output token at a time: each solid output token is matched with the
// next checked token of the input as soon as it is scanned, so the output never needs a list.
class TPPTokenComparer {
public:
    TPPTokenComparer(const TSourceTokenList& input, bool removeComment, std::u16string& pmsg)
        : fNext(input.begin()), fEnd(input.end()), fRemoveComment(removeComment), fMsg(pmsg)
    {
    }
    // Over a range of the input's tokens (a piece of a text checked a piece at a time).
    TPPTokenComparer(TSourceTokenList::const_iterator from, TSourceTokenList::const_iterator to,
                     bool removeComment, std::u16string& pmsg)
        : fNext(from), fEnd(to), fRemoveComment(removeComment), fMsg(pmsg)
    {
    }
    // The piece's answer so far, and the first input token not compared yet.
    int Result() const { return fResult; }
    TSourceTokenList::const_iterator Next() const { return fNext; }

    // False once an input token is found changed: nothing after it matters.
    bool Feed(const TSourceToken& out)
    {
        return Feed(out.TokenType, lzcheck::IsEndOfInput(&out), out.SourceCode.view(), out.XPosition, out.YPosition);
    }
    bool Feed(const TLzScannedToken& out)
    {
        // Blanks and line breaks, half of what a scan reads, are passed over before anything else.
        if (lzcheck::IsCheckSkippedType(out.TokenType))
            return true;
        return Feed(out.TokenType, out.TokenCode == 0 && out.SourceCode.empty(), out.SourceCode, out.XPosition,
                    out.YPosition);
    }
    // As a scan's sink: the scan hands each record straight to Feed.
    bool operator()(const TLzScannedToken& out) { return Feed(out); }

    // The input tokens the output did not reach are compared with nothing.
    int Finish();

private:
    bool Feed(TTokenType type, bool endOfInput, std::u16string_view text, int line, int column)
    {
        if (lzcheck::IsCheckSkippedType(type) || endOfInput)
            return true;
        const TSourceToken* in = NextChecked();
        if (!in) {
            // Output beyond the input's tokens: the last such token is the one reported.
            Beyond(line, column, text);
            return true;
        }
        if (!lzcheck::SameCheckedText(in, text)) {
            Changed(in);
            return false;
        }
        return true;
    }
    // The two differences, out of line: the comparison of a token that matches, nearly every
    // one, keeps its registers to itself.
    [[gnu::noinline]] void Beyond(int line, int column, std::u16string_view text);
    [[gnu::noinline]] void Changed(const TSourceToken* in);

    const TSourceToken* NextChecked()
    {
        while (fNext != fEnd) {
            const TSourceToken* in = *fNext++;
            if (lzcheck::IsCheckSkippedType(in->TokenType) || lzcheck::IsEndOfInput(in))
                continue;
            if (fRemoveComment && IsCommentTokenType(in->TokenType) && !lzcheck::IsOracleHint(in))
                continue;
            return in;
        }
        return nullptr;
    }

    // The input tokens not compared yet.
    TSourceTokenList::const_iterator fNext;
    const TSourceTokenList::const_iterator fEnd;
    const bool fRemoveComment;
    std::u16string& fMsg;
    int fResult = 0;
    bool fStopped = false;
};
