// Scans the dialect scanners share: where a nested block comment or a delimited literal ends,
// and how much of a run of operator characters is one operator. The scanners differ in their
// rules around these, not in these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Where a block comment opened at `start` ("/*") ends, past its "*/", a "/*" inside opening a
// nested comment; npos when the input ends first. `depth` is the deepest nesting reached.
inline std::size_t LzNestedCommentEnd(std::u16string_view in, std::size_t start, int& depth)
{
    const std::size_t n = in.size();
    int open = 0;
    depth = 0;
    for (std::size_t i = start + 2; i + 1 < n; ++i) {
        if (in[i] == u'/' && in[i + 1] == u'*') {
            if (++open > depth) depth = open;
            ++i;
        } else if (in[i] == u'*' && in[i + 1] == u'/') {
            if (open == 0) return i + 2;
            --open;
            ++i;
        }
    }
    return std::u16string_view::npos;
}

// Where a literal whose text starts at `from` ends, past its closing `close`; a doubled closer
// stands for itself when `doubled`. npos when the input ends first.
inline std::size_t LzDelimitedEnd(std::u16string_view in, std::size_t from, char16_t close, bool doubled)
{
    const std::size_t n = in.size();
    for (std::size_t i = from; i < n; ++i) {
        if (in[i] != close) continue;
        if (doubled && i + 1 < n && in[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return std::u16string_view::npos;
}

// The part of a run of `len` operator characters at `start` that is one operator: it ends
// before a comment opener or a double hyphen, and trailing signs belong to what follows unless
// a character `keepsSigns` takes stands before them.
template <class KeepsSigns>
std::size_t LzOperatorLength(std::u16string_view in, std::size_t start, std::size_t len, KeepsSigns keepsSigns)
{
    std::size_t n = len;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const char16_t a = in[start + i];
        const char16_t b = in[start + i + 1];
        if ((a == u'/' && b == u'*') || (a == u'-' && b == u'-')) {
            n = i;
            break;
        }
    }
    while (n > 1 && (in[start + n - 1] == u'+' || in[start + n - 1] == u'-')) {
        bool keeper = false;
        for (std::size_t i = 0; i + 1 < n && !keeper; ++i) keeper = keepsSigns(in[start + i]);
        if (keeper) break;
        --n;
    }
    return n;
}

// The second character of a two-character comparison after its first: > =, < = or >,
// ! < = or >, ^ =.
inline bool LzClosesComparison(char16_t first, char16_t second)
{
    switch (first) {
    case u'>': return second == u'=';
    case u'<': return second == u'=' || second == u'>';
    case u'!': return second == u'<' || second == u'=' || second == u'>';
    case u'^': return second == u'=';
    default: return false;
    }
}

// The token a run of `len` operator characters at `start` begins, as the MySQL and DB2 scanners
// read it: its length, and whether it is a single character that stands for itself (answered as
// its character code) rather than an operator. The run ends as LzOperatorLength says; a lone
// character is one when `single` takes it; a character `givenBack` takes after an arithmetic or
// comparison character starts what follows (=:x is "=" and the host variable); ".*" is the dot;
// "@" before other operator characters stands alone; "||" ends the run it begins.
struct TLzOperatorMatch {
    std::size_t len;
    bool single;
};
template <class KeepsSigns, class Single, class GivenBack>
TLzOperatorMatch LzOperatorToken(std::u16string_view in, std::size_t start, std::size_t len, KeepsSigns keepsSigns,
                                 Single single, GivenBack givenBack)
{
    const std::size_t n = LzOperatorLength(in, start, len, keepsSigns);
    const char16_t first = in[start];
    if (n == 1) return {1, single(first)};
    const char16_t last = in[start + n - 1];
    const char16_t beforeLast = in[start + n - 2];
    if (givenBack(last) && (beforeLast == u'*' || beforeLast == u'+' || beforeLast == u'-' || beforeLast == u'/' ||
                            beforeLast == u'<' || beforeLast == u'=' || beforeLast == u'>'))
        return n == 2 ? TLzOperatorMatch{1, true} : TLzOperatorMatch{n - 1, false};
    if (n == 2 && first == u'.' && in[start + 1] == u'*') return {1, true};
    if (first == u'@') return {1, true};
    if (n > 2 && first == u'|' && in[start + 1] == u'|') return {2, false};
    return {n, false};
}
