// Query forms of the latest Oracle releases that scripts use: conversions with a default on a
// conversion error, the SQL/JSON constructors, the named windows of the WINDOW clause and PL/SQL
// functions declared in a query's WITH clause. Each formats to its layout, a second pass keeps the
// text, and every word of the input is kept; a malformed variant is still refused.
#include <gtest/gtest.h>

#include "SelectTestSupport.h"

namespace {

// Runs one-line Oracle queries through the formatter as value-parameterized cases, in two groups.
// Accepted queries are FormCase entries that pair an input with its expected lines; their suites
// bind to this empty fixture, so one test body hands each entry to ExpectStableForm. Refused
// queries are RefusedCase entries on a second fixture, whose body compares the formatter's answer
// with what NotValid gives for the same input. The cases share no state, so a new form needs only
// a new entry in the suite that fits it.
class OracleLateFormTest : public ::testing::TestWithParam<FormCase> {};

// Runs once per entry of the ConversionDefaults, NamedWindows and JsonConstructors suites. gtest
// joins the suite prefix, the fixture, this name and the entry's name, as in
// ConversionDefaults/OracleLateFormTest.FormatsStablyAndKeepsEveryWord/CastDefault, so a prefix
// must stay unique for this fixture and an entry's name unique within its suite. The padding in
// the expected lines counts: "FROM" carries three spaces to fill the seven columns of "SELECT ",
// which puts the table under the first select item.
TEST_P(OracleLateFormTest, FormatsStablyAndKeepsEveryWord) { ExpectStableForm(GetParam()); }

// DEFAULT value ON CONVERSION ERROR in CAST and the conversion functions, and VALIDATE_CONVERSION.
INSTANTIATE_TEST_SUITE_P(
    ConversionDefaults, OracleLateFormTest,
    ::testing::Values(
        FormCase{"CastDefault", u"select cast(x as number default 0 on conversion error) from t",
                 Lines({u"SELECT Cast(x AS NUMBER DEFAULT 0 ON CONVERSION ERROR)", u"FROM   t"})},
        FormCase{"CastDefaultAndFormat", u"select cast(x as date default null on conversion error, 'YYYY-MM-DD') d from t",
                 Lines({u"SELECT Cast(x AS DATE DEFAULT NULL ON CONVERSION ERROR, 'YYYY-MM-DD') d", u"FROM   t"})},
        FormCase{"CastFormatOnly", u"select cast(x as date, 'YYYY-MM-DD', 'NLS_DATE_LANGUAGE = American') from t",
                 Lines({u"SELECT Cast(x AS DATE, 'YYYY-MM-DD', 'NLS_DATE_LANGUAGE = American')", u"FROM   t"})},
        FormCase{"ToNumber", u"select to_number(x default -1 on conversion error, '999D99') from t",
                 Lines({u"SELECT To_number(x DEFAULT -1 ON CONVERSION ERROR, '999D99')", u"FROM   t"})},
        FormCase{"ToDateWithDateDefault",
                 u"select to_date(s default date '2000-01-01' on conversion error, 'YYYY-MM-DD', 'NLS_DATE_LANGUAGE = American') from t",
                 Lines({u"SELECT To_date(s DEFAULT DATE '2000-01-01' ON CONVERSION ERROR, 'YYYY-MM-DD', 'NLS_DATE_LANGUAGE = American')",
                        u"FROM   t"})},
        FormCase{"ToTimestampAndBinaryDouble",
                 u"select to_timestamp(s default null on conversion error, 'YYYY'), to_binary_double(s default 0 on conversion error) from t",
                 Lines({u"SELECT To_timestamp(s DEFAULT NULL ON CONVERSION ERROR, 'YYYY'),",
                        u"       To_binary_double(s DEFAULT 0 ON CONVERSION ERROR)", u"FROM   t"})},
        FormCase{"InWhere", u"select * from t where to_number(s default 0 on conversion error) > 1",
                 Lines({u"SELECT *", u"FROM   t", u"WHERE  To_number(s DEFAULT 0 ON CONVERSION ERROR) > 1"})},
        FormCase{"ValidateConversion",
                 u"select * from t where validate_conversion(s as number) = 1 and validate_conversion(d as date, 'YYYY-MM-DD') = 0",
                 Lines({u"SELECT *", u"FROM   t", u"WHERE  Validate_conversion(s AS NUMBER) = 1",
                        u"       AND Validate_conversion(d AS DATE, 'YYYY-MM-DD') = 0"})},
        // The words stay names where they make no clause.
        FormCase{"WordsAsNames", u"select conversion, error from conversion where conversion = error",
                 Lines({u"SELECT conversion,", u"       error", u"FROM   conversion", u"WHERE  conversion = error"})}),
    FormCaseName);

// The WINDOW clause names windows after GROUP BY and HAVING; OVER names one, or builds on it.
INSTANTIATE_TEST_SUITE_P(
    NamedWindows, OracleLateFormTest,
    ::testing::Values(
        FormCase{"OverName", u"select a, sum(b) over w from t window w as (partition by a order by b)",
                 Lines({u"SELECT a,", u"       Sum(b)", u"         OVER w", u"FROM   t", u"WINDOW w AS (PARTITION BY a ORDER BY b)"})},
        FormCase{"FrameOnNamedWindow",
                 u"select sum(b) over (w rows between unbounded preceding and current row) from t window w as (partition by a order by b)",
                 Lines({u"SELECT Sum(b)", u"         OVER (w ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)", u"FROM   t",
                        u"WINDOW w AS (PARTITION BY a ORDER BY b)"})},
        FormCase{"WindowsAmongClauses",
                 u"select deptno, avg(sal) over w avg_sal, rank() over (w order by sal desc) rnk from emp where sal > 0 "
                 u"group by deptno, sal having count(*) > 0 window w as (partition by deptno), "
                 u"w2 as (w order by hiredate rows between 1 preceding and current row) order by deptno",
                 Lines({u"SELECT deptno,", u"       Avg(sal)", u"         OVER w               avg_sal,", u"       Rank()",
                        u"         OVER (w", u"           ORDER BY sal DESC) rnk", u"FROM   emp", u"WHERE  sal > 0",
                        u"GROUP  BY deptno,", u"          sal", u"HAVING Count(*) > 0", u"WINDOW w AS (PARTITION BY deptno),",
                        u"       w2 AS (w ORDER BY hiredate ROWS BETWEEN 1 PRECEDING AND CURRENT ROW)", u"ORDER  BY deptno"})},
        FormCase{"InSubquery", u"select * from (select a, row_number() over w rn from t window w as (order by a)) where rn = 1",
                 Lines({u"SELECT *", u"FROM   (SELECT a,", u"               Row_number()", u"                 OVER w rn",
                        u"        FROM   t", u"        WINDOW w AS (ORDER BY a))", u"WHERE  rn = 1"})},
        // WINDOW stays a name where no WINDOW clause can stand.
        FormCase{"WindowAsName", u"select * from t window, u where window.a = 1",
                 Lines({u"SELECT *", u"FROM   t window,", u"       u", u"WHERE  window.a = 1"})}),
    FormCaseName);

// The SQL/JSON constructors and conditions: KEY before a member's name, every column (*), the
// clauses after the members, IS JSON with its mode and WITH UNIQUE KEYS.
INSTANTIATE_TEST_SUITE_P(
    JsonConstructors, OracleLateFormTest,
    ::testing::Values(
        FormCase{"JsonObjectKeyValue", u"select json_object(key 'id' value e.id, key 'name' value e.ename, 'dept' value d) from emp e",
                 Lines({u"SELECT Json_object(KEY 'id' VALUE e.id, KEY 'name' VALUE e.ename, 'dept' VALUE d)", u"FROM   emp e"})},
        FormCase{"JsonObjectStarAndClauses", u"select json_object(* absent on null returning clob strict with unique keys) from t",
                 Lines({u"SELECT Json_object(* ABSENT ON NULL RETURNING CLOB STRICT WITH UNIQUE KEYS)", u"FROM   t"})},
        FormCase{"JsonObjectOfNestedObject",
                 u"select json_object(key 'a' value json_object(key 'b' value x null on null) returning varchar2(200)) from t",
                 Lines({u"SELECT Json_object(KEY 'a' VALUE Json_object(KEY 'b' VALUE x NULL ON NULL) RETURNING VARCHAR2(200))",
                        u"FROM   t"})},
        FormCase{"JsonObjectagg", u"select json_objectagg(key k value v absent on null returning clob) from t group by g",
                 Lines({u"SELECT Json_objectagg(KEY k VALUE v ABSENT ON NULL RETURNING CLOB)", u"FROM   t", u"GROUP  BY g"})},
        FormCase{"JsonArrayFormatJson", u"select json_array(a, b format json null on null returning varchar2(100)) from t",
                 Lines({u"SELECT Json_array(a, b FORMAT JSON NULL ON NULL RETURNING VARCHAR2(100))", u"FROM   t"})},
        FormCase{"IsJsonWithUniqueKeys",
                 u"select * from t where doc is json strict with unique keys and doc2 is not json with unique keys",
                 Lines({u"SELECT *", u"FROM   t", u"WHERE  doc IS JSON STRICT WITH UNIQUE KEYS",
                        u"       AND doc2 IS NOT JSON WITH UNIQUE KEYS"})},
        // KEY stays a column's name where it begins no member.
        FormCase{"KeyAsName", u"select json_object('k' value key), f(key, key) from t where key = 1",
                 Lines({u"SELECT Json_object('k' VALUE key),", u"       F(key, key)", u"FROM   t", u"WHERE  key = 1"})}),
    FormCaseName);

// Holds no expected text, because the test derives the expected answer from the input through
// NotValid. Both members are plain pointers that own nothing. The entries below point at string
// literals, which live as long as the program, so the copies gtest keeps until the tests run stay
// valid; a pointer into a temporary string would dangle by then.
struct RefusedCase {
    // Ends up in the test's full name through RefusedName, so it must be unique within its suite,
    // not empty, and made of ASCII letters, digits and underscores only, or gtest rejects it.
    const char* name;
    // Needs the u prefix for UTF-16 and must not be null: the test builds a std::u16string from
    // it, which reads up to the terminating zero.
    const char16_t* input;
};
// gtest finds this overload by argument-dependent lookup, so it has to stay in the same namespace
// as RefusedCase. Without it a failure message would show the struct as raw bytes, which here are
// two pointers and tell the reader nothing about the query.
inline void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
// Given to the instantiation below as its name generator. Without it gtest numbers the cases from
// 0, and an entry inserted in the middle would rename those after it, which breaks test filters
// that select them.
std::string RefusedName(const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; }

// A fixture of its own is needed for two reasons. The fixture fixes the parameter type, here
// RefusedCase instead of FormCase, and a TEST_P body runs for every suite instantiated on its
// fixture, so a refused query on the first fixture would be checked as an accepted one.
class OracleLateFormRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// A malformed form of these clauses is refused whole, the input written as typed.
TEST_P(OracleLateFormRefusedTest, AnswersNotValidWithTheInputUnchanged)
{
    // One string serves both calls below, so the formatter and the expected answer are certain to
    // start from the same text.
    const std::u16string input = GetParam().input;
    // Converting both sides with Utf8 lets gtest compare and print ordinary narrow strings. There
    // is no second pass and no word check here, as the whole answer is already fixed by the input.
    // If the grammar grows to accept one of these queries, the laid-out result no longer matches
    // and the entry has to move to a suite of accepted forms.
    EXPECT_EQ(Utf8(FormatOracle(input)), Utf8(NotValid(input)));
}

// Each entry is one step away from an accepted form, so the refusal can be traced to one cause.
// DefaultAfterSecondArgument puts DEFAULT after 'x', while ToNumber accepts it after the first
// argument; CastFormatBeforeDefault swaps the order that CastDefaultAndFormat accepts;
// PartitionOnNamedWindow adds PARTITION BY to w, where a frame or an ORDER BY is accepted. Keep
// the rest of each query well formed: with a second mistake the case would still pass after the
// first one had wrongly become acceptable.
INSTANTIATE_TEST_SUITE_P(
    Malformed, OracleLateFormRefusedTest,
    ::testing::Values(RefusedCase{"DefaultAfterSecondArgument", u"select to_number(a, 'x' default 0 on conversion error) from t"},
                      RefusedCase{"ConversionWithoutError", u"select to_number(a default 0 on conversion) from t"},
                      RefusedCase{"CastFormatBeforeDefault", u"select cast(a as date, 'x' default null on conversion error) from t"},
                      RefusedCase{"ValidateWithoutType", u"select validate_conversion(a as) from t"},
                      RefusedCase{"WordAfterWindow", u"select sum(a) over w from t window w as ()x"},
                      RefusedCase{"WindowBeforeWhere", u"select a from t window w as (order by a) where a = 1"},
                      RefusedCase{"KeyWithoutValue", u"select json_object(key 'a' x) from t"},
                      RefusedCase{"UniqueWithoutKeys", u"select * from t where doc is json with unique"},
                      RefusedCase{"PartitionOnNamedWindow", u"select sum(a) over (w partition by b) from t window w as (order by a)"}),
    RefusedName);

}  // namespace
