// MySQL forms that schema scripts and dumps write: CREATE TABLE with no column list, index types
// (USING BTREE | HASH) on keys and indexes, named windows, GROUP BY ... WITH ROLLUP, block
// comments inside lists and the ";;" delimiter mysqldump puts around stored routines. Each comes
// out as expected, keeps every token and formats to itself a second time (the test of
// MySQLGoldenForms).
#include <gtest/gtest.h>

#include <string>

#include "MySQLTestSupport.h"
#include "support/FormatterCases.h"

namespace {

// Supplies GoldenCase rows to the MySQLGoldenForms suite and defines no fixture or test body of
// its own. The rows are grouped by subject, each group in an INSTANTIATE_TEST_SUITE_P whose first
// argument becomes the prefix of its test names, so a new group needs a prefix not yet used in the
// suite. A row holds a title, the text as typed and the lines wanted, joined by MySQLLines. Much
// of the input is typed in lower case, so a row usually checks the casing of keywords, names and
// calls together with the layout.
INSTANTIATE_TEST_SUITE_P(
    JoinedTargets, MySQLGoldenForms,
    ::testing::Values(
        // The tables a DELETE reads rows from start a line of their own at FROM or USING, their
        // joins laid out as in a query's FROM list.
        GoldenCase{"DELETE of one table of a join", u"DELETE t1 FROM t1 JOIN t2 ON t1.id = t2.id WHERE t2.x = 1;",
                   MySQLLines({u"DELETE t1", u"FROM   t1", u"       JOIN t2", u"         ON t1.id = t2.id", u"WHERE  t2.x = 1;"})},
        GoldenCase{"DELETE FROM ... USING a join", u"DELETE FROM t1 USING t1 JOIN t2 ON t1.id = t2.id WHERE t2.x = 1;",
                   MySQLLines({u"DELETE FROM t1", u"USING  t1", u"       JOIN t2", u"         ON t1.id = t2.id", u"WHERE  t2.x = 1;"})},
        GoldenCase{"DELETE of two tables of a join, no WHERE", u"delete t1, t2 from t1 inner join t2 on t1.id = t2.id;",
                   MySQLLines({u"DELETE t1,", u"       t2", u"FROM   t1", u"       INNER JOIN t2", u"               ON t1.id = t2.id;"})},
        GoldenCase{"UPDATE of joined tables",
                   u"update t1 inner join t2 on t1.id = t2.id left join t3 on t3.x = t1.x set t1.a = t2.b, t1.c = 3 where t2.c = 1;",
                   MySQLLines({u"UPDATE t1", u"       INNER JOIN t2", u"               ON t1.id = t2.id", u"       LEFT JOIN t3",
                               u"              ON t3.x = t1.x", u"SET    t1.a = t2.b,", u"       t1.c = 3", u"WHERE  t2.c = 1;"})},
        GoldenCase{"UPDATE of a comma list of tables", u"update t1, t2 set t1.a = t2.a where t1.id = t2.id;",
                   MySQLLines({u"UPDATE t1,", u"       t2", u"SET    t1.a = t2.a", u"WHERE  t1.id = t2.id;"})},
        GoldenCase{"STRAIGHT_JOIN where JOIN stands", u"select a from t straight_join u on t.id=u.id;",
                   MySQLLines({u"SELECT a", u"FROM   t", u"       STRAIGHT_JOIN u", u"                  ON t.id = u.id;"})},
        GoldenCase{"key parts with a prefix length are columns, not calls",
                   u"create index ix on t (a(10), b desc, c(4) asc);",
                   MySQLLines({u"CREATE INDEX ix", u"  ON t (a(10), b DESC, c(4) ASC);"})}));

// Joins MySQL reads without a condition, and the kinds NATURAL takes: each starts its own line
// and the joins group to the left; an ON after the words lines up under their end.
INSTANTIATE_TEST_SUITE_P(
    JoinsWithoutCondition, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"NATURAL with a kind", u"select a from t natural left join u natural right outer join v natural inner join w;",
                   MySQLLines({u"SELECT a", u"FROM   t", u"       NATURAL LEFT JOIN u", u"       NATURAL RIGHT OUTER JOIN v",
                               u"       NATURAL INNER JOIN w;"})},
        GoldenCase{"STRAIGHT_JOIN, JOIN and INNER JOIN alone, then joins with conditions",
                   u"select a from t straight_join u join v inner join w left join x on x.a = w.a cross join y on y.b = x.b;",
                   MySQLLines({u"SELECT a", u"FROM   t", u"       STRAIGHT_JOIN u", u"       JOIN v", u"       INNER JOIN w",
                               u"       LEFT JOIN x", u"              ON x.a = w.a", u"       CROSS JOIN y",
                               u"               ON y.b = x.b;"})},
        GoldenCase{"a join without a condition in a multi-table DELETE",
                   u"delete t from t join u where t.id = u.id;",
                   MySQLLines({u"DELETE t", u"FROM   t", u"       JOIN u", u"WHERE  t.id = u.id;"})}));

