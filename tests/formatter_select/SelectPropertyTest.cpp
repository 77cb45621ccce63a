// Over every query of the test data: the answer is the not-valid form or a text with the
// input's tokens (letter case aside, except inside quoted names, strings and comments), and
// formatting the answer again gives the same text.
#include <gtest/gtest.h>

#include "SelectTestSupport.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "engine/Korvel.h"

namespace {

// The tokens that carry text, in order; words compared without regard to case, literals whole.
std::vector<std::u16string> Words(const std::u16string& text)
{
    TSourceTokenList list(true);
    TKorvel lexer(DbVOracle);
    lexer.ParseStrToTokenList(nullptr, text, &list, csOriginal, true);
    std::vector<std::u16string> words;
    for (int i = 0; i < list.Count(); ++i) {
        TSourceToken* t = list.GetItem(i);
        if (t->TokenType == ttReturn || t->TokenType == ttWhiteSpace)
            continue;
        const std::u16string& s = t->SourceCode;
        const bool literal = IsCommentTokenType(t->TokenType) || (!s.empty() && (s[0] == u'\'' || s[0] == u'"'));
        words.push_back(literal ? s : LzUpperCase(s));
    }
    return words;
}

std::u16string TrimTrailingLineBreaks(std::u16string s)
{
    while (!s.empty() && (s.back() == u'\r' || s.back() == u'\n'))
        s.pop_back();
    return s;
}

// No code may follow a line comment on its line.
bool CodeAfterLineComment(const std::u16string& text)
{
    TSourceTokenList list(true);
    TKorvel lexer(DbVOracle);
    lexer.ParseStrToTokenList(nullptr, text, &list, csOriginal, true);
    for (int i = 0; i + 1 < list.Count(); ++i) {
        if (list.GetItem(i)->TokenType != ttDoublehyphenComment)
            continue;
        for (int j = i + 1; j < list.Count(); ++j) {
            TSourceToken* t = list.GetItem(j);
            if (t->TokenType == ttReturn || t->SourceCode.find(u'\n') != std::u16string::npos)
                break;
            if (t->TokenType != ttWhiteSpace)
                return true;
        }
    }
    return false;
}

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
        // A line comment that ends the text is followed by one empty line on a second pass (the
        // empty-line pass keeps a break after a comment); the lines themselves must not change.
        EXPECT_EQ(Utf8(TrimTrailingLineBreaks(FormatOracle(answer))), Utf8(TrimTrailingLineBreaks(answer)));
    }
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

}  // namespace
