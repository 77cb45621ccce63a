#include "MssqlTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dialects/mssql/MssqlSqlParser.h"
#include "engine/FormatFacade.h"
#include "engine/LibraryEntry.h"

std::u16string FormatMssql(const std::u16string& text, const TMssqlSettings& settings)
{
    // A test program links the static library, so it registers the grammar itself.
    static const bool registered = (RegisterMssqlSqlGrammar(), true);
    (void)registered;
    const std::filesystem::path ini =
        std::filesystem::temp_directory_path() / ("tidewell_mssql_" + std::to_string(::getpid()) + ".ini");
    std::ofstream(ini, std::ios::trunc) << "[Tidewell]\n" << [&settings] {
        std::string body;
        for (const auto& kv : settings) body += kv.first + "=" + kv.second + "\n";
        return body;
    }();
    const std::u16string answer = FormatSQLTextWith(text, 0, FormatWithFacade, ini.string());
    std::filesystem::remove(ini);
    return answer;
}

std::u16string MssqlNotValid(const std::u16string& text) { return std::u16string(kNotValidSqlPrefix) + u"\n\r" + text; }

std::u16string CrLfLines(std::initializer_list<const char16_t*> lines)
{
    std::u16string s;
    for (const char16_t* l : lines) s.append(l).append(u"\r\n");
    return s;
}

std::string Narrow(const std::u16string& s)
{
    std::string r;
    for (char16_t c : s) {
        if (c < 0x80) {
            r += static_cast<char>(c);
        } else if (c < 0x800) {
            r += static_cast<char>(0xC0 | (c >> 6));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            r += static_cast<char>(0xE0 | (c >> 12));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return r;
}

std::u16string Widen8(const std::string& s)
{
    std::u16string r;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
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
