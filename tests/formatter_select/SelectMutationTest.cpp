// Mutations of the query test data, layout-only and token changes, from a fixed seed: every
// answer keeps the input's tokens and formats to itself a second time. The long search over all
// the formatter test data is the tidewell_select_fuzz program.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "SelectMutation.h"
#include "SelectTestSupport.h"

namespace {

TEST(SelectMutation, MutatedQueriesKeepTokensAndSettle)
{
    const std::vector<std::u16string> seeds = ReadCases(TIDEWELL_SELECT_DATA, "oracle_queries.sql");
    ASSERT_FALSE(seeds.empty());
    std::mt19937 random(16);
    for (int i = 0; i < 120; ++i) {
        const std::u16string& seed = seeds[static_cast<std::size_t>(i * 7) % seeds.size()];
        const std::u16string input = Mutate(seed, random, i % 2 == 0);
        SCOPED_TRACE(Utf8(input));
        EXPECT_EQ(CheckFormatting(input), "");
    }
}

// Inputs the long search found unsettled, cut down, each under the layout it failed in (the
// layouts of CheckedLayouts: 1 right-aligns the keywords and breaks after AND/OR, 2 indents with
// tabs): every answer keeps the tokens and formats to itself.
TEST(SelectMutation, FoundInputsSettleUnderTheirLayouts)
{
    struct Found {
        const char* what;
        std::size_t layout;
        const char16_t* input;
    };
    const Found found[] = {
        {"a condition against its keyword, OR within a line", 1,
         u"select ename from emp where(sal>(job='CLERK'or job='MANAGER'))and(comm)=0"},
        {"a comment after a comma, a sub-query on the next line", 1, u"select*from t1,/*x*/\n(select a from t2)"},
        {"a comment after a comma, a || chain on the next line", 1,
         u"select ename||' (',/**/\n'Mgr: '||mgr from emp"},
        {"a comment after a comma, a call on the next line", 1,
         u"select ename,/*x*/\ndecode(job,'CLERK','Clerk','MANAGER','Mgr','Other') job_text from emp"},
        {"a comment after a comma, a call on the next line", 1,
         u"select empno, ename,/*x*/\ndecode(deptno,10,'A',20,'B') d, sal from emp"},
        {"a comment after a comma, a cast on the next line", 2,
         u"select cast(hiredate as timestamp) h,/**/\ncast(sal as varchar2(20)) s, ename from emp"},
        {"a multi-line comment before a parenthesised first item", 2,
         u"select\n/* one\n  three */((executions)/1000),b from t"},
        {"a multi-line comment before the first item", 2, u"select\n/* one\n  three */ e,b from t"},
        {"a semicolon on the line after the slash that ends a unit", 1,
         u"begin\nend\n/\n;update orders set status='OPEN'where status='NEW';\nSPOOL"},
        {"a comparison cut short by a line comment", 2, u"select*from v$session_wait where wait_class!=-- c"},
        {"a slash against the next word after a unit", 1, u"begin\nend\n/create or replace package p as x int; end;"},
        {"a slash against the next word after a unit", 2, u"begin\nend\n/create or replace package p as x int; end;"},
    };
    for (const Found& f : found) {
        SCOPED_TRACE(std::string(f.what) + " (layout " + std::to_string(f.layout) + ")");
        EXPECT_EQ(CheckFormatting(f.input, CheckedLayouts()[f.layout]), "");
    }
}

}  // namespace
