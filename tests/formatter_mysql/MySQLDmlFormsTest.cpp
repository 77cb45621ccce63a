// MySQL's own INSERT forms (modifiers, REPLACE, ON DUPLICATE KEY UPDATE with and without a row
// alias) and window functions, formatted through the library entry: each comes out as expected,
// keeps every token and formats to itself a second time.
#include <gtest/gtest.h>

#include <string>

#include "MySQLTestSupport.h"
#include "support/FormatterCases.h"

namespace {

// The body run for each GoldenCase handed to MySQLGoldenForms, those instantiated in
// MySQLAdminStatementsTest.cpp included, so changing a check here changes what those cases prove
// too. The three checks are EXPECTs, not ASSERTs: a wrong layout does not hide a lost token or a
// text that fails to settle, and one run reports them all. An instantiation's prefix becomes part
// of the test name, as in Inserts/MySQLGoldenForms.FormatKeepTokensAndSettle/0, so a new group for
// this suite needs a prefix of its own.
TEST_P(MySQLGoldenForms, FormatKeepTokensAndSettle)
{
    // Only input and expected take part in the checks; the case's name merely tells a reader what
    // it is about, so renaming a case changes no result.
    const GoldenCase& c = GetParam();
    // Formatted once with the default settings and used by all three checks below: against the
    // expected text, against the input's words, and as the input of a second pass. A script the
    // library refuses comes back as the not-valid marker with the text, so such a case already
    // fails the first check. A statement that is merely left as typed does not: the case with a
    // second DISTINCT expects just that, its lower-case text unchanged.
    const std::u16string once = FormatMySQL(c.input);
    // An exact comparison: blanks, line ends, letter case and the blank line between two
    // statements all count. The columns written out in the expected strings are therefore part of
    // what a case proves, and a layout change by a single blank makes it fail. Utf8 on both sides
    // lets a mismatch print as readable text.
    EXPECT_EQ(Utf8(once), Utf8(c.expected));
    // Takes the input's words rather than the expected text's, so it is independent of what was
    // written by hand: if the formatter dropped a word and the expected text lacked it as well,
    // the first check would pass and this one would fail. The words have to compare equal across
    // layout and letter case, since "insert" comes back as INSERT, "values(a)" as Values(a), and a
    // line end between an introducer and its string as one blank.
    EXPECT_EQ(MySQLWords(once), MySQLWords(c.input));
    // The second pass reads the first pass's own output, not c.expected, so it tells whether the
    // formatter settles even when the expected text is wrong. That output differs from the typed
    // input: it has line breaks, padding and upper-case keywords, and reading it back must neither
    // add to the padding nor move a break. For the row alias case this means that the 31 blanks
    // before "b = new.b" are dropped on reading and worked out again as 31.
    EXPECT_EQ(Utf8(FormatMySQL(once)), Utf8(once));
}

// Columns come from the width of the opening words. "INSERT INTO " is 12 wide, so "(a," and the
// first row start after 12 blanks and "b)" after 13; "REPLACE INTO " makes that 13 and 14, and
// "INSERT DELAYED INTO " puts its column list at 20. With a modifier after INSERT, VALUES is
// followed by one blank and a second row starts at 7. Assignments after ON DUPLICATE KEY UPDATE
// line up at 24, the width of those words; "AS new " before them adds 7, giving 31.
INSTANTIATE_TEST_SUITE_P(
    Inserts, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"on duplicate key update with VALUES()",
                   u"insert into t (a, b) values (1, 2) on duplicate key update a = values(a), b = b + 1;",
                   MySQLLines({u"INSERT INTO t", u"            (a,", u"             b)", u"VALUES      (1, 2)",
                               u"ON DUPLICATE KEY UPDATE a = Values(a),", u"                        b = b + 1;"})},
        GoldenCase{"row alias before on duplicate key update",
                   u"insert into t (a, b) values (1, 2) as new on duplicate key update a = new.a, b = new.b;",
                   MySQLLines({u"INSERT INTO t", u"            (a,", u"             b)", u"VALUES      (1, 2)",
                               u"AS new ON DUPLICATE KEY UPDATE a = new.a,", u"                               b = new.b;"})},
        GoldenCase{"insert set with on duplicate key update",
                   u"insert into t set a = 1, b = 2 on duplicate key update b = b + 1;",
                   MySQLLines({u"INSERT INTO t", u"SET         a = 1,", u"            b = 2", u"ON DUPLICATE KEY UPDATE b = b + 1;"})},
        GoldenCase{"insert select with on duplicate key update",
                   u"insert into t (a) select a from u where a > 1 on duplicate key update a = u.a;",
                   MySQLLines({u"INSERT INTO t", u"            (a)", u"SELECT a", u"FROM   u", u"WHERE  a > 1",
                               u"ON DUPLICATE KEY UPDATE a = u.a;"})},
        GoldenCase{"insert ignore", u"insert ignore into t values (1);", MySQLLines({u"INSERT IGNORE INTO t", u"VALUES (1);"})},
        GoldenCase{"insert low_priority ignore without into", u"insert low_priority ignore t values (1), (2);", MySQLLines({u"INSERT LOW_PRIORITY IGNORE t", u"VALUES (1),", u"       (2);"})},
        GoldenCase{"insert delayed", u"insert delayed into t (a) values (1);", MySQLLines({u"INSERT DELAYED INTO t", u"                    (a)", u"VALUES (1);"})},
        GoldenCase{"insert high_priority", u"insert high_priority into t select * from u;", MySQLLines({u"INSERT HIGH_PRIORITY INTO t", u"SELECT *", u"FROM   u;"})},
        GoldenCase{"replace values", u"replace into t (a, b) values (1, 'x'), (2, 'y');", MySQLLines({u"REPLACE INTO t", u"             (a,", u"              b)", u"VALUES       (1, 'x'),",
                               u"             (2, 'y');"})},
        GoldenCase{"replace set", u"replace low_priority t set a = 1, b = 'x';", MySQLLines({u"REPLACE LOW_PRIORITY t", u"SET     a = 1,", u"        b = 'x';"})},
        GoldenCase{"replace select", u"replace into t (a) select a from u;", MySQLLines({u"REPLACE INTO t", u"             (a)", u"SELECT a", u"FROM   u;"})}));

