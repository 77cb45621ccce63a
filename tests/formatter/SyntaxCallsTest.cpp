// The function calls in the public syntax view: each call's name, its
// parentheses, its arguments, the words of the special forms and what follows
// its parenthesis, placed in the text.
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

// Each Call in the order of the text: its name, then [op op2], the arguments
// after "|", and what follows its parenthesis after "~".
void Describe(const std::u16string& sql, const SyntaxNode& n, std::vector<std::string>& out)
{
    if (n.kind == SyntaxKind::Call) {
        std::string s = Text(sql, n.keyword) + " [" + Text(sql, n.op) + " " + Text(sql, n.op2) + "]";
        for (SyntaxSpan o : n.operands) s += " | " + Text(sql, o);
        if (!n.analytic.empty()) s += " ~ " + Text(sql, n.analytic);
        out.push_back(s);
        // The part covers the name to the end of what follows the parenthesis.
        EXPECT_EQ(n.span.begin, n.keyword.begin);
        EXPECT_EQ(n.span.end, n.analytic.empty() ? n.arguments.end : n.analytic.end);
        EXPECT_EQ(sql[size_t(n.arguments.begin)], u'(');
        EXPECT_EQ(sql[size_t(n.arguments.end - 1)], u')');
    }
}

std::vector<std::string> Calls(const std::string& text, bool calls = true)
{
    tidewell::SyntaxOptions options;
    options.expressions = true;
    options.values = true;
    options.calls = calls;
    return syntaxtest::DescribeParts(text, options, Describe);
}

struct Case {
    const char* sql;
    std::vector<std::string> calls;
};

