// FormatSQL with vendor 2: queries and data changes under the default layout.
#include <gtest/gtest.h>

#include <string>

#include "MySQLTestSupport.h"
#include "support/FormatterCases.h"

namespace {

// The fixture holds no state and only ties the single parameterised test below to its tables of
// cases. The three instantiations, Queries, Definitions and StatementsAndTails, feed this one
// class, and their prefixes must differ because googletest builds a suite's name from prefix and
// class. No name generator is passed, so cases are told apart by their index, as in
// Queries/MySQLGolden.FormatsToTheExpectedText/0; a case put in the middle of a list renumbers
// those after it.
class MySQLGolden : public ::testing::TestWithParam<GoldenCase> {};

// Runs once per GoldenCase. The input goes through FormatMySQL in one call, even when it holds
// several statements, and the whole answer is compared, so the empty lines between statements and
// the line endings are under test as much as the words. Nothing is trimmed first.
TEST_P(MySQLGolden, FormatsToTheExpectedText)
{
    // The parameter object belongs to googletest and outlives the test body, so a reference is
    // enough.
    const GoldenCase& c = GetParam();
    // Both sides are turned into UTF-8 so that a mismatch prints as readable text; the comparison
    // is still exact, blank for blank.
    EXPECT_EQ(Utf8(FormatMySQL(c.input)), Utf8(c.expected));
}

// Clause words share one column: SELECT and its blank take 7 places, so FROM is followed by 3
// blanks, WHERE and LIMIT by 2, and ORDER by 2 before its BY. In the multi-row insert the measure
// is INSERT INTO with its blank, 12 places, so VALUES is followed by 6 blanks and a further row is
// indented by 12. ON sits 2 places right of its JOIN, which makes both words end in the same
// column. Recount these widths when an expected line changes.
INSTANTIATE_TEST_SUITE_P(
    Queries, MySQLGolden,
    ::testing::Values(
        GoldenCase{"limit with offset and count",
                   u"select a, b from t where a > 1 order by b desc limit 20, 10;",
                   MySQLLines({u"SELECT a,", u"       b", u"FROM   t", u"WHERE  a > 1", u"ORDER  BY b DESC",
                               u"LIMIT  20, 10;"})},
        GoldenCase{"limit with OFFSET",
                   u"SELECT DISTINCT status FROM orders FORCE INDEX (idx_status) WHERE total BETWEEN 10 AND 100 "
                   u"LIMIT 5 OFFSET 10;",
                   MySQLLines({u"SELECT DISTINCT status", u"FROM   orders FORCE INDEX (idx_status)",
                               u"WHERE  total BETWEEN 10 AND 100", u"LIMIT  5 OFFSET 10;"})},
        GoldenCase{"limit after a set operation",
                   u"(SELECT id FROM a) UNION ALL (SELECT id FROM b) ORDER BY id LIMIT 3;",
                   MySQLLines({u"(SELECT id", u" FROM   a)", u"UNION ALL", u"(SELECT id", u" FROM   b)",
                               u"ORDER  BY id", u"LIMIT  3;"})},
        GoldenCase{"joins, grouping and an interval",
                   u"SELECT c.id, COUNT(o.id) AS n FROM customers c LEFT OUTER JOIN orders o ON o.customer_id = c.id "
                   u"WHERE c.created_at >= NOW() - INTERVAL 30 DAY GROUP BY c.id HAVING COUNT(o.id) > 0;",
                   MySQLLines({u"SELECT c.id,", u"       Count(o.id) AS n", u"FROM   customers c",
                               u"       LEFT OUTER JOIN orders o", u"                    ON o.customer_id = c.id",
                               u"WHERE  c.created_at >= Now() - INTERVAL 30 DAY", u"GROUP  BY c.id",
                               u"HAVING Count(o.id) > 0;"})},
        GoldenCase{"multi-row insert",
                   u"insert into t (a, b) values (1, 'x'), (2, 'y');",
                   MySQLLines({u"INSERT INTO t", u"            (a,", u"             b)",
                               u"VALUES      (1, 'x'),", u"            (2, 'y');"})},
        GoldenCase{"view",
                   u"create or replace view v (a, b) as select o.id, c.name from orders o join customers c "
                   u"on c.id = o.customer_id;",
                   MySQLLines({u"CREATE OR REPLACE VIEW v (a, b)", u"AS", u"  SELECT o.id,", u"         c.name",
                               u"  FROM   orders o", u"         JOIN customers c", u"           ON c.id = o.customer_id;"})},
        GoldenCase{"cast and convert types spaced as data types",
                   u"select cast( a  as  char ( 10 ) ), convert(b , decimal( 5 , 1 )), cast(c as unsigned integer), "
                   u"convert(d using utf8mb4) from t;",
                   MySQLLines({u"SELECT CAST(a AS CHAR(10)),", u"       CONVERT(b, DECIMAL(5, 1)),",
                               u"       CAST(c AS UNSIGNED INTEGER),", u"       CONVERT(d USING utf8mb4)",
                               u"FROM   t;"})},
        GoldenCase{"cast of a case and convert of a query laid out as expressions",
                   u"select cast(case when a = 1 then 'x' when a = 2 then 'y' else 'zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz' end "
                   u"as char(40)) as c, convert((select max(id) from orders o where o.customer_id = c.id and o.status "
                   u"= 'paid'), signed) from customers c;",
                   MySQLLines({u"SELECT CAST(CASE", u"              WHEN a = 1 THEN 'x'",
                               u"              WHEN a = 2 THEN 'y'",
                               u"              ELSE 'zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz'", u"            END AS CHAR(40)) AS c,",
                               u"       CONVERT((SELECT Max(id)", u"                FROM   orders o",
                               u"                WHERE  o.customer_id = c.id",
                               u"                       AND o.status = 'paid'), SIGNED)",
                               u"FROM   customers c;"})},
        GoldenCase{"drop table", u"drop temporary table if exists `a`, b cascade;",
                   MySQLLines({u"DROP TEMPORARY TABLE IF EXISTS `a`, b CASCADE;"})},
        GoldenCase{"a statement the grammar does not read stands as typed",
                   u"FLUSH  PRIVILEGES;\nSELECT 1;",
                   MySQLLines({u"FLUSH  PRIVILEGES;", u"", u"SELECT 1;"})},
        // Rows and whole tables as queries start statements of their own, kept as typed: the
        // script around them is still laid out.
        GoldenCase{"a query of rows and a whole table stand as typed",
                   u"values row(1, 2), row(3, 4);\ntable customers order by id limit 5;\nselect 1;",
                   MySQLLines({u"values row(1, 2), row(3, 4);", u"", u"table customers order by id limit 5;", u"",
                               u"SELECT 1;"})}));

}  // namespace

