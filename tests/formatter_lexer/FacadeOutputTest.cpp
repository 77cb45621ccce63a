// The facade's input and output as one text each: the input read with its own line breaks
// without a list of lines, the output cut into lines only for hosts that read lines, and the
// library entry answering the same through either kind of facade.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "dialects/oracle/OracleSqlParser.h"
#include "facade/FormatFacade.h"
#include "facade/Korvel.h"
#include "facade/LibraryEntry.h"
#include "facade/OptionsReader.h"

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

TEST(FacadeOutput, RecasedWordsPassTheOutputCheck)
{
    // The writer puts the letter case into the output, not into the tokens: the check must still
    // take a re-cased word (ASCII or not) for the input's, and the tokens keep their text.
    RegisterOracleSqlGrammar();
    ReadFormatterOptions(kNoIni);
    struct Restore {
        ~Restore() { ReadFormatterOptions(kNoIni); }
    } restore;
    GlobalFmtOpt->Setcase_identifier(coUppercase);
    GlobalFmtOpt->Setcase_table_name(coUppercase);
    GlobalFmtOpt->Setcase_column_name(coUppercase);
    struct Case {
        std::u16string text;
        std::vector<std::u16string> written;
    };
    const std::vector<Case> cases = {
        {u"select nvl(größe, 0) from straße where état = 'Ünchanged';",
         {u"SELECT", u"GRÖßE", u"STRAßE", u"ÉTAT", u"'Ünchanged'"}},
        {u"\xFEFFselect a from t;", {u"SELECT", u"A", u"T"}},  // a byte-order mark ahead of the text
    };
    for (const Case& c : cases) {
        TKorvel k(DbVOracle);
        k.SetSqlTextFromString(c.text);
        EXPECT_EQ(k.PrettyPrint(), 0) << Narrow(k.ErrorMessages());
        EXPECT_FALSE(k.IsPPDifferenceText());
        const std::u16string out = k.FormattedSql();
        for (const std::u16string& w : c.written)
            EXPECT_NE(out.find(w), std::u16string::npos) << Narrow(w);
        bool tokenKeptItsCase = false;
        for (const TSourceToken* t : *k.SourceTokenList())
            tokenKeptItsCase = tokenKeptItsCase || t->SourceCode == u"select";
        EXPECT_TRUE(tokenKeptItsCase);
    }
}

TEST(FacadeOutput, OutputBlockIsHandedOverWhole)
{
    RegisterOracleSqlGrammar();
    ReadFormatterOptions(kNoIni);
    for (const bool rewriteLines : {false, true}) {
        TKorvel k(DbVOracle);
        k.SetSqlTextFromString(u"select a from t;");
        ASSERT_EQ(k.PrettyPrint(), 0);
        // Lines a host rewrote are the output from then on, in the block too.
        if (rewriteLines)
            k.FormattedSqlText().push_back(u"-- added");
        const std::u16string text = k.FormattedSql();
        EXPECT_EQ(std::u16string(k.TakeFormattedBlock().View()), text);
        EXPECT_TRUE(k.FormattedSql().empty());
        ASSERT_GE(text.size(), 10u);
        EXPECT_EQ(text.substr(text.size() - 10) == u"-- added\r\n", rewriteLines);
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
        // A file that cannot be written is an error; the formatted text stays the output.
        TKorvel k(DbVOracle);
        k.SetSqlTextFromString(u"select 1 from dual");
        k.FormattedSqlfilename = u"/nonexistent/dir/out.sql";
        EXPECT_EQ(k.PrettyPrint(), 1);
        EXPECT_NE(k.ErrorMessages().find(u"cannot write /nonexistent/dir/out.sql"), std::u16string::npos);
        EXPECT_EQ(k.FormattedSql(), u"SELECT 1\r\nFROM   dual\r\n");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The texts of a facade's tokens after tokenizing.
std::vector<std::u16string> TokenTexts(TKorvel& k)
{
    std::vector<std::u16string> out;
    EXPECT_EQ(k.SQLTextToTokenList(), 0);
    for (const TSourceToken* t : *k.SourceTokenList()) out.push_back(t->SourceCode);
    return out;
}

TEST(FacadeInput, TextIsReadWithItsOwnLineBreaks)
{
    ReadFormatterOptions(kNoIni);
    struct Case {
        std::u16string text;
        std::u16string literal;  // the string literal's text as tokenized
    };
    const std::vector<Case> cases = {
        {u"select 'a\r\nb' from dual", u"'a\r\nb'"},
        {u"select 'a\nb' from dual\n", u"'a\nb'"},
        {u"select 'a\rb\nc' from dual\r", u"'a\rb\nc'"},
        {u"\n\nselect 'a\n\nb' x\r\nfrom dual", u"'a\n\nb'"},
    };
    for (const Case& c : cases) {
        TKorvel k(DbVOracle);
        k.SetSqlTextFromString(c.text);
        const std::vector<std::u16string> texts = TokenTexts(k);
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.literal), texts.end()) << Narrow(c.text);
        // Read twice, the input gives the same tokens.
        EXPECT_EQ(TokenTexts(k), texts) << Narrow(c.text);
        // The same lines given as lines read alike outside the literal, which then has CR LF.
        TKorvel lines(DbVOracle);
        std::size_t from = 0;
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            const char16_t ch = c.text[i];
            if (ch != u'\r' && ch != u'\n') continue;
            lines.SqlText.push_back(c.text.substr(from, i - from));
            if (ch == u'\r' && i + 1 < c.text.size() && c.text[i + 1] == u'\n') ++i;
            from = i + 1;
        }
        if (from < c.text.size()) lines.SqlText.push_back(c.text.substr(from));
        const std::vector<std::u16string> fromLines = TokenTexts(lines);
        ASSERT_EQ(fromLines.size(), texts.size()) << Narrow(c.text);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i] != c.literal) {
                EXPECT_EQ(fromLines[i], texts[i]) << Narrow(c.text);
            }
        }
    }
}