// Each OVER goes on a line of its own, two columns deeper than its call: the call stands at 7,
// OVER at 9, and what is inside the parentheses at 11. PARTITION BY and ORDER BY get a line each,
// while a ROWS or RANGE frame stays on the line of the ORDER BY it belongs to, followed by the
// closing parenthesis and the alias. An empty window has nothing to stack and stays "OVER ()".
// Function names get a capital first letter only, as in Row_number, unlike the keywords around
// them.
INSTANTIATE_TEST_SUITE_P(
    WindowFunctions, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"partition, order and a rows frame",
                   u"select id, sum(total) over (partition by customer_id order by created_at rows between unbounded "
                   u"preceding and current row) as running from orders;",
                   MySQLLines({u"SELECT id,", u"       Sum(total)", u"         OVER (", u"           PARTITION BY customer_id",
                               u"           ORDER BY created_at ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS running",
                               u"FROM   orders;"})},
        GoldenCase{"range frame and an empty window",
                   u"select row_number() over (), avg(x) over (order by d range 3 preceding) from t;",
                   MySQLLines({u"SELECT Row_number()", u"         OVER (),", u"       Avg(x)", u"         OVER (",
                               u"           ORDER BY d RANGE 3 PRECEDING)", u"FROM   t;"})}));

// A MySQL comparison is a number like any other value: it may be compared, listed or stand
// alone as a condition; only a < b < c and LIKE chains are refused, by the grammar.
INSTANTIATE_TEST_SUITE_P(
    ComparisonsAreValues, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"a chain of equals", u"select a from t where a = b = c;", MySQLLines({u"SELECT a", u"FROM   t", u"WHERE  a = b = c;"})},
        GoldenCase{"REGEXP compared", u"select a regexp b = c from t;", MySQLLines({u"SELECT a REGEXP b = c", u"FROM   t;"})},
        GoldenCase{"a comparison in an IN list", u"select a from t where x in (a = b, 2);",
                   MySQLLines({u"SELECT a", u"FROM   t", u"WHERE  x IN (a = b, 2);"})},
        GoldenCase{"arithmetic as the condition", u"select a from t where a + 1;", MySQLLines({u"SELECT a", u"FROM   t", u"WHERE  a + 1;"})},
        GoldenCase{"UPDATE and DELETE modifiers stay with their verb",
                   u"update low_priority ignore t set a = 1 where b = 2;\ndelete low_priority quick from t where a = 1 limit 3;",
                   MySQLLines({u"UPDATE LOW_PRIORITY IGNORE t", u"SET    a = 1", u"WHERE  b = 2;", u"",
                               u"DELETE LOW_PRIORITY QUICK FROM t", u"WHERE  a = 1", u"LIMIT  3;"})},
        GoldenCase{"a parenthesised join with an alias", u"select j.a from (t1 join t2 on t1.id = t2.id) as j;",
                   MySQLLines({u"SELECT j.a", u"FROM   (t1", u"        JOIN t2", u"          ON t1.id = t2.id) AS j;"})},
        GoldenCase{"a join word before the condition nests a join, the joins without one still group to the left",
                   u"select * from t0 join t1 join t2 join t3 on c2 on c1 where x = 1;",
                   MySQLLines({u"SELECT *", u"FROM   t0", u"       JOIN t1", u"       JOIN t2", u"            JOIN t3",
                               u"              ON c2", u"         ON c1", u"WHERE  x = 1;"})},
        GoldenCase{"a LEFT join nested in an INNER join", u"select * from t1 inner join t2 left join t3 on c2 on c1;",
                   MySQLLines({u"SELECT *", u"FROM   t1", u"       INNER JOIN t2", u"                  LEFT JOIN t3",
                               u"                         ON c2", u"               ON c1;"})}));

