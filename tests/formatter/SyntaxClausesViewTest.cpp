// The syntax view's parts of how a query orders and locks its rows, what a row
// change returns into, and the hierarchical operators beside PRIOR: each with
// its words and the parts within it, at any depth of the statement.
#include "tidewell/SyntaxView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

const char* KindName(SyntaxKind k)
{
    switch (k) {
    case SyntaxKind::SortItem: return "SortItem";
    case SyntaxKind::Nulls: return "Nulls";
    case SyntaxKind::ForUpdate: return "ForUpdate";
    case SyntaxKind::Wait: return "Wait";
    case SyntaxKind::Returning: return "Returning";
    case SyntaxKind::IntoList: return "IntoList";
    case SyntaxKind::ConnectByRoot: return "ConnectByRoot";
    case SyntaxKind::ConnectByPath: return "ConnectByPath";
    case SyntaxKind::Other: return "Other";
    case SyntaxKind::Name: return "Name";
    default: return nullptr;
    }
}

std::string Narrow(const std::u16string& s)
{
    return std::string(s.begin(), s.end());  // the texts below are ASCII
}

std::string Text(const std::u16string& text, tidewell::SyntaxSpan s)
{
    return Narrow(text.substr(size_t(s.begin), size_t(s.end - s.begin)));
}

// The parts of the kinds above, in the order of the text: Kind@keyword/op[text]{parts
// within}; the parts of other kinds are passed through. Others and Names show
// only within a part of the kinds above.
std::string Show(const SyntaxNode& n, const std::u16string& text, bool inside)
{
    std::string within;
    const char* name = KindName(n.kind);
    const bool shown = name && (inside || (n.kind != SyntaxKind::Other && n.kind != SyntaxKind::Name));
    for (const SyntaxNode& c : n.children) {
        const std::string part = Show(c, text, shown);
        if (!part.empty()) within += (within.empty() ? "" : " ") + part;
    }
    if (!shown) return within;
    std::string out = name;
    if (!n.keyword.empty()) out += "@" + Text(text, n.keyword);
    if (!n.op.empty()) out += "/" + Text(text, n.op);
    out += "[" + Text(text, n.span) + "]";
    if (!within.empty()) out += "{" + within + "}";
    return out;
}

std::string View(const std::u16string& text)
{
    const std::optional<SyntaxNode> v = tidewell::ParseOracleSyntax(text);
    return v ? Show(*v, text, false) : "none";
}

struct Case {
    const char16_t* sql;
    const char* view;
};

TEST(SyntaxClausesViewTest, SortKeysShowTheirDirectionAndNullsOrdering)
{
    const Case cases[] = {
        // An expression, a position and an alias; ASC, DESC and none written.
        {u"SELECT a x, b FROM t ORDER BY a + 1 DESC NULLS LAST, 2, x ASC NULLS FIRST",
         "SortItem/DESC[a + 1 DESC NULLS LAST]{Other[a + 1] Nulls@NULLS/LAST[NULLS LAST]} SortItem[2]{Other[2]} "
         "SortItem/ASC[x ASC NULLS FIRST]{Other[x] Nulls@NULLS/FIRST[NULLS FIRST]}"},
        // A set operation's keys, and those of a query within a FROM.
        {u"SELECT a FROM (SELECT a FROM t ORDER BY a nulls first) UNION SELECT b FROM u ORDER BY 1 DESC",
         "SortItem[a nulls first]{Other[a] Nulls@nulls/first[nulls first]} SortItem/DESC[1 DESC]{Other[1]}"},
        // ORDER SIBLINGS BY's keys are sort items too.
        {u"SELECT a FROM t START WITH b IS NULL CONNECT BY PRIOR a = b ORDER SIBLINGS BY a DESC",
         "SortItem/DESC[a DESC]{Other[a]}"},
    };
    for (const Case& c : cases) EXPECT_EQ(View(c.sql), c.view) << Narrow(c.sql);
}

