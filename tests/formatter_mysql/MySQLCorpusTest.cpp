// MySQL scripts the way applications write them (schema with engines and charsets, data loads,
// views, reports, routines and triggers): every text formats, keeps every token and formats to
// itself a second time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MySQLTestSupport.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mysql/LzLexerMySQL.h"
#include "facade/LibraryEntry.h"

namespace {

std::vector<std::u16string> ReadCorpus(const char* file)
{
    std::ifstream in(std::string(TIDEWELL_MYSQL_DATA) + "/" + file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::u16string text = DecodeUtf8(ss.str());
    std::vector<std::u16string> cases;
    const std::u16string mark = u"@@@@\n";
    std::size_t at = text.find(mark);
    while (at != std::u16string::npos) {
        const std::size_t from = at + mark.size();
        at = text.find(mark, from);
        cases.push_back(text.substr(from, at == std::u16string::npos ? std::u16string::npos : at - from));
    }
    return cases;
}

// The tokens that carry text, in order: words in capitals (a case option may re-case them),
// literals and quoted names exactly as written.
std::vector<std::u16string> Words(const std::u16string& text)
{
    TLzLexerMySQL lx;
    lx.SetInput(text);
    std::vector<std::u16string> out;
    for (;;) {
        TSourceToken t;
        const int code = lx.yylexwrap(&t);
        if (code == 0) break;
        if (!IsSolidTokenType(t.TokenType) && !IsCommentTokenType(t.TokenType)) continue;
        std::u16string s = t.SourceCode;
        const bool word = t.TokenType == ttKeyWord || (t.TokenType == ttIdentifier && s[0] != u'`');
        out.push_back(word ? LzUpperCase(s) : s);
    }
    return out;
}

class MySQLCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(MySQLCorpus, FormatsKeepsTokensAndSettles)
{
    const std::vector<std::u16string> cases = ReadCorpus(GetParam());
    ASSERT_FALSE(cases.empty());
    for (const std::u16string& text : cases) {
        const std::u16string once = FormatMySQL(text);
        ASSERT_NE(once.rfind(kNotValidSqlPrefix, 0), 0u) << Utf8(text);
        EXPECT_EQ(Words(once), Words(text)) << Utf8(once);
        EXPECT_EQ(Utf8(FormatMySQL(once)), Utf8(once));
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, MySQLCorpus, ::testing::Values("mysql_app.sql", "mysql_routines.sql"));

}  // namespace