// The input is searched for its line ends four characters at a time: a line end at any place,
// beside characters just above the line ends (tab, form feed, U+000E) or far above them, is read
// as written inside a literal and as CR LF between lines.
TEST(FacadeInput, LineEndsAreFoundWhereverTheyStand)
{
    ReadFormatterOptions(kNoIni);
    for (const std::u16string brk : {u"\n", u"\r", u"\r\n"}) {
        for (const char16_t fill : {u'a', u'\t', u'\f', u'\u000e', u'\uffff'}) {
            for (std::size_t pad = 0; pad < 9; ++pad) {
                const std::u16string literal = u"'" + std::u16string(pad, fill) + brk + u"b'";
                const std::u16string text = u"select " + literal + u" x" + brk + u"from dual";
                TKorvel k(DbVOracle);
                k.SetSqlTextFromString(text);
                const std::vector<std::u16string> texts = TokenTexts(k);
                EXPECT_NE(std::find(texts.begin(), texts.end(), literal), texts.end()) << Narrow(text);
                EXPECT_NE(std::find(texts.begin(), texts.end(), u"\r\n"), texts.end()) << Narrow(text);
                EXPECT_EQ(texts.back(), u"\r\n") << Narrow(text);
            }
        }
    }
}

TEST(FacadeInput, LaterInputReplacesEarlier)
{
    ReadFormatterOptions(kNoIni);
    {
        TKorvel k(DbVOracle);
        k.SetSqlTextFromString(u"select a from t");
        k.SqlText = {u"select b", u"from u"};
        const std::vector<std::u16string> texts = TokenTexts(k);
        EXPECT_NE(std::find(texts.begin(), texts.end(), u"b"), texts.end());
        EXPECT_EQ(std::find(texts.begin(), texts.end(), u"a"), texts.end());
    }
    {
        TKorvel k(DbVOracle);
        k.SqlText = {u"select b from u"};
        k.SetSqlTextFromString(u"select a from t");
        EXPECT_TRUE(k.SqlText.empty());
        const std::vector<std::u16string> texts = TokenTexts(k);
        EXPECT_NE(std::find(texts.begin(), texts.end(), u"a"), texts.end());
        EXPECT_EQ(std::find(texts.begin(), texts.end(), u"b"), texts.end());
    }
    for (const char16_t* empty : {u"", u"\r\n"}) {
        TKorvel k(DbVOracle);
        k.SetSqlTextFromString(empty);
        const int r = k.SQLTextToTokenList();
        if (std::u16string(empty).empty()) {
            EXPECT_LT(r, 0);
            ASSERT_EQ(k.ErrorCount(), 1);
            EXPECT_EQ(k.Errors()[0].Hint, u"No sql statement!");
        } else {
            EXPECT_EQ(r, 0);
        }
    }
}

}  // namespace
