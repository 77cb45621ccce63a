// MySQL statement splitting and the command table: where statements end and what they begin as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MySQLTestSupport.h"
#include "support/FormatterCases.h"
#include "core/SourceToken.h"
#include "dialects/mysql/MySQLTokenCodes.h"

using namespace mysql;

namespace {

// Checks where a MySQL script is cut into statements and which type each statement is given. A
// table of scripts runs through one parameterised test that compares the whole list of types,
// while the separate tests look at single tokens, at statements kept as typed and at words that
// begin no statement. Two outcomes are kept apart: an sstUnknown statement still leaves the result
// at 0, whereas sstInvalid comes with a result above 0. The results are read from a TMySQLSplit
// built on the script, and the statements kept as typed also go through FormatMySQL.
class MySQLSplitTypes : public ::testing::TestWithParam<SplitCase> {};

// Runs once for each row of the table below, so a new script needs only a new SplitCase there.
TEST_P(MySQLSplitTypes, StatementsAndTheirTypes)
{
    TMySQLSplit s(GetParam().text);
    EXPECT_EQ(s.result, 0);
    // Comparing the whole list checks number and order as well as the types. If the query inside
    // `WITH q AS (SELECT 1)` were counted as a statement, that script would give three entries
    // where two are expected.
    EXPECT_EQ(s.Types(), GetParam().types);
}

// Each row pairs a script with the types of its statements in order. Several spellings may share
// one type: SHOW SLAVE STATUS and SHOW REPLICA STATUS, or SHOW INDEX and SHOW INDEXES. In the row
// "routine to its delimiter" the `$` inside 'US$' is string text and must not end the routine; the
// one after END does, which leaves SELECT 2 as the second statement. A leading comment with its
// semicolon counts as a statement too, so that script gives sstUnknown before sstSelect.
INSTANTIATE_TEST_SUITE_P(
    Scripts, MySQLSplitTypes,
    ::testing::Values(
        SplitCase{"queries and changes", u"SELECT 1; INSERT INTO t VALUES (1); UPDATE t SET a = 1; DELETE FROM t;",
                  {sstSelect, sstInsert, sstUpdate, sstDelete}},
        SplitCase{"a query after its WITH entries", u"WITH q AS (SELECT 1) SELECT * FROM q; SELECT 2;",
                  {sstSelect, sstSelect}},
        SplitCase{"a script opening with an empty statement", u"/*!40101 SET NAMES utf8 */;\nSELECT 1;",
                  {sstUnknown, sstSelect}},
        SplitCase{"insert select stays one", u"INSERT INTO t SELECT * FROM u UNION SELECT * FROM v;", {sstInsert}},
        SplitCase{"query in parentheses", u"(SELECT 1) UNION (SELECT 2);", {sstSelect}},
        SplitCase{"definitions", u"CREATE TEMPORARY TABLE t (a INT); CREATE OR REPLACE VIEW v AS SELECT 1; "
                                 u"DROP TABLE IF EXISTS t; ALTER TABLE t ADD b INT; CREATE UNIQUE INDEX i ON t (a);",
                  {sstCreateTable, sstCreateView, sstDropTable, sstAlterTable, sstMySQLCreateIndex}},
        SplitCase{"set forms", u"SET NAMES utf8; SET autocommit = 0; SET GLOBAL TRANSACTION READ ONLY; SET PASSWORD = 'x';",
                  {sstMySQLSet, sstMySQLSetAutoCommit, sstMySQLSetTransaction, sstMySQLSetPassword}},
        SplitCase{"utility words", u"SHOW FULL COLUMNS FROM t; SHOW TABLES; USE db; CALL p(1); LOCK TABLE t READ; COMMIT;",
                  {sstMySQLShowColumns, sstmySQLShowTables, sstMySQLUse, sstMySQLCall, sstMySQLLockTable, sstMySQLCommit}},
        SplitCase{"show forms of admin scripts",
                  u"SHOW FULL PROCESSLIST; SHOW FULL TABLES FROM shop LIKE 'ord%'; SHOW FULL COLUMNS FROM t; "
                  u"SHOW CREATE TABLE t; SHOW INDEX FROM t; SHOW GRANTS FOR 'app'@'%'; SHOW VARIABLES LIKE 'max%'; "
                  u"SHOW ENGINE INNODB STATUS; SHOW SLAVE STATUS; SHOW REPLICA STATUS; SHOW MASTER STATUS; "
                  u"SHOW WARNINGS; SHOW TABLE STATUS; SHOW SESSION VARIABLES; SHOW BINARY LOGS; SHOW INDEXES IN t;",
                  {sstMySQLShowProcesslist, sstmySQLShowTables, sstMySQLShowColumns, sstMySQLShowCreateTable,
                   sstMySQLShowIndex, sstMySQLShowGrants, sstMySQLShowVariables, sstMySQLShowInnodbStatus,
                   sstMySQLShowSlaveStatus, sstMySQLShowSlaveStatus, sstMySQLShowMasterStatus, sstMySQLShowWarnings,
                   sstMySQLShowTableStatus, sstMySQLShowVariables, sstMySQLShowMasterLogs, sstMySQLShowIndex}},
        // SHOW forms without a row of their own are read all the same.
        SplitCase{"other show forms", u"SHOW CREATE TRIGGER tr; SHOW EVENTS; SHOW KEYS FROM t; SELECT 1;",
                  {sstUnknown, sstUnknown, sstUnknown, sstSelect}},
        SplitCase{"trigger with a definer", u"CREATE DEFINER = CURRENT_USER TRIGGER tr BEFORE INSERT ON t FOR EACH ROW SET @n = 1;",
                  {sstMySQLCreateTrigger}},
        SplitCase{"routine without a body block", u"CREATE FUNCTION f() RETURNS INT RETURN 1; SELECT f();",
                  {sstMySQLCreateFunction, sstSelect}},
        SplitCase{"routine to its delimiter", u"CREATE PROCEDURE p()\nBEGIN\n  SELECT 1;\n  SELECT 'US$';\nEND$\nSELECT 2;",
                  {sstMySQLCreateProcedure, sstSelect}},
        SplitCase{"routine to the semicolon after END", u"CREATE PROCEDURE p() BEGIN SELECT 1; END; SELECT 2;",
                  {sstMySQLCreateProcedure, sstSelect}},
        // Only the END of the routine's own block ends it: not a handler's or a nested block's,
        // nor a CASE expression's.
        SplitCase{"routine with a handler block",
                  u"CREATE PROCEDURE p() BEGIN DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; END; "
                  u"SELECT 1; END; SELECT 2;",
                  {sstMySQLCreateProcedure, sstSelect}},
        SplitCase{"routine with a CASE expression and a CASE statement",
                  u"CREATE PROCEDURE p() BEGIN SET x = CASE WHEN a THEN 1 END; CASE x WHEN 1 THEN SELECT 1; END CASE; "
                  u"END; SELECT 2;",
                  {sstMySQLCreateProcedure, sstSelect}},
        SplitCase{"routine to the semicolon after its end label", u"CREATE PROCEDURE p() b: BEGIN SELECT 1; END b; SELECT 2;",
                  {sstMySQLCreateProcedure, sstSelect}},
        SplitCase{"routine to a lone delimiter", u"CREATE PROCEDURE p() BEGIN SELECT 1; END\n$\nSELECT 2;",
                  {sstMySQLCreateProcedure, sstSelect}},
        // Events and data loads are statements of their own (kept as typed), not the tail of the
        // statement before them; an event's BEGIN ... END body is split as a routine's is.
        SplitCase{"events", u"CREATE EVENT e ON SCHEDULE EVERY 1 DAY DO DELETE FROM t; ALTER EVENT e DISABLE; "
                            u"DROP EVENT IF EXISTS e; SELECT 1;",
                  {sstUnknown, sstUnknown, sstUnknown, sstSelect}},
        SplitCase{"event with a definer and a body block",
                  u"CREATE DEFINER=`root`@`localhost` EVENT e ON SCHEDULE EVERY 1 HOUR DO BEGIN DELETE FROM a; "
                  u"DELETE FROM b; END; SELECT 1;",
                  {sstUnknown, sstSelect}},
        SplitCase{"a replaced view with its options", u"CREATE OR REPLACE ALGORITHM=UNDEFINED DEFINER=`root`@`localhost` "
                                                      u"SQL SECURITY DEFINER VIEW v AS SELECT 1; SELECT 2;",
                  {sstCreateView, sstSelect}},
        SplitCase{"data load", u"LOAD DATA INFILE 'x.csv' INTO TABLE t FIELDS TERMINATED BY ','; SELECT 1;",
                  {sstMySQLLoadDataInfile, sstSelect}}));

// A `$` is a legal character in a MySQL name, so `END$` is read as one token rather than two. It
// has to carry the code of END all the same, or the routine's block would stay open and take in
// the SELECT after it.
TEST(MySQLSplit, DelimiterAgainstEndTakesTheCodeOfEnd)
{
    TMySQLSplit s(u"CREATE PROCEDURE p() BEGIN SELECT 1; END$ SELECT 2;");
    // Fatal on failure, since the checks below make sense only if the routine really ended at
    // `END$`.
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Find(u"END$")->TokenCode, RW_END);
    // The blank after the delimiter belongs to the first statement, so the second one starts
    // directly at its SELECT.
    EXPECT_EQ(s.Text(0), u"CREATE PROCEDURE p() BEGIN SELECT 1; END$ ");
}

