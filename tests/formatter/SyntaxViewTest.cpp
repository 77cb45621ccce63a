// The public syntax view of an Oracle statement: the parts it names, where
// each stands in the text, and which part holds which, as a program outside
// the library reads them through include/tidewell/SyntaxView.h alone.
#include "tidewell/SyntaxView.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

const char* KindName(SyntaxKind k)
{
    switch (k) {
    case SyntaxKind::Statement: return "Statement";
    case SyntaxKind::Other: return "Other";
    case SyntaxKind::Query: return "Query";
    case SyntaxKind::SetOperation: return "SetOperation";
    case SyntaxKind::Update: return "Update";
    case SyntaxKind::Delete: return "Delete";
    case SyntaxKind::From: return "From";
    case SyntaxKind::Where: return "Where";
    case SyntaxKind::Hierarchy: return "Hierarchy";
    case SyntaxKind::GroupBy: return "GroupBy";
    case SyntaxKind::Having: return "Having";
    case SyntaxKind::OrderBy: return "OrderBy";
    case SyntaxKind::Target: return "Target";
    case SyntaxKind::Alias: return "Alias";
    case SyntaxKind::And: return "And";
    case SyntaxKind::Comparison: return "Comparison";
    case SyntaxKind::Between: return "Between";
    case SyntaxKind::Insert: return "Insert";
    case SyntaxKind::Merge: return "Merge";
    case SyntaxKind::With: return "With";
    case SyntaxKind::Source: return "Source";
    case SyntaxKind::On: return "On";
    case SyntaxKind::WhenMatched: return "WhenMatched";
    case SyntaxKind::WhenNotMatched: return "WhenNotMatched";
    case SyntaxKind::Assignment: return "Assignment";
    case SyntaxKind::Columns: return "Columns";
    case SyntaxKind::Values: return "Values";
    case SyntaxKind::When: return "When";
    case SyntaxKind::Else: return "Else";
    case SyntaxKind::Into: return "Into";
    case SyntaxKind::Condition: return "Condition";
    case SyntaxKind::SelectItem: return "SelectItem";
    case SyntaxKind::SortItem: return "SortItem";
    case SyntaxKind::Parenthesis: return "Parenthesis";
    case SyntaxKind::List: return "List";
    case SyntaxKind::Rollup: return "Rollup";
    case SyntaxKind::Cube: return "Cube";
    case SyntaxKind::GroupingSets: return "GroupingSets";
    case SyntaxKind::Name: return "Name";
    case SyntaxKind::AlterSession: return "AlterSession";
    case SyntaxKind::Setting: return "Setting";
    case SyntaxKind::Table: return "Table";
    case SyntaxKind::Subquery: return "Subquery";
    case SyntaxKind::Join: return "Join";
    case SyntaxKind::Using: return "Using";
    case SyntaxKind::OuterJoin: return "OuterJoin";
    case SyntaxKind::StartWith: return "StartWith";
    case SyntaxKind::ConnectBy: return "ConnectBy";
    case SyntaxKind::Prior: return "Prior";
    case SyntaxKind::Returning: return "Returning";
    case SyntaxKind::Pivot: return "Pivot";
    case SyntaxKind::Unpivot: return "Unpivot";
    case SyntaxKind::Offset: return "Offset";
    case SyntaxKind::Fetch: return "Fetch";
    case SyntaxKind::Percent: return "Percent";
    case SyntaxKind::WithTies: return "WithTies";
    case SyntaxKind::Or: return "Or";
    case SyntaxKind::In: return "In";
    case SyntaxKind::Column: return "Column";
    case SyntaxKind::Operators: return "Operators";
    case SyntaxKind::Nulls: return "Nulls";
    case SyntaxKind::ForUpdate: return "ForUpdate";
    case SyntaxKind::Wait: return "Wait";
    case SyntaxKind::IntoList: return "IntoList";
    case SyntaxKind::ConnectByRoot: return "ConnectByRoot";
    case SyntaxKind::ConnectByPath: return "ConnectByPath";
    case SyntaxKind::ScalarQuery: return "ScalarQuery";
    case SyntaxKind::Quantified: return "Quantified";
    case SyntaxKind::Escape: return "Escape";
    case SyntaxKind::Compared: return "Compared";
    }
    return "?";
}

std::string Narrow(const std::u16string& s)
{
    return std::string(s.begin(), s.end());  // the texts below are ASCII
}

// Kind, then the opening word after "@" and the text in brackets, for parts
// the view places by a word or whose text is short; children in braces.
std::string Show(const SyntaxNode& n, const std::u16string& text)
{
    std::string out = KindName(n.kind);
    if (!n.keyword.empty()) out += "@" + Narrow(text.substr(size_t(n.keyword.begin), size_t(n.keyword.end - n.keyword.begin)));
    const std::u16string covered = text.substr(size_t(n.span.begin), size_t(n.span.end - n.span.begin));
    if (n.kind != SyntaxKind::Statement && covered.size() <= 24) out += "[" + Narrow(covered) + "]";
    if (!n.children.empty()) {
        out += "{";
        for (size_t i = 0; i < n.children.size(); ++i) out += (i ? " " : "") + Show(n.children[i], text);
        out += "}";
    }
    return out;
}

