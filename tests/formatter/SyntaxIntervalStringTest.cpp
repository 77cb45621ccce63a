// The INTERVAL and character literals in the public syntax view: each placed
// once wherever the statement has it, an interval with its fields and their
// precisions, a character literal with the text between its quotes.
#include "tidewell/SyntaxView.h"
#include "SyntaxTestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

using syntaxtest::Text;

// "INTERVAL text: field (precision ...) ..." or "STRING literal [prefix] | text between its quotes".
void Describe(const std::u16string& sql, const SyntaxNode& n, std::vector<std::string>& out)
{
    if (n.kind == SyntaxKind::IntervalLiteral) {
        std::string s = "INTERVAL " + Text(sql, n.span) + " [" + Text(sql, n.keyword) + "]";
        for (tidewell::SyntaxSpan o : n.operands) s += " | " + Text(sql, o);
        for (const SyntaxNode& f : n.children) {
            s += f.kind == SyntaxKind::IntervalField ? " : " : " : (not a field) ";
            s += (f.op.empty() ? "" : Text(sql, f.op) + " ") + Text(sql, f.keyword) + " = " + Text(sql, f.span);
            for (tidewell::SyntaxSpan p : f.operands) s += " (" + Text(sql, p) + ")";
        }
        out.push_back(s);
    } else if (n.kind == SyntaxKind::StringLiteral) {
        std::string s = "STRING " + Text(sql, n.span) + " [" + Text(sql, n.keyword) + "]";
        for (tidewell::SyntaxSpan o : n.operands) s += " | " + Text(sql, o);
        out.push_back(s + (n.children.empty() ? "" : " (holds parts)"));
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

TEST(SyntaxIntervalString, IntervalLiteralsAreShownWithTheirFields)
{
    const std::vector<Case> cases = {
        {"SELECT d + INTERVAL '5' DAY FROM t", {"INTERVAL INTERVAL '5' DAY [INTERVAL] | '5' : DAY = DAY"}},
        {"SELECT d - interval '1-2' year to month FROM t",
         {"INTERVAL interval '1-2' year to month [interval] | '1-2' : year = year : to month = to month"}},
        {"SELECT d + INTERVAL '123 4:05:06' DAY(3) TO SECOND(2) FROM t",
         {"INTERVAL INTERVAL '123 4:05:06' DAY(3) TO SECOND(2) [INTERVAL] | '123 4:05:06' : DAY = DAY(3) (3) : TO SECOND = TO SECOND(2) (2)"}},
        {"SELECT d + INTERVAL '1.5' SECOND ( 2 , 3 ) FROM t",
         {"INTERVAL INTERVAL '1.5' SECOND ( 2 , 3 ) [INTERVAL] | '1.5' : SECOND = SECOND ( 2 , 3 ) (2) (3)"}},
        // in a row change's values and its own WHERE, each once
        {"UPDATE t SET d = d + INTERVAL '1' HOUR WHERE e < d - INTERVAL '30' MINUTE",
         {"INTERVAL INTERVAL '1' HOUR [INTERVAL] | '1' : HOUR = HOUR", "INTERVAL INTERVAL '30' MINUTE [INTERVAL] | '30' : MINUTE = MINUTE"}},
        // an interval type is no literal
        {"SELECT CAST(x AS INTERVAL DAY TO SECOND) FROM t", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Literals(c.sql), c.literals) << c.sql;
}

TEST(SyntaxIntervalString, CharacterLiteralsAreShownWithTheTextBetweenTheirQuotes)
{
    const std::vector<Case> cases = {
        {"SELECT 'a''b', '' FROM t WHERE x = N'n'", {"STRING 'a''b' [-] | a''b", "STRING '' [-] | ", "STRING N'n' [N] | n"}},
        {"SELECT q'[it's]', NQ'{x}', Q'!y!' FROM t", {"STRING q'[it's]' [q] | it's", "STRING NQ'{x}' [NQ] | x", "STRING Q'!y!' [Q] | y"}},
        {"INSERT INTO t (a, b) VALUES ('x', UPPER('y'))", {"STRING 'x' [-] | x", "STRING 'y' [-] | y"}},
        {"DELETE FROM t WHERE a LIKE 'x%' ESCAPE '\\'", {"STRING 'x%' [-] | x%", "STRING '\\' [-] | \\"}},
        // the quoted texts of typed literals are theirs, not character literals
        {"SELECT DATE '2020-01-01', d + INTERVAL '5' DAY FROM t", {"INTERVAL INTERVAL '5' DAY [INTERVAL] | '5' : DAY = DAY"}},
        // left open at the end of the text: the grammar reads no such text
        {"SELECT 'abc", {"(no view)"}},
        {"SELECT q'[abc' FROM t WHERE x = 'y'", {"(no view)"}},
        {"SELECT 'a' FROM t WHERE x = 'b''", {"(no view)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Literals(c.sql), c.literals) << c.sql;
}

TEST(SyntaxIntervalString, LiteralsShowOnlyWithTheValues)
{
    EXPECT_EQ(Literals("SELECT d + INTERVAL '5' DAY, 'x' FROM t", false), std::vector<std::string>{});
}

}  // namespace
