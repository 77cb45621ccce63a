// Faults found on real-world queries: each input formats to the expected lines, and formatting
// the answer again gives the same answer. Long generated statements format without a cap.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "SelectTestSupport.h"

namespace {

struct FaultCase {
    const char* what;
    std::u16string input;
    std::u16string answer;
};

TEST(SelectFaults, EachFormatsCorrectlyAndToItself)
{
    const FaultCase cases[] = {
        {"float and double suffixes on integers and exponents", u"select a * 2d, 25f, 1e3d from t",
         Lines({u"SELECT a * 2d,", u"       25f,", u"       1e3d", u"FROM   t"})},
        {"line comment on the last line", u"select 1 from dual\n-- c",
         Lines({u"SELECT 1", u"FROM   dual", u"-- c"})},
        {"keyword against a parenthesis", u"select a from(select 1 from dual)",
         Lines({u"SELECT a", u"FROM   (SELECT 1", u"        FROM   dual)"})},
        {"WHERE against a parenthesis", u"select a from t where(a=1)",
         Lines({u"SELECT a", u"FROM   t", u"WHERE  (a = 1)"})},
        {"keyword against a bind variable", u"select a from:m", Lines({u"SELECT a", u"FROM   :m"})},
        {"comment after the last semicolon", u"select a from t; -- done",
         Lines({u"SELECT a", u"FROM   t; -- done"})},
        {"two semicolons", u"select 1 from dual;;", Lines({u"SELECT 1", u"FROM   dual; ;"})},
        {"comment after a semicolon, then the next statement", u"select a from t;-- c\nselect b from u;",
         Lines({u"SELECT a", u"FROM   t; -- c", u"", u"SELECT b", u"FROM   u;"})},
        {"comment lines between clause keywords and their code",
         u"select x.* from (select a from t1\n /* c */union all\n select a from t2) x where\n\n/*c7*/a = 1",
         Lines({u"SELECT x.*", u"FROM   (SELECT a", u"        FROM   t1", u"        /* c */", u"        UNION ALL",
                u"        SELECT a", u"        FROM   t2) x", u"WHERE", u"  /*c7*/", u"  a = 1"})},
        {"two multi-line comments on one line", u"select a,/* one\n     x */ /* two\n     y */ b from t",
         Lines({u"SELECT a,/* one", u"         x */ /* two", u"              y */", u"       b", u"FROM   t"})},
        {"comment after a semicolon, an empty line, then the next statement",
         u"select a from t; /* c */\n\nselect b from u;",
         Lines({u"SELECT a", u"FROM   t; /* c */", u"", u"SELECT b", u"FROM   u;"})},
        {"bind variable with a letter beyond ASCII", u"select :ab\u00e9c from t",
         Lines({u"SELECT :ab\u00e9c", u"FROM   t"})},
        {"substitution variables with $ and a letter beyond ASCII", u"select &v$x, &t\u00f4bs from t",
         Lines({u"SELECT &v$x,", u"       &t\u00f4bs", u"FROM   t"})},
        {"comment left open at the end", u"select 1 from dual /* abc", u"SELECT 1\r\nFROM   dual /* abc"},
        {"comment over two lines left open at the end", u"select a from t\n/*\n   from x",
         u"SELECT a\r\nFROM   t\r\n/*\r\n   from x"},
        {"command continued with - then an empty line ends there", u"prompt a -\n\nselect a from t;",
         Lines({u"prompt a -", u"", u"SELECT a", u"FROM   t;"})},
        {"command continued with - then a line of blanks ends there", u"prompt a -\n \t\nselect a from t;",
         Lines({u"prompt a -", u"", u"SELECT a", u"FROM   t;"})},
        {"command continued with - keeps its lines", u"prompt a -\nb\nselect a from t;",
         Lines({u"prompt a -", u"b", u"SELECT a", u"FROM   t;"})},
        {"command continued with - then an empty line and comments last", u"prompt a -\n\n-- done",
         Lines({u"prompt a -", u"", u"-- done"})},
        {"script named -- then an empty line and a comment last", u"@--\n\n/* c */", Lines({u"@--", u"", u"/* c */"})},
        {"command lines keep their blanks", u"CONNECT OE/&pass_oe@&&connect_string\nRem    NAME\nselect 1 from dual;",
         Lines({u"CONNECT OE/&pass_oe@&&connect_string", u"Rem    NAME", u"SELECT 1", u"FROM   dual;"})},
        {"/* inside a REM line opens no comment", u"REM a /* b\nselect 1 from dual;",
         Lines({u"REM a /* b", u"SELECT 1", u"FROM   dual;"})},
        {"long command line is not wrapped", u"prompt " + std::u16string(1200, u'x') + u"\nselect 1 from dual;",
         Lines({(u"prompt " + std::u16string(1200, u'x')).c_str(), u"SELECT 1", u"FROM   dual;"})},
        {"CASE operands spaced, || keeps its blank", u"select case when a=1 then 'x'|| b end from t",
         Lines({u"SELECT CASE", u"         WHEN a = 1 THEN 'x'", u"                         || b", u"       END",
                u"FROM   t"})},
        {"comment lines inside a unit kept as typed stay put", u"declare/*\nf*/\nbegin null; end;",
         Lines({u"declare/*", u"f*/", u"begin null; end;"})},
        {"a package body's header comment keeps its indentation",
         u"create or replace package body p as\n    /* header\n       comment */\n  procedure x is begin null; end;\nend;",
         Lines({u"create or replace package body p as", u"    /* header", u"       comment */",
                u"  procedure x is begin null; end;", u"end;"})},
        {"WITH followed by a parenthesised query", u"with w as (select a from t) (select b from u)",
         Lines({u"WITH w", u"     AS (SELECT a", u"         FROM   t)", u"(SELECT b", u" FROM   u)"})},
        {"WITH with a column alias followed by a parenthesised query",
         u"with w(x) as (select a from t) (select b from u where c=1)",
         Lines({u"WITH w(x)", u"     AS (SELECT a", u"         FROM   t)", u"(SELECT b", u" FROM   u", u" WHERE  c = 1)"})},
        {"comment right after WITH", u"with -- c\nw1 as (select a from t), w2 as (select b from u) select * from w1, w2",
         Lines({u"WITH -- c", u"     w1", u"     AS (SELECT a", u"         FROM   t),", u"     w2", u"     AS (SELECT b",
                u"         FROM   u)", u"SELECT *", u"FROM   w1,", u"       w2"})},
        {"a call's name and parenthesis written together", u"select Cume_dist () over (order by a), Count(1) from t",
         Lines({u"SELECT Cume_dist()", u"         OVER (", u"           ORDER BY a),", u"       Count(1)", u"FROM   t"})},
        {"a comment after a comma set apart", u"select c.customer_id,/* key */ c.name from c",
         Lines({u"SELECT c.customer_id, /* key */", u"       c.name", u"FROM   c"})},
        {"a multi-line comment before the first item of an aligned list", u"select /* a\n b */ x, y from t",
         Lines({u"SELECT /* a", u"       b */ x,", u"            y", u"FROM   t"})},
        {"a multi-line comment after the first item, then the rest of the list",
         u"select x, /* a\n   b */ y,\n z from t",
         Lines({u"SELECT x, /* a", u"          b */", u"       y,", u"       z", u"FROM   t"})},
        {"lone semicolons on the line after a statement", u"select 1 from dual;\n;;\n",
         Lines({u"SELECT 1", u"FROM   dual;", u"; ;"})},
        {"three semicolons, then the next statement", u"select 1 from dual;;;\nselect 2 from dual;",
         Lines({u"SELECT 1", u"FROM   dual; ; ;", u"", u"SELECT 2", u"FROM   dual;"})},
        {"a surplus semicolon before a line comment", u"select 1 from dual;; -- x\nselect 2 from dual",
         Lines({u"SELECT 1", u"FROM   dual; ; -- x", u"", u"SELECT 2", u"FROM   dual"})},
        {"a semicolon on the line after a slash line", u"select 1 from dual\n/\n;select 2 from dual",
         Lines({u"SELECT 1", u"FROM   dual", u"", u"/", u";", u"SELECT 2", u"FROM   dual"})},
        {"a multi-line comment far right whose last line is indented as written",
         u"select " + std::u16string(600, u'a') + u" /* a\n" + std::u16string(700, u' ') + u"b */, c from t",
         Lines({(u"SELECT " + std::u16string(600, u'a') + u" /* a").c_str(),
                (std::u16string(700, u' ') + u"b */,").c_str(), u"       c", u"FROM   t"})},
        {"code the layout puts right after a block comment", u"select a from t union/* a\n   b */\nall select b from u",
         Lines({u"SELECT a", u"FROM   t", u"UNION /* a", u"      b */ ALL", u"SELECT b", u"FROM   u"})},
        {"a slash against the next word after a unit kept as typed",
         u"begin\nnull;\nend;\n/create or replace package p as x int; end;",
         Lines({u"begin", u"null;", u"end;", u"", u"/", u"create or replace package p as x int; end;"})},
        {"a block comment before a line break, then a sub-query joined to its line",
         u"select * from t1,/*x*/\n(select a from t2)",
         Lines({u"SELECT *", u"FROM   t1, /*x*/", u"       (SELECT a", u"        FROM   t2)"})},
        {"a comparison written against a bind variable", u"select a from t where a<=:n",
         Lines({u"SELECT a", u"FROM   t", u"WHERE  a <= :n"})},
        {"blanks and line breaks only", u" \n\t \r\n", u" \n\t \r\n"},
        {"control characters only", u"\x01\x02", u"\x01\x02"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string answer = FormatOracle(c.input);
        EXPECT_EQ(Utf8(answer), Utf8(c.answer));
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(Utf8(FormatOracle(answer)), Utf8(answer));
    }
}

// AND/OR under each line-break option: one blank before it within a line however the input
// spaced it (a condition written against it included), and a sub-query after it placed from
// the condition's start when AND/OR does not start the line.
TEST(SelectFaults, AndOrUnderEachLineBreakOption)
{
    const std::u16string input =
        u"select a from t where (job='C'or job='M') and x in (select 1 from dual where a=1 or  b=2)";
    const std::pair<const char*, std::u16string> cases[] = {
        {"0", Lines({u"SELECT a", u"FROM   t", u"WHERE  (job = 'C'", u"         OR job = 'M')",
                     u"       AND x IN (SELECT 1", u"                 FROM   dual", u"                 WHERE  a = 1",
                     u"                         OR b = 2)"})},
        {"1", Lines({u"SELECT a", u"FROM   t", u"WHERE  (job = 'C' OR", u"        job = 'M') AND",
                     u"       x IN (SELECT 1", u"             FROM   dual", u"             WHERE  a = 1 OR",
                     u"                    b = 2)"})},
        {"2", Lines({u"SELECT a", u"FROM   t", u"WHERE  (job = 'C' OR job = 'M') AND x IN (SELECT 1",
                     u"                                          FROM   dual",
                     u"                                          WHERE  a = 1 OR b = 2)"})},
    };
    for (const auto& [option, expected] : cases) {
        SCOPED_TRACE(option);
        const TIniSettings settings = {{"SelectAndOrLineBreak", option}};
        const std::u16string answer = FormatOracle(input, settings);
        EXPECT_EQ(Utf8(answer), Utf8(expected));
        EXPECT_EQ(Utf8(FormatOracle(answer, settings)), Utf8(answer));
    }
}

// A string or quoted name left open keeps the text as it came: the answer's line break never
// goes inside it.
TEST(SelectFaults, OpenLiteralTakesNoLineBreak)
{
    for (const char16_t* input : {u"select 'abc", u"select \"abc", u"select 1 from dual /* abc"}) {
        const std::u16string answer = FormatOracle(input);
        EXPECT_NE(answer.substr(answer.size() - 2), u"\r\n") << Utf8(answer);
    }
}

std::u16string Joined(const char16_t* head, const char16_t* item, const char16_t* separator, int count,
                      const char16_t* tail)
{
    std::u16string s = head;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            s += separator;
        std::u16string one = item;
        const std::size_t at = one.find(u'#');
        if (at != std::u16string::npos) {
            const std::string n = "x" + std::to_string(i);
            one.replace(at, 1, std::u16string(n.begin(), n.end()));
        }
        s += one;
    }
    return s + tail;
}

// Generated statements: chains are laid out without a fixed cap.
TEST(SelectFaults, LongChainsFormat)
{
    struct Chain {
        const char* what;
        std::u16string input;
        int lines;
    };
    const Chain chains[] = {
        {"10,000 OR terms", Joined(u"select a from t where ", u"# = 1", u" or ", 10000, u""), 10002},
        {"2,000 UNION ALL branches", Joined(u"", u"select # from t", u" union all ", 2000, u""), 5999},
        {"2,000 || operands", Joined(u"select ", u"#", u" || ", 2000, u" from t"), 2001},
    };
    for (const Chain& c : chains) {
        SCOPED_TRACE(c.what);
        const std::u16string answer = FormatOracle(c.input);
        ASSERT_NE(answer, NotValid(c.input));
        int lines = 0;
        for (std::size_t at = answer.find(u"\r\n"); at != std::u16string::npos; at = answer.find(u"\r\n", at + 2))
            ++lines;
        EXPECT_EQ(lines, c.lines);
    }
}

// Nested sub-queries are laid out however deep the parser takes them; only the parser's own
// stack limit refuses a deeper text, and its error record says so.
TEST(SelectFaults, DeepNestingFormatsUpToTheParserStack)
{
    auto nested = [](int depth) {
        std::u16string s = u"select a from ";
        for (int i = 0; i < depth; ++i)
            s += u"(select a from ";
        return s + u"dual" + std::u16string(static_cast<std::size_t>(depth), u')');
    };
    const std::u16string fits = nested(150);
    const std::u16string answer = FormatOracle(fits);
    ASSERT_NE(answer, NotValid(fits));
    EXPECT_EQ(Words(answer), Words(fits));
    const std::u16string deeper = nested(400);
    EXPECT_EQ(FormatOracle(deeper), NotValid(deeper));
    EXPECT_NE(FormatErrors(deeper).find("stack"), std::string::npos) << FormatErrors(deeper);
}

// What one parse leaves in the parser (a parse cut short by an error or by the stack limit, or
// one whose stacks grew for a deep text) does not reach the next parse.
TEST(SelectFaults, ParseAfterFailedOrDeepParsesReadsAlike)
{
    auto parenthesised = [](int depth) {
        return u"select " + std::u16string(static_cast<std::size_t>(depth), u'(') + u"a" +
               std::u16string(static_cast<std::size_t>(depth), u')') + u" from t";
    };
    const std::u16string plain = u"select e.a, d.b from emp e, dept d where e.id in (select x from u)";
    ParsedSelect alone(plain);
    ASSERT_EQ(alone.result, 0);
    const std::u16string text = alone.stmt->AsText();
    const std::u16string before[] = {u"select a from where", u"select (a from t", parenthesised(100),
                                     parenthesised(2000), plain};
    for (const std::u16string& b : before) {
        SCOPED_TRACE(Utf8(b.substr(0, 40)));
        {
            ParsedSelect first(b);
        }
        ParsedSelect again(plain);
        ASSERT_EQ(again.result, 0);
        EXPECT_EQ(Utf8(again.stmt->AsText()), Utf8(text));
    }
}

}  // namespace
