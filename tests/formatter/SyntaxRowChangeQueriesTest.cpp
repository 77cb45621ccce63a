// The queries within an UPDATE's or DELETE's own WHERE in the public syntax
// view: each is a query block taken apart as any other (its row sources, its
// WHERE, its (+) markers, the queries within it), inside the row change's
// condition, and the values of that condition are parts as anywhere.
#include "tidewell/SyntaxView.h"
#include "SyntaxTestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;
using tidewell::SyntaxSpan;

using syntaxtest::Text;

// The row change, its WHERE, each query block (a "*" on one that stands for
// one value), set operation, row source and (+) marker, indented under the
// part that holds it (a SET value's query under the row change).
std::string Line(const std::u16string& sql, const SyntaxNode& n)
{
    switch (n.kind) {
    case SyntaxKind::Update: return "Update";
    case SyntaxKind::Delete: return "Delete";
    case SyntaxKind::Where: return "Where " + Text(sql, n.span);
    case SyntaxKind::Query: return std::string(n.scalar ? "Query* " : "Query ") + Text(sql, n.span);
    case SyntaxKind::SetOperation: return "SetOperation " + Text(sql, n.span);
    case SyntaxKind::Table: return "Table " + Text(sql, n.span);
    case SyntaxKind::OuterJoin: return "OuterJoin " + Text(sql, n.span);
    default: return "";
    }
}

std::vector<std::string> Blocks(const std::string& text)
{
    tidewell::SyntaxOptions options;
    options.expressions = true;
    options.values = true;
    options.calls = true;
    return syntaxtest::IndentedParts(text, options, Line);
}

TEST(SyntaxRowChangeQueries, QueriesInARowChangesWhereAreBlocksInsideIt)
{
    struct Case {
        const char* sql;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        // correlated, under EXISTS
        {"DELETE FROM t WHERE EXISTS (SELECT 1 FROM d WHERE d.id = t.id)",
         {"Delete", "  Where EXISTS (SELECT 1 FROM d WHERE d.id = t.id)", "    Query (SELECT 1 FROM d WHERE d.id = t.id)",
          "      Table d", "      Where d.id = t.id"}},
        // IN over a query, two deep, with a (+) marker and ROWNUM in the inner one
        {"UPDATE t SET a = 1 WHERE b IN (SELECT c FROM d WHERE e IN (SELECT f FROM g, h WHERE g.k = h.k(+) AND ROWNUM < 3))",
         {"Update", "  Where b IN (SELECT c FROM d WHERE e IN (SELECT f FROM g, h WHERE g.k = h.k(+) AND ROWNUM < 3))",
          "    Query (SELECT c FROM d WHERE e IN (SELECT f FROM g, h WHERE g.k = h.k(+) AND ROWNUM < 3))", "      Table d",
          "      Where e IN (SELECT f FROM g, h WHERE g.k = h.k(+) AND ROWNUM < 3)",
          "        Query (SELECT f FROM g, h WHERE g.k = h.k(+) AND ROWNUM < 3)", "          Table g", "          Table h",
          "          Where g.k = h.k(+) AND ROWNUM < 3", "            OuterJoin h.k(+)"}},
        // scalar queries in SET and in WHERE, each marked as one value
        {"UPDATE t x SET a = (SELECT MAX(v) FROM d WHERE d.k = x.k) WHERE x.b > (SELECT MIN(w) FROM e)",
         {"Update", "  Query* (SELECT MAX(v) FROM d WHERE d.k = x.k)", "    Table d", "    Where d.k = x.k",
          "  Where x.b > (SELECT MIN(w) FROM e)", "    Query* (SELECT MIN(w) FROM e)", "      Table e"}},
        // a row of SET from a query, and a set operation in WHERE
        {"UPDATE t SET (a, b) = (SELECT p, q FROM d WHERE d.id = t.id) WHERE t.id IN (SELECT id FROM d UNION SELECT id FROM e)",
         {"Update", "  Query (SELECT p, q FROM d WHERE d.id = t.id)", "    Table d", "    Where d.id = t.id",
          "  Where t.id IN (SELECT id FROM d UNION SELECT id FROM e)", "    SetOperation (SELECT id FROM d UNION SELECT id FROM e)",
          "      Query SELECT id FROM d", "        Table d", "      Query SELECT id FROM e", "        Table e"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Blocks(c.sql), c.lines) << c.sql;
}

// The values of the row change's own condition: each comparison's operands,
// ANY / SOME / ALL over a query, LIKE with ESCAPE, and a query that stands for
// one value, as they are shown in a query's WHERE.
TEST(SyntaxRowChangeQueries, TheValuesOfARowChangesWhereAreParts)
{
    const auto describe = [](const std::u16string& sql, const SyntaxNode& n, std::vector<std::string>& out) {
        std::string s;
        switch (n.kind) {
        case SyntaxKind::Compared: s = "Compared"; break;
        case SyntaxKind::Quantified: s = n.overQuery ? "Quantified(query)" : "Quantified"; break;
        case SyntaxKind::Escape: s = "Escape"; break;
        case SyntaxKind::Or: s = "Or"; break;
        case SyntaxKind::In: s = "In"; break;
        default: return;
        }
        for (SyntaxSpan o : n.operands) s += " | " + Text(sql, o);
        out.push_back(s);
    };
    tidewell::SyntaxOptions options;
    options.expressions = true;
    options.values = true;
    EXPECT_EQ(syntaxtest::DescribeParts("DELETE FROM t WHERE a = ANY (SELECT x FROM d) AND (b LIKE 'x%' ESCAPE '!' OR c IN (1, 2))",
                                        options, describe),
              (std::vector<std::string>{"Quantified(query) | a | (SELECT x FROM d)", "Or", "Escape | b | 'x%' | '!'", "In",
                                        "Compared | c | 1 | 2"}));
}

}  // namespace