// Two clauses that begin with WITH part ways here: a view's CHECK OPTION belongs to the view and
// goes to column 0, outside the query indented by two, while WITH ROLLUP belongs to the query and
// stays on its GROUP BY line. In the routine, the END of the handler's block and the END of the
// CASE expression must not be taken for the routine's own; if either were, the script would be cut
// too early and SELECT 3 would not stand as the one statement after it. The nesting shows in the
// columns: DECLARE at 2, the handler's BEGIN at 4, ROLLBACK at 6.
INSTANTIATE_TEST_SUITE_P(
    ViewsAndRoutines, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"a view's LOCAL CHECK OPTION on a line of its own",
                   u"create or replace view v as select a from t where a > 1 with local check option;",
                   MySQLLines({u"CREATE OR REPLACE VIEW v", u"AS", u"  SELECT a", u"  FROM   t", u"  WHERE  a > 1",
                               u"WITH LOCAL CHECK OPTION;"})},
        GoldenCase{"MATCH before or after a column reference's actions",
                   u"create table t (a int references u (a) on delete cascade match full, "
                   u"b int references u (b) match simple on update set null);",
                   MySQLLines({u"CREATE TABLE t", u"  (", u"     a INT REFERENCES u (a) ON DELETE CASCADE MATCH FULL,",
                               u"     b INT REFERENCES u (b) MATCH SIMPLE ON UPDATE SET NULL", u"  );"})},
        GoldenCase{"WITH ROLLUP still ends a view's GROUP BY", u"create view x as select a from t group by a with rollup;",
                   MySQLLines({u"CREATE VIEW x", u"AS", u"  SELECT a", u"  FROM   t", u"  GROUP  BY a WITH ROLLUP;"})},
        GoldenCase{"a handler's block and a CASE expression inside a routine ended by ';'",
                   u"create procedure p() begin declare exit handler for sqlexception begin rollback; end; "
                   u"start transaction; set @n = case when @a then 1 else 2 end; end; select 3;",
                   MySQLLines({u"CREATE PROCEDURE p()", u"BEGIN", u"  DECLARE EXIT HANDLER", u"  FOR SQLEXCEPTION",
                               u"    BEGIN", u"      ROLLBACK;", u"    END;", u"", u"  START TRANSACTION;", u"",
                               u"  SET @n = CASE WHEN @a THEN 1 ELSE 2 END;", u"END;", u"", u"SELECT 3;"})}));

}  // namespace

