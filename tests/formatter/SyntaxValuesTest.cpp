// The values within expressions in the public syntax view: subqueries that
// stand for one value, comparisons with ANY / SOME / ALL, LIKE with ESCAPE,
// and the operands of comparisons, BETWEEN and IN, placed in the text.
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

// Each part of the kinds asked for, anywhere in the view, in the order of the
// text: its text, then [keyword op] and its operands after "|".
void Describe(const std::u16string& sql, const SyntaxNode& n, const std::vector<SyntaxKind>& kinds, std::vector<std::string>& out)
{
    for (SyntaxKind k : kinds)
        if (n.kind == k || (k == SyntaxKind::ScalarQuery && n.scalar)) {
            std::string s = Text(sql, n.span);
            if (n.kind == k && k != SyntaxKind::ScalarQuery) {
                s += " [" + Text(sql, n.keyword) + " " + Text(sql, n.op) + "]";
                for (SyntaxSpan o : n.operands) s += " | " + Text(sql, o);
                if (n.overQuery) s += " (query)";
            }
            out.push_back(s);
        }
}

std::vector<std::string> Parts(const std::string& text, std::vector<SyntaxKind> kinds)
{
    tidewell::SyntaxOptions options;
    options.expressions = true;
    options.values = true;
    return syntaxtest::DescribeParts(
        text, options, [&](const std::u16string& sql, const SyntaxNode& n, std::vector<std::string>& out) { Describe(sql, n, kinds, out); });
}

struct Case {
    const char* sql;
    std::vector<std::string> parts;
};

TEST(SyntaxValues, ScalarQueriesAreTheSubqueriesStandingForOneValue)
{
    const std::vector<Case> cases = {
        {"SELECT (SELECT MAX(sal) FROM emp), ename FROM emp", {"(SELECT MAX(sal) FROM emp)"}},
        {"SELECT ename FROM emp WHERE sal = (SELECT MAX(sal) FROM emp)", {"(SELECT MAX(sal) FROM emp)"}},
        {"SELECT 1 FROM dual WHERE 1 < (SELECT (SELECT 2 FROM dual) FROM dual)",
         {"(SELECT (SELECT 2 FROM dual) FROM dual)", "(SELECT 2 FROM dual)"}},
        {"SELECT CASE WHEN x > 0 THEN (SELECT 1 FROM dual) END FROM t", {"(SELECT 1 FROM dual)"}},
        {"SELECT NVL((SELECT 1 FROM dual), 0) FROM t", {"(SELECT 1 FROM dual)"}},
        {"UPDATE t SET a = (SELECT 1 FROM dual)", {"(SELECT 1 FROM dual)"}},
        {"INSERT INTO t VALUES ((SELECT 1 FROM dual), 2)", {"(SELECT 1 FROM dual)"}},
        // Queries that stand for rows are none.
        {"SELECT * FROM (SELECT 1 FROM dual) d WHERE EXISTS (SELECT 1 FROM dual)", {}},
        {"SELECT 1 FROM t WHERE a IN (SELECT 1 FROM dual) AND b = ANY (SELECT 2 FROM dual)", {}},
        {"SELECT 1 FROM t WHERE (a, b) = (SELECT 1, 2 FROM dual)", {}},
        {"UPDATE t SET (a, b) = (SELECT 1, 2 FROM dual)", {}},
        {"INSERT INTO t (SELECT 1 FROM dual)", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parts(c.sql, {SyntaxKind::ScalarQuery}), c.parts) << c.sql;
}

// The values hold no parts: an assignment keeps its columns and value as its children, the
// comparison over the same text beside them.
TEST(SyntaxValues, ValuesLeaveThePartsWithinWhereTheyAre)
{
    const std::u16string sql = u"UPDATE t SET (a, b) = (SELECT 1, 2 FROM dual) WHERE c = 1";
    tidewell::SyntaxOptions options;
    options.expressions = true;
    options.values = true;
    const std::optional<SyntaxNode> view = tidewell::ParseOracleSyntax(sql, options);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->children.size(), 1u);
    std::vector<SyntaxKind> kinds;
    for (const SyntaxNode& c : view->children.front().children)
        if (c.kind == SyntaxKind::Assignment)
            for (const SyntaxNode& part : c.children) kinds.push_back(part.kind);
    EXPECT_EQ(kinds, (std::vector<SyntaxKind>{SyntaxKind::Compared, SyntaxKind::Columns, SyntaxKind::Other}));
}