// The statements kept as their words (SET, SHOW, SIGNAL, GET DIAGNOSTICS ...) case the words
// they give a meaning as keywords, and the names (variables, tables, a word before "=") as names.
INSTANTIATE_TEST_SUITE_P(
    StatementsKeptAsWords, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"SET TRANSACTION", u"set session transaction isolation level read committed;",
                   MySQLLines({u"SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED;"})},
        GoldenCase{"SET of scoped variables and NAMES",
                   u"set session sql_mode = '', global max_connections = 10;\nset names utf8mb4 collate utf8mb4_bin;",
                   MySQLLines({u"SET SESSION sql_mode = '', GLOBAL max_connections = 10;", u"", u"SET NAMES utf8mb4 COLLATE utf8mb4_bin;"})},
        GoldenCase{"a word of the keyword table assigned to is a name", u"set year = year + 1;",
                   MySQLLines({u"SET year = year + 1;"})},
        GoldenCase{"reserved words that stand where variables do are names",
                   u"set left = right + 1, @x = rows;\ncall p(left, right);\nshow columns from t like left;",
                   MySQLLines({u"SET left = right + 1, @x = rows;", u"", u"CALL p(left, right);", u"",
                               u"SHOW COLUMNS FROM t LIKE left;"})},
        GoldenCase{"values and words of an expression stay keywords",
                   u"set @a = null, @b = true, sql_mode = default, autocommit = on, @c = case when left then 1 else not right end;",
                   MySQLLines({u"SET @a = NULL, @b = TRUE, sql_mode = DEFAULT, autocommit = ON, @c = CASE WHEN left THEN 1 "
                               u"ELSE NOT right END;"})},
        GoldenCase{"SIGNAL sets a condition item from a parameter",
                   u"create procedure p(`left` text) begin signal sqlstate '45000' set message_text = left; end;",
                   MySQLLines({u"CREATE PROCEDURE p(`left` TEXT)", u"BEGIN",
                               u"  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = left;", u"END;"})},
        GoldenCase{"SHOW", u"show full columns from t from shop;", MySQLLines({u"SHOW FULL COLUMNS FROM t FROM shop;"})},
        GoldenCase{"DROP DATABASE and DROP SCHEMA", u"drop database if exists shop;\ndrop schema old_stuff;",
                   MySQLLines({u"DROP DATABASE IF EXISTS shop;", u"", u"DROP SCHEMA old_stuff;"})},
        GoldenCase{"calls among the words are cased as calls, CALL's procedure is not",
                   u"set @at = now(), @n = (select count(*) from t);\ncall refresh_totals(now());",
                   MySQLLines({u"SET @at = Now(), @n = (SELECT Count(*) FROM t);", u"", u"CALL refresh_totals(Now());"})},
        GoldenCase{"SIGNAL and GET DIAGNOSTICS name their condition items as keywords",
                   u"create procedure p() begin declare exit handler for sqlexception begin "
                   u"get diagnostics condition 1 @msg = message_text, @no = mysql_errno; resignal; end; "
                   u"signal sqlstate '45000' set message_text = 'no stock', mysql_errno = 1001; end;",
                   MySQLLines({u"CREATE PROCEDURE p()", u"BEGIN", u"  DECLARE EXIT HANDLER", u"  FOR SQLEXCEPTION", u"    BEGIN",
                               u"      GET DIAGNOSTICS CONDITION 1 @msg = MESSAGE_TEXT, @no = MYSQL_ERRNO;",
                               u"      RESIGNAL;", u"    END;", u"",
                               u"  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no stock', MYSQL_ERRNO = 1001;", u"END;"})}));

