// The T-SQL tokenizing pass and statement splitting: batches, blocks, IF bodies, statement starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SourceToken.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "model/CustomSqlStatement.h"
#include "facade/Korvel.h"
#include "model/StatementList.h"

using namespace mssql;

namespace {

// Stops after splitting and never calls Parse, so the token codes and statement types seen through
// it are those set by the tokenizing pass and the splitter alone. The tests compare Types with the
// expected sequence, or look up single tokens with Find.
struct Split {
    explicit Split(const std::u16string& text) : k(DbVMssql)
    {
        k.SetSqlTextFromString(text);
        // The tests expect 0 for a text that splits without error and a positive value when a word
        // cannot be placed.
        result = k.GetRawSqlStatements();
    }
    int Count() const { return k.SqlStatements()->Count(); }
    TSqlStatementType Type(int i) const { return k.SqlStatements()->GetStatement(i)->SqlStatementType; }
    std::vector<TSqlStatementType> Types() const
    {
        std::vector<TSqlStatementType> v;
        for (int i = 0; i < Count(); ++i) v.push_back(Type(i));
        return v;
    }
    // Returns the match after skipping the given number of earlier ones, or null when there are
    // too few. The comparison is case-sensitive, and skip goes down only on a match because &&
    // stops at a different text: Find(u";", 2) gives the third semicolon.
    TSourceToken* Find(const std::u16string& text, int skip = 0) const
    {
        for (TSourceToken* t : *k.SourceTokenList())
            if (t->SourceCode == text && skip-- == 0) return t;
        return nullptr;
    }
    TKorvel k;
    int result;
};

TEST(MssqlPass, GoSeparatesBatchesOnlyAtTheStartOfALine)
{
    // The first GO follows 1 on its line and is a plain name; the second opens a line and
    // separates the batches. Find tells "go" from "GO", so the third lookup reaches the go of
    // go.x.
    Split s(u"SELECT 1 GO\r\nGO\r\nSELECT go.x FROM go");
    EXPECT_EQ(s.Find(u"GO")->TokenCode, TC_IDENT);
    EXPECT_EQ(s.Find(u"GO", 1)->TokenCode, RW_GO);
    EXPECT_EQ(s.Find(u"go")->TokenCode, TC_IDENT);
    EXPECT_EQ(s.Types(), (std::vector<TSqlStatementType>{sstSelect, sstMssqlGo, sstSelect}));
}

TEST(MssqlPass, ContextCodes)
{
    // The semicolons count from 0: after BEGIN, after SELECT 1, the doubled one, after BEGIN TRY,
    // and the one between the OPENROWSET arguments. The one in 'b;c' belongs to a string token and
    // is not counted, so adding a semicolon here shifts the indexes below.
    Split s(u"BEGIN; SELECT 1;; END\r\nBEGIN TRY; SELECT 2 END TRY\r\n"
            u"CREATE TABLE t (id INT, CONSTRAINT pk PRIMARY KEY CLUSTERED (id), UNIQUE (id))\r\n"
            u"SELECT * FROM OPENROWSET('a', 'b;c'; 'u', 'select 1')");
    EXPECT_EQ(s.Find(u";")->TokenCode, MS_BEGIN_SEMICOLON);
    EXPECT_EQ(s.Find(u";")->TokenType, ttSemicolon3);
    EXPECT_EQ(s.Find(u";", 2)->TokenStatus, tsIgnoreByYacc);
    EXPECT_EQ(s.Find(u";", 3)->TokenCode, MS_BEGIN_SEMICOLON);
    EXPECT_EQ(s.Find(u"PRIMARY")->TokenCode, MS_PRIMARY_CONSTRAINT);
    EXPECT_EQ(s.Find(u"CONSTRAINT")->TokenCode, MS_CONSTRAINT_NAME);
    EXPECT_EQ(s.Find(u"UNIQUE")->TokenCode, MS_UNIQUE_CONSTRAINT);
    EXPECT_EQ(s.Find(u";", 4)->TokenType, ttSemicolon2);
}

TEST(MssqlSplit, StatementsBlocksAndBatches)
{
    struct Case {
        std::u16string text;
        std::vector<TSqlStatementType> types;
    };
    // A keyword starts a statement only where the one before it cannot go on. UNION and a subquery
    // keep their SELECT inside, and the END of a CASE does not close the BEGIN. An IF takes one
    // statement for each branch, which leaves SELECT 3 on its own, while a procedure body runs on
    // to GO.
    const Case cases[] = {
        {u"SELECT a FROM t SELECT b FROM u", {sstSelect, sstSelect}},
        {u"SELECT a FROM t UNION SELECT b FROM u; SELECT (SELECT 1)", {sstSelect, sstSelect}},
        {u"INSERT INTO t SELECT * FROM u\r\nUPDATE t SET a = 1 SET NOCOUNT ON", {sstInsert, sstUpdate, sstMssqlSet}},
        {u"IF @a = 1 SELECT 1 ELSE SELECT 2 SELECT 3", {sstMssqlIf, sstSelect}},
        {u"IF @a = 1 BEGIN SELECT 1 END ELSE BEGIN SELECT 2 END\r\nGO", {sstMssqlIf, sstMssqlGo}},
        {u"BEGIN TRY SELECT 1 END TRY BEGIN CATCH SELECT 2 END CATCH", {sstMssqlBeginTry, sstMssqlBeginCatch}},
        {u"BEGIN SELECT CASE WHEN a = 1 THEN 2 END FROM t END SELECT 4", {sstMssqlBlock, sstSelect}},
        {u"CREATE PROCEDURE p AS SELECT 1 SELECT 2\r\nGO\r\nEXEC p", {sstMssqlCreateProcedure, sstMssqlGo, sstMssqlExec}},
        // A routine's CREATE or ALTER ends the statement before it even without a ";".
        {u"select 1 create procedure p as select 2", {sstSelect, sstMssqlCreateProcedure}},
        {u"select a from t alter function f() returns int as begin return 1 end", {sstSelect, sstMssqlAlterFunction}},
        {u"sp_who\r\nGO\r\nsp_lock 1", {sstMssqlExec, sstMssqlGo, sstMssqlExec}},
        {u"WITH c AS (SELECT 1 a) SELECT a FROM c; retry: SELECT 1", {sstSelect, sstMssqlLabel, sstSelect}},
        {u"DECLARE @a INT\r\nBEGIN SELECT @a END", {sstMssqlDeclare, sstMssqlBlock}},
        // The MERGE of a partition function is its action; a MERGE statement may still follow.
        {u"ALTER PARTITION FUNCTION pf() MERGE RANGE (1)\r\nMERGE t USING u ON t.a = u.a WHEN MATCHED THEN DELETE;",
         {sstMssqlAlterPartitionFunction, sstMerge}},
    };
    for (const Case& c : cases) {
        Split s(c.text);
        // Copies each char16_t into a char for the failure message, which is enough because the
        // case texts are plain ASCII.
        EXPECT_EQ(s.result, 0) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(s.Types(), c.types) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(MssqlSplit, UnknownWordInsideABatchIsAnError)
{
    // Here foo comes after another statement of its batch. At the start of a batch, as with sp_who
    // above, a bare name is read as a procedure call.
    Split s(u"SELECT 1;\r\nfoo 1, 2");
    EXPECT_GT(s.result, 0);
}

}  // namespace
