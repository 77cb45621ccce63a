// Golden texts of queries formatted through the library entry under the default settings and
// under the settings the query layout reads.
#include <gtest/gtest.h>

#include "SelectTestSupport.h"
#include "core/FmtOpt.h"
#include "facade/FormatFacade.h"

namespace {

class SelectGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(SelectGolden, FormatsAsExpected)
{
    ExpectGolden(GetParam());
}

// Keywords upper case, names lower case (the defaults); clause keywords start their lines at
// the statement's column, padded to the width of SELECT on the right (left-aligned keywords);
// a stacked select list breaks after each comma and continues under the first item.
const Golden kBasic[] = {
    {"select_from_where",
     u"select a, b from t where x = 1",
     {},
     Lines({u"SELECT a,", u"       b", u"FROM   t", u"WHERE  x = 1"})},
    {"keywords_right_aligned_no_order",
     u"select a, b from t where x = 1",
     {{"KeywordAlign", "1"}},
     Lines({u"SELECT a,", u"       b", u"  FROM t", u" WHERE x = 1"})},
    {"where_on_new_line",
     u"select a from t where x = 1",
     {{"SelectWhereClauseInNewline", "1"}},
     Lines({u"SELECT a", u"FROM   t", u"WHERE", u"  x = 1"})},
    {"where_followed_by_comment",
     u"select a from t where /* c */ x = 1",
     {},
     Lines({u"SELECT a", u"FROM   t", u"WHERE  /* c */", u"  x = 1"})},
    {"and_or_break_before",
     u"select a from t where x = 1 and y = 2 or z = 3",
     {},
     Lines({u"SELECT a", u"FROM   t", u"WHERE  x = 1", u"       AND y = 2", u"        OR z = 3"})},
    {"and_or_no_break",
     u"select a from t where x = 1 and y = 2",
     {{"SelectAndOrLineBreak", "2"}},
     Lines({u"SELECT a", u"FROM   t", u"WHERE  x = 1 AND y = 2"})},
    {"aliases",
     u"select a x, b as y from emp e",
     {},
     Lines({u"SELECT a x,", u"       b AS y", u"FROM   emp e"})},
    {"from_list_stacked",
     u"select a from emp e, department d",
     {},
     Lines({u"SELECT a", u"FROM   emp e,", u"       department d"})},
    {"from_aliases_aligned",
     u"select a from emp e, department d",
     {{"SelectAlignAliasInFromClause", "1"}},
     Lines({u"SELECT a", u"FROM   emp        e,", u"       department d"})},
    {"from_list_on_new_line",
     u"select a from t, u",
     {{"SelectFromClauseInNewLine", "1"}},
     Lines({u"SELECT a", u"FROM", u"  t,", u"  u"})},
    {"from_list_wrapped_with_subquery",
     u"select a from emp e, (select 1 y from dual) s, t",
     {{"SelectFromClauseStyle", "1"}},
     Lines({u"SELECT a", u"FROM   emp e,(SELECT 1 y", u"              FROM   dual) s,t"})},
    {"select_list_on_new_line",
     u"select a, b from t",
     {{"SelectColumnListColumnInNewLine", "1"}},
     Lines({u"SELECT", u"  a,", u"  b", u"FROM   t"})},
    {"select_list_wrapped",
     u"select a, b, c from t",
     {{"SelectColumnListStyle", "1"}},
     Lines({u"SELECT a,b,c", u"FROM   t"})},
    {"comment_before_first_item",
     u"select /* hint */ a from t",
     {},
     Lines({u"SELECT /* hint */ a", u"FROM   t"})},
    {"line_comment_after_comma",
     u"select a, -- first\n b from t",
     {},
     Lines({u"SELECT a, -- first", u"       b", u"FROM   t"})},
    {"distinct",
     u"select distinct a, b from t",
     {},
     Lines({u"SELECT DISTINCT a,", u"                b", u"FROM   t"})},
    {"union_all",
     u"select a from t union all select b from u",
     {},
     Lines({u"SELECT a", u"FROM   t", u"UNION ALL", u"SELECT b", u"FROM   u"})},
    {"minus",
     u"select a from t minus select b from u",
     {},
     Lines({u"SELECT a", u"FROM   t", u"MINUS", u"SELECT b", u"FROM   u"})},
    {"subquery_in_from",
     u"select a from (select a from t) x",
     {},
     Lines({u"SELECT a", u"FROM   (SELECT a", u"        FROM   t) x"})},
    {"subquery_padding",
     u"select a from (select a from t) x",
     {{"WhitespaceSpaceInsideSubquery", "1"}},
     Lines({u"SELECT a", u"FROM   ( SELECT a", u"         FROM   t ) x"})},
    {"subquery_in_where",
     u"select a from t where x in (select b from u)",
     {},
     Lines({u"SELECT a", u"FROM   t", u"WHERE  x IN (SELECT b", u"             FROM   u)"})},
    {"parenthesised_query",
     u"(select a from t where x = 1)",
     {},
     Lines({u"(SELECT a", u" FROM   t", u" WHERE  x = 1)"})},
    {"distinct_as_virtual_column",
     u"select distinct a, b from t",
     {{"SelectColumnListColumnInNewLine", "1"}, {"SelectColumnListTreatDistinctAsVirtualColumn", "1"}},
     Lines({u"SELECT", u"  DISTINCT", u"  a,", u"  b", u"FROM   t"})},
    {"parenthesised_set_operands",
     u"(select a from t) union (select b from u)",
     {},
     Lines({u"(SELECT a", u" FROM   t)", u"UNION", u"(SELECT b", u" FROM   u)"})},
    {"scalar_subqueries",
     u"select a, (select max(b) from u) m from t where x = (select max(b) from u)",
     {},
     Lines({u"SELECT a,", u"       (SELECT Max(b)", u"        FROM   u) m", u"FROM   t",
            u"WHERE  x = (SELECT Max(b)", u"            FROM   u)"})},
    {"and_or_under_where",
     u"select a from t where x = 1 and y = 2",
     {{"SelectAndOrUnderWhere", "1"}},
     Lines({u"SELECT a", u"FROM   t", u"WHERE  x = 1", u"   AND y = 2"})},
    {"where_comparisons_aligned",
     u"select a from t where x = 1 and longname = 2",
     {{"SelectWhereClauseAlignExpr", "1"}},
     Lines({u"SELECT a", u"FROM   t", u"WHERE  x            = 1", u"       AND longname = 2"})},
    {"semicolon_kept",
     u"select a from t;",
     {},
     Lines({u"SELECT a", u"FROM   t;"})},
};
INSTANTIATE_TEST_SUITE_P(Basic, SelectGolden, ::testing::ValuesIn(kBasic), GoldenName);

// ORDER BY, GROUP BY and HAVING, joins, set operations with ORDER BY, FOR UPDATE. JOIN, LEFT,
// OUTER and INNER are laid out as names by the Oracle keyword table, but the parser takes them
// as keywords here, so they take the keyword case.
const Golden kClauses[] = {
    {"first_golden",
     u"select a, b from t where x = 1 order by a",
     {},
     Lines({u"SELECT a,", u"       b", u"FROM   t", u"WHERE  x = 1", u"ORDER  BY a"})},
    {"keywords_right_aligned",
     u"select a, b from t where x = 1 order by a",
     {{"KeywordAlign", "1"}},
     Lines({u"SELECT a,", u"       b", u"  FROM t", u" WHERE x = 1", u" ORDER BY a"})},
    {"order_by_on_new_line",
     u"select a from t order by a, b desc",
     {{"SelectOrderByClauseInNewLine", "1"}},
     Lines({u"SELECT a", u"FROM   t", u"ORDER  BY", u"  a,", u"  b DESC"})},
    {"group_by_having",
     u"select a, count(*) from t group by a having count(*) > 1",
     {},
     Lines({u"SELECT a,", u"       Count(*)", u"FROM   t", u"GROUP  BY a", u"HAVING Count(*) > 1"})},
    {"join_on",
     u"select a from emp e join dept d on e.d = d.id",
     {},
     Lines({u"SELECT a", u"FROM   emp e", u"       JOIN dept d", u"         ON e.d = d.id"})},
    {"left_join",
     u"select a from emp e left outer join dept d on e.d = d.id",
     {},
     Lines({u"SELECT a", u"FROM   emp e", u"       LEFT OUTER JOIN dept d", u"                    ON e.d = d.id"})},
    {"union_order_by",
     u"select a from t union select b from u order by 1",
     {},
     Lines({u"SELECT a", u"FROM   t", u"UNION", u"SELECT b", u"FROM   u", u"ORDER  BY 1"})},
    {"for_update",
     u"select a from t for update of a nowait",
     {},
     Lines({u"SELECT a", u"FROM   t", u"FOR UPDATE OF a NOWAIT"})},
};
INSTANTIATE_TEST_SUITE_P(Clauses, SelectGolden, ::testing::ValuesIn(kClauses), GoldenName);

// WITH lists: AS of an entry on its own line under the name (the default).
const Golden kWith[] = {
    {"cte",
     u"with q as (select a from t) select a from q",
     {},
     Lines({u"WITH q", u"     AS (SELECT a", u"         FROM   t)", u"SELECT a", u"FROM   q"})},
    {"cte_two_entries",
     u"with q as (select a from t), r (x) as (select b from u) select a from q, r",
     {},
     Lines({u"WITH q", u"     AS (SELECT a", u"         FROM   t),", u"     r (x)", u"     AS (SELECT b",
            u"         FROM   u)", u"SELECT a", u"FROM   q,", u"       r"})},
};
INSTANTIATE_TEST_SUITE_P(With, SelectGolden, ::testing::ValuesIn(kWith), GoldenName);

// Oracle query forms: ORDER BY ... USING an operator, DISTINCT ON ( ... ), a subquery's WITH READ
// ONLY / WITH CHECK OPTION [CONSTRAINT name] on a line of its own under the query, and a star
// between the parts of a name after its third part.
const Golden kQueryForms[] = {
    {"order_by_using",
     u"select a from t order by a using <, b using ~<~ nulls first",
     {},
     Lines({u"SELECT a", u"FROM   t", u"ORDER  BY a USING <,", u"          b USING ~<~ NULLS FIRST"})},
    {"distinct_on",
     u"select distinct on( a ,b+1 )a, b from t",
     {},
     Lines({u"SELECT DISTINCT ON (a, b + 1) a,", u"                              b", u"FROM   t"})},
    {"subquery_with_read_only",
     u"select * from (select a from t with read only)",
     {},
     Lines({u"SELECT *", u"FROM   (SELECT a", u"        FROM   t", u"        WITH READ ONLY)"})},
    {"subquery_with_check_option_constraint",
     u"select * from (select a from t where x = 1 with check option constraint ck) q",
     {},
     Lines({u"SELECT *", u"FROM   (SELECT a", u"        FROM   t", u"        WHERE  x = 1",
            u"        WITH CHECK OPTION CONSTRAINT ck) q"})},
    {"set_operation_with_check_option",
     u"select x from (select b from u union select c from v with check option) w",
     {},
     Lines({u"SELECT x", u"FROM   (SELECT b", u"        FROM   u", u"        UNION", u"        SELECT c",
            u"        FROM   v", u"        WITH CHECK OPTION) w"})},
    {"star_between_name_parts",
     u"select a.b.c.*.d, a.b.c.*.d.e, x.* from t",
     {},
     Lines({u"SELECT a.b.c.*.d,", u"       a.b.c.*.d.e,", u"       x.*", u"FROM   t"})},
    {"star_too_early_is_refused", u"select a.b.*.c from t", {}, NotValid(u"select a.b.*.c from t")},
    {"star_first_is_refused", u"select *.a from t", {}, NotValid(u"select *.a from t")},
};
INSTANTIATE_TEST_SUITE_P(QueryForms, SelectGolden, ::testing::ValuesIn(kQueryForms), GoldenName);

// A word takes the case of what the parser read it as: the keyword table's name-class words
// (JOIN, OVER, YEAR...) in keyword case where they are keywords, keywords standing for names
// (LEVEL, COMMENT, DATE, SYSDATE...) in the case of names.
const Golden kKeywordCase[] = {
    {"keywords_as_columns",
     u"select level, t.comment, sysdate, date from t",
     {},
     Lines({u"SELECT level,", u"       t.comment,", u"       sysdate,", u"       date", u"FROM   t"})},
    {"analytic_words",
     u"select rank() over (order by a) r from t",
     {},
     Lines({u"SELECT Rank()", u"         OVER (", u"           ORDER BY a) r", u"FROM   t"})},
    {"cross_and_natural_join",
     u"select a from t cross join u natural join v",
     {},
     Lines({u"SELECT a", u"FROM   t", u"       CROSS JOIN u", u"       NATURAL JOIN v"})},
    {"special_call_words",
     u"select extract(year from d), cast(a as timestamp) from t",
     {},
     Lines({u"SELECT Extract(YEAR FROM d),", u"       Cast(a AS TIMESTAMP)", u"FROM   t"})},
    {"sqlplus_lines_as_typed",
     u"@Run_Me.sql\nprompt Two  Blanks Level\nselect a from t;",
     {},
     Lines({u"@Run_Me.sql", u"prompt Two  Blanks Level", u"SELECT a", u"FROM   t;"})},
    {"plsql_block_as_typed",
     u"select a from t;\nbegin\n  -- Note\n  p(1);\nend;\n/\nselect b from u;",
     {},
     Lines({u"SELECT a", u"FROM   t;", u"", u"begin", u"  -- Note", u"  p(1);", u"end;", u"", u"/", u"SELECT b",
            u"FROM   u;"})},
    {"join_words_lower_case",
     u"SELECT A FROM T LEFT JOIN U ON T.K = U.K",
     {{"CapitalizationKeywords", "1"}},
     Lines({u"select a", u"from   t", u"       left join u", u"              on t.k = u.k"})},
};
INSTANTIATE_TEST_SUITE_P(KeywordCase, SelectGolden, ::testing::ValuesIn(kKeywordCase), GoldenName);

// The placement of AS in a WITH entry is no setting of the host's page: set on the options.
TEST(SelectLayout, CteAsOnTheNameLine)
{
    GlobalFmtOpt->SetCTE_NewlineBeforeAs(false);
    std::vector<std::u16string> lines;
    ASSERT_EQ(FormatWithFacade(u"with q as (select a from t) select a from q", DbVOracle, lines), 0);
    std::u16string text;
    for (const auto& l : lines)
        text += l + u"\r\n";
    EXPECT_EQ(Utf8(text), Utf8(Lines({u"WITH q AS (SELECT a", u"           FROM   t)", u"SELECT a", u"FROM   q"})));
    GlobalFmtOpt->SetCTE_NewlineBeforeAs(true);
}

TEST(SelectEntry, EmptyAndInvalidInput)
{
    EXPECT_EQ(FormatOracle(u""), u"");
    EXPECT_EQ(Utf8(FormatOracle(u"select from")), Utf8(NotValid(u"select from")));
    EXPECT_EQ(Utf8(FormatOracle(u"select a from t where")), Utf8(NotValid(u"select a from t where")));
}

}  // namespace