TEST(SyntaxClausesViewTest, ForUpdateShowsItsColumnsAndItsWait)
{
    const Case cases[] = {
        {u"SELECT a FROM t FOR UPDATE", "ForUpdate@FOR[FOR UPDATE]"},
        {u"SELECT a FROM t e WHERE a = 1 ORDER BY a FOR UPDATE OF e.a, b WAIT 5",
         "SortItem[a]{Other[a]} ForUpdate@FOR[FOR UPDATE OF e.a, b WAIT 5]{Other[e.a]{Name[e] Name[a]} Other[b]{Name[b]} "
         "Wait@WAIT[WAIT 5]{Other[5]}}"},
        {u"SELECT a FROM t FOR UPDATE NOWAIT", "ForUpdate@FOR[FOR UPDATE NOWAIT]{Wait@NOWAIT[NOWAIT]}"},
        {u"SELECT a FROM t FOR UPDATE OF a SKIP LOCKED",
         "ForUpdate@FOR[FOR UPDATE OF a SKIP LOCKED]{Other[a]{Name[a]} Wait@SKIP[SKIP LOCKED]}"},
        // FOR READ ONLY locks nothing.
        {u"SELECT a FROM t FOR READ ONLY", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(View(c.sql), c.view) << Narrow(c.sql);
}

TEST(SyntaxClausesViewTest, ReturningShowsItsValuesAndTargets)
{
    const Case cases[] = {
        {u"UPDATE t SET a = 1 RETURNING a + 1, b INTO :x, :y",
         "Returning@RETURNING[RETURNING a + 1, b INTO :x, :y]{Other[a + 1] Other[b] IntoList@INTO[INTO :x, :y]{Other[:x] "
         "Other[:y]}}"},
        {u"DELETE FROM t WHERE a = 1 RETURNING a BULK COLLECT INTO :x",
         "Returning@RETURNING[RETURNING a BULK COLLECT INTO :x]{Other[a] IntoList@BULK[BULK COLLECT INTO :x]{Other[:x]}}"},
        {u"INSERT INTO t (a) VALUES (1) RETURNING a INTO v",
         "Returning@RETURNING[RETURNING a INTO v]{Other[a] IntoList@INTO[INTO v]{Other[v]{Name[v]}}}"},
    };
    for (const Case& c : cases) EXPECT_EQ(View(c.sql), c.view) << Narrow(c.sql);
}

TEST(SyntaxClausesViewTest, HierarchicalOperatorsShowTheirOperands)
{
    const Case cases[] = {
        {u"SELECT CONNECT_BY_ROOT a, CONNECT_BY_ROOT (a || b), SYS_CONNECT_BY_PATH(a || '-' || b, ''',') FROM t "
         u"START WITH b IS NULL CONNECT BY PRIOR a = b",
         "ConnectByRoot@CONNECT_BY_ROOT[CONNECT_BY_ROOT a]{Other[a]} "
         "ConnectByRoot@CONNECT_BY_ROOT[CONNECT_BY_ROOT (a || b)]{Other[(a || b)]} "
         "ConnectByPath@SYS_CONNECT_BY_PATH[SYS_CONNECT_BY_PATH(a || '-' || b, ''',')]{Other[a || '-' || b] Other[''',']}"},
        // In a query within another, and in a condition.
        {u"SELECT x FROM (SELECT sys_connect_by_path(a, '/') x FROM t CONNECT BY PRIOR a = b) "
         u"WHERE x IN (SELECT CONNECT_BY_ROOT a FROM t CONNECT BY PRIOR a = b)",
         "ConnectByPath@sys_connect_by_path[sys_connect_by_path(a, '/')]{Other[a] Other['/']} "
         "ConnectByRoot@CONNECT_BY_ROOT[CONNECT_BY_ROOT a]{Other[a]}"},
    };
    for (const Case& c : cases) EXPECT_EQ(View(c.sql), c.view) << Narrow(c.sql);
}

}  // namespace
