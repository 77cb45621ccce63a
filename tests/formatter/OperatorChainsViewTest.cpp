// The syntax view's chains of the binary operators || + - * / as a program
// that turns them into calls reads them: || as tight as + and -, so a chain
// mixing them is one chain read from the left; a chain found wherever it
// stands (CASE, a call's arguments, a subquery), with binds, NULLs and dates
// as operands, each operand's span ending where its text ends.
#include "tidewell/SyntaxView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Each chain under n, its operands in brackets between its operators.
void Chains(const SyntaxNode& n, const std::u16string& text, std::vector<std::string>& out)
{
    auto at = [&](tidewell::SyntaxSpan s) { return Narrow(text.substr(size_t(s.begin), size_t(s.end - s.begin))); };
    if (n.kind == SyntaxKind::Operators) {
        std::string chain = "[" + at(n.operands.front()) + "]";
        for (size_t i = 0; i < n.operators.size() && i + 1 < n.operands.size(); ++i)
            chain += " " + at(n.operators[i]) + " [" + at(n.operands[i + 1]) + "]";
        out.push_back(chain);
    }
    for (const SyntaxNode& c : n.children) Chains(c, text, out);
}

std::vector<std::string> ChainsOf(const std::u16string& sql)
{
    tidewell::SyntaxOptions options;
    options.expressions = true;
    const std::optional<SyntaxNode> v = tidewell::ParseOracleSyntax(sql, options);
    std::vector<std::string> chains;
    if (v) Chains(*v, sql, chains);
    else chains.push_back("(not read)");
    return chains;
}

TEST(OperatorChainsViewTest, ConcatenationIsAsTightAsAdditionAndChainsFromTheLeft)
{
    struct Case {
        const char16_t* sql;
        std::vector<std::string> chains;
    };
    const Case cases[] = {
        {u"SELECT 1 + 2 || 3 FROM dual", {"[1] + [2] || [3]"}},
        {u"SELECT 'a' || 1 - 2 FROM dual", {"['a'] || [1] - [2]"}},
        {u"SELECT a || b * c - d FROM t", {"[a] || [b * c] - [d]", "[b] * [c]"}},
        {u"SELECT a / b / c, a - (b - c) FROM t", {"[a] / [b] / [c]", "[a] - [(b - c)]", "[b] - [c]"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ChainsOf(c.sql), c.chains) << Narrow(c.sql);
}

TEST(OperatorChainsViewTest, ChainsWhereverTheyStand)
{
    struct Case {
        const char16_t* sql;
        std::vector<std::string> chains;
    };
    const Case cases[] = {
        {u"SELECT CASE WHEN a + 1 > 2 THEN b || c ELSE d END FROM t", {"[a] + [1]", "[b] || [c]"}},
        {u"SELECT NVL(a * 2, b - 1), SUBSTR(c || d, 1 + 1) FROM t", {"[a] * [2]", "[b] - [1]", "[c] || [d]", "[1] + [1]"}},
        {u"SELECT x FROM t WHERE y IN (SELECT a / b FROM u)", {"[a] / [b]"}},
        {u"SELECT (SELECT MAX(a) FROM u) + 1 FROM dual", {"[(SELECT MAX(a) FROM u)] + [1]"}},
        {u"SELECT :a || :b, NULL + 1, SYSDATE - DATE '2024-01-01' FROM dual",
         {"[:a] || [:b]", "[NULL] + [1]", "[SYSDATE] - [DATE '2024-01-01']"}},
        {u"INSERT INTO t (a) VALUES (1 - 2 / 3)", {"[1] - [2 / 3]", "[2] / [3]"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ChainsOf(c.sql), c.chains) << Narrow(c.sql);
}

TEST(OperatorChainsViewTest, ThousandsOfConcatenationsAreOneChain)
{
    std::u16string sql = u"SELECT a";
    for (int i = 0; i < 5000; ++i) sql += u" || a";
    sql += u" FROM t";
    const std::vector<std::string> chains = ChainsOf(sql);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains.front().size(), std::string("[a]").size() + 5000 * std::string(" || [a]").size());
}

}  // namespace
