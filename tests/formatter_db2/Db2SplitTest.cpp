// DB2 statement splitting, the tokenizing pass and the command table: where statements end and
// what they begin as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Db2TestSupport.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/db2/Db2TokenCodes.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"

using namespace db2;

namespace {

// One script and the statement types its split must give, in script order. The length of the list
// is checked too, so a statement that is lost or cut in two fails the case just as a wrong type
// does.
struct SplitCase {
    const char* name;
    std::u16string text;
    std::vector<TSqlStatementType> types;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SplitCase; without it a failing case is shown as raw bytes rather than by its name.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class Db2SplitTypes : public ::testing::TestWithParam<SplitCase> {};

// Nothing here calls Parse: the types compared are those the statements have once TDb2Split has
// been built from the text.
TEST_P(Db2SplitTypes, StatementsAndTheirTypes)
{
    TDb2Split s(GetParam().text);
    EXPECT_EQ(s.result, 0);
    // Comparing whole vectors checks count, order and type at once. INSERT INTO t SELECT ... UNION
    // SELECT ... must give the single entry sstInsert, not one entry for each SELECT.
    EXPECT_EQ(s.Types(), GetParam().types);
}

// In "routine to its delimiter" the semicolons after the cursor, the assignment and END IF do not
// split, so the text gives two entries, the procedure and the query after the at sign. "compound
// statement" holds words that could upset the nesting: REPEAT is a function call there, and FOR
// also appears in a cursor and in FOR UPDATE. In "definitions" ten statements give ten types; both
// kinds of CREATE INDEX share one, while DROP SEQUENCE falls to the general sstDb2Drop.
INSTANTIATE_TEST_SUITE_P(
    Scripts, Db2SplitTypes,
    ::testing::Values(
        SplitCase{"queries and changes", u"SELECT 1 FROM t; INSERT INTO t VALUES (1); UPDATE t SET a = 1; DELETE FROM t;",
                  {sstSelect, sstInsert, sstUpdate, sstDelete}},
        SplitCase{"values and a common table expression", u"VALUES 1, 2; WITH q AS (SELECT 1 FROM t) SELECT * FROM q;",
                  {sstSelect, sstSelect}},
        SplitCase{"insert select stays one", u"INSERT INTO t SELECT * FROM u UNION SELECT * FROM v;", {sstInsert}},
        SplitCase{"definitions", u"CREATE TABLE t (a INT); CREATE UNIQUE INDEX i ON t (a); CREATE INDEX j ON t (a); "
                                 u"CREATE VIEW v AS SELECT 1 FROM t; DROP TABLE t; ALTER TABLE t ADD b INT; "
                                 u"TRUNCATE TABLE t IMMEDIATE; DROP INDEX i; DROP VIEW v; DROP SEQUENCE s;",
                  {sstCreateTable, sstCreateIndex, sstCreateIndex, sstCreateView, sstDropTable, sstAlterTable,
                   sstTruncateTable, sstDropIndex, sstDropView, sstDb2Drop}},
        SplitCase{"other statements", u"COMMIT; CALL p(1); SET CURRENT ISOLATION = UR; SET SCHEMA s; "
                                      u"DECLARE c1 CURSOR FOR SELECT a FROM t FOR UPDATE; DECLARE x INTEGER;",
                  {sstDb2Commit, sstDb2CallStmt, sstDb2SetCurrentIsolation, sstDb2Setschema,
                   sstDb2DeclareCursorStatement, sstDb2StatementDeclaration}},
        SplitCase{"the at sign ends statements", u"SELECT 1 FROM t@\nDELETE FROM t@", {sstSelect, sstDelete}},
        SplitCase{"routine to its delimiter",
                  u"CREATE PROCEDURE p()\nLANGUAGE SQL\nBEGIN\n  DECLARE c CURSOR FOR SELECT 1 FROM t;\n"
                  u"  IF x > 0 THEN SET y = 1; END IF;\nEND@\nSELECT 2 FROM t@",
                  {sstDb2CreateProcedure, sstSelect}},
        SplitCase{"routine to the semicolon after its END", u"CREATE FUNCTION f() RETURNS INT BEGIN ATOMIC RETURN 1; END; SELECT 2 FROM t;",
                  {sstDb2Createfunction, sstSelect}},
        SplitCase{"routine without a body block", u"CREATE TRIGGER tr AFTER INSERT ON t FOR EACH ROW UPDATE u SET a = 1; COMMIT;",
                  {sstDb2CreateTrigger, sstDb2Commit}},
        SplitCase{"compound statement", u"BEGIN\n  FOR r AS c CURSOR FOR SELECT a FROM t FOR UPDATE DO\n    SET x = REPEAT('a', 2);\n"
                                        u"  END FOR;\n  WHILE x < 3 DO SET x = x + 1; END WHILE;\nEND;\nSELECT 1 FROM t;",
                  {sstDb2ProcedureCompoundStatement, sstSelect}},
        SplitCase{"script options and echo", u"--#SET ScriptOptions on\nECHO hello world\nSELECT 1 FROM t;",
                  {sstDb2DummyStmt, sstSqlplusCmd, sstSelect}},
        SplitCase{"routines replaced in place",
                  u"CREATE OR REPLACE PROCEDURE p() BEGIN SET x = 1; END@\nCREATE OR REPLACE FUNCTION f() RETURNS INT "
                  u"RETURN 1@\nCREATE OR REPLACE TRIGGER tr AFTER INSERT ON t FOR EACH ROW UPDATE u SET a = 1@",
                  {sstDb2CreateProcedure, sstDb2Createfunction, sstDb2CreateTrigger}},
        SplitCase{"command line processor commands between statements",
                  u"RUNSTATS ON TABLE s.t WITH DISTRIBUTION AND DETAILED INDEXES ALL;\nREORG TABLE s.t;\n"
                  u"EXPORT TO t.del OF DEL SELECT * FROM s.t;\nSELECT 1 FROM t;",
                  {sstDb2DummyStmt, sstDb2DummyStmt, sstDb2DummyStmt, sstSelect}}));

// The semicolon inside the body must not end the routine; the at sign after END does, and is then
// stored as the statement's terminator token.
TEST(Db2Split, RoutineEndsAtTheDelimiterAfterEnd)
{
    TDb2Split s(u"CREATE PROCEDURE p() BEGIN SELECT 1 FROM t; END@ SELECT 2 FROM t@");
    ASSERT_EQ(s.Count(), 2);
    TCustomSqlStatement* routine = s.k.SqlStatements()->GetStatement(0);
    // This must be an ASSERT, because the next line reads through the pointer.
    ASSERT_NE(routine->_semicolon, nullptr);
    EXPECT_EQ(std::u16string(routine->_semicolon->SourceCode), u"@");
    // The text of a statement includes its terminator and the blank that follows it, so joining
    // texts needs no extra separator here.
    EXPECT_EQ(s.Text(0), u"CREATE PROCEDURE p() BEGIN SELECT 1 FROM t; END@ ");
}

// Four semicolons stand in the block's text, and only the fourth, after the last END, may close
// it. END CASE and END IF each have to close their own level; if either were taken for the END of
// the block, the count would not be 2.
TEST(Db2Split, CompoundStatementKeepsItsTerminator)
{
    TDb2Split s(u"BEGIN IF a = 1 THEN CASE WHEN b = 1 THEN SET c = 2; END CASE; END IF; END; COMMIT;");
    ASSERT_EQ(s.Count(), 2);
    TCustomSqlStatement* block = s.k.SqlStatements()->GetStatement(0);
    ASSERT_NE(block->_semicolon, nullptr);
    EXPECT_EQ(s.Text(0), u"BEGIN IF a = 1 THEN CASE WHEN b = 1 THEN SET c = 2; END CASE; END IF; END; ");
}

// The names ur and cs in the select list must stay plain identifiers, while UR after WITH becomes
// a keyword and WITH itself takes the code DB2_ISOLATION_WITH.
TEST(Db2TokenPass, IsolationLevelsOnlyAfterWith)
{
    TDb2Split s(u"SELECT ur, cs FROM t WITH UR;");
    std::vector<int> codes;
    // Only solid tokens are collected, so the expected list needs no entries for the blanks
    // between words.
    for (TSourceToken* t : *s.k.SourceTokenList())
        if (IsSolidTokenType(t->TokenType)) codes.push_back(t->TokenCode);
    // Punctuation carries its own character as its code, which is why ',' and ';' stand among the
    // named codes.
    const std::vector<int> expected = {RW_SELECT, TC_IDENT, ',', TC_IDENT, RW_FROM, TC_IDENT, DB2_ISOLATION_WITH, RW_UR, ';'};
    EXPECT_EQ(codes, expected);
}

// The split reports the failure through its result, 1 here against the 0 that the script cases
// require.
TEST(Db2Split, UnknownFirstWordIsATokenizerError)
{
    TDb2Split s(u"FROBNICATE x;");
    EXPECT_EQ(s.result, 1);
}

}  // namespace
