// The names a join's USING lists and what a row change's RETURNING reads and
// fills, in the public syntax view: a Name per USING column, the parts within
// each value returned as within any expression, and the Names of each INTO
// target that is a name.
#include "tidewell/SyntaxView.h"
#include "SyntaxTestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

using syntaxtest::Text;

std::string KindName(SyntaxKind k)
{
    switch (k) {
    case SyntaxKind::Using: return "Using";
    case SyntaxKind::Returning: return "Returning";
    case SyntaxKind::IntoList: return "IntoList";
    case SyntaxKind::Name: return "Name";
    case SyntaxKind::Column: return "Column";
    case SyntaxKind::Call: return "Call";
    case SyntaxKind::Operators: return "Operators";
    case SyntaxKind::Other: return "Other";
    default: return "?";
    }
}

// Each Using and Returning with the parts within it, each part with its
// text, indented under the part that holds it.
std::vector<std::string> Parts(const std::string& text, bool expressions)
{
    tidewell::SyntaxOptions options;
    options.expressions = expressions;
    options.calls = expressions;
    const std::u16string sql(text.begin(), text.end());
    const std::optional<SyntaxNode> view = tidewell::ParseOracleSyntax(sql, options);
    if (!view) return {"(no view)"};
    std::vector<std::string> out;
    const auto shown = [&](const auto& self, const SyntaxNode& n, const std::string& indent) -> void {
        out.push_back(indent + KindName(n.kind) + " " + Text(sql, n.span));
        for (const SyntaxNode& c : n.children) self(self, c, indent + "  ");
    };
    const auto find = [&](const auto& self, const SyntaxNode& n) -> void {
        if (n.kind == SyntaxKind::Using || n.kind == SyntaxKind::Returning) return shown(shown, n, "");
        for (const SyntaxNode& c : n.children) self(self, c);
    };
    find(find, *view);
    return out;
}

struct Case {
    const char* sql;
    std::vector<std::string> lines;
};

TEST(SyntaxJoinReturningNames, EachUsingColumnIsAName)
{
    const std::vector<Case> cases = {
        // a word another dialect reserves, and a quoted name
        {"SELECT * FROM a JOIN b USING (limit, \"Id\")", {"Using USING (limit, \"Id\")", "  Name limit", "  Name \"Id\""}},
        // each join of a chain, an outer one among them
        {"SELECT 1 FROM a JOIN b USING (x) LEFT OUTER JOIN c USING (y , z)",
         {"Using USING (x)", "  Name x", "Using USING (y , z)", "  Name y", "  Name z"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parts(c.sql, false), c.lines) << c.sql;
}

TEST(SyntaxJoinReturningNames, ReturnedValuesHoldTheirPartsAndNamedTargetsTheirNames)
{
    const std::vector<Case> cases = {
        {"UPDATE t SET a = 1 RETURNING limit, nvl(b, 0) + 1 INTO :x, :y",
         {"Returning RETURNING limit, nvl(b, 0) + 1 INTO :x, :y", "  Other limit", "    Column limit",
          "      Name limit", "  Other nvl(b, 0) + 1", "    Operators nvl(b, 0) + 1", "      Call nvl(b, 0)", "        Column b",
          "          Name b", "  IntoList INTO :x, :y", "    Other :x", "    Other :y"}},
        {"INSERT INTO t (id) VALUES (1) RETURNING s.t.limit INTO :x",
         {"Returning RETURNING s.t.limit INTO :x", "  Other s.t.limit", "    Column s.t.limit",
          "      Name s", "      Name t", "      Name limit", "  IntoList INTO :x", "    Other :x"}},
        // targets that are names (a PL/SQL block's variables)
        {"DELETE FROM t WHERE id = 1 RETURNING limit INTO v, rec.f",
         {"Returning RETURNING limit INTO v, rec.f", "  Other limit", "    Column limit", "      Name limit",
          "  IntoList INTO v, rec.f", "    Other v", "      Name v", "    Other rec.f", "      Name rec", "      Name f"}},
        // RETURN, the server's other word for RETURNING
        {"DELETE FROM t RETURN a INTO :x",
         {"Returning RETURN a INTO :x", "  Other a", "    Column a", "      Name a", "  IntoList INTO :x", "    Other :x"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parts(c.sql, true), c.lines) << c.sql;
}

// Not asked for the parts within expressions, the view shows the values
// returned as wholes, but the targets' names still (names are always shown).
TEST(SyntaxJoinReturningNames, WithoutExpressionsOnlyTheNamesShow)
{
    EXPECT_EQ(Parts("UPDATE t SET a = 1 RETURNING limit INTO v", false),
              (std::vector<std::string>{"Returning RETURNING limit INTO v", "  Other limit",
                                        "  IntoList INTO v", "    Other v", "      Name v"}));
}

}  // namespace