namespace {

// Texts that end inside a literal, or in a literal whose quotes an escape makes uneven: the
// answer keeps all the text and reads back the same.
TEST(MySQLFormat, TextsEndingInLiterals)
{
    // In the first row the doubled C++ backslash is one character, so the SQL has three quotes
    // with the middle one escaped: the string is closed, and the answer gains a final CRLF. The
    // other three end inside a quoted name, a block comment and a string. There a line break added
    // at the end would become part of the open text, so the expected answer equals the input with
    // nothing added.
    struct Case {
        const char16_t* input;
        // The complete answer, with its final line break written out where one is expected,
        // because its presence or absence is what separates the rows.
        const char16_t* expected;
    } cases[] = {{u"SELECT 'a\\'b'", u"SELECT 'a\\'b'\r\n"},
                 {u"SELECT `ab", u"SELECT `ab"},
                 {u"SELECT 1 /* open", u"SELECT 1 /* open"},
                 {u"SELECT 'x", u"SELECT 'x"}};
    // The checks in this loop do not stop the test, and the input is printed as their message, so
    // one run shows which of the four texts fail.
    for (const Case& c : cases) {
        const std::u16string once = FormatMySQL(c.input);
        EXPECT_EQ(Utf8(once), Utf8(c.expected)) << Utf8(c.input);
        // Formatting the answer again must change nothing. For the three open texts the expected
        // answer is the input itself; the closed string is the row where the second pass starts
        // from a different text, with the CRLF already there, and must not add another.
        EXPECT_EQ(Utf8(FormatMySQL(once)), Utf8(once)) << Utf8(c.input);
    }
}

}  // namespace

