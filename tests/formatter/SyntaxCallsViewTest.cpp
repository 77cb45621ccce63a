// The function calls in the public syntax view: each call with its name and
// the OVER of an analytic call, wherever it stands.
#include "tidewell/SyntaxView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;
using tidewell::SyntaxSpan;

std::string Text(const std::u16string& sql, SyntaxSpan s)
{
    if (s.empty()) return "-";
    const std::u16string part = sql.substr(size_t(s.begin), size_t(s.end - s.begin));
    return std::string(part.begin(), part.end());  // the texts below are ASCII
}

// Each part of a kind, anywhere in the view, in the order of the text: its
// text, its keyword and op; and whether a call has children.
void Collect(const std::u16string& sql, const SyntaxNode& n, SyntaxKind kind, std::vector<std::string>& out, bool& nested)
{
    if (n.kind == kind) {
        out.push_back(Text(sql, n.span) + " [" + Text(sql, n.keyword) + " " + Text(sql, n.op) + "]");
        if (kind == SyntaxKind::Call && !n.children.empty()) nested = true;
    }
    for (const SyntaxNode& c : n.children) Collect(sql, c, kind, out, nested);
}

std::vector<std::string> Parts(const std::string& text, SyntaxKind kind, bool calls = true)
{
    const std::u16string sql(text.begin(), text.end());
    tidewell::SyntaxOptions options;
    options.expressions = true;
    options.values = true;
    options.calls = calls;
    const std::optional<SyntaxNode> view = tidewell::ParseOracleSyntax(sql, options);
    if (!view) return {"(no view)"};
    std::vector<std::string> out;
    bool nested = false;
    Collect(sql, *view, kind, out, nested);
    if (nested) out.push_back("(a call holds parts)");
    return out;
}

struct Case {
    const char* sql;
    std::vector<std::string> parts;
};

TEST(SyntaxCalls, EachCallWithItsNameAndItsOver)
{
    const std::vector<Case> cases = {
        {"SELECT COUNT(*), MAX(sal) + 1 FROM emp", {"COUNT(*) [COUNT -]", "MAX(sal) [MAX -]"}},
        {"SELECT NVL(MAX(sal), 0) FROM emp", {"NVL(MAX(sal), 0) [NVL -]", "MAX(sal) [MAX -]"}},
        {"SELECT ename, COUNT(*) OVER (PARTITION BY deptno) c FROM emp",
         {"COUNT(*) OVER (PARTITION BY deptno) [COUNT OVER]"}},
        {"SELECT ROW_NUMBER() OVER (ORDER BY sal DESC) FROM emp", {"ROW_NUMBER() OVER (ORDER BY sal DESC) [ROW_NUMBER OVER]"}},
        {"SELECT LISTAGG(ename, ',') WITHIN GROUP (ORDER BY ename) FROM emp",
         {"LISTAGG(ename, ',') WITHIN GROUP (ORDER BY ename) [LISTAGG -]"}},
        {"SELECT COUNT(DISTINCT deptno) FROM emp", {"COUNT(DISTINCT deptno) [COUNT -]"}},
        {"SELECT pkg.f(1) FROM dual", {"pkg.f(1) [pkg.f -]"}},
        // wherever they stand: a condition, a query within, ORDER BY
        {"SELECT a FROM t WHERE UPPER(a) = 'X' AND b IN (SELECT MIN(b) FROM u) ORDER BY LENGTH(a)",
         {"UPPER(a) [UPPER -]", "MIN(b) [MIN -]", "LENGTH(a) [LENGTH -]"}},
        // names without parentheses are no calls
        {"SELECT SYSDATE, s.NEXTVAL, ROWNUM FROM dual", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parts(c.sql, SyntaxKind::Call), c.parts) << c.sql;
}

// The calls are shown only when asked for, and the parts within a call's text
// stand where they would without it.
TEST(SyntaxCalls, ShownWhenAskedAndHoldingNoParts)
{
    const char* sql = "SELECT MAX(a || b) FROM t WHERE f(c) = 1";
    EXPECT_EQ(Parts(sql, SyntaxKind::Call, false), std::vector<std::string>{});
    for (bool calls : {false, true}) {
        EXPECT_EQ(Parts(sql, SyntaxKind::Operators, calls), std::vector<std::string>{"a || b [|| -]"}) << calls;
        EXPECT_EQ(Parts(sql, SyntaxKind::Comparison, calls), std::vector<std::string>{"f(c) = 1 [- =]"}) << calls;
        EXPECT_EQ(Parts(sql, SyntaxKind::Column, calls).size(), 3u) << calls;
    }
}

}  // namespace