// CREATE DATABASE and CREATE SCHEMA with the options dumps and schema scripts write, and SELECT
// ... INTO of values with no table, as routines set variables.
INSTANTIATE_TEST_SUITE_P(
    DatabasesAndVariables, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"DEFAULT CHARACTER SET and COLLATE",
                   u"create database shop default character set utf8mb4 collate utf8mb4_unicode_ci;",
                   MySQLLines({u"CREATE DATABASE shop DEFAULT CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;"})},
        GoldenCase{"CREATE SCHEMA with CHARSET and =", u"create schema if not exists shop default charset=latin1 collate = latin1_bin;",
                   MySQLLines({u"CREATE SCHEMA IF NOT EXISTS shop DEFAULT CHARSET=latin1 COLLATE = latin1_bin;"})},
        GoldenCase{"strings side by side are one value", u"select 'a' 'b' as x, concat('x' 'y', a) from t where a = 'p' 'q';",
                   MySQLLines({u"SELECT 'a' 'b' AS x,", u"       Concat('x' 'y', a)", u"FROM   t", u"WHERE  a = 'p' 'q';"})},
        GoldenCase{"SELECT INTO OUTFILE", u"select a, b into outfile '/tmp/t.csv' from t;",
                   MySQLLines({u"SELECT a,", u"       b", u"INTO   OUTFILE '/tmp/t.csv'", u"FROM   t;"})},
        GoldenCase{"SELECT INTO with no table",
                   u"create procedure p() begin declare v int; select 1 into v; select now(), 2 into @x, @y; end;",
                   MySQLLines({u"CREATE PROCEDURE p()", u"BEGIN", u"  DECLARE v INT;", u"", u"  SELECT 1", u"  INTO   v;", u"",
                               u"  SELECT Now(),", u"         2", u"  INTO   @x, @y;", u"END;"})}));

// Column names are padded so that their types line up ("id INT", "d  DATE"), while key lines are
// left out of that alignment. Blanks around "=" and before an opening parenthesis after HASH, KEY
// or RANGE stay as typed: "ENGINE=" and "USING = HASH" both occur, as do "HASH(id)" and "KEY
// (id)". An engine value is cased as a name, so InnoDB becomes innodb. The index type keeps its
// side of the column list; in CREATE INDEX that decides its line, since USING before ON stays on
// the first line and USING after the columns ends the second.
INSTANTIATE_TEST_SUITE_P(
    Tables, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"a table named alone", u"create table t;", MySQLLines({u"CREATE TABLE t;"})},
        GoldenCase{"a table with options and no columns", u"create temporary table if not exists t engine=InnoDB;",
                   MySQLLines({u"CREATE TEMPORARY TABLE IF NOT EXISTS t ENGINE=innodb;"})},
        GoldenCase{"columns, options and a query", u"create table t (a int) engine=InnoDB as select 1 as a;",
                   MySQLLines({u"CREATE TABLE t", u"  (", u"     a INT", u"  ) ENGINE=innodb AS", u"  SELECT 1 AS a;"})},
        GoldenCase{"index types before and after the columns",
                   u"create table t (a int, key k1 using btree (a), unique key u1 using hash (a), "
                   u"primary key using btree (a), index i2 (a) using btree, key k3 using = hash (a));",
                   MySQLLines({u"CREATE TABLE t", u"  (", u"     a INT,", u"     KEY k1 USING BTREE (a),",
                               u"     UNIQUE KEY u1 USING HASH (a),", u"     PRIMARY KEY USING BTREE (a),",
                               u"     INDEX i2 (a) USING BTREE,", u"     KEY k3 USING = HASH (a)", u"  );"})},
        // A table's partitioning ends its options, its words cased; the partitions it lists each
        // start a line, and parentheses hug what they enclose.
        GoldenCase{"partitions by range",
                   u"create table t (id int, d date) engine=InnoDB partition by range (year(d)) "
                   u"(partition p0 values less than (2020), partition p1 values less than maxvalue);",
                   MySQLLines({u"CREATE TABLE t", u"  (", u"     id INT,", u"     d  DATE",
                               u"  ) ENGINE=innodb PARTITION BY RANGE (Year(d)) (", u"    PARTITION p0 VALUES LESS THAN (2020),",
                               u"    PARTITION p1 VALUES LESS THAN MAXVALUE);"})},
        GoldenCase{"partitions by hash, and ALTER TABLE's", u"create table h (id int) partition by hash(id) partitions 4;\n"
                   u"alter table h partition by linear key (id) partitions 8;",
                   MySQLLines({u"CREATE TABLE h", u"  (", u"     id INT", u"  ) PARTITION BY HASH(id) PARTITIONS 4;", u"",
                               u"ALTER TABLE h PARTITION BY LINEAR KEY (id) PARTITIONS 8;"})},
        GoldenCase{"CREATE INDEX with the type after the columns", u"create index ix on t (a) using btree;",
                   MySQLLines({u"CREATE INDEX ix", u"  ON t (a) USING BTREE;"})},
        GoldenCase{"CREATE INDEX with the type before ON", u"create unique index ix using hash on t (a, b);",
                   MySQLLines({u"CREATE UNIQUE INDEX ix USING HASH", u"  ON t (a, b);"})}));