namespace {

// A line break inside a quoted name or string is data: it comes back as the input wrote it.
TEST(MySQLFormat, LineBreaksInsideQuotedNamesStay)
{
    // The two texts cover three quoting styles: backticks in the first, double and single quotes
    // in the second. The breaks inside the quotes are bare line feeds, unlike the CRLF that the
    // layout writes, so a break rewritten to the layout's form can be told from one left alone.
    for (const char16_t* text : {u"SELECT `a\nb` FROM t;\n", u"SELECT \"a\nb\", 'c\nd' FROM t;\n"}) {
        const std::u16string once = FormatMySQL(text);
        const std::u16string input = text;
        // One list of pieces serves both texts. A piece carries its own quotes, so it is matched
        // as a whole quoted token and not by its letters alone.
        for (const char16_t* piece : {u"`a\nb`", u"\"a\nb\"", u"'c\nd'"}) {
            // A piece is looked for in the answer only if this input holds it: the first text
            // yields one check and the second yields two. Without the condition both texts would
            // fail on pieces they do not contain.
            if (input.find(piece) != std::u16string::npos) {
                // Finding the piece unchanged proves that the break was not turned into CRLF and
                // that the part after it was not indented. The layout around the piece is not
                // checked here; the whole answer is printed on failure.
                EXPECT_NE(once.find(piece), std::u16string::npos) << Utf8(once);
            }
        }
    }
}

// Column names are padded to the longest one in the table: customer_id has 11 characters, so its
// type follows after one blank, while id gets 10. Casing depends on how a word is used:
// CURRENT_TIMESTAMP without parentheses is upper-cased as a keyword, while with (6) it is cased as
// a function call, Current_timestamp(6), just as now() becomes Now(). The engine's name goes to
// lower case like other plain names, so InnoDB comes back as innodb, but the row format's DYNAMIC
// is cased as a keyword.
INSTANTIATE_TEST_SUITE_P(
    Definitions, MySQLGolden,
    ::testing::Values(
        GoldenCase{"table with column attributes, keys and options",
                   u"create table if not exists orders (id bigint unsigned not null auto_increment, customer_id int not "
                   u"null, total decimal(10,2) default 0, primary key (id), key idx_customer (customer_id), constraint "
                   u"fk_orders_customer foreign key (customer_id) references customers (id) on delete cascade) "
                   u"engine=InnoDB default charset=utf8mb4;",
                   MySQLLines({u"CREATE TABLE IF NOT EXISTS orders", u"  (",
                               u"     id          BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,",
                               u"     customer_id INT NOT NULL,", u"     total       DECIMAL(10, 2) DEFAULT 0,",
                               u"     PRIMARY KEY (id),", u"     KEY idx_customer (customer_id),",
                               u"     CONSTRAINT fk_orders_customer FOREIGN KEY (customer_id) REFERENCES customers (id) "
                               u"ON DELETE CASCADE",
                               u"  ) ENGINE=innodb DEFAULT CHARSET=utf8mb4;"})},
        GoldenCase{"DEFAULT and ON UPDATE written after a bare TIMESTAMP",
                   u"create table t (ts timestamp default current_timestamp on update current_timestamp, n int not null);",
                   MySQLLines({u"CREATE TABLE t", u"  (",
                               u"     ts TIMESTAMP DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,",
                               u"     n  INT NOT NULL", u"  );"})},
        GoldenCase{"temporary table with a comment and a timestamp that updates itself",
                   u"CREATE TEMPORARY TABLE tmp (a VARCHAR(10) COMMENT 'x', b TIMESTAMP NULL ON UPDATE CURRENT_TIMESTAMP);",
                   MySQLLines({u"CREATE TEMPORARY TABLE tmp", u"  (", u"     a VARCHAR(10) COMMENT 'x',",
                               u"     b TIMESTAMP NULL ON UPDATE CURRENT_TIMESTAMP", u"  );"})},
        GoldenCase{"a call after ON UPDATE is cased as the same call after DEFAULT",
                   u"create table t (a timestamp default now() on update now(), b datetime on update NOW());",
                   MySQLLines({u"CREATE TABLE t", u"  (", u"     a TIMESTAMP DEFAULT Now() ON UPDATE Now(),",
                               u"     b DATETIME ON UPDATE Now()", u"  );"})},
        GoldenCase{"fractional seconds, date and time words and a row format's word",
                   u"create table t (u datetime(6) not null default current_timestamp(6) on update current_timestamp(6), "
                   u"d date default current_date) row_format=dynamic engine=InnoDB;",
                   MySQLLines({u"CREATE TABLE t",
                               u"  (",
                               u"     u DATETIME(6) NOT NULL DEFAULT Current_timestamp(6) ON UPDATE Current_timestamp(6),",
                               u"     d DATE DEFAULT CURRENT_DATE",
                               u"  ) ROW_FORMAT=DYNAMIC ENGINE=innodb;"})},
        GoldenCase{"tables copied from a table and from a query",
                   u"create table a2 (like orders);\ncreate temporary table if not exists b3 ignore as select id "
                   u"from orders;",
                   MySQLLines({u"CREATE TABLE a2 (LIKE orders);", u"", u"CREATE TEMPORARY TABLE IF NOT EXISTS b3 IGNORE AS",
                               u"  SELECT id", u"  FROM   orders;"})},
        GoldenCase{"alter table actions, one a line",
                   u"alter table orders add column note varchar(200) null after total, drop index idx_status, "
                   u"modify total decimal(12,2) not null default 0, drop foreign key fk_x, rename to orders_old;",
                   MySQLLines({u"ALTER TABLE orders", u"  ADD COLUMN note VARCHAR(200) NULL AFTER total,",
                               u"  DROP INDEX idx_status,", u"  MODIFY total DECIMAL(12, 2) NOT NULL DEFAULT 0,",
                               u"  DROP FOREIGN KEY fk_x,", u"  RENAME TO orders_old;"})}));

// The tails follow the column rule of queries with the statement's own first words as the measure:
// UPDATE needs 7 places, so SET gets 4 blanks, while INSERT INTO needs 12, so SET gets 9. Further
// ORDER BY items are indented by 10, the width of ORDER, two blanks, BY and one blank. Inside
// GROUP_CONCAT an ORDER BY stays on one line. Statements are separated by an empty line, and an
// executable comment with its own semicolon counts as a statement in this respect.
INSTANTIATE_TEST_SUITE_P(
    StatementsAndTails, MySQLGolden,
    ::testing::Values(
        GoldenCase{"a query after its WITH entries",
                   u"with recent as (select * from orders where total > 1), big (id) as (select id from orders) "
                   u"select count(*) from recent r join big b on b.id = r.id;",
                   MySQLLines({u"WITH recent", u"     AS (SELECT *", u"         FROM   orders",
                               u"         WHERE  total > 1),", u"     big (id)", u"     AS (SELECT id",
                               u"         FROM   orders)", u"SELECT Count(*)", u"FROM   recent r",
                               u"       JOIN big b", u"         ON b.id = r.id;"})},
        GoldenCase{"a dump opening with an executable comment and its lone ';'",
                   u"/*!40101 SET NAMES utf8mb4 */;\nselect 1;",
                   MySQLLines({u"/*!40101 SET NAMES utf8mb4 */;", u"", u"SELECT 1;"})},
        GoldenCase{"database with its character set and collation",
                   u"create database if not exists shop character set utf8mb4 collate utf8mb4_unicode_ci;",
                   MySQLLines({u"CREATE DATABASE IF NOT EXISTS shop CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;"})},
        GoldenCase{"SET, SHOW, CALL and USE keep their words, cased and one blank apart",
                   u"set  names utf8mb4;\nSET @x := 1, @@session.sql_mode='';\nshow create table Orders;\n"
                   u"call p(1, 'a');\nuse shop;",
                   MySQLLines({u"SET NAMES utf8mb4;", u"", u"SET @x := 1, @@session.sql_mode='';", u"",
                               u"SHOW CREATE TABLE orders;", u"", u"CALL p(1, 'a');", u"", u"USE shop;"})},
        GoldenCase{"truncate with and without TABLE", u"truncate table t;\nTRUNCATE log;",
                   MySQLLines({u"TRUNCATE TABLE t;", u"", u"TRUNCATE log;"})},
        GoldenCase{"GROUP_CONCAT with DISTINCT, ORDER BY and SEPARATOR",
                   u"select g, group_concat(distinct name order by name desc, id separator ', ') as names from t group by g;",
                   MySQLLines({u"SELECT g,", u"       GROUP_CONCAT(DISTINCT name ORDER BY name DESC, id SEPARATOR ', ') AS names",
                               u"FROM   t", u"GROUP  BY g;"})},
        GoldenCase{"INSERT ... SET lays its assignments out as UPDATE does",
                   u"insert into t set a = 1, b = 'x';",
                   MySQLLines({u"INSERT INTO t", u"SET         a = 1,", u"            b = 'x';"})},
        GoldenCase{"UPDATE with ORDER BY and LIMIT", u"update t set a = a + 1 where b > 2 order by c, d desc limit 10;",
                   MySQLLines({u"UPDATE t", u"SET    a = a + 1", u"WHERE  b > 2", u"ORDER  BY c,", u"          d DESC",
                               u"LIMIT  10;"})},
        GoldenCase{"DELETE with ORDER BY and LIMIT", u"delete from t where a = 1 order by b limit 5;",
                   MySQLLines({u"DELETE FROM t", u"WHERE  a = 1", u"ORDER  BY b", u"LIMIT  5;"})},
        GoldenCase{"index columns follow their parenthesis", u"create unique index ix_a on t (a desc, b);",
                   MySQLLines({u"CREATE UNIQUE INDEX ix_a", u"  ON t (a DESC, b);"})},
        GoldenCase{"DROP INDEX with FORCE or ON its table, DROP VIEW and DROP TABLE with IF EXISTS and qualified names",
                   u"drop index ix_a force;\ndrop view v_orders;\ndrop  index ix_b on Shop.t;\n"
                   u"drop view if exists v1 , v2 restrict;\ndrop table if exists Shop.orders, t2;",
                   MySQLLines({u"DROP INDEX ix_a FORCE;", u"", u"DROP VIEW v_orders;", u"", u"DROP INDEX ix_b ON shop.t;",
                               u"", u"DROP VIEW IF EXISTS v1, v2 RESTRICT;", u"", u"DROP TABLE IF EXISTS shop.orders, t2;"})}));

}  // namespace
