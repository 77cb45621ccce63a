// Real-world Oracle scripts from the test data: queries the grammar takes keep every token and
// format to a fixed point; queries in forms it does not take come back as the not-valid answer
// with the text unchanged.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SelectTestSupport.h"
#include "engine/Korvel.h"

namespace {

std::u16string FromUtf8(const std::string& s)
{
    std::u16string r;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        int extra = 0;
        if (c >= 0xF0) { cp = c & 0x07; extra = 3; }
        else if (c >= 0xE0) { cp = c & 0x0F; extra = 2; }
        else if (c >= 0xC0) { cp = c & 0x1F; extra = 1; }
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += 1 + extra;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            r += static_cast<char16_t>(0xD800 + (cp >> 10));
            r += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            r += static_cast<char16_t>(cp);
        }
    }
    return r;
}

// The cases of a data file: the text between lines "@@@@", after the header that ends at the first one.
std::vector<std::u16string> Cases(const char* file)
{
    std::ifstream in(std::string(TIDEWELL_SELECT_DATA) + "/" + file);
    EXPECT_TRUE(in.good()) << file;
    std::vector<std::u16string> cases;
    std::string line, current;
    bool header = true;
    while (std::getline(in, line)) {
        if (line == "@@@@") {
            if (!header) cases.push_back(FromUtf8(current));
            header = false;
            current.clear();
        } else if (!header) {
            current += current.empty() ? line : "\n" + line;
        }
    }
    if (!header) cases.push_back(FromUtf8(current));
    return cases;
}

// The error records of a text that did not format, for the failure message.
std::string ErrorsOf(const std::u16string& text)
{
    TKorvel korvel(DbVOracle);
    korvel.SetSqlTextFromString(text);
    korvel.PrettyPrint();
    return Utf8(korvel.ErrorMessages());
}

std::u16string WithCrLf(const std::u16string& text)
{
    std::u16string r;
    for (char16_t c : text) {
        if (c == u'\n') r += u'\r';
        r += c;
    }
    return r;
}

// The settings the corpus is formatted under: the defaults and a few layouts far from them.
const TIniSettings kSettings[] = {
    {},
    {{"KeywordAlign", "1"}, {"SelectAndOrLineBreak", "1"}, {"SelectColumnListStyle", "1"},
     {"SelectFromClauseStyle", "1"}, {"CapitalizationKeywords", "1"}, {"CapitalizationIdentifier", "0"}},
    {{"KeywordAlign", "2"}, {"SelectColumnListLineBreak", "1"}, {"SelectFromClauseInNewLine", "1"},
     {"SelectWhereClauseInNewline", "1"}, {"SelectAndOrUnderWhere", "1"}, {"SelectJoinClauseInNewLine", "0"},
     {"IndentationUseTab", "1"}, {"IndentationIndentLength", "4"}},
};

TEST(SelectCorpus, EveryQueryFormatsWithItsTokensAndIsStable)
{
    const std::vector<std::u16string> queries = Cases("oracle_queries.sql");
    ASSERT_FALSE(queries.empty());
    for (const TIniSettings& settings : kSettings) {
        for (const std::u16string& query : queries) {
            for (const std::u16string& input : {query, WithCrLf(query)}) {
                SCOPED_TRACE(Utf8(input));
                const std::u16string answer = FormatOracle(input, settings);
                if (answer == NotValid(input)) {
                    ADD_FAILURE() << "not valid: " << ErrorsOf(input);
                    continue;
                }
                EXPECT_EQ(Words(answer), Words(input));
                EXPECT_FALSE(CodeAfterLineComment(answer)) << Utf8(answer);
                EXPECT_EQ(Utf8(FormatOracle(answer, settings)), Utf8(answer));
            }
        }
    }
}

TEST(SelectCorpus, FormsOutsideTheGrammarAnswerNotValid)
{
    const std::vector<std::u16string> queries = Cases("oracle_outside.sql");
    ASSERT_FALSE(queries.empty());
    for (const std::u16string& input : queries) {
        SCOPED_TRACE(Utf8(input));
        EXPECT_EQ(FormatOracle(input), NotValid(input));
    }
}

}  // namespace
