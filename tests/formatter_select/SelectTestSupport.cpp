#include "SelectTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/FormatFacade.h"
#include "dialects/oracle/OracleSqlParser.h"
#include "engine/LibraryEntry.h"

namespace {
// The shared library registers the Oracle grammar when it is loaded; a test program links the
// static library, so it registers the grammar itself.
const bool kGrammar = (RegisterOracleSqlGrammar(), true);
}  // namespace

std::u16string FormatOracle(const std::u16string& text, const TIniSettings& settings)
{
    (void)kGrammar;
    const auto path = std::filesystem::temp_directory_path() /
                      ("tidewell_select_" + std::to_string(::getpid()) + ".ini");
    {
        std::ofstream ini(path, std::ios::trunc);
        ini << "[Tidewell]\n";
        for (const auto& [key, value] : settings)
            ini << key << '=' << value << '\n';
    }
    std::u16string answer = FormatSQLTextWith(text, 1, FormatWithFacade, path.string());
    std::filesystem::remove(path);
    return answer;
}

std::u16string NotValid(const std::u16string& text) { return std::u16string(kNotValidSqlPrefix) + u"\n\r" + text; }

std::u16string Lines(std::initializer_list<const char16_t*> lines)
{
    std::u16string s;
    for (const char16_t* l : lines) {
        s += l;
        s += u"\r\n";
    }
    return s;
}

std::string Utf8(const std::u16string& s)
{
    std::string r;
    for (char16_t c : s)
        r += c < 0x80 ? static_cast<char>(c) : '?';
    return r;
}