std::string View(const std::u16string& text, bool expressions = false)
{
    tidewell::SyntaxOptions options;
    options.expressions = expressions;
    const std::optional<SyntaxNode> v = tidewell::ParseOracleSyntax(text, options);
    return v ? Show(*v, text) : "none";
}

TEST(SyntaxViewTest, PartsNestByTheTextTheyCover)
{
    struct Case {
        const char16_t* sql;
        const char* view;
    };
    const Case cases[] = {
        {u"SELECT DISTINCT a FROM t WHERE x = 1 AND y BETWEEN 1 AND 2 ORDER BY a",
         "Statement{Query@SELECT{SelectItem[a] From@FROM[t]{Table[t]{Name[t]}} Where@WHERE{And{Comparison[x = 1] "
         "Between[y BETWEEN 1 AND 2]}} OrderBy@ORDER[a]{SortItem[a]{Other[a]}}}}"},
        // A chain of AND is one part, its terms side by side; a bracketed one is a term.
        {u"SELECT a FROM t WHERE x = 1 AND y = 2 AND (z = 3 AND w = 4) AND v = 5",
         "Statement{Query@SELECT{SelectItem[a] From@FROM[t]{Table[t]{Name[t]}} Where@WHERE{And{Comparison[x = 1] "
         "Comparison[y = 2] Other[(z = 3 AND w = 4)] Comparison[v = 5]}}}}"},
        // Queries at every depth are taken apart: in FROM, in a condition, in a select list, in a WITH entry.
        {u"SELECT a FROM (SELECT b FROM u WHERE c = 2) WHERE a = 1",
         "Statement{Query@SELECT{SelectItem[a] From@FROM{Subquery{Query@SELECT{SelectItem[b] From@FROM[u]{Table[u]{Name[u]}} "
         "Where@WHERE[c = 2]{Comparison[c = 2]}}}} Where@WHERE[a = 1]{Comparison[a = 1]}}}"},
        {u"SELECT a FROM t WHERE x IN (SELECT b FROM u WHERE c = 2)",
         "Statement{Query@SELECT{SelectItem[a] From@FROM[t]{Table[t]{Name[t]}} Where@WHERE{Other{Query@SELECT{SelectItem[b] "
         "From@FROM[u]{Table[u]{Name[u]}} Where@WHERE[c = 2]{Comparison[c = 2]}}}}}}"},
        {u"WITH w AS (SELECT a FROM t) SELECT (SELECT MAX(b) FROM u) m FROM w x WHERE EXISTS (SELECT 1 FROM v)",
         "Statement{Query@SELECT{With@WITH{Query@SELECT[(SELECT a FROM t)]{SelectItem[a] From@FROM[t]{Table[t]{Name[t]}}}} "
         "SelectItem[(SELECT MAX(b) FROM u) m]{Query@SELECT[(SELECT MAX(b) FROM u)]{SelectItem[MAX(b)] "
         "From@FROM[u]{Table[u]{Name[u]}}} Alias[m]} From@FROM[w x]{Table[w x]{Name[w] Alias[x]}} "
         "Where@WHERE[EXISTS (SELECT 1 FROM v)]{Other[EXISTS (SELECT 1 FROM v)]{Query@SELECT[(SELECT 1 FROM v)]{SelectItem[1] "
         "From@FROM[v]{Table[v]{Name[v]}}}}}}}"},
        {u"SELECT a FROM t WHERE a = 1 UNION SELECT b FROM u",
         "Statement{SetOperation{Query@SELECT{SelectItem[a] From@FROM[t]{Table[t]{Name[t]}} Where@WHERE[a = 1]{Comparison[a = 1]}} "
         "Query@SELECT[SELECT b FROM u]{SelectItem[b] From@FROM[u]{Table[u]{Name[u]}}}}}"},
        // PIVOT and UNPIVOT over their source: aggregates or value columns, FOR columns, IN items, the result's alias.
        {u"SELECT * FROM (SELECT a, b FROM t) s PIVOT (SUM(a) AS x, COUNT(*) FOR b IN (1 AS one, (2, 3))) p",
         "Statement{Query@SELECT{SelectItem[*] From@FROM{Pivot@PIVOT{Subquery[(SELECT a, b FROM t) s]{Query@SELECT[(SELECT a, b "
         "FROM t)]{SelectItem[a] SelectItem[b] From@FROM[t]{Table[t]{Name[t]}}} Alias[s]} SelectItem[SUM(a) AS x]{Other[SUM(a)] "
         "Alias[x]} SelectItem[COUNT(*)]{Other[COUNT(*)]} Columns@FOR[FOR b]{Other[b]{Name[b]}} Values@IN[IN (1 AS one, (2, 3))]{"
         "SelectItem[1 AS one]{Other[1] Alias[one]} SelectItem[(2, 3)]{Other[2] Other[3]}} Alias[p]}}}}"},
        {u"SELECT * FROM t UNPIVOT INCLUDE NULLS ((v, w) FOR (k, l) IN ((a, b) AS ('A', 1), (c, d)))",
         "Statement{Query@SELECT{SelectItem[*] From@FROM{Unpivot@UNPIVOT{Table[t]{Name[t]} Columns[(v, w)]{Other[v]{Name[v]} "
         "Other[w]{Name[w]}} Columns@FOR[FOR (k, l)]{Other[k]{Name[k]} Other[l]{Name[l]}} Values@IN{SelectItem[(a, b) AS ('A', 1)]{"
         "Other[a] Other[b] Alias['A'] Alias[1]} SelectItem[(c, d)]{Other[c] Other[d]}}}}}}"},
        // Row sources: tables with their aliases, ANSI joins, and the columns marked (+) for old-style outer joins.
        {u"SELECT d.x, e.y FROM hr.dept d, emp e WHERE d.id = e.dept(+) AND e.k (+) = 1",
         "Statement{Query@SELECT{SelectItem[d.x] SelectItem[e.y] From@FROM[hr.dept d, emp e]{Table[hr.dept d]{Name[hr] "
         "Name[dept] Alias[d]} Table[emp e]{Name[emp] Alias[e]}} Where@WHERE{And{Comparison[d.id = e.dept(+)]{"
         "OuterJoin@(+)[e.dept(+)]{Name[e] Name[dept]}} Comparison[e.k (+) = 1]{OuterJoin@(+)[e.k (+)]{Name[e] Name[k]}}}}}}"},
        // A table over a link has no names; a row source the view does not tell apart is an Other.
        {u"SELECT 1 FROM dept d JOIN emp e ON d.id = e.dept LEFT OUTER JOIN pay USING (id), tab@link, TABLE(f(1)) z",
         "Statement{Query@SELECT{SelectItem[1] From@FROM{Join{Join{Table[dept d]{Name[dept] Alias[d]} Table[emp e]{Name[emp] "
         "Alias[e]} On@ON[ON d.id = e.dept]{Comparison[d.id = e.dept]}} Table[pay]{Name[pay]} Using@USING[USING (id)]{Name[id]}} "
         "Table[tab@link] Other[TABLE(f(1)) z]{Alias[z]}}}}"},
        {u"SELECT 1 FROM a, (b CROSS JOIN c) bc WHERE a.s.t.c(+) = bc.c",
         "Statement{Query@SELECT{SelectItem[1] From@FROM[a, (b CROSS JOIN c) bc]{Table[a]{Name[a]} Join[(b CROSS JOIN c) bc]{"
         "Join[b CROSS JOIN c]{Table[b]{Name[b]} Table[c]{Name[c]}} Alias[bc]}} Where@WHERE[a.s.t.c(+) = bc.c]{"
         "Comparison[a.s.t.c(+) = bc.c]{OuterJoin@(+)[a.s.t.c(+)]}}}}"},
        {u"UPDATE scott.emp e SET sal = 1 WHERE empno = 2",
         "Statement{Update{Target[scott.emp]{Name[scott] Name[emp]} Alias[e] Assignment[sal = 1]{Other[sal]{Name[sal]} Other[1]} "
         "Where@WHERE[empno = 2]{Comparison[empno = 2]}}}"},
        // SET items: a column and its value, or a column list given a query's row.
        {u"UPDATE emp SET e.a = DEFAULT, (b, c) = (SELECT 1, 2 FROM dual) RETURNING a INTO :x",
         "Statement{Update{Target[emp]{Name[emp]} Assignment[e.a = DEFAULT]{Other[e.a]{Name[e] Name[a]} Other[DEFAULT]} "
         "Assignment{Columns[(b, c)]{Other[b]{Name[b]} Other[c]{Name[c]}} Other[(SELECT 1, 2 FROM dual)]{"
         "Query@SELECT[(SELECT 1, 2 FROM dual)]{SelectItem[1] SelectItem[2] From@FROM[dual]{Table[dual]{Name[dual]}}}}} "
         "Returning@RETURNING[RETURNING a INTO :x]{Other[a] IntoList@INTO[INTO :x]{Other[:x]}}}}"},
        // An INSERT into one table: its column list, then its VALUES or its query.
        {u"INSERT INTO hr.emp x (a, x.b) VALUES (1, DEFAULT)",
         "Statement{Insert@INSERT{Target[hr.emp]{Name[hr] Name[emp]} Alias[x] Columns@([(a, x.b)]{Other[a]{Name[a]} "
         "Other[x.b]{Name[x] Name[b]}} Values@VALUES[(1, DEFAULT)]{Other[1] Other[DEFAULT]}}}"},
        {u"INSERT INTO t VALUES ((SELECT 1 FROM u))",
         "Statement{Insert@INSERT{Target[t]{Name[t]} Values@VALUES[((SELECT 1 FROM u))]{Other[(SELECT 1 FROM u)]{"
         "Query@SELECT[(SELECT 1 FROM u)]{SelectItem[1] From@FROM[u]{Table[u]{Name[u]}}}}}}}"},
        {u"INSERT INTO t SELECT a FROM u",
         "Statement{Insert@INSERT{Target[t]{Name[t]} Query@SELECT[SELECT a FROM u]{SelectItem[a] From@FROM[u]{Table[u]{Name[u]}}}}}"},
        {u"DELETE FROM emp WHERE ROWNUM <= 3",
         "Statement{Delete{Target[emp]{Name[emp]} Where@WHERE[ROWNUM <= 3]{Comparison[ROWNUM <= 3]}}}"},
        {u"DELETE FROM \"Sales\".\"Q1\" q", "Statement{Delete{Target[\"Sales\".\"Q1\"]{Name[\"Sales\"] Name[\"Q1\"]} Alias[q]}}"},
        // A target that is no plain [schema.]table has no names; a query there is a block of its own.
        {u"DELETE FROM (SELECT a FROM t) WHERE a = 1",
         "Statement{Delete{Target[(SELECT a FROM t)]{Query@SELECT[(SELECT a FROM t)]{SelectItem[a] From@FROM[t]{Table[t]{Name[t]}}}} "
         "Where@WHERE[a = 1]{Comparison[a = 1]}}}"},
        // A hierarchy: its two clauses in the order written, and the PRIOR operands of CONNECT BY.
        {u"SELECT ename FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr ORDER SIBLINGS BY ename",
         "Statement{Query@SELECT{SelectItem[ename] From@FROM[emp]{Table[emp]{Name[emp]}} Hierarchy{StartWith@START[START WITH "
         "mgr IS NULL]{Other[mgr IS NULL]} ConnectBy@CONNECT{Comparison[PRIOR empno = mgr]{Prior@PRIOR[PRIOR empno]{"
         "Other[empno]}}}} OrderBy@ORDER[ename]{SortItem[ename]{Other[ename]}}}}"},
        // PRIOR binds its operand as a sign does.
        {u"SELECT 1 FROM t CONNECT BY NOCYCLE a = PRIOR (b + 1) * 2 AND c > 0 START WITH d = 1 GROUP BY e HAVING 1 = 1",
         "Statement{Query@SELECT{SelectItem[1] From@FROM[t]{Table[t]{Name[t]}} Hierarchy{ConnectBy@CONNECT{And{"
         "Comparison[a = PRIOR (b + 1) * 2]{Prior@PRIOR[PRIOR (b + 1)]{Other[(b + 1)]}} Comparison[c > 0]}} "
         "StartWith@START[START WITH d = 1]{Comparison[d = 1]}} GroupBy@GROUP[e] Having@HAVING[1 = 1]}}"},
        // The row-limiting clause: OFFSET and FETCH with their counts, of a query block or a set
        // operation (a query in a count is not taken apart).
        {u"SELECT a FROM t ORDER BY a OFFSET :n + 1 ROWS FETCH NEXT (SELECT 2 FROM u) PERCENT ROWS WITH TIES",
         "Statement{Query@SELECT{SelectItem[a] From@FROM[t]{Table[t]{Name[t]}} OrderBy@ORDER[a]{SortItem[a]{Other[a]}} "
         "Offset@OFFSET[OFFSET :n + 1 ROWS]{Other[:n + 1]} Fetch@FETCH{Other[(SELECT 2 FROM u)] Percent[PERCENT] "
         "WithTies@WITH[WITH TIES]}}}"},
        {u"SELECT a FROM t UNION SELECT b FROM u FETCH FIRST ROW ONLY",
         "Statement{SetOperation{Query@SELECT[SELECT a FROM t]{SelectItem[a] From@FROM[t]{Table[t]{Name[t]}}} "
         "Query@SELECT[SELECT b FROM u]{SelectItem[b] From@FROM[u]{Table[u]{Name[u]}}} Fetch@FETCH[FETCH FIRST ROW ONLY]}}"},
        {u"SELECT FROM WHERE", "none"},
        {u"SELECT 1 FROM dual; SELECT 2 FROM dual", "none"},
        // Session settings: each name = value, and the text that reads as none.
        {u"ALTER SESSION SET current_schema = hr;",
         "Statement{AlterSession@ALTER{Setting[current_schema = hr]{Name[current_schema] Other[hr]}}}"},
        {u"alter session set NLS_DATE_FORMAT='YYYY' time_zone = '+01:00'",
         "Statement{AlterSession@alter{Setting[NLS_DATE_FORMAT='YYYY']{Name[NLS_DATE_FORMAT] Other['YYYY']} "
         "Setting[time_zone = '+01:00']{Name[time_zone] Other['+01:00']}}}"},
        {u"ALTER SESSION SET current_schema = a b", "Statement{AlterSession@ALTER{Setting[current_schema = a]{Name[current_schema] Other[a]} Other[b]}}"},
        {u"ALTER SESSION ENABLE PARALLEL DML", "Statement{AlterSession@ALTER{Other[ENABLE PARALLEL DML]}}"},
    };
    for (const Case& c : cases) EXPECT_EQ(View(c.sql), c.view) << Narrow(c.sql);
}

