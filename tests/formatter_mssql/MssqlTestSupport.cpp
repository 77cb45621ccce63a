/*
 * Runs T-SQL texts through the library entry or the parser and checks what comes back. FormatMssql
 * is the shared path: it writes the settings to a temporary options file, formats with that file
 * and deletes it, and its first call registers the grammar that TMssqlParsed also needs. The check
 * functions format a text and then its result, so an answer must also be its own formatted form.
 */
#include "MssqlTestSupport.h"

#include <unistd.h>

#include <cwctype>
#include <filesystem>
#include <fstream>
#include <typeinfo>

#include <gtest/gtest.h>

#include "dialects/mssql/MssqlSqlParser.h"
#include "facade/FormatFacade.h"
#include "facade/Korvel.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "facade/LibraryEntry.h"
#include "statements/DeleteStatement.h"
#include "statements/InsertStatement.h"
#include "statements/MergeStatement.h"
#include "dialects/mssql/MssqlRawStatements.h"
#include "statements/UpdateStatement.h"
#include "support/Utf8Decode.h"

namespace {

// The data-change statement classes, named so that a test program linking the static library
// has them registered.
const std::type_info* const kDmlClasses[] = {&typeid(TInsertSqlStatement), &typeid(TUpdateSqlStatement),
                                             &typeid(TDeleteSqlStatement), &typeid(TMergeSqlStatement)};

}  // namespace

std::u16string FormatMssql(const std::u16string& text, const TMssqlSettings& settings)
{
    // A test program links the static library, so it registers the grammar itself.
    static const bool registered = (RegisterMssqlSqlGrammar(), RegisterMssqlRawStatements(), true);
    (void)registered;
    (void)kDmlClasses;
    // The process id keeps test programs running side by side apart; calls within one process
    // reuse the same path, so they must not overlap.
    const std::filesystem::path ini =
        std::filesystem::temp_directory_path() / ("tidewell_mssql_" + std::to_string(::getpid()) + ".ini");
    // The stream is a temporary, closed at the end of this statement, so the settings are on disk
    // before the formatter gets the path.
    std::ofstream(ini, std::ios::trunc) << "[Tidewell]\n" << [&settings] {
        std::string body;
        for (const auto& kv : settings) body += kv.first + "=" + kv.second + "\n";
        return body;
    }();
    const std::u16string answer = FormatSQLTextWith(text, 0, FormatWithFacade, ini.string());
    std::filesystem::remove(ini);
    return answer;
}

// The separator is LF then CR, the reverse of what CrLfLines writes.
std::u16string MssqlNotValid(const std::u16string& text) { return std::u16string(kNotValidSqlPrefix) + u"\n\r" + text; }

std::u16string CrLfLines(std::initializer_list<const char16_t*> lines)
{
    std::u16string s;
    for (const char16_t* l : lines) s.append(l).append(u"\r\n");
    return s;
}

// Encodes each UTF-16 unit by itself: U+00E9 becomes C3 A9, and U+20AC becomes E2 82 AC.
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

TMssqlParsed::TMssqlParsed(const std::u16string& text) : korvel(std::make_unique<TKorvel>(DbVMssql))
{
    // Called for its side effect only, and before the split below; the answer is dropped.
    FormatMssql(u"select 1");  // registers the grammar
    korvel->SetSqlTextFromString(text);
    korvel->GetRawSqlStatements();
    // The text must hold a statement, as the pointer is used at once.
    stmt = korvel->SqlStatements()->GetStatement(0);
    result = stmt->Parse();
}

// Defined here because the header only forward-declares TKorvel, and unique_ptr needs the complete
// type to delete it.
TMssqlParsed::~TMssqlParsed() = default;

std::u16string Widen8(const std::string& s) { return DecodeUtf8(s); }

void CheckMssqlFormatCases(const std::vector<TMssqlFormatCase>& cases)
{
    for (const TMssqlFormatCase& c : cases) {
        const std::u16string once = FormatMssql(c.input);
        EXPECT_EQ(once, c.answer) << Narrow(c.input) << "\n--->\n" << Narrow(once);
        EXPECT_EQ(FormatMssql(once), once) << Narrow(c.input);
    }
}

std::u16string TokenInk(const std::u16string& s)
{
    std::u16string out;
    for (char16_t c : s)
        if (!std::iswspace(static_cast<wint_t>(c)))
            out += static_cast<char16_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

void CheckMssqlFormKeepsTokens(const std::u16string& input, const std::u16string& answer)
{
    const std::u16string once = FormatMssql(input);
    EXPECT_EQ(once, answer) << Narrow(once);
    // Compares with the input, not the answer, so a token missing from both answer and output
    // still shows.
    EXPECT_EQ(TokenInk(once), TokenInk(input));
    EXPECT_EQ(FormatMssql(once), once);
}
