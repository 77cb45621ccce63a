// The command tables looked up by token code answer what a walk over every row answers, the
// splitter ends a statement without a semicolon before a SQL*Plus command line, and a split
// statement's tokens kept as a run of list positions read as the tokens added one by one, a
// stretch of positions added at once as well.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "facade/Korvel.h"
#include "model/SqlCmds.h"
#include "model/StatementList.h"

namespace {

// Every statement-start phrase of a vendor's table, written out from the table's own rows: the
// first word found by scanning candidate words, "*" as any word, a row ending at " ".
std::u16string PhrasesOfTable(TDbVendor vendor, const TLzSqlCmdArray& table, int count)
{
    static const char16_t* const kFirstWords[] = {
        u"add",      u"alter",   u"analyze",  u"associate", u"audit",     u"backup",   u"begin",  u"break",
        u"bulk",     u"call",    u"checkpoint", u"close",   u"comment",   u"commit",   u"continue", u"create",
        u"dbcc",     u"deallocate", u"declare", u"delete",  u"deny",      u"disable",  u"disassociate",
        u"drop",     u"enable",  u"end",      u"exec",      u"execute",   u"fetch",    u"goto",   u"grant",
        u"if",       u"insert",  u"kill",     u"lock",      u"merge",     u"noaudit",  u"open",   u"print",
        u"purge",    u"raiserror", u"readtext", u"reconfigure", u"rename", u"restore", u"return", u"revert",
        u"revoke",   u"rollback", u"save",    u"savepoint", u"select",    u"set",      u"setuser", u"shutdown",
        u"truncate", u"update",  u"updatetext", u"use",     u"waitfor",   u"while",    u"writetext"};
    std::u16string text;
    for (const char16_t* word : kFirstWords) {
        TKorvel k(vendor);
        k.SetSqlTextFromString(word);
        if (k.SQLTextToTokenList() != 0 || k.SourceTokenList()->Count() == 0) continue;
        const int code = k.SourceTokenList()->GetItem(0)->TokenCode;
        for (int r = 0; r < count; ++r) {
            const TLzSqlCmd& row = table[static_cast<std::size_t>(r)];
            if (row.token1 != code) continue;
            text += word;
            for (int level = 2; level <= 7; ++level) {
                const std::u16string& w = row.Word(level);
                if (w.empty() || w == u" ") break;
                text += u" " + (w == u"*" ? std::u16string(u"x") : w);
            }
            text += u" x;\n";
        }
    }
    return text;
}

TEST(CommandTable, LookUpByCodeAnswersAsTheWalkOverEveryRow)
{
    for (TDbVendor vendor : {DbVOracle, DbVMssql}) {
        TLzSqlCmds cmds;
        const bool oracle = vendor == DbVOracle;
        // The dialect's table, whose rows are written out.
        TLzCmdTable& commands = cmds.Table(vendor);
        const TLzSqlCmdArray& table = commands.Rows();
        const int count = commands.Count();
        TKorvel k(vendor);
        k.SetSqlTextFromString(PhrasesOfTable(vendor, table, count) + u"where x; from y; name z;");
        ASSERT_EQ(k.SQLTextToTokenList(), 0);
        int starts = 0;
        for (TSourceToken* t : *k.SourceTokenList()) {
            if (!IsSolidTokenType(t->TokenType)) continue;
            const TSqlStatementType walked = TLzCmdTable::MatchSqlCmd(t, table, count);
            const TSqlStatementType looked = cmds.FindCmd(vendor, t);
            EXPECT_EQ(looked, walked) << (oracle ? "Oracle " : "T-SQL ") << std::string(t->SourceCode.begin(),
                                                                                         t->SourceCode.end());
            if (looked != sstInvalid) ++starts;
        }
        EXPECT_GT(starts, oracle ? 150 : 100);
    }
}

TEST(CommandTable, RowsAddedAfterTheFirstLookUpCount)
{
    TKorvel k(DbVOracle);
    k.SetSqlTextFromString(u"where x");
    ASSERT_EQ(k.SQLTextToTokenList(), 0);
    TSourceToken* where = k.SourceTokenList()->GetItem(0);
    TLzSqlCmds cmds;
    EXPECT_EQ(cmds.FindCmd(DbVOracle, where), sstInvalid);
    cmds.Table(DbVOracle).Add(sstSelect, where->TokenCode, {u"x"});
    EXPECT_EQ(cmds.FindCmd(DbVOracle, where), sstSelect);
}

TEST(CommandTable, StatementWithoutSemicolonEndsBeforeCommandLine)
{
    struct Case {
        std::u16string text;
        std::vector<std::u16string> firstWords;  // of each statement, in order
        std::vector<int> tokenCounts;
    };
    const std::vector<Case> cases = {
        {u"select 1 from dual\n/\nselect 2 from dual;", {u"select", u"/", u"select"}, {8, 2, 9}},
        // Comments between the statement and the "/" line stay with the statement.
        {u"select 1 from dual -- note\n/* more */\n/\n", {u"select", u"/"}, {12, 2}},
        {u"select 1 from dual;\nprompt done\nselect 2 from dual\n/\n",
         {u"select", u"prompt", u"select", u"/"},
         {9, 4, 8, 2}},
        {u"update t set a = 1\n\n/\nset echo on\nselect 1 from dual\n",
         {u"update", u"/", u"set", u"select"},
         {12, 2, 4, 8}},
        {u"select 1 from dual\n", {u"select"}, {8}},
    };
    for (const Case& c : cases) {
        TKorvel k(DbVOracle);
        k.SetSqlTextFromString(c.text);
        ASSERT_GE(k.GetRawSqlStatements(), 0);
        const TLzStatementList& list = *k.SqlStatements();
        ASSERT_EQ(list.Count(), static_cast<int>(c.firstWords.size())) << std::string(c.text.begin(), c.text.end());
        for (int i = 0; i < list.Count(); ++i) {
            TCustomSqlStatement* s = list.GetStatement(i);
            EXPECT_EQ(s->FirstToken()->SourceCode, c.firstWords[static_cast<std::size_t>(i)]);
            EXPECT_EQ(s->SourceTokenList()->Count(), c.tokenCounts[static_cast<std::size_t>(i)])
                << std::string(c.text.begin(), c.text.end()) << " #" << i;
        }
    }
}

}  // namespace

