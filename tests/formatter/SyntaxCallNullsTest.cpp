// What a call's parenthesis is followed by, and the words within it, in the
// public syntax view: IGNORE NULLS and RESPECT NULLS after the first argument
// or after the parenthesis (the Call's `nulls`), and the keys and partition
// expressions of KEEP, WITHIN GROUP and OVER (its `clauses`).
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

// Each Call in the order of the text: its name, its arguments after "|", its
// nulls words after "!" and what follows its parenthesis after "~".
void Describe(const std::u16string& sql, const SyntaxNode& n, std::vector<std::string>& out)
{
    if (n.kind == SyntaxKind::Call) {
        std::string s = Text(sql, n.keyword);
        for (SyntaxSpan o : n.operands) s += " | " + Text(sql, o);
        if (!n.nulls.empty()) s += " ! " + Text(sql, n.nulls);
        if (!n.analytic.empty()) s += " ~ " + Text(sql, n.analytic);
        out.push_back(s);
        EXPECT_EQ(n.span.end, n.analytic.empty() ? n.arguments.end : n.analytic.end);
    }
}

std::vector<std::string> Calls(const std::string& text)
{
    tidewell::SyntaxOptions options;
    options.calls = true;
    return syntaxtest::DescribeParts(text, options, Describe);
}