// With a blank before it the `$` is a token of its own. It stays in the token list, marked as one
// the grammar skips and typed like a comment, so that it is still there to be written out.
TEST(MySQLSplit, LoneDelimiterIsLeftToTheLayout)
{
    TMySQLSplit s(u"CREATE PROCEDURE p() BEGIN SELECT 1; END $");
    TSourceToken* d = s.Find(u"$");
    // Must be fatal: the next two lines read through the pointer.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->TokenStatus, tsIgnoreByYacc);
    EXPECT_EQ(d->TokenType, ttDoublehyphenComment);
}

// The same word gets two codes in one query: followed by a dot it is a qualifier and becomes an
// identifier, while standing alone it stays the keyword.
TEST(MySQLSplit, DefaultBeforeADotIsAName)
{
    // The two spellings differ in case so that Find, which goes by the exact text, can tell the
    // tokens apart.
    TMySQLSplit s(u"SELECT default.x, DEFAULT FROM t;");
    EXPECT_EQ(s.Find(u"default")->TokenCode, TC_IDENT);
    EXPECT_EQ(s.Find(u"DEFAULT")->TokenCode, RW_DEFAULT);
}

// Statements MySQL runs but the library does not read stand among the others as typed, each a
// statement of its own: the text stays valid.
TEST(MySQLSplit, StatementsTheLibraryDoesNotReadAreKeptAsTyped)
{
    // GRANT, REVOKE, table maintenance and prepared statements are read as their words
    // (MySQLAdminStatementsTest.cpp).
    const char16_t* texts[] = {u"START TRANSACTION", u"start transaction with consistent snapshot", u"BEGIN",
                               u"begin work", u"RELEASE SAVEPOINT s1", u"FLUSH PRIVILEGES", u"EXPLAIN SELECT 1",
                               u"DESCRIBE t", u"KILL 5"};
    for (const char16_t* text : texts) {
        // A query on either side shows that the statement neither joins the one before it nor
        // swallows the one after it. Both are in lower case, so the formatter's work on them is
        // visible.
        const std::u16string script = u"select 1;\n" + std::u16string(text) + u";\nselect 2;";
        TMySQLSplit s(script);
        EXPECT_EQ(s.result, 0) << Utf8(script);
        // Guards the index below; being fatal, it also ends the loop at the first text that is
        // split wrongly.
        ASSERT_EQ(s.Count(), 3) << Utf8(script);
        EXPECT_EQ(s.Types()[1], sstUnknown) << Utf8(script);
        // The neighbours come out as `SELECT 1;` and `SELECT 2;` while the middle text keeps its
        // own case: `begin work` is not turned into capitals. Only the line ends and the blank
        // lines around it are the formatter's.
        EXPECT_EQ(Utf8(FormatMySQL(script)), Utf8(u"SELECT 1;\r\n\r\n" + std::u16string(text) + u";\r\n\r\nSELECT 2;\r\n"))
            << Utf8(script);
    }
}

TEST(MySQLSplit, WordsThatBeginNoStatementAreReported)
{
    struct Row {
        const char16_t* text;
        // The error does not stop the splitting: `x = 1;` is reported and `SELECT 1;` is still
        // counted, giving 2. GRANTS shows that a word must match whole, as merely starting with
        // GRANT is not enough.
        int statements;
    } rows[] = {{u"x = 1; SELECT 1;", 2}, {u"GRANTS ALL ON t TO u;", 1}};
    for (const Row& r : rows) {
        TMySQLSplit s(r.text);
        // Only the sign is checked, so the test does not depend on how many errors are counted for
        // one bad statement.
        EXPECT_GT(s.result, 0) << Utf8(r.text);
        ASSERT_EQ(s.Count(), r.statements) << Utf8(r.text);
        // The bad statement comes first in both rows, hence index 0.
        EXPECT_EQ(s.Types()[0], sstInvalid) << Utf8(r.text);
    }
}

}  // namespace