// Asked for them, the view also names the parts within expressions: the
// names read as values, OR chains and IN conditions.
TEST(SyntaxViewTest, ExpressionPartsWhenAsked)
{
    struct Case {
        const char16_t* sql;
        const char* view;
    };
    const Case cases[] = {
        {u"SELECT d.x FROM dept d, emp e WHERE d.id = e.dept(+) AND (e.k = 1 OR e.k IN (2, 3) OR LEVEL > 1)",
         "Statement{Query@SELECT{SelectItem[d.x]{Column[d.x]{Name[d] Name[x]}} From@FROM[dept d, emp e]{Table[dept d]{"
         "Name[dept] Alias[d]} Table[emp e]{Name[emp] Alias[e]}} Where@WHERE{And{Comparison[d.id = e.dept(+)]{"
         "Column[d.id]{Name[d] Name[id]} OuterJoin@(+)[e.dept(+)]{Name[e] Name[dept]}} Other{Or@OR{Column[e.k]{Name[e] "
         "Name[k]} In@IN[e.k IN (2, 3)]{Column[e.k]{Name[e] Name[k]}} Column[LEVEL]{Name[LEVEL]}}}}}}}"},
        // A query within an IN; a name of a call's arguments, not the call's own.
        {u"SELECT 1 FROM t WHERE s.nextval IN (SELECT UPPER(x) FROM u) OR d = 1",
         "Statement{Query@SELECT{SelectItem[1] From@FROM[t]{Table[t]{Name[t]}} Where@WHERE{Other{Or@OR{In@IN{"
         "Column[s.nextval]{Name[s] Name[nextval]} Query@SELECT[(SELECT UPPER(x) FROM u)]{SelectItem[UPPER(x)]{"
         "Column[x]{Name[x]}} From@FROM[u]{Table[u]{Name[u]}}}} Column[d]{Name[d]}}}}}}"},
        // A column written into holds its Names already.
        {u"UPDATE emp SET a = b", "Statement{Update[UPDATE emp SET a = b]{Target[emp]{Name[emp]} Assignment[a = b]{Other[a]{Name[a]} Other[b]{Column[b]{Name[b]}}}}}"},
    };
    for (const Case& c : cases) EXPECT_EQ(View(c.sql, true), c.view) << Narrow(c.sql);
}

