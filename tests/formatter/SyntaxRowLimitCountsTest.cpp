// The counts of OFFSET and FETCH in the public syntax view: a count longer
// than one bind shows its parts as any expression does (its binds, its names,
// its calls and its operators), inside the count.
#include "tidewell/SyntaxView.h"
#include "SyntaxTestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

using syntaxtest::Text;

// The parts within each count of OFFSET or FETCH, in the order of the text:
// "?bind", a name read as a value, "call(" for a call, "op:" and the
// operands of an operator chain.
void Within(const std::u16string& sql, const SyntaxNode& n, std::vector<std::string>& out)
{
    if (n.kind == SyntaxKind::Bind) out.push_back("?" + Text(sql, n.span));
    else if (n.kind == SyntaxKind::Column) out.push_back(Text(sql, n.span));
    else if (n.kind == SyntaxKind::Call) out.push_back(Text(sql, n.keyword) + "(");
    else if (n.kind == SyntaxKind::Operators) {
        std::string s = "op:";
        for (tidewell::SyntaxSpan o : n.operands) s += " " + Text(sql, o);
        out.push_back(s);
    }
    for (const SyntaxNode& c : n.children) Within(sql, c, out);
}

std::vector<std::string> CountParts(const std::string& text)
{
    tidewell::SyntaxOptions options;
    options.expressions = true;
    options.values = true;
    options.calls = true;
    return syntaxtest::DescribeParts(text, options, [](const std::u16string& sql, const SyntaxNode& n, std::vector<std::string>& out) {
        if (n.kind != SyntaxKind::Offset && n.kind != SyntaxKind::Fetch) return;
        out.push_back(Text(sql, n.keyword) + ":");
        for (const SyntaxNode& c : n.children)
            if (c.kind == SyntaxKind::Other) {
                out.push_back("count " + Text(sql, c.span));
                for (const SyntaxNode& part : c.children) Within(sql, part, out);
            }
    });
}

TEST(SyntaxRowLimitCounts, ALongerCountShowsItsPartsWithinIt)
{
    struct Case {
        const char* sql;
        std::vector<std::string> parts;
    };
    const std::vector<Case> cases = {
        {"SELECT a FROM t FETCH FIRST :n + 1 ROWS ONLY", {"FETCH:", "count :n + 1", "op: :n 1", "?:n"}},
        {"SELECT a FROM t ORDER BY a OFFSET :a * 2 ROWS FETCH NEXT NVL(:n, c) ROWS ONLY",
         {"OFFSET:", "count :a * 2", "op: :a 2", "?:a", "FETCH:", "count NVL(:n, c)", "NVL(", "?:n", "c"}},
        {"SELECT a FROM t UNION SELECT b FROM u OFFSET 2 * :k ROWS", {"OFFSET:", "count 2 * :k", "op: 2 :k", "?:k"}},
        // a count that is one bind, or none at all
        {"SELECT a FROM t OFFSET :o ROWS FETCH FIRST ROWS ONLY", {"OFFSET:", "count :o", "?:o", "FETCH:"}},
        {"SELECT a FROM (SELECT a FROM t FETCH FIRST (:p - 1) PERCENT ROWS WITH TIES)",
         {"FETCH:", "count (:p - 1)", "op: :p 1", "?:p"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CountParts(c.sql), c.parts) << c.sql;
}

}  // namespace
