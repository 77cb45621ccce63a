#include "facade/LibraryEntry.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#include "core/FmtOpt.h"
#include "core/RunContext.h"
#include "facade/FormatFacade.h"
#include "facade/OptionsReader.h"

namespace {

// Guards the shared options object while a call reads the options file into it and copies it:
// the formatting itself runs with the call's own copy, beside calls on other threads.
std::mutex gOptionsMutex;

std::u16string NotValidAnswer(std::u16string_view text)
{
    // LF then CR, as the host expects.
    std::u16string answer = std::u16string(kNotValidSqlPrefix) + u"\n\r";
    answer += text;
    return answer;
}

bool IsBlank(std::u16string_view s)
{
    for (char16_t c : s)
        if (c > 32 && (c < 0x7F || c > 0x9F))  // C0 and C1 controls, DEL and blanks
            return false;
    return true;
}

char16_t* NewBuffer(const std::u16string& s)
{
    auto* buf = new char16_t[s.size() + 1];
    s.copy(buf, s.size());
    buf[s.size()] = u'\0';
    return buf;
}

}  // namespace

int32_t NormaliseVendor(int32_t vendor) { return vendor < 0 || vendor > 10 ? DbVGeneric : vendor; }

std::string GetLibraryDir()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&FormatSQL), &info) == 0 || !info.dli_fname)
        return {};
    std::string path = info.dli_fname;
    if (char* real = realpath(info.dli_fname, nullptr)) {
        path = real;
        std::free(real);
    }
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::u16string FormatSQLText(std::u16string_view text, int32_t vendor)
{
    return FormatSQLTextWith(text, vendor, FormatTextWithFacade, GetLibraryDir() + kOptionsFileName);
}

namespace {

// Whether a text ends in CR LF after a lone CR or LF.
bool EndsInLoneBreakAndCrLf(std::u16string_view s)
{
    if (s.size() < 3 || s.substr(s.size() - 2) != u"\r\n")
        return false;
    const char16_t before = s[s.size() - 3];
    return before == u'\r' || (before == u'\n' && (s.size() < 4 || s[s.size() - 4] != u'\r'));
}

// One call through either kind of facade: `run` calls it and answers its result with the
// formatted text, each line ended by CR LF; `ownFacade` says whether it is the library's facade,
// whose scanner can tell an open literal at the end of the text.
template <class Run>
std::u16string FormatThrough(std::u16string_view text, int32_t vendor, bool hasFacade, bool ownFacade,
                             const std::string& iniPath, Run run)
{
    // Nothing to format (blanks, line breaks, control characters): the host replaces its text
    // with the answer, so the text comes back as it came.
    if (IsBlank(text))
        return std::u16string(text);
    try {
        const auto dbVendor = static_cast<TDbVendor>(NormaliseVendor(vendor));
        TLzFmtOpt options(nullptr);
        {
            const std::lock_guard<std::mutex> lock(gOptionsMutex);
            ReadFormatterOptions(iniPath);
            options.CopyAllFrom(*GlobalFmtOpt);
        }
        TLzRunContext callRun(&options);
        const TLzRunScope runScope(callRun);
        if (!hasFacade)
            return NotValidAnswer(text);
        std::u16string answer;
        const int result = run(dbVendor, answer);
        // Errors recorded, or nothing readable in a text that holds something: the host replaces
        // the editor's text with the answer, so the input must come back whole.
        if (result > 0 || (result < 0 && !IsBlank(text)))
            return NotValidAnswer(text);
        if (answer.empty() && !IsBlank(text))
            return NotValidAnswer(text);
        if (ownFacade && TextEndsInOpenLiteral(text, dbVendor)) {
            // The open literal runs to the end and its text does not end in a line break: every
            // break at the end of the answer was added after it, and would become part of it.
            while (answer.size() >= 2 && answer.compare(answer.size() - 2, 2, u"\r\n") == 0)
                answer.resize(answer.size() - 2);
            return answer;
        }
        // A literal left open at the end whose text ends in a line break (the only way an answer
        // ends in a lone break and then CR LF): the CR LF was added after it and would join it.
        if (ownFacade && EndsInLoneBreakAndCrLf(answer) &&
            LastTokenIsOpenLiteral(std::u16string_view(answer).substr(0, answer.size() - 2), dbVendor)) {
            answer.resize(answer.size() - 2);
            return answer;
        }
        // The answer ends with one line break: empty lines after the last line (kept after a
        // closing comment or semicolon) would come and go from one formatting to the next.
        while (answer.size() >= 4 && answer.compare(answer.size() - 4, 4, u"\r\n\r\n") == 0)
            answer.resize(answer.size() - 2);
        return answer;
    } catch (...) {
        return NotValidAnswer(text);
    }
}

}  // namespace

std::u16string FormatSQLTextWith(std::u16string_view text, int32_t vendor, TLzFacadeTextFn facade,
                                 const std::string& iniPath)
{
    return FormatThrough(text, vendor, facade != nullptr, facade == FormatTextWithFacade, iniPath,
                         [&](TDbVendor dbVendor, std::u16string& answer) { return facade(text, dbVendor, answer); });
}

std::u16string FormatSQLTextWith(const std::u16string& text, int32_t vendor, TLzFacadeFn facade,
                                 const std::string& iniPath)
{
    return FormatThrough(text, vendor, facade != nullptr, facade == FormatWithFacade, iniPath,
                         [&](TDbVendor dbVendor, std::u16string& answer) {
                             std::vector<std::u16string> lines;
                             const int result = facade(text, dbVendor, lines);
                             std::size_t size = 0;
                             for (const auto& line : lines)
                                 size += line.size() + 2;
                             answer.reserve(size);
                             for (const auto& line : lines) {
                                 answer += line;
                                 answer += kLzCrLf;
                             }
                             return result;
                         });
}

char16_t* FormatSQL(const char16_t* text, int32_t vendor)
{
    try {
        // The host's text is read in its own buffer, which stays the caller's for the call: the
        // facade's input block is the one copy made of it.
        const std::u16string_view input = text ? std::u16string_view(text) : std::u16string_view();
        std::u16string answer;
        try {
            answer = FormatSQLText(input, vendor);
        } catch (...) {
            answer = input.empty() ? std::u16string() : NotValidAnswer(input);
        }
        return NewBuffer(answer);
    } catch (...) {
        // Out of memory for the answer: an empty answer is the last resort.
        try {
            return NewBuffer(std::u16string());
        } catch (...) {
            return nullptr;
        }
    }
}

void FreeAString(char16_t* buffer) { delete[] buffer; }