// What a dump writes: every BLOB value with its character-set introducer, written against its
// string or one blank before it; the ALGORITHM and LOCK an online change is made with; and
// SELECT ... INTO OUTFILE with how the file's fields and lines are written.
INSTANTIATE_TEST_SUITE_P(
    DumpForms, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"introducers in VALUES rows, with and without a blank",
                   u"insert into t values (1,_binary 'abc',NULL),(2,_binary'',null);",
                   MySQLLines({u"INSERT INTO t", u"VALUES      (1, _binary 'abc', NULL),", u"            (2, _binary'', NULL);"})},
        GoldenCase{"introducer with COLLATE", u"select _utf8mb4'x', _latin1 'a' collate latin1_bin from t;",
                   MySQLLines({u"SELECT _utf8mb4'x',", u"       _latin1 'a' COLLATE latin1_bin", u"FROM   t;"})},
        GoldenCase{"a line end between introducer and string becomes a blank; a lone _name is a name",
                   u"select _x, _binary\n  'y' from t where _x = _utf8mb4 'z';",
                   MySQLLines({u"SELECT _x,", u"       _binary 'y'", u"FROM   t", u"WHERE  _x = _utf8mb4 'z';"})},
        GoldenCase{"introducers before a hexadecimal number, prefixed strings and strings side by side",
                   u"select _binary 0x41, _binary X'41', _binary b'01', _utf8mb4 'a' 'b' from t where a = _binary 0xFF;",
                   MySQLLines({u"SELECT _binary 0x41,", u"       _binary X'41',", u"       _binary b'01',",
                               u"       _utf8mb4 'a' 'b'", u"FROM   t", u"WHERE  a = _binary 0xFF;"})},
        GoldenCase{"DISTINCT after the select options, as MySQL takes them in any order",
                   u"select sql_calc_found_rows distinct a, b from t;\nselect high_priority distinctrow a from t;",
                   MySQLLines({u"SELECT SQL_CALC_FOUND_ROWS DISTINCT a,", u"                                    b", u"FROM   t;",
                               u"", u"SELECT HIGH_PRIORITY DISTINCTROW a", u"FROM   t;"})},
        GoldenCase{"the cache, result and join options are select options with keyword case, never select items",
                   u"select sql_no_cache sql_small_result a, b from t;\n"
                   u"select sql_cache sql_buffer_result sql_big_result high_priority straight_join distinct a from t;",
                   MySQLLines({u"SELECT SQL_NO_CACHE SQL_SMALL_RESULT a,", u"                                     b",
                               u"FROM   t;", u"",
                               u"SELECT SQL_CACHE SQL_BUFFER_RESULT SQL_BIG_RESULT HIGH_PRIORITY STRAIGHT_JOIN DISTINCT a",
                               u"FROM   t;"})},
        GoldenCase{"a second DISTINCT is not read: the statement stands as typed",
                   u"select distinct sql_calc_found_rows distinct a from t;",
                   MySQLLines({u"select distinct sql_calc_found_rows distinct a from t;"})},
        GoldenCase{"TRUE and FALSE are values cased as keywords",
                   u"select true, a from t where active = true and deleted = false is not true;",
                   MySQLLines({u"SELECT TRUE,", u"       a", u"FROM   t", u"WHERE  active = TRUE",
                               u"       AND deleted = FALSE IS NOT TRUE;"})},
        GoldenCase{"the unit of TIMESTAMPADD and TIMESTAMPDIFF is a keyword; the words alone are names",
                   u"select timestampdiff(day, a, b), timestampadd(sql_tsi_minute, 5, c), timestampdiff from t;",
                   MySQLLines({u"SELECT Timestampdiff(DAY, a, b),", u"       Timestampadd(SQL_TSI_MINUTE, 5, c),",
                               u"       timestampdiff", u"FROM   t;"})},
        GoldenCase{"IS OF with types of a schema", u"select a from t where x is of (s.t) and y is not of type (only s.t, int);",
                   MySQLLines({u"SELECT a", u"FROM   t", u"WHERE  x IS OF (s.T)", u"       AND y IS NOT OF TYPE (ONLY s.T, INT);"})},
        GoldenCase{"introduced values in VALUES rows", u"insert into t values (_binary 0x0102,_utf8mb4'a' 'b');",
                   MySQLLines({u"INSERT INTO t", u"VALUES      (_binary 0x0102, _utf8mb4'a' 'b');"})},
        GoldenCase{"ALGORITHM and LOCK among the actions",
                   u"alter table t add column c int, algorithm=inplace, lock=none;",
                   MySQLLines({u"ALTER TABLE t", u"  ADD COLUMN c INT,", u"  ALGORITHM=INPLACE,", u"  LOCK=NONE;"})},
        GoldenCase{"ALGORITHM first, blanks around = kept",
                   u"alter table t algorithm = copy, lock=default, drop column d;",
                   MySQLLines({u"ALTER TABLE t", u"  ALGORITHM = COPY,", u"  LOCK=DEFAULT,", u"  DROP COLUMN d;"})},
        GoldenCase{"INTO OUTFILE with how fields and lines are written, before FROM",
                   u"select a, b into outfile '/tmp/t.csv' fields terminated by ',' optionally enclosed by '\"' "
                   u"lines terminated by '\\n' from t where a > 1;",
                   MySQLLines({u"SELECT a,", u"       b",
                               u"INTO   OUTFILE '/tmp/t.csv' FIELDS TERMINATED BY ',' OPTIONALLY ENCLOSED BY '\"' LINES TERMINATED BY '\\n'",
                               u"FROM   t", u"WHERE  a > 1;"})},
        GoldenCase{"INTO OUTFILE after FROM with a character set, COLUMNS, ESCAPED and STARTING",
                   u"select * from t into outfile 'f' character set utf8mb4 columns terminated by '\\t' escaped by '\\\\' "
                   u"lines starting by '>' terminated by '\\r\\n';",
                   MySQLLines({u"SELECT *", u"FROM   t",
                               u"INTO   OUTFILE 'f' CHARACTER SET utf8mb4 COLUMNS TERMINATED BY '\\t' ESCAPED BY '\\\\' "
                               u"LINES STARTING BY '>' TERMINATED BY '\\r\\n';"})}));

