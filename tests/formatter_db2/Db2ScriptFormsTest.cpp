// Forms real DB2 scripts write that the grammar reads rather than keeping them as typed: a MERGE
// from a VALUES table, a declared temporary table, an ordered-set aggregate and a row assignment.
// Each formats to its layout, is read without an error, keeps every token and settles.
#include <gtest/gtest.h>

#include <string>

#include "Db2TestSupport.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"

namespace {

// Formats whole DB2 scripts and compares the result line by line with a written layout. Every case
// is a name, an input and the expected text, and one parameterised test puts all of them through
// the same steps: parse the statements, format the script, compare the layout and the words, then
// format the result again. The cases are grouped by subject into several instantiations of that
// one test, so a new form needs only a new row. Input and expected text must hold the same words
// in the same order, since layout may change blanks, breaks and letter case but not the words.
struct FormCase {
    const char* name;
    std::u16string input;
    std::u16string expected;
};

// googletest finds this function by its name and the argument's type, and uses it to show the
// parameter of a failing case. Without it the struct would be shown as raw bytes. It has to stay
// in the same namespace as the struct to be found.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

// The fixture holds no state; it only carries the parameter type. Test names are made from the
// instantiation prefix and the position of the case, so a row put in the middle shifts the numbers
// of those after it.
class Db2ScriptForms : public ::testing::TestWithParam<FormCase> {};

// The checks run from cause to effect: a statement that is not read shows up first, with its own
// text, and a layout difference after it. Apart from the count, the checks are EXPECT, so one
// failing case reports all its differences in one run.
TEST_P(Db2ScriptForms, AreReadLaidOutAndSettle)
{
    const FormCase& c = GetParam();
    // This split is used only to look at the statements. The formatter below gets the raw input
    // again, so nothing done to this object can affect the formatted text.
    TDb2Split split(c.input);
    split.k.Parse();
    // An input that gave no statements would skip the loop below and pass its checks without
    // testing anything.
    ASSERT_GT(split.Count(), 0);
    for (int i = 0; i < split.Count(); ++i) {
        TCustomSqlStatement* s = split.k.SqlStatements()->GetStatement(i);
        // Both parts are needed: the flag says the statement was parsed, the count that no error
        // was recorded on the way. The raw text in the message tells which statement of a script
        // with several failed. Definitions of a kind unknown to the grammar are held to the same
        // condition, although they stand as typed.
        EXPECT_TRUE(s->IsParsed && s->ErrorCount() == 0) << Utf8(s->RawTokenText());
    }
    const std::u16string once = FormatDb2(c.input);
    // Both sides are turned into UTF-8 so that a failure prints readable text. The comparison is
    // exact, so a single blank too many in an aligned line fails the case.
    EXPECT_EQ(Utf8(once), Utf8(c.expected));
    // Words are compared instead of the text because formatting rightly changes the rest: (1,'a')
    // gains a blank and becomes (1, 'a'), and LISTAGG becomes Listagg. A word that was dropped,
    // added or moved is caught here even if the expected text was written with the same mistake.
    EXPECT_EQ(Db2Words(once), Db2Words(c.input));
    // Formatting its own output must change nothing. A layout that moved a little further on each
    // pass would meet the expected text once and fail here.
    EXPECT_EQ(Utf8(FormatDb2(once)), Utf8(once));
}

// Continuation lines hang from the column where their list or query opens. In the row assignment,
// "SET    (a, b) = (" is 17 characters long, so FROM and WHERE start at column 17 under SELECT,
// and y at 24 under x. In a MERGE, the inserted names and their values both start at column 10,
// after "  INSERT (" and "  VALUES (". Column names in a table definition are padded to the
// longest: id takes eight blanks to match sys_start and its one. Words that are keywords elsewhere
// stay names where they stand as names, such as the last within.
INSTANTIATE_TEST_SUITE_P(
    Forms, Db2ScriptForms,
    ::testing::Values(
        FormCase{"merge from a values table with its column names",
                 u"MERGE INTO t USING (VALUES (1,'a')) AS s(id,n) ON t.id = s.id WHEN MATCHED THEN UPDATE SET n = s.n "
                 u"WHEN NOT MATCHED THEN INSERT (id,n) VALUES (s.id,s.n);",
                 Db2Lines({u"MERGE INTO t", u"USING (VALUES (1, 'a')) AS s(id, n)", u"ON t.id = s.id", u"WHEN MATCHED THEN",
                           u"  UPDATE SET n = s.n", u"WHEN NOT MATCHED THEN", u"  INSERT (id,", u"          n)",
                           u"  VALUES (s.id,", u"          s.n);"})},
        FormCase{"declared temporary table with its clauses",
                 u"DECLARE GLOBAL TEMPORARY TABLE SESSION.tmp (a INT) ON COMMIT PRESERVE ROWS NOT LOGGED WITH REPLACE;",
                 Db2Lines({u"DECLARE GLOBAL TEMPORARY TABLE SESSION.tmp", u"  (", u"     a INT", u"  )",
                           u"ON COMMIT PRESERVE ROWS", u"NOT LOGGED", u"WITH REPLACE;"})},
        FormCase{"declared temporary table like another",
                 u"DECLARE GLOBAL TEMPORARY TABLE tmp2 LIKE app.t NOT LOGGED ON ROLLBACK DELETE ROWS IN usertemp;",
                 Db2Lines({u"DECLARE GLOBAL TEMPORARY TABLE tmp2 LIKE app.t", u"NOT LOGGED", u"ON ROLLBACK DELETE ROWS",
                           u"IN usertemp;"})},
        FormCase{"ordered-set aggregate",
                 u"SELECT LISTAGG(name, ', ') WITHIN GROUP (ORDER BY name) FROM t;",
                 Db2Lines({u"SELECT Listagg(name, ', ')", u"         WITHIN GROUP (ORDER BY name)", u"FROM   t;"})},
        FormCase{"ordered-set aggregate over a partition, and within as a name",
                 u"SELECT dept, LISTAGG(name, ',') WITHIN GROUP (ORDER BY name DESC) OVER (PARTITION BY dept), within FROM t;",
                 Db2Lines({u"SELECT dept,", u"       Listagg(name, ',')", u"         WITHIN GROUP (ORDER BY name DESC) OVER (",
                           u"           PARTITION BY dept),", u"       within", u"FROM   t;"})},
        FormCase{"row assignment from a subquery",
                 u"UPDATE t SET (a,b) = (SELECT x, y FROM u WHERE u.id = t.id);",
                 Db2Lines({u"UPDATE t", u"SET    (a, b) = (SELECT x,", u"                        y",
                           u"                 FROM   u", u"                 WHERE  u.id = t.id);"})},
        FormCase{"insert of a parenthesised query and a row assigned a row",
                 u"INSERT INTO t (SELECT a FROM u) WITH UR; UPDATE t SET (a, b) = (1, b + 1) WHERE c = 0;",
                 Db2Lines({u"INSERT INTO t", u"(SELECT a", u" FROM   u)", u"WITH UR;", u"", u"UPDATE t",
                           u"SET    (a, b) = (1, b + 1)", u"WHERE  c = 0;"})},
        FormCase{"typed tables read alone or with their hierarchy",
                 u"SELECT p.name FROM ONLY (app.person) p, OUTER(app.emp) e WHERE p.id = e.id;",
                 Db2Lines({u"SELECT p.name", u"FROM   ONLY(app.person) p,", u"       OUTER(app.emp) e",
                           u"WHERE  p.id = e.id;"})},
        FormCase{"merge arms each laid out by itself",
                 u"MERGE INTO app.orders o USING (SELECT id, amt FROM staging) s ON o.id = s.id WHEN MATCHED AND s.amt "
                 u"= 0 THEN DELETE WHEN MATCHED THEN UPDATE SET amt = s.amt, n = n + 1 WHEN NOT MATCHED AND s.amt > 0 "
                 u"THEN INSERT (id, amt) VALUES (s.id, s.amt) WHEN NOT MATCHED THEN SIGNAL SQLSTATE '70001' SET "
                 u"MESSAGE_TEXT = 'no amount' ELSE IGNORE;",
                 Db2Lines({u"MERGE INTO app.orders o", u"USING (SELECT id,", u"              amt",
                           u"       FROM   staging) s", u"ON o.id = s.id", u"WHEN MATCHED AND s.amt = 0 THEN",
                           u"  DELETE", u"WHEN MATCHED THEN", u"  UPDATE SET amt = s.amt,", u"             n = n + 1",
                           u"WHEN NOT MATCHED AND s.amt > 0 THEN", u"  INSERT (id,", u"          amt)",
                           u"  VALUES (s.id,", u"          s.amt)", u"WHEN NOT MATCHED THEN",
                           u"  SIGNAL SQLSTATE '70001' SET MESSAGE_TEXT = 'no amount'", u"ELSE IGNORE;"})},
        FormCase{"periods of temporal tables in queries",
                 u"SELECT id FROM policy FOR SYSTEM_TIME AS OF '2020-01-01' p WHERE p.id = 1; SELECT id FROM policy "
                 u"FOR business_time FROM '2020-01-01' TO CURRENT DATE; SELECT id FROM policy FOR SYSTEM_TIME BETWEEN "
                 u"CURRENT TIMESTAMP - 1 YEAR AND CURRENT TIMESTAMP;",
                 Db2Lines({u"SELECT id", u"FROM   policy FOR SYSTEM_TIME AS OF '2020-01-01' p", u"WHERE  p.id = 1;",
                           u"", u"SELECT id", u"FROM   policy FOR BUSINESS_TIME FROM '2020-01-01' TO CURRENT DATE;",
                           u"", u"SELECT id",
                           u"FROM   policy FOR SYSTEM_TIME BETWEEN CURRENT TIMESTAMP - 1 YEAR AND CURRENT TIMESTAMP;"})},
        FormCase{"temporal table definition",
                 u"CREATE TABLE policy (id INT NOT NULL, sys_start TIMESTAMP(12) NOT NULL GENERATED ALWAYS AS ROW "
                 u"BEGIN, sys_end TIMESTAMP(12) NOT NULL GENERATED ALWAYS AS ROW END, trans_id TIMESTAMP(12) GENERATED "
                 u"ALWAYS AS TRANSACTION START ID, PERIOD SYSTEM_TIME (sys_start, sys_end));",
                 Db2Lines({u"CREATE TABLE policy", u"  (", u"     id        INT NOT NULL,",
                           u"     sys_start TIMESTAMP(12) NOT NULL GENERATED ALWAYS AS ROW BEGIN,",
                           u"     sys_end   TIMESTAMP(12) NOT NULL GENERATED ALWAYS AS ROW END,",
                           u"     trans_id  TIMESTAMP(12) GENERATED ALWAYS AS TRANSACTION START ID,",
                           u"     PERIOD SYSTEM_TIME (sys_start, sys_end)", u"  );"})},
        FormCase{"range partitions each on a line",
                 u"CREATE TABLE sales (id INT, sold DATE) PARTITION BY RANGE (sold) (PARTITION p1 STARTING "
                 u"('2020-01-01') ENDING ('2020-06-30') EXCLUSIVE IN ts1 INDEX IN its1, PARTITION p2 STARTING FROM "
                 u"MINVALUE ENDING AT MAXVALUE IN ts2);",
                 Db2Lines({u"CREATE TABLE sales", u"  (", u"     id   INT,", u"     sold DATE", u"  )",
                           u"PARTITION BY RANGE (sold)",
                           u"(PARTITION p1 STARTING ('2020-01-01') ENDING ('2020-06-30') EXCLUSIVE IN ts1 INDEX IN its1,",
                           u" PARTITION p2 STARTING FROM MINVALUE ENDING AT MAXVALUE IN ts2);"})},
        FormCase{"range partitions stepped by EVERY",
                 u"CREATE TABLE sales2 (id INT, sold DATE) PARTITION BY (sold) (STARTING '2020-01-01' ENDING "
                 u"'2020-12-31' EVERY 1 MONTH);",
                 Db2Lines({u"CREATE TABLE sales2", u"  (", u"     id   INT,", u"     sold DATE", u"  )",
                           u"PARTITION BY (sold)", u"(STARTING '2020-01-01' ENDING '2020-12-31' EVERY 1 MONTH);"})},
        FormCase{"data types with their units and character sets",
                 u"CREATE TABLE ty (a CHAR(10) FOR BIT DATA, b VARCHAR(20 OCTETS) CCSID UNICODE, c GRAPHIC(4), d "
                 u"VARGRAPHIC(10), e LONG VARGRAPHIC, f DBCLOB(1M), g BINARY LARGE OBJECT(2 G), h DATALINK(200), i "
                 u"DOUBLE PRECISION, j CHAR LARGE OBJECT (10 K), k LONG VARCHAR FOR BIT DATA);",
                 Db2Lines({u"CREATE TABLE ty", u"  (", u"     a CHAR(10) FOR BIT DATA,",
                           u"     b VARCHAR(20 OCTETS) CCSID UNICODE,", u"     c GRAPHIC(4),",
                           u"     d VARGRAPHIC(10),", u"     e LONG VARGRAPHIC,", u"     f DBCLOB(1M),",
                           u"     g BINARY LARGE OBJECT(2 G),", u"     h DATALINK(200),", u"     i DOUBLE PRECISION,",
                           u"     j CHAR LARGE OBJECT (10 K),", u"     k LONG VARCHAR FOR BIT DATA", u"  );"})}));

// These inputs are in lower case, so they also show that keywords are raised while host variables
// and names keep their case. Further rows line up under the first, seven columns in, the width of
// "VALUES ". The targets after INTO stay together on one line, whether they are host variables or
// names.
INSTANTIATE_TEST_SUITE_P(
    ValuesInto, Db2ScriptForms,
    ::testing::Values(FormCase{"one value into a host variable", u"values current date into :d;",
                               Db2Lines({u"VALUES CURRENT DATE", u"INTO :d;"})},
                      FormCase{"rows into host variables and a name", u"values (1, 'a'), (2, 'b') into :x, y;",
                               Db2Lines({u"VALUES (1, 'a'),", u"       (2, 'b')", u"INTO :x, y;"})}));

// Grants and revokes break by clause, not by item: privileges share a line, then come the object,
// the grantees and the closing option. Sequence options are the opposite, one to a line and two
// columns in, and a comma typed between them, as after RESTART WITH 100, stays at the end of its
// line. A remark on a single object fits on one line, while a list of columns opens a parenthesis
// and gives each column its own line. Scripts with several statements expect one empty line
// between them.
INSTANTIATE_TEST_SUITE_P(
    Catalog, Db2ScriptForms,
    ::testing::Values(
        FormCase{"table privileges to several grantees with the grant option",
                 u"grant select, insert on table app.orders to role clerk, user bob with grant option;",
                 Db2Lines({u"GRANT SELECT, INSERT", u"ON TABLE app.orders", u"TO ROLE clerk, USER bob",
                           u"WITH GRANT OPTION;"})},
        FormCase{"authorities on the database and column privileges to public",
                 u"GRANT DBADM, CREATETAB ON DATABASE TO USER \"ADM\"; GRANT UPDATE (a, b) ON app.t TO PUBLIC;",
                 Db2Lines({u"GRANT DBADM, CREATETAB", u"ON DATABASE", u"TO USER \"ADM\";", u"",
                           u"GRANT UPDATE (a, b)", u"ON app.t", u"TO PUBLIC;"})},
        FormCase{"routine privilege and a role with the admin option",
                 u"GRANT EXECUTE ON SPECIFIC PROCEDURE app.p1 TO GROUP dev; GRANT ROLE clerk TO USER bob WITH ADMIN "
                 u"OPTION;",
                 Db2Lines({u"GRANT EXECUTE", u"ON SPECIFIC PROCEDURE app.p1", u"TO GROUP dev;", u"",
                           u"GRANT ROLE clerk", u"TO USER bob", u"WITH ADMIN OPTION;"})},
        FormCase{"revoke from a role by all",
                 u"revoke insert, delete on table app.orders from role clerk by all;",
                 Db2Lines({u"REVOKE INSERT, DELETE", u"ON TABLE app.orders", u"FROM ROLE clerk", u"BY ALL;"})},
        FormCase{"remarks on a table and a column",
                 u"COMMENT ON TABLE app.t IS 'One row a day'; COMMENT ON COLUMN app.t.a IS 'Day';",
                 Db2Lines({u"COMMENT ON TABLE app.t IS 'One row a day';", u"",
                           u"COMMENT ON COLUMN app.t.a IS 'Day';"})},
        FormCase{"a sequence as db2look writes it, one option a line",
                 u"CREATE SEQUENCE app.order_seq AS INTEGER MINVALUE 1 MAXVALUE 2147483647 START WITH 1 INCREMENT BY 1 "
                 u"CACHE 20 NO CYCLE NO ORDER;",
                 Db2Lines({u"CREATE SEQUENCE app.order_seq", u"  AS INTEGER", u"  MINVALUE 1", u"  MAXVALUE 2147483647",
                           u"  START WITH 1", u"  INCREMENT BY 1", u"  CACHE 20", u"  NO CYCLE", u"  NO ORDER;"})},
        FormCase{"a sequence restarted and a schema with its owner",
                 u"ALTER SEQUENCE app.order_seq RESTART WITH 100, INCREMENT BY -1; CREATE SCHEMA app AUTHORIZATION bob;",
                 Db2Lines({u"ALTER SEQUENCE app.order_seq", u"  RESTART WITH 100,", u"  INCREMENT BY -1;", u"",
                           u"CREATE SCHEMA app AUTHORIZATION bob;"})},
        FormCase{"remarks on several columns, one a line",
                 u"COMMENT ON app.t (a IS 'Day', \"B\" IS 'It''s the amount');",
                 Db2Lines({u"COMMENT ON app.t (", u"  a IS 'Day',", u"  \"B\" IS 'It''s the amount'", u");"})},
        // A CREATE or ALTER of a kind the grammar does not know stands as typed; the script
        // around it is still laid out.
        FormCase{"definitions of unknown kinds stand as typed between laid-out statements",
                 u"create or replace variable app.g_rate decimal(5, 4) default 0.01; create role teller; select a from t;",
                 Db2Lines({u"create or replace variable app.g_rate decimal(5, 4) default 0.01;", u"",
                           u"create role teller;", u"", u"SELECT a", u"FROM   t;"})},
        // A label is read as a remark is: a script of labels is no longer refused whole.
        FormCase{"labels on a table, a column and several columns",
                 u"label on table app.t is 'Days'; LABEL ON COLUMN app.t.a IS 'Day'; LABEL ON app.t (a IS 'D', b IS 'N');",
                 Db2Lines({u"LABEL ON TABLE app.t IS 'Days';", u"", u"LABEL ON COLUMN app.t.a IS 'Day';", u"",
                           u"LABEL ON app.t (", u"  a IS 'D',", u"  b IS 'N'", u");"})}));

// Clauses after an index's keys or a table's columns each start a line at the margin, while words
// that belong together stay on one: LEVEL2 PCTFREE 20 is a single clause and is not split at its
// second PCTFREE. In the XMLTABLE case the columns start at 24, after "COLUMNS " at 16, and seq is
// padded to the width of quantity so that the types line up. A view's query is indented by two,
// and the WITH clause that follows returns to the margin because it belongs to the view.
INSTANTIATE_TEST_SUITE_P(
    Definitions, Db2ScriptForms,
    ::testing::Values(
        FormCase{"array types", u"CREATE TABLE t (a INTEGER [5], b VARCHAR(20) ARRAY[10], c INT[]);",
                 Db2Lines({u"CREATE TABLE t", u"  (", u"     a INTEGER [5],", u"     b VARCHAR(20) ARRAY[10],",
                           u"     c INT[]", u"  );"})},
        FormCase{"index keys as expressions and the index clauses",
                 u"CREATE UNIQUE INDEX ix ON t (UPPER(name) ASC, b DESC, c RANDOM) INCLUDE (d) PCTFREE 10 MINPCTUSED 10 "
                 u"DISALLOW REVERSE SCANS PAGE SPLIT HIGH COLLECT SAMPLED DETAILED STATISTICS;",
                 Db2Lines({u"CREATE UNIQUE INDEX ix", u"  ON t (Upper(name) ASC, b DESC, c RANDOM)", u"INCLUDE (d)",
                           u"PCTFREE 10", u"MINPCTUSED 10", u"DISALLOW REVERSE SCANS", u"PAGE SPLIT HIGH",
                           u"COLLECT SAMPLED DETAILED STATISTICS;"})},
        FormCase{"index keys with their null keys and partitioning",
                 u"CREATE INDEX ix2 ON t (a) NOT PARTITIONED COMPRESS NO EXCLUDE NULL KEYS CLUSTER;",
                 Db2Lines({u"CREATE INDEX ix2", u"  ON t (a)", u"NOT PARTITIONED", u"COMPRESS NO", u"EXCLUDE NULL KEYS",
                           u"CLUSTER;"})},
        FormCase{"row change timestamps",
                 u"CREATE TABLE t (a INT, u TIMESTAMP NOT NULL GENERATED ALWAYS FOR EACH ROW ON UPDATE AS ROW CHANGE "
                 u"TIMESTAMP, v TIMESTAMP GENERATED BY DEFAULT FOR EACH ROW ON UPDATE AS ROW CHANGE TIMESTAMP);",
                 Db2Lines({u"CREATE TABLE t", u"  (", u"     a INT,",
                           u"     u TIMESTAMP NOT NULL GENERATED ALWAYS FOR EACH ROW ON UPDATE AS ROW CHANGE TIMESTAMP,",
                           u"     v TIMESTAMP GENERATED BY DEFAULT FOR EACH ROW ON UPDATE AS ROW CHANGE TIMESTAMP", u"  );"})},
        // The kind of row compression stays with COMPRESS YES; ADAPTIVE is a name elsewhere.
        FormCase{"row compression with its kind",
                 u"CREATE TABLE t (a INT) COMPRESS YES ADAPTIVE; CREATE TABLE u (adaptive INT) COMPRESS YES "
                 u"DISTRIBUTE BY HASH (adaptive);",
                 Db2Lines({u"CREATE TABLE t", u"  (", u"     a INT", u"  )", u"COMPRESS YES ADAPTIVE;", u"",
                           u"CREATE TABLE u", u"  (", u"     adaptive INT", u"  )", u"COMPRESS YES",
                           u"DISTRIBUTE BY HASH (adaptive);"})},
        FormCase{"rows of an XML document as a table",
                 u"SELECT x.sku FROM orders o, XMLTABLE('$d/order/item' PASSING o.doc AS \"d\" COLUMNS seq FOR "
                 u"ORDINALITY, sku VARCHAR(20) PATH '@sku', quantity INTEGER DEFAULT 0 PATH 'qty') AS x WHERE x.quantity > 1;",
                 Db2Lines({u"SELECT x.sku", u"FROM   orders o,", u"       XMLTABLE('$d/order/item'",
                           u"                PASSING o.doc AS \"d\"",
                           u"                COLUMNS seq      FOR ORDINALITY,",
                           u"                        sku      VARCHAR(20) PATH '@sku',",
                           u"                        quantity INTEGER DEFAULT 0 PATH 'qty') AS x",
                           u"WHERE  x.quantity > 1;"})},
        FormCase{"views replaced in place or made before what they read",
                 u"CREATE OR REPLACE VIEW app.v AS SELECT a FROM t WITH READ ONLY; "
                 u"create force view app.w as select b from u with check option constraint ck_w;",
                 Db2Lines({u"CREATE OR REPLACE VIEW app.v", u"AS", u"  SELECT a", u"  FROM   t", u"WITH READ ONLY;", u"",
                           u"CREATE FORCE VIEW app.w", u"AS", u"  SELECT b", u"  FROM   u",
                           u"WITH CHECK OPTION CONSTRAINT ck_w;"})},
        FormCase{"an index's non-leaf free space",
                 u"CREATE INDEX ix3 ON t (a) PCTFREE 10 LEVEL2 PCTFREE 20 ALLOW REVERSE SCANS;",
                 Db2Lines({u"CREATE INDEX ix3", u"  ON t (a)", u"PCTFREE 10", u"LEVEL2 PCTFREE 20", u"ALLOW REVERSE SCANS;"})}));

// A mark or a qualifier has to stay with the condition it belongs to: (+) remains beside e.dept,
// and SELECTIVITY 0.05 follows deptno = 7 on the same line instead of opening a new one. Further
// conditions start with AND at column 7, under the first. Type names in IS OF are raised to
// capitals, as employee becomes EMPLOYEE, although the column p keeps its case. In "x % - y" the
// sign keeps its blank on both sides. An alias written in two parts, such as "Cust".ident, is kept
// whole with its quotes.
INSTANTIATE_TEST_SUITE_P(
    Predicates, Db2ScriptForms,
    ::testing::Values(
        FormCase{"the outer-join mark of the older join syntax",
                 u"select e.name, d.name from emp e, dept d where e.dept (+) = d.id and d.loc = 'X';",
                 Db2Lines({u"SELECT e.name,", u"       d.name", u"FROM   emp e,", u"       dept d",
                           u"WHERE  e.dept (+) = d.id", u"       AND d.loc = 'X';"})},
        FormCase{"typed rows by their type, and a condition's selectivity",
                 u"SELECT name FROM person WHERE p IS OF (ONLY employee, manager) AND deptno = 7 SELECTIVITY 0.05 "
                 u"AND p IS NOT OF DYNAMIC TYPE (contractor);",
                 Db2Lines({u"SELECT name", u"FROM   person", u"WHERE  p IS OF (ONLY EMPLOYEE, MANAGER)",
                           u"       AND deptno = 7 SELECTIVITY 0.05",
                           u"       AND p IS NOT OF DYNAMIC TYPE (CONTRACTOR);"})},
        FormCase{"remainder and power, alone and as operators",
                 u"SELECT qty % 12, 2 ^ bits, x % - y FROM t WHERE n % 2 = 0;",
                 Db2Lines({u"SELECT qty % 12,", u"       2 ^ bits,", u"       x % - y", u"FROM   t",
                           u"WHERE  n % 2 = 0;"})},
        FormCase{"DEFAULT as a value stays a keyword",
                 u"update t set a = default, b = null where c is null;",
                 Db2Lines({u"UPDATE t", u"SET    a = DEFAULT,", u"       b = NULL", u"WHERE  c IS NULL;"})},
        FormCase{"aliases in parts",
                 u"SELECT c.id AS \"Cust\".ident FROM customer AS app.c;",
                 Db2Lines({u"SELECT c.id AS \"Cust\".ident", u"FROM   customer AS app.c;"})}));

}  // namespace
