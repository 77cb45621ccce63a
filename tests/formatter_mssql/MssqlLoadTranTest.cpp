// T-SQL transaction statements, UPDATETEXT, BULK INSERT and ENABLE / DISABLE TRIGGER: each
// formats to its answer, formats to itself a second time and keeps every token; the statement
// objects hold what the statements name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlLoadStatements.h"
#include "dialects/mssql/MssqlTranStatements.h"
#include "facade/Korvel.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"

namespace {

struct TLoadCase {
    const char16_t* input;
    std::u16string answer;
};

void CheckLoadCases(const std::vector<TLoadCase>& cases)
{
    for (const TLoadCase& c : cases) {
        const std::u16string once = FormatMssql(c.input);
        EXPECT_EQ(once, c.answer) << Narrow(c.input);
        EXPECT_EQ(FormatMssql(once), once) << Narrow(c.input);
    }
}

// The statements of a text read by the whole model.
struct TLoadModel {
    explicit TLoadModel(const std::u16string& text) : korvel(DbVMssql)
    {
        korvel.SetSqlTextFromString(text);
        korvel.Parse();
    }
    TCustomSqlStatement* At(int i) { return korvel.SqlStatements()->GetStatement(i); }
    TKorvel korvel;
};

std::u16string TokenOf(TSourceToken* t) { return t ? t->AsText() : u"(nil)"; }

TEST(MssqlLoadTran, TransactionStatementsHoldTheirWords)
{
    TLoadModel m(u"begin distributed transaction t with mark 'm'\r\nbegin tran with mark\r\ncommit work\r\n"
            u"rollback transaction @t\r\nsave x\r\nbegin commit tran end");
    auto* begin = dynamic_cast<TMssqlBeginTran*>(m.At(0));
    ASSERT_NE(begin, nullptr);
    EXPECT_TRUE(begin->isDistributed);
    EXPECT_TRUE(begin->isWithMark);
    EXPECT_EQ(TokenOf(begin->TransactionNameToken), u"t");
    EXPECT_EQ(TokenOf(begin->WithMarkDescriptionToken), u"'m'");
    EXPECT_EQ(begin->AsText(), u"begin distributed transaction t with mark 'm'");
    // Without a name the text holds no WITH MARK.
    auto* unnamed = dynamic_cast<TMssqlBeginTran*>(m.At(1));
    ASSERT_NE(unnamed, nullptr);
    EXPECT_TRUE(unnamed->isWithMark);
    EXPECT_EQ(unnamed->AsText(), u"begin tran");
    auto* commit = dynamic_cast<TMssqlCommit*>(m.At(2));
    ASSERT_NE(commit, nullptr);
    EXPECT_EQ(TokenOf(commit->stWork), u"work");
    EXPECT_EQ(commit->stTran, nullptr);
    EXPECT_EQ(commit->AsText(), u"commit work");
    auto* rollback = dynamic_cast<TMssqlRollback*>(m.At(3));
    ASSERT_NE(rollback, nullptr);
    EXPECT_EQ(rollback->SqlStatementType, sstMssqlRollback);
    EXPECT_EQ(TokenOf(rollback->stTran), u"transaction");
    EXPECT_EQ(TokenOf(rollback->transname), u"@t");
    auto* save = dynamic_cast<TMssqlSaveTran*>(m.At(4));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->transtype, 5);
    EXPECT_EQ(save->AsText(), u"save x");
    ASSERT_NE(save->Root(), nullptr);
    EXPECT_EQ(save->Root()->RawTokens()->Count(), 1);
    // Nested in a block the wrapper makes the same class.
    auto* block = dynamic_cast<TMssqlBlock*>(m.At(5));
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->SqlStatements().Count(), 1);
    auto* nested = dynamic_cast<TMssqlCommit*>(block->SqlStatements().GetStatement(0));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->SqlStatementType, sstMssqlCommit);
    EXPECT_EQ(nested->AsText(), u"commit tran");
}

TEST(MssqlLoadTran, TransactionStatementsFormat)
{
    CheckLoadCases({
        {u"save x", CrLfLines({u"SAVE x"})},
        // A block after a statement without ";" is a statement of its own.
        {u"save x\r\nbegin commit tran end", CrLfLines({u"SAVE x", u"", u"BEGIN", u"  COMMIT TRAN", u"END"})},
        {u"select 1\r\nbegin select 2 end", CrLfLines({u"SELECT 1", u"", u"BEGIN", u"  SELECT 2", u"END"})},
        {u"save tran", CrLfLines({u"SAVE TRAN"})},
        {u"commit work", CrLfLines({u"COMMIT WORK"})},
        {u"rollback @t", CrLfLines({u"ROLLBACK @t"})},
        {u"begin tran with mark", CrLfLines({u"BEGIN TRAN WITH MARK"})},
        {u"begin transaction @t with mark 'load'", CrLfLines({u"BEGIN TRANSACTION @t WITH MARK 'load'"})},
        // Nested in a block, each is its own statement.
        {u"begin try begin tran t1; save tran s1; commit tran t1 end try begin catch rollback end catch",
         CrLfLines({u"BEGIN TRY", u"  BEGIN TRAN t1;", u"", u"  SAVE TRAN s1;", u"", u"  COMMIT TRAN t1", u"END TRY", u"",
                    u"BEGIN CATCH", u"  ROLLBACK", u"END CATCH"})},
    });
}

