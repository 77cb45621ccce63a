// The forms of the MS Access grammar past the common query: each formats through FormatSQL
// (vendor 3) to its expected text, formats to itself a second time and keeps every token.
#include <gtest/gtest.h>

#include <string>

#include "AccessTestSupport.h"
#include "support/FormatterCases.h"

namespace {

// Runs a table of inputs through FormatAccess, one test per GoldenCase, and holds each answer to
// three checks: the exact expected text, the same words as the input, and no change on a second
// pass. The first check fixes the layout. The other two need no expected text, so they still say
// something useful when a layout is changed on purpose. A case is a name, the text as typed and
// the lines of the answer, which AccessLines joins. The table mixes statements the grammar lays
// out with others whose answer is the typed text.
class AccessForms : public ::testing::TestWithParam<GoldenCase> {};

// The checks are EXPECTs, so one failure does not hide the others: a changed layout that still
// keeps the words and settles fails on the first check alone, while a lost word also fails on the
// second.
TEST_P(AccessForms, FormatKeepTokensAndSettle) {
  const GoldenCase& c = GetParam();
  // The reference is to the parameter gtest holds for this test; nothing here changes it.
  const std::u16string once = FormatAccess(c.input);
  EXPECT_EQ(Utf8(once), Utf8(c.expected));
  // Compared with the input, not with the expected text, so a word left out of the expected lines
  // by mistake is caught too. Names change case on the way (Archive becomes archive), so the
  // comparison has to hold across letter case.
  EXPECT_EQ(AccessWords(once), AccessWords(c.input));
  // The second pass starts from the first answer, not from c.expected, so this check stands even
  // when the first one fails.
  EXPECT_EQ(Utf8(FormatAccess(once)), Utf8(once));
}

// Blanks in the expected lines are exact. In the row update, "SET    (a, b) = (" takes 17
// characters, so the inner FROM stands behind 17 blanks and y behind 24, under x. AND has 7 blanks
// before it and OR has 8, so both words end in the same column. A statement left as typed keeps
// its case, as ixName and Customers do, and two of them in a row get no empty line between them.
// No name generator is given, so gtest numbers the tests by position: a case put in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Grammar, AccessForms,
    ::testing::Values(
        GoldenCase{"distinct on", u"SELECT DISTINCT ON (a, b) a, b, c FROM t;",
                   AccessLines({u"SELECT DISTINCT ON (a, b) a,", u"                          b,",
                                u"                          c", u"FROM   t;"})},
        GoldenCase{"unique", u"SELECT UNIQUE a FROM t;", AccessLines({u"SELECT UNIQUE a", u"FROM   t;"})},
        GoldenCase{"update of a variable", u"UPDATE t SET @v = a + 1 WHERE b = 2;",
                   AccessLines({u"UPDATE t", u"SET    @v = a + 1", u"WHERE  b = 2;"})},
        GoldenCase{"update of a row from a query", u"UPDATE t SET (a, b) = (SELECT x, y FROM u WHERE u.id = t.id);",
                   AccessLines({u"UPDATE t", u"SET    (a, b) = (SELECT x,", u"                        y",
                                u"                 FROM   u", u"                 WHERE  u.id = t.id);"})},
        GoldenCase{"update of one column in parentheses", u"UPDATE t SET (a) = (SELECT Max(x) FROM u);",
                   AccessLines({u"UPDATE t", u"SET    (a) = (SELECT Max(x)", u"              FROM   u);"})},
        GoldenCase{"update of a row from a row", u"UPDATE t SET (a, b) = (1, 2);",
                   AccessLines({u"UPDATE t", u"SET    (a, b) = (1, 2);"})},
        GoldenCase{
            "comparisons before ANY, SOME and ALL",
            u"SELECT a FROM t WHERE a <> ANY (SELECT b FROM u) AND c + SOME (1, 2) OR d >= ALL (SELECT e FROM v);",
            AccessLines({u"SELECT a", u"FROM   t", u"WHERE  a <> ANY (SELECT b", u"                 FROM   u)",
                         u"       AND c + SOME (1, 2)", u"        OR d >= ALL (SELECT e",
                         u"                     FROM   v);"})},
        GoldenCase{"IN over an expression", u"SELECT a FROM t WHERE a IN b & c AND d NOT IN -e;",
                   AccessLines({u"SELECT a", u"FROM   t", u"WHERE  a IN b & c", u"       AND d NOT IN -e;"})},
        GoldenCase{"insert from a query in parentheses",
                   u"INSERT INTO Archive (SELECT * FROM Orders WHERE Year(OrderDate) < 2015);",
                   AccessLines({u"INSERT INTO archive", u"(SELECT *", u" FROM   orders",
                                u" WHERE  Year(orderdate) < 2015);"})},
        GoldenCase{"insert from a union in parentheses",
                   u"INSERT Archive (SELECT a FROM t) UNION (SELECT b FROM u) ORDER BY 1;",
                   AccessLines({u"INSERT archive", u"(SELECT a", u" FROM   t)", u"UNION", u"(SELECT b", u" FROM   u)",
                                u"ORDER  BY 1;"})},
        GoldenCase{"insert with an empty column list",
                   u"INSERT INTO t () SELECT a FROM u; INSERT INTO t AS x () VALUES (1);",
                   AccessLines({u"INSERT INTO t", u"            ()", u"SELECT a", u"FROM   u;", u"",
                                u"INSERT INTO t AS x", u"            ()", u"VALUES      (1);"})},
        GoldenCase{"a variable as function name", u"SELECT @f(a, 1) AS x FROM t;",
                   AccessLines({u"SELECT @f(a, 1) AS x", u"FROM   t;"})},
        GoldenCase{
            "Access types",
            u"CREATE TABLE t (a FLOAT4, b FLOAT8, c IEEEDOUBLE, d INTEGER1, e YESNO, f MEMO, g GUID, h OLEOBJECT, i "
            u"LONGBINARY, j SINGLE, k MONEY);",
            AccessLines({u"CREATE TABLE t", u"  (", u"     a FLOAT4,", u"     b FLOAT8,", u"     c IEEEDOUBLE,",
                         u"     d INTEGER1,", u"     e YESNO,", u"     f MEMO,", u"     g GUID,", u"     h OLEOBJECT,",
                         u"     i LONGBINARY,", u"     j SINGLE,", u"     k MONEY", u"  );"})},
        GoldenCase{
            "create index",
            u"CREATE UNIQUE INDEX ixName ON Customers (LastName ASC, FirstName DESC) WITH DISALLOW NULL;",
            AccessLines(
                {u"CREATE UNIQUE INDEX ixName ON Customers (LastName ASC, FirstName DESC) WITH DISALLOW NULL;"})},
        GoldenCase{"statements Access does not read stand as typed",
                   u"CREATE VIEW v AS SELECT a FROM t; SET x = 1; UPDATE Statistics SET n = 1;",
                   AccessLines({u"CREATE VIEW v AS SELECT a FROM t;", u"SET x = 1;", u"", u"UPDATE statistics",
                                u"SET    n = 1;"})},
        GoldenCase{"bind variables and form controls", u"SELECT a FROM t WHERE b = :x AND c = [Forms]![f]![c];",
                   AccessLines({u"SELECT a", u"FROM   t", u"WHERE  b = :x", u"       AND c = [Forms]![f]![c];"})},
        GoldenCase{"drop index", u"DROP INDEX ixName ON Customers;",
                   AccessLines({u"DROP INDEX ixName ON Customers;"})},
        GoldenCase{"whole-number division and a file named in double quotes",
                   u"SELECT Price \\ 10 AS Tens FROM Orders IN \"C:\\Data\\Old.mdb\";",
                   AccessLines({u"SELECT price \\ 10 AS tens", u"FROM   orders IN \"C:\\Data\\Old.mdb\";"})},
        GoldenCase{"compressed text columns",
                   u"CREATE TABLE t (a TEXT(255) WITH COMPRESSION, b MEMO WITH COMP NOT NULL);",
                   AccessLines({u"CREATE TABLE t", u"  (", u"     a TEXT(255) WITH COMPRESSION,", u"     b MEMO WITH COMP NOT NULL",
                                u"  );"})},
        GoldenCase{"column defaults among the constraints",
                   u"CREATE TABLE t (a DOUBLE DEFAULT 1 NOT NULL, b TEXT(10) DEFAULT \"n/a\", c LONG DEFAULT -1, d DATETIME DEFAULT Now());",
                   AccessLines({u"CREATE TABLE t", u"  (", u"     a DOUBLE DEFAULT 1 NOT NULL,", u"     b TEXT(10) DEFAULT \"n/a\",",
                                u"     c LONG DEFAULT -1,", u"     d DATETIME DEFAULT Now()", u"  );"})}));

}  // namespace