namespace {

// The tokens of one statement's text, for statements to take by position.
class StatementTokens : public ::testing::Test {
protected:
    void SetUp() override
    {
        k.SetSqlTextFromString(u"select a, b from t where c = 1 and d = 2");
        ASSERT_EQ(k.SQLTextToTokenList(), 0);
        list = k.SourceTokenList();
        ASSERT_GT(list->Count(), 16);
    }
    TKorvel k{DbVOracle};
    TSourceTokenList* list = nullptr;
};

TEST_F(StatementTokens, RunsOfPositionsKeepTheirOrderWithTokensAddedOneByOne)
{
    TCustomSqlStatement s(DbVOracle);
    // A run, a gap that ends it, a token added by itself, then positions that follow again.
    for (int pos : {0, 1, 2, 4}) s.AddTokenRun(list, pos);
    s.AddTokenToList(list->GetItem(6));
    for (int pos : {7, 8}) s.AddTokenRun(list, pos);
    const std::vector<int> expected = {0, 1, 2, 4, 6, 7, 8};
    ASSERT_EQ(s.SourceTokenList()->Count(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(s.SourceTokenList()->GetItem(static_cast<int>(i)), list->GetItem(expected[i]));
        // The statement marks the token it begins with, and only that one.
        EXPECT_EQ(list->GetItem(expected[i])->IsFirstTokenInStmt(), i == 0);
    }
    EXPECT_EQ(s.FirstToken(), list->GetItem(0));
    EXPECT_EQ(s.LastToken(), list->GetItem(8));

    // A run not yet asked for answers its first and last token, and a text given to the
    // statement replaces it.
    TCustomSqlStatement pending(DbVOracle);
    for (int pos = 3; pos < 6; ++pos) pending.AddTokenRun(list, pos);
    EXPECT_EQ(pending.FirstToken(), list->GetItem(3));
    EXPECT_EQ(pending.LastToken(), list->GetItem(5));
    TCustomSqlStatement replaced(DbVOracle);
    replaced.AddTokenRun(list, 0);
    EXPECT_TRUE(replaced.GivenFirstToken());
    replaced.SetRawSqlText(u"select 1 from dual");
    EXPECT_EQ(replaced.SourceTokenList()->Count(), 0);
    // The token it began with begins no statement now.
    EXPECT_FALSE(replaced.GivenFirstToken());
    EXPECT_FALSE(list->GetItem(0)->IsFirstTokenInStmt());
}

// A stretch of positions joins a statement as its positions added one by one do: after nothing,
// after a run it continues or not, after a token added by itself, and empty.
TEST_F(StatementTokens, StretchesJoinAsTheirPositionsAddedOneByOne)
{
    struct Step {
        int from;
        int to;  // [from, to); to < 0: the token at from added by itself
    };
    const std::vector<std::vector<Step>> cases = {
        {{0, 5}},
        {{0, 1}, {1, 6}},
        {{0, 3}, {4, 9}},
        {{2, 2}, {2, 4}, {4, 4}, {4, 7}},
        {{3, -1}, {4, 8}},
        {{0, 2}, {5, -1}, {6, 9}, {9, 10}},
        {{1, 4}, {6, 8}, {8, 12}, {14, 16}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        std::vector<TSourceToken*> expected;
        {
            TCustomSqlStatement one(DbVOracle);
            for (const Step& step : cases[c]) {
                if (step.to < 0)
                    one.AddTokenToList(list->GetItem(step.from));
                else
                    for (int pos = step.from; pos < step.to; ++pos) one.AddTokenRun(list, pos);
            }
            for (TSourceToken* t : *one.SourceTokenList()) expected.push_back(t);
        }
        TCustomSqlStatement s(DbVOracle);
        for (const Step& step : cases[c]) {
            if (step.to < 0)
                s.AddTokenToList(list->GetItem(step.from));
            else
                s.AddTokenRuns(list, step.from, step.to);
        }
        if (!expected.empty()) {
            EXPECT_EQ(s.FirstTokenInPlace(), expected.front()) << "case " << c;
            EXPECT_EQ(s.LastToken(), expected.back()) << "case " << c;
        }
        const TSourceTokenList& got = *s.SourceTokenList();
        ASSERT_EQ(got.Count(), static_cast<int>(expected.size())) << "case " << c;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(got.GetItem(static_cast<int>(i)), expected[i]) << "case " << c << " #" << i;
            EXPECT_EQ(expected[i]->IsFirstTokenInStmt(), i == 0) << "case " << c << " #" << i;
        }
    }
}

}  // namespace
