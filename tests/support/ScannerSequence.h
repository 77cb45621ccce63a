#pragma once
// Scanner tests of every dialect: a named input with the codes and texts of the
// tokens it must scan to, blanks left out, and the check of a scanned sequence.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "core/SourceToken.h"
#include "model/TokenCodes.h"

struct Expect {
    int code;
    std::u16string text;
};

struct SequenceCase {
    const char* name;
    std::u16string input;
    std::vector<Expect> tokens;
};

inline void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

// Got holds the scanned tokens (anything with a code and a text) in order.
template <typename Tok>
void ExpectSequence(const SequenceCase& c, const std::vector<Tok>& got)
{
    ASSERT_EQ(got.size(), c.tokens.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].code, c.tokens[i].code) << c.name << " token " << i;
        EXPECT_EQ(got[i].text, c.tokens[i].text) << c.name << " token " << i;
    }
}

// One scanned token: its code, kind and text.
struct ScannedTok {
    int code;
    TTokenType type;
    std::u16string text;
};

// The tokens a dialect's scanner makes of a text, blanks and line breaks left out unless kept.
template <class Lexer>
std::vector<ScannedTok> ScanTokens(const std::u16string& text, bool keepBlanks = false)
{
    Lexer lx;
    lx.SetInput(text);
    std::vector<ScannedTok> out;
    for (;;) {
        TSourceToken t;
        const int code = lx.yylexwrap(&t);
        if (code == 0) break;
        if (!keepBlanks && (code == TC_WHITESPACE || code == TC_LINEBREAK)) continue;
        out.push_back({code, t.TokenType, t.SourceCode});
    }
    return out;
}
