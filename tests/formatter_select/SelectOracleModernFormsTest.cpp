// Query forms of recent Oracle releases that real scripts use: lateral joins, the clauses inside
// the aggregate, XML and JSON calls, JSON_TABLE and XMLTABLE, conditions that are calls, error
// logging after MERGE. Each formats to its layout, a second pass keeps the text, and every word
// of the input is kept.
#include <gtest/gtest.h>

#include "SelectTestSupport.h"

namespace {

// Formats Oracle queries, and one MERGE, and compares the answers with layouts written out line by
// line. Two fixtures carry the cases: this one takes FormCase entries and leaves the checking to
// ExpectStableForm, while OracleClauseRunOptions near the end takes Golden entries, which add
// formatter settings, and spells out its checks in its own body. The suites are grouped by clause
// family. Several include a query that uses the clause words as plain names, so reading a clause
// where there is none fails just as missing one does.
class OracleModernFormTest : public ::testing::TestWithParam<FormCase> {};

// Runs once per entry of the suites on this fixture, from LateralJoins to CollectionsFramesModel.
// Many entries work in pairs that differ in what follows a word, so change them together. In
// BeforeOver, "ignore" is followed by "nulls" and becomes IGNORE NULLS; in IgnoreAsAlias it is
// followed by "from" and stays a lower-case alias. In RespectAsName, "nulls" belongs to NULLS
// FIRST, so "respect" stays a column. The fixture's name must differ from those of other test
// files linked into the same program, because gtest refuses one suite name for two classes.
TEST_P(OracleModernFormTest, FormatsStablyAndKeepsEveryWord) { ExpectStableForm(GetParam()); }

// A nested query is indented to the column just after its opening parenthesis, so the padding
// follows from the words before it. After seven columns for the FROM items, "CROSS APPLY (" adds
// 13 and puts the inner FROM at column 20, "LATERAL(" adds 8 and gives 15, and "CROSS JOIN
// LATERAL(" adds 19 and gives 26. APPLY keeps a space before the parenthesis of a subquery and
// LATERAL does not. Letter case shows how a word was read: in WordsAsNames, "lateral" before a
// comma and "outer" before WHERE stay lower case as a table and an alias.
INSTANTIATE_TEST_SUITE_P(
    LateralJoins, OracleModernFormTest,
    ::testing::Values(
        FormCase{"CrossApplySubquery",
                 u"select d.dname, e.ename from dept d cross apply (select ename from emp e where e.deptno = d.deptno) e",
                 Lines({u"SELECT d.dname,", u"       e.ename", u"FROM   dept d", u"       CROSS APPLY (SELECT ename",
                        u"                    FROM   emp e", u"                    WHERE  e.deptno = d.deptno) e"})},
        FormCase{"OuterApplySubquery", u"select * from dept d outer apply (select ename from emp where deptno = d.deptno) e",
                 Lines({u"SELECT *", u"FROM   dept d", u"       OUTER APPLY (SELECT ename",
                        u"                    FROM   emp", u"                    WHERE  deptno = d.deptno) e"})},
        FormCase{"CrossApplyTableFunction", u"select t.column_value from dept d cross apply table(split(d.names)) t",
                 Lines({u"SELECT t.column_value", u"FROM   dept d", u"       CROSS APPLY TABLE(Split(d.names)) t"})},
        FormCase{"CommaLateral", u"select v.ename from dept d, lateral (select ename from emp where deptno = d.deptno) v",
                 Lines({u"SELECT v.ename", u"FROM   dept d,", u"       LATERAL(SELECT ename", u"               FROM   emp",
                        u"               WHERE  deptno = d.deptno) v"})},
        FormCase{"CrossJoinLateral", u"select v.ename from dept d cross join lateral (select ename from emp) v",
                 Lines({u"SELECT v.ename", u"FROM   dept d", u"       CROSS JOIN LATERAL(SELECT ename",
                        u"                          FROM   emp) v"})},
        // A table call or lateral view may also be the first (or only) item of FROM.
        FormCase{"JsonTableFirst", u"select j.a from json_table(doc, '$' columns (a number path '$.a')) j, t",
                 Lines({u"SELECT j.a", u"FROM   Json_table(doc, '$' COLUMNS (a NUMBER PATH '$.a')) j,", u"       t"})},
        FormCase{"XmlTableOnly", u"select * from xmltable('/a' columns x number path 'x') x",
                 Lines({u"SELECT *", u"FROM   Xmltable('/a' COLUMNS x NUMBER PATH 'x') x"})},
        FormCase{"LateralFirst", u"select * from lateral (select 1 from dual) v",
                 Lines({u"SELECT *", u"FROM   LATERAL(SELECT 1", u"               FROM   dual) v"})},
        // The words stay names where no lateral join can stand.
        FormCase{"WordsAsNames", u"select * from lateral, t outer where lateral.apply = 1",
                 Lines({u"SELECT *", u"FROM   lateral,", u"       t outer", u"WHERE  lateral.apply = 1"})}),
    FormCaseName);

// Clauses inside a call's parentheses stay on the call's line however long it gets, as JsonTable
// shows with its nested COLUMNS, and commas in there break no line; only the select list's own
// commas do. WITHIN GROUP stands outside the parentheses and moves to the next line, two columns
// right of the call: Listagg starts at column 7, WITHIN at 9. In IsJsonConditions, AND has seven
// spaces before it and OR eight, so both end in the same column. XMLELEMENT and XMLSERIALIZE are
// written in capitals throughout, while calls such as Xmlagg and Json_value get only a capital
// first letter.
INSTANTIATE_TEST_SUITE_P(
    CallClauses, OracleModernFormTest,
    ::testing::Values(
        FormCase{"ListaggOnOverflowTruncate",
                 u"select deptno, listagg(ename, ',' on overflow truncate '...' with count) within group (order by ename) names from emp group by deptno",
                 Lines({u"SELECT deptno,", u"       Listagg(ename, ',' ON OVERFLOW TRUNCATE '...' WITH COUNT)",
                        u"         WITHIN GROUP (ORDER BY ename) names", u"FROM   emp", u"GROUP  BY deptno"})},
        FormCase{"ListaggOnOverflowError", u"select listagg(ename, ', ' on overflow error) within group (order by ename) from emp",
                 Lines({u"SELECT Listagg(ename, ', ' ON OVERFLOW ERROR)", u"         WITHIN GROUP (ORDER BY ename)", u"FROM   emp"})},
        FormCase{"ListaggDistinct", u"select listagg(distinct ename, ',') within group (order by ename) from emp",
                 Lines({u"SELECT Listagg(DISTINCT ename, ',')", u"         WITHIN GROUP (ORDER BY ename)", u"FROM   emp"})},
        FormCase{"XmlaggOrderByAndMethod", u"select xmlagg(xmlelement(e, ename) order by ename).getClobVal() from emp",
                 Lines({u"SELECT Xmlagg(XMLELEMENT(e, ename) ORDER BY ename).getclobval()", u"FROM   emp"})},
        FormCase{"XmlSerializeContent", u"select xmlserialize(content x as clob) from t",
                 Lines({u"SELECT XMLSERIALIZE(CONTENT x AS CLOB)", u"FROM   t"})},
        FormCase{"JsonValueReturningOnError", u"select json_value(doc, '$.a' returning number null on error) from t",
                 Lines({u"SELECT Json_value(doc, '$.a' RETURNING NUMBER NULL ON ERROR)", u"FROM   t"})},
        FormCase{"JsonBehaviours",
                 u"select json_value(doc, '$.a' default 0 on empty), json_query(doc, '$' returning varchar2(100) pretty "
                 u"with conditional array wrapper empty array on error) from t",
                 Lines({u"SELECT Json_value(doc, '$.a' DEFAULT 0 ON EMPTY),",
                        u"       Json_query(doc, '$' RETURNING VARCHAR2(100) PRETTY WITH CONDITIONAL ARRAY WRAPPER EMPTY ARRAY ON ERROR)",
                        u"FROM   t"})},
        FormCase{"JsonQueryWithWrapper", u"select json_query(doc, '$.a' with wrapper), json_exists(doc, '$.b') from t",
                 Lines({u"SELECT Json_query(doc, '$.a' WITH WRAPPER),", u"       Json_exists(doc, '$.b')", u"FROM   t"})},
        FormCase{"JsonObjectAndArrayagg",
                 u"select json_object('a' value x, 'b' value y absent on null returning clob), json_arrayagg(x order by x) from t",
                 Lines({u"SELECT Json_object('a' VALUE x, 'b' VALUE y ABSENT ON NULL RETURNING CLOB),",
                        u"       Json_arrayagg(x ORDER BY x)", u"FROM   t"})},
        FormCase{"IsJsonConditions", u"select 1 from t where doc is json and x = 1 or doc is not json",
                 Lines({u"SELECT 1", u"FROM   t", u"WHERE  doc IS JSON", u"       AND x = 1", u"        OR doc IS NOT JSON"})},
        FormCase{"JsonTable",
                 u"select jt.* from t, json_table(doc, '$.items[*]' columns (id number path '$.id', n for ordinality, "
                 u"nested path '$.x[*]' columns (v varchar2(10) path '$.v' null on error))) jt",
                 Lines({u"SELECT jt.*", u"FROM   t,",
                        u"       Json_table(doc, '$.items[*]' COLUMNS (id NUMBER PATH '$.id', n FOR ORDINALITY, NESTED PATH '$.x[*]' "
                        u"COLUMNS (v VARCHAR2(10) PATH '$.v' NULL ON ERROR))) jt"})},
        // The clause words stay names where they are no clause.
        FormCase{"ClauseWordsAsNames", u"select f(error, wrapper, json) from strict",
                 Lines({u"SELECT F(error, wrapper, json)", u"FROM   strict"})}),
    FormCaseName);

// Conditions that are calls or carry a mode, and the XML calls that read values PASSING them.
INSTANTIATE_TEST_SUITE_P(
    XmlAndJsonConditions, OracleModernFormTest,
    ::testing::Values(
        FormCase{"IsJsonStrictAndLax", u"select * from t where doc is json strict and x = 1 or doc is not json lax",
                 Lines({u"SELECT *", u"FROM   t", u"WHERE  doc IS JSON STRICT", u"       AND x = 1",
                        u"        OR doc IS NOT JSON LAX"})},
        FormCase{"JsonExistsAlone", u"select * from t where json_exists(doc, '$.a' false on error)",
                 Lines({u"SELECT *", u"FROM   t", u"WHERE  Json_exists(doc, '$.a' FALSE ON ERROR)"})},
        FormCase{"LnnvlAndXmlExists", u"select * from t where lnnvl(a > 1) and xmlexists('/r[@id=1]' passing doc)",
                 Lines({u"SELECT *", u"FROM   t", u"WHERE  Lnnvl(a > 1)", u"       AND Xmlexists('/r[@id=1]' PASSING doc)"})},
        FormCase{"XmlTable",
                 u"select x.* from t, xmltable('/r/i' passing t.doc columns a number path 'a', n for ordinality) x",
                 Lines({u"SELECT x.*", u"FROM   t,",
                        u"       Xmltable('/r/i' PASSING t.doc COLUMNS a NUMBER PATH 'a', n FOR ORDINALITY) x"})},
        FormCase{"XmlCastOfXmlQuery",
                 u"select xmlcast(xmlquery('/a/text()' passing by value doc returning content) as varchar2(10)) from t",
                 Lines({u"SELECT Xmlcast(XMLQUERY('/a/text()' PASSING BY VALUE doc RETURNING CONTENT) AS VARCHAR2(10))",
                        u"FROM   t"})},
        FormCase{"TreatThenAttribute", u"select treat(value(p) as person_t).name from people p",
                 Lines({u"SELECT Treat(Value(p) AS PERSON_T).name", u"FROM   people p"})},
        // PASSING after a string that begins no XQuery stays an alias.
        FormCase{"PassingAsAlias", u"select 'x' passing from dual", Lines({u"SELECT 'x' passing", u"FROM   dual"})}),
    FormCaseName);

// IGNORE NULLS may follow the call's parentheses; a lone IGNORE after a call stays its alias.
INSTANTIATE_TEST_SUITE_P(
    IgnoreNullsAfterCall, OracleModernFormTest,
    ::testing::Values(
        FormCase{"BeforeOver", u"select last_value(sal) ignore nulls over (order by hiredate) from emp",
                 Lines({u"SELECT Last_value(sal) IGNORE NULLS", u"         OVER (", u"           ORDER BY hiredate)",
                        u"FROM   emp"})},
        FormCase{"IgnoreAsAlias", u"select f(x) ignore from emp", Lines({u"SELECT F(x) ignore", u"FROM   emp"})}),
    FormCaseName);

// RESPECT NULLS where IGNORE NULLS stands, and either after the first argument with more arguments
// following; RESPECT elsewhere stays a name. A row count may be a bare NULL.
INSTANTIATE_TEST_SUITE_P(
    NullsWordsAndCounts, OracleModernFormTest,
    ::testing::Values(
        FormCase{"RespectBeforeOver", u"select lag(sal) respect nulls over (order by x) from emp",
                 Lines({u"SELECT Lag(sal) RESPECT NULLS", u"         OVER (", u"           ORDER BY x)", u"FROM   emp"})},
        FormCase{"IgnoreBeforeFurtherArguments", u"select lag(sal ignore nulls, 2, 0) over (order by x) from emp",
                 Lines({u"SELECT Lag(sal IGNORE NULLS, 2, 0)", u"         OVER (", u"           ORDER BY x)", u"FROM   emp"})},
        FormCase{"RespectBeforeFurtherArguments", u"select lead(nvl(comm, 0) respect nulls, 1) over (order by x) from emp",
                 Lines({u"SELECT Lead(Nvl(comm, 0) RESPECT NULLS, 1)", u"         OVER (", u"           ORDER BY x)", u"FROM   emp"})},
        FormCase{"RespectAsName", u"select respect from emp order by respect nulls first",
                 Lines({u"SELECT respect", u"FROM   emp", u"ORDER  BY respect NULLS FIRST"})},
        FormCase{"FetchNullRows", u"select * from emp order by sal fetch first null rows only",
                 Lines({u"SELECT *", u"FROM   emp", u"ORDER  BY sal", u"FETCH FIRST NULL ROWS ONLY"})}),
    FormCaseName);

// GROUP BY ( ): the empty grouping set, one group of every row, alone or among other items.
INSTANTIATE_TEST_SUITE_P(
    EmptyGroupingSet, OracleModernFormTest,
    ::testing::Values(
        FormCase{"Alone", u"select count(*) from emp group by () having count(*) > 1",
                 Lines({u"SELECT Count(*)", u"FROM   emp", u"GROUP  BY ()", u"HAVING Count(*) > 1"})},
        FormCase{"AmongItems", u"select deptno, count(*) from emp group by deptno, ()",
                 Lines({u"SELECT deptno,", u"       Count(*)", u"FROM   emp", u"GROUP  BY deptno,", u"          ()"})}),
    FormCaseName);

// The one statement in these suites that is not a query. Its clauses MERGE INTO, USING, ON and
// WHEN MATCHED THEN each start a line at column 0, and the update stands two columns in. LOG
// ERRORS gets no line of its own: it goes on after the last assignment, up to REJECT LIMIT
// UNLIMITED. No comma or parenthesis divides "s.a" from "log", so the assigned expression has to
// end there by the words alone. The name err$ keeps its dollar sign as part of one word, and 'tag'
// keeps its quotes and its letter case.
INSTANTIATE_TEST_SUITE_P(
    ErrorLogging, OracleModernFormTest,
    ::testing::Values(
        FormCase{"MergeLogErrors",
                 u"merge into t using s on (t.id = s.id) when matched then update set t.a = s.a "
                 u"log errors into err$ ('tag') reject limit unlimited",
                 Lines({u"MERGE INTO t", u"USING s", u"ON (t.id = s.id)", u"WHEN MATCHED THEN",
                        u"  UPDATE SET t.a = s.a LOG ERRORS INTO err$ ('tag') REJECT LIMIT UNLIMITED"})}),
    FormCaseName);

// Row pattern matching after a table: MATCH_RECOGNIZE starts a line under its table and each
// sub-clause a line under the first one; the measures and the definitions stand one a line under
// their first, as select items do. The row pattern keeps its quantifiers against their
// variables. MATCH_RECOGNIZE stays a name where no "(" follows a table.
INSTANTIATE_TEST_SUITE_P(
    RowPatterns, OracleModernFormTest,
    ::testing::Values(
        FormCase{"PatternAndDefine",
                 u"select * from t match_recognize (order by ts pattern (a b+) define b as b.v > prev(b.v)) where x = 1",
                 Lines({u"SELECT *", u"FROM   t", u"       MATCH_RECOGNIZE (ORDER BY ts", u"                        PATTERN (a b+)",
                        u"                        DEFINE b AS b.v > Prev(b.v))", u"WHERE  x = 1"})},
        FormCase{"MeasuresSkipSubset",
                 u"select * from t match_recognize (partition by s order by ts measures final count(*) as cnt, running "
                 u"avg(v) av one row per match after match skip past last row pattern (^ a b* (c | d)+ $) subset x = (a, b) "
                 u"define b as b.v > prev(b.v)) m",
                 Lines({u"SELECT *", u"FROM   t", u"       MATCH_RECOGNIZE (PARTITION BY s", u"                        ORDER BY ts",
                        u"                        MEASURES FINAL Count(*) AS cnt,", u"                                 RUNNING Avg(v) av",
                        u"                        ONE ROW PER MATCH", u"                        AFTER MATCH SKIP PAST LAST ROW",
                        u"                        PATTERN (^ a b* (c | d)+ $)", u"                        SUBSET x = (a, b)",
                        u"                        DEFINE b AS b.v > Prev(b.v)) m"})},
        FormCase{"AllRowsReluctantQuantifier",
                 u"select * from t match_recognize (order by ts all rows per match with unmatched rows pattern (a{2,3}? b) "
                 u"define b as b.v < a.v)",
                 Lines({u"SELECT *", u"FROM   t", u"       MATCH_RECOGNIZE (ORDER BY ts",
                        u"                        ALL ROWS PER MATCH WITH UNMATCHED ROWS", u"                        PATTERN (a{2, 3}? b)",
                        u"                        DEFINE b AS b.v < a.v)"})},
        // Nested in a query: the clause keeps its lines under the table; a measure's CASE is laid
        // out over its lines, its alias after END.
        FormCase{"InSubqueryWithCaseMeasure",
                 u"select m.* from (select * from ticks t match_recognize (partition by sym order by ts measures "
                 u"first(a.ts) as start_ts, case when count(b.*) > 3 then 'long' else 'short' end as kind one row per "
                 u"match pattern (a b+) define b as b.price < prev(b.price)) m) m where m.kind = 'long'",
                 Lines({u"SELECT m.*", u"FROM   (SELECT *", u"        FROM   ticks t",
                        u"               MATCH_RECOGNIZE (PARTITION BY sym", u"                                ORDER BY ts",
                        u"                                MEASURES First(a.ts) AS start_ts,",
                        u"                                         CASE",
                        u"                                           WHEN Count(b.*) > 3 THEN 'long'",
                        u"                                           ELSE 'short'", u"                                         END AS kind",
                        u"                                ONE ROW PER MATCH", u"                                PATTERN (a b+)",
                        u"                                DEFINE b AS b.price < Prev(b.price)) m) m",
                        u"WHERE  m.kind = 'long'"})},
        FormCase{"MatchRecognizeAsName", u"select match_recognize from t match_recognize",
                 Lines({u"SELECT match_recognize", u"FROM   t match_recognize"})}),
    FormCaseName);

// Collection conditions and operators, RANGE frames over intervals, GROUPS frames with EXCLUDE,
// and the MODEL clause with its options and rules.
INSTANTIATE_TEST_SUITE_P(
    CollectionsFramesModel, OracleModernFormTest,
    ::testing::Values(
        FormCase{"CollectionConditions",
                 u"select * from c where 'GOLD' member of c.status_list and c.x not member of c.y and c.tags submultiset of "
                 u"c.all_tags and c.a not submultiset of c.b and c.p is a set and c.z is not empty",
                 Lines({u"SELECT *", u"FROM   c", u"WHERE  'GOLD' MEMBER OF c.status_list", u"       AND c.x NOT MEMBER OF c.y",
                        u"       AND c.tags SUBMULTISET OF c.all_tags", u"       AND c.a NOT SUBMULTISET OF c.b",
                        u"       AND c.p IS A SET", u"       AND c.z IS NOT EMPTY"})},
        // OF after SUBMULTISET is optional, and OF stays a name after a dot.
        FormCase{"SubmultisetWithoutOf", u"select * from c where c.a submultiset c.b and not c.a not submultiset c.of",
                 Lines({u"SELECT *", u"FROM   c", u"WHERE  c.a SUBMULTISET c.b", u"       AND NOT c.a NOT SUBMULTISET c.of"})},
        FormCase{"MultisetOperators", u"select c.a multiset union distinct c.b, c.a multiset except all c.b from coll c",
                 Lines({u"SELECT c.a MULTISET UNION DISTINCT c.b,", u"       c.a MULTISET EXCEPT ALL c.b", u"FROM   coll c"})},
        FormCase{"RangeIntervalFrame",
                 u"select sum(amount) over (order by d range between interval '7' day preceding and current row) s from t",
                 Lines({u"SELECT Sum(amount)", u"         OVER (",
                        u"           ORDER BY d RANGE BETWEEN INTERVAL '7' DAY PRECEDING AND CURRENT ROW) s", u"FROM   t"})},
        FormCase{"GroupsFrameExclude", u"select sum(x) over (order by n groups 1 preceding exclude ties) g from t",
                 Lines({u"SELECT Sum(x)", u"         OVER (", u"           ORDER BY n GROUPS 1 PRECEDING EXCLUDE TIES) g",
                        u"FROM   t"})},
        FormCase{"ModelOptionsAndRules",
                 u"select * from t model return updated rows partition by (c) dimension by (p, y) measures (s s, 0 acc) "
                 u"ignore nav rules upsert all automatic order (s['a', 2002] = s['a', 2001], acc[for y from 2000 to 2010 "
                 u"increment 1] = cv(y)) order by c",
                 Lines({u"SELECT *", u"FROM   t", u"MODEL  RETURN UPDATED ROWS", u"       PARTITION BY (c)",
                        u"       DIMENSION BY (p, y)", u"       MEASURES (s s, 0 acc)", u"       IGNORE NAV",
                        u"       RULES UPSERT ALL AUTOMATIC ORDER (s['a', 2002] = s['a', 2001],",
                        u"                                         acc[FOR y FROM 2000 TO 2010 INCREMENT 1] = Cv(y))",
                        u"ORDER  BY c"})},
        FormCase{"ModelSequentialRulesOneALine",
                 u"select country, s from sales_view model partition by (country) dimension by (prod, year) measures "
                 u"(sale s) ignore nav unique dimension rules upsert sequential order (s[prod = 'Pad', year = 2001] = "
                 u"s['Pad', 2000], update s['Pad', 2002] = 0) order by country",
                 Lines({u"SELECT country,", u"       s", u"FROM   sales_view", u"MODEL  PARTITION BY (country)",
                        u"       DIMENSION BY (prod, year)", u"       MEASURES (sale s)", u"       IGNORE NAV UNIQUE DIMENSION",
                        u"       RULES UPSERT SEQUENTIAL ORDER (s[prod = 'Pad', year = 2001] = s['Pad', 2000],",
                        u"                                      UPDATE s['Pad', 2002] = 0)",
                        u"ORDER  BY country"})},
        FormCase{"ModelIterate",
                 u"select * from t model dimension by (d) measures (v) rules iterate (10) until (v[1] > 100) (v[1] = v[1] * 2)",
                 Lines({u"SELECT *", u"FROM   t", u"MODEL  DIMENSION BY (d)", u"       MEASURES (v)",
                        u"       RULES ITERATE (10) UNTIL (v[1] > 100) (v[1] = v[1] * 2)"})},
        FormCase{"JsonTableExistsColumn",
                 u"select jt.* from t, json_table(doc, '$' columns (a varchar2(5) exists path '$.a', b number path '$.b')) jt",
                 Lines({u"SELECT jt.*", u"FROM   t,",
                        u"       Json_table(doc, '$' COLUMNS (a VARCHAR2(5) EXISTS PATH '$.a', b NUMBER PATH '$.b')) jt"})}),
    FormCaseName);

// The clauses follow the options of the clauses they resemble: the measures and definitions the
// select list's commas, the rules the default ones, MODEL the alignment of the query's keywords.
class OracleClauseRunOptions : public ::testing::TestWithParam<Golden> {};

// Spells out its checks because the settings of the entry have to go into both formatting passes.
// The three checks cover different failures. The first pins the layout, the second finds lost or
// added words even if the expected text of an entry has the same mistake, and the third finds a
// layout that the formatter would change again when given its own output. They are EXPECT and not
// ASSERT checks, so one run reports all that fail, and a wrong layout does not hide a lost word.
TEST_P(OracleClauseRunOptions, FollowsTheListAndKeywordOptions)
{
    // A reference is enough, since gtest keeps the parameter alive for the whole test. The entry
    // is const, so neither pass can change the settings that the other one uses.
    const Golden& g = GetParam();
    // The settings are pairs of option name and value, both written as strings, such as
    // KeywordAlign with "1". They decide the outcome: with KeywordAlign set, the MODEL entry
    // expects "  FROM t", while the suites without settings expect "FROM   t". The answer is
    // stored because each of the three checks reads it, and the last one also feeds it back in as
    // input.
    const std::u16string answer = FormatOracle(g.input, g.settings);
    // Compares the complete text, so leading spaces count as much as words. They can be worked out
    // for a new entry: "MATCH_RECOGNIZE (" is 17 characters long and starts at column 7, which
    // puts its sub-clauses at column 24. "MEASURES " adds 9, so a second measure starts at column
    // 33, and "DEFINE " adds 7, so a second definition starts at column 31. With commas first, it
    // is the comma that takes that column and the item follows it without a space.
    EXPECT_EQ(Utf8(answer), Utf8(g.expected));
    // Compares with the raw input and not with the expected text, so it does not depend on the
    // entry being typed correctly. The input says "select" where the answer says "SELECT", and the
    // line breaks differ too, so this equality can hold only while Words disregards letter case of
    // keywords and spacing. What it does guard is which words there are and their order.
    EXPECT_EQ(Words(answer), Words(g.input));
    // The second pass has to use the same settings. With the defaults, the commas or keywords
    // would go back to the default layout and the check would fail for no real reason. The
    // comparison is with the first answer and not with the expected text, so a layout that is
    // wrong but stable fails only the first check, which tells the two kinds of failure apart.
    EXPECT_EQ(Utf8(FormatOracle(answer, g.settings)), Utf8(answer));
}

// Each entry sets one option to "1", so a difference from the default layout has one cause.
// SelectColumnListLineBreak moves the comma to the start of the next line, and does so for both
// MEASURES and DEFINE. SelectColumnListStyle puts the two measures on one line. KeywordAlign pads
// keywords on the left to the six columns of SELECT: FROM gets two spaces and MODEL one, while
// MEASURES and RULES stay at column 7. In that last entry the rules still break one to a line, the
// second at column 14, just after "RULES (".
INSTANTIATE_TEST_SUITE_P(
    Forms, OracleClauseRunOptions,
    ::testing::Values(
        Golden{"MeasuresCommasFirst",
               u"select * from t match_recognize (order by ts measures first(a.ts) s, last(a.ts) e pattern (a+) "
               u"define a as a.v > 0, b as b.v < 0)",
               {{"SelectColumnListLineBreak", "1"}},
               Lines({u"SELECT *", u"FROM   t", u"       MATCH_RECOGNIZE (ORDER BY ts", u"                        MEASURES First(a.ts) s",
                      u"                                 ,Last(a.ts) e", u"                        PATTERN (a+)",
                      u"                        DEFINE a AS a.v > 0", u"                               ,b AS b.v < 0)"})},
        Golden{"MeasuresWrapped",
               u"select * from t match_recognize (order by ts measures first(a.ts) s, last(a.ts) e pattern (a+) "
               u"define a as a.v > 0)",
               {{"SelectColumnListStyle", "1"}},
               Lines({u"SELECT *", u"FROM   t", u"       MATCH_RECOGNIZE (ORDER BY ts", u"                        MEASURES First(a.ts) s, Last(a.ts) e",
                      u"                        PATTERN (a+)", u"                        DEFINE a AS a.v > 0)"})},
        Golden{"ModelKeywordsRightAligned",
               u"select * from t model dimension by (d) measures (v) rules (v[1] = 0, v[2] = 1)",
               {{"KeywordAlign", "1"}},
               Lines({u"SELECT *", u"  FROM t", u" MODEL DIMENSION BY (d)", u"       MEASURES (v)",
                      u"       RULES (v[1] = 0,", u"              v[2] = 1)"})}),
    GoldenName);

}  // namespace
