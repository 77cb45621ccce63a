// The syntax view's set operations with their operator's words, and GROUP BY
// with each of its items, at any depth of the statement.
#include "tidewell/SyntaxView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

std::string Text(const std::u16string& text, tidewell::SyntaxSpan s)
{
    if (s.empty()) return "-";
    const std::u16string part = text.substr(size_t(s.begin), size_t(s.end - s.begin));
    return std::string(part.begin(), part.end());  // the texts below are ASCII
}

// Each SetOperation as "op[op2] (operand | operand)" and each GroupBy as
// "GROUP(item | item ...)", in the order the view nests them.
void Collect(const SyntaxNode& n, const std::u16string& text, std::vector<std::string>& out)
{
    if (n.kind == SyntaxKind::SetOperation) {
        std::string s = Text(text, n.op) + (n.op2.empty() ? "" : " " + Text(text, n.op2)) + " (";
        for (const SyntaxNode& c : n.children)
            if (c.kind == SyntaxKind::Query || c.kind == SyntaxKind::SetOperation) s += (s.back() == '(' ? "" : " | ") + Text(text, c.span);
        out.push_back(s + ")");
    }
    if (n.kind == SyntaxKind::GroupBy) {
        std::string s = Text(text, n.keyword) + "(";
        for (const tidewell::SyntaxSpan& item : n.operands) s += (s.back() == '(' ? "" : " | ") + Text(text, item);
        out.push_back(s + ")");
    }
    for (const SyntaxNode& c : n.children) Collect(c, text, out);
}

TEST(SyntaxSetGroupViewTest, SetOperationsShowTheirWordsAndGroupByItsItems)
{
    struct Case {
        const char16_t* sql;
        std::vector<std::string> parts;
    };
    const std::vector<Case> cases = {
        {u"SELECT a FROM t UNION ALL SELECT b FROM u", {"UNION ALL (SELECT a FROM t | SELECT b FROM u)"}},
        {u"SELECT a FROM t MINUS (SELECT b FROM u INTERSECT SELECT c FROM v) ORDER BY 1",
         {"MINUS (SELECT a FROM t | (SELECT b FROM u INTERSECT SELECT c FROM v))", "INTERSECT (SELECT b FROM u | SELECT c FROM v)"}},
        {u"SELECT a FROM t UNION SELECT b FROM u UNION SELECT c FROM v",
         {"UNION (SELECT a FROM t UNION SELECT b FROM u | SELECT c FROM v)", "UNION (SELECT a FROM t | SELECT b FROM u)"}},
        {u"SELECT a, COUNT(*) FROM t GROUP BY a, b + 1, ROLLUP (c, d)", {"GROUP(a | b + 1 | ROLLUP (c, d))"}},
        {u"SELECT * FROM (SELECT a FROM t GROUP BY GROUPING SETS ((a, b), ()) HAVING 1 = 1) WHERE a IN "
         u"(SELECT x FROM u UNION SELECT y FROM v GROUP BY y)",
         {"GROUP(GROUPING SETS ((a, b), ()))", "UNION (SELECT x FROM u | SELECT y FROM v GROUP BY y)", "GROUP(y)"}},
        // The empty grouping set: one group of every row, alone or beside other items.
        {u"SELECT COUNT(*) FROM t GROUP BY () HAVING COUNT(*) > 1 ORDER BY 1", {"GROUP(())"}},
        {u"SELECT COUNT(*) FROM t GROUP BY ( ) UNION ALL SELECT SUM(a) FROM u GROUP BY a, ()",
         {"UNION ALL (SELECT COUNT(*) FROM t GROUP BY ( ) | SELECT SUM(a) FROM u GROUP BY a, ())", "GROUP(( ))", "GROUP(a | ())"}},
    };
    for (const Case& c : cases) {
        const std::u16string text(c.sql);
        tidewell::SyntaxOptions options;
        options.expressions = options.values = options.calls = options.columns = true;
        const std::optional<SyntaxNode> view = tidewell::ParseOracleSyntax(text, options);
        ASSERT_TRUE(view) << Text(text, {0, int(text.size())});
        std::vector<std::string> parts;
        Collect(*view, text, parts);
        EXPECT_EQ(parts, c.parts) << Text(text, {0, int(text.size())});
    }
}

}  // namespace
