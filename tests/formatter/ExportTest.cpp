// The built libTidewell.so through its two exports, loaded by path as the host loads it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "support/TidewellLibrary.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::u16string kNotValid = u"-- not a valid SQL clause\n\r";

using Library = TidewellLibrary;
using FreeAStringFn = void (*)(char16_t*);

// A copy of the library in a fresh folder, optionally with a Quillet.ini beside it.
class LibraryCopy {
public:
    explicit LibraryCopy(const std::string& ini)
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("tidewell_lib_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir_);
        std::filesystem::copy_file(TIDEWELL_LIBRARY_PATH, dir_ / "libTidewell.so");
        if (!ini.empty())
            std::ofstream(dir_ / "Quillet.ini") << ini;
    }
    ~LibraryCopy() { std::filesystem::remove_all(dir_); }
    std::string LibraryPath() const { return (dir_ / "libTidewell.so").string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace

TEST(TidewellExports, EmptyNullAndNotValidAnswers)
{
    Library lib(TIDEWELL_LIBRARY_PATH);
    ASSERT_TRUE(lib.Loaded()) << dlerror();
    EXPECT_EQ(lib.Format(u"", 1), u"");
    EXPECT_EQ(lib.Format(nullptr, 1), u"");
    const std::u16string text = u"select *\r\n  from dual where x = 'é'\n";
    for (int32_t vendor : {1, 0, 4, 5, 10, -1, 11, 1000000, INT32_MIN}) {
        const std::u16string answer = lib.Format(text.c_str(), vendor);
        // Either formatted text or the not-valid form with the input unchanged; never empty.
        ASSERT_FALSE(answer.empty()) << vendor;
        if (answer.rfind(kNotValid, 0) == 0) {
            EXPECT_EQ(answer.substr(kNotValid.size()), text) << vendor;
        }
    }
    // The same call twice gives the same answer.
    EXPECT_EQ(lib.Format(text.c_str(), 1), lib.Format(text.c_str(), 1));
    lib.Format(nullptr, 1);
}

TEST(TidewellExports, FreeAStringAcceptsNull)
{
    Library lib(TIDEWELL_LIBRARY_PATH);
    ASSERT_TRUE(lib.Loaded());
    auto freeFn = reinterpret_cast<FreeAStringFn>(dlsym(lib.Handle(), "FreeAString"));
    freeFn(nullptr);
}

TEST(TidewellExports, OnlyTheTwoExportsAreVisible)
{
    Library lib(TIDEWELL_LIBRARY_PATH);
    ASSERT_TRUE(lib.Loaded());
    for (const char* internal : {"GlobalFmtOpt", "_Z13GetLibraryDirv", "ReadFormatterOptions", "TokensToString"})
        EXPECT_EQ(dlsym(lib.Handle(), internal), nullptr) << internal;

    // The dynamic symbol table defines exactly the two exports.
    FILE* nm = popen((std::string("nm -D --defined-only ") + TIDEWELL_LIBRARY_PATH + " 2>/dev/null").c_str(), "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> names;
    char line[1024];
    while (fgets(line, sizeof line, nm)) {
        std::string l(line);
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r'))
            l.pop_back();
        names.insert(l.substr(l.rfind(' ') + 1));
    }
    if (pclose(nm) != 0 && names.empty())
        GTEST_SKIP() << "nm is not available";
    EXPECT_EQ(names, (std::set<std::string>{"FormatSQL", "FreeAString"}));
}

TEST(TidewellExports, ReadsIniBesideTheLibrary)
{
    // Every call reads the ini beside the library copy; a broken ini or a missing one still answers.
    // Keywords come out lower case only where the ini beside that copy asks for it.
    struct Case {
        std::string ini;
        bool lowerKeywords;
    };
    const std::vector<Case> cases = {
        {"[Tidewell]\nCapitalizationKeywords=1\nIndentationIndentLength=45\nIndentationUseTab=True\n", true},
        {"[Tidewell]\nIndentationIndentLength=-3\nCapitalizationKeywords=99\n", false},
        {"\x01\xff garbage [[[ =", false},
        {"", false},
    };
    for (const auto& c : cases) {
        LibraryCopy copy(c.ini);
        Library lib(copy.LibraryPath());
        ASSERT_TRUE(lib.Loaded()) << dlerror();
        const std::u16string text = u"select 1 from dual";
        const std::u16string answer = lib.Format(text.c_str(), 1);
        ASSERT_FALSE(answer.empty());
        if (answer.rfind(kNotValid, 0) == 0) {
            EXPECT_EQ(answer.substr(kNotValid.size()), text);
        } else {
            EXPECT_EQ(answer.find(c.lowerKeywords ? u"SELECT" : u"select") == std::u16string::npos, true) << c.ini;
        }
    }
}