// In the select list OVER goes on a line of its own at column 9, two in from the call at 7, and an
// ORDER BY inside its parentheses goes to 11. Definitions after WINDOW are not broken up like
// that: each stays on one line, and the second starts at column 7, below the first, because
// "WINDOW " is 7 wide. The second row uses w in its two roles, bare after OVER and as the first
// word inside parentheses, where it names the window being refined and must not be taken for a
// sort or partition item.
INSTANTIATE_TEST_SUITE_P(
    Windows, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"a window named after OVER and defined in WINDOW",
                   u"select row_number() over w as rn from t window w as (order by a);",
                   MySQLLines({u"SELECT Row_number()", u"         OVER w AS rn", u"FROM   t", u"WINDOW w AS (ORDER BY a);"})},
        GoldenCase{"windows refining a named one",
                   u"SELECT a, SUM(b) OVER w, RANK() OVER (w ORDER BY c) FROM t WHERE a > 0 GROUP BY a, b, c "
                   u"WINDOW w AS (PARTITION BY a), w2 AS (w ORDER BY b ROWS UNBOUNDED PRECEDING) ORDER BY a;",
                   MySQLLines({u"SELECT a,", u"       Sum(b)", u"         OVER w,", u"       Rank()", u"         OVER (w",
                               u"           ORDER BY c)", u"FROM   t", u"WHERE  a > 0", u"GROUP  BY a,", u"          b,",
                               u"          c",
                               u"WINDOW w AS (PARTITION BY a),", u"       w2 AS (w ORDER BY b ROWS UNBOUNDED PRECEDING)",
                               u"ORDER  BY a;"})}));

// Items after the first start at column 10, the width of "GROUP  BY " with its padding, so they
// stand below the first item. WITH ROLLUP applies to the whole grouping, yet it stays on the last
// item's line instead of starting one, as a clause such as WHERE would. In the second row the
// alias comes between the item and its direction: in "a x desc" the x must be kept as a name and
// DESC still be cased as a keyword, and the form with AS must work beside the one without it.
INSTANTIATE_TEST_SUITE_P(
    Groups, MySQLGoldenForms,
    ::testing::Values(GoldenCase{"group items with their order and WITH ROLLUP",
                                 u"select a, count(*) from t group by a desc, b asc with rollup;",
                                 MySQLLines({u"SELECT a,", u"       Count(*)", u"FROM   t", u"GROUP  BY a DESC,",
                                             u"          b ASC WITH ROLLUP;"})},
                      GoldenCase{"group items with an alias after them", u"select a from t group by a x desc, b as y;",
                                 MySQLLines({u"SELECT a", u"FROM   t", u"GROUP  BY a x DESC,", u"          b AS y;"})}));

