// FormatSQL with vendor 0: T-SQL queries laid out end to end, and texts the grammar does not
// read answered as not valid with the text unchanged.
#include <gtest/gtest.h>

#include <algorithm>

#include "MssqlTestSupport.h"

namespace {

// Runs T-SQL texts through FormatMssql and compares whole answers. The golden cases pair a query
// with its exact layout and format the answer again, so the expected text must also be a fixed
// point of the formatter. The remaining tests cover what lies around that: semicolons and GO
// batches, texts the grammar refuses, and fragments for which the test accepts either outcome. A
// refused text is compared with what MssqlNotValid builds from the input.
struct Golden {
    const char* name;
    std::u16string input;
    std::u16string output;
};

// Must stay in the namespace of Golden for GoogleTest to find it; a failure then names the case
// instead of dumping the struct's bytes.
void PrintTo(const Golden& g, std::ostream* os) { *os << g.name; }

class MssqlGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(MssqlGolden, Formats)
{
    const Golden& g = GetParam();
    const std::u16string answer = FormatMssql(g.input);
    EXPECT_EQ(answer, g.output) << Narrow(answer);
    // Compares with the expected output again, not with the first answer, so a wrong first pass
    // cannot succeed here by merely being stable. The check before it is an EXPECT, so both
    // results are reported in one run.
    EXPECT_EQ(FormatMssql(answer), g.output);
}

// Column positions in the answers are computed, not free. Select items line up after everything
// that precedes the first one: "SELECT TOP 10 " is 14 characters, so the second item gets 14
// spaces, and "SELECT TOP 5 PERCENT WITH TIES " makes it 31. ON ends in the column where its JOIN
// ends: INNER JOIN indented by 7 ends at 17, so ON starts at 15. Aliases without AS share a column
// too: in the window frames case the longer OVER clause ends at 71, so both a and b stand at 72,
// the shorter one after 32 blanks.
INSTANTIATE_TEST_SUITE_P(
    Queries, MssqlGolden,
    ::testing::Values(
        Golden{"top, hints, apply and option",
               u"select top 5 percent with ties c.name, count(*) as n from dbo.customers c with (nolock) "
               u"cross apply dbo.fn_orders(c.id) o where c.active = 1 group by c.name order by n desc option (recompile)",
               CrLfLines({u"SELECT TOP 5 PERCENT WITH TIES c.name,",
                          u"                               Count(*) AS n",
                          u"FROM   dbo.customers c WITH (nolock)",
                          u"       CROSS APPLY dbo.Fn_orders(c.id) o",
                          u"WHERE  c.active = 1",
                          u"GROUP  BY c.name",
                          u"ORDER  BY n DESC",
                          u"OPTION (RECOMPILE)"})},
        Golden{"set operation with order by",
               u"select id, name from t1 union all select id, name from t2 order by name",
               CrLfLines({u"SELECT id,", u"       name", u"FROM   t1", u"UNION ALL", u"SELECT id,", u"       name",
                          u"FROM   t2", u"ORDER  BY name"})},
        Golden{"joins",
               u"select top 10 a.id, b.name as nm from dbo.orders a inner join customers b on a.cust_id = b.id "
               u"left outer join regions r on r.id = b.region_id where a.total > 100 and b.name like 'A%'",
               CrLfLines({u"SELECT TOP 10 a.id,",
                          u"              b.name AS nm",
                          u"FROM   dbo.orders a",
                          u"       INNER JOIN customers b",
                          u"               ON a.cust_id = b.id",
                          u"       LEFT OUTER JOIN regions r",
                          u"                    ON r.id = b.region_id",
                          u"WHERE  a.total > 100",
                          u"       AND b.name LIKE 'A%'"})},
        Golden{"openrowset",
               u"select a.* from openrowset(bulk 'c:\\d.xml', single_blob) as a",
               CrLfLines({u"SELECT a.*", u"FROM   OPENROWSET(BULK 'c:\\d.xml', SINGLE_BLOB) AS a"})},
        Golden{"for xml",
               u"select CustomerID, CompanyName from Customers for xml path('Customer'), root('Customers')",
               CrLfLines({u"SELECT customerid,", u"       companyname",
                          u"FROM   customers", u"FOR XML PATH('Customer'), ROOT('Customers')"})},
        Golden{"for json",
               u"select id, name from customers for json auto, include_null_values, without_array_wrapper",
               CrLfLines({u"SELECT id,", u"       name", u"FROM   customers",
                          u"FOR JSON AUTO, INCLUDE_NULL_VALUES, WITHOUT_ARRAY_WRAPPER"})},
        Golden{"nested for json path with root",
               u"select c.id, (select o.id from orders o where o.cid = c.id for json path) as orders "
               u"from customers c for json path, root('customers')",
               CrLfLines({u"SELECT c.id,", u"       (SELECT o.id", u"        FROM   orders o",
                          u"        WHERE  o.cid = c.id", u"        FOR JSON PATH) AS orders",
                          u"FROM   customers c", u"FOR JSON PATH, ROOT('customers')"})},
        Golden{"window frames",
               u"select sum(x) over (order by d rows between unbounded preceding and current row) a, "
               u"avg(x) over (order by d range 3 following) b from t",
               CrLfLines({u"SELECT Sum(x)", u"         OVER (",
                          u"           ORDER BY d ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) a,",
                          u"       Avg(x)", u"         OVER (",
                          u"           ORDER BY d RANGE 3 FOLLOWING)                                b",
                          u"FROM   t"})},
        // IGNORE and RESPECT are the nulls treatment only between a call and NULLS; elsewhere an
        // alias.
        Golden{"nulls treatment of window functions",
               u"select last_value(x) ignore nulls over (order by d) lv, first_value(x) respect nulls over (partition by g "
               u"order by d) fv, f(y) ignore from t",
               CrLfLines({u"SELECT Last_value(x) IGNORE NULLS", u"         OVER (", u"           ORDER BY d) lv,",
                          u"       First_value(x) RESPECT NULLS", u"         OVER (", u"           PARTITION BY g",
                          u"           ORDER BY d) fv,", u"       F(y)            ignore", u"FROM   t"})},
        Golden{"IS DISTINCT FROM and IS NOT DISTINCT FROM",
               u"select a from t where x is distinct from y + 1 and (z is not distinct from @v or w is null)",
               CrLfLines({u"SELECT a", u"FROM   t", u"WHERE  x IS DISTINCT FROM y + 1",
                          u"       AND (z IS NOT DISTINCT FROM @v", u"             OR w IS NULL)"})},
        // FROM inside a call's parentheses is read for TRIM only.
        Golden{"TRIM of given characters",
               u"select trim('.' from x) as t, trim(x) from t where trim(char(9) + ' ' from name) <> ''",
               CrLfLines({u"SELECT Trim('.' FROM x) AS t,", u"       Trim(x)", u"FROM   t",
                          u"WHERE  Trim(Char(9) + ' ' FROM name) <> ''"})},
        Golden{"full-text table joined",
               u"select d.title, ft.rank from freetexttable(dbo.docs, *, 'sql', 10) ft "
               u"inner join dbo.docs d on ft.[KEY] = d.id",
               CrLfLines({u"SELECT d.title,", u"       ft.rank", u"FROM   FREETEXTTABLE(dbo.docs, *, 'sql', 10) ft",
                          u"       INNER JOIN dbo.docs d", u"               ON ft.[KEY] = d.id"})},
        Golden{"full-text predicates with a language",
               u"select a from t where contains(c, 'x', language 'English') and freetext((a, b), @s, language 1033)",
               CrLfLines({u"SELECT a", u"FROM   t", u"WHERE  Contains(c, 'x', LANGUAGE 'English')",
                          u"       AND Freetext((a, b), @s, LANGUAGE 1033)"})},
        Golden{"pivot",
               u"select p.* from (select cat, amt from sales) s pivot (sum(amt) for cat in ([a], [b])) p",
               CrLfLines({u"SELECT p.*", u"FROM   (SELECT cat,", u"               amt", u"        FROM   sales) s",
                          u"       PIVOT (Sum(amt)", u"             FOR cat IN ([a],", u"                         [b])) p"})},
        Golden{"compute",
               u"select ProductID, UnitPrice from Products order by CategoryID compute sum(UnitPrice) by CategoryID",
               CrLfLines({u"SELECT productid,", u"       unitprice", u"FROM   products",
                          u"ORDER  BY categoryid", u"COMPUTE Sum(unitprice) BY categoryid"})},
        Golden{"batches",
               u"select 1 a\r\nGO\r\nselect 2 b",
               CrLfLines({u"SELECT 1 a", u"", u"GO", u"", u"SELECT 2 b"})}));

// Covers the separators between statements: an extra ";" must survive formatting, and GO gets a
// blank line on either side while the statements around it keep their own semicolons.
TEST(MssqlGoldenExtra, SemicolonsAndBatches)
{
    // A second ";" (an empty statement) is kept in the text and the text formats to a fixed
    // point.
    const std::u16string once = FormatMssql(u"select 1;;");
    // Only the beginning of the answer is fixed, together with the number of semicolons. Where the
    // second one is placed is left open, so a change in the spacing between them does not break
    // this test.
    EXPECT_EQ(once.rfind(u"SELECT 1;", 0), 0u) << Narrow(once);
    EXPECT_EQ(std::count(once.begin(), once.end(), u';'), 2);
    // Takes its argument by value so that it can cut the copy. It drops carriage returns and line
    // feeds from the end and nothing else, so the comparison ignores how many line breaks close
    // the text but still sees a difference anywhere inside it.
    auto trimmed = [](std::u16string t) {
        while (!t.empty() && (t.back() == u'\r' || t.back() == u'\n')) t.pop_back();
        return t;
    };
    EXPECT_EQ(trimmed(FormatMssql(once)), trimmed(once));
    // An empty second argument must give the ordinary layout.
    EXPECT_EQ(FormatMssql(u"select a from t", {}), CrLfLines({u"SELECT a", u"FROM   t"}));
    EXPECT_EQ(FormatMssql(u"select a from t;\r\nGO\r\nselect b from u;"),
              CrLfLines({u"SELECT a", u"FROM   t;", u"", u"GO", u"", u"SELECT b", u"FROM   u;"}));
}

// Several of these texts differ from an accepted one in a single detail. The alias x comes after
// WITH (nolock), whereas the first golden case has its alias before the hint. "a < b < c" chains
// two comparisons, and WHERE stands without a condition. In "select 1;" followed by "foo 1, 2" the
// first statement is fine by itself, yet the whole text is refused, so one unreadable statement
// keeps the others from being laid out.
TEST(MssqlNotValid, TextsOutsideTheGrammarComeBackUnchanged)
{
    // The braced list holds pointers to the literals, and each pass builds its own std::u16string
    // from one of them. A literal with an embedded zero character would therefore be cut off at
    // that point.
    for (const std::u16string text :
         {u"select a from t where", u"select * from t with (nolock) x", u"select top @n a from t",
          u"select 1;\r\nfoo 1, 2", u"select [open name from t", u"select a from t where a < b < c",
          u"select a from t for json foo", u"select a from t for json path, pretty",
          u"select sum(x) over (order by d rows foo preceding) from t",
          u"select sum(x) over (order by d range between current day and 1 after) from t"}) {
        EXPECT_EQ(FormatMssql(text), MssqlNotValid(text)) << Narrow(text);
    }
}

// Feeds in fragments on which a lexer or parser may stumble: bare separators, an unclosed comment,
// quote or bracket, clauses that break off, and names outside ASCII. The test does not say which
// of them are refused; it only demands that the answer takes one of two forms.
TEST(MssqlOddTexts, EveryAnswerIsFormattedOrTheTextUnchanged)
{
    // A \x escape takes in as many hex digits as follow it. In "\x00E9t" it stops at the t, which
    // is not one; a following letter from a to f would become part of the character, so split the
    // literal there when adding such a name.
    for (const std::u16string text :
         {u"GO", u"GO\r\nGO\r\n", u"-- only a comment", u"/* open comment", u"select", u"[", u"'", u";", u";;\r\n;",
          u"select 1\r\nGO 3\r\nselect 2", u"select \x00E9t\x00E9, \x4E2D\x6587 from \x0442", u"select 1 from t where",
          u"select * from t with (", u"select a from t order by", u"select top", u"select case when", u"sp_who",
          u"select @@error, @@rowcount, @x from t", u"select 1 \\ 2", u"select substring(x from 1)"}) {
        // Each text is formatted once here. Stability under a second pass is checked by the golden
        // cases and, for ";;", by SemicolonsAndBatches.
        const std::u16string answer = FormatMssql(text);
        // The opening comment line tells a refusal from a formatted answer. A refusal has to match
        // the expected message and text exactly. Any other answer must not be empty, because no
        // text in the list is empty; its layout is not compared, so a fragment may move from one
        // group to the other as the grammar grows without a change here.
        if (answer.rfind(u"-- not a valid SQL clause", 0) == 0)
            EXPECT_EQ(answer, MssqlNotValid(text)) << Narrow(text);
        else
            EXPECT_FALSE(answer.empty() && !text.empty()) << Narrow(text);
    }
}

}  // namespace
