// The stored units of a realistic application, written here: every unit formats whole, keeps
// its tokens and formats to itself a second time; those without control statements are laid
// out.
#include <gtest/gtest.h>

#include "DmlTestSupport.h"
#include "PlsqlTestSupport.h"

namespace {

const TIniSettings kSettings[] = {
    {},
    {{"IndentationBlockIndentSize", "4"}, {"WhitespaceSpaceAroundOperator", "0"}},
};

}  // namespace

TEST(PlsqlAppCorpus, StoredUnitsFormatWholeAndAreLaidOut)
{
    const std::vector<std::u16string> units = ReadCases(TIDEWELL_PLSQL_DATA, "app_packages.sql");
    ASSERT_GE(units.size(), 20u);
    ExpectScriptsFormatWhole(units, kSettings);
    for (const std::u16string& unit : units) {
        // The units are written in lower case: one that was laid out has its keywords in
        // capitals; one written as typed has not.
        const std::u16string answer = FormatOracle(unit);
        EXPECT_EQ(answer.find(u"create "), std::u16string::npos) << Utf8(answer);
        EXPECT_EQ(answer.find(u"\r\nend"), std::u16string::npos) << Utf8(answer);
    }
}

TEST(PlsqlAppCorpus, UnitsWithControlStatementsFormatWhole)
{
    const std::vector<std::u16string> units = ReadCases(TIDEWELL_PLSQL_DATA, "app_packages_control.sql");
    ASSERT_GE(units.size(), 6u);
    ExpectScriptsFormatWhole(units, kSettings);
    for (const std::u16string& unit : units) {
        const std::u16string answer = FormatOracle(unit);
        EXPECT_EQ(answer.find(u"create "), std::u16string::npos) << Utf8(answer);
        EXPECT_EQ(answer.find(u"\r\nend"), std::u16string::npos) << Utf8(answer);
    }
}

TEST(PlsqlAppCorpus, OracleIdiomsFormatWholeAndAreLaidOut)
{
    const std::vector<std::u16string> all = ReadCases(TIDEWELL_PLSQL_DATA, "oracle_idioms.sql");
    ASSERT_GE(all.size(), 15u);
    // Conditional compilation may cut a unit anywhere: the grammar does not read such a unit, and
    // the text is refused.
    std::vector<std::u16string> units;
    for (const std::u16string& unit : all) {
        if (unit.find(u"$if") == std::u16string::npos) {
            units.push_back(unit);
            continue;
        }
        EXPECT_EQ(Utf8(FormatOracle(unit)), Utf8(NotValid(unit)));
    }
    ExpectScriptsFormatWhole(units, kSettings);
    for (const std::u16string& unit : units) {
        const std::u16string answer = FormatOracle(unit);
        // Written in lower case: a unit that was laid out has its keywords in capitals.
        for (const char16_t* typed : {u"create ", u"\nbegin", u"\ndeclare", u"<<main>>\r\ndeclare"})
            EXPECT_EQ(answer.find(typed), std::u16string::npos) << Utf8(answer);
        EXPECT_EQ(answer.find(u"\r\nend"), std::u16string::npos) << Utf8(answer);
    }
}

// An application's install and report scripts in the upper case they were written in: packages,
// triggers and blocks between SQL statements each format whole, keep their tokens and settle.
TEST(PlsqlAppCorpus, InstallAndReportScriptsFormatWhole)
{
    const std::vector<std::u16string> scripts = ReadCases(TIDEWELL_PLSQL_DATA, "hr_app_scripts.sql");
    ASSERT_GE(scripts.size(), 15u);
    ExpectScriptsFormatWhole(scripts, kSettings);
}