// A comment typed after a comma stays on that line and the next item moves down; one typed on its
// own line keeps a line, at the items' column. Later lines of a block comment are indented anew:
// in both multi-line rows the second line lands at column 10, though one was typed with five
// blanks and the other with none. After "-- the key" the line break is essential, because anything
// joined to that line would become part of the comment. Parameter types still align around a
// comment: "IN a" gets two blanks so that INT stands above the next INT.
INSTANTIATE_TEST_SUITE_P(
    CommentsInLists, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"a block comment after a comma of the select list", u"select a, /* c */ b from t;",
                   MySQLLines({u"SELECT a, /* c */", u"       b", u"FROM   t;"})},
        GoldenCase{"a comment on its own line in the select list",
                   u"select a,\n  /* first line\n     second line */\n  b from t;",
                   MySQLLines({u"SELECT a,", u"       /* first line", u"          second line */", u"       b",
                               u"FROM   t;"})},
        GoldenCase{"a multi-line comment after a comma keeps its blank", u"select a, /* multi\nline */ b from t;",
                   MySQLLines({u"SELECT a, /* multi", u"          line */", u"       b", u"FROM   t;"})},
        GoldenCase{"comments in a values row, a key and the table options",
                   u"create table t (a int, -- the key\n b int /* trailing */, key k (a, /* c */ b)) "
                   u"engine=InnoDB, /* opt */ default charset=utf8;",
                   MySQLLines({u"CREATE TABLE t", u"  (", u"     a INT, -- the key", u"     b INT /* trailing */,",
                               u"     KEY k (a, /* c */ b)", u"  ) ENGINE=innodb, /* opt */ DEFAULT CHARSET=utf8;"})},
        GoldenCase{"comments in routine parameters and a DECLARE list",
                   u"create procedure q(in a int, /* second */ out b int) begin declare x, /* c */ y int; "
                   u"select x, /* z */ y from t; end$",
                   MySQLLines({u"CREATE PROCEDURE q(IN a  INT, /* second */", u"                   OUT b INT)",
                               u"BEGIN", u"  DECLARE x, /* c */ y INT;", u"", u"  SELECT x, /* z */", u"         y",
                               u"  FROM   t;", u"END$"})}));

// A routine between mysqldump's DELIMITER ;; lines: the body is read and laid out, the ";;" that
// ends it stays against END, the conditional comments around it stay as written.
INSTANTIATE_TEST_SUITE_P(
    DumpDelimiters, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"a dumped procedure",
                   u"/*!50003 DROP PROCEDURE IF EXISTS `close_order` */;\n"
                   u"DELIMITER ;;\n"
                   u"CREATE DEFINER=`root`@`localhost` PROCEDURE `close_order`(IN p_order BIGINT)\n"
                   u"    SQL SECURITY INVOKER\n"
                   u"BEGIN\n"
                   u"  IF p_order > 0 THEN UPDATE orders SET status = 'closed' WHERE id = p_order; END IF;\n"
                   u"END ;;\n"
                   u"DELIMITER ;\n",
                   MySQLLines({u"/*!50003 DROP PROCEDURE IF EXISTS `close_order` */;", u"", u"DELIMITER ;;", u"",
                               u"CREATE DEFINER=`root`@`localhost` PROCEDURE `close_order`(IN p_order BIGINT)",
                               u"SQL SECURITY INVOKER", u"BEGIN", u"  IF p_order > 0 THEN", u"    UPDATE orders",
                               u"    SET    status = 'closed'", u"    WHERE  id = p_order;", u"  END IF;", u"END;;",
                               u"", u"DELIMITER ;"})},
        GoldenCase{"a dumped function and a statement ended by ;;",
                   u"DELIMITER ;;\n"
                   u"CREATE DEFINER=`root`@`localhost` FUNCTION `order_count`(p INT) RETURNS int\n"
                   u"    READS SQL DATA\n"
                   u"BEGIN\n"
                   u"  RETURN (SELECT COUNT(*) FROM orders WHERE customer_id = p);\n"
                   u"END;;\n"
                   u"SET @n = 1;;\n"
                   u"DELIMITER ;\n",
                   MySQLLines({u"DELIMITER ;;", u"", u"CREATE DEFINER=`root`@`localhost` FUNCTION `order_count`(p INT)",
                               u"RETURNS INT", u"READS SQL DATA", u"BEGIN", u"  RETURN (SELECT Count(*)",
                               u"          FROM   orders", u"          WHERE  customer_id = p);", u"END;;", u"",
                               u"SET @n = 1;;", u"", u"DELIMITER ;"})}));

