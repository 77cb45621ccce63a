// The facade's output: one formatted text, cut into lines only for hosts that read lines, and
// the library entry answering the same through either kind of facade.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialects/oracle/OracleSqlParser.h"
#include "engine/FormatFacade.h"
#include "engine/Korvel.h"
#include "engine/LibraryEntry.h"
#include "engine/OptionsReader.h"

namespace {

const std::string kNoIni = "/nonexistent/Quillet.ini";

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

TEST(FacadeOutput, TextAndLinesRoadsAnswerAlike)
{
    RegisterOracleSqlGrammar();
    struct Case {
        int32_t vendor;
        std::u16string text;
    };
    const std::vector<Case> cases = {
        {1, u"select a, b from t where x = 1; select c from u;"},
        {1, u"select a\nfrom t\n\n\nupdate t set a = 1\n"},          // LF breaks, empty lines
        {1, u"select 'one\rtwo' from dual;\r-- last\r"},              // lone CR breaks, literal across lines
        {1, u"select 'open literal\r\nto the end"},                   // no break may follow the literal
        {1, u"select a from t; /* left open"},
        {1, u"begin\n  null;\nend;\n/\nselect 1 from dual;\n"},        // a PL/SQL unit and its "/" line
        {1, u"select from where;"},                                   // not valid: answered as typed
        {1, u"-- only a comment"},
        {0, u"select a from t go select b from u"},
        {4, u"select a from t; delete from u where b = 'x'\r\n\r\n"},
    };
    for (const Case& c : cases) {
        const std::u16string viaText = FormatSQLTextWith(c.text, c.vendor, FormatTextWithFacade, kNoIni);
        const std::u16string viaLines = FormatSQLTextWith(c.text, c.vendor, FormatWithFacade, kNoIni);
        EXPECT_EQ(Narrow(viaText), Narrow(viaLines)) << Narrow(c.text);
        EXPECT_FALSE(viaText.empty()) << Narrow(c.text);
    }
}

TEST(FacadeOutput, LinesAreCutOnlyWhenAskedFor)
{
    RegisterOracleSqlGrammar();
    ReadFormatterOptions(kNoIni);
    TKorvel k(DbVOracle);
    k.SetSqlTextFromString(u"select a from t;\nselect b from u;");
    ASSERT_EQ(k.PrettyPrint(), 0);
    const std::u16string text = k.FormattedSql();
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), u"\r\n");
    EXPECT_EQ(k.FormattedSqlAsString() + u"\r\n", text);

    // Lines joined again give the text back, and from then on the lines are the output.
    std::vector<std::u16string>& lines = k.FormattedSqlText();
    ASSERT_GT(lines.size(), 1u);
    std::u16string joined;
    for (const std::u16string& l : lines) joined += l + u"\r\n";
    EXPECT_EQ(joined, text);
    lines = {u"first", u"", u"third"};
    EXPECT_EQ(k.FormattedSql(), u"first\r\n\r\nthird\r\n");
    EXPECT_EQ(k.FormattedSqlAsString(), u"first\r\n\r\nthird");

    // Handing the text over leaves nothing behind.
    EXPECT_EQ(k.TakeFormattedSql(), u"first\r\n\r\nthird\r\n");
    EXPECT_EQ(k.FormattedSql(), u"");
    EXPECT_TRUE(k.FormattedSqlText().empty());

    k.FCheckSyntaxOnly = true;
    EXPECT_EQ(k.FormattedSql(), u"Current status is check syntax only,no formatted sql outputted!\r\n");
}

TEST(FacadeOutput, OutputFileHoldsTheText)
{
    RegisterOracleSqlGrammar();
    ReadFormatterOptions(kNoIni);
    const auto dir = std::filesystem::temp_directory_path() / "tidewell_facade_output";
    std::filesystem::create_directories(dir);
    const auto path = dir / "out.sql";
    {
        TKorvel k(DbVOracle);
        k.SetSqlTextFromString(u"select a from t;\nselect b from u;");
        const std::string p = path.string();
        k.FormattedSqlfilename = std::u16string(p.begin(), p.end());
        ASSERT_EQ(k.PrettyPrint(), 0);
        std::ifstream in(path, std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(written, Narrow(k.FormattedSql()));
    }
    {
        // A file that cannot be written leaves its message as the output.
        TKorvel k(DbVOracle);
        k.SetSqlTextFromString(u"select 1 from dual");
        k.FormattedSqlfilename = u"/nonexistent/dir/out.sql";
        k.PrettyPrint();
        EXPECT_EQ(k.FormattedSqlText(), std::vector<std::u16string>{u"cannot write /nonexistent/dir/out.sql"});
        EXPECT_EQ(k.FormattedSql(), u"cannot write /nonexistent/dir/out.sql\r\n");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