// A query that stands for one value is marked on its own part, whose clauses stay its children.
TEST(SyntaxValues, AScalarQueryKeepsItsClauses)
{
    const std::u16string sql = u"SELECT (SELECT MAX(sal) FROM emp WHERE deptno = 10) FROM dual";
    tidewell::SyntaxOptions options;
    options.expressions = true;
    options.values = true;
    const std::optional<SyntaxNode> view = tidewell::ParseOracleSyntax(sql, options);
    ASSERT_TRUE(view);
    const SyntaxNode* inner = nullptr;
    const auto find = [&](const auto& self, const SyntaxNode& n) -> void {
        if (n.kind == SyntaxKind::Query && n.scalar) inner = &n;
        for (const SyntaxNode& c : n.children) self(self, c);
    };
    find(find, *view);
    ASSERT_NE(inner, nullptr);
    std::vector<SyntaxKind> kinds;
    for (const SyntaxNode& c : inner->children) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<SyntaxKind>{SyntaxKind::SelectItem, SyntaxKind::From, SyntaxKind::Where}));
}

TEST(SyntaxValues, QuantifiedComparisonsShowTheirWordListAndQuery)
{
    const std::vector<Case> cases = {
        {"SELECT 1 FROM t WHERE a = ANY (1, 2)", {"a = ANY (1, 2) [ANY =] | a | 1 | 2"}},
        {"SELECT 1 FROM t WHERE t.a+1 > ALL (SELECT b FROM u)",
         {"t.a+1 > ALL (SELECT b FROM u) [ALL >] | t.a+1 | (SELECT b FROM u) (query)"}},
        {"SELECT 1 FROM t WHERE a <> some ( 3 )", {"a <> some ( 3 ) [some <>] | a | 3"}},
        {"SELECT 1 FROM t WHERE a = ANY (1) OR b >= ALL (SELECT c FROM u WHERE c < ANY (7, 8))",
         {"a = ANY (1) [ANY =] | a | 1", "b >= ALL (SELECT c FROM u WHERE c < ANY (7, 8)) [ALL >=] | b | (SELECT c FROM u WHERE c < ANY (7, 8)) (query)",
          "c < ANY (7, 8) [ANY <] | c | 7 | 8"}},
        {"SELECT a FROM t UNION ALL SELECT b FROM u", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parts(c.sql, {SyntaxKind::Quantified}), c.parts) << c.sql;
}

TEST(SyntaxValues, LikeWithEscapeShowsItsPatternAndCharacter)
{
    const std::vector<Case> cases = {
        {"SELECT 1 FROM t WHERE a LIKE 'x\\_%' ESCAPE '\\'", {"a LIKE 'x\\_%' ESCAPE '\\' [ESCAPE LIKE] | a | 'x\\_%' | '\\'"}},
        {"SELECT 1 FROM t WHERE a NOT LIKE :p ESCAPE :e", {"a NOT LIKE :p ESCAPE :e [ESCAPE NOT] | a | :p | :e"}},
        {"SELECT 1 FROM t WHERE a LIKE 'b' || c ESCAPE ''''", {"a LIKE 'b' || c ESCAPE '''' [ESCAPE LIKE] | a | 'b' || c | ''''"}},
        {"SELECT 1 FROM t WHERE a LIKE 'b%'", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parts(c.sql, {SyntaxKind::Escape}), c.parts) << c.sql;
}

TEST(SyntaxValues, ComparedShowsTheOperandsOfComparisonsBetweenAndIn)
{
    const std::vector<Case> cases = {
        {"SELECT 1 FROM t WHERE hired > '01-JAN-81'", {"hired > '01-JAN-81' [> -] | hired | '01-JAN-81'"}},
        {"SELECT 1 FROM t WHERE hired NOT BETWEEN '01-JAN-81' AND DATE '1982-01-01'",
         {"hired NOT BETWEEN '01-JAN-81' AND DATE '1982-01-01' [NOT -] | hired | '01-JAN-81' | DATE '1982-01-01'"}},
        {"SELECT 1 FROM t WHERE a IN ('x', (1, 2), :b)", {"a IN ('x', (1, 2), :b) [IN -] | a | 'x' | (1, 2) | :b"}},
        {"SELECT CASE WHEN a = 1 OR b < 2 THEN 0 END FROM t", {"a = 1 [= -] | a | 1", "b < 2 [< -] | b | 2"}},
        {"SELECT 1 FROM t WHERE a IN (SELECT b FROM u)", {"a IN (SELECT b FROM u) [IN -] | a"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parts(c.sql, {SyntaxKind::Compared}), c.parts) << c.sql;
}

TEST(SyntaxValues, TheValuesAreShownOnlyWhenAskedFor)
{
    tidewell::SyntaxOptions options;
    options.expressions = true;
    const std::vector<SyntaxKind> kinds = {SyntaxKind::ScalarQuery, SyntaxKind::Quantified, SyntaxKind::Escape, SyntaxKind::Compared};
    EXPECT_TRUE(syntaxtest::DescribeParts("SELECT (SELECT 1 FROM dual) FROM t WHERE a = ANY (1, 2) AND b LIKE c ESCAPE d", options,
                                          [&](const std::u16string& sql, const SyntaxNode& n, std::vector<std::string>& out) {
                                              Describe(sql, n, kinds, out);
                                          })
                    .empty());
}

}  // namespace