// The operator is followed directly by a comma in the first item and by the semicolon in the
// second, so neither mark may be drawn into the operator or parted from it by a blank. USING also
// has to be told from its other uses: in DELETE FROM ... USING it starts a line of its own,
// whereas here it stays beside the sort item it belongs to. The second item starts at column 10,
// below the first, as "ORDER  BY " is 10 wide.
INSTANTIATE_TEST_SUITE_P(
    SortOperators, MySQLGoldenForms,
    ::testing::Values(GoldenCase{"ORDER BY ... USING keeps its operator", u"select a from t order by a using <, b using >;",
                                 MySQLLines({u"SELECT a", u"FROM   t", u"ORDER  BY a USING <,", u"          b USING >;"})}));

// Each ADD starts a line two blanks in, and the comma between two actions ends the line before.
// Commas inside a column list must not break it: in "(a, b), add spatial key" only the comma after
// the parenthesis separates actions. The index type keeps the side of the columns it was typed on.
// IGNORE stays between ALTER and TABLE on the first line. This differs from ALTER TABLE ...
// PARTITION BY in the Tables group, which stays on one line. The last row puts the same kind of
// key among the elements of a CREATE TABLE, beside a column.
INSTANTIATE_TEST_SUITE_P(
    AddedKeys, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"primary key with its index type", u"alter table t add primary key using btree (a);",
                   MySQLLines({u"ALTER TABLE t", u"  ADD PRIMARY KEY USING BTREE (a);"})},
        GoldenCase{"named index, type before the columns", u"alter table t add index ix using hash (a, b);",
                   MySQLLines({u"ALTER TABLE t", u"  ADD INDEX ix USING HASH (a, b);"})},
        GoldenCase{"key with the type after the columns", u"alter table t add key k (a) using btree;",
                   MySQLLines({u"ALTER TABLE t", u"  ADD KEY k (a) USING BTREE;"})},
        GoldenCase{"unique key and unique index", u"alter table t add unique key u1 (a), add unique index u2 using btree (b);",
                   MySQLLines({u"ALTER TABLE t", u"  ADD UNIQUE KEY u1 (a),", u"  ADD UNIQUE INDEX u2 USING BTREE (b);"})},
        GoldenCase{"fulltext and spatial keys", u"alter table t add fulltext index ft (a, b), add spatial key sp (g);",
                   MySQLLines({u"ALTER TABLE t", u"  ADD FULLTEXT INDEX ft (a, b),", u"  ADD SPATIAL KEY sp (g);"})},
        GoldenCase{"ALTER IGNORE with a named primary key", u"alter ignore table t add constraint pk primary key (a);",
                   MySQLLines({u"ALTER IGNORE TABLE t", u"  ADD CONSTRAINT pk PRIMARY KEY (a);"})},
        GoldenCase{"a spatial key among the table's elements", u"create table t (g geometry not null, spatial key sp (g));",
                   MySQLLines({u"CREATE TABLE t", u"  (", u"     g GEOMETRY NOT NULL,", u"     SPATIAL KEY sp (g)", u"  );"})}));

// MATCH is written in capitals against its parenthesis, unlike a function call, which would get
// only its first letter raised, and AGAINST keeps a blank before its own. The words inside those
// parentheses have other uses that must not take over: IN does not open a list of values here, and
// WITH starts neither a CTE nor ROLLUP. MATCH and AGAINST together form one expression, so an
// alias, a DESC or a following AND attaches after the closing parenthesis. The search strings
// themselves are left exactly as typed.
INSTANTIATE_TEST_SUITE_P(
    FullTextSearch, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"MATCH AGAINST as a condition among others",
                   u"select * from t where match (a, b) against ('x' in natural language mode) and c = 1;",
                   MySQLLines({u"SELECT *", u"FROM   t", u"WHERE  MATCH(a, b) AGAINST ('x' IN NATURAL LANGUAGE MODE)",
                               u"       AND c = 1;"})},
        GoldenCase{"MATCH AGAINST as a selected score and a sort key",
                   u"select match (a) against ('+x -y' in boolean mode) as score from t "
                   u"order by match (a) against (@q with query expansion) desc;",
                   MySQLLines({u"SELECT MATCH(a) AGAINST ('+x -y' IN BOOLEAN MODE) AS score", u"FROM   t",
                               u"ORDER  BY MATCH(a) AGAINST (@q WITH QUERY EXPANSION) DESC;"})}));

