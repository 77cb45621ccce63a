// FormatSQL with vendor 5: queries, data changes, definitions and routines under the default
// layout, and the statements the grammar does not read, which come back as typed.
#include <gtest/gtest.h>

#include <string>

#include "Db2TestSupport.h"

namespace {

// One case holds everything the test needs. A case may contain several statements in a row, and
// then the expected text covers all of them, including the blank line between two statements.
struct GoldenCase {
    // A sentence for the reader, with spaces and commas, so it does not serve as a test name. No
    // name generator is given to the instantiation, so googletest numbers the cases by position,
    // and a case put in the middle shifts the numbers of those after it.
    const char* name;
    // Several inputs are typed in lower case on purpose, so that the change of case is tested with
    // the layout: varchar(30) has to come back as VARCHAR(30) and sum(amount) as Sum(amount),
    // while app.customer keeps its letters. In the LIMIT case the same word goes both ways, upper
    // case as a clause and as typed when it names a column.
    std::u16string input;
    // Built from a list with one entry for each output line, in order. An empty entry is the blank
    // line between two statements, so leaving it out makes a case with more than one statement
    // fail.
    std::u16string expected;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoldenCase. Without it a failing case would be shown as a dump of the bytes of the struct and
// not by its sentence.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// Empty, since the fixture just carries the parameter. TEST_P and the instantiation below both
// refer to it by name, so a rename has to reach all three places.
class Db2Golden : public ::testing::TestWithParam<GoldenCase> {};

// Runs once for each case of the table, as a test of its own, so one wrong layout does not hide
// the results of the cases after it.
TEST_P(Db2Golden, FormatsToTheExpectedText)
{
    // A reference is enough, because googletest keeps the parameter alive for as long as the test
    // runs.
    const GoldenCase& c = GetParam();
    // The whole text is compared, so column positions, letter case, line ends and the end of the
    // last statement all count. Both sides are turned into UTF-8 so that a failure prints readable
    // text in place of UTF-16 units.
    EXPECT_EQ(Utf8(FormatDb2(c.input)), Utf8(c.expected));
}

// The first word of a query clause is padded so that its content starts in column 7, counted from
// 0: "SELECT a,", then seven spaces and "b", then "FROM   t", and likewise "ORDER  BY b DESC". For
// INSERT the column is 12, the length of "INSERT INTO ", which is why VALUES is followed by six
// spaces. A statement in parentheses is laid out the same way from where it opens: after "FROM
// FINAL TABLE (" the inner lines start at column 20. A change to one of these widths therefore
// touches many cases at once.
INSTANTIATE_TEST_SUITE_P(
    Statements, Db2Golden,
    ::testing::Values(
        GoldenCase{"a range added to a partitioned table, named or not",
                   u"ALTER TABLE sales ADD PARTITION q1 STARTING ('2026-01-01') ENDING ('2026-03-31') IN ts26;\n"
                   u"ALTER TABLE sales ADD PARTITION STARTING ('2026-04-01') ENDING ('2026-06-30') EXCLUSIVE;",
                   Db2Lines({u"ALTER TABLE sales", u"  ADD PARTITION q1 STARTING ('2026-01-01') ENDING ('2026-03-31') IN ts26;", u"",
                             u"ALTER TABLE sales", u"  ADD PARTITION STARTING ('2026-04-01') ENDING ('2026-06-30') EXCLUSIVE;"})},
        GoldenCase{"created temporary tables, with columns or like another",
                   u"CREATE GLOBAL TEMPORARY TABLE gtt (id BIGINT NOT NULL, amount DECIMAL(13,2)) ON COMMIT DELETE ROWS;\n"
                   u"CREATE GLOBAL TEMPORARY TABLE gtt2 LIKE claim ON COMMIT PRESERVE ROWS NOT LOGGED;",
                   Db2Lines({u"CREATE GLOBAL TEMPORARY TABLE gtt", u"  (", u"     id     BIGINT NOT NULL,",
                             u"     amount DECIMAL(13, 2)", u"  )", u"ON COMMIT DELETE ROWS;", u"",
                             u"CREATE GLOBAL TEMPORARY TABLE gtt2 LIKE claim", u"ON COMMIT PRESERVE ROWS", u"NOT LOGGED;"})},
        GoldenCase{"a trigger's SIGNAL with its message in parentheses",
                   u"CREATE TRIGGER t1 NO CASCADE BEFORE INSERT ON t REFERENCING NEW AS n FOR EACH ROW WHEN (n.a < 0) "
                   u"SIGNAL SQLSTATE '75000' ('negative');",
                   Db2Lines({u"CREATE TRIGGER t1", u"  NO CASCADE BEFORE INSERT ON t", u"  REFERENCING NEW AS n", u"  FOR EACH ROW",
                             u"  WHEN (n.a < 0)", u"  SIGNAL SQLSTATE '75000' ('negative');"})},
        GoldenCase{"fetch first after order by",
                   u"select a, b from t where a > 1 order by b desc fetch first 10 rows only;",
                   Db2Lines({u"SELECT a,", u"       b", u"FROM   t", u"WHERE  a > 1", u"ORDER  BY b DESC",
                             u"FETCH FIRST 10 ROWS ONLY;"})},
        GoldenCase{"trailing clauses each on a line",
                   u"SELECT a FROM t FOR READ ONLY OPTIMIZE FOR 10 ROWS WITH CS;",
                   Db2Lines({u"SELECT a", u"FROM   t", u"FOR READ ONLY", u"OPTIMIZE FOR 10 ROWS", u"WITH CS;"})},
        GoldenCase{"set operations take the tail",
                   u"SELECT a FROM t UNION ALL SELECT b FROM u EXCEPT SELECT c FROM v ORDER BY 1 FETCH FIRST 5 ROWS ONLY;",
                   Db2Lines({u"SELECT a", u"FROM   t", u"UNION ALL", u"SELECT b", u"FROM   u", u"EXCEPT", u"SELECT c",
                             u"FROM   v", u"ORDER  BY 1", u"FETCH FIRST 5 ROWS ONLY;"})},
        GoldenCase{"rows skipped before the rows fetched",
                   u"SELECT a FROM t ORDER BY a OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY;",
                   Db2Lines({u"SELECT a", u"FROM   t", u"ORDER  BY a", u"OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY;"})},
        GoldenCase{"special registers and durations",
                   u"SELECT CURRENT DATE - 30 DAYS, CURRENT TIMESTAMP FROM sysibm.sysdummy1;",
                   Db2Lines({u"SELECT CURRENT DATE - 30 DAYS,", u"       CURRENT TIMESTAMP", u"FROM   SYSIBM.sysdummy1;"})},
        // A keyword DB2 lists among its names keeps the keyword case as a name; one the grammar
        // could read only by taking it for a name is laid out as a name.
        GoldenCase{"keywords named as columns",
                   u"SELECT value, type, year, comment, asc, end, t.type, t.year, t.order FROM t AS left;",
                   Db2Lines({u"SELECT VALUE,", u"       TYPE,", u"       YEAR,", u"       COMMENT,", u"       asc,",
                             u"       end,", u"       t.TYPE,", u"       t.year,", u"       t.order",
                             u"FROM   t AS LEFT;"})},
        GoldenCase{"window function and join",
                   u"SELECT ROW_NUMBER() OVER (PARTITION BY d ORDER BY s DESC) AS rn, e.name FROM emp e LEFT OUTER JOIN "
                   u"dept d ON d.id = e.dept WHERE e.s BETWEEN 1 AND 2;",
                   Db2Lines({u"SELECT ROW_NUMBER()", u"         OVER (", u"           PARTITION BY d",
                             u"           ORDER BY s DESC) AS rn,", u"       e.name", u"FROM   emp e",
                             u"       LEFT OUTER JOIN dept d", u"                    ON d.id = e.dept",
                             u"WHERE  e.s BETWEEN 1 AND 2;"})},
        GoldenCase{"multi-row insert",
                   u"INSERT INTO t (a, b) VALUES (1, 'x'), (2, 'y');",
                   Db2Lines({u"INSERT INTO t", u"            (a,", u"             b)", u"VALUES      (1, 'x'),",
                             u"            (2, 'y');"})},
        GoldenCase{"update with an isolation clause",
                   u"UPDATE emp SET salary = salary * 1.1, bonus = 0 WHERE dept = 'A' WITH RR;",
                   Db2Lines({u"UPDATE emp", u"SET    salary = salary * 1.1,", u"       bonus = 0", u"WHERE  dept = 'A'",
                             u"WITH RR;"})},
        GoldenCase{"table with its table space",
                   u"CREATE TABLE emp (id INTEGER NOT NULL, name VARCHAR(40), PRIMARY KEY (id)) IN userspace1;",
                   Db2Lines({u"CREATE TABLE emp", u"  (", u"     id   INTEGER NOT NULL,", u"     name VARCHAR(40),",
                             u"     PRIMARY KEY (id)", u"  )", u"IN userspace1;"})},
        GoldenCase{"alterations each on a line",
                   u"alter table app.customer add column phone varchar(30) alter column name set data type varchar(120) drop constraint ck1;",
                   Db2Lines({u"ALTER TABLE app.customer", u"  ADD COLUMN phone VARCHAR(30)",
                             u"  ALTER COLUMN name SET DATA TYPE VARCHAR(120)", u"  DROP CONSTRAINT ck1;"})},
        GoldenCase{"rows of a change and a sampled table",
                   u"select id from final table (insert into t (a) values (1), (2)) order by input sequence; "
                   u"select avg(x) from t tablesample bernoulli (10) repeatable (3);",
                   Db2Lines({u"SELECT id", u"FROM   FINAL TABLE (INSERT INTO t", u"                                (a)",
                             u"                    VALUES      (1),", u"                                (2))",
                             u"ORDER  BY INPUT SEQUENCE;", u"", u"SELECT Avg(x)",
                             u"FROM   t TABLESAMPLE BERNOULLI (10) REPEATABLE (3);"})},
        GoldenCase{"the changes of old and new tables laid out inside their parentheses",
                   u"select count(*) from old table (delete from cart where touched < current date - 30 days and k = 1) as g; "
                   u"select id from new table (update orders set status = 'S', n = 0 where id = 7);",
                   Db2Lines({u"SELECT COUNT(*)", u"FROM   OLD TABLE (DELETE FROM cart",
                             u"                  WHERE  touched < CURRENT DATE - 30 DAYS",
                             u"                         AND k = 1) AS g;", u"", u"SELECT id",
                             u"FROM   NEW TABLE (UPDATE orders", u"                  SET    status = 'S',",
                             u"                         n = 0", u"                  WHERE  id = 7);"})},
        GoldenCase{"LIMIT with and without OFFSET, and LIMIT and OFFSET as names",
                   u"select * from t order by a limit 10 offset 5; select * from t limit 5, 10; "
                   u"select limit, offset from t where limit > 5;",
                   Db2Lines({u"SELECT *", u"FROM   t", u"ORDER  BY a", u"LIMIT 10 OFFSET 5;", u"", u"SELECT *", u"FROM   t",
                             u"LIMIT 5, 10;", u"", u"SELECT limit,", u"       offset", u"FROM   t", u"WHERE  limit > 5;"})},
        GoldenCase{"nested table expressions after TABLE and LATERAL, laid out inside their parentheses",
                   u"select c.name, t.total from customer c, table (select sum(amount) as total from txn x where x.c = c.id) as t; "
                   u"select * from customer c left join lateral (select max(ts) as last_ts from txn t where t.c = c.id) l on 1 = 1;",
                   Db2Lines({u"SELECT c.name,", u"       t.total", u"FROM   customer c,",
                             u"       TABLE(SELECT Sum(amount) AS total", u"             FROM   txn x",
                             u"             WHERE  x.c = c.id) AS t;", u"", u"SELECT *", u"FROM   customer c",
                             u"       LEFT JOIN LATERAL(SELECT Max(ts) AS last_ts", u"                         FROM   txn t",
                             u"                         WHERE  t.c = c.id) l", u"              ON 1 = 1;"})},
        GoldenCase{"values rows as a query, one under the other",
                   u"values (1, 'new'), (2, 'paid'); values current date, current timestamp; "
                   u"values (1, 2) union all values (3, 4);",
                   Db2Lines({u"VALUES (1, 'new'),", u"       (2, 'paid');", u"", u"VALUES CURRENT DATE,",
                             u"       CURRENT TIMESTAMP;", u"", u"VALUES (1, 2)", u"UNION ALL", u"VALUES (3, 4);"})},
        GoldenCase{"values rows as a derived table with its column names",
                   u"SELECT s.code, o.id FROM (VALUES (1, 'NEW'), (2, 'PAID')) AS s(code, name) JOIN orders o ON o.c = s.code;",
                   Db2Lines({u"SELECT s.code,", u"       o.id", u"FROM   (VALUES (1, 'NEW'),", u"               (2, 'PAID')) AS s(code, name)",
                             u"       JOIN orders o", u"         ON o.c = s.code;"})},
        GoldenCase{"identity columns without a type and datalink columns",
                   u"create table f (id generated always as identity, scan datalink(200) linktype url no link control, "
                   u"copy datalink linktype url file link control mode db2options);",
                   Db2Lines({u"CREATE TABLE f", u"  (", u"     id GENERATED ALWAYS AS IDENTITY,",
                             u"     scan DATALINK(200) LINKTYPE URL NO LINK CONTROL,",
                             u"     copy DATALINK LINKTYPE URL FILE LINK CONTROL MODE DB2OPTIONS", u"  );"})},
        GoldenCase{"drops and truncate",
                   u"drop index app.ix1; drop view app.v1 cascade constraints; drop table t cascade constraints; "
                   u"truncate table app.log immediate;",
                   Db2Lines({u"DROP INDEX app.ix1;", u"", u"DROP VIEW app.v1 CASCADE CONSTRAINTS;", u"",
                             u"DROP TABLE t CASCADE CONSTRAINTS;", u"", u"TRUNCATE TABLE app.log IMMEDIATE;"})},
        GoldenCase{"a routine runs to its delimiter",
                   u"CREATE PROCEDURE p()\nLANGUAGE SQL\nBEGIN\n  SELECT 1 FROM t;\nEND@\nSELECT a FROM t@",
                   Db2Lines({u"CREATE PROCEDURE p()", u"  LANGUAGE SQL", u"  BEGIN", u"    SELECT 1", u"    FROM   t;",
                             u"  END@", u"", u"SELECT a", u"FROM   t@"})},
        GoldenCase{"merge with several arms",
                   u"MERGE INTO t USING s ON t.id = s.id WHEN MATCHED AND s.a > 0 THEN UPDATE SET a = s.a "
                   u"WHEN MATCHED THEN DELETE WHEN NOT MATCHED THEN INSERT (id, a) VALUES (s.id, s.a) ELSE IGNORE;",
                   Db2Lines({u"MERGE INTO t", u"USING s", u"ON t.id = s.id", u"WHEN MATCHED AND s.a > 0 THEN",
                             u"  UPDATE SET a = s.a", u"WHEN MATCHED THEN", u"  DELETE", u"WHEN NOT MATCHED THEN",
                             u"  INSERT (id,", u"          a)", u"  VALUES (s.id,", u"          s.a)", u"ELSE IGNORE;"})},
        GoldenCase{"delete with include columns and their assignments",
                   u"DELETE FROM app.log INCLUDE (batch INTEGER, note VARCHAR(20)) batch = 7, note = 'purged' WHERE a < 1;",
                   Db2Lines({u"DELETE FROM app.log INCLUDE (batch INTEGER, note VARCHAR(20)) batch = 7, note = 'purged'",
                             u"WHERE  a < 1;"})},
        GoldenCase{"delete and update of typed tables and of a fullselect",
                   u"DELETE FROM ONLY (app.person) WHERE retired = 'Y'; UPDATE OUTER (app.person) p SET p.a = 1; "
                   u"DELETE FROM (SELECT * FROM app.log ORDER BY logged FETCH FIRST 10 ROWS ONLY);",
                   Db2Lines({u"DELETE FROM ONLY(app.person)", u"WHERE  retired = 'Y';", u"", u"UPDATE OUTER(app.person) p",
                             u"SET    p.a = 1;", u"", u"DELETE FROM (SELECT *", u"             FROM   app.log",
                             u"             ORDER  BY logged", u"             FETCH FIRST 10 ROWS ONLY);"})},
        GoldenCase{"merge arms that signal",
                   u"MERGE INTO t USING s ON t.id = s.id WHEN MATCHED AND s.a < 0 THEN SIGNAL SQLSTATE '70001' "
                   u"SET MESSAGE_TEXT = 'negative amount' WHEN MATCHED THEN UPDATE SET a = s.a "
                   u"WHEN NOT MATCHED THEN SIGNAL SQLSTATE VALUE '70002';",
                   Db2Lines({u"MERGE INTO t", u"USING s", u"ON t.id = s.id", u"WHEN MATCHED AND s.a < 0 THEN",
                             u"  SIGNAL SQLSTATE '70001' SET MESSAGE_TEXT = 'negative amount'", u"WHEN MATCHED THEN",
                             u"  UPDATE SET a = s.a", u"WHEN NOT MATCHED THEN", u"  SIGNAL SQLSTATE VALUE '70002';"})},
        GoldenCase{"set current refresh ends at its semicolon",
                   u"SET CURRENT REFRESH;\nSELECT 1 FROM t;\nSET CURRENT REFRESH AGE = 0;",
                   Db2Lines({u"SET CURRENT REFRESH;", u"", u"SELECT 1", u"FROM   t;", u"", u"SET CURRENT REFRESH AGE = 0;"})},
        GoldenCase{"a statement the grammar does not read stands as typed",
                   u"SET INTEGRITY FOR t1 OFF;\nSELECT 1 FROM t;",
                   Db2Lines({u"SET INTEGRITY FOR t1 OFF;", u"", u"SELECT 1", u"FROM   t;"})}));

// Texts that end inside a literal: the answer keeps all the text and reads back the same.
TEST(Db2Format, TextsEndingInLiterals)
{
    // Takes its text by value, so the blanks are erased from a copy and the texts compared later
    // stay whole.
    const auto solid = [](std::u16string s) {
        // Spaces and line ends go, tabs and letter case stay. A keyword whose case changed would
        // therefore count as a difference, which is why the texts below have their keywords in
        // capitals already.
        std::erase_if(s, [](char16_t c) { return c == u' ' || c == u'\r' || c == u'\n'; });
        return s;
    };
    // The first text ends inside a literal because the backslash does not escape the quote: 'a\'
    // is a whole literal, b follows it, and the next quote opens a literal that runs on over FROM
    // t to the end. The other three leave a double-quoted name, a block comment and a
    // single-quoted string open.
    for (const char16_t* text : {u"SELECT 'a\\'b' FROM t", u"SELECT \"ab", u"SELECT 1 FROM t /* open", u"SELECT 'x"}) {
        // Kept in a variable because it is used twice: compared with the input, then formatted
        // again.
        const std::u16string once = FormatDb2(text);
        // Blanks are left out of the comparison, since the layout is free to move words and add a
        // line end, but no other character may be lost, added or put in another place, even inside
        // the part that never closes.
        EXPECT_EQ(Utf8(solid(once)), Utf8(solid(text))) << Utf8(text);
        // The second pass is compared with its blanks included. If the open literal took in a line
        // end on each pass, the text would grow every time, and this is the line that would show
        // it.
        EXPECT_EQ(Utf8(FormatDb2(once)), Utf8(once)) << Utf8(text);
    }
}

}  // namespace