TEST(SyntaxCallNulls, TheWordsStandInsideOrAfterTheParentheses)
{
    const struct {
        const char* sql;
        std::vector<std::string> calls;
    } cases[] = {
        {"SELECT LAG(sal) RESPECT NULLS OVER (ORDER BY x) FROM emp",
         {"LAG | sal ! RESPECT NULLS ~ RESPECT NULLS OVER (ORDER BY x)"}},
        {"SELECT LEAD(sal, 2) ignore nulls OVER (ORDER BY x) FROM emp",
         {"LEAD | sal | 2 ! ignore nulls ~ ignore nulls OVER (ORDER BY x)"}},
        {"SELECT NTH_VALUE(sal, 2) IGNORE NULLS OVER (ORDER BY x) FROM emp",
         {"NTH_VALUE | sal | 2 ! IGNORE NULLS ~ IGNORE NULLS OVER (ORDER BY x)"}},
        {"SELECT LAG(sal IGNORE NULLS, 2, 0) OVER (ORDER BY x) FROM emp",
         {"LAG | sal | 2 | 0 ! IGNORE NULLS ~ OVER (ORDER BY x)"}},
        {"SELECT LEAD(NVL(comm, sal) RESPECT NULLS, 1) OVER (ORDER BY x) FROM emp",
         {"LEAD | NVL(comm, sal) | 1 ! RESPECT NULLS ~ OVER (ORDER BY x)", "NVL | comm | sal"}},
        {"SELECT FIRST_VALUE(sal RESPECT NULLS) OVER (ORDER BY x) FROM emp",
         {"FIRST_VALUE | sal ! RESPECT NULLS ~ OVER (ORDER BY x)"}},
        // The words of an inner call stay its own.
        {"SELECT NVL(LAG(sal) RESPECT NULLS OVER (ORDER BY x), 0) FROM emp",
         {"NVL | LAG(sal) RESPECT NULLS OVER (ORDER BY x) | 0", "LAG | sal ! RESPECT NULLS ~ RESPECT NULLS OVER (ORDER BY x)"}},
        // RESPECT stays a name elsewhere: a column, an alias, a sort key before NULLS FIRST.
        {"SELECT UPPER(respect) respect FROM emp ORDER BY respect NULLS FIRST", {"UPPER | respect"}},
        {"SELECT f(x) respect FROM emp", {"f | x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Calls(c.sql), c.calls) << c.sql;
}

// Each clause of each Call: its kind and [op], then "p:" per PARTITION BY
// expression and "k:" per sort key (the expression, its ASC or DESC, then
// its NULLS FIRST or LAST when written).
std::vector<std::string> Clauses(const std::string& text)
{
    tidewell::SyntaxOptions options;
    options.calls = true;
    return syntaxtest::DescribeParts(text, options, [](const std::u16string& sql, const SyntaxNode& n, std::vector<std::string>& out) {
        for (const SyntaxNode& c : n.clauses) {
            static const std::pair<SyntaxKind, const char*> names[] = {
                {SyntaxKind::Keep, "keep"}, {SyntaxKind::WithinGroup, "within"}, {SyntaxKind::Over, "over"}};
            std::string s = "?";
            for (const auto& [kind, name] : names)
                if (c.kind == kind) s = name;
            s += " [" + Text(sql, c.op) + "]";
            for (SyntaxSpan p : c.operands) s += " p: " + Text(sql, p);
            for (const SyntaxNode& key : c.children) {
                EXPECT_EQ(key.kind, SyntaxKind::SortItem);
                s += " k: " + Text(sql, key.children.at(0).span) + " " + Text(sql, key.op);
                if (key.children.size() > 1) s += " " + Text(sql, key.children[1].op);
            }
            EXPECT_EQ(c.span.begin, c.keyword.begin);
            EXPECT_EQ(c.span.end, c.arguments.end);
            out.push_back(s);
        }
    });
}

TEST(SyntaxCallNulls, ClausesGiveTheirKeysAndPartitions)
{
    const struct {
        const char* sql;
        std::vector<std::string> clauses;
    } cases[] = {
        {"SELECT MAX(sal) KEEP (DENSE_RANK LAST ORDER BY hiredate DESC NULLS FIRST, empno) FROM emp",
         {"keep [LAST] k: hiredate DESC FIRST k: empno -"}},
        {"SELECT MIN(sal) KEEP (DENSE_RANK FIRST ORDER BY hiredate) OVER (PARTITION BY deptno, job) FROM emp",
         {"keep [FIRST] k: hiredate -", "over [-] p: deptno p: job"}},
        {"SELECT LISTAGG(ename, ',') WITHIN GROUP (ORDER BY UPPER(ename) ASC) OVER (PARTITION BY deptno) FROM emp",
         {"within [-] k: UPPER(ename) ASC", "over [-] p: deptno"}},
        {"SELECT SUM(sal) OVER (PARTITION BY NVL(deptno, 0) ORDER BY hiredate NULLS LAST ROWS BETWEEN 1 PRECEDING AND CURRENT ROW)"
         " FROM emp",
         {"over [ROWS] p: NVL(deptno, 0) k: hiredate - LAST"}},
        {"SELECT LAG(sal IGNORE NULLS, 2) OVER (ORDER BY empno DESC), RANK() OVER (ORDER BY sal) FROM emp",
         {"over [-] k: empno DESC", "over [-] k: sal -"}},
        // Calls within a clause have clauses of their own.
        {"SELECT ROW_NUMBER() OVER (ORDER BY MAX(sal) KEEP (DENSE_RANK FIRST ORDER BY comm)) FROM emp GROUP BY deptno",
         {"over [-] k: MAX(sal) KEEP (DENSE_RANK FIRST ORDER BY comm) -", "keep [FIRST] k: comm -"}},
        // A named window is not taken apart.
        {"SELECT SUM(sal) OVER w FROM emp WINDOW w AS (ORDER BY empno)", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Clauses(c.sql), c.clauses) << c.sql;
}

// A row count is any expression, NULL among them.
TEST(SyntaxCallNulls, FetchTakesANullCount)
{
    const std::string text = "SELECT ename FROM emp ORDER BY ename FETCH FIRST NULL ROWS ONLY";
    const std::u16string sql(text.begin(), text.end());
    const std::optional<SyntaxNode> view = tidewell::ParseOracleSyntax(sql);
    ASSERT_TRUE(view);
    const SyntaxNode& query = view->children.front();
    ASSERT_EQ(query.kind, SyntaxKind::Query);
    const SyntaxNode& fetch = query.children.back();
    ASSERT_EQ(fetch.kind, SyntaxKind::Fetch);
    ASSERT_EQ(fetch.children.size(), 1u);
    EXPECT_EQ(Text(sql, fetch.children.front().span), "NULL");
}

}  // namespace
