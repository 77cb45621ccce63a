// Query forms SQL Server 2022 brought: the WINDOW clause and named windows, JSON_OBJECT and
// JSON_ARRAY with their null clause, TRIM with a side, the bit shifts, and the new functions that
// read as ordinary calls. Each is laid out as its neighbours are.
#include <gtest/gtest.h>

#include "MssqlTestSupport.h"

// WINDOW stands under HAVING as a clause of the query; OVER names a window or builds on one.
TEST(MssqlServer2022, WindowClauseAndNamedWindows)
{
    CheckMssqlFormatCases({
        {u"select a, sum(b) over w as s from t window w as (partition by a order by b)",
         CrLfLines({u"SELECT a,", u"       Sum(b)", u"         OVER w AS s", u"FROM   t",
                    u"WINDOW w AS (PARTITION BY a ORDER BY b)"})},
        {u"select avg(b) over (w rows between 2 preceding and current row) from t group by a, b having count(*) > 1 "
         u"window w as (partition by a), w2 as (w order by b) order by a",
         CrLfLines({u"SELECT Avg(b)", u"         OVER (w ROWS BETWEEN 2 PRECEDING AND CURRENT ROW)", u"FROM   t",
                    u"GROUP  BY a,", u"          b", u"HAVING Count(*) > 1", u"WINDOW w AS (PARTITION BY a),",
                    u"       w2 AS (w ORDER BY b)", u"ORDER  BY a"})},
        // WINDOW is a name wherever no "name AS (" follows it.
        {u"select window from t as window", CrLfLines({u"SELECT window", u"FROM   t AS window"})},
    });
}

// The members are key : value pairs; ":value" written against the key is one variable token and
// stays as written. The null clause closes the arguments.
TEST(MssqlServer2022, JsonObjectAndArray)
{
    CheckMssqlFormatCases({
        {u"select json_object('id': id, 'tags': json_array(a, b absent on null) null on null) as doc from t",
         CrLfLines({u"SELECT Json_object('id': id, 'tags': Json_array(a, b ABSENT ON NULL) NULL ON NULL) AS doc",
                    u"FROM   t"})},
        {u"select json_object('k':v, 'n':@n), json_array(), json_object()",
         CrLfLines({u"SELECT Json_object('k':v, 'n':@n),", u"       Json_array(),", u"       Json_object()"})},
    });
    for (const std::u16string text : {u"select json_object('k' v)", u"select json_array(a absent null)"})
        EXPECT_EQ(FormatMssql(text), MssqlNotValid(text)) << Narrow(text);
}

// LEADING, TRAILING and BOTH are TRIM's side only where an operand follows them; elsewhere names.
TEST(MssqlServer2022, TrimWithASide)
{
    CheckMssqlFormatCases({
        {u"select trim(leading '0' from x), trim(trailing from y), trim(both z) from t",
         CrLfLines({u"SELECT Trim(LEADING '0' FROM x),", u"       Trim(trailing FROM y),", u"       Trim(BOTH z)",
                    u"FROM   t"})},
        {u"select trim(leading), trim(both, x) from t", CrLfLines({u"SELECT Trim(leading),", u"       Trim(both, x)", u"FROM   t"})},
    });
}

// << and >> bind as + and - do, written with a blank either side.
TEST(MssqlServer2022, BitShifts)
{
    CheckMssqlFormatCases({
        {u"select a<<2, a >> b + 1 from t where a << 1 > 4",
         CrLfLines({u"SELECT a << 2,", u"       a >> b + 1", u"FROM   t", u"WHERE  a << 1 > 4"})},
    });
}

// Functions that are ordinary calls to the grammar, as the scripts that use them write them.
TEST(MssqlServer2022, NewFunctionsAsCalls)
{
    CheckMssqlFormatCases({
        {u"select greatest(a, b), least(a, b), date_bucket(week, 1, d), datetrunc(month, d), "
         u"approx_percentile_cont(0.5) within group (order by x) from t where x is not distinct from @x",
         CrLfLines({u"SELECT Greatest(a, b),", u"       Least(a, b),", u"       Date_bucket(week, 1, d),",
                    u"       Datetrunc(month, d),", u"       Approx_percentile_cont(0.5)",
                    u"         WITHIN GROUP (ORDER BY x)", u"FROM   t", u"WHERE  x IS NOT DISTINCT FROM @x"})},
        {u"select s.value, s.ordinal from string_split(@list, ',', 1) s cross apply generate_series(1, 3) g",
         CrLfLines({u"SELECT s.value,", u"       s.ordinal", u"FROM   String_split(@list, ',', 1) s",
                    u"       CROSS APPLY Generate_series(1, 3) g"})},
    });
}