TEST(MssqlLoadTran, UpdateTextDisableTriggerAndBulkInsertFormat)
{
    CheckLoadCases({
        // The offset and the data each start a line indented by the indent length.
        {u"UPDATETEXT t.c @p 0 NULL @x", CrLfLines({u"UPDATETEXT t.c @p", u"  0 NULL", u"  @x"})},
        {u"updatetext pub_info.pr_info @ptr null null", CrLfLines({u"UPDATETEXT pub_info.pr_info @ptr", u"  NULL NULL"})},
        {u"updatetext t.c @p 0 null t2.c2 @q", CrLfLines({u"UPDATETEXT t.c @p", u"  0 NULL", u"  t2.c2 @q"})},
        {u"enable trigger tr1, tr2 on dbo.t", CrLfLines({u"ENABLE TRIGGER tr1, tr2 ON dbo.t"})},
        {u"disable trigger all on all server", CrLfLines({u"DISABLE TRIGGER ALL ON ALL SERVER"})},
        {u"disable trigger safety on database", CrLfLines({u"DISABLE TRIGGER safety ON DATABASE"})},
        {u"BULK INSERT #stage FROM 'data.csv'", CrLfLines({u"BULK INSERT #stage", u"  FROM 'data.csv'"})},
        {u"bulk insert dbo.t from 'f.txt' with (tablock, fieldterminator = ',', order (a asc, b desc))",
         CrLfLines({u"BULK INSERT dbo.t", u"  FROM 'f.txt'", u"  WITH", u"    (", u"      TABLOCK,", u"      FIELDTERMINATOR = ',',",
                    u"      ORDER (a ASC, b DESC)", u"    )"})},
        {u"bulk insert t from 'f' with (maxerrors = 0);", CrLfLines({u"BULK INSERT t", u"  FROM 'f'", u"  WITH", u"    (",
                                                                     u"      MAXERRORS = 0", u"    );"})},
    });
    // The trigger switch after ALTER TABLE belongs to the ALTER TABLE.
    const std::u16string alter = FormatMssql(u"alter table t enable trigger all");
    EXPECT_EQ(alter, CrLfLines({u"ALTER TABLE t", u"  ENABLE TRIGGER ALL"}));
    // An option value must be a number or a string.
    const std::u16string word = u"bulk insert t from 'f' with (keepnulls = x)";
    EXPECT_EQ(FormatMssql(word), CrLfLines({word.c_str()}));
}

// The description texts: UPDATETEXT on lines of its own under the keyword's length, the trigger
// names joined by their commas, the BULK INSERT options under WITH (.
TEST(MssqlLoadTran, DescriptionTexts)
{
    struct TDescCase {
        const char16_t* input;
        std::u16string desc;
    };
    const std::vector<TDescCase> cases = {
        {u"truncate table #t", u"truncate table #t"},
        {u"truncate table db.dbo.t", u"truncate table db.dbo.t"},
        {u"updatetext t.c @p 0 null @x", u"updatetext t.c @p\r\n          0 null\r\n          @x"},
        {u"updatetext t.c @p null null", u"updatetext t.c @p\r\n          null null"},
        {u"updatetext t.c @p 0 null t2.c2 @q", u"updatetext t.c @p\r\n          0 null\r\n          t2.c2 @q"},
        {u"enable trigger tr1, tr2 on t", u"enable trigger tr1,tr2 on t"},
        {u"disable trigger all on all server", u"disable trigger all on all server"},
        {u"bulk insert dbo.t from 'f.txt' with (tablock, fieldterminator = ',')",
         u"bulk insert dbo.t\r\nfrom 'f.txt'\r\nwith (tablock,\r\n      fieldterminator = ',')"},
        {u"bulk insert t from 'f' with (order (a asc, b desc), tablock)",
         u"bulk insert t\r\nfrom 'f'\r\nwith (order (a asc,b desc ),\r\n      tablock)"},
        {u"bulk insert #stage from 'data.csv'", u"bulk insert #stage\r\nfrom 'data.csv'"},
    };
    for (const TDescCase& c : cases) {
        TLoadModel m(c.input);
        TCustomSqlStatement* s = m.At(0);
        ASSERT_NE(s, nullptr) << Narrow(c.input);
        s->BuildSqlDesc();
        EXPECT_EQ(s->SqlDesc(), c.desc) << Narrow(c.input) << "\n" << Narrow(s->SqlDesc());
    }
}

}  // namespace
