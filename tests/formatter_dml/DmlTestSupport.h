// Formatting DML through the library entry: the query test support, and the DML statement
// classes named so that a test program linking the static library has them registered.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "SelectTestSupport.h"
#include "core/FmtOpt.h"
#include "statements/DeleteStatement.h"
#include "statements/InsertStatement.h"
#include "statements/MergeStatement.h"
#include "statements/UpdateStatement.h"

// Reads a text with the facade and parses its first statement. The texts a model writes read
// the global options, which the last formatting of the test program left: they start from the
// defaults here, whatever test ran before.
struct ParsedStatement {
    explicit ParsedStatement(const std::u16string& text) : korvel(DbVOracle)
    {
        GlobalFmtOpt->InitDefaultConfig();
        korvel.SetSqlTextFromString(text);
        korvel.GetRawSqlStatements();
        stmt = korvel.SqlStatements()->GetStatement(0);
        if (stmt)
            result = stmt->Parse();
    }
    template <typename T>
    T* As() const
    {
        return dynamic_cast<T*>(stmt);
    }
    TKorvel korvel;
    TCustomSqlStatement* stmt = nullptr;
    int result = -1;
};

// A script formats whole (not the not-valid answer), keeps every token, puts no code after a
// line comment, and formats to itself a second time.
inline void ExpectFormatsWhole(const std::u16string& input, const TIniSettings& settings)
{
    const std::u16string answer = FormatOracle(input, settings);
    if (answer == NotValid(input)) {
        ADD_FAILURE() << "not valid: " << FormatErrors(input);
        return;
    }
    EXPECT_EQ(Words(answer), Words(input));
    EXPECT_FALSE(CodeAfterLineComment(answer)) << Utf8(answer);
    EXPECT_EQ(Utf8(TrimTrailingLineBreaks(FormatOracle(answer, settings))), Utf8(TrimTrailingLineBreaks(answer)));
}

// Every script formats whole under each of the settings, with its line breaks as read and as
// CR LF.
inline void ExpectScriptsFormatWhole(const std::vector<std::u16string>& scripts, std::span<const TIniSettings> settingsList)
{
    for (const TIniSettings& settings : settingsList)
        for (const std::u16string& script : scripts)
            for (const std::u16string& input : {script, WithCrLfBreaks(script)}) {
                SCOPED_TRACE(Utf8(input));
                ExpectFormatsWhole(input, settings);
            }
}