// The first part of a kind, depth first.
const SyntaxNode* Find(const SyntaxNode& n, SyntaxKind kind)
{
    if (n.kind == kind) return &n;
    for (const SyntaxNode& c : n.children)
        if (const SyntaxNode* f = Find(c, kind)) return f;
    return nullptr;
}

// A condition's term, or a select item, is told a condition or a value.
TEST(SyntaxViewTest, ConditionsAreToldFromValues)
{
    struct Case {
        const char16_t* sql;
        SyntaxKind holder;  // the part whose first child is the condition (SelectItem: the item itself)
        bool condition;
    };
    const Case cases[] = {
        {u"SELECT 1 FROM t CONNECT BY PRIOR a = b", SyntaxKind::ConnectBy, true},
        {u"SELECT 1 FROM t CONNECT BY LEVEL", SyntaxKind::ConnectBy, false},
        {u"SELECT 1 FROM t CONNECT BY PRIOR a = b AND LEVEL", SyntaxKind::ConnectBy, false},
        {u"SELECT 1 FROM t CONNECT BY NOT (PRIOR a = b OR c IS NULL)", SyntaxKind::ConnectBy, true},
        {u"SELECT 1 FROM t CONNECT BY CASE WHEN PRIOR a = b THEN 1 END", SyntaxKind::ConnectBy, false},
        {u"SELECT 1 FROM t WHERE REGEXP_LIKE(a, 'x') AND b NOT LIKE 'y%'", SyntaxKind::Where, true},
        {u"SELECT 1 FROM t WHERE EXISTS (SELECT 1 FROM u) AND a IN (1, 2) AND a BETWEEN 1 AND 2", SyntaxKind::Where, true},
        {u"SELECT 1 FROM t CONNECT BY 1 + LEVEL", SyntaxKind::ConnectBy, false},
        {u"SELECT 1 FROM t WHERE a + 1", SyntaxKind::Where, false},
        {u"SELECT a > 1 FROM t", SyntaxKind::SelectItem, true},
        {u"SELECT a + 1 x FROM t", SyntaxKind::SelectItem, false},
    };
    for (const Case& c : cases) {
        const std::optional<SyntaxNode> v = tidewell::ParseOracleSyntax(c.sql);
        ASSERT_TRUE(v) << Narrow(c.sql);
        const SyntaxNode* holder = Find(*v, c.holder);
        ASSERT_TRUE(holder) << Narrow(c.sql);
        const SyntaxNode* term = c.holder == SyntaxKind::SelectItem ? holder : holder->children.empty() ? nullptr : &holder->children.front();
        ASSERT_TRUE(term) << Narrow(c.sql);
        EXPECT_EQ(term->condition, c.condition) << Narrow(c.sql);
    }
}