// A locking clause starts at the left edge and stays on one line, even with a table list after OF.
// In a CTE, AS goes below the CTE's name: at column 15 after "WITH RECURSIVE ", but at 5 when
// "recursive" is itself the name, which the AS right after it shows. Rows of VALUES line up at
// column 12, the width of "INSERT INTO ". The DELETE in the event stays on the DO line, not split
// into clauses, while the SELECT statements around it are laid out as usual. AS before a generated
// column's expression introduces neither an alias nor a query.
INSTANTIATE_TEST_SUITE_P(
    MySQL8Forms, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"FOR UPDATE SKIP LOCKED", u"select * from t where a = 1 for update skip locked;",
                   MySQLLines({u"SELECT *", u"FROM   t", u"WHERE  a = 1", u"FOR UPDATE SKIP LOCKED;"})},
        GoldenCase{"FOR UPDATE NOWAIT", u"select * from t for update nowait;", MySQLLines({u"SELECT *", u"FROM   t", u"FOR UPDATE NOWAIT;"})},
        GoldenCase{"FOR SHARE", u"select * from t for share;", MySQLLines({u"SELECT *", u"FROM   t", u"FOR SHARE;"})},
        GoldenCase{"FOR SHARE OF a table", u"select * from t1 join t2 on t1.a = t2.a for share of t1, t2 skip locked;",
                   MySQLLines({u"SELECT *", u"FROM   t1", u"       JOIN t2", u"         ON t1.a = t2.a", u"FOR SHARE OF t1, t2 SKIP LOCKED;"})},
        GoldenCase{"WITH RECURSIVE", u"with recursive cte (n) as (select 1 union all select n + 1 from cte where n < 5) select * from cte;",
                   MySQLLines({u"WITH RECURSIVE cte (n)", u"               AS (SELECT 1", u"                   UNION ALL",
                               u"                   SELECT n + 1", u"                   FROM   cte", u"                   WHERE  n < 5)",
                               u"SELECT *", u"FROM   cte;"})},
        GoldenCase{"a CTE named recursive is a name", u"with recursive as (select 1 as a) select a from recursive;",
                   MySQLLines({u"WITH recursive", u"     AS (SELECT 1 AS a)", u"SELECT a", u"FROM   recursive;"})},
        GoldenCase{"generated columns",
                   u"create table t (a int, c int as (a + 1) virtual, d int generated always as (a * 2) stored not null, e int as (a));",
                   MySQLLines({u"CREATE TABLE t", u"  (", u"     a INT,", u"     c INT AS (a + 1) VIRTUAL,",
                               u"     d INT GENERATED ALWAYS AS (a * 2) STORED NOT NULL,", u"     e INT AS (a)", u"  );"})},
        GoldenCase{"a window defined on another, framed without ORDER BY",
                   u"select sum(b) over w2, sum(c) over (partition by a rows 1 preceding) from t window w as (partition by a), "
                   u"w2 as (w rows unbounded preceding);",
                   MySQLLines({u"SELECT Sum(b)", u"         OVER w2,", u"       Sum(c)", u"         OVER (",
                               u"           PARTITION BY a ROWS 1 PRECEDING)", u"FROM   t", u"WINDOW w AS (PARTITION BY a),",
                               u"       w2 AS (w ROWS UNBOUNDED PRECEDING);"})},
        GoldenCase{"an event read as its words between formatted statements",
                   u"select a from t;\ncreate event e on schedule every 1 day do delete from t;\nselect b from u;",
                   MySQLLines({u"SELECT a", u"FROM   t;", u"", u"CREATE EVENT e", u"  ON SCHEDULE EVERY 1 DAY",
                               u"  DO DELETE FROM t;", u"", u"SELECT b", u"FROM   u;"})},
        GoldenCase{"multi-row VALUES, one row a line", u"insert into t (a, b) values (1, 2), (3, 4), (5, 6);",
                   MySQLLines({u"INSERT INTO t", u"            (a,", u"             b)", u"VALUES      (1, 2),", u"            (3, 4),",
                               u"            (5, 6);"})}));

}  // namespace
