// Query, table-source, expression and type forms of T-SQL scripts, each with the text it
// formats to: every token kept, and the answer formats to itself. A statement its grammar cannot
// read is kept as typed, or makes the whole text not valid, as its kind says.
#include <gtest/gtest.h>

#include <string>

#include "MssqlTestSupport.h"

namespace {

// Holds one row of the table below. With no constructor, a row is filled by position: name, input,
// answer. Input and answer have the same type, so a row with the two swapped still compiles and
// goes wrong only when the test runs.
struct TFormCase {
    // Says which form the row covers and is printed when a case fails. It is a bare pointer that
    // copies of the row share, so it has to point at text that outlives them; the string literals
    // in the table last for the whole program.
    const char* name;
    // The T-SQL to format. Apart from the row that needs GO on a line of its own, each input is a
    // single line, so the line breaks in its answer come from the formatter and not from the typed
    // text.
    std::u16string input;
    // The exact text expected, blanks and line ends included. Letter case may differ from the
    // input: DifferentDB..JobCandidate is expected as differentdb..jobcandidate, while quoted text
    // such as 'SQLNCLI' keeps its case. An answer that repeats the input in lower case, as for
    // "create table t of dbo.typ", is the sign of a statement kept as typed.
    std::u16string answer;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the same
// namespace as TFormCase. Without it a failing case would show the raw bytes of the struct in
// place of its name.
void PrintTo(const TFormCase& c, std::ostream* os) { *os << c.name; }

// Adds nothing to the base class, which supplies GetParam(). GoogleTest builds a new fixture
// object for each row, so no row depends on another having run. The rows run under the suite name
// Forms/MssqlReadForms, which is why the plain TEST at the end of the file can use the name
// MssqlReadForms without clashing with this class.
class MssqlReadForms : public ::testing::TestWithParam<TFormCase> {};

// The body runs once for each row of the instantiation below, so a new form needs only a new row.
// The first argument has to be the name of the fixture class, since the macro derives the test
// from it.
TEST_P(MssqlReadForms, FormatsKeepsTokensAndIsStable)
{
    // GoogleTest owns the row and keeps it alive while the test runs, so a reference is enough and
    // neither string is copied.
    const TFormCase& c = GetParam();
    // The typed text goes first and the expected text second; both are the same string type, so
    // the compiler would not notice them reversed.
    CheckMssqlFormKeepsTokens(c.input, c.answer);
}

// Rows get no names of their own in the test list: they are numbered from 0 in table order, so a
// row put in the middle shifts the number of those after it, which matters to a test filter. Some
// rows work as pairs or sets. In "a BETWEEN b AND c AND d" the first AND stays on the BETWEEN line
// and the second starts a new one. In "t join u join v on v.a = u.a on u.a = t.a" the first ON
// belongs to the inner join with v, the second to the outer one, and the indents show it. For a
// leading semicolon, ";WITH " is six characters wide, so later entries start after six blanks,
// under the first name; the blank typed in "; with" is dropped, yet the one in "select 1;; ;"
// stays.
INSTANTIATE_TEST_SUITE_P(
    Forms, MssqlReadForms,
    ::testing::Values(
        TFormCase{"an empty block", u"BEGIN END",
                  CrLfLines({u"BEGIN", u"END"})},
        TFormCase{"money literals stay one token", u"select $1, -$5 from t where a <$20000",
                  CrLfLines({u"SELECT $1,", u"       -$5", u"FROM   t", u"WHERE  a <$20000"})},
        TFormCase{"a name with the schema left out", u"select a from DifferentDB..JobCandidate",
                  CrLfLines({u"SELECT a", u"FROM   differentdb..jobcandidate"})},
        TFormCase{"MERGE UNION as a query hint", u"select a from t option (merge union)",
                  CrLfLines({u"SELECT a", u"FROM   t", u"OPTION (MERGE UNION)"})},
        TFormCase{"chained equals", u"select a from t where a = b = c",
                  CrLfLines({u"SELECT a", u"FROM   t", u"WHERE  a = b = c"})},
        TFormCase{"chained comparison operators", u"select a from t where a <> b != c",
                  CrLfLines({u"SELECT a", u"FROM   t", u"WHERE  a <> b != c"})},
        TFormCase{"BETWEEN followed by AND", u"select a from t where a BETWEEN b AND c AND d",
                  CrLfLines({u"SELECT a", u"FROM   t", u"WHERE  a BETWEEN b AND c", u"       AND d"})},
        TFormCase{"an xml method of a variable as a table source", u"select t.c from @x.nodes('/r') t(c)",
                  CrLfLines({u"SELECT t.c", u"FROM   @x.nodes('/r') t(c)"})},
        TFormCase{"CONTAINS with a language", u"select a from t where contains(a, 'x', language 'English')",
                  CrLfLines({u"SELECT a", u"FROM   t", u"WHERE  Contains(a, 'x', LANGUAGE 'English')"})},
        TFormCase{"OPENQUERY as the INSERT target", u"insert into openquery(srv, 'select a from t') values (1)",
                  CrLfLines({u"INSERT INTO OPENQUERY(srv, 'select a from t')", u"VALUES      (1)"})},
        TFormCase{"TOP of a query", u"select top (select 1) a from t",
                  CrLfLines({u"SELECT TOP (SELECT 1) a", u"FROM   t"})},
        TFormCase{"joins whose ON clauses follow them", u"select a from t join u join v on v.a = u.a on u.a = t.a",
                  CrLfLines({u"SELECT a", u"FROM   t", u"       JOIN u", u"            JOIN v", u"              ON v.a = u.a", u"         ON u.a = t.a"})},
        TFormCase{"a join in two pairs of parentheses", u"select a from ((A INNER JOIN B ON 1 = 1))",
                  CrLfLines({u"SELECT a", u"FROM   ((a", u"         INNER JOIN b", u"                 ON 1 = 1))"})},
        TFormCase{"a system function called with ::", u"select * from ::fn_helpcollations()",
                  CrLfLines({u"SELECT *", u"FROM   ::Fn_helpcollations()"})},
        TFormCase{"a method of a parenthesised value", u"select (x).m() from t",
                  CrLfLines({u"SELECT (x).m()", u"FROM   t"})},
        TFormCase{"hints after a table without WITH", u"select a from dbo.t (NOLOCK, INDEX(ix))",
                  CrLfLines({u"SELECT a", u"FROM   dbo.t (nolock, INDEX(ix))"})},
        TFormCase{"PIVOT", u"select a from t pivot (sum(x) for y in (a, b)) p",
                  CrLfLines({u"SELECT a", u"FROM   t", u"       PIVOT (Sum(x)", u"             FOR y IN (a,", u"                       b)) p"})},
        TFormCase{"COMPUTE BY", u"select a from t compute sum(a) by a",
                  CrLfLines({u"SELECT a", u"FROM   t", u"COMPUTE Sum(a) BY a"})},
        TFormCase{"a table value constructor", u"select a from (values (1, 2), (3, 4)) v(a, b)",
                  CrLfLines({u"SELECT a", u"FROM   (VALUES (1, 2),", u"               (3, 4)) v(a, b)"})},
        TFormCase{"NULLS FIRST and NULLS LAST", u"select a from t order by a nulls first, b desc nulls last",
                  CrLfLines({u"SELECT a", u"FROM   t", u"ORDER  BY a NULLS FIRST,", u"          b DESC NULLS LAST"})},
        TFormCase{"FOR UPDATE NOWAIT", u"select a from t for update nowait",
                  CrLfLines({u"SELECT a", u"FROM   t", u"FOR UPDATE NOWAIT"})},
        TFormCase{"a WITH query as a derived table", u"select a from (with c as (select 1 a) select a from c) d",
                  CrLfLines({u"SELECT a", u"FROM   (WITH c", u"            AS (SELECT 1 a)", u"        SELECT a", u"        FROM   c) d"})},
        TFormCase{"NATURAL JOIN", u"select a from t natural join u",
                  CrLfLines({u"SELECT a", u"FROM   t", u"       NATURAL JOIN u"})},
        TFormCase{"JOIN USING", u"select a from t join u using (a, b)",
                  CrLfLines({u"SELECT a", u"FROM   t", u"       JOIN u USING (a, b)"})},
        TFormCase{"indexes named after an alias", u"select a from t x(INDEX a, b)",
                  CrLfLines({u"SELECT a", u"FROM   t x(INDEX a, b)"})},
        TFormCase{"row predicates", u"select a from t where (a, b) = (1, 2) and (a, b) in ((1, 2), (3, 4))",
                  CrLfLines({u"SELECT a", u"FROM   t", u"WHERE  (a, b) = (1, 2)", u"       AND (a, b) IN ((1, 2), (3, 4))"})},
        TFormCase{"a cursor over a parenthesised query", u"declare c cursor for (select a from t)",
                  CrLfLines({u"DECLARE c CURSOR FOR", u"  (SELECT a", u"   FROM   t)"})},
        TFormCase{"IS OF keeps its operand and types", u"select a from t where a is of (int)",
                  CrLfLines({u"SELECT a", u"FROM   t", u"WHERE  a IS OF (INT)"})},
        TFormCase{"EXTRACT", u"select extract(year from d) from t",
                  CrLfLines({u"SELECT Extract(YEAR FROM d)", u"FROM   t"})},
        TFormCase{"CONVERT with NULL and NOT NULL", u"select convert(varchar not null, x), convert(varchar(10) null, x, 121) from t",
                  CrLfLines({u"SELECT Convert(VARCHAR NOT NULL, x),", u"       Convert(VARCHAR(10) NULL, x, 121)", u"FROM   t"})},
        TFormCase{"UNSIGNED INT", u"declare @a unsigned int",
                  CrLfLines({u"DECLARE @a UNSIGNED INT"})},
        TFormCase{"TIMESTAMP WITH TIME ZONE", u"declare @a timestamp with time zone",
                  CrLfLines({u"DECLARE @a TIMESTAMP WITH TIME ZONE"})},
        TFormCase{"LONG RAW", u"declare @a long raw",
                  CrLfLines({u"DECLARE @a LONG RAW"})},
        TFormCase{"LONG", u"declare @a long",
                  CrLfLines({u"DECLARE @a LONG"})},
        TFormCase{"DATE FORMAT", u"create table t (d date format 'yyyy-mm-dd', e long)",
                  CrLfLines({u"CREATE TABLE t", u"  (", u"     d DATE FORMAT 'yyyy-mm-dd',", u"     e LONG", u"  )"})},
        TFormCase{"SPARSE after COLLATE", u"create table t (c varchar(10) collate Latin1_General_CI_AS sparse null, d int not null sparse)",
                  CrLfLines({u"CREATE TABLE t", u"  (", u"     c VARCHAR(10) COLLATE latin1_general_ci_as SPARSE NULL,", u"     d INT NOT NULL SPARSE", u"  )"})},
        TFormCase{"an operator with nothing after it before ORDER BY", u"select a from t where x || order by y",
                  CrLfLines({u"SELECT a", u"FROM   t", u"WHERE  x", u"       ||", u"ORDER  BY y"})},
        TFormCase{"an operator with nothing after it before AND and a parenthesis", u"select a from t where (x ||) and b = 1 group by a, b ||",
                  CrLfLines({u"SELECT a", u"FROM   t", u"WHERE  (x", u"        ||)", u"       AND b = 1", u"GROUP  BY a,", u"          b", u"          ||"})},
        TFormCase{"an operator between two operands stays infix", u"select a from t where x || y = z",
                  CrLfLines({u"SELECT a", u"FROM   t", u"WHERE  x", u"       || y = z"})},
        TFormCase{"a parenthesised query after RETURN stands below it", u"begin return (select count(*) from t) end",
                  CrLfLines({u"BEGIN", u"  RETURN", u"    (SELECT Count(*)", u"     FROM   t)", u"END"})},
        TFormCase{"a query as the INSERT target", u"insert into (select a from t) values (1)",
                  CrLfLines({u"INSERT INTO (SELECT a FROM t)", u"VALUES      (1)"})},
        TFormCase{"a row assigned from a query", u"update t set (a, b) = (select 1, 2)",
                  CrLfLines({u"UPDATE t", u"SET    (a, b) = (SELECT 1,", u"                        2)"})},
        TFormCase{"FOR XML with a directive", u"select a from t for xml auto, type",
                  CrLfLines({u"SELECT a", u"FROM   t", u"FOR XML AUTO, TYPE"})},
        TFormCase{"OPENXML with a schema", u"select * from openxml(@h, '/r', 1) with (a int '@a')",
                  CrLfLines({u"SELECT *", u"FROM   OPENXML(@h, '/r', 1)", u"          WITH (a INT '@a')"})},
        TFormCase{"a list joined through FOR XML PATH", u"select STUFF((SELECT ',' + name FROM t FOR XML PATH(''), TYPE).value('.','NVARCHAR(MAX)'),1,1,'')",
                  CrLfLines({u"SELECT Stuff((SELECT ',' + name", u"              FROM   t",
                             u"              FOR XML PATH(''), TYPE).value('.', 'NVARCHAR(MAX)'), 1, 1, '')"})},
        TFormCase{"a table of another server through OPENDATASOURCE", u"select * from OPENDATASOURCE('SQLNCLI', 'Data Source=srv;Integrated Security=SSPI').AdventureWorks.dbo.t",
                  CrLfLines({u"SELECT *", u"FROM   OPENDATASOURCE('SQLNCLI', 'Data Source=srv;Integrated Security=SSPI').adventureworks.dbo.t"})},
        TFormCase{"OPENDATASOURCE with the database and schema left out", u"select * from opendatasource('p', 'c')...t",
                  CrLfLines({u"SELECT *", u"FROM   OPENDATASOURCE('p', 'c')...t"})},
        TFormCase{"a table of a type is read and kept as typed", u"create table t of dbo.typ",
                  CrLfLines({u"create table t of dbo.typ"})},
        TFormCase{"text after an index's options keeps the whole statement as typed", u"create index ix on t (a) with (fillfactor = 80) on [primary] whatever more",
                  CrLfLines({u"create index ix on t (a) with (fillfactor = 80) on [primary] whatever more"})},
        TFormCase{"a semicolon before WITH moves the entries under the first name", u";WITH c AS (select 1 a), d (x) AS (select 2) select a from c, d",
                  CrLfLines({u";WITH c", u"      AS (SELECT 1 a),", u"      d (x)", u"      AS (SELECT 2)", u"SELECT a", u"FROM   c,", u"       d"})},
        TFormCase{"a semicolon and a blank before WITH", u"; with c as (select 1 a), d as (select 2 b) select a from c, d",
                  CrLfLines({u";WITH c", u"      AS (SELECT 1 a),", u"      d", u"      AS (SELECT 2 b)", u"SELECT a", u"FROM   c,", u"       d"})},
        TFormCase{"a semicolon and a blank before WITH after GO", u"go\r\n; with c as (select 1 a) select a from c",
                  CrLfLines({u"GO", u"", u";WITH c", u"      AS (SELECT 1 a)", u"SELECT a", u"FROM   c"})},
        TFormCase{"an empty statement stays against the statement before it", u"select 1;;",
                  CrLfLines({u"SELECT 1;;"})},
        TFormCase{"empty statements between statements keep their blanks", u"select 1;; ;select 2; ;",
                  CrLfLines({u"SELECT 1;; ;", u"", u"SELECT 2; ;"})},
        TFormCase{"a MERGE with OUTPUT in parentheses as the source of INSERT ... SELECT",
                  u"INSERT INTO log (a) SELECT a FROM (MERGE t USING s ON t.id = s.id WHEN MATCHED THEN UPDATE SET t.v = s.v OUTPUT $action AS a) AS m;",
                  CrLfLines({u"INSERT INTO log", u"            (a)", u"SELECT a", u"FROM   (MERGE t", u"        USING s", u"        ON t.id = s.id",
                             u"        WHEN MATCHED THEN", u"          UPDATE SET t.v = s.v", u"        OUTPUT $action AS a) AS m;"})},
        TFormCase{"a parenthesised MERGE joined to a table",
                  u"select m.a from (merge t using s on t.id = s.id when not matched then insert (id) values (s.id) output inserted.id a) m join u on u.a = m.a",
                  CrLfLines({u"SELECT m.a", u"FROM   (MERGE t", u"        USING s", u"        ON t.id = s.id", u"        WHEN NOT MATCHED THEN",
                             u"          INSERT (id)", u"          VALUES (s.id)", u"        OUTPUT inserted.id a) m", u"       JOIN u", u"         ON u.a = m.a"})}));

// Texts that come back unchanged behind the not-valid mark.
TEST(MssqlReadForms, RefusedTextsComeBackUnchanged)
{
    // The list holds plain character pointers, and each pass builds a string from one. The second
    // text marks a limit of the rows above: "a = b = c" and "a <> b != c" are formatted, but "a <
    // b < c" is refused. Likewise GO alone on its line is formatted in the table, while "GO 5" is
    // not. The check is not fatal, so a failure on the first text still lets the second run, and
    // the streamed text tells which of them failed.
    for (const std::u16string text : {u"GO 5", u"select a from t where a < b < c"})
        EXPECT_EQ(FormatMssql(text), MssqlNotValid(text)) << Narrow(text);
}

}  // namespace