// A derived table is laid out as a subquery, whatever follows it; the special calls take the
// argument shapes MySQL gives them.
INSTANTIATE_TEST_SUITE_P(
    DerivedTablesAndSpecialCalls, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"derived tables in a list and before a join",
                   u"select a from t, (select c from v) as y, (select b from u where c = 1) x join w on w.a = x.b;",
                   MySQLLines({u"SELECT a", u"FROM   t,", u"       (SELECT c", u"        FROM   v) AS y,", u"       (SELECT b",
                               u"        FROM   u", u"        WHERE  c = 1) x", u"       JOIN w", u"         ON w.a = x.b;"})},
        GoldenCase{"a derived table joined in an UPDATE",
                   u"update t join (select a from u) x on x.a = t.a set t.b = 1;",
                   MySQLLines({u"UPDATE t", u"       JOIN (SELECT a", u"             FROM   u) x", u"         ON x.a = t.a",
                               u"SET    t.b = 1;"})},
        GoldenCase{"types of two words and the ASCII and UNICODE character sets",
                   u"create table t (a national char(3) ascii, b char varying(10), c long varchar, d long varbinary, "
                   u"e nchar varying(2) unicode, f national varchar(5));",
                   MySQLLines({u"CREATE TABLE t", u"  (", u"     a NATIONAL CHAR(3) ASCII,", u"     b CHAR VARYING(10),",
                               u"     c LONG VARCHAR,", u"     d LONG VARBINARY,", u"     e NCHAR VARYING(2) UNICODE,",
                               u"     f NATIONAL VARCHAR(5)", u"  );"})},
        GoldenCase{"TRIM of a side alone and EXTRACT of a unit in a string",
                   u"select trim(both from a), trim(trailing from b), extract('x' from d), trim(leading 'x' from a) from t;",
                   MySQLLines({u"SELECT TRIM(BOTH FROM a),", u"       TRIM(TRAILING FROM b),", u"       EXTRACT('x' FROM d),",
                               u"       TRIM(LEADING 'x' FROM a)", u"FROM   t;"})},
        GoldenCase{"CURRENT TIMESTAMP in two words, and a column called current",
                   u"select current timestamp, current from t where d < current timestamp;",
                   MySQLLines({u"SELECT CURRENT TIMESTAMP,", u"       current", u"FROM   t", u"WHERE  d < CURRENT TIMESTAMP;"})},
        GoldenCase{"CURSOR of a query and a member of a call's value",
                   u"select cursor(select a from u where b = 1), f(x).name from t where g().y = 2;",
                   MySQLLines({u"SELECT CURSOR(SELECT a", u"              FROM   u", u"              WHERE  b = 1),",
                               u"       F(x).name", u"FROM   t", u"WHERE  G().y = 2;"})},
        GoldenCase{"the INTERVAL function beside interval values",
                   u"select interval(n, 1, 10, 100), d + interval (1 + 2) hour from t where e = interval((a), b) - interval 3 day;",
                   MySQLLines({u"SELECT INTERVAL(n, 1, 10, 100),", u"       d + INTERVAL (1 + 2) HOUR", u"FROM   t",
                               u"WHERE  e = INTERVAL((a), b) - INTERVAL 3 DAY;"})}));