// Each chain of operators under n, as its operands in brackets between its operators.
void Chains(const SyntaxNode& n, const std::u16string& text, std::vector<std::string>& out)
{
    auto at = [&](tidewell::SyntaxSpan s) { return Narrow(text.substr(size_t(s.begin), size_t(s.end - s.begin))); };
    if (n.kind == SyntaxKind::Operators) {
        std::string chain = "[" + at(n.operands.front()) + "]";
        for (size_t i = 0; i < n.operators.size() && i + 1 < n.operands.size(); ++i)
            chain += " " + at(n.operators[i]) + " [" + at(n.operands[i + 1]) + "]";
        out.push_back(chain);
    }
    for (const SyntaxNode& c : n.children) Chains(c, text, out);
}

// The binary operators || + - * / are chains read from the left, each with
// its operands' texts: a right operand with operators of its own is a chain
// of its own, and a chain stays one part however long it is.
TEST(SyntaxViewTest, OperatorChainsWithTheirOperands)
{
    struct Case {
        const char16_t* sql;
        std::vector<std::string> chains;
    };
    const Case cases[] = {
        {u"SELECT a * b + c || 'x' FROM t", {"[a] * [b] + [c] || ['x']"}},
        {u"SELECT 1 - (2 - 3), a + b * c FROM t", {"[1] - [(2 - 3)]", "[2] - [3]", "[a] + [b * c]", "[b] * [c]"}},
        {u"SELECT -a / 2 FROM t WHERE x || y = UPPER(z || 'q')", {"[-a] / [2]", "[x] || [y]", "[z] || ['q']"}},
        {u"UPDATE t SET a = a + 1, b = c || d", {"[a] + [1]", "[c] || [d]"}},
        {u"SELECT COUNT(*), t.* FROM t", {}},
    };
    for (const Case& c : cases) {
        tidewell::SyntaxOptions options;
        options.expressions = true;
        const std::optional<SyntaxNode> v = tidewell::ParseOracleSyntax(c.sql, options);
        ASSERT_TRUE(v) << Narrow(c.sql);
        std::vector<std::string> chains;
        Chains(*v, c.sql, chains);
        EXPECT_EQ(chains, c.chains) << Narrow(c.sql);
    }
    // Not asked for, none is shown.
    std::vector<std::string> none;
    Chains(*tidewell::ParseOracleSyntax(u"SELECT a + b FROM t"), u"SELECT a + b FROM t", none);
    EXPECT_TRUE(none.empty());
    // A long chain is one part, not a nest of them.
    std::u16string sum = u"SELECT 1";
    for (int i = 0; i < 2000; ++i) sum += u" + 1";
    sum += u" FROM dual";
    tidewell::SyntaxOptions options;
    options.expressions = true;
    const std::optional<SyntaxNode> v = tidewell::ParseOracleSyntax(sum, options);
    ASSERT_TRUE(v);
    std::vector<std::string> chains;
    Chains(*v, sum, chains);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains.front().size(), std::string("[1]").size() + 2000 * std::string(" + [1]").size());
}