TEST(SyntaxCalls, PlainCallsGiveTheirNameAndEachArgument)
{
    const std::vector<Case> cases = {
        {"SELECT SUBSTR(ename, 1, 3) FROM emp", {"SUBSTR [- -] | ename | 1 | 3"}},
        {"SELECT SYS_GUID() FROM dual", {"SYS_GUID [- -]"}},
        {"SELECT COUNT(*), COUNT(DISTINCT deptno) FROM emp", {"COUNT [* -]", "COUNT [DISTINCT -] | deptno"}},
        // A prefix is part of the name; calls nest as they are written.
        {"SELECT scott.pkg.f(a, b) FROM t", {"scott.pkg.f [- -] | a | b"}},
        {"SELECT NVL(UPPER(a), 'x' || b) FROM t", {"NVL [- -] | UPPER(a) | 'x' || b", "UPPER [- -] | a"}},
        {"SELECT DECODE(a, 1, 'one', (SELECT MAX(b) FROM u), 'max', NULL) FROM t",
         {"DECODE [- -] | a | 1 | 'one' | (SELECT MAX(b) FROM u) | 'max' | NULL", "MAX [- -] | b"}},
        // Wherever a value stands: a condition, a value written, an ORDER BY key.
        {"UPDATE t SET a = LOWER(:b), c = NVL(d, 0)", {"LOWER [- -] | :b", "NVL [- -] | d | 0"}},
        {"SELECT a FROM t WHERE LENGTH(c) > 2", {"LENGTH [- -] | c"}},
        {"UPDATE t SET a = 1 WHERE LENGTH(c) > NVL(d, 0)", {"LENGTH [- -] | c", "NVL [- -] | d | 0"}},
        {"DELETE FROM t WHERE UPPER(c) IN ('A', LOWER(d))", {"UPPER [- -] | c", "LOWER [- -] | d"}},
        {"INSERT INTO t (a) VALUES (TO_DATE('2024', 'YYYY'))", {"TO_DATE [- -] | '2024' | 'YYYY'"}},
        {"SELECT a FROM t ORDER BY NVL(a, 0) DESC", {"NVL [- -] | a | 0"}},
        // Names read as values and the pseudo-columns are no calls.
        {"SELECT SYSDATE, ROWNUM, t.a FROM t", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Calls(c.sql), c.calls) << c.sql;
}

TEST(SyntaxCalls, SpecialFormsGiveTheirParts)
{
    const std::vector<Case> cases = {
        {"SELECT CAST(a AS NUMBER(5, 2)) FROM t", {"CAST [- AS] | a | NUMBER(5, 2)"}},
        {"SELECT CAST(SUBSTR(a, 1) AS VARCHAR2(10)) FROM t", {"CAST [- AS] | SUBSTR(a, 1) | VARCHAR2(10)", "SUBSTR [- -] | a | 1"}},
        {"SELECT EXTRACT(YEAR FROM hiredate) FROM emp", {"EXTRACT [- FROM] | YEAR | hiredate"}},
        {"SELECT TRIM(a) FROM t", {"TRIM [- -] | a"}},
        {"SELECT TRIM(LEADING '0' FROM a) FROM t", {"TRIM [LEADING FROM] | '0' | a"}},
        {"SELECT TRIM('x' FROM a) FROM t", {"TRIM [- FROM] | 'x' | a"}},
        {"SELECT TRANSLATE(a, 'ab', 'xy') FROM t", {"TRANSLATE [- -] | a | 'ab' | 'xy'"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Calls(c.sql), c.calls) << c.sql;
}

TEST(SyntaxCalls, WhatFollowsTheParenthesisBelongsToTheCall)
{
    const std::vector<Case> cases = {
        {"SELECT RANK() OVER (PARTITION BY d ORDER BY s) FROM t", {"RANK [- -] ~ OVER (PARTITION BY d ORDER BY s)"}},
        {"SELECT LISTAGG(a, ',') WITHIN GROUP (ORDER BY a) FROM t", {"LISTAGG [- -] | a | ',' ~ WITHIN GROUP (ORDER BY a)"}},
        {"SELECT MAX(s) KEEP (DENSE_RANK FIRST ORDER BY d) FROM t", {"MAX [- -] | s ~ KEEP (DENSE_RANK FIRST ORDER BY d)"}},
        {"SELECT FIRST_VALUE(a) IGNORE NULLS OVER (ORDER BY b) FROM t", {"FIRST_VALUE [- -] | a ~ IGNORE NULLS OVER (ORDER BY b)"}},
        {"SELECT SUM(a) OVER (ORDER BY NVL(b, 0)) FROM t", {"SUM [- -] | a ~ OVER (ORDER BY NVL(b, 0))", "NVL [- -] | b | 0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Calls(c.sql), c.calls) << c.sql;
}

// A query among the sort keys of OVER, WITHIN GROUP or KEEP, or OVER's
// PARTITION BY, is a query block as anywhere, and its call is shown with it.
TEST(SyntaxCalls, QueriesInsideWhatFollowsTheParenthesis)
{
    const auto queries = [](const std::string& text) {
        return syntaxtest::DescribeParts(text, tidewell::SyntaxOptions{}, [](const std::u16string& sql, const SyntaxNode& n, std::vector<std::string>& out) {
            if (n.kind == SyntaxKind::Query) out.push_back(Text(sql, n.span));
        });
    };
    const std::vector<Case> cases = {
        {"SELECT RANK() OVER (ORDER BY (SELECT MAX(b) FROM u) DESC, a) FROM t",
         {"RANK [- -] ~ OVER (ORDER BY (SELECT MAX(b) FROM u) DESC, a)", "MAX [- -] | b"}},
        {"SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY (SELECT MAX(b) FROM u)) FROM t",
         {"PERCENTILE_CONT [- -] | 0.5 ~ WITHIN GROUP (ORDER BY (SELECT MAX(b) FROM u))", "MAX [- -] | b"}},
        {"SELECT MAX(a) KEEP (DENSE_RANK FIRST ORDER BY (SELECT UPPER(b) FROM u WHERE u.c = t.c)) FROM t",
         {"MAX [- -] | a ~ KEEP (DENSE_RANK FIRST ORDER BY (SELECT UPPER(b) FROM u WHERE u.c = t.c))", "UPPER [- -] | b"}},
        {"SELECT SUM(a) OVER (PARTITION BY (SELECT LOWER(b) FROM u) ORDER BY c) FROM t",
         {"SUM [- -] | a ~ OVER (PARTITION BY (SELECT LOWER(b) FROM u) ORDER BY c)", "LOWER [- -] | b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Calls(c.sql), c.calls) << c.sql;
        const std::vector<std::string> blocks = queries(c.sql);
        ASSERT_EQ(blocks.size(), 2u) << c.sql;
        EXPECT_EQ(blocks[1].rfind("(SELECT ", 0), 0u) << c.sql;
    }
}

// The calls are shown only when asked for, and the parts the other options
// show keep their places: a call that is a whole select item or sort key is
// inside that part, and SYS_CONNECT_BY_PATH keeps its arguments as its own.
TEST(SyntaxCalls, OnlyWhenAskedAndInsideTheOtherParts)
{
    EXPECT_EQ(Calls("SELECT UPPER(a) FROM t", false), std::vector<std::string>{});
    const std::string text = "SELECT SYS_CONNECT_BY_PATH(UPPER(a), '/') p FROM t CONNECT BY PRIOR id = pid ORDER BY LOWER(a)";
    const std::u16string sql(text.begin(), text.end());
    tidewell::SyntaxOptions options;
    options.expressions = options.values = options.calls = true;
    const std::optional<SyntaxNode> view = tidewell::ParseOracleSyntax(sql, options);
    ASSERT_TRUE(view);
    EXPECT_EQ(Calls(text), (std::vector<std::string>{"UPPER [- -] | a", "LOWER [- -] | a"}));
    const SyntaxNode& query = view->children.front();
    ASSERT_EQ(query.kind, SyntaxKind::Query);
    const SyntaxNode& item = query.children.front();
    ASSERT_EQ(item.kind, SyntaxKind::SelectItem);
    const SyntaxNode& path = item.children.front();
    ASSERT_EQ(path.kind, SyntaxKind::ConnectByPath);
    ASSERT_EQ(path.children.size(), 2u);
    EXPECT_EQ(path.children[0].kind, SyntaxKind::Other);
    EXPECT_EQ(Text(sql, path.children[0].span), "UPPER(a)");
    ASSERT_EQ(path.children[0].children.size(), 1u);
    EXPECT_EQ(path.children[0].children[0].kind, SyntaxKind::Call);
}

// Asking for the calls changes no other part: the operators, comparisons and
// columns inside a call's text are the same with or without them.
TEST(SyntaxCalls, OtherPartsTheSameWithOrWithoutCalls)
{
    const std::string text = "SELECT MAX(a || b) FROM t WHERE f(c) = 1";
    const std::u16string sql(text.begin(), text.end());
    const auto parts = [&](SyntaxKind kind, bool calls) {
        tidewell::SyntaxOptions options;
        options.expressions = options.values = true;
        options.calls = calls;
        const std::optional<SyntaxNode> view = tidewell::ParseOracleSyntax(sql, options);
        std::vector<std::string> out;
        if (!view) return out;
        const auto walk = [&](const auto& self, const SyntaxNode& n) -> void {
            if (n.kind == kind) out.push_back(Text(sql, n.span));
            for (const SyntaxNode& c : n.children) self(self, c);
        };
        walk(walk, *view);
        return out;
    };
    for (SyntaxKind kind : {SyntaxKind::Operators, SyntaxKind::Comparison, SyntaxKind::Column})
        EXPECT_EQ(parts(kind, true), parts(kind, false)) << int(kind);
    EXPECT_EQ(parts(SyntaxKind::Column, true), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace

// CALL's target is its call, shown whatever the options ask; INTO :bind is an
// IntoList holding the Bind. A CALL the grammar refuses has no view.
TEST(SyntaxCalls, CallStatementShowsItsTargetAndItsInto)
{
    const auto line = [](const std::u16string& sql, const SyntaxNode& n) -> std::string {
        switch (n.kind) {
        case SyntaxKind::Call: {
            std::string s = "call " + Text(sql, n.keyword);
            for (SyntaxSpan o : n.operands) s += " | " + Text(sql, o);
            return s;
        }
        case SyntaxKind::IntoList: return "into " + Text(sql, n.keyword);
        case SyntaxKind::Bind: return "bind " + Text(sql, n.span);
        default: return "";
        }
    };
    const std::vector<Case> cases = {
        {"CALL p()", {"call p"}},
        {"CALL scott.pkg.p(1, 'a' || b)", {"call scott.pkg.p | 1 | 'a' || b"}},
        {"CALL \"My\".p(f(x))", {"call \"My\".p | f(x)", "  call f | x"}},
        {"CALL f(:a) INTO :r", {"call f | :a", "into INTO", "  bind :r"}},
        {"call f() into :1;", {"call f", "into into", "  bind :1"}},
        {"CALL p", {"(no view)"}},
        {"CALL 42", {"(no view)"}},
        {"CALL p() INTO r", {"(no view)"}},
        {"CALL p() extra", {"(no view)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(syntaxtest::IndentedParts(c.sql, tidewell::SyntaxOptions{}, line), c.calls) << c.sql;
}
