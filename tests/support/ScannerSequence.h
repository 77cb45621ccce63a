#pragma once
// Scanner tests of every dialect: a named input with the codes and texts of the
// tokens it must scan to, blanks left out, and the check of a scanned sequence.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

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
