// Oracle's row-limiting clause (OFFSET ... ROWS, FETCH FIRST|NEXT ... ROWS ONLY|WITH TIES): each
// form formats to its own line under the query, a second pass keeps the text, and every word
// of the input is kept.
#include <gtest/gtest.h>

#include "SelectTestSupport.h"

namespace {

class OracleRowLimitTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(OracleRowLimitTest, FormatsStablyAndKeepsEveryWord) { ExpectStableForm(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Forms, OracleRowLimitTest,
    ::testing::Values(
        FormCase{"FetchFirstAfterOrderBy", u"SELECT * FROM t ORDER BY a FETCH FIRST 5 ROWS ONLY",
                 Lines({u"SELECT *", u"FROM   t", u"ORDER  BY a", u"FETCH FIRST 5 ROWS ONLY"})},
        FormCase{"DescendingOrder", u"select * from emp order by sal desc fetch first 5 rows only",
                 Lines({u"SELECT *", u"FROM   emp", u"ORDER  BY sal DESC", u"FETCH FIRST 5 ROWS ONLY"})},
        FormCase{"OffsetThenFetchNext", u"select * from t order by a offset 5 rows fetch next 5 rows only",
                 Lines({u"SELECT *", u"FROM   t", u"ORDER  BY a", u"OFFSET 5 ROWS FETCH NEXT 5 ROWS ONLY"})},
        FormCase{"PercentWithTiesAfterTable", u"select * from t fetch first 10 percent rows with ties",
                 Lines({u"SELECT *", u"FROM   t", u"FETCH FIRST 10 PERCENT ROWS WITH TIES"})},
        FormCase{"BindVariableOffset", u"select * from t offset :n rows",
                 Lines({u"SELECT *", u"FROM   t", u"OFFSET :n ROWS"})},
        FormCase{"BeforeForUpdate", u"select * from t x offset 1 row for update",
                 Lines({u"SELECT *", u"FROM   t x", u"OFFSET 1 ROW", u"FOR UPDATE"})},
        FormCase{"InSubquery", u"select a from (select a from t order by a fetch first 3 rows only) x where a > 1",
                 Lines({u"SELECT a", u"FROM   (SELECT a", u"        FROM   t", u"        ORDER  BY a",
                        u"        FETCH FIRST 3 ROWS ONLY) x", u"WHERE  a > 1"})},
        FormCase{"AfterSetOperation", u"select a from t union all select b from u order by 1 fetch first 2 rows only",
                 Lines({u"SELECT a", u"FROM   t", u"UNION ALL", u"SELECT b", u"FROM   u", u"ORDER  BY 1",
                        u"FETCH FIRST 2 ROWS ONLY"})},
        // A count is any expression: arithmetic, a bind, a call, a query in parentheses.
        FormCase{"ExpressionCounts", u"select a from t order by a offset :n + 1 rows fetch next abs(:m) * 2 rows only",
                 Lines({u"SELECT a", u"FROM   t", u"ORDER  BY a", u"OFFSET :n + 1 ROWS FETCH NEXT Abs(:m) * 2 ROWS ONLY"})},
        FormCase{"QueryCount", u"select a from t fetch first (select count(*) from u) rows only",
                 Lines({u"SELECT a", u"FROM   t", u"FETCH FIRST (SELECT Count(*) FROM u) ROWS ONLY"})},
        FormCase{"ExpressionPercentWithTies", u"select a from t order by a fetch first 10 * 2 percent rows with ties",
                 Lines({u"SELECT a", u"FROM   t", u"ORDER  BY a", u"FETCH FIRST 10 * 2 PERCENT ROWS WITH TIES"})},
        // The words stay names where no row-limiting clause can stand.
        FormCase{"WordsAsNames", u"select offset from t fetch", Lines({u"SELECT offset", u"FROM   t fetch"})}),
    FormCaseName);

}  // namespace
