// MS Access statement splitting: statement starts with and without ";", the words that begin
// nothing inside a statement, and the statement types the command rows give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccessTestSupport.h"
#include "support/FormatterCases.h"

namespace {

// Each row gives a text and the statement types expected of it, in order; the length of that list
// is also the expected number of statements.
class AccessSplitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(AccessSplitting, StatementTypes)
{
    const TAccessSplit split(GetParam().text);
    // A result of 0 means the splitter reported no error; it is checked apart from the types,
    // since the list could be right while an error was reported.
    EXPECT_EQ(split.result, 0);
    EXPECT_EQ(split.Types(), GetParam().types);
}

// The same word may begin a statement or belong to the one before it. In "UPDATE a INNER JOIN b ON
// a.x = b.x SET a.y = b.y" the SET is part of the UPDATE, while the next SET starts a statement of
// its own. A SELECT right after "INSERT INTO t" is the insert's query, but one after a finished
// VALUES row starts a second statement. "UPDATE Statistics SET" changes a table of that name, and
// "UPDATE STATISTICS t" is another statement type.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AccessSplitting,
    ::testing::Values(
        SplitCase{"semicolons", u"SELECT a FROM t; SELECT b FROM u;", {sstSelect, sstSelect}},
        SplitCase{"saved queries without semicolons", u"SELECT a FROM t\nUPDATE t SET a = 1\nDELETE FROM u",
                  {sstSelect, sstUpdate, sstDelete}},
        SplitCase{"crosstab holds its query", u"TRANSFORM Sum(x) SELECT a FROM t GROUP BY a PIVOT b",
                  {sstAccessTransform}},
        SplitCase{"parameters before their query", u"PARAMETERS [d] DATE;\nSELECT * FROM t WHERE x = [d];",
                  {sstAccessParameters, sstSelect}},
        SplitCase{"insert of a query", u"INSERT INTO t SELECT * FROM u", {sstInsert}},
        SplitCase{"a query after an insert's row", u"INSERT INTO t VALUES ((SELECT Max(a) FROM u))\nSELECT * FROM t",
                  {sstInsert, sstSelect}},
        SplitCase{"subquery and union", u"SELECT a FROM t WHERE x IN (SELECT y FROM u) UNION ALL SELECT c FROM v",
                  {sstSelect}},
        SplitCase{"on delete", u"CREATE TABLE t (a INTEGER REFERENCES u (id) ON DELETE SET NULL)", {sstCreateTable}},
        SplitCase{"table statements", u"ALTER TABLE t ADD c INTEGER; DROP TABLE t; CREATE INDEX ix ON t (a); DROP INDEX ix ON t",
                  {sstAlterTable, sstDropTable, sstCreateIndex, sstMssqlDropindex}},
        // The rows Access takes from the T-SQL table: statements of their own, kept as typed.
        SplitCase{"T-SQL rows", u"CREATE VIEW v AS SELECT a FROM t\nALTER DATABASE PASSWORD a b\nDROP VIEW v\nSET x = 1",
                  {sstCreateView, sstMssqlAlterDatabase, sstMssqlDropView, sstMssqlSet}},
        SplitCase{"the SET of an UPDATE", u"UPDATE a INNER JOIN b ON a.x = b.x SET a.y = b.y\nSET z = 1",
                  {sstUpdate, sstMssqlSet}},
        SplitCase{"ADD and END inside a statement", u"ALTER TABLE t ADD Signature TEXT(10)\nSELECT CASE WHEN a THEN 1 END Conversation FROM t",
                  {sstAlterTable, sstSelect}},
        SplitCase{"a table named Statistics", u"UPDATE Statistics SET n = 1; UPDATE STATISTICS t", {sstUpdate, sstMssqlUpdateStatistics}}));

TEST(AccessSplit, EveryTokenInOneStatement)
{
    // Comments stand before, between and after the two statements, to show where tokens outside
    // the SQL words end up.
    const std::u16string text = u"-- lead\r\nSELECT a FROM t; /* between */\r\nSELECT b\r\nFROM u -- tail\r\n";
    const TAccessSplit split(text);
    ASSERT_EQ(split.Count(), 2);
    // The leading comment and its line break, 9 characters, belong to neither statement, so the
    // comparison starts at the first SELECT. From there on the two texts joined must give back the
    // input exactly, the comment between them and the tail included.
    EXPECT_EQ(Utf8(split.Text(0) + split.Text(1)), Utf8(text.substr(text.find(u"SELECT"))));
}

TEST(AccessSplit, TextThatBeginsNoStatementIsAnError)
{
    // Neither word can start a statement, so the splitter must report an error in its result
    // rather than pass the text over silently.
    const TAccessSplit split(u"Hello world");
    EXPECT_NE(split.result, 0);
}

}  // namespace
