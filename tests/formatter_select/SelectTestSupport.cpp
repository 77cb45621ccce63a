#include "SelectTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <typeinfo>

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "facade/FormatFacade.h"
#include "facade/Korvel.h"
#include "facade/LayoutPasses.h"
#include "dialects/oracle/OracleSqlParser.h"
#include "facade/LibraryEntry.h"
#include "facade/OptionsReader.h"
#include "statements/MergeStatement.h"
#include "support/Utf8Decode.h"

namespace {
// The shared library registers the Oracle grammar when it is loaded; a test program links the
// static library, so it registers the grammar itself.
// Statement classes register themselves when their file is linked, and the linker takes a file of
// the static library only when something names it: MERGE is reached through the registry alone,
// so its class is named here.
const bool kGrammar = (RegisterOracleSqlGrammar(), typeid(TMergeSqlStatement) != typeid(void));

// Tests that format with the options object as it stands change settings on it: every test
// starts from the defaults, so none depends on what ran before it (shuffled runs included).
class FreshOptionsPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        GlobalFmtOpt->InitDefaultConfig();
        // The host's keys at their defaults, as an options file without them gives.
        ReadFormatterOptions((std::filesystem::temp_directory_path() /
                              ("tidewell_select_defaults_" + std::to_string(::getpid()) + ".ini"))
                                 .string());
    }
};
const bool kFreshOptions =
    (::testing::UnitTest::GetInstance()->listeners().Append(new FreshOptionsPerTest), true);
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

std::u16string FormatWithCurrentOptions(const std::u16string& text)
{
    (void)kGrammar;
    std::vector<std::u16string> lines;
    if (FormatWithFacade(text, DbVOracle, lines) != 0)
        return NotValid(text);
    std::u16string answer;
    for (const auto& l : lines)
        answer += l + u"\r\n";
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

namespace {
// The library writes every line break as CR LF, those inside strings and comments too.
std::u16string WithLfBreaks(const std::u16string& s)
{
    std::u16string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r') {
            r += u'\n';
            if (i + 1 < s.size() && s[i + 1] == u'\n') ++i;
        } else {
            r += s[i];
        }
    }
    return r;
}

// A comment's lines after the first may be re-indented.
std::u16string Unindented(const std::u16string& s)
{
    std::u16string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        r += s[i];
        if (s[i] == u'\n')
            while (i + 1 < s.size() && (s[i + 1] == u' ' || s[i + 1] == u'\t'))
                ++i;
    }
    return r;
}
}  // namespace

std::vector<std::u16string> Words(const std::u16string& text)
{
    TSourceTokenList list(true);
    TKorvel lexer(DbVOracle);
    lexer.ParseStrToTokenList(nullptr, text, &list, csOriginal, true);
    std::vector<std::u16string> words;
    const TSourceToken* before = nullptr;
    for (int i = 0; i < list.Count(); ++i) {
        TSourceToken* t = list.GetItem(i);
        const TSourceToken* touching = before;
        before = t;
        if (t->TokenType == ttReturn || t->TokenType == ttWhiteSpace)
            continue;
        const std::u16string& s = t->SourceCode;
        // Two words the scanner reads apart with nothing between them (64K, 0x1F, 2dm) are one
        // token to the server: split by a blank they would say something else.
        if (touching && !words.empty() && TLzLayoutPasses::WrittenTogether(touching, t)) {
            words.back() += LzUpperCase(s);
            continue;
        }
        const bool literal = IsCommentTokenType(t->TokenType) || t->TokenType == ttSQString ||
                             t->TokenType == ttDQString || t->TokenType == ttDBString || t->TokenType == ttBRString ||
                             t->insqlpluscmd || (!s.empty() && (s[0] == u'\'' || s[0] == u'"'));
        if (IsCommentTokenType(t->TokenType))
            words.push_back(Unindented(WithLfBreaks(s)));
        else
            words.push_back(literal ? WithLfBreaks(s) : LzUpperCase(s));
    }
    return words;
}

std::u16string TrimTrailingLineBreaks(std::u16string s)
{
    while (!s.empty() && (s.back() == u'\r' || s.back() == u'\n'))
        s.pop_back();
    return s;
}

// No code may follow a line comment on its line.
bool CodeAfterLineComment(const std::u16string& text)
{
    TSourceTokenList list(true);
    TKorvel lexer(DbVOracle);
    lexer.ParseStrToTokenList(nullptr, text, &list, csOriginal, true);
    for (int i = 0; i + 1 < list.Count(); ++i) {
        if (list.GetItem(i)->TokenType != ttDoublehyphenComment)
            continue;
        for (int j = i + 1; j < list.Count(); ++j) {
            TSourceToken* t = list.GetItem(j);
            if (t->TokenType == ttReturn || t->SourceCode.find(u'\n') != std::u16string::npos)
                break;
            if (t->TokenType != ttWhiteSpace)
                return true;
        }
    }
    return false;
}

std::u16string FromUtf8(const std::string& s) { return DecodeUtf8(s); }

std::vector<std::u16string> ReadCases(const std::string& dir, const char* file)
{
    std::ifstream in(dir + "/" + file);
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

std::string FormatErrors(const std::u16string& text)
{
    TKorvel korvel(DbVOracle);
    korvel.SetSqlTextFromString(text);
    korvel.PrettyPrint();
    return Utf8(korvel.ErrorMessages());
}

std::u16string WithCrLfBreaks(const std::u16string& text)
{
    std::u16string r;
    for (char16_t c : text) {
        if (c == u'\n') r += u'\r';
        r += c;
    }
    return r;
}

void ExpectStableForm(const FormCase& c)
{
    const std::u16string once = FormatOracle(c.input);
    EXPECT_EQ(Utf8(once), Utf8(c.expected));
    EXPECT_EQ(Utf8(FormatOracle(once)), Utf8(once));
    EXPECT_EQ(Words(once), Words(c.input));
}
