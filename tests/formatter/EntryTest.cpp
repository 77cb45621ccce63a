// The library entry's answers for each facade outcome, and the library folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/FmtOpt.h"
#include "facade/LibraryEntry.h"

namespace {

// The marker ends in line feed then carriage return, the reverse of the \r\n that closes formatted
// lines. Answers are compared exactly, so the order matters.
const std::u16string kNotValid = u"-- not a valid SQL clause\n\r";

// Fake facades: each answers one kind of outcome and records what it was given.
TDbVendor gSeenVendor = DbVMssql;
// Starts below the 0 to 30 range that indent lengths are clamped to, so it cannot pass for a value
// that Formats recorded.
int gSeenIndent = -1;

int Formats(const std::u16string&, TDbVendor v, std::vector<std::u16string>& lines)
{
    gSeenVendor = v;
    // Reads the shared options while the facade runs, which shows what was in effect at that
    // moment rather than after the call returned.
    gSeenIndent = GlobalFmtOpt->IndentLen();
    lines = {u"SELECT 1", u"FROM dual"};
    return 0;
}
// Leaves a line behind along with its positive result, so the test shows that partial output is
// dropped and the input comes back under the marker.
int RecordsErrors(const std::u16string&, TDbVendor, std::vector<std::u16string>& lines)
{
    lines = {u"partial"};
    return 3;
}
int ReadsNothing(const std::u16string&, TDbVendor, std::vector<std::u16string>&) { return -1; }
int Throws(const std::u16string&, TDbVendor, std::vector<std::u16string>&) { throw std::runtime_error("boom"); }
int AnswersNothing(const std::u16string&, TDbVendor, std::vector<std::u16string>& lines)
{
    lines.clear();
    return 0;
}

}  // namespace

TEST(LibraryEntry, AnswersByFacadeOutcome)
{
    const std::string noIni = "/nonexistent/Quillet.ini";
    const std::u16string text = u"select 1\nfrom dual";
    struct Case {
        const char* what;
        std::u16string input;
        TLzFacadeFn facade;
        std::u16string answer;
    };
    // The control character row uses Formats, which would answer SELECT 1 for any input. Getting
    // the input back shows that a text of only blanks and control characters outranks the facade's
    // success.
    const std::vector<Case> cases = {
        {"formatted", text, Formats, u"SELECT 1\r\nFROM dual\r\n"},
        {"errors recorded", text, RecordsErrors, kNotValid + text},
        {"nothing read from a non-blank text", text, ReadsNothing, kNotValid + text},
        {"blanks come back as they came", u"  \r\n", ReadsNothing, u"  \r\n"},
        {"control characters come back as they came", u"\x01\t\x7f", Formats, u"\x01\t\x7f"},
        {"facade throws", text, Throws, kNotValid + text},
        {"empty answer for a non-blank text", text, AnswersNothing, kNotValid + text},
        {"no facade yet", text, nullptr, kNotValid + text},
        {"empty input", u"", Formats, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSQLTextWith(c.input, 1, c.facade, noIni), c.answer) << c.what;
}

TEST(LibraryEntry, VendorNormalisationAndOptionsBeforeFormatting)
{
    struct Case {
        int32_t in;
        TDbVendor out;
    };
    // The values -1 and 11 lie just outside the accepted numbers 0 to 10, and both become
    // DbVGeneric.
    for (const auto& c : std::vector<Case>{{-1, DbVGeneric}, {11, DbVGeneric}, {0, DbVMssql}, {1, DbVOracle},
                                           {10, DbVMdx}, {INT32_MIN, DbVGeneric}}) {
        FormatSQLTextWith(u"x", c.in, Formats, "/nonexistent/Quillet.ini");
        EXPECT_EQ(gSeenVendor, c.out) << c.in;
    }

    const auto dir = std::filesystem::temp_directory_path() / "tidewell_entry_ini";
    std::filesystem::create_directories(dir);
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the next line has it read.
    std::ofstream(dir / "Quillet.ini") << "[Tidewell]\nIndentationIndentLength=45\n";
    FormatSQLTextWith(u"x", 1, Formats, (dir / "Quillet.ini").string());
    EXPECT_EQ(gSeenIndent, 30);  // the options were read before the facade ran
    std::filesystem::remove_all(dir);
    // With the file gone the indent returns from 30 to the default 2, so options from one call do
    // not carry over to the next.
    FormatSQLTextWith(u"x", 1, Formats, "/nonexistent/Quillet.ini");
    EXPECT_EQ(gSeenIndent, 2);
}

TEST(LibraryEntry, LibraryDirIsTheModuleFolder)
{
    // Linked statically here, the module holding FormatSQL is this test program.
    const auto exe = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(GetLibraryDir(), exe.parent_path().string() + "/");
}
