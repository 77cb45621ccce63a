// The DATE and TIMESTAMP literals in the public syntax view: each placed once,
// its word and its quoted text, wherever the statement has it.
#include "tidewell/SyntaxView.h"
#include "SyntaxTestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

using syntaxtest::Text;

// Each literal as "text [word] | quoted text", in the order of the text.
void Describe(const std::u16string& sql, const SyntaxNode& n, std::vector<std::string>& out)
{
    if (n.kind == SyntaxKind::DatetimeLiteral) {
        std::string s = Text(sql, n.span) + " [" + Text(sql, n.keyword) + "]";
        for (tidewell::SyntaxSpan o : n.operands) s += " | " + Text(sql, o);
        s += n.children.empty() ? "" : " (holds parts)";
        out.push_back(s);
    }
}

std::vector<std::string> Literals(const std::string& text, bool values = true)
{
    tidewell::SyntaxOptions options;
    options.expressions = true;
    options.values = values;
    options.calls = true;
    return syntaxtest::DescribeParts(text, options, Describe);
}

struct Case {
    const char* sql;
    std::vector<std::string> literals;
};

TEST(SyntaxLiterals, DateAndTimestampLiteralsArePlacedWhereverTheyStand)
{
    const std::vector<Case> cases = {
        {"SELECT DATE '2020-01-31', timestamp '2020-01-31 10:11:12' x FROM dual",
         {"DATE '2020-01-31' [DATE] | '2020-01-31'", "timestamp '2020-01-31 10:11:12' [timestamp] | '2020-01-31 10:11:12'"}},
        {"SELECT a FROM t WHERE d BETWEEN DATE '2020-01-01' AND date '2020-12-31'",
         {"DATE '2020-01-01' [DATE] | '2020-01-01'", "date '2020-12-31' [date] | '2020-12-31'"}},
        {"SELECT DATE /* day */ '2020-01-01' FROM dual", {"DATE /* day */ '2020-01-01' [DATE] | '2020-01-01'"}},
        {"SELECT (SELECT MAX(DATE '2001-02-03') FROM dual) FROM dual WHERE EXISTS (SELECT 1 FROM u WHERE e = DATE '2001-02-04')",
         {"DATE '2001-02-03' [DATE] | '2001-02-03'", "DATE '2001-02-04' [DATE] | '2001-02-04'"}},
        // a row change's values and its own WHERE, each literal once
        {"UPDATE t SET d = DATE '2020-01-01' WHERE e < DATE '2021-01-01'",
         {"DATE '2020-01-01' [DATE] | '2020-01-01'", "DATE '2021-01-01' [DATE] | '2021-01-01'"}},
        {"INSERT INTO t (d) VALUES (DATE '2020-02-29')", {"DATE '2020-02-29' [DATE] | '2020-02-29'"}},
        {"DELETE FROM t WHERE d = TIMESTAMP '2020-01-01 00:00:00'", {"TIMESTAMP '2020-01-01 00:00:00' [TIMESTAMP] | '2020-01-01 00:00:00'"}},
        // no literal: a text, a conversion, a column named like the word
        {"SELECT '2020-01-01', TO_DATE('2020-01-01', 'YYYY-MM-DD'), t.\"DATE\" FROM t", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Literals(c.sql), c.literals) << c.sql;
}

TEST(SyntaxLiterals, LiteralsShowOnlyWithTheValues)
{
    EXPECT_EQ(Literals("SELECT DATE '2020-01-31' FROM dual", false), std::vector<std::string>{});
}

}  // namespace
