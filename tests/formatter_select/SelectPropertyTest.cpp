// Over every query of the test data: the answer is the not-valid form or a text with the
// input's tokens (letter case aside, except inside quoted names, strings and comments), and
// formatting the answer again gives the same text.
#include <gtest/gtest.h>

#include "SelectTestSupport.h"

namespace {

const char16_t* const kQueries[] = {
    u"select a, b from t where x = 1 order by a",
    u"select a from t where x = 1 and y = 2 or z = 3",
    u"select a x, b as y from emp e",
    u"select a from emp e, department d",
    u"select /* hint */ a from t",
    u"select /*+ first_rows */ a from t",
    u"select distinct a, b from t",
    u"select a from t union all select b from u",
    u"select a from t minus select b from u intersect select c from v",
    u"select a from (select a from t) x",
    u"select a from t where x in (select b from u where y = 'It''s')",
    u"select \"Mixed Case\", 'Text' from \"Tab\"",
    u"select a -- first column\n, b from t",
    u"select a, -- note\n b from t -- tail",
    u"(select a from t where x = 1)",
    u"select a || b || c from t",
    u"select count(*), max(a) from t where exists (select 1 from u where u.a = t.a)",
    u"select a from t where not (x = 1 or y = 2)",
    u"select case when a = 1 then 'x' else 'y' end z from t",
    u"select a from t; select b from u;",
    u"select a, count(*) from t group by a having count(*) > 1 order by 2 desc",
    u"select a from emp e left outer join dept d on e.d = d.id join x using (k)",
    u"select a from t start with p is null connect by prior id = p",
    u"(select a from t) for update",
    u"(select a from t) order by a",
    u"select a from t for update of a nowait",
    u"select from",
    u"select a from t where",
};

TEST(SelectProperty, TokensKeptAndFormattingIsStable)
{
    for (const char16_t* q : kQueries) {
        const std::u16string input = q;
        SCOPED_TRACE(Utf8(input));
        const std::u16string answer = FormatOracle(input);
        if (answer == NotValid(input))
            continue;
        EXPECT_EQ(Words(answer), Words(input));
        EXPECT_FALSE(CodeAfterLineComment(answer)) << Utf8(answer);
        EXPECT_EQ(Utf8(FormatOracle(answer)), Utf8(answer));
    }
}

// A comment's later lines indented with tabs, as the tabbed layout writes them, come back in
// place: a tab across the comment's column is not taken whole.
TEST(SelectProperty, TabIndentedCommentLinesSettle)
{
    const TIniSettings tabs = {{"IndentationUseTab", "1"}, {"IndentationIndentLength", "4"}};
    const std::u16string input = u"select A/* a note\n              over two lines */from t";
    const std::u16string answer = FormatOracle(input, tabs);
    EXPECT_EQ(Words(answer), Words(input));
    EXPECT_EQ(Utf8(FormatOracle(answer, tabs)), Utf8(answer));
}

TEST(SelectProperty, CaseSettingsLeaveLiteralsAlone)
{
    const std::u16string input = u"select \"Mixed\", 'Str', a /* Note */ from t";
    for (const char* setting : {"0", "1", "2"}) {
        const std::u16string answer =
            FormatOracle(input, {{"CapitalizationKeywords", setting}, {"CapitalizationIdentifier", setting},
                                 {"CapitalizationColumnName", setting}, {"CapitalizationTableName", setting}});
        EXPECT_NE(answer.find(u"\"Mixed\""), std::u16string::npos) << Utf8(answer);
        EXPECT_NE(answer.find(u"'Str'"), std::u16string::npos) << Utf8(answer);
        EXPECT_NE(answer.find(u"/* Note */"), std::u16string::npos) << Utf8(answer);
    }
}

// A literal that spans lines holds its line breaks as data: they come back as written, whatever
// the breaks between the formatted lines are, and a second pass keeps them.
TEST(SelectProperty, LineBreaksInsideLiteralsKept)
{
    const std::u16string literals[] = {u"'a\nb'", u"'a\rb'", u"'a\r\nb\nc'", u"\"Odd\nName\""};
    for (const char16_t* lineEnd : {u"\n", u"\r\n"}) {
        for (const std::u16string& literal : literals) {
            const std::u16string input =
                u"select x," + std::u16string(lineEnd) + u"  " + literal + u" y from t" + lineEnd + u"where z = 1";
            SCOPED_TRACE(Utf8(input));
            const std::u16string answer = FormatOracle(input);
            ASSERT_NE(answer, NotValid(input));
            EXPECT_NE(answer.find(literal), std::u16string::npos) << Utf8(answer);
            EXPECT_EQ(FormatOracle(answer), answer);
        }
    }
}

}  // namespace