std::vector<std::string> ChainsOf(const std::u16string& sql)
{
    tidewell::SyntaxOptions options;
    options.expressions = true;
    const std::optional<SyntaxNode> v = tidewell::ParseOracleSyntax(sql, options);
    std::vector<std::string> chains;
    if (v) Chains(*v, sql, chains);
    else chains.push_back("(not read)");
    return chains;
}

TEST(SyntaxViewTest, ConcatenationIsAsTightAsAdditionAndChainsFromTheLeft)
{
    struct Case {
        const char16_t* sql;
        std::vector<std::string> chains;
    };
    const Case cases[] = {
        {u"SELECT 1 + 2 || 3 FROM dual", {"[1] + [2] || [3]"}},
        {u"SELECT 'a' || 1 - 2 FROM dual", {"['a'] || [1] - [2]"}},
        {u"SELECT a || b * c - d FROM t", {"[a] || [b * c] - [d]", "[b] * [c]"}},
        {u"SELECT a / b / c, a - (b - c) FROM t", {"[a] / [b] / [c]", "[a] - [(b - c)]", "[b] - [c]"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ChainsOf(c.sql), c.chains) << Narrow(c.sql);
}

TEST(SyntaxViewTest, ChainsWhereverTheyStand)
{
    struct Case {
        const char16_t* sql;
        std::vector<std::string> chains;
    };
    const Case cases[] = {
        {u"SELECT CASE WHEN a + 1 > 2 THEN b || c ELSE d END FROM t", {"[a] + [1]", "[b] || [c]"}},
        {u"SELECT NVL(a * 2, b - 1), SUBSTR(c || d, 1 + 1) FROM t", {"[a] * [2]", "[b] - [1]", "[c] || [d]", "[1] + [1]"}},
        {u"SELECT x FROM t WHERE y IN (SELECT a / b FROM u)", {"[a] / [b]"}},
        {u"SELECT (SELECT MAX(a) FROM u) + 1 FROM dual", {"[(SELECT MAX(a) FROM u)] + [1]"}},
        {u"SELECT :a || :b, NULL + 1, SYSDATE - DATE '2024-01-01' FROM dual",
         {"[:a] || [:b]", "[NULL] + [1]", "[SYSDATE] - [DATE '2024-01-01']"}},
        {u"INSERT INTO t (a) VALUES (1 - 2 / 3)", {"[1] - [2 / 3]", "[2] / [3]"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ChainsOf(c.sql), c.chains) << Narrow(c.sql);
}

TEST(SyntaxViewTest, ThousandsOfConcatenationsAreOneChain)
{
    std::u16string sql = u"SELECT a";
    for (int i = 0; i < 5000; ++i) sql += u" || a";
    sql += u" FROM t";
    const std::vector<std::string> chains = ChainsOf(sql);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains.front().size(), std::string("[a]").size() + 5000 * std::string(" || [a]").size());
}

std::string Detailed(const std::u16string& text)
{
    const std::optional<tidewell::SyntaxTree> v = tidewell::ParseOracleStatement(text);
    return v ? Show(v->root, text) : "none";
}

// The detailed view of the statements a program plans from their parts.
TEST(SyntaxViewTest, DetailedViewNamesThePartsOfAStatement)
{
    struct Case {
        const char16_t* sql;
        const char* view;
    };
    const Case cases[] = {
        {u"MERGE INTO emp e USING src s ON (e.id = s.id) WHEN MATCHED THEN UPDATE SET e.n = s.n DELETE WHERE e.n = 0 "
         u"WHEN NOT MATCHED THEN INSERT (id, n) VALUES (s.id, s.n)",
         "Statement{Merge[MERGE]{Target@INTO[emp] Alias[e] Source@USING[ src s ] On@ON[(e.id = s.id)] "
         "WhenMatched@WHEN[WHEN]{Update[e.n = s.n]{Assignment[e.n = s.n]{Other[e.n] Other[s.n]} "
         "Delete@DELETE[DELETE]{Condition[e.n = 0]}}} WhenNotMatched@WHEN[WHEN]{Insert[id, n]{Columns[(id, n)] "
         "Values[(s.id, s.n)]}}}}"},
        // Without a column list the values fill every column in order.
        {u"MERGE INTO emp e USING src s ON (e.id = s.id) WHEN NOT MATCHED THEN INSERT VALUES (s.id, s.n)",
         "Statement{Merge[MERGE]{Target@INTO[emp] Alias[e] Source@USING[ src s ] On@ON[(e.id = s.id)] "
         "WhenNotMatched@WHEN[WHEN]{Insert[s.id, s.n]{Values[(s.id, s.n)]}}}}"},
        {u"INSERT FIRST WHEN a > 1 THEN INTO t1 (x) VALUES (a) ELSE INTO t2 SELECT a FROM src",
         "Statement{Insert@FIRST{When@WHEN{Condition[a > 1] "
         "Into[INTO t1 (x) VALUES (a)]{Target[t1] Columns[x] Values[a]}} Else@ELSE[ELSE]{Into[INTO t2]{Target[t2]}} "
         "Query[SELECT a FROM src]}}"},
        {u"SELECT DISTINCT a, SUM(b) s FROM t GROUP BY ROLLUP (a, (b, c)) HAVING COUNT(*) > 1 ORDER BY 1 DESC",
         "Statement{Query@SELECT{SelectItem[a]{Other[a]} SelectItem[SUM(b) s]{Other[SUM(b)] Alias[s]} From@FROM[t] "
         "GroupBy@GROUP[ROLLUP (a, (b, c))]{Rollup[ROLLUP (a, (b, c))]{Parenthesis[(a, (b, c))]{List[a, (b, c)]{Other[a] "
         "Parenthesis[(b, c)]{List[b, c]{Other[b] Other[c]}}}}}} Having@HAVING[COUNT(*) > 1] "
         "OrderBy@ORDER[1 DESC]{SortItem[1 DESC]{Other[1]}}}}"},
        // Statements the view does not take apart, and a plain INSERT, show no parts.
        {u"UPDATE emp SET sal = 1", "Statement"},
        {u"INSERT INTO emp VALUES (1)", "Statement"},
        {u"SELECT FROM WHERE", "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(Detailed(c.sql), c.view) << Narrow(c.sql);
}

// The tokens of the detailed view: words and symbols in order, no blanks or comments.
TEST(SyntaxViewTest, DetailedViewListsTheTokens)
{
    const std::u16string text = u"SELECT a /* note */ FROM t;";
    const std::optional<tidewell::SyntaxTree> v = tidewell::ParseOracleStatement(text);
    ASSERT_TRUE(v);
    std::vector<std::string> words;
    for (const tidewell::SyntaxSpan& t : v->tokens)
        words.push_back(Narrow(text.substr(size_t(t.begin), size_t(t.end - t.begin))));
    EXPECT_EQ(words, (std::vector<std::string>{"SELECT", "a", "FROM", "t", ";"}));
}

std::string Words(const std::u16string& text)
{
    static const char* const kinds[] = {"name", "quoted", "string", "number", "bind", "symbol"};
    std::string out;
    for (const tidewell::SyntaxWord& w : tidewell::ScanOracleWords(text))
        out += std::string(out.empty() ? "" : " ") + kinds[int(w.kind)] + ":" +
               Narrow(text.substr(size_t(w.span.begin), size_t(w.span.end - w.span.begin)));
    return out;
}

// The words of any text, parsed or not, placed in the text as given.
TEST(SyntaxViewTest, WordsOfAnyText)
{
    struct Case {
        const char16_t* text;
        const char* words;
    };
    const Case cases[] = {
        {u"SELECT e.ename, :dept FROM scott.emp e WHERE x = :1 -- note",
         "name:SELECT name:e symbol:. name:ename symbol:, bind::dept name:FROM name:scott symbol:. name:emp name:e "
         "name:WHERE name:x symbol:= bind::1"},
        {u"BEGIN\r\n  :out := 'it''s';\n  /* :no */ x := \"Mixed Name\" || 1.5e3;\rEND;",
         "name:BEGIN bind::out symbol::= string:'it''s' symbol:; name:x symbol::= quoted:\"Mixed Name\" symbol:|| "
         "number:1.5e3 symbol:; name:END symbol:;"},
        {u"SELECT q'[a ':b' c]', N'x' FROM dual", "name:SELECT string:q'[a ':b' c]' symbol:, string:N'x' name:FROM name:dual"},
        {u"SELECT 'unfinished", "name:SELECT string:'unfinished"},
        {u":new.sal := :OLD.\"Sal\" + new.x;",
         "bind::new symbol:. name:sal symbol::= bind::OLD symbol:. quoted:\"Sal\" symbol:+ name:new symbol:. name:x symbol:;"},
        {u"<<top>> f(a => 1, v%TYPE, x <> y, 2**3)",
         "symbol:<< name:top symbol:>> name:f symbol:( name:a symbol:=> number:1 symbol:, name:v symbol:% name:TYPE symbol:, "
         "name:x symbol:<> name:y symbol:, number:2 symbol:** number:3 symbol:)"},
        {u"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Words(c.text), c.words) << Narrow(c.text);
}

// Offsets count UTF-16 code units, so they index the caller's text as given.
TEST(SyntaxViewTest, PlacesCountUtf16CodeUnits)
{
    const std::u16string text = u"SELECT '\u00e9\U0001F600' FROM t WHERE x = 1";
    const std::optional<SyntaxNode> v = tidewell::ParseOracleSyntax(text);
    ASSERT_TRUE(v);
    const SyntaxNode& where = v->children.at(0).children.at(2);
    EXPECT_EQ(where.kind, SyntaxKind::Where);
    EXPECT_EQ(text.substr(size_t(where.keyword.begin), 5), u"WHERE");
    EXPECT_EQ(text.substr(size_t(where.span.begin)), u"x = 1");
}

// The scanner keeps every line break as CR LF, and blanks at the end of a line
// as an empty token; the views still place the parts in the text as given,
// whatever its line breaks and the blanks before them.
TEST(SyntaxViewTest, PartsArePlacedWhateverTheLineBreaks)
{
    for (const std::u16string blanks : {u"", u" ", u" \t "})
    for (const std::u16string brk : {u"\n", u"\r\n", u"\r"}) {
        const std::u16string query = u"SELECT a" + blanks + brk + u"  FROM t" + blanks + brk + blanks + brk + u" WHERE b = 1" + blanks + brk;
        EXPECT_EQ(View(query),
                  "Statement{Query@SELECT{SelectItem[a] From@FROM[t]{Table[t]{Name[t]}} Where@WHERE[b = 1]{Comparison[b = 1]}}}")
            << Narrow(query);
        const std::u16string merge = u"MERGE INTO emp e USING src s ON (e.id = s.id)" + blanks + brk +
                                     u"  WHEN MATCHED THEN UPDATE SET e.n = s.n";
        // No part of the shown view covers the break: the same view as on one line.
        const std::string oneLine = Detailed(u"MERGE INTO emp e USING src s ON (e.id = s.id) WHEN MATCHED THEN UPDATE SET e.n = s.n");
        EXPECT_NE(oneLine, "none");
        EXPECT_EQ(Detailed(merge), oneLine) << Narrow(merge);
    }
}

// Callers on several threads parse at the same time.
TEST(SyntaxViewTest, ThreadsParseAtTheSameTime)
{
    std::vector<std::thread> threads;
    std::vector<std::string> seen(4);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            for (int k = 0; k < 20; ++k) seen[i] = View(u"SELECT a FROM t WHERE a = 1");
        });
    for (std::thread& t : threads) t.join();
    for (const std::string& s : seen)
        EXPECT_EQ(s, "Statement{Query@SELECT{SelectItem[a] From@FROM[t]{Table[t]{Name[t]}} Where@WHERE[a = 1]{Comparison[a = 1]}}}");
}

}  // namespace
